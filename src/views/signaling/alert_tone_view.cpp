/*
 * Defines the special alert tone form. It has one tab per pattern, each with a repeat count, a
 * pause and sixteen frequency/length step pairs, plus an overview panel of cells bound to the same
 * items. Values are read and written at the current pattern unless an index is given, so every tab
 * uses the same rows. Commits go through CTableForm; afterCommit and loadAll refresh the overview
 * through showCustom2, and paint records each cell's colour for cellColour and forwards it to
 * paintCell. The exported alert* functions look controls up in kRows, so window code need not
 * repeat the ids.
 */
#include "views/signaling/alert_tone_view.h"

#include <cctype>

#include "forms/form_row.h"
#include "model/alert_tones.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr uint32_t kTextCaption = 10027001;
constexpr uint32_t kTextRepeat = 10027004;
constexpr uint32_t kTextPause = 10027005;
constexpr uint32_t kTextFrequency = 10027022;
constexpr uint32_t kTextLength = 10027023;
constexpr uint32_t kTextStepOff = 10027024;
constexpr uint32_t kTextContinuous = 10027025;
constexpr uint32_t kTextOverview = 10027026;
constexpr uint32_t kTextAlertTest = 10027028;
// One name per pattern in tab order, so the tab index is the pattern index.
constexpr uint32_t kPatternNames[kAlertPatternCount] = {10027002, 10027003, 10027032, 10027033,
                                                        10027034, 10027035, 10027036, 10027037};
constexpr int kWindowHelp = 65808;
constexpr int kFrequencyHelp = 67842;
constexpr int kLengthHelp = 67843;

// Rows built with these carry the kinds kTabControl and kCustomText2, which controlOf matches on.
constexpr Ctl tabStrip(int id) { return {id, kTabControl}; }
constexpr Ctl panelCell(int id) { return {id, kCustomText2}; }

