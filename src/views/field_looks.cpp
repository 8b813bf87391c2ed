#include "views/field_looks.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "forms/form_binder.h"
#include "forms/form_definition.h"
#include "forms/plain_window.h"
#include "model/items.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "views/channel/channel_edit_view.h"
#include "views/channel/channel_info_view.h"
#include "views/form_index.h"
#include "views/settings/opt_features_view.h"
#include "views/signaling/five_tone_system_view.h"

namespace dlu {

namespace {

using print::FieldLook;
using print::WindowRecord;

// A plain window that keeps the captions of its tabs.
class LookWindow : public PlainWindow {
  public:
    std::vector<std::string> tabs;
    void addTab(int, const std::string& caption) override { tabs.push_back(caption); }
};

// A label as the printout shows it: no accelerator mark, no closing colon.
std::string cleaned(std::string text) {
    std::erase(text, '&');
    while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}
std::string textOf(uint32_t id) {
    return id ? cleaned(tx(id)) : std::string();
}
// "-" between two boxes of one line: no label of its own.
bool wordless(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}
bool isNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The indicator matrix's three columns, headed by the labels above them.
constexpr uint32_t kIndicatorColumns[3] = {10010091, 10010092, 10010093};

// The radio passwords are set in the Data Password dialog; they print after
// the optional features' own fields, under its caption.
struct DialogField {
    int item;
    uint32_t label;
};
constexpr DialogField kPasswordFields[] = {{4864, 10023005}, {4865, 10023003}};
constexpr uint32_t kDataPasswordCaption = 10023001;

// A window's row (or grid) n comes before row n + 1; a grid's cells row by row.
constexpr long long kRowSpan = 1'000'000;
constexpr long long kWindowSpan = 1'000'000'000'000;

const DialogField* passwordField(int item) {
    for (const DialogField& f : kPasswordFields)
        if (f.item == item) return &f;
    return nullptr;
}

const IndicatorRow* indicatorOf(int item, int& column) {
    for (const IndicatorRow& r : indicatorRows())
        for (int i = 0; i < 3; ++i)
            if (r.items[i] == item) {
                column = i;
                return &r;
            }
    return nullptr;
}

// A grid cell's label: the column heading with the row's number or name.
std::string cellLabel(const std::string& heading, const std::string& rowName, int row, int rows) {
    if (rowName.empty()) return rows > 1 ? heading + " " + std::to_string(row + 1) : heading;
    if (heading.empty()) return rowName;
    return isNumber(rowName) ? heading + " " + rowName : rowName + " " + heading;
}

}  // namespace

CWindowLooks::CWindowLooks() = default;
CWindowLooks::~CWindowLooks() = default;

const CWindowLooks::Window& CWindowLooks::window(const CRadioData& data, const FormDefinition& form,
                                                 const WindowRecord& record) {
    // Only the windows that show one record of many look at the record.
    int zone = -1, slot = -1, system = -1;
    if (&form == &kChannelEditForm) {
        zone = std::max(record.zone, 0);
        slot = std::max(record.slot, 0);
    } else if (&form == &kChannelInfoForm) {
        zone = std::max(record.zone, 0);
    } else if (&form == &kFiveToneSystemForm) {
        system = std::max(record.system, 0);
    }
    const auto key = std::make_tuple(&form, zone, slot, system);
    if (auto it = windows_.find(key); it != windows_.end()) return it->second;
    Window& w = windows_[key];
    // Windows print in the order of the program's window list.
    long long base = 0;
    const std::span<const FormRegistration> forms = registeredForms();
    for (size_t i = 0; i < forms.size(); ++i)
        if (forms[i].form == &form) base = static_cast<long long>(i) * kWindowSpan;

    CRadioData copy = data;
    if (zone >= 0) copy.currentZone = zone;
    if (system >= 0) copy.currentFiveToneSystem = system;
    LookWindow plain;
    std::unique_ptr<FormBinder> binder = makeFormBinder(copy, form);
    if (auto* edit = dynamic_cast<CChannelEditView*>(binder.get()); edit && slot >= 0) edit->selectSlot(slot);
    binder->buildDescriptors();
    addControlsOf(plain, *binder);
    binder->startUp(plain, form.help);
    const std::span<const FormRow> rows = binder->rows();
    if (zone < 0 && system < 0)
        for (const FormRow& r : rows)
            if (r.item != kNoItem && !findItem(binder->dataItem(r.item)) && r.label.text) {
                // A box that is no image item chooses the record shown.
                w.recordTitle = textOf(r.label.text);
                break;
            }

    // What each control shows on its own page: every page is shown in turn,
    // as a click on its tab shows it, with the rules that run then.
    std::map<int, bool> shownOnPage;
    auto keep = [&](int page) {
        for (const FormRow& r : rows)
            if (r.page == page || (page == 0 && r.page == kAllPages))
                if (plain.hasControl(r.control.id)) shownOnPage[r.control.id] = plain.isVisible(r.control.id);
    };
    keep(0);
    std::set<int> pages;
    for (const FormRow& r : rows)
        if (r.page != kAllPages && r.page > 0) pages.insert(r.page);
    for (int page : pages) {
        int focus = 0;
        for (const FormRow& r : rows)
            if (r.page == page && focus == 0 && plain.hasControl(r.control.id)) focus = r.control.id;
        if (focus == 0) continue;
        binder->switchPage(page, focus, 0);
        keep(page);
    }
    auto applicable = [&](int control) {
        if (!plain.hasControl(control)) return true;
        const auto it = shownOnPage.find(control);
        return plain.controls.at(control).enabled && (it == shownOnPage.end() || it->second);
    };
    auto sameRow = [&](int control) {
        const ControlHint* h = findHint(form.layout, control);
        return h && h->sameRow;
    };
    auto groupOf = [&](int page) {
        if (plain.tabs.size() < 2 || page < 0 || page >= static_cast<int>(plain.tabs.size())) return std::string();
        return cleaned(plain.tabs[static_cast<size_t>(page)]);
    };

    auto endsGroup = [&](const FormRow& r) {
        for (int id : {r.control.id, r.spin, r.label.control}) {
            const ControlHint* h = id > 0 ? findHint(form.layout, id) : nullptr;
            if (h && h->endsGroup) return true;
        }
        return false;
    };
    std::string frameTitle;  // the group box the rows stand in, while it is open
    int framePage = kAllPages;
    bool frameOpen = false, framePending = false;
    std::string blockHeading;
    FieldLook* last = nullptr;  // the field a unit text after it belongs to
    for (size_t i = 0; i < rows.size(); ++i) {
        const FormRow& r = rows[i];
        if (frameOpen && r.page != framePage) frameOpen = false;
        if (r.item == kNoItem) {
            if (r.control.kind == kGroupBox) {
                frameTitle = textOf(r.control.text);
                framePage = r.page;
                frameOpen = framePending = !frameTitle.empty();
            }
            if (r.control.kind == kStatic && r.control.text && last && sameRow(r.control.id))
                last->trailer += " " + textOf(r.control.text);
            else
                last = nullptr;
            if (frameOpen && endsGroup(r)) frameOpen = false;
            continue;
        }
        const int item = binder->dataItem(r.item);
        FieldLook l;
        l.found = true;
        l.order = base + static_cast<long long>(i) * kRowSpan;
        if (r.shownWhen && !r.shownWhen(copy)) {
            // A field this model's window does not have, or one the window
            // holds hidden for good.
            l.listed = false;
            w.fields.try_emplace({item, -1}, l);
            last = nullptr;
            if (frameOpen && endsGroup(r)) frameOpen = false;
            continue;
        }
        const std::string label = textOf(r.label.text);
        const std::string own = textOf(r.control.text);
        int column = 0;
        if (const IndicatorRow* ind = indicatorOf(item, column)) {
            l.label = textOf(ind->text) + " " + textOf(kIndicatorColumns[column]);
        } else if (!label.empty() && (wordless(label) || sameRow(r.label.control))) {
            // The second box of one line ("Off - Off", "1 h 30 min").
            l.joins = true;
            l.joinText = label;
        } else if (!label.empty() && !own.empty()) {
            // A caption before a row of check boxes, each with its own.
            blockHeading = label;
            l.headings.push_back(label);
            l.label = own;
            l.sub = true;
        } else if (!label.empty()) {
            l.label = label;
        } else if (!own.empty()) {
            l.label = own;
            l.sub = !blockHeading.empty() && sameRow(r.control.id);
        } else {
            l.label = frameTitle;  // a box whose group box is its only label
        }
        if (!l.sub) blockHeading.clear();
        if (frameOpen && l.label == frameTitle) framePending = false;  // the box the frame is named after
        if (frameOpen && !l.joins && l.label != frameTitle) {
            // A field in a group box: under the box's title.
            if (framePending && frameTitle != groupOf(r.page)) l.headings.insert(l.headings.begin(), frameTitle);
            framePending = false;
            l.sub = true;
        }
        if (frameOpen && endsGroup(r)) frameOpen = false;
        l.group = groupOf(r.page);
        l.applicable = applicable(r.control.id);
        const auto [at, added] = w.fields.try_emplace({item, -1}, l);
        last = added ? &at->second : nullptr;
    }

    for (size_t g = 0; g < binder->grids().size(); ++g) {
        const GridDescriptor& d = binder->grids()[g];
        long long place = base + static_cast<long long>(rows.size() + g) * kRowSpan;
        int page = kAllPages;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].control.id == d.control) {
                place = base + static_cast<long long>(i) * kRowSpan;
                page = rows[i].page;
            }
        GridControl* grid = plain.grid(d.control);
        if (!grid) continue;
        const int first = d.firstRow();
        const int count = grid->rows() - first;
        for (size_t c = 0; c < d.items.size(); ++c) {
            const int item = binder->dataItem(d.items[c]);
            const int col = d.firstColumn() + static_cast<int>(c);
            const std::string heading = d.headingRow ? cleaned(grid->cellText(0, col)) : std::string();
            w.gridRows.try_emplace(item, count);
            for (int row = 0; row < count; ++row) {
                FieldLook l;
                l.found = true;
                l.order = place + (row + 1) * 64 + static_cast<long long>(c);
                const std::string name = d.headingColumn ? cleaned(grid->cellText(first + row, 0)) : std::string();
                l.label = cellLabel(heading, name, row, count);
                l.group = groupOf(page);
                l.applicable = applicable(d.control);
                w.fields.try_emplace({item, row}, l);
            }
        }
    }
    return w;
}

