/*
 * Optional features window. It has four pages built from table rows, a fifth added on 5-tone
 * radios, an indicator matrix generated from kIndicators on page 2, and a numeric entry grid on
 * page 3. COptFeaturesView adapts the generic binder in several ways. Special texts typed by their
 * first letter map to the spins' top values, the time-out timer spin jumps to 1200, and the data
 * channel list follows the data zone. Enabled states follow the signaling option, PTT ID type,
 * proceed tone and key assignments. Each matrix row needs one of its key functions assigned to
 * some key. computeMask keeps mask_ (which matrix columns have any box checked) current and calls
 * indicatorsChanged.
 */
#include "views/settings/opt_features_view.h"

#include <algorithm>
#include <cctype>

#include "model/key_items.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"
#include "views/settings/number_choices.h"

namespace dlu {

namespace {

constexpr uint32_t kTextOn = 10001013;
constexpr uint32_t kTextNormal = 10001070;     // the loudest tone volume
constexpr uint32_t kTextMomentary = 10001069;  // horn alert signal 0
constexpr uint32_t kTextContinuous = 10001068; // horn alert signal 255
constexpr uint32_t kTextKeyed = 10010094;      // a numeric entry of 0

// The heading frame that opens page 4.
constexpr int kPage4Frame = 2066;

// clang-format off
constexpr FormRow kRows[] = {
    // item control                    spin    label (ctl, text)   input       help   page
    {kNoItem, {kOptTabs, kTabControl}},
    // Page 0.
    {512,  edit(1157),                 1164,   {1147, 10010002},   digits(4),  66560, 0},
    {513,  edit(1158),                 1165,   {1148, 10010003},   digits(2),  66561, 0},
    {533,  edit(1163),                 1169,   {1162, 10010033},   digits(2),  66562, 0},
    {534,  edit(1178),                 1179,   {1177, 10010034},   digits(2),  66563, 0},
    {514,  edit(1061),                 1166,   {1149, 10010004},   digits(1),  66564, 0},
    {515,  edit(1062),                 kList,  {1150, 10010005},   none,       66565, 0},
    {516,  edit(1063),                 kList,  {1151, 10010007},   none,       66566, 0},
    {545,  edit(kOptPasswordEdit),     kNoSpin, {1424, 10010062},  digits(6),  66596, 0},
    {528,  edit(1161),                 1168,   {1156, 10010038},   digits(4),  66567, 0, notFiveTone, kHeldHidden},
    {536,  edit(1189),                 1190,   {1188, 10010044},   digits(3),  66568, 0},
    {546,  edit(1422),                 1423,   {1421, 10010063},   digits(3),  66597, 0},
    {547,  edit(1433),                 kList,  {1432, 10010064},   none,       66598, 0},
    {610,  edit(1434),                 kList,  {1486, 10010075},   none,       66598, 0},
    {548,  edit(1431),                 kList,  {1430, 10010066},   none,       66600, 0},
    {549,  check(1426, 10010065),      kNoSpin, {},                none,       66601, 0},
    {550,  check(1427, 10010067),      kNoSpin, {},                none,       66608, 0},
    {551,  check(1428, 10010068),      kNoSpin, {},                none,       66609, 0},
    {520,  check(1155, 10010011),      kNoSpin, {},                none,       66572, 0},
    {kNoItem, frame(1435, 10010070),   kNoSpin, {},                none,       kNoHelp, 0},
    {553,  check(1436, 10010071),      kNoSpin, {},                none,       66611, 0},
    {560,  edit(1438),                 1439,   {1437, 10010072},   digits(2),  66612, 0},
    {561,  edit(1441),                 kList,  {1440, 10010073},   none,       66613, 0},
    {kNoItem, button(kOptDataPasswordButton, 10003047), kNoSpin, {}, none,     66583, 0},
    // Page 1.
    {kNoItem, frame(1444, 10010074),   kNoSpin, {},                none,       kNoHelp, 1},
    {539,  edit(1447),                 1448,   {1445, 10010055},   digits(2),  66584, 1},
    {540,  edit(1451),                 1452,   {1449, 10010056},   digits(2),  66585, 1},
    {541,  edit(1454),                 1455,   {1453, 10010057},   digits(2),  66592, 1},
    {542,  edit(1457),                 1458,   {1456, 10010058},   digits(2),  66593, 1},
    {543,  edit(1461),                 1462,   {1459, 10010059},   digits(2),  66594, 1},
    {544,  edit(1464),                 1465,   {1463, 10010061},   digits(2),  66595, 1},
    {kNoItem, frame(1468, 10010077),   kNoSpin, {},                none,       kNoHelp, 1},
    {562,  edit(1471),                 1472,   {1469, 10010078},   digits(2),  66615, 1},
    {563,  edit(1474),                 kList,  {1473, 10010079},   none,       66616, 1},
    {kNoItem, frame(1369, 10010031),   kNoSpin, {},                none,       kNoHelp, 1},
    {537,  check(1185, 10010045),      kNoSpin, {},                none,       66582, 1},
    {kNoItem, frame(1368, 10006024),   kNoSpin, {},                none,       kNoHelp, 1},
    {530,  edit(1184),                 kList,  {1183, 10010040},   none,       66579, 1},
    {5184, edit(1187),                 kNoSpin, {1186, 10010041},  dtmf(16),   66580, 1},
    {532,  edit(1219),                 kNoSpin, {1144, 10010042},  dtmf(16),   66581, 1},
    {kNoItem, frame(1478, 10010039),   kNoSpin, {},                none,       kNoHelp, 1},
    {564,  check(1479, 10010039),      kNoSpin, {},                none,       66617, 1},
    {565,  edit(1481),                 1482,   {1480, 10010081},   digits(4),  66624, 1},
    // Page 2: headings and the picture; the matrix rows follow from indicatorRows().
    {kNoItem, label(2096, 10010091),   kNoSpin, {},                none,       kNoHelp, 2},
    {kNoItem, label(2095, 10010092),   kNoSpin, {},                none,       kNoHelp, 2},
    {kNoItem, label(2094, 10010093),   kNoSpin, {},                none,       kNoHelp, 2},
    {kNoItem, {kOptIndicatorPicture, kPicture}, kNoSpin, {},       none,       kNoHelp, 2},
    // Page 3.
    {kNoItem, gridCtl(kOptNumericGrid), kNoSpin, {},               none,       66625, 3},
    // Every page.
    {kNoItem, button(kCloseButton, kTextClose)},
    {kNoItem, button(kHelpButton, kTextHelp), kNoSpin, {},         none,       65803},
    {kNoItem, combo(kSharedDropDown),  kNoSpin, {},                none,       kNoHelp, kAllPages, nullptr, kNoStop | kHeldHidden},
};

// Page 4, 5-tone radios only.
constexpr FormRow kFiveToneRows[] = {
    {kNoItem, frame(kPage4Frame, 10012075), kNoSpin, {},           none,       kNoHelp, 4},
    {6240, edit(1583),                 kNoSpin, {2067, 10012075},  hexNoF(8),  69933, 4},
    {kNoItem, frame(2070, 10012078),   kNoSpin, {},                none,       kNoHelp, 4},
    {6242, edit(2072),                 kList,  {2071, 10012079},   none,       69935, 4},
    {6243, edit(2074),                 kList,  {2073, 10012080},   none,       69936, 4},
    {kNoItem, frame(2075, 10012081),   kNoSpin, {},                none,       kNoHelp, 4},
    {6244, edit(2077),                 kList,  {2076, 10012079},   none,       69937, 4},
    {kNoItem, frame(2078, 10010097),   kNoSpin, {},                none,       kNoHelp, 4},
    {6262, edit(2080),                 kList,  {2079, 10012079},   none,       69952, 4},
};

// Each row gives three setting items, their three check box controls, the row's Clear All button
// control, the row caption text, and the key function text some key must carry for the row to be
// enabled (0: always enabled).
constexpr IndicatorRow kIndicators[] = {
    {{567, 568, 569}, {1504, 1512, 1513}, 4,  10012034, 10012058},  // Talk Around
    {{577, 578, 579}, {1505, 1514, 1521}, 5,  10012035, 0},         // Priority CH
    {{580, 581, 582}, {1506, 1515, 1522}, 6,  10012036, 0},         // CH-Del/Add
    {{583, 584, 585}, {1507, 1516, 1523}, 7,  10012037, 0},         // Zone-Del/Add
    {{592, 593, 594}, {1508, 1517, 1524}, 8,  10012038, 10012053},  // Scrambler
    {{595, 596, 597}, {1509, 1518, 1525}, 9,  10012039, 10012039},  // Horn Alert
    {{625, 626, 627}, {1528, 1529, 1530}, 12, 10012073, 10012065},  // Public Address
    {{598, 599, 600}, {1510, 1519, 1526}, 10, 10012040, 10012040},  // AUX
    {{601, 608, 609}, {1511, 1520, 1527}, 11, 10012041, 10012063},  // Lone Worker
    {{629, 630, 631}, {1531, 1532, 1533}, kOptOstClear, 10037002, 0},  // OST
    {{641, 642, 643}, {1535, 1536, 1537}, 13, 10012082, 10012082},  // External Speaker
};
// Help topics in the same order as kIndicators; indicatorFormRows indexes both arrays with one
// index, so the two must keep the same length and order.
constexpr int kIndicatorHelp[] = {66626, 66627, 66628, 66629, 66630, 66631,
                                  66640, 66632, 66633, kNoHelp, 66641};
// clang-format on

// The matrix as table rows: each function's three check boxes and its
// Clear All button.
const std::vector<FormRow>& indicatorFormRows() {
    // Built once on first use and kept, so the returned reference stays valid. It holds four rows
    // for each of the 11 functions, 44 rows in all.
    static const std::vector<FormRow> rows = [] {
        std::vector<FormRow> out;
        for (size_t i = 0; i < std::size(kIndicators); ++i) {
            const IndicatorRow& r = kIndicators[i];
            const int help = kIndicatorHelp[i];
            // Only the first check box of a row carries the row's caption; the other two have
            // none.
            out.push_back({r.items[0], check(r.checks[0], r.text), kNoSpin, {}, none, help, 2});
            out.push_back({r.items[1], check(r.checks[1], 0), kNoSpin, {}, none, help, 2});
            out.push_back({r.items[2], check(r.checks[2], 0), kNoSpin, {}, none, help, 2});
            out.push_back({kNoItem, button(r.clear, 10010096), kNoSpin, {}, none, help, 2});
        }
        return out;
    }();
    return rows;
}

// The edits that take a special text, and the texts: typing a text's first
// letter enters the whole text.
struct SpecialTexts {
    int item;
    // Up to two texts per item; 0 marks an unused slot.
    uint32_t texts[2];
};
constexpr SpecialTexts kSpecialTexts[] = {
    {513, {kTextSwitchOff, 0}}, {533, {kTextSwitchOff, 0}}, {534, {kTextSwitchOff, 0}},
    {546, {kTextSwitchOff, 0}}, {560, {kTextMomentary, kTextContinuous}},
    // The tone volumes show Off at 0 and Normal above 31.
    {539, {kTextSwitchOff, kTextNormal}}, {540, {kTextSwitchOff, kTextNormal}},
    {541, {kTextSwitchOff, kTextNormal}}, {542, {kTextSwitchOff, kTextNormal}},
    {543, {kTextSwitchOff, kTextNormal}}, {544, {kTextSwitchOff, kTextNormal}},
};
// Linear lookup; nullptr for an item with no special texts.
const SpecialTexts* specialTexts(int item) {
    for (const SpecialTexts& s : kSpecialTexts)
        if (s.item == item) return &s;
    return nullptr;
}

// The tone volumes: their spin reaches "Normal" one step above 31.
bool toneVolume(int item) {
    // Items 539 to 544.
    return item == 539 || (item >= 540 && item <= 544);
}
constexpr int kVolumeTop = 32;  // the spin's value for "Normal"
constexpr int kHornTop = 31;    // the spin's value for "Continuous"

// The timer spins from 15 to 600 in steps of 15; 1200 is reached only through onSpin.
constexpr int kTotStep = 15, kTotMax = 600, kTotLong = 1200;

// The horn alert frame ends with its mode; the Data Password button stands below it.
constexpr ControlHint kLayout[] = {{.control = 1441, .endsGroup = true}};

}  // namespace

// A span over the static table.
std::span<const IndicatorRow> indicatorRows() {
    return kIndicators;
}

// Only kRows is the form's table; buildDescriptors adds the matrix and the 5-tone rows when the
// binder starts.
const FormDefinition kOptFeaturesForm = {
    .name = "optional features",
    .title = 10010001,
    .help = 65803,
    .rows = kRows,
    .layout = kLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<COptFeaturesView>(d);
    },
};

