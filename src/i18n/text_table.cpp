/*
 * Loads one language file into a map from text ID to text and answers lookups from it.
 * findLanguage picks the file by its first line, and load reads its header and the expected
 * entries in a single forward pass. switchLanguage joins the two and restores the previous state
 * when either step fails. Failures become a readable message in lastError_, set by reportError
 * from the status code.
 */
#include "i18n/text_table.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "i18n/expected_texts.h"
#include "i18n/language_files.h"
#include "model/own_texts.h"

namespace dlu {

namespace fs = std::filesystem;

namespace {
constexpr const char* kInstallAgain = "Please install this software again";
constexpr const char* kCannotRead =
    "Cannot read language file. Please install this software again.";

// Builds the key line of an ID: "^#" followed by eight zero-padded digits. So 10003001 gives
// "^#10003001" and 42 gives "^#00000042", ten characters either way.
std::string keyLine(int32_t id) {
    char key[24];
    std::snprintf(key, sizeof key, "^#%08d", static_cast<int>(id));
    return key;
}

// Copies the pieces between non-overlapping matches, scanning left to right, then swaps the result
// in; with no match the string comes out unchanged.
void replaceAll(std::string& s, std::string_view from, char to) {
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out.push_back(to);
        pos = hit + from.size();
    }
    out.append(s, pos, std::string::npos);
    s.swap(out);
}
}  // namespace

std::string unescapeLanguageText(std::string line) {
    // Backslash-n is replaced before backslash-t, so a file text of a, backslash, n, b becomes
    // "a", a line break and "b".
    replaceAll(line, "\\n", '\n');
    replaceAll(line, "\\t", '\t');
    return line;
}

CTextTable::CTextTable() = default;

CTextTable::CTextTable(const fs::path& programDir) {
    setProgramDirectory(programDir);
}

CTextTable& CTextTable::instance() {
    static CTextTable table;
    return table;
}

void CTextTable::setProgramDirectory(const fs::path& programDir,
                                     const std::vector<fs::path>& dataDirs) {
    setSearchDirectories(languageSearchDirs(programDir, dataDirs));
}

void CTextTable::setSearchDirectories(std::vector<fs::path> dirs) {
    searchDirs_ = std::move(dirs);
    // Until a language is found, load reads from the program folder.
    if (lang_.directory.empty() && !searchDirs_.empty()) lang_.directory = searchDirs_.front();
}

bool CTextTable::findLanguage(const std::string& languageName) {
    // Files are tried in search-folder and name order, and only their first line is read. On a
    // match the name, file and folder are set but the texts are not, so load must follow; on no
    // match lang_ is untouched.
    for (const fs::path& file : listLanguageFiles(searchDirs_)) {
        LineReader reader(file);
        std::string first;
        if (reader.next(first) && first == languageName) {
            lang_.fileName = file.filename().string();
            lang_.directory = file.parent_path();
            lang_.name = languageName;
            return true;
        }
    }
    reportError(kTextsNoLanguageFile);
    return false;
}

std::filesystem::path helpFilePath(const std::filesystem::path& directory, std::string_view name) {
    // Windows separators count too: a language file may come from there.
    const bool plain = !name.empty() && name != "." && name != ".." && name.size() <= 255 &&
                       std::ranges::none_of(name, [](char c) {
                           // Bytes 0x00 to 0x1F and 0x7F reject the name, while bytes of 0x80 and
                           // above pass, so non-ASCII file names are kept.
                           const auto u = static_cast<unsigned char>(c);
                           return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
                       });
    if (!plain) return {};
    return directory / std::string(name);
}

