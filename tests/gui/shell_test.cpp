// The application shell on the offscreen platform: start-up from a settings
// file, the file commands' prompts, Product Information and a read from the
// simulated radio through the Read/Write dialog.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QTest>
#include <QTimer>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "app/app_settings.h"
#include "app/qt/com_port_dialog.h"
#include "app/qt/flash_dialogs.h"
#include "app/qt/help_window.h"
#include "app/qt/main_frame.h"
#include "app/qt/product_info_dialog.h"
#include "app/qt/security_dialog.h"
#include "app/qt/splash_window.h"
#include "app/qt/startup.h"
#include "app/qt/transfer_dialog.h"
#include "app/security_lock.h"
#include "gui/modal_driver.h"
#include "gui/window_shots.h"
#include "i18n/menu_texts.h"
#include "link/fake_serial.h"
#include "link/radio_link.h"
#include "link/sim_process.h"
#include "model/codecs.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "platform/qt/application_font.h"
#include "platform/qt/message_box.h"
#include "platform/qt_settings_store.h"
#include "platform/scrambled_settings_credentials.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

// Answers message boxes by text ID (OK where nothing is scripted) and keeps them.
struct ScriptedAnswers {
    ScriptedAnswers() { setMessageHook(&ScriptedAnswers::answer, this); }
    ~ScriptedAnswers() { setMessageHook(nullptr, nullptr); }
    static int answer(const Message& m, void* self) {
        auto* s = static_cast<ScriptedAnswers*>(self);
        s->asked.push_back(m);
        if (s->onAsk) s->onAsk(m);
        auto it = s->answers.find(m.textId);
        return it == s->answers.end() ? kAnswerOk : it->second;
    }
    std::vector<uint32_t> ids() const {
        std::vector<uint32_t> v;
        for (const Message& m : asked) v.push_back(m.textId);
        return v;
    }
    std::map<uint32_t, int> answers;
    std::vector<Message> asked;
    std::function<void(const Message&)> onAsk;  // sees each message as it is shown
};

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<QtSettingsStore>(dir.filePath("DLU310R.conf"));
        settings->setText("Backup", "LastFilePath", dir.path().toStdString() + "/");
    }
    void startRun(std::vector<std::string> args = {"dlu310r"}) {
        run = std::make_unique<CApplicationRun>(*settings, std::move(args), StartOptions{false});
        ASSERT_EQ(run->start(), 0);
        frame()->confirmClose = [] { return true; };
    }
    CMainFrame* frame() { return run->frame(); }
    bool menuHas(int command) {
        std::vector<QMenu*> menus;
        for (QAction* a : frame()->menuBar()->actions())
            if (a->menu()) menus.push_back(a->menu());
        while (!menus.empty()) {
            QMenu* m = menus.back();
            menus.pop_back();
            for (QAction* a : m->actions()) {
                if (a->menu()) menus.push_back(a->menu());
                if (a->data().toInt() == command) return true;
            }
        }
        return false;
    }
    QString title() { return frame()->windowTitle(); }
    std::string path(const char* name) { return dir.filePath(name).toStdString(); }
    void modify() {
        CRadioData& d = CRadioData::instance();
        d.writeByte(0x1D40, d.readByte(0x1D40) ^ 0x21);
    }

    QTemporaryDir dir;
    std::unique_ptr<QtSettingsStore> settings;
    std::unique_ptr<CApplicationRun> run;
};

// The splash never stands between the technician and the main window: once
// the main window is on the screen with the channel window open, it is gone,
// well before its five seconds.
TEST_F(ShellTest, SplashGoesAsSoonAsTheMainWindowIsReady) {
    run = std::make_unique<CApplicationRun>(*settings, std::vector<std::string>{"dlu310r"},
                                            StartOptions{true});
    ASSERT_EQ(run->start(), 0);
    frame()->confirmClose = [] { return true; };
    QPointer<SplashWindow> splash;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<SplashWindow*>(w)) splash = s;
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return frame()->findWindow(32817) && frame()->windowHandle()->isExposed(); }));
    QApplication::processEvents();
    EXPECT_TRUE(!splash || !splash->isVisible());
}

TEST_F(ShellTest, StartsWithTheDefaultModelAndRestoresTheLastOne) {
    startRun();
    EXPECT_TRUE(title().startsWith("Untitled.dat[*] - DLU-310R [LM-4402V")) << title().toStdString();
    EXPECT_TRUE(title().contains(": K ")) << title().toStdString();
    EXPECT_FALSE(CRadioData::instance().modified());
    run.reset();

    settings->setText("Backup", "LastModel", "4D:34:34:30:32:01:00:20");
    startRun();
    const Identity id = CRadioData::instance().identity();
    EXPECT_EQ(id[5], 0x01);
    EXPECT_EQ(id[6], 0x30);  // both no-password flags
    EXPECT_TRUE(title().contains("- DLU-310R [LM-4402  : M ")) << title().toStdString();
    EXPECT_FALSE(CRadioData::instance().modified());
    run->finish();
    EXPECT_EQ(settings->text("Backup", "LastModel").value_or(""), "4D:34:34:30:32:01:30:20");
    EXPECT_FALSE(menuHas(32864));
    run.reset();

    // "firm" in any letter case shows Load Firmware; a file name is not opened.
    startRun({"dlu310r", "FIRM", path("some.dat")});
    EXPECT_TRUE(menuHas(32864));
    EXPECT_TRUE(title().startsWith("Untitled.dat[*] - ")) << title().toStdString();
    EXPECT_FALSE(title().contains("some.dat"));
}

