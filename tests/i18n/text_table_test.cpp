/*
 * Tests CTextTable, which finds a language file by the language name on its first line, reads the
 * entries that listExpectedIds names, and places the help files beside the language file.
 * ListedTable overrides listExpectedIds so a test can expect one or two IDs instead of the whole
 * list. findLanguage must come before load, or switchLanguage does both in one step. A failed load
 * or switch keeps the texts in use. Unknown IDs give kStringNotFound and record an error. The
 * program's own IDs fall back to built-in English wording.
 */
#include "i18n/text_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "i18n/expected_texts.h"
#include "i18n/language_files.h"
#include "lang_files.h"
#include "model/own_texts.h"
#include "test_paths.h"

namespace dlu {
namespace {

using test::completeEntries;
using test::completeFile;
using test::header;
using test::key;

constexpr const char* kCannotRead =
    "Cannot read language file. Please install this software again.";

// A table reading only the IDs a test names.
class ListedTable : public CTextTable {
  public:
    // The folder is set here so findLanguage searches only the test's own temporary folder.
    ListedTable(std::vector<int32_t> ids, const std::filesystem::path& dir) : ids_(std::move(ids)) {
        setSearchDirectories({dir});
    }

  protected:
    // An empty list returns 0, which makes load fail with kTextsNoExpectedIds before any file is
    // opened.
    int listExpectedIds(std::vector<int32_t>& out) override {
        out = ids_;
        return static_cast<int>(out.size());
    }

