// dlu310r-cli hex-info: the flash plan of a file, and the refusal of a
// damaged one with its line, without a port.

#include <gtest/gtest.h>

#include <fstream>

#include "cli_fixture.h"

namespace dlu {
namespace {

// Fixture that adds a helper for writing test files.
class CliHexInfoTest : public test::CliFixture {
  protected:
    std::string write(const std::string& name, const std::string& text) const {
        // Written in binary mode so every \n reaches the file as it stands; the full path is
        // returned for the command line.
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
};

// A small firmware file with all three sections. Its ROM correction block has only an end record,
// so the plan reports 0 records and "none".
const char* kFirmware =
    "%FIRMWARE=4C4D\n"
    "%CHECKSUM=0000\n"
    "%START_BOOT_BLOCK\n"
    ":0400100001020304E2\n"
    ":00000001FF\n"
    "%FUNCTION_IMAGE\n"
    ":0400000001020304F2\n"
    ":00000001FF\n"
    "%START_ROM_CORRECTION_BLOCK\n"
    ":00000001FF\n";

TEST_F(CliHexInfoTest, FirmwarePlan) {
    const test::CliRun r = run("hex-info " + write("fw.hex", kFirmware));
    EXPECT_EQ(r.status, 0) << r.err;
    // The whole stdout is compared. Total records is 1 + 1 + 0 = 2.
    EXPECT_EQ(r.out,
              "file: firmware\n"
              "identification: 4C4D (LM)\n"
              "checksum: 0000\n"
              "boot block: 1 record, 4 bytes, 0BB010..0BB013\n"
              "function image: 1 record, 4 bytes, 000000..000003\n"
              "ROM correction block: 0 records, 0 bytes, none\n"
              "total records: 2\n");
}

TEST_F(CliHexInfoTest, RomDataPlanWithRegions) {
    const std::string rom = ":02000002C0003C\n:0400000001020304F2\n:0400070001020304EB\n:00000001FF\n";
    const test::CliRun r = run("hex-info " + write("rom.hex", rom));
    EXPECT_EQ(r.status, 0) << r.err;
    // Both data records count as one record of 12 bytes, 0C0000..0C000B. That record lies inside
    // the ROM data region and outside the voice region.
    EXPECT_EQ(r.out,
              "file: HEX records (ROM data or voice)\n"
              "records: 1 record, 12 bytes, 0C0000..0C000B\n"
              "ROM data region 0C0000..0EFFFF: all records inside\n"
              "voice region 010000..013FFF: 1 record outside\n");
}

TEST_F(CliHexInfoTest, RefusedFilesNameLineAndReason) {
    std::string damaged = kFirmware;
    damaged.replace(damaged.find(":0400000001020304F2"), 19, ":0400000001020304F3");
    struct Case {
        std::string file;
        std::string err;
    } cases[] = {
        {write("bad.hex", damaged),
         "refused: line 7: checksum 0xF3 is wrong, the record's bytes need 0xF2\n"},
        {write("open.hex", ":0400000001020304F2\n"),
         "refused: line 1: the file ends before the end record :00000001FF of the file\n"},
        {path("missing.hex"), "missing.hex: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const test::CliRun r = run("hex-info " + c.file);
        // Every refusal gives status 1, prints nothing on stdout, and ends stderr with its reason.
        // A missing file ends with the operating system's error text.
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(r.err.ends_with(c.err)) << r.err;
    }
    // With no file given, the result is the usage status.
    EXPECT_EQ(run("hex-info").status, 2);
}

}  // namespace
}  // namespace dlu
