#include "link/port_probe.h"

namespace dlu {

OpenError explainOpenRefusal(const std::string& path, RefusalHint hint, std::string detail,
                             PortProbe& probe) {
    OpenError why{OpenFailure::other, path, {}, std::move(detail), {}};
    if (!probe.exists(path)) {
        why.kind = OpenFailure::missing;
        return why;
    }
    if (!probe.mayReadWrite(path)) {
        why.kind = OpenFailure::permission;
        why.group = probe.owningGroup(path);
        return why;
    }
    if (hint == RefusalHint::missing) {
        why.kind = OpenFailure::missing;
        return why;
    }
    // Access is granted, so a refusal is another program's lock or its
    // exclusive claim on the line; one that holds it open is the likely cause
    // of any other refusal too.
    why.holder = probe.holderOf(path);
    if (hint == RefusalHint::busy || !why.holder.empty()) why.kind = OpenFailure::busy;
    return why;
}

bool isUsableSerialLine(PortKind kind, std::string_view path) {
    switch (kind) {
        case PortKind::rs232:
        case PortKind::usbSerial:
        case PortKind::pseudoTerminal:
            return true;
        case PortKind::other:
            break;
    }
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return name.starts_with("ttyACM") || name.starts_with("ttyUSB");
}

}  // namespace dlu
