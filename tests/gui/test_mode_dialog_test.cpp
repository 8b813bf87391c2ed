// The Test Mode dialog against the simulated radio: the channel spin, the
// transmitter keyed off before another setting, an adjustment item opened
// and closed, Tune Assist Voltage, the volume kept in the image, and the
// transmitter off at every way out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "app/qt/test_mode_dialog.h"
#include "app/qt/control_name.h"
#include "link/service_bench.h"
#include "model/own_texts.h"
#include "modal_driver.h"
#include "platform/qt/message_box.h"
#include "window_shots.h"

namespace dlu {
namespace {

using test::Bench;

// The default image with test channels 1, 2 and 5 only, and volume byte 9.
CRadioData benchImage() {
    CRadioData image = test::defaultImage();
    for (int ch = 1; ch <= 16; ++ch) {
        const int at = 0x1C70 + 8 * (ch - 1);
        for (int i = 0; i < 8; ++i)
            image.writeByte(at + i, ch == 1 || ch == 2 || ch == 5 ? image.readByte(0x1C70 + i) : 0xFF);
    }
    image.writeByte(0x0011, 9);
    image.markSaved();
    return image;
}

std::vector<std::string> linesAfter(const std::vector<std::string>& lines, size_t from) {
    return {lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end()};
}

TEST(TestModeDialog, SettingsGoOutAtOnceAndEveryExitKeysOff) {
    test::useEnglishTexts();
    CRadioData image = benchImage();
    Bench bench(image);
    int code = 0;
    ASSERT_TRUE(enterTestMode(bench.link, image, code)) << code;
    size_t started = 0;
    {
        CTestModeSession session(bench.link);
        session.settings.channel = firstTestChannel(image.bytes());
        ASSERT_TRUE(session.start());
        TestModeDialog dialog(session, image);
        dialog.show();
        started = test::commands(bench.log()).size();

        // Dialog start shows the radio's volume (16); opening touches nothing
        // of the image, so it is not modified and nothing says so.
        EXPECT_EQ(namedChild<QSlider>(dialog, 1072)->value(), 16);
        EXPECT_EQ(image.readByte(0x0011), 9);
        EXPECT_FALSE(image.modified());
        EXPECT_TRUE(dialog.statusText().isEmpty()) << dialog.statusText().toStdString();
        EXPECT_EQ(namedChild<QListWidget>(dialog, 1056)->count(), 21);
        EXPECT_EQ(namedChild<QSpinBox>(dialog, 1062)->maximum(), 17);

        auto* channel = namedChild<QSpinBox>(dialog, 1127);
        ASSERT_TRUE(channel);
        std::vector<int> seen;
        for (int i = 0; i < 3; ++i) {
            channel->stepUp();
            seen.push_back(channel->value());
        }
        for (int i = 0; i < 2; ++i) {
            channel->stepDown();
            seen.push_back(channel->value());
        }
        EXPECT_EQ(seen, (std::vector<int>{2, 5, 1, 5, 2}));

        // Help follows the focus; on the item list, the selected item's.
        namedChild<QSpinBox>(dialog, 1166)->setFocus();
        EXPECT_EQ(dialog.helpContext(), 68630);
        namedChild<QListWidget>(dialog, 1056)->setFocus();
        EXPECT_EQ(dialog.helpContext(), 65814) << "no item selected";
        namedChild<QListWidget>(dialog, 1056)->setCurrentRow(2);
        EXPECT_EQ(dialog.helpContext(), 68638);

        namedChild<QSpinBox>(dialog, 1062)->setValue(3);
        EXPECT_EQ(namedChild<QLabel>(dialog, 1050)->text(), " " + displayText(10014015));
        namedChild<QCheckBox>(dialog, 1070)->click();
        EXPECT_TRUE(session.transmitting());
        namedChild<QSpinBox>(dialog, 1166)->setValue(7);
        EXPECT_FALSE(session.transmitting());
        EXPECT_FALSE(namedChild<QCheckBox>(dialog, 1070)->isChecked());
        // Space keys it from any control, once while held.
        QTest::keyPress(namedChild<QListWidget>(dialog, 1056), Qt::Key_Space);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        QApplication::sendEvent(namedChild<QListWidget>(dialog, 1056), &repeat);
        QTest::keyRelease(namedChild<QListWidget>(dialog, 1056), Qt::Key_Space);
        EXPECT_TRUE(session.transmitting());
        EXPECT_TRUE(namedChild<QCheckBox>(dialog, 1070)->isChecked());
        test::shoot(&dialog, "test-mode");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(session.open());
    }
    bench.stop();
    EXPECT_EQ(linesAfter(test::commands(bench.log()), started),
              (std::vector<std::string>{"test channel 2", "test channel 5", "test channel 1",
                                        "test channel 5", "test channel 2", "test signalling 3",
                                        "transmit on", "transmit off", "squelch level 7",
                                        "transmit on", "transmit off", "end command"}));
    auto state = bench.state();
    EXPECT_EQ(state["transmit"], "off");
    EXPECT_EQ(state["ends-while-keyed"], "0");
}

// The volume the user sets reaches the image byte 0x0011, and the image
// counts as modified only while that byte really differs.
TEST(TestModeDialog, OnlyAVolumeTheUserChangesModifiesTheImage) {
    test::useEnglishTexts();
    CRadioData image = benchImage();
    Bench bench(image);
    int code = 0;
    ASSERT_TRUE(enterTestMode(bench.link, image, code)) << code;
    CTestModeSession session(bench.link);
    session.settings.channel = 1;
    ASSERT_TRUE(session.start());
    {
        TestModeDialog dialog(session, image);
        dialog.show();
        EXPECT_FALSE(image.modified());
        namedChild<QSpinBox>(dialog, 1093)->stepUp();  // the radio's 16 -> 17
        EXPECT_EQ(image.readByte(0x0011), 17);
        EXPECT_TRUE(image.modified());
        EXPECT_EQ(dialog.statusText(), displayText(kOwnVolumeModified));
        namedChild<QSlider>(dialog, 1072)->setValue(9);  // the image's own value again
        EXPECT_EQ(image.readByte(0x0011), 9);
        EXPECT_FALSE(image.modified());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    bench.stop();
}

TEST(TestModeDialog, AdjustmentItemAndTuneAssistVoltageComeBackToTestMode) {
    test::useEnglishTexts();
    CRadioData image = benchImage();
    Bench bench(image);
    int code = 0;
    ASSERT_TRUE(enterTestMode(bench.link, image, code)) << code;
    CTestModeSession session(bench.link);
    session.settings.channel = 1;
    ASSERT_TRUE(session.start());
    TestModeDialog dialog(session, image);
    dialog.show();

    // Item 7 (one point, 0x1A): the Tuning dialog opens on it; Cancel
    // brings the test mode back with every setting sent again.
    std::vector<QString> titles;
    test::ModalDriver tuning({[&](QWidget* w) {
        titles.push_back(w->windowTitle());
        QTest::keyClick(w, Qt::Key_Escape);
    }});
    dialog.openAdjustmentItem(7);
    EXPECT_TRUE(tuning.finished());
    EXPECT_EQ(titles, (std::vector<QString>{displayText(10014063)}));
    EXPECT_TRUE(session.open());
    EXPECT_TRUE(namedChild<QListWidget>(dialog, 1056)->isEnabled());

    // The measurement's ten values, row by row (the simulator's table
    // holds 480 + offset % 64 at offsets 64..72 and 76..84).
    std::vector<QString> cells;
    test::ModalDriver measure({[&](QWidget* w) {
        auto* grid = w->findChild<QTableWidget*>("grid");
        EXPECT_EQ(w->windowTitle(), displayText(10014054));
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) cells.push_back(grid->item(r, c)->text());
        test::shoot(w, "tune-assist-voltage");
        static_cast<QDialog*>(w)->accept();
    }});
    namedChild<QCheckBox>(dialog, 1574)->click();
    EXPECT_TRUE(measure.finished());
    EXPECT_EQ(cells, (std::vector<QString>{"480", "482", "484", "486", "488", "492", "494", "496", "498",
                                           "500"}));
    EXPECT_FALSE(namedChild<QCheckBox>(dialog, 1574)->isChecked());
    EXPECT_TRUE(namedChild<QListWidget>(dialog, 1056)->isEnabled());
    dialog.close();
    EXPECT_FALSE(session.open());
    bench.stop();

    std::vector<std::string> wanted;
    for (const std::string& l : bench.log())
        if (l.rfind("select", 0) == 0 || l.rfind("release", 0) == 0 || l.rfind("auto-measure", 0) == 0 ||
            l.rfind("write measurement", 0) == 0 || l.rfind("test channel", 0) == 0 ||
            l.rfind("end command", 0) == 0)
            wanted.push_back(l);
    ASSERT_GE(wanted.size(), 2u);
    EXPECT_EQ(linesAfter(wanted, 1),  // after the start's test channel
              // Cancel: released, selected to restore it, selected again as point 0.
              (std::vector<std::string>{"select point 0x1A", "release point 0x1A", "select point 0x1A",
                                        "select point 0x1A", "release point 0x1A", "test channel 1", "auto-measure",
                                        "write measurement", "end command"}));
}

// Print: Cancel in the setup stops before anything is read; otherwise the
// table is read again (the transmitter keyed off first) and one page goes
// to the printer, here a PDF file.
TEST(TestModeDialog, PrintReadsTheTableAgainAndPrintsOnePageUnlessCancelled) {
    test::useEnglishTexts();
    CRadioData image = benchImage();
    Bench bench(image);
    int code = 0;
    ASSERT_TRUE(enterTestMode(bench.link, image, code)) << code;
    const std::string pdf = bench.file("sheet.pdf");
    CTestModeSession session(bench.link);
    session.settings.channel = 1;
    ASSERT_TRUE(session.start());
    QPrinter printer;
    TestModeDialog dialog(session, image, nullptr, &printer);
    dialog.show();
    auto* print = namedChild<QPushButton>(dialog, 1069);
    ASSERT_TRUE(print);
    EXPECT_EQ(print->text(), displayText(10014013));
    print->setFocus();
    EXPECT_EQ(dialog.helpContext(), 68627);

    auto requests = [&] {
        const auto log = bench.log();
        return std::count(log.begin(), log.end(), "adjustment table request");
    };
    const auto atStart = requests();
    int asked = 0;
    dialog.printSetup = [&](QPrinter&) {
        ++asked;
        return false;
    };
    print->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(std::ifstream(pdf).good());

    namedChild<QCheckBox>(dialog, 1070)->click();
    ASSERT_TRUE(session.transmitting());
    dialog.printSetup = [&](QPrinter& p) {
        ++asked;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    print->click();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(session.open());
    EXPECT_FALSE(session.transmitting());
    EXPECT_FALSE(namedChild<QCheckBox>(dialog, 1070)->isChecked());
    EXPECT_EQ(printer.docName(), "VCX DLU-310R");
    dialog.close();
    bench.stop();
    EXPECT_EQ(requests() - atStart, 1);

    std::ifstream file(pdf, std::ios::binary);
    std::string magic(5, '\0');
    file.read(magic.data(), 5);
    EXPECT_EQ(magic, "%PDF-");
    if (FILE* info = ::popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r")) {
        std::string out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, info)) out += buf;
        if (::pclose(info) == 0) {  // pdfinfo is there: the sheet is one page
            const size_t at = out.find("Pages:");
            ASSERT_NE(at, std::string::npos) << out;
            EXPECT_EQ(std::stoi(out.substr(at + 6)), 1) << out;
        }
    }
}

TEST(TestModeDialog, AFailedCommandShowsItsMessageClosesAndLeavesTheRadioUnkeyed) {
    test::useEnglishTexts();
    CRadioData image = benchImage();
    // Replies: the block and its ACK (2), the table (4), the seven settings
    // (8), transmit on (15); from the transmit off before the squelch level
    // on, every reply is noise.
    Bench bench(image, {"--fault", "garbage=16"});
    int code = 0;
    ASSERT_TRUE(enterTestMode(bench.link, image, code)) << code;
    test::MessageLog messages;
    {
        CTestModeSession session(bench.link);
        session.settings.channel = 1;
        ASSERT_TRUE(session.start());
        TestModeDialog dialog(session, image);
        dialog.show();
        namedChild<QCheckBox>(dialog, 1070)->click();
        ASSERT_TRUE(session.transmitting());
        namedChild<QSpinBox>(dialog, 1166)->setValue(2);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(session.open());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].textId, 10008009u);
    }
    EXPECT_FALSE(bench.link.isOpen());
    bench.stop();
    auto state = bench.state();
    EXPECT_EQ(state["transmit"], "off");
    EXPECT_EQ(state["ends-while-keyed"], "0");
    const auto cmds = test::commands(bench.log());
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ(cmds.back(), "end command");
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "squelch level 2"), 0);
}

TEST(TestModeDialog, NoTestChannelDoesNotOpenAndSaysWhy) {
    test::useEnglishTexts();
    CRadioData image = test::defaultImage();
    for (int a = 0x1C70; a < 0x1CF0; ++a) image.writeByte(a, 0xFF);
    Bench bench(image);
    test::MessageLog messages;
    runTestMode(nullptr, bench.link, image);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].textId, static_cast<uint32_t>(kOwnNoTestChannel));
    EXPECT_FALSE(bench.link.isOpen());
    bench.stop();
    EXPECT_TRUE(test::commands(bench.log()).empty());
}

}  // namespace
}  // namespace dlu
