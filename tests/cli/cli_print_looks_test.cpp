// dlu310r-cli print of the demonstration codeplug read back from the PDF:
// the labels are the windows' texts, never the items' tool names, and a
// field the window greys prints "------".

#include <gtest/gtest.h>

#include <algorithm>

#include "app/data_file.h"
#include "app/demo_image.h"
#include "cli_fixture.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"

namespace dlu {
namespace {

using test::CliRun;

class CliPrintLooksTest : public test::CliFixture {
  protected:
    // The PDF's text, one page or all, as poppler's pdftotext lays it out.
    std::string pdfText(const std::string& pdf, int page = 0) const {
        const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
        const std::string out = path("pdf.txt");
        EXPECT_EQ(std::system(("pdftotext -layout" + pages + " " + pdf + " " + out).c_str()), 0);
        return slurp(out);
    }
    std::string demoFile() {
        CRadioData data;
        std::string error;
        EXPECT_TRUE(buildDemoImage(data, error)) << error;
        CFileInfo info(data, systemFileSystem());
        EXPECT_TRUE(info.saveAs(path("demo.dat")));
        return path("demo.dat");
    }
    // The text has a line where `label` is followed, after blanks, by `value`.
    static bool hasRow(const std::string& text, const std::string& label, const std::string& value) {
        for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
            const size_t end = text.find('\n', at);
            const std::string rest = text.substr(at + label.size(), end - at - label.size());
            const size_t first = rest.find_first_not_of(' ');
            if (first != std::string::npos && first >= 2 && rest.compare(first, value.size(), value) == 0)
                return true;
        }
        return false;
    }
};

TEST_F(CliPrintLooksTest, DemoPrintoutReadsLikeTheWindows) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    const std::string dat = demoFile();
    const std::string pdf = path("demo.pdf");
    CliRun r = run("print " + dat + " --pdf " + pdf);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = pdfText(pdf);
    // Labels made from item names are gone.
    for (const char* internal : {"Numeric entry", "Ost blue led", "Dtmf code memory", "Two tone",
                                 "Vote dwell time", "Off hook scan", "Fleet list", "Test rx frequency",
                                 "Operator decode tone", "Port direction", "Beat shift", "Zone add"})
        EXPECT_EQ(text.find(internal), std::string::npos) << internal;
    struct Row {
        const char* label;
        const char* value;
    };
    const Row rows[] = {
        {"Scrambler Frequency [Hz] 1", "Keyed"},
        {"Operator Selectable Tone Blue LED", "No"},
        {"Data Zone", "Off - ------"},
        {"Priority Zone", "------"},
        {"Proceed Tone Delay Time [ms]", "------"},
        {"GPS Time Mark [s]", "------"},
        {"Timed Power Off", "------"},
        {"Scrambler Code", "------"},
        {"Own Fleet", "120"},
        {"Time-out Timer [s]", "90"},
    };
    for (const Row& row : rows) EXPECT_TRUE(hasRow(text, row.label, row.value)) << row.label << " " << row.value;
    // Each channel's block names its zone and channel.
    std::string words = text;  // blanks between words as one
    words.erase(std::unique(words.begin(), words.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                words.end());
    EXPECT_NE(words.find("Zone 2 Channel 6\n"), std::string::npos);
    // The 2-Tone decode tones stand under their group.
    const size_t group2 = text.find("Decode Group 2");
    ASSERT_NE(group2, std::string::npos);
    EXPECT_NE(text.find("Tone A", group2), std::string::npos);
}

}  // namespace
}  // namespace dlu
