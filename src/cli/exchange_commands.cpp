// dlu310r-cli export and import: the channel list and the fleet list of a
// data file as an export file (".itm"), and back.

#include <charconv>
#include <cstring>

#include "cli/cli.h"
#include "exchange/channel_csv.h"
#include "exchange/channel_exchange.h"
#include "i18n/text_table.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"

namespace dlu::cli {

namespace {

// When both are given, -o wins over --output.
std::optional<std::string> outputOption(const ParsedOptions& opts) {
    if (auto o = opts.value("-o")) return o;
    return opts.value("--output");
}

// The language of the text table singleton, handed to the export and to the import candidate
// check.
std::string currentLanguage() {
    return CTextTable::instance().languageName();
}

}  // namespace

static int runExport(const ParsedOptions& opts) {
    const std::optional<std::string> output = outputOption(opts);
    // Export needs exactly one data file and a non-empty output path; a missing or empty
    // -o/--output is a usage error.
    if (opts.positional.size() != 1 || !output || output->empty())
        return usageError("export needs a data file and -o FILE.itm", "export");

    CRadioData data;
    if (!openDataFile(data, opts.positional[0], opts.value("--password-file"))) return kExitFailed;
    if (opts.has("--csv")) {
        // With --csv the channel list text replaces the output file in one call; a non-zero return
        // is a system error code that fileErrorText turns into the reason printed after the path.
        if (const int error = systemTextFiles().replaceFile(*output, channelCsvText(data))) {
            std::fprintf(stderr, "%s: %s\n", output->c_str(), fileErrorText(error).c_str());
            return kExitFailed;
        }
        return kExitOk;
    }
    // Without --csv the channel and fleet lists go into an export file named by the output path,
    // in the current language.
    const ExportResult result = exportChannels(data, *output, currentLanguage());
    if (!result.ok) {
        printMessage(result.message);
        // The system error text follows the message only when the failure came from the file
        // system, which is when systemError is non-zero.
        if (result.systemError != 0)
            std::fprintf(stderr, "%s\n", fileErrorText(result.systemError).c_str());
        return kExitFailed;
    }
    return kExitOk;
}

static int runImport(const ParsedOptions& opts) {
    const std::optional<std::string> output = outputOption(opts);
    const std::optional<std::string> model = opts.value("--model");
    const std::optional<std::string> base = opts.value("--base");
    // Exactly one of --model and --base is allowed: equal has_value() results mean both or neither
    // were given, and either case is refused.
    if (opts.positional.size() != 1 || !output || output->empty() ||
        model.has_value() == base.has_value())
        return usageError(
            "import needs an export file, --model ROW or --base FILE.dat, and -o FILE.dat",
            "import");
    const std::string& source = opts.positional[0];

    // The document the import replaces: a new image of the variant, or the
    // model of an existing data file.
    CRadioData data;
    if (model) {
        // The model row must parse as a catalogue row; otherwise the row usage text is shown
        // instead of the general import usage.
        const std::optional<int> row = parseModelRow(*model);
        if (!row) return usageError(modelRowUsage(), "import");
        // A fresh image is built from the catalogue row's identity, with 1 and false passed as
        // they stand; on failure the data object's own message is printed.
        if (!data.newImage(modelEntry(*row).identity(), 1, false)) {
            printMessage(data.message);
            return kExitFailed;
        }
    } else if (!openDataFile(data, *base, opts.value("--password-file"))) {
        return kExitFailed;
    }

    if (opts.has("--csv")) {
        const CsvImportResult result = importChannelCsvFile(data, source);
        // With --csv nothing is saved unless the channels were replaced; on failure the summary of
        // refused rows goes to stderr, but only when rows were refused.
        if (!result.replaced) {
            printMessage(result.error);
            if (!result.refused.empty()) std::fprintf(stderr, "%s\n", result.summary().c_str());
            return kExitFailed;
        }
        // The output is written only after a successful replace, and the summary goes to stdout
        // only after the save worked.
        if (!saveDataFile(data, *output)) return kExitFailed;
        std::printf("%s\n", result.summary().c_str());
        return kExitOk;
    }

    // The checks the open dialog makes; its warnings are shown and the
    // import goes on, as after OK.
    const CandidateCheck check =
        checkImportCandidate(source, exportBandWord(data), currentLanguage());
    // A candidate that is not acceptable ends the run with its error. Warnings do not stop the
    // import and are printed before it goes on.
    if (!check.acceptable()) {
        printMessage(check.error);
        return kExitFailed;
    }
    for (const Message& warning : check.warnings) printMessage(warning);

    const ImportResult result = importChannels(data, source);
    // If the import did not replace the lists, the output file is never written.
    if (!result.replaced) {
        printMessage(result.message);
        return kExitFailed;
    }
    if (!saveDataFile(data, *output)) return kExitFailed;
    std::printf("%s\n", messageText(result.message).c_str());
    return kExitOk;
}

void addExportCommand(CLI::App& cli) {
    // -o and --output both take the output path; --csv is a flag that switches both directions to
    // comma-separated values.
    addCommand(
        cli, {"export",
              "export [--password-file FILE] [--csv] FILE.dat -o FILE.itm|FILE.csv",
              "write the channel list and fleet list of a data file as an export file, or "
              "with --csv the channel list as comma-separated values with a heading row",
              {.withValue = {"-o", "--output", "--password-file"},
               .flags = {"--csv"},
               .maxPositional = 1},
              runExport});
}

void addImportCommand(CLI::App& cli) {
    // --password-file applies to the --base file, since that is the only data file import opens.
    addCommand(cli, {"import",
                     "import [--csv] FILE.itm|FILE.csv (--model ROW | --base FILE.dat) -o FILE.dat",
                     "read an export file into a new image of a model variant; with --csv the "
                     "file's channels replace those of the image, its other settings stay",
                     {.withValue = {"--model", "--base", "-o", "--output", "--password-file"},
                      .flags = {"--csv"},
                      .maxPositional = 1},
                     runImport});
}

}  // namespace dlu::cli
