// File > Compare With File and Program > Compare With Radio: the comparison
// window's rows, Go to Field, copying values across as one undoable step,
// and the export.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <sstream>

#include "app/data_file.h"
#include "app/qt/compare_dialog.h"
#include "app/qt/main_frame.h"
#include "app/qt/startup.h"
#include "app/qt/transfer_dialog.h"
#include "forms/qt/form_window.h"
#include "gui/modal_driver.h"
#include "i18n/menu_texts.h"
#include "link/radio_link.h"
#include "link/sim_process.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt_settings_store.h"
#include "gui/frame_fixture.h"

namespace dlu {
namespace {

class CompareDialogTest : public test::FrameFixture {
  protected:
    // The open image with the time-out timer and alert pattern 1's first step changed.
    std::unique_ptr<CRadioData> edited() {
        auto other = std::make_unique<CRadioData>();
        other->copyImageFrom(CRadioData::instance());
        other->deriveModelState();
        EXPECT_TRUE(other->enterItemText(512, "120"));
        EXPECT_TRUE(other->enterItemText(5890, "1000", 0));
        return other;
    }
    QStringList topLevel(const CompareDialog& dialog) {
        QStringList out;
        for (int i = 0; i < dialog.tree()->topLevelItemCount(); ++i) out << dialog.tree()->topLevelItem(i)->text(0);
        return out;
    }

};

TEST_F(CompareDialogTest, CopyingAValueIsOneUndoableStepAndGoToFieldFocusesIt) {
    CRadioData& d = CRadioData::instance();
    ASSERT_EQ(d.readByte(0x1305), 4);  // 60 s
    // The dialog takes the edited image and the label "b.dat", which comes back as the undo
    // entry's name. Its rows compare this image (column 1) with the other one (column 2).
    CompareDialog dialog(frame(), edited(), "b.dat");
    dialog.show();
    // Each group row names a window followed by the number of differing items in parentheses.
    // Groups keep the order of the edits made in edited().
    EXPECT_EQ(topLevel(dialog), (QStringList{"Optional Features > Common (1)", "Special Alert Tone (1)"}));
    QTreeWidgetItem* tot = dialog.tree()->topLevelItem(0)->child(0);
    EXPECT_EQ(tot->text(0), "Time-out Timer [s]");
    EXPECT_EQ(tot->text(1), "60");
    EXPECT_EQ(tot->text(2), "120");

    // selectRow(group, child) selects the child's row. For the time-out timer, a plain field, Copy
    // is offered and the channel button is not.
    dialog.selectRow(0, 0);
    EXPECT_TRUE(dialog.copyButton()->isEnabled());
    EXPECT_FALSE(dialog.channelButton()->isEnabled());
    QTest::mouseClick(dialog.copyButton(), Qt::LeftButton);
    // After the copy, the byte holds the other image's value. Because both images now agree on the
    // timer, its group leaves the tree and only the alert tone group remains.
    EXPECT_EQ(d.readByte(0x1305), 8);  // 120 s
    EXPECT_EQ(frame().editHistory().undoName(), "Values from b.dat");
    EXPECT_EQ(topLevel(dialog), (QStringList{"Special Alert Tone (1)"}));
    // Undo restores the byte. refresh() is called before counting, so the two groups are rebuilt
    // from the restored image.
    frame().undo();
    EXPECT_EQ(d.readByte(0x1305), 4);
    dialog.refresh();
    EXPECT_EQ(topLevel(dialog).size(), 2);

    // Go to Field opens the alert tone window with the focus on pattern 1's step 1.
    dialog.selectRow(1, 0);
    // Go to Field on the alert tone row opens that editing window through the frame. The window is
    // found by its command number.
    QTest::mouseClick(dialog.goButton(), Qt::LeftButton);
    QMdiSubWindow* sub = frame().findWindow(kCmdSpecialAlertTone);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(frame().mdiArea()->activeSubWindow(), sub);
    auto* window = qobject_cast<CFormWindow*>(sub->widget());
    ASSERT_NE(window, nullptr);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(window->isAncestorOf(focused));

    // The export: CSV by its ending, text otherwise.
    dialog.exportPathHook = [&] { return std::optional<std::string>(path("cmp.csv")); };
    QTest::mouseClick(dialog.exportButton(), Qt::LeftButton);
    std::ifstream csv(path("cmp.csv"));
    std::string heading;
    std::getline(csv, heading);
    // The CSV heading ends in "\r" because its lines end in CRLF and getline strips only the "\n".
    EXPECT_EQ(heading, "Window,Channel or row,Field,Item,This image,Other\r");
    dialog.exportPathHook = [&] { return std::optional<std::string>(path("cmp.txt")); };
    QTest::mouseClick(dialog.exportButton(), Qt::LeftButton);
    std::stringstream text;
    text << std::ifstream(path("cmp.txt")).rdbuf();
    // The text form indents each item under its group. It shows the name, then the item number
    // (with ":index" for an indexed item) and key in brackets, then "this" -> "other". A channel
    // or row item is prefixed with its number, as in "1: ".
    EXPECT_EQ(text.str(),
              "Optional Features > Common (1)\n"
              "  Time-out Timer [s] [512 time-out-timer]: \"60\" -> \"120\"\n"
              "Special Alert Tone (1)\n"
              "  1: Step 1 Frequency [Hz] [5890:0 alert-step1-frequency]: \"2100\" -> \"1000\"\n");
}

TEST_F(CompareDialogTest, TheMenusOfferBothComparisonsAndCompareWithFileReadsTheFile) {
    // Searches every menu for the entry whose command data equals before and returns the next
    // entry's command. It returns 0 when there is no match or the match is the last entry; the i +
    // 1 bound keeps the look-ahead inside the list.
    auto entryAfter = [&](int before) {
        for (QAction* top : frame().menuBar()->actions()) {
            if (!top->menu()) continue;
            const QList<QAction*> entries = top->menu()->actions();
            for (int i = 0; i + 1 < entries.size(); ++i)
                if (entries[i]->data().toInt() == before) return entries[i + 1]->data().toInt();
        }
        return 0;
    };
    EXPECT_EQ(entryAfter(32882), kCmdCompareFile);  // after Import
    // program is set from the menu that holds Compare With Radio: true only when that menu's first
    // entry carries 32805. The last match found decides the result.
    bool program = false;
    for (QAction* top : frame().menuBar()->actions())
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->data().toInt() == kCmdCompareRadio) program = top->menu()->actions().first()->data().toInt() == 32805;
    EXPECT_TRUE(program);  // in the Program menu, under Read Data from Radio

