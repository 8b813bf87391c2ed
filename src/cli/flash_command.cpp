// dlu310r-cli hex-info: what a firmware, ROM data or voice file would flash,
// read as strictly as the loaders read it, without a port.
// dlu310r-cli flash firmware|rom|voice: the same check and plan, a
// confirmation, then the load over the port.

#include <cinttypes>
#include <ctime>

#include "cli/cli.h"
#include "app/flash_load_log.h"
#include "cli/radio_terminal.h"
#include "i18n/language_files.h"
#include "link/link_errors.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"
#include "service/flash_load.h"
#include "service/flash_plan.h"
#include "service/flash_radio.h"
#include "system/data_dirs.h"
#include "system/file_system.h"

namespace dlu::cli {

namespace {

// A HEX file holds at most a few megabytes: the radio's flash is 1 MB.
constexpr size_t kHexFileMaxBytes = 16u << 20;

// One summary line for a record list, built by flashListLine with the given offset.
void printList(const char* name, const FlashRecordList& list, uint32_t offset) {
    std::printf("%s\n", flashListLine(name, list, offset).c_str());
}

void printRegion(const char* name, const FlashRegion& region, const FlashRecordList& list) {
    // Counts the records that lie outside the region, then prints "all records inside", "1 record
    // outside" or "N records outside".
    const size_t outside = recordsOutside(list, region);
    std::printf("%s region %06" PRIX32 "..%06" PRIX32 ": ", name, region.first, region.last);
    if (outside == 0)
        std::printf("all records inside\n");
    else
        std::printf("%zu record%s outside\n", outside, outside == 1 ? "" : "s");
}

// The file is a firmware file when its first item is a section line.
bool looksLikeFirmware(std::string_view text) {
    // Only the first non-empty line decides. A file made only of empty lines returns false and is
    // read as plain HEX records.
    for (const HexLine& line : splitHexLines(text))
        if (!line.text.empty()) return line.text[0] == '%';
    return false;
}

// The file's text, or false with the reason printed.
bool readHexText(const std::string& path, std::vector<uint8_t>& bytes) {
    // The read limit is one byte above the maximum, so a file larger than 16 MiB arrives with more
    // than kHexFileMaxBytes bytes and the size check below refuses it.
    if (const int err = systemFileSystem().readFile(path, kHexFileMaxBytes + 1, bytes)) {
        std::fprintf(stderr, "dlu310r-cli: %s: %s\n", path.c_str(), systemErrorText(err).c_str());
        return false;
    }
    if (bytes.size() > kHexFileMaxBytes) {
        std::fprintf(stderr, "dlu310r-cli: %s: larger than %zu bytes, not a HEX file\n", path.c_str(),
                     kHexFileMaxBytes);
        return false;
    }
    return true;
}

// Returns kExitFailed so callers can refuse a file with a single return statement.
int refuseFile(const std::string& path, const HexError& error) {
    std::fprintf(stderr, "dlu310r-cli: %s: refused: %s\n", path.c_str(), error.text().c_str());
    return kExitFailed;
}

void printFirmware(const FirmwareFile& file) {
    std::printf("file: firmware\n%s\n", firmwarePlanText(file).c_str());
}

constexpr std::string_view kFirmwareUsage =
    "flash firmware --port DEVICE [--trace FILE] [--backup-dir DIR] [--yes] FILE.hex";
constexpr std::string_view kRomUsage = "flash rom --port DEVICE [--trace FILE] [--backup-dir DIR] [--yes] FILE.hex";
constexpr std::string_view kVoiceUsage =
    "flash voice --port DEVICE [--trace FILE] [--backup-dir DIR] [--yes] LANGUAGE|FILE.hex";

int flashUsage(const std::string& text, std::string_view usage) {
    // Prints the error without a command name, then this subcommand's own usage, and always
    // returns kExitUsage whatever usageError returns.
    usageError(text);
    std::fprintf(stderr, "usage: dlu310r-cli %.*s\n", static_cast<int>(usage.size()), usage.data());
    return kExitUsage;
}

// A ROM data or voice file whose records reach outside the region the radio
// keeps for it would overwrite the firmware: it is refused before the port
// opens.
bool insideRegion(const std::string& path, const FlashRecordList& records, const FlashRegion& region,
                  const char* what) {
    // Zero records outside the region passes; otherwise the count is printed in singular or plural
    // with the region bounds.
    const size_t outside = recordsOutside(records, region);
    if (outside == 0) return true;
    std::fprintf(stderr,
                 "dlu310r-cli: %s: refused: %zu %s outside the %s region %06" PRIX32 "..%06" PRIX32 "\n",
                 path.c_str(), outside, outside == 1 ? "record lies" : "records lie", what, region.first,
                 region.last);
    return false;
}

// The voice file: the argument itself when it names a file, otherwise a
// language (entry number 1..8 or file name without ".hex") looked up in the
// program's folder and the installed data folders. `index` gets the entry.
std::optional<std::string> voiceFilePath(const std::string& arg, int& index) {
    std::error_code ec;
    // index stays -1 when the argument is an existing file, so the caller can tell a file from a
    // language entry.
    index = -1;
    // An existing regular file wins over any language name. The error_code form keeps a failed
    // check from throwing.
    if (std::filesystem::is_regular_file(arg, ec)) return arg;
    for (size_t i = 0; i < kVoiceLanguages.size(); ++i) {
        const std::string name = kVoiceLanguages[i].fileName;
        // The stem drops the last four characters of the entry's file name, the ".hex" the comment
        // above refers to.
        const std::string stem = name.substr(0, name.size() - 4);
        // The entry number counts from 1, so the argument "3" selects kVoiceLanguages[2]. The stem
        // or the full file name also selects an entry.
        if (arg == std::to_string(i + 1) || arg == stem || arg == name) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        // An unknown argument is answered with the list of accepted file names and no search is
        // made.
        std::fprintf(stderr, "dlu310r-cli: \"%s\" is neither a file nor a voice language (1..8:",
                     arg.c_str());
        for (const VoiceLanguage& l : kVoiceLanguages) std::fprintf(stderr, " %s", l.fileName);
        std::fprintf(stderr, ")\n");
        return std::nullopt;
    }
    // A known language is looked for in the program's folder and the XDG data folders; when no
    // file is found, the folders searched are reported.
    const auto folders = languageSearchDirs(programFolder(), xdgDataDirsFromEnvironment());
    if (const auto found = findVoiceFile(index, folders)) return found->string();
    std::fprintf(stderr, "dlu310r-cli: %s\n", voiceFileMissingText(index, folders).c_str());
    return std::nullopt;
}

// The identification step: what the radio is, printed beside the file's
// summary. False with the reason printed when the radio does not answer or
// is not one the loaders take.
bool identifyRadio(CRadioLink& link, FlashRadio& radio) {
    CRadioData any;  // the loaders take any supported radio
    int code = 0;
    // On failure the link code becomes a message about the link, and the caller stops before any
    // confirmation.
    if (!identifyFlashRadio(link, any, radio, code)) {
        Message m;
        composeLinkMessage(code, m, link);
        printMessage(m);
        return false;
    }
    const std::string notRead = "not read (the radio answers in flash mode only)";
    // A radio in flash mode only does not report its firmware version or serial number, so both
    // are shown as not read and its flash version is printed instead.
    std::printf("radio: %s, %s\nradio firmware version: %s\nradio serial number: %s\n", radio.model.c_str(),
                radio.band.c_str(), radio.flashModeOnly ? notRead.c_str() : radio.firmwareVersion.c_str(),
                radio.flashModeOnly ? notRead.c_str() : radio.serialNumber.c_str());
    if (radio.flashModeOnly) std::printf("radio flash version: %s\n", radio.flashVersion.c_str());
    return true;
}

// A firmware file whose identification names another model is refused.
bool sameModel(const std::string& path, const FirmwareFile& file, const FlashRadio& radio) {
    // otherModelInFile yields the model code the file names when that code differs from the
    // radio's identity; no result means the file matches.
    const auto other = otherModelInFile(file.identification, radio.identity);
    if (!other) return true;
    std::fprintf(stderr, "dlu310r-cli: %s: refused: %s\n", path.c_str(),
                 fillPlaceholders(tx(kOwnFlashOtherModel), modelCodeName(*other) + " (" + *other + ")",
                                  radio.model + " (" + std::string(idModelCode(radio.identity)) + ")")
                     .c_str());
    return false;
}

// Asks before anything is sent; --yes answers for the user. The warning is
// printed either way, so that a log of the run shows it.
bool confirmLoad(bool assumeYes) {
    // The warning is flushed before the prompt so it comes out ahead of the question even when
    // stdout is buffered.
    std::printf("\n%s\n", tx(kOwnFlashWarning).c_str());
    std::fflush(stdout);
    if (assumeYes) return true;
    const std::optional<std::string> answer =
        readTerminalLine("I have checked that this file is for this radio. Load it? (y/n) ", false);
    // When no line can be read from a terminal and --yes was not given, the load is refused.
    if (!answer) {
        std::fprintf(stderr, "dlu310r-cli: no terminal to answer on: give --yes to go on\n");
        return false;
    }
    // Only an answer that starts with y or Y goes on; an empty line or anything else leaves the
    // radio untouched.
    if (!answer->empty() && (answer->front() == 'y' || answer->front() == 'Y')) return true;
    std::fprintf(stderr, "dlu310r-cli: not loaded; the radio was not touched\n");
    return false;
}

// What went into which radio, for the service bench: a line in the load log
// beside the read backups.
struct LoadRecord {
    // The pointers refer to the caller's file bytes and identified radio. Both are locals of the
    // calling run function, so they outlive runLoad.
    std::string port, backupDir, path;
    const std::vector<uint8_t>* bytes = nullptr;
    const FlashRadio* radio = nullptr;
};

int runLoad(CFlashLoad& load, TerminalTransferUi& ui, const LoadRecord& record) {
    // The callback shows progress at each step and returns true, asking the load to retry, only
    // when the user answers Retry to the load's current message.
    const FlashState end = load.run([&](CFlashLoad& l) {
        ui.progress(l.recordsDone(), l.recordCount(), "");
        return ui.showMessage(l.message()) == kAnswerRetry;
    });
    // A final progress update shows the last record count even if the callback never ran for it.
    ui.progress(load.recordsDone(), load.recordCount(), "");
    const Message m = load.message();
    // A finished load prints its message as plain text on stdout; any other end state goes through
    // printMessage.
    if (end == FlashState::done)
        std::printf("%s\n", messageText(m).c_str());
    else
        printMessage(m);
    FlashLoadEntry e;
    const std::time_t now = std::time(nullptr);
    // The log entry is stamped with the local time of the load's end.
    localtime_r(&now, &e.when);
    e.port = record.port;
    // The radio column is the model name followed by its identity bytes in hexadecimal.
    e.radio = record.radio->model + " " +
              hexByteText({record.radio->identity.begin(), record.radio->identity.end()});
    e.serial = record.radio->serialNumber;
    e.file = std::filesystem::path(record.path).filename().string();
    // The hash covers the exact bytes read from the file, so the log names the file content that
    // was loaded.
    e.sha256 = sha256Hex(*record.bytes);
    e.result = messageText(m);
    // The entry is appended whether or not the load succeeded. A log that cannot be written is
    // reported but does not change the exit code.
    if (appendFlashLoadLog(record.backupDir, e))
        std::printf("load log: %s\n", (std::filesystem::path(record.backupDir) / kFlashLoadLogName).c_str());
    else
        std::fprintf(stderr, "dlu310r-cli: %s\n",
                     fillPlaceholders(tx(kOwnFlashLogNotWritten),
                                      (std::filesystem::path(record.backupDir) / kFlashLoadLogName).string(), {})
                         .c_str());
    return end == FlashState::done ? kExitOk : kExitFailed;
}

// The load log goes beside the read backups: "backups" in the current
// folder unless --backup-dir names another.
std::string backupDir(const ParsedOptions& opts) {
    // The log folder defaults to "backups" relative to the current folder.
    return opts.value("--backup-dir").value_or("backups");
}

struct FlashArgs {
    std::string port, file;
};
std::optional<FlashArgs> flashArgs(const ParsedOptions& opts, std::string_view usage) {
    const std::optional<std::string> port = opts.value("--port");
    // Both flash commands need a non-empty --port and exactly one file argument. The usage is
    // printed here, so callers only return kExitUsage.
    if (!port || port->empty() || opts.positional.size() != 1) {
        flashUsage("needs --port DEVICE and one file", usage);
        return std::nullopt;
    }
    return FlashArgs{*port, opts.positional[0]};
}

int runFlashFirmware(const ParsedOptions& opts) {
    const auto args = flashArgs(opts, kFirmwareUsage);
    if (!args) return kExitUsage;
    std::vector<uint8_t> bytes;
    // Order of steps: read and parse the file, print its plan, open the port, identify the radio,
    // check the model, confirm, then load. A file refused here never opens the port.
    if (!readHexText(args->file, bytes)) return kExitFailed;
    const FirmwareFileResult r =
        readFirmwareFile({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (r.error) return refuseFile(args->file, *r.error);
    std::printf("file name: %s\n", args->file.c_str());
    printFirmware(r.file);
    RadioPort radio;
    // --trace is passed on to the port set-up; a port that cannot be set up ends the run.
    if (!radio.setUp(args->port, opts.value("--trace"))) return kExitFailed;
    FlashRadio identified;
    // sameModel runs only after identification, because it compares the file with the identified
    // radio.
    if (!identifyRadio(radio.link, identified) || !sameModel(args->file, r.file, identified)) return kExitFailed;
    if (!confirmLoad(opts.has("--yes"))) return kExitFailed;
    // The same --yes that answered the confirmation is given to the transfer UI for its own
    // questions.
    TerminalTransferUi ui(opts.has("--yes"), std::nullopt);
    CRadioData any;  // the loaders take any supported radio
    CFlashLoad load = CFlashLoad::firmware(radio.link, any, r.file);
    return runLoad(load, ui, {args->port, backupDir(opts), args->file, &bytes, &identified});
}

int runFlashRecords(const ParsedOptions& opts, FlashKind kind) {
    // The ROM data and voice loads share this path; they differ in where the file comes from, the
    // region checked and the radio query made for voice.
    const bool voice = kind == FlashKind::voice;
    const auto args = flashArgs(opts, voice ? kVoiceUsage : kRomUsage);
    if (!args) return kExitUsage;
    int index = -1;
    std::string path = args->file;
    if (voice) {
        // For voice, the argument may be a language, so the path that is read, reported and logged
        // can differ from the argument.
        const auto found = voiceFilePath(args->file, index);
        if (!found) return kExitFailed;
        path = *found;
    }
    std::vector<uint8_t> bytes;
    if (!readHexText(path, bytes)) return kExitFailed;
    const HexFileResult r = readHexFile({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (r.error) return refuseFile(path, *r.error);
    const FlashRegion region = voice ? kVoiceRegion : kRomDataRegion;
    // The region check runs before the port opens, so a file that reaches outside its region never
    // touches the radio.
    if (!insideRegion(path, r.records, region, voice ? "voice" : "ROM data")) return kExitFailed;
    std::printf("file: %s (%s)\n", path.c_str(), voice ? "voice" : "ROM data");
    printList("records", r.records, 0);
    RadioPort radio;
    if (!radio.setUp(args->port, opts.value("--trace"))) return kExitFailed;
    TerminalTransferUi ui(opts.has("--yes"), std::nullopt);
    CRadioData any;
    if (voice) {
        // What the Load Voice command asks the radio before the dialog opens.
        VoiceRadio now;
        int code = 0;
        // As with identification, a failed voice query becomes a link message and ends the run.
        if (!queryVoiceRadio(radio.link, any, now, code)) {
            Message m;
            composeLinkMessage(code, m, radio.link);
            printMessage(m);
            return kExitFailed;
        }
        std::string version;
        // Bytes equal to 0xFF are left out of the printed flash version.
        for (uint8_t b : now.flashVersion)
            if (b != 0xFF) version.push_back(static_cast<char>(b));
        std::printf("radio: flash version %s, voice language entry %d\n", version.c_str(), now.entry);
    }
    FlashRadio identified;
    // Records files get no model check, only identification and confirmation.
    if (!identifyRadio(radio.link, identified)) return kExitFailed;
    if (!confirmLoad(opts.has("--yes"))) return kExitFailed;
    CFlashLoad load = voice ? CFlashLoad::voice(radio.link, any, r.records)
                            : CFlashLoad::romData(radio.link, any, r.records);
    return runLoad(load, ui, {args->port, backupDir(opts), path, &bytes, &identified});
}

}  // namespace

static int runHexInfo(const ParsedOptions& opts) {
    // hex-info never opens a port; it reads the file with the same limits and parsers as the flash
    // commands.
    if (opts.positional.size() != 1) return usageError("hex-info needs one HEX file", "hex-info");
    const std::string& path = opts.positional[0];
    std::vector<uint8_t> bytes;
    if (!readHexText(path, bytes)) return kExitFailed;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (looksLikeFirmware(text)) {
        // A firmware file is refused or summarized by its plan alone, without the region lines.
        const FirmwareFileResult r = readFirmwareFile(text);
        if (r.error) return refuseFile(path, *r.error);
        printFirmware(r.file);
        return kExitOk;
    }
    const HexFileResult r = readHexFile(text);
    if (r.error) return refuseFile(path, *r.error);
    std::printf("file: HEX records (ROM data or voice)\n");
    printList("records", r.records, 0);
    // The kind of a plain records file is not known, so it is checked against both the ROM data
    // and the voice regions.
    printRegion("ROM data", kRomDataRegion, r.records);
    printRegion("voice", kVoiceRegion, r.records);
    return kExitOk;
}

void addHexInfoCommand(CLI::App& cli) {
    addCommand(cli, {"hex-info",
                     "hex-info FILE.hex",
                     "check a firmware, ROM data or voice file and show its flash records",
                     {.withValue = {}, .flags = {}, .maxPositional = 1},
                     runHexInfo});
}

void addFlashCommand(CLI::App& cli) {
    // The group's usage text lists all three subcommand usages, one per line.
    CLI::App& flash = addCommandGroup(
        cli, "flash",
        "load firmware, ROM data or voice data into the radio (shows the file's plan and asks first)",
        "usage: dlu310r-cli " + std::string(kFirmwareUsage) + "\n       dlu310r-cli " +
            std::string(kRomUsage) + "\n       dlu310r-cli " + std::string(kVoiceUsage));
    // The three subcommands share one option set: port, trace, backup folder and --yes, with one
    // positional argument.
    const OptionSpec options{.withValue = {"--port", "--trace", "--backup-dir"}, .flags = {"--yes"}, .maxPositional = 1};
    addCommand(flash, {"firmware", kFirmwareUsage, "load a firmware file (both phases)", options,
                        runFlashFirmware});
    addCommand(flash, {"rom", kRomUsage, "load a ROM data file", options,
                        [](const ParsedOptions& o) { return runFlashRecords(o, FlashKind::romData); }});
    addCommand(flash, {"voice", kVoiceUsage, "load the voice prompts of one language", options,
                        [](const ParsedOptions& o) { return runFlashRecords(o, FlashKind::voice); }});
}

}  // namespace dlu::cli
