/*
 * Defines the scan information form and its binder. buildDescriptors puts together the fixed rows,
 * one of two off-hook scan rows chosen by radio type, and the voting rows on radio types with
 * voting. The binder turns look-back times, stored in hundredths, into text with two decimals and
 * back. Vote levels are shown as "-N", or as an Off text for 0. updateStates enables controls
 * according to the priority setting, the priority zone and the vote levels, and onSpin and
 * afterCommit reload the form so dependent controls, choices and spin ranges follow each change.
 */
#include "views/settings/scan_info_view.h"

#include <cstdio>

#include "model/codecs.h"
#include "model/radio_data.h"
#include "model/scan_items.h"
#include "views/settings/number_choices.h"

namespace dlu {

namespace {

constexpr uint32_t kTextOffLevel = 10001014;  // a vote level of 0
// This value stands for Off both in the priority zone and in the priority channel.
constexpr int kOffZone = 255;
// Vote levels spin in steps of 5 from 80 to 120; 0 stands for Off.
constexpr int kLevelMin = 80, kLevelMax = 120, kLevelStep = 5;

// clang-format off
constexpr FormRow kRows[] = {
    // item                control      spin           label (ctl, text)  input         help   page
    {kNoItem,              {kScanTabs, kTabControl}},
    {kItemPriority,        edit(1059),  listAt(kScanList), {1181, 10013009}, none,       67072, 0},
    {kItemPriorityZone,    edit(1583),  listAt(kScanList), {1822, 10013014}, none,       67079, 0},
    {kItemPriorityChannel, edit(1588),  listAt(kScanList), {1486, 10010075}, none,       67079, 0},
    {kItemRevertChannel,   edit(1060),  listAt(kScanList), {1191, 10013006}, none,       67076, 0},
    {1029,                 edit(1196),  1199,          {1192, 10013011},  digits(3),    67077, 0},
    {1030,                 edit(1197),  1200,          {1193, 10013012},  digits(3),    67078, 0},
    {kItemLookBackA,       edit(1184),  1185,          {1189, 10013004},  decimal(4),   67074, 0},
    {kItemLookBackB,       edit(1195),  1198,          {1190, 10013005},  decimal(4),   67075, 0},
    {kItemScanTypeSetting, edit(1802),  listAt(kScanList), {1803, 10013015}, none,       67080, 0},
    {1034,                 check(1804, 10013016), kNoSpin, {},            none,         67081, 0},
    {kNoItem,              button(kCloseButton, kTextClose)},
    {kNoItem,              button(kHelpButton, kTextHelp), kNoSpin, {},   none,         65805},
    {kNoItem,              combo(kScanList), kNoSpin,  {},                none,         kNoHelp, kAllPages, nullptr, kNoStop | kHeldHidden},
};
// Off-hook scan stands on every page; its caption and help follow the radio type.
constexpr FormRow kOffHookScan[] = {
    {1035, check(1805, 10013017), kNoSpin, {}, none, 67088},
};
constexpr FormRow kOffHookScanVoting[] = {
    {1035, check(1805, 10013023), kNoSpin, {}, none, 67094},
};
constexpr FormRow kVotingRows[] = {
    {1036,                 edit(1806),  1061,          {1807, 10013018},  digits(4),    67089, 1},
    {1037,                 edit(1808),  1062,          {1809, 10013019},  digits(4),    67090, 1},
    {kNoItem,              frame(1810, 10013013), kNoSpin, {},            none,         kNoHelp, 1},
    {1038,                 edit(1811),  1580,          {1812, 10013020},  digits(4),    67091, 1},
    {kItemQuickVoteLevel,  edit(1814),  1815,          {1813, 10013021},  {12, 4},      67092, 1},
    {kItemStandardVoteLevel, edit(1816), 1818,         {1817, 10013022},  {12, 4},      67093, 1},
};
// clang-format on

constexpr ControlHint kLayout[] = {
    {.control = 1059, .width = 150}, {.control = 1583, .width = 150},
    {.control = 1588, .width = 150}, {.control = 1060, .width = 150},
    {.control = 1802, .width = 150}, {.control = 1818, .endsGroup = true},
};

// Types 0, 3, 5 and 6 get the first off-hook row; every other type gets kOffHookScanVoting. For
// types 0 to 7 this set is the complement of hasVoting.
bool offHookScanCaption(const CRadioData& d) {
    const int type = d.radioType();
    return type == 0 || type == 3 || type == 5 || type == 6;
}

bool levelItem(int item) {
    return item == kItemQuickVoteLevel || item == kItemStandardVoteLevel;
}

}  // namespace

bool hasVoting(const CRadioData& d) {
    const int type = d.radioType();
    return type == 1 || type == 2 || type == 4 || type == 7;
}

// makeBinder gives each window of this form its own CScanInfoView on the radio data.
const FormDefinition kScanInfoForm = {
    .name = "scan information",
    .title = 10013001,
    .help = 65805,
    .rows = kRows,
    .layout = kLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<CScanInfoView>(d);
    },
};

