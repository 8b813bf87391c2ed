#pragma once
// Small HEX files for the flash loader tests, and the flash memory each
// leaves in the simulated radio (worked out by hand from the records).

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace dlu::test::flash {

using Bytes = std::vector<uint8_t>;

constexpr size_t kFlashBytes = 0x100000;

// A firmware file: boot block 11 22 33 44 at 0x1000 (the radio's 0xBC000),
// function image 55 66 77 88 99 AA at 0x0000 (padded with FF FF) and
// 01 02 03 04 at 0x0100, ROM correction CA FE BA BE at 0xC0000 (segment 0xC000).
constexpr const char* kFirmware =
    "%FIRMWARE=4C4D3031\n"
    "%CHECKSUM=1234\n"
    "%START_BOOT_BLOCK\n"
    ":041000001122334442\n"
    ":00000001FF\n"
    "%FUNCTION_IMAGE\n"
    ":040000005566778842\n"
    ":0200040099AAB7\n"
    ":0401000001020304F1\n"
    ":00000001FF\n"
    "%START_ROM_CORRECTION_BLOCK\n"
    ":02000002C0003C\n"
    ":04000000CAFEBABEBC\n"
    ":00000001FF\n";

// ROM data 01..08 at 0xC0000; voice A1 A2 A3 (padded FF) at 0x10000.
constexpr const char* kRomData = ":02000002C0003C\n:080000000102030405060708D4\n:00000001FF\n";
constexpr const char* kVoice = ":020000021000EC\n:03000000A1A2A317\n:00000001FF\n";

// The flash memory a load must leave: erased, with these bytes written.
inline Bytes flashWith(const std::map<uint32_t, Bytes>& written) {
    Bytes flash(kFlashBytes, 0xFF);
    for (const auto& [address, bytes] : written)
        std::copy(bytes.begin(), bytes.end(), flash.begin() + address);
    return flash;
}

inline const std::map<uint32_t, Bytes> kFirmwareBytes = {
    {0xBC000, {0x11, 0x22, 0x33, 0x44}},
    {0x00000, {0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xFF, 0xFF}},
    {0x00100, {0x01, 0x02, 0x03, 0x04}},
    {0xC0000, {0xCA, 0xFE, 0xBA, 0xBE}}};

}  // namespace dlu::test::flash