COptFeaturesView::COptFeaturesView(CRadioData& data) : FormBinder(data) {}

void COptFeaturesView::buildDescriptors() {
    // The order is the main rows, the matrix rows, then page 4 only on a 5-tone radio.
    addRows(kRows);
    addRows(indicatorFormRows());
    if (data().signalingOption() == kSignalingFiveTone) addRows(kFiveToneRows);
    GridDescriptor g;
    g.control = kOptNumericGrid;
    g.widths = {40, 160};
    g.alignments = {kAlignCentre, kAlignCentre};
    g.items = {kItemNumericEntry};
    g.help = {66625};
    // 17 rows, all visible, though only indices 0 to 15 count as in use and setupGrids names 16 of
    // them.
    g.rows = 17;
    g.visibleRows = 17;
    addGrid(std::move(g));
}

std::string COptFeaturesView::getText(uint32_t id) {
    std::string text;
    // numberText IDs show as their number, so the data channel choices from zoneChannelChoices
    // read as channel numbers.
    if (numberTextOf(id, text)) return text;
    return FormBinder::getText(id);
}

// The loudest tone volume and the continuous horn signal are one step
// above the numbers on their spins; the window's value says so.
bool COptFeaturesView::getValue(int item, int& value, std::string& text, int index, int context) {
    // A failed lookup is passed straight through.
    if (!FormBinder::getValue(item, value, text, index, context)) return false;
    // A stored tone volume above 31 reads as 32, the spin's top, which the window shows as Normal.
    if (toneVolume(item) && value > 31) value = kVolumeTop;
    // A horn signal above 30, such as the 255 of Continuous, reads as 31.
    if (item == 560 && value > 30) value = kHornTop;
    return true;
}

