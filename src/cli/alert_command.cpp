// dlu310r-cli alert-wav: an alert pattern of a data file as the wave file the
// Alert Test plays, byte for byte.

#include <charconv>

#include "audio/alert_wave.h"
#include "cli/cli.h"
#include "model/alert_tones.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"
#include "system/file_system.h"

namespace dlu::cli {

namespace {

// PATTERN as the tabs number them: 1..8.
std::optional<int> parsePattern(const std::string& text) {
    // Accepts only a whole decimal number: from_chars rejects a leading '+' or space, and the end
    // check rejects trailing text such as "3x". The result is zero-based, so "3" gives 2.
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kAlertPatternCount)
        return std::nullopt;
    return n - 1;
}

}  // namespace

// Needs exactly two plain arguments (the data file, then the pattern) and an output named by -o or
// --output; -o wins when both are given.
static int runAlertWav(const ParsedOptions& opts) {
    std::optional<std::string> output = opts.value("-o");
    if (!output) output = opts.value("--output");
    if (opts.positional.size() != 2 || !output || output->empty())
        return usageError("alert-wav needs a data file, a pattern 1..8 and -o FILE.wav", "alert-wav");
    const std::optional<int> pattern = parsePattern(opts.positional[1]);
    if (!pattern) return usageError("the pattern is a number from 1 to 8", "alert-wav");

    CRadioData data;
    // openDataFile has already printed why the file was refused or the prompt cancelled.
    if (!openDataFile(data, opts.positional[0], opts.value("--password-file"))) return kExitFailed;
    // The zero-based pattern index reads the pattern from the loaded file's bytes.
    const std::vector<uint8_t> wave = alertPatternWave(readAlertPattern(data.bytes(), *pattern));
    if (wave.empty()) {
        // Adding one gives back the number as the user typed it.
        std::fprintf(stderr, "dlu310r-cli: pattern %d has no step with a length: there is nothing to play\n",
                     *pattern + 1);
        return kExitFailed;
    }
    // replaceFile returns 0 on success, or else a system error number.
    if (const int error = systemFileSystem().replaceFile(*output, wave); error != 0) {
        std::fprintf(stderr, "dlu310r-cli: %s: %s\n", output->c_str(), systemErrorText(error).c_str());
        return kExitFailed;
    }
    return kExitOk;
}

void addAlertWavCommand(CLI::App& cli) {
    addCommand(cli, {"alert-wav",
                     "alert-wav [--password-file FILE] FILE.dat PATTERN -o FILE.wav",
                     "write special alert tone pattern 1..8 as the wave file the Alert Test plays",
                     {.withValue = {"-o", "--output", "--password-file"}, .flags = {}, .maxPositional = 2},
                     runAlertWav});
}

}  // namespace dlu::cli
