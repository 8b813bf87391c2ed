// The flash loader dialogs on the offscreen platform against the simulated
// radio: the confirmation shows the file's plan before anything is sent, a
// refused record offers Retry, and the radio's flash ends up holding the file.

#include "app/qt/flash_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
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

// Every text of a dialog's labels, one per line.
std::string labelTexts(QWidget* w) {
    std::string out;
    for (QLabel* l : w->findChildren<QLabel*>()) out += l->text().toStdString() + "\n";
    return out;
}

// The check before a load: Load stays disabled until the tick is set.
test::ModalDriver::Step check(bool load, const char* shot, std::vector<std::string>& seen) {
    return [load, shot, &seen](QWidget* w) {
        auto* d = dynamic_cast<FlashConfirmDialog*>(w);
        ASSERT_NE(d, nullptr) << "not the confirmation";
        seen.push_back(labelTexts(d) + d->checked()->text().toStdString());
        EXPECT_FALSE(d->loadButton()->isEnabled());
        test::shoot(d, shot);
        if (!load) {
            d->reject();
            return;
        }
        d->checked()->click();
        EXPECT_TRUE(d->loadButton()->isEnabled());
        d->loadButton()->click();
    };
}

TEST(FlashDialogs, FirmwareConfirmRetryAndLoad) {
    test::useEnglishTexts();
    Radio radio({"--fault", "refuse-record=2"});
    FlashDialog dialog(radio.link, radio.any, FlashKind::firmware);
    dialog.setLogFolder(radio.file("backups"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Load Firmware");
    EXPECT_FALSE(dialog.writeButton()->isEnabled());
    dialog.setPath(QString::fromStdString(radio.write("fw.hex", kFirmware)));
    EXPECT_TRUE(dialog.writeButton()->isEnabled());
    // The dialog names what it loads as soon as the file is chosen.
    EXPECT_EQ(dialog.findChild<QLabel*>("kind")->text(), "Firmware");
    EXPECT_EQ(dialog.findChild<QLabel*>("identification")->text(), "4C4D3031 (LM01)");
    EXPECT_EQ(dialog.findChild<QLabel*>("checksum")->text(), "1234");
    EXPECT_EQ(dialog.findChild<QLabel*>("phase")->text(), "1 of 2: boot block");
    // Both bars carry a label.
    std::vector<QString> barLabels;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (qobject_cast<QProgressBar*>(l->buddy())) barLabels.push_back(l->text());
    EXPECT_EQ(barLabels, (std::vector<QString>{"This phase:", "Whole load:"}));
    test::shoot(&dialog, "flash-firmware-dialog");

    std::vector<std::string> seen;
    test::ModalDriver driver({check(true, "flash-firmware-confirm", seen),
                              press(QMessageBox::Retry, "flash-retry", seen),
                              press(QMessageBox::Ok, "flash-done", seen)});
    dialog.write();
    runToEnd(dialog);
    EXPECT_TRUE(driver.finished());
    ASSERT_EQ(seen.size(), 3u);
    // The radio beside the file.
    for (const char* shown : {"LM-4402 (M)", "136-174 MHz", "V2.08.05", "SIM00000001", "fw.hex",
                              "4C4D3031 (LM01)", "1234", "0BC000..0BC003", "000000..000007",
                              "0C0000..0C0003", "4 records, 20 bytes", "nearly empty",
                              "I have checked that this file is for this radio"})
        EXPECT_NE(seen[0].find(shown), std::string::npos) << shown << " in\n" << seen[0];
    EXPECT_EQ(seen[2], "Firmware V1.05.00 loaded: 4 records, 20 bytes.");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.progressBar()->value(), 4);
    EXPECT_EQ(dialog.findChild<QLabel*>("totalCount")->text(), "Record 4 of 4, 20 of 20 bytes");
    EXPECT_EQ(dialog.findChild<QLabel*>("phase")->text(), "2 of 2: ROM correction block");
    // The load log beside the backups: radio, serial, file, its SHA-256, result.
    std::ifstream log(radio.file("backups") + "/flash-loads.log");
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_NE(line.find("\tLM-4402 (M) 4D34343032"), std::string::npos) << line;
    EXPECT_NE(line.find("\tSIM00000001\tfw.hex\t"
                        "cf115dea5ff629508388333177d5105db4e09b28d4965993e4ff85dd0b5892b6\t"
                        "Firmware V1.05.00 loaded: 4 records, 20 bytes."),
              std::string::npos)
        << line;
    EXPECT_EQ(radio.flash(), flashWith(kFirmwareBytes));
}

// A firmware file whose identification names the LM-5502 is refused for an
// LM-4402, naming both; nothing is sent and the dialog stays open.
TEST(FlashDialogs, FirmwareForAnotherModelIsRefused) {
    test::useEnglishTexts();
    Radio radio;
    FlashDialog dialog(radio.link, radio.any, FlashKind::firmware);
    dialog.show();
    std::string other = kFirmware;
    other.replace(other.find("4C4D3031"), 8, "4D35353032");  // "M5502"
    dialog.setPath(QString::fromStdString(radio.write("uhf.hex", other.c_str())));
    test::MessageLog log;
    dialog.write();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(messageText(log.messages[0]),
              "This firmware file is for the LM-5502 (M5502), but the radio is an LM-4402 (M) (M4402). "
              "The file is not loaded.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.busy());
    EXPECT_EQ(dialog.load(), nullptr);
    EXPECT_EQ(radio.logLines("flash record ").size(), 0u);
    EXPECT_EQ(radio.flash(), flashWith({}));
}

// Cancel at the confirmation sends nothing and leaves the dialog open; a
// damaged file is refused in the program's words and closes it, the port
// never opened for the load.
TEST(FlashDialogs, NothingIsSentWithoutConfirmationOrForADamagedFile) {
    test::useEnglishTexts();
    Radio radio;
    FlashDialog dialog(radio.link, radio.any, FlashKind::romData);
    dialog.show();
    dialog.setPath(QString::fromStdString(radio.write("rom.hex", kRomData)));
    // The path field is labelled, and Help is offered.
    auto* path = dialog.findChild<QLineEdit*>("1407");
    bool labelled = false;
    for (QLabel* l : dialog.findChildren<QLabel*>()) labelled |= l->buddy() == path && l->text() == "File:";
    EXPECT_TRUE(labelled);
    EXPECT_FALSE(dialog.helpButton()->isHidden());
    EXPECT_EQ(dialog.findChild<QLabel*>("phase")->text(), "ROM data, region 0C0000..0EFFFF");
    test::shoot(&dialog, "flash-rom-dialog");
    std::vector<std::string> seen;
    {
        test::ModalDriver driver({check(false, "flash-rom-confirm", seen)});
        dialog.write();
        EXPECT_TRUE(driver.finished());
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("0C0000..0C0007"), std::string::npos) << seen[0];
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.busy());
    EXPECT_TRUE(dialog.writeButton()->isEnabled());

    test::MessageLog log;
    dialog.setPath(QString::fromStdString(radio.write("bad.hex", ":0400000001020304F2\n")));
    dialog.write();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].textId, static_cast<uint32_t>(kOwnFlashFileRefused));
    EXPECT_EQ(log.messages[0].literal, "");
    EXPECT_EQ(log.messages[0].x, "bad.hex");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.load(), nullptr);
    EXPECT_EQ(radio.logLines("flash record ").size(), 0u);
    EXPECT_EQ(radio.flash(), flashWith({}));
}

