/*
 * Binds the channel edit form to the radio data. kRows gives each control its item, label, input
 * rule and help, kLayout sets widths, and kChannelEditForm joins them with the commands and makes
 * a CChannelEditView through makeBinder. The view keeps the shown slot in slot_ and takes the zone
 * from the data's currentZone, clamped. getValue and setValue answer for the zone and channel
 * numbers themselves and pass every other item to the channel functions. Each commit runs between
 * beforeCommit and afterCommit, which block nested commits, reload the form and notify other
 * forms; updateStates then enables controls from the slot's contents and the signaling option.
 */
#include "views/channel/channel_edit_view.h"

#include <algorithm>
#include <array>

#include "model/channels.h"
#include "model/codecs.h"
#include "model/radio_data.h"
#include "views/channel/channel_functions.h"
#include "views/channel/channel_info_view.h"

namespace dlu {

namespace {

// clang-format off
constexpr FormRow kRows[] = {
    // item                control                         spin              label (ctl, text)                          input       help   page       shown when
    {kItemZoneNumber,      edit(kEditZoneEdit),            kEditZoneSpin,    {1585, 10014055},                          digits(1),  66328},
    {kItemChannelNumber,   edit(kEditChannelEdit),         kEditChannelSpin, {1038, 10014003},                          digits(2),  66304},
    {kNoItem,              frame(1215)},
    {kItemRxFrequency,     edit(kEditRxFrequency),         kNoSpin,          {1129, 10020002},                          decimal(9), 66305},
    {kItemTxFrequency,     edit(kEditTxFrequency),         kNoSpin,          {1130, 10020003},                          decimal(9), 66306},
    {kItemRxTone,          tones(kEditDecodeList),         kNoSpin,          {1131, 10020004},                          none,       66307},
    {kItemTxTone,          tones(kEditEncodeList),         kNoSpin,          {1132, 10020005},                          none,       66308},
    {kItemSpUnmute,        edit(kEditSpUnmute),            kList,            {kEditSpUnmuteLabel, 10006023},            none,       66310, kAllPages, never},
    {kItemWideNarrow,      edit(kEditWideNarrow),          kList,            {1134, 10006041},                          none,       66314},
    {kItemTxPower,         edit(kEditTxPower),             kList,            {1133, 10020006},                          none,       66311},
    {kItemOptionSignaling, edit(kEditOptionSignaling),     kList,            {kEditOptionSignalingLabel, 10006022},     none,       66309, kAllPages, notFiveTone},
    {kItemBusyLockout,     edit(kEditBusyLockout),         kList,            {kEditBusyLockoutLabel, 10020007},         none,       66312},
    {kItemPttId,           edit(kEditPttId),               kList,            {kEditPttIdLabel, 10006024},               none,       66313, kAllPages, notFiveTone},
    {kItemBeatShift,       check(kEditBeatShift, 0),   kNoSpin,          {},                                        none,       kNoHelp, kAllPages, never},
    {kItemPagingCallKey,   check(kEditPagingCallKey, 10014056), kNoSpin,     {},                                        none,       66329, kAllPages, notFiveTone},
    {kItemScanAdd,         check(kEditScanAdd, 10006010),  kNoSpin,          {},                                        none,       66317},
    {kItemCompander,       check(kEditCompander, 10020009), kNoSpin,         {},                                        none,       66318},
    {kItemPttIdPause,      check(kEditPttIdPause, 10006044), kNoSpin,        {},                                        none,       66319},
    {kItemPttIdMute,       check(kEditPttIdMute, 10006045), kNoSpin,         {},                                        none,       66321, kAllPages, notFiveTone},
    {kNoItem,              frame(kEditScramblerFrame, 10014057)},
    {kItemScrambler,       check(kEditScrambler, 10006063), kNoSpin,         {},                                        none,       66337},
    {kItemScramblerCode,   edit(kEditScramblerCode),       kList,            {kEditScramblerCodeLabel, 10014058},       digits(2),  66336},
    {kItemSystemReference, edit(kEditSystemReference),     kList,            {kEditSystemReferenceLabel, 10006046},     none,       66345, kAllPages, fiveTone},
    {kItemPrimaryAddress,  edit(kEditPrimaryAddress),      kNoSpin,          {kEditPrimaryAddressLabel, 10006040},      hexNoF(8),  66346, kAllPages, fiveTone},
    {kNoItem,              button(kCloseButton, kTextClose)},
    {kNoItem,              button(kHelpButton, kTextHelp), kNoSpin,          {},                                        none,       66322},
    {kNoItem,              combo(kSharedDropDown),         kNoSpin,          {},                                        none,       kNoHelp, kAllPages, nullptr, kNoStop},
};
// clang-format on

// The edit boxes whose text the refresh request selects.
constexpr int kSelectOnRefresh[] = {kEditChannelEdit, kEditRxFrequency, kEditTxFrequency,
                                    kEditDecodeList, kEditEncodeList};

// One width for the frequency, tone and list controls; the zone and channel number boxes take 40.
constexpr int kFieldWidth = 130;
// clang-format off
constexpr ControlHint kLayout[] = {
    {.control = kEditZoneEdit, .width = 40},
    {.control = kEditChannelEdit, .width = 40},
    {.control = kEditRxFrequency, .width = kFieldWidth},
    {.control = kEditTxFrequency, .width = kFieldWidth},
    {.control = kEditDecodeList, .width = kFieldWidth},
    {.control = kEditEncodeList, .width = kFieldWidth},
    {.control = kEditSpUnmute, .width = kFieldWidth},
    {.control = kEditWideNarrow, .width = kFieldWidth},
    {.control = kEditTxPower, .width = kFieldWidth},
    {.control = kEditOptionSignaling, .width = kFieldWidth},
    {.control = kEditBusyLockout, .width = kFieldWidth},
    {.control = kEditPttId, .width = kFieldWidth},
    {.control = kEditScramblerCode, .width = kFieldWidth, .endsGroup = true},
    {.control = kEditSystemReference, .width = kFieldWidth},
    {.control = kEditPrimaryAddress, .width = kFieldWidth},
};
// clang-format on
constexpr int kCommands[] = {kCmdZoneUp,   kCmdZoneDown,   kCmdChannelCopy, kCmdFrequencyCopy,
                             kCmdToneCopy, kCmdChannelJump};
}  // namespace

// The form as its host reads it. makeBinder ignores the definition it is given and binds a new
// view to the given data.
const FormDefinition kChannelEditForm = {
    .name = "channel edit",
    .title = kTextChannelEditCaption,
    .help = kChannelEditHelp,
    .rows = kRows,
    .layout = kLayout,
    .commands = kCommands,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<CChannelEditView>(d);
    },
};

