#pragma once
// CChannelEditView: the channel edit window's binder. Every setting of one
// channel slot of the current zone as a form; the detail view of the channel
// information window, which it keeps informed of every commit. Qt-free; the
// window in qt/ passes its control notifications to the operations below.

#include <functional>
#include <string>

#include "forms/form_binder.h"
#include "forms/form_definition.h"
#include "views/channel/channel_info_view.h"

namespace dlu {


// Controls of the edit window.
constexpr int kEditZoneEdit = 1583;
constexpr int kEditZoneSpin = 1061;
constexpr int kEditChannelEdit = 1128;
constexpr int kEditChannelSpin = 1127;
constexpr int kEditRxFrequency = 1138;
constexpr int kEditTxFrequency = 1137;
constexpr int kEditDecodeList = 1139;
constexpr int kEditEncodeList = 1140;
constexpr int kEditSpUnmuteLabel = 1142;
constexpr int kEditSpUnmute = 1217;
constexpr int kEditWideNarrow = 1213;
constexpr int kEditTxPower = 1212;
constexpr int kEditOptionSignalingLabel = 1141;
constexpr int kEditOptionSignaling = 1216;
constexpr int kEditBusyLockoutLabel = 1135;
constexpr int kEditBusyLockout = 1214;
constexpr int kEditPttIdLabel = 1143;
constexpr int kEditPttId = 1218;
constexpr int kEditPagingCallKey = 1586;
constexpr int kEditScanAdd = 1145;
constexpr int kEditCompander = 1146;
constexpr int kEditPttIdPause = 1153;
constexpr int kEditPttIdMute = 1155;
constexpr int kEditScramblerFrame = 1589;
constexpr int kEditScrambler = 1156;
constexpr int kEditScramblerCodeLabel = 1590;
constexpr int kEditScramblerCode = 1591;
constexpr int kEditScramblerSpin = 1592;
constexpr int kEditSystemReferenceLabel = 1149;
constexpr int kEditSystemReference = 1219;
constexpr int kEditPrimaryAddressLabel = 1150;
constexpr int kEditPrimaryAddress = 1220;
// Held hidden by the window; their rules still apply. Beat Shift (item 265)
// is a hidden row of the table; VOX and AutoDial carry no channel data.
constexpr int kEditBeatShift = 1144;
constexpr int kEditVox = 1154;
constexpr int kEditAutoDial = 1221;

constexpr int kItemChannelNumber = 256;
constexpr int kItemSpUnmute = 269;
constexpr int kItemAutoDial = 273;
constexpr int kItemVox = 276;
constexpr int kItemExternalDevices = 7168;

constexpr int kChannelEditHelp = 66322;
constexpr uint32_t kTextChannelEditCaption = 10020001;
// The refresh request's first parameter that names a new current slot.
constexpr int kRefreshSetsSlot = 255;

extern const FormDefinition kChannelEditForm;

class CChannelEditView : public FormBinder {
  public:
    explicit CChannelEditView(CRadioData& data);
    CChannelEditView();

    // ---- Hooks. ----
    void buildDescriptors() override;
    bool getValue(int item, int& value, std::string& text, int index, int context) override;
    bool setValue(int item, int value, const std::string& text, int index, int context) override;
    int getChoices(int item, ChoiceList& choices, int context) override;
    void beforeStart() override;
    void setupExtra1() override;
    SpinRange spinRange(int item) const override;
    bool beforeCommit(int item) override;
    void afterCommit(int item) override;
    void imageChanged(const ImageChange& change) override;
    bool runCommand(int command) override { return runChannelCommand(command); }
    void setupToneLists() override;
    void showCustom(int control, const std::string& text) override;
    void updateStates(int item, bool loading) override;
    void normaliseText(int item, std::string& text) override;
    bool onKeyDown(const WindowMessage& msg) override;

    // ---- Operations of the window. ----
    // Start-up after the window built its controls: the slot the channel
    // information window has selected (-1: none), the controls arranged for
    // the signaling option, everything loaded.
    void startUp(FormWindow& window, int selectedSlot);
    // The slot the framework's start-up opens on (-1: the first).
    void selectSlot(int slot) { selected_ = slot; }
    // The refresh request (w, l): w 255 with l a slot makes l current.
    void refreshRequest(int w, int l);
    void zoneEditDone();
    void stepZone(int delta);  // -1 is the up arrow
    void channelEditDone();
    void stepChannel(int delta);
    // A frequency edit box (item 257 or 258) lost the focus.
    void frequencyDone(int item);
    // A tone list's selection changed, or it lost the focus.
    void toneListChanged(int item);
    void toneListDone(int item);
    // The shared list's selection changed.
    void sharedListChanged();
    void primaryAddressDone();
    void stepScramblerCode(int delta);
    void checkBoxClicked(int item);
    // The window became active: focus left in the hidden shared list goes
    // back to the control of the last item it served.
    void activated();
    // Commits the field holding the focus, as its lost focus would.
    void commitFocusedField();
    // Channel menu 161: false when the command did nothing.
    bool runChannelCommand(int command);
    bool channelCommandEnabled(int command) const;

    // ---- State. ----
    int currentSlot() const { return slot_; }
    int slotCount() const;
    int zone() const;
    bool slotHoldsChannel() const;
    bool committing() const { return committing_; }

    // ---- What the window reaches outside itself (the rest goes through
    // the window host). ----
    // Opens a dialog of the channel commands for (current zone, slot); the
    // jump dialog answers the target slot, or -1 when cancelled.
    std::function<int(int dialog, int slot)> runDialog;

  private:
    void notify();
    void enable(int item, int control, bool on);
    int externalDevices() const;
    bool hasTxFrequency() const;
    bool hasDecodeTone() const;
    std::string storedText(int item);

    int slot_ = 0;
    int selected_ = -1;  // the channel information window's slot at start-up
    bool committing_ = false;
};

}  // namespace dlu
