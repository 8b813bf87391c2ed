// The Load Voice list: which entries a radio is offered, which one its
// reported language selects, and where the voice file is looked for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "service/flash_load.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

TEST(VoiceLanguages, EntriesAndFileNames) {
    EXPECT_EQ(voiceLanguageCount(7), 2);
    EXPECT_EQ(voiceLanguageCount(1), 8);
    EXPECT_EQ(voiceLanguageCount(2), 8);
    // Entry 2 of a type-7 radio (text 10011002) loads "Chinese.hex"; entries 2
    // and 6 share the file.
    EXPECT_EQ(kVoiceLanguages[1].textId, 10011002u);
    EXPECT_STREQ(kVoiceLanguages[1].fileName, "Chinese.hex");
    EXPECT_STREQ(kVoiceLanguages[5].fileName, "Chinese.hex");
    EXPECT_STREQ(kVoiceLanguages[7].fileName, "Dutch.hex");
}

// The radio's current entry selects only within 1..(entries in the list).
TEST(VoiceLanguages, SelectionOfTheRadiosEntry) {
    struct Case {
        int entry, count, selected;
    };
    const Case cases[] = {{1, 8, 0}, {8, 8, 7}, {3, 2, -1}, {2, 2, 1},
                          {0, 8, -1}, {9, 8, -1}, {255, 8, -1}, {-1, 2, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(voiceSelection(c.entry, c.count), c.selected) << c.entry << " of " << c.count;
}

TEST(VoiceLanguages, FileLookupInFolderOrder) {
    const fs::path root = fs::temp_directory_path() / ("dlu_voice_" + std::to_string(::getpid()));
    const fs::path program = root / "bin", share = root / "share" / "dlu310r";
    fs::create_directories(program);
    fs::create_directories(share);
    std::ofstream(share / "French.hex") << ":00000001FF\n";
    std::ofstream(share / "English.hex") << ":00000001FF\n";
    std::ofstream(program / "English.hex") << ":00000001FF\n";
    fs::create_directories(program / "Dutch.hex");  // a folder is no voice file
    const std::vector<fs::path> folders{program, share};

    EXPECT_EQ(findVoiceFile(0, folders), program / "English.hex");
    EXPECT_EQ(findVoiceFile(2, folders), share / "French.hex");
    EXPECT_FALSE(findVoiceFile(7, folders));
    EXPECT_FALSE(findVoiceFile(8, folders));
    EXPECT_FALSE(findVoiceFile(-1, folders));
    const std::string missing = voiceFileMissingText(7, folders);
    EXPECT_NE(missing.find("Dutch.hex"), std::string::npos) << missing;
    EXPECT_NE(missing.find(program.string()), std::string::npos) << missing;
    EXPECT_NE(missing.find(share.string()), std::string::npos) << missing;
    fs::remove_all(root);
}

}  // namespace
}  // namespace dlu
