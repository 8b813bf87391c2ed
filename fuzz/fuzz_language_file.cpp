// Language files (".lng"): a file that does not load leaves the table's
// language and texts as they were; a file that loads, written back line by
// line, loads to the same texts and help file names.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "i18n/expected_texts.h"
#include "i18n/text_table.h"

namespace {

using namespace dlu;
namespace fs = std::filesystem;

// Each fuzzing process gets its own folder, named by its process id, so parallel runs never
// overwrite one another's files; create_directories also succeeds when the folder already exists.
fs::path scratchDir(const char* name) {
    fs::path dir = fs::temp_directory_path() /
                   ("dlu_fuzz_lng_" + std::to_string(::getpid())) / name;
    fs::create_directories(dir);
    return dir;
}

// Truncating replaces the whole previous input; binary mode keeps the carriage returns exactly as
// given.
void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Only the ids in the list are compared text by text; the size check covers any others.
bool sameTexts(const CTextTable& a, const CTextTable& b, const std::vector<int32_t>& ids) {
    if (a.size() != b.size() || a.languageName() != b.languageName() ||
        a.languageFileName() != b.languageFileName() ||
        a.mainHelpFileName() != b.mainHelpFileName() ||
        a.advancedHelpFileName() != b.advancedHelpFileName())
        return false;
    for (int32_t id : ids)
        if (a.text(id) != b.text(id)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const std::vector<int32_t> ids = expectedTextIds();
    // Loaded once; every run starts from a copy, so a refused file can be compared with this
    // untouched table.
    static const CTextTable english = [] {
        CTextTable t;
        t.setSearchDirectories({fuzz::dataDir()});
        FUZZ_CHECK(t.switchLanguage("English") == kTextsLoaded);
        return t;
    }();
    static const fs::path inDir = scratchDir("in"), outDir = scratchDir("out");

    const std::string text(reinterpret_cast<const char*>(bytes), size);
    writeFile(inDir / "dlu310r_zz.lng", text);
    // The first line, without a trailing carriage return, is the name handed to switchLanguage.
    std::string name = text.substr(0, text.find('\n'));
    if (!name.empty() && name.back() == '\r') name.pop_back();

    CTextTable table = english;
    table.setSearchDirectories({inDir});
    if (table.switchLanguage(name) != kTextsLoaded) {
        FUZZ_CHECK(sameTexts(table, english, ids));
        return 0;
    }
    // A file that loads must give exactly one text for each expected id.
    FUZZ_CHECK(table.size() == ids.size());

    // Written with CRLF line ends: the name, a second line "display", the two help names, then for
    // each id its key and escaped text.
    std::string rebuilt = name + "\r\n" + "display\r\n" + table.mainHelpFileName() + "\r\n" +
                          table.advancedHelpFileName() + "\r\n";
    for (int32_t id : ids) {
        char key[24];
        // For id 42 the key is "^#00000042"; even a negative 32-bit id fits the 24-byte buffer.
        std::snprintf(key, sizeof key, "^#%08d", static_cast<int>(id));
        rebuilt += std::string(key) + "\r\n" + fuzz::escapeLanguageText(table.text(id)) + "\r\n";
    }
    writeFile(outDir / "dlu310r_zz.lng", rebuilt);
    CTextTable again = english;
    again.setSearchDirectories({outDir});
    FUZZ_CHECK(again.switchLanguage(name) == kTextsLoaded);
    FUZZ_CHECK(sameTexts(again, table, ids));
    return 0;
}