int COptFeaturesView::getChoices(int item, ChoiceList& choices, int context) {
    if (item == kItemDataChannel) {
        // The data zone's value picks the list. Zone 0 or a zone past the last gives only the
        // leading Off choice, worth 0.
        choices = zoneChannelChoices(data(), data().getItem(kItemDataZone).value, {0, kTextOff});
        return static_cast<int>(choices.size());
    }
    return FormBinder::getChoices(item, choices, context);
}

bool COptFeaturesView::parseText(int item, const std::string& text, int& value) {
    // Only the exact Normal or Continuous text maps to the top value; any other text returns false
    // and is not parsed here.
    if (toneVolume(item) && text == getText(kTextNormal)) {
        value = kVolumeTop;
        return true;
    }
    if (item == 560 && text == getText(kTextContinuous)) {
        value = kHornTop;
        return true;
    }
    return false;
}

void COptFeaturesView::normaliseText(int item, std::string& text) {
    const SpecialTexts* s = specialTexts(item);
    // Only a single typed character expands. It is compared case-insensitively with each text's
    // first letter, in table order, and the first match replaces it. Without a match the character
    // stays.
    if (!s || text.size() != 1) return;
    const int typed = std::toupper(static_cast<unsigned char>(text[0]));
    for (uint32_t id : s->texts) {
        // An unused slot (0) gives an empty string and never matches.
        const std::string whole = id ? getText(id) : "";
        if (!whole.empty() && std::toupper(static_cast<unsigned char>(whole[0])) == typed) {
            text = whole;
            return;
        }
    }
}

