// Printed rows as the windows show them: every label a text of the language
// file, "------" where the window greys or hides a field, the tabs and
// blocks a window groups its fields in, and the records pages are about.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/demo_image.h"
#include "i18n/english_texts.h"
#include "model/channels.h"
#include "model/five_tone_items.h"
#include "model/items.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "print/print_page.h"
#include "views/field_looks.h"
#include "test_paths.h"

namespace dlu::print {
namespace {

class PrintLooksTest : public ::testing::Test {
  protected:
    void SetUp() override { test::useEnglishTexts(); }
    void TearDown() override { setTextSource(nullptr); }

    static CRadioData demo() {
        CRadioData d;
        std::string error;
        EXPECT_TRUE(buildDemoImage(d, error)) << error;
        return d;
    }
    static CRadioData fresh(int row, int option) {
        CRadioData d;
        EXPECT_TRUE(d.newImage(modelEntry(row).identity(option), 1, true));
        return d;
    }
    // Every page of a section's print with the windows' looks.
    static std::vector<PageContent> pages(const CRadioData& d, Section s, bool landscape = false) {
        Selection sel;
        sel.set(s);
        sel.landscape = landscape;
        sel.zones = {1, d.zoneCount()};
        sel.systems = {1, 16};
        const PagePlan plan = planPages(d, sel);
        CWindowLooks looks;
        std::vector<PageContent> out;
        for (int n = 1; n <= static_cast<int>(plan.pages.size()); ++n) out.push_back(pageContent(d, plan, n, &looks));
        return out;
    }
    // The first row of a section labelled `label`, with the headings open
    // above it (its tab or block).
    struct Found {
        bool found = false;
        SectionRow row;
        std::vector<std::string> headings;
    };
    static Found find(const std::vector<PageContent>& pages, const std::string& label, int nth = 0) {
        std::vector<std::string> open;
        for (const PageContent& p : pages)
            for (const SectionRow& r : p.rows) {
                if (!r.headings.empty()) open = r.headings;
                if (r.item && r.labelText == label && nth-- == 0) return {true, r, open};
            }
        return {};
    }
    static std::string printed(const SectionRow& r) { return r.applicable ? r.value : kNotApplicableText; }
};

// The texts of the shipped language file, as labels show them: without the
// accelerator mark and the closing colon.
std::set<std::string> languageTexts() {
    std::set<std::string> texts;
    std::ifstream in(dlu::test::sourceDir() + "/data/dlu310r_en.lng");
    std::string line;
    bool text = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("^#", 0) == 0) {
            text = true;
            continue;
        }
        if (!text) continue;
        std::erase(line, '&');
        while (!line.empty() && (line.back() == ':' || line.back() == ' ')) line.pop_back();
        texts.insert(line);
    }
    return texts;
}

// A label is a language text, or a text with a grid row's number or name
// ("Code 3", "Talk Around Blue LED").
bool fromLanguage(const std::set<std::string>& texts, const std::string& label) {
    auto part = [&](const std::string& s) {
        return texts.count(s) > 0 || (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos);
    };
    if (texts.count(label)) return true;
    for (size_t at = label.find(' '); at != std::string::npos; at = label.find(' ', at + 1))
        if (part(label.substr(0, at)) && part(label.substr(at + 1))) return true;
    return false;
}

TEST_F(PrintLooksTest, EveryLabelIsATextOfTheLanguageFile) {
    const std::set<std::string> texts = languageTexts();
    ASSERT_GT(texts.size(), 1000u);
    struct Case {
        const char* name;
        CRadioData data;
    };
    const Case cases[] = {{"demo", demo()}, {"mdc", fresh(0, 2)}, {"5-tone", fresh(0, 3)}};
    for (const Case& c : cases)
        for (int s = 0; s < kSectionCount; ++s) {
            const Section section = static_cast<Section>(s);
            if (!sectionAvailable(c.data, section)) continue;
            for (const PageContent& p : pages(c.data, section))
                for (const SectionRow& r : p.rows) {
                    for (const std::string& h : r.headings)
                        EXPECT_TRUE(fromLanguage(texts, h) || h.find("Zone ") == 0)
                            << c.name << " " << sectionName(section) << " heading '" << h << "'";
                    if (!r.item) continue;
                    EXPECT_TRUE(fromLanguage(texts, r.labelText))
                        << c.name << " " << sectionName(section) << " " << r.item->name << ":" << r.index
                        << " label '" << r.labelText << "'";
                }
        }
}