int CTextTable::load() {
    std::vector<int32_t> expected;
    // The expected list must be non-empty before the file is even opened.
    if (listExpectedIds(expected) <= 0 || expected.empty()) {
        reportError(kTextsNoExpectedIds);
        return kTextsNoExpectedIds;
    }
    LineReader reader(lang_.directory / lang_.fileName);
    if (!reader.isOpen()) {
        openErrno_ = reader.openError();
        reportError(kTextsCannotOpen);
        return kTextsCannotOpen;
    }

    std::string line;
    std::string mainHelp, advancedHelp;
    // The header is four lines: language name, display name, main help and advanced help. A
    // shorter file leaves the missing help names empty, and the entry loop then finds no key and
    // fails with -253.
    reader.next(line);  // language name
    reader.next(line);  // display name
    if (reader.next(line)) mainHelp = line;
    if (reader.next(line)) advancedHelp = line;

    std::map<int32_t, std::string> texts;
    for (int32_t id : expected) {
        const std::string key = keyLine(id);
        bool found = false;
        // The search consumes lines and never rewinds, so a key standing before the previous
        // expected key is passed over and the file fails as truncated. The text is the single line
        // right after the key.
        while (reader.next(line)) {
            // Keys are ten characters or more and stand alone on their line.
            if (line.size() >= 10 && line == key) {
                found = true;
                break;
            }
        }
        if (!found || !reader.next(line)) {
            reportError(kTextsFileTruncated);
            return kTextsFileTruncated;
        }
        texts[id] = unescapeLanguageText(std::move(line));
    }
    // After the expected entries a file may carry the program's own texts;
    // any other key there is not read.
    while (reader.next(line)) {
        // Only "^#" plus exactly eight digits counts as a key here, and eight digits always fit
        // stoul.
        if (line.size() != 10 || line.compare(0, 2, "^#") != 0) continue;
        const std::string digits = line.substr(2);
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto id = static_cast<uint32_t>(std::stoul(digits));
        // A key that is not one of the program's own IDs is skipped without consuming the next
        // line, so that line is still checked as a key. A later duplicate of an own ID overwrites
        // the earlier text.
        if (!isOwnTextId(id) || !reader.next(line)) continue;
        texts[static_cast<int32_t>(id)] = unescapeLanguageText(std::move(line));
    }

    // Committed only here, after the whole read; any earlier return leaves the texts and help
    // names in use.
    lang_.texts.swap(texts);
    lang_.mainHelp = std::move(mainHelp);
    lang_.advancedHelp = std::move(advancedHelp);
    return kTextsLoaded;
}

int CTextTable::switchLanguage(const std::string& languageName) {
    // A full copy, texts included, so a failed find or load is undone in one assignment.
    const Language before = lang_;
    int status = kTextsNoLanguageFile;
    if (findLanguage(languageName)) status = load();
    if (status != kTextsLoaded) lang_ = before;
    return status;
}

std::string CTextTable::text(uint32_t id) const {
    auto it = lang_.texts.find(static_cast<int32_t>(id));
    if (it != lang_.texts.end()) return it->second;
    // Lookup order is the language's texts, then the program's own English text for that ID, then
    // the marker. lastError_ is mutable so that a const lookup can record the miss.
    if (const std::string_view own = ownText(id); !own.empty()) return std::string(own);
    lastError_ = "Unable to find ID " + std::to_string(static_cast<int32_t>(id));
    return kStringNotFound;
}

bool CTextTable::contains(uint32_t id) const {
    // Counts only the loaded texts, so an ID answered by the own-text fallback gives false here.
    return lang_.texts.count(static_cast<int32_t>(id)) != 0;
}

// Only the four failure codes set a message; kTextsLoaded and unknown codes leave the last error
// as it was. A -255 with no recorded errno reports EACCES's message.
void CTextTable::reportError(int status) {
    switch (status) {
        case kTextsCannotOpen:
            // Why the open failed, in the system's own words.
            lastError_ =
                std::string(std::strerror(openErrno_ ? openErrno_ : EACCES)) + "\n" + kInstallAgain;
            break;
        case kTextsNoLanguageFile:
            lastError_ = std::string(std::strerror(ENOENT)) + "\n" + kInstallAgain;
            break;
        case kTextsFileTruncated:
        case kTextsNoExpectedIds:
            lastError_ = kCannotRead;
            break;
        default:
            break;
    }
}

// The vector is overwritten, not appended to, and the count returned is what load tests.
int CTextTable::listExpectedIds(std::vector<int32_t>& ids) {
    ids = expectedTextIds();
    return static_cast<int>(ids.size());
}

}  // namespace dlu