void COptFeaturesView::beforeStart() {
    if (window()) window()->setCaption(getText(kOptFeaturesForm.title));
}

void COptFeaturesView::setupTabs() {
    // Four tabs are always added; the fifth matches the page 4 rows that buildDescriptors adds
    // only for 5-tone radios.
    for (uint32_t id : {10010051u, 10010052u, 10010053u, 10012053u})
        window()->addTab(kOptTabs, getText(id));
    if (data().signalingOption() == kSignalingFiveTone)
        window()->addTab(kOptTabs, getText(10028001));
}

// The special-text edits take digits and the first letters of their texts.
// An edit's length limit leaves room for the texts it shows: "Off" in a
// two-digit box, "Normal" in a tone volume's.
void COptFeaturesView::setupInputs() {
    // The limit is the row's own input limit or the longest of its texts, whichever is larger. For
    // example, digits(2) with a three-letter text gives 3.
    auto limitFor = [&](const FormRow& row, std::initializer_list<uint32_t> texts) {
        size_t limit = row.input.limit;
        for (uint32_t id : texts)
            if (id) limit = std::max(limit, getText(id).size());
        return static_cast<int>(limit);
    };
    // Only kRows is scanned; every item in kSpecialTexts is there.
    for (const FormRow& row : kRows) {
        if (const SpecialTexts* s = specialTexts(row.item)) {
            std::vector<std::string> texts;
            for (uint32_t id : s->texts)
                if (id) texts.push_back(getText(id));
            // The input kind and limit are set before the strings the edit accepts.
            window()->setInputKind(row.control.id, 14, limitFor(row, {s->texts[0], s->texts[1]}));
            window()->setInputStrings(row.control.id, texts);
        }
    }
}

