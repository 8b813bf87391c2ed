#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_settings.h"
#include "model/radio_data.h"

using namespace dlu;

TEST(AppSettings, LastModel) {
    Identity m = parseLastModel(std::string("4D:34:34:30:32:01:00:20"));
    EXPECT_EQ(m[6], 0x30);
    EXPECT_EQ(findModel(m), 0);  // LM-4402 type M
    EXPECT_EQ(formatIdentity(m), "4D:34:34:30:32:01:30:20");
    for (const char* bad : {"", "4D:34", "4D:34:34:30:32:01:00:20:00", "4D:34:34:30:32:01:00:ZZ", "4D:34:34:30:32:01:00:120"}) {
        Identity id = parseLastModel(std::string(bad));
        EXPECT_EQ(idModelCode(id), std::string(5, '\0')) << bad;
        EXPECT_EQ(id[6], 0x30);
    }
    EXPECT_EQ(parseLastModel(std::nullopt)[6], 0x30);
}

TEST(AppSettings, Placement) {
    EXPECT_FALSE(parsePlacement(std::string("0:1:2:3:4:5:6:7:8")));
    EXPECT_FALSE(parsePlacement(std::string("0:1:2:3:4:5:6:7:8:x")));
    auto p = parsePlacement(std::string("0:1:-1:-1:-1:-1:10:20:810:620"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->right, 810);
    EXPECT_EQ(formatPlacement(*p), "0:1:-1:-1:-1:-1:10:20:810:620");
    EXPECT_EQ(showStateToStore(2, 2), 3);
    EXPECT_EQ(showStateToStore(2, 0), 1);
    EXPECT_EQ(showStateToStore(3, 0), 3);
}

TEST(AppSettings, DefaultDataFolderIsCreated) {
    namespace fs = std::filesystem;
    fs::path docs = fs::temp_directory_path() / ("dlu-docs-" + std::to_string(::getpid()));
    fs::create_directories(docs);
    std::string folder = defaultDataFolder(docs.string(), "/nonexistent");
    EXPECT_EQ(folder, (docs / "TORVANE" / "DLU310R").string() + "/");
    EXPECT_TRUE(fs::is_directory(docs / "TORVANE" / "DLU310R"));
    fs::remove_all(docs);
}

TEST(AppSettings, ServiceArgumentAndTitle) {
    EXPECT_TRUE(hasServiceArgument({"dlu310r", "FIRM"}));
    EXPECT_TRUE(hasServiceArgument({"dlu310r", "x.dat", "firm"}));
    EXPECT_FALSE(hasServiceArgument({"firm"}));
    EXPECT_FALSE(hasServiceArgument({"dlu310r", "firmware"}));

    CRadioData d;
    d.newImage(modelEntry(6).identity(), 1, false);  // LM-4402HV (K)
    std::string title = mainTitle(d, "data.dat");
    EXPECT_EQ(title.rfind("DLU-310R [LM-4402HV  : K ", 0), 0u) << title;
    EXPECT_NE(title.find(": 136-174 MHz] ["), std::string::npos);
    EXPECT_EQ(title.substr(title.size() - 11), ": data.dat]");
}
