/*
 * Exercises the binder's grid support: layout, cell editing through one shared editor control,
 * keyboard and mouse navigation, row copy and paste between windows, clipboard export and wheel
 * scrolling. GridBinder maps grid row r to slot r-1 of a four-slot Records store and shows values
 * as "f" plus the number. It also implements the whole-record hooks that copy, paste and delete
 * use. GridFixture seeds slots 0 and 1, places the grid at a known rectangle and calls startUp. It
 * first empties the named copy buffer, which outlives each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "fake_window.h"
#include "forms/form_binder.h"
#include "model/radio_data.h"

namespace dlu::test {
namespace {

constexpr int kGrid = 5000;
// One item per data column. Column 0 holds the row number.
constexpr int kRx = 31, kTx = 32;  // the two data columns
constexpr int kSlots = 4;

// A record store of 4 slots, two values each; `maxInUse` models a full
// record table.
struct Records {
    // An empty optional is an unused record. getValue fails for it, so its cells show empty.
    std::array<std::optional<std::array<int, 2>>, kSlots> slots;
    // writeRecord refuses to fill an empty slot once inUse reaches this count. Overwriting a used
    // slot is never refused.
    int maxInUse = kSlots;
    // Counts setValue writes only; record writes and clears leave it alone.
    int writes = 0;
    int inUse() const {
        int n = 0;
        for (auto& s : slots) n += s.has_value();
        return n;
    }
};

class GridBinder : public FormBinder {
  public:
    explicit GridBinder(Records& r) : FormBinder(data), records(r) {}
    CRadioData data;
    Records& records;

    void buildDescriptors() override {
        addDescriptor({kNoItem, kGrid, kGrid, kAllPages, 0, 0, 1});
        addDescriptor({kNoItem, kHelpButton, kPushButton, kAllPages, kTextHelp, 0, 0, 0x50});
    }
    void setupGrids() override {
        // Row 0 is the heading, so rows = kSlots + 1 gives one grid row per slot. kRx gets help
        // 0x51, and kTx has kNoHelp, so it falls back to the form's 0x50.
        addGrid({.control = kGrid,
                 .widths = {30, 60, 60},
                 .alignments = {kAlignCentre, kAlignLeft, kAlignRight},
                 .items = {kRx, kTx},
                 .help = {0x51, kNoHelp},
                 .rows = kSlots + 1,
                 .visibleRows = 3});
        std::vector<std::string> headings = {"No", "RX", "TX"};
        configureGrid(kGrid, &headings, nullptr, true);
    }
    bool getValue(int item, int& value, std::string& text, int index, int) override {
        // Grid row r arrives as index r-1. Unused or out-of-range slots fail, leaving the cell
        // blank.
        if (index < 0 || index >= kSlots || !records.slots[index]) return false;
        value = (*records.slots[index])[item == kRx ? 0 : 1];
        text = "f" + std::to_string(value);
        return true;
    }
    bool setValue(int item, int value, const std::string&, int index, int) override {
        if (index < 0 || index >= kSlots) return false;
        // Writing one cell of an unused slot first creates the record with both values 0.
        if (!records.slots[index]) records.slots[index] = std::array<int, 2>{0, 0};
        (*records.slots[index])[item == kRx ? 0 : 1] = value;
        ++records.writes;
        return true;
    }
    bool isRowInUse(int, int index) override { return records.slots[index].has_value(); }
    bool beginCellEdit(int grid, int, int, const std::string& text, int) override {
        // Opens the shared editor over the cell, holding the cell's text.
        placeEditor(grid, kCellEditor, text, true);
        return true;
    }
    bool nextCell(int, int& row, int& col, int direction, bool, bool) override {
        // Limits of 4 rows and 2 columns make (4, 2) the last cell, where Enter commits and stays.
        return nextCellStep(row, col, direction, kSlots, 2, 1, 1);
    }
    bool readRecord(int, int index, std::vector<uint8_t>& entry) override {
        if (index >= kSlots) return false;
        auto& s = records.slots[index];
        // A used slot copies as its two values and a zero byte. An unused one copies as zeros with
        // kEmptyRecord, which a paste turns into a clear.
        entry = s ? std::vector<uint8_t>{uint8_t((*s)[0]), uint8_t((*s)[1]), 0}
                  : std::vector<uint8_t>{0, 0, GridCopyBuffer::kEmptyRecord};
        return true;
    }
    bool writeRecord(int, int index, const std::vector<uint8_t>& entry) override {
        // A refusal here stops a paste at that row.
        if (!records.slots[index] && records.inUse() >= records.maxInUse) return false;
        records.slots[index] = std::array<int, 2>{entry[0], entry[1]};
        return true;
    }
    bool clearRecord(int, int index) override {
        records.slots[index].reset();
        return true;
    }
    // Every GridBinder names the same buffer, so rows copied in one window can be pasted in
    // another.
    GridCopyBuffer* copyBuffer(int) override { return &copyBufferFor("grid-test", 3); }
};

struct GridFixture : ::testing::Test {
    Records records;
    FakeWindow w;
    GridBinder b{records};
    FakeGrid* g = nullptr;
    void SetUp() override {
        // Drops copies left by earlier tests.
        copyBufferFor("grid-test", 3).entries.clear();
        records.slots[0] = std::array<int, 2>{10, 11};
        records.slots[1] = std::array<int, 2>{20, 21};
        w.addGrid(kGrid);
        w.add(kHelpButton);
        w.add(kCellEditor).visible = false;
        // Left 100, top 50, width 150, height 85. The editor placement test measures from this
        // origin.
        w.at(kGrid).rect = {100, 50, 150, 85};
        w.editorFilter.setKind(2);
        b.startUp(w, 0x50);
        g = &w.grids[kGrid];
    }
    // ch is the typed character, which a digit key uses to start an edit.
    WindowMessage key(int k, bool shift = false, int ch = 0) {
        WindowMessage m{WindowMessage::KeyDown};
        m.key = k;
        m.shift = shift;
        m.character = ch;
        return m;
    }
};

// Three columns and kSlots + 1 rows, starting at row 1, column 1. The width is 150 plus 4 plus 17
// for the scroll bar. The height is 3 rows of 17 plus 4.
TEST_F(GridFixture, ConfigureLaysOutAndLoads) {
    EXPECT_EQ(g->cols(), 3);
    EXPECT_EQ(g->rows(), 5);
    EXPECT_EQ(g->cellText(0, 1), "RX");
    EXPECT_EQ(g->colWidths[2], 60);
    EXPECT_EQ(g->align[std::make_pair(0, 2)], kAlignCentre);
    EXPECT_EQ(g->align[std::make_pair(3, 2)], kAlignRight);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 1);
    EXPECT_EQ(g->width, 150 + 4 + 17);  // rows scroll: room for the scroll bar
    EXPECT_EQ(g->height, 3 * 17 + 4);
    EXPECT_EQ(g->cellText(2, 2), "f21");
    EXPECT_EQ(g->cellText(3, 1), "");  // unused record
}

// Two widths but one alignment make configureGrid leave the grid at one row and one column.
TEST_F(GridFixture, ConfigureWithMismatchedAlignmentsDoesNothing) {
    struct Bad : GridBinder {
        using GridBinder::GridBinder;
        void setupGrids() override {
            addGrid({.control = kGrid,
                     .widths = {30, 60},
                     .alignments = {1},
                     .items = {kRx},
                     .help = {},
                     .rows = 3});
            configureGrid(kGrid, nullptr, nullptr, false);
        }
    } bad{records};
    FakeWindow w2;
    FakeGrid& g2 = w2.addGrid(kGrid);
    bad.startUp(w2, 0);
    EXPECT_EQ(g2.cols(), 1);
    EXPECT_EQ(g2.rows(), 1);
}

// Enter on the grid opens the editor over the current cell, blanks the cell and sets the current
// item from the column. In the editor, Enter or Tab commits and moves one cell, wrapping from
// column 2 to the next row. Escape writes nothing and restores the text, but still moves on one
// cell.
TEST_F(GridFixture, EditorKeys) {
    struct Case {
        int row, col, key;
        const char* typed;
        int expectRow, expectCol;
        int written;  // value stored in the edited cell; -1: nothing written
    };
    const Case cases[] = {
        {1, 1, kKeyEnter, "15", 1, 2, 15},
        {1, 2, kKeyEnter, "16", 2, 1, 16},  // on to the next row
        {4, 2, kKeyEnter, "44", 4, 2, 44},  // last cell: commits and stays
        {4, 2, kKeyTab, "45", 4, 2, 45},
        {2, 1, kKeyTab, "25", 2, 2, 25},
        {2, 1, kKeyEscape, "99", 2, 2, -1},  // nothing written, cell restored
    };
    for (const Case& c : cases) {
        g->setCurrent(c.row, c.col);
        const auto before = records.slots;
        const std::string cellBefore = g->cellText(c.row, c.col);
        ASSERT_TRUE(b.gridKeyDown(kGrid, kCellEditor, key(kKeyEnter), 0));
        ASSERT_TRUE(w.at(kCellEditor).visible);
        EXPECT_EQ(g->cellText(c.row, c.col), "");  // the editor covers the cell
        EXPECT_EQ(b.currentItem(), c.col == 1 ? kRx : kTx);
        w.at(kCellEditor).text = c.typed;
        EXPECT_TRUE(b.cellEditorKeyDown(kGrid, kCellEditor, key(c.key), 0));
        EXPECT_FALSE(w.at(kCellEditor).visible);
        EXPECT_EQ(g->row(), c.expectRow) << c.row << "," << c.col << " key " << c.key;
        EXPECT_EQ(g->col(), c.expectCol) << c.row << "," << c.col << " key " << c.key;
        EXPECT_EQ(b.currentItem(), kNotEditing);
        EXPECT_FALSE(b.tabFlag);
        const int index = c.row - 1;
        if (c.written < 0) {
            EXPECT_EQ(records.slots, before);
            EXPECT_EQ(g->cellText(c.row, c.col), cellBefore);
        } else {
            EXPECT_EQ((*records.slots[index])[c.col - 1], c.written);
            EXPECT_EQ(g->cellText(c.row, c.col), "f" + std::to_string(c.written));
        }
        // The lost focus that follows closes nothing twice.
        int writes = records.writes;
        // The editor is already closed, so this late lost-focus call must not write again.
        b.endCellEdit(kGrid, kCellEditor, true, 0);
        EXPECT_EQ(records.writes, writes);
    }
}

// Under the fixture's editor filter, 'x' starts no edit, while '7' opens the editor with that
// character. The editor is the cell offset by the grid origin, grown 2 on each side, then moved in
// by 3 and shrunk by 8 and 6: left 100 + 90 - 2 + 3 = 191.
TEST_F(GridFixture, TypingOnACellStartsEditingWithThatCharacter) {
    g->setCurrent(3, 2);
    EXPECT_FALSE(b.gridKeyDown(kGrid, kCellEditor, key('X', false, 'x'), 0));
    EXPECT_FALSE(w.at(kCellEditor).visible);
    EXPECT_TRUE(b.gridKeyDown(kGrid, kCellEditor, key('7', false, '7'), 0));
    EXPECT_TRUE(w.at(kCellEditor).visible);
    EXPECT_EQ(w.at(kCellEditor).text, "7");
    EXPECT_EQ(w.focus, kCellEditor);
    // The editor sits inside the cell: grid at (100, 50), cell (90, 51, 60, 17).
    Rect r = w.at(kCellEditor).rect;
    EXPECT_EQ(r.left, 100 + 90 - 2 + 3);
    EXPECT_EQ(r.top, 50 + 51 - 2 + 3);
    EXPECT_EQ(r.width, 60 + 4 - 8);
    EXPECT_EQ(r.height, 17 + 4 - 6);
    b.cellEditorKeyDown(kGrid, kCellEditor, key(kKeyEnter), 0);
    EXPECT_EQ((*records.slots[2])[1], 7);
}

// Arrows clear the row selection and step one cell, wrapping between rows. At the first or last
// cell the key is not consumed and the cell stays.
TEST_F(GridFixture, ArrowKeysStepThroughCells) {
    struct Case {
        int row, col, key;
        bool consumed;
        int expectRow, expectCol;
    };
    const Case cases[] = {
        {1, 1, kKeyRight, true, 1, 2}, {1, 2, kKeyRight, true, 2, 1},  {2, 1, kKeyLeft, true, 1, 2},
        {1, 1, kKeyLeft, false, 1, 1}, {4, 2, kKeyRight, false, 4, 2},
    };
    for (const Case& c : cases) {
        g->setCurrent(c.row, c.col);
        g->setRowSelection(true);
        EXPECT_EQ(b.gridKeyDown(kGrid, kCellEditor, key(c.key), 0), c.consumed);
        EXPECT_EQ(g->row(), c.expectRow);
        EXPECT_EQ(g->col(), c.expectCol);
        EXPECT_FALSE(g->rowSelection());
    }
}

// Shift+Down moves to column 1 and turns on row selection. Delete then clears each selected record
// and blanks its cells.
TEST_F(GridFixture, ShiftDownSelectsRowsAndDeleteClearsThem) {
    g->setCurrent(1, 2);
    b.gridKeyDown(kGrid, kCellEditor, key(kKeyDown, true), 0);
    EXPECT_EQ(g->col(), 1);
    EXPECT_TRUE(g->rowSelection());
    g->selectRows(1, 2);
    EXPECT_TRUE(b.gridKeyDown(kGrid, kCellEditor, key(kKeyDelete), 0));
    EXPECT_FALSE(records.slots[0]);
    EXPECT_FALSE(records.slots[1]);
    EXPECT_EQ(g->cellText(1, 1), "");
}

// Rows 1 to 3 copy as two records and one empty entry. Pasting at row 2 of the other window fills
// slots 1 and 2, and the empty entry clears slot 3's existing record.
TEST_F(GridFixture, CopyAndPasteBetweenTwoWindowsOfOneType) {
    Records otherRecords;
    FakeWindow w2;
    GridBinder b2{otherRecords};
    w2.addGrid(kGrid);
    w2.add(kCellEditor).visible = false;
    b2.startUp(w2, 0);

    g->selectRows(1, 3);  // two records and an empty one
    b.runGridCommand(kGrid, kCmdGridCopy, 0);
    ASSERT_EQ(copyBufferFor("grid-test", 3).entries.size(), 3u);

    otherRecords.slots[3] = std::array<int, 2>{7, 7};
    w2.grids[kGrid].selectRows(2, 2);
    b2.runGridCommand(kGrid, kCmdGridPaste, 0);
    EXPECT_EQ(otherRecords.slots[1], (std::array<int, 2>{10, 11}));
    EXPECT_EQ(otherRecords.slots[2], (std::array<int, 2>{20, 21}));
    EXPECT_FALSE(otherRecords.slots[3]);  // the empty entry cleared it
    EXPECT_EQ(w2.grids[kGrid].cellText(2, 2), "f11");
    EXPECT_TRUE(w2.messages.empty());
}

// Paste writes record by record. Slot 1 fills, bringing inUse to the maxInUse of 2. The next write
// into empty slot 2 is refused, so the paste returns false and one stop message is shown.
TEST_F(GridFixture, PasteStopsAtTheFirstRefusedRecord) {
    g->selectRows(1, 2);
    b.copyRows(kGrid);
    records.slots = {};
    records.slots[0] = std::array<int, 2>{1, 1};
    records.maxInUse = 2;
    g->selectRows(2, 2);
    EXPECT_FALSE(b.pasteRows(kGrid, 0));
    EXPECT_EQ(records.slots[1], (std::array<int, 2>{10, 11}));  // pasted before the refusal
    EXPECT_FALSE(records.slots[2]);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].textId, 10008074u);
    EXPECT_EQ(w.messages[0].captionId, 10001029u);
    EXPECT_EQ(w.messages[0].style & kMsgIconMask, unsigned(kMsgIconStop));
}

// The Apps key opens the context menu. With nothing copied, Paste is listed but disabled, and
// answering it leaves the records unchanged.
TEST_F(GridFixture, EmptyBufferDisablesPaste) {
    g->selectRows(1, 1);
    w.menuAnswer = kCmdGridPaste;
    b.gridKeyDown(kGrid, kCellEditor, key(kKeyApps), 0);
    ASSERT_TRUE(w.menuShown);
    ASSERT_NE(w.lastMenu.find(kCmdGridPaste), nullptr);
    EXPECT_FALSE(w.lastMenu.find(kCmdGridPaste)->enabled);
    EXPECT_EQ(w.lastMenu.items.size(), 7u);  // Paste Cells from Spreadsheet among them
    ASSERT_NE(w.lastMenu.find(kCmdPasteCells), nullptr);
    EXPECT_EQ(records.slots[0], (std::array<int, 2>{10, 11}));
    EXPECT_FALSE(b.pasteRows(kGrid, 0));
}

// The selection (2, 1) exports rows 1 then 2. Cells are tab-separated and rows end in CR LF, and
// the heading row carries an extra tab before its line end.
TEST_F(GridFixture, ToClipboardWithAndWithoutHeadings) {
    g->selectRows(2, 1);
    w.menuAnswer = kCmdToClipboardHeadings;
    b.showGridMenu(kGrid, 0, 0, 0);
    EXPECT_EQ(w.clipboard, "No\tRX\tTX\t\r\n1\tf10\tf11\r\n2\tf20\tf21\r\n");
    EXPECT_EQ(b.clipboardText(kGrid, false, 0), "1\tf10\tf11\r\n2\tf20\tf21\r\n");
}

// A click in column 0 selects the row without editing. A click in a data column clears row
// selection and opens the editor with the cell's model text.
TEST_F(GridFixture, MouseClicks) {
    WindowMessage m{WindowMessage::LeftButtonDown};
    m.row = 2;
    m.column = 0;
    b.gridClick(kGrid, m, true, 0);
    EXPECT_TRUE(g->rowSelection());
    EXPECT_FALSE(w.at(kCellEditor).visible);
    m.column = 2;
    b.gridClick(kGrid, m, true, 0);
    EXPECT_FALSE(g->rowSelection());
    EXPECT_TRUE(w.at(kCellEditor).visible);
    EXPECT_EQ(w.at(kCellEditor).text, "f21");
    EXPECT_EQ(b.currentItem(), kTx);
}

// F1 shows the current column's help. kRx gives 0x51, and kTx's kNoHelp falls back to the 0x50
// passed to startUp.
TEST_F(GridFixture, HelpForTheCurrentColumn) {
    g->setCurrent(1, 1);
    b.gridKeyDown(kGrid, kCellEditor, key(kKeyF1), 0);
    g->setCurrent(1, 2);
    b.gridKeyDown(kGrid, kCellEditor, key(kKeyF1), 0);
    EXPECT_EQ(w.helpShown, (std::vector<int>{0x51, 0x50}));
}

// The wheel moves the top row by three toward or away from the end. From 14 the top stops at 15, a
// top already at 16 stays, and upward it never goes below 1. With only 2 rows nothing scrolls.
TEST(GridWheel, ScrollsByThreeWithinTheRows) {
    struct Case {
        int rows, top;
        bool towards;
        int expectTop;
    };
    // v = 4 rows shown below the heading
    const Case cases[] = {
        {20, 1, true, 4},  {20, 14, true, 15}, {20, 15, true, 15}, {20, 16, true, 16},
        {20, 5, false, 2}, {20, 2, false, 1},  {20, 1, false, 1},  {2, 1, true, 1},
    };
    for (const Case& c : cases) {
        Records r;
        GridBinder b(r);
        FakeWindow w;
        FakeGrid& g = w.addGrid(kGrid);
        b.startUp(w, 0);
        g.setRows(c.rows);
        g.setTopRow(c.top);
        b.gridWheel(kGrid, c.towards, 4);
        EXPECT_EQ(g.topRow(), c.expectTop) << c.rows << " " << c.top << " " << c.towards;
    }
}

// In a 5-by-3 area whose first row and column are 1, forward wraps to the next row's first column
// and backward to the previous row's last. At either end the step returns false and leaves the
// position unchanged.
TEST(NextCellStep, WalksRowByRow) {
    struct Case {
        int row, col, dir;
        bool found;
        int expectRow, expectCol;
    };
    const Case cases[] = {
        {1, 1, kCellForward, true, 1, 2},   {1, 3, kCellForward, true, 2, 1},
        {5, 3, kCellForward, false, 5, 3},  {2, 1, kCellBackward, true, 1, 3},
        {1, 1, kCellBackward, false, 1, 1}, {3, 2, kCellBackward, true, 3, 1},
    };
    for (const Case& c : cases) {
        int r = c.row, col = c.col;
        EXPECT_EQ(nextCellStep(r, col, c.dir, 5, 3, 1, 1), c.found);
        EXPECT_EQ(r, c.expectRow);
        EXPECT_EQ(col, c.expectCol);
    }
}

// Labels of up to ten characters keep the base width. Each character beyond adds 4, so twelve
// characters give 60 + 48 - 40 = 68.
TEST(LabelWidth, GrowsPastTenCharacters) {
    EXPECT_EQ(labelWidth(60, {"short", "tencharsxx"}), 60);
    EXPECT_EQ(labelWidth(60, {"twelve chars"}), 60 + 48 - 40);
}

}  // namespace
}  // namespace dlu::test