// The repeat and pause labels take the free numbers 1296 and 1299 beside their edits.
// clang-format off
constexpr FormRow kRows[] = {
    // item  control         spin  label              input      help
    {kNoItem, tabStrip(kAlertTabStrip)},
    {5888, edit(kAlertRepeatEdit), 1298, {1296, kTextRepeat}, digits(3), 67840},
    {5889, edit(kAlertPauseEdit),  1301, {1299, kTextPause},  digits(3), 67841},
    {kNoItem, label(1302, kTextFrequency)},
    {kNoItem, label(1303, kTextLength)},
    {kNoItem, label(1306, kTextFrequency)},
    {kNoItem, label(1307, kTextLength)},
    {5890, edit(1304), 1061, {1308, 10027006}, digits(4), kFrequencyHelp},
    {5891, edit(1309), 1062, {},             digits(4), kLengthHelp},
    {5892, edit(1305), 1063, {1310, 10027007}, digits(4), kFrequencyHelp},
    {5893, edit(1311), 1064, {},             digits(4), kLengthHelp},
    {5894, edit(1313), 1065, {1312, 10027008}, digits(4), kFrequencyHelp},
    {5895, edit(1314), 1066, {},             digits(4), kLengthHelp},
    {5896, edit(1316), 1067, {1315, 10027009}, digits(4), kFrequencyHelp},
    {5897, edit(1317), 1068, {},             digits(4), kLengthHelp},
    {5898, edit(1319), 1069, {1318, 10027010}, digits(4), kFrequencyHelp},
    {5899, edit(1320), 1070, {},             digits(4), kLengthHelp},
    {5900, edit(1322), 1071, {1321, 10027011}, digits(4), kFrequencyHelp},
    {5901, edit(1323), 1072, {},             digits(4), kLengthHelp},
    {5902, edit(1325), 1073, {1324, 10027012}, digits(4), kFrequencyHelp},
    {5903, edit(1326), 1074, {},             digits(4), kLengthHelp},
    {5904, edit(1328), 1075, {1327, 10027013}, digits(4), kFrequencyHelp},
    {5905, edit(1329), 1076, {},             digits(4), kLengthHelp},
    {5906, edit(1331), 1077, {1330, 10027014}, digits(4), kFrequencyHelp},
    {5907, edit(1332), 1078, {},             digits(4), kLengthHelp},
    {5908, edit(1334), 1079, {1333, 10027015}, digits(4), kFrequencyHelp},
    {5909, edit(1335), 1080, {},             digits(4), kLengthHelp},
    {5910, edit(1337), 1081, {1336, 10027016}, digits(4), kFrequencyHelp},
    {5911, edit(1338), 1082, {},             digits(4), kLengthHelp},
    {5912, edit(1340), 1083, {1339, 10027017}, digits(4), kFrequencyHelp},
    {5913, edit(1341), 1084, {},             digits(4), kLengthHelp},
    {5914, edit(1343), 1085, {1342, 10027018}, digits(4), kFrequencyHelp},
    {5915, edit(1344), 1086, {},             digits(4), kLengthHelp},
    {5916, edit(1346), 1087, {1345, 10027019}, digits(4), kFrequencyHelp},
    {5917, edit(1347), 1088, {},             digits(4), kLengthHelp},
    {5918, edit(1349), 1089, {1348, 10027020}, digits(4), kFrequencyHelp},
    {5919, edit(1350), 1090, {},             digits(4), kLengthHelp},
    {5920, edit(1352), 1091, {1351, 10027021}, digits(4), kFrequencyHelp},
    {5921, edit(1353), 1092, {},             digits(4), kLengthHelp},
    {kNoItem, button(kAlertTestButton, kTextAlertTest), kNoSpin, {}, none, 67844},
    // The overview: cells bound to the same items, filled by showCustom2.
    {kNoItem, label(1354, kTextOverview)},
    {kNoItem, label(1355, kTextFrequency)},
    {kNoItem, label(1356, kTextLength)},
    {5890, panelCell(1362)},
    {5892, panelCell(1363)},
    {5894, panelCell(1364)},
    {5896, panelCell(1365)},
    {5898, panelCell(1366)},
    {5900, panelCell(1367)},
    {5902, panelCell(1368)},
    {5904, panelCell(1369)},
    {5906, panelCell(1378)},
    {5908, panelCell(1379)},
    {5910, panelCell(1380)},
    {5912, panelCell(1381)},
    {5914, panelCell(1382)},
    {5916, panelCell(1383)},
    {5918, panelCell(1384)},
    {5920, panelCell(1385)},
    {5891, panelCell(1370)},
    {5893, panelCell(1371)},
    {5895, panelCell(1372)},
    {5897, panelCell(1373)},
    {5899, panelCell(1374)},
    {5901, panelCell(1375)},
    {5903, panelCell(1376)},
    {5905, panelCell(1377)},
    {5907, panelCell(1386)},
    {5909, panelCell(1387)},
    {5911, panelCell(1388)},
    {5913, panelCell(1389)},
    {5915, panelCell(1390)},
    {5917, panelCell(1391)},
    {5919, panelCell(1392)},
    {5921, panelCell(1393)},
    {5888, panelCell(kAlertRepeatCell), kNoSpin, {1394, kTextRepeat}},
    {5889, panelCell(kAlertPauseCell),  kNoSpin, {1396, kTextPause}},
    {kNoItem, button(kCloseButton, kTextClose)},
    {kNoItem, button(kHelpButton, kTextHelp), kNoSpin, {}, none, kWindowHelp},
};
// clang-format on

// The control of the first row of `kind` for `item`.
int controlOf(int item, int kind) {
    // Each step item appears twice, as an edit and as an overview cell, so the kind picks which
    // one; the first match wins, and 0 means none.
    for (const FormRow& r : kRows)
        if (r.item == item && r.control.kind == kind) return r.control.id;
    return 0;
}
int spinOf(int item) {
    // The spin belongs to the item's edit row; 0 if the item has none.
    for (const FormRow& r : kRows)
        if (r.item == item && r.control.kind == kEdit) return r.spin;
    return 0;
}
int labelOf(int item) {
    // Only frequency edits carry a step label; length edits give 0, which is why alertStepLabel
    // asks with the frequency item.
    for (const FormRow& r : kRows)
        if (r.item == item && r.control.kind == kEdit) return r.label.control;
    return 0;
}

