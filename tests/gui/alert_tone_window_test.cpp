// The special alert tone window and the Alert Test dialog on the offscreen
// platform: tabs, typing, the overview's colours, and the dialog's playback
// with a sound output that records what it was asked to play.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "exchange/exchange_fixture.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "views/signaling/qt/alert_test_dialog.h"
#include "views/signaling/qt/alert_tone_window.h"

namespace dlu {
namespace {

// An AlertSoundOutput that makes no sound but records each call: deviceExists answers `device`,
// each play keeps its wave in `played`, and prepare and stop only count, so tests can check what
// the dialog asked for and when.
class RecordingOutput : public AlertSoundOutput {
  public:
    // Set false before a dialog is built to take the no-device path; a dialog built that way never
    // calls prepare.
    bool device = true;
    // Every wave in the order played, so two repetitions can be compared byte for byte.
    std::vector<std::vector<uint8_t>> played;
    int stops = 0;
    int prepares = 0;
    bool deviceExists() override { return device; }
    void prepare() override { ++prepares; }
    void play(const std::vector<uint8_t>& wave) override { played.push_back(wave); }
    void stop() override { ++stops; }
};

// 32-bit FNV-1a with its usual offset basis and prime, used to pin the saved wave's bytes with a
// single number.
uint32_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint32_t h = 2166136261u;
    for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

// Every test gets fresh radio data, with English texts, built from the first catalogue model.
struct Fixture {
    Fixture() {
        test::useEnglishTexts();
        data.newImage(modelEntry(0).identity(0), 1, false);
    }
    CRadioData data;
};

QLineEdit* edit(CAlertToneWindow& w, int id) {
    return qobject_cast<QLineEdit*>(w.control(id));
}
// Reads the background a cell shows through its palette's Window role.
QColor cellColour(CAlertToneWindow& w, int id) {
    return w.control(id)->palette().color(QPalette::Window);
}

TEST(AlertToneWindowQt, TabsTypingAndTheOverview) {
    Fixture f;
    CAlertToneWindow w(f.data);
    w.show();
    auto* tabs = qobject_cast<QTabWidget*>(w.control(kAlertTabStrip));
    ASSERT_NE(tabs, nullptr);
    // Eight patterns, each with its own tab.
    ASSERT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(0), "Pattern 1");
    EXPECT_EQ(tabs->tabText(7), "Pattern 8");

    // A special text longer than the digits the edit takes shows whole.
    tabs->setCurrentIndex(4);
    EXPECT_EQ(edit(w, kAlertRepeatEdit)->text(), "Continuous");
    EXPECT_EQ(edit(w, kAlertPauseEdit)->text(), "10");

    // The first letter of "Off" in a wholly selected frequency edit.
    QLineEdit* step2 = edit(w, alertFrequencyEdit(1));
    // Focusing the edit turns its step's cell green; processEvents lets the focus change reach the
    // window before the colour is read.
    step2->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(cellColour(w, alertFrequencyCell(1)), QColor(0, 255, 0));
    step2->selectAll();
    QTest::keyClick(step2, Qt::Key_O);
    EXPECT_EQ(step2->text(), "Off");
    QTest::keyClick(step2, Qt::Key_Return);  // moves on, and the commit follows
    QApplication::processEvents();
    // After the commit the image holds 0 at this byte.
    EXPECT_EQ(f.data.readByte(6912 + 32 * 4 + 1), 0);
    // Return moved focus on to the length edit of the same step.
    EXPECT_EQ(QApplication::focusWidget(), w.control(alertLengthEdit(1)));
    // Leaving the step returns its cell to the Button colour, while the cell of the first step now
    // reads red.
    EXPECT_EQ(cellColour(w, alertFrequencyCell(1)), w.palette().color(QPalette::Button));
    EXPECT_EQ(cellColour(w, alertFrequencyCell(0)), QColor(255, 0, 0));

