/*
 * Checks how the XDG data folders come from their three inputs and defaults, and how the language
 * search list puts the program's folder and its share/dlu310r sibling before them.
 */
#include "system/data_dirs.h"

#include <gtest/gtest.h>

#include "i18n/language_files.h"

namespace dlu {
namespace {

using Paths = std::vector<std::filesystem::path>;

// A null or empty data home falls back to home plus .local/share, and null or empty data dirs fall
// back to /usr/local/share and /usr/share; the last case keeps only /opt/share.
TEST(XdgDataDirs, VariablesAndTheirDefaults) {
    struct Case {
        const char *dataHome, *home, *dataDirs;
        Paths expected;
    };
    const Case cases[] = {
        {nullptr, "/home/tech", nullptr,
         {"/home/tech/.local/share", "/usr/local/share", "/usr/share"}},
        {"", "/home/tech", "", {"/home/tech/.local/share", "/usr/local/share", "/usr/share"}},
        {"/data/me", "/home/tech", "/opt/share:/usr/share",
         {"/data/me", "/opt/share", "/usr/share"}},
        // Relative entries and empty places are not XDG directories.
        {"rel/home", nullptr, "relative::/opt/share:", {"/opt/share"}},
    };
    // The trace prints "(unset)" for null data dirs, since a null char pointer cannot be streamed.
    for (const Case& c : cases)
        EXPECT_EQ(xdgDataDirs(c.dataHome, c.home, c.dataDirs), c.expected)
            << (c.dataDirs ? c.dataDirs : "(unset)");
}

TEST(XdgDataDirs, LanguageFilesBesideTheProgramComeFirst) {
    // For /opt/dlu/bin the sibling share folder comes second; in the /usr/bin case, /usr/share and
    // /usr/share/ repeat that sibling and are dropped.
    EXPECT_EQ(languageSearchDirs("/opt/dlu/bin", {"/home/tech/.local/share", "/usr/share"}),
              (Paths{"/opt/dlu/bin", "/opt/dlu/share/dlu310r",
                     "/home/tech/.local/share/dlu310r", "/usr/share/dlu310r"}));
    // An installation in /usr/bin finds /usr/share/dlu310r once, as its own.
    EXPECT_EQ(languageSearchDirs("/usr/bin", {"/usr/share", "/usr/local/share", "/usr/share/"}),
              (Paths{"/usr/bin", "/usr/share/dlu310r", "/usr/local/share/dlu310r"}));
}

}  // namespace
}  // namespace dlu
