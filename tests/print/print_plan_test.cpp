// The printout's page plan: pages per section in both orientations, the
// zone and system ranges, and the order of a whole job.

#include <gtest/gtest.h>

#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "print/print_plan.h"

namespace dlu::print {
namespace {

// Model rows: 0 LM-4402 (M), 1 LM-4402 (E) (radio type 2), 4 LM-4402H (M4) with four zones.
constexpr int kRowM = 0;
constexpr int kRowE = 1;
constexpr int kRowM4 = 4;

// A new image without channels; `channels[z]` channels are then added to zone z.
CRadioData image(int row, int option, std::vector<int> channels = {}) {
    CRadioData d;
    EXPECT_TRUE(d.newImage(modelEntry(row).identity(option), 0, true));
    for (int z = 0; z < d.zoneCount(); ++z)
        for (int k = 0; k < zoneChannelCount(d, z); ++k) ADD_FAILURE() << "the cleared image holds channels";
    for (size_t z = 0; z < channels.size(); ++z)
        for (int k = 0; k < channels[z]; ++k) EXPECT_GE(addChannel(d, static_cast<int>(z), k), 0);
    return d;
}

Selection only(Section s, bool landscape, Range zones = {1, 1}, Range systems = {1, 16}) {
    Selection sel;
    sel.set(s);
    sel.landscape = landscape;
    sel.zones = zones;
    sel.systems = systems;
    return sel;
}

int sectionPages(const CRadioData& d, const Selection& sel) {
    return static_cast<int>(planPages(d, sel).pages.size());
}

TEST(PrintPlan, PagesPerSectionInBothOrientations) {
    struct Case {
        int row, option;
        Section section;
        int portrait, landscape;
    };
    const Case cases[] = {
        // Sendral
        {kRowM, 0, Section::Optional, 3, 5},
        {kRowM, 0, Section::Keys, 1, 1},
        {kRowM, 0, Section::Scan, 1, 1},
        {kRowM, 0, Section::Dtmf, 2, 3},
        {kRowM, 0, Section::TwoTone, 2, 3},
        {kRowM, 0, Section::Sendral, 4, 5},
        {kRowM, 0, Section::Alert, 8, 8},
        {kRowM, 0, Section::Emergency, 1, 1},
        {kRowM, 0, Section::Ost, 1, 1},
        {kRowM, 0, Section::TestFreq, 1, 1},
        {kRowM, 0, Section::Extended, 2, 3},
        {kRowM, 0, Section::Advanced, 1, 1},
        // header blocks only
        {kRowM, 0, Section::Model, 0, 0},
        {kRowM, 0, Section::Message, 0, 0},
        {kRowM, 0, Section::MessagePassword, 0, 0},
        // the 5-tone sections exist only with 5-tone
        {kRowM, 0, Section::FiveToneSystem, 0, 0},
        {kRowM, 0, Section::FiveToneEncode, 0, 0},
        {kRowM, 0, Section::MakerTones, 0, 0},
        // MDC-1200
        {kRowM, 2, Section::Sendral, 1, 1},
        {kRowM, 2, Section::Dtmf, 2, 3},
        {kRowM, 2, Section::TwoTone, 2, 3},
        // 5-tone
        {kRowM, 3, Section::Optional, 4, 6},
        {kRowM, 3, Section::Dtmf, 1, 1},
        {kRowM, 3, Section::Sendral, 3, 3},
        {kRowM, 3, Section::FiveToneSystem, 32, 48},
        {kRowM, 3, Section::FiveToneEncode, 8, 12},
        {kRowM, 3, Section::MakerTones, 1, 1},
        {kRowM, 3, Section::TwoTone, 0, 0},
        // radio type 2 has no 2-Tone
        {kRowE, 0, Section::TwoTone, 0, 0},
        {kRowE, 0, Section::Sendral, 4, 5},
    };
    for (const Case& c : cases) {
        const CRadioData d = image(c.row, c.option);
        SCOPED_TRACE(std::string(sectionName(c.section)) + " option " + std::to_string(c.option) + " row " +
                     std::to_string(c.row));
        EXPECT_EQ(sectionPages(d, only(c.section, false)), c.portrait);
        EXPECT_EQ(sectionPages(d, only(c.section, true)), c.landscape);
    }
}

TEST(PrintPlan, ChannelPagesFollowTheZoneRangeInPortraitOnly) {
    // Zones of 5, 0, 1 and 2 channels: portrait 1 + 3, none, 1 + 1, 1 + 1.
    const CRadioData d = image(kRowM4, 0, {5, 0, 1, 2});
    ASSERT_EQ(d.zoneCount(), 4);
    struct Case {
        Range zones;
        bool landscape;
        int pages;
    };
    const Case cases[] = {
        {{1, 1}, false, 4},
        {{3, 3}, false, 2},
        {{2, 2}, false, 0},  // a zone without channels prints nothing
        {{1, 4}, false, 8},
        {{0, 9}, false, 8},   // both ends outside: 1..4
        {{9, 3}, false, 6},   // a start outside counts as 1
        {{-2, 1}, false, 4},
        {{4, 1}, false, 0},   // start above end: no zone
        {{1, 1}, true, 11},   // landscape pages every zone: 1 + 5, 1 + 1, 1 + 2
        {{4, 1}, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zones.first) + ".." + std::to_string(c.zones.last) +
                     (c.landscape ? " landscape" : " portrait"));
        EXPECT_EQ(sectionPages(d, only(Section::Channels, c.landscape, c.zones)), c.pages);
    }
    // Zone 1's pages carry its record and their parts.
    const PagePlan plan = planPages(d, only(Section::Channels, false, {1, 3}));
    ASSERT_EQ(plan.pages.size(), 6u);
    EXPECT_EQ(plan.pages[3].record, 1);
    EXPECT_EQ(plan.pages[3].part, 3);
    EXPECT_EQ(plan.pages[4].record, 3);
    EXPECT_EQ(plan.pages[4].part, 0);
    EXPECT_EQ(plan.pages[5].index, 5);
}

TEST(PrintPlan, SystemRangeIsClampedToSixteen) {
    const CRadioData d = image(kRowM, 3);
    struct Case {
        Range systems;
        bool landscape;
        int pages;
    };
    const Case cases[] = {
        {{1, 16}, false, 32}, {{1, 16}, true, 48}, {{16, 16}, false, 2}, {{3, 5}, false, 6},
        {{3, 5}, true, 9},    {{0, 0}, false, 32},  // an empty or zero start counts as 1, the end as 16
        {{17, 2}, false, 4},  {{2, 40}, false, 30}, {{5, 3}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.systems.first) + ".." + std::to_string(c.systems.last));
        EXPECT_EQ(sectionPages(d, only(Section::FiveToneSystem, c.landscape, {1, 1}, c.systems)), c.pages);
    }
}

