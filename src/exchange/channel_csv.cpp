#include "exchange/channel_csv.h"

#include <algorithm>
#include <cctype>

#include "exchange/csv_table.h"
#include "exchange/vcx_file.h"
#include "model/channels.h"
#include "model/codecs.h"
#include "model/frequency_entry.h"
#include "model/items.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr const char* kZoneHeading = "zone";
constexpr const char* kChannelHeading = "channel";

// The items of a channel record, the receive frequency first: it is the
// one that adds the channel the others are written to.
std::vector<const ItemDef*> recordItems() {
    std::vector<const ItemDef*> items;
    for (const ItemDef* def : allItems())
        if (def->window == ItemWindow::Channels && def->stride == kRecordSize) items.push_back(def);
    std::stable_partition(items.begin(), items.end(),
                          [](const ItemDef* d) { return d->code == kItemRxFrequency; });
    return items;
}

// Headings match whatever their case, with blanks or underscores for dashes.
std::string headingKey(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == '-')) continue;
        if (c == ' ' || c == '_') c = '-';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

std::string trimmed(const std::string& text) {
    const size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

// A whole number 1..limit, else 0.
int numberIn(const std::string& text, int limit) {
    const std::string t = trimmed(text);
    if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return 0;
    const int n = std::stoi(t);
    return n >= 1 && n <= limit ? n : 0;
}

}  // namespace

std::vector<std::string> channelCsvHeadings() {
    std::vector<std::string> headings{kZoneHeading, kChannelHeading};
    for (const ItemDef* def : recordItems()) headings.emplace_back(def->name);
    return headings;
}

std::string channelCsvText(const CRadioData& data) {
    const std::vector<const ItemDef*> items = recordItems();
    std::string out = csvLine(channelCsvHeadings());
    for (const ChannelRef& c : listChannels(data)) {
        std::vector<std::string> cells{std::to_string(c.zone), std::to_string(c.channel)};
        for (const ItemDef* def : items) {
            const ItemValue v = data.getItem(def->code, c.record);
            cells.push_back(v.ok ? v.text : std::string());
        }
        out += csvLine(cells);
    }
    return out;
}

std::string CsvImportResult::summary() const {
    std::string out = fillPlaceholders(tx(kOwnCsvImported), std::to_string(rowsImported),
                                       std::to_string(refused.size()));
    for (const std::string& column : ignoredColumns)
        out += "\n" + fillPlaceholders(tx(kOwnCsvUnknownColumn), column, {});
    if (!refused.empty()) out += "\n" + describeRefusals(refused);
    return out;
}