  private:
    std::vector<int32_t> ids_;
};

class TextTable : public test::TempDir {};

TEST_F(TextTable, LoadsACompleteFile) {
    write("dlu310r_en.lng", completeFile("English", "English (US)"));
    CTextTable table;
    table.setSearchDirectories({dir_});
    // Before findLanguage the table reports "Unknown" and has no texts.
    EXPECT_EQ(table.languageName(), "Unknown");
    EXPECT_EQ(table.text(10001001), kStringNotFound);

    ASSERT_TRUE(table.findLanguage("English"));
    EXPECT_EQ(table.languageName(), "English");
    EXPECT_EQ(table.languageFileName(), "dlu310r_en.lng");
    ASSERT_EQ(table.load(), kTextsLoaded);
    EXPECT_EQ(table.size(), size_t(kExpectedTextCount));
    EXPECT_EQ(table.text(10001001), "English 10001001");
    EXPECT_EQ(table.text(10003056), "English 10003056");
    EXPECT_EQ(table.text(10041006), "English 10041006");
    EXPECT_EQ(table.mainHelpFileName(), "main.chm");
    EXPECT_EQ(table.advancedHelpFileName(), "advanced.chm");
    // Help paths join the language file's folder with the names from header lines three and four.
    EXPECT_EQ(table.mainHelpPath(), dir_ / "main.chm");
    EXPECT_EQ(table.advancedHelpPath(), dir_ / "advanced.chm");
}

// The help file names come from the language file: only a plain name in
// the language file's folder is opened.
TEST(HelpFilePath, TakesPlainFileNamesOnly) {
    const std::filesystem::path dir = "/usr/share/dlu310r";
    // Accepted are plain single names, spaces and a ".." inside a longer name included. Refused
    // are empty, "." and "..", any '/' or '\\', a drive prefix, and a control character such as
    // tab.
    struct Case {
        const char* name;
        const char* path;  // "" when refused
    } cases[] = {
        {"main.chm", "/usr/share/dlu310r/main.chm"},
        {"DLU310R Help.htm", "/usr/share/dlu310r/DLU310R Help.htm"},
        {"..hidden.htm", "/usr/share/dlu310r/..hidden.htm"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"/etc/passwd", ""},
        {"../../etc/passwd", ""},
        {"sub/main.chm", ""},
        {"..\\..\\main.chm", ""},
        {"C:\\help\\main.chm", ""},
        {"main\tx.chm", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpFilePath(dir, c.name), std::filesystem::path(c.path)) << c.name;
    // A 256-character name is refused, and so is one holding a NUL byte. That string is built with
    // an explicit length so the byte survives.
    EXPECT_EQ(helpFilePath(dir, std::string(256, 'a')), std::filesystem::path());
    EXPECT_EQ(helpFilePath(dir, std::string("a\0b", 3)), std::filesystem::path());
}

TEST_F(TextTable, AHelpFileNamedOutsideItsFolderOpensNothing) {
    // Header names that point outside the folder do not stop the load. The name is kept as
    // written, and only the resolved path is empty.
    std::string content = "English\nEnglish\n/etc/passwd\n../advanced.chm\n";
    content += completeEntries("English");
    write("dlu310r_en.lng", content);
    CTextTable table;
    table.setSearchDirectories({dir_});
    ASSERT_TRUE(table.findLanguage("English"));
    ASSERT_EQ(table.load(), kTextsLoaded);
    EXPECT_EQ(table.mainHelpFileName(), "/etc/passwd");
    EXPECT_EQ(table.mainHelpPath(), std::filesystem::path());
    EXPECT_EQ(table.advancedHelpPath(), std::filesystem::path());
}

// Entries must come in the order expectedTextIds gives. A file sorted by plain ID fails as
// truncated, with the generic cannot-read message.
TEST_F(TextTable, EntriesInPlainAscendingOrderFail) {
    std::vector<int32_t> ids = expectedTextIds();
    std::sort(ids.begin(), ids.end());
    std::string content = header("English", "English");
    for (int32_t id : ids) content += key(id) + "\nx\n";
    write("dlu310r_en.lng", content);
    CTextTable table;
    table.setSearchDirectories({dir_});
    ASSERT_TRUE(table.findLanguage("English"));
    EXPECT_EQ(table.load(), kTextsFileTruncated);
    EXPECT_EQ(table.lastError(), kCannotRead);
}

TEST_F(TextTable, OnlyExactKeyLinesAreKeys) {
    // A key line must be exactly "^#" plus eight digits. A space or tab around it, nine digits, a
    // shorter number or a missing caret all leave the one expected entry unfound, reported as
    // truncated.
    const struct {
        const char* keyLine;
        int status;
    } cases[] = {
        {"^#10001001", kTextsLoaded},         {"^#10001001 ", kTextsFileTruncated},
        {" ^#10001001", kTextsFileTruncated}, {"^#1001001", kTextsFileTruncated},
        {"^#1001", kTextsFileTruncated},      {"^#010001001", kTextsFileTruncated},
        {"#10001001", kTextsFileTruncated},   {"^#10001001\t", kTextsFileTruncated},
    };
    for (const auto& c : cases) {
        write("dlu310r_en.lng", header("English", "E") + c.keyLine + "\nText\n");
        ListedTable table({10001001}, dir_);
        ASSERT_TRUE(table.findLanguage("English"));
        EXPECT_EQ(table.load(), c.status) << '"' << c.keyLine << '"';
    }
}

TEST_F(TextTable, TextLinesTakeEscapesAndAnyContent) {
    // Only \n and \t become control characters, and other backslash pairs stay as written. An
    // empty line is a valid text, and the line right after a key is its text even when it looks
    // like a key.
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"A\\nB", "A\nB"},
        {"a\\tb\\nc", "a\tb\nc"},
        {"\\n\\n", "\n\n"},
        {"back\\slash \\r stays", "back\\slash \\r stays"},
        {"", ""},
        {"^#10001002", "^#10001002"},  // a key line right after a key is that key's text
    };
    for (const auto& c : cases) {
        write("dlu310r_en.lng", header("English", "E") + key(10001001) + "\n" + c.line + "\n" +
                                    key(10001002) + "\nsecond\n");
        ListedTable table({10001001, 10001002}, dir_);
        ASSERT_TRUE(table.findLanguage("English"));
        ASSERT_EQ(table.load(), kTextsLoaded) << c.line;
        EXPECT_EQ(table.text(10001001), c.text) << c.line;
        EXPECT_EQ(table.text(10001002), "second") << c.line;
    }
}

TEST_F(TextTable, SkipsOtherLinesAndReadsCrLf) {
    // CRLF line ends are accepted and the last line may lack one. Comments, blank lines and an
    // unexpected key with its text are skipped. When a key repeats, the first text wins, and the
    // unexpected 10099999 is not stored.
    write("dlu310r_en.lng",
          "English\r\nEnglish\r\nhelp.chm\r\nadv.chm\r\n; comment\r\n\r\n^#10099999\r\nextra\r\n" +
              key(10001001) + "\r\nfirst\r\n" + key(10001001) + "\r\nrepeated later\r\n" +
              key(10001002) + "\r\nsecond");  // no line end after the last line
    ListedTable table({10001001, 10001002}, dir_);
    ASSERT_TRUE(table.findLanguage("English"));
    ASSERT_EQ(table.load(), kTextsLoaded);
    EXPECT_EQ(table.text(10001001), "first");
    EXPECT_EQ(table.text(10001002), "second");
    EXPECT_EQ(table.mainHelpFileName(), "help.chm");
    EXPECT_FALSE(table.contains(10099999));
}

TEST_F(TextTable, ReportsEachFailure) {
    const std::string installAgain = "\nPlease install this software again";
    {
        ListedTable table({}, dir_);  // an empty expected list
        EXPECT_EQ(table.load(), kTextsNoExpectedIds);
        EXPECT_EQ(table.lastError(), kCannotRead);
    }
    {
        ListedTable table({10001001}, dir_);  // no file at all
        EXPECT_FALSE(table.findLanguage("English"));
        // With no file, the error is the system's message for ENOENT plus the reinstall line. load
        // then gives kTextsCannotOpen with the same message.
        EXPECT_EQ(table.lastError(), std::string(std::strerror(ENOENT)) + installAgain);
        EXPECT_EQ(table.languageName(), "Unknown");
        EXPECT_EQ(table.load(), kTextsCannotOpen);
        EXPECT_EQ(table.lastError(), std::string(std::strerror(ENOENT)) + installAgain);
    }
    {
        write("dlu310r_fr.lng", header("Francais", "F") + key(10001001) + "\nx\n");
        ListedTable table({10001001}, dir_);
        EXPECT_FALSE(table.findLanguage("English"));
        EXPECT_FALSE(table.findLanguage("francais"));  // exact comparison
        EXPECT_TRUE(table.findLanguage("Francais"));
    }
    {
        // Entries start before the four header lines are over: the first key
        // is swallowed as a help file name.
        write("dlu310r_en.lng", "English\n" + key(10001001) + "\nText\n");
        ListedTable table({10001001}, dir_);
        ASSERT_TRUE(table.findLanguage("English"));
        EXPECT_EQ(table.load(), kTextsFileTruncated);
        EXPECT_EQ(table.lastError(), kCannotRead);
    }
    {
        // A key as the last line, its text missing.
        write("dlu310r_en.lng", header("English", "E") + key(10001001) + "\n");
        ListedTable table({10001001}, dir_);
        ASSERT_TRUE(table.findLanguage("English"));
        // A key without its text line counts as truncated, not as an empty text.
        EXPECT_EQ(table.load(), kTextsFileTruncated);
    }
}

TEST_F(TextTable, MissingIdsAreNeverFatal) {
    write("dlu310r_en.lng", header("English", "E") + key(10001001) + "\nOK\n");
    ListedTable table({10001001}, dir_);
    ASSERT_TRUE(table.findLanguage("English"));
    ASSERT_EQ(table.load(), kTextsLoaded);
    // A miss records "Unable to find ID <id>" in lastError but leaves the loaded table usable.
    EXPECT_EQ(table.text(10099999), kStringNotFound);
    EXPECT_EQ(table.lastError(), "Unable to find ID 10099999");
    EXPECT_EQ(table.text(10001001), "OK");
    EXPECT_EQ(table.lastError(), "Unable to find ID 10099999");  // a hit leaves it
}

TEST_F(TextTable, FindTakesTheFirstFileInListingOrder) {
    // Within a folder the first name in sorted order wins: aa over bb for English, and share's ab
    // over cc for Deutsch.
    write("dlu310r_bb.lng", header("English", "B") + key(10001001) + "\nfrom bb\n");
    write("dlu310r_aa.lng", header("English", "A") + key(10001001) + "\nfrom aa\n");
    write("dlu310r_cc.lng", header("Deutsch", "D") + key(10001001) + "\nfrom cc\n", "share");
    write("dlu310r_ab.lng", header("Deutsch", "D") + key(10001001) + "\nfrom share ab\n", "share");
    // Not language files: wrong length, or a folder.
    write("dlu310r_e.lng", header("Latin", "L"));
    write("dlu310r_eng.lng", header("Latin", "L"));
    std::filesystem::create_directories(dir_ / "dlu310r_zz.lng");

    ListedTable table({10001001}, dir_);
    // Replaces the single folder the constructor set, so both folders are searched.
    table.setSearchDirectories({dir_, dir_ / "share"});
    ASSERT_TRUE(table.findLanguage("English"));
    EXPECT_EQ(table.languageFileName(), "dlu310r_aa.lng");
    ASSERT_EQ(table.load(), kTextsLoaded);
    EXPECT_EQ(table.text(10001001), "from aa");

    ASSERT_TRUE(table.findLanguage("Deutsch"));
    EXPECT_EQ(table.languageFileName(), "dlu310r_ab.lng");
    EXPECT_EQ(table.languageDirectory(), dir_ / "share");
    ASSERT_EQ(table.load(), kTextsLoaded);
    EXPECT_EQ(table.text(10001001), "from share ab");
    // The help path follows the folder where the language file was found, not the first search
    // folder.
    EXPECT_EQ(table.mainHelpPath(), dir_ / "share" / "main.chm");
    EXPECT_FALSE(table.findLanguage("Latin"));
}

TEST_F(TextTable, DataFolderBesideTheProgramIsSearched) {
    write("dlu310r_en.lng", completeFile("English", "English"), "share/dlu310r");
    std::filesystem::create_directories(dir_ / "bin");
    // Given the program's folder, the table also looks in ../share/dlu310r beside it. The reported
    // folder is lexically normalised, so "bin/.." disappears.
    CTextTable table(dir_ / "bin");
    ASSERT_TRUE(table.findLanguage("English"));
    EXPECT_EQ(table.load(), kTextsLoaded);
    EXPECT_EQ(table.languageDirectory(), (dir_ / "share" / "dlu310r").lexically_normal());
}

// A load that fails keeps the texts, help files and language in use.
TEST_F(TextTable, FailedLoadKeepsTheTextsInUse) {
    write("dlu310r_en.lng",
          header("English", "E") + key(10001001) + "\none\n" + key(10001002) + "\ntwo\n");
    ListedTable table({10001001, 10001002}, dir_);
    ASSERT_TRUE(table.findLanguage("English"));
    ASSERT_EQ(table.load(), kTextsLoaded);

    // The rewritten file lacks 10001002, so this load fails and the texts and help names from the
    // first load remain.
    write("dlu310r_en.lng", "English\nE\nnew.chm\nnew2.chm\n" + key(10001001) + "\nNEW\n");
    EXPECT_EQ(table.load(), kTextsFileTruncated);
    EXPECT_EQ(table.text(10001001), "one");
    EXPECT_EQ(table.text(10001002), "two");
    EXPECT_EQ(table.mainHelpFileName(), "main.chm");

    write("dlu310r_de.lng", "Deutsch\nD\nde.chm\nde2.chm\n" + key(10001001) + "\nEINS\n");
    // An incomplete file and a missing one both leave the language name, file name and texts as
    // they were.
    EXPECT_EQ(table.switchLanguage("Deutsch"), kTextsFileTruncated);
    EXPECT_EQ(table.switchLanguage("Klingon"), kTextsNoLanguageFile);
    EXPECT_EQ(table.languageName(), "English");
    EXPECT_EQ(table.languageFileName(), "dlu310r_en.lng");
    EXPECT_EQ(table.text(10001001), "one");
    EXPECT_EQ(table.lastError().find("Please install this software again") != std::string::npos,
              true);
}

TEST_F(TextTable, ServesTheProgramWideLookups) {
    write("dlu310r_en.lng", header("English", "E") + key(10001001) + "\nOK\n");
    ListedTable table({10001001}, dir_);
    ASSERT_EQ(table.switchLanguage("English"), kTextsLoaded);
    // This table now answers tx(). Clearing the source afterwards keeps later tests from reaching
    // this local table once it is gone.
    table.installAsProgramTexts();
    EXPECT_EQ(tx(10001001), "OK");
    EXPECT_EQ(tx(10001002), kStringNotFound);
    setTextSource(nullptr);
}

// The program's own texts need no entry: they are shown in English unless
// the language file carries them after its expected entries.
TEST_F(TextTable, OwnTextsComeFromTheFileOrTheirEnglishWording) {
    write("dlu310r_en.lng", header("English", "E") + key(10001001) + "\nOK\n");
    // After its expected entry the German file carries an own ID, which is read, and 10001002,
    // which is not expected and is ignored.
    write("dlu310r_de.lng", header("Deutsch", "D") + key(10001001) + "\nOK\n" +
                                key(kOwnImportCounts) + "\nZeilen: <<x>>, <<y>>\n" + key(10001002) +
                                "\nnot expected\n");
    ListedTable table({10001001}, dir_);
    ASSERT_EQ(table.switchLanguage("English"), kTextsLoaded);
    EXPECT_EQ(table.text(kOwnImportCounts), "Rows imported: <<x>>, rows skipped: <<y>>.");
    EXPECT_EQ(table.text(kOwnIncorrectFileType), "Incorrect file type.");
    // 19009999 lies in the own-text range scanned below, but has no built-in wording.
    EXPECT_EQ(table.text(19009999), kStringNotFound);  // in the range, but no text of ours

    ASSERT_EQ(table.switchLanguage("Deutsch"), kTextsLoaded);
    EXPECT_EQ(table.text(kOwnImportCounts), "Zeilen: <<x>>, <<y>>");
    EXPECT_EQ(table.text(kOwnIncorrectFileType), "Incorrect file type.");
    EXPECT_EQ(table.text(10001002), kStringNotFound);  // only own IDs are taken after the list
}

TEST(ShippedLanguage, EnglishFileIsComplete) {
    std::filesystem::path file = dlu::test::binDir() + "/dlu310r_en.lng";
    // The copy beside the built binaries is preferred, with the source tree's data folder as the
    // fallback.
    if (!std::filesystem::exists(file)) file = dlu::test::sourceDir() + "/data/dlu310r_en.lng";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;

    CTextTable table;
    table.setSearchDirectories({file.parent_path()});
    ASSERT_TRUE(table.findLanguage("English")) << table.lastError();
    ASSERT_EQ(table.load(), kTextsLoaded) << table.lastError();
    // After the expected entries the file carries program texts of its own,
    // in the same words the program uses where a file lacks them.
    size_t own = 0;
    // Every own ID the file carries must read exactly like the built-in wording. Counting them
    // lets the size check prove the remaining entries are exactly the expected ones.
    for (uint32_t id = 19000000; id < 20000000; ++id) {
        if (!table.contains(id)) continue;
        ++own;
        EXPECT_EQ(table.text(id), ownText(id)) << id;
    }
    EXPECT_EQ(table.size() - own, size_t(kExpectedTextCount));
    for (int32_t id : expectedTextIds())
        EXPECT_NE(table.text(static_cast<uint32_t>(id)), kStringNotFound) << id;
    EXPECT_EQ(table.mainHelpFileName(), "dlu310r_en_help.html");
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

TEST(LanguageFileName, TwoCharacterCodeOnly) {
    const struct {
        const char* name;
        bool matches;
    } cases[] = {
        {"dlu310r_en.lng", true},   {"DLU310R_DE.LNG", true},   {"dlu310r__-.lng", true},
        {"dlu310r_e.lng", false},   {"dlu310r_eng.lng", false}, {"xdlu310r_en.lng", false},
        {"dlu310r_en.lngx", false}, {"dlu310r_en.txt", false},  {"dlu310_en.lng", false},
    };
    // Accepted names are "dlu310r_" plus exactly two characters plus ".lng", in any letter case,
    // the two characters being anything, '_' and '-' included. A longer or shorter code, a prefix
    // or a different ending fails.
    for (const auto& c : cases) EXPECT_EQ(isLanguageFileName(c.name), c.matches) << c.name;
}

}  // namespace
}  // namespace dlu
