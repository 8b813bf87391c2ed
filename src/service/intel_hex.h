#pragma once
// The strict Intel HEX reader shared by the three flash loaders (firmware,
// ROM data, voice), and the cutting of a block's HEX records into flash
// records.
//
// Flashing is the one job where a wrong byte destroys a radio, so the reader
// refuses every damaged file before a port is opened: hex digits only, each
// record exactly 11 + 2 x LL characters with its checksum right, known record
// types only, addresses that never go backwards within a block, and a block
// that ends with its end record ":00000001FF". A refusal names the line
// (1-based) and the reason.
//
// Flash records: at most 128 data bytes at a start address that is a
// multiple of 4. Gaps of up to 3 bytes inside a run are filled with 0xFF; a
// longer gap closes the open record (padded with 0xFF to a multiple of 4) and
// opens a new one at the next data record's address, which must itself be a
// multiple of 4. HEX data records longer than 128 bytes are split across
// records like any other run of bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dlu {

constexpr size_t kFlashRecordMax = 128;

struct FlashRecord {
    uint32_t address = 0;  // a multiple of 4
    std::vector<uint8_t> data;  // 1..128 bytes, a multiple of 4 long
    bool operator==(const FlashRecord&) const = default;
};
using FlashRecordList = std::vector<FlashRecord>;

// Why a file was refused: its line (1-based; 0 for the file as a whole) and
// the reason, in the tool's own words.
struct HexError {
    int line = 0;
    std::string reason;
    std::string text() const;  // "line 12: reason" or the reason alone
};

// One HEX record line, checked: ":LLAAAATT" + data + checksum.
struct HexRecord {
    uint8_t type = 0;
    uint16_t address = 0;
    std::vector<uint8_t> data;
};
// Reads one record line (without blanks around it); nullopt and `reason`
// set when it is not a well-formed record.
std::optional<HexRecord> parseHexRecord(std::string_view line, std::string& reason);

// Cuts the records of one block into flash records. Feed the block's records
// in file order, then finish() at its end record.
class FlashRecordBuilder {
  public:
    // Takes one record; false and `reason` set when the block must be refused.
    bool add(const HexRecord& record, std::string& reason);
    // The block's end record: the open record is padded and stored.
    FlashRecordList finish();

  private:
    void append(uint8_t byte);
    void closeOpen();

    FlashRecordList done_;
    std::optional<FlashRecord> open_;
    uint32_t next_ = 0;    // the address the next data byte would have
    uint32_t offset_ = 0;  // segment x 16, from the last "02" record
};

// The lines of a file as the reader sees them: carriage returns at line ends
// gone, blanks around each line trimmed.
struct HexLine {
    int number = 0;
    std::string_view text;
};
std::vector<HexLine> splitHexLines(std::string_view file);

// A ROM data or voice file: HEX records from the start up to the end record,
// nothing but blank lines after it.
struct HexFileResult {
    FlashRecordList records;
    std::optional<HexError> error;  // set when the file is refused
};
HexFileResult readHexFile(std::string_view file);

// A firmware file: the identification line, the checksum line and the three
// blocks, in this order.
struct FirmwareFile {
    std::vector<uint8_t> identification;  // the bytes after "%FIRMWARE=", up to 10
    std::vector<uint8_t> checksum;        // the bytes after "%CHECKSUM=", up to 4
    FlashRecordList bootBlock;
    FlashRecordList functionImage;
    FlashRecordList romCorrection;
};
struct FirmwareFileResult {
    FirmwareFile file;
    std::optional<HexError> error;
};
FirmwareFileResult readFirmwareFile(std::string_view file);

}  // namespace dlu
