/*
 * Supplies what the dlu310r-cli commands share: registering each command as a CLI11 subcommand
 * with its options and help lines, parsing and dispatching the command line, and opening and
 * saving data files. addCommand and addCommandGroup keep every subcommand in static registries
 * whose maps CLI11 fills while parsing. runCommandLine then scans those registries for the
 * subcommand that parsed, builds its ParsedOptions and calls its run function. A data file
 * password comes from a password file's first line or from /dev/tty with echo off, through prompt
 * objects handed to the security lock's askWithTries. runTool must register every command before
 * the line is parsed.
 */
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/security_lock.h"
#include "cli/cli.h"
#include "i18n/display_text.h"
#include "i18n/language_choice.h"
#include "i18n/text_table.h"
#include "link/link_errors.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/product.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"
#include "system/command_line.h"
#include "system/data_dirs.h"

namespace dlu::cli {

namespace {

std::string display(const std::string& text) {
    return toDisplayUtf8(text);
}

// Without a '\n' the whole text is kept. One trailing '\r' is dropped so a file saved with CRLF
// endings gives the same password: "1234\r\nxyz" gives "1234".
std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The security lock's password prompt over the terminal (typed without echo)
// or over a password file (its first line, one try).
class PasswordLines final : public PasswordEntries {
  public:
    explicit PasswordLines(int tty) : tty_(tty) {}
    // This constructor leaves tty_ at -1, which tells next() to answer from the file line.
    explicit PasswordLines(std::string fileLine) : fileLine_(std::move(fileLine)) {}

    std::optional<std::string> next() override {
        // std::exchange hands over the file line once and leaves nullopt, so a second call ends
        // the tries: a password file gets one try, whatever the count.
        if (tty_ < 0) return std::exchange(fileLine_, std::nullopt);
        return readTerminalLine(tty_, display(tx(kTextSecurityCaption)) + ": ", true);
    }
    // Called on each failed try; the flag is not used, and the same text is printed every time.
    void mismatch(bool) override {
        std::fprintf(stderr, "%s\n", display(tx(kTextWrongPassword)).c_str());
    }

  private:
    int tty_ = -1;
    std::optional<std::string> fileLine_;
};

// Asks for the data file password on the terminal (the tries the password
// dialog allows), or takes it from a file.
class TerminalPasswordPrompt final : public DataFilePasswordPrompt {
  public:
    explicit TerminalPasswordPrompt(const std::optional<std::string>& passwordFile)
        : file_(passwordFile) {}

    // The second argument is not used; only the expected password feeds matchesDigits.
    Result askDataFilePassword(const std::string& expected, const std::string&) override {
        if (file_) {
            std::ifstream in(*file_, std::ios::binary);
            // An unreadable password file cancels, and problem_ keeps the reason so openDataFile
            // can print it.
            if (!in) {
                problem_ = "cannot read the password file '" + *file_ + "'";
                return kCancelled;
            }
            // The whole file is read, but only its first line is taken as the password.
            PasswordLines line(firstLine(std::string((std::istreambuf_iterator<char>(in)), {})));
            return resultOf(askWithTries(matchesDigits(expected), line, 1));
        }
        // The terminal is opened directly, so redirected stdin or stdout do not matter. Without a
        // controlling terminal the open fails, and the user is pointed to --password-file.
        int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
        if (tty < 0) {
            problem_ =
                "the file is protected by a data file password: give it with --password-file FILE";
            return kCancelled;
        }
        PasswordLines typed(tty);
        // With no count given, askWithTries uses its own number of tries; the terminal is closed
        // after the last one.
        const Result result = resultOf(askWithTries(matchesDigits(expected), typed));
        ::close(tty);
        return result;
    }

    const std::string& problem() const { return problem_; }

  private:
    // Any other PromptResult value counts as cancelled.
    static Result resultOf(PromptResult r) {
        switch (r) {
            case PromptResult::kAccepted:
                return kAccepted;
            case PromptResult::kRefused:
                return kRefused;
            default:
                return kCancelled;
        }
    }

