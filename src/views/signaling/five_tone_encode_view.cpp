/*
 * Builds two windows over the 5-tone codes. The encode window has two tabs: the encode timing with
 * the encode code grid, and the decode settings with the decode code grid. The decode code
 * configuration window edits one decode code at a time, chosen by its code number field. Both
 * windows use one frame rule: frame n of a code can be edited only after frame n-1 of that code
 * holds text. Each commit reloads the whole window and tells the other windows, so a change made
 * in one window shows in the other.
 */
#include "views/signaling/five_tone_encode_view.h"

#include <algorithm>

#include "model/five_tone_items.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

// A label control's number is its edit's number plus 20000, for example 1240 gives 21240.
constexpr int labelOf(int control) {
    return 20000 + control;
}
constexpr Ctl kTabs{kEncodeTabs, kTabControl};
// The encode and decode frames both take kFrameLength characters but use different input kinds;
// beginCellEdit chooses the kind by grid.
constexpr Input kEncodeFrameInput{40, kFrameLength};
constexpr Input kDecodeFrameInput{41, kFrameLength};

// clang-format off
constexpr FormRow kEncodeRows[] = {
    // item                   control                    spin     label (ctl, text)             input      help   page
    {kNoItem,                 kTabs},
    {kItemDelay1,             edit(1240),                1063,    {labelOf(1240), 10028011},    digits(4), 69888, 0},
    {kItemDelay2,             edit(1583),                1061,    {labelOf(1583), 10028058},    digits(4), 69889, 0},
    {kItemDelay3,             edit(1588),                1062,    {labelOf(1588), 10028059},    digits(4), 69890, 0},
    {kItemEndDelay,           edit(1242),                1064,    {labelOf(1242), 10028012},    digits(4), 69891, 0},
    {kItemTranspondDelay,     edit(2086),                2087,    {labelOf(2086), 10028174},    digits(4), 69941, 0},
    {kItemFirstDigitLength,   edit(1244),                1065,    {labelOf(1244), 10028013},    digits(4), 69892, 0},
    {kItemDelay2Tone,         edit(1986),                1580,    {labelOf(1986), 10028060},    digits(1), 69893, 0},
    {kItemDelay3Tone,         edit(1988),                1989,    {labelOf(1988), 10028061},    digits(1), 69894, 0},
    {kItemEncodeSideTone,     check(1245, 10028172),     kNoSpin, {},                           none,      69912, 0},
    {kNoItem,                 label(kFrameIndicator, 10028063), kNoSpin, {},                    none,      kNoHelp, 0},
    {kNoItem,                 label(kFrameIndicator + 1, 10028064), kNoSpin, {},                none,      kNoHelp, 0},
    {kNoItem,                 label(kFrameIndicator + 2, 10028065), kNoSpin, {},                none,      kNoHelp, 0},
    {kNoItem,                 gridCtl(kEncodeCodeGrid),  kNoSpin, {},                           none,      kNoHelp, 0},
    {kNoItem,                 frame(1992, 10028062),     kNoSpin, {},                           none,      kNoHelp, 1},
    {kItemAutoResetTimer,     edit(1994),                1995,    {labelOf(1994), 10028066},    digits(3), 69895, 1},
    {kItemAutoResetLed,       check(1996, 10028067),     kNoSpin, {},                           none,      69896, 1},
    {kItemAutoResetAlert,     check(1360, 10028068),     kNoSpin, {},                           none,      69897, 1},
    {kItemAutoResetMonitor,   check(1998, 10028069),     kNoSpin, {},                           none,      69898, 1},
    {kItemNextDecodeWait,     edit(2000),                2001,    {labelOf(2000), 10028070},    digits(4), 69899, 1},
    {kItemClearToTranspond,   check(2006, 10028073),     kNoSpin, {},                           none,      69902, 1},
    {kNoItem,                 gridCtl(kDecodeCodeGrid),  kNoSpin, {2084, 10028165},             none,      kNoHelp, 1},
    {kNoItem,                 button(kMoreButton, 10001087), kNoSpin, {},                       none,      69939, 1},
    {kNoItem,                 button(kCloseButton, kTextClose)},
    {kNoItem,                 button(kHelpButton, kTextHelp), kNoSpin, {},                      none,      kFiveToneEncodeHelp},
    {kNoItem,                 combo(kSharedDropDown),    kNoSpin, {},                           none,      kNoHelp, kAllPages, nullptr, kNoStop | kHeldHidden},
};

