// dlu310r-cli hex-info: what a firmware, ROM data or voice file would flash,
// read as strictly as the loaders read it, without a port.

#include <cinttypes>

#include "cli/cli.h"
#include "platform/posix/posix_file_system.h"
#include "service/flash_plan.h"
#include "system/file_system.h"

namespace dlu::cli {

namespace {

// A HEX file holds at most a few megabytes: the radio's flash is 1 MB.
constexpr size_t kHexFileMaxBytes = 16u << 20;

std::string hexBytes(const std::vector<uint8_t>& bytes) {
    std::string out;
    char buf[4];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        out += buf;
    }
    return out;
}

std::string ranges(const std::vector<FlashRegion>& list) {
    std::string out;
    char buf[32];
    for (const FlashRegion& r : list) {
        std::snprintf(buf, sizeof buf, "%s%06" PRIX32 "..%06" PRIX32, out.empty() ? "" : " ",
                      r.first, r.last);
        out += buf;
    }
    return out.empty() ? "none" : out;
}

void printList(const char* name, const FlashRecordList& list, uint32_t offset) {
    const FlashListSummary s = summarizeFlashList(list, offset);
    std::printf("%s: %zu records, %zu bytes, %s\n", name, s.records, s.bytes, ranges(s.ranges).c_str());
}

void printRegion(const char* name, const FlashRegion& region, const FlashRecordList& list) {
    const size_t outside = recordsOutside(list, region);
    std::printf("%s region %06" PRIX32 "..%06" PRIX32 ": ", name, region.first, region.last);
    if (outside == 0)
        std::printf("all records inside\n");
    else
        std::printf("%zu records outside\n", outside);
}

// The file is a firmware file when its first item is a section line.
bool looksLikeFirmware(std::string_view text) {
    for (const HexLine& line : splitHexLines(text))
        if (!line.text.empty()) return line.text[0] == '%';
    return false;
}

}  // namespace

static int runHexInfo(const ParsedOptions& opts) {
    if (opts.positional.size() != 1) return usageError("hex-info needs one HEX file", "hex-info");
    const std::string& path = opts.positional[0];
    std::vector<uint8_t> bytes;
    if (const int err = systemFileSystem().readFile(path, kHexFileMaxBytes + 1, bytes)) {
        std::fprintf(stderr, "dlu310r-cli: %s: %s\n", path.c_str(), systemErrorText(err).c_str());
        return kExitFailed;
    }
    if (bytes.size() > kHexFileMaxBytes) {
        std::fprintf(stderr, "dlu310r-cli: %s: larger than %zu bytes, not a HEX file\n", path.c_str(),
                     kHexFileMaxBytes);
        return kExitFailed;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto refuse = [&](const HexError& error) {
        std::fprintf(stderr, "dlu310r-cli: %s: refused: %s\n", path.c_str(), error.text().c_str());
        return kExitFailed;
    };

    if (looksLikeFirmware(text)) {
        const FirmwareFileResult r = readFirmwareFile(text);
        if (r.error) return refuse(*r.error);
        std::string shown;
        for (uint8_t b : r.file.identification) shown += b >= 0x20 && b < 0x7F ? char(b) : '.';
        std::printf("file: firmware\n");
        if (r.file.identification.empty())
            std::printf("identification: none\n");
        else
            std::printf("identification: %s (%s)\n", hexBytes(r.file.identification).c_str(),
                        shown.c_str());
        std::printf("checksum: %s\n", hexBytes(r.file.checksum).c_str());
        printList("boot block", r.file.bootBlock, kBootBlockOffset);
        printList("function image", r.file.functionImage, 0);
        printList("ROM correction block", r.file.romCorrection, 0);
        std::printf("total records: %zu\n", r.file.bootBlock.size() + r.file.functionImage.size() +
                                                r.file.romCorrection.size());
        return kExitOk;
    }
    const HexFileResult r = readHexFile(text);
    if (r.error) return refuse(*r.error);
    std::printf("file: HEX records (ROM data or voice)\n");
    printList("records", r.records, 0);
    printRegion("ROM data", kRomDataRegion, r.records);
    printRegion("voice", kVoiceRegion, r.records);
    return kExitOk;
}

void addHexInfoCommand(CLI::App& cli) {
    addCommand(cli, {"hex-info",
                     "hex-info FILE.hex",
                     "check a firmware, ROM data or voice file and show its flash records",
                     {.withValue = {}, .flags = {}, .maxPositional = 1},
                     runHexInfo});
}

}  // namespace dlu::cli
