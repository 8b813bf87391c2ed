/*
 * Builds a print job's page plan from a selection. It maps Printout List boxes to command-line
 * names and decides which boxes the radio's signaling option allows. It then appends pages for
 * each ticked section in a fixed order. A section's page count depends on the orientation and the
 * signaling option. Channel and 5-tone system pages repeat for each zone or system in a clamped
 * range, and each page records its code, its index within that code, the record it shows and its
 * part within that record.
 */
#include "print/print_plan.h"

#include <array>

#include "model/channels.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"

namespace dlu::print {

namespace {

// Indexed by the Section value, so the order must match the enum; sectionName and sectionByName
// both rely on it.
constexpr std::array<std::string_view, kSectionCount> kNames = {
    "model",  "optional", "keys",    "scan",         "dtmf",
    "sendral", "alert",   "emergency", "testfreq",   "advanced",
    "message", "channels", "fivetone-system", "fivetone-encode", "maker-tones",
    "message-password", "twotone", "ost", "extended",
};

constexpr int kAlertPatterns = 8;

bool isFiveTone(const CRadioData& d) {
    return d.signalingOption() == kSignalingFiveTone;
}

// The index continues from the pages already planned with this code. Calls for several zones or
// systems therefore number the section's pages 0, 1, 2… across records, while part restarts at 0
// for each record.
void append(PagePlan& plan, int code, int pages, int record = -1) {
    int index = 0;
    for (const PlannedPage& p : plan.pages)
        if (p.code == code) ++index;
    for (int part = 0; part < pages; ++part) plan.pages.push_back({code, index++, record, part});
}

// One record per page (alert patterns).
void appendRecords(PagePlan& plan, int code, int records) {
    // Here index and record are both the pattern number, and part is always 0.
    for (int r = 0; r < records; ++r) plan.pages.push_back({code, r, r, 0});
}

}  // namespace

std::string_view sectionName(Section s) {
    // A value past the table gives an empty name.
    const auto at = static_cast<size_t>(s);
    return at < kNames.size() ? kNames[at] : std::string_view{};
}

std::optional<Section> sectionByName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Section>(i);
    return std::nullopt;
}

bool sectionAvailable(const CRadioData& data, Section s) {
    switch (s) {
        case Section::FiveToneSystem:
        case Section::FiveToneEncode:
        case Section::MakerTones:
            return isFiveTone(data);
        case Section::TwoTone:
            // 2-Tone needs both a signaling option other than 5-tone and the variant's two-tone
            // capability.
            return !isFiveTone(data) && data.capabilities().twoToneSignaling;
        default:
            return true;
    }
}

Range clampRange(Range r, int max) {
    // Example with max 16: {0, 20} becomes {1, 16}; {5, 3} is kept as it is, so the loops over it
    // plan no pages.
    if (r.first < 1 || r.first > max) r.first = 1;
    if (r.last < 1 || r.last > max) r.last = max;
    return r;
}

Selection Selection::all(const CRadioData& data, bool landscape) {
    Selection s;
    for (int i = 0; i < kSectionCount; ++i)
        if (sectionAvailable(data, static_cast<Section>(i))) s.set(static_cast<Section>(i));
    s.zones = {1, data.zoneCount()};
    s.systems = {1, kSystemCount};
    s.landscape = landscape;
    return s;
}

Section sectionOfCode(int code) {
    switch (code) {
        case kCodeOptional1:
        case kCodeOptional2:
        case kCodeOptional3: return Section::Optional;
        case kCodeKeys: return Section::Keys;
        case kCodeScan: return Section::Scan;
        case kCodeDtmf: return Section::Dtmf;
        case kCodeSendral: return Section::Sendral;
        case kCodeFiveToneSystem: return Section::FiveToneSystem;
        case kCodeFiveToneEncode: return Section::FiveToneEncode;
        case kCodeMakerTones: return Section::MakerTones;
        case kCodeAlert: return Section::Alert;
        case kCodeEmergency: return Section::Emergency;
        case kCodeTestFreq: return Section::TestFreq;
        case kCodeAdvanced: return Section::Advanced;
        case kCodeChannels: return Section::Channels;
        case kCodeTwoTone: return Section::TwoTone;
        case kCodeOst: return Section::Ost;
        // Codes not listed, kCodeExtended among them, map to Extended.
        default: return Section::Extended;
    }
}

PagePlan planPages(const CRadioData& data, const Selection& sel) {
    PagePlan plan;
    const bool land = sel.landscape;
    const bool five = isFiveTone(data);
    // A ticked box the variant does not offer plans no pages.
    auto ticked = [&](Section s) { return sel.has(s) && sectionAvailable(data, s); };
    auto pages = [&](int portrait, int landscape) { return land ? landscape : portrait; };

    if (ticked(Section::Optional)) {
        append(plan, kCodeOptional1, pages(1, 2));
        append(plan, kCodeOptional2, 1);
        // Example: landscape on a 5-tone radio plans 2 + 1 + 3 = 6 Optional Features pages.
        append(plan, kCodeOptional3, five ? pages(2, 3) : pages(1, 2));
    }
    if (ticked(Section::Keys)) append(plan, kCodeKeys, 1);
    if (ticked(Section::Scan)) append(plan, kCodeScan, 1);
    if (ticked(Section::FiveToneSystem)) {
        const Range r = clampRange(sel.systems, kSystemCount);
        for (int system = r.first; system <= r.last; ++system)
            append(plan, kCodeFiveToneSystem, pages(2, 3), system);
    }
    if (ticked(Section::FiveToneEncode)) append(plan, kCodeFiveToneEncode, pages(8, 12));
    if (ticked(Section::MakerTones)) append(plan, kCodeMakerTones, 1);
    if (ticked(Section::Dtmf)) append(plan, kCodeDtmf, five ? 1 : pages(2, 3));
    if (ticked(Section::TwoTone)) append(plan, kCodeTwoTone, pages(2, 3));
    if (ticked(Section::Sendral)) {
        // MDC-1200 takes one page in either orientation; 5-tone takes three; other options take 4
        // portrait or 5 landscape.
        const int n = data.signalingOption() == kSignalingMdc1200 ? 1 : five ? 3 : pages(4, 5);
        append(plan, kCodeSendral, n);
    }
    if (ticked(Section::Alert)) appendRecords(plan, kCodeAlert, kAlertPatterns);
    if (ticked(Section::Emergency)) append(plan, kCodeEmergency, 1);
    if (ticked(Section::Ost)) append(plan, kCodeOst, 1);
    if (ticked(Section::TestFreq)) append(plan, kCodeTestFreq, 1);
    if (ticked(Section::Extended)) append(plan, kCodeExtended, pages(2, 3));
    if (ticked(Section::Advanced)) append(plan, kCodeAdvanced, 1);
    if (ticked(Section::Channels)) {
        // Portrait prints two channels a page after the zone's first page;
        // landscape one a page, and every zone with channels.
        const Range r = land ? Range{1, data.zoneCount()} : clampRange(sel.zones, data.zoneCount());
        for (int zone = r.first; zone <= r.last; ++zone) {
            const int n = zoneChannelCount(data, zone - 1);
            // Example: 5 channels plan 1 + (5 + 1) / 2 = 4 pages in portrait and 1 + 5 = 6 in
            // landscape; a zone without channels plans none.
            if (n > 0) append(plan, kCodeChannels, 1 + (land ? n : (n + 1) / 2), zone);
        }
    }
    return plan;
}

}  // namespace dlu::print
