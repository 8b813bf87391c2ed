// dlu310r-cli tuning: the radio's tuning data area to and from ".tun" files.
//   tuning read --port DEVICE -o FILE.tun
//   tuning write --port DEVICE FILE.tun [--yes]
//   tuning show FILE.tun

#include <fstream>

#include "cli/radio_terminal.h"
#include "i18n/display_text.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"
#include "service/tuning_data.h"

namespace dlu::cli {

namespace {

// Three subcommands under "tuning", built on the shared radio link and terminal window. read
// fetches the radio's tuning area and saves it as a .tun file tagged with the connected radio's
// identity. write loads a .tun file before opening the port, then checks the model name stored in
// the file's header against the connected radio's and asks before sending another model's data.
// show prints every grid row of a file with its label and value. The three usage strings serve
// both the group's help and each subcommand's usage error.
constexpr std::string_view kReadUsage = "tuning read --port DEVICE [--trace FILE] -o FILE.tun";
constexpr std::string_view kWriteUsage =
    "tuning write --port DEVICE [--trace FILE] [--yes] FILE.tun";
constexpr std::string_view kShowUsage = "tuning show FILE.tun";

// The action words are subcommands of "tuning" whose names the top-level
// commands share, so a usage error names its own usage line.
int tuningUsage(const std::string& text, std::string_view usage) {
    // The fixed usage line follows usageError's message, and kExitUsage is returned whatever
    // usageError itself returns.
    usageError(text);
    std::fprintf(stderr, "usage: dlu310r-cli %.*s\n", static_cast<int>(usage.size()), usage.data());
    return kExitUsage;
}

// The model name a tuning data file was saved with ("" when unreadable).
std::string fileModelName(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    FileHeader h{};
    // A file shorter than the header gives "", the same as one that cannot be opened.
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return {};
    std::string name;
    // The name ends at the first 0xFF byte; a name filling all kFileModelNameSize bytes has no
    // terminator and is taken whole.
    for (int i = 0; i < kFileModelNameSize && h[kFileModelNameOffset + i] != 0xFF; ++i)
        name.push_back(static_cast<char>(h[kFileModelNameOffset + i]));
    return name;
}

bool openTuningFile(const std::string& path, TuningArea& area) {
    // CFileInfo is built on a data object, but here only the tuning values read into `area` are
    // used.
    CRadioData none;
    CFileInfo info(none, systemFileSystem());
    info.setPath(path);
    if (info.readTuningData(area)) return true;
    printMessage(info.message);
    return false;
}

int runRead(const ParsedOptions& opts) {
    std::optional<std::string> output = opts.value("-o");
    if (!output) output = opts.value("--output");
    const std::optional<std::string> port = opts.value("--port");
    if (!port || port->empty() || !output || output->empty())
        return tuningUsage("tuning read needs --port DEVICE and -o FILE.tun", kReadUsage);
    RadioPort radio;
    if (!radio.setUp(*port, opts.value("--trace"))) return kExitFailed;
    // No radio password file is passed to the tuning transfer, and read's option list has no
    // --yes.
    TerminalTransferUi ui(opts.has("--yes"), std::nullopt);
    // The file's header names the radio's model.
    CRadioData model;
    TuningTransfer t;
    // Any radio is accepted; its identity is kept in `model`, the data CFileInfo below saves the
    // file with.
    t.confirmRadio = [&model](const Identity& id) {
        model.setIdentity(id, true);
        return true;
    };
    // On any result but success, t.message holds the reason and no output file is written.
    if (readTuningArea(radio.link, nullptr, ui, t) != kTuningSuccess) {
        printMessage(t.message);
        return kExitFailed;
    }
    CFileInfo info(model, systemFileSystem());
    std::array<uint8_t, 32> serial = t.serialBlock;
    // An empty serial text prints no line.
    const std::string text = tuningSerialText(serial);
    info.setPath(*output);
    if (!info.writeTuningData(t.area)) {
        printMessage(info.message);
        return kExitFailed;
    }
    // The transfer's own message is printed on success as well, before the serial text on stdout.
    printMessage(t.message);
    if (!text.empty()) std::printf("%s\n", text.c_str());
    return kExitOk;
}

int runWrite(const ParsedOptions& opts) {
    const std::optional<std::string> port = opts.value("--port");
    if (!port || port->empty() || opts.positional.size() != 1)
        return tuningUsage("tuning write needs --port DEVICE and FILE.tun", kWriteUsage);
    const std::string path = opts.positional[0];
    TuningTransfer t;
    // The file is checked before the port is opened, so a bad file fails without touching the
    // radio.
    if (!openTuningFile(path, t.area)) return kExitFailed;
    const std::string saved = fileModelName(path);
    RadioPort radio;
    if (!radio.setUp(*port, opts.value("--trace"))) return kExitFailed;
    TerminalTransferUi ui(opts.has("--yes"), std::nullopt);
    // The file's saved model name is compared with the header name the connected radio's identity
    // gives; on a mismatch the user answers an OK/Cancel warning (--yes, per the command's help,
    // takes the other model), and a file with no readable name shows "?".
    t.confirmRadio = [&](const Identity& id) {
        CRadioData connected;
        connected.setIdentity(id, true);
        const std::string name = headerModelName(connected);
        if (saved == name) return true;
        Message warn;
        warn.set(kOwnTuningOtherModel, kCaptionWarning, kMsgOkCancel | kMsgIconWarning | kMsgDefault2);
        warn.x = saved.empty() ? "?" : saved;
        warn.y = name;
        return ui.showMessage(warn) == kAnswerOk;
    };
    const int result = writeTuningArea(radio.link, nullptr, ui, t);
    // Only a stop gets its own line; every other result prints t.message and succeeds only on
    // kTuningSuccess.
    if (result == kTuningStopped) {
        std::fprintf(stderr, "dlu310r-cli: stopped; nothing was written\n");
        return kExitFailed;
    }
    printMessage(t.message);
    return result == kTuningSuccess ? kExitOk : kExitFailed;
}

int runShow(const ParsedOptions& opts) {
    if (opts.positional.size() != 1) return tuningUsage("tuning show needs FILE.tun", kShowUsage);
    TuningArea area{};
    if (!openTuningFile(opts.positional[0], area)) return kExitFailed;
    for (int row = 0; row < kTuningGridRows; ++row) {
        const TuningGridRow& r = tuningGridRow(row);
        // Each label reads "row label (point name)"; the value is printed in five columns after a
        // label padded to forty.
        const std::string label = toDisplayUtf8(tx(r.labelId) + " (" +
                                                tx(tuningPointNameId(r.point)) + ")");
        std::printf("%2d  %-40s %5d\n", row, label.c_str(), tuningGridValue(area, row));
    }
    return kExitOk;
}

}  // namespace

void addTuningCommand(CLI::App& cli) {
    // The group's help reuses the same usage strings, one per line.
    CLI::App& tuning = addCommandGroup(
        cli, "tuning",
        "the radio's tuning data: read it into a .tun file, write a .tun file to it, or show a "
        "file's 80 values as the grid shows them (raw + 1)",
        "usage: dlu310r-cli " + std::string(kReadUsage) + "\n       dlu310r-cli " +
            std::string(kWriteUsage) + "\n       dlu310r-cli " + std::string(kShowUsage));
    addCommand(tuning, {"read", kReadUsage, "read the radio's tuning data into a .tun file",
                         {.withValue = {"--port", "-o", "--output", "--trace"}, .flags = {}, .maxPositional = 0},
                         runRead});
    addCommand(tuning, {"write", kWriteUsage,
                         "write a .tun file to the radio (--yes: take a file of another model)",
                         {.withValue = {"--port", "--trace"}, .flags = {"--yes"}, .maxPositional = 1},
                         runWrite});
    addCommand(tuning, {"show", kShowUsage, "show a .tun file's 80 values",
                         {.withValue = {}, .flags = {}, .maxPositional = 1}, runShow});
}

}  // namespace dlu::cli