// What the signaling option leaves out on page 0.
void COptFeaturesView::setupExtra1() {
    const bool five = data().signalingOption() == kSignalingFiveTone;
    // On a 5-tone radio, item 536 with its label, edit and spin, and check box 549, are disabled
    // and lose their focus stops.
    enable(536, {1188, 1189, 1190}, !five);
    enable(549, {1426}, !five);
}

void COptFeaturesView::setupGrids() {
    std::vector<std::string> headings = {getText(10010095), getText(10010054)};
    std::vector<std::string> rows;
    for (int i = 1; i <= 16; ++i) rows.push_back(std::to_string(i));
    // Row headings are "1" to "16".
    configureGrid(kOptNumericGrid, &headings, &rows, true);
    // The cell editor gets the same input kind and limit again whenever a cell edit begins.
    window()->setInputKind(kCellEditor, 16, 4);
}

void COptFeaturesView::enable(int item, std::initializer_list<int> controls, bool on) {
    // With no window the controls are untouched, but the focus stop is still set.
    if (FormWindow* w = window())
        for (int id : controls) w->setEnabled(id, on);
    // kNoItem changes controls only, as the Clear All buttons have no item.
    if (item != kNoItem) setFocusStop(item, on);
}

bool COptFeaturesView::indicatorRowEnabled(const IndicatorRow& row) const {
    // Rows with no key requirement are always enabled.
    if (row.needsKey == 0) return true;
    // The wanted text is compared with the text of each key assignment; any one key carrying it,
    // with a valid value, enables the row.
    const std::string wanted = tx(row.needsKey);
    for (int key : {kItemKeyLeftUp, kItemKeyLeftDown, kItemKeyRightUp, kItemKeyRightDown, kItemKeyS,
                    kItemKeyA, kItemKeyB, kItemKeyC, kItemKeyTriangle, kItemKeyPadOperation}) {
        const ItemValue v = data().getItem(key);
        if (v.ok && v.text == wanted) return true;
    }
    return false;
}

