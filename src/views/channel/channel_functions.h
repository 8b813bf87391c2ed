#pragma once
// The channel functions of menu 161 as the dialogs 144 to 147 run them:
// Channel Copy, Channel Jump, Frequency Copy and QT/DQT Copy. Both channel
// windows open them. Qt-free: the dialogs in qt/ hold the controls and call
// these with the controls' texts.

#include <functional>
#include <string>

#include "model/items.h"
#include "model/message.h"

namespace dlu {

class CRadioData;

// Controls of the channel dialogs.
constexpr int kFnSourceLabel = 1038;
constexpr int kFnTargetLabel = 1039;
constexpr int kFnSource = 1098;
constexpr int kFnTargetEdit = 1099;
constexpr int kFnTargetSpin = 1100;
constexpr int kFnCopyButton = 1203;
constexpr int kFnRxLabel = 1101;
constexpr int kFnTxLabel = 1102;
constexpr int kFnRxFrequency = 1079;
constexpr int kFnTxEdit = 1103;
constexpr int kFnDecodeLabel = 1105;
constexpr int kFnEncodeLabel = 1107;
constexpr int kFnDecode = 1106;
constexpr int kFnEncodeList = 1204;

// A typed tone of one to five characters that is a number gets exactly one
// fractional digit ("67" gives "67.0", "88.50" gives "88.5"), in the user's
// decimal separator. DCS codes and other texts are left as they are.
void normaliseToneEntry(std::string& text);

// What both channel windows show for one channel item of (zone, slot): the
// item's value and text, and for an empty slot value 0 and no text (known,
// shows nothing). False when the data model cannot read the item.
bool channelSlotValue(CRadioData& data, int item, int zone, int slot, int& value,
                      std::string& text);

// The choices a channel window offers for an item of (zone, slot); an on/off
// item without a list of its own offers its two texts.
ChoiceList channelSlotChoices(const CRadioData& data, int item, int zone, int slot);

// Where a channel dialog sends its refresh requests. Any may be empty.
struct ChannelDialogLinks {
    std::function<void(int)> refreshInfo;       // the channel information window
    std::function<void(int slot)> refreshEdit;  // the channel edit window, (255, slot)
    std::function<void(int)> refreshOpener;     // the window that opened the dialog
    std::function<void(int context)> showHelp;
    std::function<void(const Message&)> showMessage;
};

// Dialog 144: copies the channel of (zone, source) to another slot of the
// zone; stays open for further copies.
class ChannelCopyFunction {
  public:
    ChannelCopyFunction(CRadioData& data, int zone, int source, ChannelDialogLinks links = {});
    std::string sourceText() const;  // the source slot, 1-based
    std::string initialTarget() const;
    // The spin: up (-1) to the next slot, down (+1) to the previous, both
    // wrapping; the new target text, 1-based.
    std::string step(const std::string& typed, int delta) const;
    // Copy: the target text to show afterwards (the clamped number), and
    // whether the copy was made.
    bool copy(const std::string& typed, std::string& shown);
    // Close: the opener's refresh request.
    void close(const std::string& typed);
    int slotCount() const;

  private:
    CRadioData& data_;
    int zone_, source_;
    ChannelDialogLinks links_;
};

// Dialog 145: the channel to jump to.
class ChannelJumpFunction {
  public:
    ChannelJumpFunction(const CRadioData& data, int currentSlot);
    int maximum() const { return maximum_; }
    std::string initialText() const { return std::to_string(initial_); }
    std::string step(const std::string& typed, int delta) const;
    // OK: the channel (1-based) the typed text jumps to.
    int result(const std::string& typed) const;

  private:
    int maximum_;
    int initial_;
};

// Dialog 146: the receive frequency copied as the transmit frequency.
class FrequencyCopyFunction {
  public:
    FrequencyCopyFunction(CRadioData& data, int zone, int slot, ChannelDialogLinks links = {});
    std::string receiveText() const;
    // OK: writes the text as the transmit frequency, shows a refusal and
    // refreshes the windows.
    bool apply(const std::string& text);

  private:
    CRadioData& data_;
    int zone_, slot_;
    ChannelDialogLinks links_;
};

// Dialog 147: the decode tone copied as the encode tone.
class ToneCopyFunction {
  public:
    ToneCopyFunction(CRadioData& data, int zone, int slot, ChannelDialogLinks links = {});
    std::string decodeText() const;
    // Copy: writes the list's text as the encode tone; no message on refusal.
    bool apply(const std::string& text);

  private:
    CRadioData& data_;
    int zone_, slot_;
    ChannelDialogLinks links_;
};

}  // namespace dlu
