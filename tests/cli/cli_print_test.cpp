// dlu310r-cli print: the page plan, and printed rows against `get`.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/data_file.h"
#include "cli_fixture.h"
#include "i18n/display_text.h"
#include "i18n/english_texts.h"
#include "i18n/text_table.h"
#include "model/items.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"
#include "model/text_source.h"
#include "print/print_content.h"

namespace dlu {
namespace {

using test::CliRun;

// Each test runs the CLI inside the base fixture's folder, reached through path(), and switches
// the program's texts to English so labels and values compare against one language.
class CliPrintTest : public test::CliFixture {
  protected:
    // The rows' texts in the language `get` prints them in.
    void SetUp() override {
        test::CliFixture::SetUp();
        // Called after the base setup; TearDown undoes the two steps in the reverse order.
        test::useEnglishTexts();
    }
    void TearDown() override {
        // Cleared before the base teardown so that no later test in the process inherits the
        // English text source.
        setTextSource(nullptr);
        test::CliFixture::TearDown();
    }
    // `row` goes to --model as is, so 0 takes the first model row; a failed `new` is recorded but
    // the path is still returned, and the next step then fails on the missing file.
    std::string newFile(const std::string& name, int row, const std::string& signaling) {
        const std::string p = path(name);
        CliRun r = run("new --model " + std::to_string(row) + " --signaling " + signaling + " -o " + p);
        EXPECT_EQ(r.status, 0) << r.err;
        return p;
    }
    // Another program's output (the PDF tools).
    CliRun tool(const std::string& cmd) const {
        CliRun r;
        // Both streams land in fixed files in the test folder, so each call overwrites what the
        // previous call captured.
        const int raw = std::system((cmd + " >" + path("stdout") + " 2>" + path("stderr")).c_str());
        // std::system gives a wait status: only a normal exit yields the tool's code, and a tool
        // killed by a signal gives -1, which never equals an expected 0.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(path("stdout"));
        r.err = slurp(path("stderr"));
        return r;
    }
    static void load(CRadioData& data, const std::string& p) {
        CFileInfo info(data, systemFileSystem());
        info.setPath(p);
        // A fatal assertion in a helper returns only from the helper, so the calling test keeps
        // running after a failed load.
        ASSERT_EQ(info.read(), kReadLoaded) << p;
    }
    // "CODE[:INDEX] NAME = TEXT" lines of `get`, by "CODE:INDEX".
    static std::map<std::string, std::string> getLines(const std::string& out) {
        std::map<std::string, std::string> values;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            // The key is everything before the first space; a line with no space or no " = " is
            // not a value line and is skipped.
            const size_t space = line.find(' ');
            const size_t eq = line.find(" = ");
            if (space == std::string::npos || eq == std::string::npos) continue;
            std::string key = line.substr(0, space);
            // Keys without an index get ":0", so "417 Squelch = 3" is stored under "417:0" and
            // matches a SectionRow whose index is 0; "512:2 ..." keeps its own index.
            if (key.find(':') == std::string::npos) key += ":0";
            // The value starts three characters past " = "; a repeated key keeps the last line's
            // value.
            values[key] = line.substr(eq + 3);
        }
        return values;
    }
};

TEST_F(CliPrintTest, SectionRowsEqualWhatGetPrints) {
    struct Case {
        const char* signaling;
        std::vector<print::Section> sections;
    };
    using print::Section;
    // Each case makes a fresh file with that signaling and checks only the sections listed, each
    // of which must print at least one row.
    const Case cases[] = {
        {"sendral", {Section::Optional, Section::Keys, Section::Scan, Section::Sendral, Section::Dtmf}},
        {"mdc", {Section::Sendral, Section::Extended, Section::Message}},
        {"5tone", {Section::FiveToneSystem, Section::Optional, Section::Model}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signaling);
        const std::string p = newFile(std::string(c.signaling) + ".dat", 0, c.signaling);
        CliRun got = run("get " + p);
        ASSERT_EQ(got.status, 0) << got.err;
        const std::map<std::string, std::string> shown = getLines(got.out);
        CRadioData data;
        load(data, p);
        for (Section s : c.sections) {
            const std::vector<print::SectionRow> rows = print::sectionRows(data, s);
            // An empty section would pass the loop below without comparing anything, so it is
            // flagged here.
            EXPECT_FALSE(rows.empty()) << print::sectionName(s);
            for (const print::SectionRow& r : rows) {
                // Rows of items that print::isSecretItem reports are not looked up in `get`'s
                // output.
                if (print::isSecretItem(*r.item)) continue;
                // Built in the same "CODE:INDEX" form that getLines stores, so single and indexed
                // items both match.
                const std::string key = std::to_string(r.item->code) + ":" + std::to_string(r.index);
                const auto at = shown.find(key);
                ASSERT_NE(at, shown.end()) << key << " " << r.item->name;
                // The row's value is turned into the UTF-8 text `get` writes before the two are
                // compared.
                EXPECT_EQ(toDisplayUtf8(r.value), at->second) << key << " " << r.item->name;
            }
        }
    }
}

TEST_F(CliPrintTest, PlanListsPagesAndMendsRanges) {
    const std::string p = newFile("five.dat", 0, "5tone");
    // --systems 5-3 has its ends reversed; the run still succeeds, swaps them to 3-5 and says so
    // on stderr.
    CliRun r = run("print " + p + " --plan --sections fivetone-system,model --systems 5-3 --landscape");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("printing 3-5"), std::string::npos) << r.err;  // swapped with a notice
    EXPECT_NE(r.out.find("landscape: 9 pages"), std::string::npos) << r.out;
    // The plan line is matched with its exact column spacing, so a change in padding fails this
    // check.
    EXPECT_NE(r.out.find("page   9  fivetone-system  code  9  page 8  system 5 part 2"), std::string::npos)
        << r.out;

