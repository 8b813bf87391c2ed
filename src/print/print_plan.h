#pragma once
// The printout's selection and page plan.
//
// The Printout List offers one box per section; a job prints the ticked
// sections in a fixed order, each over a fixed number of pages that depends
// on the orientation, the signaling option and, for the channel and 5-tone
// system sections, on the ranges chosen. The plan maps every page number of
// the job to a section code and the page's index within its section.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dlu {

class CRadioData;

namespace print {

// The boxes of the Printout List, in its order. Model, Embedded Message and
// Embedded Message with Password add no pages: they turn on blocks of the
// page header.
enum class Section : uint8_t {
    Model,
    Optional,
    Keys,
    Scan,
    Dtmf,
    Sendral,  // MDC-1200 on an MDC radio
    Alert,
    Emergency,
    TestFreq,
    Advanced,
    Message,
    Channels,
    FiveToneSystem,
    FiveToneEncode,
    MakerTones,
    MessagePassword,
    TwoTone,
    Ost,
    Extended,
};
constexpr int kSectionCount = 19;

// The section's name on the command line ("fivetone-system").
std::string_view sectionName(Section s);
std::optional<Section> sectionByName(std::string_view name);
// True when the image's variant offers the section's box: the 5-tone boxes
// only with signaling option 3; 2-Tone neither then nor on radio type 2.
bool sectionAvailable(const CRadioData& data, Section s);

// A range of zones or systems, 1-based, both ends included.
struct Range {
    int first = 1;
    int last = 1;
};
constexpr int kSystemCount = 16;
// The range as counted and drawn: a start outside 1..max counts as 1, an
// end outside 1..max as max. A start above the end stays so (no pages).
Range clampRange(Range r, int max);

struct Selection {
    uint32_t ticked = 0;  // bit per Section
    Range zones{1, 1};
    Range systems{1, 1};
    bool landscape = false;

    bool has(Section s) const { return ticked & (1u << static_cast<int>(s)); }
    void set(Section s, bool on = true) {
        const uint32_t bit = 1u << static_cast<int>(s);
        ticked = on ? ticked | bit : ticked & ~bit;
    }
    // Every box the variant offers, the zone range 1..zones (Select All).
    static Selection all(const CRadioData& data, bool landscape = false);
};

// Section codes of the page plan (the drawing routine a page calls).
enum SectionCode : int {
    kCodeOptional1 = 1,
    kCodeOptional2 = 2,
    kCodeOptional3 = 3,
    kCodeKeys = 4,
    kCodeScan = 5,
    kCodeDtmf = 6,
    kCodeSendral = 7,
    kCodeFiveToneSystem = 9,
    kCodeFiveToneEncode = 10,
    kCodeMakerTones = 11,
    kCodeAlert = 12,
    kCodeEmergency = 13,
    kCodeTestFreq = 14,
    kCodeAdvanced = 15,
    kCodeChannels = 17,
    kCodeTwoTone = 19,
    kCodeOst = 20,
    kCodeExtended = 21,
};

// One page of the job. `record` is what the page shows one of: the zone
// (1-based) for channel pages, the system (1-based) for 5-tone system
// pages, the pattern (0..7) for alert pages, else -1; `part` counts the
// pages of the same record from 0.
struct PlannedPage {
    int code = 0;
    int index = 0;  // page within its section, from 0
    int record = -1;
    int part = 0;
};

struct PagePlan {
    std::vector<PlannedPage> pages;  // page n of the job is pages[n - 1]
    // The job's page count: at least one page for the header alone.
    int total() const { return pages.empty() ? 1 : static_cast<int>(pages.size()); }
};

PagePlan planPages(const CRadioData& data, const Selection& selection);

// The sections of a code (Optional Features spans three codes).
Section sectionOfCode(int code);

}  // namespace print
}  // namespace dlu
