#include "views/channel/channel_info_view.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/exchange_fixture.h"
#include "forms/fake_window.h"
#include "forms/grid_editing.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "model/radio_data.h"

using namespace dlu;
using dlu::test::FakeWindow;

namespace {
constexpr int kRowTypeK = 2;   // radio type 0: 2 zones x 16 slots, 16 records
constexpr int kRowTypeM4 = 4;  // radio type 7: 4 zones x 64 slots, 100 records
constexpr int kRowTypeE = 8;   // radio type 2: has the zone type list
constexpr int kRowUhfK = 10;   // LM-5502U (K), 450-520 MHz: the UHF twin of kRowTypeK

struct Fixture {
    CRadioData d;
    CChannelInfoView view{d};
    FakeWindow w;
    test::FakeHost host;
    int edits = 0;
    explicit Fixture(int row, int signaling = 0) {
        d.newImage(modelEntry(row).identity(signaling), 0, false);
        for (int id : std::initializer_list<int>{
                 1196, kZoneEdit, kZoneSpin, 1636, kZoneAddList, kZoneTypeLabel, kZoneTypeList,
                 kAudioControlGroup, kAudioControlList, kDecodeConditionGroup, kDecodeConditionList,
                 kFreeAreaLabel, kFreeAreaValue, kCellEditor, kSharedDropDown, kToneEditor})
            w.add(id);
        w.addGrid(kChannelGrid);
        w.editorFilter.setKind(3);
        view.setHost(&host, kCmdChannelInfo);
        host.onChange = [this](const ImageChange&) { ++edits; };
        view.startUp(w);
    }
    test::FakeGrid& grid() { return w.grids[kChannelGrid]; }
    // Types `text` into the cell editor of (row, col) and closes it with Enter.
    void type(int row, int col, const std::string& text) {
        grid().setCurrent(row, col);
        view.openCellEditor(kChannelGrid, 0);
        w.at(kCellEditor).text = text;
        view.onKeyDown({.type = WindowMessage::KeyDown, .control = kCellEditor, .key = kKeyEnter});
    }
    bool used(int z, int k) { return findRecord(d, z, k) >= 0; }
};
}  // namespace

TEST(ChannelInfoView, GridLayoutFollowsSignalingOptionAndModel) {
    struct Case {
        int row, signaling;
        int rows;
        int col5, col8;
        bool zoneTypeShown, audioShown;
    } cases[] = {
        {kRowTypeK, 0, 17, kItemTxPower, kItemOptionSignaling, false, true},
        {kRowTypeK, 3, 17, kItemSystemReference, kItemWideNarrow, true, false},
        {kRowTypeM4, 0, 65, kItemTxPower, kItemOptionSignaling, true, true},
    };
    for (const Case& c : cases) {
        Fixture f(c.row, c.signaling);
        SCOPED_TRACE(c.row * 10 + c.signaling);
        ASSERT_EQ(f.view.columnItems().size(), 8u);
        EXPECT_EQ(f.view.columnItems()[4], c.col5);
        EXPECT_EQ(f.view.columnItems()[7], c.col8);
        EXPECT_EQ(f.grid().rows(), c.rows);
        EXPECT_EQ(f.grid().cellText(c.rows - 1, 0), std::to_string(c.rows - 1));
        EXPECT_EQ(f.w.at(kZoneTypeList).visible, c.zoneTypeShown);
        EXPECT_EQ(f.w.at(kAudioControlList).visible, c.audioShown);
        EXPECT_EQ(f.w.at(kZoneEdit).text, "1");
        EXPECT_EQ(f.w.at(kZoneAddList).list.size(), 2u);
        EXPECT_EQ(f.w.at(kZoneTypeList).list.size(), 3u);
    }
}