TEST_F(ShellTest, FileCommandsAskThroughTheMessageBoxes) {
    startRun();
    ScriptedAnswers answers;
    std::vector<std::string> savePaths;
    frame()->fileDialogHook = [&](bool save, const std::string&,
                                  const std::string&) -> std::optional<std::string> {
        if (!save || savePaths.empty()) return std::nullopt;
        std::string p = savePaths.front();
        savePaths.erase(savePaths.begin());
        return p;
    };

    // New on a modified image: the New question, then the save prompt; Yes
    // runs Save As, and a cancelled Save As keeps the image.
    modify();
    const Image edited = CRadioData::instance().image();
    answers.answers[10008001] = kAnswerYes;
    frame()->runCommand(32797);
    EXPECT_EQ(answers.ids(), (std::vector<uint32_t>{10008007, 10008001}));
    EXPECT_EQ(CRadioData::instance().image(), edited);

    // Save As with a 37-character name asks again; the shorter one is taken.
    answers.asked.clear();
    const std::string good = std::string(32, 'r') + ".dat";
    savePaths = {path("0123456789012345678901234567890123.dat"), path(good.c_str())};
    frame()->runCommand(32800);
    EXPECT_EQ(answers.ids(), std::vector<uint32_t>{10008005});
    EXPECT_TRUE(fs::exists(path(good.c_str())));
    EXPECT_TRUE(title().contains(QString::fromStdString(good)));
    EXPECT_FALSE(CRadioData::instance().modified());

    // Save over the existing file asks first.
    answers.asked.clear();
    modify();
    frame()->runCommand(32799);
    EXPECT_EQ(answers.ids(), std::vector<uint32_t>{10008006});
    EXPECT_FALSE(CRadioData::instance().modified());
}

TEST_F(ShellTest, ProductInformationClearsTheChannelsOnlyAfterOk) {
    settings->setText("Backup", "LastModel", "4D:34:34:30:32:01:00:20");  // LM-4402H is row 3
    startRun();
    const int m = findModel("LM-4402H    [VHF]: M", 0);
    ASSERT_GE(m, 0);
    CRadioData::instance().newImage(modelEntry(m).identity(), 1, true);
    CRadioData::instance().markSaved();
    ScriptedAnswers answers;
    answers.answers[10008017] = kAnswerCancel;  // first time: Cancel keeps the dialog open

    auto chooseM4 = [](QWidget* w) {
        auto* dialog = dynamic_cast<ProductInfoDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        QComboBox* model = dialog->modelBox();
        model->setCurrentIndex(model->findText("LM-4402H    [VHF]: M4"));
    };
    test::ModalDriver driver({[&](QWidget* w) {
        chooseM4(w);
        auto* dialog = static_cast<ProductInfoDialog*>(w);
        dialog->accept();  // Cancel to the question: still open
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(CRadioData::instance().modelEntryIndex(), findModel("LM-4402H    [VHF]: M", 0));
        answers.answers[10008017] = kAnswerOk;
        dialog->accept();
    }});
    frame()->runCommand(32804);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(answers.ids(), (std::vector<uint32_t>{10008017, 10008017}));
    EXPECT_EQ(CRadioData::instance().modelEntryIndex(), findModel("LM-4402H    [VHF]: M4", 0));
    EXPECT_TRUE(title().contains(": M4 ")) << title().toStdString();
}

// Read or Write Data from the menu command, pressing the dialog's Read
// button once and, when `cancelAt` is given, its Cancel button once the
// progress bar has passed that many bytes. (No patience limit here: a read
// takes several seconds.)
void transferFromMenu(CMainFrame& frame, int command, int cancelAt = -1, bool verify = false) {
    bool pressed = false, cancelled = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<TransferDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (!pressed) {
            pressed = true;
            EXPECT_TRUE(
                dialog->blockLabel()->text().endsWith(command == 32805 ? "0 / 128" : "0 / 512"))
                << dialog->blockLabel()->text().toStdString();
            EXPECT_EQ(dialog->verifyBox() != nullptr, command == 32806);
            if (verify) dialog->verifyBox()->setChecked(true);
            dialog->startButton()->click();
        } else if (cancelAt >= 0 && !cancelled && dialog->progressBar()->value() > cancelAt) {
            cancelled = true;
            EXPECT_TRUE(dialog->busy());
            dialog->cancelButton()->click();
        }
    });
    poll.start(10);
    frame.runCommand(command);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(cancelled, cancelAt >= 0);
}

