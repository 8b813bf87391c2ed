/*
 * Builds a field-by-field comparison of two radio images. FieldPlaces first starts each registered
 * window's binder inside an unseen plain window, on a copy of our image. For each item code it
 * records the window, page, label and grid row headings of the first window in Edit-menu order
 * that shows that item. Builder then walks the items, pairing channel items by zone and channel
 * and other items by entry index. Each differing entry becomes a row in its (window order, page)
 * group, and the bytes of the items visited are marked covered. finish sorts each group and
 * appends runs of differing, uncovered bytes; the text, CSV and copy functions work on that
 * result.
 */
#include "app/comparison.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <functional>

#include "exchange/csv_table.h"
#include "forms/form_binder.h"
#include "forms/plain_window.h"
#include "i18n/display_text.h"
#include "i18n/menu_texts.h"
#include "model/channels.h"
#include "model/items.h"
#include "model/message.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

// Counts the rows of every group, the bytes group included.
int Comparison::count() const {
    int n = 0;
    for (const ComparisonGroup& g : groups) n += static_cast<int>(g.rows.size());
    return n;
}

namespace {

// Where a window shows an item: which window and page, the label or column
// heading, and a grid's row headings (a row's number or name).
struct Place {
    // The command of the window's registration.
    int command = 0;
    int order = 0;  // the window's position in the Edit menu
    int page = 0;
    int sequence = 0;  // the row's position in its window's table
    std::string window;
    std::string pageName;
    std::string field;
    std::vector<std::string> rowHeadings;
};

// Drops every '&' and any trailing colons, spaces and dots, so "&Channel Name: " becomes "Channel
// Name".
std::string withoutAccelerator(std::string text) {
    std::erase(text, '&');
    while (!text.empty() && (text.back() == ':' || text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text;
}

// A plain window that also keeps the captions of its tab pages.
class TabbedPlainWindow : public PlainWindow {
  public:
    // Captions in the order addTab is called, so a row's page number indexes this list.
    std::vector<std::string> tabs;
    void addTab(int, const std::string& caption) override { tabs.push_back(caption); }
};

// The Edit menu's windows in their order, for every signaling option, so a
// window the other image's option has still finds its place.
std::map<int, int> menuOrder() {
    // Each command gets ten times the number of commands seen before it; emplace keeps the first
    // position of a command met again, so the first three commands get 0, 10 and 20, and the gaps
    // leave room for an entry placed just after another.
    std::map<int, int> order;
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& m : items) {
            if (m.kind == MenuItem::Kind::Popup) walk(m.items);
            else if (m.commandId != 0) order.emplace(m.commandId, static_cast<int>(order.size()) * 10);
        }
    };
    // Commands already placed by an earlier option keep their position.
    for (int option : {0, 2, 3}) walk(buildEditPopup(option, true));
    // The channel edit window has no menu entry: it follows the channel list.
    if (auto it = order.find(kCmdChannelInfo); it != order.end()) order.emplace(kCmdOpenChannelEdit, it->second + 1);
    return order;
}

class FieldPlaces {
  public:
    // Windows without a menu entry get 100000 plus their command, which puts them after the menu
    // positions and orders them by command among themselves.
    FieldPlaces(const CRadioData& image, std::span<const FormRegistration> forms) {
        // The windows start on a copy, so nothing they do on start-up
        // reaches the image compared.
        CRadioData copy;
        copy.copyImageFrom(image);
        copy.deriveModelState();
        const std::map<int, int> order = menuOrder();
        for (const FormRegistration& reg : forms) {
            // Registrations without a form have nothing to start.
            if (!reg.form) continue;
            auto it = order.find(reg.command);
            add(copy, reg, it == order.end() ? 100000 + reg.command : it->second);
        }
    }

    // Null when no window shows the item, which sends the row to the fallback group.
    const Place* find(int item) const {
        auto it = places_.find(item);
        return it == places_.end() ? nullptr : &it->second;
    }