TEST_F(PrintLooksTest, GreyedFieldsPrintDashes) {
    CRadioData d = demo();
    struct Case {
        Section section;
        const char* label;
        const char* shown;  // the printed value; "------" where the window greys the field
    };
    // The demo radio: priority scan off, no proceed tone, no transpond, GPS
    // off (no external device), timed power off off, scrambler off.
    const Case off[] = {
        {Section::Scan, "Priority Zone", "------"},
        {Section::Scan, "Look Back Time A [s]", "------"},
        {Section::Optional, "Proceed Tone Delay Time [ms]", "------"},
        {Section::Dtmf, "Clear to Transpond", "------"},
        {Section::Sendral, "GPS Time Mark [s]", "------"},
        {Section::Sendral, "Own Fleet", "120"},
        {Section::Extended, "Timed Power Off", "------"},
        {Section::Channels, "Scrambler Code", "------"},
        {Section::Channels, "RX Frequency", "151.02500"},
    };
    for (const Case& c : off) {
        const Found f = find(pages(d, c.section), c.label);
        ASSERT_TRUE(f.found) << c.label;
        EXPECT_EQ(printed(f.row), c.shown) << c.label;
    }
    // Switched on, the same fields print their values.
    ASSERT_TRUE(d.setItem(findItemByName("priority")->code, 1));
    ASSERT_TRUE(d.setItem(findItemByName("ignition-sense")->code, 1));
    ASSERT_TRUE(d.setItem(findItemByName("timed-power-off-hours")->code, 2));
    ASSERT_TRUE(d.setItem(findItemByName("timed-power-off-minutes")->code, 30));
    ASSERT_TRUE(setChannelItem(d, kItemScrambler, 0, 0, 1));
    const Case on[] = {
        {Section::Scan, "Look Back Time A [s]", "0.50"},
        {Section::Extended, "Timed Power Off", "2 h 30 min"},
        {Section::Channels, "Scrambler Code", "1"},
    };
    for (const Case& c : on) {
        const Found f = find(pages(d, c.section), c.label);
        ASSERT_TRUE(f.found) << c.label;
        EXPECT_EQ(printed(f.row), c.shown) << c.label;
    }
}

TEST_F(PrintLooksTest, FieldsOfOneLineAndGridCellsReadAsInTheWindow) {
    const CRadioData d = demo();
    struct Case {
        Section section;
        const char* label;
        int nth;
        const char* heading;  // the heading open above it; "" none asked
        const char* shown;
    };
    const Case cases[] = {
        {Section::Optional, "Data Zone", 0, "", "Off - ------"},  // no channel without a zone
        {Section::Optional, "Scrambler Frequency [Hz] 1", 0, "", "Keyed"},
        {Section::Optional, "Priority CH Blue LED", 0, "", "Yes"},
        {Section::Optional, "Talk Around Blue LED", 0, "", "------"},  // no key for Talk Around
        {Section::TwoTone, "Tone A", 0, "Encode", "321.7"},  // the encode grid's column
        {Section::TwoTone, "Tone A", 1, "Decode Group 1", "321.7"},
        {Section::TwoTone, "Tone A", 2, "Decode Group 2", "321.7"},
        {Section::TwoTone, "Tone A", 3, "Decode Group 3", "321.7"},
        {Section::TwoTone, "Tone B", 1, "Decode Group 1", "------"},  // no code of the group uses it
        {Section::Scan, "Dwell Time [ms]", 0, "Vote Scan", "2000"},
        {Section::Channels, "RX Frequency", 1, "Zone 1   Channel 2", "151.03750"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.nth));
        const Found f = find(pages(d, c.section), c.label, c.nth);
        ASSERT_TRUE(f.found);
        EXPECT_EQ(printed(f.row), c.shown);
        if (*c.heading) {
            EXPECT_NE(std::find(f.headings.begin(), f.headings.end(), c.heading), f.headings.end());
        }
    }
}

TEST_F(PrintLooksTest, FiveToneSystemPagesNameTheSystemAndPlaceTheirValues) {
    const CRadioData d = fresh(0, 3);
    const std::vector<PageContent> all = pages(d, Section::FiveToneSystem);
    ASSERT_EQ(all.size(), 32u);
    EXPECT_EQ(all[2].recordName, "System 2");
    for (const PageContent& p : all)
        for (const SectionRow& r : p.rows) EXPECT_NE(r.item->code, kItemCurrentSystem);
    const std::vector<PageContent> second(all.begin() + 2, all.begin() + 4);
    const Found close = find(second, "1");
    ASSERT_TRUE(close.found);
    EXPECT_EQ(close.headings.back(), "Automatic Close");
    EXPECT_TRUE(close.row.sub);
    EXPECT_EQ(close.row.valueX, 550);
    EXPECT_EQ(close.row.index, 1 * (itemCount(*close.row.item, d) / 16));
    const Found period = find(second, "Tone Period [ms]");
    ASSERT_TRUE(period.found);
    EXPECT_EQ(period.row.valueX, 0);  // the page's 420
    EXPECT_EQ(all[2].valueX, 420);
    // The PTT rows: "Encode Code" under "Pressing PTT", then under "Releasing PTT".
    for (int nth : {0, 1}) {
        const Found f = find(second, "Encode Code", nth);
        ASSERT_TRUE(f.found) << nth;
        EXPECT_EQ(f.row.valueX, 550);
        EXPECT_EQ(f.headings.front(), nth == 0 ? "Pressing PTT" : "Releasing PTT");
    }

    const std::vector<PageContent> encode = pages(d, Section::FiveToneEncode);
    int autoReset = 0;
    for (const PageContent& p : encode)
        for (const SectionRow& r : p.rows)
            if (r.item->code >= kItemAutoResetTimer && r.item->code <= kItemAutoResetMonitor) {
                EXPECT_EQ(r.valueX, 500) << r.labelText;
                ++autoReset;
            }
    EXPECT_EQ(autoReset, 4);
    // The decode code window shows one code at a time: each code's fields
    // print together under the label of the box that chooses it.
    for (int code : {0, 1, 7}) {
        const Found f = find(encode, "Frame 1", code);
        ASSERT_TRUE(f.found) << code;
        EXPECT_EQ(f.row.index, code);
        EXPECT_NE(std::find(f.headings.begin(), f.headings.end(), "Decode Number " + std::to_string(code + 1)),
                  f.headings.end())
            << code;
    }
}

}  // namespace
}  // namespace dlu::print
