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

constexpr ControlDescriptor kDescriptors[] = {
    {.control = 1585, .kind = kStatic, .label = 10014055},
    {.item = kItemZoneNumber,
     .control = kEditZoneEdit,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66328},
    {.control = kEditZoneSpin, .kind = kSpin},
    {.control = 1038, .kind = kStatic, .label = 10014003},
    {.item = kItemChannelNumber,
     .control = kEditChannelEdit,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66304},
    {.control = kEditChannelSpin, .kind = kSpin},
    {.control = 1215, .kind = kGroupBox},
    {.control = 1129, .kind = kStatic, .label = 10020002},
    {.item = kItemRxFrequency,
     .control = kEditRxFrequency,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66305},
    {.control = 1130, .kind = kStatic, .label = 10020003},
    {.item = kItemTxFrequency,
     .control = kEditTxFrequency,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66306},
    {.control = 1131, .kind = kStatic, .label = 10020004},
    {.item = kItemRxTone,
     .control = kEditDecodeList,
     .kind = kCustomText,
     .focusStop = 1,
     .help = 66307},
    {.control = 1132, .kind = kStatic, .label = 10020005},
    {.item = kItemTxTone,
     .control = kEditEncodeList,
     .kind = kCustomText,
     .focusStop = 1,
     .help = 66308},
    {.control = kEditSpUnmuteLabel, .kind = kStatic, .label = 10006023},
    {.item = kItemSpUnmute, .control = kEditSpUnmute, .kind = kEdit, .focusStop = 1, .help = 66310},
    {.control = 1134, .kind = kStatic, .label = 10006041},
    {.item = kItemWideNarrow,
     .control = kEditWideNarrow,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66314},
    {.control = 1133, .kind = kStatic, .label = 10020006},
    {.item = kItemTxPower, .control = kEditTxPower, .kind = kEdit, .focusStop = 1, .help = 66311},
    {.control = kEditOptionSignalingLabel, .kind = kStatic, .label = 10006022},
    {.item = kItemOptionSignaling,
     .control = kEditOptionSignaling,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66309},
    {.control = kEditBusyLockoutLabel, .kind = kStatic, .label = 10020007},
    {.item = kItemBusyLockout,
     .control = kEditBusyLockout,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66312},
    {.control = kEditPttIdLabel, .kind = kStatic, .label = 10006024},
    {.item = kItemPttId, .control = kEditPttId, .kind = kEdit, .focusStop = 1, .help = 66313},
    {.item = kItemPagingCallKey,
     .control = kEditPagingCallKey,
     .kind = kCheckBox,
     .label = 10014056,
     .focusStop = 1,
     .help = 66329},
    {.item = kItemScanAdd,
     .control = kEditScanAdd,
     .kind = kCheckBox,
     .label = 10006010,
     .focusStop = 1,
     .help = 66317},
    {.item = kItemCompander,
     .control = kEditCompander,
     .kind = kCheckBox,
     .label = 10020009,
     .focusStop = 1,
     .help = 66318},
    {.item = kItemPttIdPause,
     .control = kEditPttIdPause,
     .kind = kCheckBox,
     .label = 10006044,
     .focusStop = 1,
     .help = 66319},
    {.item = kItemPttIdMute,
     .control = kEditPttIdMute,
     .kind = kCheckBox,
     .label = 10006045,
     .focusStop = 1,
     .help = 66321},
    {.control = kEditScramblerFrame, .kind = kGroupBox, .label = 10014057},
    {.item = kItemScrambler,
     .control = kEditScrambler,
     .kind = kCheckBox,
     .label = 10006063,
     .focusStop = 1,
     .help = 66337},
    {.control = kEditScramblerCodeLabel, .kind = kStatic, .label = 10014058},
    {.item = kItemScramblerCode,
     .control = kEditScramblerCode,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66336},
    {.control = kEditSystemReferenceLabel, .kind = kStatic, .label = 10006046},
    {.item = kItemSystemReference,
     .control = kEditSystemReference,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66345},
    {.control = kEditPrimaryAddressLabel, .kind = kStatic, .label = 10006040},
    {.item = kItemPrimaryAddress,
     .control = kEditPrimaryAddress,
     .kind = kEdit,
     .focusStop = 1,
     .help = 66346},
    {.control = kCloseButton, .kind = kPushButton, .label = kTextClose, .focusStop = 1},
    {.control = kHelpButton,
     .kind = kPushButton,
     .label = kTextHelp,
     .focusStop = 1,
     .help = 66322},
    {.control = kSharedDropDown, .kind = kComboBox},
};

