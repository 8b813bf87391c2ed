#pragma once
// dlu310r-cli: the command table and what the commands share.
//
// Exit status: 0 success, 1 the job failed (its message on stderr), 2 wrong
// usage. Messages come from the language file beside the executable; usage
// texts are the tool's own.

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_file.h"
#include "model/message.h"

// CLI11 is a large header-only library: only cli_support.cpp includes it, the
// command files name its App through this declaration.
namespace CLI {
class App;
}

namespace dlu::cli {

enum ExitCode : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// Options of one command: names with a value ("--model"), flags, and how
// many plain arguments it takes.
struct OptionSpec {
    std::vector<std::string_view> withValue;
    std::vector<std::string_view> flags;
    size_t maxPositional = 0;
    // Options of withValue that may be given again and again, or as a comma
    // list: their values come joined by commas.
    std::vector<std::string_view> repeated = {};
};
// What a command's command line gave.
struct ParsedOptions {
    std::map<std::string, std::string, std::less<>> values;  // the options given, flags with ""
    std::vector<std::string> positional;
    std::optional<std::string> value(std::string_view name) const;
    bool has(std::string_view name) const { return values.count(name) != 0; }
};

struct Command {
    std::string_view name;
    std::string_view synopsis;  // after "dlu310r-cli "; the usage a wrong command line shows
    std::string_view summary;
    OptionSpec options;
    int (*run)(const ParsedOptions& options);  // runs once the command line parsed
};

// Adds a command as a CLI11 subcommand of `cli`. Every command file has one
// registration function that calls it with its Command; runTool calls those
// in the order --help lists the commands.
void addCommand(CLI::App& cli, const Command& command);
// A command of subcommands ("fleet write"): its --help lists them, and named
// alone it says which there are; `footer` ends its --help text. addCommand
// adds the subcommands to the group it returns.
CLI::App& addCommandGroup(CLI::App& cli, std::string_view name, std::string_view summary,
                          const std::string& footer);
void addModelsCommand(CLI::App& cli);
void addNewCommand(CLI::App& cli);
void addInfoCommand(CLI::App& cli);
void addDumpCommand(CLI::App& cli);
void addReadCommand(CLI::App& cli);
void addWriteCommand(CLI::App& cli);
void addFleetCommand(CLI::App& cli);  // fleet_command.cpp
void addRadioInfoCommand(CLI::App& cli);
void addExportCommand(CLI::App& cli);  // exchange_commands.cpp
void addImportCommand(CLI::App& cli);
void addItemsCommand(CLI::App& cli);  // item_commands.cpp
void addGetCommand(CLI::App& cli);
void addSetCommand(CLI::App& cli);
void addDiffCommand(CLI::App& cli);
void addTuningCommand(CLI::App& cli);  // tuning_command.cpp
void addAlertWavCommand(CLI::App& cli);  // alert_command.cpp
void addPrintCommand(CLI::App& cli);  // print_command.cpp
void addHexInfoCommand(CLI::App& cli);  // flash_command.cpp
void addFlashCommand(CLI::App& cli);

// Parses the whole command line (without the program name) and runs the
// command it names; returns the exit status.
int runCommandLine(CLI::App& cli, const std::vector<std::string>& args, const char* argv0);
// The whole tool: every command registered, then the command line run.
int runTool(int argc, char** argv);

// Reads one line typed on an open terminal; `hidden` turns the echo off while
// it is typed (passwords). nullopt when the input ends before a line does.
std::optional<std::string> readTerminalLine(int tty, const std::string& prompt, bool hidden);

// A model row as `models` lists it (0..15, the rows of the model list);
// nullopt for anything else.
std::optional<int> parseModelRow(const std::string& text);
// The usage message for a --model value that is not a row.
std::string modelRowUsage();

// Prints "dlu310r-cli: <text>" on stderr and returns kExitUsage.
int usageError(const std::string& text, std::string_view command = {});
// Shows a message holder's text on stderr.
void printMessage(const Message& m);

// The executable's folder.
std::filesystem::path programFolder(const char* argv0 = nullptr);

// Loads the language file beside the executable; without one the texts
// show as their text IDs.
void loadTexts(const char* argv0);

// Opens a data file into `data`, asking for its data file password on the
// terminal or from `passwordFile`. Prints the message and returns false when
// the file is refused or the prompt cancelled.
bool openDataFile(CRadioData& data, const std::string& path,
                  const std::optional<std::string>& passwordFile);
// Writes `data` as the data file `path`, stamped with the data file password
// `password` (empty for none); prints the message and returns false when it
// cannot be written.
bool saveDataFile(CRadioData& data, const std::string& path, const std::string& password = {});
// The data file password of the file at `path`, empty for none or when the
// file cannot be read: a job that rewrites a file keeps its password.
std::string dataFilePasswordOf(const std::string& path);

}  // namespace dlu::cli