CChannelEditView::CChannelEditView(CRadioData& data) : FormBinder(data) {}
// Without data, the view binds to the shared CRadioData instance.
CChannelEditView::CChannelEditView() : CChannelEditView(CRadioData::instance()) {}

int CChannelEditView::zone() const {
    // Keeps the zone inside 0..zoneCount-1, with the upper bound floored at 0 so that a radio
    // without zones reads as zone 0. For example, currentZone 7 with 4 zones gives 3.
    return std::clamp(data().currentZone, 0, std::max(data().zoneCount() - 1, 0));
}

int CChannelEditView::slotCount() const {
    return data().channelsPerZone();
}

bool CChannelEditView::slotHoldsChannel() const {
    // A negative record index from findRecord means the slot in this zone is empty.
    return findRecord(data(), zone(), slot_) >= 0;
}

bool CChannelEditView::hasTxFrequency() const {
    const int r = findRecord(data(), zone(), slot_);
    return r >= 0 && hasTransmitFrequency(data(), r);
}

bool CChannelEditView::hasDecodeTone() const {
    const int r = findRecord(data(), zone(), slot_);
    return r >= 0 && hasReceiveTone(data(), r);
}

int CChannelEditView::externalDevices() const {
    ItemValue v = data().getItem(kItemExternalDevices, 0);
    // Uses the item value when getItem reports it as ok, and otherwise falls back to the raw byte
    // at kExternalDevicesOffset.
    return v.ok ? v.value : data().readByte(kExternalDevicesOffset);
}

