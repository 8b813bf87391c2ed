// The strict HEX reader and the cutting of blocks into flash records.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "service/intel_hex.h"

using namespace dlu;

namespace {

using Bytes = std::vector<uint8_t>;

// One HEX record line with a right checksum.
std::string rec(uint16_t address, uint8_t type, const Bytes& data) {
    // The line is built as byte count, high and low address bytes, record type, then data, each as
    // two upper-case hex digits. The last byte makes the sum of all bytes 0 modulo 256. For
    // example, the end record has the sum 0x01, so its checksum is 0xFF.
    char buf[8];
    std::string line = ":";
    unsigned sum = 0;
    auto put = [&](unsigned b) {
        std::snprintf(buf, sizeof buf, "%02X", b & 0xFF);
        line += buf;
        sum += b;
    };
    put(static_cast<unsigned>(data.size()));
    put(address >> 8);
    put(address & 0xFF);
    put(type);
    for (uint8_t b : data) put(b);
    put((0x100 - (sum & 0xFF)) & 0xFF);
    return line;
}
std::string data(uint16_t address, const Bytes& bytes) { return rec(address, 0x00, bytes); }
// A segment record has type 02, address 0, and the segment value as two big-endian data bytes.
std::string segment(uint16_t seg) { return rec(0, 0x02, {uint8_t(seg >> 8), uint8_t(seg)}); }

// `n` bytes counting up from `first`.
Bytes run(size_t n, uint8_t first = 0) {
    // The cast wraps values past 255 back to 0, so a run longer than 256 bytes repeats.
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(first + i);
    return b;
}
Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// These are the 0xFF fill bytes that the reader puts into short gaps and into padding at the end
// of a record.
const Bytes kFF1{0xFF}, kFF2{0xFF, 0xFF}, kFF3{0xFF, 0xFF, 0xFF};

// Each line ends with "\n", so the text also ends with a newline.
std::string file(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

}  // namespace

// Each damaged line must return nothing and set the reason. Columns count from 1 with ':' as
// column 1, which puts 'G' at column 12. The minimum of 11 characters is ':' plus the count,
// address, type and checksum bytes. A count of 4 adds 8 more digits, giving 19. In the checksum
// case the bytes 04+01+02+03+04 sum to 0x0E, so the record needs 0xF2. ":00000101FE" has a valid
// checksum but is still refused, because an end record must match exactly.
TEST(HexRecord, RefusesDamagedRecords) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"10000000", "a HEX record must begin with ':'"},
        {":0400000001G2030400", "'G' at column 12 is not a hex digit"},
        {":04000000 01020304F2", "byte 0x20 at column 10 is not a hex digit"},
        {":000000", "the record is too short: 7 characters where at least 11 are needed"},
        {":04000000010203F2", "the record holds 17 characters where its byte count 4 needs 19"},
        {":0400000001020304F2FF", "the record holds 21 characters where its byte count 4 needs 19"},
        {":0400000001020304F3", "checksum 0xF3 is wrong, the record's bytes need 0xF2"},
        {":00000006FA", "unknown record type 06"},
        {":020000040001F9", "extended linear address records (type 04) are not supported"},
        {":00000101FE", "an end record must read :00000001FF"},
        {":03000002100000EB", "an extended segment address record holds 2 bytes"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(parseHexRecord(c.line, reason)) << c.line;
        EXPECT_EQ(reason, c.reason) << c.line;
    }
}

// The checksum here is 0xE2 because the address byte 0x10 is added to 4+1+2+3+4. Lower-case hex
// digits are accepted in the data and in the checksum.
TEST(HexRecord, ReadsDataSegmentAndEndRecords) {
    std::string reason;
    const auto d = parseHexRecord(":0400100001020304E2", reason);
    ASSERT_TRUE(d) << reason;
    EXPECT_EQ(d->type, 0x00);
    EXPECT_EQ(d->address, 0x0010);
    EXPECT_EQ(d->data, (Bytes{1, 2, 3, 4}));
    const auto lower = parseHexRecord(":0400100001020304e2", reason);  // lower-case digits
    ASSERT_TRUE(lower) << reason;
    EXPECT_EQ(lower->data, (Bytes{1, 2, 3, 4}));
    const auto s = parseHexRecord(":020000021000EC", reason);
    ASSERT_TRUE(s) << reason;
    EXPECT_EQ(s->type, 0x02);
    EXPECT_EQ(s->data, (Bytes{0x10, 0x00}));
    ASSERT_TRUE(parseHexRecord(":00000001FF", reason));
    EXPECT_EQ(parseHexRecord(":00000001ff", reason)->type, 0x01);
    // Start addresses say where to run, not what to flash: taken and ignored.
    EXPECT_TRUE(parseHexRecord(":0400000300003800C1", reason)) << reason;
}

