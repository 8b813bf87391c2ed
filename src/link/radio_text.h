#pragma once
// Texts the radio sends (firmware version, serial block), read with bounds
// checks: a reply is only ever looked at within its own length.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dlu {

// The characters up to the first 0xFF or 0x00 byte.
std::string radioText(std::span<const uint8_t> bytes);

// The counted small read's text rule: empty when the first byte is 0xFF,
// else the bytes up to the first 0xFF.
std::string memoryText(std::span<const uint8_t> bytes);

// The firmware version as a number: "V2.08.05" gives 2.0805. A leading "v"
// or "V" is dropped, then the character at index 4, and the first seven
// characters are read with "." or "," as decimal point; characters after the
// number ("V2.08.05A" keeps "2.0805A") end it. A text that does not begin
// with a number, or has a digit after its end, gives nullopt: the version is
// unknown.
std::optional<double> firmwareVersionNumber(std::span<const uint8_t> reply);

// The 32 bytes of the serial block: model name, its suffix and the serial
// number, each filled up with 0xFF.
struct SerialBlock {
    std::string modelName;  // 12 bytes
    std::string suffix;     // 4 bytes
    std::string serial;     // 16 bytes
};
SerialBlock splitSerialBlock(std::span<const uint8_t, 32> block);

}  // namespace dlu