// Cancel stays offered during the load: once records go out it asks again,
// and the load stops between records, never inside one.
TEST(FlashDialogs, CancelDuringTheLoadAsksAndStopsBetweenRecords) {
    test::useEnglishTexts();
    Radio radio;
    FlashDialog dialog(radio.link, radio.any, FlashKind::romData);
    dialog.show();
    dialog.setPath(QString::fromStdString(radio.write(
        "rom3.hex",
        ":02000002C0003C\n:0400000001020304F2\n:0401000005060708E1\n:04020000090A0B0CD0\n:00000001FF\n")));
    QTimer stopper;
    bool clicked = false;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (clicked || !dialog.load() || dialog.load()->recordsDone() < 1) return;
        clicked = true;
        EXPECT_TRUE(dialog.cancelButton()->isEnabled());
        dialog.cancelButton()->click();
    });
    stopper.start(0);
    std::vector<std::string> seen;
    test::ModalDriver driver({check(true, "flash-rom-confirm-ticked", seen),
                              press(QMessageBox::Yes, "flash-stop-question", seen),
                              press(QMessageBox::Ok, "flash-stopped", seen)});
    dialog.write();
    runToEnd(dialog);
    EXPECT_TRUE(driver.finished());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[1].find("Stop the load after the record being sent?"), std::string::npos);
    EXPECT_NE(seen[2].find("The load was not completed."), std::string::npos);
    ASSERT_NE(dialog.load(), nullptr);
    EXPECT_EQ(dialog.load()->state(), FlashState::cancelled);
    const int sent = dialog.load()->recordsDone();
    EXPECT_GE(sent, 1);
    EXPECT_LE(sent, 2);
    // Every frame that went out was answered: none was cut off.
    EXPECT_EQ(radio.logLines("flash record ").size(), static_cast<size_t>(sent));
    EXPECT_EQ(radio.logLines("flash: finish writing").size(), 0u);
    EXPECT_EQ(radio.logLines("end command").size(), 2u);  // the identification's and the load's
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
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

