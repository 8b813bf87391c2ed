#pragma once
// Export and import of the channel list and the Sendral fleet list.
//
// These are the File menu's Export and Import commands without their
// windows: the main frame asks for the file with the dialog described by
// exportDialog() / importDialog(), runs the check and the job here and shows
// the messages they hand back.
//
// Export: ask for a name, take the focus from the focused control (so a
// pending edit is stored), exportChannels(); show the message when there is
// one.
//
// Import: importSavePrompt() (Yes runs Save As, Cancel stops); the open
// dialog with checkImportCandidate() before it accepts a name; take the
// focus; importChannels(). When it reports `replaced`, close the editing
// windows, give the document the name of text 10001023, rebuild menus and
// title, reopen the channel window and refresh; then show the message.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exchange/text_files.h"
#include "exchange/vcx_file.h"
#include "model/message.h"

namespace dlu {

class CRadioData;

// A common file dialog's settings; texts are text IDs, the filter is in the
// "name (*.ext)|*.ext||" form.
struct FileDialogRequest {
    uint32_t captionText = 0;
    uint32_t confirmText = 0;
    uint32_t defaultNameText = 0;
    std::string filter;
    std::string defaultExtension;
    bool save = false;  // a save dialog that confirms before overwriting
};
FileDialogRequest exportDialog();
FileDialogRequest importDialog();
// The same dialog offering the channel list as CSV as a second file type
// (the application's File > Export and Import).
FileDialogRequest withCsvChoice(FileDialogRequest dialog);
// A path the CSV channel list is written to or read from (".csv" in any case).
bool isCsvPath(const std::string& path);


// The band word of the image's model, as the header carries it.
std::string exportBandWord(const CRadioData& data);

// The sections' rows as the export writes them: channels zone by zone,
// within a zone by channel number; the fleet list entries in use (standard
// signaling only).
std::vector<std::vector<std::string>> channelRows(const CRadioData& data);
std::vector<std::vector<std::string>> fleetRows(const CRadioData& data);

struct ExportResult {
    bool ok = false;
    int systemError = 0;  // errno of a failed write
    Message message;      // empty on success
};
// File > Export as CSV: the channel list of channelCsvText(). The old file
// stays unless the whole new one was written.
ExportResult exportChannelCsv(const CRadioData& data, const std::string& path,
                              TextFiles& files = systemTextFiles());
// Writes the export file. The old file at `path` stays as it was unless the
// whole new file was written.
ExportResult exportChannels(const CRadioData& data, const std::string& path,
                            const std::string& languageName, TextFiles& files = systemTextFiles());

// The open dialog's check of a chosen file. `error` set: show it and keep
// the dialog open. Otherwise show each warning in turn (OK/Cancel, Cancel
// the default); any Cancel keeps the dialog open, else the name is accepted.
struct CandidateCheck {
    Message error;
    std::vector<Message> warnings;
    bool acceptable() const { return error.empty(); }
};
CandidateCheck checkImportCandidate(const std::string& path, const std::string& bandWord,
                                    const std::string& languageName,
                                    const TextFiles& files = systemTextFiles());

// The save-changes question before an import, when the image is modified.
std::optional<Message> importSavePrompt(const CRadioData& data, const std::string& documentName);

struct ImportResult {
    bool replaced = false;  // the document now holds the imported image
    int channelRows = 0, channelsImported = 0, channelsSkipped = 0;
    int fleetRows = 0, fleetImported = 0, fleetSkipped = 0;
    int rowsImported() const { return channelsImported + fleetImported; }
    int rowsSkipped() const { return channelsSkipped + fleetSkipped; }
    // Values the band check or the channel step stored otherwise than the
    // file has them, one line each ("row 18: RX 999.00000 MHz is outside
    // 136-174 MHz: stored 174.00000"); the row counts those of the channel
    // list's section.
    std::vector<std::string> changedValues;
    Message message;  // the file refused, or the count of rows imported and skipped
};
// Reads the file into a new image with the defaults of the document's
// model and, when the file could be read, makes that the document: its saved
// state is the new image with defaults, so the document counts as modified.
// A file that cannot be read leaves the document as it was.
ImportResult importChannels(CRadioData& document, const std::string& path,
                            TextFiles& files = systemTextFiles());

}  // namespace dlu
