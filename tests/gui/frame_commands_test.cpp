// The main frame's commands that open other parts of the program: channel
// list Export and Import with their file dialogs answered by the test, the
// channel edit window, Memory Map and Transceiver Information against the
// simulated radio.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QTimer>
#include <fstream>
#include <sstream>
#include <map>

#include "app/app_settings.h"
#include "app/qt/fleet_write_dialog.h"
#include "app/qt/main_frame.h"
#include "app/qt/memory_map_dialog.h"
#include "app/qt/product_info_dialog.h"
#include "app/qt/startup.h"
#include "app/qt/transceiver_info_dialog.h"
#include "exchange/channel_exchange.h"
#include "forms/grid_editing.h"
#include "forms/qt/form_window.h"
#include "forms/qt/qt_grid.h"
#include "gui/modal_driver.h"
#include "link/radio_link.h"
#include "link/sim_process.h"
#include "model/channels.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
#include "platform/qt_settings_store.h"
#include "views/channel/channel_info_view.h"
#include "i18n/menu_texts.h"
#include "gui/frame_fixture.h"

namespace dlu {
namespace {

// Answers message boxes by text ID (OK where nothing is scripted) and keeps them.
struct Answers {
    Answers() { setMessageHook(&Answers::answer, this); }
    ~Answers() { setMessageHook(nullptr, nullptr); }
    static int answer(const Message& m, void* self) {
        auto* s = static_cast<Answers*>(self);
        s->asked.push_back(m);
        // A real message box runs its own event loop: timers fire there, but
        // windows closed before it are deleted only after it.
        QEventLoop box;
        QTimer::singleShot(5, &box, &QEventLoop::quit);
        box.exec();
        auto it = s->answers.find(m.textId);
        return it == s->answers.end() ? kAnswerOk : it->second;
    }
    std::map<uint32_t, int> answers;
    std::vector<Message> asked;
};

using FrameCommandsTest = test::FrameFixture;

TEST_F(FrameCommandsTest, ExportThenImportGivesTheChannelListBackAfterTheSaveQuestion) {
    CRadioData& d = CRadioData::instance();
    for (const ChannelRef& c : listChannels(d)) deleteChannel(d, c.zone - 1, c.channel - 1);
    ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, 1, 2, "150.0"));
    ASSERT_TRUE(setChannelItemText(d, kItemRxTone, 1, 2, "D023N"));
    ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, 0, 4, "151.0125"));
    ASSERT_TRUE(setChannelItemText(d, kItemTxFrequency, 0, 4, "152.5"));
    d.markSaved();
    const auto rows = channelRows(d);
    ASSERT_EQ(rows.size(), 2u);

    Answers answers;
    std::vector<std::string> chosen;  // the dialogs' answers, in turn
    std::vector<bool> asked;          // save dialog or open dialog
    frame().exchangeDialogHook = [&](const FileDialogRequest& request,
                                     const std::string&) -> std::optional<std::string> {
        asked.push_back(request.save);
        if (chosen.empty()) return std::nullopt;
        std::string p = chosen.front();
        chosen.erase(chosen.begin());
        return p;
    };

    chosen = {path("list.itm")};
    frame().runCommand(32882);
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_TRUE(answers.asked.empty());

    // The image changes after the export; Cancel to the save question
    // imports nothing and never shows the open dialog.
    deleteChannel(d, 1, 2);
    const Image edited = d.image();
    asked.clear();
    answers.answers[10008001] = kAnswerCancel;
    frame().runCommand(32881);
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].textId, 10008001u);
    EXPECT_EQ(d.image(), edited);

    // No: the open dialog refuses a file without the magic line and stays
    // open; the export file is taken.
    answers.asked.clear();
    answers.answers[10008001] = kAnswerNo;
    std::ofstream(path("notes.itm")) << "hello\r\n";
    chosen = {path("notes.itm"), path("list.itm")};
    {
        // From the menu: inside the application's event loop.
        QEventLoop app;
        QTimer::singleShot(0, &app, [&] {
            frame().runCommand(32881);
            app.quit();
        });
        app.exec();
    }
    EXPECT_EQ(asked, (std::vector<bool>{false, false}));
    ASSERT_EQ(answers.asked.size(), 3u);
    EXPECT_EQ(answers.asked[0].textId, 10008001u);
    EXPECT_EQ(answers.asked[1].textId, 10008080u);  // not an export file
    EXPECT_FALSE(answers.asked[2].empty());         // rows imported and skipped
    EXPECT_EQ(channelRows(d), rows);
    EXPECT_TRUE(d.modified());
    EXPECT_TRUE(frame().windowTitle().contains(displayText(10001023)))
        << frame().windowTitle().toStdString();
    QApplication::processEvents();
    EXPECT_NE(frame().findWindow(32817), nullptr);
}

