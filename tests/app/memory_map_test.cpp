/*
 * Checks the memory map editor: how image offsets map to grid cells, how typed addresses and cell
 * text are parsed and formatted, and how the CMemoryMap dialog model behaves. Each fixture test
 * starts from a fresh, saved image and an empty MemoryMapState. CMemoryMap edits its own copy of
 * the image and keeps its view, current cell and clipboard in that state from one opening to the
 * next. It writes into the image at commit, which also reports identity and channel-map findings.
 * Closing without commit leaves the image untouched.
 */
#include "app/memory_map.h"

#include <gtest/gtest.h>

namespace dlu {
namespace {

class MemoryMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // markSaved clears the modified flag, so a later check of modified() tells whether commit
        // marked the image, not the setup.
        image.newImage(findModelIdentity(), 1, true);
        image.markSaved();
    }
    static Identity findModelIdentity() { return modelEntry(0).identity(); }

    CRadioData image;
    MemoryMapState state;
};

// Row 0 holds the top 16 bytes and columns count from 1, so offset = (511 - row) * 16 + (column -
// 1). For {1, 5} that is 510 * 16 + 4 = 0x1FE4. The loop then checks that the two functions invert
// each other over the whole image.
TEST(MemoryMapLayout, RowsRunFromTheTopOfMemoryDown) {
    struct Case {
        MapCell cell;
        int offset;
    };
    const Case cases[] = {
        {{0, 1}, 0x1FF0},    {{0, 16}, 0x1FFF},  {{511, 1}, 0x0000},
        {{511, 16}, 0x000F}, {{510, 1}, 0x0010}, {{1, 5}, 0x1FE4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offsetOfCell(c.cell), c.offset) << c.offset;
        EXPECT_EQ(cellOfOffset(c.offset), c.cell) << c.offset;
    }
    for (int offset = 0; offset < kImageSize; ++offset)
        ASSERT_EQ(offsetOfCell(cellOfOffset(offset)), offset);
}

TEST(MemoryMapLayout, TypedText) {
    EXPECT_EQ(parseMapAddress("1fff"), 0x1FFF);
    EXPECT_EQ(parseMapAddress("0"), 0);
    // Addresses are hex and must be below 0x2000. Empty, non-hex, signed and overlong text all
    // give no value.
    for (const char* bad : {"2000", "", "12G", "-1", "FFFFFFFFF"})
        EXPECT_FALSE(parseMapAddress(bad)) << bad;
    EXPECT_EQ(formatMapAddress(0x1A), "001A");

    struct Cell {
        const char* text;
        std::optional<uint8_t> value;
    };
    // An empty hex cell reads as 0xFF. Three digits or a non-hex digit are rejected.
    const Cell cells[] = {{"", 0xFF},   {"7", 0x07},           {"a5", 0xA5},
                          {"FF", 0xFF}, {"100", std::nullopt}, {"G1", std::nullopt}};
    for (const Cell& c : cells) EXPECT_EQ(parseHexCell(c.text), c.value) << c.text;
    // A character cell takes only its first character, and an empty one stores 0. Bytes 0x00 and
    // 0xFF are shown as a dot.
    EXPECT_EQ(parseCharacterCell(""), 0);
    EXPECT_EQ(parseCharacterCell("AB"), 'A');
    EXPECT_EQ(characterCellText('z'), 'z');
    EXPECT_EQ(characterCellText(0x00), '.');
    EXPECT_EQ(characterCellText(0xFF), '.');
}

TEST_F(MemoryMapTest, AddressBoxSelectsTheCornersAndIgnoresWhatIsOutside) {
    CMemoryMap map(image, state);
    EXPECT_EQ(map.topRow(), kMemoryMapDefaultTopRow);  // the stored top row is negative

    ASSERT_TRUE(map.enterAddress("1FFF"));
    EXPECT_EQ(map.current(), (MapCell{0, 16}));
    EXPECT_EQ(map.topRow(), 0);

    ASSERT_TRUE(map.enterAddress("0"));
    EXPECT_EQ(map.current(), (MapCell{511, 1}));
    EXPECT_EQ(map.addressText(), "0000");
    // The view holds 16 rows, so to show row 511 the top row becomes 496.
    EXPECT_EQ(map.topRow(), 511 - 15);  // the row sits at the bottom of the view

    // A rejected address leaves the current cell, the address text and the view as they were.
    EXPECT_FALSE(map.enterAddress("2000"));
    EXPECT_EQ(map.current(), (MapCell{511, 1}));
    EXPECT_EQ(map.addressText(), "0000");
    EXPECT_EQ(map.topRow(), 511 - 15);
}

TEST_F(MemoryMapTest, MovingTheCurrentCellUpdatesTheAddress) {
    CMemoryMap map(image, state);
    // Row 2, column 3 is (511 - 2) * 16 + 2 = 0x1FD2.
    map.setCurrent({2, 3});
    EXPECT_EQ(map.addressText(), "1FD2");
}

TEST_F(MemoryMapTest, StateComesBackAtTheNextOpening) {
    {
        CMemoryMap map(image, state);
        map.setShowCharacters(true);
        map.enterAddress("1000");
        // close stores the map's settings in state, and the next CMemoryMap built on the same
        // state reads them back.
        map.close();
    }
    CMemoryMap again(image, state);
    EXPECT_TRUE(again.showCharacters());
    EXPECT_EQ(again.addressText(), "1000");
    EXPECT_EQ(again.current(), cellOfOffset(0x1000));
    EXPECT_EQ(again.topRow(), state.topRow);
}

