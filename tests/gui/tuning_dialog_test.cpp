// The Tuning dialog against the simulated radio: its controls per mode, the
// live reading driven by its timer, OK keeping and Escape restoring.
// (The simulator's factory alignment: table offset `off` holds
// 480 + off % 64.)

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QTest>

#include "app/qt/tuning_dialog.h"
#include "app/qt/control_name.h"
#include "link/service_bench.h"
#include "platform/qt/message_box.h"
#include "window_shots.h"

namespace dlu {
namespace {

using test::TuningBench;

// Keeps, in their order, only the bench log lines that set, release or read a point.
std::vector<std::string> pointLines(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& l : log)
        if (l.rfind("set point", 0) == 0 || l.rfind("release", 0) == 0 ||
            l.rfind("live value", 0) == 0)
            out.push_back(l);
    return out;
}

TEST(TuningDialog, LiveReadingRunsOnTheTimerAndOkSendsTheReading) {
    test::useEnglishTexts();
    TuningBench tb;
    {
        CTuningSession session(*tb.test, 13, 1);
        ASSERT_TRUE(session.open());
        TuningDialog dialog(session, tb.image, 1);
        dialog.show();
        auto* transmit = namedChild<QCheckBox>(dialog, 1070);
        ASSERT_TRUE(transmit);
        EXPECT_EQ(transmit->text(), displayText(10001045));
        EXPECT_FALSE(namedChild<QSlider>(dialog, 1076)->isEnabled());
        EXPECT_EQ(namedChild<QTabBar>(dialog, 1071)->count(), 6);
        EXPECT_EQ(namedChild<QLabel>(dialog, 1091)->text(), "1024");
        EXPECT_EQ(namedChild<QLabel>(dialog, 1083)->text(), "495");  // 494 + 1

        // Turning transmit on starts the live reading timer, which fires every 550 ms.
        transmit->click();
        ASSERT_TRUE(dialog.liveTimer()->isActive());
        EXPECT_EQ(dialog.liveTimer()->interval(), 550);
        // Emitting timeout directly gives exactly one live reading without waiting, and so one
        // "live value" line in the log.
        QMetaObject::invokeMethod(dialog.liveTimer(), "timeout");
        test::shoot(&dialog, "tuning-live");
        // OK (1710) sends the live reading 494 as the point's setting, then releases the point.
        namedChild<QPushButton>(dialog, 1710)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.linkFailed());
    }
    // The session is closed and the bench stopped before its log is read.
    tb.test->close();
    tb.bench.stop();
    EXPECT_EQ(pointLines(tb.bench.log()),
              (std::vector<std::string>{"live value of point 0x92: 494", "set point 0x92 to 494",
                                        "release point 0x92"}));
}

TEST(TuningDialog, SpinSendsAtOnceAndEscapeRestores) {
    test::useEnglishTexts();
    TuningBench tb;
    {
        CTuningSession session(*tb.test, 7, 1);
        ASSERT_TRUE(session.open());
        TuningDialog dialog(session, tb.image, 1);
        dialog.show();
        // This session has one point only, so the tab bar is disabled and the 1938 box stays
        // hidden.
        EXPECT_FALSE(namedChild<QTabBar>(dialog, 1071)->isEnabled()) << "one point: no tabs";
        EXPECT_FALSE(namedChild<QCheckBox>(dialog, 1938)->isVisible());
        // The spin value is sent at once as shown minus one: 1001 shown goes to the radio as "set
        // point 0x1A to 1000".
        namedChild<QSpinBox>(dialog, 1092)->setValue(1001);
        EXPECT_EQ(namedChild<QLabel>(dialog, 1083)->text(), "1001");
        namedChild<QCheckBox>(dialog, 1070)->click();
        EXPECT_TRUE(session.transmitting());
        test::shoot(&dialog, "tuning-manual");
        // Escape rejects the dialog, turns transmit off and sends the point's starting value 484
        // back before releasing it.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(session.transmitting());
    }
    tb.test->close();
    tb.bench.stop();
    EXPECT_EQ(pointLines(tb.bench.log()),
              (std::vector<std::string>{"set point 0x1A to 1000", "release point 0x1A",
                                        "set point 0x1A to 484", "release point 0x1A"}));
    auto state = tb.bench.state();
    EXPECT_EQ(state["transmit"], "off");
    // After Escape the bench's adjustment table matches its text at the start, and transmit is
    // off.
    EXPECT_EQ(state["adjustment-table"], tb.startTableText());
}

}  // namespace
}  // namespace dlu
