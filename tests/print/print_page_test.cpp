// What each printed page holds: the alert pattern pages, the channel pages
// of a zone, and every section's rows spread over its planned pages.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "i18n/english_texts.h"
#include "model/alert_tones.h"
#include "model/channels.h"
#include "model/items.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "print/print_page.h"

namespace dlu::print {
namespace {

// Builds a new image of the first catalogue model for the given option. Tests here use option 0
// and option 3, and option 3 brings the five-tone sections.
CRadioData sample(int option) {
    CRadioData d;
    EXPECT_TRUE(d.newImage(modelEntry(0).identity(option), 1, true));
    return d;
}

// Selects a single section in the given orientation, limited to zone 1 and to systems 1 through
// 16, so channel pages cover one zone only.
Selection only(Section s, bool landscape = false) {
    Selection sel;
    sel.set(s);
    sel.landscape = landscape;
    sel.zones = {1, 1};
    sel.systems = {1, 16};
    return sel;
}

TEST(PrintPage, AlertPageIsOnePatternWithItsStepTable) {
    CRadioData d = sample(0);
    // Entry 1 of the second alert pattern gets a frequency and a length, and the page shows both
    // as rows and in its step table.
    ASSERT_TRUE(d.setItemText(alertFrequencyItem(2), "1000", 1));
    ASSERT_TRUE(d.setItemText(alertLengthItem(2), "120", 1));
    const PagePlan plan = planPages(d, only(Section::Alert));
    // Pages count from one and each alert pattern takes one page, so page 2 holds pattern 2.
    const PageContent c = pageContent(d, plan, 2);  // the second pattern
    ASSERT_TRUE(c.drawn);
    EXPECT_EQ(c.caption, 10027001u);
    EXPECT_EQ(c.valueX, 400);
    ASSERT_EQ(c.rows.size(), 2u);
    EXPECT_EQ(c.rows[0].item->code, 5888);
    EXPECT_EQ(c.rows[1].item->code, 5889);
    // Each row carries the entry index that was written, here 1.
    EXPECT_EQ(c.rows[0].index, 1);
    EXPECT_EQ(c.table.caption, 10027026u);
    EXPECT_EQ(c.table.columnX, (std::vector<int>{80, 220, 380}));
    EXPECT_EQ(c.table.headings, (std::vector<uint32_t>{0, 10027022, 10027023}));
    EXPECT_EQ(c.table.lead, 10);
    EXPECT_EQ(c.table.tail, 120);
    ASSERT_EQ(c.table.lines.size(), 16u);
    EXPECT_EQ(c.table.lines[2][1], "1000");
    EXPECT_EQ(c.table.lines[2][2], "120");
    EXPECT_FALSE(pageContent(d, plan, 9).drawn);  // past the plan: nothing more
    // Page 0 lies before the first page, so it is not drawn either.
    EXPECT_FALSE(pageContent(d, plan, 0).drawn);
}

TEST(PrintPage, ChannelPagesHoldTheZoneThenTwoChannelsOrOne) {
    CRadioData d = sample(0);
    // Adds five channels to the first zone, which is zone 1 of the selection.
    for (int k = 0; k < 5; ++k) ASSERT_GE(addChannel(d, 0, k), 0);
    struct Case {
        bool landscape;
        std::vector<int> channelsPerPage;  // after the zone's own page
    };
    // In portrait a page fits two channels, so five channels need pages of 2, 2 and 1. In
    // landscape a page fits one, so they need five pages.
    for (const Case& c : {Case{false, {2, 2, 1}}, Case{true, {1, 1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.landscape);
        const PagePlan plan = planPages(d, only(Section::Channels, c.landscape));
        // One page for the zone itself plus the channel pages gives 4 pages in portrait and 6 in
        // landscape.
        ASSERT_EQ(plan.total(), 1 + static_cast<int>(c.channelsPerPage.size()));
        const PageContent first = pageContent(d, plan, 1);
        ASSERT_FALSE(first.rows.empty());
        for (const SectionRow& r : first.rows) EXPECT_EQ(r.index, 0) << r.item->name;  // zone 1's rows
        for (size_t p = 0; p < c.channelsPerPage.size(); ++p) {
            const PageContent page = pageContent(d, plan, static_cast<int>(p) + 2);
            std::set<int> records;
            // Each channel's RX frequency row carries its record index, so the distinct indexes on
            // a page count the channels it holds.
            for (const SectionRow& r : page.rows)
                if (r.item && r.item->code == kItemRxFrequency) records.insert(r.index);
            EXPECT_EQ(static_cast<int>(records.size()), c.channelsPerPage[p]) << "page " << p + 2;
            // All channel pages place their values at the same column position.
            EXPECT_EQ(page.valueX, 460);
        }
    }
}

// Every row of a section is printed once over its pages, whatever the
// orientation, and every section with a window prints something.
TEST(PrintPage, SectionRowsSpreadOverTheirPagesOnce) {
    // Option 0 covers the ordinary sections. Option 3 covers the five-tone ones, and Sendral and
    // Dtmf are checked again under that option.
    const std::pair<int, std::vector<Section>> variants[] = {
        {0, {Section::Optional, Section::Keys, Section::Scan, Section::Dtmf, Section::Sendral, Section::TwoTone,
             Section::Emergency, Section::Ost, Section::TestFreq, Section::Extended, Section::Advanced}},
        {3, {Section::FiveToneEncode, Section::MakerTones, Section::Sendral, Section::Dtmf}},
    };
    for (const auto& [option, sections] : variants) {
        const CRadioData d = sample(option);
        for (Section s : sections)
            for (bool landscape : {false, true}) {
                SCOPED_TRACE(std::string(sectionName(s)) + (landscape ? " landscape" : " portrait"));
                const PagePlan plan = planPages(d, only(s, landscape));
                // A multiset keeps duplicates, so a row printed on two pages, or twice on one
                // page, makes the comparison fail.
                std::multiset<std::pair<int, int>> printed;
                for (int n = 1; n <= plan.total(); ++n)
                    for (const SectionRow& r : pageContent(d, plan, n).rows) printed.insert({r.item->code, r.index});
                std::multiset<std::pair<int, int>> expected;
                for (const SectionRow& r : sectionRows(d, s)) expected.insert({r.item->code, r.index});
                EXPECT_FALSE(expected.empty());
                // Equality also fails when a row that sectionRows lists is printed on no page.
                EXPECT_EQ(printed, expected);
            }
    }
}

// The first rows of a section's first page, as literals: the item, its
// entry and the value text the page prints.
TEST(PrintPage, FirstPageRowsAreTheWindowsFirstItemsWithTheirValues) {
    // English texts give value texts such as "Channel Up" and "Off". The text source is global, so
    // it is reset at the end of the test.
    test::useEnglishTexts();
    CRadioData d = sample(0);
    // Typed values print exactly as typed: "7" for 513, and "1.20" for 1026, which is checked on
    // the scan page below.
    ASSERT_TRUE(d.enterItemText(513, "7"));
    ASSERT_TRUE(d.enterItemText(1026, "1.20"));
    struct Row {
        int code;
        int index;
        const char* value;
    };
    struct Case {
        Section section;
        std::vector<Row> first;
    };
    const Case cases[] = {
        {Section::Optional, {{512, 0, "60"}, {513, 0, "7"}, {533, 0, "Off"}}},
        {Section::Keys, {{802, 0, "Channel Up"}, {803, 0, "Channel Down"}, {804, 0, "Volume Up"}}},
        {Section::Scan, {{1024, 0, "Off"}}},
        {Section::Advanced, {{6400, 0, "240 degrees"}, {6403, 0, "136.05000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sectionName(c.section));
        const PagePlan plan = planPages(d, only(c.section));
        const PageContent page = pageContent(d, plan, 1);
        ASSERT_GE(page.rows.size(), c.first.size());
        for (size_t i = 0; i < c.first.size(); ++i) {
            ASSERT_NE(page.rows[i].item, nullptr) << i;
            EXPECT_EQ(page.rows[i].item->code, c.first[i].code) << i;
            EXPECT_EQ(page.rows[i].index, c.first[i].index) << i;
            EXPECT_EQ(page.rows[i].value, c.first[i].value) << i;
        }
    }
    // Look-back time A, as typed, somewhere on the scan page.
    bool lookBack = false;
    for (const SectionRow& r : pageContent(d, planPages(d, only(Section::Scan)), 1).rows)
        lookBack = lookBack || (r.item && r.item->code == 1026 && r.value == "1.20");
    EXPECT_TRUE(lookBack);
    // Clears the global text source so later tests do not see English texts.
    setTextSource(nullptr);
}

TEST(PrintPage, FiveToneSystemPagesPrintTheirOwnSystem) {
    test::useEnglishTexts();
    const CRadioData d = sample(3);
    const PagePlan plan = planPages(d, only(Section::FiveToneSystem));
    // Sixteen systems at two pages each make 32 pages, so pages 3 and 4 belong to system 2.
    ASSERT_EQ(plan.total(), 32);
    for (int n : {3, 4}) {  // system 2
        const PageContent c = pageContent(d, plan, n);
        EXPECT_EQ(c.recordName, "System 2");  // as the window's system list names it
        for (const SectionRow& r : c.rows) {
            EXPECT_EQ(r.item->window, ItemWindow::FiveToneSystem) << r.item->name;
            // An item with at least 16 entries splits them into 16 equal blocks, one per system.
            // With 32 entries, system 2 holds indexes 2 and 3, and both 2/2 and 3/2 give 1.
            const int count = itemCount(*r.item, d);
            if (count >= 16) {
                EXPECT_EQ(r.index / (count / 16), 1) << r.item->name;
            }
        }
    }
    setTextSource(nullptr);
}

TEST(PrintPage, HeaderNamesTheModelAndItsBand) {
    const CRadioData d = sample(0);
    const HeaderTexts h = headerTexts(d, "1/2/27 10:00");
    // The model line joins the model name, the band kind text taken from the image, and a trailing
    // mark.
    EXPECT_EQ(h.modelLine, "LM-4402 [" + d.bandKindText() + "]: (M)");
    ASSERT_EQ(h.frequencyLines.size(), 2u);
    // The first frequency line contains the band's range as the header prints it.
    EXPECT_NE(h.frequencyLines[0].find("136.000 - 174.000"), std::string::npos) << h.frequencyLines[0];
    EXPECT_EQ(h.messageLines.size(), 2u);
}

}  // namespace
}  // namespace dlu::print
