// The channel list as a CSV file: the export read back gives the same
// channels, a semicolon file with a byte order mark and a decimal comma, a
// refused cell that leaves its row out, and files that change nothing.

#include "exchange/channel_csv.h"

#include <gtest/gtest.h>

#include "exchange/csv_table.h"
#include "exchange_fixture.h"
#include "model/own_texts.h"

namespace dlu {
namespace {

using test::addChannel;
using test::emptyImage;
using test::kLargeModel;
using test::kSmallModel;

// Each test installs the English texts first, because reasons and summaries are compared word for
// word against English wording.
class ChannelCsvTest : public ::testing::Test {
  protected:
    void SetUp() override { test::useEnglishTexts(); }
};

// The source gets three channels in zones 1, 2 and 4, and the target already holds zone 3 channel
// 7. The round trip must give back the identical text, and that old channel must be gone, so a
// successful import replaces the whole channel list rather than merging into it.
TEST_F(ChannelCsvTest, ExportReadBackGivesTheSameChannels) {
    CRadioData source = emptyImage(kLargeModel);
    addChannel(source, 1, 3, "154.45", "155.5", "D023N", "88.5");
    addChannel(source, 2, 1, "150.0125");
    addChannel(source, 4, 64, "173.9875", "173.9875", "", "D754I");
    ASSERT_TRUE(setChannelItemText(source, kItemTxPower, 1, 0, "Low"));

    const std::string csv = channelCsvText(source);
    // The heading row fixes the column order; frequencies in rows are written with five decimals,
    // so "154.45" comes out as 154.45000.
    EXPECT_EQ(csv.rfind("zone,channel,rx-frequency,tx-frequency,rx-tone,tx-tone,", 0), 0u) << csv;
    EXPECT_NE(csv.find("\r\n1,3,154.45000,155.50000,D023N,88.5,"), std::string::npos) << csv;

    // Into another image of the model whose channels it replaces.
    CRadioData target = emptyImage(kLargeModel);
    addChannel(target, 3, 7, "160.0");
    const CsvImportResult result = importChannelCsv(target, csv);
    ASSERT_TRUE(result.replaced) << messageText(result.error);
    EXPECT_EQ(result.rowsImported, 3);
    EXPECT_TRUE(result.refused.empty()) << result.summary();
    EXPECT_EQ(channelCsvText(target), csv);
    // findRecord takes 0-based zone and channel, so (2, 6) is the target's own zone 3 channel 7;
    // -1 means it was dropped.
    EXPECT_EQ(findRecord(target, 2, 6), -1);
}

TEST_F(ChannelCsvTest, SemicolonsByteOrderMarkAndColumnsInAnyOrder) {
    // This file has a byte order mark, semicolon separators and CRLF endings. Its headings use
    // mixed case, spaces or underscores, and come in a different order. The decimal comma is
    // quoted in "150,5" and bare in 152,0125. The unknown Remarks column is reported in
    // ignoredColumns rather than refusing the file.
    const std::string file =
        "\xEF\xBB\xBF"
        "Channel;Zone;TX Frequency;RX_Frequency;Remarks\r\n"
        "2;1;151;\"150,5\";base\r\n"
        "5;2;;152,0125;\r\n";
    CRadioData d = emptyImage(kSmallModel);
    const CsvImportResult result = importChannelCsv(d, file);
    ASSERT_TRUE(result.replaced) << messageText(result.error);
    EXPECT_EQ(result.rowsImported, 2);
    EXPECT_EQ(result.ignoredColumns, std::vector<std::string>{"Remarks"});
    // The file's (zone, channel) pairs (1, 2) and (2, 5) become 0-based (0, 1) and (1, 4).
    const int r1 = findRecord(d, 0, 1), r2 = findRecord(d, 1, 4);
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    EXPECT_EQ(d.getItem(kItemRxFrequency, r1).text, "150.50000");
    EXPECT_EQ(d.getItem(kItemTxFrequency, r1).text, "151.00000");
    EXPECT_EQ(d.getItem(kItemRxFrequency, r2).text, "152.01250");
}

// Row numbers count the heading as row 1, so "1,2,151,999" is row 3 and "3,1,152," is row 4. Each
// refused row names the one column that refused it, and the other rows are still imported.
TEST_F(ChannelCsvTest, ARowWithARefusedCellIsLeftOutAndReported) {
    CRadioData d = emptyImage(kSmallModel);
    const CsvImportResult result = importChannelCsv(
        d,
        "zone,channel,rx-frequency,tx-frequency\n"
        "1,1,150,150\n"
        "1,2,151,999\n"  // outside the band
        "3,1,152,\n"     // the model has two zones
        "1,3,153,\n");
    // replaced stays true as long as at least one row got in; refusals only add to the report.
    ASSERT_TRUE(result.replaced);
    EXPECT_EQ(result.rowsImported, 2);
    ASSERT_EQ(result.refused.size(), 2u);
    EXPECT_EQ(result.refused[0].row, "3");
    EXPECT_EQ(result.refused[0].column, "tx-frequency");
    EXPECT_EQ(result.refused[1].row, "4");
    EXPECT_EQ(result.refused[1].column, "zone");
    EXPECT_GE(findRecord(d, 0, 0), 0);
    EXPECT_EQ(findRecord(d, 0, 1), -1);
    EXPECT_GE(findRecord(d, 0, 2), 0);
    EXPECT_NE(result.summary().find("Row 3, column tx-frequency:"), std::string::npos)
        << result.summary();
}

// A frequency outside the band leaves its row out: the report says it was
// refused, not adjusted; text that is no frequency says what is expected.
TEST_F(ChannelCsvTest, AFrequencyOutsideTheBandIsReportedAsRefused) {
    CRadioData d = emptyImage(kSmallModel);
    const CsvImportResult result = importChannelCsv(d,
                                                    "zone,channel,rx-frequency\n"
                                                    "1,1,150\n"
                                                    "1,2,999.00000\n"
                                                    "1,3,D754N\n");
    ASSERT_TRUE(result.replaced);
    ASSERT_EQ(result.refused.size(), 2u);
    // The CSV import refuses an out-of-band frequency outright. The .itm import tested elsewhere
    // stores such a value at the band edge instead.
    EXPECT_EQ(result.refused[0].reason, "999.00000 MHz is outside 136-174 MHz: refused");
    EXPECT_EQ(result.refused[1].reason,
              "\"D754N\" is not a frequency. Type the frequency in MHz, for example 154.45000 "
              "(digits and one decimal point). Nothing was changed.");
    EXPECT_EQ(findRecord(d, 0, 1), -1);
    EXPECT_EQ(result.summary().find("adjusted"), std::string::npos) << result.summary();
}

// Each case must leave the image byte for byte as it was, with replaced false and the expected
// text ID. A missing channel or rx-frequency column is reported as no heading, not as a missing
// column.
TEST_F(ChannelCsvTest, FilesThatImportNothingChangeNothing) {
    struct Case {
        const char* name;
        const char* text;
        uint32_t error;
    } cases[] = {
        {"no heading row", "1,1,150\n", kOwnCsvNoHeading},
        {"no channel column", "zone,rx-frequency\n1,150\n", kOwnCsvNoHeading},
        {"no rx-frequency column", "zone,channel,tx-frequency\n1,1,150\n", kOwnCsvNoHeading},
        {"every row refused", "zone,channel,rx-frequency\n1,1,9999\n1,99,150\n", kOwnCsvNothingImported},
        {"heading only", "zone,channel,rx-frequency\r\n", kOwnCsvNothingImported},
        {"a row wider than the heading", "zone,channel,rx-frequency\n1,1,150,9\n", kOwnCsvUnreadable},
        {"an unclosed quote", "zone,channel,rx-frequency\n1,1,\"150\n", kOwnCsvUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRadioData d = emptyImage(kSmallModel);
        addChannel(d, 1, 4, "160");
        // This snapshot is taken after addChannel, so a failed import that cleared the existing
        // channel would also show up as a difference.
        const Image before = d.image();
        const CsvImportResult result = importChannelCsv(d, c.text);
        EXPECT_FALSE(result.replaced);
        EXPECT_EQ(result.error.textId, c.error);
        EXPECT_EQ(d.image(), before);
    }
}

TEST_F(ChannelCsvTest, QuotedCellsHoldSeparatorsQuotesAndLineEnds) {
    CsvError error;
    // The input covers a separator inside quotes, doubled quotes that stand for one quote, a line
    // end inside a quoted cell, an empty cell, and both CRLF and bare LF row ends.
    const auto table = parseCsv("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",,x", error);
    ASSERT_TRUE(table) << error.what;
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[0], (std::vector<std::string>{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(table->rows[1], (std::vector<std::string>{"two\nlines", "", "x"}));
}

}  // namespace
}  // namespace dlu