void CChannelEditView::notify() {
    // Tells the other forms about the current slot without naming an item.
    notifyOthers(kNoItem, slot_);
}

// ---- Descriptors and set-up. ----

void CChannelEditView::buildDescriptors() {
    // The same kRows table that the form definition hands to its host.
    addRows(kChannelEditForm.rows);
}

void CChannelEditView::setupToneLists() {
    // The receive tone box and the transmit tone box each get their entries from fillToneList.
    fillToneList(kEditDecodeList);
    fillToneList(kEditEncodeList);
}

void CChannelEditView::showCustom(int control, const std::string& text) {
    FormWindow* w = window();
    if (!w) return;
    // Selects the entry of that text, or none; the edit part shows the text.
    w->listSelectExact(control, text);
    w->setText(control, text);
}

void CChannelEditView::startUp(FormWindow& w, int selectedSlot) {
    selected_ = selectedSlot;
    FormBinder::startUp(w, kChannelEditHelp);
}

void CChannelEditView::beforeStart() {
    // The slot passed to startUp is taken only when it lies in 0..slotCount-1; otherwise slot_
    // keeps its value.
    if (selected_ >= 0 && selected_ < slotCount()) slot_ = selected_;
    if (window()) window()->setCaption(getText(kTextChannelEditCaption));
}

// What the signaling option leaves shown but not usable.
void CChannelEditView::setupExtra1() {
    FormWindow& w = *window();
    // Beat shift, VOX, auto dial and the controls 1147 and 1148 are hidden whatever the option.
    for (int id : {kEditBeatShift, kEditVox, kEditAutoDial, 1147, 1148}) w.setVisible(id, false);
    const int option = data().signalingOption();
    // Only options 0 and 3 leave the paging call key usable. Under option 1, for example, the key
    // and its focus stop go off, while the PTT ID pause stays on.
    if (option != 0 && option != 3) {
        w.setEnabled(kEditPagingCallKey, false);
        setFocusStop(kItemPagingCallKey, false);
    }
    w.setEnabled(kEditPttIdPause, option != 3);
    setFocusStop(kItemPttIdPause, option != 3);
}

FormBinder::SpinRange CChannelEditView::spinRange(int item) const {
    // The zone and channel spins stop at the zone count and the slot count, never below 1, so an
    // empty radio still gets a 1..1 range.
    if (item == kItemZoneNumber) return {1, 1, std::max(data().zoneCount(), 1)};
    if (item == kItemChannelNumber) return {1, 1, std::max(slotCount(), 1)};
    return FormBinder::spinRange(item);
}

// One commit at a time: a lost focus that fires while another commit's
// message box is open changes nothing. A frequency commits only while the
// other frequency box shows what is stored, so its typing is not lost.
bool CChannelEditView::beforeCommit(int item) {
    if (committing_) return false;
    if (item == kItemRxFrequency || item == kItemTxFrequency) {
        FormWindow* w = window();
        const bool rx = item == kItemRxFrequency;
        const int otherItem = rx ? kItemTxFrequency : kItemRxFrequency;
        const int other = rx ? kEditTxFrequency : kEditRxFrequency;
        // Nothing commits without a window. For a used slot, the other frequency box must show the
        // text getValue reports, so a half-typed value there blocks this commit; an empty slot
        // skips that comparison.
        if (!w || (slotHoldsChannel() && w->text(other) != storedText(otherItem))) return false;
    }
    // committing_ is set here and cleared only in afterCommit, so each true result must be
    // followed by afterCommit or every later commit stays blocked.
    committing_ = true;
    return true;
}

