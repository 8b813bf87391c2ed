// dlu310r-cli: the programming application's jobs that run without a window.

#include <cstdio>

#include "cli/cli.h"
#include "model/product.h"
#include "system/command_line.h"

int main(int argc, char** argv) {
    using namespace dlu::cli;
    CLI::App cli("dlu310r-cli: the programming application's file and radio jobs", "dlu310r-cli");
    dlu::prepareCommandLine(cli);
    bool help = false, version = false;
    cli.add_flag("-h,--help", help, "this text");
    cli.add_flag("--version", version, "the program's version");
    cli.footer(
        "'dlu310r-cli COMMAND --help' shows a command's options;"
        " 'dlu310r-cli --version' the program's version.");
    for (auto add :
         {addModelsCommand, addNewCommand, addInfoCommand, addDumpCommand, addReadCommand,
          addWriteCommand, addFleetCommand, addRadioInfoCommand, addExportCommand, addImportCommand, addItemsCommand, addGetCommand,
          addSetCommand, addDiffCommand, addPrintCommand, addTuningCommand, addAlertWavCommand,
          addHexInfoCommand, addFlashCommand})
        add(cli);

    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "%s", cli.help().c_str());
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::printf("%s", cli.help().c_str());
        return kExitOk;
    }
    if (args[0] == "--version") {
        std::printf("dlu310r-cli %.*s\n", static_cast<int>(dlu::kProgramVersion.size()),
                    dlu::kProgramVersion.data());
        return kExitOk;
    }
    return runCommandLine(cli, args, argv[0]);
}
