#pragma once
// What the flash loaders send for a file's flash records: the record frames,
// the region checks, and the plan summary shown before anything is sent.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "service/intel_hex.h"

namespace dlu {

// Command bytes of the flash record frame.
constexpr uint8_t kFlashWriteCommand = 0x10;  // firmware and ROM data
constexpr uint8_t kVoiceWriteCommand = 0x03;  // voice data

// The boot block is written this far above its file addresses.
constexpr uint32_t kBootBlockOffset = 0xBB000;

// The flash record frame: command, 3-byte start address (record address plus
// `addressOffset`, most significant first), data count n, the n data bytes.
// The radio answers with 2 bytes, the first ACK.
std::vector<uint8_t> flashRecordFrame(uint8_t command, const FlashRecord& record,
                                      uint32_t addressOffset);

struct FlashRegion {
    uint32_t first = 0;
    uint32_t last = 0;  // inclusive
    bool operator==(const FlashRegion&) const = default;
};
constexpr FlashRegion kRomDataRegion{0xC0000, 0xEFFFF};
constexpr FlashRegion kVoiceRegion{0x10000, 0x13FFF};

// The region check: 0x07, 3-byte first and 3-byte last address; the radio
// answers 2 bytes after 250 ms.
std::vector<uint8_t> regionCheckFrame(const FlashRegion& region);

// One list's share of the plan: how many records and data bytes (0xFF fill
// included), and the address ranges they cover (adjacent records merged),
// as the radio's addresses (the list's offset added).
struct FlashListSummary {
    size_t records = 0;
    size_t bytes = 0;
    std::vector<FlashRegion> ranges;
};
FlashListSummary summarizeFlashList(const FlashRecordList& list, uint32_t addressOffset = 0);
// Records of `list` (with its offset) that lie partly or wholly outside `region`.
size_t recordsOutside(const FlashRecordList& list, const FlashRegion& region,
                      uint32_t addressOffset = 0);

// The plan summary shown before a load, one line each: "boot block: 1
// records, 4 bytes, 0BC000..0BC003" (the ranges as the radio's addresses).
std::string flashListLine(std::string_view name, const FlashRecordList& list, uint32_t addressOffset);
// "12AB" for the bytes.
std::string hexByteText(const std::vector<uint8_t>& bytes);
// A firmware file's identification ("4C4D3031 (LM01)", or "none"), its
// checksum and its three lists with the total, one line each.
std::string firmwarePlanText(const FirmwareFile& file);

// The radio's flash version from the 10-byte answer to 0x90, in hundredths:
// the text up to its first 0xFF, blank or zero byte, a leading "v" or "V"
// dropped, its first 4 characters read as a decimal number ("V1.09.00" is
// 109). 0 when no number leads the text.
int flashVersionHundredths(const std::vector<uint8_t>& answer);
// Radios from flash version 1.09 on restart after the ROM data prepare
// command and send no reply to it.
constexpr int kFlashVersionRestarts = 109;

}  // namespace dlu