TEST_F(ShellTest, ReadAndWriteThroughTheDialogAndAFailedReadChangesNothing) {
    startRun();
    const Image before = CRadioData::instance().image();
    ScriptedAnswers answers;

    // No radio at the port: the open fails, the image stays, and the message
    // says why below the general text.
    run->link().setPortName(path("no-such-port"));
    transferFromMenu(*frame(), 32805);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].captionId, 10001029u);
    EXPECT_EQ(answers.asked[0].textId, 10008010u);
    EXPECT_NE(answers.asked[0].detail.find(path("no-such-port") + " does not exist"),
              std::string::npos)
        << answers.asked[0].detail;
    EXPECT_EQ(CRadioData::instance().image(), before);
    EXPECT_FALSE(run->link().isOpen());

    // The simulated LM-4402H (K). Cancel during the transfer stops it
    // without a message and leaves the image alone.
    answers.asked.clear();
    test::SimProcess sim({"--model", "5", "--serial", "SN-4711", "--fast"});
    ASSERT_TRUE(sim.running());
    run->link().setPortName(sim.path());
    frame()->updateStatus();
    EXPECT_EQ(frame()->portLabel()->text(), "COM " + QString::fromStdString(sim.path()));
    transferFromMenu(*frame(), 32805, 1024);
    EXPECT_EQ(frame()->transferLabel()->text(), QString());  // nothing was transferred
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(CRadioData::instance().image(), before);
    EXPECT_FALSE(run->link().isOpen());

    // A modified image is offered for saving first; Cancel reads nothing.
    modify();
    const Image edited = CRadioData::instance().image();
    answers.answers[10008001] = kAnswerCancel;
    bool dialogShown = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* d = dynamic_cast<TransferDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            d->reject();
        }
    });
    guard.start(10);
    frame()->runCommand(32805);
    guard.stop();
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(answers.ids(), std::vector<uint32_t>{10008001});
    EXPECT_EQ(CRadioData::instance().image(), edited);
    answers.answers[10008001] = kAnswerNo;
    answers.asked.clear();

    // A complete read: the image becomes the radio's.
    transferFromMenu(*frame(), 32805);
    EXPECT_EQ(answers.ids(), (std::vector<uint32_t>{10008001, 10008011}));
    EXPECT_EQ(CRadioData::instance().modelEntryIndex(), 5);
    EXPECT_TRUE(CRadioData::instance().modified());
    EXPECT_FALSE(run->link().isOpen());
    // The status bar names the radio, its serial number and the time.
    const QString readNote = frame()->transferLabel()->text();
    EXPECT_TRUE(readNote.startsWith("Read 20")) << readNote.toStdString();
    EXPECT_TRUE(readNote.contains("Model Name: LM-4402H")) << readNote.toStdString();
    EXPECT_TRUE(readNote.endsWith("Serial Number: SN-4711")) << readNote.toStdString();

    // And written back (Ctrl+W runs the same command).
    answers.asked.clear();
    transferFromMenu(*frame(), 32806);
    EXPECT_EQ(answers.ids(), std::vector<uint32_t>{10008012});
    EXPECT_FALSE(run->link().isOpen());
    EXPECT_TRUE(frame()->transferLabel()->text().startsWith("Write 20"));
    EXPECT_TRUE(frame()->transferLabel()->text().endsWith("Serial Number: SN-4711"));
}

// Verify reads the radio back after the write: a clean radio passes; a
// radio that stores one byte wrongly fails the write with its address.
TEST_F(ShellTest, VerifiedWriteReadsTheRadioBack) {
    qputenv("DLU310R_LINK_UNPACED", "1");  // the paced write is the test above
    startRun();
    const std::string model = std::to_string(CRadioData::instance().modelEntryIndex());
    ScriptedAnswers answers;
    for (bool corrupt : {false, true}) {
        SCOPED_TRACE(corrupt ? "corrupt" : "clean");
        std::vector<std::string> args{"--model", model, "--fast"};
        if (corrupt) args.insert(args.end(), {"--fault", "corrupt-byte=0x1D00"});
        test::SimProcess sim(args);
        ASSERT_TRUE(sim.running());
        run->link().setPortName(sim.path());
        answers.asked.clear();
        transferFromMenu(*frame(), 32806, -1, true);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].textId, corrupt ? 19007007u : 19007009u);
        if (corrupt) {
            EXPECT_EQ(answers.asked[0].x, "0x1D00");
        }
        EXPECT_FALSE(run->link().isOpen());
    }
    qunsetenv("DLU310R_LINK_UNPACED");
}

