/*
 * Builds the 5-tone system parameter window. It holds a row table that binds each item to its
 * control, label, spin, input rule, help and page, plus layout hints and a key encode grid. The
 * view passes every get, set and choice request to FormBinder with the index rewritten by
 * imageIndex, so each item uses the selected system's record or one key row of it. Commits reload
 * all fields and notify other windows. Grid editing and cell moves steer around the key cells that
 * hold no code.
 */
#include "views/signaling/five_tone_system_view.h"

#include <algorithm>

#include "model/five_tone_items.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

// Labels the template gives no number of their own stand beside their control.
constexpr int labelOf(int control) {
    // A label without its own number gets its control's number plus 20000, so edit 1432 gets label
    // 21432.
    return 20000 + control;
}
constexpr Ctl kTabs{kSystemTabs, kTabControl};

// clang-format off
constexpr FormRow kRows[] = {
    // item                      control                       spin     label (ctl, text)                 input      help   page
    {kItemCurrentSystem,         edit(1442),                   kList,   {1233, 10028113},                 none,      69913},
    {kNoItem,                    kTabs},
    {kItemFiveToneStandard,      edit(1432),                   kList,   {labelOf(1432), 10028005},        none,      69914, 0},
    {kItemTonePeriod,            edit(1234),                   1061,    {labelOf(1234), 10028006},        digits(3), 69915, 0},
    {kItemReceiveGap,            edit(1240),                   1063,    {labelOf(1240), 10028114},        digits(3), 69916, 0},
    {kItemMonitorFunction,       edit(1242),                   kList,   {labelOf(1242), 10028115},        none,      69917, 0},
    {kItemGroupTone,             edit(1247),                   kList,   {labelOf(1247), 10028117},        none,      69918, 0},
    {kItemRepeatTone,            edit(1426),                   kList,   {labelOf(1426), 10028118},        none,      69919, 0},
    {kItemScanConfiguration,     edit(1244),                   kList,   {labelOf(1244), 10028119},        none,      69920, 0},
    {kItemMuteMonitorTone,       edit(1248),                   kList,   {labelOf(1248), 10028120},        none,      69921, 0},
    {kItemMinimumMutePeriod,     edit(1250),                   1064,    {labelOf(1250), 10028121},        digits(4), 69922, 0},
    {kItemAutoClose + 0,         check(2009, 10006047),        kNoSpin, {labelOf(2009), 10028149},        none,      69923, 0},
    {kItemAutoClose + 1,         check(2010, 10006048),        kNoSpin, {},                               none,      69923, 0},
    {kItemAutoClose + 2,         check(2011, 10006049),        kNoSpin, {},                               none,      69923, 0},
    {kItemAutoClose + 3,         check(2012, 10006050),        kNoSpin, {},                               none,      69923, 0},
    {kItemAutoClose + 4,         check(2013, 10006051),        kNoSpin, {},                               none,      69923, 0},
    {kItemAutoClose + 5,         check(2014, 10006052),        kNoSpin, {},                               none,      69923, 0},
    {kItemAutoClose + 6,         check(2015, 10006053),        kNoSpin, {},                               none,      69923, 0},
    {kItemAutoClose + 7,         check(2016, 10006054),        kNoSpin, {},                               none,      69923, 0},
    {kItemReceiveGroup + 0,      check(2019, 10006047),        kNoSpin, {labelOf(2019), 10028150},        none,      69924, 0},
    {kItemReceiveGroup + 1,      check(2020, 10006048),        kNoSpin, {},                               none,      69924, 0},
    {kItemReceiveGroup + 2,      check(2021, 10006049),        kNoSpin, {},                               none,      69924, 0},
    {kItemReceiveGroup + 3,      check(2022, 10006050),        kNoSpin, {},                               none,      69924, 0},
    {kItemReceiveGroup + 4,      check(2023, 10006051),        kNoSpin, {},                               none,      69924, 0},
    {kItemReceiveGroup + 5,      check(2024, 10006052),        kNoSpin, {},                               none,      69924, 0},
    {kItemReceiveGroup + 6,      check(2025, 10006053),        kNoSpin, {},                               none,      69924, 0},
    {kItemReceiveGroup + 7,      check(2026, 10006054),        kNoSpin, {},                               none,      69924, 0},
    {kNoItem,                    frame(1429, 10006019),        kNoSpin, {},                               none,      kNoHelp, 1},
    {kItemDecodeEnabled + 0,     check(2029, 10006047),        kNoSpin, {labelOf(2029), 10028151},        none,      69925, 1},
    {kItemDecodeEnabled + 1,     check(2030, 10006048),        kNoSpin, {},                               none,      69925, 1},
    {kItemDecodeEnabled + 2,     check(2031, 10006049),        kNoSpin, {},                               none,      69925, 1},
    {kItemDecodeEnabled + 3,     check(2032, 10006050),        kNoSpin, {},                               none,      69925, 1},
    {kItemDecodeEnabled + 4,     check(2033, 10006051),        kNoSpin, {},                               none,      69925, 1},
    {kItemDecodeEnabled + 5,     check(2034, 10006052),        kNoSpin, {},                               none,      69925, 1},
    {kItemDecodeEnabled + 6,     check(2035, 10006053),        kNoSpin, {},                               none,      69925, 1},
    {kItemDecodeEnabled + 7,     check(2036, 10006054),        kNoSpin, {},                               none,      69925, 1},
    {kItemEncodePause,           edit(1235),                   1062,    {labelOf(1235), 10028007},        digits(3), 69926, 2},
    {kNoItem,                    frame(1428, 10028141),        kNoSpin, {},                               none,      kNoHelp, 2},
    {kItemPttPressCode,          edit(1236),                   kList,   {labelOf(1236), 10028008},        none,      69927, 2},
    {kItemPttPressMonitor,       edit(1256),                   kList,   {labelOf(1256), 10028143},        none,      69928, 2},
    {kItemPressMonitorOff,       check(2037, 10028173),        kNoSpin, {},                               none,      69929, 2},
    {kNoItem,                    frame(1430, 10028142),        kNoSpin, {},                               none,      kNoHelp, 2},
    {kItemPttReleaseCode,        edit(1237),                   kList,   {labelOf(1237), 10028009},        none,      69930, 2},
    {kItemReleaseMonitorOff,     check(kReleaseMonitorOffCheck, 10028173), kNoSpin, {},                   none,      69943, 2},
    {kNoItem,                    gridCtl(kKeyEncodeGrid),      kNoSpin, {},                               none,      kNoHelp, 3},
    {kNoItem,                    button(kCloseButton, kTextClose)},
    {kNoItem,                    button(kHelpButton, kTextHelp), kNoSpin, {},                             none,      kFiveToneSystemHelp},
    {kNoItem,                    combo(kSharedDropDown),    kNoSpin, {},                           none,      kNoHelp, kAllPages, nullptr, kNoStop | kHeldHidden},
};

