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
    // A write the user stopped. <<x>> the block reached, <<y>> the blocks in all.
    kOwnWriteStopped = 19007030,
    kOwnWriteStoppedBeforeData = 19007031,
    kOwnWriteStoppedStatus = 19007032,
    // Files.
    kOwnRecentFileMissing = 19008001,  // <<x>> the file's path
    // Windows.
    // A check box beside a masked password: shows its characters.
    kOwnShowPassword = 19009001,
    // A write refused because the radio is of another model or band.
    // <<x>> the radio, <<y>> the model the data are for.
    kOwnOtherModelRefused = 19021001,
    // Who holds a serial port. <<x>> a process number or the program's name.
    kOwnPortProcess = 19021002,         // <<x>> the process number
    kOwnPortNamedProcess = 19021003,    // <<x>> the program, <<y>> the process number
    kOwnPortProbingProcess = 19021004,  // <<x>> the program as kOwnPortNamedProcess names it
    kOwnLockFile = 19021005,            // <<x>> the lock file's path (a data file's holder)
    kOwnProcessOnHost = 19021011,       // <<x>> the process number, <<y>> the computer
    // The radio refused the read password three times.
    kOwnReadPasswordRefused = 19021006,
    // The data file password prompt. <<x>> the file's name.
    kOwnDataFilePasswordPrompt = 19021007,
    // Where the data file password is kept when no keyring answers.
    kOwnStampInSettings = 19021008,  // <<x>> the settings file
    kOwnStampInSettingsQuestion = 19021009,  // <<x>> the settings file
    kOwnStampInKeyring = 19021010,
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
    kOwnFirmwareLoaded = 19013004,  // <<x>> the version the radio reports, <<y>> kOwnRecordsAndBytes
    kOwnRomDataLoaded = 19013005,
    kOwnVoiceLoaded = 19013006,
    kOwnRecordsAndBytes = 19013007,
    kOwnRecordAndBytes = 19013039,  // one record; <<y>> the bytes
    kOwnFlashNothingSent = 19013008,
    kOwnFlashStopQuestion = 19013009,
    kOwnFlashOtherModel = 19013010,  // <<x>> the file's model, <<y>> the radio's
    kOwnFlashFileRefused = 19013011,  // <<x>> the file's name
    kOwnFlashFile = 19013020,
    kOwnFlashKind = 19013021,
    kOwnFlashIdentification = 19013022,
    kOwnFlashChecksum = 19013023,
    kOwnFlashPhase = 19013024,
    kOwnFlashPhaseBar = 19013025,
    kOwnFlashTotalBar = 19013026,
    kOwnFlashKindFirmware = 19013027,
    kOwnFlashKindRomData = 19013028,
    kOwnFlashKindVoice = 19013029,
    kOwnFlashPhaseBoot = 19013030,
    kOwnFlashPhaseFunction = 19013031,
    kOwnFlashPhaseCorrection = 19013032,
    kOwnFlashPhaseRomData = 19013033,  // <<x>> the address range
    kOwnFlashPhaseVoice = 19013034,  // <<x>> the address range
    kOwnFlashRecordOf = 19013035,
    kOwnFlashBytesOf = 19013036,
    kOwnFlashNoFile = 19013037,
    kOwnFlashNone = 19013038,
    kOwnVoiceFileLabel = 19013040,
    kOwnVoiceLookedIn = 19013041,  // <<x>> the folders
    kOwnVoiceNotFound = 19013042,  // <<x>> the file's name
    kOwnFlashChooseFile = 19013043,
    kOwnFlashConfirmCaption = 19013050,
    kOwnFlashRadioColumn = 19013051,
    kOwnFlashFileColumn = 19013052,
    kOwnFlashModel = 19013053,
    kOwnFlashBand = 19013054,
    kOwnFlashFirmwareVersion = 19013055,
    kOwnFlashSerial = 19013056,
    kOwnFlashVersion = 19013057,
    kOwnFlashRegions = 19013058,
    kOwnFlashRecords = 19013059,
    kOwnFlashNotRead = 19013060,
    kOwnFlashWarning = 19013061,
    kOwnFlashChecked = 19013062,
    kOwnFlashLoadButton = 19013063,
    kOwnServiceCommands = 19013070,
    kOwnServiceCommandsWarning = 19013071,
    kOwnFlashLogNotWritten = 19013075,  // <<x>> the file's path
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
    // Beside Stop while a pattern plays.
    kOwnAlertPlaying = 19019010,
    // A change of the signaling option, asked first: what changes with it.
    kOwnSignalingChangeQuestion = 19024001,  // <<x>> the old option, <<y>> the new one
    kOwnSignalingChangeNothing = 19024002,   // <<x>> the old option, <<y>> the new one
    kOwnSignalingChannelSetting = 19024003,  // <<x>> zone, <<y>> channel, <<z>> the change
    kOwnSignalingSettingChange = 19024004,   // <<x>> the setting, <<y>> before, <<z>> after
    kOwnSignalingSettingDropped = 19024005,  // <<x>> the setting, <<y>> before
    kOwnSignalingWindowGone = 19024006,      // <<x>> the window
    kOwnSignalingMoreChanges = 19024007,     // <<x>> lines not shown
    // Writing tuning data, asked first. <<x>> the radio, <<y>> values that change.
    kOwnTuningWriteConfirm = 19024010,
    kOwnTuningWriteOtherBytes = 19024011,  // <<x>> bytes outside the grid that change
    // A typed value the data model stored otherwise than it was typed; <<x>>
    // what was typed, <<y>> what was stored, <<z>> the rule.
    kOwnNoteFrequencyStep = 19034001,  // <<z>> the steps in kHz
    kOwnNoteFrequencyBand = 19034002,  // <<z>> the band's edges
    kOwnNoteAboveRange = 19034003,     // <<z>> the highest value
    kOwnNoteBelowRange = 19034004,     // <<z>> the lowest value
    kOwnNoteOffStep = 19034005,        // <<z>> the step
    kOwnNoteNotTaken = 19034006,
    kOwnNotAFrequency = 19034007,      // <<x>> the text
    // The channel grid's Enter and Escape, while a cell is edited.
    kOwnGridEnterNote = 19034008,
    // Import: values the band check or the step changed. <<x>> the row of
    // the channel list, <<y>> the column, <<z>> what happened.
    kOwnImportValuesChanged = 19034009,  // <<x>> how many
    kOwnImportValueChanged = 19034010,
    // A pasted or imported frequency outside the band, whose row is left
    // out: <<x>> the value, <<z>> the band's edges.
    kOwnOutsideBandRefused = 19034011,
    // File > Export and Import: the channel list as CSV.
    kOwnCsvFilter = 19034012,
    kOwnExportedTo = 19034013,  // <<x>> the file's path
    kOwnCellNotTaken = 19034014,
    // The Printout List: a zone or system range given backwards.
    kOwnPrintRangeBackwards = 19014001,
    kOwnPrintFailed = 19014002,
    // Comparing the open image with a data file or a radio.
    kOwnCompareNone = 19020001,
    kOwnCompareBytes = 19020002,
    kOwnCompareChannel = 19020003,  // <<x>> zone, <<y>> channel
    kOwnCompareNoChannel = 19020004,
    kOwnCompareNotInThis = 19020005,
    kOwnCompareNotInOther = 19020006,
    kOwnCompareWindowHeading = 19020007,
    kOwnCompareWhereHeading = 19020008,
    kOwnCompareFieldHeading = 19020009,
    kOwnCompareItemHeading = 19020010,
    kOwnCompareOursHeading = 19020011,
    kOwnCompareTheirsHeading = 19020012,
    kOwnCompareZone = 19020013,  // <<x>> zone
    kOwnCompareTitle = 19020014,
    kOwnCompareHeading = 19020015,  // <<x>> what the image is compared with, <<y>> differences
    kOwnCompareGoTo = 19020016,
    kOwnCompareCopy = 19020017,
    kOwnCompareCopyChannel = 19020018,
    kOwnCompareExport = 19020019,
    kOwnCompareExportFilter = 19020020,
    kOwnCompareExported = 19020021,      // <<x>> the file
    kOwnCompareExportFailed = 19020022,  // <<x>> the file, <<y>> why
    kOwnCompareStep = 19020023,          // <<x>> what the values came from
    kOwnCompareWithFile = 19020024,
    kOwnCompareWithRadio = 19020025,
    kOwnCompareRadioName = 19020026,  // <<x>> the radio's model, <<y>> its serial number
    kOwnCompareSecretSet = 19020027,
    kOwnCompareSecretNotSet = 19020028,
    kOwnCompareSecretOther = 19020029,
    // The labels of the embedded message lines.
    kOwnMessageLine1 = 19023001,
    kOwnMessageLine2 = 19023002,
    // The unit after a value in seconds whose label names none.
    kOwnUnitSeconds = 19023003,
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