// The edit boxes whose text the refresh request selects.
constexpr int kSelectOnRefresh[] = {kEditChannelEdit, kEditRxFrequency, kEditTxFrequency,
                                    kEditDecodeList, kEditEncodeList};

}  // namespace

CChannelEditView::CChannelEditView(CRadioData& data) : FormBinder(data) {}
CChannelEditView::CChannelEditView() : CChannelEditView(CRadioData::instance()) {}

int CChannelEditView::zone() const {
    return std::clamp(data().currentZone, 0, std::max(data().zoneCount() - 1, 0));
}

int CChannelEditView::slotCount() const {
    return data().channelsPerZone();
}

bool CChannelEditView::slotHoldsChannel() const {
    return findRecord(data(), zone(), slot_) >= 0;
}

bool CChannelEditView::hasTxFrequency() const {
    const int r = findRecord(data(), zone(), slot_);
    if (r < 0) return false;
    std::array<uint8_t, 4> bytes;
    for (int i = 0; i < 4; ++i) bytes[i] = data().readByte(recordOffset(r) + 6 + i);
    return bytes[0] != 0xFF && !frequencyIsEmpty(bytes);
}

bool CChannelEditView::hasDecodeTone() const {
    const int r = findRecord(data(), zone(), slot_);
    return r >= 0 && !(data().readByte(recordOffset(r) + 12) == 0xFF &&
                       data().readByte(recordOffset(r) + 13) == 0xFF);
}

int CChannelEditView::externalDevices() const {
    ItemValue v = data().getItem(kItemExternalDevices, 0);
    return v.ok ? v.value : data().readByte(kExternalDevicesOffset);
}

void CChannelEditView::notify() {
    if (notifyInfo) notifyInfo(slot_);
}

// ---- Descriptors and set-up. ----

void CChannelEditView::buildDescriptors() {
    addDescriptors(kDescriptors);
}

void CChannelEditView::setupInputs() {
    FormWindow* w = window();
    if (!w) return;
    w->setInputKind(kEditZoneEdit, 2, 1);
    w->setInputKind(kEditChannelEdit, 2, 2);
    w->setInputKind(kEditRxFrequency, 3, 9);
    w->setInputKind(kEditTxFrequency, 3, 9);
    w->setInputKind(kEditPrimaryAddress, 15, 8);
    w->setInputKind(kEditScramblerCode, 2, 2);
}

void CChannelEditView::setupToneLists() {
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
    attach(&w);
    if (descriptors().empty()) buildDescriptors();
    fitParent();
    initialise(kChannelEditHelp);
    if (selectedSlot >= 0 && selectedSlot < slotCount()) slot_ = selectedSlot;
    // SP unmute has no setting on these radios; the template keeps it hidden.
    for (int id : {kEditSpUnmuteLabel, kEditSpUnmute, kEditBeatShift, kEditVox, kEditAutoDial})
        w.setVisible(id, false);
    const int option = data().signalingOption();
    const bool fiveTone = option == 3;
    if (fiveTone) {
        for (int id : {kEditOptionSignalingLabel, kEditOptionSignaling, kEditPttIdLabel, kEditPttId,
                       kEditPagingCallKey, kEditPttIdMute})
            w.setVisible(id, false);
        w.setEnabled(kEditPttIdPause, false);
        setFocusStop(kItemPttIdPause, false);
    } else {
        if (option != 0) {
            w.setEnabled(kEditPagingCallKey, false);
            setFocusStop(kItemPagingCallKey, false);
        }
        w.setEnabled(kEditPttIdPause, true);
        setFocusStop(kItemPttIdPause, true);
    }
    for (int id : {kEditSystemReferenceLabel, kEditSystemReference, kEditPrimaryAddressLabel,
                   kEditPrimaryAddress})
        w.setVisible(id, fiveTone);
    // Items the window does not show take no part in Tab navigation.
    if (fiveTone) {
        for (int item : {kItemOptionSignaling, kItemPttId, kItemPagingCallKey, kItemPttIdMute})
            setFocusStop(item, false);
    } else {
        setFocusStop(kItemSystemReference, false);
        setFocusStop(kItemPrimaryAddress, false);
    }
    setFocusStop(kItemSpUnmute, false);
    w.setVisible(1147, false);
    w.setVisible(1148, false);
    loadAll(0);
}

