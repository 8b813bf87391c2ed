/*
 * Helpers shared by the fuzz targets and the seed maker: a saved default image per model row,
 * English texts loaded once and then installed, and escaping for language file lines.
 */
#include "fuzz_support.h"

#include "i18n/text_table.h"
#include "model/model_catalogue.h"

namespace dlu::fuzz {

CRadioData defaultImage(int row) {
    CRadioData d;
    FUZZ_CHECK(d.newImage(modelEntry(row).identity(), 1, false));
    // Marked saved so each image starts with no pending changes.
    d.markSaved();
    return d;
}

std::string dataDir() { return DLU_FUZZ_DATA_DIR; }

void useEnglishTexts() {
    static const CTextTable english = [] {
        CTextTable t;
        t.setSearchDirectories({dataDir()});
        FUZZ_CHECK(t.switchLanguage("English") == kTextsLoaded);
        return t;
    }();
    english.installAsProgramTexts();
}

std::string escapeLanguageText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

}  // namespace dlu::fuzz
