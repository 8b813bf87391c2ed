#include "platform/secret_service_credentials.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "app/security_lock.h"
#include "platform/scrambled_settings_credentials.h"
#include "system/settings_store.h"

namespace dlu {
namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentScope {
  public:
    void set(const char* name, const char* value) {
        remember(name);
        setenv(name, value, 1);
    }
    void unset(const char* name) {
        remember(name);
        unsetenv(name);
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    void remember(const char* name) {
        if (saved_.count(name)) return;
        const char* old = getenv(name);
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// Desktops without a keyring: no session bus at all (and nothing to start
// one from), or a bus address that leads nowhere. A plain test rather than a
// parameterised one so it runs before the keyring test below: once a process
// has reached a session bus, GLib keeps that connection.
TEST(NoSecretServiceTest, FactoryFallsBackToTheScrambledRecord) {
    struct NoKeyring {
        const char* what;
        const char* busAddress;  // nullptr: unset
    };
    const NoKeyring cases[] = {{"no bus", nullptr}, {"dead bus", "unix:path=/nonexistent/dlu/bus"}};
    const std::filesystem::path runtimeDir =
        std::filesystem::temp_directory_path() / ("dlu-nokeyring-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtimeDir);

    for (const NoKeyring& c : cases) {
        SCOPED_TRACE(c.what);
        EnvironmentScope env;
        env.unset("DISPLAY");                            // no X11 to launch a bus from
        env.set("XDG_RUNTIME_DIR", runtimeDir.c_str());  // no bus socket there
        if (c.busAddress)
            env.set("DBUS_SESSION_BUS_ADDRESS", c.busAddress);
        else
            env.unset("DBUS_SESSION_BUS_ADDRESS");

        EXPECT_FALSE(SecretServiceCredentials::reachable());
        MemorySettings settings;
        std::unique_ptr<CredentialStore> store = makeCredentialStore(settings);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->protectedBySystem());

        // The lock keeps its digits in the settings and finds them on the next start.
        CSecurityLock lock(settings, *store);
        lock.rounds = 1000;
        ASSERT_TRUE(lock.apply(false, true, "482915"));
        EXPECT_TRUE(settings.text(kSettingsSection, kDataFileCredential).has_value());

        std::unique_ptr<CredentialStore> next = makeCredentialStore(settings);
        CSecurityLock again(settings, *next);
        again.load();
        EXPECT_EQ(again.dataFileDigits(), "482915");
    }
    std::filesystem::remove_all(runtimeDir);
}

bool onPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs this one test again in a session bus of its own with a keyring
// daemon unlocked in it (its keyrings in a scratch home); the exit status.
int runInKeyringSession(const std::string& test) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("dlu-keyring-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "cd " + home.string() + " && HOME=" + home.string() + " XDG_RUNTIME_DIR=" + home.string() +
        "/runtime XDG_DATA_HOME=" + home.string() + "/data DLU_KEYRING_SESSION=1 " +
        "dbus-run-session -- sh -c 'printf dlu-test | gnome-keyring-daemon --unlock "
        "--components=secrets >/dev/null && exec \"$0\" --gtest_filter=" + test + "' " + self +
        " >" + home.string() + "/out.txt 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(home / "out.txt");
    const std::string out{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove_all(home);
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (status != 0 || out.find("[  PASSED  ] 1 test") == std::string::npos) {
        ADD_FAILURE() << "in the keyring session: " << out;
        return status == 0 ? 1 : status;
    }
    return 0;
}

// Needs a Secret Service: a desktop session's, or else one of its own, a
// session bus with gnome-keyring-daemon (packages dbus-daemon and
// gnome-keyring), where the test runs again. Without those it is skipped,
// except on CI (CI=true), which installs them. Works on an item name of its
// own so a real password of the application is left alone.
TEST(SecretServiceTest, RecordMovesIntoTheKeyringAndLeavesTheSettings) {
    if (!SecretServiceCredentials::reachable()) {
        ASSERT_EQ(getenv("DLU_KEYRING_SESSION"), nullptr) << "the session's keyring daemon does not answer";
        if (onPath("dbus-run-session") && onPath("gnome-keyring-daemon")) {
            EXPECT_EQ(runInKeyringSession("SecretServiceTest.RecordMovesIntoTheKeyringAndLeavesTheSettings"), 0);
            return;
        }
        const bool onCi = getenv("CI") && std::string(getenv("CI")) == "true";
        ASSERT_FALSE(onCi) << "no Secret Service and no dbus-run-session or gnome-keyring-daemon on CI";
        GTEST_SKIP() << "no Secret Service here, and no dbus-run-session and gnome-keyring-daemon "
                        "(packages dbus-daemon, gnome-keyring) to start one";
    }
    const std::string name = "DataFileKeyTest" + std::to_string(getpid());
    MemorySettings settings;
    ASSERT_TRUE(ScrambledSettingsCredentials(settings).save(name, "4321"));

    std::unique_ptr<CredentialStore> store = makeCredentialStore(settings, name);
    ASSERT_TRUE(store->protectedBySystem());
    EXPECT_FALSE(settings.text(kSettingsSection, name).has_value());
    EXPECT_EQ(store->load(name), "4321");

    ASSERT_TRUE(store->save(name, "987654"));  // replaces, does not add a second item
    EXPECT_EQ(SecretServiceCredentials().load(name), "987654");
    EXPECT_FALSE(settings.text(kSettingsSection, name).has_value());

    store->erase(name);
    EXPECT_EQ(store->load(name), std::nullopt);
}

// A keyring held in memory; `takes` false makes it refuse every item. Its
// items outlive it, so a test can look after the store has dropped it.
class MemoryKeyring final : public CredentialStore {
  public:
    using Items = std::map<std::string, std::string>;
    std::optional<std::string> load(const std::string& name) const override {
        auto it = items->find(name);
        return it == items->end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool save(const std::string& name, const std::string& secret) override {
        if (!takes) return false;
        (*items)[name] = secret;
        return true;
    }
    void erase(const std::string& name) override { items->erase(name); }
    bool protectedBySystem() const override { return true; }
    std::shared_ptr<Items> items = std::make_shared<Items>();
    bool takes = true;
};

// The move of a record left by a run without a keyring, with the keyring
// staged: it moves when the keyring takes it, stays when it does not, and
// an unreadable record just goes.
TEST(KeyringMigration, RecordMovesOnlyWhereTheKeyringTakesIt) {
    struct Case {
        const char* what;
        std::optional<std::string> record;  // digits left in the settings
        bool garbled;                       // the record cannot be read back
        bool keyringTakes;
        bool usesKeyring;
        std::optional<std::string> inKeyring;
        bool recordStays;
    };
    const Case cases[] = {
        {"record moves", "4321", false, true, true, "4321", false},
        {"keyring refuses", "4321", false, false, false, std::nullopt, true},
        {"unreadable record goes", std::nullopt, true, true, true, std::nullopt, false},
        {"nothing to move", std::nullopt, false, true, true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettings settings;
        if (c.record) {
            ASSERT_TRUE(ScrambledSettingsCredentials(settings).save("Key", *c.record));
        }
        if (c.garbled) settings.setText(kSettingsSection, "Key", "zz");
        auto keyring = std::make_unique<MemoryKeyring>();
        keyring->takes = c.keyringTakes;
        const std::shared_ptr<MemoryKeyring::Items> held = keyring->items;
        const std::unique_ptr<CredentialStore> store =
            credentialStoreWith(settings, std::move(keyring), "Key");
        EXPECT_EQ(store->protectedBySystem(), c.usesKeyring);
        const auto kept = held->find("Key");
        EXPECT_EQ(kept == held->end() ? std::nullopt : std::optional<std::string>(kept->second),
                  c.inKeyring);
        EXPECT_EQ(settings.text(kSettingsSection, "Key").has_value(), c.recordStays);
        EXPECT_EQ(store->load("Key"), c.record);
    }
    MemorySettings settings;
    ASSERT_TRUE(ScrambledSettingsCredentials(settings).save("Key", "55"));
    const std::unique_ptr<CredentialStore> none = credentialStoreWith(settings, nullptr, "Key");
    EXPECT_FALSE(none->protectedBySystem());
    EXPECT_EQ(none->load("Key"), "55");
}

TEST(ScrambledCredentials, RecordRoundTripAndRefusals) {
    for (const char* digits : {"", "0", "123456", "907"}) {
        const std::optional<std::string> record = scrambleDigitRecord(digits);
        ASSERT_TRUE(record) << digits;
        EXPECT_EQ(record->size(), 20u);
        EXPECT_EQ(unscrambleDigitRecord(*record), digits);
    }
    // Records as earlier runs stored them: a changed scrambling would make
    // them unreadable.
    using Stored = std::pair<const char*, const char*>;
    for (const auto& [digits, record] :
         {Stored{"123456", "6B:F2:2C:A4:08:D4:5E"}, Stored{"907", "6B:FA:2E:A0:C3:1E:97"}}) {
        EXPECT_EQ(scrambleDigitRecord(digits), record);
        EXPECT_EQ(unscrambleDigitRecord(record), digits);
    }
    EXPECT_FALSE(scrambleDigitRecord("1234567"));
    EXPECT_FALSE(scrambleDigitRecord("12a"));
    EXPECT_FALSE(unscrambleDigitRecord("00:00:00:00:00:00:00"));
    EXPECT_FALSE(unscrambleDigitRecord("zz"));

    MemorySettings settings;
    ScrambledSettingsCredentials store(settings);
    EXPECT_FALSE(store.protectedBySystem());
    ASSERT_TRUE(store.save(kDataFileCredential, "31337"));
    EXPECT_EQ(settings.text(kSettingsSection, kDataFileCredential)->find("31337"),
              std::string::npos);
    EXPECT_EQ(store.load(kDataFileCredential), "31337");
    store.erase(kDataFileCredential);
    EXPECT_FALSE(store.load(kDataFileCredential));
}

}  // namespace
}  // namespace dlu
