#pragma once
// The program's own texts: the few messages that have no text ID of the
// language files. They carry IDs of our own, outside the 100GGNNN range, so
// that a language file may carry them too (as entries after the expected
// ones); where it does not, the English wording here is shown.

#include <cstdint>
#include <string_view>

namespace dlu {

enum OwnTextId : uint32_t {
    // Import.
    kOwnIncorrectFileType = 19001001,
    kOwnImportCounts = 19001002,  // <<x>> rows imported, <<y>> rows skipped
    // Channel map check and repair. <<x>> is a map entry or record number,
    // <<y>> the channel as kOwnMapChannel names it.
    kOwnMapChannel = 19002001,  // <<x>> zone, <<y>> channel
    kOwnMapZoneMissing = 19002002,
    kOwnMapChannelMissing = 19002003,
    kOwnMapPastRecords = 19002004,
    kOwnMapOtherRecord = 19002005,
    kOwnMapListedTwice = 19002006,
    kOwnMapSharedRecord = 19002007,
    kOwnMapOrphanRecord = 19002008,
    kOwnMapZoneCount = 19002009,       // <<x>> zone, <<y>> counted, <<z>> found
    kOwnMapRepairQuestion = 19002010,  // <<x>> the problems found, or nothing
    // Paste.
    kOwnPasteDoesNotFit = 19003001,  // <<x>> the slot number
    // Forms: a read-only value the data model cannot show.
    kOwnUnknownData = 19004001,
    // The data file password stamp.
    kOwnStampUnavailable = 19005001,
    kOwnStampNotKept = 19005002,
    kOwnSaveUnstamped = 19005003,
    // Why the serial port cannot be opened. <<x>> the port's device.
    kOwnPortMissing = 19006001,
    kOwnPortNotAllowed = 19006002,
    kOwnPortGroupHint = 19006003,  // <<x>> the port's group
    kOwnPortAskAdministrator = 19006004,
    kOwnPortBusyWithHolder = 19006005,  // <<y>> the program that holds it
    kOwnPortBusy = 19006006,
    kOwnPortNotOpened = 19006007,
    kOwnPortNotOpenedBecause = 19006008,  // <<y>> the system's reason
    // Radio transfers.
    kOwnStopWriteQuestion = 19007001,
    kOwnUnknownVersion = 19007002,  // <<x>> what the radio reports
    kOwnWriteAnyway = 19007003,
    kOwnEmptyBlocks = 19007004,         // <<x>> the address ranges
    kOwnEmptyBlocksWritten = 19007005,  // <<x>> the address ranges
    kOwnEmptyBlocksSkipped = 19007006,
    // Reading the radio back after a write. <<x>> the address ranges.
    kOwnVerifyFailed = 19007007,
    kOwnVerifyNoReadBack = 19007008,
    kOwnVerifyPassed = 19007009,
    kOwnVerifyCheck = 19007010,
    // Files.
    kOwnRecentFileMissing = 19008001,  // <<x>> the file's path
    // Windows.
    // A check box beside a masked password: shows its characters.
    kOwnShowPassword = 19009001,
    // Service bench: test mode and tuning data.
    kOwnNoTestChannel = 19010001,
    kOwnTuningNoVersion = 19010002,
    kOwnTuningOtherModel = 19010003,  // <<x>> the file's model, <<y>> the radio's
    kOwnTuningValueRange = 19010004,  // <<x>> lowest, <<y>> highest value of the row
    kOwnVolumeModified = 19010005,
    // Flash loaders.
    kOwnFlashIncomplete = 19013001,
    kOwnVoiceFileMissing = 19013002,  // <<x>> the file name, <<y>> the folders searched
    kOwnFlashConfirm = 19013003,      // <<x>> the file's identification and record plan
    // Fleet programming: a plan of radios, each written, verified and recorded.
    kOwnFleetPlanCell = 19015001,        // <<x>> the row (from 0), <<y>> the column's heading
    kOwnFleetPlanColumn = 19015002,      // <<y>> the column's heading
    kOwnFleetPlanUnreadable = 19015003,  // <<x>> the file's line
    kOwnFleetPlanEmpty = 19015004,
    kOwnFleetPlanNoRowAbove = 19015005,
    kOwnFleetPlanNoNumberAbove = 19015006,
    kOwnFleetPlanSameId = 19015007,      // <<x>> the earlier row
    kOwnFleetSameRadio = 19015008,       // <<x>> the serial number, <<y>> the row it got
    kOwnFleetRowDone = 19015009,         // <<x>> the row, <<y>> the serial number
    kOwnFleetRowFailed = 19015010,       // <<x>> the row
    kOwnFleetAllDone = 19015011,
    kOwnFleetNextRadio = 19015012,       // <<x>> the row
    kOwnFleetReportUnwritable = 19015013,  // <<x>> the file's path
    kOwnFleetReportUnreadable = 19015014,  // <<x>> the file's path
    kOwnFleetCommand = 19015015,
    kOwnFleetCaption = 19015016,
    kOwnFleetTemplate = 19015017,
    kOwnFleetPlan = 19015018,
    kOwnFleetReport = 19015019,
    kOwnFleetRange = 19015020,
    kOwnFleetRangeItem = 19015021,
    kOwnFleetRangeFirst = 19015022,
    kOwnFleetRangeCount = 19015023,
    kOwnFleetStart = 19015024,
    kOwnFleetSkip = 19015025,
    kOwnFleetRetry = 19015026,
    kOwnFleetStop = 19015027,
    kOwnFleetBrowse = 19015028,
    kOwnFleetTemplateCurrent = 19015029,
    kOwnFleetRowStopped = 19015030,
    kOwnFleetPlanFileUnreadable = 19015031,  // <<x>> the file's path
    kOwnFleetReportRowNotNumber = 19015032,  // <<x>> the file's line
    // A data file another running copy of the program has open. <<x>> the
    // file's name, <<y>> the copy that holds it.
    kOwnFileInUse = 19011001,
    // Why a serial port that opened was closed again.
    kOwnPortRefusedSettings = 19011002,
    // Undo and redo of edits. <<x>> names the step (item and window).
    kOwnUndoStep = 19017001,
    kOwnRedoStep = 19017002,
    kOwnUndoNothing = 19017003,
    kOwnRedoNothing = 19017004,
    kOwnStepInWindow = 19017005,  // <<x>> the item, <<y>> the window
    // Cells pasted from a spreadsheet, and channel lists as CSV files.
    kOwnPasteCells = 19017010,
    kOwnCellsPasted = 19017011,   // <<x>> rows pasted, <<y>> cells refused
    kOwnCellRefused = 19017012,   // <<x>> the grid row, <<y>> the column
    kOwnRowsLeftOver = 19017013,  // <<x>> rows
    kOwnCsvNoHeading = 19017014,
    kOwnCsvUnknownColumn = 19017015,  // <<x>> the heading: the column is left out
    kOwnCellPasteReport = 19017016,   // <<x>> the summary of a paste of cells
    kOwnCsvImported = 19017017,       // <<x>> rows imported, <<y>> cells refused
    kOwnCsvNothingImported = 19017018,
    kOwnCsvNoSuchChannel = 19017019,  // <<x>> zones, <<y>> channels per zone
    kOwnCsvUnreadable = 19017029,     // <<x>> the file's line, <<y>> what is wrong there
    // The help's tables of window fields.
    kOwnHelpField = 19017020,
    kOwnHelpValues = 19017021,
    kOwnHelpRange = 19017022,     // <<x>> lowest, <<y>> highest
    kOwnHelpStep = 19017023,      // <<x>> the step
    kOwnHelpZero = 19017024,      // <<x>> the text of 0
    kOwnHelpChoices = 19017025,   // <<x>> the choices
    kOwnHelpText = 19017026,      // <<x>> characters
    kOwnHelpItemName = 19017027,  // <<x>> the item's readable name
    kOwnHelpSearch = 19017028,
    kOwnHelpWhat = 19017030,
    kOwnCsvFieldCount = 19017031,  // <<x>> the row's fields, <<y>> the heading's
    kOwnCsvStrayQuote = 19017032,
    kOwnCsvAfterQuote = 19017033,
    kOwnCsvOpenQuote = 19017034,
    kOwnCsvNotUtf8 = 19017035,
    // The Alert Test on a computer without sound output. <<x>> a file name.
    kOwnNoSoundOutput = 19019001,
    kOwnSaveWave = 19019002,
    kOwnWaveNotWritten = 19019003,
    // The Printout List: a zone or system range given backwards.
    kOwnPrintRangeBackwards = 19014001,
    kOwnPrintFailed = 19014002,
    // The labels of the embedded message lines.
    kOwnMessageLine1 = 19021001,
    kOwnMessageLine2 = 19021002,
    // The unit after a value in seconds whose label names none.
    kOwnUnitSeconds = 19021003,
};

// A list entry that is a plain number (a channel number) names it by the
// text ID kOwnNumberBase + n; its text is the number itself, in every language.
constexpr uint32_t kOwnNumberBase = 19900000;
constexpr int kOwnNumberCount = 256;
constexpr uint32_t numberText(int n) {
    return kOwnNumberBase + static_cast<uint32_t>(n);
}

constexpr bool isOwnTextId(uint32_t id) {
    return id >= 19000000 && id < 20000000;
}

// The English wording of an own text; empty for any other ID.
std::string_view ownText(uint32_t id);

}  // namespace dlu
