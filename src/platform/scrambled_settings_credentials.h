#pragma once
// The credential store of last resort: the secret goes into the settings
// store in scrambled form, which hides it from a casual look but not from
// anyone who knows the scrambling.

#include <optional>
#include <string>

#include "system/credential_store.h"

namespace dlu {

class SettingsStore;

// The seven-byte record: byte 0 the character '1' (a secret is set), bytes
// 1..6 the digits with 0xFF for empty places, each byte XORed with a fixed
// constant of the application and written as "%02X:%02X:...:%02X".
// Holds up to six digits only.
class ScrambledSettingsCredentials final : public CredentialStore {
  public:
    explicit ScrambledSettingsCredentials(SettingsStore& settings) : settings_(settings) {}
    std::optional<std::string> load(const std::string& name) const override;
    bool save(const std::string& name, const std::string& secret) override;
    void erase(const std::string& name) override;
    bool protectedBySystem() const override { return false; }

  private:
    SettingsStore& settings_;
};

// The record's text for `digits` and back; nullopt for anything malformed.
std::optional<std::string> scrambleDigitRecord(const std::string& digits);
std::optional<std::string> unscrambleDigitRecord(const std::string& record);

}  // namespace dlu
