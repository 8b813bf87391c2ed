/*
 * Builds the rows a printed section shows from the radio image. sectionRows maps the section to
 * its editing window and collects every item of that window, one row per readable entry. For
 * Channels it instead flattens channelGroups: one group of zone-level rows, then one group per
 * occupied channel slot. applyLooks then relabels, filters, reorders and joins those rows, using a
 * FieldLooks the caller supplies. Secret item values are masked in rowOf, so every path through
 * these functions prints them masked.
 */
#include "print/print_content.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "model/channels.h"
#include "model/items.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"

namespace dlu::print {

namespace {

// Item codes that isSecretItem treats as secrets.
constexpr int kReadPassword = 4864;
constexpr int kOverwritePassword = 4865;
constexpr int kTransceiverPassword = 545;

// Channels-window items stored once per zone rather than once per channel record; they go into a
// zone's first group.
bool isZoneItem(int code) {
    return code == kItemZoneAdd || code == kItemAudioControl || code == kItemDecodeCondition ||
           code == kItemZoneType;
}

// The window whose items a section prints; false when it has none.
bool windowOf(const CRadioData& data, Section s, ItemWindow& w) {
    switch (s) {
        case Section::Model: w = ItemWindow::Model; return true;
        case Section::Optional: w = ItemWindow::OptionalFeatures; return true;
        case Section::Keys: w = ItemWindow::KeyAssignment; return true;
        case Section::Scan: w = ItemWindow::ScanInfo; return true;
        case Section::Dtmf: w = ItemWindow::Dtmf; return true;
        case Section::Sendral: {
            // Sendral prints the MDC-1200 window or the Sendral window, depending on the image's
            // signalling option.
            const bool mdc = data.signalingOption() == kSignalingMdc1200;
            w = mdc ? ItemWindow::Mdc1200 : ItemWindow::Sendral;
            return true;
        }
        case Section::Message: w = ItemWindow::EmbeddedMessage; return true;
        case Section::MessagePassword: w = ItemWindow::EmbeddedMessagePassword; return true;
        case Section::Channels: w = ItemWindow::Channels; return true;
        case Section::FiveToneSystem: w = ItemWindow::FiveToneSystem; return true;
        case Section::FiveToneEncode: w = ItemWindow::FiveTone; return true;
        case Section::MakerTones: w = ItemWindow::TorvaneTone; return true;
        case Section::Extended: w = ItemWindow::ExtendedFunction; return true;
        case Section::Alert: w = ItemWindow::SpecialAlertTone; return true;
        case Section::Emergency: w = ItemWindow::Emergency; return true;
        case Section::TestFreq: w = ItemWindow::TestFrequency; return true;
        case Section::Advanced: w = ItemWindow::AdvancedSettings; return true;
        case Section::TwoTone: w = ItemWindow::TwoTone; return true;
        case Section::Ost: w = ItemWindow::OperatorTone; return true;
    }
    // Reached only for a value outside the listed sections; the caller then gets no rows.
    return false;
}

SectionRow rowOf(const CRadioData& data, const ItemDef& def, int index) {
    SectionRow row;
    row.item = &def;
    row.index = index;
    const ItemValue v = data.getItem(def.code, index);
    // A set secret prints as kSecretText whatever its length, and an unset one stays empty.
    if (isSecretItem(def))
        row.value = v.text.empty() ? std::string() : kSecretText;
    else
        row.value = v.text;
    return row;
}

void appendItem(std::vector<SectionRow>& rows, const CRadioData& data, const ItemDef& def) {
    // Only entries that getItem reads successfully become rows, so the row's index is the entry
    // number, not a position in the list.
    for (int i = 0; i < itemCount(def, data); ++i)
        if (data.getItem(def.code, i).ok) rows.push_back(rowOf(data, def, i));
}

}  // namespace

std::vector<std::vector<SectionRow>> channelGroups(const CRadioData& data, int zone) {
    std::vector<std::vector<SectionRow>> groups;
    // The zone is 1-based here; zone 0, or one past zoneCount, gives an empty result.
    const int z = zone - 1;
    if (z < 0 || z >= data.zoneCount()) return groups;
    const std::vector<const ItemDef*> items = allItems();
    // Group 0 always exists for a valid zone, even when it has no zone-level rows, so callers can
    // rely on groups[0].
    groups.emplace_back();
    for (const ItemDef* def : items)
        if (def->window == ItemWindow::Channels && isZoneItem(def->code) && data.getItem(def->code, z).ok)
            groups.back().push_back(rowOf(data, *def, z));
    for (int k = 0; k < data.channelsPerZone(); ++k) {
        const int r = findRecord(data, z, k);
        // A negative record means the slot is empty. Skipping it leaves one group per occupied
        // channel, in slot order.
        if (r < 0) continue;
        groups.emplace_back();
        for (const ItemDef* def : items)
            if (def->window == ItemWindow::Channels && !isZoneItem(def->code) && data.getItem(def->code, r).ok)
                groups.back().push_back(rowOf(data, *def, r));
    }
    return groups;
}

bool isSecretItem(const ItemDef& def) {
    return def.code == kReadPassword || def.code == kOverwritePassword || def.code == kTransceiverPassword;
}

std::vector<SectionRow> sectionRows(const CRadioData& data, Section section, int record) {
    std::vector<SectionRow> rows;
    // The channel groups are concatenated with no separator; channelPage uses the groups directly
    // when it needs blank lines.
    if (section == Section::Channels) {
        for (const std::vector<SectionRow>& group : channelGroups(data, record))
            rows.insert(rows.end(), group.begin(), group.end());
        return rows;
    }
    ItemWindow w{};
    if (!windowOf(data, section, w)) return rows;
    for (const ItemDef* def : allItems())
        if (def->window == w) appendItem(rows, data, *def);
    // The radio passwords belong to the optional features' password block.
    if (section == Section::Optional)
        for (const ItemDef* def : allItems())
            if (def->window == ItemWindow::Passwords && isSecretItem(*def)) appendItem(rows, data, *def);
    return rows;
}

void applyLooks(const CRadioData& data, std::vector<SectionRow>& rows, FieldLooks& looks,
                const WindowRecord& record) {
    struct Looked {
        SectionRow row;
        FieldLook look;
    };
    std::vector<Looked> looked;
    looked.reserve(rows.size());
    for (SectionRow& r : rows) {
        if (!r.item) continue;
        FieldLook l = looks.look(data, r.item->code, r.index, record);
        // A field the window has but never lists is dropped. A field the window lacks (not found)
        // is kept, without a label.
        if (l.found && !l.listed) continue;
        looked.push_back({std::move(r), std::move(l)});
    }
    // The window's order, a record's fields together where the first of
    // them stands; a field no window shows keeps its place after them.
    long long recordsAt = std::numeric_limits<long long>::max();
    // All record fields sort to the position of the earliest of them. With a plain field at order
    // 10, and record 0 at order 30 and record 1 at order 25, recordsAt is 25.
    for (const Looked& x : looked)
        if (x.look.found && x.look.record >= 0) recordsAt = std::min(recordsAt, x.look.order);
    auto key = [&](const Looked& x) {
        if (!x.look.found) return std::tuple(std::numeric_limits<long long>::max(), 0, 0LL);
        // That example gives the keys (10,-1,0), (25,0,30) and (25,1,25), so record 0's fields
        // come before record 1's; fields that are not found sort last.
        if (x.look.record >= 0) return std::tuple(recordsAt, x.look.record, x.look.order);
        return std::tuple(x.look.order, -1, 0LL);
    };
    // A stable sort keeps the input order among equal keys, so fields that are not found stay in
    // item order.
    std::stable_sort(looked.begin(), looked.end(),
                     [&](const Looked& a, const Looked& b) { return key(a) < key(b); });
    int shownRecord = -1;
    auto shown = [](const SectionRow& r) { return r.applicable ? r.value : std::string(kNotApplicableText); };
    std::vector<SectionRow> out;
    std::string group;
    for (Looked& x : looked) {
        SectionRow& r = x.row;
        const FieldLook& l = x.look;
        r.applicable = r.applicable && l.applicable;
        // A joining field is merged into the previous output row, e.g. "Off" + "-" + "Off" gives
        // "Off - Off". A side that is not applicable prints as kNotApplicableText, and if both
        // are, the whole line does.
        if (l.joins && !out.empty()) {
            // One line of the window: "1 h 30 min", "Off - Off".
            SectionRow& before = out.back();
            const bool any = before.applicable || r.applicable;
            before.value = shown(before) + " " + l.joinText + " " + shown(r) + l.trailer;
            before.applicable = any;
            if (!any) before.value = kNotApplicableText;
            continue;
        }
        r.labelText = l.label;
        // A group heading is added only when the tab changes from the previous kept row.
        if (!l.group.empty() && l.group != group) r.headings.push_back(l.group);
        group = l.group;
        if (l.record >= 0 && l.record != shownRecord)
            r.headings.push_back(l.recordTitle + " " + std::to_string(l.record + 1));
        // Setting this to -1 on plain fields means a record that follows them gets its "title n"
        // heading again.
        shownRecord = l.record;
        r.headings.insert(r.headings.end(), l.headings.begin(), l.headings.end());
        r.sub = l.sub;
        // The trailer is added only to applicable rows.
        if (!l.trailer.empty() && r.applicable) r.value += l.trailer;
        out.push_back(std::move(r));
    }
    rows = std::move(out);
}

std::vector<SectionRow> headerRows(const CRadioData& data, Section section) {
    // Only these three sections feed the page header; every other section gives no header rows.
    if (section != Section::Model && section != Section::Message && section != Section::MessagePassword)
        return {};
    return sectionRows(data, section);
}

}  // namespace dlu::print
