#pragma once
// The platform's credential store on Linux desktops: the Secret Service
// (GNOME Keyring, KWallet and the like) reached over the D-Bus session bus
// through libsecret. Items carry the schema "org.torvane.dlu310r.DataFile"
// with one attribute, "name", and the label "DLU-310R data file password".
//
// Built without libsecret, the store is never reachable and the factory
// always hands out the scrambled settings record.

#include <memory>
#include <optional>
#include <string>

#include "system/credential_store.h"

namespace dlu {

class SettingsStore;

inline constexpr const char* kSecretSchemaName = "org.torvane.dlu310r.DataFile";
inline constexpr const char* kSecretLabel = "DLU-310R data file password";

class SecretServiceCredentials final : public CredentialStore {
  public:
    // Opens a session with the Secret Service. False when there is no
    // session bus, nothing answers for the Secret Service, or it does not
    // answer within a few seconds: the caller must not wait on a desktop
    // that has no keyring.
    static bool reachable();

    std::optional<std::string> load(const std::string& name) const override;
    bool save(const std::string& name, const std::string& secret) override;
    void erase(const std::string& name) override;
    bool protectedBySystem() const override { return true; }
};

// The Secret Service where one answers, otherwise the scrambled record in
// `settings`. With the Secret Service, a record `name` left in the settings
// from a run without it moves into the keyring and leaves the settings; if
// the keyring does not take it, this run keeps using the record.
std::unique_ptr<CredentialStore> makeCredentialStore(SettingsStore& settings,
                                                     const std::string& name = kDataFileCredential);

// The choice and the move above with the keyring handed in (nullptr when
// none answers).
std::unique_ptr<CredentialStore> credentialStoreWith(SettingsStore& settings,
                                                     std::unique_ptr<CredentialStore> keyring,
                                                     const std::string& name = kDataFileCredential);

}  // namespace dlu
