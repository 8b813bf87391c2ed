#pragma once
// What a printed section says: one row per item of the section's editing
// window, its value text read through the generic item accessor, exactly
// as the window and `dlu310r-cli get` show it. Secrets are never printed.

#include <cstdint>
#include <string>
#include <vector>

#include "print/print_plan.h"

namespace dlu {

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

// The rows the page header prints with the Model, Embedded Message and
// Embedded Message with Password boxes.
std::vector<SectionRow> headerRows(const CRadioData& data, Section section);

}  // namespace print
}  // namespace dlu