// These rows have no page column, so the configuration window is a single page without tabs.
constexpr FormRow kConfigRows[] = {
    // item                   control                    spin     label (ctl, text)             input              help
    {kItemDecodeNumber,       edit(1583),                1061,    {labelOf(1583), 10028164},    digits(1),         69940},
    {kNoItem,                 frame(2043, 10028170)},
    {kItemDecodeFrame1,       edit(kConfigFrameEdits[0]), kNoSpin, {labelOf(1588), 10028063},   kDecodeFrameInput, 69962},
    {kItemDecodeFrame1 + 1,   edit(kConfigFrameEdits[1]), kNoSpin, {labelOf(2046), 10028064},   kDecodeFrameInput, 69962},
    {kItemDecodeFrame1 + 2,   edit(kConfigFrameEdits[2]), kNoSpin, {labelOf(2048), 10028065},   kDecodeFrameInput, 69962},
    {kNoItem,                 frame(2049, 10028171)},
    {kItemAlertIndividual,    edit(2051),                kList,   {labelOf(2051), 10028075},    none,              69963},
    {kItemAlertGroup,         edit(2053),                kList,   {labelOf(2053), 10028076},    none,              69964},
    {kNoItem,                 frame(2065, 10025040)},
    {kItemLedIndividual,      edit(2067),                kList,   {labelOf(2067), 10025050},    none,              69944},
    {kItemLedGroup,           edit(2069),                kList,   {labelOf(2069), 10025051},    none,              69945},
    {kItemDecodeMonitor,      edit(2081),                kList,   {labelOf(2081), 10012006},    none,              69965},
    {kItemDecodeLed,          edit(2056),                kList,   {labelOf(2056), 10025040},    none,              69966},
    {kItemDecodeTranspond,    edit(2057),                kList,   {labelOf(2057), 10025012},    none,              69967},
    {kItemDecodeEmergency,    edit(2058),                kList,   {labelOf(2058), 10012069},    none,              69900},
    {kItemDecodeRemote,       edit(2059),                kList,   {labelOf(2059), 10028072},    none,              69901},
    {kItemHornAlert,          check(2060, 10010070),     kNoSpin, {},                           none,              69903},
    {kNoItem,                 button(kCloseButton, kTextClose)},
    {kNoItem,                 button(kHelpButton, kTextHelp), kNoSpin, {},                      none,              kDecodeCodeConfigHelp},
    {kNoItem,                 combo(kSharedDropDown),    kNoSpin, {},                           none,      kNoHelp, kAllPages, nullptr, kNoStop | kHeldHidden},
};

// Indicators 2 and 3 sit on the same row as indicator 1, and 1998 closes its group.
constexpr ControlHint kEncodeLayout[] = {
    {.control = 1240, .width = 60}, {.control = 1583, .width = 60}, {.control = 1588, .width = 60},
    {.control = 1242, .width = 60}, {.control = 2086, .width = 60}, {.control = 1244, .width = 60},
    {.control = 1986, .width = 60}, {.control = 1988, .width = 60}, {.control = 1994, .width = 60},
    {.control = 2000, .width = 60},
    {.control = kFrameIndicator + 1, .sameRow = true},
    {.control = kFrameIndicator + 2, .sameRow = true},
    {.control = 1998, .endsGroup = true},
};
constexpr ControlHint kConfigLayout[] = {
    {.control = 1583, .width = 40},
    {.control = 1588, .width = 100},
    {.control = 2046, .width = 100},
    {.control = 2048, .width = 100, .endsGroup = true},
    {.control = 2051, .width = 140},
    {.control = 2053, .width = 140, .endsGroup = true},
    {.control = 2067, .width = 140},
    {.control = 2069, .width = 140, .endsGroup = true},
    {.control = 2081, .width = 140},
    {.control = 2056, .width = 140},
    {.control = 2057, .width = 140},
    {.control = 2058, .width = 140},
    {.control = 2059, .width = 140},
};
// clang-format on

bool isFrame(int item) {
    // Each frame base starts a run of three consecutive items: frames 1, 2 and 3.
    return (item >= kItemEncodeFrame1 && item < kItemEncodeFrame1 + 3) ||
           (item >= kItemDecodeFrame1 && item < kItemDecodeFrame1 + 3);
}
int frameNumber(int item) {  // 0..2
    // An item at or above kItemDecodeFrame1 counts from the decode base, any other from the encode
    // base; for example kItemDecodeFrame1 + 2 gives 2.
    return item >= kItemDecodeFrame1 ? item - kItemDecodeFrame1 : item - kItemEncodeFrame1;
}
// A frame is edited only after the frames before it.
bool frameOpen(const CRadioData& d, int item, int code) {
    // The first frame is always open.
    if (frameNumber(item) == 0) return true;
    const ItemValue before = d.getItem(item - 1, code);
    // A later frame is open only when the frame before it, for the same code, reads without error
    // and is not empty.
    return before.ok && !before.text.empty();
}

}  // namespace

