#pragma once
// The stable names udev gives USB serial adapters: symbolic links in
// /dev/serial/by-id named after the adapter's bus, vendor, model, serial
// number and interface ("usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0"), each
// pointing at the device the adapter has now (/dev/ttyUSB0). The name stays
// the same whichever USB socket the cable is plugged into and in whatever
// order two cables appear.

#include <filesystem>
#include <string>
#include <vector>

namespace dlu {

struct SerialLink {
    std::string stableName;    // the link's full path
    std::string device;        // the device it points at, absolute and normalised
    std::string description;   // vendor and model words of the name, blank separated
    std::string serialNumber;  // the last word of the name's identity part
};

// The links of `dir`, in name order. Entries that are not symbolic links are
// skipped; a missing or unreadable folder gives none.
std::vector<SerialLink> serialLinks(const std::filesystem::path& dir);

// The folder of stable names: $DLU310R_SERIAL_BY_ID where set (a stand-in
// folder for tests and demonstrations), else /dev/serial/by-id.
std::filesystem::path serialLinkFolder();

// The stable name of `device` (a device path or one of the links), or ""
// when no link points at it.
std::string stableSerialName(const std::vector<SerialLink>& links, const std::string& device);

}  // namespace dlu
