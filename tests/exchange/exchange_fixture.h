/*
 * Makes the channel-free images and the channels the export and import tests start from, and gives
 * each test its own scratch folder. emptyImage deletes every channel a new image of a catalogue
 * row holds, then marks the image saved, so tests start unmodified. addChannel fills a channel
 * cell by cell through setChannelItemText. ScratchFolder creates a unique temporary folder in
 * SetUp and removes it in TearDown; its helpers write, read and count files there.
 */
#pragma once
// Shared set-up of the export and import tests: the English texts, a scratch
// folder and images with channels.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "i18n/english_texts.h"
#include "i18n/text_table.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"

namespace dlu::test {

namespace fs = std::filesystem;

// Model rows: 0 LM-4402 type M (2 zones of 16, 16 records), 4 LM-4402H M4
// (4 zones of 64, 100 records).
constexpr int kSmallModel = 0;
constexpr int kLargeModel = 4;

// A new image of a model row without any channel.
inline CRadioData emptyImage(int row, int signaling = 0) {
    CRadioData d;
    EXPECT_TRUE(d.newImage(modelEntry(row).identity(signaling), 1, false));
    // listChannels gives 1-based zone and channel and deleteChannel takes them 0-based, hence the
    // -1.
    for (const ChannelRef& c : listChannels(d)) deleteChannel(d, c.zone - 1, c.channel - 1);
    EXPECT_TRUE(listChannels(d).empty());
    d.markSaved();
    return d;
}

inline void addChannel(CRadioData& d, int zone, int channel, const std::string& rx,
                       const std::string& txf = {}, const std::string& rxTone = {},
                       const std::string& txTone = {}) {
    // An ASSERT here only returns from addChannel, and the test carries on after it. Empty
    // optional strings leave their items untouched.
    ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, zone - 1, channel - 1, rx));
    if (!txf.empty()) {
        ASSERT_TRUE(setChannelItemText(d, kItemTxFrequency, zone - 1, channel - 1, txf));
    }
    if (!rxTone.empty()) {
        ASSERT_TRUE(setChannelItemText(d, kItemRxTone, zone - 1, channel - 1, rxTone));
    }
    if (!txTone.empty()) {
        ASSERT_TRUE(setChannelItemText(d, kItemTxTone, zone - 1, channel - 1, txTone));
    }
}

class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        useEnglishTexts();
        std::string templ = (fs::temp_directory_path() / "dlu-exchange-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, which is why a writable string is
        // passed through data().
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string put(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every entry counts, directories included; the export tests use this to notice leftover
    // temporary files.
    size_t fileCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

}  // namespace dlu::test
