/*
 * Drives one adjustment item on the radio through the test-mode session's link. open() sets the
 * bandwidth and selects point 0; setValue, selectPoint, setTransmit, tick and autoAdjust then send
 * point commands; apply, cancel and close release the current point. The transmitter is keyed only
 * through test_.setTransmit, so the test mode's keyed state stays true. Any link failure goes
 * through fail, which clears the session's flags and ends the test mode, so every later call sees
 * open_ false. values_ starts from the adjustment table, and restore_ is a copy of it that cancel
 * writes back.
 */
#include "service/tuning_session.h"

#include <algorithm>
#include <cstdio>

#include "link/link_errors.h"
#include "model/codecs.h"

namespace dlu {

namespace {

// Image offset of the tuning frequencies of points 1..5: one 8-byte entry each, the receive
// frequency's 4 bytes first, then the transmit frequency's.
constexpr int kTuningFrequenciesOffset = 0x1DD0;

}  // namespace

uint32_t tuningPointTabName(int point) {
    static constexpr uint32_t kNames[kMaxPoints] = {10015003, 10001026, 10015004,
                                                    10015005, 10015006, 10001025};
    // Out-of-range points are clamped rather than refused, so -3 gives point 0's name.
    return kNames[std::clamp(point, 0, kMaxPoints - 1)];
}

std::array<std::string, 2> tuningPointFrequencies(const CRadioData& image, int testChannel,
                                                  int point, char decimal) {
    // Stays -1, giving two empty texts, for point 0 with a channel outside 1..16 or for a point
    // beyond the table; for example, point 3 reads at 0x1DD0 + 16 and test channel 2 at 0x1C70 +
    // 8.
    int at = -1;
    if (point == 0 && testChannel >= 1 && testChannel <= kTestChannelCount)
        at = kTestChannelsOffset + 8 * (testChannel - 1);
    else if (point >= 1 && point < kMaxPoints)
        at = kTuningFrequenciesOffset + 8 * (point - 1);
    if (at < 0) return {};
    const auto bytes = image.bytes();
    return {frequencyToText(bytes.subspan(static_cast<size_t>(at)).first<4>(), decimal),
            frequencyToText(bytes.subspan(static_cast<size_t>(at) + 4).first<4>(), decimal)};
}

// The initialisers run in declaration order, so index_ is clamped before item_ and values_ use it,
// and restore_ copies the finished values_.
CTuningSession::CTuningSession(CTestModeSession& test, int item, int typeCode)
    : test_(test),
      index_(std::clamp(item, 0, kAdjustmentItemCount - 1)),
      typeCode_(typeCode),
      item_(adjustmentItem(index_)),
      values_(startingValues(index_, test.table)),
      restore_(values_) {}

bool CTuningSession::fail(int c) {
    // A zero code becomes kErrCommand, so linkFailed() is true after every failure and apply or
    // cancel then return false.
    code = c ? c : kErrCommand;
    open_ = live_ = tone_ = resultPending_ = false;
    // The test mode ends at once: transmit off, end command, port closed.
    test_.fail(code);
    return false;
}

bool CTuningSession::open() {
    if (!test_.open()) return fail(test_.code);
    int c = 0;
    // The list of items is reached only with the transmitter off; make sure.
    if (!test_.setTransmit(false)) return fail(test_.code);
    // kKeepBandwidth sends no bandwidth command.
    if (item_.bandwidth != kKeepBandwidth && !link().bandwidth(item_.bandwidth, &c)) return fail(c);
    if (!link().selectPoint(item_.codes[0], &c)) return fail(c);
    point_ = 0;
    open_ = true;
    // open_ is set before the reading, so a failed reading goes through fail and leaves the
    // session closed.
    if (item_.mode == kModeVoltage && !readVoltage()) return false;
    return true;
}

ValueRange CTuningSession::range() const {
    return pointRange(item_.max, item_.points, point_, values_);
}

bool CTuningSession::readVoltage() {
    uint32_t raw = 0;
    int c = 0;
    if (!link().read32(raw, &c)) return fail(c);
    // Only the low 16 bits of the 32-bit reading are kept; voltage() scales them by the item's
    // maximum.
    voltageRaw_ = static_cast<int>(raw & 0xFFFF);
    return true;
}

bool CTuningSession::readValues() {
    std::vector<uint16_t> read;
    int c = 0;
    if (!link().readPointValues(static_cast<size_t>(item_.points), read, &c)) return fail(c);
    // When fewer values come back than there are points, the remaining points keep their old
    // values; a reading above the item's maximum is capped.
    for (size_t k = 0; k < values_.size() && k < read.size(); ++k)
        values_[k] = std::min<int>(read[k], item_.max);
    return true;
}

bool CTuningSession::setValue(int v) {
    if (!open_) return false;
    // First clamped to 0..max, then limited to the current point's range from pointRange.
    v = limitPointValue(std::clamp(v, 0, item_.max), range());
    values_[static_cast<size_t>(point_)] = v;
    // A value set by hand takes the place of an automatic result not yet
    // stored: storing that result later would undo the user's value.
    resultPending_ = false;
    int c = 0;
    if (!link().setPointValue(item_.codes[static_cast<size_t>(point_)], static_cast<uint16_t>(v), &c))
        return fail(c);
    if (item_.mode == kModeVoltage) {
        // The voltage is read 250 ms after the value is sent, so the reading follows the new
        // value.
        link().pause(250);
        return readVoltage();
    }
    return true;
}

// The 1 kHz tone is switched by its check box alone; keying off sends no
// tone command of its own (the check box stays as the user left it).
bool CTuningSession::keyOff() {
    live_ = false;
    if (test_.transmitting() && !test_.setTransmit(false)) return fail(test_.code);
    return true;
}

bool CTuningSession::selectPoint(int point) {
    if (!open_) return false;
    // The same point or an index outside 0..points-1 is accepted as a no-op.
    if (point < 0 || point >= item_.points || point == point_) return true;
    int c = 0;
    const uint8_t old = item_.codes[static_cast<size_t>(point_)];
    // The radio keeps an automatic result only once it is told to store it;
    // leaving the point without that would lose the result it just showed.
    if (item_.mode == kModeAutomatic && resultPending_) {
        resultPending_ = false;
        if (!link().storeAdjustmentResult(old, &c)) return fail(c);
    }
    tone_ = false;  // the 1 kHz check box is cleared for the new point
    if (!keyOff()) return false;
    link().pause(10);
    const uint8_t now = item_.codes[static_cast<size_t>(point)];
    if (!link().selectPoint(now, &c)) return fail(c);
    point_ = point;
    link().pause(10);
    if (!readValues()) return false;
    if (item_.mode == kModeVoltage) {
        link().pause(10);
        // In voltage mode the value just read back is sent to the new point again before its
        // voltage is read.
        if (!link().setPointValue(now, static_cast<uint16_t>(value()), &c)) return fail(c);
        if (!readVoltage()) return false;
    }
    return true;
}

bool CTuningSession::transmitting() const {
    return test_.transmitting();
}

bool CTuningSession::setTransmit(bool on) {
    if (!open_) return false;
    int c = 0;
    switch (item_.mode) {
        case kModeLiveReading:
            if (on) {
                live_ = true;
                return true;
            }
            // Stopping a live reading that was not running sends nothing.
            if (!live_) return true;
            live_ = false;
            if (!link().setPointValue(item_.codes[static_cast<size_t>(point_)],
                                      static_cast<uint16_t>(value()), &c))
                return fail(c);
            return true;
        case kModeManual:
        case kModeSineWave:
            if (!on) return keyOff();
            if (!test_.setTransmit(true)) return fail(test_.code);
            return true;
        default:  // the other modes have no transmit
            return true;
    }
}

bool CTuningSession::tick() {
    // A closed session returns false, and a session with no live reading returns true without a
    // command.
    if (!open_ || !live_) return open_;
    uint16_t v = 0;
    int c = 0;
    if (!link().readLiveValue(item_.codes[static_cast<size_t>(point_)], v, &c)) return fail(c);
    values_[static_cast<size_t>(point_)] = std::min<int>(v, item_.max);
    return true;
}

bool CTuningSession::setTone(bool on) {
    if (!open_) return false;
    // Turning the tone on while it is not allowed is ignored, not an error.
    if (on && !toneAllowed()) return true;
    if (on == tone_) return true;
    int c = 0;
    tone_ = on;
    if (!link().testTone(on, &c)) return fail(c);
    return true;
}

bool CTuningSession::autoAdjust() {
    if (!open_ || item_.mode != kModeAutomatic) return open_;
    int c = 0;
    if (!link().autoAdjustPoint(item_.codes[static_cast<size_t>(point_)], &c)) return fail(c);
    const auto& r = link().adjustmentResult();
    // The result is a little-endian word, so bytes 0x34 and 0x02 give 564, then capped at the
    // item's maximum.
    values_[static_cast<size_t>(point_)] = std::min<int>(r[0] | r[1] << 8, item_.max);
    resultPending_ = true;
    return true;
}

double CTuningSession::voltage() const {
    if (voltageRaw_ < 0 || item_.max <= 0) return 0.0;
    // For example, raw 512 with a maximum of 1023 gives 512 / 1023 x 5, about 2.50.
    return static_cast<double>(voltageRaw_) / item_.max * 5.0;
}

std::string CTuningSession::voltageText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", voltage());
    return text;
}

