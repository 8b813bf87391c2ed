#include "platform/secret_service_credentials.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>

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

// Runs only where a Secret Service answers (a desktop session, or by hand
// under dbus-run-session with gnome-keyring-daemon); works on an item name
// of its own so a real password of the application is left alone.
TEST(SecretServiceTest, RecordMovesIntoTheKeyringAndLeavesTheSettings) {
    if (!SecretServiceCredentials::reachable()) GTEST_SKIP() << "no Secret Service here";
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

TEST(ScrambledCredentials, RecordRoundTripAndRefusals) {
    for (const char* digits : {"", "0", "123456", "907"}) {
        const std::optional<std::string> record = scrambleDigitRecord(digits);
        ASSERT_TRUE(record) << digits;
        EXPECT_EQ(record->size(), 20u);
        EXPECT_EQ(unscrambleDigitRecord(*record), digits);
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