// ---- Values. ----

bool CChannelEditView::getValue(int item, int& value, std::string& text, int /*index*/,
                                int /*context*/) {
    if (item == kItemChannelNumber) {
        value = slot_ + 1;
        text = std::to_string(value);
        return true;
    }
    if (item == kItemZoneNumber) {
        value = zone() + 1;
        text = std::to_string(value);
        return true;
    }
    return channelSlotValue(data(), item, zone(), slot_, value, text);
}

bool CChannelEditView::setValue(int item, int value, const std::string& text, int /*index*/,
                                int /*context*/) {
    CRadioData& d = data();
    if (item == kItemChannelNumber) {
        if (value < 1 || value > slotCount()) return false;
        slot_ = value - 1;
        return true;
    }
    if (item == kItemZoneNumber) {
        d.currentZone = std::clamp(value, 1, std::max(d.zoneCount(), 1)) - 1;
        return true;
    }
    if (d.refusesEdits()) return true;
    d.message.clear();
    // A value of -1 comes with a text for the data model to read.
    const bool ok = valueTyped() || value == -1 ? setChannelItemText(d, item, zone(), slot_, text)
                                                : setChannelItem(d, item, zone(), slot_, value);
    if (!ok && !d.message.empty()) {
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
    choices = channelSlotChoices(data(), item, zone(), slot_);
    return static_cast<int>(choices.size());
}

void CChannelEditView::normaliseText(int item, std::string& text) {
    if (item != kItemRxTone && item != kItemTxTone) return;
    if (text.empty() || text == getText(kTextOff)) return;
    normaliseToneEntry(text);
}

std::string CChannelEditView::storedText(int item) {
    int value = 0;
    std::string text;
    getValue(item, value, text, -1, 0);
    return text;
}

// ---- Control states. ----

void CChannelEditView::enable(int item, int control, bool on) {
    if (window()) window()->setEnabled(control, on);
    setFocusStop(item, on);
}

void CChannelEditView::updateStates(int item, bool loading) {
    FormWindow* w = window();
    if (!w) return;
    const bool used = slotHoldsChannel();
    const int option = data().signalingOption();
    const int devices = externalDevices();
    const bool deviceCodes = devices == 2 || devices == 3;
    int scrambler = 0;
    std::string scramblerText;
    const bool scramblerOn =
        used && getValue(kItemScrambler, scrambler, scramblerText, -1, 0) && scrambler != 0;
    auto txDependent = [&](bool on) {
        enable(kItemTxTone, kEditEncodeList, on);
        enable(kItemTxPower, kEditTxPower, on);
        enable(kItemBusyLockout, kEditBusyLockout, on);
        enable(kItemPttId, kEditPttId, on);
        enable(kItemAutoDial, kEditAutoDial, on);
    };
    if (loading || item == kItemRxFrequency) {
        const ItemValue zoneType = getZoneItem(data(), kItemZoneType, zone());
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
                     {kItemTalkAround, kEditBeatShift},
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
                     {kItemTalkAround, kEditBeatShift},
                     {kItemCompander, kEditCompander},
                     {kItemWideNarrow, kEditWideNarrow},
                     {kItemPttIdMute, kEditPttIdMute},
                     {kItemScrambler, kEditScrambler},
                     {kItemSystemReference, kEditSystemReference},
                     {kItemPrimaryAddress, kEditPrimaryAddress}})
                enable(i, c, true);
            txDependent(hasTxFrequency());
            enable(kItemPagingCallKey, kEditPagingCallKey, option == 0);
            const int type = zoneType.ok ? zoneType.value : 0;
            enable(kItemScanAdd, kEditScanAdd, type != 1 && type != 2);
            enable(kItemPttIdPause, kEditPttIdPause, option != 3);
            enable(kItemScramblerCode, kEditScramblerCode, scramblerOn || deviceCodes);
        }
        // What the signaling option hides stays out of Tab navigation.
        if (option == 3) {
            for (int i : {kItemOptionSignaling, kItemPttId, kItemPagingCallKey, kItemPttIdMute})
                setFocusStop(i, false);
        } else {
            setFocusStop(kItemSystemReference, false);
            setFocusStop(kItemPrimaryAddress, false);
        }
        setFocusStop(kItemSpUnmute, false);
    }
    if ((loading || item == kItemTxFrequency) && used) txDependent(hasTxFrequency());
    if ((loading || item == kItemScrambler || item == kItemExternalDevices) && used)
        enable(kItemScramblerCode, kEditScramblerCode, scramblerOn || deviceCodes);
}