TEST(ChannelInfoView, TypedFrequencyAddsAndEmptyDeletesChannel) {
    Fixture f(kRowTypeK);
    const std::string before = f.w.at(kFreeAreaValue).text;
    EXPECT_EQ(before, std::to_string(16 * 32));
    f.type(3, 1, "154.4625");
    ASSERT_TRUE(f.used(0, 2));
    const int r = findRecord(f.d, 0, 2);
    EXPECT_EQ(f.d.readByte(recordOffset(r) + 10), kStep6250);
    EXPECT_EQ(f.grid().cellText(3, 1), "154.46250");
    EXPECT_EQ(f.w.at(kFreeAreaValue).text, std::to_string(15 * 32));
    EXPECT_EQ(f.grid().row(), 3);  // Enter moved on to the next cell of the row
    EXPECT_EQ(f.grid().col(), 2);
    EXPECT_GT(f.edits, 0);

    f.type(3, 1, "");
    EXPECT_FALSE(f.used(0, 2));
    EXPECT_EQ(f.grid().cellText(3, 2), "");
    EXPECT_EQ(f.w.at(kFreeAreaValue).text, before);
}

TEST(ChannelInfoView, SeventeenthChannelIsRefusedWithMessage) {
    Fixture f(kRowTypeK);
    for (int k = 0; k < 16; ++k) f.type(k + 1, 1, "154.45");
    EXPECT_TRUE(f.w.messages.empty());
    f.d.currentZone = 1;
    f.view.loadAll(0);
    f.type(1, 1, "155.45");
    ASSERT_EQ(f.w.messages.size(), 1u);
    EXPECT_EQ(f.w.messages[0].textId, 10008074u);  // all 16 records of a type 0 radio in use
    EXPECT_EQ(f.w.messages[0].captionId, 10001029u);
    EXPECT_FALSE(f.used(1, 0));
    EXPECT_EQ(f.grid().cellText(1, 1), "");  // the cell shows what is stored
}

TEST(ChannelInfoView, ZoneStepsWrapAndTypedZoneIsClamped) {
    Fixture f(kRowTypeK);
    f.view.runChannelCommand(kCmdZoneDown);  // zone 1 down gives the last zone
    EXPECT_EQ(f.d.currentZone, 1);
    EXPECT_EQ(f.w.at(kZoneEdit).text, "2");
    f.view.runChannelCommand(kCmdZoneUp);  // up from the last zone gives zone 1
    EXPECT_EQ(f.d.currentZone, 0);
    f.w.at(kZoneEdit).text = "9";
    f.view.zoneEditDone();
    EXPECT_EQ(f.d.currentZone, 1);
    EXPECT_EQ(f.w.at(kZoneEdit).text, "2");
}

TEST(ChannelInfoView, CellRulesOnEmptySlotsAndZoneType) {
    Fixture f(kRowTypeE);
    // A click on the transmit power of an empty slot opens its receive frequency.
    f.view.gridMouse({.type = WindowMessage::LeftButtonDown, .row = 5, .column = 5});
    EXPECT_EQ(f.grid().col(), 1);
    EXPECT_EQ(f.view.cellEditor(), kCellEditor);
    f.view.closeCellEditor(kCellEditor, false);

    f.type(2, 1, "440.0");
    ASSERT_TRUE(f.used(0, 1));
    // No transmit frequency yet: the transmit tone cell leads back to it.
    int row = 2, col = 4;
    ASSERT_TRUE(setChannelItemText(f.d, kItemTxFrequency, 0, 1, ""));
    EXPECT_TRUE(f.view.adjustCell(kChannelGrid, row, col));
    EXPECT_EQ(col, 2);
    ASSERT_TRUE(setChannelItemText(f.d, kItemTxFrequency, 0, 1, "440.0"));
    // Zone type not 0: scan add (column 7) is not edited and Tab passes it.
    ASSERT_TRUE(setZoneItem(f.d, kItemZoneType, 0, 1));
    f.grid().setCurrent(2, 7);
    f.view.openCellEditor(kChannelGrid, 0);
    EXPECT_EQ(f.view.cellEditor(), 0);
    row = 2, col = 6;
    ASSERT_TRUE(f.view.nextCell(kChannelGrid, row, col, kCellForward, true, true));
    EXPECT_EQ(col, 8);
    ASSERT_TRUE(setZoneItem(f.d, kItemZoneType, 0, 0));
    f.view.openCellEditor(kChannelGrid, 0);
    EXPECT_EQ(f.view.cellEditor(), kSharedDropDown);
    EXPECT_FALSE(f.w.at(kSharedDropDown).list.empty());
}