    r = run("print " + p + " --plan --sections model");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("portrait: 1 page\n"), std::string::npos) << r.out;

    // The 5-tone radio prints no 2-Tone: a notice, and the rest is printed.
    r = run("print " + p + " --plan --sections twotone,keys");
    ASSERT_EQ(r.status, 0) << r.err;
    // A section the model lacks gives a notice, not an error: exit 0, and the remaining section
    // still fills page 1.
    EXPECT_NE(r.err.find("no section 'twotone'"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("portrait: 1 page\npage   1  keys"), std::string::npos) << r.out;

    // A misspelled section, a non-numeric range end and a range beginning with a dash are usage
    // errors; the empty case runs `print` with neither --plan nor --pdf, which also exits 2.
    for (const std::string bad : {"--sections modell", "--zones 1-x", "--systems -3", ""}) {
        r = run("print " + p + (bad.empty() ? "" : " --plan " + bad));
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_FALSE(r.err.empty()) << bad;
    }
}

// The PDF read back with poppler's tools: as many pages as planned, and the
// first page's header and caption as text.
TEST_F(CliPrintTest, PdfHasThePlannedPagesAndTheHeader) {
    if (std::system("command -v pdfinfo >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") != 0) {
        // CI installs them: there the check must run.
        const char* ci = std::getenv("CI");
        // With CI set to "true" a missing tool fails the test instead of skipping it.
        ASSERT_FALSE(ci && std::string(ci) == "true") << "pdfinfo and pdftotext are not installed on CI";
        GTEST_SKIP() << "pdfinfo and pdftotext (Debian package poppler-utils) are not installed";
    }
    const std::string p = newFile("sendral.dat", 0, "sendral");
    struct Case {
        const char* options;
        int pages;
        const char* caption;  // of the first content page; none for the header alone
    };
    // Keys 1 + alert 8 one pattern a page; Optional Features in landscape
    // 2 + 1 + 2; the header alone 1.
    // The header alone has no section caption: none of the others appears.
    const Case cases[] = {
        {"--sections model,keys,alert", 9, "Key Assignment"},
        {"--sections optional,model --landscape", 5, "Optional Features"},
        {"--sections model", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Every case writes the same PDF path, so each run replaces the previous case's file.
        const std::string pdf = path("out.pdf");
        CliRun r = run("print " + p + " --pdf " + pdf + " " + c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        CliRun info = tool("pdfinfo " + pdf);
        // pdfinfo pads "Pages:" to a fixed column; the padding before and the newline after make 9
        // match only "9", never "19" or "90".
        EXPECT_NE(info.out.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos)
            << info.out;
        // "-" makes pdftotext write the first page's text to stdout, which tool() captures.
        CliRun text = tool("pdftotext -f 1 -l 1 " + pdf + " -");
        EXPECT_NE(text.out.find("Printed by DLU-310R Programming Software"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("LM-4402"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("[VHF]"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("Page:1"), std::string::npos) << text.out;
        if (c.caption) {
            EXPECT_NE(text.out.find(c.caption), std::string::npos) << text.out;
        } else {
            // The header-only printout must carry none of the section captions used by the other
            // cases.
            for (const char* other : {"Key Assignment", "Optional Features", "Special Alert Tone"})
                EXPECT_EQ(text.out.find(other), std::string::npos) << other << " in\n" << text.out;
        }
    }
    // The second alert page is the second pattern with its steps table.
    CliRun r = run("print " + p + " --pdf " + path("alert.pdf") + " --sections alert");
    ASSERT_EQ(r.status, 0) << r.err;
    CliRun text = tool("pdftotext -f 2 -l 2 " + path("alert.pdf") + " -");
    EXPECT_NE(text.out.find("Special Alert Tone Pattern 2"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Frequency [Hz]"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Repeat Count"), std::string::npos) << text.out;

    r = run("print " + p + " --pdf " + path("no/such/folder/x.pdf"));
    // An unwritable destination is a runtime failure, exit 1, unlike the usage errors that exit 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

// Printed rows as the page shows them: each field's window label (the
// English language file's text) and beside it its value, as set here.
TEST_F(CliPrintTest, PrintedRowsPairTheWindowLabelWithTheValue) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
        const char* ci = std::getenv("CI");
        ASSERT_FALSE(ci && std::string(ci) == "true") << "pdftotext is not installed on CI";
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    }
    const std::string p = newFile("rows.dat", 0, "sendral");
    // The changed file goes to set.dat and rows.dat stays as made; the value containing a space is
    // quoted for the shell.
    CliRun r = run("set " + p +
                   " tot-pre-alert=7 squelch-level=3 key-left-up=Scan look-back-time-a=1.20 dtmf-speed=10"
                   " dtmf-id-code=123 gtc-count=4 two-tone-gap-time=250 emergency-key-delay=2"
                   " ignition-sense=Yes service-parameter=2 \"qt-reverse-burst-phase=120 degrees\" -o " +
                   path("set.dat"));
    ASSERT_EQ(r.status, 0) << r.err;
    r = run("print " + path("set.dat") + " --pdf " + path("rows.pdf") +
            " --sections optional,keys,scan,dtmf,sendral,twotone,emergency,extended,advanced");
    ASSERT_EQ(r.status, 0) << r.err;
    // -layout keeps the columns, so each label and its value stay on one text line separated by
    // blanks.
    const CliRun text = tool("pdftotext -layout " + path("rows.pdf") + " -");
    ASSERT_EQ(text.status, 0) << text.err;
    // Lines of the page: the label, two spaces or more, the value.
    auto printed = [&](const std::string& label, const std::string& value) {
        std::istringstream in(text.out);
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find_first_not_of(' ');
            // The line's first non-blank text must begin with the label; indentation before it is
            // allowed.
            if (at == std::string::npos || line.compare(at, label.size(), label) != 0) continue;
            const std::string rest = line.substr(at + label.size());
            const size_t v = rest.find_first_not_of(' ');
            // At least two blanks must follow the label and the value must run to the end of the
            // line: "Squelch Level   3" matches ("Squelch Level", "3"), but one blank, or "3 dB",
            // does not; a longer label sharing the prefix leaves v at 0 and fails.
            if (v >= 2 && v != std::string::npos && rest.substr(v) == value) return true;
        }
        return false;
    };
    struct Row {
        const char* label;
        const char* value;
    };
    const Row rows[] = {
        // Optional Features
        {"Time-out Timer [s]", "60"},
        {"TOT Pre-alert [s]", "7"},
        {"TOT Rekey Time [s]", "Off"},
        {"Squelch Level", "3"},
        // Key Assignment
        {"Left Up", "Scan"},
        {"Left Down", "Channel Down"},
        // Scan Information
        // greyed in the window while no scan uses them: set or not, "------"
        {"Look Back Time A [s]", "------"},
        {"Look Back Time B [s]", "------"},
        // DTMF
        {"DTMF Speed [digit/s]", "10"},
        {"ID Code", "123"},
        {"First Digit Delay Time [ms]", "200"},
        // Sendral
        {"GTC Count", "4"},
        {"Baud Rate", "1200 bps"},
        // 2-Tone: 250 ms is kept in hundreds
        {"Gap Time [ms]", "200"},
        {"Duration of 1st Tone", "1.0 s"},
        // Emergency Information
        {"Emergency Key Delay Time [s]", "2.0"},
        {"Emergency Mode Type", "Silent"},
        // Extended Function
        {"Ignition Sense", "Yes"},
        {"External Devices", "Off"},
        // Advanced Settings
        {"QT Reverse Burst Phase", "120 degrees"},
        {"Service Parameter", "2"},
    };
    // Each row is looked for on its own across all printed lines, so the rows' order on the pages
    // is not checked.
    for (const Row& row : rows) EXPECT_TRUE(printed(row.label, row.value)) << row.label << "  " << row.value;
    EXPECT_FALSE(printed("TOT Pre-alert [s]", "Off"));  // the value set, not the default
}

}  // namespace
}  // namespace dlu
