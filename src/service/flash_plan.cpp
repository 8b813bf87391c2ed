/*
 * Builds the byte frames the flash loader sends and the text reports of a firmware file, and
 * parses the radio's flash version. Record and region-check frames share putAddress, which writes
 * a 24-bit big-endian address. summarizeFlashList merges adjacent records into ranges, and
 * flashListLine and firmwarePlanText format those ranges. flashVersionHundredths turns a version
 * answer into an integer the loader compares.
 */
#include "service/flash_plan.h"

#include <cinttypes>
#include <cstdio>

namespace dlu {

namespace {

// Writes the low 24 bits most significant first, so 0x012345 becomes 01 23 45; higher bits are
// dropped.
void putAddress(std::vector<uint8_t>& out, uint32_t address) {
    out.push_back(static_cast<uint8_t>(address >> 16));
    out.push_back(static_cast<uint8_t>(address >> 8));
    out.push_back(static_cast<uint8_t>(address));
}

}  // namespace

std::vector<uint8_t> flashRecordFrame(uint8_t command, const FlashRecord& record,
                                      uint32_t addressOffset) {
    // Layout: command, 3 address bytes, one length byte, then the data. A 4-byte record at
    // 0x001000 with no offset gives 9 bytes: command, 00 10 00, 04, then the data.
    std::vector<uint8_t> frame{command};
    putAddress(frame, record.address + addressOffset);
    frame.push_back(static_cast<uint8_t>(record.data.size()));
    frame.insert(frame.end(), record.data.begin(), record.data.end());
    return frame;
}

std::vector<uint8_t> regionCheckFrame(const FlashRegion& region) {
    // Seven bytes: 0x07, then the first and last addresses of the region, both inclusive.
    std::vector<uint8_t> frame{0x07};
    putAddress(frame, region.first);
    putAddress(frame, region.last);
    return frame;
}

FlashListSummary summarizeFlashList(const FlashRecordList& list, uint32_t addressOffset) {
    FlashListSummary summary;
    summary.records = list.size();
    for (const FlashRecord& r : list) {
        summary.bytes += r.data.size();
        const uint32_t first = r.address + addressOffset;
        const uint32_t last = first + static_cast<uint32_t>(r.data.size()) - 1;
        // Merging compares only with the previous range in list order: records at 0x100 and 0x110
        // of 16 bytes each become 000100..00011F, while a gap or a record out of order starts a
        // new range.
        if (!summary.ranges.empty() && summary.ranges.back().last + 1 == first)
            summary.ranges.back().last = last;
        else
            summary.ranges.push_back({first, last});
    }
    return summary;
}

size_t recordsOutside(const FlashRecordList& list, const FlashRegion& region,
                      uint32_t addressOffset) {
    size_t outside = 0;
    for (const FlashRecord& r : list) {
        const uint32_t first = r.address + addressOffset;
        const uint32_t last = first + static_cast<uint32_t>(r.data.size()) - 1;
        // A record counts as outside when any of its bytes falls outside the inclusive region.
        if (first < region.first || last > region.last) ++outside;
    }
    return outside;
}

std::string hexByteText(const std::vector<uint8_t>& bytes) {
    std::string out;
    char buf[4];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        out += buf;
    }
    return out;
}

std::string flashListLine(std::string_view name, const FlashRecordList& list, uint32_t addressOffset) {
    const FlashListSummary s = summarizeFlashList(list, addressOffset);
    std::string ranges;
    char buf[64];
    for (const FlashRegion& r : s.ranges) {
        std::snprintf(buf, sizeof buf, "%s%06" PRIX32 "..%06" PRIX32, ranges.empty() ? "" : " ",
                      r.first, r.last);
        ranges += buf;
    }
    std::snprintf(buf, sizeof buf, ": %zu record%s, %zu byte%s, ", s.records, s.records == 1 ? "" : "s",
                  s.bytes, s.bytes == 1 ? "" : "s");
    // Gives lines such as "boot block: 2 records, 32 bytes, 000100..00011F", or "none" for an
    // empty list.
    return std::string(name) + buf + (ranges.empty() ? "none" : ranges);
}

std::string firmwarePlanText(const FirmwareFile& file) {
    std::string shown;
    // Identification bytes outside printable ASCII are shown as '.' next to their hex.
    for (uint8_t b : file.identification) shown += b >= 0x20 && b < 0x7F ? char(b) : '.';
    std::string text = "identification: ";
    text += file.identification.empty() ? "none" : hexByteText(file.identification) + " (" + shown + ")";
    text += "\nchecksum: " + hexByteText(file.checksum) + "\n";
    text += flashListLine("boot block", file.bootBlock, kBootBlockOffset) + "\n";
    text += flashListLine("function image", file.functionImage, 0) + "\n";
    text += flashListLine("ROM correction block", file.romCorrection, 0) + "\n";
    text += "total records: " +
            std::to_string(file.bootBlock.size() + file.functionImage.size() + file.romCorrection.size());
    return text;
}

int flashVersionHundredths(const std::vector<uint8_t>& answer) {
    std::string text;
    for (uint8_t b : answer) {
        // The version text ends at the first 0xFF, space or NUL byte.
        if (b == 0xFF || b == ' ' || b == 0) break;
        text.push_back(static_cast<char>(b));
    }
    if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.erase(0, 1);
    // At most four characters are parsed after a leading v is dropped: "V1.09" becomes "1.09",
    // giving 1 * 100 + 0 * 10 + 9 = 109. "1.1" gives 110, "10.25" is cut to "10.2" and gives 1020,
    // and empty text gives 0.
    text = text.substr(0, 4);
    // A decimal number: digits, then an optional point and digits.
    int whole = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + text[i] - '0';
    int hundredths = 0;
    if (i < text.size() && text[i] == '.') {
        int scale = 10;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            hundredths += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    return whole * 100 + hundredths;
}

}  // namespace dlu
