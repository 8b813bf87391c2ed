// The shipped German language file and help files, read through the
// program's own loader and compared with the English ones: complete, the
// same placeholders in the same order, accelerators kept, nothing left in
// English but names and units, and every help anchor kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "i18n/language_choice.h"
#include "i18n/language_files.h"
#include "i18n/text_table.h"
#include "model/own_texts.h"
#include "test_paths.h"

namespace dlu {
namespace {

// Shipped files are read from the source tree's data folder, not from the build output.
const std::string kDataDir = dlu::test::sourceDir() + "/data";

// Reads the whole file as bytes; a file that can't be opened gives an empty string, which the help
// test asserts against.
std::string readShipped(const std::string& name) {
    std::ifstream in(kDataDir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The IDs of the key lines of a shipped language file, in file order.
std::vector<uint32_t> keyIds(const std::string& name) {
    std::vector<uint32_t> ids;
    std::ifstream in(kDataDir + "/" + name, std::ios::binary);
    std::string line;
    int number = 0;
    // Lines are counted from 1; the first four are the header (names and help files) and are
    // skipped.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (++number <= 4) continue;
        // A key line is ^# followed by exactly eight digits, ten characters in all.
        if (line.size() == 10 && line.compare(0, 2, "^#") == 0 &&
            line.find_first_not_of("0123456789", 2) == std::string::npos) {
            ids.push_back(static_cast<uint32_t>(std::stoul(line.substr(2))));
            std::getline(in, line);  // its text, never a key
            ++number;
        }
    }
    return ids;
}

// The placeholders of a text in order: <<x>>, <<y>>, <<z>> and printf forms.
std::vector<std::string> placeholders(const std::string& text) {
    // Matches <<x>>-style slots and printf conversions with flags, width, precision and length,
    // such as %-5.2lf or %%; the matches are kept in order, so a translation that reorders them
    // fails.
    static const std::regex pattern(R"(<<[xyz]>>|%[-+ #0]*[0-9]*(\.[0-9]+)?(hh|h|ll|l|z)?[diouxXcsfeEgGp%])");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

size_t lineBreaks(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += (c == '\n');
    return n;
}

// The accelerator letter of a menu or button text ('\0' for none): the
// character after a single '&'.
char accelerator(const std::string& text) {
    // A doubled && is a literal ampersand and is stepped over, and an & followed by a space marks
    // nothing: "Save && &Close" gives C, and "A & B" gives '\0'.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        if (text[i + 1] == ' ') continue;
        return text[i + 1];
    }
    return '\0';
}

// Texts that stay as they are in German: names, units, codes, numbers.
const std::set<std::string> kSameInGerman = {
    "OK", "VHF", "UHF", "COM", "Export.itm", "Block", "Version", "Build", "Copyright (C) Torvane",
    "Information", "&DTMF", "S&endral", "MDC-&1200", "QT/DQT", "VOX", "Zone", "Normal", "BOT", "EOT",
    "BOT (Sendral)", "EOT (Sendral)", "LED", "Monitor", "S", "A", "B", "C", "D", "E", "<B", "C>", "AUX",
    "Sendral: ", "Voting", "MHz", "DQT D023N", "DQT D754I", "QT 67,0 Hz", "QT 151,4 Hz", "QT 210,7 Hz",
    "QT 254,1 Hz", "Minimum", "Maximum", "RX", "TX", "Start", "Balance", "Sendral 1200 bps",
    "Sendral 2400 bps", "MDC-1200", "MSK 1200 bps", "Modulation", "FFSK 2400 bps",
    "Sendral", "ID", "1200 bps", "2400 bps", "4800 bps", "9600 bps", "19200 bps", "GPS", "Standard",
    "Status", "DTMF", "Code", "#", "*", "EEA", "ZVEI1", "CCIR", "ZVEI2", "EIA", "ZVEI3", "System",
    "Service", "Firmware", "Hardware", "h", "min", "Pause [s]", "Phase", "Band", "...", "<<x>>",
    "<<x>> (<<y>>)", "-", "Timer", "Zone <<x>>"};

bool numbersOnly(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool allowedSame(const std::string& text) {
    // Numbered codes and systems are names, not words.
    static const std::regex numbered(R"((Code|System) [0-9]+|[A-D]-[A-D])");
    return kSameInGerman.count(text) || numbersOnly(text) || std::regex_match(text, numbered);
}

class GermanTexts : public ::testing::Test {
  protected:
    // Both tables load once for the suite; their statuses are kept so that each test asserts the
    // load itself.
    static void SetUpTestSuite() {
        english_.setProgramDirectory(kDataDir);
        german_.setProgramDirectory(kDataDir);
        englishStatus_ = english_.switchLanguage("English");
        germanStatus_ = german_.switchLanguage("German");
    }
    static CTextTable english_, german_;
    static int englishStatus_, germanStatus_;
};
CTextTable GermanTexts::english_;
CTextTable GermanTexts::german_;
int GermanTexts::englishStatus_ = 0;
int GermanTexts::germanStatus_ = 0;

TEST_F(GermanTexts, LoadsThroughTheProgramsLoaderWithItsHelpFiles) {
    ASSERT_EQ(englishStatus_, kTextsLoaded);
    ASSERT_EQ(germanStatus_, kTextsLoaded);
    EXPECT_EQ(german_.languageName(), "German");
    const std::string file = readShipped("dlu310r_de.lng");
    // The file's first two lines, up to the second newline, are the language's name and its
    // display name.
    EXPECT_EQ(file.substr(0, file.find('\n', file.find('\n') + 1)), "German\nDeutsch");
    // The help file names follow those two lines in the header.
    EXPECT_NE(file.find("\ndlu310r_de_help.html\ndlu310r_de_advanced.html\n"), std::string::npos);
    EXPECT_EQ(german_.text(10003001), "&Datei");
    EXPECT_EQ(german_.text(10006003), "Kanalinformationen");
}

TEST_F(GermanTexts, CarriesEveryIdOfTheEnglishFile) {
    ASSERT_EQ(germanStatus_, kTextsLoaded);
    const std::vector<uint32_t> ids = keyIds("dlu310r_en.lng");
    // Requiring more than 1400 key lines catches a file that reads short.
    ASSERT_GT(ids.size(), 1400u);
    for (uint32_t id : ids) {
        EXPECT_TRUE(english_.contains(id)) << id;
        EXPECT_TRUE(german_.contains(id)) << "missing in German: " << id;
    }
}

TEST_F(GermanTexts, KeepsPlaceholdersLineBreaksAndAccelerators) {
    ASSERT_EQ(germanStatus_, kTextsLoaded);
    for (uint32_t id : keyIds("dlu310r_en.lng")) {
        const std::string en = english_.text(id), de = german_.text(id);
        EXPECT_EQ(placeholders(de), placeholders(en)) << id << ": " << de;
        EXPECT_EQ(lineBreaks(de), lineBreaks(en)) << id << ": " << de;
        if (accelerator(en) != '\0') {
            const char letter = accelerator(de);
            EXPECT_NE(letter, '\0') << id << ": " << de;
            // The German accelerator may also be a non-ASCII letter, accepted as a byte of 0xC0 or
            // above.
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(letter)) ||
                        (static_cast<unsigned char>(letter) >= 0xC0))
                << id << ": " << de;
        }
        // A tab parts a menu text from its shortcut, which stays as it is.
        if (const size_t tab = en.find('\t'); tab != std::string::npos) {
            ASSERT_NE(de.find('\t'), std::string::npos) << id;
            EXPECT_EQ(de.substr(de.find('\t')), en.substr(tab)) << id;
        }
    }
}

TEST_F(GermanTexts, OwnTextsItCarriesBeyondTheEnglishFileKeepTheirPlaceholders) {
    ASSERT_EQ(germanStatus_, kTextsLoaded);
    const std::vector<uint32_t> englishIds = keyIds("dlu310r_en.lng");
    const std::set<uint32_t> inEnglishFile(englishIds.begin(), englishIds.end());
    int checked = 0;
    // IDs the German file carries beyond the English file must be the program's own texts, and
    // ownText stands in as the English side.
    for (uint32_t id : keyIds("dlu310r_de.lng")) {
        if (inEnglishFile.count(id)) continue;
        ASSERT_TRUE(isOwnTextId(id)) << "not a text of the program: " << id;
        const std::string en(ownText(id)), de = german_.text(id);
        ASSERT_FALSE(en.empty()) << "no such own text: " << id;
        EXPECT_EQ(placeholders(de), placeholders(en)) << id << ": " << de;
        EXPECT_EQ(lineBreaks(de), lineBreaks(en)) << id << ": " << de;
        // Here only the presence of an accelerator has to agree.
        EXPECT_EQ(accelerator(de) != '\0', accelerator(en) != '\0') << id << ": " << de;
        if (!allowedSame(en)) {
            EXPECT_NE(de, en) << "left in English: " << id;
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST_F(GermanTexts, NothingIsLeftInEnglishButNamesAndUnits) {
    ASSERT_EQ(germanStatus_, kTextsLoaded);
    for (uint32_t id : keyIds("dlu310r_en.lng")) {
        const std::string en = english_.text(id), de = german_.text(id);
        // An identical text passes only when allowedSame accepts it.
        if (de == en) {
            EXPECT_TRUE(allowedSame(en)) << "left in English: " << id << " \"" << en << "\"";
        }
    }
}

TEST_F(GermanTexts, EachIdOnceAndInTheLoadersOrder) {
    const std::vector<uint32_t> ids = keyIds("dlu310r_de.lng");
    EXPECT_EQ(std::set<uint32_t>(ids.begin(), ids.end()).size(), ids.size());
    // The entries the English file carries come first, in its order.
    const std::vector<uint32_t> english = keyIds("dlu310r_en.lng");
    ASSERT_GE(ids.size(), english.size());
    // std::equal runs over the English length: the German file starts with the English IDs in the
    // same order, and anything extra comes after them.
    EXPECT_TRUE(std::equal(english.begin(), english.end(), ids.begin()));
}

TEST_F(GermanTexts, TheLanguageDialogListsDeutsch) {
    const LanguageList list = fillLanguageList({kDataDir}, "English");
    std::vector<std::string> shown;
    for (const LanguageEntry& e : list.entries) shown.push_back(e.displayName + "/" + e.languageName);
    // The list shows exactly the two shipped languages, German first, each as display
    // name/language name.
    EXPECT_EQ(shown, (std::vector<std::string>{"Deutsch/German", "English/English"}));
}

std::vector<std::string> anchors(const std::string& html) {
    // Captures the name of each <a name="..."> anchor in file order.
    static const std::regex pattern(R"re(<a name="([^"]*)")re");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), pattern); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

TEST(GermanHelp, KeepsEveryAnchorOfTheEnglishHelpFiles) {
    for (const auto& [en, de] : {std::pair<std::string, std::string>{"dlu310r_en_help.html", "dlu310r_de_help.html"},
                                 {"dlu310r_en_advanced.html", "dlu310r_de_advanced.html"}}) {
        const std::string english = readShipped(en), german = readShipped(de);
        ASSERT_FALSE(german.empty()) << de;
        const std::vector<std::string> a = anchors(english);
        EXPECT_GT(a.size(), 1u) << en;
        // The German anchors must form the same list, in the same order.
        EXPECT_EQ(anchors(german), a) << de;
        EXPECT_NE(german.find("<html lang=\"de\">"), std::string::npos) << de;
    }
    EXPECT_NE(readShipped("dlu310r_de_help.html").find("</a>Kanalinformationen</h2>"), std::string::npos);
}

// The keys of a field descriptions file, in order.
std::vector<std::string> descriptionKeys(const std::string& name) {
    std::vector<std::string> keys;
    std::ifstream in(kDataDir + "/" + name, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Empty lines, # comments and [section] lines carry no key; a key is the text before the
        // first " = ".
        if (line.empty() || line[0] == '#' || line[0] == '[') continue;
        if (const size_t eq = line.find(" = "); eq != std::string::npos) keys.push_back(line.substr(0, eq));
    }
    return keys;
}

// The German field descriptions name only fields the
// English file describes, each once, so that no description goes astray.
TEST(GermanHelp, FieldDescriptionsUseTheEnglishKeys) {
    const std::vector<std::string> english = descriptionKeys("dlu310r_en_help.txt");
    const std::vector<std::string> german = descriptionKeys("dlu310r_de_help.txt");
    const std::set<std::string> known(english.begin(), english.end());
    ASSERT_GE(german.size(), 400u);
    // No key may appear twice in the German file.
    EXPECT_EQ(std::set<std::string>(german.begin(), german.end()).size(), german.size());
    for (const std::string& key : german) EXPECT_TRUE(known.count(key)) << key;
}

}  // namespace
}  // namespace dlu
