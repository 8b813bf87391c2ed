/*
 * Builds the list of languages offered to the user, tells whether a choice in that list changes
 * anything, and switches the text table, either on request or at start-up. Each candidate file is
 * trial-loaded into a separate CTextTable, so only files that load completely are listed. At
 * start-up a failed stored language is followed by English, then by each file's first line, and
 * exit code 1 is reported when none of them loads.
 */
#include "i18n/language_choice.h"

#include <algorithm>

#include "i18n/language_files.h"

namespace dlu {

namespace fs = std::filesystem;

namespace {
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// ASCII letters only, so the bytes of a multi-byte character never match a
// letter by accident.
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) return false;
    return true;
}

bool loadsCompletely(const std::vector<fs::path>& searchDirs, const std::string& languageName) {
    // A separate table means the trial never disturbs the table the program is using.
    CTextTable trial;
    trial.setSearchDirectories(searchDirs);
    return trial.findLanguage(languageName) && trial.load() == kTextsLoaded;
}
}  // namespace

LanguageList fillLanguageList(const std::vector<fs::path>& searchDirs,
                              const std::string& currentLanguage) {
    std::vector<fs::path> files = listLanguageFiles(searchDirs);
    // Sorting by file name keeps the list order independent of the directory order; the stable
    // sort leaves equal names in the order they were found.
    std::stable_sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });

    LanguageList list;
    for (const fs::path& file : files) {
        LineReader reader(file);
        if (!reader.isOpen()) continue;
        LanguageEntry entry;
        // The file's first line is its language name and its second its display name.
        reader.next(entry.languageName);
        reader.next(entry.displayName);
        entry.fileName = file.filename().string();
        if (!loadsCompletely(searchDirs, entry.languageName)) continue;
        bool duplicate = false;
        for (const LanguageEntry& listed : list.entries)
            duplicate = duplicate || startsWithIgnoringCase(listed.displayName, entry.languageName);
        if (duplicate) continue;
        list.entries.push_back(std::move(entry));
    }
    for (size_t i = 0; i < list.entries.size(); ++i) {
        // When the current language is not listed, `selected` keeps its default.
        if (list.entries[i].languageName == currentLanguage) {
            list.selected = static_cast<int>(i);
            break;
        }
    }
    return list;
}

const LanguageEntry* chosenLanguage(const LanguageList& list, int selectedNow) {
    if (selectedNow < 0 || selectedNow >= static_cast<int>(list.entries.size())) return nullptr;
    // Picking the already selected entry yields nullptr, so the caller switches only on a real
    // change.
    if (selectedNow == list.selected) return nullptr;
    return &list.entries[selectedNow];
}

LanguageChange applyLanguageChange(CTextTable& table, const std::string& languageName) {
    LanguageChange change;
    if (table.switchLanguage(languageName) == kTextsLoaded)
        change.changed = true;
    else
        change.error = table.lastError();
    return change;
}

StartupLanguage loadStartupLanguage(CTextTable& table, const std::string& storedLanguage) {
    StartupLanguage result;
    result.wanted = storedLanguage;
    if (table.switchLanguage(storedLanguage) == kTextsLoaded) {
        result.ok = true;
        return result;
    }
    result.failure = table.lastError();
    result.tellUser = true;

    std::vector<std::string> fallbacks{"English"};
    for (const fs::path& file : listLanguageFiles(table.searchDirectories())) {
        LineReader reader(file);
        std::string name;
        if (reader.next(name)) fallbacks.push_back(name);
    }
    for (const std::string& name : fallbacks) {
        // The stored language is skipped here because it has just failed; any other name that
        // appears twice is tried twice.
        if (name == storedLanguage) continue;
        if (table.switchLanguage(name) == kTextsLoaded) {
            result.ok = true;
            return result;
        }
    }
    // `failure` still holds the stored language's error, but no message is asked for once every
    // fallback has failed.
    result.tellUser = false;
    result.exitCode = 1;
    return result;
}

}  // namespace dlu