void CChannelEditView::afterCommit(int item) {
    // A new transmit frequency can turn the controls that need one on or off.
    if (item == kItemTxFrequency) updateStates(kItemTxFrequency, false);
    // A choice in the shared list keeps the list open; the rest reloads.
    if (currentItem() != item) loadAll(0);
    // After a zone change, the zone box's text is selected again for the next entry.
    if (item == kItemZoneNumber && window()) window()->selectAllText(kEditZoneEdit);
    notify();
    committing_ = false;
}

void CChannelEditView::imageChanged(const ImageChange& change) {
    // The channel information window moved its selection or changed a
    // channel: follow its selected slot.
    if (change.from == kCmdChannelInfo && host()) {
        auto* info = dynamic_cast<CChannelInfoView*>(host()->findForm(kCmdChannelInfo));
        // If the info window is not found or reports no slot (-1), only a plain reload follows;
        // refreshRequest ignores the index without kRefreshSetsSlot.
        const int slot = info ? info->currentSlot() : -1;
        if (slot >= 0) return refreshRequest(kRefreshSetsSlot, slot);
        return refreshRequest(0, change.index);
    }
    // Any other change reloads the form and keeps the slot.
    refreshRequest(0, 0);
}

// ---- Values. ----

bool CChannelEditView::getValue(int item, int& value, std::string& text, int /*index*/,
                                int /*context*/) {
    if (item == kItemChannelNumber) {
        // Numbers are shown 1-based: slot_ 0 reads as "1".
        value = slot_ + 1;
        text = std::to_string(value);
        return true;
    }
    if (item == kItemZoneNumber) {
        value = zone() + 1;
        text = std::to_string(value);
        return true;
    }
    // Every other item is read from the channel functions for the current zone and slot.
    return channelSlotValue(data(), item, zone(), slot_, value, text);
}

bool CChannelEditView::setValue(int item, int value, const std::string& text, int /*index*/,
                                int /*context*/) {
    CRadioData& d = data();
    if (item == kItemChannelNumber) {
        // A channel number outside 1..slotCount is refused. 5 sets slot_ to 4.
        if (value < 1 || value > slotCount()) return false;
        slot_ = value - 1;
        return true;
    }
    if (item == kItemZoneNumber) {
        // Zone numbers are clamped rather than refused: 0 selects currentZone 0, and 9 with 4
        // zones selects currentZone 3.
        d.currentZone = std::clamp(value, 1, std::max(d.zoneCount(), 1)) - 1;
        return true;
    }
    // While the data refuses edits, the call returns true and changes nothing.
    if (d.refusesEdits()) return true;
    // Clearing first means any message found afterwards comes from this change.
    d.message.clear();
    // A value of -1 comes with a text for the data model to read.
    const bool ok = valueTyped() || value == -1 ? setChannelItemText(d, item, zone(), slot_, text)
                                                : setChannelItem(d, item, zone(), slot_, value);
    if (!ok && !d.message.empty()) {
        // The refusal is copied before the data's message is cleared, so the data holds no message
        // while the refusal is shown.
        const Message refusal = d.message;
        d.message.clear();
        // Only a frequency being typed reports its refusal; elsewhere the
        // control silently shows the stored value again.
        FormWindow* w = window();
        if (w && (w->textModified(kEditRxFrequency) || w->textModified(kEditTxFrequency)))
            showRefusal(refusal);
    }
    return ok;
}

int CChannelEditView::getChoices(int item, ChoiceList& choices, int /*context*/) {
    // The count returned is the number of choices the channel functions gave for the current slot.
    choices = channelSlotChoices(data(), item, zone(), slot_);
    return static_cast<int>(choices.size());
}

