/*
 * Tests of the application settings helpers. They cover parsing and formatting the last-model
 * identity and the window placement, and choosing the default and starting data folders in a
 * temporary directory tree. They also cover recognising the service word and the desktop
 * command-line words, and building the main title and the transfer status line.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "app/app_settings.h"
#include "model/radio_data.h"

using namespace dlu;

TEST(AppSettings, LastModel) {
    // Byte 6 comes out as 0x30 even though the text gives 00, and formatting writes it back as 30.
    Identity m = parseLastModel(std::string("4D:34:34:30:32:01:00:20"));
    EXPECT_EQ(m[6], 0x30);
    EXPECT_EQ(findModel(m), 0);  // LM-4402 type M
    EXPECT_EQ(formatIdentity(m), "4D:34:34:30:32:01:30:20");
    // Empty, too short, too long, non-hex and three-digit fields all give no model code, yet byte
    // 6 is still 0x30.
    for (const char* bad : {"", "4D:34", "4D:34:34:30:32:01:00:20:00", "4D:34:34:30:32:01:00:ZZ", "4D:34:34:30:32:01:00:120"}) {
        Identity id = parseLastModel(std::string(bad));
        EXPECT_EQ(idModelCode(id), std::string(5, '\0')) << bad;
        EXPECT_EQ(id[6], 0x30);
    }
    // No stored value at all behaves like a malformed one.
    EXPECT_EQ(parseLastModel(std::nullopt)[6], 0x30);
}

TEST(AppSettings, Placement) {
    // A placement needs ten numeric fields: nine fields, or a tenth that is not a number, gives no
    // result.
    EXPECT_FALSE(parsePlacement(std::string("0:1:2:3:4:5:6:7:8")));
    EXPECT_FALSE(parsePlacement(std::string("0:1:2:3:4:5:6:7:8:x")));
    auto p = parsePlacement(std::string("0:1:-1:-1:-1:-1:10:20:810:620"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->right, 810);
    EXPECT_EQ(formatPlacement(*p), "0:1:-1:-1:-1:-1:10:20:810:620");
    // The pairs are (2,2) to 3, (2,0) to 1 and (3,0) to 3.
    EXPECT_EQ(showStateToStore(2, 2), 3);
    EXPECT_EQ(showStateToStore(2, 0), 1);
    EXPECT_EQ(showStateToStore(3, 0), 3);
}

TEST(AppSettings, DefaultDataFolderIsInTheDocumentsElseTheHomeFolder) {
    namespace fs = std::filesystem;
    // The process id keeps concurrent runs from sharing a tree.
    const fs::path root = fs::temp_directory_path() / ("dlu-folders-" + std::to_string(::getpid()));
    const fs::path home = root / "home";
    const fs::path docs = home / "Documents";
    fs::create_directories(home);
    auto inside = [](const fs::path& base) { return (base / "TORVANE" / "DLU310R").string() + "/"; };

    // No documents folder (the name is given, the folder does not exist; or
    // no name at all): the home folder, and no documents folder is made.
    EXPECT_EQ(defaultDataFolder(docs.string(), home.string()), inside(home));
    // The folder named as documents is not created when it is missing; only the folder under home
    // is.
    EXPECT_FALSE(fs::exists(docs));
    EXPECT_EQ(defaultDataFolder("", home.string()), inside(home));
    EXPECT_TRUE(fs::is_directory(home / "TORVANE" / "DLU310R"));

    fs::create_directories(docs);
    // Once the documents folder exists it is preferred, and the program's folder is made inside
    // it.
    EXPECT_EQ(defaultDataFolder(docs.string(), home.string()), inside(docs));
    EXPECT_TRUE(fs::is_directory(docs / "TORVANE" / "DLU310R"));

    // The stored folder while it exists; one that is gone gives the default.
    const std::string kept = (root / "fleet").string() + "/";
    fs::create_directories(kept);
    EXPECT_EQ(startDataFolder(kept, docs.string(), home.string()), kept);
    EXPECT_EQ(startDataFolder((root / "gone/").string(), docs.string(), home.string()), inside(docs));
    // An empty string and a missing value fall back to the default, the same as a folder that is
    // gone.
    EXPECT_EQ(startDataFolder(std::string(), docs.string(), home.string()), inside(docs));
    EXPECT_EQ(startDataFolder(std::nullopt, docs.string(), home.string()), inside(docs));
    // The whole temporary tree is removed so repeated runs start clean.
    fs::remove_all(root);
}

TEST(AppSettings, ServiceArgumentAndTitle) {
    // The service word matches in any case and in any position after the program name.
    EXPECT_TRUE(hasServiceArgument({"dlu310r", "FIRM"}));
    EXPECT_TRUE(hasServiceArgument({"dlu310r", "x.dat", "firm"}));
    // The service word alone counts as the program name, not as an argument; a longer word such as
    // "firmware" does not match.
    EXPECT_FALSE(hasServiceArgument({"firm"}));
    EXPECT_FALSE(hasServiceArgument({"dlu310r", "firmware"}));

    CRadioData d;
    d.newImage(modelEntry(6).identity(), 1, false);  // LM-4402HV (K)
    // The file first with the modified mark's place, then the program and model.
    EXPECT_EQ(mainTitle(d, "truck12.dat"), "truck12.dat[*] - DLU-310R [LM-4402HV  : K <10001020>: 136-174 MHz]");
}

// The desktop program's words: "firm", one data file, --version, --help.
TEST(AppSettings, DesktopCommandLineWords) {
    struct Case {
        std::vector<std::string> args;
        bool version, help, service;
        std::string file, error;
    };
    // Each case gives the arguments and the expected flags, file and error text.
    const Case cases[] = {
        {{"dlu310r"}, false, false, false, "", ""},
        {{"dlu310r", "/home/u/truck12.dat"}, false, false, false, "/home/u/truck12.dat", ""},
        {{"dlu310r", "FIRM", "a.dat"}, false, false, true, "a.dat", ""},
        {{"dlu310r", "a.dat", "Firm"}, false, false, true, "a.dat", ""},
        {{"dlu310r", "--version"}, true, false, false, "", ""},
        {{"dlu310r", "-h"}, false, true, false, "", ""},
        {{"dlu310r", "--help", "firm"}, false, true, true, "", ""},
        {{"dlu310r", "--", "-odd.dat"}, false, false, false, "-odd.dat", ""},
        {{"dlu310r", "--verbose"}, false, false, false, "", "unknown option --verbose"},
        {{"dlu310r", "a.dat", "b.dat"}, false, false, false, "a.dat",
         "only one data file can be opened: b.dat"},
    };
    for (const Case& c : cases) {
        // The last argument names the case in any failure output.
        SCOPED_TRACE(c.args.back());
        const DesktopCommandLine line = parseDesktopCommandLine(c.args);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.serviceFlag, c.service);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(AppSettings, TransferStatusNamesTheRadioAndTheTime) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    // Months count from 0, so 4 prints as 05; the year is stored as an offset from 1900.
    when.tm_mon = 4;
    when.tm_mday = 4;
    when.tm_hour = 14;
    when.tm_min = 3;
    when.tm_sec = 7;
    // Texts: 10003045 Read, 10003046 Write, 10001034 Model Name, 10001036 Serial Number.
    EXPECT_EQ(transferStatusText(0, "LM-4402 (V)", "SN-4711", when),
              "<10003045> 2026-05-04 14:03:07   <10001034>: LM-4402 (V)   <10001036>: SN-4711");
    // A radio that gave no serial block: only what is known.
    EXPECT_EQ(transferStatusText(1, "LM-5502U (K)", "", when),
              "<10003046> 2026-05-04 14:03:07   <10001034>: LM-5502U (K)");
}
