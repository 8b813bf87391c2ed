#pragma once
// The serial port the programming cable hangs on. It opens and closes the
// port, applies the line settings and the read time-out, and moves bytes with
// the one-byte transmission mask applied in both directions. The radio
// protocol (`CRadioLink`) builds on it.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "link/serial_device.h"

namespace dlu {

// The name Windows opens for COM port `number`: "COM9", but "\\.\COM10" from
// 10 on, the device-namespace form that COM10 and above need.
std::string windowsComPortName(int number);

// The device this platform opens for a port given by number or by name.
// On Linux the COM number n stands for /dev/ttyS(n-1); a name is taken as a
// full path when it holds a '/', else as a device under /dev ("ttyUSB0").
std::string portDevicePath(int number, std::string_view name);

// Words a technician can act on for a refused open.
std::string describeOpenFailure(const OpenError& why);

class CCommPort {
  public:
    static constexpr size_t kTransmitBufferSize = 2000;
    static constexpr uint16_t kQueueSize = 512;

    CCommPort(SerialDevice& device, LinkClock& clock);
    CCommPort(const CCommPort&) = delete;
    CCommPort& operator=(const CCommPort&) = delete;
    // Leaves the port as it is: the program ends with it closed anyway.
    virtual ~CCommPort();

    bool setOpen(bool open);
    bool open();
    bool close();
    bool isOpen() const { return openFlag_ != 0; }
    // Why the last open failed; kind `none` after a successful open.
    const OpenError& openError() const { return openError_; }

    // The "ComPort" setting, 1 to 255. 0 leaves it unchanged. An open port
    // is reopened on the new number and the result is that of the reopening.
    bool setPortNumber(int number);
    int portNumber() const { return portNumber_; }
    // A device named by path or short name takes the place of the number;
    // an empty name goes back to the number. Reopens like setPortNumber.
    bool setPortName(std::string_view name);
    const std::string& portNameSetting() const { return portName_; }
    // What open() will open.
    std::string deviceName() const;

    // Blanks are removed before the text is kept; an open port applies it at once.
    bool setLineSettings(std::string_view text);
    const std::string& lineSettings() const { return lineSettings_; }
    bool setReadTimeout(uint32_t ms);
    uint32_t readTimeout() const { return readTimeoutConstant_; }

    // Sends all n bytes XOR mask, after discarding what was received.
    // More than the transmit buffer holds is refused, nothing is sent.
    bool writeBytes(const uint8_t* data, size_t n);
    bool writeText(std::string_view text);
    bool writeByte(uint8_t b);
    bool writeClockByte();
    // Succeeds only when all n bytes arrive within the read time-out; they
    // are then unmasked in place. On failure the buffer holds line bytes.
    bool readBytes(uint8_t* data, size_t n);
    bool discardReceived();
    // Received bytes in the driver queue; -1 before the port was ever opened.
    int bytesWaiting();
    bool isRs232();
    // A pause where the original spun on the tick; the line sees the same gap.
    void busyWait(uint32_t ms);
    void pause(uint32_t ms);

    uint8_t mask() const { return mask_; }
    void setMask(uint8_t mask);
    uint8_t clockByte() const { return clockByte_; }
    void setClockByte(uint8_t b) { clockByte_ = b; }

    // Serial trace for bug reports: every byte on the line with its direction
    // and a millisecond time stamp. An empty path switches it off.
    bool setTraceFile(const std::string& path);
    bool tracing() const { return trace_ != nullptr; }
    void traceNote(std::string_view note);

  protected:
    SerialDevice& device_;
    LinkClock& clock_;

  private:
    bool applyLineSettings();
    bool applyReadTimeout();
    bool reopen();
    void traceBytes(const char* direction, const uint8_t* data, size_t n, bool masked);

    int openFlag_ = 0;
    bool everOpened_ = false;
    int portNumber_ = 1;
    std::string portName_;
    uint16_t inputQueueSize_ = kQueueSize;
    uint16_t outputQueueSize_ = kQueueSize;
    std::string lineSettings_ = "9600,N,8,2";
    uint32_t readTimeoutConstant_ = 1000;
    uint32_t readTimeoutPerByte_ = 0;
    std::array<uint8_t, kTransmitBufferSize> transmitBuffer_{};
    uint8_t clockByte_ = 0;
    uint8_t mask_ = 0;
    OpenError openError_;
    std::FILE* trace_ = nullptr;
    uint64_t traceStart_ = 0;
};

}  // namespace dlu
