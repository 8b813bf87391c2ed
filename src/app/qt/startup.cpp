#include "app/qt/startup.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/app_settings.h"
#include "app/qt/security_dialog.h"
#include "app/qt/splash_window.h"
#include "app/security_lock.h"
#include "i18n/language_choice.h"
#include "i18n/text_table.h"
#include "link/radio_link.h"
#include "model/codecs.h"
#include "model/product.h"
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
#include "views/signaling/qt/alert_tone_window.h"

namespace dlu {

// The editing windows each command opens: every registered form, the two
// channel windows, the optional features and the special alert tone window
// with the layout of their own. A command whose window is not here stays
// disabled in the menus.
void registerWindowKinds(CMainFrame& frame) {
    for (const FormRegistration& form : registeredForms()) frame.addForm(form);
    frame.addWindowKind(kCmdChannelInfo, createChannelInfoWindow);
    frame.addWindowKind(kCmdOpenChannelEdit, createChannelEditWindow);
    frame.addWindowKind(kCmdOptionalFeatures, createOptFeaturesWindow);
    frame.addWindowKind(kCmdSpecialAlertTone, createAlertToneWindow);
}

CApplicationRun::CApplicationRun(SettingsStore& settings, std::vector<std::string> args,
                                 StartOptions options)
    : settings_(settings), args_(std::move(args)), options_(options) {}

CApplicationRun::~CApplicationRun() {
    frame_.reset();
    filePrompt_.reset();
    link_.reset();
}

// The language and help files are looked for beside the program, in
// ../share/dlu310r, then in the XDG data folders.
static void setTextFolders(CTextTable& texts, const std::string& programFolder) {
    std::vector<std::filesystem::path> dataDirs;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dataDirs.emplace_back(dir.toStdString());
    texts.setProgramDirectory(programFolder, dataDirs);
}

char localeDecimalSeparator(const QLocale& locale) {
    return locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

int CApplicationRun::start() {
    const DesktopCommandLine line = parseDesktopCommandLine(args_);
    state_.serviceFlag = line.serviceFlag;
    // Frequencies are typed and shown with the user's own decimal separator.
    setDecimalSeparator(localeDecimalSeparator(QLocale()));
    state_.programFolder = QCoreApplication::applicationDirPath().toStdString();

    CTextTable& texts = CTextTable::instance();
    setTextFolders(texts, state_.programFolder);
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
    QPointer<SplashWindow> splash;
    if (options_.splash) {
        splash = new SplashWindow();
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
    QTimer::singleShot(0, frame, [frame, splash] {
        frame->runCommand(kCmdChannelInfo);
        // Start-up is complete: the splash stands in the way from here on.
        if (splash) splash->closeWhenShown(frame);
    });
    // A data file named on the command line (a double click in a file
    // manager) opens as File > Open would open it, password prompt included.
    if (!line.file.empty()) {
        std::error_code ec;
        const std::filesystem::path file = std::filesystem::absolute(line.file, ec);
        const std::string path = ec ? line.file : file.string();
        QTimer::singleShot(0, frame, [frame, path] { frame->fileCommands().openNamed(path); });
    }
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

// "dlu310r --version": the version and the folder the texts come from, on
// standard output, once the language of the settings (or the fallback) has
// loaded as at start-up; no window opens. Exit status 1 when no language loads.
static int printVersion(const SettingsStore& settings) {
    CTextTable& texts = CTextTable::instance();
    setTextFolders(texts, QCoreApplication::applicationDirPath().toStdString());
    const StartupLanguage lang = loadStartupLanguage(
        texts, settings.text(kSettingsSection, "Language").value_or("English"));
    if (!lang.ok) {
        std::fprintf(stderr, "dlu310r: %s\n", displayText(lang.failure).toLocal8Bit().constData());
        return lang.exitCode ? lang.exitCode : 1;
    }
    std::printf("dlu310r %.*s\ntexts: %s\n", static_cast<int>(kProgramVersion.size()),
                kProgramVersion.data(), texts.languageDirectory().string().c_str());
    return 0;
}

// DLU310R_PALETTE=dark: the Fusion style with a dark palette, for desktops
// that offer no dark theme of their own.
static void applyPaletteChoice() {
    if (qEnvironmentVariable("DLU310R_PALETTE") != QStringLiteral("dark")) return;
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette p;
    const QColor window(0x2b, 0x2d, 0x30), base(0x1e, 0x1f, 0x22), text(0xe6, 0xe6, 0xe6);
    const QColor dim(0x80, 0x80, 0x80);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3d, 0x41));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xff, 0x6b, 0x6b));
    p.setColor(QPalette::Light, QColor(0x50, 0x54, 0x58));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x48, 0x4c));
    p.setColor(QPalette::Mid, QColor(0x30, 0x32, 0x35));
    p.setColor(QPalette::Dark, QColor(0x18, 0x19, 0x1b));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    p.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
    p.setColor(QPalette::HighlightedText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dim);
    QApplication::setPalette(p);
}

int runApplication(int argc, char** argv) {
    // --help and --version answer before any window layer starts: they
    // need no display.
    const DesktopCommandLine early =
        parseDesktopCommandLine(std::vector<std::string>(argv, argv + argc));
    if (early.help) {
        std::fputs(desktopUsage().c_str(), stdout);
        return 0;
    }
    if (early.version) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setOrganizationName(kOrganisationName);
        QCoreApplication::setApplicationName(kApplicationName);
        QtSettingsStore settings;
        return printVersion(settings);
    }
    QApplication app(argc, argv);
    // The window layer has taken its own options (-platform, -style ...) out.
    std::vector<std::string> args;
    for (const QString& word : QCoreApplication::arguments()) args.push_back(word.toStdString());
    const DesktopCommandLine line = parseDesktopCommandLine(args);
    if (!line.error.empty()) {
        std::fprintf(stderr, "dlu310r: %s\n\n%s", line.error.c_str(), desktopUsage().c_str());
        return 2;
    }
    applyPaletteChoice();
    QCoreApplication::setOrganizationName(kOrganisationName);
    QCoreApplication::setApplicationName(kApplicationName);
    QtSettingsStore settings;
    CApplicationRun run(settings, std::move(args));
    if (int rc = run.start()) return rc == CApplicationRun::kLockRefused ? 0 : rc;
    int rc = app.exec();
    run.finish();
    settings.sync();
    return rc;
}

}  // namespace dlu
