// The parts of the read and write procedures that need no radio: the skip
// regions, the firmware warnings, the pre-write checks and the version rule
// of the checksum.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "link/radio_transfer.h"
#include "link/radio_verify.h"
#include "link/transceiver_info.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/text_source.h"

namespace dlu {
namespace {

bool inSkipRegion(int offset) {
    for (const auto& r : CRadioTransfer::kSkipRegions)
        if (offset >= r.from && offset <= r.to) return true;
    return false;
}

TEST(WriteBlocks, SkipRegionsWholeAndEverythingElseOnceInOrder) {
    std::vector<int> starts;
    std::vector<int> written(kImageSize, 0);
    for (int a = 0; a < kImageSize;) {
        int s = a, e = a + 15;
        CRadioTransfer::adjustWriteBlock(s, e);
        if (s >= kImageSize) break;
        ASSERT_EQ(e - s, 15) << "block at " << s;
        starts.push_back(s);
        for (int i = s; i <= e; ++i) ++written[i];
        a = e + 1;
    }
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.front(), 0x0030);
    EXPECT_EQ(starts.back(), 0x1FF0);
    for (int i = 0; i < kImageSize; ++i)
        ASSERT_EQ(written[i], inSkipRegion(i) ? 0 : 1) << "offset " << i;
    EXPECT_EQ(written[0x1F80], 1);  // the identity block goes to the radio
}

// Item values by (code, index); everything else reads 0.
struct Items {
    std::map<std::pair<int, int>, int> values;
    ItemReader reader() const {
        return [this](int code, int index) {
            auto it = values.find({code, index});
            return it == values.end() ? 0 : it->second;
        };
    }
};

TEST(VersionWarnings, FlagsByVersionAndFeature) {
    struct Case {
        const char* name;
        std::optional<double> version;
        int kind;
        std::map<std::pair<int, int>, int> items;
        int code;
        WarningFlags expect;
    };
    const Case cases[] = {
        {"new firmware warns of nothing", 2.08, 3, {{{6176, 0}, 1}, {{4696, 0}, 1}}, 0, {}},
        {"2.0799 without features", 2.0799, 0, {}, 0, {}},
        {"5-tone LED", 2.0799, 3, {{{6176, 0}, 1}}, 0, {.e = true}},
        {"5-tone items ignored for Sendral", 2.0799, 0, {{{6176, 0}, 1}}, 0, {}},
        {"status hold below 2.0805", 2.08, 0, {{{4696, 0}, 1}}, 0, {}},
        {"status hold", 2.0799, 0, {{{4696, 0}, 1}}, 0, {.d = true}},
        {"status memory on port 7", 2.03, 0, {{{7174, 7}, 38}, {{7187, 0}, 1}}, 0, {.c = true}},
        {"status memory without the port", 2.03, 0, {{{7187, 0}, 1}}, 0, {}},
        {"status memory from 2.0301 on", 2.0301, 0, {{{7174, 0}, 38}, {{7187, 0}, 1}}, 0, {}},
        {"5-tone below 2.0 refused", 1.99, 3, {}, kCodeFirmwareTooOld, {}},
        {"public address key", 1.99, 0, {{{810, 0}, 25}, {{627, 0}, 1}}, 0, {.b = true}},
        {"external speaker key", 1.99, 0, {{{802, 0}, 27}, {{641, 0}, 1}}, 0, {.a = true}},
        {"key without the feature", 1.99, 0, {{{816, 0}, 27}, {{625, 0}, 1}}, 0, {}},
        // A version that cannot be read is checked as the oldest, but never
        // refused outright.
        {"unknown, 5-tone monitor", std::nullopt, 3, {{{6178, 0}, 1}}, 0, {.g = true}},
        {"unknown, status hold and memory", std::nullopt, 0,
         {{{4696, 0}, 1}, {{7174, 2}, 38}, {{7187, 0}, 1}}, 0, {.c = true, .d = true}},
        {"unknown, external speaker key", std::nullopt, 0, {{{809, 0}, 27}, {{643, 0}, 1}}, 0,
         {.a = true}},
        {"unknown without features", std::nullopt, 0, {}, 0, {}},
    };
    for (const Case& c : cases) {
        Items items{c.items};
        WarningFlags flags;
        EXPECT_EQ(versionWarnings(c.version, c.kind, items.reader(), flags), c.code) << c.name;
        if (c.code) continue;
        const auto bits = [](const WarningFlags& f) {
            return std::string{f.a ? 'A' : '-', f.b ? 'B' : '-', f.c ? 'C' : '-', f.d ? 'D' : '-',
                               f.e ? 'E' : '-', f.f ? 'F' : '-', f.g ? 'G' : '-'};
        };
        EXPECT_EQ(bits(flags), bits(c.expect)) << c.name;
    }
}

TEST(VersionWarnings, UnknownVersionHasItsOwnMessageWithTheFeatures) {
    WarningFlags flags;
    flags.e = true;
    std::string reply = "V?.\x01";
    const Message m = unknownVersionMessage(reply, flags);
    EXPECT_EQ(m.textId, 0u);
    EXPECT_EQ(m.captionId, 10001030u);
    EXPECT_EQ(m.style, kMsgIconWarning | kMsgOkCancel | kMsgDefault2);
    const std::string& t = m.literal;
    EXPECT_NE(t.find("\"V?.?\""), std::string::npos) << t;  // unprintable bytes shown as "?"
    EXPECT_EQ(t.find(tx(10008046)), std::string::npos) << t;
    EXPECT_EQ(t.find(tx(10008021)), std::string::npos) << t;
    EXPECT_NE(t.find(tx(10012085) + "\"" + tx(10028067) + "\"\n" + tx(10008049)),
              std::string::npos)
        << t;
    EXPECT_EQ(unknownVersionMessage("", {}).literal.find(tx(10012085)), std::string::npos);
}

// The read-back comparison: bytes the write leaves alone are not compared,
// neighbouring differences join, a single byte is named alone, and a short
// read-back differs from its end on.
TEST(Verify, DifferencesOutsideTheSkippedRegionsAsRanges) {
    const std::vector<uint8_t> sent(8192, 0x11);
    struct Case {
        std::vector<int> changed;  // addresses changed in the read-back
        size_t readLength;
        std::string ranges;
    };
    const Case cases[] = {
        {{}, 8192, ""},
        {{0x0000, 0x002F, 0x1D80, 0x1E00, 0x1F1F, 0x1F90, 0x1FAF}, 8192, ""},
        {{0x0030}, 8192, "0x0030"},
        {{0x0100, 0x0101, 0x0102, 0x0200}, 8192, "0x0100-0x0102, 0x0200"},
        {{0x1D7F, 0x1DD0}, 8192, "0x1D7F, 0x1DD0"},
        {{}, 8000, "0x1F40-0x1F8F, 0x1FB0-0x1FFF"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> back(sent.begin(), sent.begin() + static_cast<long>(c.readLength));
        for (int a : c.changed) back[a] = 0x22;
        const auto ranges = verifyDifferences(sent, back);
        EXPECT_EQ(rangeText(ranges), c.ranges);
        const Message m = verifyFailedMessage(ranges);
        EXPECT_EQ(m.empty(), c.ranges.empty());
        if (!m.empty()) {
            EXPECT_NE(messageText(m).find(c.ranges + "."), std::string::npos);
        }
    }
}

// The warning after a read with blocks the radio left empty: the ranges,
// joined, and the part of them a write would fill with 0xFF.
TEST(EmptyBlocks, WarningNamesTheRangesAndWhatAWriteWouldOverwrite) {
    EXPECT_TRUE(emptyBlocksMessage({}).empty());
    struct Case {
        std::vector<int> blocks;
        std::string ranges;
        std::string written;  // empty: a write sends none of it
    };
    const Case cases[] = {
        {{0x0080}, "0x0080-0x00BF", "0x0080-0x00BF"},
        {{0x0080, 0x00C0, 0x0400}, "0x0080-0x00FF, 0x0400-0x043F", "0x0080-0x00FF, 0x0400-0x043F"},
        {{0x0000}, "0x0000-0x003F", "0x0030-0x003F"},
        {{0x1E00, 0x1E40, 0x1E80}, "0x1E00-0x1EBF", ""},
        {{0x1D80, 0x1DC0, 0x1E00}, "0x1D80-0x1E3F", "0x1DD0-0x1DFF"},
        {{0x1F00, 0x1F40, 0x1F80}, "0x1F00-0x1FBF", "0x1F20-0x1F8F, 0x1FB0-0x1FBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rangeText(joinBlocks(c.blocks, 64)), c.ranges);
        const Message m = emptyBlocksMessage(c.blocks);
        EXPECT_EQ(m.captionId, 10001030u);
        EXPECT_EQ(m.style, kMsgIconWarning | kMsgOk);
        const std::string& t = m.literal;
        EXPECT_NE(t.find(c.ranges), std::string::npos) << t;
        if (c.written.empty()) {
            EXPECT_EQ(t.find("will write 0xFF"), std::string::npos) << t;
        } else {
            EXPECT_NE(t.find("will write 0xFF to " + c.written + "."), std::string::npos) << t;
        }
    }
}

TEST(VersionWarnings, MessageNamesEachFlaggedFeature) {
    WarningFlags flags;
    flags.e = true;
    flags.d = true;
    const Message m = featureWarningMessage(flags);
    EXPECT_EQ(m.captionId, 10001030u);
    EXPECT_EQ(m.style, kMsgIconWarning | kMsgOkCancel | kMsgDefault2);
    // Without a language the texts are their IDs.
    const std::string& t = m.literal;
    EXPECT_EQ(t.find(tx(10008046)), 0u);
    EXPECT_NE(t.find(tx(10012085) + "\"" + tx(10028067) + "\"\n" + tx(10008049)),
              std::string::npos);
    EXPECT_NE(t.find(tx(10012086) + "\"" + tx(10021082) + "\"\n" + tx(10008050)),
              std::string::npos);
    EXPECT_EQ(t.find(tx(10028068)), std::string::npos);
    EXPECT_EQ(t.find(tx(10008047)), std::string::npos);
}

class NullUi : public TransferUi {
  public:
    void progress(int, int, const std::string&) override {}
    int showMessage(const Message&) override { return kAnswerOk; }
    std::optional<std::string> askPassword(RadioPassword, const std::string&,
                                           const std::string&) override {
        return std::nullopt;
    }
};

struct Validation : ::testing::Test {
    Validation() { data.newImage(modelEntry(0).identity(0), 1, false); }
    bool validate() { return transfer.validateImage(); }
    CRadioData data;
    NullUi ui;
    class NoDevice : public SerialDevice {
        bool open(const std::string&, OpenError&) override { return false; }
        void close() override {}
        bool isOpen() const override { return false; }
        bool setQueueSizes(uint32_t, uint32_t) override { return true; }
        bool applyLine(const LineSettings&) override { return true; }
        ModemLine setDtr(bool) override { return ModemLine::ok; }
        ModemLine setRts(bool) override { return ModemLine::ok; }
        bool setReadTimeout(uint32_t, uint32_t) override { return true; }
        bool requestLowLatency() override { return false; }
        bool discardReceived() override { return true; }
        bool write(const uint8_t*, size_t) override { return false; }
        bool read(uint8_t*, size_t, size_t& got) override {
            got = 0;
            return true;
        }
        int bytesWaiting() override { return 0; }
        PortKind kind() override { return PortKind::other; }
    } device;
    class StillClock : public LinkClock {
        uint64_t tickMs() override { return 0; }
        void sleepMs(uint32_t) override {}
        int minutePlusSecond() override { return 0; }
    } clock;
    CRadioLink link{device, clock};
    CRadioTransfer transfer{link, data, ui, kDirectionWrite};
};

TEST_F(Validation, DefaultImagePassesAndRefusalsComposeInOrder) {
    ASSERT_TRUE(validate()) << transfer.message.literal;

    // Emergency channel without a channel number: quoted item text.
    data.writeByte(0x1C00, 1);
    data.writeByte(0x1C01, 0);
    ASSERT_FALSE(validate());
    EXPECT_EQ(transfer.validationCode(), 108);
    EXPECT_EQ(transfer.message.literal, tx(10008013) + "\"" + tx(10008076) + "\"");
    EXPECT_EQ(transfer.message.captionId, 10001029u);

    // A later check appends its line; the data zone check replaces the message.
    data.setSignalingOption(3);
    data.writeByte(0x1C11, 1);
    data.writeByte(0x1C15, 0);
    ASSERT_FALSE(validate());
    EXPECT_EQ(transfer.message.literal,
              tx(10008013) + "\"" + tx(10008076) + "\"\n\"" + tx(10026030) + "\"");
    data.writeByte(0x130A, 1);
    data.writeByte(0x130B, 0);
    ASSERT_FALSE(validate());
    EXPECT_EQ(transfer.message.literal,
              tx(10008013) + tx(10010064) + "\n\"" + tx(10008076) + "\"\n\"" + tx(10026030) + "\"");
}

TEST_F(Validation, VotingZoneWithOneChannelNamesItsZoneType) {
    if (data.zoneCount() < 1 || data.radioType() == 0 || data.radioType() == 6) {
        GTEST_SKIP() << "model keeps zone types at 0";
    }
    while (zoneChannelCount(data, 0) > 1) deleteChannel(data, 0, zoneChannelCount(data, 0) - 1);
    if (zoneChannelCount(data, 0) == 0) addChannel(data, 0, 0);
    ASSERT_TRUE(setZoneItem(data, kItemZoneType, 0, 1));
    ASSERT_FALSE(validate());
    EXPECT_EQ(transfer.validationCode(), 114);
    EXPECT_EQ(transfer.message.literal, tx(10008013) + tx(10013013));
}

TEST(TransceiverVersion, ChecksumRowByFirmware) {
    struct Case {
        std::string version;
        bool checksum;
    };
    const Case cases[] = {{"V1.05.00", false}, {"V1.05.01", true}, {"V1.04.00", false},
                          {"V1.06.00", true},  {"V2.08.05", true}, {"V1,05.00", false}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.version.begin(), c.version.end());
        bytes.resize(10, 0xFF);
        EXPECT_EQ(versionHasChecksum(bytes), c.checksum) << c.version;
    }
}

}  // namespace
}  // namespace dlu
