// dlu310r-cli read: the radio's image into a data file.

#include <filesystem>

#include "app/read_backup.h"
#include "cli/radio_terminal.h"
#include "link/radio_transfer.h"
#include "platform/posix/posix_file_system.h"

namespace dlu::cli {

int runRead(Args args) {
    ParsedOptions opts = parseOptions(args, {.withValue = {"--port", "-o", "--output", "--trace",
                                                           "--radio-password-file", "--backup-dir"},
                                             .flags = {"--yes", "--allow-empty-blocks"},
                                             .maxPositional = 0});
    if (!opts.error.empty()) return usageError(opts.error, "read");
    if (opts.help) {
        printCommandHelp("read");
        return kExitOk;
    }
    std::optional<std::string> output = opts.value("-o");
    if (!output) output = opts.value("--output");
    const std::optional<std::string> port = opts.value("--port");
    if (!port || port->empty() || !output || output->empty())
        return usageError("read needs --port DEVICE and -o FILE.dat", "read");

    RadioPort radio;
    if (!radio.setUp(*port, opts.value("--trace"))) return kExitFailed;
    std::error_code ec;
    const std::filesystem::path outPath = std::filesystem::absolute(*output, ec);
    // By default the copy of what was read goes to "backups" in the output's
    // own folder: the folder above it may be anyone's, or not writable.
    FolderReadBackup backup(
        opts.value("--backup-dir").value_or((outPath.parent_path() / "backups").string()),
        systemFileSystem());

    CRadioData data;
    int state = 0, code = 0;
    int result;
    {
        TerminalTransferUi ui(opts.has("--yes"), opts.value("--radio-password-file"));
        CRadioTransfer transfer(radio.link, data, ui, kDirectionRead);
        transfer.setBackup(&backup);
        result = transfer.readProcedure(state, code);
        if (result == kProcFailed) printMessage(transfer.message);
        if (result == kProcStopped && transfer.cancelled())
            std::fprintf(stderr, "dlu310r-cli: stopped; nothing was saved\n");
        if (result != kProcSuccess) return kExitFailed;
        if (!backup.problem().empty()) printMessage(backup.problem());
        printMessage(transfer.completionMessage());
        // Data the radio would not give, or gave with holes, are no copy of
        // the radio: only the backup keeps what came, unless the user takes
        // the holes.
        const Message empty = transfer.emptyBlocksWarning();
        if (!empty.empty()) printMessage(empty);
        const bool refused = code == kCodeEngineering ||
                             (!empty.empty() && !opts.has("--allow-empty-blocks"));
        if (refused) {
            std::fprintf(stderr, "dlu310r-cli: nothing was saved");
            if (!backup.lastPath().empty())
                std::fprintf(stderr, "; what the radio sent is kept in %s",
                             backup.lastPath().c_str());
            if (code != kCodeEngineering)
                std::fprintf(stderr, "; --allow-empty-blocks saves such data");
            std::fprintf(stderr, "\n");
            return kExitFailed;
        }
    }
    if (!saveDataFile(data, *output)) return kExitFailed;
    return kExitOk;
}

}  // namespace dlu::cli
