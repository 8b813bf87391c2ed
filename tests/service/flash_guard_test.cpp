// What guards a flash load before anything is sent: a firmware file's
// identification against the radio's model, and the load log that tells a
// service bench later what went into which radio.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/flash_load_log.h"
#include "service/flash_radio.h"

namespace dlu {
namespace {

std::vector<uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

const Identity kLm4402 = {'M', '4', '4', '0', '2', 0x01, 0x30, ' '};
const Identity kLm5502 = {'M', '5', '5', '0', '2', 0x31, 0x30, ' '};

// The identification is read as text; a model code of the catalogue in it
// names the model. Only a code other than the radio's refuses the file.
TEST(FlashFileIdentification, RefusesOnlyAFileThatNamesAnotherModel) {
    struct Case {
        const char* identification;
        const Identity* radio;
        const char* named;    // "" when it names no model
        const char* refused;  // "" when the file may go on to the confirmation
    };
    const Case cases[] = {
        {"LM01", &kLm4402, "", ""},
        {"", &kLm4402, "", ""},
        {"M5502", &kLm4402, "M5502", "M5502"},
        {"LM4402H", &kLm5502, "M4402", "M4402"},
        {"M4402V2.1", &kLm4402, "M4402", ""},
        {"m5502", &kLm4402, "", ""},        // not a code of the catalogue
        {"M4402M5502", &kLm4402, "", ""},   // both: says nothing about the radio
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identification);
        EXPECT_EQ(identificationModelCode(bytes(c.identification)).value_or(""), c.named);
        EXPECT_EQ(otherModelInFile(bytes(c.identification), *c.radio).value_or(""), c.refused);
    }
    EXPECT_EQ(modelCodeName("M5502"), "LM-5502");
}

TEST(FlashLoadLog, Sha256OfTheFileBytes) {
    const std::string abc = "abc";
    EXPECT_EQ(sha256Hex({reinterpret_cast<const uint8_t*>(abc.data()), abc.size()}),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// One line per load, tab-separated; a field never breaks the line.
TEST(FlashLoadLog, OneLinePerLoadAppendedBesideTheBackups) {
    FlashLoadEntry e;
    e.when.tm_year = 2026 - 1900;
    e.when.tm_mon = 11;
    e.when.tm_mday = 14;
    e.when.tm_hour = 21;
    e.when.tm_min = 30;
    e.when.tm_sec = 5;
    e.port = "/dev/ttyUSB0";
    e.radio = "LM-4402 (M) 4D34343032013020";
    e.file = "fw.hex";
    e.sha256 = "cf11";
    e.result = "Firmware V1.05.00 loaded:\n4 records,\t20 bytes.";
    EXPECT_EQ(flashLoadLogLine(e),
              "2026-12-14 21:30:05\t/dev/ttyUSB0\tLM-4402 (M) 4D34343032013020\t-\tfw.hex\tcf11\t"
              "Firmware V1.05.00 loaded: 4 records, 20 bytes.");

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dlu_loadlog_" + std::to_string(::getpid())) / "backups";
    std::filesystem::remove_all(dir.parent_path());
    ASSERT_TRUE(appendFlashLoadLog(dir.string(), e));
    e.serial = "SIM00000001";
    ASSERT_TRUE(appendFlashLoadLog(dir.string(), e));
    std::ifstream in(dir / "flash-loads.log");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("\tSIM00000001\tfw.hex\t"), std::string::npos) << lines[1];
    std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace dlu