// File > Export and Import offer the channel list as CSV beside the export
// file; an export names its file in the status bar. The CSV import replaces
// the channels and keeps the image's other settings.
TEST_F(FrameCommandsTest, ExportAndImportOfferTheChannelListAsCsv) {
    CRadioData& d = CRadioData::instance();
    for (const ChannelRef& c : listChannels(d)) deleteChannel(d, c.zone - 1, c.channel - 1);
    ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, 0, 3, "150.0"));
    d.markSaved();

    Answers answers;
    std::vector<FileDialogRequest> asked;
    std::string answer;
    frame().exchangeDialogHook = [&](const FileDialogRequest& request,
                                     const std::string&) -> std::optional<std::string> {
        asked.push_back(request);
        std::string p;
        std::swap(p, answer);
        if (p.empty()) return std::nullopt;
        return p;
    };
    auto fileText = [](const std::string& p) {
        std::ifstream in(p);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };

    answer = path("plan.csv");
    frame().runCommand(32882);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].filter,
              "Channel Export Files (*.itm)|*.itm|Channel List as CSV (*.csv)|*.csv||");
    const std::string csv = fileText(path("plan.csv"));
    EXPECT_EQ(csv.rfind("zone,channel,rx-frequency,tx-frequency,", 0), 0u) << csv;
    EXPECT_NE(csv.find("\n1,4,150.00000,150.00000,"), std::string::npos) << csv;
    EXPECT_EQ(frame().statusBar()->currentMessage().toStdString(),
              "Channel list exported to " + path("plan.csv"));
    EXPECT_TRUE(answers.asked.empty());

    // The export file as before, named in the status bar too.
    answer = path("plan.itm");
    frame().runCommand(32882);
    EXPECT_EQ(fileText(path("plan.itm")).rfind("TORVANE VCX", 0), 0u);
    EXPECT_EQ(frame().statusBar()->currentMessage().toStdString(),
              "Channel list exported to " + path("plan.itm"));

    // A CSV list read back: its channels replace those of the image, whose
    // other settings stay.
    ASSERT_TRUE(d.setItem(512, 300));
    d.markSaved();
    std::ofstream(path("plan.csv")) << "zone,channel,rx-frequency\n1,5,151.5\n";
    asked.clear();
    answer = path("plan.csv");
    frame().runCommand(32881);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].save);
    EXPECT_NE(asked[0].filter.find("(*.csv)|*.csv"), std::string::npos);
    EXPECT_LT(findRecord(d, 0, 3), 0);
    ASSERT_GE(findRecord(d, 0, 4), 0);
    EXPECT_EQ(d.getItem(kItemRxFrequency, findRecord(d, 0, 4)).text, "151.50000");
    EXPECT_EQ(d.getItem(512).value, 300);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(messageText(answers.asked[0]),
              "Channels imported: 1. Cells refused: 0; a row with a refused cell was left out.");
}