    // Four digits at most, but a typed digit replaces "Off" whole.
    QLineEdit* step3 = edit(w, alertFrequencyEdit(2));
    step3->setFocus();
    step3->selectAll();
    // Six digits typed, four kept.
    QTest::keyClicks(step3, "123456");
    EXPECT_EQ(step3->text(), "1234");

    // showPattern switches the tab, and the first frequency edit then shows that pattern's value.
    w.showPattern(2);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(edit(w, alertFrequencyEdit(0))->text(), "1630");
}

TEST(AlertToneWindowQt, AlertTestButtonOpensTheDialogOnTheCurrentPattern) {
    Fixture f;
    CAlertToneWindow w(f.data);
    int opened = -1;
    // runAlertTest is replaced so the click reports its pattern instead of opening a modal dialog.
    w.runAlertTest = [&](CAlertToneWindow&, int pattern) { opened = pattern; };
    w.showPattern(3);
    QTest::mouseClick(qobject_cast<QPushButton*>(w.control(kAlertTestButton)), Qt::LeftButton);
    EXPECT_EQ(opened, 3);
}

TEST(AlertTestDialog, PlaysRepeatsAndStops) {
    Fixture f;
    RecordingOutput out;
    // Opens on pattern index 0, which is Pattern 1.
    CAlertTestDialog d(f.data, 0, out);
    d.show();
    EXPECT_FALSE(d.noSoundNotice()->isVisible());
    EXPECT_FALSE(d.stopButton()->isVisible());

    // Pattern 1 plays once: 500 ms of steps and 15 ms.
    d.play();
    ASSERT_EQ(out.played.size(), 1u);
    // The wave's length in bytes; the save test below expects the same count for this pattern.
    EXPECT_EQ(out.played[0].size(), 11069u);
    EXPECT_TRUE(d.stopButton()->isVisible());
    EXPECT_FALSE(d.playButton()->isVisible());
    EXPECT_FALSE(d.patternList()->isEnabled());
    EXPECT_TRUE(d.timerActive());
    // 500 ms of steps plus 15 ms gives 515 ms until the next repetition or the end.
    EXPECT_EQ(d.timerInterval(), 515);
    // The timer slot is called by hand: a pattern that plays once ends here, plays nothing more
    // and restores the idle controls.
    d.repeatTimerExpired();
    EXPECT_EQ(out.played.size(), 1u);
    EXPECT_TRUE(d.playButton()->isVisible());
    EXPECT_FALSE(d.stopButton()->isVisible());
    EXPECT_TRUE(d.patternList()->isEnabled());

    // Pattern 5 plays until Stop: 100 ms of steps, a 10 s pause and 15 ms.
    d.patternList()->setCurrentIndex(4);
    d.play();
    // 100 + 10000 + 15 = 10115 ms between repetitions.
    EXPECT_EQ(d.timerInterval(), 10115);
    // The image changes while it plays: the repetitions keep the copy.
    f.data.writeByte(6912 + 32 * 4, 100);
    // Index 1 is pattern 5's first play; the three timer calls add indexes 2 to 4, and the last
    // still equals the first despite the write above.
    for (int i = 2; i <= 4; ++i) {
        d.repeatTimerExpired();
        EXPECT_EQ(d.repetition(), i);
        EXPECT_EQ(d.timerInterval(), 10115);
    }
    ASSERT_EQ(out.played.size(), 5u);
    EXPECT_EQ(out.played[4], out.played[1]);
    const int stops = out.stops;
    // Stop reaches the output's stop and halts the timer.
    QTest::mouseClick(d.stopButton(), Qt::LeftButton);
    EXPECT_GT(out.stops, stops);
    EXPECT_FALSE(d.timerActive());
    EXPECT_FALSE(d.playing());
    EXPECT_TRUE(d.playButton()->isVisible());
}

// The output is readied as the dialog opens, before any Play, so a click
// sounds at once; while it plays the dialog says so beside Stop.
TEST(AlertTestDialog, OpeningReadiesTheOutputAndPlayingShowsBesideStop) {
    Fixture f;
    RecordingOutput out;
    CAlertTestDialog d(f.data, 4, out);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Exactly one prepare, and no sound yet.
    EXPECT_EQ(out.prepares, 1);
    EXPECT_TRUE(out.played.empty());
    EXPECT_FALSE(d.playingNote()->isVisible());

    QTest::mouseClick(d.playButton(), Qt::LeftButton);
    ASSERT_EQ(out.played.size(), 1u);
    EXPECT_TRUE(d.playingNote()->isVisible());
    EXPECT_EQ(d.playingNote()->text(), QString::fromUtf8("Playing\u2026"));
    EXPECT_TRUE(d.stopButton()->isVisible());
    // Focus goes to Stop as it appears.
    EXPECT_TRUE(d.stopButton()->hasFocus());

    QTest::mouseClick(d.stopButton(), Qt::LeftButton);
    EXPECT_FALSE(d.playingNote()->isVisible());
    EXPECT_TRUE(d.playButton()->isVisible());
    // Stopping does not ready the output again.
    EXPECT_EQ(out.prepares, 1);

    // Without a device nothing is readied.
    RecordingOutput none;
    none.device = false;
    CAlertTestDialog silent(f.data, 0, none);
    EXPECT_EQ(none.prepares, 0);
}

TEST(AlertTestDialog, AnEmptyPatternDoesNotPlayAndChoosingShowsThePattern) {
    Fixture f;
    // Sixteen zero bytes at this offset leave pattern index 2 with nothing to play.
    for (int k = 0; k < 16; ++k) f.data.writeByte(6928 + 32 * 2 + k, 0);
    RecordingOutput out;
    CAlertTestDialog d(f.data, 2, out);
    std::vector<int> shown;
    // showPattern is replaced to record which pattern a choice in the list asks the window to
    // show.
    d.showPattern = [&](int p) { shown.push_back(p); };
    d.play();
    EXPECT_TRUE(out.played.empty());
    EXPECT_FALSE(d.playing());
    d.show();
    // Down moves the list from index 2 to 3, and that choice is reported as 3.
    QTest::keyClick(d.patternList(), Qt::Key_Down);
    EXPECT_EQ(shown, std::vector<int>{3});
}

TEST(AlertTestDialog, ClosingTheDialogOrItsWindowStopsTheSound) {
    Fixture f;
    RecordingOutput out;
    {
        CAlertTestDialog d(f.data, 0, out);
        d.show();
        d.play();
        const int stops = out.stops;
        // reject closes the dialog and stops both the sound and the timer.
        d.reject();
        EXPECT_GT(out.stops, stops);
        EXPECT_FALSE(d.timerActive());
    }
    auto* window = new CAlertToneWindow(f.data);
    // The window is the dialog's Qt parent, so deleting the window deletes the dialog, and its
    // teardown reaches the output's stop.
    auto* d = new CAlertTestDialog(f.data, 0, out, window);
    d->play();
    const int stops = out.stops;
    delete window;  // takes the dialog with it
    EXPECT_GT(out.stops, stops);
}

TEST(AlertTestDialog, WithoutSoundOutputItSaysSoAndSavesTheWave) {
    Fixture f;
    RecordingOutput out;
    out.device = false;
    CAlertTestDialog d(f.data, 0, out);
    d.show();
    EXPECT_TRUE(d.noSoundNotice()->isVisible());
    EXPECT_TRUE(d.noSoundNotice()->text().contains("no sound output"));
    EXPECT_TRUE(d.saveButton()->isVisible());
    EXPECT_FALSE(d.playButton()->isEnabled());
    d.play();
    EXPECT_TRUE(out.played.empty());

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dlu-alert-" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(d.saveWave(QString::fromStdString(file.string())));
    std::ifstream in(file, std::ios::binary);
    // Reads the whole saved file back as bytes.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    // Same length as pattern 1's played wave, and the hash pins the exact contents.
    EXPECT_EQ(bytes.size(), 11069u);
    EXPECT_EQ(fnv1a(bytes), 0xc7b4a68au);
}

}  // namespace
}  // namespace dlu
