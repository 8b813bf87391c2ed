// Firmware, ROM data and voice files: whatever the file holds, the reader
// either refuses it with a line and a reason and no records, or gives flash
// records that a radio can take: each at a multiple of 4, 4..128 bytes long
// in steps of 4, in rising order without overlap, and framed as n + 5 bytes.

#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "service/flash_plan.h"

namespace {

using namespace dlu;

void checkList(const FlashRecordList& list) {
    uint32_t next = 0;
    for (const FlashRecord& r : list) {
        FUZZ_CHECK(r.address % 4 == 0);
        FUZZ_CHECK(!r.data.empty() && r.data.size() <= kFlashRecordMax && r.data.size() % 4 == 0);
        FUZZ_CHECK(r.address >= next);
        next = r.address + static_cast<uint32_t>(r.data.size());
        // The radio's addresses are 3 bytes, the boot block's offset added.
        FUZZ_CHECK(next + kBootBlockOffset <= 0x1000000);
        FUZZ_CHECK(flashRecordFrame(kFlashWriteCommand, r, 0).size() == r.data.size() + 5);
    }
}

void checkError(const HexError& error, std::string_view text) {
    FUZZ_CHECK(!error.reason.empty());
    FUZZ_CHECK(error.line >= 1 && static_cast<size_t>(error.line) <= splitHexLines(text).size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const HexFileResult plain = readHexFile(text);
    if (plain.error) {
        FUZZ_CHECK(plain.records.empty());
        checkError(*plain.error, text);
    } else {
        checkList(plain.records);
    }
    const FirmwareFileResult firmware = readFirmwareFile(text);
    if (firmware.error) {
        FUZZ_CHECK(firmware.file.bootBlock.empty() && firmware.file.functionImage.empty() &&
                   firmware.file.romCorrection.empty());
        checkError(*firmware.error, text);
    } else {
        FUZZ_CHECK(firmware.file.identification.size() <= 10 && firmware.file.checksum.size() <= 4);
        checkList(firmware.file.bootBlock);
        checkList(firmware.file.functionImage);
        checkList(firmware.file.romCorrection);
    }
    return 0;
}
