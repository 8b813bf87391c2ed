// dlu310r-cli write: a data file into the radio.

#include "cli/radio_terminal.h"
#include "link/radio_passwords.h"
#include "link/radio_transfer.h"
#include "link/radio_verify.h"
#include "model/own_texts.h"

namespace dlu::cli {

// Runs the write and verify commands. runWrite loads a data file (decrypting it with
// --password-file when given), may set the radio's recovery number in it, then sends it over the
// port through CRadioTransfer with the terminal as its window. With --verify the same port and
// window then read the radio back through readBack. runVerify skips the write and only does that
// read-back against a file.
static int readBack(RadioPort& radio, const CRadioData& data, TransferUi& ui);

static int runWrite(const ParsedOptions& opts) {
    const std::optional<std::string> port = opts.value("--port");
    if (!port || port->empty() || opts.positional.size() != 1)
        return usageError("write needs --port DEVICE and FILE.dat", "write");

    CRadioData data;
    if (!openDataFile(data, opts.positional[0], opts.value("--password-file"))) return kExitFailed;
    // Only the length is checked here: exactly eight characters.
    if (auto number = opts.value("--recovery")) {
        if (number->size() != 8)
            return usageError("--recovery takes the radio's 8-character recovery number", "write");
        // The number goes into the data before the transfer, so the write sends it with the rest.
        data.setItemText(kItemRecoveryNumber, *number);
    }

    RadioPort radio;
    if (!radio.setUp(*port, opts.value("--trace"))) return kExitFailed;
    TerminalTransferUi ui(opts.has("--yes"), opts.value("--radio-password-file"));
    CRadioTransfer transfer(radio.link, data, ui, kDirectionWrite);
    int state = 0;
    const int result = transfer.writeProcedure(state);
    // Refused and failed results carry a message; a stop prints its line only when the user
    // cancelled.
    if (result == kProcRefused || result == kProcFailed) printMessage(transfer.message);
    if (result == kProcStopped && transfer.cancelled())
        std::fprintf(stderr,
                     "dlu310r-cli: stopped; the radio holds part of the new data and must be "
                     "written again\n");
    if (result != kProcSuccess) return kExitFailed;
    // After a password reset the dialog closes without its completion message.
    if (transfer.stoppedAfterReset()) return kExitOk;
    // Without --verify the completion message ends the command; with it the read-back's outcome is
    // printed instead.
    if (!opts.has("--verify")) {
        printMessage(transfer.completionMessage());
        return kExitOk;
    }
    // The radio is still connected on the same port, so no new setup is needed.
    return readBack(radio, data, ui);
}

// Reads the radio back and compares it with what a write of `data` sends.
static int readBack(RadioPort& radio, const CRadioData& data, TransferUi& ui) {
    // Any non-success result, including data that differ, prints the outcome's message and makes
    // the command fail.
    const VerifyOutcome verified = verifyRadio(radio.link, data, ui);
    if (verified.result != kProcSuccess) {
        printMessage(verified.message);
        return kExitFailed;
    }
    Message passed;
    // A caption of 0 is passed with an info icon and a lone OK button.
    passed.set(kOwnVerifyPassed, 0, kMsgIconInfo | kMsgOk);
    printMessage(passed);
    return kExitOk;
}

static int runVerify(const ParsedOptions& opts) {
    const std::optional<std::string> port = opts.value("--port");
    if (!port || port->empty() || opts.positional.size() != 1)
        return usageError("verify needs --port DEVICE and FILE.dat", "verify");
    CRadioData data;
    if (!openDataFile(data, opts.positional[0], opts.value("--password-file"))) return kExitFailed;
    RadioPort radio;
    if (!radio.setUp(*port, opts.value("--trace"))) return kExitFailed;
    // Nothing is written: only --yes and the radio password file reach the window for the read.
    TerminalTransferUi ui(opts.has("--yes"), opts.value("--radio-password-file"));
    return readBack(radio, data, ui);
}

void addWriteCommand(CLI::App& cli) {
    addCommand(cli, {"write",
                     "write --port DEVICE [--trace FILE] [--password-file FILE] "
                     "[--radio-password-file FILE] [--recovery NUMBER] [--verify] [--yes] FILE.dat",
                     "write a data file into the radio (--verify: read it back and compare)",
                     {.withValue = {"--port", "--trace", "--password-file", "--radio-password-file",
                                    "--recovery"},
                      .flags = {"--yes", "--verify"},
                      .maxPositional = 1},
                     runWrite});
    addCommand(cli, {"verify",
                     "verify --port DEVICE [--trace FILE] [--password-file FILE] "
                     "[--radio-password-file FILE] [--yes] FILE.dat",
                     "read the radio and compare it with a data file (exit 1 when they differ)",
                     {.withValue = {"--port", "--trace", "--password-file", "--radio-password-file"},
                      .flags = {"--yes"},
                      .maxPositional = 1},
                     runVerify});
}

}  // namespace dlu::cli