TEST(PrintPlan, HeaderOnlyOrEmptySelectionIsOnePage) {
    const CRadioData d = image(kRowM, 0, {3});
    EXPECT_EQ(planPages(d, Selection{}).total(), 1);
    Selection header;
    header.set(Section::Model);
    header.set(Section::Message);
    header.set(Section::MessagePassword);
    const PagePlan plan = planPages(d, header);
    EXPECT_TRUE(plan.pages.empty());
    EXPECT_EQ(plan.total(), 1);
}

TEST(PrintPlan, WholeJobRunsInTableOrder) {
    // Sendral radio, every box, zone 1 with 3 channels (1 + 2 pages).
    const CRadioData d = image(kRowM, 0, {3});
    const PagePlan plan = planPages(d, Selection::all(d));
    const std::vector<int> codes = {1,  2,  3,  4,  5,  6,  6,  19, 19, 7,  7,  7,  7,  12, 12, 12,
                                    12, 12, 12, 12, 12, 13, 20, 14, 21, 21, 15, 17, 17, 17};
    std::vector<int> got;
    for (const PlannedPage& p : plan.pages) got.push_back(p.code);
    EXPECT_EQ(got, codes);
    EXPECT_EQ(plan.total(), 30);
    // One alert pattern a page, in tab order; each section counts its pages from 0.
    EXPECT_EQ(plan.pages[13].record, 0);
    EXPECT_EQ(plan.pages[20].record, 7);
    EXPECT_EQ(plan.pages[12].index, 3);
    EXPECT_EQ(plan.pages[1].index, 0);

    // 5-tone radio in landscape, systems 1..16 and no channels: 6 + 1 + 1 + 48 + 12 + 1 + 1 + 3
    // + 8 + 1 + 1 + 1 + 3 + 1 = 88.
    const CRadioData five = image(kRowM, 3);
    EXPECT_EQ(planPages(five, Selection::all(five, true)).total(), 88);
}

TEST(PrintPlan, SectionNamesRoundTrip) {
    EXPECT_EQ(sectionByName("fivetone-system"), Section::FiveToneSystem);
    EXPECT_EQ(sectionByName("extended"), Section::Extended);
    EXPECT_EQ(sectionByName("model"), Section::Model);
    EXPECT_FALSE(sectionByName("Model"));
    EXPECT_FALSE(sectionByName(""));
}

}  // namespace
}  // namespace dlu::print
