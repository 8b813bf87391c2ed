#pragma once
// Why a serial port refused to open, and which ports the COM Port dialog
// offers. What the system can tell about a device comes through PortProbe,
// so the reasoning runs (and is tested) without a real device.

#include <string>
#include <string_view>

#include "link/serial_device.h"

namespace dlu {

class PortProbe {
  public:
    virtual ~PortProbe() = default;
    virtual bool exists(const std::string& path) = 0;
    // The current user may open the device for reading and writing.
    virtual bool mayReadWrite(const std::string& path) = 0;
    // The group that owns the device, by name where it has one.
    virtual std::string owningGroup(const std::string& path) = 0;
    // The program that holds the device open, as "name (process N)"; empty
    // when it cannot be found (another user's processes are often hidden).
    virtual std::string holderOf(const std::string& path) = 0;
};

// What the port driver said about a refusal, as far as it tells.
enum class RefusalHint { none, busy, missing };

// Sorts a refused open into what the technician must do about it: a device
// that is not there, one the user may not open (with its group), or one
// another program holds (with that program where it can be found).
OpenError explainOpenRefusal(const std::string& path, RefusalHint hint, std::string detail,
                             PortProbe& probe);

// The COM Port dialog offers a port that opened when it is a serial line:
// a UART, a USB CDC-ACM cable (/dev/ttyACM*) or USB serial adapter
// (/dev/ttyUSB*) even when its driver reports no UART type, or a
// pseudo-terminal (a simulated radio).
bool isUsableSerialLine(PortKind kind, std::string_view path);

}  // namespace dlu