const FormDefinition kFiveToneEncodeForm = {
    .name = "5-tone encode",
    .title = 10028003,
    .help = kFiveToneEncodeHelp,
    .rows = kEncodeRows,
    .layout = kEncodeLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<C5ToneEncodeView>(d);
    },
};

const FormDefinition kDecodeCodeConfigForm = {
    .name = "5-tone decode code configuration",
    .title = 10028165,
    .help = kDecodeCodeConfigHelp,
    .rows = kConfigRows,
    .layout = kConfigLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<CDecoCodeConfigView>(d);
    },
};

// ---- The encode window. ----

C5ToneEncodeView::C5ToneEncodeView(CRadioData& data) : CToneGridForm(data) {}

void C5ToneEncodeView::buildDescriptors() {
    addRows(kEncodeRows);
    GridDescriptor encode;
    encode.control = kEncodeCodeGrid;
    // There are eight widths for seven items because the first column holds the code numbers.
    encode.widths = {35, 90, 90, 90, 60, 60, 60, 60};
    encode.alignments = std::vector<int>(8, kAlignCentre);
    encode.items = {kItemEncodeFrame1, kItemEncodeFrame1 + 1, kItemEncodeFrame1 + 2, kItemFlag1,
                    kItemFlag1 + 1,    kItemFlag1 + 2,        kItemFlag4};
    encode.help = std::vector<int>(7, kNoHelp);
    // Only 17 rows show, so a grid of kEncodeCodes codes plus its heading scrolls.
    encode.rows = kEncodeCodes + 1;
    encode.visibleRows = 17;
    addGrid(std::move(encode));
    GridDescriptor decode;
    decode.control = kDecodeCodeGrid;
    decode.widths = {35, 90, 90, 90, 90, 90, 90, 90, 90};
    decode.alignments = std::vector<int>(9, kAlignCentre);
    decode.items = {kItemDecodeFrame1,    kItemDecodeFrame1 + 1, kItemDecodeFrame1 + 2,
                    kItemAlertIndividual, kItemAlertGroup,       kItemDecodeMonitor,
                    kItemDecodeLed,       kItemDecodeTranspond};
    // Each column has its own help topic; the three frame columns share one.
    decode.help = {69962, 69962, 69962, 69963, 69964, 69965, 69966, 69967};
    decode.rows = kDecodeCodes + 1;
    decode.visibleRows = kDecodeCodes + 1;
    addGrid(std::move(decode));
}

bool C5ToneEncodeView::parseText(int item, const std::string& text, int& value) {
    // Only the two delay tone items accept a tone name; for any other item this returns false.
    if (item != kItemDelay2Tone && item != kItemDelay3Tone) return false;
    const int named = delayToneFromText(text);
    // delayToneFromText gives a negative number for text that names no delay tone, and such text
    // is not taken here.
    if (named < 0) return false;
    value = named;
    return true;
}

void C5ToneEncodeView::setupTabs() {
    window()->addTab(kEncodeTabs, getText(10006020));
    window()->addTab(kEncodeTabs, getText(10006019));
}

void C5ToneEncodeView::setupGrids() {
    // The empty first heading sits over the code number column. The frame headings appear twice
    // because columns 4..6 hold the flags of frames 1..3, and flag 4 comes last.
    std::vector<std::string> encodeHeadings = {""};
    for (uint32_t id : {10028063u, 10028064u, 10028065u, 10028063u, 10028064u, 10028065u, 10021070u})
        encodeHeadings.push_back(getText(id));
    std::vector<std::string> codes;
    for (int i = 1; i <= kEncodeCodes; ++i) codes.push_back(std::to_string(i));
    configureGrid(kEncodeCodeGrid, &encodeHeadings, &codes, true);

    std::vector<std::string> decodeHeadings = {""};
    for (uint32_t id : {10028063u, 10028064u, 10028065u, 10028075u, 10028076u, 10012006u,
                        10025040u, 10025012u})
        decodeHeadings.push_back(getText(id));
    std::vector<std::string> decodeCodes;
    // Decode code rows are named by consecutive text ids starting at 10006047, one for each code.
    for (int i = 0; i < kDecodeCodes; ++i) decodeCodes.push_back(getText(10006047 + i));
    configureGrid(kDecodeCodeGrid, &decodeHeadings, &decodeCodes, true);
}

// The auto reset switches mean nothing while the timer is off.
void C5ToneEncodeView::updateStates(int, bool) {
    FormWindow* w = window();
    if (!w) return;
    const ItemValue timer = data().getItem(kItemAutoResetTimer);
    // A timer that fails to read counts as off.
    const bool on = timer.ok && timer.value != 0;
    for (int control : kAutoResetChecks) w->setEnabled(control, on);
    // While the timer is off, the switches also leave the focus order, so Tab skips the disabled
    // controls.
    for (int item : {kItemAutoResetLed, kItemAutoResetAlert, kItemAutoResetMonitor})
        setFocusStop(item, on);
}