// The voting rows are added only when setupTabs also adds the second tab, so the page 1 rows
// always have a page to show on.
void CScanInfoView::buildDescriptors() {
    addRows(kRows);
    addRows(offHookScanCaption(data()) ? std::span<const FormRow>(kOffHookScan)
                                       : std::span<const FormRow>(kOffHookScanVoting));
    if (hasVoting(data())) addRows(kVotingRows);
}

std::string CScanInfoView::getText(uint32_t id) {
    std::string text;
    // Texts of numbers come from numberTextOf; anything else falls through to the framework.
    if (numberTextOf(id, text)) return text;
    return FormBinder::getText(id);
}

int CScanInfoView::getChoices(int item, ChoiceList& choices, int context) {
    // The priority channel lists the channels of the stored priority zone, or of zone 0 when the
    // zone is Off, and the Off choice valued kOffZone is passed along with them.
    if (item == kItemPriorityChannel) {
        const int zone = data().getItem(kItemPriorityZone).value;
        choices = zoneChannelChoices(data(), zone == kOffZone ? 0 : zone, {kOffZone, kTextOff});
        return static_cast<int>(choices.size());
    }
    return FormBinder::getChoices(item, choices, context);
}

// Look-back times are shown in seconds with two decimals: "1.5" reads as 1.50.
void CScanInfoView::normaliseText(int item, std::string& text) {
    if (item != kItemLookBackA && item != kItemLookBackB) return;
    const char sep = decimalSeparator();
    // A point, a comma or the locale's separator is accepted as the decimal mark.
    const size_t point = text.find_first_of(std::string(".,") + sep);
    const std::string whole = point == std::string::npos ? text : text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // The fraction is padded and cut to two digits: "1.5" gives "1" and "50", so "1<sep>50"; ".25"
    // gives "0<sep>25"; "2" gives "2<sep>00"; "1.234" gives "1<sep>23".
    text = (whole.empty() ? "0" : whole) + sep + (fraction + "00").substr(0, 2);
}

bool CScanInfoView::parseText(int item, const std::string& text, int& value) {
    if (item == kItemLookBackA || item == kItemLookBackB) {
        value = digitValue(text);  // "1.50": 150 hundredths
        return true;
    }
    if (levelItem(item)) {
        // Only the exact Off text reads as 0; any other text goes through digitValue.
        value = text == getText(kTextOffLevel) ? 0 : digitValue(text);
        return true;
    }
    return false;
}

bool CScanInfoView::formatValue(int item, int value, std::string& text) {
    if (item == kItemLookBackA || item == kItemLookBackB) {
        char buffer[16];
        // Hundredths are split at the separator: 150 gives "1.50" and 5 gives "0.05".
        std::snprintf(buffer, sizeof buffer, "%d%c%02d", value / 100, decimalSeparator(),
                      value % 100);
        text = buffer;
        return true;
    }
    if (levelItem(item)) {
        // 0 shows the Off text, and any other level shows with a leading minus: 95 gives "-95".
        text = value == 0 ? getText(kTextOffLevel) : "-" + std::to_string(value);
        return true;
    }
    return false;
}

void CScanInfoView::beforeStart() {
    if (window()) window()->setCaption(getText(kScanInfoForm.title));
}

void CScanInfoView::setupTabs() {
    window()->addTab(kScanTabs, getText(10012008));
    // The voting tab is the second page, matching the page 1 rows of kVotingRows.
    if (hasVoting(data())) window()->addTab(kScanTabs, getText(10013027));
}

// Without a window only the focus stop changes; the item leaves the Tab order whenever its
// controls are disabled.
void CScanInfoView::enable(int item, std::initializer_list<int> controls, bool on) {
    if (FormWindow* w = window())
        for (int id : controls) w->setEnabled(id, on);
    setFocusStop(item, on);
}

