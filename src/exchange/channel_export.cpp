// The Export command: the channel list and the fleet list as an export file.
#include <cctype>
#include <string>

#include "exchange/channel_csv.h"
#include "exchange/channel_exchange.h"
#include "model/channels.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/sendral_items.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {
constexpr uint32_t kTextExportCaption = 10001083;
constexpr uint32_t kTextImportCaption = 10001084;
constexpr uint32_t kTextDefaultName = 10001081;
constexpr uint32_t kTextFilterName = 10001082;
constexpr uint32_t kTextImportButton = 10003008;
constexpr uint32_t kTextExportButton = 10003009;
constexpr uint32_t kTextCannotSave = 10008002;

// The filter offers only the .itm type, and its trailing "||" ends the list; withCsvChoice strips
// that ending before it appends a second type.
std::string exportFilter() {
    return tx(kTextFilterName) + " (*.itm)|*.itm||";
}
}  // namespace

FileDialogRequest exportDialog() {
    return {.captionText = kTextExportCaption,
            .confirmText = kTextExportButton,
            .defaultNameText = kTextDefaultName,
            .filter = exportFilter(),
            .defaultExtension = ".itm",
            .save = true};
}

FileDialogRequest importDialog() {
    return {.captionText = kTextImportCaption,
            .confirmText = kTextImportButton,
            .defaultNameText = kTextDefaultName,
            .filter = exportFilter(),
            .defaultExtension = ".itm",
            .save = false};
}

// Every trailing '|' is removed first so the CSV entry joins as the next type. For example, "Name
// (*.itm)|*.itm||" becomes "Name (*.itm)|*.itm", and then "|" and the CSV filter text are
// appended.
FileDialogRequest withCsvChoice(FileDialogRequest dialog) {
    std::string& filter = dialog.filter;
    while (!filter.empty() && filter.back() == '|') filter.pop_back();
    filter += "|" + tx(kOwnCsvFilter);
    return dialog;
}

// Only the last four characters are compared, after lowering their case. So "LIST.CSV" and "a.Csv"
// match, while "x.csv.bak" and any path shorter than four characters do not.
bool isCsvPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".csv";
}

ExportResult exportChannelCsv(const CRadioData& data, const std::string& path, TextFiles& files) {
    ExportResult result;
    // replaceFile returns 0 on success and an errno value otherwise, so any nonzero value is a
    // failure. That value is kept for the caller, and the path travels with the message in x.
    if (const int error = files.replaceFile(path, channelCsvText(data))) {
        result.systemError = error;
        result.message.set(kTextCannotSave, kCaptionError, kMsgOk | kMsgIconStop);
        result.message.x = path;
        return result;
    }
    result.ok = true;
    return result;
}

std::string exportBandWord(const CRadioData& data) {
    return data.bandKindText();
}

// Each sortedMap entry gives one six-column row: zone, channel, and then the record's RX
// frequency, TX frequency, RX tone and TX tone as their stored texts.
std::vector<std::vector<std::string>> channelRows(const CRadioData& data) {
    std::vector<std::vector<std::string>> rows;
    for (const MapEntry& e : sortedMap(data)) {
        const int r = e.record;
        rows.push_back({std::to_string(e.zone), std::to_string(e.channel),
                        data.getItem(kItemRxFrequency, r).text,
                        data.getItem(kItemTxFrequency, r).text, data.getItem(kItemRxTone, r).text,
                        data.getItem(kItemTxTone, r).text});
    }
    return rows;
}

std::vector<std::vector<std::string>> fleetRows(const CRadioData& data) {
    std::vector<std::vector<std::string>> rows;
    for (int entry = 0; entry < kFleetListEntries; ++entry) {
        if (!fleetEntryInUse(data, entry)) continue;
        // Entry numbers are written 1-based, so entry 0 becomes "1". Entries not in use are
        // skipped, which can leave gaps in the numbering.
        rows.push_back({std::to_string(entry + 1), data.getItem(kItemFleetListFleet, entry).text,
                        data.getItem(kItemFleetListId, entry).text});
    }
    return rows;
}

ExportResult exportChannels(const CRadioData& data, const std::string& path,
                            const std::string& languageName, TextFiles& files) {
    ExportResult result;
    CVcxFile file(files);
    // The header is written only after openForWriting succeeds, so a failed open writes nothing at
    // all.
    bool ok = file.openForWriting(path) && file.writeHeader(kVcxProduct, kVcxVersion, kVcxRadioType,
                                                            exportBandWord(data), languageName);
    if (ok) {
        const auto channels = channelRows(data);
        // An empty section is left out of the file entirely, and ok keeps its value.
        if (!channels.empty()) ok = file.writeSection(kSectionChannels, channels);
    }
    // The fleet list is written only when the image uses Sendral signaling. Checking ok first
    // means an earlier failure stops every later write.
    if (ok && data.signalingOption() == kSignalingSendral) {
        const auto fleet = fleetRows(data);
        if (!fleet.empty()) ok = file.writeSection(kSectionFleetList, fleet);
    }
    // Only a complete file is put in place; anything less keeps the old one.
    if (ok)
        ok = file.close();
    else
        file.abandon();
    // The errno reported here may come from the open, any write or the close. The message is the
    // same one the CSV export gives.
    if (!ok) {
        result.systemError = file.systemError();
        result.message.set(kTextCannotSave, kCaptionError, kMsgOk | kMsgIconStop);
        result.message.x = path;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace dlu
