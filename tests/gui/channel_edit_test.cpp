// The channel edit window and the channel dialogs on the offscreen platform:
// typing as a user does, the dialogs driven through their controls, and the
// two channel windows following each other inside the main frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "app/qt/control_name.h"
#include "app/qt/main_frame.h"
#include "app/qt/startup.h"
#include "forms/qt/qt_grid.h"
#include "gui/modal_driver.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/qt_settings_store.h"
#include "views/channel/channel_info_view.h"
#include "views/channel/qt/channel_dialogs.h"
#include "views/channel/qt/channel_edit_window.h"
#include "views/channel/qt/channel_info_window.h"

using namespace dlu;
using dlu::test::MessageLog;
using dlu::test::ModalDriver;

namespace {
constexpr int kRowTypeK = 2;  // radio type 0: 2 zones x 16 slots, 16 records

// Screenshots for a look at the layout: DLU_SCREENSHOTS names a folder.
void shoot(QWidget* w, const char* name) {
    // Does nothing unless the variable is set, so ordinary runs save no images.
    const char* dir = std::getenv("DLU_SCREENSHOTS");
    if (!dir || !w) return;
    // Lets pending paints finish before grabbing.
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString(name) + ".png"));
}

template <typename T = QWidget>
T* child(QWidget* dialog, int id) {
    // Looks up a dialog control by its numeric id through namedChild, cast to T.
    return namedChild<T>(*dialog, id);
}

void click(QWidget* dialog, int id) {
    auto* b = child<QPushButton>(dialog, id);
    // ASSERT in a void helper returns from this helper only, not from the calling test.
    ASSERT_NE(b, nullptr) << id;
    QTest::mouseClick(b, Qt::LeftButton);
}

void typeInto(QWidget* dialog, int id, const QString& text) {
    auto* e = child<QLineEdit>(dialog, id);
    ASSERT_NE(e, nullptr) << id;
    e->setFocus();
    // Selects everything first, so the typed text replaces the value instead of adding to it.
    e->selectAll();
    QTest::keyClicks(e, text);
}

struct EditWindow {
    CRadioData data;
    MessageLog log;
    std::unique_ptr<CChannelEditWindow> window;
    explicit EditWindow(int slot) {
        // Builds the image from catalogue row kRowTypeK.
        data.newImage(modelEntry(kRowTypeK).identity(0), 0, false);
        window = std::make_unique<CChannelEditWindow>(data, slot);
        window->show();
        window->activateWindow();
        // Waits for activation so key clicks reach the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QLineEdit* edit(int id) { return qobject_cast<QLineEdit*>(window->control(id)); }
};
}  // namespace

TEST(ChannelEditWindow, TypingAReceiveFrequencyAddsTheChannel) {
    // Slot 4 opens, and the channel edit shows it counted from 1 as "5".
    EditWindow f(4);
    EXPECT_EQ(f.edit(kEditChannelEdit)->text(), "5");
    QLineEdit* rx = f.edit(kEditRxFrequency);
    ASSERT_NE(rx, nullptr);
    // Transmit frequency stays disabled until the slot holds a channel.
    EXPECT_FALSE(f.edit(kEditTxFrequency)->isEnabled());
    rx->setFocus();
    QTest::keyClicks(rx, "154.45x");  // the filter drops the letter
    // Tab commits: the record for zone 0, slot 4 must then exist, and the text shows five
    // decimals.
    QTest::keyClick(rx, Qt::Key_Tab);
    const int r = findRecord(f.data, 0, 4);
    ASSERT_GE(r, 0);
    EXPECT_EQ(rx->text(), "154.45000");
    EXPECT_TRUE(f.edit(kEditTxFrequency)->isEnabled());
    EXPECT_TRUE(f.log.messages.empty());

    // Typing a channel outside the zone changes nothing and says nothing.
    QLineEdit* channel = f.edit(kEditChannelEdit);
    channel->setFocus();
    channel->selectAll();
    // 17 is past the 16 slots of a zone here, so the edit falls back to "5" and slot 4 stays
    // current.
    QTest::keyClicks(channel, "17");
    QTest::keyClick(channel, Qt::Key_Tab);
    EXPECT_EQ(channel->text(), "5");
    EXPECT_EQ(f.window->view().currentSlot(), 4);
    EXPECT_TRUE(f.log.messages.empty());
    // Writes a picture only when DLU_SCREENSHOTS is set.
    shoot(f.window.get(), "channel_edit_offscreen");
}

