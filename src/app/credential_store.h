#pragma once
// Where the application keeps a secret it must give back in plain form: the
// data file password, which every data file written carries. The platform's
// credential store serves where one can be reached; otherwise the secret
// goes into the settings store in scrambled form, which hides it from a
// casual look but not from anyone who knows the scrambling.

#include <optional>
#include <string>

namespace dlu {

class SettingsStore;

class CredentialStore {
  public:
    virtual ~CredentialStore() = default;
    virtual std::optional<std::string> load(const std::string& name) const = 0;
    virtual bool save(const std::string& name, const std::string& secret) = 0;
    virtual void erase(const std::string& name) = 0;
    // True when the secret is kept by a store of the platform; false for the
    // scrambled settings record.
    virtual bool protectedBySystem() const = 0;
};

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