TEST(ChannelInfoView, LeftAndRightWrapToTheNeighbouringRow) {
    Fixture f(kRowTypeK);
    f.type(1, 1, "154.45");
    f.type(2, 1, "155.45");
    ASSERT_TRUE(setChannelItemText(f.d, kItemTxFrequency, 0, 1, ""));
    struct Case {
        int row, col, key;
        bool consumed;
        int expectRow, expectCol;
    };
    const Case cases[] = {
        {1, 8, kKeyRight, true, 2, 1},
        {2, 1, kKeyLeft, true, 1, 8},
        {1, 1, kKeyLeft, false, 1, 1},
        {16, 8, kKeyRight, false, 16, 8},
        // Row 2 has no transmit frequency: its transmit tone is passed over.
        {2, 5, kKeyLeft, true, 2, 2},
    };
    for (const Case& c : cases) {
        f.grid().setCurrent(c.row, c.col);
        const WindowMessage key{.type = WindowMessage::KeyDown, .control = kChannelGrid,
                                .key = c.key};
        EXPECT_FALSE(f.view.preTranslate(key));
        EXPECT_EQ(f.view.gridKeyDown(kChannelGrid, kCellEditor, key, 0), c.consumed);
        EXPECT_EQ(f.grid().row(), c.expectRow) << c.row << "," << c.col;
        EXPECT_EQ(f.grid().col(), c.expectCol) << c.row << "," << c.col;
    }
}

TEST(ChannelInfoView, ClipboardCopyPasteAndDelete) {
    Fixture f(kRowTypeK);
    f.type(3, 1, "154.45");
    f.type(4, 1, "155.45");
    f.grid().selectRows(3, 4);
    const std::string text = f.view.clipboardText(kChannelGrid, true, 0);
    std::vector<std::string> lines;
    for (size_t at = 0, n; (n = text.find("\r\n", at)) != std::string::npos; at = n + 2)
        lines.push_back(text.substr(at, n - at));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("3\t154.45000", 0), 0u);
    EXPECT_EQ(lines[2].rfind("4\t155.45000", 0), 0u);

    f.view.copyRows(kChannelGrid);
    f.d.currentZone = 1;
    f.view.loadAll(0);
    f.grid().setCurrent(10, 1);
    EXPECT_TRUE(f.view.pasteRows(kChannelGrid, 0));
    EXPECT_EQ(f.grid().cellText(10, 1), "154.45000");
    EXPECT_EQ(f.grid().cellText(11, 1), "155.45000");

    f.grid().selectRows(10, 11);
    f.grid().setRowSelection(true);
    f.view.onKeyDown({.type = WindowMessage::KeyDown, .control = kChannelGrid, .key = kKeyDelete});
    EXPECT_FALSE(f.used(1, 9));
    EXPECT_FALSE(f.used(1, 10));
    EXPECT_TRUE(f.used(0, 2));
}

TEST(ChannelInfoView, PasteStopsAtFirstRefusedRecord) {
    Fixture f(kRowTypeK);
    for (int k = 0; k < 16; ++k) f.type(k + 1, 1, "154.45");
    f.grid().selectRows(1, 2);
    f.view.copyRows(kChannelGrid);
    f.d.currentZone = 1;
    f.view.loadAll(0);
    f.grid().setCurrent(1, 1);
    EXPECT_FALSE(f.view.pasteRows(kChannelGrid, 0));
    ASSERT_EQ(f.w.messages.size(), 1u);
    EXPECT_EQ(f.w.messages[0].textId, 10008074u);
    EXPECT_EQ(f.w.messages[0].captionId, 10001029u);
}

