#pragma once
// The per-user settings store: sections of named text and integer values.
// The application uses QSettings through platform/; tests use MemorySettings.
// Every value the program keeps is in section "Backup" of the store named
// TORVANE/DLU310R.

#include <map>
#include <optional>
#include <string>

namespace dlu {

inline constexpr const char* kSettingsSection = "Backup";
inline constexpr const char* kOrganisationName = "TORVANE";
inline constexpr const char* kApplicationName = "DLU310R";

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> text(const std::string& section, const std::string& name) const = 0;
    virtual void setText(const std::string& section, const std::string& name, const std::string& value) = 0;
    virtual std::optional<int> integer(const std::string& section, const std::string& name) const = 0;
    virtual void setInteger(const std::string& section, const std::string& name, int value) = 0;
    virtual void remove(const std::string& section, const std::string& name) = 0;
    // Where the values are kept, as the user would look for it (a file's
    // path); empty when there is no such place.
    virtual std::string location() const { return {}; }
};

class MemorySettings final : public SettingsStore {
public:
    std::optional<std::string> text(const std::string& section, const std::string& name) const override;
    void setText(const std::string& section, const std::string& name, const std::string& value) override;
    std::optional<int> integer(const std::string& section, const std::string& name) const override;
    void setInteger(const std::string& section, const std::string& name, int value) override;
    void remove(const std::string& section, const std::string& name) override;

    std::map<std::string, std::string> values;  // "section/name" -> value
};

}  // namespace dlu
