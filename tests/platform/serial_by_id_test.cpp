/*
 * Checks how a folder of serial-port symlinks is read. serialLinks turns each symlink into its
 * stable path, target device, description and serial number. stableSerialName maps a device or
 * link path back to that stable path. serialLinkFolder picks the folder from an environment
 * variable or falls back to the default. The fixture gives each test its own fresh temporary
 * folder, so links made in one test never reach another.
 */
#include "platform/posix/serial_by_id.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace dlu {
namespace {

namespace fs = std::filesystem;

class SerialByIdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "dlu-by-id-XXXXXX").string();
        // mkdtemp creates the folder and replaces the trailing XXXXXX in the buffer in place, so
        // each run gets a distinct name.
        dir_ = ::mkdtemp(templ.data());
    }
    // Removes the folder together with every link, file and subfolder the test made in it.
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SerialByIdTest, LinksMapToTheirDevicesWithNameAndSerial) {
    // udev writes relative targets ("../../ttyUSB1"); absolute ones are taken as they are.
    fs::create_directories(dir_ / "serial" / "by-id");
    const fs::path byId = dir_ / "serial" / "by-id";
    // This target is resolved against the link's own folder, so it lands at dir_/ttyUSB1, the
    // device the third row expects.
    fs::create_symlink("../../ttyUSB1", byId / "usb-Prolific_Technology_Inc._USB-Serial_Controller_D_BXCDb11B917-if00-port0");
    fs::create_symlink("/dev/ttyUSB0", byId / "usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0");
    fs::create_symlink("/dev/ttyACM0", byId / "usb-1a86_USB_Single_Serial_5434-if00");
    std::ofstream(byId / "notes.txt") << "not a link";
    fs::create_directory(byId / "folder");

    // The text file and the subfolder are skipped. The three links come back ordered by name:
    // "usb-1a86" first, then "usb-FTDI", then "usb-Prolific".
    const std::vector<SerialLink> links = serialLinks(byId);
    ASSERT_EQ(links.size(), 3u);
    struct Row {
        const char* name;
        std::string device;
        const char* description;
        const char* serial;
    };
    // The description is the text between "usb-" and the last underscore, with its underscores
    // turned into spaces. The serial is the part after that underscore, up to "-if".
    const Row rows[] = {
        {"usb-1a86_USB_Single_Serial_5434-if00", "/dev/ttyACM0", "1a86 USB Single Serial", "5434"},
        {"usb-FTDI_FT232R_USB_UART_A10KXYZ-if00-port0", "/dev/ttyUSB0", "FTDI FT232R USB UART",
         "A10KXYZ"},
        {"usb-Prolific_Technology_Inc._USB-Serial_Controller_D_BXCDb11B917-if00-port0",
         (dir_ / "ttyUSB1").string(), "Prolific Technology Inc. USB-Serial Controller D",
         "BXCDb11B917"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(links[i].stableName, (byId / rows[i].name).string());
        EXPECT_EQ(links[i].device, rows[i].device);
        EXPECT_EQ(links[i].description, rows[i].description);
        EXPECT_EQ(links[i].serialNumber, rows[i].serial);
    }

    // A known device maps to its link, a link path maps to itself, and an unknown device gives an
    // empty string.
    EXPECT_EQ(stableSerialName(links, "/dev/ttyUSB0"), (byId / rows[1].name).string());
    EXPECT_EQ(stableSerialName(links, (byId / rows[1].name).string()), (byId / rows[1].name).string());
    EXPECT_EQ(stableSerialName(links, "/dev/ttyS0"), "");
}

TEST_F(SerialByIdTest, MissingFolderHasNoLinks) {
    EXPECT_TRUE(serialLinks(dir_ / "absent").empty());
    // dir_ exists but holds no links yet, so a present but empty folder also yields nothing.
    EXPECT_TRUE(serialLinks(dir_).empty());
}

TEST_F(SerialByIdTest, StandInFolderComesFromTheEnvironment) {
    ::setenv("DLU310R_SERIAL_BY_ID", dir_.c_str(), 1);
    EXPECT_EQ(serialLinkFolder(), dir_);
    ::unsetenv("DLU310R_SERIAL_BY_ID");
    // Once the variable is removed the default folder applies again, and the variable does not
    // leak into later tests in the same process.
    EXPECT_EQ(serialLinkFolder(), fs::path("/dev/serial/by-id"));
}

}  // namespace
}  // namespace dlu
