// The flash loader dialogs on the offscreen platform against the simulated
// radio: the confirmation shows the file's plan before anything is sent, a
// refused record offers Retry, and the radio's flash ends up holding the file.

#include "app/qt/flash_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "link/flash_bench.h"
#include "link/flash_files.h"
#include "model/own_texts.h"
#include "modal_driver.h"
#include "platform/qt_serial_port.h"
#include "window_shots.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;
using namespace test::flash;

using Radio = test::FlashBench;

void runToEnd(FlashDialog& dialog) {
    for (int i = 0; i < 3000 && (dialog.busy() || dialog.isVisible()); ++i) QTest::qWait(10);
}

// Real message boxes, answered by button and photographed for a look.
test::ModalDriver::Step press(QMessageBox::StandardButton button, const char* shot,
                              std::vector<std::string>& seen) {
    return [button, shot, &seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen.push_back(box->text().toStdString());
        test::shoot(box, shot);
        // A box without the expected button is still answered, so that
        // the test fails instead of waiting for an answer.
        QAbstractButton* b = box->button(button);
        EXPECT_NE(b, nullptr) << "unexpected box: " << seen.back();
        (b ? b : box->buttons().front())->click();
    };
}

TEST(FlashDialogs, FirmwareConfirmRetryAndLoad) {
    test::useEnglishTexts();
    Radio radio({"--fault", "refuse-record=2"});
    FlashDialog dialog(radio.link, radio.any, FlashKind::firmware);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Load Firmware");
    EXPECT_FALSE(dialog.writeButton()->isEnabled());
    dialog.setPath(QString::fromStdString(radio.write("fw.hex", kFirmware)));
    EXPECT_TRUE(dialog.writeButton()->isEnabled());
    test::shoot(&dialog, "flash-firmware-dialog");

    std::vector<std::string> seen;
    test::ModalDriver driver({press(QMessageBox::Ok, "flash-firmware-confirm", seen),
                              press(QMessageBox::Retry, "flash-retry", seen),
                              press(QMessageBox::Ok, "flash-done", seen)});
    dialog.write();
    runToEnd(dialog);
    EXPECT_TRUE(driver.finished());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0].find("identification: 4C4D3031 (LM01)"), std::string::npos) << seen[0];
    EXPECT_NE(seen[0].find("boot block: 1 record, 4 bytes, 0BC000..0BC003"), std::string::npos)
        << seen[0];
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.progressBar()->value(), 4);
    EXPECT_EQ(radio.flash(), flashWith(kFirmwareBytes));
}

// Cancel at the confirmation sends nothing and leaves the dialog open; a
// damaged file is refused and closes it, the port never opened.
TEST(FlashDialogs, NothingIsSentWithoutConfirmationOrForADamagedFile) {
    test::useEnglishTexts();
    Radio radio;
    FlashDialog dialog(radio.link, radio.any, FlashKind::romData);
    dialog.show();
    dialog.setPath(QString::fromStdString(radio.write("rom.hex", kRomData)));
    test::shoot(&dialog, "flash-rom-dialog");
    std::vector<std::string> seen;
    {
        test::ModalDriver driver({press(QMessageBox::Cancel, "flash-rom-confirm", seen)});
        dialog.write();
        EXPECT_TRUE(driver.finished());
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.busy());
    EXPECT_TRUE(dialog.writeButton()->isEnabled());

    test::MessageLog log;
    dialog.setPath(QString::fromStdString(radio.write("bad.hex", ":0400000001020304F2\n")));
    dialog.write();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].literal, "OnWrite::Hex file NG");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.load(), nullptr);
    EXPECT_EQ(radio.flash(), flashWith({}));
}

TEST(FlashDialogs, VoiceListFollowsTheRadio) {
    test::useEnglishTexts();
    struct Case {
        uint8_t typeByte;  // identity byte 5: band code and type code
        int entry;
        int offered, selected;
    };
    for (const Case c : {Case{0x17, 2, 2, 1}, Case{0x17, 3, 2, -1}, Case{0x11, 8, 8, 7}}) {
        VoiceRadio voice;
        voice.identity[5] = c.typeByte;
        voice.entry = c.entry;
        CRadioData data;
        QtSerialPort device;
        test::CountingClock clock;
        CRadioLink link(device, clock);
        FlashDialog dialog(link, data, voice, {});
        EXPECT_EQ(dialog.languages()->count(), c.offered);
        EXPECT_EQ(dialog.languages()->currentIndex(), c.selected);
        EXPECT_EQ(dialog.writeButton()->isEnabled(), c.selected >= 0);
        if (c.offered == 2 && c.selected >= 0) test::shoot(&dialog, "flash-voice-dialog");
    }
}

}  // namespace
}  // namespace dlu