  private:
    // The tabs and grid cells are read only after addControlsOf and startUp have run on the plain
    // window, since those calls are what fill it.
    void add(CRadioData& data, const FormRegistration& reg, int order) {
        TabbedPlainWindow window;
        std::unique_ptr<FormBinder> binder = makeFormBinder(data, *reg.form);
        binder->buildDescriptors();
        addControlsOf(window, *binder);
        binder->startUp(window, reg.form->help);
        // The form's own caption wins over its translated title.
        const std::string title =
            withoutAccelerator(reg.form->caption ? std::string(reg.form->caption) : tx(reg.form->title));
        // Counts places within this window, so rows of one entry later sort in the window's own
        // order.
        int sequence = 0;
        // The binder's item is turned into its data code; a code that is not positive or names no
        // known item is skipped.
        auto place = [&](int item, int page, const std::vector<std::string>& rowHeadings) {
            const int code = binder->dataItem(item);
            if (code <= 0 || !findItem(code)) return;
            // The first window that shows an item in the menu's order names it.
            auto it = places_.find(code);
            // A window with a lower or equal order keeps the item; equal order means the same
            // window, so its first place wins, and a window earlier in the menu replaces one seen
            // before it.
            if (it != places_.end() && it->second.order <= order) return;
            Place p;
            p.command = reg.command;
            p.order = order;
            // A negative page counts as page 0, but names no tab.
            p.page = page < 0 ? 0 : page;
            p.sequence = ++sequence;
            p.window = title;
            if (page >= 0 && page < static_cast<int>(window.tabs.size()))
                p.pageName = withoutAccelerator(window.tabs[page]);
            p.field = binder->itemCaption(item);
            p.rowHeadings = rowHeadings;
            places_.insert_or_assign(code, std::move(p));
        };
        // Plain rows go before grids, so an item that one window shows both ways keeps its row's
        // place.
        for (const FormRow& r : binder->rows()) place(r.item, r.page, {});
        for (const GridDescriptor& g : binder->grids()) {
            const ControlDescriptor* d = binder->findByControl(g.control);
            std::vector<std::string> headings;
            // Headings exist only for grids with a heading column: column 0 from the grid's first
            // row to its last.
            if (const GridControl* grid = window.grid(g.control); grid && g.headingColumn)
                for (int r = g.firstRow(); r < grid->rows(); ++r) headings.push_back(grid->cellText(r, 0));
            // Grid items take the page of the grid's control, or 0 when its descriptor is not
            // found.
            for (int item : g.items) place(item, d ? d->page : 0, headings);
        }
    }

