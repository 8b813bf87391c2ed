// dlu310r-cli new: a new image with the defaults of one model variant.

#include <charconv>

#include "cli/cli.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"

namespace dlu::cli {

namespace {

// Pairs each name `--signaling` accepts with its option number. Option 1 has no name here, so
// `new` can never choose it.
struct SignalingName {
    std::string_view name;
    int option;
};
constexpr SignalingName kSignaling[] = {{"sendral", 0}, {"mdc", 2}, {"5tone", 3}};

// The signaling options a variant offers, as the Product Information dialog
// lists them: Sendral always, MDC-1200 and 5-tone by radio type.
bool offersSignaling(int radioType, int option) {
    // Option 0 is always offered. Options 2 and 3 depend on the radio type's capability flags, and
    // any other number is refused.
    switch (option) {
        case 0:
            return true;
        case 2:
            return capabilitiesFor(radioType).mdc1200;
        case 3:
            return capabilitiesFor(radioType).fiveTone;
        default:
            return false;
    }
}

}  // namespace

// Both --model and a non-empty output path are required. -o is looked up first, so it wins when
// --output is also given.
static int runNew(const ParsedOptions& opts) {
    const std::optional<std::string> model = opts.value("--model");
    std::optional<std::string> output = opts.value("-o");
    if (!output) output = opts.value("--output");
    if (!model || !output || output->empty())
        return usageError("new needs --model ROW and -o FILE.dat", "new");

    const std::optional<int> row = parseModelRow(*model);
    if (!row) return usageError(modelRowUsage(), "new");
    const ModelEntry& entry = modelEntry(*row);

    // With no --signaling, the image is built for option 0.
    int option = 0;
    if (auto name = opts.value("--signaling")) {
        const SignalingName* hit = nullptr;
        // The loop does not stop at a hit, but the names are distinct, so at most one entry
        // matches.
        for (const SignalingName& s : kSignaling)
            if (s.name == *name) hit = &s;
        if (!hit) return usageError("--signaling takes sendral, mdc or 5tone", "new");
        option = hit->option;
    }
    // This is checked before any image is built, so an unoffered option is a usage error rather
    // than a failed image.
    if (!offersSignaling(entry.radioType, option))
        return usageError(
            "model row " + std::to_string(*row) + " does not offer that signaling option", "new");

    CRadioData data;
    // When the image cannot be built, the reason left in data.message is printed and nothing is
    // written.
    if (!data.newImage(entry.identity(option), 1, false)) {
        printMessage(data.message);
        return kExitFailed;
    }
    if (!saveDataFile(data, *output)) return kExitFailed;
    return kExitOk;
}

void addNewCommand(CLI::App& cli) {
    addCommand(cli, {"new",
                     "new --model ROW [--signaling sendral|mdc|5tone] -o FILE.dat",
                     "write a new image with the defaults of a model variant",
                     {.withValue = {"--model", "--signaling", "-o", "--output"},
                      .flags = {},
                      .maxPositional = 0},
                     runNew});
}

}  // namespace dlu::cli