void CChannelEditView::normaliseText(int item, std::string& text) {
    // Only the two tone items are normalised. An empty entry or the Off text passes unchanged.
    if (item != kItemRxTone && item != kItemTxTone) return;
    if (text.empty() || text == getText(kTextOff)) return;
    normaliseToneEntry(text);
}

std::string CChannelEditView::storedText(int item) {
    int value = 0;
    std::string text;
    // The text stays empty when getValue fills none. beforeCommit compares the other frequency box
    // with this text.
    getValue(item, value, text, -1, 0);
    return text;
}

// ---- Control states. ----

void CChannelEditView::enable(int item, int control, bool on) {
    // The control's enabled state and its focus stop are set together, so a disabled control is
    // also left out of focus moves.
    if (window()) window()->setEnabled(control, on);
    setFocusStop(item, on);
}

// The loading flag or the changed item picks what is recomputed. Loading or an Rx frequency change
// sets every channel control from whether the slot is used. A Tx frequency change resets only the
// transmit-dependent controls, and a scrambler or external devices change resets only the
// scrambler code, both only for a used slot.
void CChannelEditView::updateStates(int item, bool loading) {
    FormWindow* w = window();
    if (!w) return;
    const bool used = slotHoldsChannel();
    const int option = data().signalingOption();
    const int devices = externalDevices();
    // External devices 2 or 3 make the scrambler code usable even with the scrambler off.
    const bool deviceCodes = devices == 2 || devices == 3;
    int scrambler = 0;
    std::string scramblerText;
    const bool scramblerOn =
        used && getValue(kItemScrambler, scrambler, scramblerText, -1, 0) && scrambler != 0;
    // The controls that are usable only while the slot has a transmit frequency.
    auto txDependent = [&](bool on) {
        enable(kItemTxTone, kEditEncodeList, on);
        enable(kItemTxPower, kEditTxPower, on);
        enable(kItemBusyLockout, kEditBusyLockout, on);
        enable(kItemPttId, kEditPttId, on);
        enable(kItemAutoDial, kEditAutoDial, on);
    };
    if (loading || item == kItemRxFrequency) {
        const ItemValue zoneType = getZoneItem(data(), kItemZoneType, zone());
        // An empty slot disables every channel control and leaves both tone lists with no entry
        // chosen.
        if (!used) {
            for (auto [i, c] : std::initializer_list<std::pair<int, int>>{
                     {kItemTxFrequency, kEditTxFrequency},
                     {kItemRxTone, kEditDecodeList},
                     {kItemTxTone, kEditEncodeList},
                     {kItemOptionSignaling, kEditOptionSignaling},
                     {kItemSpUnmute, kEditSpUnmute},
                     {kItemTxPower, kEditTxPower},
                     {kItemBusyLockout, kEditBusyLockout},
                     {kItemPttId, kEditPttId},
                     {kItemBeatShift, kEditBeatShift},
                     {kItemScanAdd, kEditScanAdd},
                     {kItemCompander, kEditCompander},
                     {kItemWideNarrow, kEditWideNarrow},
                     {kItemAutoDial, kEditAutoDial},
                     {kItemPagingCallKey, kEditPagingCallKey},
                     {kItemPttIdPause, kEditPttIdPause},
                     {kItemVox, kEditVox},
                     {kItemPttIdMute, kEditPttIdMute},
                     {kItemScrambler, kEditScrambler},
                     {kItemScramblerCode, kEditScramblerCode},
                     {kItemSystemReference, kEditSystemReference},
                     {kItemPrimaryAddress, kEditPrimaryAddress}})
                enable(i, c, false);
            w->listSelectExact(kEditDecodeList, "");
            w->listSelectExact(kEditEncodeList, "");
        } else {
            for (auto [i, c] : std::initializer_list<std::pair<int, int>>{
                     {kItemTxFrequency, kEditTxFrequency},
                     {kItemRxTone, kEditDecodeList},
                     {kItemOptionSignaling, kEditOptionSignaling},
                     {kItemSpUnmute, kEditSpUnmute},
                     {kItemBeatShift, kEditBeatShift},
                     {kItemCompander, kEditCompander},
                     {kItemWideNarrow, kEditWideNarrow},
                     {kItemPttIdMute, kEditPttIdMute},
                     {kItemScrambler, kEditScrambler},
                     {kItemSystemReference, kEditSystemReference},
                     {kItemPrimaryAddress, kEditPrimaryAddress}})
                enable(i, c, true);
            txDependent(hasTxFrequency());
            // Within a used slot, the paging call key is usable only with signaling option 0.
            enable(kItemPagingCallKey, kEditPagingCallKey, option == 0);
            const int type = zoneType.ok ? zoneType.value : 0;
            // Scan add is off for zone types 1 and 2, and an unreadable zone type counts as 0.
            enable(kItemScanAdd, kEditScanAdd, type != 1 && type != 2);
            enable(kItemPttIdPause, kEditPttIdPause, option != 3);
            // The scrambler code needs the scrambler on, or external devices 2 or 3.
            enable(kItemScramblerCode, kEditScramblerCode, scramblerOn || deviceCodes);
        }
    }
    // Called for kItemTxFrequency alone, this refreshes only the transmit-dependent controls.
    if ((loading || item == kItemTxFrequency) && used) txDependent(hasTxFrequency());
    if ((loading || item == kItemScrambler || item == kItemExternalDevices) && used)
        enable(kItemScramblerCode, kEditScramblerCode, scramblerOn || deviceCodes);
}

