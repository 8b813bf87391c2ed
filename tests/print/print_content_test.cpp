// Printed section rows: which items a section prints, and secrets hidden.

#include <gtest/gtest.h>

#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "print/print_content.h"

namespace dlu::print {
namespace {

// Builds a new image of the first catalogue model with the given option, and fails the test if the
// image cannot be made.
CRadioData sample(int option) {
    CRadioData d;
    EXPECT_TRUE(d.newImage(modelEntry(0).identity(option), 1, true));
    return d;
}

// Returns the first row whose item name and record index both match, or nullptr, so callers must
// check the result before using it.
const SectionRow* find(const std::vector<SectionRow>& rows, const char* name, int index = 0) {
    for (const SectionRow& r : rows)
        if (std::string(r.item->name) == name && r.index == index) return &r;
    return nullptr;
}

TEST(PrintContent, SecretsPrintAsStarsWhenSetAndEmptyWhenNot) {
    CRadioData d = sample(0);
    ASSERT_TRUE(d.setItemText(4864, ""));
    // This two-character password still prints six stars below, so the mask never shows the
    // secret's length.
    ASSERT_TRUE(d.setItemText(4865, "12"));
    ASSERT_TRUE(d.enterItemText(545, "4321"));
    const std::vector<SectionRow> rows = sectionRows(d, Section::Optional);
    struct Case {
        const char* name;
        const char* printed;
    };
    // Only an empty secret prints empty. Every secret that is set prints the same fixed six-star
    // mask.
    for (const Case c : {Case{"read-password", ""}, Case{"overwrite-password", "******"},
                         Case{"transceiver-password", "******"}}) {
        const SectionRow* row = find(rows, c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->value, c.printed) << c.name;
    }
    // Clearing the text makes the row print empty again.
    ASSERT_TRUE(d.enterItemText(545, ""));
    EXPECT_EQ(find(sectionRows(d, Section::Optional), "transceiver-password")->value, "");
    // Nothing else of the image is masked.
    for (const SectionRow& r : rows) {
        if (!isSecretItem(*r.item)) {
            EXPECT_NE(r.value, "******") << r.item->name;
        }
    }
}

TEST(PrintContent, ChannelSectionPrintsTheZonesChannels) {
    CRadioData d;
    ASSERT_TRUE(d.newImage(modelEntry(4).identity(0), 0, true));  // four zones, no channels
    // addChannel counts zones from zero while sectionRows counts them from one, so both channels
    // show up in printed zone 2.
    ASSERT_GE(addChannel(d, 1, 0), 0);
    ASSERT_GE(addChannel(d, 1, 3), 0);
    ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, 1, 3, "150.12500"));
    const std::vector<SectionRow> rows = sectionRows(d, Section::Channels, 2);
    int frequencies = 0;
    for (const SectionRow& r : rows)
        if (r.item->code == kItemRxFrequency) ++frequencies;
    EXPECT_EQ(frequencies, 2);
    // A channel row's index is the channel's record number, so findRecord picks out the rows of
    // the second channel.
    const SectionRow* second = find(rows, "rx-frequency", findRecord(d, 1, 3));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->value, "150.12500");
    EXPECT_TRUE(sectionRows(d, Section::Channels, 1).size() < rows.size());  // zone 1: its zone rows only
    EXPECT_TRUE(sectionRows(d, Section::Channels, 5).empty());              // no zone 5
}

TEST(PrintContent, SignalingSectionFollowsTheOption) {
    // The Sendral box prints the MDC-1200 window's items on an MDC radio.
    for (int option : {0, 2}) {
        // Option 2 is the MDC radio and takes its rows from the MDC-1200 window. Option 0 takes
        // them from the Sendral window.
        const CRadioData d = sample(option);
        const std::vector<SectionRow> rows = sectionRows(d, Section::Sendral);
        ASSERT_FALSE(rows.empty()) << option;
        for (const SectionRow& r : rows)
            EXPECT_EQ(r.item->window, option == 2 ? ItemWindow::Mdc1200 : ItemWindow::Sendral) << r.item->name;
    }
}

}  // namespace
}  // namespace dlu::print
