/*
 * Builds the operator selectable tone window: a Tone Off check and a 16-row grid of decode and
 * encode tones. Cells are edited through a shared tone drop-down. beginCellEdit places that list
 * over the cell, and normaliseText turns typed numbers into a one-decimal form.
 */
#include "views/signaling/operator_tone_view.h"

#include "model/codecs.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

constexpr int kItemDecodeTone = 7424;
constexpr int kItemEncodeTone = 7425;
constexpr int kItemToneOff = 7426;
constexpr int kEntries = 16;

// clang-format off
constexpr FormRow kRows[] = {
    // item          control                        spin     label  input  help
    {kItemToneOff,   check(kToneOffCheck, 10037000), kNoSpin, {},    none,  69376},
    {kNoItem,        gridCtl(kOperatorToneGrid)},
    {kNoItem,        button(kCloseButton, kTextClose)},
    {kNoItem,        button(kHelpButton, kTextHelp), kNoSpin, {},    none,  kOperatorToneHelp},
};
// The hint has no control of its own; it attaches kOperatorToneList as a tone list, which
// setupToneLists then fills.
constexpr ControlHint kLayout[] = {
    {.control = -1, .dropDown = kOperatorToneList, .toneList = true},
};
// clang-format on


}  // namespace

const FormDefinition kOperatorToneForm = {
    .name = "operator selectable tone",
    .title = 10037002,
    .help = kOperatorToneHelp,
    .rows = kRows,
    .layout = kLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<COperatorSelectableTone1View>(d);
    },
};

COperatorSelectableTone1View::COperatorSelectableTone1View(CRadioData& data)
    : CToneGridForm(data) {}

void COperatorSelectableTone1View::buildDescriptors() {
    addRows(kRows);
    GridDescriptor g;
    g.control = kOperatorToneGrid;
    g.widths = {40, 160, 160};
    g.alignments = {kAlignCentre, kAlignCentre, kAlignCentre};
    g.items = {kItemDecodeTone, kItemEncodeTone};
    g.help = {69378, 69379};
    // The grid has one row per entry plus the heading row.
    g.rows = kEntries + 1;
    g.visibleRows = kEntries + 1;
    addGrid(std::move(g));
}

void COperatorSelectableTone1View::setupToneLists() {
    fillToneList(kOperatorToneList);
}

void COperatorSelectableTone1View::setupGrids() {
    const std::vector<std::string> headings = {getText(10001024), getText(10006006),
                                               getText(10006007)};
    std::vector<std::string> rows;
    for (int i = 1; i <= kEntries; ++i) rows.push_back(std::to_string(i));
    configureGrid(kOperatorToneGrid, &headings, &rows, true);
}

bool COperatorSelectableTone1View::beginCellEdit(int grid, int item, int, const std::string& text,
                                                 int) {
    if (item != kItemDecodeTone && item != kItemEncodeTone) return false;
    placeList(grid, kOperatorToneList, text, true);
    // The cell's text is blanked once the list has been placed over it with that text.
    if (GridControl* g = window()->grid(grid)) g->setCellText(g->row(), g->col(), "");
    return true;
}

// "100" is 100.0 Hz: a typed number of up to five characters gets one decimal.
void COperatorSelectableTone1View::normaliseText(int item, std::string& text) {
    if (item != kItemDecodeTone && item != kItemEncodeTone) return;
    // Empty text, the Off text, or anything longer than five characters is left unchanged.
    if (text.empty() || text == getText(kTextOff) || text.size() > 5) return;
    const char sep = decimalSeparator();
    const size_t dot = text.find_first_of(".,");
    if (text.find_first_not_of("0123456789.,") != std::string::npos) return;
    // "100" becomes "100" + separator + "0". "88,53" keeps one digit after the first separator and
    // becomes "88" + separator + "5". "88." becomes "88" + separator + "0".
    if (dot == std::string::npos) {
        text += sep;
        text += '0';
    } else {
        text = text.substr(0, dot) + sep + (dot + 1 < text.size() ? text.substr(dot + 1, 1) : "0");
    }
}

// Enter on Tone Off moves on as Tab does.
bool COperatorSelectableTone1View::onKeyDown(const WindowMessage& msg) {
    if (msg.key == kKeyEnter && msg.control == kToneOffCheck) {
        moveFocus(kItemToneOff, false);
        return true;
    }
    // Every other key is left to the default handling.
    return false;
}

}  // namespace dlu