    std::map<int, Place> places_;
};

// A channel item is one that repeats once per channel record in the channel window.
bool isChannelItem(const ItemDef& def) {
    return def.window == ItemWindow::Channels && def.stride == kRecordSize;
}

// Code 257 at entry 3 named rx-frequency gives "257:3 rx-frequency"; a non-repeated item or index
// -1 gives "257 rx-frequency".
std::string itemName(const ItemDef& def, int index) {
    std::string s = std::to_string(def.code);
    if (isRepeated(def) && index >= 0) s += ":" + std::to_string(index);
    return s + " " + def.name;
}

// Used as the field name when no window labels the item: hyphens become spaces.
std::string fallbackField(const ItemDef& def) {
    std::string name = def.name;
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

// A secret (a password, the recovery number) shows as set or not set; two
// different secrets that both show as set say so.
void maskSecrets(const ItemDef& def, ComparisonRow& row, const ItemValue& a, const ItemValue& b) {
    // A value that could not be read keeps the row's existing text; a readable one becomes "set"
    // or "not set".
    if (!def.secret) return;
    auto masked = [](const ItemValue& v, const std::string& shown) {
        return !v.ok ? shown : tx(v.text.empty() ? kOwnCompareSecretNotSet : kOwnCompareSecretSet);
    };
    row.ours = masked(a, row.ours);
    row.theirs = masked(b, row.theirs);
    // Two different secrets would both read "set", so the other side says so instead.
    if (a.ok && b.ok && row.ours == row.theirs) row.theirs = tx(kOwnCompareSecretOther);
}

struct Builder {
    CRadioData& ours;
    CRadioData& theirs;
    FieldPlaces places;
    // Keyed by (window order, page), so map order gives the Edit menu's order, then pages within a
    // window.
    std::map<std::pair<int, int>, ComparisonGroup> groups;  // (window order, page)
    // Each group's rows with their sort key (entry, sequence within the window).
    std::map<std::pair<int, int>, std::vector<std::pair<std::pair<int, int>, ComparisonRow>>> ordered;
    // One flag per image byte; a flagged byte is never reported in the bytes group.
    std::vector<bool> covered = std::vector<bool>(kImageSize, false);

    // Marks the item's bytes for this entry, clipped to the image.
    void cover(const ItemDef& def, int index) {
        const ByteSpan span = itemBytes(def, index);
        for (int k = span.first; k < span.first + span.size && k < kImageSize; ++k)
            if (k >= 0) covered[k] = true;
    }

    // An item no window shows goes to a group at order 1000000, after every window, titled with
    // its item window's name; the first row added to a group sets its title.
    void addRow(const ItemDef& def, ComparisonRow row, int entry) {
        const Place* p = places.find(def.code);
        row.item = def.code;
        row.field = p && !p->field.empty() ? p->field : fallbackField(def);
        const int order = p ? p->order : 1000000;
        const int page = p ? p->page : 0;
        ComparisonGroup& g = groups[{order, page}];
        if (g.title.empty()) {
            g.command = p ? p->command : 0;
            g.page = page;
            g.title = p ? p->window : std::string(windowName(def.window));
            if (p && !p->pageName.empty()) g.title += " > " + p->pageName;
        }
        // Only per-zone settings reach this branch, because channel rows already carry their
        // place; entry 0 reads as zone 1.
        if (row.where.empty() && def.window == ItemWindow::Channels && row.index >= 0) {
            // A zone's own settings.
            row.where = fillPlaceholders(tx(kOwnCompareZone), std::to_string(row.index + 1), {});
        } else if (row.where.empty() && p && isRepeated(def) && row.index >= 0) {
            // A grid row heading names the entry; without one, the number index+1 is shown only
            // when either image has more than one entry, so a single-entry item shows no place.
            if (row.index < static_cast<int>(p->rowHeadings.size()) && !p->rowHeadings[row.index].empty())
                row.where = p->rowHeadings[row.index];
            else if (itemCount(def, ours) > 1 || itemCount(def, theirs) > 1)
                row.where = std::to_string(row.index + 1);
        }
        ordered[{order, page}].push_back({{entry, p ? p->sequence : 0}, std::move(row)});
    }

    void compareChannels(const ItemDef& def) {
        // Each record is stored plus one, so the default 0 means that image has no such channel;
        // record 0 is stored as 1.
        std::map<std::pair<int, int>, std::pair<int, int>> records;  // (zone, channel) -> records
        for (const ChannelRef& c : listChannels(ours)) records[{c.zone, c.channel}].first = c.record + 1;
        for (const ChannelRef& c : listChannels(theirs)) records[{c.zone, c.channel}].second = c.record + 1;
        for (const auto& [zc, recs] : records) {
            const int a = recs.first - 1, b = recs.second - 1;
            // Both records are covered before any row is skipped, so the bytes of a matched or
            // missing channel never show up as loose bytes.
            if (a >= 0) cover(def, a);
            if (b >= 0) cover(def, b);
            const ItemValue va = a >= 0 ? ours.getItem(def.code, a) : ItemValue{};
            const ItemValue vb = b >= 0 ? theirs.getItem(def.code, b) : ItemValue{};
            // A channel only one image holds is one row, under its first item.
            if ((a < 0 || b < 0) && def.code != kItemRxFrequency) continue;
            // An equal value needs both the ok flag and the text to match.
            if (a >= 0 && b >= 0 && va.ok == vb.ok && va.text == vb.text) continue;
            ComparisonRow row;
            row.kind = ComparisonRow::Differs;
            // The record in each image; the same channel may sit in different records.
            row.index = a;
            row.otherIndex = b;
            row.zone = zc.first;
            row.channel = zc.second;
            row.itemName = itemName(def, a >= 0 ? a : b);
            row.where = fillPlaceholders(tx(kOwnCompareChannel), std::to_string(zc.first), std::to_string(zc.second));
            row.ours = a < 0 ? tx(kOwnCompareNoChannel) : va.ok ? va.text : std::string();
            row.theirs = b < 0 ? tx(kOwnCompareNoChannel) : vb.ok ? vb.text : std::string();
            // The entry key zone*1000+channel sorts by zone and then channel while channel numbers
            // stay below 1000: zone 2, channel 5 gives 2005.
            addRow(def, std::move(row), zc.first * 1000 + zc.second);
        }
    }

    // Runs up to the larger entry count; entries past one image's count become OnlyHere or
    // OnlyThere rows.
    void compareItem(const ItemDef& def) {
        const int countA = itemCount(def, ours), countB = itemCount(def, theirs);
        for (int i = 0; i < std::max(countA, countB); ++i) {
            const bool hereA = i < countA, hereB = i < countB;
            const ItemValue va = hereA ? ours.getItem(def.code, i) : ItemValue{};
            const ItemValue vb = hereB ? theirs.getItem(def.code, i) : ItemValue{};
            // An entry unreadable in both images is not covered, so its differing bytes can still
            // show in the bytes group.
            if (!va.ok && !vb.ok) continue;
            cover(def, i);
            if (hereA && hereB && va.ok == vb.ok && va.text == vb.text) continue;
            ComparisonRow row;
            row.kind = !hereB ? ComparisonRow::OnlyHere : !hereA ? ComparisonRow::OnlyThere : ComparisonRow::Differs;
            // Non-repeated items get index -1, so their names carry no ":entry".
            row.index = isRepeated(def) ? i : -1;
            row.otherIndex = row.index;
            row.itemName = itemName(def, row.index);
            row.ours = hereA ? (va.ok ? va.text : std::string()) : tx(kOwnCompareNotInThis);
            row.theirs = hereB ? (vb.ok ? vb.text : std::string()) : tx(kOwnCompareNotInOther);
            maskSecrets(def, row, va, vb);
            addRow(def, std::move(row), i);
        }
    }

    // Groups come out in map order; within a group, rows are sorted by entry and then by their
    // place in the window, the stable sort keeping item order for ties.
    Comparison finish() {
        Comparison out;
        for (auto& [key, rows] : ordered) {
            std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) {
                return x.first.first != y.first.first ? x.first.first < y.first.first : x.first.second < y.first.second;
            });
            ComparisonGroup g = std::move(groups[key]);
            for (auto& r : rows) g.rows.push_back(std::move(r.second));
            out.groups.push_back(std::move(g));
        }
        ComparisonGroup bytes;
        bytes.title = tx(kOwnCompareBytes);
        const Image& ia = ours.image();
        const Image& ib = theirs.image();
        // Consecutive bytes that differ and lie outside every item make one row: differing bytes
        // 0x10 to 0x12 give "0x0010..0x0012", a lone byte 0x10 gives "0x0010".
        for (int k = 0; k < kImageSize;) {
            if (covered[k] || ia[k] == ib[k]) {
                ++k;
                continue;
            }
            int end = k;
            while (end + 1 < kImageSize && !covered[end + 1] && ia[end + 1] != ib[end + 1]) ++end;
            ComparisonRow row;
            row.kind = ComparisonRow::Bytes;
            row.firstByte = k;
            row.lastByte = end;
            char text[32];
            if (end == k) std::snprintf(text, sizeof text, "0x%04X", k);
            else std::snprintf(text, sizeof text, "0x%04X..0x%04X", k, end);
            row.where = text;
            bytes.rows.push_back(std::move(row));
            k = end + 1;
        }
        // The bytes group is added last, and only when it has rows.
        if (!bytes.rows.empty()) out.groups.push_back(std::move(bytes));
        return out;
    }
};