// A frame may clear the frames after it; the configuration window shows the
// same decode codes.
void C5ToneEncodeView::afterCommit(int item) {
    // Reloading every field shows any later frames that the committed frame cleared.
    loadAll(0);
    // An index of -1 is passed because the commit may have touched any code.
    notifyOthers(item, -1);
}

void C5ToneEncodeView::buttonClicked(int control) {
    // More opens the configuration window through the host, and only when a host exists.
    if (control == kMoreButton && host()) host()->openWindow(kCmdDecodeCodeConfig);
}

void C5ToneEncodeView::currentCellMoved(int grid) {
    FormWindow* w = window();
    GridControl* g = w ? w->grid(grid) : nullptr;
    if (!g || grid != kEncodeCodeGrid) return;
    // Columns 1..3 are the frames, 4..6 their flags; flag 4 belongs to none.
    const int col = g->col();
    // For example, column 2 gives 2 and column 5 (flag of frame 2) also gives 2, while column 7
    // (flag 4) or the number column gives 0.
    indicated_ = col >= 1 && col <= 3 ? col : (col >= 4 && col <= 6 ? col - 3 : 0);
    // Only the indicator for the indicated frame is enabled; with 0, all three are disabled.
    for (int n = 1; n <= 3; ++n) w->setEnabled(kFrameIndicator + n - 1, indicated_ == n);
}

bool C5ToneEncodeView::beginCellEdit(int grid, int item, int, const std::string& text, int) {
    // The current row is the code; a negative index means there is no row to edit.
    const int code = currentIndex(grid);
    if (code < 0) return false;
    if (isFrame(item)) {
        // A frame whose earlier frame is empty refuses the edit, which keeps frames filled in
        // order.
        if (!frameOpen(data(), item, code)) return false;
        return editCell(grid, grid == kEncodeCodeGrid ? kEncodeFrameInput.kind
                                                      : kDecodeFrameInput.kind,
                        kFrameLength, text);
    }
    // Every column that is not a frame is chosen from a list.
    return listCell(grid, item, code, text);
}

// ---- The decode code configuration window. ----

CDecoCodeConfigView::CDecoCodeConfigView(CRadioData& data) : FormBinder(data) {}

void CDecoCodeConfigView::buildDescriptors() {
    addRows(kConfigRows);
}

bool CDecoCodeConfigView::getValue(int item, int& value, std::string& text, int index,
                                   int context) {
    if (item == kItemDecodeNumber) {
        // code_ counts from 0, and the field shows it counting from 1.
        value = code_ + 1;
        text = std::to_string(value);
        return true;
    }
    (void)index;
    // The index passed in is ignored, so every item reads the code that the number field selected.
    return FormBinder::getValue(item, value, text, code_, context);
}

bool CDecoCodeConfigView::setValue(int item, int value, const std::string& text, int index,
                                   int context) {
    if (item == kItemDecodeNumber) {
        // Out-of-range numbers are clamped: 0 selects the first code and any number above
        // kDecodeCodes selects the last.
        code_ = std::clamp(value, 1, kDecodeCodes) - 1;
        return true;
    }
    (void)index;
    return FormBinder::setValue(item, value, text, code_, context);
}

int CDecoCodeConfigView::getChoices(int item, ChoiceList& choices, int) {
    // The choices depend on the selected code, so they are fetched for code_.
    choices = data().itemChoices(item, code_);
    return static_cast<int>(choices.size());
}

FormBinder::SpinRange CDecoCodeConfigView::spinRange(int item) const {
    if (item == kItemDecodeNumber) return {1, 1, kDecodeCodes};
    return FormBinder::spinRange(item);
}

// A frame box waits for the frame before it.
void CDecoCodeConfigView::updateStates(int, bool) {
    FormWindow* w = window();
    if (!w) return;
    // f runs over frames 2 and 3; frame 1 is always open.
    for (int f = 1; f < 3; ++f) {
        const bool open = frameOpen(data(), kItemDecodeFrame1 + f, code_);
        w->setEnabled(kConfigFrameEdits[f], open);
        setFocusStop(kItemDecodeFrame1 + f, open);
    }
}

void CDecoCodeConfigView::afterCommit(int item) {
    // After the code number changes, the reload shows that code's fields; after a frame commit, it
    // shows any frames that were cleared.
    loadAll(0);
    // Picking a code changes no data, so only real edits are passed on, along with the code they
    // belong to.
    if (item != kItemDecodeNumber) notifyOthers(item, code_);
}

}  // namespace dlu