std::string upper(std::string s) {
    // The char is cast to unsigned char first, because std::toupper takes only values an unsigned
    // char can hold, or EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Each lookup scans kRows from the top, so it finds the same control the form made for that item.
int alertFrequencyEdit(int step) { return controlOf(alertFrequencyItem(step), kEdit); }
int alertLengthEdit(int step) { return controlOf(alertLengthItem(step), kEdit); }
int alertFrequencySpin(int step) { return spinOf(alertFrequencyItem(step)); }
int alertLengthSpin(int step) { return spinOf(alertLengthItem(step)); }
int alertStepLabel(int step) { return labelOf(alertFrequencyItem(step)); }
int alertFrequencyCell(int step) { return controlOf(alertFrequencyItem(step), kCustomText2); }
int alertLengthCell(int step) { return controlOf(alertLengthItem(step), kCustomText2); }

const FormDefinition kSpecialAlertToneForm = {
    .name = "special alert tone",
    .title = kTextCaption,
    .help = kWindowHelp,
    .rows = kRows,
    .makeBinder = [](CRadioData& d, const FormDefinition& definition) -> std::unique_ptr<FormBinder> {
        // The binder also receives the definition it was made from.
        return std::make_unique<CSplAlertToneView>(d, definition);
    },
};

void CSplAlertToneView::selectPattern(int pattern) {
    // Out-of-range patterns are ignored; otherwise the tab strip switches to that page.
    if (pattern < 0 || pattern >= kAlertPatternCount) return;
    switchPage(pattern, kAlertTabStrip, 0);
}

bool CSplAlertToneView::getValue(int item, int& value, std::string& text, int index, int context) {
    // Index -1 reads at the current pattern.
    return CTableForm::getValue(item, value, text, index < 0 ? pattern() : index, context);
}

bool CSplAlertToneView::setValue(int item, int value, const std::string& text, int index,
                                 int context) {
    // Index -1 writes at the current pattern as well.
    const int at = index < 0 ? pattern() : index;
    // A spin step wraps through off at both ends of the tone range.
    if (isAlertFrequencyItem(item) && !valueTyped()) {
        // Only steps from the spin are mapped: the stored value divided by 10 and the new value go
        // to alertFrequencyByte, and its result is multiplied back by 10; e.g. a stored 1230 is
        // passed as 123. Typed values pass unchanged.
        const int stored = data().getItem(item, at).value / 10;
        value = alertFrequencyByte(static_cast<uint8_t>(stored), value, true) * 10;
    }
    return CTableForm::setValue(item, value, text, at, context);
}

std::string CSplAlertToneView::itemCaption(int item) const {
    // Both items of a step take the frequency item's caption plus the Frequency or Length text,
    // because length rows have no label of their own.
    for (int k = 0; k < kAlertStepCount; ++k)
        if (item == alertFrequencyItem(k) || item == alertLengthItem(k))
            return CTableForm::itemCaption(alertFrequencyItem(k)) + " " +
                   tx(item == alertFrequencyItem(k) ? kTextFrequency : kTextLength);
    return CTableForm::itemCaption(item);
}

void CSplAlertToneView::setupTabs() {
    if (!window()) return;
    // Tabs are added in kPatternNames order, which is the order selectPattern indexes.
    for (uint32_t name : kPatternNames) window()->addTab(kAlertTabStrip, getText(name));
}

void CSplAlertToneView::showCustom2(int control, const std::string& text) {
    if (!window()) return;
    std::string shown = text;
    // The step-off text and "0" show blank in every cell but the pause cell, so a pause of 0 still
    // reads "0" while an Off step shows empty.
    if (control != kAlertPauseCell && (text == getText(kTextStepOff) || text == "0")) shown.clear();
    window()->setText(control, shown);
    const ControlDescriptor* d = findByControl(control);
    const bool frequency = d && isAlertFrequencyItem(d->item);
    // Frequency cells that show a value turn red; every other cell, and any blank one, gets button
    // face.
    paint(control, frequency && !shown.empty() ? CellColour::Red : CellColour::ButtonFace);
}

int CSplAlertToneView::cellOfItem(int item) {
    // 0 when the item has no overview cell, which paint then ignores.
    return controlOf(item, kCustomText2);
}

void CSplAlertToneView::onInputFocus(int control) {
    // The overview cell of the focused edit turns green while it is edited.
    const ControlDescriptor* d = findByControl(control);
    if (d && d->kind == kEdit) paint(cellOfItem(d->item), CellColour::Green);
}

bool CSplAlertToneView::onSpin(int item, int /*delta*/) {
    // The spun item is noted so that the commit that follows can be told apart from one made by
    // typing.
    spinning_ = item;
    return false;  // the framework steps it
}

void CSplAlertToneView::afterCommit(int item) {
    const int cell = cellOfItem(item);
    // A spin commit refreshes only its own cell and keeps it green; any other commit reloads the
    // whole overview.
    if (spinning_ == item) {
        // The overview follows the spin at once; the cell stays the one being edited.
        spinning_ = 0;
        int value = 0;
        std::string text;
        getValue(item, value, text, -1, 0);
        showCustom2(cell, text);
        paint(cell, CellColour::Green);
        return;
    }
    loadAll(0);
    // After a reload the repeat and pause cells go back to button face.
    if (cell == kAlertRepeatCell || cell == kAlertPauseCell) paint(cell, CellColour::ButtonFace);
}

bool CSplAlertToneView::onKeyDown(const WindowMessage& msg) {
    if (msg.key != kKeyEnter) return false;
    const ControlDescriptor* d = findByControl(msg.control);
    if (!d || d->kind != kEdit) return false;
    // Enter moves on as Tab does; the lost focus commits.
    moveFocus(d->item, msg.shift);
    return true;
}

void CSplAlertToneView::buttonClicked(int control) {
    // The test opens for the current pattern, and only when a callback is set.
    if (control == kAlertTestButton && openAlertTest) openAlertTest(pattern());
}

std::optional<std::string> CSplAlertToneView::letterText(int control, int character) {
    const ControlDescriptor* d = findByControl(control);
    if (!d || d->kind != kEdit) return std::nullopt;
    uint32_t textId = 0;
    if (isAlertFrequencyItem(d->item)) textId = kTextStepOff;
    if (d->item == kItemAlertRepeat) textId = kTextContinuous;
    // Only frequency edits (the step-off text) and the repeat edit (the continuous text) take a
    // letter, and only printable ASCII from 0x21 to 0x7E.
    if (!textId || character <= ' ' || character > 0x7E) return std::nullopt;
    const std::string text = getText(textId);
    // The first letter is compared without case, and the whole text is returned; e.g. with a
    // step-off text beginning "O", typing 'o' in a frequency edit gives that text.
    if (text.empty() || upper(text.substr(0, 1)) != upper(std::string(1, static_cast<char>(character))))
        return std::nullopt;
    return text;
}

CellColour CSplAlertToneView::cellColour(int control) const {
    auto it = colours_.find(control);
    // A cell that has never been painted reads as button face.
    return it == colours_.end() ? CellColour::ButtonFace : it->second;
}

void CSplAlertToneView::paint(int control, CellColour colour) {
    if (control == 0) return;
    // The colour is recorded even when no paintCell callback is set, so cellColour stays right.
    colours_[control] = colour;
    if (paintCell) paintCell(control, colour);
}

}  // namespace dlu
