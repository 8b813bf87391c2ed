#include "print/print_page.h"

#include <algorithm>
#include <cstdio>

#include "model/alert_tones.h"
#include "model/channels.h"
#include "model/five_tone_items.h"
#include "model/items.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu::print {

namespace {

constexpr uint32_t kTextZone = 10006064;
constexpr uint32_t kTextChannel = 10014003;
constexpr uint32_t kTextAlertSteps = 10027026;
constexpr uint32_t kTextAlertFrequency = 10027022;
constexpr uint32_t kTextAlertLength = 10027023;
constexpr uint32_t kTextAlertStep = 10027006;  // step k is this + k
// The alert patterns' tab captions in tab order.
constexpr uint32_t kPatternNames[kAlertPatternCount] = {10027002, 10027003, 10027032, 10027033,
                                                       10027034, 10027035, 10027036, 10027037};

// The value column of a section's rows; `ordinal` counts the section's pages.
int valueColumn(Section s, int ordinal) {
    switch (s) {
        case Section::Optional: return ordinal == 0 ? 480 : 410;
        case Section::Keys: return 400;
        case Section::Scan: return 420;
        case Section::Dtmf: return 480;
        case Section::Sendral: return ordinal == 0 ? 560 : ordinal == 1 ? 500 : 470;
        case Section::TwoTone: return 460;
        case Section::FiveToneSystem: return 420;
        case Section::FiveToneEncode: return 400;
        case Section::MakerTones: return 400;
        case Section::Alert: return 400;
        case Section::Emergency: return 450;
        case Section::Ost: return 400;
        case Section::Channels: return 460;
        default: return 450;
    }
}

// The share of page `part` of a section's rows spread over `parts` pages,
// as evenly as the rows' lines allow (a row with headings takes their lines
// too): a page holds the rows whose first line falls in its part.
std::vector<SectionRow> share(const std::vector<SectionRow>& rows, int part, int parts) {
    auto lines = [](const SectionRow& r) { return 1 + r.headings.size(); };
    size_t total = 0;
    for (const SectionRow& r : rows) total += lines(r);
    const size_t per = parts > 0 ? (total + parts - 1) / parts : total;
    const size_t from = per * static_cast<size_t>(part);
    std::vector<SectionRow> kept;
    size_t at = 0;
    for (const SectionRow& r : rows) {
        if (at >= from && at < from + per) kept.push_back(r);
        at += lines(r);
    }
    return kept;
}

// The rows of one record (0-based) of a section whose window shows one of
// `records` at a time: an item held n times per record prints its n; an
// item held once prints with the first record.
std::vector<SectionRow> ofRecord(const CRadioData& data, const std::vector<SectionRow>& rows, int record,
                                 int records) {
    std::vector<SectionRow> kept;
    for (const SectionRow& r : rows) {
        const int count = itemCount(*r.item, data);
        const bool perRecord = count >= records && count % records == 0;
        if (perRecord ? r.index / (count / records) == record : record == 0) kept.push_back(r);
    }
    return kept;
}

// A channel page: the zone's own rows first, then one channel a page in
// landscape or two in portrait. With the windows' looks each channel's block
// opens with its zone and channel number.
std::vector<SectionRow> channelPage(const CRadioData& data, int zone, int ordinal, int pages,
                                    FieldLooks* looks) {
    std::vector<std::vector<SectionRow>> groups = channelGroups(data, zone);
    if (groups.empty()) return {};
    const int channels = static_cast<int>(groups.size()) - 1;
    if (ordinal == 0) {
        if (looks) applyLooks(data, groups[0], *looks, {zone - 1, -1, -1});
        return groups[0];
    }
    // The slot of each channel, in the order channelGroups gives them.
    std::vector<int> slots;
    for (int k = 0; k < data.channelsPerZone(); ++k)
        if (findRecord(data, zone - 1, k) >= 0) slots.push_back(k);
    const int perPage = pages - 1 >= channels ? 1 : 2;
    std::vector<SectionRow> rows;
    for (int k = (ordinal - 1) * perPage; k < ordinal * perPage && k < channels; ++k) {
        if (!rows.empty()) rows.push_back({});  // a blank line between channels
        std::vector<SectionRow>& group = groups[1 + k];
        const int slot = k < static_cast<int>(slots.size()) ? slots[k] : k;
        if (looks) {
            applyLooks(data, group, *looks, {zone - 1, slot, -1});
            if (!group.empty())
                group.front().headings.insert(group.front().headings.begin(),
                                              tx(kTextZone) + " " + std::to_string(zone) + "   " +
                                                  tx(kTextChannel) + " " + std::to_string(slot + 1));
        }
        rows.insert(rows.end(), group.begin(), group.end());
    }
    return rows;
}

// The system's name as the window's system list shows it ("System 2").
std::string systemName(const CRadioData& data, int system) {
    for (const Choice& c : data.itemChoices(kItemCurrentSystem, 0))
        if (c.value == system - 1) return tx(c.textId);
    return std::to_string(system);
}

// Rows whose values stand further right than the page's: the 5-tone system's
// check boxes and PTT rows, the 5-tone encode's auto reset rows.
int rowValueColumn(Section s, const SectionRow& r) {
    if (!r.item) return 0;
    const int code = r.item->code;
    if (s == Section::FiveToneSystem) {
        const bool ptt = code == kItemPttPressCode || code == kItemPttPressMonitor || code == kItemPttReleaseCode;
        return ptt || r.item->show == Show::OnOff ? 550 : 0;
    }
    if (s == Section::FiveToneEncode)
        return code >= kItemAutoResetTimer && code <= kItemAutoResetMonitor ? 500 : 0;
    return 0;
}

void alertPage(const CRadioData& data, int pattern, PageContent& c) {
    c.recordName = tx(kPatternNames[std::clamp(pattern, 0, kAlertPatternCount - 1)]);
    for (const SectionRow& r : sectionRows(data, Section::Alert))
        if (r.index == pattern && (r.item->code == kItemAlertRepeat || r.item->code == kItemAlertPause))
            c.rows.push_back(r);
    c.table.caption = kTextAlertSteps;
    c.table.columnX = {80, 220, 380};
    c.table.headings = {0, kTextAlertFrequency, kTextAlertLength};
    for (int k = 0; k < kAlertStepCount; ++k)
        c.table.lines.push_back({tx(kTextAlertStep + k), data.getItem(alertFrequencyItem(k), pattern).text,
                                 data.getItem(alertLengthItem(k), pattern).text});
}

std::string twoLines(const CRadioData& data, Section s, std::vector<std::string>& lines) {
    for (const SectionRow& r : headerRows(data, s)) lines.push_back(r.value);
    return tx(sectionCaption(data, s));
}

}  // namespace