// ---- Commits. ----

bool CChannelEditView::guarded(const std::function<void()>& commit) {
    if (committing_) return false;
    committing_ = true;
    commit();
    committing_ = false;
    return true;
}

void CChannelEditView::zoneEditDone() {
    guarded([this] {
        commitEdit(kItemZoneNumber, slot_, 0);
        loadAll(0);
        notify();
    });
}

void CChannelEditView::stepZone(int delta) {
    guarded([this, delta] {
        stepSpin(kItemZoneNumber, delta, 1, 1, std::max(data().zoneCount(), 1), 0);
        loadAll(0);
        notify();
        if (window()) window()->selectAllText(kEditZoneEdit);
    });
}

void CChannelEditView::channelEditDone() {
    guarded([this] {
        commitEdit(kItemChannelNumber, slot_, 0);
        loadAll(0);
        notify();
    });
}

void CChannelEditView::stepChannel(int delta) {
    guarded([this, delta] {
        stepSpin(kItemChannelNumber, delta, 1, 1, std::max(slotCount(), 1), 0);
        loadAll(0);
        notify();
    });
}

void CChannelEditView::frequencyDone(int item) {
    FormWindow* w = window();
    if (!w || committing_) return;
    const bool rx = item == kItemRxFrequency;
    // The other frequency box must not carry typing of its own that this
    // commit's reload would throw away.
    const int otherItem = rx ? kItemTxFrequency : kItemRxFrequency;
    const int other = rx ? kEditTxFrequency : kEditRxFrequency;
    if (slotHoldsChannel() && w->text(other) != storedText(otherItem)) return;
    guarded([this, item, rx] {
        commitEdit(item, slot_, 0);
        if (!rx) updateStates(kItemTxFrequency, false);
        loadAll(0);
        notify();
    });
}

void CChannelEditView::toneListChanged(int item) {
    const int list = item == kItemRxTone ? kEditDecodeList : kEditEncodeList;
    guarded([this, item, list] {
        commitDropDown(item, list, slot_, 0);
        loadAll(0);
        notify();
    });
}

void CChannelEditView::toneListDone(int item) {
    FormWindow* w = window();
    if (!w) return;
    const int list = item == kItemRxTone ? kEditDecodeList : kEditEncodeList;
    guarded([this, w, item, list] {
        std::string text = w->text(list);
        normaliseText(item, text);
        setValue(item, -1, text, slot_, 0);
        loadAll(0);
        notify();
    });
}

void CChannelEditView::sharedListChanged() {
    const int item = currentItem();
    if (item <= 0) return;
    guarded([this, item] {
        commitDropDown(item, kSharedDropDown, slot_, 0);
        updateStates(item, false);
        notify();
    });
}

void CChannelEditView::primaryAddressDone() {
    guarded([this] {
        commitEdit(kItemPrimaryAddress, slot_, 0);
        loadAll(0);
        notify();
    });
}