constexpr int kListWidth = 150;
// sameRow puts the second to eighth checks of each group of eight beside the first check, which
// has no hint of its own; the list fields share kListWidth, and the numeric edits are narrower at
// 60.
constexpr ControlHint kLayout[] = {
    {.control = 1442, .width = kListWidth},
    {.control = 1234, .width = 60}, {.control = 1240, .width = 60}, {.control = 1250, .width = 60},
    {.control = 1235, .width = 60},
    {.control = 1432, .width = kListWidth},
    {.control = 1242, .width = kListWidth},
    {.control = 1247, .width = kListWidth},
    {.control = 1426, .width = kListWidth},
    {.control = 1244, .width = kListWidth},
    {.control = 1248, .width = kListWidth},
    {.control = 1236, .width = kListWidth},
    {.control = 1256, .width = kListWidth},
    {.control = 1237, .width = kListWidth},
    {.control = 2010, .sameRow = true}, {.control = 2011, .sameRow = true},
    {.control = 2012, .sameRow = true}, {.control = 2013, .sameRow = true},
    {.control = 2014, .sameRow = true}, {.control = 2015, .sameRow = true},
    {.control = 2016, .sameRow = true},
    {.control = 2020, .sameRow = true}, {.control = 2021, .sameRow = true},
    {.control = 2022, .sameRow = true}, {.control = 2023, .sameRow = true},
    {.control = 2024, .sameRow = true}, {.control = 2025, .sameRow = true},
    {.control = 2026, .sameRow = true},
    {.control = 2030, .sameRow = true}, {.control = 2031, .sameRow = true},
    {.control = 2032, .sameRow = true}, {.control = 2033, .sameRow = true},
    {.control = 2034, .sameRow = true}, {.control = 2035, .sameRow = true},
    {.control = 2036, .sameRow = true, .endsGroup = true},
    {.control = 2037, .endsGroup = true},
    {.control = kReleaseMonitorOffCheck, .endsGroup = true},
};
// clang-format on

