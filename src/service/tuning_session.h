#pragma once
// The Tuning dialog's work on one adjustment item, without a window: the
// point selected on the radio, each point's current and starting value, the
// value limits, transmit, the live reading, the voltage, the 1 kHz tone, the
// automatic adjustment, and Cancel putting every point back.
//
// The session runs inside a test-mode session and keys the transmitter only
// through it, so the test mode always knows whether the radio is keyed. A
// failed command closes the test-mode session at once (transmit off, end
// command, port closed) and leaves its code in `code`; the caller then shows
// the message and closes both windows.
//
// Nothing here waits on a timer of its own: the caller calls tick() every
// kLiveReadingMs while liveReading() is true.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/radio_data.h"
#include "service/adjustment_items.h"
#include "service/test_mode.h"

namespace dlu {

constexpr int kLiveReadingMs = 550;

// Text IDs of the six point tabs.
uint32_t tuningPointTabName(int point);

// The receive and transmit frequency texts shown for a point: point 0 is the
// test channel, point k (1..5) the tuning frequency k - 1 of the image.
std::array<std::string, 2> tuningPointFrequencies(const CRadioData& image, int testChannel,
                                                  int point, char decimal);

class CTuningSession {
  public:
    // `test` is open and has read the adjustment table.
    CTuningSession(CTestModeSession& test, int item, int typeCode);
    ~CTuningSession() { close(); }
    CTuningSession(const CTuningSession&) = delete;
    CTuningSession& operator=(const CTuningSession&) = delete;

    // Bandwidth, point 0 selected, the voltage of mode 8. False: the dialog
    // does not open.
    bool open();

    const AdjustmentItem& definition() const { return item_; }
    int item() const { return index_; }
    int points() const { return item_.points; }
    int max() const { return item_.max; }
    int mode() const { return item_.mode; }
    uint32_t nameId() const { return adjustmentItemName(index_, typeCode_); }
    uint32_t helpContext() const { return adjustmentItemHelp(index_, typeCode_); }

    int point() const { return point_; }
    int value(int point) const { return values_.at(static_cast<size_t>(point)); }
    int restoreValue(int point) const { return restore_.at(static_cast<size_t>(point)); }
    // The current point's value and the range it may take.
    int value() const { return value(point_); }
    ValueRange range() const;

    // A new value for the current point, kept within its range and sent at
    // once (mode 8 reads the voltage after it). The shown value is value + 1.
    bool setValue(int value);
    bool setShownValue(int shown) { return setValue(shown - 1); }

    // Another point (0..points-1): the old one's automatic result stored
    // (mode 6, when one is pending), the tone box cleared and the transmitter
    // off, the new point selected and every point's value read back.
    bool selectPoint(int point);

    // The Transmit check box: in mode 4 it starts and stops the live reading
    // (stopping sends the last live value as the point's value); in the other
    // modes it keys the radio.
    bool setTransmit(bool on);
    bool transmitting() const;
    bool liveReading() const { return live_; }
    // One live reading (mode 4, while liveReading()).
    bool tick();

    // The 1 kHz tone (mode 9): only while keyed.
    bool toneAllowed() const { return item_.mode == kModeSineWave && transmitting(); }
    bool tone() const { return tone_; }
    bool setTone(bool on);

    // Mode 6: the radio adjusts the current point; its result becomes the value.
    bool autoAdjust();

    // The measured voltage: raw / max x 5, 0 before the first reading.
    double voltage() const;
    std::string voltageText() const;

    // OK: mode 4 sends the live value, mode 6 stores a pending automatic
    // result (one that no value set by hand replaced). The session is then
    // closed.
    bool apply();
    // Every point back to its starting value, point 0 selected; then closed.
    bool cancel();
    // Transmitter off, 100 ms, the current point released. Idempotent.
    void close();
    bool isOpen() const { return open_; }

    // The code of the link failure that ended the session (0: none).
    int code = 0;
    bool linkFailed() const { return code != 0; }

  private:
    bool fail(int c);
    bool keyOff();
    bool readVoltage();
    bool readValues();
    CRadioLink& link() { return test_.link(); }

    CTestModeSession& test_;
    int index_;
    int typeCode_;
    AdjustmentItem item_;
    std::vector<int> values_, restore_;
    int point_ = 0;
    bool open_ = false;
    bool live_ = false;
    bool tone_ = false;
    bool resultPending_ = false;  // mode 6: an automatic result not yet stored
    int voltageRaw_ = -1;
};

}  // namespace dlu
