#pragma once
// Where the application keeps a secret it must give back in plain form: the
// data file password, which every data file written carries. The adapters
// are in platform/: the desktop's keyring where one answers, otherwise a
// scrambled record in the settings store.

#include <optional>
#include <string>

namespace dlu {

// The name of the data file password digits in the store.
inline constexpr const char* kDataFileCredential = "DataFileKey";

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

}  // namespace dlu
