#pragma once
// What a POSIX system tells about a serial device: its existence, the
// user's access, its group, and on Linux the process that holds it open.

#include "link/port_probe.h"

namespace dlu {

class PosixPortProbe final : public PortProbe {
  public:
    bool exists(const std::string& path) override;
    bool mayReadWrite(const std::string& path) override;
    std::string owningGroup(const std::string& path) override;
    // The live owner of the device's lock file; else a process with the
    // device among its open files; failing that, a running program known to
    // claim serial devices by itself (ModemManager and the like), whose open
    // files are hidden from other users.
    std::string holderOf(const std::string& path) override;
};

}  // namespace dlu
