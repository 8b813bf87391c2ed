#pragma once
// The settings store on QSettings: organisation "TORVANE", application
// "DLU310R", one group per section (so the values sit under .../Backup).
// The file holds the security record and, without a keyring, the scrambled
// data file password: it is readable and writable by its owner only. A new
// file is created that way before anything is written into it, and a file
// an earlier version left open to others is closed at the next start.

#include <QSettings>
#include <memory>

#include "system/settings_store.h"

namespace dlu {

class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    explicit QtSettingsStore(const QString& iniFile);  // tests and the demo keep their own file
    ~QtSettingsStore() override;

    std::optional<std::string> text(const std::string& section, const std::string& name) const override;
    void setText(const std::string& section, const std::string& name, const std::string& value) override;
    std::optional<int> integer(const std::string& section, const std::string& name) const override;
    void setInteger(const std::string& section, const std::string& name, int value) override;
    void remove(const std::string& section, const std::string& name) override;
    void sync();
    QString fileName() const { return settings_->fileName(); }
    std::string location() const override { return fileName().toStdString(); }

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace dlu
