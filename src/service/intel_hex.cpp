/*
 * Turns Intel HEX text into flash records. splitHexLines splits the file into numbered, trimmed
 * lines, and parseHexRecord checks one line's digits, length, checksum and type.
 * FlashRecordBuilder packs a block's data records into 4-aligned records of at most 128 bytes, and
 * readBlock feeds it line by line until the end record. readHexFile reads a single block.
 * readFirmwareFile reads the %FIRMWARE and %CHECKSUM lines and then three keyword-led blocks in
 * kSections order. Any error empties the result, so callers never receive partial records.
 */
#include "service/intel_hex.h"

#include <array>
#include <cstdio>

namespace dlu {

namespace {

constexpr std::string_view kEndRecord = ":00000001FF";

// Returns -1 for any character that is not a hex digit; callers test for a negative value before
// combining two digits into a byte.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The text is limited to 159 characters plus the terminator; snprintf cuts anything longer.
std::string format(const char* fmt, auto... args) {
    std::array<char, 160> buf{};
    std::snprintf(buf.data(), buf.size(), fmt, args...);
    return buf.data();
}

// A character as a message shows it: printable ones quoted, others as hex.
std::string shown(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7F) return format("'%c'", c);
    return format("byte 0x%02X", u);
}

// `digits` as bytes (pairs of hex digits), at most `maxBytes` of them.
bool parseHexPairs(std::string_view digits, size_t maxBytes, std::vector<uint8_t>& out,
                   std::string& reason) {
    // Characters are checked before the length, so a stray character is reported even when the
    // count is also wrong. `out` is cleared only after every check has passed.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (hexValue(digits[i]) < 0) {
            reason = shown(digits[i]) + " is not a hex digit";
            return false;
        }
    }
    if (digits.size() % 2 != 0) {
        reason = "an odd number of hex digits";
        return false;
    }
    if (digits.size() / 2 > maxBytes) {
        reason = format("%zu bytes where at most %zu are allowed", digits.size() / 2, maxBytes);
        return false;
    }
    out.clear();
    for (size_t i = 0; i < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(hexValue(digits[i]) * 16 + hexValue(digits[i + 1])));
    return true;
}

}  // namespace

std::string HexError::text() const {
    return line > 0 ? format("line %d: ", line) + reason : reason;
}

