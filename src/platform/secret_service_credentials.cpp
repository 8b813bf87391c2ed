#include "platform/secret_service_credentials.h"

#include "platform/scrambled_settings_credentials.h"
#include "system/settings_store.h"

#ifdef DLU_HAVE_LIBSECRET
#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace dlu {

#ifdef DLU_HAVE_LIBSECRET

namespace {

using std::chrono::milliseconds;

// Finding out that no keyring is there must not hold up the start.
constexpr milliseconds kProbeLimit{3000};
// A locked keyring asks the user for its own password first; leave time
// for that, but do not wait for ever on a keyring that never answers.
constexpr milliseconds kCallLimit{60000};

const SecretSchema* schema() {
    static const SecretSchema s = [] {
        SecretSchema v{};
        v.name = kSecretSchemaName;
        v.flags = SECRET_SCHEMA_NONE;
        v.attributes[0].name = "name";
        v.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return v;
    }();
    return &s;
}

// Runs `call` with a cancellable that is cancelled once `limit` has passed,
// so a blocking libsecret call returns with an error instead of hanging.
template <typename Call>
auto bounded(milliseconds limit, Call call) {
    GCancellable* cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!finished.wait_for(lock, limit, [&] { return done; }))
            g_cancellable_cancel(cancellable);
    });
    auto result = call(cancellable);
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    g_object_unref(cancellable);
    return result;
}

// True when there was no error; the error is released either way.
bool succeeded(GError* error) {
    if (!error) return true;
    g_error_free(error);
    return false;
}

}  // namespace

bool SecretServiceCredentials::reachable() {
    return bounded(kProbeLimit, [](GCancellable* cancellable) {
        GError* error = nullptr;
        SecretService* service =
            secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, cancellable, &error);
        if (service) g_object_unref(service);
        return succeeded(error) && service != nullptr;
    });
}

std::optional<std::string> SecretServiceCredentials::load(const std::string& name) const {
    return bounded(kCallLimit, [&](GCancellable* cancellable) -> std::optional<std::string> {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(schema(), cancellable, &error, "name",
                                                    name.c_str(), nullptr);
        if (!succeeded(error) || !secret) return std::nullopt;
        std::string text(secret);
        secret_password_free(secret);
        return text;
    });
}

bool SecretServiceCredentials::save(const std::string& name, const std::string& secret) {
    return bounded(kCallLimit, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        const gboolean stored = secret_password_store_sync(
            schema(), SECRET_COLLECTION_DEFAULT, kSecretLabel, secret.c_str(), cancellable, &error,
            "name", name.c_str(), nullptr);
        return succeeded(error) && stored;
    });
}

void SecretServiceCredentials::erase(const std::string& name) {
    bounded(kCallLimit, [&](GCancellable* cancellable) {
        GError* error = nullptr;
        secret_password_clear_sync(schema(), cancellable, &error, "name", name.c_str(), nullptr);
        return succeeded(error);
    });
}

#else  // no libsecret: nothing to reach

bool SecretServiceCredentials::reachable() {
    return false;
}
std::optional<std::string> SecretServiceCredentials::load(const std::string&) const {
    return std::nullopt;
}
bool SecretServiceCredentials::save(const std::string&, const std::string&) {
    return false;
}
void SecretServiceCredentials::erase(const std::string&) {}

#endif

std::unique_ptr<CredentialStore> credentialStoreWith(SettingsStore& settings,
                                                     std::unique_ptr<CredentialStore> keyring,
                                                     const std::string& name) {
    auto fallback = std::make_unique<ScrambledSettingsCredentials>(settings);
    if (!keyring) return fallback;
    if (settings.text(kSettingsSection, name)) {
        // A record from a run without the keyring. One that cannot be read
        // back is of no use anywhere and just goes.
        const std::optional<std::string> digits = fallback->load(name);
        if (digits && !keyring->save(name, *digits)) return fallback;
        fallback->erase(name);
    }
    return keyring;
}

std::unique_ptr<CredentialStore> makeCredentialStore(SettingsStore& settings,
                                                     const std::string& name) {
    std::unique_ptr<CredentialStore> keyring;
    if (SecretServiceCredentials::reachable())
        keyring = std::make_unique<SecretServiceCredentials>();
    return credentialStoreWith(settings, std::move(keyring), name);
}

}  // namespace dlu