void CScanInfoView::updateStates(int item, bool loading) {
    if (!window()) return;
    CRadioData& d = data();
    if (hasVoting(d) && (loading || levelItem(item))) {
        // The link delay belongs to a vote that ends on the standard level.
        const bool quickOnly = d.getItem(kItemQuickVoteLevel).value != 0 &&
                               d.getItem(kItemStandardVoteLevel).value == 0;
        enable(1038, {1811, 1580}, !quickOnly);
    }
    const bool zoneOff = d.getItem(kItemPriorityZone).value == kOffZone;
    if (loading || item == kItemPriorityZone) {
        // With the zone Off the stored channel is forced to Off as well, and this happens on
        // loading too, so the data is changed, not only the display.
        if (zoneOff && d.getItem(kItemPriorityChannel).value != kOffZone)
            d.setItem(kItemPriorityChannel, kOffZone);
        enable(kItemPriorityChannel, {1588}, !zoneOff);
    }
    if (loading || item == kItemPriority || item == kItemPriorityZone) {
        const int p = d.getItem(kItemPriority).value;
        // Priority values 1 and 3 allow a priority zone, and any non-zero value enables the
        // look-back times and item 1034; e.g. 2 enables look-back but disables zone and channel.
        const bool hasPriority = p == 1 || p == 3;
        enable(kItemPriorityZone, {1583}, hasPriority);
        // The channel is worked out again here because it depends on both the priority and the
        // zone.
        enable(kItemPriorityChannel, {1588}, hasPriority && !zoneOff);
        enable(kItemLookBackA, {1184, 1185}, p != 0);
        enable(kItemLookBackB, {1195, 1198}, p != 0);
        enable(1034, {1804}, p != 0);
    }
}

FormBinder::SpinRange CScanInfoView::spinRange(int item) const {
    // Items 1036 and 1037 step by 10 from 0 to 5000.
    if (item == 1036 || item == 1037) return {10, 0, 5000};
    if (item == kItemQuickVoteLevel) return {kLevelStep, kLevelMin, kLevelMax};
    if (item == kItemStandardVoteLevel) {
        const int quick = data().getItem(kItemQuickVoteLevel).value;
        // The standard level starts one step above the quick level: quick 0 gives 80 to 120, quick
        // 95 gives 100 to 120, and quick 120 leaves only Off.
        if (quick >= kLevelMax) return {kLevelStep, 0, 0};  // only Off
        return {kLevelStep, quick == 0 ? kLevelMin : quick + kLevelStep, kLevelMax};
    }
    return FormBinder::spinRange(item);
}

// The vote level spins go round 80, 85, ..., 120, Off; the standard level's
// round starts above the quick level.
bool CScanInfoView::onSpin(int item, int delta) {
    if (!levelItem(item) || !window()) return false;
    // From the level the box shows ("-95" for a stored 97).
    int level = 0;
    const ControlDescriptor* shown = findByItem(item);
    // The step starts from the text in the box, not from the stored value, so it goes on from what
    // the user sees.
    parseText(item, window()->text(shown->control), level);
    const int lowest = spinRange(item).minimum;
    // When the range is only Off (a minimum of 0), kLevelMax is passed as the lowest level.
    const int next = stepVoteLevel(level, delta < 0, lowest == 0 ? kLevelMax : lowest);
    std::string text;
    formatValue(item, next, text);
    setValue(item, next, text, -1, 0);
    // Reloading the whole form updates the other level's text and range after the step; the text
    // is then selected again so the next keystroke replaces it.
    loadAll(0);
    window()->selectAllText(shown->control);
    return true;
}

void CScanInfoView::afterCommit(int item) {
    if (levelItem(item)) {
        // The quick level item is passed so that the link delay rule runs, whichever level was
        // committed.
        updateStates(kItemQuickVoteLevel, false);
        loadAll(0);
    }
    // A new priority or zone changes the channel choices and the enabled states, so the form is
    // reloaded.
    if (item == kItemPriority || item == kItemPriorityZone) loadAll(0);
}

// Enter moves on as Tab does, in the list too; on Close and Help it does
// nothing of its own.
bool CScanInfoView::onKeyDown(const WindowMessage& msg) {
    FormWindow* w = window();
    if (!w || msg.key != kKeyEnter) return false;
    // On the shared list, Enter closes the drop-down and, if that yields an item above 0, moves on
    // from it; tabFlag is true only for that span.
    if (msg.control == kScanList) {
        tabFlag = true;
        const int item = closeDropDown(kScanList, true);
        if (item > 0) tabAfterClose(item, msg.shift);
        tabFlag = false;
        return true;
    }
    // Close and Help get the default Enter handling, as do controls bound to no item.
    if (msg.control == kCloseButton || msg.control == kHelpButton) return false;
    const ControlDescriptor* d = findByControl(msg.control);
    if (!d || d->item == kNoItem) return false;
    moveFocus(d->item, msg.shift);
    return true;
}

}  // namespace dlu