// ---- Commits. ----

// The control events under their names in the window's description.
void CChannelEditView::zoneEditDone() {
    editDone(kItemZoneNumber);
}
void CChannelEditView::stepZone(int delta) {
    spinClicked(kItemZoneNumber, delta);
}
void CChannelEditView::channelEditDone() {
    editDone(kItemChannelNumber);
}
void CChannelEditView::stepChannel(int delta) {
    spinClicked(kItemChannelNumber, delta);
}
void CChannelEditView::frequencyDone(int item) {
    editDone(item);
}
void CChannelEditView::toneListChanged(int item) {
    // The receive tone uses the decode list and the transmit tone uses the encode list.
    listChosen(item, item == kItemRxTone ? kEditDecodeList : kEditEncodeList);
}
void CChannelEditView::toneListDone(int item) {
    toneTextDone(item, item == kItemRxTone ? kEditDecodeList : kEditEncodeList);
}
void CChannelEditView::sharedListChanged() {
    sharedListChosen(kSharedDropDown);
}
void CChannelEditView::primaryAddressDone() {
    editDone(kItemPrimaryAddress);
}
void CChannelEditView::checkBoxClicked(int item) {
    checkClicked(item);
}
void CChannelEditView::commitFocusedField() {
    // Commits whatever field has focus, so its typed text is stored before another action runs.
    commitFocused(0);
}

// The hidden spin of the scrambler code wraps over 0..16; the up arrow is
// the negative delta.
void CChannelEditView::stepScramblerCode(int delta) {
    // Going through beforeCommit means a step waits out any open commit and sets committing_,
    // which afterCommit clears.
    if (!window() || !beforeCommit(kItemScramblerCode)) return;
    int value = 0;
    std::string text;
    getValue(kItemScramblerCode, value, text, -1, 0);
    // Delta -1 at 5 gives 6, delta -1 at 16 wraps to 0, delta 1 at 0 wraps to 16, and delta 1 at 5
    // gives 4.
    value = delta < 0 ? (value >= 16 ? 0 : value + 1) : (value <= 0 ? 16 : value - 1);
    // An empty text with a value other than -1 makes setValue store the number, unless valueTyped
    // reports typing.
    setValue(kItemScramblerCode, value, "", slot_, 0);
    afterCommit(kItemScramblerCode);
}