    std::optional<std::string> file_;
    std::string problem_;
};

}  // namespace

std::optional<std::string> readTerminalLine(int tty, const std::string& prompt, bool hidden) {
    (void)!::write(tty, prompt.data(), prompt.size());
    termios saved{};
    // Echo is turned off only for hidden input on a real terminal; when tcgetattr fails, the line
    // is read unchanged and nothing is restored.
    const bool quietTerminal = hidden && ::tcgetattr(tty, &saved) == 0;
    if (quietTerminal) {
        termios quiet = saved;
        // Only ECHO is cleared; canonical mode stays on, so line editing and Enter still work.
        // TCSAFLUSH drops anything typed before the prompt.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    std::string line;
    bool ended = false;
    char c;
    // Reads one byte at a time until a newline. End of input or a read error ends the loop with
    // ended still false.
    while (::read(tty, &c, 1) == 1) {
        if (c == '\n') {
            ended = true;
            break;
        }
        // Bytes past 64 are still read but dropped, so the rest of a long line is consumed rather
        // than left for the next read.
        if (line.size() < 64) line += c;
    }
    if (quietTerminal) {
        ::tcsetattr(tty, TCSAFLUSH, &saved);
        (void)!::write(tty, "\n", 1);  // the Enter the user typed was not echoed
    }
    // Input that ends without a newline, such as Ctrl-D after some typing, counts as cancelled
    // even when text was typed.
    if (!ended) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Uses the same whole-number check as the pattern parser; the range is 0 to modelCount() - 1.
std::optional<int> parseModelRow(const std::string& text) {
    int row = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), row);
    if (ec != std::errc() || end != text.data() + text.size() || row < 0 || row >= modelCount())
        return std::nullopt;
    return row;
}

// The upper bound follows modelCount(): with 16 rows, the text says 0 to 15.
std::string modelRowUsage() {
    return "--model takes a row from 0 to " + std::to_string(modelCount() - 1) +
           " (see 'dlu310r-cli models')";
}

std::optional<std::string> ParsedOptions::value(std::string_view name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

namespace {

// A registered command, its subcommand, and where CLI11 puts what it parsed.
struct Registered {
    // CLI11 writes the parse into values, flags, positional and help by reference. Each Registered
    // sits behind a unique_ptr, so those references stay valid as the registry grows.
    Command command;
    CLI::App* app = nullptr;
    std::map<std::string, std::string> values;
    std::map<std::string, bool> flags;
    std::vector<std::string> positional;
    bool help = false;
};

// A function-local static: it lives for the whole process, and nothing removes entries.
std::vector<std::unique_ptr<Registered>>& registry() {
    static std::vector<std::unique_ptr<Registered>> commands;
    return commands;
}

// A linear search by name; an unknown or empty name gives nullptr, and usageError then prints no
// usage line.
const Command* findCommand(std::string_view name) {
    for (const auto& r : registry())
        if (r->command.name == name) return &r->command;
    return nullptr;
}

// One line per option for --help: by the command (its path below the tool,
// "fleet write") where an option means something of its own there, else for
// every command that has it.
struct OptionHelp {
    std::string_view command;  // empty: any command
    std::string_view option;
    std::string_view text;
};
constexpr OptionHelp kOptionHelp[] = {
    {"", "--port", "the programming cable's serial device, e.g. /dev/ttyUSB0"},
    {"", "--trace", "write every byte sent and received on the line to this file"},
    {"", "--password-file", "file whose first line is the data file password (else asked on the terminal)"},
    {"", "--radio-password-file",
     "file whose first line is the radio's password (else asked on the terminal)"},
    {"", "--yes", "answer OK to the job's questions (a refusal stays a refusal)"},
    {"", "-o", "the file to write"},
    {"", "--output", "the file to write (as -o)"},
    {"", "--model", "the model variant: its row in 'dlu310r-cli models', 0 to 15"},
    {"", "--signaling", "sendral, mdc or 5tone (default: the variant's first)"},
    {"", "--window", "list only the items of this window, e.g. optional-features"},
    {"", "--show-secrets", "print passwords and the recovery number as they are"},
    {"", "--verify", "read the radio back after writing and compare"},
    {"", "--recovery", "the radio's 8-character recovery number: clear its passwords instead of writing"},
    {"", "--backup-dir", "where the copy of what was read is kept (default: backups beside -o)"},
    {"", "--allow-empty-blocks", "save data in which the radio left blocks empty (as 0xFF)"},
    {"export", "--csv", "write the channel list as comma-separated values with a heading row"},
    {"import", "--csv", "read a channel list of comma-separated values into --base"},
    {"import", "--base", "the data file whose other settings the imported channels join"},
    {"print", "--plan", "print the page plan as text"},
    {"print", "--pdf", "write the pages to this PDF file"},
    {"print", "--sections", "the sections to print, comma-separated (default: all the variant has)"},
    {"print", "--zones", "the zones to print, A-B"},
    {"print", "--systems", "the 5-tone systems to print, A-B"},
    {"print", "--landscape", "print across the page"},
    {"fleet write", "--template", "the data file every radio gets (the plan's cells change it)"},
    {"fleet write", "--plan", "the fleet plan: a CSV file with one row per radio"},
    {"fleet write", "--report", "the report file that records each radio (kept across runs)"},
    {"fleet write", "--row", "write only this row of the plan, counting from 0"},
    {"tuning write", "--yes", "take a tuning data file of another model"},
};

// "fleet write" for the write below fleet, "read" for the read command.
std::string commandPath(const CLI::App* app) {
    // The loop stops before the root app, whose parent is null, so the tool's own name is left
    // out. For write under fleet, up is fleet, giving "fleet write"; the next up is the root, so
    // the loop ends.
    std::string path = app->get_name();
    for (const CLI::App* up = app->get_parent(); up && up->get_parent(); up = up->get_parent())
        path = up->get_name() + " " + path;
    return path;
}

// Two passes let a command's own text win over the general one, whatever the table order. For
// "--plan", "print" gets the page-plan text and "fleet write" the CSV text; an unlisted option
// gets empty help.
std::string optionHelp(const std::string& command, std::string_view option) {
    for (const OptionHelp& h : kOptionHelp)
        if (h.command == command && h.option == option) return std::string(h.text);
    for (const OptionHelp& h : kOptionHelp)
        if (h.command.empty() && h.option == option) return std::string(h.text);
    return {};
}

// For the other kind, the word is the whole message.
std::string usageMessage(const UsageProblem& problem) {
    switch (problem.kind) {
        case UsageProblem::unknownOption:
            return "unknown option '" + problem.word + "'";
        case UsageProblem::missingValue:
            return "option '" + problem.word + "' needs a value";
        case UsageProblem::extraArgument:
            return "unexpected argument '" + problem.word + "'";
        case UsageProblem::other:
            break;
    }
    return problem.word;
}

}  // namespace

void addCommand(CLI::App& cli, const Command& command) {
    auto r = std::make_unique<Registered>();
    r->command = command;
    CLI::App* app = cli.add_subcommand(std::string(command.name), std::string(command.summary));
    r->app = app;
    // With no arguments this removes CLI11's own help flag. -h,--help becomes a plain flag stored
    // in r->help, which runCommandLine checks itself.
    app->set_help_flag();
    app->add_flag("-h,--help", r->help, "this text");
    // The path is taken after add_subcommand so the parent chain exists; for a group's subcommand,
    // cli is the group.
    const std::string path = commandPath(app);
    for (std::string_view name : command.options.withValue) {
        CLI::Option* option =
            app->add_option(std::string(name), r->values[std::string(name)], optionHelp(path, name));
        const auto& repeated = command.options.repeated;
        if (std::find(repeated.begin(), repeated.end(), name) != repeated.end())
            option->delimiter(',')->multi_option_policy(CLI::MultiOptionPolicy::Join);
    }
    for (std::string_view name : command.options.flags)
        app->add_flag(std::string(name), r->flags[std::string(name)], optionHelp(path, name));
    // The positional slot takes any number of arguments; the count is checked in runCommandLine,
    // which names the first extra argument.
    if (command.options.maxPositional > 0)
        app->add_option("arguments", r->positional, "the files and items the usage line names")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app->footer("usage: dlu310r-cli " + std::string(command.synopsis));
    registry().push_back(std::move(r));
}

namespace {
// A command of subcommands (fleet, flash, tuning) and its --help.
struct Group {
    CLI::App* app = nullptr;
    bool help = false;
};
std::vector<std::unique_ptr<Group>>& groups() {
    static std::vector<std::unique_ptr<Group>> all;
    return all;
}
}  // namespace

CLI::App& addCommandGroup(CLI::App& cli, std::string_view name, std::string_view summary,
                          const std::string& footer) {
    auto g = std::make_unique<Group>();
    g->app = cli.add_subcommand(std::string(name), std::string(summary));
    g->app->set_help_flag();
    g->app->add_flag("-h,--help", g->help, "this text");
    // None is required by the parser, so that "fleet --help" gets its help;
    // a group named alone is told which subcommands it has.
    g->app->require_subcommand(0, 1);
    // The footer ends the group's --help text.
    g->app->footer(footer);
    CLI::App* app = g->app;
    groups().push_back(std::move(g));
    // The group is returned so addCommand can add its subcommands under it.
    return *app;
}

int runCommandLine(CLI::App& cli, const std::vector<std::string>& args, const char* argv0) {
    if (std::optional<UsageProblem> problem = parseCommandLine(cli, args)) {
        // The subcommand the problem belongs to shows its usage.
        std::string_view command;
        // The last registered command that parsed is the one whose usage line is shown.
        for (const auto& r : registry())
            if (r->app->parsed()) command = r->command.name;
        // No command parsed and an unexpected word means the first word named no command:
        // "dlu310r-cli frob" gives "unknown command 'frob'" and the tool's help.
        if (command.empty() && problem->kind == UsageProblem::extraArgument) {
            std::fprintf(stderr, "dlu310r-cli: unknown command '%s'\n", problem->word.c_str());
            std::fprintf(stderr, "%s", cli.help().c_str());
            return kExitUsage;
        }
        return usageError(usageMessage(*problem), command);
    }
    for (const auto& g : groups()) {
        // Without a filter, get_subcommands lists only the subcommands that parsed; a group with
        // one of them parsed is left to the command loop below.
        if (!g->app->parsed() || !g->app->get_subcommands().empty()) continue;
        if (g->help) {
            std::printf("%s", g->app->help().c_str());
            return kExitOk;
        }
        std::string names;
        const CLI::App* group = g->app;
        // This filter accepts every subcommand, so all of the group's commands are listed, parsed
        // or not.
        for (const CLI::App* sub : group->get_subcommands([](const CLI::App*) { return true; }))
            names += (names.empty() ? "" : ", ") + sub->get_name();
        std::fprintf(stderr, "dlu310r-cli: '%s' needs one of its commands: %s\n",
                     g->app->get_name().c_str(), names.c_str());
        std::fprintf(stderr, "%s", g->app->help().c_str());
        return kExitUsage;
    }
    for (const auto& r : registry()) {
        if (!r->app->parsed()) continue;
        if (r->help) {
            std::printf("%s", r->app->help().c_str());
            return kExitOk;
        }
        // With maxPositional 2 and three arguments given, positional[2] is named as the unexpected
        // one.
        if (r->positional.size() > r->command.options.maxPositional)
            return usageError(usageMessage({UsageProblem::extraArgument,
                                            r->positional[r->command.options.maxPositional]}),
                              r->command.name);
        ParsedOptions options;
        for (const auto& [name, value] : r->values)
            if (r->app->count(name)) options.values[name] = value;
        for (const auto& [name, set] : r->flags)
            if (set) options.values[name] = "";
        options.positional = r->positional;
        // Texts load only once the line is valid, so usage errors and --help never need the
        // language file.
        loadTexts(argv0);
        return r->command.run(options);
    }
    // The line parsed without problems but named no command to run.
    std::fprintf(stderr, "%s", cli.help().c_str());
    return kExitUsage;
}

int usageError(const std::string& text, std::string_view command) {
    std::fprintf(stderr, "dlu310r-cli: %s\n", text.c_str());
    // Without a matching command, only the message is printed.
    if (const Command* c = findCommand(command))
        std::fprintf(stderr, "usage: dlu310r-cli %.*s\n", static_cast<int>(c->synopsis.size()),
                     c->synopsis.data());
    return kExitUsage;
}

void printMessage(const Message& m) {
    // The application's text sends the user to its Setup menu; here the port
    // is named on the command line.
    if (m.textId == kTextCannotOpenPort) {
        std::fprintf(stderr, "dlu310r-cli: %s\n",
                     m.detail.empty() ? "the serial port cannot be opened" : m.detail.c_str());
        std::fprintf(stderr, "dlu310r-cli: give the programming cable's port with --port DEVICE\n");
        return;
    }
    std::fprintf(stderr, "dlu310r-cli: %s\n", display(messageText(m)).c_str());
}

std::filesystem::path programFolder(const char* argv0) {
    std::error_code ec;
    // On Linux, /proc/self/exe gives the executable's real path through symlinks; otherwise argv0
    // is made absolute against the current folder.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    return exe.parent_path();
}

void loadTexts(const char* argv0) {
    CTextTable& table = CTextTable::instance();
    table.setProgramDirectory(programFolder(argv0), xdgDataDirsFromEnvironment());
    // Without a language file the texts stay their text IDs; the jobs still run.
    if (loadStartupLanguage(table, "English").ok) table.installAsProgramTexts();
}

bool openDataFile(CRadioData& data, const std::string& path,
                  const std::optional<std::string>& passwordFile) {
    // The prompt lives on this stack frame; info uses it only during read().
    TerminalPasswordPrompt prompt(passwordFile);
    CFileInfo info(data, systemFileSystem());
    info.setPasswordPrompt(&prompt);
    info.setPath(path);
    switch (info.read()) {
        case kReadLoaded:
            if (!info.warning.empty()) printMessage(info.warning);
            // Loaded as the file holds it; the map is reported, not repaired.
            if (const MapReport report = checkChannelMap(data); !report.ok())
                std::fprintf(stderr, "%s", display(describeMapReport(report)).c_str());
            return true;
        case kReadCancelled:
            // A cancelled prompt with no stored problem prints nothing more here.
            if (!prompt.problem().empty())
                std::fprintf(stderr, "dlu310r-cli: %s\n", prompt.problem().c_str());
            return false;
        default:
            // A file that cannot be read at all is named with the system's
            // reason, not with the text that guesses at damage or a password.
            if (info.systemError == ENOENT) {
                std::fprintf(stderr, "dlu310r-cli: '%s' does not exist\n", path.c_str());
            } else if (info.systemError != 0) {
                std::fprintf(stderr, "dlu310r-cli: cannot read '%s': %s\n", path.c_str(),
                             systemErrorText(info.systemError).c_str());
            } else {
                printMessage(info.message);
            }
            return false;
    }
}

bool saveDataFile(CRadioData& data, const std::string& path, const std::string& password) {
    CFileInfo info(data, systemFileSystem());
    info.setPath(path);
    // An empty password leaves the written file without one.
    if (!password.empty()) info.setDataFilePassword(password);
    if (info.write()) return true;
    printMessage(info.message);
    return false;
}

}  // namespace dlu::cli

namespace dlu::cli {

std::string dataFilePasswordOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<uint8_t, kFileHeaderSize> header{};
    // A short read, a missing file or a header without a password all give empty.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) || !headerHasPassword(header))
        return {};
    // A password that does not unscramble also gives empty.
    return unscrambleFilePassword(std::span(header).subspan(kFilePasswordOffset, kFilePasswordSize))
        .value_or(std::string());
}

int runTool(int argc, char** argv) {
    CLI::App cli("dlu310r-cli: the programming application's file and radio jobs", "dlu310r-cli");
    // The parser is prepared before any flag or subcommand is added.
    prepareCommandLine(cli);
    bool help = false, version = false;
    cli.add_flag("-h,--help", help, "this text");
    cli.add_flag("--version", version, "the program's version");
    cli.footer(
        "'dlu310r-cli COMMAND --help' shows a command's options;"
        " 'dlu310r-cli --version' the program's version.");
    // The registration order here is the order --help lists the commands.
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
    // Help and version are handled only as the first word and before parsing; the bare word "help"
    // counts too.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::printf("%s", cli.help().c_str());
        return kExitOk;
    }
    if (args[0] == "--version") {
        std::printf("dlu310r-cli %.*s\n", static_cast<int>(kProgramVersion.size()),
                    kProgramVersion.data());
        return kExitOk;
    }
    // argv[0] is passed on so loadTexts can find the executable's folder.
    return runCommandLine(cli, args, argv[0]);
}

}  // namespace dlu::cli
