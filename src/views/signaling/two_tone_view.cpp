/*
 * The 2-tone window: a row table spread over five tab pages (encode timing, switches, and one page
 * per decode group), layout hints, and the C2ToneView binder. The binder builds one encode grid
 * and one decode grid per group, and shows some items in tenths with the locale's decimal
 * separator. Each group's tone edits are enabled only while one of that group's codes uses the
 * tone. A grid cell opens for editing only when cellOpen allows it, and every commit reloads all
 * values so these states follow the new data.
 */
#include "views/signaling/two_tone_view.h"

#include "model/codecs.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "model/two_tone_items.h"

namespace dlu {

namespace {

// Label ids are the field's control id offset by 20000, so edit 1874 gets label 21874.
constexpr int labelOf(int control) {
    return 20000 + control;
}
// The unit label after a duration field.
constexpr int unitOf(int control) {
    // For example, 1874 gets unit label 22874, next to its label 21874.
    return 21000 + control;
}
// The tab control row carries no item; the page numbers in the last column of kRows select which
// tab shows each row.
constexpr Ctl kTabs{kTwoToneTabs, kTabControl};
// The texts of tones 0..3, indexed as in toneInUse and kGroupToneEdits.
constexpr uint32_t kToneNames[] = {10025019, 10025020, 10025021, 10025022};

// clang-format off
constexpr FormRow kRows[] = {
    // item                          control                     spin     label (ctl, text)            input       help   page
    {kNoItem,                        kTabs},
    {kItemFirstToneDuration,         edit(1874),                 1875,    {labelOf(1874), 10035003},   decimal(3), 68864, 0},
    {kNoItem,                        label(unitOf(1874), kOwnUnitSeconds), kNoSpin, {},              none,       kNoHelp, 0},
    {kItemSecondToneDuration,        edit(1234),                 1129,    {labelOf(1234), 10035004},   decimal(3), 68865, 0},
    {kNoItem,                        label(unitOf(1234), kOwnUnitSeconds), kNoSpin, {},              none,       kNoHelp, 0},
    {kItemSingleToneDuration,        edit(1237),                 1130,    {labelOf(1237), 10035005},   decimal(4), 68866, 0},
    {kNoItem,                        label(unitOf(1237), kOwnUnitSeconds), kNoSpin, {},              none,       kNoHelp, 0},
    {kItemGapTime,                   edit(1235),                 1131,    {labelOf(1235), 10035006},   digits(3),  68867, 0},
    {kItemFirstToneDelay,            edit(1236),                 1132,    {labelOf(1236), 10035007},   digits(4),  68868, 0},
    {kItemTwoToneSideTone,           check(1876, 10035008),      kNoSpin, {},                          none,       68880, 0},
    {kNoItem,                        gridCtl(kTwoToneEncodeGrid), kNoSpin, {},                         none,       kNoHelp, 0},
    {kNoItem,                        frame(1856, 10021062),      kNoSpin, {},                          none,       kNoHelp, 1},
    {kItemTwoToneAutoReset,          edit(1583),                 1061,    {labelOf(1583), 10025010},   digits(3),  68869, 1},
    {kItemTwoToneClearToTranspond,   check(1861, 10035017),      kNoSpin, {},                          none,       68873, 1},
    {kItemShortDecode,               check(1863, 10035019),      kNoSpin, {},                          none,       68875, 1},
    {groupToneItem(0, 0),            edit(1588),                 1062,    {labelOf(1588), 10035020},   decimal(6), 68876, 2},
    {groupToneItem(0, 1),            edit(1867),                 1580,    {labelOf(1867), 10035021},   decimal(6), 68877, 2},
    {groupToneItem(0, 2),            edit(1869),                 1870,    {labelOf(1869), 10035022},   decimal(6), 68878, 2},
    {groupToneItem(0, 3),            edit(1872),                 1873,    {labelOf(1872), 10035023},   decimal(6), 68879, 2},
    {kNoItem,                        gridCtl(kTwoToneDecodeGrids[0]), kNoSpin, {},                     none,       kNoHelp, 2},
    {groupToneItem(1, 0),            edit(1589),                 1063,    {labelOf(1589), 10035020},   decimal(6), 68876, 3},
    {groupToneItem(1, 1),            edit(1881),                 1581,    {labelOf(1881), 10035021},   decimal(6), 68877, 3},
    {groupToneItem(1, 2),            edit(1883),                 1884,    {labelOf(1883), 10035022},   decimal(6), 68878, 3},
    {groupToneItem(1, 3),            edit(1886),                 1887,    {labelOf(1886), 10035023},   decimal(6), 68879, 3},
    {kNoItem,                        gridCtl(kTwoToneDecodeGrids[1]), kNoSpin, {},                     none,       kNoHelp, 3},
    {groupToneItem(2, 0),            edit(1590),                 1064,    {labelOf(1590), 10035020},   decimal(6), 68876, 4},
    {groupToneItem(2, 1),            edit(1891),                 1582,    {labelOf(1891), 10035021},   decimal(6), 68877, 4},
    {groupToneItem(2, 2),            edit(1893),                 1894,    {labelOf(1893), 10035022},   decimal(6), 68878, 4},
    {groupToneItem(2, 3),            edit(1896),                 1897,    {labelOf(1896), 10035023},   decimal(6), 68879, 4},
    {kNoItem,                        gridCtl(kTwoToneDecodeGrids[2]), kNoSpin, {},                     none,       kNoHelp, 4},
    {kNoItem,                        button(kCloseButton, kTextClose)},
    {kNoItem,                        button(kHelpButton, kTextHelp), kNoSpin, {},                      none,       kTwoToneHelp},
    {kNoItem,                        combo(kSharedDropDown),    kNoSpin, {},                           none,      kNoHelp, kAllPages, nullptr, kNoStop | kHeldHidden},
};
// Each seconds unit label sits on its duration field's row. Durations and timers get width 70 and
// group tone edits get 80.
constexpr ControlHint kLayout[] = {
    {.control = unitOf(1874), .sameRow = true}, {.control = unitOf(1234), .sameRow = true},
    {.control = unitOf(1237), .sameRow = true},
    {.control = 1874, .width = 70}, {.control = 1234, .width = 70}, {.control = 1237, .width = 70},
    {.control = 1235, .width = 70}, {.control = 1236, .width = 70},
    {.control = 1588, .width = 80}, {.control = 1867, .width = 80}, {.control = 1869, .width = 80},
    {.control = 1872, .width = 80}, {.control = 1589, .width = 80}, {.control = 1881, .width = 80},
    {.control = 1883, .width = 80}, {.control = 1886, .width = 80}, {.control = 1590, .width = 80},
    {.control = 1891, .width = 80}, {.control = 1893, .width = 80}, {.control = 1896, .width = 80},
    {.control = 1583, .width = 70, .endsGroup = true},
};
// clang-format on

constexpr uint32_t kPageCaptions[] = {10025017, 10035025, 10035026, 10035027, 10035028};

// Items stored in tenths: the three durations, encode tones A and B, and every group tone. The
// group range relies on groupToneItem(0,0)..(2,3) being contiguous item numbers.
bool inTenths(int item) {
    return (item >= kItemFirstToneDuration && item <= kItemSingleToneDuration) ||
           item == kItemEncodeToneA || item == kItemEncodeToneB ||
           (item >= groupToneItem(0, 0) && item <= groupToneItem(2, 3));
}
// Maps a decode grid id to its group 0..2. Any other id, the encode grid included, gives -1.
int groupOfGrid(int grid) {
    for (int g = 0; g < kTwoToneGroups; ++g)
        if (kTwoToneDecodeGrids[g] == grid) return g;
    return -1;
}

}  // namespace

// An empty combination or tone never matches. A tone longer than the combination fails both tests,
// because the suffix test is guarded by size. For example, "AB" uses "A" (prefix) and "B"
// (suffix), but not "C".
bool combinationUsesTone(const std::string& combination, const std::string& tone) {
    if (combination.empty() || tone.empty()) return false;
    return combination.compare(0, tone.size(), tone) == 0 ||
           (combination.size() >= tone.size() &&
            combination.compare(combination.size() - tone.size(), tone.size(), tone) == 0);
}

const FormDefinition kTwoToneForm = {
    .name = "2-tone",
    .title = 10035048,
    .help = kTwoToneHelp,
    .rows = kRows,
    .layout = kLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        // Each window instance gets its own binder over the radio data it is opened on.
        return std::make_unique<C2ToneView>(d);
    },
};