constexpr uint32_t kPageCaptions[] = {10002017, 10006019, 10010076, 10028148};
// Row headings of the key encode grid, one per key row in grid order, handed to configureGrid by
// setupGrids.
constexpr uint32_t kKeyRowHeadings[] = {10012042, 10012043, 10028144, 10028146, 10028147};

// Only these two items use their index to pick a key row; imageIndex ignores the index for every
// other item.
bool isKeyItem(int item) {
    return item == kItemKeyEncodeCode || item == kItemKeyMode;
}
// Rows 3..5 of the key encode table have no encode code (column 1).
bool emptyKeyCell(int row, int col) {
    // beginCellEdit, adjustCell and nextCell all test this, so such a cell is neither edited nor
    // landed on.
    return col == 1 && row >= 3;
}

}  // namespace

const FormDefinition kFiveToneSystemForm = {
    .name = "5-tone system parameter",
    .title = 10028002,
    .help = kFiveToneSystemHelp,
    .rows = kRows,
    .layout = kLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<CSysParameterView>(d);
    },
};

CSysParameterView::CSysParameterView(CRadioData& data) : CToneGridForm(data) {}

int CSysParameterView::currentSystem() const {
    // The stored selection is clamped before it is used as a record index, so an out-of-range
    // value such as -1 reads system 0.
    return std::clamp(data().currentFiveToneSystem, 0, kFiveToneSystems - 1);
}

// The selector itself is one value at index 0. Key items use keyRowIndex of the current system,
// with the row clamped to 0 .. kKeyRows - 1. All other items take the current system number,
// whatever index was passed.
int CSysParameterView::imageIndex(int item, int index) const {
    if (item == kItemCurrentSystem) return 0;
    if (isKeyItem(item)) return keyRowIndex(currentSystem(), std::clamp(index, 0, kKeyRows - 1));
    return currentSystem();
}

void CSysParameterView::buildDescriptors() {
    addRows(kRows);
    // The three widths cover the row-heading column and one column per item. The grid has one row
    // more than kKeyRows for the heading row, and all of its rows are visible.
    GridDescriptor g;
    g.control = kKeyEncodeGrid;
    g.widths = {110, 150, 110};
    g.alignments = {kAlignLeft, kAlignCentre, kAlignCentre};
    g.items = {kItemKeyEncodeCode, kItemKeyMode};
    g.help = {kNoHelp, kNoHelp};
    g.rows = kKeyRows + 1;
    g.visibleRows = kKeyRows + 1;
    addGrid(std::move(g));
}

bool CSysParameterView::getValue(int item, int& value, std::string& text, int index,
                                 int context) {
    // Only the index changes on the way to FormBinder, so a grid row or a stray index still
    // reaches the current system's record.
    return FormBinder::getValue(item, value, text, imageIndex(item, index), context);
}

bool CSysParameterView::setValue(int item, int value, const std::string& text, int index,
                                 int context) {
    return FormBinder::setValue(item, value, text, imageIndex(item, index), context);
}

int CSysParameterView::getChoices(int item, ChoiceList& choices, int) {
    // getChoices has no index parameter, so the key grid's current row is used; imageIndex ignores
    // it for items outside the grid.
    choices = data().itemChoices(item, imageIndex(item, currentIndex(kKeyEncodeGrid)));
    return static_cast<int>(choices.size());
}

