#pragma once
// CTextTable: the texts of the chosen language, looked up by text ID.
//
// Texts are the language file's bytes as they stand; see display_text.h for
// the one conversion made when a text reaches the screen.
//
// Loading reads the file forwards once, taking the expected IDs in list order;
// a file whose entries stand in another order fails. After them a file may
// carry the program's own texts (model/own_texts.h); those it does not carry
// keep their English wording. A load builds the new texts aside and takes
// them over only when the whole file was read, so a failed load leaves the
// texts in use (and the help file names) untouched.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_source.h"

namespace dlu {

// A help file named by a language file, in the language file's folder. The
// name is outside input: only a plain file name is taken, so a file naming
// "/etc/passwd" or "../../x" as its help cannot steer the viewer out of the
// folder. Anything else (empty, a path, ".", "..", a control character)
// gives an empty path, which opens no file.
std::filesystem::path helpFilePath(const std::filesystem::path& directory, std::string_view name);

// Status codes of find language and load.
enum TextTableStatus : int {
    kTextsLoaded = 1,
    kTextsNoExpectedIds = -252,   // the expected text list is empty
    kTextsFileTruncated = -253,   // the file ends before an expected entry
    kTextsNoLanguageFile = -254,  // no language file, or none with the wanted name
    kTextsCannotOpen = -255,      // the language file cannot be opened
};

inline constexpr const char* kStringNotFound = "<<STRING NOT FOUND>>";

class CTextTable : public TextSource {
  public:
    CTextTable();
    // A table searching the program folder and the data folder beside it.
    explicit CTextTable(const std::filesystem::path& programDir);
    ~CTextTable() override = default;
    CTextTable(const CTextTable&) = default;
    CTextTable& operator=(const CTextTable&) = default;

    // The program-wide table, and making it the source of every tx() lookup.
    static CTextTable& instance();
    void installAsProgramTexts() const { setTextSource(this); }

    // The folders searched by findLanguage, in order. The first one is also
    // where load looks before any language was found.
    void setProgramDirectory(const std::filesystem::path& programDir,
                             const std::vector<std::filesystem::path>& dataDirs = {});
    void setSearchDirectories(std::vector<std::filesystem::path> dirs);
    const std::vector<std::filesystem::path>& searchDirectories() const { return searchDirs_; }

    // Makes the first language file whose first line equals `languageName`
    // (byte for byte) the current one. False (-254 reported) when there is none;
    // the table is then unchanged.
    bool findLanguage(const std::string& languageName);

    // Reads the current language file. 1, or -252, -253, -255 (reported).
    int load();

    // findLanguage then load, all or nothing: on failure the table keeps its
    // language, file and texts, and only the last error changes. Returns the
    // load status, or -254 when the language was not found.
    int switchLanguage(const std::string& languageName);

    // The text of `id`, or "<<STRING NOT FOUND>>" (last error "Unable to find
    // ID <id>"; nothing is shown).
    std::string text(uint32_t id) const override;
    bool contains(uint32_t id) const;
    size_t size() const { return lang_.texts.size(); }

    const std::string& lastError() const { return lastError_; }
    const std::string& languageName() const { return lang_.name; }
    const std::string& languageFileName() const { return lang_.fileName; }
    const std::filesystem::path& languageDirectory() const { return lang_.directory; }
    const std::string& mainHelpFileName() const { return lang_.mainHelp; }
    const std::string& advancedHelpFileName() const { return lang_.advancedHelp; }
    // The help files lie beside the language file (helpFilePath).
    std::filesystem::path mainHelpPath() const { return helpFilePath(lang_.directory, lang_.mainHelp); }
    std::filesystem::path advancedHelpPath() const {
        return helpFilePath(lang_.directory, lang_.advancedHelp);
    }

  protected:
    // Sets the last error for a status code; other codes leave it unchanged.
    virtual void reportError(int status);
    // Fills the expected text list and returns its length.
    virtual int listExpectedIds(std::vector<int32_t>& ids);

  private:
    struct Language {
        std::string name = "Unknown";
        std::string fileName = "dlu310r_en.lng";
        std::filesystem::path directory;
        std::string mainHelp;
        std::string advancedHelp;
        std::map<int32_t, std::string> texts;
    };

    Language lang_;
    std::vector<std::filesystem::path> searchDirs_;
    mutable std::string lastError_;
    int openErrno_ = 0;  // why the last open failed, for the -255 message
};

// Replaces backslash-n by a line break, then backslash-t by a tab.
std::string unescapeLanguageText(std::string line);

}  // namespace dlu
