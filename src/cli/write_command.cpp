// dlu310r-cli write: a data file into the radio.

#include "cli/radio_terminal.h"
#include "link/radio_passwords.h"
#include "link/radio_transfer.h"

namespace dlu::cli {

int runWrite(Args args) {
    ParsedOptions opts = parseOptions(args, {.withValue = {"--port", "--trace", "--password-file",
                                                           "--radio-password-file", "--recovery"},
                                             .flags = {"--yes"},
                                             .maxPositional = 1});
    if (!opts.error.empty()) return usageError(opts.error, "write");
    if (opts.help) {
        printCommandHelp("write");
        return kExitOk;
    }
    const std::optional<std::string> port = opts.value("--port");
    if (!port || port->empty() || opts.positional.size() != 1)
        return usageError("write needs --port DEVICE and FILE.dat", "write");

    CRadioData data;
    if (!openDataFile(data, opts.positional[0], opts.value("--password-file"))) return kExitFailed;
    if (auto number = opts.value("--recovery")) {
        if (number->size() != 8)
            return usageError("--recovery takes the radio's 8-character recovery number", "write");
        data.setItemText(kItemRecoveryNumber, *number);
    }

    RadioPort radio;
    if (!radio.setUp(*port, opts.value("--trace"))) return kExitFailed;
    TerminalTransferUi ui(opts.has("--yes"), opts.value("--radio-password-file"));
    CRadioTransfer transfer(radio.link, data, ui, kDirectionWrite);
    int state = 0;
    const int result = transfer.writeProcedure(state);
    if (result == kProcRefused || result == kProcFailed) printMessage(transfer.message);
    if (result == kProcStopped && transfer.cancelled())
        std::fprintf(stderr,
                     "dlu310r-cli: stopped; the radio holds part of the new data and must be "
                     "written again\n");
    if (result != kProcSuccess) return kExitFailed;
    // After a password reset the dialog closes without its completion message.
    if (!transfer.stoppedAfterReset()) printMessage(transfer.completionMessage());
    return kExitOk;
}

}  // namespace dlu::cli