// Cancel during a write asks first, because a stopped write leaves the radio
// partly written: No lets the write finish, Yes stops it. Cancel during a
// read stops at once (above).
TEST_F(ShellTest, CancelDuringAWriteAsksFirst) {
    startRun();
    test::SimProcess sim({"--model", std::to_string(CRadioData::instance().modelEntryIndex()),
                          "--fast"});
    ASSERT_TRUE(sim.running());
    run->link().setPortName(sim.path());
    ScriptedAnswers answers;
    for (int answer : {kAnswerNo, kAnswerYes}) {
        SCOPED_TRACE(answer == kAnswerYes ? "Yes" : "No");
        answers.asked.clear();
        answers.answers[kOwnStopWriteQuestion] = answer;
        transferFromMenu(*frame(), 32806, 0);
        ASSERT_EQ(answers.asked.size(), 2u);
        const Message& question = answers.asked[0];
        EXPECT_EQ(question.textId, kOwnStopWriteQuestion);
        EXPECT_EQ(question.style, kMsgIconWarning | kMsgYesNo | kMsgDefault2);
        // No: the write completes; Yes: the dialog says that it stopped.
        EXPECT_EQ(answers.asked[1].textId, answer == kAnswerNo ? 10008012u : kOwnWriteStopped);
        EXPECT_FALSE(run->link().isOpen());
    }
}

// A write stopped with the mouse on Cancel and Yes says where it stopped
// (the block the dialog showed) and that the radio must be written again;
// the status bar no longer names the last complete write.
TEST_F(ShellTest, StoppedWriteSaysWhereItStoppedAndTheStatusBarSaysSo) {
    startRun();
    test::SimProcess sim({"--model", std::to_string(CRadioData::instance().modelEntryIndex()),
                          "--fast"});
    ASSERT_TRUE(sim.running());
    run->link().setPortName(sim.path());
    ScriptedAnswers answers;
    transferFromMenu(*frame(), 32806);
    ASSERT_EQ(answers.ids(), std::vector<uint32_t>{10008012});
    ASSERT_TRUE(frame()->transferLabel()->text().startsWith("Write 20"));

    answers.asked.clear();
    answers.answers[kOwnStopWriteQuestion] = kAnswerYes;
    QString blockShown;
    answers.onAsk = [&](const Message& m) {
        if (m.textId != kOwnWriteStopped) return;
        if (auto* d = dynamic_cast<TransferDialog*>(QApplication::activeModalWidget()))
            blockShown = d->blockLabel()->text();
    };
    bool started = false, clicked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<TransferDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (!started) {
            started = true;
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
        } else if (!clicked && dialog->progressBar()->value() > 2048) {
            clicked = true;
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        }
    });
    poll.start(10);
    frame()->runCommand(32806);
    poll.stop();
    ASSERT_TRUE(clicked);
    ASSERT_EQ(answers.ids(), (std::vector<uint32_t>{kOwnStopWriteQuestion, kOwnWriteStopped}));
    const Message& stopped = answers.asked[1];
    EXPECT_EQ(stopped.captionId, kCaptionWarning);
    EXPECT_EQ(stopped.style, kMsgIconWarning | kMsgOk);
    EXPECT_EQ(stopped.y, "512");
    // Past 2048 bytes of 8192: past block 128, short of the last.
    const int block = std::stoi(stopped.x);
    EXPECT_GT(block, 128);
    EXPECT_LT(block, 512);
    EXPECT_EQ(blockShown, "Block " + QString::fromStdString(stopped.x) + " / 512");
    const std::string shown = messageText(stopped);
    EXPECT_NE(shown.find("stopped at block " + stopped.x + " of 512"), std::string::npos) << shown;
    EXPECT_NE(shown.find("write it again"), std::string::npos) << shown;
    EXPECT_TRUE(frame()->transferLabel()->text().startsWith("Write stopped 20"))
        << frame()->transferLabel()->text().toStdString();
    EXPECT_FALSE(run->link().isOpen());
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

TEST_F(ShellTest, PortScanEnablesOnlyPortsThatOpenAndClosesThemAgain) {
    startRun();
    test::SimProcess sim({"--model", "2", "--fast"});
    ASSERT_TRUE(sim.running());
    CRadioLink& link = run->link();
    link.setPortName(sim.path());
    const QString missing = dir.filePath("ttyMissing");
    // The radio's port is scanned last: left open, it would still be open.
    ComPortDialog dialog(link, run->state().device, frame(),
                         {missing, QString::fromStdString(sim.path())});
    dialog.scan();
    ASSERT_EQ(dialog.portButtons().size(), 2);
    QRadioButton* absent = dialog.portButtons()[0];
    QRadioButton* current = dialog.portButtons()[1];
    EXPECT_TRUE(current->isEnabled());
    EXPECT_TRUE(current->isChecked());
    EXPECT_FALSE(absent->isEnabled());
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.portNameSetting(), sim.path());

    // A path typed by hand is taken on OK.
    dialog.pathEdit()->setText(missing);
    dialog.accept();
    EXPECT_EQ(link.portNameSetting(), missing.toStdString());
}

