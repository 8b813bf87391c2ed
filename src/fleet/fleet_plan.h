#pragma once
// A fleet plan: one row per radio, one column per item, read from a
// comma-separated file whose heading names the items as `get` and `set` do
// (code or name, ":INDEX" for an entry of a repeated item).
//
// A cell holds the text typed into the item's box, or "+N": the value of the
// row above counted up by N (its last run of digits, keeping its width, so
// "0099" gives "0100" and "Unit 7" gives "Unit 8"). An empty cell leaves the
// template's value. The whole plan is checked before any radio is touched:
// every cell is entered into a copy of the template as `set` enters it, and
// two rows that would give two radios the same unit ID are refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/item_ref.h"
#include "model/message.h"
#include "model/radio_data.h"

namespace dlu {

struct PlanColumn {
    std::string heading;  // as the file gives it
    const ItemDef* def = nullptr;
    int index = 0;
};

struct FleetPlan {
    std::vector<PlanColumn> columns;
    // Per row, per column: the text the cell enters, "+N" already counted
    // out; empty where the template's value stays.
    std::vector<std::vector<std::string>> texts;
    // Per row, per column: what the item shows once the row is applied.
    std::vector<std::vector<std::string>> shown;

    int rowCount() const { return static_cast<int>(texts.size()); }
    // "own-id=1001 message-line-1=Unit 1": what a row gives its radio, for the report.
    std::string valuesText(int row) const;
};

// Reads and checks a plan for `templ`. On a refusal returns nullopt with the
// message naming the row (counted from 0, as the job counts) and the column.
std::optional<FleetPlan> readFleetPlan(std::string_view csv, const CRadioData& templ, Message& refusal);

// The template with a row's values entered: the image a row's radio gets.
CRadioData planRowImage(const FleetPlan& plan, int row, const CRadioData& templ);

// A plan of one column: `count` radios, the first given `first`, each next
// one counted up by one.
std::string rangePlan(std::string_view column, std::string_view first, int count);

// The unit ID items a generated range can count, those the variant has:
// the Sendral own ID, the MDC-1200 ID, the DTMF ID code and the 5-tone my ID.
std::vector<const ItemDef*> rangeItems(const CRadioData& templ);

// "+N" of a cell counted on from `above`; nullopt when `above` ends in no digits.
std::optional<std::string> countedOn(const std::string& above, int step);

}  // namespace dlu
