// dlu310r-cli: the programming application's jobs that run without a window.

#include <cstring>
#include <iostream>

#include "cli/cli.h"
#include "model/product.h"

namespace dlu::cli {

namespace {

constexpr Command kCommands[] = {
    {"models", "models", "list the sixteen model variants", runModels},
    {"new", "new --model ROW [--signaling sendral|mdc|5tone] -o FILE.dat",
     "write a new image with the defaults of a model variant", runNew},
    {"info", "info [--password-file FILE] FILE.dat",
     "show model, band, signaling, zones, channels and the embedded message", runInfo},
    {"dump", "dump [--password-file FILE] FILE.dat", "print the image as a hexadecimal memory map",
     runDump},
    {"read", "read --port DEVICE [--trace FILE] [--radio-password-file FILE] [--yes] "
     "[--backup-dir DIR] [--allow-empty-blocks] -o FILE.dat",
     "read the radio's data into a data file (--allow-empty-blocks: keep data in which the "
     "radio left blocks empty)", runRead},
    {"write", "write --port DEVICE [--trace FILE] [--password-file FILE] "
     "[--radio-password-file FILE] [--recovery NUMBER] [--yes] FILE.dat",
     "write a data file into the radio", runWrite},
    {"radio-info", "radio-info --port DEVICE [--trace FILE]",
     "show the radio's model, band, serial number, firmware version and checksum", runRadioInfo},
    {"export", "export [--password-file FILE] FILE.dat -o FILE.itm",
     "write the channel list and fleet list of a data file as an export file", runExport},
    {"import", "import FILE.itm (--model ROW | --base FILE.dat) -o FILE.dat",
     "read an export file into a new image of a model variant", runImport},
    {"items", "items [--window NAME]",
     "list every item: code, name, window, range or choices", runItems},
    {"get", "get [--password-file FILE] FILE.dat [ITEM[:INDEX] ...]",
     "print items as their windows show them (all of them, window by window, when none is named)",
     runGet},
    {"set", "set [--password-file FILE] FILE.dat ITEM[:INDEX]=TEXT ... -o OUT.dat",
     "enter texts into items as typed into their windows and write the result", runSet},
    {"diff", "diff [--password-file FILE] A.dat B.dat",
     "list the items that differ, then differing bytes outside every item (exit 1 when they differ)",
     runDiff},
};

void printUsage(std::FILE* out) {
    std::fprintf(out, "usage: dlu310r-cli COMMAND [OPTIONS]\n\ncommands:\n");
    for (const Command& c : commands())
        std::fprintf(out, "  %-10.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                     static_cast<int>(c.summary.size()), c.summary.data());
    std::fprintf(out, "\n'dlu310r-cli COMMAND --help' shows a command's options;"
                      " 'dlu310r-cli --version' the program's version.\n");
}

}  // namespace

std::span<const Command> commands() {
    return kCommands;
}

}  // namespace dlu::cli

int main(int argc, char** argv) {
    using namespace dlu::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printUsage(stderr);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(stdout);
        return kExitOk;
    }
    if (args[0] == "--version") {
        std::printf("dlu310r-cli %.*s\n", static_cast<int>(dlu::kProgramVersion.size()),
                    dlu::kProgramVersion.data());
        return kExitOk;
    }
    for (const Command& c : commands()) {
        if (c.name == args[0]) {
            loadTexts(argv[0]);
            return c.run(Args(args).subspan(1));
        }
    }
    std::fprintf(stderr, "dlu310r-cli: unknown command '%s'\n", args[0].c_str());
    printUsage(stderr);
    return kExitUsage;
}