std::optional<HexRecord> parseHexRecord(std::string_view line, std::string& reason) {
    if (line.empty() || line[0] != ':') {
        reason = "a HEX record must begin with ':'";
        return std::nullopt;
    }
    // Digits are checked before the length so that a bad character is reported with its 1-based
    // column, where the ':' is column 1.
    for (size_t i = 1; i < line.size(); ++i) {
        if (hexValue(line[i]) < 0) {
            reason = shown(line[i]) + format(" at column %zu is not a hex digit", i + 1);
            return std::nullopt;
        }
    }
    if (line.size() < 11) {
        reason = format("the record is too short: %zu characters where at least 11 are needed",
                        line.size());
        return std::nullopt;
    }
    // LL is the record's data byte count. For example, ":04…" needs 11 + 8 = 19 characters: ':'
    // plus 2 count, 4 address and 2 type digits, 8 data digits and 2 checksum digits.
    const size_t count = static_cast<size_t>(hexValue(line[1]) * 16 + hexValue(line[2]));
    if (line.size() != 11 + 2 * count) {
        reason = format("the record holds %zu characters where its byte count %zu needs %zu",
                        line.size(), count, 11 + 2 * count);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // count + 5 bytes: the count byte, two address bytes, the type, the data and the checksum. The
    // length check above has already fixed the number of digit pairs.
    parseHexPairs(line.substr(1), count + 5, bytes, reason);
    uint8_t sum = 0;
    // Sums every byte except the checksum, modulo 256; the checksum must be its two's complement.
    // For ":00000001FF" the sum is 1 and the expected value is 0x100 - 1 = 0xFF. A sum of 0 gives
    // 0x100, which the cast turns into 0x00.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
    const uint8_t expected = static_cast<uint8_t>(0x100 - sum);
    if (bytes.back() != expected) {
        reason = format("checksum 0x%02X is wrong, the record's bytes need 0x%02X", bytes.back(),
                        expected);
        return std::nullopt;
    }
    HexRecord record;
    // Big-endian: bytes[1] is the high byte and bytes[2] the low byte of the 16-bit address.
    record.address = static_cast<uint16_t>(bytes[1] << 8 | bytes[2]);
    record.type = bytes[3];
    // The data are everything between the 4 header bytes and the trailing checksum.
    record.data.assign(bytes.begin() + 4, bytes.end() - 1);
    switch (record.type) {
        case 0x00:  // data
        case 0x03:  // start segment address: where to run, no data to flash
        case 0x05:  // start linear address: likewise
            break;
        case 0x01:
            // With both the count and the address zero, the checksum check above leaves
            // ":00000001FF" as the only end record that can pass.
            if (count != 0 || record.address != 0) {
                reason = "an end record must read :00000001FF";
                return std::nullopt;
            }
            break;
        case 0x02:
            if (count != 2) {
                reason = "an extended segment address record holds 2 bytes";
                return std::nullopt;
            }
            break;
        case 0x04:
            reason = "extended linear address records (type 04) are not supported";
            return std::nullopt;
        default:
            reason = format("unknown record type %02X", record.type);
            return std::nullopt;
    }
    return record;
}

void FlashRecordBuilder::append(uint8_t byte) {
    // Expects an open record, since add opens one before any append. A full record is stored only
    // when the next byte arrives, and the new record continues right after it: a full record at
    // 0x1000 is followed by one at 0x1080.
    if (open_->data.size() == kFlashRecordMax) {
        const uint32_t start = open_->address + kFlashRecordMax;
        done_.push_back(std::move(*open_));
        open_ = FlashRecord{start, {}};
    }
    open_->data.push_back(byte);
    ++next_;
}

void FlashRecordBuilder::closeOpen() {
    if (!open_) return;
    // Never empty: a full record is stored only when the next byte comes, so
    // no empty record is ever sent.
    while ((open_->address + open_->data.size()) % 4 != 0) open_->data.push_back(0xFF);
    done_.push_back(std::move(*open_));
    open_.reset();
}

bool FlashRecordBuilder::add(const HexRecord& record, std::string& reason) {
    if (record.type == 0x02) {
        // The base is segment × 16: data 10 00 gives 0x1000 × 16 = 0x10000. It applies to every
        // later data record until the next type 02 record. Each block has its own builder, so each
        // block starts with base 0.
        offset_ = static_cast<uint32_t>(record.data[0] << 8 | record.data[1]) * 16;
        return true;
    }
    // End records, start address records and empty data records add nothing to the flash records.
    if (record.type != 0x00 || record.data.empty()) return true;
    // An end of exactly 0x10000 is allowed: 4 bytes at FFFC fill the segment to its last address.
    if (record.address + record.data.size() > 0x10000) {
        reason = "the data run past address FFFF of their segment";
        return false;
    }
    const uint32_t address = record.address + offset_;
    if (!open_) {
        if (address % 4 != 0) {
            reason = format("LoadROMCorrectionFile::Start address is not divisable by 4 (%05X)",
                            address);
            return false;
        }
        open_ = FlashRecord{address, {}};
        next_ = address;
    } else if (address < next_) {
        reason = format("address %05X lies below the next expected address %05X", address, next_);
        return false;
    } else if (address - next_ <= 3) {
        while (next_ < address) append(0xFF);
    } else {
        // A longer gap stores the open record padded to a multiple of 4, and the new record must
        // itself start on a multiple of 4.
        closeOpen();
        if (address % 4 != 0) {
            reason = format("PopulateMinRecord::Current address is not divisable by 4 (%05X)",
                            address);
            return false;
        }
        open_ = FlashRecord{address, {}};
        next_ = address;
    }
    // append splits the bytes across records at the 128-byte limit.
    for (uint8_t b : record.data) append(b);
    return true;
}

FlashRecordList FlashRecordBuilder::finish() {
    closeOpen();
    return std::move(done_);
}

std::vector<HexLine> splitHexLines(std::string_view file) {
    std::vector<HexLine> lines;
    int number = 0;
    while (!file.empty() || number == 0) {
        const size_t end = file.find('\n');
        std::string_view text = file.substr(0, end);
        // A last line without a newline takes the rest of the file.
        file = end == std::string_view::npos ? std::string_view{} : file.substr(end + 1);
        constexpr std::string_view kBlanks = " \t\r";
        const size_t first = text.find_first_not_of(kBlanks);
        // A line of nothing but blanks becomes empty, and the readers skip empty lines.
        text = first == std::string_view::npos
                   ? std::string_view{}
                   : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
        lines.push_back({++number, text});
        if (end == std::string_view::npos) break;
    }
    return lines;
}

namespace {

// Reads the records of one block from `lines[i]` on, up to and with its end
// record; `i` is left on the line after it.
std::optional<HexError> readBlock(const std::vector<HexLine>& lines, size_t& i,
                                  std::string_view blockName, FlashRecordList& out) {
    FlashRecordBuilder builder;
    for (; i < lines.size(); ++i) {
        const HexLine& line = lines[i];
        if (line.text.empty()) continue;
        // Lines beginning with '%' are section keywords, so meeting one inside a block means the
        // block's end record never came.
        if (line.text[0] == '%')
            return HexError{line.number, std::string(line.text) + " before the end record of the " +
                                             std::string(blockName)};
        std::string reason;
        const auto record = parseHexRecord(line.text, reason);
        if (!record || !builder.add(*record, reason)) return HexError{line.number, reason};
        // add has already taken the end record as a no-op; finish then pads and stores the open
        // record.
        if (record->type == 0x01) {
            out = builder.finish();
            ++i;
            return std::nullopt;
        }
    }
    // A missing end record is reported at the file's last line.
    const int last = lines.empty() ? 0 : lines.back().number;
    return HexError{last, "the file ends before the end record " + std::string(kEndRecord) +
                              " of the " + std::string(blockName)};
}

// Skips blank lines; an error names the first line that is not blank.
std::optional<HexError> onlyBlanksFrom(const std::vector<HexLine>& lines, size_t i,
                                       std::string_view after) {
    for (; i < lines.size(); ++i)
        if (!lines[i].text.empty())
            return HexError{lines[i].number, "text after " + std::string(after)};
    return std::nullopt;
}

}  // namespace

HexFileResult readHexFile(std::string_view file) {
    HexFileResult result;
    const auto lines = splitHexLines(file);
    size_t i = 0;
    result.error = readBlock(lines, i, "file", result.records);
    if (!result.error) result.error = onlyBlanksFrom(lines, i, "the end record");
    // A refused file delivers no records at all.
    if (result.error) result.records.clear();
    return result;
}

namespace {

struct Section {
    std::string_view keyword;
    std::string_view name;
    // A pointer to member, so that the loop over kSections fills bootBlock, functionImage and
    // romCorrection in that order.
    FlashRecordList FirmwareFile::*list;
};
constexpr Section kSections[] = {
    {"%START_BOOT_BLOCK", "boot block", &FirmwareFile::bootBlock},
    {"%FUNCTION_IMAGE", "function image", &FirmwareFile::functionImage},
    {"%START_ROM_CORRECTION_BLOCK", "ROM correction block", &FirmwareFile::romCorrection},
};

// "%KEYWORD" or "%KEYWORD=<hex pairs>" (`bare` allows the keyword alone).
// The value ends at the line's end or at the next '%', whose rest is left in
// `rest`.
std::optional<std::string> readValueLine(std::string_view text, std::string_view keyword,
                                         size_t maxBytes, bool bare, std::vector<uint8_t>& out,
                                         std::string_view& rest) {
    rest = {};
    if (!text.starts_with(keyword)) return std::string(keyword) + " expected";
    text.remove_prefix(keyword.size());
    // The keyword alone is accepted only when `bare`; `out` is then left untouched.
    if (text.empty() && bare) return std::nullopt;
    if (text.empty() || text[0] != '=') return std::string(keyword) + " must be followed by '='";
    text.remove_prefix(1);
    // The value stops at a '%'. For example, "%CHECKSUM=12AB %START_BOOT_BLOCK" gives 12AB, and
    // `rest` holds "%START_BOOT_BLOCK".
    if (const size_t pct = text.find('%'); pct != std::string_view::npos) {
        rest = text.substr(pct);
        text = text.substr(0, pct);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    }
    std::string reason;
    if (!parseHexPairs(text, maxBytes, out, reason)) return std::string(keyword) + ": " + reason;
    return std::nullopt;
}

}  // namespace

FirmwareFileResult readFirmwareFile(std::string_view file) {
    FirmwareFileResult result;
    auto lines = splitHexLines(file);
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < lines.size() && lines[i].text.empty()) ++i;
    };
    auto fail = [&](int line, std::string reason) {
        result.error = HexError{line, std::move(reason)};
        result.file = {};
        return result;
    };
    // Always valid, because splitHexLines returns at least one line even for an empty file.
    const int lastLine = lines.back().number;

    skipBlanks();
    if (i == lines.size()) return fail(lastLine, "the file ends before %FIRMWARE");
    std::string_view rest;
    if (auto reason =
            readValueLine(lines[i].text, "%FIRMWARE", 10, true, result.file.identification, rest))
        return fail(lines[i].number, *reason);
    // The identification line must hold nothing after its value.
    if (!rest.empty()) return fail(lines[i].number, "%FIRMWARE must end its line");
    ++i;

    skipBlanks();
    if (i == lines.size()) return fail(lastLine, "the file ends before %CHECKSUM");
    if (auto reason =
            readValueLine(lines[i].text, "%CHECKSUM", 4, false, result.file.checksum, rest))
        return fail(lines[i].number, *reason);
    // What follows the checksum on its line is the next item.
    if (!rest.empty())
        lines[i].text = rest;
    else
        ++i;

    for (const Section& section : kSections) {
        skipBlanks();
        if (i == lines.size())
            return fail(lastLine, "the file ends before " + std::string(section.keyword));
        // The section keyword must make up the whole line.
        if (lines[i].text != section.keyword)
            return fail(lines[i].number, std::string(section.keyword) + " expected");
        ++i;
        if (auto error = readBlock(lines, i, section.name, result.file.*section.list)) {
            result.error = error;
            result.file = {};
            return result;
        }
    }
    // Anything but blank lines after the third block refuses the file.
    if (auto error = onlyBlanksFrom(lines, i, "the ROM correction block")) {
        result.error = error;
        result.file = {};
    }
    return result;
}

}  // namespace dlu