    // A data file of the edited image; the open image is not touched.
    CRadioData& d = CRadioData::instance();
    // Snapshot of the open image, so the test can show that reading the other file leaves it
    // unchanged.
    const Image before = d.image();
    std::unique_ptr<CRadioData> other = edited();
    // Writes the edited copy as a real data file, so Compare With File reads it from disk rather
    // than from memory.
    CFileInfo info(*other, systemFileSystem());
    info.setPath(path("other.dat"));
    ASSERT_TRUE(info.write());
    frame().fileDialogHook = [&](bool save, const std::string&, const std::string&) -> std::optional<std::string> {
        EXPECT_FALSE(save);
        return path("other.dat");
    };
    frame().runCommand(kCmdCompareFile);
    // Pending events are handled before the frame's children are searched for the new dialog.
    QApplication::processEvents();
    const auto dialogs = frame().findChildren<CompareDialog*>();
    ASSERT_EQ(dialogs.size(), 1);
    // Two differences, one for each item changed in edited().
    EXPECT_EQ(dialogs[0]->comparison().count(), 2);
    EXPECT_EQ(d.image(), before);
    dialogs[0]->close();
}

TEST_F(CompareDialogTest, CompareWithRadioReadsIntoAnImageOfItsOwn) {
    CRadioData& d = CRadioData::instance();
    // The open image is edited to 120 s, so the freshly read radio image, at 60 s, differs from it
    // in that item.
    ASSERT_TRUE(d.enterItemText(512, "120"));
    const Image before = d.image();
    // The simulator is started with the open image's model entry, so the radio it reads matches
    // that model.
    test::SimProcess sim({"--fast", "--model", std::to_string(d.modelEntryIndex())});
    ASSERT_TRUE(sim.running());
    run->link().setPortName(sim.path());
    qputenv("DLU310R_LINK_UNPACED", "1");
    bool pressed = false;
    QTimer poll;
    // runCommand blocks in the transfer dialog's modal loop, so this timer presses Start from
    // inside that loop. The pressed flag ensures it clicks only once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<TransferDialog*>(QApplication::activeModalWidget());
        if (dialog && !pressed) {
            pressed = true;
            dialog->startButton()->click();
        }
    });
    poll.start(10);
    // Captures the completion message instead of letting a box wait for an answer.
    test::MessageLog messages;  // the read's completion message
    frame().runCommand(kCmdCompareRadio);
    poll.stop();
    qunsetenv("DLU310R_LINK_UNPACED");
    EXPECT_TRUE(pressed);
    EXPECT_EQ(d.image(), before);
    const auto dialogs = frame().findChildren<CompareDialog*>();
    ASSERT_EQ(dialogs.size(), 1);
    const std::string text = comparisonText(dialogs[0]->comparison());
    // The direction is this image (120) to radio (60): the radio's image is the other side and
    // never replaces the open one.
    EXPECT_NE(text.find("Time-out Timer [s] [512 time-out-timer]: \"120\" -> \"60\""), std::string::npos) << text;
    dialogs[0]->close();
}

}  // namespace
}  // namespace dlu