C2ToneView::C2ToneView(CRadioData& data) : CToneGridForm(data) {}

void C2ToneView::buildDescriptors() {
    // The plain rows are registered before the grids are described.
    addRows(kRows);
    GridDescriptor encode;
    encode.control = kTwoToneEncodeGrid;
    encode.widths = {100, 100, 100};
    encode.alignments = {kAlignCentre, kAlignCentre, kAlignCentre};
    encode.items = {kItemEncodeMode, kItemEncodeToneA, kItemEncodeToneB};
    encode.help = {68881, 68882, 68883};
    encode.headingColumn = 0;
    // The encode grid has two rows and three item columns.
    encode.rows = 2;
    encode.visibleRows = 2;
    addGrid(std::move(encode));
    for (int g = 0; g < kTwoToneGroups; ++g) {
        GridDescriptor decode;
        decode.control = kTwoToneDecodeGrids[g];
        // Five widths and headings stand against four items. The first, narrow column has no item
        // of its own; setupGrids gives the rows the captions "1" and "2".
        decode.widths = {35, 130, 90, 90, 90};
        decode.alignments = std::vector<int>(5, kAlignCentre);
        decode.items = {combinationItem(g), transpondItem(g), ledItem(g), alertItem(g)};
        decode.help = std::vector<int>(4, kNoHelp);
        decode.rows = 3;
        decode.visibleRows = 3;
        addGrid(std::move(decode));
    }
}

