// The service bench's tables: the adjustment items, the value limits of a
// point, the tuning data grid, the serial text and the test channel search.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "service/adjustment_items.h"
#include "service/test_mode.h"
#include "service/tuning_data.h"

namespace dlu {
namespace {

// Each column worked out from the rule the radio's item list follows, not
// copied row by row: names and help contexts by item group, modes from the
// table of modes, bandwidths and maxima by group, and the points of a
// six-point item at consecutive words of the adjustment table.
TEST(AdjustmentItems, ColumnsFollowTheirGroups) {
    const std::set<int> sixPoint = {0, 1, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        const AdjustmentItem& it = adjustmentItem(i);
        EXPECT_EQ(it.points, sixPoint.count(i) ? 6 : 1);
        for (int k = 1; k < it.points; ++k) EXPECT_EQ(it.tableOffsets[k], it.tableOffsets[0] + 2 * k) << k;
        // Help: 68636.. for items 0 to 4; 68641.. for 5 to 10 (type 2:
        // 68658..); 68648, 68649 for 11, 12; from 13 on a wide and a narrow
        // item alternate, 68650.. by item, the wide ones 68664.. on type 2.
        uint32_t help = 0, help2 = 0;
        if (i <= 4) {
            help = help2 = 68636 + i;
        } else if (i <= 10) {
            help = 68641 + (i - 5);
            help2 = 68658 + (i - 5);
        } else if (i <= 12) {
            help = help2 = 68648 + (i - 11);
        } else {
            help = help2 = 68650 + (i - 13);
            if (i % 2) help2 = 68664 + (i - 13) / 2;
        }
        EXPECT_EQ(adjustmentItemHelp(i, 0), help);
        EXPECT_EQ(adjustmentItemHelp(i, 2), help2);
        // Type 2 renames items 5 to 10 (10014129, then 10014120..10014124) and
        // the wide items 13, 15, 17, 19 (10014125..10014128).
        const uint32_t name = adjustmentItemName(i, 1);
        uint32_t name2 = name;
        if (i == 5) name2 = 10014129;
        if (i >= 6 && i <= 10) name2 = 10014120 + (i - 6);
        if (i >= 13 && i % 2) name2 = 10014125 + (i - 13) / 2;
        EXPECT_EQ(adjustmentItemName(i, 2), name2);
        const int mode = i <= 1 ? 8 : i == 5 ? 9 : i == 11 ? 6 : i == 12 ? 7 : i >= 13 ? 4 : 5;
        EXPECT_EQ(it.mode, mode);
        const int max = i == 5 ? 69 : (i >= 6 && i <= 10) ? 4095 : 1023;
        EXPECT_EQ(it.max, max);
        // Wide (0x46) for items 5 to 10 and the odd ones from 13; the test
        // mode's own (0) for 3, 11, 12; narrow (0x47) for the rest.
        uint8_t bandwidth = 0x47;
        if ((i >= 5 && i <= 10) || (i >= 13 && i % 2)) bandwidth = 0x46;
        if (i == 3 || i == 11 || i == 12) bandwidth = 0;
        EXPECT_EQ(it.bandwidth, bandwidth);
    }
    // Each narrow item from 14 on works the points of the wide one before it.
    for (int i : {12, 14, 16, 18, 20})
        for (int k = 0; k < 6; ++k) EXPECT_EQ(adjustmentItem(i).codes[k], adjustmentItem(i - 1).codes[k]) << i;
}

// A few items whole, as the radio lists them.
TEST(AdjustmentItems, LiteralRows) {
    struct Row {
        int item;
        uint32_t name, name2;
        std::vector<uint8_t> codes;
        int firstOffset;
    };
    const Row rows[] = {
        {0, 10014059, 10014059, {0xD8, 0xD9, 0xDC, 0xDA, 0xDD, 0xDB}, 62},
        {2, 10014083, 10014083, {0x20}, 0},
        {5, 10014084, 10014129, {0x18, 0x65, 0x68, 0x66, 0x69, 0x67}, 110},
        {7, 10014063, 10014121, {0x1A}, 4},
        {12, 10014098, 10014098, {0x1F, 0x35, 0x38, 0x36, 0x39, 0x37}, 182},
        {19, 10014092, 10014128, {0xAF, 0xB0, 0xA9, 0xB1, 0xAA, 0xB2}, 314},
        {20, 10014094, 10014094, {0xAF, 0xB0, 0xA9, 0xB1, 0xAA, 0xB2}, 338},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        const AdjustmentItem& it = adjustmentItem(r.item);
        EXPECT_EQ(adjustmentItemName(r.item, 1), r.name);
        EXPECT_EQ(adjustmentItemName(r.item, 2), r.name2);
        ASSERT_EQ(it.points, static_cast<int>(r.codes.size()));
        for (int k = 0; k < it.points; ++k) EXPECT_EQ(it.codes[k], r.codes[k]) << "point " << k;
        EXPECT_EQ(it.tableOffsets[0], r.firstOffset);
    }
}

// The rest of the list: the names, point codes and first offsets of the
// items no literal row above covers.
TEST(AdjustmentItems, RemainingRowsAsTheRadioDefinesThem) {
    struct Row {
        int item;
        uint32_t name;
        std::vector<uint8_t> codes;
        int firstOffset;
    };
    const Row rows[] = {
        {1, 10014060, {0xE8, 0xE9, 0xEC, 0xEA, 0xED, 0xEB}, 74},
        {3, 10014074, {0x12, 0x30, 0x33, 0x31, 0x34, 0x32}, 86},
        {4, 10014075, {0x14, 0x60, 0x63, 0x61, 0x64, 0x62}, 98},
        {6, 10014062, {0x17, 0x24, 0x27, 0x25, 0x28, 0x26}, 146},
        {8, 10014064, {0x19}, 16},
        {9, 10014065, {0x1D}, 28},
        {10, 10014066, {0x3A}, 40},
        {11, 10014068, {0x1F, 0x35, 0x38, 0x36, 0x39, 0x37}, 182},
        {13, 10014080, {0x92, 0x93, 0x9A, 0x94, 0x9B, 0x95}, 206},
        {14, 10014082, {0x92, 0x93, 0x9A, 0x94, 0x9B, 0x95}, 230},
        {15, 10014085, {0x96, 0x97, 0x9C, 0x98, 0x9D, 0x99}, 242},
        {16, 10014088, {0x96, 0x97, 0x9C, 0x98, 0x9D, 0x99}, 266},
        {17, 10014089, {0xAB, 0xAC, 0xA7, 0xAD, 0xA8, 0xAE}, 278},
        {18, 10014091, {0xAB, 0xAC, 0xA7, 0xAD, 0xA8, 0xAE}, 302},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        const AdjustmentItem& it = adjustmentItem(r.item);
        EXPECT_EQ(adjustmentItemName(r.item, 1), r.name);
        ASSERT_EQ(it.points, static_cast<int>(r.codes.size()));
        for (int k = 0; k < it.points; ++k) EXPECT_EQ(it.codes[k], r.codes[k]) << "point " << k;
        EXPECT_EQ(it.tableOffsets[0], r.firstOffset);
    }
}

TEST(AdjustmentItems, StartingValuesAreClampedToTheItemsMaximum) {
    AdjustmentTable table{};
    // Item 5 (max 69): point 0 at offset 110 holds 100, point 5 at 120 holds 42.
    table[110] = 100;
    table[120] = 42;
    // Item 7 (one point at offset 4, max 4095) holds 0xFFFF.
    table[4] = 0xFF;
    table[5] = 0xFF;
    EXPECT_EQ(startingValues(5, table), (std::vector<int>{69, 0, 0, 0, 0, 42}));
    EXPECT_EQ(startingValues(7, table), (std::vector<int>{4095}));
}

TEST(AdjustmentItems, PointZeroKeepsEveryTuningPointInRange) {
    struct Case {
        const char* what;
        int points, point;
        std::vector<int> values;
        ValueRange range;
    };
    const Case cases[] = {
        {"reference between the points", 6, 0, {500, 400, 450, 600, 520, 480}, {100, 923}},
        {"a tuning point at 0 and one at max", 6, 0, {300, 0, 10, 1023, 5, 5}, {300, 300}},
        // Read values above the maximum are taken as the maximum first:
        // unclamped, v0 = 2000 would give 1990..2973, outside 0..1023.
        {"reference read above max", 6, 0, {2000, 10, 20, 30, 40, 50}, {1013, 1023}},
        // Unclamped, upper = 100 + 1023 - 2000 would lie below lower = 100.
        {"tuning point read above max", 6, 0, {100, 2000, 0, 5, 5, 5}, {100, 100}},
        {"other points are free", 6, 3, {500, 400, 450, 600, 520, 480}, {0, 1023}},
        {"one-point item is free", 1, 0, {500}, {0, 1023}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pointRange(1023, c.points, c.point, c.values), c.range);
    }
    // A value typed above item 5's maximum becomes 69; below 0 becomes 0.
    const ValueRange item5 = pointRange(69, 6, 2, std::vector<int>{40, 40, 40, 40, 40, 40});
    EXPECT_EQ(limitPointValue(75, item5), 69);
    EXPECT_EQ(limitPointValue(-1, item5), 0);
    EXPECT_EQ(limitPointValue(950, ValueRange{100, 923}), 923);
    EXPECT_EQ(limitPointValue(50, ValueRange{100, 923}), 100);
}

TEST(TuningGrid, RowsMapToTheirValues) {
    struct Case {
        int row;
        uint32_t label;
        int point, offset;
        int shownMax;  // the adjustment item's slider maximum + 1: no limit of the grid
    };
    const Case cases[] = {
        {0, 10039012, 0, 32, 1024},    {4, 10039012, 4, 40, 1024},    {5, 10039013, 0, 42, 1024},
        {10, 10039014, kPointAlone, 0, 1024}, {11, 10039017, 0, 52, 1024}, {15, 10039017, 4, 60, 1024},
        {21, 10039019, 0, 72, 70},     {25, 10039019, 4, 80, 70},     {26, 10039020, 0, 102, 4096},
        {31, 10039021, kPointAlone, 2, 4096}, {32, 10039022, kPointAlone, 8, 4096},
        {33, 10039023, kPointAlone, 14, 4096}, {34, 10039024, kPointAlone, 20, 4096},
        {35, 10039025, 0, 132, 1024},  {40, 10014080, 0, 152, 1024},  {45, 10014082, 0, 172, 1024},
        {50, 10014085, 0, 182, 1024},  {55, 10014088, 0, 202, 1024},  {60, 10039030, 0, 212, 1024},
        {65, 10039031, 0, 232, 1024},  {70, 10039032, 0, 242, 1024},  {79, 10039033, 4, 270, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const TuningGridRow& r = tuningGridRow(c.row);
        EXPECT_EQ(r.labelId, c.label);
        EXPECT_EQ(r.point, c.point);
        EXPECT_EQ(r.offset, c.offset);
        // Every row takes any 16-bit word (shown + 1): the file and the radio hold them.
        EXPECT_EQ(tuningGridMax(c.row), 65536);
    }
    std::set<int> offsets;
    for (int row = 0; row < kTuningGridRows; ++row) offsets.insert(tuningGridRow(row).offset);
    EXPECT_EQ(offsets.size(), 80u) << "no two rows share a value";
    EXPECT_EQ(tuningPointNameId(0), 10001026u);
    EXPECT_EQ(tuningPointNameId(kPointAlone), 10015005u);
    EXPECT_EQ(tuningPointNameId(4), 10001025u);
}

TEST(TuningGrid, ShownValueIsRawPlusOneAndOutOfRangeIsRefused) {
    TuningArea area;
    area.fill(0xAA);
    EXPECT_EQ(tuningGridValue(area, 10), 0xAAAA + 1);
    // Row 10 edits bytes 0 and 1: typing 1 stores 0x00 0x00.
    ASSERT_TRUE(setTuningGridValue(area, 10, 1));
    EXPECT_EQ(area[0], 0x00);
    EXPECT_EQ(area[1], 0x00);
    EXPECT_EQ(area[2], 0xAA);
    // Row 79 (offset 270): 1024 stores 1023 = 0xFF 0x03.
    ASSERT_TRUE(setTuningGridValue(area, 79, 1024));
    EXPECT_EQ(area[270], 0xFF);
    EXPECT_EQ(area[271], 0x03);
    const TuningArea before = area;
    struct Refused {
        int row, shown;
    };
    for (Refused r : {Refused{10, 0}, Refused{21, -1}, Refused{10, 65537}, Refused{80, 5}}) {
        EXPECT_FALSE(setTuningGridValue(area, r.row, r.shown)) << r.row << " " << r.shown;
    }
    EXPECT_EQ(area, before) << "a refused value changes nothing";
    // Above an adjustment item's slider maximum: the word is stored all the same.
    ASSERT_TRUE(setTuningGridValue(area, 21, 71));  // offset 72: 70
    EXPECT_EQ(area[72], 70);
    EXPECT_EQ(area[73], 0);
    ASSERT_TRUE(setTuningGridValue(area, 0, 1025));  // offset 32: 1024 = 0x00 0x04
    EXPECT_EQ(area[32], 0x00);
    EXPECT_EQ(area[33], 0x04);
    ASSERT_TRUE(setTuningGridValue(area, 26, 65536));  // offset 102: 0xFFFF
    EXPECT_EQ(area[102], 0xFF);
    EXPECT_EQ(area[103], 0xFF);
    EXPECT_EQ(tuningGridValue(area, 26), 65536);
}

std::array<uint8_t, 32> serialBlock(std::string_view name, std::string_view suffix,
                                    std::string_view serial) {
    std::array<uint8_t, 32> b;
    b.fill(0xFF);
    std::copy(name.begin(), name.end(), b.begin());
    std::copy(suffix.begin(), suffix.end(), b.begin() + 12);
    std::copy(serial.begin(), serial.end(), b.begin() + 16);
    return b;
}

TEST(TuningGrid, SerialText) {
    EXPECT_EQ(tuningSerialText(serialBlock("LM-4402", "HV", "SN123")), "LM-4402\\HV\\SN123");
    EXPECT_EQ(tuningSerialText(serialBlock("", "", "")), "");
    // Empty parts are left out: no backslash stands doubled or at the end.
    EXPECT_EQ(tuningSerialText(serialBlock("", "", "SN9")), "SN9");
    EXPECT_EQ(tuningSerialText(serialBlock("LM-4402H", "", "SIM00000001")),
              "LM-4402H\\SIM00000001");
    // A full twelve-character name runs on into the suffix.
    EXPECT_EQ(tuningSerialText(serialBlock("ABCDEFGHIJKL", "XY", "")), "ABCDEFGHIJKLXY\\XY");
}

TEST(TestChannels, SearchSkipsUndefinedChannelsAndIsBounded) {
    std::vector<uint8_t> image(8192, 0xFF);
    auto define = [&](int ch) {
        image[0x1C70 + 8 * (ch - 1)] = 0x00;
        image[0x1C70 + 8 * (ch - 1) + 4] = 0x00;
    };
    EXPECT_EQ(firstTestChannel(image), 0);
    EXPECT_EQ(stepTestChannel(image, 3, +1), 3) << "nothing defined: the channel stays";
    // Half a pair is not a channel.
    image[0x1C70 + 8 * 6] = 0x00;
    EXPECT_FALSE(testChannelDefined(image, 7));
    define(1);
    define(2);
    define(5);
    EXPECT_EQ(firstTestChannel(image), 1);
    std::vector<int> up{1}, down{1};
    for (int i = 0; i < 3; ++i) {
        up.push_back(stepTestChannel(image, up.back(), +1));
        down.push_back(stepTestChannel(image, down.back(), -1));
    }
    EXPECT_EQ(up, (std::vector<int>{1, 2, 5, 1}));
    EXPECT_EQ(down, (std::vector<int>{1, 5, 2, 1}));
    define(16);
    EXPECT_EQ(stepTestChannel(image, 16, +1), 1);
    EXPECT_EQ(stepTestChannel(image, 1, -1), 16);
    EXPECT_EQ(testSignallingMax(2), 18);
    EXPECT_EQ(testSignallingMax(0), 17);
}

}  // namespace
TEST(TestSignalling, ToneTextsFollowTheDecimalSeparatorAndTypeCode) {
    struct Case {
        int number, typeCode;
        char decimal;
        uint32_t rx, tx;
    };
    const Case cases[] = {
        {1, 0, '.', 10001010, 10001010},  {2, 0, '.', 10001010, 10014099},
        {3, 0, '.', 10014015, 10014015},  {3, 0, ',', 10014019, 10014019},
        {6, 0, ',', 10014103, 10014103},  {9, 0, ',', 10014104, 10014104},
        {13, 0, '.', 10001010, 10014108}, {14, 0, '.', 10014109, 10014109},
        {14, 0, ',', 10014110, 10014110}, {14, 2, ',', 10014119, 10014119},
        {17, 0, '.', 10001010, 10014115}, {18, 2, '.', 10014114, 10014114},
    };
    for (const Case& c : cases) {
        const auto texts = testSignallingTexts(c.number, c.typeCode, c.decimal);
        EXPECT_EQ(texts[0], c.rx) << c.number << ' ' << c.decimal;
        EXPECT_EQ(texts[1], c.tx) << c.number << ' ' << c.decimal;
    }
}

}  // namespace dlu
