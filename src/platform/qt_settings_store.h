#pragma once
// The settings store on QSettings: organisation "TORVANE", application
// "DLU310R", one group per section (so the values sit under .../Backup).

#include <QSettings>
#include <memory>

#include "system/settings_store.h"

namespace dlu {

class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniFile);  // tests and the demo keep their own file

    std::optional<std::string> text(const std::string& section, const std::string& name) const override;
    void setText(const std::string& section, const std::string& name, const std::string& value) override;
    std::optional<int> integer(const std::string& section, const std::string& name) const override;
    void setInteger(const std::string& section, const std::string& name, int value) override;
    void remove(const std::string& section, const std::string& name) override;
    void sync() { settings_->sync(); }

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace dlu
