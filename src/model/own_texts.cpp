/*
 * Turns a numeric text ID into its English text. IDs in the block from kOwnNumberBase to just
 * below kOwnNumberBase + kOwnNumberCount stand for the plain decimal numbers 0, 1, 2 and so on;
 * those strings are built once, on the first call that asks for one. Every other ID is looked up
 * in the kOwnTexts table. Both sources live for the whole run, so any view ownText returns stays
 * valid after the call. Markers such as <<x>>, <<y>> and <<z>> inside a text are returned as they
 * stand. The fleet lane IDs come from own_fleet_texts.h, which is included so that the table can
 * list them with the rest.
 */
#include "model/own_texts.h"
#include "model/own_fleet_texts.h"

#include <array>
#include <string>

#include <algorithm>
#include <iterator>

namespace dlu {

namespace {
// One table row, pairing a text ID with its English wording. Both members are literal types, so
// the whole table can be a constexpr array.
struct OwnText {
    // The ID as declared in own_texts.h or own_fleet_texts.h. The table keeps no order by ID, so a
    // new entry can go anywhere in the table.
    uint32_t id;
    // A view of a string literal. Literals have static storage duration, so the view never dangles
    // and can be returned straight to callers.
    std::string_view english;
};

// The search below is linear and stops at the first row whose id matches. If an ID were listed
// twice, only its first row would ever be returned. The order of rows has no other effect. Texts
// may contain "\n", which gives a line break inside one message, and quoted names, which are
// written with escaped quotes.
constexpr OwnText kOwnTexts[] = {
    {kOwnIncorrectFileType, "Incorrect file type."},
    {kOwnImportCounts, "Rows imported: <<x>>, rows skipped: <<y>>."},
    {kOwnMessageLine1, "Line 1"},
    {kOwnMessageLine2, "Line 2"},
    {kOwnUnitSeconds, "s"},
    {kOwnMapChannel, "zone <<x>>, channel <<y>>"},
    {kOwnMapZoneMissing, "Channel map entry <<x>>: zone <<y>> does not exist"},
    {kOwnMapChannelMissing, "Channel map entry <<x>>: channel <<y>> does not exist"},
    {kOwnMapPastRecords, "Channel map entry <<x>>: <<y>> points past the channel records"},
    {kOwnMapOtherRecord, "Channel map entry <<x>>: <<y>> points to a record of another channel"},
    {kOwnMapListedTwice, "Channel map entry <<x>>: <<y>> is listed twice"},
    {kOwnMapSharedRecord, "Channel map entry <<x>>: <<y>> shares its record with another entry"},
    {kOwnMapOrphanRecord, "Channel record <<x>> (<<y>>) is not in the channel map"},
    {kOwnMapZoneCount, "Zone <<x>> counts <<y>> channels but holds <<z>>"},
    {kOwnMapRepairQuestion,
     "<<x>>Repair the channel map now? Entries that cannot be used are removed; channels that "
     "are intact stay as they are."},
    {kOwnUnknownData, "Unknown data"},
    {kOwnPasteDoesNotFit,
     "The copied channel for row <<x>> does not fit this model (its frequencies or settings are "
     "not possible here). It was not pasted."},
    {kOwnStampUnavailable,
     "The data file password cannot be had back from the credential store in this session "
     "(no keyring answers, or it no longer holds the password). Data files saved now cannot "
     "carry the password: each save asks first. Set the password again under Security to "
     "stamp files once more."},
    {kOwnStampNotKept,
     "The credential store did not take the data file password. Data files saved until the "
     "program ends carry it; after the next start they cannot, until the password is set "
     "again under Security."},
    {kOwnSaveUnstamped,
     "Data files should carry the data file password, but the password cannot be had in "
     "this session. Save this file without the password?"},
    {kOwnPortMissing,
     "The serial port <<x>> does not exist. Check that the programming cable is plugged in and "
     "that the port name is right."},
    {kOwnPortNotAllowed, "You are not allowed to use the serial port <<x>>."},
    {kOwnPortGroupHint,
     "The port belongs to the group \"<<x>>\": add your user to that group, then log out and log "
     "in again so that the new membership takes effect."},
    {kOwnPortAskAdministrator, "Ask the administrator for read and write access to it."},
    {kOwnPortBusyWithHolder,
     "The serial port <<x>> is in use by <<y>>. Close that program (or stop it from claiming the "
     "port) and try again."},
    {kOwnPortBusy,
     "The serial port <<x>> is in use by another program. Close that program and try again (on "
     "Linux this is often ModemManager, which probes new USB serial adapters)."},
    {kOwnPortNotOpened, "The serial port <<x>> could not be opened."},
    {kOwnPortNotOpenedBecause, "The serial port <<x>> could not be opened: <<y>>."},
    {kOwnStopWriteQuestion,
     "Stop writing to the radio?\nThe radio then holds only part of the new data and must be "
     "written again before it is used."},
    {kOwnUnknownVersion,
     "The firmware version of the radio cannot be read (the radio reports \"<<x>>\"). The radio "
     "may be too old for this data: radios of type M4 need version 2.08 or later, and 5-tone "
     "signaling needs version 2.0 or later."},
    {kOwnWriteAnyway, "Press OK to write anyway, or Cancel to stop."},
    {kOwnOtherModelRefused,
     "The radio is an <<x>>, but the data are for an <<y>>. Data of another model or frequency "
     "band cannot be written into this radio: its frequencies and band table would not fit. "
     "Read the radio, or open data made for its model, and write those."},
    {kOwnPortProcess, "process <<x>>"},
    {kOwnPortNamedProcess, "<<x>> (process <<y>>)"},
    {kOwnPortProbingProcess, "probably <<x>>, which opens serial devices to probe them"},
    {kOwnLockFile, "lock file <<x>>"},
    {kOwnProcessOnHost, "process <<x>> on <<y>>"},
    {kOwnStampInSettings,
     "No keyring answers on this desktop, so the digits of the data file password are kept in "
     "the settings file <<x>>. They are scrambled there, not encrypted: anyone who can read "
     "that file and knows this program can turn them back into the password. When a keyring "
     "(the desktop's Secret Service, such as GNOME Keyring or KWallet) answers at a later "
     "start, the program moves the digits into it and removes them from the settings file."},
    {kOwnStampInSettingsQuestion,
     "No keyring answers on this desktop, so the digits of the data file password would be "
     "kept in the settings file <<x>>, scrambled but not encrypted: anyone who can read that "
     "file and knows this program can turn them back into the password. When a keyring (the "
     "desktop's Secret Service, such as GNOME Keyring or KWallet) answers at a later start, "
     "the program moves the digits into it and removes them from the settings file.\n\nKeep "
     "the digits in the settings file and protect data files with the password?"},
    {kOwnStampInKeyring,
     "The digits of the data file password are kept in the desktop's keyring. The settings "
     "keep only a check value of the password, from which it cannot be read back."},
    {kOwnReadPasswordRefused,
     "The radio refused three passwords. Nothing was read; the data in the program are as they "
     "were."},
    {kOwnDataFilePasswordPrompt,
     "\"<<x>>\" was saved with a data file password. Enter that password to open the file."},
    {kOwnEmptyBlocks,
     "The radio sent no data for <<x>>, even when asked again. The data hold 0xFF there."},
    {kOwnEmptyBlocksWritten, "Writing these data back to a radio will write 0xFF to <<x>>."},
    {kOwnEmptyBlocksSkipped, "A write leaves these addresses as the radio holds them."},
    {kOwnRecentFileMissing,
     "<<x>>\n\nThis file no longer exists. Remove it from the list of recent files?"},
    {kOwnVerifyFailed,
     "The radio read back does not hold what was written at <<x>>. The write failed: write "
     "the radio again, and if the difference stays, have the radio serviced."},
    {kOwnVerifyNoReadBack,
     "The radio could not be read back after the write, so the write is not verified."},
    {kOwnVerifyPassed, "The radio was read back and holds what was written."},
    {kOwnVerifyCheck, "&Verify: read the radio back after writing"},
    {kOwnWriteStopped,
     "The write was stopped at block <<x>> of <<y>>. The radio now holds only part of the new "
     "data: write it again before it is used."},
    {kOwnWriteStoppedBeforeData,
     "The write was stopped before any data were sent; the radio keeps its old data. Write it "
     "again to give it the new data."},
    {kOwnWriteStoppedStatus, "Write stopped"},
    {kOwnShowPassword, "Show"},
    {kOwnPrintRangeBackwards, "The first zone or system of a range must not be above the last one."},
    {kOwnPrintFailed, "The printout could not be printed or written."},
    {kOwnNoTestChannel,
     "No test channel is defined. Test mode needs at least one test frequency pair: define "
     "one in the Test Frequency window and write it to the radio."},
    {kOwnTuningNoVersion,
     "The radio did not tell its firmware version. Write the tuning data all the same?"},
    {kOwnTuningOtherModel,
     "These tuning data were saved from a <<x>>, but the radio is a <<y>>. Alignment values of "
     "another model can put the radio out of tune. Write them all the same?"},
    {kOwnTuningValueRange, "Enter a value from <<x>> to <<y>>."},
    {kOwnVolumeModified, "Volume changed: the image is modified."},
    {kOwnSignalingChangeQuestion,
     "Change the signaling option from <<x>> to <<y>>? These settings change with it:"},
    {kOwnSignalingChangeNothing,
     "Change the signaling option from <<x>> to <<y>>? No other setting changes with it."},
    {kOwnSignalingChannelSetting, "Zone <<x>>, channel <<y>>: <<z>>"},
    {kOwnSignalingSettingChange, "<<x>>: <<y>> becomes <<z>>"},
    {kOwnSignalingSettingDropped, "<<x>>: <<y>> is dropped"},
    {kOwnSignalingWindowGone, "<<x>>: these settings are no longer used (they stay in the data)"},
    {kOwnSignalingMoreChanges, "... and <<x>> more."},
    {kOwnTuningWriteConfirm,
     "Write the tuning data to the radio <<x>>? <<y>> of the 80 values change."},
    {kOwnTuningWriteOtherBytes, "<<x>> bytes outside the 80 values change as well."},
    {kOwnFlashIncomplete,
     "The load was not completed. The radio stays in flash mode and will not work until the "
     "load is repeated."},
    {kOwnVoiceFileMissing, "The voice file <<x>> was not found. Folders searched: <<y>>"},
    {kOwnFlashConfirm,
     "Load this file into the radio? The radio cannot be used until the load has completed.\n\n<<x>>"},
    {kOwnFirmwareLoaded, "Firmware <<x>> loaded: <<y>>."},
    {kOwnRomDataLoaded, "ROM data loaded: <<y>>."},
    {kOwnVoiceLoaded, "Voice data loaded: <<y>>."},
    {kOwnRecordsAndBytes, "<<x>> records, <<y>> bytes"},
    {kOwnRecordAndBytes, "1 record, <<y>> bytes"},
    {kOwnFlashNothingSent, "The load was stopped before anything was written. The radio is unchanged."},
    {kOwnFlashStopQuestion, "Stop the load after the record being sent?\n\nThe radio will not work until the load has been run again from the start."},
    {kOwnFlashOtherModel, "This firmware file is for the <<x>>, but the radio is an <<y>>. The file is not loaded."},
    {kOwnFlashFileRefused, "The file <<x>> cannot be loaded into the radio; nothing was sent."},
    {kOwnFlashFile, "File"},
    {kOwnFlashKind, "Kind"},
    {kOwnFlashIdentification, "Identification"},
    {kOwnFlashChecksum, "Checksum"},
    {kOwnFlashPhase, "Phase"},
    {kOwnFlashPhaseBar, "This phase"},
    {kOwnFlashTotalBar, "Whole load"},
    {kOwnFlashKindFirmware, "Firmware"},
    {kOwnFlashKindRomData, "ROM data"},
    {kOwnFlashKindVoice, "Voice data"},
    {kOwnFlashPhaseBoot, "1 of 2: boot block"},
    {kOwnFlashPhaseFunction, "1 of 2: function image"},
    {kOwnFlashPhaseCorrection, "2 of 2: ROM correction block"},
    {kOwnFlashPhaseRomData, "ROM data, region <<x>>"},
    {kOwnFlashPhaseVoice, "voice data, region <<x>>"},
    {kOwnFlashRecordOf, "Record <<x>> of <<y>>"},
    {kOwnFlashBytesOf, "<<x>> of <<y>> bytes"},
    {kOwnFlashNoFile, "(no file chosen)"},
    {kOwnFlashNone, "none"},
    {kOwnVoiceFileLabel, "Voice file"},
    {kOwnVoiceLookedIn, "Looked for in: <<x>>"},
    {kOwnVoiceNotFound, "<<x>> (not found)"},
    {kOwnFlashChooseFile, "Choose another file..."},
    {kOwnFlashConfirmCaption, "Check Before Loading"},
    {kOwnFlashRadioColumn, "Radio"},
    {kOwnFlashFileColumn, "File"},
    {kOwnFlashModel, "Model"},
    {kOwnFlashBand, "Band"},
    {kOwnFlashFirmwareVersion, "Firmware version"},
    {kOwnFlashSerial, "Serial number"},
    {kOwnFlashVersion, "Flash version"},
    {kOwnFlashRegions, "Flash regions"},
    {kOwnFlashRecords, "Records"},
    {kOwnFlashNotRead, "not read (the radio answers in flash mode only)"},
    {kOwnFlashWarning, "Power the radio from a power supply during the load, not from a battery that is nearly empty, and do not move the programming cable. The radio cannot be used until the load has completed.\n\nIf the load stops, the radio stays in flash mode and does not work, but it can be loaded again: leave it connected and powered, then press Retry or run the load again from the start."},
    {kOwnFlashChecked, "I have checked that this file is for this radio"},
    {kOwnFlashLoadButton, "&Load"},
    {kOwnServiceCommands, "Service Commands (Load Firmware)"},
    {kOwnServiceCommandsWarning, "Load Firmware replaces the radio's firmware. It is meant for service work: a wrong file or an interrupted load leaves the radio unusable until it is loaded again.\n\nShow Load Firmware in the Tools menu?"},
    {kOwnFlashLogNotWritten, "The load log <<x>> could not be written."},
    {kOwnFleetPlanCell, "Fleet plan row <<x>>, column \"<<y>>\" is refused; no radio was written."},
    {kOwnFleetPlanColumn, "The fleet plan's column \"<<y>>\" is refused; no radio was written."},
    {kOwnFleetPlanUnreadable, "The fleet plan cannot be read at line <<x>>."},
    {kOwnFleetPlanEmpty, "The fleet plan has a heading but no radios."},
    {kOwnFleetPlanNoRowAbove, "The first row has no row above to count on from."},
    {kOwnFleetPlanNoNumberAbove, "The value in the row above ends in no number to count on from."},
    {kOwnFleetPlanSameId, "It gives the same unit ID as row <<x>>."},
    {kOwnFleetSameRadio,
     "This radio (serial number <<x>>) was already written as row <<y>>. Connect the next radio."},
    {kOwnFleetRowDone, "Row <<x>> written and verified: serial number <<y>>."},
    {kOwnFleetRowFailed, "Row <<x>> failed and is not done. Retry it, skip it or stop."},
    {kOwnFleetAllDone, "Every row of the fleet plan is done."},
    {kOwnFleetNextRadio, "Connect the radio for row <<x>> and confirm."},
    {kOwnFleetReportUnwritable, "The fleet report <<x>> cannot be written."},
    {kOwnFleetReportUnreadable, "The fleet report <<x>> cannot be read, so the job cannot be resumed."},
    {kOwnFleetCommand, "&Fleet Write..."},
    {kOwnFleetCaption, "Fleet Write"},
    {kOwnFleetTemplate, "Template"},
    {kOwnFleetPlan, "Plan file"},
    {kOwnFleetReport, "Report file"},
    {kOwnFleetRange, "Or a range of IDs"},
    {kOwnFleetRangeItem, "Item"},
    {kOwnFleetRangeFirst, "First value"},
    {kOwnFleetRangeCount, "Radios"},
    {kOwnFleetStart, "&Write Next Radio"},
    {kOwnFleetSkip, "S&kip Row"},
    {kOwnFleetRetry, "&Retry Row"},
    {kOwnFleetStop, "S&top"},
    {kOwnFleetBrowse, "..."},
    {kOwnFleetTemplateCurrent, "the image being edited"},
    {kOwnFleetPlanFileUnreadable, "The fleet plan <<x>> cannot be read."},
    {kOwnFleetReportRowNotNumber, "line <<x>>: the row is not a number"},
    {kOwnFleetRowStopped,
     "The row was stopped before the radio was written completely; the radio must be written "
     "again."},
    {kOwnFileInUse,
     "<<x>> is open for editing in another DLU-310R (<<y>>). Close it there first."},
    {kOwnPortRefusedSettings, "the port refused its line settings"},
    {kOwnUndoStep, "&Undo <<x>>"},
    {kOwnRedoStep, "&Redo <<x>>"},
    {kOwnUndoNothing, "&Undo"},
    {kOwnRedoNothing, "&Redo"},
    {kOwnStepInWindow, "<<x>> (<<y>>)"},
    {kOwnPasteCells, "Paste Cells from Spreadsheet"},
    {kOwnCellsPasted, "Rows pasted: <<x>>. Cells refused: <<y>>; a row with a refused cell was left as it was."},
    {kOwnCellRefused, "Row <<x>>, column <<y>>:"},
    {kOwnRowsLeftOver, "<<x>> rows did not fit below the current row and were not pasted."},
    {kOwnCellPasteReport, "<<x>>"},
    {kOwnCsvNoHeading, "The file has no heading row naming the zone, channel and rx-frequency columns."},
    {kOwnCsvUnknownColumn, "The column <<x>> is not a channel column and was left out."},
    {kOwnCsvImported, "Channels imported: <<x>>. Cells refused: <<y>>; a row with a refused cell was left out."},
    {kOwnCsvNoSuchChannel, "This model has zones 1 to <<x>> of channels 1 to <<y>>."},
    {kOwnHelpField, "Field"},
    {kOwnHelpValues, "Values"},
    {kOwnHelpRange, "From <<x>> to <<y>>."},
    {kOwnHelpStep, "In steps of <<x>>."},
    {kOwnHelpZero, "0 shows <<x>>."},
    {kOwnHelpChoices, "One of: <<x>>."},
    {kOwnHelpText, "Up to <<x>> characters."},
    {kOwnHelpItemName, "dlu310r-cli name: <<x>>"},
    {kOwnHelpSearch, "Search the help"},
    {kOwnHelpWhat, "What it does"},
    {kOwnCsvFieldCount, "the heading has <<y>> fields, this row <<x>>"},
    {kOwnCsvStrayQuote, "a quote inside a field that does not begin with one"},
    {kOwnCsvAfterQuote, "text after the closing quote of a field"},
    {kOwnCsvOpenQuote, "a quote that is never closed"},
    {kOwnCsvNotUtf8, "the text is not UTF-8"},
    {kOwnCsvNothingImported, "No row of the file could be imported; nothing was changed."},
    {kOwnCsvUnreadable, "The file cannot be read at line <<x>>: <<y>>. Nothing was changed."},
    {kOwnNoteFrequencyStep, "<<x>> MHz is not on a <<z>> kHz step: stored <<y>>"},
    {kOwnNoteFrequencyBand, "<<x>> MHz is outside <<z>> MHz: stored <<y>>"},
    {kOwnNoteAboveRange, "<<x>> is above the highest value, <<z>>: stored <<y>>"},
    {kOwnNoteBelowRange, "<<x>> is below the lowest value, <<z>>: stored <<y>>"},
    {kOwnNoteOffStep, "<<x>> is not on a step of <<z>>: stored <<y>>"},
    {kOwnNoteNotTaken, "<<x>> is not a value this field takes: stored <<y>>"},
    {kOwnNotAFrequency,
     "\"<<x>>\" is not a frequency. Type the frequency in MHz, for example 154.45000 (digits "
     "and one decimal point). Nothing was changed."},
    {kOwnGridEnterNote,
     "Enter stores the cell and moves to the next cell on the right; Tab moves on as well, "
     "Escape leaves the cell as it was."},
    {kOwnImportValuesChanged,
     "Values the band check or the channel step changed: <<x>> (rows of the channel list):"},
    {kOwnImportValueChanged, "row <<x>>: <<y>> <<z>>"},
    {kOwnOutsideBandRefused, "<<x>> MHz is outside <<z>> MHz: refused"},
    {kOwnCsvFilter, "Channel List as CSV (*.csv)|*.csv||"},
    {kOwnExportedTo, "Channel list exported to <<x>>"},
    {kOwnCellNotTaken, "the row holds nothing yet to take this value; its first column makes the record"},
    {kOwnNoSoundOutput,
     "This computer has no sound output (no sound card, or no sound server running), so the "
     "pattern cannot be played here. Save it as a wave file to hear it on another computer."},
    {kOwnSaveWave, "&Save as Wave File..."},
    {kOwnWaveNotWritten, "The wave file <<x>> could not be written."},
    {kOwnCompareNone, "No differences"},
    {kOwnCompareBytes, "Bytes outside every item"},
    {kOwnCompareChannel, "Zone <<x>>, Channel <<y>>"},
    {kOwnCompareNoChannel, "(no channel)"},
    {kOwnCompareNotInThis, "(not in this radio)"},
    {kOwnCompareNotInOther, "(not in the other radio)"},
    {kOwnCompareWindowHeading, "Window"},
    {kOwnCompareWhereHeading, "Channel or row"},
    {kOwnCompareFieldHeading, "Field"},
    {kOwnCompareItemHeading, "Item"},
    {kOwnCompareOursHeading, "This image"},
    {kOwnCompareTheirsHeading, "Other"},
    {kOwnCompareZone, "Zone <<x>>"},
    {kOwnCompareTitle, "Compare"},
    {kOwnCompareHeading, "The open image compared with <<x>>: <<y>> differences."},
    {kOwnCompareGoTo, "&Go to Field"},
    {kOwnCompareCopy, "&Copy to This Image"},
    {kOwnCompareCopyChannel, "Copy C&hannel"},
    {kOwnCompareExport, "&Export..."},
    {kOwnCompareExportFilter, "CSV table (*.csv);;Text for a service report (*.txt)"},
    {kOwnCompareExported, "The comparison was written to <<x>>."},
    {kOwnCompareExportFailed, "The comparison could not be written to <<x>>: <<y>>"},
    {kOwnCompareStep, "Values from <<x>>"},
    {kOwnCompareWithFile, "Compare &With File..."},
    {kOwnCompareWithRadio, "Co&mpare With Radio..."},
    {kOwnCompareRadioName, "the radio <<x>> <<y>>"},
    {kOwnCompareSecretSet, "set"},
    {kOwnCompareSecretNotSet, "not set"},
    {kOwnCompareSecretOther, "set, to another value"},
    {kOwnFleetPartlyWritten, "The radio is now partly written and must be written again."},
    {kOwnFleetNoPlan,
     "Nothing says what each radio gets: choose a plan file, or give a range of IDs with its first "
     "value."},
    {kOwnFleetNoReport,
     "Choose a report file: each radio written is recorded there, and a stopped job resumes from "
     "it."},
    {kOwnFleetPorts, "Cables"},
    {kOwnFleetAddPort, "&Add Port"},
    {kOwnFleetRemovePort, "Re&move Port"},
    {kOwnFleetWritePorts, "Write on All &Ports"},
    {kOwnFleetLanePort, "port"},
    {kOwnFleetLaneSerial, "serial number"},
    {kOwnFleetLaneRow, "row"},
    {kOwnFleetLanePhase, "phase"},
    {kOwnFleetLaneProgress, "progress"},
    {kOwnFleetLaneResult, "result"},
    {kOwnFleetLaneWaiting, "waiting for the next radio"},
    {kOwnFleetNextOnPort, "&Next Radio on Port"},
    {kOwnAlertPlaying, "Playing…"},
};
}  // namespace

// Returns the English text for id, or an empty view when id is neither a number ID nor listed in
// kOwnTexts. The number block is checked first, so an ID in that block never reaches the table.
std::string_view ownText(uint32_t id) {
    // This is a half-open range: kOwnNumberBase itself maps to "0", and kOwnNumberBase +
    // kOwnNumberCount is already outside the block. For example, kOwnNumberBase + 7 gives "7".
    if (id >= kOwnNumberBase && id < kOwnNumberBase + kOwnNumberCount) {
        // The lambda runs once, the first time a number ID is asked for. C++ initialises a
        // function-local static only once, even when several threads call at the same time. The
        // array then holds the strings for the rest of the run, which keeps the returned views
        // valid.
        static const auto numbers = [] {
            // kOwnNumberCount sets the array size, so it must be a constant expression. The array
            // holds std::string rather than views, because std::to_string produces owned strings
            // that need a place to live.
            std::array<std::string, kOwnNumberCount> all;
            // Index n holds the decimal text of n itself. So the strings run from "0" up to the
            // text of kOwnNumberCount − 1, with no sign and no leading zeros.
            for (int n = 0; n < kOwnNumberCount; ++n) all[n] = std::to_string(n);
            return all;
        }();
        // The check above makes id − kOwnNumberBase fall between 0 and kOwnNumberCount − 1, so
        // this index is always inside the array. The view refers to the static string, not to a
        // temporary copy.
        return numbers[id - kOwnNumberBase];
    }
    // A plain linear scan over every row, with no sorting or hashing. Its cost grows with the size
    // of the table. Each call that is not for a number pays that cost again.
    const auto* it = std::find_if(std::begin(kOwnTexts), std::end(kOwnTexts),
                                  [id](const OwnText& t) { return t.id == id; });
    // For an unknown ID, a default-constructed view of size zero comes back instead of a throw or
    // an assert. A caller that must tell an unknown ID from a real text has to check for this
    // itself.
    return it == std::end(kOwnTexts) ? std::string_view() : it->english;
}

}  // namespace dlu