// The cases show how data is cut into records. A gap of up to 3 bytes is filled with 0xFF, while a
// gap of 4 or more starts a new record. The length of each record is padded with 0xFF to a
// multiple of 4. No record holds more than 128 bytes. In the first case, 32 bytes are followed by
// 2 fill bytes and then 4 data bytes, making 38, which is padded to 40. A segment value counts 16
// bytes per unit, so 0x1000 moves later data to 0x10000.
TEST(FlashRecords, CutsBlocksIntoRecords) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        FlashRecordList records;
    } cases[] = {
        {"gap of 2 filled, end padded to a multiple of 4",
         {data(0x0000, run(16)), data(0x0010, run(16, 16)), data(0x0022, run(4, 0x22))},
         {{0x0000, cat(cat(cat(run(32), kFF2), run(4, 0x22)), kFF2)}}},
        {"gap of 3 filled",
         {data(0x0000, run(4)), data(0x0007, {0xAA})},
         {{0x0000, cat(cat(run(4), kFF3), {0xAA})}}},
        {"gap of 4 opens a new record",
         {data(0x0000, run(4)), data(0x0008, {0xAA})},
         {{0x0000, run(4)}, {0x0008, cat({0xAA}, kFF3)}}},
        {"a record far behind the last closes it",
         {data(0x0000, run(0x40)), data(0x0100, run(4, 9))},
         {{0x0000, run(0x40)}, {0x0100, run(4, 9)}}},
        {"unaligned end padded before the gap",
         {data(0x0000, run(5)), data(0x000C, run(4))},
         {{0x0000, cat(run(5), kFF3)}, {0x000C, run(4)}}},
        {"exactly 128 bytes, then the next record",
         {data(0x0000, run(128)), data(0x0080, run(4, 1))},
         {{0x0000, run(128)}, {0x0080, run(4, 1)}}},
        {"exactly 128 bytes, then a gap: no empty record between",
         {data(0x0000, run(128)), data(0x0100, run(4, 1))},
         {{0x0000, run(128)}, {0x0100, run(4, 1)}}},
        {"a 200-byte HEX record split at 128",
         {data(0x0000, run(200))},
         {{0x0000, run(128)}, {0x0080, run(72, 128)}}},
        {"fill crossing the 128-byte boundary",
         {data(0x0000, run(126)), data(0x0081, {0xAA, 0xBB, 0xCC})},
         {{0x0000, cat(run(126), kFF2)}, {0x0080, cat(kFF1, {0xAA, 0xBB, 0xCC})}}},
        {"extended segment 0x1000 moves data by 0x10000",
         {data(0x0000, run(4)), segment(0x1000), data(0x0000, run(4, 7))},
         {{0x0000, run(4)}, {0x10000, run(4, 7)}}},
        {"start and zero-length data records add nothing",
         {":0400000300003800C1", data(0x0004, {}), data(0x0008, run(4))},
         {{0x0008, run(4)}}},
    };
    for (const Case& c : cases) {
        auto lines = c.lines;
        // Every case needs the end record appended, because the reader refuses a file without one.
        lines.push_back(":00000001FF");
        const HexFileResult r = readHexFile(file(lines));
        // The streamed message is built only when the check fails. At that point error is set, so
        // calling text() on it is valid.
        ASSERT_FALSE(r.error) << c.name << ": " << r.error->text();
        EXPECT_EQ(r.records, c.records) << c.name;
    }
}

