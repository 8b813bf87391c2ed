/*
 * Exercises the security lock from end to end. It checks the settings dialog rules, the three-try
 * password prompt, and how apply and load carry the flags through the settings store and the
 * credential store. It also covers the salted protect record and the stamping of data files that
 * then ask for the digits on open. FakeKeyring and ScriptedEntries keep every secret and every
 * typed entry in memory, so each test can look at or tamper with what was stored. A second
 * CSecurityLock built on the same stores stands for the next run of the program.
 */
#include "app/security_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "app/app_settings.h"
#include "app/data_file.h"
#include "platform/posix/posix_file_system.h"
#include "system/credential_store.h"
#include "system/settings_store.h"

namespace dlu {
namespace {

// Stands in for a credential store of the platform.
class FakeKeyring final : public CredentialStore {
  public:
    // Unknown names give nullopt, so a test can simulate a run whose keyring lacks the digits.
    std::optional<std::string> load(const std::string& name) const override {
        auto it = secrets.find(name);
        if (it == secrets.end()) return std::nullopt;
        return it->second;
    }
    // Every save succeeds and replaces any secret already stored under the same name.
    bool save(const std::string& name, const std::string& secret) override {
        secrets[name] = secret;
        return true;
    }
    void erase(const std::string& name) override { secrets.erase(name); }
    bool protectedBySystem() const override { return true; }
    // Public so that tests can read the stored digits directly, or swap them out behind the lock's
    // back.
    std::map<std::string, std::string> secrets;
};

// Entries typed one after another; nullopt is Cancel.
class ScriptedEntries final : public PasswordEntries {
  public:
    explicit ScriptedEntries(std::vector<std::optional<std::string>> script)
        : script_(std::move(script)) {}
    // Once the script is used up, the next entry reads as a Cancel, so a prompt that asks more
    // than scripted ends cancelled.
    std::optional<std::string> next() override {
        if (at_ >= script_.size()) return std::nullopt;
        return script_[at_++];
    }
    // Counts every mismatch and keeps only the flag from the latest call; the prompt tests expect
    // it true exactly when the mismatch ended the prompt.
    void mismatch(bool last) override {
        ++mismatches;
        lastSeen = last;
    }
    int mismatches = 0;
    bool lastSeen = false;
    // Number of entries handed out so far, including any nullopt.
    size_t asked() const { return at_; }