TEST(ChannelEditWindow, DialogsCopyJumpAndCopyFrequencyAndTone) {
    EditWindow f(0);
    // Slot 0 gets a receive frequency and tone directly, so the dialogs have something to copy.
    ASSERT_TRUE(setChannelItemText(f.data, kItemRxFrequency, 0, 0, "150.5"));
    ASSERT_TRUE(setChannelItemText(f.data, kItemRxTone, 0, 0, "88.5"));
    std::vector<int> edits;
    ChannelDialogLinks links;
    // Records each slot the dialogs ask the edit window to refresh.
    links.refreshEdit = [&](int slot) { edits.push_back(slot); };

    // Channel Copy stays open for a second copy; the spin wraps.
    ModalDriver copy({[](QWidget* d) {
        EXPECT_EQ(child<QLabel>(d, kFnSource)->text(), "1");
        // 99 is past the last channel; after Copy the target reads "16", and the copy lands in
        // slot 15.
        typeInto(d, kFnTargetEdit, "99");
        click(d, kFnCopyButton);
        EXPECT_EQ(child<QLineEdit>(d, kFnTargetEdit)->text(), "16");
        // From 1 the down arrow wraps round to 16; a second down gives 15, so the next Copy writes
        // slot 14.
        typeInto(d, kFnTargetEdit, "1");
        QTest::mouseClick(child<QWidget>(d, kFnTargetSpin)->findChild<QWidget*>("down"),
                          Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(d, kFnTargetEdit)->text(), "16");
        QTest::mouseClick(child<QWidget>(d, kFnTargetSpin)->findChild<QWidget*>("down"),
                          Qt::LeftButton);
        click(d, kFnCopyButton);
        // Control id 2 ends the dialog after the two copies.
        click(d, 2);
    }});
    runChannelDialog(f.window.get(), f.data, kDialogChannelCopy, 0, links);
    EXPECT_TRUE(copy.finished());
    EXPECT_GE(findRecord(f.data, 0, 15), 0);
    EXPECT_GE(findRecord(f.data, 0, 14), 0);
    // One refresh per copy, in the order copied.
    EXPECT_EQ(edits, (std::vector<int>{15, 14}));

    ModalDriver jump({[](QWidget* d) {
        typeInto(d, kFnTargetEdit, "99");
        click(d, 1);
    }});
    // A jump to 99 gives the last slot, 15, as runChannelDialog's result.
    EXPECT_EQ(runChannelDialog(f.window.get(), f.data, kDialogChannelJump, 0, links), 15);
    EXPECT_TRUE(jump.finished());

    ModalDriver frequency({[](QWidget* d) {
        // The dialog shows slot 0's receive frequency, and the typed transmit frequency is written
        // into the same record.
        EXPECT_EQ(child<QLabel>(d, kFnRxFrequency)->text(), "150.50000");
        typeInto(d, kFnTxEdit, "151.25");
        click(d, 1);
    }});
    runChannelDialog(f.window.get(), f.data, kDialogFrequencyCopy, 0, links);
    EXPECT_TRUE(frequency.finished());
    const int r = findRecord(f.data, 0, 0);
    EXPECT_EQ(getChannelItem(f.data, kItemTxFrequency, r).text, "151.25000");

    ModalDriver tone({[](QWidget* d) {
        auto* list = child<QComboBox>(d, kFnEncodeList);
        // The list starts on the slot's receive tone; the edited "67" is stored as the transmit
        // tone "67.0".
        EXPECT_EQ(list->currentText(), "88.5");
        list->setEditText("67");
        click(d, kFnCopyButton);
    }});
    runChannelDialog(f.window.get(), f.data, kDialogToneCopy, 0, links);
    EXPECT_TRUE(tone.finished());
    EXPECT_EQ(getChannelItem(f.data, kItemTxTone, r).text, "67.0");
    // None of the dialogs raised a message.
    EXPECT_TRUE(f.log.messages.empty());
}