// Errors name the 1-based line of the record and give addresses as five hex digits. The 0x0003
// case is reported as lying below the expected address, not as unaligned, so the backward check
// runs first. After segment 0 the full address 0x00000 is compared with 0x00104. 8 bytes at 0xFFFC
// would pass 0xFFFF inside one segment. On any error no records are returned.
TEST(FlashRecords, RefusesBadAddressesNamingTheLine) {
    struct Case {
        std::vector<std::string> lines;
        const char* error;
    } cases[] = {
        {{data(0x0002, run(4))},
         "line 1: LoadROMCorrectionFile::Start address is not divisable by 4 (00002)"},
        {{data(0x0000, run(4)), data(0x0009, run(4))},
         "line 2: PopulateMinRecord::Current address is not divisable by 4 (00009)"},
        {{data(0x0000, run(32)), data(0x0010, run(4))},
         "line 2: address 00010 lies below the next expected address 00020"},
        {{data(0x0000, run(4)), data(0x0003, run(4))},
         "line 2: address 00003 lies below the next expected address 00004"},
        {{data(0x0100, run(4)), segment(0x0000), data(0x0000, run(4))},
         "line 3: address 00000 lies below the next expected address 00104"},
        {{data(0xFFFC, run(8))}, "line 1: the data run past address FFFF of their segment"},
    };
    for (const Case& c : cases) {
        auto lines = c.lines;
        lines.push_back(":00000001FF");
        const HexFileResult r = readHexFile(file(lines));
        ASSERT_TRUE(r.error) << c.error;
        EXPECT_EQ(r.error->text(), c.error);
        EXPECT_TRUE(r.records.empty());
    }
}

// A file must end with its own end record, and any record after it is refused. Leading and
// trailing blanks, tabs, CR characters and blank lines around records are accepted. Two records
// without a line break between them fail at column 20, the first character after the 19-character
// record, and a NUL there is reported as byte 0x00.
TEST(HexFile, NeedsItsEndRecordAndNothingAfter) {
    struct Case {
        std::string text;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {data(0, run(4)) + "\n", "line 1: the file ends before the end record :00000001FF of the file"},
        {"", "line 1: the file ends before the end record :00000001FF of the file"},
        {data(0, run(4)) + "\n:00000001FF\n" + data(8, run(4)) + "\n", "line 3: text after the end record"},
        {"\r\n  " + data(0, run(4)) + "\r\n\t:00000001FF \r\n\r\n", nullptr},
        {data(0, run(4)) + ":00000001FF\n", "line 1: ':' at column 20 is not a hex digit"},
        {data(0, run(4)) + std::string(1, '\0') + "\n:00000001FF\n",
         "line 1: byte 0x00 at column 20 is not a hex digit"},
    };
    for (const Case& c : cases) {
        const HexFileResult r = readHexFile(c.text);
        if (c.error) {
            ASSERT_TRUE(r.error) << c.error;
            EXPECT_EQ(r.error->text(), c.error);
        } else {
            EXPECT_FALSE(r.error) << r.error->text();
            EXPECT_EQ(r.records, (FlashRecordList{{0, run(4)}}));
        }
    }
}

namespace {

// A firmware file has an identification and a checksum, each given as hex text after '='. Three
// sections follow in a fixed order, and each ends with its own end record.
std::vector<std::string> firmwareLines() {
    return {"%FIRMWARE=4C4D2D34343032563130",  // "LM-4402V10"
            "%CHECKSUM=12AB34CD",
            "%START_BOOT_BLOCK",
            data(0x1000, run(8)),
            ":00000001FF",
            "%FUNCTION_IMAGE",
            segment(0x1000),
            data(0x0000, run(4, 0x40)),
            ":00000001FF",
            "%START_ROM_CORRECTION_BLOCK",
            data(0x0010, run(4, 0x80)),
            ":00000001FF"};
}

}  // namespace

// The identification and checksum come back as decoded bytes. Each section is read on its own, so
// the segment record moves only the function image to 0x10000, and the boot block keeps its file
// address 0x1000.
TEST(FirmwareFile, ReadsIdentificationAndThreeBlocks) {
    const FirmwareFileResult r = readFirmwareFile(file(firmwareLines()));
    ASSERT_FALSE(r.error) << r.error->text();
    EXPECT_EQ(r.file.identification, (Bytes{'L', 'M', '-', '4', '4', '0', '2', 'V', '1', '0'}));
    EXPECT_EQ(r.file.checksum, (Bytes{0x12, 0xAB, 0x34, 0xCD}));
    EXPECT_EQ(r.file.bootBlock, (FlashRecordList{{0x1000, run(8)}}));
    EXPECT_EQ(r.file.functionImage, (FlashRecordList{{0x10000, run(4, 0x40)}}));
    EXPECT_EQ(r.file.romCorrection, (FlashRecordList{{0x0010, run(4, 0x80)}}));
}

