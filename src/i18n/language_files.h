#pragma once
// Where language files live and how their lines are read.
//
// A language file is named "dlu310r_" + a two-character language code +
// ".lng". The fixed parts are compared without regard to ASCII letter case,
// as the file system the files were first made for ignores it; the code is
// exactly two bytes. Language files are looked for in the program's own folder,
// then in the installed data folder beside it (<program>/../share/dlu310r),
// then in dlu310r/ of each XDG data directory.
// Within one folder the files are taken in ascending byte-wise name order, so
// "first file in listing order" means the same on every system.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace dlu {

bool isLanguageFileName(std::string_view name);

inline constexpr const char* kDataFolderName = "dlu310r";

// The folders searched for language files, in search order: the program's
// folder, the installed data folder beside it, then "dlu310r" in each of
// `dataDirs` (the XDG data directories in their order, as the caller found
// them). A folder named twice is searched once.
std::vector<std::filesystem::path> languageSearchDirs(
    const std::filesystem::path& programDir, const std::vector<std::filesystem::path>& dataDirs = {});

// The language files (regular files only, subfolders are skipped) of each
// folder in turn, each folder's files in ascending name order. A folder that
// does not exist or cannot be listed contributes nothing.
std::vector<std::filesystem::path> listLanguageFiles(
    const std::vector<std::filesystem::path>& dirs);

// Reads a text file line by line. A line ends at LF; a CR just before the LF
// is part of the line end. A last line without LF is still a line.
class LineReader {
  public:
    explicit LineReader(const std::filesystem::path& path);
    bool isOpen() const { return in_.is_open(); }
    int openError() const { return openErrno_; }  // errno of a failed open, 0 otherwise
    bool next(std::string& line);

  private:
    std::ifstream in_;
    int openErrno_ = 0;
};

}  // namespace dlu