TEST_F(FrameCommandsTest, ChannelEditAndMemoryMapOpenFromTheFrame) {
    // The channel information window opens wide enough for its grid.
    QApplication::processEvents();
    QMdiSubWindow* info = frame().findWindow(32817);
    ASSERT_NE(info, nullptr);
    // (The offscreen screen is narrower than the grid: the window then
    // takes the area's width, less a scroll bar the area may still show.)
    const int wanted = std::min(info->sizeHint().width(), frame().mdiArea()->viewport()->width());
    EXPECT_GE(info->width(), wanted - info->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    frame().runCommand(32834);  // F11
    EXPECT_NE(frame().findWindow(32773), nullptr);

    bool shown = false;
    test::ModalDriver driver({[&](QWidget* w) {
        auto* dialog = dynamic_cast<CMemoryMapDialog*>(w);
        shown = dialog != nullptr;
        if (w) static_cast<QDialog*>(w)->reject();
    }});
    frame().runCommand(32808);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(driver.finished());
}

TEST_F(FrameCommandsTest, FleetWriteOpensFromTheProgramMenuBelowWrite) {
    QAction* entry = nullptr;
    bool belowWrite = false;
    for (QAction* popup : frame().menuBar()->actions())
        if (popup->menu())
            for (QAction* a : popup->menu()->actions()) {
                belowWrite = belowWrite || a->data().toInt() == 32806;
                if (a->data().toInt() == kCmdFleetWrite && belowWrite) entry = a;
            }
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    bool shown = false;
    test::ModalDriver driver({[&](QWidget* w) {
        shown = dynamic_cast<FleetWriteDialog*>(w) != nullptr;
        static_cast<QDialog*>(w)->reject();
    }});
    entry->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(FrameCommandsTest, TransceiverInformationFromTheSimulatedRadio) {
    Answers answers;
    CRadioLink& link = run->link();

    // No radio at the port: the message, no dialog.
    link.setPortName(path("no-such-port"));
    bool shown = false;
    {
        test::ModalDriver driver({[&](QWidget* w) {
            shown = true;
            static_cast<QDialog*>(w)->reject();
        }});
        frame().runCommand(32809);
    }
    EXPECT_FALSE(shown);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_FALSE(link.isOpen());

    answers.asked.clear();
    test::SimProcess sim({"--fast", "--model", "5"});
    ASSERT_TRUE(sim.running());
    link.setPortName(sim.path());
    QString model, band, version;
    test::ModalDriver driver({[&](QWidget* w) {
        auto* dialog = dynamic_cast<TransceiverInfoDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        model = dialog->value(1037)->text();
        band = dialog->value(1040)->text();
        version = dialog->value(1042)->text();
        dialog->reject();
    }});
    frame().runCommand(32809);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(model.toStdString(), "LM-4402H");  // model row 5, no suffix
    EXPECT_EQ(band.toStdString(), " 136-174 MHz");
    EXPECT_EQ(version.toStdString(), " V2.08.05");
    EXPECT_FALSE(link.isOpen());
}

TEST_F(FrameCommandsTest, ABrokenChannelMapIsRepairedOnlyWhenTheTechnicianAgrees) {
    CRadioData& d = CRadioData::instance();
    for (const ChannelRef& c : listChannels(d)) deleteChannel(d, c.zone - 1, c.channel - 1);
    ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, 0, 0, "150.0"));
    // The map entry names a record whose own bytes name another slot.
    d.writeByte(kChannelRecordOffset + 0, 9);
    const Image broken = d.image();
    ASSERT_FALSE(checkChannelMap(d).ok());

    Answers no;
    no.answers[kOwnMapRepairQuestion] = kAnswerNo;
    frame().offerChannelMapRepair(false);
    ASSERT_EQ(no.asked.size(), 1u);
    EXPECT_NE(messageText(no.asked[0]).find("Repair the channel map"), std::string::npos);
    EXPECT_EQ(d.image(), broken);

    Answers yes;
    yes.answers[kOwnMapRepairQuestion] = kAnswerYes;
    frame().offerChannelMapRepair(false);
    EXPECT_TRUE(checkChannelMap(d).ok());
}

