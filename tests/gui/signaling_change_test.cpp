// A change of the signaling option in Product Information, as the user makes
// it: keys and the mouse in the dialog and in the question before the change,
// and Ctrl+Z afterwards. The file keeps its name; the change is one step.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/qt/main_frame.h"
#include "app/qt/product_info_dialog.h"
#include "app/qt/startup.h"
#include "gui/modal_driver.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/qt_settings_store.h"

namespace dlu {
namespace {

void clickOk(QWidget* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
}

TEST(SignalingChange, ProductInformationAsksFirstKeepsTheFileAndIsOneUndoableStep) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtSettingsStore settings(dir.filePath("DLU310R.conf"));
    settings.setText("Backup", "LastFilePath", dir.path().toStdString() + "/");
    CApplicationRun run(settings, {"dlu310r"}, StartOptions{false});
    ASSERT_EQ(run.start(), 0);
    CMainFrame& frame = *run.frame();
    frame.confirmClose = [] { return true; };
    QApplication::processEvents();

    // A Sendral image with a channel on Sendral signaling and a key holding
    // a function that only Sendral radios have, saved under a name.
    CRadioData& d = CRadioData::instance();
    const int k = findModel("LM-4402V   [VHF]: K", 0);
    ASSERT_GE(k, 0);
    d.newImage(modelEntry(k).identity(0), 1, true);
    ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, 0, 1, "150.0"));  // zone 1, channel 2
    const int at = recordOffset(findRecord(d, 0, 1));
    d.writeByte(at + 16, static_cast<uint8_t>((d.readByte(at + 16) & ~0x38) | (5 << 3)));
    d.writeByte(0x1377, 22);
    const std::string file = dir.filePath("radio.dat").toStdString();
    frame.fileDialogHook = [&](bool, const std::string&, const std::string&) -> std::optional<std::string> {
        return file;
    };
    frame.runCommand(32800);  // Save As
    ASSERT_TRUE(frame.windowTitle().startsWith("radio.dat")) << frame.windowTitle().toStdString();
    frame.resetWindows();
    QApplication::processEvents();
    const Image saved = d.image();

    QString question;
    test::ModalDriver driver({
        [&](QWidget* w) {
            auto* dialog = dynamic_cast<ProductInfoDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->signalingBox()->setFocus();
            QTest::keyClick(dialog->signalingBox(), Qt::Key_Down);  // Sendral -> MDC-1200
            ASSERT_EQ(dialog->signalingBox()->currentText(), "MDC-1200");
            clickOk(dialog);
        },
        [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            question = box->text();
            QTest::keyClick(box, Qt::Key_Escape);  // Cancel: nothing changes, the dialog stays
        },
        [&](QWidget* w) {
            ASSERT_NE(dynamic_cast<ProductInfoDialog*>(w), nullptr);
            EXPECT_EQ(d.image(), saved);
            clickOk(w);
        },
        [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        },
    });
    frame.runCommand(32804);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(question.startsWith("Change the signaling option from Sendral to MDC-1200?"))
        << question.toStdString();
    EXPECT_TRUE(question.contains("Zone 1, channel 2: Optional Signaling: Sendral becomes Off"))
        << question.toStdString();
    EXPECT_TRUE(question.contains("Left Up: Status Message becomes Channel Up")) << question.toStdString();

    // Changed at once, the file keeps its name and shows the change.
    EXPECT_EQ(d.signalingOption(), 2);
    EXPECT_EQ((d.readByte(at + 16) >> 3) & 7, 0);
    EXPECT_EQ(d.readByte(0x1377), 40);
    EXPECT_TRUE(frame.windowTitle().startsWith("radio.dat")) << frame.windowTitle().toStdString();
    EXPECT_TRUE(frame.isWindowModified());
    ASSERT_TRUE(frame.editHistory().canUndo());
    EXPECT_EQ(frame.editHistory().undoCount(), 1u);
    QApplication::processEvents();

    // Ctrl+Z takes the whole change back.
    frame.activateWindow();
    QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(d.image(), saved);
    EXPECT_EQ(d.signalingOption(), 0);
    EXPECT_FALSE(frame.isWindowModified());
    EXPECT_TRUE(frame.windowTitle().startsWith("radio.dat"));
}

}  // namespace
}  // namespace dlu
