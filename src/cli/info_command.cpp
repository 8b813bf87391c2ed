// dlu310r-cli info: what a data file holds, one "key: value" a line.

#include "cli/cli.h"
#include "model/channels.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"

namespace dlu::cli {

namespace {

// Maps the stored signaling option to the word `new --signaling` takes for it. Option 1 and any
// other number not listed print as "unknown".
std::string_view signalingName(int option) {
    switch (option) {
        case 0:
            return "sendral";
        case 2:
            return "mdc";
        case 3:
            return "5tone";
        default:
            return "unknown";
    }
}

// Characters a terminal would take as commands are shown as '.'.
std::string printable(const std::string& text) {
    // Works on a copy and keeps every byte from 0x80 up, so multi-byte UTF-8 text passes
    // unchanged. Only C0 controls and DEL become '.', for example "A\tB" prints as "A.B".
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '.';
    return out;
}

}  // namespace

// Exactly one data file is required, and it may be protected by the password in --password-file. A
// file that does not open ends with kExitFailed and prints nothing on stdout.
int runInfo(Args args) {
    ParsedOptions opts =
        parseOptions(args, {.withValue = {"--password-file"}, .flags = {}, .maxPositional = 1});
    if (!opts.error.empty()) return usageError(opts.error, "info");
    if (opts.help) {
        printCommandHelp("info");
        return kExitOk;
    }
    if (opts.positional.size() != 1) return usageError("info needs one data file", "info");
    const std::string& path = opts.positional[0];

    CRadioData data;
    if (!openDataFile(data, path, opts.value("--password-file"))) return kExitFailed;

    // A negative row means the image matches no model list entry, so the image's own short name is
    // shown instead.
    const int row = data.modelEntryIndex();
    const std::string name =
        row >= 0 ? std::string(modelEntry(row).fullName) : data.modelShortName();
    // The message texts come from the file at path through the system file system, not from the
    // data already opened.
    CFileInfo preview(data, systemFileSystem());
    const MessagePreview message = preview.peekMessageTexts(path);

    std::printf("model: %s\n", printable(name).c_str());
    std::printf("type: %s\n", data.typeLabelText().c_str());
    std::printf("band: %s\n", data.bandName().c_str());
    // A string_view need not end in a NUL, so it is printed with %.*s and its length.
    std::printf("signaling: %.*s\n", static_cast<int>(signalingName(data.signalingOption()).size()),
                signalingName(data.signalingOption()).data());
    std::printf("zones: %d\n", data.zoneCount());
    std::printf("channels: %zu\n", listChannels(data).size());
    std::printf("message line 1: %s\n", printable(message.line1).c_str());
    std::printf("message line 2: %s\n", printable(message.line2).c_str());
    return kExitOk;
}

}  // namespace dlu::cli
