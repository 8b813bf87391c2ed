#pragma once
// What the parts of the radio (radio_sim*.cpp) and its command line share:
// where things sit in the radio's memory, and the helpers for the log.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/radio_data.h"

namespace dlu::sim {

constexpr int kIdentityAddress = dlu::kIdentityOffset;
constexpr int kReadPasswordAddress = 0x1320;
constexpr int kOverwritePasswordAddress = 0x1338;
constexpr int kPasswordFlagsAddress = 0x1F86;
constexpr uint8_t kNoReadPasswordBit = 0x10;       // in kPasswordFlagsAddress
constexpr uint8_t kNoOverwritePasswordBit = 0x20;  // in kPasswordFlagsAddress
constexpr int kMessageLinesAddress = 0x1D80;  // two 32-byte lines the message code guards
constexpr int kMessageCodeAddress = 0x1DC0;
constexpr int kMessageCodeLength = 6;
constexpr int kRecoveryNumberAddress = 0x1FA0;

// "0x1F" / "0x1F80" for the log.
std::string hex(int value, int digits = 2);

// Characters up to the first 0xFF, for the log and for comparing codes.
std::string textOf(const uint8_t* bytes, size_t n);

// The text without its trailing spaces ("TUNING " -> "TUNING").
std::string trimmed(std::string_view s);

}  // namespace dlu::sim
