#pragma once
// CChannelInfoView: the channel information window's binder. One grid row per
// channel slot of the current zone, the zone number and the zone settings
// above it, the free memory below it. Everything here is Qt-free; the window
// in qt/ passes its control notifications to the operations below.

#include <functional>
#include <string>
#include <vector>

#include "forms/form_binder.h"
#include "forms/form_definition.h"
#include "i18n/menu_texts.h"

namespace dlu {

// Controls of the channel information window.
constexpr int kChannelGrid = 1193;
constexpr int kZoneEdit = 1574;
constexpr int kZoneSpin = 1575;
constexpr int kZoneAddList = 1200;
constexpr int kZoneTypeLabel = 1953;
constexpr int kZoneTypeList = 1954;
constexpr int kAudioControlGroup = 1637;
constexpr int kAudioControlList = 1203;
constexpr int kDecodeConditionGroup = 1638;
constexpr int kDecodeConditionList = 1201;
constexpr int kFreeAreaLabel = 1195;
constexpr int kFreeAreaValue = 1202;
constexpr int kToneEditor = 1199;
constexpr int kZoneUpButton = 6;
constexpr int kZoneDownButton = 7;
constexpr int kChannelEditButton = 5;

// Commands of the window and of channel menu 161.
constexpr int kCmdChannelCopy = 32830;
constexpr int kCmdFrequencyCopy = 32831;
constexpr int kCmdToneCopy = 32832;
constexpr int kCmdChannelEdit = 32834;
constexpr int kCmdZoneUp = 32873;
constexpr int kCmdZoneDown = 32874;
constexpr int kCmdChannelJump = 32875;

// Dialogs the channel commands open.
constexpr int kDialogChannelCopy = 144;
constexpr int kDialogChannelJump = 145;
constexpr int kDialogFrequencyCopy = 146;
constexpr int kDialogToneCopy = 147;

// The copy dialog a copy command opens (Shift+F3, Shift+F4, Shift+F5).
constexpr int copyDialogFor(int command) {
    return command == kCmdChannelCopy     ? kDialogChannelCopy
           : command == kCmdFrequencyCopy ? kDialogFrequencyCopy
                                          : kDialogToneCopy;
}

constexpr int kItemFreeArea = 270;
constexpr int kItemZoneNumber = 280;
constexpr int kItemScanType = 1033;
constexpr int kChannelInfoHelp = 65802;
constexpr uint32_t kTextChannelInfoCaption = 10006003;
constexpr size_t kChannelCopyEntry = 33;  // a raw channel record and its status byte

// The window's table and registration data.
extern const FormDefinition kChannelInfoForm;
// Empties the rows copied in the channel windows (Reset windows: the image
// they came from is gone).
void clearChannelCopyBuffer();

class CChannelInfoView : public FormBinder {
  public:
    explicit CChannelInfoView(CRadioData& data);
    CChannelInfoView();

    // ---- Hooks. ----
    void buildDescriptors() override;
    bool getValue(int item, int& value, std::string& text, int index, int context) override;
    bool setValue(int item, int value, const std::string& text, int index, int context) override;
    int getChoices(int item, ChoiceList& choices, int context) override;
    void afterLoad(int context) override;
    void beforeStart() override;
    void setupExtra1() override;
    void started() override;
    SpinRange spinRange(int item) const override;
    void afterCommit(int item) override;
    void imageChanged(const ImageChange& change) override;
    bool runCommand(int command) override { return runChannelCommand(command); }
    void buttonClicked(int control) override;
    void closing() override;
    void currentCellMoved(int /*grid*/) override { currentCellChanged(); }
    void setupToneLists() override;
    void setupGrids() override;
    void updateStates(int item, bool loading) override;
    bool onKeyDown(const WindowMessage& msg) override;
    bool onLeftButtonDown(const WindowMessage& msg) override;
    bool isRowInUse(int grid, int index) override;
    bool beginCellEdit(int grid, int item, int value, const std::string& text,
                       int context) override;
    bool adjustCell(int grid, int& row, int& col) override;
    bool nextCell(int grid, int& row, int& col, int direction, bool skip, bool rules) override;
    void normaliseText(int item, std::string& text) override;
    bool readRecord(int grid, int index, std::vector<uint8_t>& entry) override;
    bool writeRecord(int grid, int index, const std::vector<uint8_t>& entry) override;
    bool clearRecord(int grid, int index) override;
    int recordCount(int grid) override;
    GridCopyBuffer* copyBuffer(int grid) override;
    int gridSubmenu(int /*grid*/) override { return 0; }

    // ---- Operations of the window. ----
    // The framework's start-up with the window's help context: zone 1,
    // the zone lists filled, the rows of this model shown, all loaded.
    void startUp(FormWindow& window);
    // Zone edit lost the focus.
    void zoneEditDone();
    // Zone spin and Zone Up / Zone Down: delta -1 is one zone up.
    void stepZone(int delta);
    void zoneUpDown(int command);
    // Mouse down on the grid (button 1 left, 2 right).
    void gridMouse(const WindowMessage& msg);
    // The current cell moved (keyboard or mouse).
    void currentCellChanged();
    // Channel menu 161 commands and the window's own; false when the command
    // did nothing (the slot does not meet its condition).
    bool runChannelCommand(int command);
    bool channelCommandEnabled(int command) const;

    // ---- State. ----
    int slotCount() const;
    int currentSlot() const;    // the slot of the current grid row, -1 if none
    int currentRecord() const;  // its record index, -1 when it holds no channel
    const std::vector<int>& columnItems() const { return columns_; }
    // Pixels the grid is wider than its plain 80-pixel columns.
    int extraWidth() const { return extraWidth_; }
    // The caption afterLoad gives the parent frame.
    const std::string& frameCaption() const { return caption_; }

    // ---- What the window reaches outside itself (the rest goes through
    // the window host). ----
    // Opens a dialog of the channel commands for (current zone, slot); the
    // jump dialog answers the target slot, or -1 when cancelled.
    std::function<int(int dialog, int slot)> runDialog;

  private:
    int zone() const;
    int columnOf(int item) const;
    int zoneTypeValue() const;
    bool hasTxFrequency(int slot) const;
    void notifyEditView();
    void fillList(int list, const std::vector<uint32_t>& texts);
    bool startTyping(int item, const WindowMessage& msg);
    void clearCellUnderList();

    std::vector<int> columns_;
    std::vector<std::string> headings_;
    int extraWidth_ = 0;
    std::string caption_;
};

}  // namespace dlu
