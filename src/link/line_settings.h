#pragma once
// The serial line settings text "9600,N,8,2" (baud, parity, data bits, stop
// bits), as the port keeps it and as the baud-rate search rewrites it.

#include <optional>
#include <string>
#include <string_view>

#include "link/serial_device.h"

namespace dlu {

// The text with every blank removed.
std::string stripBlanks(std::string_view text);

// Parses a settings text; nullopt when any item is missing or out of range.
std::optional<LineSettings> parseLineSettings(std::string_view text);

// The text from the first comma on (",N,8,2"); the search for the comma
// starts at the second character. Empty when there is no comma.
std::string lineTail(std::string_view text);

// `baud` followed by `tail`.
std::string withBaud(uint32_t baud, std::string_view tail);

}  // namespace dlu
