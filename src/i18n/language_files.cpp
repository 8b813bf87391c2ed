/*
 * Decides which file names are language files, which folders hold them and in what order, and
 * reads their lines. languageSearchDirs builds the folder list that listLanguageFiles walks, and
 * the text table opens each path it returns with LineReader.
 */
#include "i18n/language_files.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace dlu {

namespace fs = std::filesystem;

namespace {
// Folds only ASCII A to Z; every other byte must match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

bool isLanguageFileName(std::string_view name) {
    constexpr std::string_view kPrefix = "dlu310r_";
    constexpr std::string_view kSuffix = ".lng";
    // The name must be exactly 14 bytes: "dlu310r_EN.LNG" passes, while "dlu310r_eng.lng" fails on
    // length. The two code bytes are not checked.
    if (name.size() != kPrefix.size() + 2 + kSuffix.size()) return false;
    return equalsIgnoringAsciiCase(name.substr(0, kPrefix.size()), kPrefix) &&
           equalsIgnoringAsciiCase(name.substr(kPrefix.size() + 2), kSuffix);
}

std::vector<fs::path> languageSearchDirs(const fs::path& programDir,
                                         const std::vector<fs::path>& dataDirs) {
    // The program folder goes in as given. Each later folder is compared after lexical
    // normalisation, so "a/b/../c" and "a/c" count once.
    std::vector<fs::path> dirs{programDir};
    auto add = [&dirs](const fs::path& dir) {
        const fs::path normal = dir.lexically_normal();
        for (const fs::path& known : dirs)
            if (known.lexically_normal() == normal) return;
        dirs.push_back(normal);
    };
    add(programDir / ".." / "share" / kDataFolderName);
    for (const fs::path& data : dataDirs)
        if (data.is_absolute()) add(data / kDataFolderName);  // relative entries are ignored
    return dirs;
}

std::vector<fs::path> listLanguageFiles(const std::vector<fs::path>& dirs) {
    std::vector<fs::path> all;
    for (const fs::path& dir : dirs) {
        std::vector<fs::path> found;
        std::error_code ec;
        fs::directory_iterator it(dir, ec);
        // A folder that cannot be opened is skipped. An iteration error ends only that folder and
        // keeps the files found before it.
        if (ec) continue;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            const fs::path& p = it->path();
            std::error_code typeEc;
            if (!it->is_regular_file(typeEc)) continue;
            if (isLanguageFileName(p.filename().string())) found.push_back(p);
        }
        std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
            return a.filename().string() < b.filename().string();
        });
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

LineReader::LineReader(const fs::path& path) {
    // errno is cleared so that a stale value is not reported; a failed open that sets none records
    // ENOENT.
    errno = 0;
    in_.open(path, std::ios::in | std::ios::binary);
    if (!in_.is_open()) openErrno_ = errno ? errno : ENOENT;
}

bool LineReader::next(std::string& line) {
    if (!in_.is_open() || !std::getline(in_, line)) return false;
    // One trailing CR is removed, so CRLF and LF files read alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace dlu
