// Two images compared field by field: what differs is listed once, under
// the label and the window page that show it, with both values as the
// windows show them; channels are matched by zone and channel.

#include "app/comparison.h"

#include <gtest/gtest.h>

#include "i18n/english_texts.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/form_index.h"

namespace dlu {
namespace {

class ComparisonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::useEnglishTexts();
        // An LM-4402 (M) with Sendral and one channel, zone 1 channel 1.
        ours.newImage(modelEntry(0).identity(0), 1, true);
        ASSERT_TRUE(setChannelItemText(ours, kItemRxFrequency, 0, 0, "150.00000"));
        theirs.copyImageFrom(ours);
        theirs.deriveModelState();
    }
    Comparison compare() { return compareImages(ours, theirs, registeredForms()); }

    CRadioData ours, theirs;
};

TEST_F(ComparisonTest, ListsEachDifferenceUnderItsWindowWithTheValuesTheWindowsShow) {
    EXPECT_EQ(comparisonText(compare()), "No differences\n");

    ASSERT_TRUE(setChannelItemText(theirs, kItemRxFrequency, 0, 0, "151.00000"));
    ASSERT_TRUE(theirs.enterItemText(512, "120"));        // time-out timer
    ASSERT_TRUE(theirs.enterItemText(5890, "1000", 0));  // alert pattern 1, step 1
    theirs.writeByte(0x1E10, theirs.readByte(0x1E10) ^ 0xFF);  // no item covers it
    const Comparison c = compare();
    EXPECT_EQ(comparisonText(c),
              "Channel Information (1)\n"
              "  Zone 1, Channel 1: RX Frequency [257:0 rx-frequency]: \"150.00000\" -> \"151.00000\"\n"
              "Optional Features > Common (1)\n"
              "  Time-out Timer [s] [512 time-out-timer]: \"60\" -> \"120\"\n"
              "Special Alert Tone (1)\n"
              "  1: Step 1 Frequency [Hz] [5890:0 alert-step1-frequency]: \"2100\" -> \"1000\"\n"
              "Bytes outside every item (1)\n"
              "  0x1E10\n");
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(comparisonCsv(c).substr(0, comparisonCsv(c).find("\r\n", 60) + 2),
              "Window,Channel or row,Field,Item,This image,Other\r\n"
              "Channel Information,\"Zone 1, Channel 1\",RX Frequency,257:0 rx-frequency,150.00000,151.00000\r\n");
}

TEST_F(ComparisonTest, ChannelsAreMatchedByZoneAndChannelWhateverRecordHoldsThem) {
    // Theirs holds channel 2 in record 1 and channel 3 in record 2; ours
    // adds channel 3 first, so the records are swapped.
    ASSERT_TRUE(setChannelItemText(theirs, kItemRxFrequency, 0, 1, "151.00000"));
    ASSERT_TRUE(setChannelItemText(theirs, kItemRxFrequency, 0, 2, "152.00000"));
    ASSERT_TRUE(setChannelItemText(ours, kItemRxFrequency, 0, 2, "152.00000"));
    ASSERT_EQ(findRecord(ours, 0, 2), 1);
    ASSERT_EQ(findRecord(theirs, 0, 2), 2);
    const Comparison c = compare();
    ASSERT_FALSE(c.empty());
    const ComparisonGroup& channels = c.groups.front();
    EXPECT_EQ(channels.title, "Channel Information");
    // Channel 3 is the same on both sides; channel 2 only the other holds.
    ASSERT_EQ(channels.rows.size(), 1u);
    const ComparisonRow& row = channels.rows[0];
    EXPECT_EQ(row.where, "Zone 1, Channel 2");
    EXPECT_EQ(row.ours, "(no channel)");
    EXPECT_EQ(row.theirs, "151.00000");

    // Copying the whole channel makes the channel lists agree.
    ASSERT_TRUE(copyRowValue(ours, theirs, row));
    for (const ComparisonGroup& g : compare().groups) EXPECT_NE(g.title, "Channel Information");
    const int r = findRecord(ours, 0, 1);
    ASSERT_GE(r, 0);
    EXPECT_EQ(ours.getItem(kItemRxFrequency, r).text, "151.00000");
}

TEST_F(ComparisonTest, FieldsTheOtherVariantLacksAreNamedNotCompared) {
    theirs.newImage(modelEntry(0).identity(3), 1, true);  // the same model with 5-tone
    const std::string text = comparisonText(compare());
    EXPECT_NE(text.find("  DTMF Speed [digit/s] [5376 dtmf-speed]: \"6\" -> \"(not in the other radio)\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[821 star-key]: \"(not in this radio)\" -> \"Off\"\n"), std::string::npos) << text;
}

TEST_F(ComparisonTest, CopyingARowGoesThroughTheFieldsOwnRules) {
    ASSERT_TRUE(theirs.enterItemText(512, "120"));
    ASSERT_TRUE(theirs.enterItemText(5890, "1000", 0));
    const Comparison c = compare();
    ASSERT_EQ(c.count(), 2);
    for (const ComparisonGroup& g : c.groups)
        for (const ComparisonRow& row : g.rows) EXPECT_TRUE(copyRowValue(ours, theirs, row)) << row.itemName;
    EXPECT_EQ(ours.readByte(0x1305), 8);  // 120 s in steps of 15 s
    EXPECT_TRUE(compare().empty());
    EXPECT_EQ(ours.image(), theirs.image());
}

}  // namespace
}  // namespace dlu