void COptFeaturesView::updateStates(int item, bool loading) {
    FormWindow* w = window();
    if (!w) return;
    CRadioData& d = data();
    const int option = d.signalingOption();
    // Only a load shows or hides the mute hold time label, edit and spin; they are visible unless
    // the option is 3.
    if (loading) {
        // Mute hold time is no setting of a 5-tone radio.
        for (int id : {1156, 1161, 1168}) w->setVisible(id, option != 3);
    }
    if (loading || item == kItemDataZone) {
        // The zone counts as off when its text equals the Off text.
        const bool off = d.getItem(kItemDataZone).text == getText(kTextOff);
        // A channel the zone does not hold shows no entry of the list.
        const int channel = d.getItem(kItemDataChannel).value;
        ChoiceList offered;
        getChoices(kItemDataChannel, offered, 0);
        const bool listed = std::any_of(offered.begin(), offered.end(),
                                        [&](const Choice& c) { return c.value == channel; });
        // A channel is reset to 0 when the zone is off or its list lacks the channel; a channel
        // already at 0 is left alone. For example, channel 5 in a zone without channel 5 becomes
        // 0.
        if (channel != 0 && (off || !listed)) d.setItem(kItemDataChannel, 0);
        enable(kItemDataChannel, {1434}, !off);
    }
    if (loading || item == kItemPttIdType) {
        const int type = d.getItem(kItemPttIdType).value;
        // Option 3 disables both ID edits; option 2 enables them unless the type is 2; any other
        // option enables them unless the type is 1.
        const bool ids = option == 3 ? false : option == 2 ? type != 2 : type != 1;
        enable(5184, {1186, 1187}, ids);
        enable(532, {1144, 1219}, ids);
        // Under option 3 the PTT ID type itself is disabled as well.
        if (option == 3) enable(kItemPttIdType, {1183, 1184}, false);
    }
    if (loading || item == kItemProceedTone) {
        const bool on = d.getItem(kItemProceedTone).text == getText(kTextOn);
        // Item 565 and its controls are enabled only while the proceed tone reads On.
        enable(565, {1480, 1481, 1482}, on);
    }
    if (option == 3 && (loading || item == 6262)) {
        // Auto transmit follows the second accessory channel's type.
        const ItemValue type = d.getItem(7175, 1);
        // When the accessory setting gives no valid value, the byte read from the radio data is
        // used instead. Only the value 2 enables auto transmit.
        const int value = type.ok ? type.value : d.readByte(0x1D32);
        enable(6262, {2079, 2080}, value == 2);
    }
    if (loading) {
        // Each matrix row is enabled or disabled as a whole, its Clear All button included, and
        // the mask is recomputed after.
        for (const IndicatorRow& r : kIndicators) {
            const bool on = indicatorRowEnabled(r);
            for (int i = 0; i < 3; ++i) enable(r.items[i], {r.checks[i]}, on);
            enable(kNoItem, {r.clear}, on);
        }
        computeMask();
    }
}

void COptFeaturesView::computeMask() {
    // Bit i is set when any row's item in column i is nonzero. For example, only Scrambler's
    // second box checked gives mask_ = 2.
    mask_ = 0;
    for (const IndicatorRow& r : kIndicators)
        for (int i = 0; i < 3; ++i)
            if (data().getItem(r.items[i]).value) mask_ |= 1 << i;
    // The callback runs only when it is set, after every recomputation.
    if (indicatorsChanged) indicatorsChanged();
}