PageArea pageArea(bool landscape) {
    return landscape ? PageArea{40, 20, 1054, 778} : PageArea{20, 20, 778, 1054};
}

uint32_t sectionCaption(const CRadioData& data, Section s) {
    switch (s) {
        case Section::Model: return 10001037;
        case Section::Optional: return 10010001;
        case Section::Keys: return 10012001;
        case Section::Scan: return 10013001;
        case Section::Dtmf: return 10025001;
        case Section::Sendral:
            return data.signalingOption() == kSignalingMdc1200 ? 10032001 : 10021001;
        case Section::Alert: return 10027001;
        case Section::Emergency: return 10026001;
        case Section::TestFreq: return 10017001;
        case Section::Advanced: return 10029001;
        case Section::Message: return 10016001;
        case Section::Channels: return 10006003;
        case Section::FiveToneSystem: return 10028002;
        case Section::FiveToneEncode: return 10028003;
        case Section::MakerTones: return 10028004;
        case Section::MessagePassword: return 10016002;
        case Section::TwoTone: return 10035048;
        case Section::Ost: return 10037002;
        case Section::Extended: return 10036059;
    }
    return 0;
}

HeaderTexts headerTexts(const CRadioData& data, std::string when) {
    HeaderTexts h;
    h.when = std::move(when);
    h.pageLabel = tx(10001039);
    h.title = tx(10001040) + " DLU-310R " + tx(10005009);
    h.modelLabel = tx(10001034);
    h.modelLine = data.modelTitleName() + " [" + data.bandKindText() + "]: " + data.typeLabelText();
    h.frequencyLabel = tx(10001035);
    char range[64];
    std::snprintf(range, sizeof range, "%.3f - %.3f ", data.bandLow(), data.bandHigh());
    for (uint32_t label : {10014004u, 10014005u})
        h.frequencyLines.push_back(tx(label) + ": " + range + tx(10014006));
    h.messageLabel = twoLines(data, Section::Message, h.messageLines);
    h.passwordMessageLabel = twoLines(data, Section::MessagePassword, h.passwordMessageLines);
    return h;
}

PageContent pageContent(const CRadioData& data, const PagePlan& plan, int pageNumber, FieldLooks* looks) {
    PageContent c;
    if (pageNumber < 1 || pageNumber > static_cast<int>(plan.pages.size())) return c;
    const PlannedPage& page = plan.pages[static_cast<size_t>(pageNumber - 1)];
    const Section s = sectionOfCode(page.code);
    // This page's place among the pages of its section and record.
    int ordinal = 0;
    int pages = 0;
    for (size_t i = 0; i < plan.pages.size(); ++i) {
        const PlannedPage& p = plan.pages[i];
        if (sectionOfCode(p.code) != s || p.record != page.record) continue;
        if (static_cast<int>(i) < pageNumber - 1) ++ordinal;
        ++pages;
    }
    c.drawn = true;
    c.caption = sectionCaption(data, s);
    c.valueX = valueColumn(s, ordinal);
    switch (s) {
        case Section::Channels:
            c.recordName = tx(kTextZone) + " " + std::to_string(page.record);
            c.rows = channelPage(data, page.record, ordinal, pages, looks);
            break;
        case Section::Alert:
            alertPage(data, page.record, c);
            if (looks) applyLooks(data, c.rows, *looks, {});
            break;
        case Section::FiveToneSystem: {
            c.recordName = systemName(data, page.record);
            // The window's system list chooses the record the page names.
            std::vector<SectionRow> rows = ofRecord(data, sectionRows(data, s), page.record - 1, kSystemCount);
            std::erase_if(rows, [](const SectionRow& r) { return r.item->code == kItemCurrentSystem; });
            if (looks) applyLooks(data, rows, *looks, {-1, -1, page.record - 1});
            c.rows = share(rows, ordinal, pages);
            break;
        }
        default: {
            std::vector<SectionRow> rows = sectionRows(data, s);
            if (looks) applyLooks(data, rows, *looks, {});
            c.rows = share(rows, ordinal, pages);
            break;
        }
    }
    for (SectionRow& r : c.rows) r.valueX = rowValueColumn(s, r);
    return c;
}

}  // namespace dlu::print
