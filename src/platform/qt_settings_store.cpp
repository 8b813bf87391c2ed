#include "platform/qt_settings_store.h"


namespace dlu {

namespace {
QString key(const std::string& section, const std::string& name) {
    return QString::fromStdString(section + "/" + name);
}
}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganisationName,
                                            kApplicationName)) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

std::optional<std::string> QtSettingsStore::text(const std::string& section, const std::string& name) const {
    QVariant v = settings_->value(key(section, name));
    if (!v.isValid()) return std::nullopt;
    return v.toString().toStdString();
}

void QtSettingsStore::setText(const std::string& section, const std::string& name, const std::string& value) {
    settings_->setValue(key(section, name), QString::fromStdString(value));
}

std::optional<int> QtSettingsStore::integer(const std::string& section, const std::string& name) const {
    QVariant v = settings_->value(key(section, name));
    bool ok = false;
    int n = v.toInt(&ok);
    if (!v.isValid() || !ok) return std::nullopt;
    return n;
}

void QtSettingsStore::setInteger(const std::string& section, const std::string& name, int value) {
    settings_->setValue(key(section, name), value);
}

void QtSettingsStore::remove(const std::string& section, const std::string& name) {
    settings_->remove(key(section, name));
}

}  // namespace dlu
