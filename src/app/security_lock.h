#pragma once
// The user's own password lock: optionally asked at every start, optionally
// stamped into every data file written so that opening the file asks for it.
//
// Settings, section "Backup":
//   "DataFile"  integer 0 or 1: stamp data files with the password
//   "Protect"   the start-up lock flag and a salted PBKDF2-HMAC-SHA256 check
//               value of the password, "S1:<lock>:<rounds>:<salt>:<check>"
//               (hex); the password cannot be read back from it
// The digits themselves, which data files need in plain form, are kept by a
// CredentialStore under kDataFileCredential, and only while "DataFile" is on.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/message.h"
#include "system/credential_store.h"

namespace dlu {

class CFileInfo;
class SettingsStore;

constexpr int kMaxPasswordDigits = 6;
constexpr int kPasswordTries = 3;
// About a quarter second on an ordinary desktop of today; records keep their
// own count, so records written with another count still check.
constexpr uint32_t kDefaultCheckRounds = 600000;
inline constexpr const char* kProtectValue = "Protect";
inline constexpr const char* kDataFileValue = "DataFile";

// Texts of the security dialog and its messages.
enum SecurityText : uint32_t {
    kTextSecurityCaption = 10041006,
    kTextWrongPassword = 10041003,
    kTextEnterPassword = 10041004,
    kTextConfirmDiffers = 10041005,
};

// Control IDs of the security dialog.
enum SecurityControl : int {
    kIdStartupLockBox = 1980,
    kIdDataFileBox = 1981,
    kIdPasswordLabel = 1257,
    kIdPasswordBox = 1258,
    kIdConfirmLabel = 1259,
    kIdConfirmBox = 1260,
    kIdSecurityOk = 1226,
    kIdSecurityCancel = 1253,
    kIdSecurityHelp = 3,
};

// PBKDF2-HMAC-SHA256 of OpenSSL's libcrypto, filling `out`. False when the
// library refuses (it does not for the sizes used here).
bool pbkdf2Sha256(std::string_view password, std::span<const uint8_t> salt, uint32_t rounds,
                  std::span<uint8_t> out);
// Compares through the library's constant-time comparison.
bool equalInConstantTime(std::span<const uint8_t> a, std::span<const uint8_t> b);

// Up to six digits; the empty password counts as valid here.
bool isPasswordText(std::string_view text);

// The salted check value of a password.
struct ProtectRecord {
    bool startupLock = false;
    uint32_t rounds = kDefaultCheckRounds;
    std::array<uint8_t, 16> salt{};
    std::array<uint8_t, 32> check{};

    // A fresh random salt every time, so equal passwords give unequal records.
    static ProtectRecord make(bool startupLock, std::string_view password,
                              uint32_t rounds = kDefaultCheckRounds);
    bool matches(std::string_view entry) const;
    std::string format() const;
    static std::optional<ProtectRecord> parse(std::string_view text);
};

// Settings mode OK: when a box is ticked, the password must be given (focus
// back to the password box) and the confirmation must equal it (focus to the
// confirmation box).
struct SettingsCheck {
    bool ok = true;
    uint32_t textId = 0;
    int focusControl = 0;
};
SettingsCheck checkSecuritySettings(bool startupLock, bool dataFile, std::string_view password,
                                    std::string_view confirmation);

// The prompt modes: compares each entry; the third mismatch ends the prompt.
enum class PromptResult { kAccepted, kRefused, kCancelled };
using PasswordCheck = std::function<bool(std::string_view)>;

class PasswordPrompt {
  public:
    enum Outcome { kTryAgain, kAccepted, kRefused };
    explicit PasswordPrompt(PasswordCheck check, int tries = kPasswordTries)
        : check_(std::move(check)), tries_(tries) {}
    Outcome submit(std::string_view entry);
    int mismatches() const { return mismatches_; }

  private:
    PasswordCheck check_;
    int tries_;
    int mismatches_ = 0;
};

// The data file mode compares with the digits read from the file.
PasswordCheck matchesDigits(std::string expected);

class CSecurityLock {
  public:
    CSecurityLock(SettingsStore& settings, CredentialStore& credentials);

    // Reads "DataFile", "Protect" and the stamped digits. Missing or
    // malformed values mean no lock and no password.
    void load();

    bool startupLock() const { return record_ && record_->startupLock; }
    bool dataFileFlag() const { return dataFile_; }
    bool hasPassword() const { return record_.has_value(); }
    bool checkPassword(std::string_view entry) const;

    // Stores new settings at once (settings mode OK). The password is kept
    // only while a box is ticked; with neither, everything is cleared.
    // False when the credential store refused the digits: files written in
    // this run are stamped all the same, but the next run cannot have the
    // digits back (stampUnavailable()).
    bool apply(bool startupLock, bool dataFile, const std::string& password);

    // The digits to stamp into data files, empty when none.
    std::string dataFileDigits() const { return dataFile_ ? digits_ : std::string(); }
    // The data file flag is on but the digits could not be had back from the
    // credential store: files would go out without the stamp.
    bool stampUnavailable() const { return dataFile_ && digits_.empty(); }
    // The digits to stamp, and whether a save must ask first.
    void applyTo(CFileInfo& fileInfo) const;
    // No keyring answers: the digits go into the settings file, scrambled.
    bool digitsInSettings() const { return !credentials_.protectedBySystem(); }
    // The settings file and value that hold them then.
    std::string digitsLocation() const;

    uint32_t rounds = kDefaultCheckRounds;

  private:
    SettingsStore& settings_;
    CredentialStore& credentials_;
    std::optional<ProtectRecord> record_;
    bool dataFile_ = false;
    std::string digits_;
};

// What the user is told when data files cannot carry the password: at
// start-up when the digits cannot be had back (no keyring this run), and
// after the settings when the credential store refused them.
Message stampUnavailableNotice();
Message stampNotKeptNotice();
// Asked before a save that should be stamped but cannot be; Yes saves the
// file without the password.
Message saveUnstampedQuestion();
// Where the digits of a data file password are kept and what that means:
// the note of the Security dialog.
Message stampStorageNote(const CSecurityLock& lock);
// Asked before the stamp is switched on (or its digits changed) while only
// the settings file can keep them; Yes stores them there.
Message stampInSettingsQuestion(const CSecurityLock& lock);

// Start-up: without the lock the program goes on at once; with it only an
// accepted prompt lets it go on. `ask` runs the prompt against the check.
bool startupMayContinue(const CSecurityLock& lock,
                        const std::function<PromptResult(const PasswordCheck&)>& ask);

// The prompt over a source of entries (a terminal, a test): nullopt from
// `next` is Cancel; `mismatch` is told after every wrong entry.
class PasswordEntries {
  public:
    virtual ~PasswordEntries() = default;
    virtual std::optional<std::string> next() = 0;
    virtual void mismatch(bool last) { (void)last; }
};
PromptResult askWithTries(const PasswordCheck& check, PasswordEntries& entries,
                          int tries = kPasswordTries);

}  // namespace dlu
