/*
 * Keeps the user's password only as a salted PBKDF2-HMAC-SHA256 check value in a colon-separated
 * settings record, and compares entries without stopping at the first differing byte.
 * CSecurityLock reads the record, the data file flag and the stored digits in load(); apply()
 * rewrites all three together, and applyTo() hands the digits and the stamp-unavailable state to a
 * CFileInfo. PasswordPrompt counts wrong entries, and askWithTries drives it from a
 * PasswordEntries source until it accepts, refuses or is cancelled. The free functions build the
 * notices and questions that go with the stamp.
 */
#include "app/security_lock.h"

#include "model/own_texts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <random>

#include "app/app_settings.h"
#include "app/data_file.h"
#include "model/own_texts.h"
#include "system/settings_store.h"

namespace dlu {

namespace {

// The version tag that starts every record; parse() refuses any other.
constexpr std::string_view kRecordTag = "S1";
// Bounds that only parse() applies: a stored round count outside 1 to 10,000,000 makes the record
// unreadable, while make() takes whatever count it is given.
constexpr uint32_t kMinRounds = 1;
constexpr uint32_t kMaxRounds = 10000000;

std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Lower-case hex, high nibble first: byte 0x3A gives "3a", so N bytes give 2N characters.
std::string toHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

template <size_t N>
bool fromHex(std::string_view text, std::array<uint8_t, N>& out) {
    // Exactly two hex digits per byte: a 32-character text fills a 16-byte salt, and any other
    // length fails.
    if (text.size() != 2 * N) return false;
    for (size_t i = 0; i < N; ++i) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value, 16);
        // The end check rejects a pair whose second character is not a hex digit, which from_chars
        // alone would read as a one-digit value.
        if (ec != std::errc() || end != text.data() + 2 * i + 2) return false;
        out[i] = static_cast<uint8_t>(value);
    }
    return true;
}

// Nothing when the library refuses, so a failed derivation never matches.
std::optional<std::array<uint8_t, 32>> derive(std::string_view password,
                                              std::span<const uint8_t> salt, uint32_t rounds) {
    std::array<uint8_t, 32> out{};
    if (!pbkdf2Sha256(password, salt, rounds, out)) return std::nullopt;
    return out;
}

}  // namespace

bool pbkdf2Sha256(std::string_view password, std::span<const uint8_t> salt, uint32_t rounds,
                  std::span<uint8_t> out) {
    // The casts to int that OpenSSL's interface takes are guarded for the round count and the
    // output length; a count above INT32_MAX returns false without calling the library.
    return rounds <= static_cast<uint32_t>(INT32_MAX) && out.size() <= static_cast<size_t>(INT32_MAX) &&
           PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), static_cast<int>(rounds), EVP_sha256(),
                             static_cast<int>(out.size()), out.data()) == 1;
}

