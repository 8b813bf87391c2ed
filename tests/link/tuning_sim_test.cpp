// The Tuning dialog's work against the simulated radio over a pseudo-terminal,
// on a counting clock: the point commands the radio was told (its log), the
// alignment it was left with and its transmitter (--dump-state).
//
// The simulator's factory alignment: each even table offset `off` below 350
// holds 480 + off % 64, offsets 110..120 hold 40.

#include <gtest/gtest.h>

#include "link/link_errors.h"
#include "service/test_mode.h"
#include "service/tuning_session.h"
#include "service_bench.h"

namespace dlu {
namespace {

using test::TuningBench;

// The log's tuning lines after test mode sent its settings.
std::vector<std::string> tuningLog(const std::vector<std::string>& log) {
    // Each entry is matched only as a prefix of a log line (rfind at position 0), so the trailing
    // space in "select ", "release " and "transmit " is part of what must match.
    static const char* kWords[] = {"select ", "release ", "set point", "live value", "point values",
                                   "32-bit",  "test tone", "transmit ", "bandwidth",  "auto-adjust",
                                   "store",   "end command"};
    std::vector<std::string> out;
    // Lines up to and including the first one starting with "compander" are skipped, and that line
    // itself is not kept; a log with no such line yields an empty result.
    bool started = false;
    for (const std::string& l : log) {
        if (!started) {
            started = l.rfind("compander", 0) == 0;
            continue;
        }
        // The break keeps each log line in the result at most once, even if several words could
        // match it.
        for (const char* w : kWords)
            if (l.rfind(w, 0) == 0) {
                out.push_back(l);
                break;
            }
    }
    return out;
}

TEST(TuningSim, SixPointVoltageItemLimitsPointZeroAndCancelRestoresEveryPoint) {
    TuningBench tb;
    {
        CTuningSession tuning(*tb.test, 0, 1);
        ASSERT_TRUE(tuning.open()) << tuning.code;
        EXPECT_EQ(tuning.points(), 6);
        EXPECT_EQ(tuning.value(0), 542);
        // 542 / 1023 x 5 = 2.649, which the session shows rounded to two places.
        EXPECT_EQ(tuning.voltageText(), "2.65");  // 542 / 1023 x 5

        ASSERT_TRUE(tuning.selectPoint(3));
        ASSERT_TRUE(tuning.setShownValue(501));
        // The log below records a write of 500 for this point; 500 / 1023 x 5 = 2.443 gives
        // "2.44".
        EXPECT_EQ(tuning.value(), 500);
        EXPECT_EQ(tuning.voltageText(), "2.44");

        // Point 0 may go no lower than 542 - 480 = 62 while the other
        // points hold 480 .. 500.
        ASSERT_TRUE(tuning.selectPoint(0));
        EXPECT_EQ(tuning.range(), (ValueRange{62, 1023}));
        // Ten is below the lower bound of 62 from range(), so the value is raised to 62, and the
        // log shows "set point 0xD8 to 62".
        ASSERT_TRUE(tuning.setValue(10));
        EXPECT_EQ(tuning.value(), 62);

        // Cancel must write back every point's first-read value, including the untouched ones, so
        // the adjustment table matches startTableText() afterwards.
        ASSERT_TRUE(tuning.cancel());
        EXPECT_FALSE(tuning.isOpen());
        EXPECT_FALSE(tuning.linkFailed());
    }
    tb.test->close();
    tb.bench.stop();
    // In this log each selected point gets its current value written and read back (484 for 0xDA,
    // 542 for 0xD8) before the new value goes out.
    const std::vector<std::string> expected = {
        "bandwidth narrow",
        "select point 0xD8",
        "32-bit value request: 542",
        "select point 0xDA",
        "point values request: 6 values",
        "set point 0xDA to 484",
        "32-bit value request: 484",
        "set point 0xDA to 500",
        "32-bit value request: 500",
        "select point 0xD8",
        "point values request: 6 values",
        "set point 0xD8 to 542",
        "32-bit value request: 542",
        "set point 0xD8 to 62",
        "32-bit value request: 62",
        // Cancel: release, then every point back in point order.
        "release point 0xD8",
        "select point 0xD8", "set point 0xD8 to 542",
        "select point 0xD9", "set point 0xD9 to 480",
        "select point 0xDC", "set point 0xDC to 482",
        "select point 0xDA", "set point 0xDA to 484",
        "select point 0xDD", "set point 0xDD to 486",
        "select point 0xDB", "set point 0xDB to 488",
        "select point 0xD8",
        "release point 0xD8",
        "end command",
    };
    EXPECT_EQ(tuningLog(tb.bench.log()), expected);
    auto state = tb.bench.state();
    EXPECT_EQ(state["adjustment-table"], tb.startTableText());
    EXPECT_EQ(state["selected-point"], "none");
    EXPECT_EQ(state["transmit"], "off");
}

TEST(TuningSim, OnePointItemKeyedIsKeyedOffBeforeCancelRestores) {
    TuningBench tb;
    {
        // Item 7 has a single point, so no "point values request" appears in its log.
        CTuningSession tuning(*tb.test, 7, 1);
        ASSERT_TRUE(tuning.open()) << tuning.code;
        EXPECT_EQ(tuning.points(), 1);
        ASSERT_TRUE(tuning.setTransmit(true));
        EXPECT_TRUE(tuning.transmitting());
        // 5000 is held to 4095, and the radio is told 4095 while keyed.
        ASSERT_TRUE(tuning.setShownValue(5000));  // above the maximum 4095
        EXPECT_EQ(tuning.value(), 4095);
        // The expected log puts "transmit off" before the release and the restore of 484, so
        // cancel unkeys the radio before rewriting the point.
        ASSERT_TRUE(tuning.cancel());
        EXPECT_FALSE(tb.test->transmitting());
    }
    tb.test->close();
    tb.bench.stop();
    const std::vector<std::string> expected = {
        "bandwidth wide",     "select point 0x1A",  "transmit on",       "set point 0x1A to 4095",
        "transmit off",       "release point 0x1A", "select point 0x1A", "set point 0x1A to 484",
        "select point 0x1A",  "release point 0x1A", "end command",
    };
    EXPECT_EQ(tuningLog(tb.bench.log()), expected);
    auto state = tb.bench.state();
    EXPECT_EQ(state["adjustment-table"], tb.startTableText());
    EXPECT_EQ(state["transmit"], "off");
}

TEST(TuningSim, LiveReadingFollowsTheTicksAndOkSendsTheLastReading) {
    TuningBench tb;
    {
        CTuningSession tuning(*tb.test, 13, 1);
        ASSERT_TRUE(tuning.open()) << tuning.code;
        // Before Transmit is set, a tick still succeeds but asks the radio for nothing: no "live
        // value" line precedes the two that the later ticks produce.
        EXPECT_TRUE(tuning.tick()) << "no reading before Transmit";
        // For item 13, Transmit starts live reading rather than keying; the log has no "transmit
        // on" line.
        ASSERT_TRUE(tuning.setTransmit(true));
        EXPECT_TRUE(tuning.liveReading());
        EXPECT_FALSE(tuning.transmitting()) << "live reading does not key the radio";
        ASSERT_TRUE(tuning.tick());
        ASSERT_TRUE(tuning.tick());
        // Two ticks give two "live value" lines; the value shown is the reading of 494.
        EXPECT_EQ(tuning.value(), 494);
        // OK stops live reading and writes the last reading, 494, to point 0x92 before releasing
        // it.
        ASSERT_TRUE(tuning.apply());
        EXPECT_FALSE(tuning.liveReading());
    }
    tb.test->close();
    tb.bench.stop();
    const std::vector<std::string> expected = {
        "bandwidth wide",
        "select point 0x92",
        "live value of point 0x92: 494",
        "live value of point 0x92: 494",
        "set point 0x92 to 494",
        "release point 0x92",
        "end command",
    };
    EXPECT_EQ(tuningLog(tb.bench.log()), expected);
}

// The 1 kHz tone is switched by its check box alone: a point change keys
// off and clears the box, and sends no tone command of its own.
TEST(TuningSim, ChangingPointWhileTheToneIsOnKeysOffAndClearsTheToneBox) {
    TuningBench tb;
    {
        CTuningSession tuning(*tb.test, 5, 1);
        ASSERT_TRUE(tuning.open()) << tuning.code;
        // The tone may not be switched on while the radio is unkeyed.
        EXPECT_FALSE(tuning.toneAllowed());
        // The call succeeds, but the tone stays off and no "test tone" line is logged for it.
        ASSERT_TRUE(tuning.setTone(true));
        EXPECT_FALSE(tuning.tone()) << "no tone unless keyed";
        ASSERT_TRUE(tuning.setTransmit(true));
        ASSERT_TRUE(tuning.setTone(true));
        // The point change keys off ("transmit off") and selects 0x65 without sending "test tone
        // off".
        ASSERT_TRUE(tuning.selectPoint(1));
        EXPECT_FALSE(tuning.tone());
        EXPECT_FALSE(tuning.transmitting());
        // Point 1 of this item reads 40, as fetched by the "point values request".
        EXPECT_EQ(tuning.value(1), 40);
        ASSERT_TRUE(tuning.apply());
    }
    tb.test->close();
    tb.bench.stop();
    const std::vector<std::string> expected = {
        "bandwidth wide",    "select point 0x18", "transmit on",
        "test tone on",      "transmit off",
        "select point 0x65", "point values request: 6 values",
        "release point 0x65", "end command",
    };
    EXPECT_EQ(tuningLog(tb.bench.log()), expected);
    EXPECT_EQ(tb.bench.state()["transmit"], "off");
}

// Keying off by the Transmit box leaves the tone box as it is: no tone
// command goes with it, and OK sends none either.
TEST(TuningSim, KeyingOffSendsNoToneCommand) {
    TuningBench tb;
    {
        CTuningSession tuning(*tb.test, 5, 1);
        ASSERT_TRUE(tuning.open()) << tuning.code;
        ASSERT_TRUE(tuning.setTransmit(true));
        ASSERT_TRUE(tuning.setTone(true));
        // Only "transmit off" is sent; tone() still reports true even though toneAllowed() is now
        // false.
        ASSERT_TRUE(tuning.setTransmit(false));
        EXPECT_TRUE(tuning.tone());
        EXPECT_FALSE(tuning.toneAllowed());
        // Keying again does not resend the tone, so switching it off and on sends the two "test
        // tone" lines that follow.
        ASSERT_TRUE(tuning.setTransmit(true));
        ASSERT_TRUE(tuning.setTone(false));
        ASSERT_TRUE(tuning.setTone(true));
        // OK sends "transmit off" and no tone command, though the tone box is still set.
        ASSERT_TRUE(tuning.apply());
    }
    tb.test->close();
    tb.bench.stop();
    const std::vector<std::string> expected = {
        "bandwidth wide", "select point 0x18", "transmit on",        "test tone on",
        "transmit off",   "transmit on",       "test tone off",      "test tone on",
        "transmit off",   "release point 0x18", "end command",
    };
    EXPECT_EQ(tuningLog(tb.bench.log()), expected);
}

// OK keeps an automatic result the radio has not stored yet; a value set by
// hand afterwards takes its place, and then nothing is stored over it.
TEST(TuningSim, AutomaticResultIsStoredOnOkUnlessAValueWasSetByHand) {
    {
        TuningBench tb;
        {
            CTuningSession tuning(*tb.test, 11, 1);
            ASSERT_TRUE(tuning.open()) << tuning.code;
            ASSERT_TRUE(tuning.autoAdjust());
            // With no value set by hand, OK sends "store adjustment result" for 0x1F before the
            // release.
            ASSERT_TRUE(tuning.apply());
        }
        tb.test->close();
        tb.bench.stop();
        const std::vector<std::string> expected = {
            "select point 0x1F", "auto-adjust point 0x1F: 526",
            "store adjustment result of point 0x1F", "release point 0x1F", "end command"};
        EXPECT_EQ(tuningLog(tb.bench.log()), expected);
    }
    {
        TuningBench tb;
        {
            CTuningSession tuning(*tb.test, 11, 1);
            ASSERT_TRUE(tuning.open()) << tuning.code;
            ASSERT_TRUE(tuning.autoAdjust());
            // The log expects "set point 0x1F to 300" for a shown 301; after this write, neither
            // the point change nor OK sends a store.
            ASSERT_TRUE(tuning.setShownValue(301));
            ASSERT_TRUE(tuning.selectPoint(1));
            ASSERT_TRUE(tuning.apply());
        }
        tb.test->close();
        tb.bench.stop();
        const std::vector<std::string> expected = {
            "select point 0x1F", "auto-adjust point 0x1F: 526", "set point 0x1F to 300",
            "select point 0x35", "point values request: 6 values", "release point 0x35",
            "end command"};
        EXPECT_EQ(tuningLog(tb.bench.log()), expected);
    }
}

TEST(TuningSim, AutomaticResultIsStoredWhenThePointChanges) {
    TuningBench tb;
    {
        CTuningSession tuning(*tb.test, 11, 1);
        ASSERT_TRUE(tuning.open()) << tuning.code;
        ASSERT_TRUE(tuning.autoAdjust());
        // 1023 / 2 + 0xF = 511 + 15 = 526, the value in the "auto-adjust" log line.
        EXPECT_EQ(tuning.value(), 1023 / 2 + 0xF);  // the simulator's answer for 0x1F
        // The store line comes before "select point 0x35", so an unstored automatic result is kept
        // before the selection moves.
        ASSERT_TRUE(tuning.selectPoint(1));
    }
    tb.test->close();
    tb.bench.stop();
    const auto log = tuningLog(tb.bench.log());
    ASSERT_GE(log.size(), 4u);
    // The log starts with the select, with no bandwidth line, so item 11 sends none.
    EXPECT_EQ(log[0], "select point 0x1F") << "item 11 keeps test mode's bandwidth";
    EXPECT_EQ(log[1], "auto-adjust point 0x1F: 526");
    EXPECT_EQ(log[2], "store adjustment result of point 0x1F");
    EXPECT_EQ(log[3], "select point 0x35");
}

TEST(TuningSim, AFailedCommandWhileKeyedLeavesTheRadioOffAndTheLinkEnded) {
    // Replies: test mode's entry and start take 14; then bandwidth (15),
    // select (16), transmit on (17); from the set point value (18) on,
    // every reply is noise.
    TuningBench tb({"--fault", "garbage=18"});
    {
        CTuningSession tuning(*tb.test, 7, 1);
        ASSERT_TRUE(tuning.open()) << tuning.code;
        ASSERT_TRUE(tuning.setTransmit(true));
        // The noisy reply fails the command with kErrCommand, and the session closes with
        // linkFailed() set.
        EXPECT_FALSE(tuning.setValue(100));
        EXPECT_EQ(tuning.code, kErrCommand);
        EXPECT_TRUE(tuning.linkFailed());
        EXPECT_FALSE(tuning.isOpen());
    }
    // After the failure, test mode reports not open and the link itself is closed.
    EXPECT_FALSE(tb.test->open());
    EXPECT_FALSE(tb.bench.link.isOpen());
    tb.bench.stop();
    auto state = tb.bench.state();
    // The radio ends unkeyed, and "ends-while-keyed" at 0 shows that the command ended only after
    // keying off, matching the last two log lines.
    EXPECT_EQ(state["transmit"], "off");
    EXPECT_EQ(state["ends-while-keyed"], "0");
    const auto log = tuningLog(tb.bench.log());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"transmit off", "end command"}));
}

}  // namespace
}  // namespace dlu
