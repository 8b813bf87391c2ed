/*
 * Stores settings through QSettings, either the platform's native per-user store or a given INI
 * file, under keys "section/name". Construction, each sync and destruction pass the backing file
 * to keepToOwner, so the file on disk stays readable by its owner alone.
 */
#include "platform/qt_settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

namespace dlu {

namespace {
QString key(const std::string& section, const std::string& name) {
    return QString::fromStdString(section + "/" + name);
}

// The settings file for its owner only: created empty with mode 0600 when
// it does not exist (the writer keeps the mode of the file it replaces), and
// group and others' rights taken from one that does.
void keepToOwner(const QString& fileName) {
    // An empty name leaves no file to guard.
    if (fileName.isEmpty()) return;
    const QByteArray path = QFile::encodeName(fileName);
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // O_EXCL creates the file only when it is absent, so an existing one is never truncated.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ::chmod(path.constData(), st.st_mode & 0700);
}
}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganisationName,
                                            kApplicationName)) {
    keepToOwner(settings_->fileName());
}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {
    keepToOwner(settings_->fileName());
}

QtSettingsStore::~QtSettingsStore() { sync(); }

void QtSettingsStore::sync() {
    settings_->sync();
    // Checked again after each write, so a file that gained group or other rights in the meantime
    // is narrowed again.
    keepToOwner(settings_->fileName());
}

std::optional<std::string> QtSettingsStore::text(const std::string& section, const std::string& name) const {
    QVariant v = settings_->value(key(section, name));
    // An absent key gives nullopt; a stored value of any type comes back as its text.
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
    // Text that is not a whole number also gives nullopt rather than zero.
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