  private:
    std::vector<std::optional<std::string>> script_;
    size_t at_ = 0;
};

class SecurityLockTest : public ::testing::Test {
  protected:
    // Lowers the derivation count used by apply so that tests run quickly; a lock that loads the
    // record later still checks it, because the count travels inside the record.
    SecurityLockTest() { lock.rounds = 16; }
    MemorySettings settings;
    FakeKeyring keyring;
    // Declared after settings and keyring, so both exist before the lock takes them by reference.
    CSecurityLock lock{settings, keyring};
};

// With either protection on, the cases refuse an empty password, one with a letter and one of
// seven digits, and accept three and six digits; with both off, any pair passes.
TEST(SecuritySettingsCheck, OkRefusesMissingAndUnconfirmedPasswords) {
    struct Case {
        bool startupLock, dataFile;
        const char *password, *confirmation;
        uint32_t textId;
        int focus;
    };
    const Case cases[] = {
        {false, false, "", "", 0, 0},
        {false, false, "12", "99", 0, 0},  // nothing is protected: nothing to confirm
        {true, false, "", "", kTextEnterPassword, kIdPasswordBox},
        {false, true, "", "", kTextEnterPassword, kIdPasswordBox},
        {true, true, "12a", "12a", kTextEnterPassword, kIdPasswordBox},
        {true, false, "1234567", "1234567", kTextEnterPassword, kIdPasswordBox},
        {false, true, "123", "124", kTextConfirmDiffers, kIdConfirmBox},
        {true, false, "123", "", kTextConfirmDiffers, kIdConfirmBox},
        {false, true, "123", "123", 0, 0},
        {true, true, "000000", "000000", 0, 0},
    };
    for (const Case& c : cases) {
        const SettingsCheck check =
            checkSecuritySettings(c.startupLock, c.dataFile, c.password, c.confirmation);
        // ok must be true exactly when no message text is expected; the streamed pair names the
        // failing case.
        EXPECT_EQ(check.ok, c.textId == 0) << c.password << "/" << c.confirmation;
        EXPECT_EQ(check.textId, c.textId) << c.password << "/" << c.confirmation;
        EXPECT_EQ(check.focusControl, c.focus) << c.password << "/" << c.confirmation;
    }
}

// A match is accepted at once, a Cancel ends the prompt as cancelled even after mismatches, and
// the third mismatch refuses. Empty entries count as mismatches like any other wrong digits.
TEST(PasswordPromptTries, ThirdMismatchEndsThePrompt) {
    struct Case {
        std::vector<std::optional<std::string>> entries;
        PromptResult result;
        int mismatches;
    };
    const Case cases[] = {
        {{"1"}, PromptResult::kAccepted, 0},
        {{"9", "8", "1"}, PromptResult::kAccepted, 2},
        {{"9", "8", "7", "1"}, PromptResult::kRefused, 3},  // the fourth entry is never asked
        {{"9", std::nullopt}, PromptResult::kCancelled, 1},
        {{"", "", ""}, PromptResult::kRefused, 3},
    };
    for (const Case& c : cases) {
        ScriptedEntries entries(c.entries);
        // matchesDigits("1") builds the check that askWithTries applies to each entry.
        EXPECT_EQ(askWithTries(matchesDigits("1"), entries), c.result);
        EXPECT_EQ(entries.mismatches, c.mismatches);
        EXPECT_EQ(entries.lastSeen, c.result == PromptResult::kRefused);
    }
}

TEST_F(SecurityLockTest, StartupEndsAfterThreeWrongEntries) {
    // Startup lock on and data file flag off; a second lock then loads from the same stores as the
    // next run would.
    ASSERT_TRUE(lock.apply(true, false, "2580"));
    CSecurityLock atStart(settings, keyring);
    atStart.load();
    ASSERT_TRUE(atStart.startupLock());

    // Each call gets a fresh script, and startupMayContinue sees only the prompt callback.
    auto startWith = [&](std::vector<std::optional<std::string>> script) {
        ScriptedEntries entries(std::move(script));
        return startupMayContinue(
            atStart, [&](const PasswordCheck& check) { return askWithTries(check, entries); });
    };
    // Three wrong entries stop startup, a right third entry lets it go on, and a Cancel also stops
    // it.
    EXPECT_FALSE(startWith({"1111", "2222", "3333"}));
    EXPECT_TRUE(startWith({"1111", "2222", "2580"}));
    EXPECT_FALSE(startWith({std::nullopt}));
}

TEST_F(SecurityLockTest, WithoutTheLockStartupAsksNothing) {
    ASSERT_TRUE(lock.apply(false, true, "2580"));
    bool asked = false;
    // A password exists here but the startup lock is off, so the callback must never run.
    EXPECT_TRUE(startupMayContinue(lock, [&](const PasswordCheck&) {
        asked = true;
        return PromptResult::kRefused;
    }));
    EXPECT_FALSE(asked);
}

TEST_F(SecurityLockTest, SettingsComeBackAtTheNextStart) {
    ASSERT_TRUE(lock.apply(false, true, "123"));
    CSecurityLock next(settings, keyring);
    next.load();
    EXPECT_FALSE(next.startupLock());
    EXPECT_TRUE(next.dataFileFlag());
    EXPECT_EQ(next.dataFileDigits(), "123");
    EXPECT_TRUE(next.checkPassword("123"));
    EXPECT_FALSE(next.checkPassword("1230"));
    EXPECT_FALSE(next.checkPassword(""));
    // The data file flag is stored as the integer 1 in the lock's section.
    EXPECT_EQ(settings.integer(kSettingsSection, kDataFileValue), 1);
}

TEST_F(SecurityLockTest, SettingsStoreHoldsNoRecoverablePassword) {
    const std::string password = "482913";
    ASSERT_TRUE(lock.apply(true, true, password));
    // Snapshot of every stored value after a single apply; entries are keyed "section/name".
    const std::map<std::string, std::string> first = settings.values;
    for (const auto& [name, value] : first) {
        EXPECT_EQ(value.find(password), std::string::npos) << name;
        EXPECT_EQ(value.find("3192"), std::string::npos) << name;  // nor reversed
    }
    // Only the flag and the salted check value are there; the digits are in
    // the credential store.
    EXPECT_EQ(first.size(), 2u);
    // The credential store holds the data file digits verbatim under the credential name.
    EXPECT_EQ(keyring.secrets.at(kDataFileCredential), password);

    // A fixed scramble gives the same record for the same password; a salted
    // check value never does, and its length says nothing about the password.
    ASSERT_TRUE(lock.apply(true, true, password));
    const std::string key = std::string(kSettingsSection) + "/" + kProtectValue;
    // A second apply of the same password draws a new salt, so the record changes.
    EXPECT_NE(settings.values.at(key), first.at(key));
    ASSERT_TRUE(lock.apply(true, true, "1"));
    // The record for one digit has the same length as the record for six.
    EXPECT_EQ(settings.values.at(key).size(), first.at(key).size());
}

TEST_F(SecurityLockTest, DigitsLeaveTheCredentialStoreWithTheDataFileFlag) {
    // Turning the data file flag off erases the digits from the keyring and from the lock, while
    // the startup lock stays on.
    ASSERT_TRUE(lock.apply(true, true, "777"));
    ASSERT_TRUE(lock.apply(true, false, "777"));
    EXPECT_TRUE(keyring.secrets.empty());
    EXPECT_EQ(lock.dataFileDigits(), "");
    EXPECT_TRUE(lock.startupLock());

    // With both flags off, the protect record is removed and the lock has no password.
    ASSERT_TRUE(lock.apply(false, false, ""));
    EXPECT_FALSE(lock.hasPassword());
    EXPECT_FALSE(settings.text(kSettingsSection, kProtectValue));
}

TEST_F(SecurityLockTest, MalformedRecordsMeanNoLock) {
    ASSERT_TRUE(lock.apply(true, false, "55"));
    // A record from a real apply; the variants below splice it at the colon after the count field,
    // which the search from offset 5 finds past "S1:1:".
    const std::string good = *settings.text(kSettingsSection, kProtectValue);
    const std::string bad[] = {
        "",
        "30:31:32:FF:FF:FF:FF",
        "S1:1:16:00:00",
        "S1:2" + good.substr(4),
        "S1:1:0" + good.substr(good.find(':', 5)),
        "S1:1:99999999999" + good.substr(good.find(':', 5)),
        good.substr(0, good.size() - 1),
        good + "0",
        good.substr(0, good.size() - 1) + "g",
    };
    // Every variant must load as no lock at all, so even the right digits are refused.
    for (const std::string& text : bad) {
        settings.setText(kSettingsSection, kProtectValue, text);
        CSecurityLock next(settings, keyring);
        next.load();
        EXPECT_FALSE(next.startupLock()) << text;
        EXPECT_FALSE(next.checkPassword("55")) << text;
    }
}

// Records as stored by earlier runs (100000 rounds) and by this one (600000
// rounds), salt 00 01 .. 0F, password "2580"; the check values were worked
// out with another PBKDF2 implementation.
TEST_F(SecurityLockTest, OldAndNewRecordsBothCheck) {
    // Salt bytes 00 to 0F written as hex.
    const std::string salt = "000102030405060708090a0b0c0d0e0f";
    const std::string records[] = {
        "S1:1:100000:" + salt + ":ee741eb40ba9d5bda0c1ac8a0ec2ff859620e9fac8f36f4aae85639d0567476a",
        "S1:1:600000:" + salt + ":e0e958c42460162a98cea32b6494b3b995202fa65b59f7c85272d5aee1219c2d",
    };
    for (const std::string& record : records) {
        settings.setText(kSettingsSection, kProtectValue, record);
        CSecurityLock next(settings, keyring);
        next.load();
        // Only the protect record is set here, and loading it alone is enough to turn the startup
        // lock on.
        EXPECT_TRUE(next.startupLock()) << record;
        EXPECT_TRUE(next.checkPassword("2580")) << record;
        EXPECT_FALSE(next.checkPassword("2581")) << record;
        // A prefix of the right password fails, just as a wrong last digit does.
        EXPECT_FALSE(next.checkPassword("258")) << record;
    }
}

// A record written now carries the count it was made with and checks at
// the next start.
TEST(ProtectRecordRounds, NewRecordCarriesItsCount) {
    // Made with the default count, not the fixture's 16 rounds.
    const ProtectRecord made = ProtectRecord::make(true, "2580");
    const std::string text = made.format();
    // The first 12 characters hold the scheme, the flag field and the count.
    EXPECT_EQ(text.substr(0, 12), "S1:1:600000:");
    const std::optional<ProtectRecord> back = ProtectRecord::parse(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->matches("2580"));
    EXPECT_FALSE(back->matches("0852"));
}

// Lower-case hex, two digits a byte, high nibble first: 0x5a gives "5a".
std::string hex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

// A view over the string's own bytes with no copy; it is valid only while the text's storage
// lives.
std::span<const uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// RFC 7914, section 11, and a 4096-round vector with a one-block output.
TEST(Pbkdf2Sha256, StandardVectors) {
    // 64 bytes span two SHA-256 output blocks, so the block counter is checked too.
    std::array<uint8_t, 64> twoBlocks{};
    // This overload fills the caller's buffer and reports success as a bool.
    ASSERT_TRUE(pbkdf2Sha256("passwd", bytes("salt"), 1, twoBlocks));
    EXPECT_EQ(hex(twoBlocks),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    std::array<uint8_t, 32> block{};
    ASSERT_TRUE(pbkdf2Sha256("password", bytes("salt"), 4096, block));
    EXPECT_EQ(hex(block), "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

// Lengths that differ always compare unequal, and two empty inputs compare equal.
TEST(Pbkdf2Sha256, ConstantTimeCompare) {
    const std::vector<uint8_t> a = {1, 2, 3}, b = {1, 2, 4}, c = {1, 2}, d = {0, 2, 3};
    EXPECT_TRUE(equalInConstantTime(a, a));
    EXPECT_FALSE(equalInConstantTime(a, b));  // last byte differs
    EXPECT_FALSE(equalInConstantTime(a, d));  // first byte differs
    EXPECT_FALSE(equalInConstantTime(a, c));  // a prefix is not equal
    EXPECT_TRUE(equalInConstantTime({}, {}));
    // The data file prompt compares through it too: a prefix or an extension
    // of the digits is refused.
    EXPECT_TRUE(matchesDigits("314")("314"));
    EXPECT_FALSE(matchesDigits("314")("31"));
    EXPECT_FALSE(matchesDigits("314")("3141"));
}

TEST_F(SecurityLockTest, DigitsThatDoNotMatchTheCheckValueAreNotStamped) {
    ASSERT_TRUE(lock.apply(false, true, "4444"));
    // The stored digits are replaced with ones that do not match the salted check value.
    keyring.secrets[kDataFileCredential] = "1234";
    CSecurityLock next(settings, keyring);
    next.load();
    EXPECT_TRUE(next.dataFileFlag());
    // Digits that fail the check value are dropped rather than stamped, and the lock reports the
    // stamp as unavailable.
    EXPECT_EQ(next.dataFileDigits(), "");
    EXPECT_TRUE(next.stampUnavailable());
}

// A keyring that will not take a secret.
class RefusingKeyring final : public CredentialStore {
  public:
    // Hands out nothing and refuses every save.
    std::optional<std::string> load(const std::string&) const override { return std::nullopt; }
    bool save(const std::string&, const std::string&) override { return false; }
    void erase(const std::string&) override {}
    bool protectedBySystem() const override { return true; }
};

// Files that should carry the password never lose it without a word: a
// refused store still stamps this run's files, and a run that cannot have
// the digits back marks the file information so that saves ask first.
TEST_F(SecurityLockTest, AStampThatCannotBeHadIsNeverDroppedSilently) {
    // This local lock hides the fixture's member, so the lower count has to be set again.
    RefusingKeyring refusing;
    CSecurityLock lock(settings, refusing);
    lock.rounds = 16;
    // The refused save makes apply return false, yet the flag and digits still hold for this run,
    // so its files are stamped.
    EXPECT_FALSE(lock.apply(false, true, "2468"));
    EXPECT_TRUE(lock.dataFileFlag());
    EXPECT_EQ(lock.dataFileDigits(), "2468");
    EXPECT_FALSE(lock.stampUnavailable());
    CRadioData image;
    CFileInfo file(image, systemFileSystem());
    lock.applyTo(file);
    EXPECT_FALSE(file.stampUnavailable());

    // The next run (no keyring, or one that does not hold the digits).
    CSecurityLock next(settings, refusing);
    // The next run finds the flag in settings but gets no digits back from the keyring.
    next.load();
    EXPECT_TRUE(next.dataFileFlag());
    EXPECT_TRUE(next.stampUnavailable());
    next.applyTo(file);
    EXPECT_TRUE(file.stampUnavailable());
    // Saving an unstamped file asks a yes/no question.
    EXPECT_EQ(saveUnstampedQuestion().style & kMsgButtonMask, kMsgYesNo);

    // Turning the stamp off ends the question.
    ASSERT_TRUE(next.apply(false, false, ""));
    next.applyTo(file);
    EXPECT_FALSE(file.stampUnavailable());
}

// The data file password prompt as a test answers it.
class FakeFilePrompt final : public DataFilePasswordPrompt {
  public:
    explicit FakeFilePrompt(std::vector<std::optional<std::string>> script) : entries(script) {}
    // Records the digits each prompt was given and maps the shared prompt result onto this
    // interface's own result values.
    Result askDataFilePassword(const std::string& expected, const std::string&) override {
        asked.push_back(expected);
        switch (askWithTries(matchesDigits(expected), entries)) {
            case PromptResult::kAccepted:
                return kAccepted;
            case PromptResult::kRefused:
                return kRefused;
            case PromptResult::kCancelled:
                return kCancelled;
        }
        // Reached only for a value outside the three enumerators.
        return kCancelled;
    }
    ScriptedEntries entries;
    std::vector<std::string> asked;
};

TEST_F(SecurityLockTest, StampedDataFileAsksForThePasswordOnOpen) {
    namespace fs = std::filesystem;
    std::string templ = (fs::temp_directory_path() / "dlu-security-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which is why templ must be a writable string.
    const fs::path dir = ::mkdtemp(templ.data());
    const std::string path = (dir / "stamped.dat").string();

    CRadioData image;
    image.newImage(modelEntry(0).identity(), 1, true);
    ASSERT_TRUE(lock.apply(false, true, "314"));
    {
        CFileInfo writer(image, systemFileSystem());
        lock.applyTo(writer);
        writer.setPath(path);
        ASSERT_TRUE(writer.write());
    }
    struct Case {
        std::vector<std::optional<std::string>> entries;
        int result;
    };
    const Case cases[] = {
        {{"314"}, kReadLoaded},
        {{"1", "2", "3"}, kReadRefused},
        {{std::nullopt}, kReadCancelled},
    };
    // Each case reads into a fresh image with its own prompt. The prompt must be asked exactly
    // once, with the digits stored in the file.
    for (const Case& c : cases) {
        CRadioData target;
        FakeFilePrompt prompt(c.entries);
        CFileInfo reader(target, systemFileSystem());
        reader.setPasswordPrompt(&prompt);
        reader.setPath(path);
        EXPECT_EQ(reader.read(), c.result);
        EXPECT_EQ(prompt.asked, std::vector<std::string>{"314"});
    }

    // With the flag off the next file carries no password and asks nothing.
    ASSERT_TRUE(lock.apply(true, false, "314"));
    {
        CFileInfo writer(image, systemFileSystem());
        lock.applyTo(writer);
        writer.setPath(path);
        ASSERT_TRUE(writer.write());
    }
    CRadioData target;
    FakeFilePrompt prompt({});
    CFileInfo reader(target, systemFileSystem());
    reader.setPasswordPrompt(&prompt);
    reader.setPath(path);
    EXPECT_EQ(reader.read(), kReadLoaded);
    EXPECT_TRUE(prompt.asked.empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace dlu
