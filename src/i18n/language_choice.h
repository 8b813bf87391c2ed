#pragma once
// The choice of the user-interface language: the Language dialog's list, the
// change of language from the main frame, and the language at start-up.
// The window layer shows what these return; nothing here shows anything.

#include <filesystem>
#include <string>
#include <vector>

#include "i18n/text_table.h"

namespace dlu {

// Language dialog (dialog 136).
constexpr int kLanguageDialogCaption = 10001041;
constexpr int kLanguageDialogLabel = 10001042;
constexpr int kLanguageDialogHelpContext = 65817;
constexpr int kLanguageDialogLabelId = 1035;
constexpr int kLanguageDialogListId = 1034;

struct LanguageEntry {
    std::string displayName;   // line 2 of the file, shown in the list
    std::string languageName;  // line 1, the name the language is chosen and stored by
    std::string fileName;
};

struct LanguageList {
    std::vector<LanguageEntry> entries;
    int selected = -1;  // the entry of the current language, -1 for none
};

// The dialog's list: every language file of the search folders in ascending
// name order whose language loads completely in a trial table, skipping a
// file whose language name starts (ignoring letter case) an entry already
// listed. The entry whose language name equals `currentLanguage` is selected.
LanguageList fillLanguageList(const std::vector<std::filesystem::path>& searchDirs,
                              const std::string& currentLanguage);

// OK in the dialog: the entry to change to, or nullptr when nothing is
// selected or the selection is the one the dialog opened with.
const LanguageEntry* chosenLanguage(const LanguageList& list, int selectedNow);

struct LanguageChange {
    bool changed = false;
    std::string error;  // on failure: the text table's last error, for a box captioned "Error"
};

// The main frame's change of language. On success the caller sets the help
// file path from the table's main help path, closes all editing windows,
// rebuilds menus and title, reopens Channel Information and closes all help
// windows. On failure the table keeps its language and texts and the caller
// shows `error` (caption "Error", error icon).
LanguageChange applyLanguageChange(CTextTable& table, const std::string& languageName);

struct StartupLanguage {
    bool ok = false;        // a language is loaded; the program may go on
    int exitCode = 0;       // 1 when no complete language file exists at all
    bool tellUser = false;  // the stored language could not be used: tell the user once
    std::string wanted;     // the stored language name
    std::string failure;    // the table's last error from the stored language
};

// Start-up: loads the stored language; when its file is missing or broken,
// falls back to "English", then to the first language file (in search order)
// that loads completely, so one bad file never stops every later start. The
// language actually loaded is the table's language name, which is stored back
// at exit. Only when no language loads does it ask the caller to show
// `failure` (caption "Error", stop icon) and exit with `exitCode` 1.
StartupLanguage loadStartupLanguage(CTextTable& table, const std::string& storedLanguage);

}  // namespace dlu
