#pragma once
// Bytes and timings of the radio's serial protocol that both ends agree on.

#include <array>
#include <cstdint>
#include <string_view>

namespace dlu::proto {

inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kNak = 0x15;

// Tried in this order at every mode entry.
inline constexpr std::array<uint32_t, 7> kBaudList = {9600, 19200, 4800, 2400, 1200, 38400, 57600};
inline constexpr std::string_view kDefaultLine = "9600,N,8,2";

// Mode names: 7 plain ASCII bytes, no terminator.
inline constexpr std::string_view kProgramMode = "PROGRAM";
inline constexpr std::string_view kTuningMode = "TUNING ";
inline constexpr std::string_view kFlashMode = "FLASH  ";
inline constexpr uint32_t kProgramBaud = 19200;
inline constexpr uint32_t kTuningBaud = 9600;
inline constexpr uint32_t kFlashBaud = 38400;
inline constexpr uint32_t kEndRetryBaud = 9600;

inline constexpr uint8_t kIdentify = 0x02;
inline constexpr size_t kIdentLength = 40;
inline constexpr size_t kMaskSumFirst = 24;  // answer bytes 24..35 enter the mask
inline constexpr size_t kMaskSumCount = 12;
inline constexpr uint8_t kEnd = 0x45;  // 'E'

inline constexpr uint8_t kReadRequest = 0x52;  // 'R'
inline constexpr uint8_t kMemoryFrame = 0x57;  // 'W': read reply and write frame
inline constexpr size_t kImageBlock = 64;      // bytes per read block
inline constexpr size_t kWriteBlock = 16;      // bytes per write frame

inline constexpr uint8_t kReadVersion = 0x50;
inline constexpr uint8_t kReadChecksum = 0x8C;
inline constexpr std::string_view kReadSerialBlock = "URK";
inline constexpr uint8_t kRead32 = 0x7D;
inline constexpr uint8_t kReadPassword = 0x04;
inline constexpr uint8_t kOverwritePassword = 0x03;
inline constexpr uint8_t kChangeSecurityCode = 0x2D;
inline constexpr uint8_t kFlashVersion = 0x90;
inline constexpr uint8_t kFlashRestart = 0x93;  // the radio restarts into the loaded boot block

inline constexpr uint8_t kOn = 0x0D;
inline constexpr uint8_t kOff = 0x0E;

}  // namespace dlu::proto