void CChannelEditView::stepScramblerCode(int delta) {
    guarded([this, delta] {
        int value = 0;
        std::string text;
        getValue(kItemScramblerCode, value, text, -1, 0);
        // The up arrow is the negative delta; the code wraps over 0..16.
        value = delta < 0 ? (value >= 16 ? 0 : value + 1) : (value <= 0 ? 16 : value - 1);
        setValue(kItemScramblerCode, value, "", slot_, 0);
        loadAll(0);
        notify();
    });
}

void CChannelEditView::checkBoxClicked(int item) {
    guarded([this, item] {
        commitCheck(item, slot_, 0);
        if (item == kItemScrambler) updateStates(kItemScrambler, false);
        loadAll(0);
        notify();
    });
}

void CChannelEditView::activated() {
    FormWindow* w = window();
    if (!w || w->focusedControl() != kSharedDropDown || w->isVisible(kSharedDropDown) ||
        !hasTxFrequency())
        return;
    if (const ControlDescriptor* d = findByItem(lastItem())) w->setFocus(d->control);
}

void CChannelEditView::commitFocusedField() {
    FormWindow* w = window();
    if (!w) return;
    switch (w->focusedControl()) {
        case kEditZoneEdit:
            zoneEditDone();
            break;
        case kEditChannelEdit:
            channelEditDone();
            break;
        case kEditRxFrequency:
            frequencyDone(kItemRxFrequency);
            break;
        case kEditTxFrequency:
            frequencyDone(kItemTxFrequency);
            break;
        case kEditDecodeList:
            toneListDone(kItemRxTone);
            break;
        case kEditEncodeList:
            toneListDone(kItemTxTone);
            break;
        case kEditPrimaryAddress:
            primaryAddressDone();
            break;
        case kSharedDropDown:
            closeDropDown(kSharedDropDown, true);
            break;
        default:
            break;
    }
}

// ---- The refresh request. ----

void CChannelEditView::refreshRequest(int w, int l) {
    if (w == kRefreshSetsSlot && l >= 0 && l < slotCount()) slot_ = l;
    loadAll(0);
    if (FormWindow* win = window()) {
        const int focused = win->focusedControl();
        for (int id : kSelectOnRefresh)
            if (focused == id) win->selectAllText(id);
    }
    updateStates(kItemRxFrequency, false);
    updateStates(kItemScrambler, false);
}

// ---- Keyboard. ----

bool CChannelEditView::onKeyDown(const WindowMessage& msg) {
    FormWindow* w = window();
    if (!w || msg.key != kKeyEnter) return false;
    if (msg.control == kSharedDropDown) {
        // Enter in the shared list moves on as Tab does.
        tabFlag = true;
        const int item = closeDropDown(kSharedDropDown, true);
        if (item > 0) tabAfterClose(item, msg.shift);
        tabFlag = false;
        return true;
    }
    if (msg.control == kCloseButton) {
        if (closeWindow) closeWindow();
        return true;
    }
    if (msg.control == kHelpButton) return true;
    const ControlDescriptor* d = findByControl(msg.control);
    if (!d || d->item == kNoItem) return false;
    moveFocus(d->item, msg.shift);
    return true;
}

// ---- Channel commands. ----

bool CChannelEditView::channelCommandEnabled(int command) const {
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
    commitFocusedField();
    switch (command) {
        case kCmdChannelCopy:
        case kCmdFrequencyCopy:
        case kCmdToneCopy: {
            if (!channelCommandEnabled(command)) return false;
            const int dialog = copyDialogFor(command);
            if (runDialog) runDialog(dialog, slot_);
            loadAll(0);
            return true;
        }
        case kCmdChannelJump: {
            const int target = runDialog ? runDialog(kDialogChannelJump, slot_) : -1;
            if (target < 0 || target >= slotCount()) return false;
            slot_ = target;
            loadAll(0);
            notify();
            return true;
        }
        case kCmdZoneUp:
        case kCmdZoneDown:
            stepZone(command == kCmdZoneUp ? -1 : 1);
            return true;
        default:
            return false;
    }
}

}  // namespace dlu