FormBinder::SpinRange COptFeaturesView::spinRange(int item) const {
    // The timer steps by 15 from 15 to 600; tone volumes run from 0 to 32 and the horn signal from
    // 0 to 31, by 1.
    if (item == kItemTimeOutTimer) return {kTotStep, kTotStep, kTotMax};
    if (toneVolume(item)) return {1, 0, kVolumeTop};
    if (item == 560) return {1, 0, kHornTop};
    return FormBinder::spinRange(item);
}

// The time-out timer's spin leaves its steps for 1200 s after 600 going up
// and before 15 going down: ..., 585, 600, 1200, 15, 30, ...
bool COptFeaturesView::onSpin(int item, int delta) {
    // Any other item uses the default spin.
    if (item != kItemTimeOutTimer || !window()) return false;
    const ControlDescriptor* d = findByItem(item);
    const int v = digitValue(window()->text(d->control));
    // Only a negative step at 600 or a positive step at 15 jumps to 1200; every other step falls
    // to the default spin.
    if (!((v == kTotMax && delta < 0) || (v == kTotStep && delta > 0))) return false;
    // After the store, the value is read back through getValue so the edit shows the window's own
    // text for it.
    setValue(item, kTotLong, std::to_string(kTotLong), -1, 0);
    int value = 0;
    std::string text;
    getValue(item, value, text, -1, 0);
    window()->setText(d->control, text);
    window()->selectAllText(d->control);
    return true;
}

void COptFeaturesView::afterCommit(int item) {
    // A zone or PTT ID type change reloads every value of the window.
    if (item == kItemDataZone || item == kItemPttIdType) loadAll(0);
    // Committing any matrix item recomputes the mask.
    for (const IndicatorRow& r : kIndicators)
        if (std::find(std::begin(r.items), std::end(r.items), item) != std::end(r.items))
            computeMask();
}

void COptFeaturesView::clearIndicatorRow(int clearControl) {
    for (const IndicatorRow& r : kIndicators) {
        if (r.clear != clearControl) continue;
        // Every row with a matching Clear All control has its three items stored as 0 and its
        // boxes unchecked.
        for (int item : r.items) data().setItem(item, 0);
        if (FormWindow* w = window()) {
            for (int id : r.checks) w->setChecked(id, 0);
        }
    }
    // The mask is recomputed even when no row matched, as happens for Close and Help clicks passed
    // on by buttonClicked.
    computeMask();
}

void COptFeaturesView::buttonClicked(int control) {
    if (control == kOptDataPasswordButton) {
        if (host()) host()->runCommand(kCmdDataPassword);
        return;
    }
    // Any other button is treated as a possible Clear All button.
    clearIndicatorRow(control);
}

// A data zone needs its data channel.
bool COptFeaturesView::validate() {
    // When validation fails, a stop message is shown and false is returned.
    if (data().getItem(kItemDataZone).value != 0 && data().getItem(kItemDataChannel).value == 0) {
        message.set(10008072, 10001029, kMsgIconStop);
        showMessage();
        return false;
    }
    return true;
}

bool COptFeaturesView::isRowInUse(int /*grid*/, int index) {
    // Only rows 0 to 15 are in use, whatever the grid.
    return index >= 0 && index < 16;
}

bool COptFeaturesView::beginCellEdit(int grid, int item, int /*value*/, const std::string& text,
                                     int /*context*/) {
    // Only the numeric entry cells open the editor, which gets its input kind and limit reset
    // first.
    if (item != kItemNumericEntry || !window()) return false;
    window()->setInputKind(kCellEditor, 16, 4);
    placeEditor(grid, kCellEditor, text, true);
    return true;
}

bool COptFeaturesView::nextCell(int /*grid*/, int& row, int& col, int direction, bool /*skip*/,
                                bool /*rules*/) {
    // Movement is stepped within 16 rows.
    return nextCellStep(row, col, direction, 16, 1, 1, 1);
}

}  // namespace dlu
