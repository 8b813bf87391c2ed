// dlu310r-cli dump: the image as a memory map, sixteen bytes a line in
// address order: offset, bytes in hexadecimal, the bytes as characters.

#include "cli/cli.h"
#include "model/radio_data.h"

namespace dlu::cli {

// Takes exactly one data file and opens it with the optional password file; a wrong count returns
// the usage error and a file that cannot be opened returns kExitFailed before anything is printed.
static int runDump(const ParsedOptions& opts) {
    if (opts.positional.size() != 1) return usageError("dump needs one data file", "dump");

    CRadioData data;
    if (!openDataFile(data, opts.positional[0], opts.value("--password-file"))) return kExitFailed;

    const Image& image = data.image();
    // Each pass prints the sixteen bytes from row onward, so the line for row 0x20 starts with
    // "0020" and shows image[0x20] to image[0x2F].
    for (int row = 0; row < kImageSize; row += 16) {
        // The longest line needs 5 characters of offset, 16 × 3 of bytes, 2 of gap, 16 of
        // characters and the terminating NUL, which is 72 bytes and fits in 96.
        char line[96];
        int n = std::snprintf(line, sizeof line, "%04X ", row);
        for (int k = 0; k < 16; ++k)
            n += std::snprintf(line + n, sizeof line - n, " %02X", image[row + k]);
        n += std::snprintf(line + n, sizeof line - n, "  ");
        for (int k = 0; k < 16; ++k) {
            const uint8_t b = image[row + k];
            // Only printable ASCII 0x20..0x7E is shown as itself and every other byte as '.'.
            // These characters are stored directly rather than through snprintf, so the string is
            // terminated by hand on the next line.
            line[n++] = b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
        }
        line[n] = '\0';
        std::puts(line);
    }
    return kExitOk;
}

void addDumpCommand(CLI::App& cli) {
    addCommand(cli, {"dump",
                     "dump [--password-file FILE] FILE.dat",
                     "print the image as a hexadecimal memory map",
                     {.withValue = {"--password-file"}, .flags = {}, .maxPositional = 1},
                     runDump});
}

}  // namespace dlu::cli