// Each case edits a fresh copy of the valid file. The identification is limited to 10 bytes and
// the checksum to 4. An item may share a line with the next one, the sections must keep their
// order, and errors name the line where the expectation failed.
TEST(FirmwareFile, SectionLines) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        void (*edit)(Lines&);
        const char* error;  // nullptr: accepted
    } cases[] = {
        {"identification keyword alone", [](Lines& l) { l[0] = "%FIRMWARE"; }, nullptr},
        {"checksum with the next item on its line",
         [](Lines& l) {
             l[1] = "%CHECKSUM=12AB%START_BOOT_BLOCK";
             l.erase(l.begin() + 2);
         },
         nullptr},
        {"blank lines and CRLF between items",
         [](Lines& l) {
             for (auto& line : l) line += "\r\n";
         },
         nullptr},
        {"no checksum line", [](Lines& l) { l.erase(l.begin() + 1); }, "line 2: %CHECKSUM expected"},
        {"checksum without '='", [](Lines& l) { l[1] = "%CHECKSUM"; },
         "line 2: %CHECKSUM must be followed by '='"},
        {"checksum of 5 bytes", [](Lines& l) { l[1] = "%CHECKSUM=0102030405"; },
         "line 2: %CHECKSUM: 5 bytes where at most 4 are allowed"},
        {"identification of 11 bytes", [](Lines& l) { l[0] = "%FIRMWARE=4C4D2D3434303256313030"; },
         "line 1: %FIRMWARE: 11 bytes where at most 10 are allowed"},
        {"blank before '='", [](Lines& l) { l[0] = "%FIRMWARE =4C4D"; },
         "line 1: %FIRMWARE must be followed by '='"},
        {"bad identification digit", [](Lines& l) { l[0] = "%FIRMWARE=4G"; },
         "line 1: %FIRMWARE: 'G' is not a hex digit"},
        {"odd identification digits", [](Lines& l) { l[0] = "%FIRMWARE=4C4"; },
         "line 1: %FIRMWARE: an odd number of hex digits"},
        {"no identification line", [](Lines& l) { l.erase(l.begin()); },
         "line 1: %FIRMWARE expected"},
        {"boot block without its end record", [](Lines& l) { l.erase(l.begin() + 4); },
         "line 5: %FUNCTION_IMAGE before the end record of the boot block"},
        {"sections out of order", [](Lines& l) { std::swap(l[5], l[9]); },
         "line 6: %FUNCTION_IMAGE expected"},
        {"records before the boot block", [](Lines& l) { l.erase(l.begin() + 2); },
         "line 3: %START_BOOT_BLOCK expected"},
        {"file ends inside the ROM correction block", [](Lines& l) { l.pop_back(); },
         "line 11: the file ends before the end record :00000001FF of the ROM correction block"},
        {"no ROM correction block", [](Lines& l) { l.resize(9); },
         "line 9: the file ends before %START_ROM_CORRECTION_BLOCK"},
        {"damaged record in the function image", [](Lines& l) { l[7][12] = l[7][12] == '0' ? '1' : '0'; },
         "line 8: checksum 0xF6 is wrong, the record's bytes need 0xF7"},
        {"text after the last block", [](Lines& l) { l.push_back("%FIRMWARE"); },
         "line 13: text after the ROM correction block"},
        {"empty file", [](Lines& l) { l.clear(); }, "line 1: the file ends before %FIRMWARE"},
    };
    // In the damaged-record case, the edit turns data byte 0x41 into 0x40. The bytes then sum to
    // 0x109 instead of 0x10A, so the stored 0xF6 no longer matches the needed 0xF7.
    for (const Case& c : cases) {
        Lines lines = firmwareLines();
        c.edit(lines);
        const FirmwareFileResult r = readFirmwareFile(file(lines));
        if (!c.error) {
            EXPECT_FALSE(r.error) << c.name << ": " << r.error->text();
            EXPECT_EQ(r.file.romCorrection.size(), 1u) << c.name;
            continue;
        }
        ASSERT_TRUE(r.error) << c.name;
        EXPECT_EQ(r.error->text(), c.error) << c.name;
        // After any error, neither the boot block nor the function image holds records, even when
        // the error lies in a later section.
        EXPECT_TRUE(r.file.bootBlock.empty() && r.file.functionImage.empty()) << c.name;
    }
}
