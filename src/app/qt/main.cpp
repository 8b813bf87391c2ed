// dlu310r: the desktop application. Start-up runs in the order the radio
// shop knows: language, lock, main frame, port, data folder, the image of the
// last model, window placement, then the channel window opens first.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include "app/app_settings.h"
#include "app/qt/main_frame.h"
#include "app/qt/splash_window.h"
#include "i18n/language_choice.h"
#include "i18n/text_table.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
#include "platform/qt_settings_store.h"

using namespace dlu;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(kOrganisationName);
    QCoreApplication::setApplicationName(kApplicationName);

    std::vector<std::string> args(argv, argv + argc);
    AppState state;
    state.serviceFlag = hasServiceArgument(args);
    state.programFolder = QCoreApplication::applicationDirPath().toStdString();

    QtSettingsStore settings;

    CTextTable& texts = CTextTable::instance();
    texts.setProgramDirectory(state.programFolder);
    StartupLanguage lang =
        loadStartupLanguage(texts, settings.text(kSettingsSection, "Language").value_or("English"));
    if (!lang.ok) {
        QMessageBox::critical(nullptr, "Error", displayText(lang.failure));
        return lang.exitCode;
    }
    texts.installAsProgramTexts();
    if (lang.tellUser)
        QMessageBox::warning(nullptr, "DLU-310R",
                             QString("The language \"%1\" could not be loaded (%2). \"%3\" is used instead.")
                                 .arg(displayText(lang.wanted), displayText(lang.failure),
                                      displayText(texts.languageName())));

    QFont font(QStringLiteral("Courier"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);

    CRadioData& data = CRadioData::instance();
    CMainFrame frame(data, settings, state);
    auto* splash = new SplashWindow();
    splash->showCentred();

    state.comPort = settings.integer(kSettingsSection, "ComPort").value_or(1);
    state.portPath = settings.text(kSettingsSection, "ComPortPath").value_or("");

    std::string folder = settings.text(kSettingsSection, "LastFilePath").value_or("");
    if (folder.empty()) {
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder = defaultDataFolder(docs.toStdString(), state.programFolder);
    }
    state.dataFolder = folder;
    state.fileName = texts.text(10001023);

    buildModelList();
    Identity id = parseLastModel(settings.text(kSettingsSection, "LastModel"));
    data.newImage(id, 1, true);
    data.markSaved();

    frame.updateTitle();
    frame.rebuildMenus();
    if (auto placement = parsePlacement(settings.text(kSettingsSection, "LastWinPos"))) {
        frame.setGeometry(placement->left, placement->top, placement->right - placement->left,
                          placement->bottom - placement->top);
        if (placement->showState == 3)
            frame.showMaximized();
        else
            frame.show();
    } else {
        frame.showMaximized();
    }
    splash->raise();
    QTimer::singleShot(0, &frame, [&frame] { frame.runCommand(32817); });

    int rc = app.exec();

    settings.setInteger(kSettingsSection, "ComPort", state.comPort);
    settings.setText(kSettingsSection, "Language", texts.languageName());
    settings.setText(kSettingsSection, "LastModel", formatIdentity(data.identity()));
    settings.sync();
    return rc;
}