bool equalInConstantTime(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    // The lengths are no secret; the bytes are compared without stopping
    // at the first difference.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool isPasswordText(std::string_view text) {
    // Length first, then every character must be a decimal digit; "" passes both tests, so callers
    // that need a password check for empty separately.
    if (text.size() > kMaxPasswordDigits) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

ProtectRecord ProtectRecord::make(bool startupLock, std::string_view password, uint32_t rounds) {
    ProtectRecord r;
    r.startupLock = startupLock;
    r.rounds = rounds;
    std::random_device random;
    // Each 32-bit draw from random_device fills four salt bytes, lowest byte first, so the 16-byte
    // salt takes four draws.
    for (size_t i = 0; i < r.salt.size(); i += 4) {
        const uint32_t word = random();
        for (size_t j = 0; j < 4; ++j) r.salt[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    r.check = derive(password, r.salt, rounds).value_or(std::array<uint8_t, 32>{});
    return r;
}

bool ProtectRecord::matches(std::string_view entry) const {
    // Re-derives with the record's own salt and rounds, so records made with another round count
    // still check; a refused derivation never matches.
    const std::optional<std::array<uint8_t, 32>> derived = derive(entry, salt, rounds);
    return derived && equalInConstantTime(*derived, check);
}

std::string ProtectRecord::format() const {
    // The result reads "S1:1:600000:" followed by 32 hex digits of salt, a colon and 64 hex digits
    // of check value, the layout parse() expects.
    return std::string(kRecordTag) + ":" + (startupLock ? "1" : "0") + ":" +
           std::to_string(rounds) + ":" + toHex(salt) + ":" + toHex(check);
}

std::optional<ProtectRecord> ProtectRecord::parse(std::string_view text) {
    std::vector<std::string_view> parts;
    // Splits at every colon and keeps empty pieces, so "S1::" gives three parts and a colon too
    // many or too few fails the count check.
    for (size_t at = 0;;) {
        const size_t colon = text.find(':', at);
        parts.push_back(text.substr(at, colon == std::string_view::npos ? colon : colon - at));
        if (colon == std::string_view::npos) break;
        at = colon + 1;
    }
    if (parts.size() != 5 || parts[0] != kRecordTag) return std::nullopt;
    ProtectRecord r;
    // Only "0" or "1" is a lock flag; anything else, such as "01", makes the record unreadable.
    if (parts[1] != "0" && parts[1] != "1") return std::nullopt;
    r.startupLock = parts[1] == "1";
    // Decimal rounds with nothing after the number: the end check refuses "600000x", and the lower
    // bound refuses "0".
    auto [end, ec] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), r.rounds);
    if (ec != std::errc() || end != parts[2].data() + parts[2].size() || r.rounds < kMinRounds ||
        r.rounds > kMaxRounds)
        return std::nullopt;
    if (!fromHex(parts[3], r.salt) || !fromHex(parts[4], r.check)) return std::nullopt;
    return r;
}

SettingsCheck checkSecuritySettings(bool startupLock, bool dataFile, std::string_view password,
                                    std::string_view confirmation) {
    // With neither box ticked no password is needed, and apply() then clears everything whatever
    // was typed.
    if (!startupLock && !dataFile) return {};
    if (password.empty() || !isPasswordText(password))
        return {false, kTextEnterPassword, kIdPasswordBox};
    if (confirmation != password) return {false, kTextConfirmDiffers, kIdConfirmBox};
    return {};
}

PasswordPrompt::Outcome PasswordPrompt::submit(std::string_view entry) {
    // Once the tries are used up, every later entry is refused without being checked.
    if (mismatches_ >= tries_) return kRefused;
    if (check_(entry)) return kAccepted;
    // With three tries, the first and second wrong entries give kTryAgain and the third gives
    // kRefused.
    return ++mismatches_ >= tries_ ? kRefused : kTryAgain;
}

PasswordCheck matchesDigits(std::string expected) {
    // The expected digits move into the closure, so the check does not depend on the caller's
    // string; entries of another length simply fail.
    return [expected = std::move(expected)](std::string_view entry) {
        return equalInConstantTime(bytesOf(entry), bytesOf(expected));
    };
}

CSecurityLock::CSecurityLock(SettingsStore& settings, CredentialStore& credentials)
    : settings_(settings), credentials_(credentials) {}

void CSecurityLock::load() {
    // Clearing first means a missing or malformed Protect value leaves no record, no flag and no
    // digits from an earlier load.
    record_.reset();
    digits_.clear();
    if (std::optional<std::string> text = settings_.text(kSettingsSection, kProtectValue))
        record_ = ProtectRecord::parse(*text);
    // The flag counts only with a readable record and only as the integer 1; any other value, or
    // none, means off.
    dataFile_ = record_ && settings_.integer(kSettingsSection, kDataFileValue).value_or(0) == 1;
    if (dataFile_) {
        // Digits that do not match the check value were not put there by
        // this program; they are not stamped into anything.
        std::optional<std::string> digits = credentials_.load(kDataFileCredential);
        // Empty digits are refused here even though isPasswordText passes them; refused digits
        // leave digits_ empty, which stampUnavailable() then reports.
        if (digits && isPasswordText(*digits) && !digits->empty() && record_->matches(*digits))
            digits_ = *digits;
    }
}

bool CSecurityLock::checkPassword(std::string_view entry) const {
    return record_ && record_->matches(entry);
}

bool CSecurityLock::apply(bool startupLock, bool dataFile, const std::string& password) {
    // A record is made only when a box is ticked and the password is one to six digits.
    const bool keep = (startupLock || dataFile) && !password.empty() && isPasswordText(password);
    if (!keep) {
        record_.reset();
        dataFile_ = false;
        digits_.clear();
        settings_.remove(kSettingsSection, kProtectValue);
        settings_.setInteger(kSettingsSection, kDataFileValue, 0);
        credentials_.erase(kDataFileCredential);
        // True only for a requested clear with both boxes off; a ticked box with an unusable
        // password also clears everything but returns false.
        return !(startupLock || dataFile);
    }
    // Uses the public rounds member and a fresh salt, so a change to rounds affects only records
    // made afterwards.
    record_ = ProtectRecord::make(startupLock, password, rounds);
    settings_.setText(kSettingsSection, kProtectValue, record_->format());
    bool stored = true;
    // Turning the stamp off erases any stored digits, so the credential store holds them only
    // while DataFile is on.
    if (dataFile) {
        stored = credentials_.save(kDataFileCredential, password);
    } else {
        credentials_.erase(kDataFileCredential);
    }
    // A refused store does not take back what the user asked for: the flag
    // stays on, this run stamps with the digits it was given, and the next
    // run, which cannot have them back, says so and asks before each save.
    dataFile_ = dataFile;
    digits_ = dataFile_ ? password : std::string();
    settings_.setInteger(kSettingsSection, kDataFileValue, dataFile_ ? 1 : 0);
    return stored;
}

void CSecurityLock::applyTo(CFileInfo& fileInfo) const {
    fileInfo.setDataFilePassword(dataFileDigits());
    fileInfo.setStampUnavailable(stampUnavailable());
}

Message stampUnavailableNotice() {
    Message m;
    m.set(kOwnStampUnavailable, kCaptionWarning, kMsgOk | kMsgIconWarning);
    return m;
}

Message stampNotKeptNotice() {
    Message m;
    m.set(kOwnStampNotKept, kCaptionWarning, kMsgOk | kMsgIconWarning);
    return m;
}

Message saveUnstampedQuestion() {
    Message m;
    m.set(kOwnSaveUnstamped, kCaptionWarning, kMsgYesNo | kMsgIconWarning | kMsgDefault2);
    return m;
}

std::string CSecurityLock::digitsLocation() const {
    const std::string file = settings_.location();
    const std::string value = std::string(kSettingsSection) + "/" + kDataFileCredential;
    return file.empty() ? value : file + " (" + value + ")";
}

Message stampStorageNote(const CSecurityLock& lock) {
    Message m;
    // Caption and flags are 0; the text depends on whether the digits live in the settings file or
    // the system keyring, and x carries where.
    m.set(lock.digitsInSettings() ? kOwnStampInSettings : kOwnStampInKeyring, 0, 0);
    m.x = lock.digitsLocation();
    return m;
}

Message stampInSettingsQuestion(const CSecurityLock& lock) {
    Message m;
    m.set(kOwnStampInSettingsQuestion, kCaptionWarning, kMsgYesNo | kMsgIconWarning | kMsgDefault2);
    m.x = lock.digitsLocation();
    return m;
}

bool startupMayContinue(const CSecurityLock& lock,
                        const std::function<PromptResult(const PasswordCheck&)>& ask) {
    if (!lock.startupLock()) return true;
    // The check holds a reference to lock, so ask must not keep it past this call.
    return ask([&lock](std::string_view entry) { return lock.checkPassword(entry); }) ==
           PromptResult::kAccepted;
}

PromptResult askWithTries(const PasswordCheck& check, PasswordEntries& entries, int tries) {
    PasswordPrompt prompt(check, tries);
    // Loops until the prompt accepts or refuses or the source gives no entry; a cancel returns
    // without calling mismatch().
    for (;;) {
        std::optional<std::string> entry = entries.next();
        if (!entry) return PromptResult::kCancelled;
        switch (prompt.submit(*entry)) {
            case PasswordPrompt::kAccepted:
                return PromptResult::kAccepted;
            case PasswordPrompt::kRefused:
                // mismatch(true) marks the wrong entry that used up the last try; earlier wrong
                // entries get false.
                entries.mismatch(true);
                return PromptResult::kRefused;
            case PasswordPrompt::kTryAgain:
                entries.mismatch(false);
                break;
        }
    }
}

}  // namespace dlu