void CChannelEditView::activated() {
    FormWindow* w = window();
    // Focus is moved only when it was left on the shared list while that list is hidden and the
    // slot has a transmit frequency; it then goes to the control of the last item.
    if (!w || w->focusedControl() != kSharedDropDown || w->isVisible(kSharedDropDown) ||
        !hasTxFrequency())
        return;
    if (const ControlDescriptor* d = findByItem(lastItem())) w->setFocus(d->control);
}

// ---- The refresh request. ----

void CChannelEditView::refreshRequest(int w, int l) {
    // Only kRefreshSetsSlot with an index in 0..slotCount-1 moves the slot; anything else just
    // reloads the current one.
    if (w == kRefreshSetsSlot && l >= 0 && l < slotCount()) slot_ = l;
    loadAll(0);
    if (FormWindow* win = window()) {
        const int focused = win->focusedControl();
        // A focused edit box from kSelectOnRefresh gets its text selected again after the reload.
        for (int id : kSelectOnRefresh)
            if (focused == id) win->selectAllText(id);
    }
    // Runs the receive frequency group and then the scrambler group of updateStates.
    updateStates(kItemRxFrequency, false);
    updateStates(kItemScrambler, false);
}

// ---- Keyboard. ----

bool CChannelEditView::onKeyDown(const WindowMessage& msg) {
    FormWindow* w = window();
    // Only Enter is handled here; returning false leaves every other key to the window.
    if (!w || msg.key != kKeyEnter) return false;
    if (msg.control == kSharedDropDown) {
        // Enter in the shared list moves on as Tab does.
        tabFlag = true;
        const int item = closeDropDown(kSharedDropDown, true);
        // A non-positive item from closeDropDown leaves focus where it is.
        if (item > 0) tabAfterClose(item, msg.shift);
        tabFlag = false;
        return true;
    }
    if (msg.control == kCloseButton) {
        w->requestClose();
        return true;
    }
    // Enter on the help button is taken and does nothing.
    if (msg.control == kHelpButton) return true;
    const ControlDescriptor* d = findByControl(msg.control);
    if (!d || d->item == kNoItem) return false;
    // On any other control that has an item, Enter moves focus on, passing Shift along.
    moveFocus(d->item, msg.shift);
    return true;
}

// ---- Channel commands. ----

bool CChannelEditView::channelCommandEnabled(int command) const {
    // Channel and frequency copy need a channel in the slot, tone copy needs a receive tone and a
    // transmit frequency, and every other command stays enabled.
    switch (command) {
        case kCmdChannelCopy:
        case kCmdFrequencyCopy:
            return slotHoldsChannel();
        case kCmdToneCopy:
            return hasDecodeTone() && hasTxFrequency();
        default:
            return true;
    }
}

bool CChannelEditView::runChannelCommand(int command) {
    // The focused field is committed first, so a command acts on the text the user typed.
    commitFocusedField();
    switch (command) {
        case kCmdChannelCopy:
        case kCmdFrequencyCopy:
        case kCmdToneCopy: {
            if (!channelCommandEnabled(command)) return false;
            const int dialog = copyDialogFor(command);
            // Without runDialog, the copy commands still reload and return true.
            if (runDialog) runDialog(dialog, slot_);
            loadAll(0);
            return true;
        }
        case kCmdChannelJump: {
            const int target = runDialog ? runDialog(kDialogChannelJump, slot_) : -1;
            // The jump dialog answers with a slot index. A negative answer, the -1 used when there
            // is no dialog, or an index beyond slotCount leaves the slot unchanged and returns
            // false.
            if (target < 0 || target >= slotCount()) return false;
            slot_ = target;
            loadAll(0);
            notify();
            return true;
        }
        case kCmdZoneUp:
        case kCmdZoneDown:
            // Zone up passes -1 to the zone spin and zone down passes +1.
            stepZone(command == kCmdZoneUp ? -1 : 1);
            return true;
        default:
            return false;
    }
}

}  // namespace dlu
