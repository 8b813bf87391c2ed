#pragma once
// What the link needs of the computer: one serial port and a clock. The
// platform layer implements these (QSerialPort on the desktop); tests plug in
// scripted fakes. Nothing here knows about the radio.

#include <cstddef>
#include <cstdint>
#include <string>

namespace dlu {

// Line settings in the form the program keeps them: "9600,N,8,2".
struct LineSettings {
    uint32_t baud = 9600;
    char parity = 'N';  // N, E, O, M or S
    int dataBits = 8;   // 5 to 8
    int stopBits = 2;   // 1 or 2; 15 stands for one and a half
};

// Why a port could not be opened, in terms a technician can act on.
enum class OpenFailure {
    none,
    missing,     // no such device (cable unplugged, wrong name)
    permission,  // the user may not open it
    busy,        // another program holds it
    other,
};

struct OpenError {
    OpenFailure kind = OpenFailure::none;
    std::string device;  // the name that was opened
    std::string group;   // for `permission`: the group that owns the device, if known
    std::string detail;  // the system's own words
    std::string holder;  // for `busy`: the program that holds the port, if it can be found
};

// Result of driving a modem line. A pseudo-terminal or a bare three-wire
// adapter has no modem lines; that is not a failure of the port.
enum class ModemLine { ok, notSupported, failed };

// `usbSerial`: a USB CDC-ACM cable or a USB serial adapter, whatever UART
// type its driver reports (often none).
enum class PortKind { rs232, usbSerial, pseudoTerminal, other };

class SerialDevice {
  public:
    virtual ~SerialDevice() = default;

    // Exclusive read/write access to an existing port.
    virtual bool open(const std::string& name, OpenError& why) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual bool setQueueSizes(uint32_t input, uint32_t output) = 0;
    virtual bool applyLine(const LineSettings& line) = 0;
    virtual ModemLine setDtr(bool on) = 0;
    virtual ModemLine setRts(bool on) = 0;
    // Reads wait for all requested bytes, at most constant + perByte * count ms.
    virtual bool setReadTimeout(uint32_t constantMs, uint32_t perByteMs) = 0;
    // Asks a USB adapter's driver to hand over bytes at once; false when the
    // port has no such mode, which is harmless.
    virtual bool requestLowLatency() = 0;

    virtual bool discardReceived() = 0;
    // Sends all n bytes or fails.
    virtual bool write(const uint8_t* data, size_t n) = 0;
    // Blocks until n bytes or the total time-out; `got` counts what arrived.
    // False only when the device itself failed.
    virtual bool read(uint8_t* data, size_t n, size_t& got) = 0;
    virtual int bytesWaiting() = 0;
    virtual PortKind kind() = 0;
};

class LinkClock {
  public:
    virtual ~LinkClock() = default;
    virtual uint64_t tickMs() = 0;  // monotonic
    virtual void sleepMs(uint32_t ms) = 0;
    // The local time's minute plus its second; seeds the transmission mask.
    virtual int minutePlusSecond() = 0;
};

}  // namespace dlu