// The copy buffer outlives the image it was taken from; what it holds must
// fit the image it is pasted into, or it could carry values the radio
// cannot take (a VHF frequency into a UHF image, an option value the
// signaling option does not offer).
TEST(ChannelInfoView, PasteRefusesRecordsThatDoNotFitTheModel) {
    struct Case {
        const char* name;
        void (*change)(CRadioData& d, std::vector<uint8_t>& second);
        int pasted;  // rows written before the refusal
    };
    const Case cases[] = {
        {"VHF channels into a UHF image",
         [](CRadioData& d, std::vector<uint8_t>&) {
             d.newImage(modelEntry(kRowUhfK).identity(), 1, false);
         },
         0},
        {"Sendral option signaling under MDC-1200",
         [](CRadioData& d, std::vector<uint8_t>& second) {
             second[16] = static_cast<uint8_t>((second[16] & ~0x38) | (5 << 3));
             d.setSignalingOption(2);
         },
         1},
        {"a channel width radio type 0 does not have",
         [](CRadioData&, std::vector<uint8_t>& second) {
             second[16] = static_cast<uint8_t>((second[16] & ~0x03) | 2);
         },
         1},
        {"a transmit frequency outside the band",
         [](CRadioData&, std::vector<uint8_t>& second) {
             const uint8_t mhz190[4] = {0x00, 0x00, 0x00, 0x19};
             std::copy(mhz190, mhz190 + 4, second.begin() + 6);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(kRowTypeK);
        f.type(1, 1, "150.0");
        f.type(2, 1, "151.0");
        f.grid().selectRows(1, 2);
        f.view.copyRows(kChannelGrid);
        GridCopyBuffer& buffer = copyBufferFor("channel", kChannelCopyEntry);
        ASSERT_EQ(buffer.entries.size(), 2u);
        c.change(f.d, buffer.entries[1]);
        for (const ChannelRef& ch : listChannels(f.d))
            if (ch.zone == 2) deleteChannel(f.d, 1, ch.channel - 1);
        f.d.currentZone = 1;
        f.view.loadAll(0);
        f.w.messages.clear();

        f.grid().setCurrent(5, 1);
        EXPECT_FALSE(f.view.pasteRows(kChannelGrid, 0));
        EXPECT_EQ(f.used(1, 4), c.pasted > 0);
        EXPECT_FALSE(f.used(1, 5));
        ASSERT_EQ(f.w.messages.size(), 1u);
        EXPECT_EQ(f.w.messages[0].textId, kOwnPasteDoesNotFit);
        EXPECT_EQ(f.w.messages[0].x, std::to_string(5 + c.pasted));
        EXPECT_EQ(f.w.messages[0].captionId, kCaptionError);
    }
    copyBufferFor("channel", kChannelCopyEntry).entries.clear();
}

// The signaling option may have changed since the window last showed the
// image (Product Information, the memory map, a file): opening cleans up.
TEST(ChannelInfoView, OpeningDropsSettingsTheSignalingOptionDoesNotAllow) {
    Fixture f(kRowTypeK);
    f.type(1, 1, "150.0");
    const int at = recordOffset(findRecord(f.d, 0, 0));
    f.d.writeByte(at + 16, static_cast<uint8_t>((f.d.readByte(at + 16) & ~0x38) | (5 << 3)));
    f.d.writeByte(at + 17, 0x54);  // PTT ID 5, busy channel lockout 4
    f.d.writeByte(0x1C11, 2);
    f.d.setSignalingOption(2);

    f.view.startUp(f.w);  // the window opens again
    EXPECT_EQ((f.d.readByte(at + 16) >> 3) & 7, 0);
    EXPECT_EQ(f.d.readByte(at + 17), 0x00);
    EXPECT_EQ(f.d.readByte(0x1C11), 0);
    EXPECT_EQ(f.grid().cellText(1, 8), f.view.getText(10001010));  // option signaling "Off"
}

TEST(ChannelInfoView, ToneTextsGetOneDecimal) {
    Fixture f(kRowTypeK);
    struct Case {
        int item;
        const char* in;
        const char* out;
    } cases[] = {
        {kItemRxTone, "67", "67.0"},       {kItemTxTone, "100.", "100.0"},
        {kItemRxTone, "88.5", "88.5"},     {kItemRxTone, "D023N", "D023N"},
        {kItemRxTone, "123456", "123456"}, {kItemRxFrequency, "67", "67"},
    };
    for (const Case& c : cases) {
        std::string t = c.in;
        f.view.normaliseText(c.item, t);
        EXPECT_EQ(t, c.out) << c.in;
    }
}

// Rows from a spreadsheet, through the same parse as typing: a heading line
// puts the cells in the columns it names (the grid's number column and
// blanks change nothing), without one the cells stand in the grid's order,
// after the number column when the line carries it; a row with a refused
// cell is left as it was and reported by row and column.
TEST(ChannelInfoView, SpreadsheetRowsPasteCellByCell) {
    test::useEnglishTexts();
    Fixture f(kRowTypeK);
    f.grid().setCurrent(3, 1);
    CellPasteResult r = f.view.pasteCells(kChannelGrid,
                                          "No.\tTX Frequency\tRX Frequency\r\n"
                                          "3\t155.5\t154.45\r\n"
                                          "4\t\t156\r\n",
                                          0);
    EXPECT_EQ(r.rowsPasted, 2);
    EXPECT_TRUE(r.refused.empty());
    EXPECT_EQ(f.grid().cellText(3, 1), "154.45000");
    EXPECT_EQ(f.grid().cellText(3, 2), "155.50000");
    EXPECT_EQ(f.grid().cellText(4, 1), "156.00000");

    // To Clipboard's own rows (number column first) and a sheet's short row.
    f.grid().selectRows(3, 3);
    const std::string copied = f.view.clipboardText(kChannelGrid, false, 0);
    f.grid().setCurrent(8, 1);
    r = f.view.pasteCells(kChannelGrid, copied + "150.0125\t151\n", 0);
    EXPECT_EQ(r.rowsPasted, 2);
    EXPECT_EQ(f.grid().cellText(8, 1), "154.45000");
    EXPECT_EQ(f.grid().cellText(8, 2), "155.50000");
    EXPECT_EQ(f.grid().cellText(9, 1), "150.01250");
    EXPECT_EQ(f.grid().cellText(9, 2), "151.00000");

    // Row 12 transmits outside the band: none of its cells go in.
    f.grid().setCurrent(11, 1);
    r = f.view.pasteCells(kChannelGrid, "160\t160\r\n161\t999\tD023N\r\n162\r\n", 0);
    EXPECT_EQ(r.rowsPasted, 2);
    ASSERT_EQ(r.refused.size(), 1u);
    EXPECT_EQ(r.refused[0].row, "12");
    EXPECT_EQ(r.refused[0].column, "TX Frequency");
    EXPECT_FALSE(f.used(0, 11));
    EXPECT_TRUE(f.used(0, 10));
    EXPECT_TRUE(f.used(0, 12));
    EXPECT_TRUE(f.w.messages.empty());  // collected, not shown one by one

    // Every row refused: the image stays as it was.
    const Image before = f.d.image();
    f.grid().setCurrent(14, 1);
    r = f.view.pasteCells(kChannelGrid, "RX Frequency\tTX Frequency\r\n170\t999\r\n900\t150\r\n", 0);
    EXPECT_EQ(r.rowsPasted, 0);
    EXPECT_EQ(r.refused.size(), 2u);
    EXPECT_EQ(f.d.image(), before);
}

// From the grid's menu: the clipboard's rows, and one message that sums up.
TEST(ChannelInfoView, PasteCellsCommandReportsRowsThatDidNotFit) {
    test::useEnglishTexts();
    Fixture f(kRowTypeK);
    f.grid().setCurrent(16, 1);
    f.w.clipboard = "150\n151\n152\n";
    f.view.runGridCommand(kChannelGrid, kCmdPasteCells, 0);
    EXPECT_TRUE(f.used(0, 15));
    ASSERT_EQ(f.w.messages.size(), 1u);
    EXPECT_EQ(messageText(f.w.messages[0]),
              "Rows pasted: 1. Cells refused: 0; a row with a refused cell was left as it was.\n"
              "2 rows did not fit below the current row and were not pasted.");
}

// A spreadsheet's rows beyond the grid's columns, and a clipboard of 10 MB:
// the cells past the grid's columns are left out, and the rows below the
// last record are counted as not pasted.
TEST(ChannelInfoView, PastedExtraColumnsAndATenMegabyteClipboard) {
    test::useEnglishTexts();
    Fixture f(kRowTypeK);
    const int columns = static_cast<int>(f.view.columnItems().size());
    ASSERT_GT(columns, 2);
    std::string wide = "7\t150\t151";
    for (int c = 2; c < columns; ++c) wide += "\t";
    wide += "\tjunk\tmore junk\r\n";
    f.grid().setCurrent(7, 1);
    CellPasteResult r = f.view.pasteCells(kChannelGrid, wide, 0);
    EXPECT_EQ(r.rowsPasted, 1);
    EXPECT_TRUE(r.refused.empty());
    EXPECT_EQ(f.grid().cellText(7, 1), "150.00000");
    EXPECT_EQ(f.grid().cellText(7, 2), "151.00000");

    const std::string line = "150.0125\t155.025\r\n";  // 19 bytes
    const int lines = 10 * 1024 * 1024 / static_cast<int>(line.size());
    std::string text;
    text.reserve(static_cast<size_t>(lines) * line.size());
    for (int i = 0; i < lines; ++i) text += line;
    f.grid().setCurrent(9, 1);
    r = f.view.pasteCells(kChannelGrid, text, 0);
    EXPECT_EQ(r.rowsPasted, 8);  // rows 9 to 16 of the zone's 16
    EXPECT_TRUE(r.refused.empty());
    EXPECT_EQ(r.rowsLeftOver, lines - 8);
    EXPECT_EQ(f.grid().cellText(16, 1), "150.01250");
    EXPECT_EQ(f.grid().cellText(16, 2), "155.02500");
    EXPECT_EQ(f.grid().cellText(7, 1), "150.00000");  // above the paste: as it was
}

// The grid's menu as the user meets it: each entry's text, and what choosing
// it did. "Copy to Clipboard" once pasted the clipboard over the channels.
TEST(ChannelInfoView, EveryMenuEntryDoesWhatItsTextSays) {
    test::useEnglishTexts();
    Fixture f(kRowTypeK);
    f.type(1, 1, "150.0");
    f.type(2, 1, "151.0");
    auto choose = [&](int command, int from, int to) {
        f.grid().selectRows(from, to);
        f.w.menuAnswer = command;
        f.view.showGridMenu(kChannelGrid, 0, 0, 0);
    };
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t at = 0, n; (n = text.find("\r\n", at)) != std::string::npos; at = n + 2)
            out.push_back(text.substr(at, n - at));
        return out;
    };

    choose(0, 1, 1);
    std::vector<std::pair<int, uint32_t>> entries;
    for (const PopupItem& m : f.w.lastMenu.items) entries.emplace_back(m.command, m.textId);
    const std::vector<std::pair<int, uint32_t>> expected = {
        {32825, 10001044}, {32826, 10001016}, {32827, 10001017}, {39103, 19017010},
        {0, 0},            {32828, 10001018}, {32829, 10001019}};
    EXPECT_EQ(entries, expected);

    // Copy to Clipboard: the rows without headings; nothing is pasted.
    f.w.clipboard = "160\r\n161\r\n";
    const Image before = f.d.image();
    choose(32828, 1, 2);
    std::vector<std::string> copied = lines(f.w.clipboard);
    ASSERT_EQ(copied.size(), 2u) << f.w.clipboard;
    EXPECT_EQ(copied[0].rfind("1\t150.00000", 0), 0u);
    EXPECT_EQ(copied[1].rfind("2\t151.00000", 0), 0u);
    EXPECT_EQ(f.d.image(), before);
    EXPECT_TRUE(f.w.messages.empty());

    // Copy to Clipboard with Headings: the heading line first.
    choose(32829, 1, 2);
    copied = lines(f.w.clipboard);
    ASSERT_EQ(copied.size(), 3u) << f.w.clipboard;
    EXPECT_EQ(copied[0].rfind(f.view.getText(10001024) + "\t" + f.view.getText(10006004), 0), 0u)
        << copied[0];
    EXPECT_EQ(copied[1].rfind("1\t150.00000", 0), 0u);
    EXPECT_EQ(f.d.image(), before);

    // Copy, then Paste at row 5: channels 5 and 6 are channels 1 and 2.
    choose(32825, 1, 2);
    EXPECT_EQ(f.d.image(), before);
    choose(32826, 5, 5);
    EXPECT_EQ(f.grid().cellText(5, 1), "150.00000");
    EXPECT_EQ(f.grid().cellText(6, 1), "151.00000");

    // Delete: the selected channels go.
    choose(32827, 5, 6);
    EXPECT_FALSE(f.used(0, 4));
    EXPECT_FALSE(f.used(0, 5));
    EXPECT_TRUE(f.used(0, 0));

    // Paste Cells from Spreadsheet: the clipboard's cells from the current row.
    f.w.clipboard = "162.5\r\n";
    choose(39103, 8, 8);
    EXPECT_EQ(f.grid().cellText(8, 1), "162.50000");
    ASSERT_EQ(f.w.messages.size(), 1u);
    EXPECT_EQ(f.w.messages[0].textId, static_cast<uint32_t>(kOwnCellPasteReport));
}