// Wraps the display text in double quotes, so an empty value still shows as "".
std::string quoted(const std::string& text) {
    return "\"" + toDisplayUtf8(text) + "\"";
}

}  // namespace

// Field places are learnt from our image only; the other image's windows are not started.
Comparison compareImages(CRadioData& ours, CRadioData& theirs, std::span<const FormRegistration> forms) {
    Builder b{ours, theirs, FieldPlaces(ours, forms), {}, {}};
    std::vector<const ItemDef*> all = allItems();
    for (const ItemDef* def : all) {
        if (isChannelItem(*def)) b.compareChannels(*def);
        else b.compareItem(*def);
    }
    return b.finish();
}

// A row prints as "  Zone 1, Channel 3: RX Frequency [257:0 rx-frequency]: "ours" -> "theirs"",
// the place and its colon left out when empty; bytes rows print only their address range.
std::string comparisonText(const Comparison& comparison) {
    if (comparison.empty()) return toDisplayUtf8(tx(kOwnCompareNone)) + "\n";
    std::string out;
    for (const ComparisonGroup& g : comparison.groups) {
        out += toDisplayUtf8(g.title) + " (" + std::to_string(g.rows.size()) + ")\n";
        for (const ComparisonRow& r : g.rows) {
            if (r.kind == ComparisonRow::Bytes) {
                out += "  " + r.where + "\n";
                continue;
            }
            out += "  ";
            if (!r.where.empty()) out += toDisplayUtf8(r.where) + ": ";
            out += toDisplayUtf8(r.field) + " [" + r.itemName + "]: " + quoted(r.ours) + " -> " + quoted(r.theirs) + "\n";
        }
    }
    return out;
}

