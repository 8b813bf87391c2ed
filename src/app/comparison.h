#pragma once
// Two images side by side, field by field: the open image against a data
// file or what a radio holds. Every item that differs becomes a row that
// names the field as its window shows it, grouped by window and page in the
// order of the Edit menu; channels are matched by zone and channel, not by
// the record that happens to hold them; bytes that differ outside every item
// close the list as address ranges. The command line and the comparison
// window print the same rows from here.

#include <span>
#include <string>
#include <vector>

#include "forms/form_definition.h"

namespace dlu {

class CRadioData;

struct ComparisonRow {
    enum Kind {
        Differs,      // both images hold the field, with different values
        OnlyHere,     // the other image's variant or option has no such field
        OnlyThere,    // this image's variant or option has no such field
        Bytes,        // bytes outside every item
    };
    Kind kind = Differs;
    int item = 0;             // the item code (Bytes: 0)
    int index = -1;           // the entry of a repeated item in this image (-1: none)
    int otherIndex = -1;      // the same entry in the other image (channels may sit elsewhere)
    std::string itemName;     // "257:3 rx-frequency", as the command line names it
    std::string where;        // "Zone 1, Channel 3" or a grid row's heading; may be empty
    std::string field;        // the label or column heading the window shows
    std::string ours;         // the value as the window shows it in this image
    std::string theirs;       // and in the other
    int zone = 0, channel = 0;  // a channel row: its zone and channel (1-based)
    int firstByte = 0, lastByte = 0;  // Bytes: the address range
};

struct ComparisonGroup {
    int command = 0;        // the window's command (0 for the bytes outside every item)
    int page = 0;           // the tab page (0 for a window without tabs)
    std::string title;      // "Optional Features > Functions"
    std::vector<ComparisonRow> rows;
};

struct Comparison {
    std::vector<ComparisonGroup> groups;
    bool empty() const { return groups.empty(); }
    int count() const;
};

// Compares `ours` with `theirs`. The windows are started on plain windows
// to learn their labels, pages and grid headings; neither image is written.
Comparison compareImages(CRadioData& ours, CRadioData& theirs, std::span<const FormRegistration> forms);

// The comparison as lines of text: a heading per group with its count, one
// line per row; "No differences" when there are none. `dlu310r-cli diff`
// prints this, and the window exports it.
std::string comparisonText(const Comparison& comparison);
// The same rows as a CSV table with a heading line.
std::string comparisonCsv(const Comparison& comparison);

// Copies the other image's value of a row into `ours`, through the item's
// own text entry so every rule and clamp applies. False (with the data
// model's message) when the image refuses it or the row has no value there.
bool copyRowValue(CRadioData& ours, const CRadioData& theirs, const ComparisonRow& row);
// Copies a whole channel (every channel item) of the other image into
// `ours`, adding the channel when this image lacks it.
bool copyChannelFrom(CRadioData& ours, const CRadioData& theirs, int zone, int channel);

}  // namespace dlu