// Two cables on one bench: each is listed under its stable name with the
// adapter's description and serial number, a port remembered by its device
// path is found under its stable name, and the stable name is what is kept.
TEST_F(ShellTest, PortListShowsStableNamesOfTwoCablesAndKeepsTheChosenOne) {
    startRun();
    test::SimProcess first({"--model", "2", "--fast"});
    test::SimProcess second({"--model", "2", "--fast"});
    ASSERT_TRUE(first.running() && second.running());
    const QString byId = dir.filePath("by-id");
    ASSERT_TRUE(QDir().mkpath(byId));
    const QString ftdi = byId + "/usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0";
    const QString cp210x = byId + "/usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_0001-if00-port0";
    std::filesystem::create_symlink(first.path(), ftdi.toStdString());
    std::filesystem::create_symlink(second.path(), cp210x.toStdString());
    std::filesystem::create_symlink(dir.filePath("ttyUnplugged").toStdString(),
                                    (byId + "/usb-Prolific_PL2303_X1-if00-port0").toStdString());
    ::setenv("DLU310R_SERIAL_BY_ID", byId.toUtf8().constData(), 1);

    const QStringList ports = ComPortDialog::availablePorts();
    EXPECT_TRUE(ports.contains(ftdi) && ports.contains(cp210x)) << ports.join(' ').toStdString();
    EXPECT_FALSE(ports.join(' ').contains("PL2303"));  // its device is gone
    EXPECT_EQ(ComPortDialog::portDetails(ftdi),
              QString::fromUtf8("FTDI FT232R USB UART \u00b7 S/N A10KXYZ \u00b7 ") +
                  QString::fromStdString(first.path()));

    CRadioLink& link = run->link();
    link.setPortName(first.path());
    ComPortDialog dialog(link, run->state().device, frame(), {ftdi, cp210x});
    dialog.scan();
    ASSERT_EQ(dialog.portButtons().size(), 2);
    EXPECT_TRUE(dialog.portButtons()[0]->isEnabled() && dialog.portButtons()[1]->isEnabled());
    EXPECT_TRUE(dialog.portButtons()[0]->isChecked());
    EXPECT_EQ(dialog.findChildren<QLabel*>("portDetails").size(), 2);
    dialog.adjustSize();
    test::shoot(&dialog, "com-port-two-cables");
    // Long stable names: each entry fits the dialog, shortened where it must
    // be, and its tooltip holds the whole name.
    const QStringList paths = {ftdi, cp210x};
    for (int i = 0; i < 2; ++i) {
        QRadioButton* b = dialog.portButtons()[i];
        EXPECT_EQ(b->toolTip(), paths[i]);
        EXPECT_LT(b->sizeHint().width(), dialog.width()) << b->text().toStdString();
    }

    dialog.portButtons()[1]->click();
    EXPECT_EQ(dialog.pathEdit()->toolTip(), cp210x);
    dialog.accept();
    ::unsetenv("DLU310R_SERIAL_BY_ID");
    EXPECT_EQ(link.portNameSetting(), cp210x.toStdString());
}

// USB CDC-ACM cables and USB serial adapters whose driver reports no UART
// type are programming cables like any other; a UART slot with nothing
// behind it is not.
TEST_F(ShellTest, PortScanOffersUsbSerialPortsWithoutAUartType) {
    test::FakeSerial device;
    device.portKind = PortKind::other;
    test::FakeClock clock;
    CCommPort port(device, clock);
    port.setPortName("/dev/ttyACM0");
    ComPortDialog dialog(port, &device, nullptr, {"/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyS4"});
    dialog.scan();
    ASSERT_EQ(dialog.portButtons().size(), 3);
    EXPECT_TRUE(dialog.portButtons()[0]->isEnabled());
    EXPECT_TRUE(dialog.portButtons()[0]->isChecked());
    EXPECT_TRUE(dialog.portButtons()[1]->isEnabled());
    EXPECT_FALSE(dialog.portButtons()[2]->isEnabled());
    EXPECT_FALSE(port.isOpen());
}

// The user's decimal separator comes from the locale at start-up.
TEST_F(ShellTest, FrequenciesFollowTheLocalesDecimalSeparator) {
    const QLocale saved;
    struct Restore {
        QLocale locale;
        ~Restore() {
            QLocale::setDefault(locale);
            setDecimalSeparator('.');
        }
    } restore{saved};
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    startRun();
    EXPECT_EQ(decimalSeparator(), ',');
    run.reset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    startRun();
    EXPECT_EQ(decimalSeparator(), '.');
}

// Data files that should carry the password but cannot are announced at
// start-up, and the file information asks before such a save.
TEST_F(ShellTest, AMissingStampIsAnnouncedAtStartUp) {
    {
        ScrambledSettingsCredentials credentials(*settings);
        CSecurityLock lock(*settings, credentials);
        lock.rounds = 8;
        ASSERT_TRUE(lock.apply(false, true, "1357"));
        credentials.erase(kDataFileCredential);  // as in a run without the keyring
    }
    ScriptedAnswers answers;
    startRun();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].textId, stampUnavailableNotice().textId);
    EXPECT_TRUE(frame()->fileInfo().stampUnavailable());
}

