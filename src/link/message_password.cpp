/*
 * Runs the radio exchanges behind the message-line and message-code dialogs. CMessageLink wraps
 * single steps on the radio link, each returning a step code. CMessageWrite first probes with the
 * "no code" pattern and writes the two lines at once if that is accepted; otherwise it keeps the
 * session open and asks for the typed code. CMessageCode reports whether a code is set and changes
 * it, finishing the session after each attempt.
 */
#include "link/message_password.h"

#include <algorithm>

#include "link/link_protocol.h"
#include "model/code_page.h"

namespace dlu {

namespace {

// Six 0xFF bytes mean "no code"; readCodeIsSet likewise treats a first code byte of 0xFF as unset.
constexpr SecurityCode kNoCode = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

Message info(uint32_t text, uint32_t caption) {
    Message m;
    m.set(text, caption, kMsgOk | kMsgIconInfo);
    return m;
}

Message error(uint32_t text) {
    Message m;
    m.set(text, kCaptionError, kMsgOk | kMsgIconStop);
    return m;
}

}  // namespace

std::optional<SecurityCode> messageCodeBytes(std::string_view text) {
    const std::optional<std::string> bytes = encodeCodePage(text);
    // Text with a character the code page lacks, or longer than kMessageCodeLength bytes, is
    // refused.
    if (!bytes || bytes->size() > kMessageCodeLength) return std::nullopt;
    // Shorter codes are padded with 0xFF; "AB" gives 'A', 'B' and then four 0xFF bytes.
    SecurityCode code = kNoCode;
    std::copy(bytes->begin(), bytes->end(), code.begin());
    return code;
}

// ---------------------------------------------------------------- link steps

int CMessageLink::connect(int state, int identityMode) {
    // Cleared on every call, so openFailure() describes only the most recent connect.
    portFailed_ = false;
    // The state picks the first step and each later step falls through: 0 opens the port, 1 enters
    // program mode, 2 identifies, and any other value only reads the version on a session already
    // running.
    switch (state) {
        case 0:
            if (!link_.openPort()) {
                portFailed_ = true;
                return kMessageStepLink;
            }
            [[fallthrough]];
        case 1:
            if (!link_.enterProgramMode()) return kMessageStepLink;
            [[fallthrough]];
        case 2: {
            IdentAnswer answer{};
            if (!link_.identify(answer)) return kMessageStepLink;
            Identity id{};
            // Only the first id.size() bytes of the identify answer form the identity.
            std::copy_n(answer.begin(), id.size(), id.begin());
            int code = 0;
            // The code set by acceptRadioIdentity is not used; a refusal is reported only as the
            // identity step.
            if (!data_.acceptRadioIdentity(id, identityMode, code)) return kMessageStepIdentity;
            [[fallthrough]];
        }
        default: {
            // Only an answer is asked of the version; its text is not examined.
            VersionText version{};
            return link_.readVersion(version) ? kMessageStepOk : kMessageStepVersion;
        }
    }
}

int CMessageLink::securityCode(const SecurityCode& oldCode, const SecurityCode& newCode) {
    // Any result other than accepted or refused counts as a link failure.
    switch (link_.changeSecurityCode(oldCode, newCode)) {
        case kPasswordAccepted: return kMessageStepOk;
        case kPasswordRefused: return kMessageStepRefused;
        default: return kMessageStepLink;
    }
}

int CMessageLink::writeLines(std::string_view line1, std::string_view line2) {
    // The second line goes only after the radio took the first.
    for (auto [address, line] : {std::pair{kRadioMessageLine1, line1}, std::pair{kRadioMessageLine2, line2}}) {
        // Lines longer than kMessageLineLength are cut to that length.
        const size_t n = std::min<size_t>(line.size(), kMessageLineLength);
        // A shorter line passes its own length as n while the region written stays
        // kMessageLineLength wide.
        if (!link_.writeMemory(address, kMessageLineLength,
                               reinterpret_cast<const uint8_t*>(line.data()), n))
            return kMessageStepLink;
    }
    return kMessageStepOk;
}

int CMessageLink::readCodeIsSet(bool& isSet) {
    isSet = false;
    // A four-byte read request: the command, the high and low bytes of the address, then the
    // number of bytes wanted.
    const uint8_t request[] = {proto::kReadRequest, kRadioMessageCode >> 8, kRadioMessageCode & 0xFF,
                               kMessageCodeLength};
    if (!link_.writeBytes(request, sizeof request)) return kMessageStepLink;
    // A memory frame is the 4-byte header and the six bytes; any other first
    // byte is followed by three more and carries no code.
    uint8_t reply[4 + kMessageCodeLength];
    // Prefilled with 0xFF so that bytes which never arrive read as "no code".
    std::fill(std::begin(reply), std::end(reply), 0xFF);
    if (!link_.readBytes(reply, 1)) return kMessageStepLink;
    const bool frame = reply[0] == proto::kMemoryFrame;
    // A memory frame has three more header bytes and the code, so reply[4] is the code's first
    // byte; any other reply has three more bytes.
    const size_t rest = frame ? 3 + kMessageCodeLength : 3;
    const bool complete = link_.readBytes(reply + 1, rest);
    // A code counts as set only for a complete memory frame whose first code byte is not 0xFF.
    isSet = complete && frame && reply[4] != 0xFF;
    // Whether a code is set is all the program needs; the code itself is
    // neither shown nor kept.
    std::fill(std::begin(reply), std::end(reply), 0);
    // The reply buffer is wiped before this check, so a short reply leaves nothing behind.
    if (!complete) return kMessageStepLink;
    // Input left over from the reply is dropped before the ACK; the ACK's send result is not
    // checked.
    link_.discardReceived();
    // The radio's acknowledgement of this ACK is not awaited.
    link_.writeByte(proto::kAck);
    return kMessageStepOk;
}

void CMessageLink::finish() {
    // Ends the session through a LinkSession on the same link.
    LinkSession(link_).finish();
}

std::string CMessageLink::openFailure() const {
    // Empty unless the port itself failed to open in the last connect.
    return portFailed_ ? describeOpenFailure(link_.openError()) : std::string();
}

// ---------------------------------------------------------------- message write

CMessageWrite::CMessageWrite(CRadioLink& link, const CRadioData& data, std::string line1,
                             std::string line2)
    : steps_(link, data), line1_(std::move(line1)), line2_(std::move(line2)) {}

CMessageWrite::~CMessageWrite() {
    // Ending the dialog without a closing result still finishes the session.
    steps_.finish();
}

MessageOutcome CMessageWrite::closing(Message message) {
    // Only the link-failed message gets the port's open-failure text as its detail.
    if (message.textId == kTextLinkFailed) message.detail = steps_.openFailure();
    steps_.finish();
    return {std::move(message), true, false};
}

int CMessageWrite::lineWrite(const SecurityCode& code) {
    // State 5 takes the default branch, so only the version is read on the session already open.
    int r = steps_.connect(5, 0);
    // The code is given as both old and new, so an accepted code is left as it was and the lines
    // can be written.
    if (r == kMessageStepOk) r = steps_.securityCode(code, code);
    if (r == kMessageStepOk) r = steps_.writeLines(line1_, line2_);
    return r;
}

MessageOutcome CMessageWrite::open() {
    int r = steps_.connect(0, 0);
    // The probe: only a radio without a code takes "no code" as its code.
    if (r == kMessageStepOk) r = steps_.securityCode(kNoCode, kNoCode);
    // A link failure inside lineWrite is reported as link failed, and the session is closed in
    // every case but a refusal.
    switch (r) {
        case kMessageStepOk:
            return closing(lineWrite(kNoCode) == kMessageStepOk
                               ? info(kTextMessageWritten, kCaptionMessagePassword)
                               : error(kTextLinkFailed));
        case kMessageStepRefused: return {};  // the radio holds a code: ask for it
        case kMessageStepIdentity: return closing(error(kTextIdentityRefused));
        default: return closing(error(kTextLinkFailed));
    }
}

MessageOutcome CMessageWrite::ok(std::string_view typedCode) {
    const std::optional<SecurityCode> code = messageCodeBytes(typedCode);
    // A character without a byte in the code page cannot be the radio's code.
    const int r = code ? lineWrite(*code) : kMessageStepRefused;
    if (r == kMessageStepOk) return closing(info(kTextMessageWritten, kCaptionMessageCode));
    MessageOutcome outcome;
    if (r == kMessageStepRefused) {
        outcome.message = error(kTextMessageCodeRefused);
        // failures_ counts earlier failures of both kinds, so the closing refusal is the first
        // that comes after kRefusalsBeforeClosing failed attempts.
        if (failures_ >= kRefusalsBeforeClosing) return closing(outcome.message);
    } else {
        outcome.message = error(kTextLinkFailed);
    }
    // A link failure also leaves the session open for another try; cancel() or the destructor
    // finishes it.
    ++failures_;
    return outcome;
}

void CMessageWrite::cancel() {
    steps_.finish();
}

// ---------------------------------------------------------------- message code

MessageOutcome CMessageCode::open() {
    int r = steps_.connect(0, 0);
    bool isSet = false;
    if (r == kMessageStepOk) r = steps_.readCodeIsSet(isSet);
    // The failure text is taken before finish(), and the session is finished whatever the outcome.
    const std::string why = steps_.openFailure();
    steps_.finish();
    MessageOutcome outcome;
    if (r != kMessageStepOk) {
        outcome.message = error(r == kMessageStepIdentity ? kTextIdentityRefused : kTextLinkFailed);
        outcome.message.detail = why;
        outcome.close = true;
        return outcome;
    }
    // Kept for later use of the dialog's state; this outcome does not ask to close.
    holdsCode_ = isSet;
    outcome.message = info(isSet ? kTextRadioHoldsCode : kTextRadioHoldsNoCode, kCaptionMessageCode);
    return outcome;
}

MessageOutcome CMessageCode::write(std::string_view oldCode, std::string_view newCode,
                                   std::string_view confirmation) {
    MessageOutcome outcome;
    // A mismatched confirmation returns at once without contacting the radio or counting a
    // failure.
    if (newCode != confirmation) {
        outcome.message = error(kTextCodesDiffer);
        outcome.confirmationDiffers = true;
        return outcome;
    }
    const std::optional<SecurityCode> from = messageCodeBytes(oldCode);
    const std::optional<SecurityCode> to = messageCodeBytes(newCode);
    // A code that cannot be encoded counts as a refused old code, with no exchange.
    int r = kMessageStepRefused;
    if (from && to) {
        // The radio must also be the image's model before its code changes.
        r = steps_.connect(0, 1);
        if (r == kMessageStepOk) r = steps_.securityCode(*from, *to);
    }
    // Read before finish() so the detail belongs to this attempt; every write ends the session.
    const std::string why = steps_.openFailure();
    steps_.finish();
    if (r == kMessageStepOk) {
        outcome.message = info(kTextCodeChanged, kCaptionMessageCode);
        outcome.close = true;
        return outcome;
    }
    outcome.message = error(r == kMessageStepIdentity ? kTextIdentityRefused
                            : r == kMessageStepRefused ? kTextOldCodeRefused
                                                       : kTextLinkFailed);
    outcome.message.detail = why;
    // Counted before the comparison, so the dialog closes on the kFailuresBeforeClosing-th failed
    // write.
    outcome.close = ++failures_ >= kFailuresBeforeClosing;
    return outcome;
}

}  // namespace dlu
