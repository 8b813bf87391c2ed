#pragma once
// The channel list as a CSV file, for technicians who keep channel plans in
// a spreadsheet: a heading row, then one row per channel. The columns are
// the zone, the channel and every item of a channel record, headed by the
// items' readable names ("rx-frequency"), their cells as the windows show
// them. A file read may start with a UTF-8 byte order mark and may separate
// its cells by commas or semicolons (as spreadsheets set to a decimal comma
// write them); its columns may stand in any order.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_files.h"
#include "model/cell_refusal.h"
#include "model/message.h"
#include "model/radio_data.h"

namespace dlu {

// The headings of the file's columns, in the order the export writes them.
std::vector<std::string> channelCsvHeadings();

// The file's text for the image's channels, zone by zone, channel by channel.
std::string channelCsvText(const CRadioData& data);

struct CsvImportResult {
    int rowsImported = 0;
    std::vector<CellRefusal> refused;  // by the file's line number
    std::vector<std::string> ignoredColumns;
    Message error;  // the file cannot be used: nothing changed
    bool replaced = false;
    // The summary: rows imported, columns ignored, then each refused cell.
    std::string summary() const;
};

// Replaces the channels of `document` with those of the CSV text; its other
// settings stay. Each row goes in cell by cell through the channel items'
// typed-text parse, the receive frequency first; a row with a refused cell
// (or an impossible zone or channel) imports none of its cells. When no row
// can be imported the document stays as it was.
CsvImportResult importChannelCsv(CRadioData& document, std::string_view text);

// The same for a file; a file that cannot be read is the error.
CsvImportResult importChannelCsvFile(CRadioData& document, const std::string& path,
                                     const TextFiles& files = systemTextFiles());

}  // namespace dlu
