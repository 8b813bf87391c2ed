#pragma once
// The load log: one line for every firmware, ROM data or voice load, kept in
// "flash-loads.log" beside the read backups, so that a service bench can
// tell later what went into which radio. A line holds, separated by tabs:
// the local time, the port, the radio's model and identity bytes, its serial
// number, the file's name, the SHA-256 of the file's bytes, and the result.

#include <cstdint>
#include <ctime>
#include <span>
#include <string>

namespace dlu {

constexpr const char* kFlashLoadLogName = "flash-loads.log";

struct FlashLoadEntry {
    std::tm when{};
    std::string port;
    std::string radio;   // "LM-4402H (M) 4D34343032013020"
    std::string serial;  // empty when the radio did not tell it
    std::string file;    // the file's name, without its folder
    std::string sha256;  // 64 lower-case hex digits
    std::string result;  // the message the technician was shown
};

// The SHA-256 of `bytes` as 64 lower-case hex digits.
std::string sha256Hex(std::span<const uint8_t> bytes);
// One line of the log, without its line end. Tabs and line ends inside a
// field become blanks, so that every load stays one line.
std::string flashLoadLogLine(const FlashLoadEntry& entry);
// Appends the entry to `folder`/flash-loads.log, creating the folder and the
// file when missing; false when it could not be written.
bool appendFlashLoadLog(const std::string& folder, const FlashLoadEntry& entry);

}  // namespace dlu