void CSysParameterView::setupTabs() {
    // Tabs are added in the order of the page numbers 0 .. 3 used in kRows.
    for (uint32_t caption : kPageCaptions) window()->addTab(kSystemTabs, getText(caption));
}

void CSysParameterView::setupGrids() {
    // The first heading stays empty, over the row headings; the other two head the item columns in
    // the order of g.items.
    const std::vector<std::string> headings = {"", getText(10028145), getText(10012006)};
    std::vector<std::string> rows;
    for (uint32_t id : kKeyRowHeadings) rows.push_back(getText(id));
    configureGrid(kKeyEncodeGrid, &headings, &rows, true);
}

void CSysParameterView::beforeStart() {
    showCaption();
}

void CSysParameterView::showCaption() {
    // The caption is the title followed by the system's text in brackets, whose id is 10033002
    // plus the system number; system 2, for example, uses 10033004.
    if (window())
        window()->setCaption(getText(10028002) + " - [" +
                             getText(static_cast<uint32_t>(10033002 + currentSystem())) + "]");
}

// Receive groups need a group tone; the releasing-PTT monitor switch has no
// meaning for the special releasing code.
void CSysParameterView::updateStates(int, bool) {
    // Ignores which item changed and recomputes both rules from the stored values on every call.
    FormWindow* w = window();
    if (!w) return;
    const int s = currentSystem();
    const ItemValue group = data().getItem(kItemGroupTone, s);
    // The groups are turned off only when the group tone reads successfully as 15; a failed read
    // leaves them enabled.
    const bool groupOn = !(group.ok && group.value == 15);
    // Controls and items count up together, so check kReceiveGroupCheck + n and item
    // kItemReceiveGroup + n belong to the same row.
    for (int n = 0; n < kDecodeCodes; ++n) {
        w->setEnabled(kReceiveGroupCheck + n, groupOn);
        setFocusStop(kItemReceiveGroup + n, groupOn);
    }
    const bool releaseCode = data().getItem(kItemPttReleaseCode, s).value != kReleaseCodeSpecial;
    w->setEnabled(kReleaseMonitorOffCheck, releaseCode);
    setFocusStop(kItemReleaseMonitorOff, releaseCode);
}

// A commit may change other fields (a standard resets the timing, a special
// tone leaves the other lists) and the encode delays of the encode window.
void CSysParameterView::afterCommit(int item) {
    // loadAll rereads every field, which after a change of system means the new record. The other
    // windows then get the committed item and the system number.
    if (item == kItemCurrentSystem) showCaption();
    loadAll(0);
    notifyOthers(item, currentSystem());
}

bool CSysParameterView::beginCellEdit(int grid, int item, int, const std::string& text, int) {
    GridControl* g = window() ? window()->grid(grid) : nullptr;
    // A missing window or grid, another grid, or an empty key cell refuses the edit.
    if (!g || grid != kKeyEncodeGrid || emptyKeyCell(g->row(), g->col())) return false;
    // listCell gets the record index of the current grid row, the same mapping that getValue and
    // setValue use.
    return listCell(grid, item, imageIndex(item, currentIndex(grid)), text);
}

// An empty encode cell is moved to column 2, the key mode of the same row, so row 4 col 1 becomes
// row 4 col 2; true reports the move.
bool CSysParameterView::adjustCell(int, int& row, int& col) {
    if (!emptyKeyCell(row, col)) return false;
    col = 2;
    return true;
}

// A step that lands on an empty encode cell moves on to the key mode of that row.
bool CSysParameterView::nextCell(int grid, int& row, int& col, int direction, bool skip,
                                 bool rules) {
    if (!CToneGridForm::nextCell(grid, row, col, direction, skip, rules)) return false;
    if (emptyKeyCell(row, col)) {
        // Going forward, the row's key mode in column 2 is the next cell. Going backward, one more
        // ordinary step passes the empty cell, and if that step fails the whole move fails.
        if (direction == kCellForward) {
            col = 2;
        } else if (!CToneGridForm::nextCell(grid, row, col, direction, skip, rules)) {
            return false;
        }
    }
    return true;
}

}  // namespace dlu
