#pragma once
// What a printed section says: one row per item of the section's editing
// window, its value text read through the generic item accessor, exactly
// as the window and `dlu310r-cli get` show it. Secrets are never printed.

#include <cstdint>
#include <string>
#include <vector>

#include "print/print_plan.h"

namespace dlu {

class CRadioData;
struct ItemDef;

namespace print {

// The text a set secret prints as.
inline constexpr const char* kSecretText = "******";
inline constexpr const char* kNotApplicableText = "------";

struct SectionRow {
    const ItemDef* item = nullptr;
    int index = 0;       // the item's entry (channel record, zone, list row)
    std::string value;   // the value text, in the image's code page
    bool applicable = true;
    uint32_t label = 0;  // a row that stands for no item: its label text ID
    // As the item's window shows it (filled from the windows' looks): the
    // label, lines printed above the row (the tab or block it opens), and
    // a row that belongs to the row above (its label further in). The value
    // column of the row when it is not the page's (0).
    std::string labelText{};
    std::vector<std::string> headings{};
    bool sub = false;
    int valueX = 0;
};

// How an item's window shows one of its fields.
struct FieldLook {
    bool found = false;      // false: the window has no such field
    std::string label;       // its label, or its grid heading with the row's number or name
    std::string group;       // the tab it stands on when the window has several; "" none
    // Captions of the blocks it opens (a group box, a row of check boxes
    // under one label), printed above it.
    std::vector<std::string> headings{};
    bool sub = false;        // one of such a block: printed under its caption
    bool applicable = true;  // false: the window greys or hides it
    bool listed = true;      // false: the window holds it hidden for good (nothing to print)
    // Printed on the line of the field before it: the text between the two
    // values ("-", a unit), and the text after its value ("min").
    bool joins = false;
    std::string joinText;
    std::string trailer;
    // A window that shows one of several records at a time (the decode
    // code its number box chooses): the record, 0-based, and the selector's
    // label; the record's fields print together under "label n".
    int record = -1;
    std::string recordTitle;
    long long order = 0;     // its place in the window, top to bottom, row by row of a grid
};

// The record a window shows while its fields are looked at: a channel slot
// of a zone (0-based), or a 5-tone system (0-based); -1 where none.
struct WindowRecord {
    int zone = -1;
    int slot = -1;
    int system = -1;
};

// The windows' side of the printout: each field as its window labels it and
// whether its state rules grey or hide it, for the image being printed. The
// program gives it from its windows; without it rows carry no labels.
class FieldLooks {
  public:
    virtual ~FieldLooks() = default;
    virtual FieldLook look(const CRadioData& data, int item, int index, const WindowRecord& record) = 0;
};

// True for the items whose value a printout hides: the radio passwords and
// the transceiver password.
bool isSecretItem(const ItemDef& def);

// The rows of a section; `record` is the zone (1-based) for Channels, the
// page's record otherwise (unused by sections with one record). A section
// whose window has no items yet gives no rows.
std::vector<SectionRow> sectionRows(const CRadioData& data, Section section, int record = -1);

// A zone's rows (1-based zone): its own rows first, then one group per
// channel in channel order. Empty for a zone the radio does not have.
std::vector<std::vector<SectionRow>> channelGroups(const CRadioData& data, int zone);

// The rows as their windows show them: labels, headings and states from
// `looks`, in the window's order; fields the window holds hidden for good
// dropped, and fields printed on one line joined to the row before them.
void applyLooks(const CRadioData& data, std::vector<SectionRow>& rows, FieldLooks& looks,
                const WindowRecord& record);

// The rows the page header prints with the Model, Embedded Message and
// Embedded Message with Password boxes.
std::vector<SectionRow> headerRows(const CRadioData& data, Section section);

}  // namespace print
}  // namespace dlu