// Copied channels belong to the image they were copied from: New, a model
// change (and Open, a read, an import, which reset the windows alike) leave
// nothing to paste.
TEST_F(FrameCommandsTest, ResetWindowsEmptiesTheChannelCopyBuffer) {
    GridCopyBuffer& buffer = copyBufferFor("channel", kChannelCopyEntry);
    auto fill = [&] { buffer.entries.assign(1, std::vector<uint8_t>(kChannelCopyEntry, 0)); };
    CRadioData::instance().markSaved();
    Answers answers;  // OK to the New question

    fill();
    frame().runCommand(32797);
    EXPECT_TRUE(buffer.entries.empty());

    fill();
    test::ModalDriver driver({[](QWidget* w) {
        auto* dialog = dynamic_cast<ProductInfoDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        QComboBox* model = dialog->modelBox();
        model->setCurrentIndex(model->findText("LM-4402HV  [VHF]: K"));
        dialog->accept();
    }});
    frame().runCommand(32804);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(CRadioData::instance().modelEntryIndex(), findModel("LM-4402HV  [VHF]: K", 0));
    EXPECT_TRUE(buffer.entries.empty());
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

CFormWindow* formWindow(CMainFrame& frame, int command) {
    frame.runCommand(command);
    QApplication::processEvents();
    QMdiSubWindow* sub = frame.findWindow(command);
    return sub ? qobject_cast<CFormWindow*>(sub->widget()) : nullptr;
}

QAction* menuEntry(CMainFrame& frame, int command) {
    for (QAction* popup : frame.menuBar()->actions())
        if (popup->menu())
            for (QAction* a : popup->menu()->actions())
                if (a->data().toInt() == command) return a;
    return nullptr;
}

// Edits in two windows, undone and redone from the Edit menu: the bytes, the
// open windows, the entries' names and the modified mark follow; New forgets
// the steps.
TEST_F(FrameCommandsTest, UndoAndRedoAcrossTwoWindows) {
    CRadioData& d = CRadioData::instance();
    d.markSaved();
    frame().resetWindows();
    const Image saved = d.image();

    CFormWindow* features = formWindow(frame(), kCmdOptionalFeatures);
    ASSERT_NE(features, nullptr);
    auto* preAlert = qobject_cast<QLineEdit*>(features->control(1158));
    ASSERT_NE(preAlert, nullptr);
    preAlert->setText("7");
    features->binder().editDone(513);  // the box lost the focus
    ASSERT_EQ(d.readByte(0x1306), 7);

    CFormWindow* scan = formWindow(frame(), kCmdScanInformation);
    ASSERT_NE(scan, nullptr);
    // Off-hook scan: the priority stop tone stays disabled while the new
    // image has priority scan off, and a disabled box takes no click.
    auto* offHook = qobject_cast<QCheckBox*>(scan->control(1805));
    ASSERT_NE(offHook, nullptr);
    ASSERT_TRUE(offHook->isEnabled());
    const uint8_t offHookBefore = d.readByte(0x1381);
    offHook->click();
    ASSERT_NE(d.readByte(0x1381), offHookBefore);
    const Image edited = d.image();

    QAction* undo = menuEntry(frame(), kCmdUndo);
    QAction* redo = menuEntry(frame(), kCmdRedo);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(undo->text().toStdString(),
              "&Undo Off-hook Scan (" + scan->windowTitle().toStdString() + ")\tCtrl+Z");
    EXPECT_FALSE(redo->isEnabled());

    frame().runCommand(kCmdUndo);
    EXPECT_EQ(d.readByte(0x1381), offHookBefore);
    EXPECT_EQ(offHook->isChecked(), offHookBefore != 0);  // the window shows it
    undo = menuEntry(frame(), kCmdUndo);
    EXPECT_EQ(undo->text().toStdString(),
              "&Undo TOT Pre-alert [s] (" + features->windowTitle().toStdString() + ")\tCtrl+Z");
    frame().runCommand(kCmdUndo);
    EXPECT_EQ(d.image(), saved);
    ASSERT_EQ(saved[0x1306], 0);
    EXPECT_EQ(preAlert->text().toStdString(), "Off");  // a pre-alert of 0 shows as Off
    EXPECT_FALSE(d.modified());
    EXPECT_FALSE(menuEntry(frame(), kCmdUndo)->isEnabled());

    frame().runCommand(kCmdRedo);
    frame().runCommand(kCmdRedo);
    EXPECT_EQ(d.image(), edited);
    EXPECT_EQ(preAlert->text().toStdString(), "7");
    EXPECT_TRUE(d.modified());

    Answers answers;  // OK to the New question, No to saving
    answers.answers[10008001] = kAnswerNo;
    frame().runCommand(32797);
    QApplication::processEvents();
    EXPECT_FALSE(frame().editHistory().canUndo());
    EXPECT_FALSE(frame().editHistory().canRedo());
    EXPECT_FALSE(menuEntry(frame(), kCmdUndo)->isEnabled());
}

// A channel cell typed and left with Enter or Tab is a step of its own, named
// after its column and window, and undone back to the image before it.
TEST_F(FrameCommandsTest, ATypedGridCellIsAStepNamedAfterItsColumn) {
    CRadioData& d = CRadioData::instance();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    for (Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(leave == Qt::Key_Return ? "Enter" : "Tab");
        frame().resetWindows();
        QApplication::processEvents();
        const Image before = d.image();
        CFormWindow* channels = formWindow(frame(), kCmdChannelInfo);
        ASSERT_NE(channels, nullptr);
        auto* grid = qobject_cast<QtGrid*>(channels->control(kChannelGrid));
        ASSERT_NE(grid, nullptr);
        const std::string title = channels->windowTitle().trimmed().toStdString();
        grid->setFocus();
        grid->setCurrent(1, 1);
        QTest::keyClicks(grid, "1");
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid) << "typing did not open an editor";
        QTest::keyClicks(editor, "50");
        QTest::keyClick(editor, leave);
        // Zone 1's channel 1 now receives on 150 MHz: its record holds the
        // frequency 00 00 00 15, and the cell shows it.
        const int record = findRecord(d, 0, 0);
        ASSERT_GE(record, 0);
        const int at = 0x0300 + 32 * record;
        EXPECT_EQ(d.readByte(at), 1);      // channel 1
        EXPECT_EQ(d.readByte(at + 1), 1);  // of zone 1
        const uint8_t frequency[4] = {d.readByte(at + 2), d.readByte(at + 3), d.readByte(at + 4),
                                      d.readByte(at + 5)};
        EXPECT_EQ(frequency[0], 0x00);
        EXPECT_EQ(frequency[1], 0x00);
        EXPECT_EQ(frequency[2], 0x00);
        EXPECT_EQ(frequency[3], 0x15);
        EXPECT_EQ(grid->cellText(1, 1), "150.00000");
        EXPECT_EQ(menuEntry(frame(), kCmdUndo)->text().toStdString(),
                  "&Undo RX Frequency (" + title + ")\tCtrl+Z");
        frame().runCommand(kCmdUndo);
        EXPECT_EQ(d.image(), before);
    }
}

}  // namespace
}  // namespace dlu