// Other items return false and keep the default formatting. For example, 1234 becomes "123" +
// separator + "4", that is 123.4.
bool C2ToneView::formatValue(int item, int value, std::string& text) {
    if (!inTenths(item)) return false;
    text = std::to_string(value / 10) + decimalSeparator() + std::to_string(value % 10);
    return true;
}

void C2ToneView::setupTabs() {
    // One tab per caption, in the page order 0..4 used by kRows.
    for (uint32_t caption : kPageCaptions) window()->addTab(kTwoToneTabs, getText(caption));
}

void C2ToneView::setupGrids() {
    const std::vector<std::string> encode = {getText(10035009), getText(10035011), getText(10035012)};
    configureGrid(kTwoToneEncodeGrid, &encode, nullptr, true);
    const std::vector<std::string> decode = {getText(10001024), getText(10035024), getText(10025012),
                                             getText(10010090), getText(10010057)};
    const std::vector<std::string> codes = {"1", "2"};
    // Every decode grid shares the same headings and the row captions "1" and "2".
    for (int grid : kTwoToneDecodeGrids) configureGrid(grid, &decode, &codes, true);
}

bool C2ToneView::toneInUse(int group, int tone) const {
    // Both codes of the group are checked. A value that cannot be read, or a combination set to
    // off, never counts as using a tone.
    for (int code = 0; code < 2; ++code) {
        const ItemValue v = data().getItem(combinationItem(group), code);
        // The comparison is against the tone's translated name text, so it follows the current
        // language.
        if (v.ok && v.value != kTwoToneOffCombination &&
            combinationUsesTone(v.text, tx(kToneNames[tone])))
            return true;
    }
    return false;
}

bool C2ToneView::cellOpen(int grid, int item, int row) const {
    // In the encode grid only tone B can be closed, and only while the encode mode is 1.
    if (grid == kTwoToneEncodeGrid)
        return item != kItemEncodeToneB || data().getItem(kItemEncodeMode).value != 1;
    const int group = groupOfGrid(grid);
    if (group < 0) return false;
    // An unknown grid is closed. The combination column and every cell of row 0 stay open; the
    // other cells of row 1 open only while code 2's combination is not off.
    if (item == combinationItem(group) || row != 1) return true;
    return data().getItem(combinationItem(group), 1).value != kTwoToneOffCombination;
}

// Only the tones a code of the group uses can be edited.
void C2ToneView::updateStates(int, bool) {
    // Both arguments are ignored: all twelve group tone edits are recomputed on every call.
    FormWindow* w = window();
    if (!w) return;
    for (int g = 0; g < kTwoToneGroups; ++g)
        for (int t = 0; t < 4; ++t) {
            const bool used = toneInUse(g, t);
            w->setEnabled(kGroupToneEdits[g][t], used);
            // The focus stop follows the enabled state, so tabbing skips the disabled tone edits.
            setFocusStop(groupToneItem(g, t), used);
        }
}

void C2ToneView::afterCommit(int) {
    // Everything is reloaded whichever item was committed, because a combination or the encode
    // mode changes what other cells and edits allow.
    loadAll(0);
}

bool C2ToneView::beginCellEdit(int grid, int item, int, const std::string& text, int) {
    // The record index comes from the grid's current row. A closed cell or a missing row refuses
    // the edit.
    const int row = currentIndex(grid);
    if (row < 0 || !cellOpen(grid, item, row)) return false;
    // The encode tones use the edit box with filter kind 2 and at most 4 characters. Every other
    // cell gets the item's choice list for that record.
    if (item == kItemEncodeToneA || item == kItemEncodeToneB) return editCell(grid, 2, 4, text);
    return listCell(grid, item, row, text);
}

}  // namespace dlu