bool CTuningSession::apply() {
    if (!open_) return false;
    int c = 0;
    const uint8_t code0 = item_.codes[static_cast<size_t>(point_)];
    if (item_.mode == kModeLiveReading) {
        live_ = false;
        if (!link().setPointValue(code0, static_cast<uint16_t>(value()), &c)) return fail(c);
    }
    // OK keeps what the dialog shows: an automatic result shown but not yet
    // stored would be lost with the point's release.
    if (resultPending_) {
        resultPending_ = false;
        if (!link().storeAdjustmentResult(code0, &c)) return fail(c);
    }
    close();
    // close() can fail too when it releases the point, which is why the result comes from
    // linkFailed().
    return !linkFailed();
}

bool CTuningSession::cancel() {
    if (!open_) return false;
    if (!keyOff()) return false;
    resultPending_ = false;
    int c = 0;
    // The current point is released first; each point is then selected and given its starting
    // value 50 ms later, and point 0 is selected last.
    if (!link().releasePoint(item_.codes[static_cast<size_t>(point_)], &c)) return fail(c);
    for (int k = 0; k < item_.points; ++k) {
        const size_t i = static_cast<size_t>(k);
        values_[i] = restore_[i];
        if (!link().selectPoint(item_.codes[i], &c)) return fail(c);
        point_ = k;
        link().pause(50);
        if (!link().setPointValue(item_.codes[i], static_cast<uint16_t>(restore_[i]), &c))
            return fail(c);
    }
    if (!link().selectPoint(item_.codes[0], &c)) return fail(c);
    point_ = 0;
    close();
    return !linkFailed();
}

void CTuningSession::close() {
    if (!open_) return;
    // When keyOff fails, fail has already cleared open_ and ended the test mode, so no release is
    // sent.
    if (!keyOff()) return;
    open_ = false;
    link().pause(100);
    int c = 0;
    // open_ is already false here, so fail only records the code and ends the test mode.
    if (!link().releasePoint(item_.codes[static_cast<size_t>(point_)], &c)) fail(c);
}

}  // namespace dlu