// The application font made at start-up is the one the dialogs use.
TEST_F(ShellTest, TheApplicationFontIsKept) {
    keepApplicationFont(QFont(QStringLiteral("Monospace"), 13));
    startRun();
    const QFont font = applicationFont();
    EXPECT_EQ(font.family(), QStringLiteral("Courier"));
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_TRUE(font.fixedPitch());
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

void collectContexts(const std::vector<MenuItem>& items, std::set<int>& contexts) {
    for (const MenuItem& item : items) {
        if (item.helpContext > 0) contexts.insert(item.helpContext);
        collectContexts(item.items, contexts);
    }
}

TEST_F(ShellTest, EveryHelpContextHasItsTopic) {
    startRun();
    std::set<int> contexts = {65812, 65813, 65815, 65816,
                              65817, 65818, 66583};  // dialogs and the tree
    for (int option : {0, 2, 3})
        for (bool twoTone : {true, false}) {
            MenuOptions o;
            o.editingWindowOpen = true;
            o.firmwareCommand = true;
            o.signalingOption = option;
            o.twoTone = twoTone;
            collectContexts(buildMenuBar(o), contexts);
        }
    HelpWindow& help = HelpWindow::instance();
    for (int context : contexts) {
        help.showContext(context);
        EXPECT_EQ(help.currentTopic(), QString::number(context)) << context;
    }
    help.showContext(424242);  // no such topic: the contents
    EXPECT_EQ(help.currentTopic(), QString());
    EXPECT_TRUE(help.isVisible());
    help.closeHelp();
}

TEST_F(ShellTest, SecuritySettingsHelpOpensTheSecurityTopic) {
    startRun();
    HelpWindow& help = HelpWindow::instance();
    help.showContents();
    CSecurityDialog dialog(CSecurityDialog::kSettingsMode);
    dialog.show();
    dialog.helpButton()->click();
    EXPECT_EQ(help.currentTopic(), QStringLiteral("65841"));
    help.closeHelp();
}

// F1 on a grid column lands on its row of the window's field table: the
// heading the window shows, what the field does, and its values.
TEST_F(ShellTest, FieldHelpSaysWhatTheFieldDoes) {
    startRun();
    HelpWindow& help = HelpWindow::instance();
    help.showContext(66305);
    EXPECT_EQ(help.currentTopic(), QStringLiteral("66305"));
    const QString text = help.toPlainText();
    for (const char* words : {"What it does", "RX Frequency",
                              "The frequency the radio listens on for this channel."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
    test::shoot(&help, "help-field");
    help.closeHelp();
}

TEST_F(ShellTest, ClosingStoresTheFolderAndThePlacement) {
    startRun();
    ScriptedAnswers answers;
    frame()->confirmClose = [this] { return frame()->fileCommands().confirmClose(); };
    answers.answers[10008008] = kAnswerCancel;
    EXPECT_FALSE(frame()->close());
    EXPECT_FALSE(settings->text("Backup", "LastWinPos").has_value());
    answers.answers[10008008] = kAnswerOk;
    EXPECT_TRUE(frame()->close());
    EXPECT_TRUE(parsePlacement(settings->text("Backup", "LastWinPos")).has_value());
    EXPECT_EQ(settings->text("Backup", "LastFilePath").value_or(""),
              dir.path().toStdString() + "/");
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

// The entries of the File menu, top to bottom.
std::vector<QAction*> fileMenuEntries(CMainFrame& frame) {
    for (QAction* a : frame.menuBar()->actions())
        if (a->menu())
            for (QAction* entry : a->menu()->actions())
                if (entry->data().toInt() == 32803) {
                    const QList<QAction*> all = a->menu()->actions();
                    return {all.begin(), all.end()};
                }
    return {};
}

TEST_F(ShellTest, TitleNamesTheFileAndMarksItModifiedAsTheDesktopDoes) {
    startRun();
    frame()->fileDialogHook = [this](bool save, const std::string&, const std::string&) {
        return save ? std::optional<std::string>(path("truck12.dat")) : std::nullopt;
    };
    EXPECT_TRUE(title().startsWith("Untitled.dat[*] - DLU-310R [LM-4402V")) << title().toStdString();
    EXPECT_FALSE(frame()->isWindowModified());
    modify();
    frame()->updateStatus();  // the idle update
    EXPECT_TRUE(frame()->isWindowModified());
    frame()->runCommand(32800);
    EXPECT_TRUE(title().startsWith("truck12.dat[*] - DLU-310R [")) << title().toStdString();
    EXPECT_FALSE(frame()->isWindowModified());
}

TEST_F(ShellTest, FileMenuListsTheLastFourFilesAndOffersAMissingOneForRemoval) {
    startRun();
    ScriptedAnswers answers;
    std::string next;
    frame()->fileDialogHook = [&](bool, const std::string&, const std::string&) {
        return std::optional<std::string>(path(next.c_str()));
    };
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"}) {
        next = name;
        frame()->runCommand(32800);
    }
    next = "b.dat";
    frame()->runCommand(32798);  // opened moves it to the top
    EXPECT_EQ(settings->text("Backup", "RecentFile1").value_or(""), path("b.dat"));
    EXPECT_EQ(settings->text("Backup", "RecentFile4").value_or(""), path("c.dat"));

    // Numbered with accelerators, between separators above Exit, newest first.
    std::vector<QAction*> entries = fileMenuEntries(*frame());
    ASSERT_GE(entries.size(), 7u);
    const size_t n = entries.size();
    EXPECT_EQ(entries[n - 1]->data().toInt(), 32803);
    EXPECT_TRUE(entries[n - 2]->isSeparator());
    EXPECT_TRUE(entries[n - 7]->isSeparator());
    const QString folder = dir.path();
    const QStringList expected = {"&1 " + folder + "/b.dat", "&2 " + folder + "/e.dat",
                                  "&3 " + folder + "/d.dat", "&4 " + folder + "/c.dat"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(entries[n - 6 + i]->text(), expected[i]);

    // The list outlives the run; a file gone in between is offered for
    // removal when chosen, and the image stays.
    run.reset();
    fs::remove(path("e.dat"));
    startRun();
    answers.answers[kOwnRecentFileMissing] = kAnswerYes;
    const Image before = CRadioData::instance().image();
    entries = fileMenuEntries(*frame());
    entries[entries.size() - 5]->trigger();  // &2 e.dat
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].textId, kOwnRecentFileMissing);
    EXPECT_EQ(answers.asked[0].x, path("e.dat"));
    EXPECT_EQ(CRadioData::instance().image(), before);
    entries = fileMenuEntries(*frame());
    ASSERT_GE(entries.size(), 6u);
    EXPECT_EQ(entries[entries.size() - 4]->text(), "&2 " + folder + "/d.dat");
    EXPECT_FALSE(settings->text("Backup", "RecentFile4").has_value());

    // One that is there opens.
    entries[entries.size() - 3]->trigger();  // &3 c.dat
    EXPECT_TRUE(title().startsWith("c.dat[*] - ")) << title().toStdString();
    EXPECT_EQ(settings->text("Backup", "RecentFile1").value_or(""), path("c.dat"));
}

TEST_F(ShellTest, DefaultDataFolderIsInTheUsersFoldersNeverBesideTheProgram) {
    // A user without a documents folder, and no folder stored yet.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QString home = dir.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    settings->remove("Backup", "LastFilePath");
    startRun();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(run->state().dataFolder, home.toStdString() + "/TORVANE/DLU310R/");
    EXPECT_TRUE(fs::is_directory(run->state().dataFolder));
    EXPECT_FALSE(QString::fromStdString(run->state().dataFolder)
                     .startsWith(QCoreApplication::applicationDirPath()));
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

// Tools > Load Firmware: shown by the word "firm" or by the setting that
// Setup > Service Commands switches on, after a warning.
TEST_F(ShellTest, LoadFirmwareIsShownByTheWordOrTheSetting) {
    struct Case {
        std::vector<std::string> args;
        int setting;  // -1: not stored
        bool shown;
    };
    const Case cases[] = {{{"dlu310r"}, -1, false},
                          {{"dlu310r", "FIRM"}, -1, true},
                          {{"dlu310r"}, 1, true},
                          {{"dlu310r"}, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size() * 10 + c.setting);
        if (c.setting >= 0) settings->setInteger("Backup", "ServiceCommands", c.setting);
        startRun(c.args);
        EXPECT_EQ(menuHas(kCmdLoadFirmware), c.shown);
        run.reset();
        settings->remove("Backup", "ServiceCommands");
    }

    startRun();
    QAction* entry = nullptr;
    for (QAction* a : frame()->menuBar()->actions())
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->objectName() == "serviceCommands") entry = b;
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isChecked());
    {
        ScriptedAnswers answers;
        answers.answers[kOwnServiceCommandsWarning] = kAnswerCancel;
        entry->trigger();
        QTest::qWait(20);
        EXPECT_EQ(answers.ids(), std::vector<uint32_t>{kOwnServiceCommandsWarning});
        EXPECT_FALSE(menuHas(kCmdLoadFirmware));
    }
    for (QAction* a : frame()->menuBar()->actions())
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->objectName() == "serviceCommands") entry = b;
    {
        ScriptedAnswers answers;
        entry->trigger();
        QTest::qWait(20);
        EXPECT_EQ(answers.ids(), std::vector<uint32_t>{kOwnServiceCommandsWarning});
        EXPECT_TRUE(menuHas(kCmdLoadFirmware));
        EXPECT_EQ(settings->integer("Backup", "ServiceCommands").value_or(0), 1);
    }
}