// Inside the main frame: the edit window opens on the selected row, follows
// the grid, and the channel commands reach the active channel window.
TEST(ChannelEditWindow, FollowsTheChannelInformationWindow) {
    QTemporaryDir dir;
    // A settings file in a temporary folder keeps this run apart from stored settings, and the
    // backup path points into that folder.
    QtSettingsStore settings(dir.filePath("DLU310R.conf"));
    settings.setText("Backup", "LastFilePath", dir.path().toStdString() + "/");
    CApplicationRun run(settings, {"dlu310r"}, StartOptions{false});
    ASSERT_EQ(run.start(), 0);
    CMainFrame& frame = *run.frame();
    // Closing asks nothing, so closeAllWindows at the end does not stop on a prompt.
    frame.confirmClose = [] { return true; };
    // Tells the frame how to build a channel edit window for this command.
    frame.addWindowKind(kCmdOpenChannelEdit, createChannelEditWindow);
    frame.show();
    frame.resize(1100, 760);
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    CRadioData& data = frame.data();
    frame.runCommand(kCmdChannelInfo);
    QApplication::processEvents();
    QMdiSubWindow* infoSub = frame.findWindow(kCmdChannelInfo);
    ASSERT_NE(infoSub, nullptr);
    auto* info = qobject_cast<CChannelInfoWindow*>(infoSub->widget());
    ASSERT_NE(info, nullptr);
    auto* grid = qobject_cast<QtGrid*>(info->control(kChannelGrid));
    // Slot 2 of zone 0 gets a frequency, and grid row 3 is that slot: rows here are one more than
    // slots, as row 6 giving slot 5 below shows.
    ASSERT_TRUE(setChannelItemText(data, kItemRxFrequency, 0, 2, "154.45"));
    info->refresh();
    grid->setCurrent(3, 1);

    frame.runCommand(kCmdChannelEdit);  // F11
    QMdiSubWindow* editSub = frame.findWindow(kCmdOpenChannelEdit);
    ASSERT_NE(editSub, nullptr);
    auto* edit = qobject_cast<CChannelEditWindow*>(editSub->widget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->view().currentSlot(), 2);
    EXPECT_EQ(edit->text(kEditRxFrequency), "154.45000");

    grid->setCurrent(6, 1);
    // Moving the grid moves the edit window: row 6 gives slot 5.
    EXPECT_EQ(edit->view().currentSlot(), 5);

    // A commit in the edit window shows in the grid.
    frame.mdiArea()->setActiveSubWindow(editSub);
    auto* rx = qobject_cast<QLineEdit*>(edit->control(kEditRxFrequency));
    rx->setFocus();
    QTest::keyClicks(rx, "155.5");
    QTest::keyClick(rx, Qt::Key_Tab);
    EXPECT_EQ(grid->cellText(6, 1), "155.50000");

    // Shift+F3 with the edit window active copies its slot.
    ModalDriver copy({[](QWidget* d) {
        EXPECT_EQ(child<QLabel>(d, kFnSource)->text(), "6");
        typeInto(d, kFnTargetEdit, "9");
        click(d, kFnCopyButton);
        click(d, 2);
    }});
    frame.mdiArea()->setActiveSubWindow(editSub);
    frame.runCommand(kCmdChannelCopy);
    EXPECT_TRUE(copy.finished());
    // The copy to 9 fills grid row 9, which is slot 8, and the edit window moves to that slot.
    EXPECT_EQ(grid->cellText(9, 1), "155.50000");
    EXPECT_EQ(edit->view().currentSlot(), 8);
    shoot(&frame, "channel_edit_frame");
    if (std::getenv("DLU_SCREENSHOTS")) {
        ASSERT_TRUE(setChannelItemText(data, kItemRxTone, 0, 8, "88.5"));
        for (int dialog :
             {kDialogChannelCopy, kDialogChannelJump, kDialogFrequencyCopy, kDialogToneCopy}) {
            // Each dialog is opened only to be pictured, then rejected.
            ModalDriver look({[dialog](QWidget* d) {
                shoot(d, ("dialog_" + std::to_string(dialog)).c_str());
                qobject_cast<QDialog*>(d)->reject();
            }});
            // Empty links, since these pictures need nothing refreshed.
            runChannelDialog(edit, data, dialog, 8, {});
            EXPECT_TRUE(look.finished()) << dialog;
        }
    }

    // Closing the channel window closes the edit window with it.
    infoSub->close();
    // Deferred deletes run twice, so deletions posted while the first pass runs also complete
    // before the check.
    for (int i = 0; i < 2; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.findWindow(kCmdOpenChannelEdit), nullptr);
    frame.closeAllWindows();
}
