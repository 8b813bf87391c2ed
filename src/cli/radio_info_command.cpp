// dlu310r-cli radio-info: the Transceiver Information of the radio.

#include "cli/radio_terminal.h"
#include "i18n/display_text.h"
#include "link/transceiver_info.h"
#include "model/text_source.h"

namespace dlu::cli {

// Needs a non-empty --port. setUp fails only when a trace file is asked for and cannot be written.
static int runRadioInfo(const ParsedOptions& opts) {
    const std::optional<std::string> port = opts.value("--port");
    if (!port || port->empty()) return usageError("radio-info needs --port DEVICE", "radio-info");

    RadioPort radio;
    if (!radio.setUp(*port, opts.value("--trace"))) return kExitFailed;
    CRadioData data;
    CTransceiverInfo procedure(radio.link, data);
    int state = 0;
    // state starts at 0. Any result other than 1 counts as failure and prints the procedure's
    // message.
    if (procedure.run(state) != 1) {
        printMessage(procedure.message);
        return kExitFailed;
    }
    const TransceiverInfo& info = procedure.info();
    // Each row is the label's text, a colon and the value with no space between, both converted
    // for display.
    auto row = [](uint32_t label, const std::string& value) {
        std::printf("%s:%s\n", toDisplayUtf8(tx(label)).c_str(), toDisplayUtf8(value).c_str());
    };
    // A leading space is added to the model name unless the name is empty or already begins with a
    // space.
    row(10001034,
        info.modelName.empty() || info.modelName[0] == ' ' ? info.modelName : " " + info.modelName);
    row(10001035, info.frequency);
    row(10001036, info.serialNumber);
    row(10002003, info.version);
    // The checksum row appears only when the information includes a checksum.
    if (info.hasChecksum) row(10001088, info.checksum);
    return kExitOk;
}

void addRadioInfoCommand(CLI::App& cli) {
    addCommand(cli, {"radio-info",
                     "radio-info --port DEVICE [--trace FILE]",
                     "show the radio's model, band, serial number, firmware version and checksum",
                     {.withValue = {"--port", "--trace"}, .flags = {}, .maxPositional = 0},
                     runRadioInfo});
}

}  // namespace dlu::cli
