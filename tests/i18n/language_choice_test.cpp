/*
 * Tests the language chooser against files written into a temporary folder. It covers listing the
 * languages on offer, deciding whether a pick is a real change, switching a CTextTable while
 * keeping the old language on failure, and choosing a language at startup with fallbacks. Complete
 * files come from completeFile. broken() writes a header and one entry, which the table refuses as
 * unreadable.
 */
#include "i18n/language_choice.h"

#include <gtest/gtest.h>

#include "lang_files.h"

namespace dlu {
namespace {

using test::completeFile;
using test::header;

class LanguageChoice : public test::TempDir {
  protected:
    // An incomplete file: header and one entry only.
    std::string broken(const std::string& language) {
        // A single key among the many expected ones, so loading stops short and reports the
        // "Cannot read language file" error.
        return header(language, language) + test::key(10001001) + "\nx\n";
    }
};

TEST_F(LanguageChoice, ListOffersCompleteLanguagesOnce) {
    write("dlu310r_zz.lng", completeFile("Deutsch", "Deutsch (DE)"));
    write("dlu310r_en.lng", completeFile("English", "English (US)"));
    write("dlu310r_ex.lng", completeFile("English", "English copy"));  // same language name
    write("dlu310r_fr.lng", broken("Francais"));                       // incomplete
    write("dlu310r_ja.lng", completeFile("Japanese", "Nihongo"));
    write("dlu310r_jb.lng",
          completeFile("Japanese", "Japanese 2"));  // "Nihongo" is no prefix match
    write("dlu310r_ab.lng", completeFile("Espanol", "Espanol"), "share");

    const std::vector<std::filesystem::path> dirs{dir_, dir_ / "share"};
    // Entries are expected in file-name order across both folders, so share's dlu310r_ab comes
    // first. The broken fr file is left out, and so is dlu310r_ex. dlu310r_jb stays beside
    // dlu310r_ja, although both give the language name "Japanese".
    LanguageList list = fillLanguageList(dirs, "English");
    std::vector<std::string> shown;
    for (const LanguageEntry& e : list.entries) shown.push_back(e.displayName);
    EXPECT_EQ(shown, (std::vector<std::string>{"Espanol", "English (US)", "Nihongo", "Japanese 2",
                                               "Deutsch (DE)"}));
    // selected is the index of the entry whose language name equals the given one. That is index
    // 1, the en file, not ex.
    ASSERT_EQ(list.selected, 1);
    EXPECT_EQ(list.entries[1].fileName, "dlu310r_en.lng");
    EXPECT_EQ(list.entries[1].languageName, "English");

    // Matching is case-sensitive, and a language with only an incomplete file is not listed, so
    // neither call selects anything. -1 means no selection.
    EXPECT_EQ(fillLanguageList(dirs, "english").selected, -1);
    EXPECT_EQ(fillLanguageList(dirs, "Francais").selected, -1);
}

TEST_F(LanguageChoice, OkReportsOnlyARealChange) {
    LanguageList list;
    list.entries = {{"English", "English", "dlu310r_en.lng"},
                    {"Deutsch", "Deutsch", "dlu310r_de.lng"}};
    list.selected = 0;
    // An entry comes back only for a valid index that differs from the current selection. -1, the
    // out-of-range 5 and the already selected 0 all give null.
    EXPECT_EQ(chosenLanguage(list, -1), nullptr);
    EXPECT_EQ(chosenLanguage(list, 0), nullptr);
    EXPECT_EQ(chosenLanguage(list, 5), nullptr);
    ASSERT_NE(chosenLanguage(list, 1), nullptr);
    EXPECT_EQ(chosenLanguage(list, 1)->languageName, "Deutsch");
    list.selected = -1;
    // With nothing selected, any valid index counts as a change.
    EXPECT_NE(chosenLanguage(list, 0), nullptr);
}

TEST_F(LanguageChoice, ChangeKeepsTheOldLanguageOnFailure) {
    write("dlu310r_en.lng", completeFile("English", "English"));
    write("dlu310r_de.lng", completeFile("Deutsch", "Deutsch"));
    write("dlu310r_fr.lng", broken("Francais"));
    CTextTable table;
    table.setSearchDirectories({dir_});
    // English has to be loaded first so the failures below have a language to keep.
    ASSERT_EQ(table.switchLanguage("English"), kTextsLoaded);

    // The broken file is found but fails to load. The result carries the reinstall message, and
    // the table still answers with the English texts.
    LanguageChange bad = applyLanguageChange(table, "Francais");
    EXPECT_FALSE(bad.changed);
    EXPECT_EQ(bad.error, "Cannot read language file. Please install this software again.");
    EXPECT_EQ(table.languageName(), "English");
    EXPECT_EQ(table.text(10001001), "English 10001001");

    // A language with no file at all also leaves English in place.
    EXPECT_FALSE(applyLanguageChange(table, "Klingon").changed);
    EXPECT_EQ(table.languageName(), "English");

    LanguageChange good = applyLanguageChange(table, "Deutsch");
    EXPECT_TRUE(good.changed);
    EXPECT_EQ(table.languageName(), "Deutsch");
    EXPECT_EQ(table.text(10001001), "Deutsch 10001001");
}

TEST_F(LanguageChoice, StartupFallsBackInsteadOfStoppingForGood) {
    // Startup order as the cases expect it: the stored language first, then English, then the
    // first complete file in name order (Deutsch after the broken aa). Startup gives up only when
    // no complete file exists. tellUser marks a fallback the user must be told about.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>>
            files;  // file name, language ("!" = broken)
        std::string stored;
        bool ok;
        bool tellUser;
        std::string loaded;
    } cases[] = {
        {"stored loads",
         {{"dlu310r_en.lng", "English"}, {"dlu310r_de.lng", "Deutsch"}},
         "Deutsch",
         true,
         false,
         "Deutsch"},
        {"stored missing",
         {{"dlu310r_de.lng", "Deutsch"}, {"dlu310r_en.lng", "English"}},
         "Klingon",
         true,
         true,
         "English"},
        {"stored broken",
         {{"dlu310r_de.lng", "!Deutsch"}, {"dlu310r_en.lng", "English"}},
         "Deutsch",
         true,
         true,
         "English"},
        {"no English",
         {{"dlu310r_aa.lng", "!Afrikaans"}, {"dlu310r_de.lng", "Deutsch"}},
         "English",
         true,
         true,
         "Deutsch"},
        {"nothing complete", {{"dlu310r_en.lng", "!English"}}, "English", false, false, ""},
        {"no files", {}, "English", false, false, ""},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, so files from one case cannot satisfy the next.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        for (const auto& [file, language] : c.files) {
            // A leading "!" marks a broken file, and substr(1) strips it to give the language
            // name.
            if (language[0] == '!')
                write(file, broken(language.substr(1)));
            else
                write(file, completeFile(language, language));
        }
        CTextTable table;
        table.setSearchDirectories({dir_});
        StartupLanguage start = loadStartupLanguage(table, c.stored);
        EXPECT_EQ(start.ok, c.ok) << c.name;
        EXPECT_EQ(start.tellUser, c.tellUser) << c.name;
        // exitCode follows ok: 0 when startup can go on, 1 when it cannot. wanted echoes the
        // stored name even after a fallback.
        EXPECT_EQ(start.exitCode, c.ok ? 0 : 1) << c.name;
        EXPECT_EQ(start.wanted, c.stored) << c.name;
        if (c.ok) {
            EXPECT_EQ(table.languageName(), c.loaded) << c.name;
            // The size check proves the language finally in use came from a complete file holding
            // every expected ID.
            EXPECT_EQ(table.size(), size_t(kExpectedTextCount)) << c.name;
        } else {
            EXPECT_NE(start.failure.find("Please install this software again"), std::string::npos)
                << c.name;
        }
        if (c.tellUser) {
            EXPECT_FALSE(start.failure.empty()) << c.name;
        }
    }
}

}  // namespace
}  // namespace dlu