CsvImportResult importChannelCsv(CRadioData& document, std::string_view text) {
    CsvImportResult result;
    CsvError csvError;
    const std::optional<CsvTable> table = parseCsv(text, csvError);
    if (!table) {
        result.error.set(kOwnCsvUnreadable, kCaptionError, kMsgOk | kMsgIconStop);
        result.error.x = std::to_string(csvError.line);
        result.error.y = csvError.what;
        return result;
    }
    const char separator = table->separator;
    const std::vector<CsvRow>& rows = table->rows;
    // A file separated by semicolons comes from a spreadsheet that writes a
    // decimal comma ("150,0125"); the cells are typed with the program's own.
    auto typedValue = [separator](std::string value) {
        const size_t comma = value.find(',');
        if (separator == ';' && comma != std::string::npos && value.find(',', comma + 1) == std::string::npos)
            value[comma] = decimalSeparator();
        return value;
    };

    // Which item each column of the file holds (-1 zone, -2 channel, 0 none).
    const std::vector<const ItemDef*> items = recordItems();
    std::vector<int> columnItem;
    int zoneColumn = -1, channelColumn = -1;
    if (!rows.empty()) {
        for (size_t c = 0; c < rows[0].size(); ++c) {
            const std::string key = headingKey(rows[0][c]);
            int item = 0;
            if (key == kZoneHeading) zoneColumn = static_cast<int>(c);
            if (key == kChannelHeading) channelColumn = static_cast<int>(c);
            for (const ItemDef* def : items)
                if (key == def->name) item = def->code;
            if (!item && key != kZoneHeading && key != kChannelHeading && !key.empty())
                result.ignoredColumns.push_back(trimmed(rows[0][c]));
            columnItem.push_back(item);
        }
    }
    // The receive frequency is what adds a channel: without its column no
    // row could add one, and the channels would only be cleared.
    const auto rxColumn = std::find(columnItem.begin(), columnItem.end(), kItemRxFrequency);
    if (zoneColumn < 0 || channelColumn < 0 || rxColumn == columnItem.end()) {
        result.error.set(kOwnCsvNoHeading, kCaptionError, kMsgOk | kMsgIconStop);
        result.ignoredColumns.clear();
        return result;
    }

    // The channels are built in an image of their own; the document changes
    // only when some row went in.
    CRadioData work;
    work.loadImage(document.image());
    for (const ChannelRef& c : listChannels(work)) deleteChannel(work, c.zone - 1, c.channel - 1);

    auto heading = [&](size_t c) { return trimmed(rows[0][c]); };
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r];
        if (std::all_of(cells.begin(), cells.end(),
                        [](const std::string& s) { return trimmed(s).empty(); }))
            continue;  // a blank line
        const std::string line = std::to_string(r + 1);
        auto cellAt = [&](int c) { return c < static_cast<int>(cells.size()) ? cells[c] : std::string(); };
        const int zone = numberIn(cellAt(zoneColumn), work.zoneCount());
        const int channel = numberIn(cellAt(channelColumn), work.channelsPerZone());
        if (!zone || !channel) {
            result.refused.push_back({line, heading(zone ? channelColumn : zoneColumn),
                                      fillPlaceholders(tx(kOwnCsvNoSuchChannel),
                                                       std::to_string(work.zoneCount()),
                                                       std::to_string(work.channelsPerZone()))});
            continue;
        }
        const Image before = work.image();
        bool ok = true;
        // The receive frequency first (it adds the channel), then the file's
        // other cells in the order of the record's items.
        for (const ItemDef* def : items) {
            for (size_t c = 0; c < columnItem.size() && ok; ++c) {
                if (columnItem[c] != def->code) continue;
                const std::string value = typedValue(trimmed(cellAt(static_cast<int>(c))));
                if (value.empty() && def->code != kItemRxFrequency) continue;
                const int record = findRecord(work, zone - 1, channel - 1);
                // A cell that shows what the channel holds changes nothing.
                if (record >= 0 && work.getItem(def->code, record).text == value) continue;
                work.message.clear();
                if (setChannelItemText(work, def->code, zone - 1, channel - 1, value) &&
                    findRecord(work, zone - 1, channel - 1) >= 0)
                    continue;
                // The row is left out: a frequency the band check would move
                // is refused, not adjusted.
                result.refused.push_back(
                    {line, heading(c),
                     work.message.empty()
                         ? std::string()
                         : messageText(refusalOfLeftOutRow(work, work.message, value))});
                ok = false;
            }
        }
        if (ok && findRecord(work, zone - 1, channel - 1) < 0) {
            // Whatever its cells did, a row that leaves no channel is not imported.
            const auto rx = static_cast<size_t>(rxColumn - columnItem.begin());
            result.refused.push_back({line, heading(rx), std::string()});
            ok = false;
        }
        if (!ok) {
            work.loadImage(before);
            continue;
        }
        ++result.rowsImported;
    }
    if (result.rowsImported == 0) {
        result.error.set(kOwnCsvNothingImported, kCaptionError, kMsgOk | kMsgIconStop);
        return result;
    }
    document.loadImage(work.image());
    document.message.clear();
    result.replaced = true;
    return result;
}

CsvImportResult importChannelCsvFile(CRadioData& document, const std::string& path,
                                     const TextFiles& files) {
    std::string text;
    if (const int error = files.readFile(path, kVcxMaxFileSize, text); error != 0) {
        CsvImportResult result;
        result.error.literal = path + ": " + fileErrorText(error);
        result.error.captionId = kCaptionError;
        result.error.style = kMsgOk | kMsgIconStop;
        return result;
    }
    return importChannelCsv(document, text);
}

}  // namespace dlu