FieldLook CWindowLooks::look(const CRadioData& data, int item, int index, const WindowRecord& record) {
    if (const DialogField* f = passwordField(item)) {
        FieldLook l;
        l.found = true;
        l.label = textOf(f->label);
        l.order = std::numeric_limits<long long>::max() / 2 + f->item;
        if (f == &kPasswordFields[0]) l.headings.push_back(textOf(kDataPasswordCaption));
        l.sub = true;
        return l;
    }
    if (!indexed_) {
        // Which window shows each item: a field of a window's form first, a
        // grid column where no window has it as a field.
        indexed_ = true;
        CRadioData copy = data;
        std::map<int, const FormDefinition*> inGrids;
        for (const FormRegistration& reg : registeredForms()) {
            if (!reg.form) continue;
            std::unique_ptr<FormBinder> binder = makeFormBinder(copy, *reg.form);
            binder->buildDescriptors();
            for (const FormRow& r : binder->rows())
                if (r.item != kNoItem) formOfItem_.try_emplace(binder->dataItem(r.item), reg.form);
            for (const GridDescriptor& g : binder->grids())
                for (int i : g.items) inGrids.try_emplace(binder->dataItem(i), reg.form);
        }
        for (const auto& [i, form] : inGrids) formOfItem_.try_emplace(i, form);
    }
    const auto it = formOfItem_.find(item);
    if (it == formOfItem_.end()) return {};
    const Window& w = window(data, *it->second, record);
    if (auto f = w.fields.find({item, index}); f != w.fields.end()) return f->second;
    if (auto rows = w.gridRows.find(item); rows != w.gridRows.end() && rows->second > 0) {
        // An item that counts records of a grid's rows (a 5-tone system's
        // keys) is the row it stands for; an entry the grid has no row for
        // is not shown.
        const ItemDef* def = findItem(item);
        if (def && itemCount(*def, data) % rows->second == 0) {
            if (auto f = w.fields.find({item, index % rows->second}); f != w.fields.end()) return f->second;
        } else {
            FieldLook hidden;
            hidden.found = true;
            hidden.listed = false;
            return hidden;
        }
    }
    if (auto f = w.fields.find({item, -1}); f != w.fields.end()) {
        FieldLook l = f->second;
        const ItemDef* def = findItem(item);
        if (!w.recordTitle.empty() && def && itemCount(*def, data) > 1) {
            l.record = index;
            l.recordTitle = w.recordTitle;
        }
        return l;
    }
    return {};
}

}  // namespace dlu