// Every row repeats its group's title in the first column; bytes rows have empty field, item and
// value cells.
std::string comparisonCsv(const Comparison& comparison) {
    std::vector<CsvRow> rows;
    rows.push_back({toDisplayUtf8(tx(kOwnCompareWindowHeading)), toDisplayUtf8(tx(kOwnCompareWhereHeading)),
                    toDisplayUtf8(tx(kOwnCompareFieldHeading)), toDisplayUtf8(tx(kOwnCompareItemHeading)),
                    toDisplayUtf8(tx(kOwnCompareOursHeading)), toDisplayUtf8(tx(kOwnCompareTheirsHeading))});
    for (const ComparisonGroup& g : comparison.groups)
        for (const ComparisonRow& r : g.rows)
            rows.push_back({toDisplayUtf8(g.title), toDisplayUtf8(r.where), toDisplayUtf8(r.field), r.itemName,
                            toDisplayUtf8(r.ours), toDisplayUtf8(r.theirs)});
    std::string out;
    for (const CsvRow& r : rows) out += csvLine(r);
    return out;
}

// Only Differs rows can be copied. A channel row with a record missing on either side copies the
// whole channel. Otherwise the value at otherIndex in theirs is entered at index in ours, -1
// counting as entry 0.
bool copyRowValue(CRadioData& ours, const CRadioData& theirs, const ComparisonRow& row) {
    if (row.kind != ComparisonRow::Differs) return false;
    if (row.zone > 0) {
        if (row.index < 0 || row.otherIndex < 0) return copyChannelFrom(ours, theirs, row.zone, row.channel);
    } else if (row.index < 0 && isRepeated(*findItem(row.item))) {
        return false;
    }
    const ItemValue v = theirs.getItem(row.item, row.otherIndex < 0 ? 0 : row.otherIndex);
    if (!v.ok) return false;
    return ours.enterItemText(row.item, v.text, row.index < 0 ? 0 : row.index);
}

// Zone and channel arrive 1-based and are looked up 0-based; a channel that is missing from our
// image is added first, and the copy fails if it cannot be added.
bool copyChannelFrom(CRadioData& ours, const CRadioData& theirs, int zone, int channel) {
    const int from = findRecord(theirs, zone - 1, channel - 1);
    if (from < 0) return false;
    int to = findRecord(ours, zone - 1, channel - 1);
    if (to < 0) {
        to = addChannel(ours, zone - 1, channel - 1);
        if (to < 0) return false;
    }
    bool ok = true;
    // The frequencies first: the other fields' choices may depend on them.
    for (const ItemDef* def : allItems()) {
        if (!isChannelItem(*def)) continue;
        const ItemValue v = theirs.getItem(def->code, from);
        if (!v.ok) continue;
        // Values that already match are not entered again.
        if (ours.getItem(def->code, to).text == v.text) continue;
        // enterItemText runs before the && so every item is still tried after a failure, and one
        // failure makes the result false.
        ok = ours.enterItemText(def->code, v.text, to) && ok;
    }
    return ok;
}

}  // namespace dlu
