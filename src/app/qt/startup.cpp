#include "app/qt/startup.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include "app/app_settings.h"
#include "app/qt/security_dialog.h"
#include "app/qt/splash_window.h"
#include "app/security_lock.h"
#include "i18n/language_choice.h"
#include "i18n/text_table.h"
#include "link/radio_link.h"
#include "model/codecs.h"
#include "model/radio_data.h"
#include "platform/qt/application_font.h"
#include "platform/qt/message_box.h"
#include "platform/qt_serial_port.h"
#include "platform/qt_settings_store.h"
#include "platform/secret_service_credentials.h"
#include "platform/system_clock.h"
#include "views/form_index.h"
#include "system/credential_store.h"
#include "system/settings_store.h"
#include "views/channel/qt/channel_edit_window.h"
#include "views/channel/qt/channel_info_window.h"
#include "views/settings/qt/opt_features_window.h"

namespace dlu {

// The editing windows each command opens: every registered form, the two
// channel windows and the optional features with the layout of their own.
// A command whose window is not here stays disabled in the menus.
void registerWindowKinds(CMainFrame& frame) {
    for (const FormRegistration& form : registeredForms()) frame.addForm(form);
    frame.addWindowKind(kCmdChannelInfo, createChannelInfoWindow);
    frame.addWindowKind(kCmdOpenChannelEdit, createChannelEditWindow);
    frame.addWindowKind(kCmdOptionalFeatures, createOptFeaturesWindow);
}

CApplicationRun::CApplicationRun(SettingsStore& settings, std::vector<std::string> args,
                                 StartOptions options)
    : settings_(settings), args_(std::move(args)), options_(options) {}

CApplicationRun::~CApplicationRun() {
    frame_.reset();
    filePrompt_.reset();
    link_.reset();
}

char localeDecimalSeparator(const QLocale& locale) {
    return locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

int CApplicationRun::start() {
    state_.serviceFlag = hasServiceArgument(args_);
    // Frequencies are typed and shown with the user's own decimal separator.
    setDecimalSeparator(localeDecimalSeparator(QLocale()));
    // Arguments are not used beyond "firm": no file named there is opened.
    state_.programFolder = QCoreApplication::applicationDirPath().toStdString();

    CTextTable& texts = CTextTable::instance();
    std::vector<std::filesystem::path> dataDirs;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dataDirs.emplace_back(dir.toStdString());
    texts.setProgramDirectory(state_.programFolder, dataDirs);
    StartupLanguage lang = loadStartupLanguage(
        texts, settings_.text(kSettingsSection, "Language").value_or("English"));
    if (!lang.ok) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"), displayText(lang.failure));
        return lang.exitCode ? lang.exitCode : 1;
    }
    texts.installAsProgramTexts();

    credentials_ = makeCredentialStore(settings_);
    lock_ = std::make_unique<CSecurityLock>(settings_, *credentials_);
    lock_->load();
    if (lang.tellUser)
        QMessageBox::warning(
            nullptr, QStringLiteral("DLU-310R"),
            QStringLiteral("%1\n\n\"%2\"")
                .arg(displayText(lang.failure), displayText(texts.languageName())));

    if (!runStartupLock(*lock_)) return kLockRefused;
    if (lock_->stampUnavailable()) showMessage(nullptr, stampUnavailableNotice());

    keepApplicationFont(makeApplicationFont());

    port_ = std::make_unique<QtSerialPort>();
    clock_ = std::make_unique<SystemClock>();
    link_ = std::make_unique<CRadioLink>(*port_, *clock_);
    state_.link = link_.get();
    state_.device = port_.get();

    // Port, data folder and file name come before the main frame takes them.
    state_.comPort = settings_.integer(kSettingsSection, "ComPort").value_or(1);
    state_.portPath = settings_.text(kSettingsSection, "ComPortPath").value_or("");
    link_->setPortNumber(state_.comPort);
    link_->setPortName(state_.portPath);

    state_.dataFolder = startDataFolder(
        settings_.text(kSettingsSection, "LastFilePath"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString());
    state_.fileName = texts.text(10001023);

    CRadioData& data = CRadioData::instance();
    buildModelList();
    data.newImage(parseLastModel(settings_.text(kSettingsSection, "LastModel")), 1, true);
    data.markSaved();

    frame_ = std::make_unique<CMainFrame>(data, settings_, state_);
    registerWindowKinds(*frame_);
    // Data files: the password prompt of protected files and the digits
    // stamped into the files written.
    filePrompt_ = std::make_unique<SecurityDialogFilePrompt>(frame_.get());
    frame_->fileInfo().setPasswordPrompt(filePrompt_.get());
    lock_->applyTo(frame_->fileInfo());
    frame_->addCommand(kCmdSecurity,
                       [this] { runSecuritySettings(frame_.get(), *lock_, &frame_->fileInfo()); });
    frame_->rebuildMenus();
    if (options_.splash) {
        auto* splash = new SplashWindow();
        splash->showCentred();
    }
    frame_->updateTitle();
    frame_->rebuildMenus();
    if (auto placement = parsePlacement(settings_.text(kSettingsSection, "LastWinPos"))) {
        frame_->setGeometry(placement->left, placement->top, placement->right - placement->left,
                            placement->bottom - placement->top);
        if (placement->showState == 3)
            frame_->showMaximized();
        else if (placement->showState == 2)
            frame_->showMinimized();
        else
            frame_->show();
    } else {
        // The normal size the window returns to from maximised; it also
        // fills the screen where no window manager maximises it.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            frame_->setGeometry(screen->availableGeometry());
        frame_->showMaximized();
    }
    CMainFrame* frame = frame_.get();
    QTimer::singleShot(0, frame, [frame] { frame->runCommand(32817); });
    started_ = true;
    return 0;
}

void CApplicationRun::finish() {
    if (!started_) return;
    state_.comPort = link_->portNumber();
    state_.portPath = link_->portNameSetting();
    settings_.setInteger(kSettingsSection, "ComPort", state_.comPort);
    settings_.setText(kSettingsSection, "ComPortPath", state_.portPath);
    settings_.setText(kSettingsSection, "Language", CTextTable::instance().languageName());
    settings_.setText(kSettingsSection, "LastModel",
                      formatIdentity(CRadioData::instance().identity()));
}

int runApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(kOrganisationName);
    QCoreApplication::setApplicationName(kApplicationName);
    QtSettingsStore settings;
    CApplicationRun run(settings, std::vector<std::string>(argv, argv + argc));
    if (int rc = run.start()) return rc == CApplicationRun::kLockRefused ? 0 : rc;
    int rc = app.exec();
    run.finish();
    settings.sync();
    return rc;
}

}  // namespace dlu
