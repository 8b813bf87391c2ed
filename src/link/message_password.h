#pragma once
// The message password procedures: the radio keeps a six-character message
// code that guards its two password message lines (radio 0x1D80 and 0x1DA0).
// The ordinary image write never sends those lines; the message write
// procedure sends them after proving the code, and the message code
// procedure tells whether the radio holds a code and changes it. The radio's
// change security code command (0x2D, old code, new code) does both: with
// the same six bytes as old and new code it only proves the code.
//
// Both procedures are plain logic over the program's CRadioLink: what they
// show and whether their dialog closes comes back as a MessageOutcome, and
// the dialogs (or the command-line tool, or a test) act on it.

#include <optional>
#include <string>
#include <string_view>

#include "link/radio_link.h"
#include "model/message.h"
#include "model/radio_data.h"

namespace dlu {

// Results of the link steps.
enum MessageStepResult : int {
    kMessageStepOk = 0,
    kMessageStepLink = 1,      // the port, the mode entry, the identification or no answer
    kMessageStepIdentity = 2,  // the radio's identity was refused
    kMessageStepVersion = 3,   // the radio did not give its version
    kMessageStepRefused = 4,   // the radio refused the code (or, probing, holds one)
};

constexpr int kMessageCodeLength = 6;
constexpr int kMessageLineLength = 32;
constexpr uint16_t kRadioMessageLine1 = 0x1D80;
constexpr uint16_t kRadioMessageLine2 = 0x1DA0;
constexpr uint16_t kRadioMessageCode = 0x1DC0;

// The code as the radio compares it: its characters in the code page, then
// 0xFF up to six bytes; six 0xFF bytes mean no code. nullopt when a character
// has no byte in the code page or the text is longer than six bytes.
std::optional<SecurityCode> messageCodeBytes(std::string_view text);

// What a dialog does after a step of its procedure.
struct MessageOutcome {
    Message message;  // empty: nothing to show
    bool close = false;
    // The code dialog's new code and confirmation differ: nothing was sent,
    // the focus goes to the confirmation.
    bool confirmationDiffers = false;
};

// The steps both procedures share, in their state order: 0 open the port,
// 1 enter program mode, 2 identify and accept the identity, 5 read the
// version, 4 the procedure's own step.
class CMessageLink {
  public:
    CMessageLink(CRadioLink& link, const CRadioData& data) : link_(link), data_(data) {}

    // States from `state` up to 5 (0, 1, 2, 5; or 5 alone on an open link).
    // `identityMode` is that of acceptRadioIdentity.
    int connect(int state, int identityMode);
    // 0x2D with the two codes: ACK 0, another byte 4, no byte 1.
    int securityCode(const SecurityCode& oldCode, const SecurityCode& newCode);
    // The line frames after the proved code: 0 when both were acknowledged.
    int writeLines(std::string_view line1, std::string_view line2);
    // Reads the six bytes at 0x1DC0 and tells only whether they hold a code;
    // the bytes themselves are wiped at once and go nowhere.
    int readCodeIsSet(bool& isSet);
    // The end command and the port closed, whatever state the link is in.
    void finish();
    // The port's reason when it would not open, for the message's detail.
    std::string openFailure() const;

  private:
    CRadioLink& link_;
    const CRadioData& data_;
    bool portFailed_ = false;
};

// The message write: the probe before the dialog shows, then one line write
// per OK. The link stays in program mode from the probe until the dialog
// closes (the procedure's destructor ends it in any case).
class CMessageWrite {
  public:
    static constexpr int kRefusalsBeforeClosing = 2;

    // `line1` and `line2` are the lines' code page bytes, at most 32 each.
    CMessageWrite(CRadioLink& link, const CRadioData& data, std::string line1, std::string line2);
    ~CMessageWrite();
    CMessageWrite(const CMessageWrite&) = delete;
    CMessageWrite& operator=(const CMessageWrite&) = delete;

    // Before the dialog is shown. A radio without a code gets the lines at
    // once; then, and on any failure, `close` is set and the dialog is never
    // shown. Otherwise the dialog asks for the code.
    MessageOutcome open();
    // OK with the typed code.
    MessageOutcome ok(std::string_view typedCode);
    // Cancel or the window closed.
    void cancel();
    int failures() const { return failures_; }

  private:
    int lineWrite(const SecurityCode& code);
    MessageOutcome closing(Message message);

    CMessageLink steps_;
    std::string line1_, line2_;
    int failures_ = 0;
};

// The message code: whether the radio holds a code, read once at opening,
// and the change with the old, the new and the confirmed code. Each change
// runs the whole link procedure again.
class CMessageCode {
  public:
    static constexpr int kFailuresBeforeClosing = 3;

    CMessageCode(CRadioLink& link, const CRadioData& data) : steps_(link, data) {}

    // `close` when the radio could not be asked.
    MessageOutcome open();
    bool radioHoldsCode() const { return holdsCode_; }
    MessageOutcome write(std::string_view oldCode, std::string_view newCode,
                         std::string_view confirmation);
    int failures() const { return failures_; }

  private:
    CMessageLink steps_;
    bool holdsCode_ = false;
    int failures_ = 0;
};

// Captions and messages of the two dialogs.
constexpr uint32_t kCaptionMessageCode = 10040004;
constexpr uint32_t kCaptionMessagePassword = 10016002;
constexpr uint32_t kTextMessageWritten = 10008066;
constexpr uint32_t kTextMessageCodeRefused = 10008067;
constexpr uint32_t kTextCodeChanged = 10008065;
constexpr uint32_t kTextOldCodeRefused = 10008063;
constexpr uint32_t kTextCodesDiffer = 10008064;
constexpr uint32_t kTextRadioHoldsCode = 10008068;
constexpr uint32_t kTextRadioHoldsNoCode = 10008083;
constexpr uint32_t kTextLinkFailed = 10008009;
constexpr uint32_t kTextIdentityRefused = 10008021;

}  // namespace dlu
