/*
 * Reads a comma-separated plan into a FleetPlan and checks it against a template. The heading row
 * resolves each column to an item definition and entry index. Each data row is then entered,
 * column by column, into a fresh copy of the template, with "+N" cells counted on from the
 * previous row's shown value, and the unit ID groups are compared across rows. planRowImage
 * replays a row's stored texts onto the template. rangePlan writes a one-column plan in the same
 * format, which readFleetPlan can read back.
 */
#include "fleet/fleet_plan.h"

#include <algorithm>
#include <map>

#include "exchange/csv_table.h"
#include "model/dtmf_items.h"
#include "model/mdc_items.h"
#include "model/own_texts.h"
#include "model/sendral_items.h"
#include "model/text_source.h"

namespace dlu {

namespace {

// The items that make a radio's unit ID, one group per signaling system: two
// radios of one fleet must differ in every group the plan sets. The Sendral
// fleet and ID count together; the 5-tone my ID is optional feature 6240.
constexpr int kFiveToneMyId = 6240;
// rangeItems offers only the last code of each group, so the Sendral group is offered through its
// own ID and not its fleet.
const std::vector<std::vector<int>> kUnitIdGroups = {
    {kItemOwnFleet, kItemOwnId},
    {kItemMdcOwnId},
    {kItemDtmfIdCode},
    {kFiveToneMyId},
};

// Rows count from 0 for data rows; the heading refusals pass -1. x carries the row and y the
// column heading.
Message refuseCell(int row, const std::string& column, std::string why) {
    Message m;
    m.set(kOwnFleetPlanCell, kCaptionError, kMsgOk | kMsgIconStop);
    m.x = std::to_string(row);
    m.y = column;
    m.detail = std::move(why);
    return m;
}

// Accepts "+" followed by one to six digits, so std::stoi cannot overflow: "+12" gives 12, while
// "+", "+1a", "12" and "+1234567" give nullopt and the cell is entered as typed.
std::optional<int> incrementStep(const std::string& cell) {
    if (cell.size() < 2 || cell[0] != '+' || cell.size() > 7) return std::nullopt;
    if (!std::all_of(cell.begin() + 1, cell.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(cell.substr(1));
}

}  // namespace

// Finds the last run of digits and adds `step` to it digit by digit. For "Unit 7" with step 1:
// start is 5 and "7" becomes "8". For "0099": 9+1 gives 0 carry 1, twice, then 0+1 gives "0100",
// so the width is kept. For "99": the result is "00" with carry 1, which is then prefixed to give
// "100".
std::optional<std::string> countedOn(const std::string& above, int step) {
    size_t start = above.size();
    while (start > 0 && above[start - 1] >= '0' && above[start - 1] <= '9') --start;
    if (start == above.size()) return std::nullopt;
    std::string digits = above.substr(start);
    // Decimal addition on the text, so any width of number counts on.
    int carry = step;
    // Stops as soon as the carry is used up, so the digits to the left stay as they are.
    for (size_t i = digits.size(); i-- > 0 && carry;) {
        const int d = digits[i] - '0' + carry;
        digits[i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    // A carry left after the first digit widens the number. With "5" and step 123, d is 128, the
    // digit becomes 8, the carry is 12, and the result is "128".
    if (carry) digits.insert(0, std::to_string(carry));
    return above.substr(0, start) + digits;
}

// Empty texts mark columns left at the template's value, so they are omitted. The value printed is
// the item's shown text, not the cell as typed.
std::string FleetPlan::valuesText(int row) const {
    std::string s;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (texts[row][c].empty()) continue;
        if (!s.empty()) s += ' ';
        s += columns[c].heading + "=" + shown[row][c];
    }
    return s;
}

std::optional<FleetPlan> readFleetPlan(std::string_view csv, const CRadioData& templ, Message& refusal) {
    refusal.clear();
    CsvError csvError;
    const std::optional<CsvTable> table = parseCsv(csv, csvError);
    if (!table) {
        refusal.set(kOwnFleetPlanUnreadable, kCaptionError, kMsgOk | kMsgIconStop);
        refusal.x = std::to_string(csvError.line);
        refusal.detail = csvError.what;
        return std::nullopt;
    }
    // A heading row and at least one radio row are needed.
    if (table->rows.size() < 2) {
        refusal.set(kOwnFleetPlanEmpty, kCaptionError, kMsgOk | kMsgIconStop);
        return std::nullopt;
    }
    FleetPlan plan;
    for (const std::string& heading : table->rows.front()) {
        std::string error;
        std::optional<ItemRef> ref = parseItemRef(heading, error);
        int first = 0, last = 0;
        // itemIndexes checks the reference against this template. Only the first index is kept as
        // the column's entry.
        if (ref && isRepeated(*ref->def) && ref->index < 0)
            error = "the item is repeated: name its entry as ITEM:INDEX";
        else if (ref && !itemIndexes(*ref, templ, first, last, error))
            ref.reset();
        if (!ref || !error.empty()) {
            refusal = refuseCell(-1, heading, error);
            refusal.textId = kOwnFleetPlanColumn;
            return std::nullopt;
        }
        plan.columns.push_back({heading, ref->def, first});
    }

    // Only the groups that some column sets are checked. A group with two columns in the plan is
    // listed once after sort and unique.
    std::vector<size_t> groupsSet;
    for (size_t g = 0; g < kUnitIdGroups.size(); ++g)
        for (const PlanColumn& col : plan.columns)
            if (std::count(kUnitIdGroups[g].begin(), kUnitIdGroups[g].end(), col.def->code))
                groupsSet.push_back(g);
    std::sort(groupsSet.begin(), groupsSet.end());
    groupsSet.erase(std::unique(groupsSet.begin(), groupsSet.end()), groupsSet.end());
    // Per unit ID group: the ID shown -> the first row that gives it.
    std::vector<std::map<std::string, int>> idsGiven(kUnitIdGroups.size());

    const size_t width = plan.columns.size();
    // File row r is plan row r-1.
    for (size_t r = 1; r < table->rows.size(); ++r) {
        const int row = static_cast<int>(r) - 1;
        CRadioData data = templ;
        std::vector<std::string> texts(width), shown(width);
        for (size_t c = 0; c < width; ++c) {
            const PlanColumn& col = plan.columns[c];
            std::string text = table->rows[r][c];
            // Counts on from the row above as the item showed it after entry, not from the raw
            // cell. Row 0 has nothing above it.
            if (std::optional<int> step = incrementStep(text)) {
                if (row == 0) {
                    refusal = refuseCell(row, col.heading, tx(kOwnFleetPlanNoRowAbove));
                    return std::nullopt;
                }
                std::optional<std::string> next = countedOn(plan.shown.back()[c], *step);
                if (!next) {
                    refusal = refuseCell(row, col.heading, tx(kOwnFleetPlanNoNumberAbove));
                    return std::nullopt;
                }
                text = *next;
            }
            // The counted-out text is stored, so planRowImage needs no counting.
            texts[c] = text;
            if (text.empty()) continue;
            // Columns go into one copy in order, so a later column's entry sees the earlier ones.
            if (enterItem(data, *col.def, col.index, text) == EntryResult::refused) {
                const std::string why = data.message.empty() ? "'" + text + "' refused"
                                                              : "'" + text + "': " + messageText(data.message);
                refusal = refuseCell(row, col.heading, why);
                return std::nullopt;
            }
        }
        for (size_t c = 0; c < width; ++c) {
            const PlanColumn& col = plan.columns[c];
            shown[c] = data.getItem(col.def->code, col.index).text;
        }
        // The ID key joins the texts of every item in the group with a separator character. Fleet
        // "1" with ID "23" therefore differs from fleet "12" with ID "3". Index 0 is read,
        // whatever the column's index.
        for (size_t g : groupsSet) {
            std::string id;
            bool any = false;
            for (int code : kUnitIdGroups[g]) {
                const std::string t = data.getItem(code, 0).text;
                any = any || !t.empty();
                id += t + '\x1F';
            }
            if (!any) continue;  // no ID at all is no clash
            // emplace keeps the first row for a key, so on a clash it->second is the earlier row
            // named in the refusal.
            auto [it, fresh] = idsGiven[g].emplace(id, row);
            if (!fresh) {
                // The refusal names the last plan column belonging to the group.
                const PlanColumn* col = &plan.columns.front();
                for (const PlanColumn& c : plan.columns)
                    if (std::count(kUnitIdGroups[g].begin(), kUnitIdGroups[g].end(), c.def->code)) col = &c;
                Message m = refuseCell(row, col->heading, {});
                m.detail = fillPlaceholders(tx(kOwnFleetPlanSameId), std::to_string(it->second), "");
                refusal = m;
                return std::nullopt;
            }
        }
        plan.texts.push_back(std::move(texts));
        plan.shown.push_back(std::move(shown));
    }
    return plan;
}

// Entry results are not checked, because readFleetPlan already accepted every cell. The message
// the entries leave is cleared.
CRadioData planRowImage(const FleetPlan& plan, int row, const CRadioData& templ) {
    CRadioData data = templ;
    for (size_t c = 0; c < plan.columns.size(); ++c) {
        const std::string& text = plan.texts[row][c];
        if (!text.empty()) enterItem(data, *plan.columns[c].def, plan.columns[c].index, text);
    }
    data.message.clear();
    return data;
}

std::vector<const ItemDef*> rangeItems(const CRadioData& templ) {
    std::vector<const ItemDef*> items;
    for (const std::vector<int>& group : kUnitIdGroups)
        if (const ItemDef* def = findItem(group.back()); def && itemCount(*def, templ) > 0) items.push_back(def);
    return items;
}

// With ("own-id", "1001", 3) it gives the heading, "1001", "+1" and "+1". A count of 1 or less
// gives the first row only.
std::string rangePlan(std::string_view column, std::string_view first, int count) {
    std::string csv = csvLine({std::string(column)}) + csvLine({std::string(first)});
    for (int i = 1; i < count; ++i) csv += csvLine({"+1"});
    return csv;
}

}  // namespace dlu