TEST_F(MemoryMapTest, ClearedHexCellStoresFFAndCharacterCellsStoreTheirCode) {
    CMemoryMap map(image, state);
    const MapCell cell = cellOfOffset(0x0400);
    ASSERT_TRUE(map.editHexCell(cell, "12"));
    EXPECT_EQ(map.byteAt(cell), 0x12);
    ASSERT_TRUE(map.editHexCell(cell, ""));
    EXPECT_EQ(map.byteAt(cell), 0xFF);
    EXPECT_FALSE(map.editHexCell(cell, "XY"));
    EXPECT_EQ(map.byteAt(cell), 0xFF);
    map.editCharacterCell(cell, "");
    EXPECT_EQ(map.byteAt(cell), 0x00);
    map.editCharacterCell(cell, "K");
    EXPECT_EQ(map.byteAt(cell), 'K');
}

TEST_F(MemoryMapTest, CancelLeavesTheImageAndItsModifiedStateAlone) {
    const Image before = image.image();
    {
        CMemoryMap map(image, state);
        // These edits go to the map's copy of the image, so closing without commit discards them.
        map.editHexCell({511, 1}, "5A");
        map.editHexCell(cellOfOffset(0x1F80), "00");
        map.close();
    }
    EXPECT_EQ(image.image(), before);
    EXPECT_FALSE(image.modified());
}

TEST_F(MemoryMapTest, ClipboardCopiesRowsAndPastesAsFarAsTheLastRow) {
    CMemoryMap map(image, state);
    EXPECT_FALSE(map.canPaste());
    for (int k = 1; k <= 16; ++k) map.editHexCell({100, k}, hexCellText(k));
    for (int k = 1; k <= 16; ++k) map.editHexCell({101, k}, hexCellText(0x40 + k));
    // The rows are given bottom first, yet the clipboard holds them in ascending row order. Entry
    // 0 is row 100 (first byte 1) and entry 1 is row 101 (last byte 0x40 + 16 = 0x50).
    map.copyRows(101, 100);
    ASSERT_EQ(state.clipboard.size(), 2u);
    EXPECT_EQ(state.clipboard[0][0], 1);
    EXPECT_EQ(state.clipboard[1][15], 0x50);

    map.setCurrent({300, 7});
    // Pasting starts at column 1 of the current row, whatever the current column, and returns the
    // number of rows written.
    EXPECT_EQ(map.paste(), 2);
    for (int k = 1; k <= 16; ++k) {
        EXPECT_EQ(map.byteAt({300, k}), k);
        EXPECT_EQ(map.byteAt({301, k}), 0x40 + k);
    }

    const uint8_t beforeLast = map.byteAt({0, 1});
    // From row 511 only one clipboard row fits, and the paste does not wrap round to row 0.
    map.setCurrent({511, 1});
    EXPECT_EQ(map.paste(), 1);  // only the bottom row is left
    EXPECT_EQ(map.byteAt({511, 16}), 16);
    EXPECT_EQ(map.byteAt({0, 1}), beforeLast);

    // The clipboard lives on in the main frame's state for the next opening.
    CMemoryMap again(image, state);
    EXPECT_TRUE(again.canPaste());
}

TEST_F(MemoryMapTest, OkHandsTheCopyOverAndReportsWhatChanged) {
    CMemoryMap map(image, state);
    map.editHexCell(cellOfOffset(0x1D40), "41");
    // commit copies the edited bytes into the image, which marks it modified, and returns what
    // changed.
    MemoryMapResult result = map.commit(image);
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.identityChanged);
    EXPECT_TRUE(result.channelMap.ok());
    EXPECT_TRUE(memoryMapNotices(result).empty());
    EXPECT_EQ(image.readByte(0x1D40), 0x41);
    EXPECT_TRUE(image.modified());
}

TEST_F(MemoryMapTest, OkDerivesTheModelAgainWhenTheIdentityChanged) {
    // Find a variant whose radio type gives another channel capacity.
    const int capacity = image.channelCapacity();
    std::optional<Identity> other;
    // Keeps the last model entry whose radio type gives a channel capacity other than the current
    // one.
    for (int row = 0; row < modelCount(); ++row)
        if (channelCapacityFor(modelEntry(row).radioType) != capacity)
            other = modelEntry(row).identity();
    ASSERT_TRUE(other);

    CMemoryMap map(image, state);
    // The identity is the eight bytes from kIdentityOffset. Writing another model's identity there
    // makes commit derive the model again.
    for (int i = 0; i < 8; ++i)
        map.editHexCell(cellOfOffset(kIdentityOffset + i), hexCellText((*other)[i]));
    MemoryMapResult result = map.commit(image);
    EXPECT_TRUE(result.identityChanged);
    EXPECT_FALSE(result.unknownModel);
    EXPECT_NE(image.channelCapacity(), capacity);
}

TEST_F(MemoryMapTest, OkReportsAnUnknownIdentityAndABrokenChannelMap) {
    CMemoryMap map(image, state);
    // With the first identity byte set to zero, the identity matches no model entry, so commit
    // reports an unknown model.
    map.editHexCell(cellOfOffset(kIdentityOffset), "00");
    // A map entry whose zone does not exist.
    map.editHexCell(cellOfOffset(kChannelMapOffset), "09");
    map.editHexCell(cellOfOffset(kChannelMapOffset + 1), "01");
    map.editHexCell(cellOfOffset(kChannelMapOffset + 3), "00");
    MemoryMapResult result = map.commit(image);
    EXPECT_TRUE(result.identityChanged);
    EXPECT_TRUE(result.unknownModel);
    EXPECT_FALSE(result.channelMap.ok());
    const std::vector<Message> notices = memoryMapNotices(result);
    // Two notices come back, and the second names zone 9 from the broken map entry.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[1].literal.find("zone 9"), std::string::npos);
}

}  // namespace
}  // namespace dlu