// Load Voice shows the file each language uses and where it was looked
// for; another file can be chosen; a missing file is refused in the
// program's words, not with an internal heading.
TEST(FlashDialogs, VoiceShowsItsFileAndTakesAnother) {
    test::useEnglishTexts();
    Radio radio;
    const std::string english = radio.write("English.hex", kVoice);
    VoiceRadio voice;
    voice.identity[5] = 0x17;
    voice.entry = 1;
    const fs::path folder = radio.dir;
    const fs::path elsewhere = radio.dir / "none";
    FlashDialog dialog(radio.link, radio.any, voice, {elsewhere, folder});
    dialog.show();
    EXPECT_EQ(dialog.voiceFile().toStdString(), english);
    EXPECT_EQ(dialog.findChild<QLabel*>("voiceFile")->text().toStdString(), english);
    EXPECT_NE(dialog.findChild<QLabel*>("voiceFolders")->text().toStdString().find("Looked for in: " + elsewhere.string()),
              std::string::npos);
    test::shoot(&dialog, "flash-voice-file");

    dialog.languages()->setCurrentIndex(1);  // Chinese.hex is nowhere
    EXPECT_EQ(dialog.voiceFile(), QString());
    EXPECT_EQ(dialog.findChild<QLabel*>("voiceFile")->text(), "Chinese.hex (not found)");
    {
        test::MessageLog log;
        FlashDialog missing(radio.link, radio.any, voice, {elsewhere});
        missing.show();
        missing.write();
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].textId, static_cast<uint32_t>(kOwnFlashFileRefused));
        EXPECT_EQ(log.messages[0].x, "English.hex");
        EXPECT_EQ(messageText(log.messages[0]).find("OnWrite"), std::string::npos);
        EXPECT_FALSE(missing.isVisible());
    }
    const std::string chosen = radio.write("my-voice.hex", kVoice);
    dialog.setPath(QString::fromStdString(chosen));
    EXPECT_EQ(dialog.voiceFile().toStdString(), chosen);
    EXPECT_EQ(dialog.findChild<QLabel*>("voiceFile")->text().toStdString(), chosen);
    EXPECT_TRUE(dialog.writeButton()->isEnabled());
    std::vector<std::string> seen;
    test::ModalDriver driver({check(true, "flash-voice-confirm", seen),
                              press(QMessageBox::Ok, "flash-voice-done", seen)});
    dialog.write();
    runToEnd(dialog);
    EXPECT_TRUE(driver.finished());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("my-voice.hex"), std::string::npos) << seen[0];
    EXPECT_EQ(seen[1], "Voice data loaded: 1 record, 4 bytes.");
    EXPECT_EQ(radio.flash(), flashWith({{0x10000, {0xA1, 0xA2, 0xA3, 0xFF}}}));
}

}  // namespace
}  // namespace dlu