// The Help buttons of Load ROM Data and Load Firmware open their topics.
TEST_F(ShellTest, FlashDialogHelpOpensItsTopic) {
    startRun();
    HelpWindow& help = HelpWindow::instance();
    for (const auto& [kind, topic] : {std::pair{FlashKind::romData, "19013100"}, std::pair{FlashKind::firmware, "19013101"}}) {
        help.showContents();
        FlashDialog dialog(*frame()->state().link, CRadioData::instance(), kind);
        dialog.show();
        ASSERT_TRUE(dialog.helpButton()->isVisible());
        dialog.helpButton()->click();
        EXPECT_EQ(help.currentTopic(), QString::fromLatin1(topic));
    }
    help.closeHelp();
}

// A menu entry as the help names it: without its mnemonic "&", its shortcut
// and a trailing "...".
std::string menuWords(const QString& text) {
    QString t = text.section('\t', 0, 0);
    t.remove('&');
    t = t.trimmed();
    while (t.endsWith('.')) t.chop(1);
    return t.trimmed().toStdString();
}

struct MenuNode {
    std::map<std::string, MenuNode> entries;
};

void collectMenu(QMenu* menu, MenuNode& node) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->text().isEmpty()) continue;
        MenuNode& entry = node.entries[menuWords(a->text())];
        if (a->menu()) collectMenu(a->menu(), entry);
    }
}

