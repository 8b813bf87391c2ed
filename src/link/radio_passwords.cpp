#include "link/radio_passwords.h"

#include <array>
#include <atomic>

#include "link/radio_text.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr uint32_t kTextNoAnswer = 10008009;
constexpr uint32_t kTextWrongPassword = 10008029;
constexpr uint32_t kTextPasswordsAhead = 10008032;
constexpr uint32_t kTextReadPassword = 10023005;
constexpr uint32_t kTextOverwritePassword = 10023003;
constexpr uint32_t kTextNeededLater = 10008030;
constexpr uint32_t kTextKeepSafe = 10008031;
constexpr uint32_t kTextReadNotCleared = 10008033;
constexpr uint32_t kTextReadCleared = 10008034;
constexpr uint32_t kTextOverwriteNotCleared = 10008035;
constexpr uint32_t kTextOverwriteCleared = 10008036;
constexpr uint32_t kTextPasswordsCleared = 10008037;
constexpr uint32_t kTextRecoveryMismatch = 10008038;
constexpr uint32_t kTextNoRecoveryNumber = 10008045;
constexpr uint32_t kCaptionConfirmation = 10001031;
constexpr unsigned kError = kMsgIconStop | kMsgOk;

std::atomic<bool> stopFlag{false};

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

bool recoveryStopFlag() {
    return stopFlag.load();
}

void setRecoveryStopFlag(bool on) {
    stopFlag.store(on);
}

CRadioPasswords::CRadioPasswords(CRadioLink& link, CRadioData& data, TransferUi& ui,
                                 uint8_t radioFlags)
    : link_(link), data_(data), ui_(ui), radioFlags_(radioFlags) {}

void CRadioPasswords::show(uint32_t textId, uint32_t captionId, unsigned style) {
    Message m;
    m.set(textId, captionId, style);
    ui_.showMessage(m);
}

void CRadioPasswords::endLink() {
    LinkSession(link_).finish();
}

// A failed read leaves the text empty: the message lines are only shown.
std::string CRadioPasswords::readMemoryText(uint16_t address, uint8_t length) {
    std::vector<uint8_t> bytes;
    if (!link_.readSmall(address, length, bytes) || bytes.size() != length) return {};
    return memoryText(bytes);
}

bool CRadioPasswords::readPasswordStep() {
    line1_ = readMemoryText(kMessageLine1, 32);
    line2_ = readMemoryText(kMessageLine2, 32);
    if (prompt(RadioPassword::read, line1_, line2_)) return true;
    endLink();
    // The third refusal ends the read: say so, or the dialog would simply
    // stop with nothing read and no word why.
    if (refusedThrice_) show(kOwnReadPasswordRefused, kCaptionError, kError);
    return false;
}

bool CRadioPasswords::prompt(RadioPassword kind, const std::string& line1,
                             const std::string& line2) {
    const int bit = kind == RadioPassword::read ? 4 : 5;
    if (radioFlags_ & (1 << bit)) return true;
    const PasswordKind command =
        kind == RadioPassword::read ? PasswordKind::read : PasswordKind::overwrite;
    for (int refusals = 0; refusals < kRefusalLimit;) {
        ui_.processMessages();
        std::optional<std::string> entered = ui_.askPassword(kind, line1, line2);
        if (!entered) return false;
        switch (link_.checkPassword(command, entered->substr(0, 6))) {
            case kPasswordAccepted:
                return true;
            case kPasswordLinkFailure:
                show(kTextNoAnswer, kCaptionError, kError);
                return false;
            case kPasswordRefused:
                show(kTextWrongPassword, kCaptionError, kError);
                ++refusals;
                break;
        }
    }
    refusedThrice_ = true;
    return false;
}

bool CRadioPasswords::writePasswordStep() {
    const std::string readPassword = data_.getItem(kItemReadPassword).text;
    const std::string overwritePassword = data_.getItem(kItemOverwritePassword).text;
    if (data_.readByte(0x0050) == 0) return recovery();

    if (!readPassword.empty() || !overwritePassword.empty()) {
        std::string text = tx(kTextPasswordsAhead);
        if (!readPassword.empty()) text += "\"" + tx(kTextReadPassword) + "\"\n";
        if (!overwritePassword.empty())
            text += "\"" + tx(kTextOverwritePassword) + "\"" + tx(kTextNeededLater) +
                    tx(kTextKeepSafe) + "\n";
        Message m;
        m.set(0, kCaptionWarning, kMsgIconWarning | kMsgOkCancel);
        m.literal = text;
        if (ui_.showMessage(m) != kAnswerOk) {
            endLink();
            return false;
        }
    }
    if (prompt(RadioPassword::overwrite, {}, {})) return true;
    endLink();
    return false;
}

bool CRadioPasswords::recovery() {
    // The radio may miss the first request while it settles; a few tries,
    // then give up rather than wait for ever.
    std::vector<uint8_t> bytes;
    bool got = false;
    for (int attempt = 0; attempt < kRecoveryReadAttempts && !got; ++attempt)
        got = link_.readSmall(kRadioRecoveryNumber, 8, bytes) && bytes.size() == 8;
    if (!got) {
        endLink();
        return false;
    }
    const std::string radioNumber = memoryText(bytes);
    // The number serves this one recovery, matched or not: it must not stay
    // in the data, go into the files saved afterwards or start a recovery
    // at every later write.
    const std::string entered = data_.getItem(kItemRecoveryNumber).text;
    data_.setItemText(kItemRecoveryNumber, {});
    if (radioNumber.empty()) {
        show(kTextNoRecoveryNumber, kCaptionError, kError);
        endLink();
        return false;
    }
    if (entered != radioNumber) {
        show(kTextRecoveryMismatch, kCaptionError, kError);
        endLink();
        return false;
    }

    const std::array<uint8_t, 3> cleared = {0xFF, 0xFF, 0xFF};
    const auto flags = static_cast<uint8_t>(radioFlags_ | fieldMask(kNoReadPasswordField) |
                                            fieldMask(kNoOverwritePasswordField));
    const bool readCleared = link_.writeMemory(kRadioReadPassword, 3, cleared.data(), 3);
    const bool overwriteCleared = link_.writeMemory(kRadioOverwritePassword, 3, cleared.data(), 3);
    const bool flagsWritten = link_.writeMemory(kRadioPasswordFlags, 1, &flags, 1);

    if (readCleared && overwriteCleared && flagsWritten) {
        resetRan_ = true;
        setRecoveryStopFlag(true);
        data_.setItemText(kItemReadPassword, {});
        data_.setItemText(kItemOverwritePassword, {});
        show(kTextPasswordsCleared, kCaptionConfirmation, kMsgIconInfo | kMsgOk);
        return true;
    }
    // A radio left half unlocked must not be written over: the image still
    // holds the passwords, so the user can try again with the number.
    // The texts' second lines promise a write that does not happen here.
    std::string text = tx(readCleared ? kTextReadCleared : kTextReadNotCleared);
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += firstLine(tx(overwriteCleared ? kTextOverwriteCleared : kTextOverwriteNotCleared));
    if (!flagsWritten) text += "\n" + tx(kTextNoAnswer);
    Message m;
    m.set(0, kCaptionError, kError);
    m.literal = text;
    ui_.showMessage(m);
    endLink();
    return false;
}

}  // namespace dlu
