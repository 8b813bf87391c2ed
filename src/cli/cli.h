#pragma once
// dlu310r-cli: the command table and what the commands share.
//
// Exit status: 0 success, 1 the job failed (its message on stderr), 2 wrong
// usage. Messages come from the language file beside the executable; usage
// texts are the tool's own.

#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_file.h"
#include "model/message.h"

namespace dlu::cli {

enum ExitCode : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

using Args = std::span<const std::string>;

struct Command {
    std::string_view name;
    std::string_view synopsis;  // after "dlu310r-cli "
    std::string_view summary;
    int (*run)(Args args);
};

// Every command, in the order --help lists them. The radio commands join
// this table.
std::span<const Command> commands();

int runModels(Args args);
int runNew(Args args);
int runInfo(Args args);
int runDump(Args args);
int runRead(Args args);
int runWrite(Args args);
int runRadioInfo(Args args);
int runExport(Args args);  // exchange_commands.cpp
int runImport(Args args);
int runItems(Args args);  // item_commands.cpp
int runGet(Args args);
int runSet(Args args);
int runDiff(Args args);

// Options of one command: names with a value ("--model") and flags.
struct OptionSpec {
    std::vector<std::string_view> withValue;
    std::vector<std::string_view> flags;
    size_t maxPositional = 0;
};
struct ParsedOptions {
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> positional;
    bool help = false;
    std::string error;  // non-empty: wrong usage
    std::optional<std::string> value(std::string_view name) const;
    bool has(std::string_view name) const { return values.count(name) != 0; }
};
ParsedOptions parseOptions(Args args, const OptionSpec& accepted);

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
// Prints a command's synopsis and summary.
void printCommandHelp(std::string_view command);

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