// The help's text without its tags, its entities decoded.
std::string helpText(const std::string& file) {
    std::ifstream in(file);
    std::string html{std::istreambuf_iterator<char>(in), {}}, text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<') inTag = true;
        if (!inTag) text += c;
        if (c == '>') inTag = false;
    }
    for (auto [entity, c] : {std::pair{"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""},
                             {"&nbsp;", " "}, {"&amp;", "&"}}) {
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), c);
    }
    return text;
}

// Checks the path that starts at `rest` ("Entry > Entry ...") against `menu`;
// empty when it names entries that exist, else what is wrong.
std::string checkPath(const MenuNode& menu, const std::string& path, std::string_view rest) {
    const std::string* found = nullptr;
    for (const auto& [words, entry] : menu.entries) {
        if (!rest.starts_with(words)) continue;
        if (rest.size() > words.size() && std::isalnum(static_cast<unsigned char>(rest[words.size()])))
            continue;
        if (!found || words.size() > found->size()) found = &words;
    }
    if (!found) return path + " > " + std::string(rest.substr(0, rest.find_first_of(".,;:(\n"))) + ": no such entry";
    rest.remove_prefix(found->size());
    const MenuNode& entry = menu.entries.at(*found);
    if (rest.starts_with(" > ") && !entry.entries.empty())
        return checkPath(entry, path + " > " + *found, rest.substr(3));
    return {};
}

// Every "Menu > Entry" the help files name is a menu entry the program has
// (with the firmware command, an editing window open, on each signaling
// option), as the language file labels it.
TEST_F(ShellTest, EveryMenuPathInTheHelpIsInTheMenus) {
    startRun({"dlu310r", "firm"});
    frame()->runCommand(kCmdChannelInfo);
    ASSERT_TRUE(frame()->findWindow(kCmdChannelInfo));
    MenuNode bar;
    CRadioData& data = CRadioData::instance();
    const Identity before = data.identity();
    for (int option : {0, 2, 3}) {
        for (int row = 0; row < modelCount(); ++row) {
            const RadioCapabilities& caps = capabilitiesFor(modelEntry(row).radioType);
            if (caps.mdc1200 && caps.fiveTone && caps.twoToneSignaling) {
                ASSERT_TRUE(data.newImage(modelEntry(row).identity(option), 1, false));
                break;
            }
        }
        frame()->rebuildMenus();
        for (QAction* a : frame()->menuBar()->actions())
            if (a->menu()) collectMenu(a->menu(), bar.entries[menuWords(a->text())]);
    }
    data.newImage(before, 1, false);
    ASSERT_TRUE(bar.entries.count("Tools"));
    ASSERT_TRUE(bar.entries.at("Tools").entries.count("Load Firmware"));

    std::vector<std::string> wrong;
    int paths = 0;
    for (const char* file : {"dlu310r_en_help.html", "dlu310r_en_advanced.html"}) {
        const std::string text = helpText(std::string(DLU_SOURCE_DIR) + "/data/" + file);
        ASSERT_FALSE(text.empty()) << file;
        static const std::regex path(R"(\b([A-Z][A-Za-z0-9-]*) > )");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), path); it != std::sregex_iterator();
             ++it) {
            ++paths;
            const std::string top = (*it)[1].str();
            const std::string_view rest(text.data() + it->position() + it->length(),
                                        text.size() - it->position() - it->length());
            auto menu = bar.entries.find(top);
            if (menu == bar.entries.end()) {
                wrong.push_back(std::string(file) + ": " + top + " is no menu");
                continue;
            }
            if (std::string why = checkPath(menu->second, top, rest); !why.empty())
                wrong.push_back(std::string(file) + ": " + why);
        }
    }
    EXPECT_GT(paths, 10);
    EXPECT_TRUE(wrong.empty()) << [&] {
        std::string all;
        for (const std::string& w : wrong) all += "\n  " + w;
        return "menu paths the menus do not have:" + all;
    }();
}

}  // namespace
}  // namespace dlu
