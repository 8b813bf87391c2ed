/*
 * Turns the symbolic links of a stable-name folder into SerialLink records and looks names up in
 * them. serialLinks resolves each link to an absolute device path and lets describe split its file
 * name into a description and a serial number; stableSerialName searches such a list.
 */
#include "platform/posix/serial_by_id.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace dlu {

namespace {

// "usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0": the identity part lies
// between the bus prefix and the interface suffix; its words are joined by
// '_', the serial number last.
void describe(SerialLink& link, std::string name) {
    // Drops the bus prefix up to the first dash, unless that dash ends the name:
    // "usb-Maker_Model_SN1-if00-port0" becomes "Maker_Model_SN1-if00-port0", then "Maker Model"
    // with serial "SN1".
    if (const size_t dash = name.find('-'); dash != std::string::npos && dash < name.size() - 1)
        name.erase(0, dash + 1);
    if (const size_t suffix = name.rfind("-if"); suffix != std::string::npos) name.erase(suffix);
    // Without an underscore the serial number stays empty and the whole identity part becomes the
    // description.
    const size_t last = name.rfind('_');
    if (last != std::string::npos) {
        link.serialNumber = name.substr(last + 1);
        name.erase(last);
    }
    std::replace(name.begin(), name.end(), '_', ' ');
    link.description = name;
}

}  // namespace

std::vector<SerialLink> serialLinks(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::vector<SerialLink> links;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return links;
    for (const fs::directory_entry& entry : it) {
        if (!entry.is_symlink(ec)) continue;
        fs::path target = fs::read_symlink(entry.path(), ec);
        if (ec) continue;
        // A relative target counts from the link's folder, so "../../ttyUSB0" in /dev/serial/by-id
        // normalises to /dev/ttyUSB0.
        if (target.is_relative()) target = entry.path().parent_path() / target;
        SerialLink link;
        link.stableName = entry.path().string();
        link.device = target.lexically_normal().string();
        describe(link, entry.path().filename().string());
        links.push_back(std::move(link));
    }
    std::sort(links.begin(), links.end(),
              [](const SerialLink& a, const SerialLink& b) { return a.stableName < b.stableName; });
    return links;
}

std::filesystem::path serialLinkFolder() {
    const char* standIn = std::getenv("DLU310R_SERIAL_BY_ID");
    return standIn && *standIn ? std::filesystem::path(standIn)
                                 : std::filesystem::path("/dev/serial/by-id");
}

std::string stableSerialName(const std::vector<SerialLink>& links, const std::string& device) {
    // Links are in name order, so when two point at one device the first name wins.
    for (const SerialLink& link : links)
        if (link.device == device || link.stableName == device) return link.stableName;
    return {};
}

}  // namespace dlu
