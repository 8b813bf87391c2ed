#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "cli/cli.h"
#include "i18n/display_text.h"
#include "i18n/language_choice.h"
#include "i18n/text_table.h"
#include "link/link_errors.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"
#include "system/data_dirs.h"

namespace dlu::cli {

namespace {

constexpr uint32_t kTextPasswordCaption = 10041006;
constexpr uint32_t kTextWrongPassword = 10041003;
constexpr int kPasswordTries = 3;

std::string display(const std::string& text) {
    return toDisplayUtf8(text);
}

std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Asks for the data file password on the terminal without echo (three
// tries, as the password dialog allows), or takes it from a file (one try).
class TerminalPasswordPrompt final : public DataFilePasswordPrompt {
  public:
    explicit TerminalPasswordPrompt(const std::optional<std::string>& passwordFile)
        : file_(passwordFile) {}

    Result askDataFilePassword(const std::string& expected) override {
        if (file_) {
            std::ifstream in(*file_, std::ios::binary);
            if (!in) {
                problem_ = "cannot read the password file '" + *file_ + "'";
                return kCancelled;
            }
            std::string text((std::istreambuf_iterator<char>(in)), {});
            if (firstLine(text) == expected) return kAccepted;
            wrongPassword();
            return kRefused;
        }
        int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
        if (tty < 0) {
            problem_ =
                "the file is protected by a data file password: give it with --password-file FILE";
            return kCancelled;
        }
        Result result = kRefused;
        for (int attempt = 0; attempt < kPasswordTries; ++attempt) {
            std::optional<std::string> entry = readHidden(tty);
            if (!entry) {
                result = kCancelled;
                break;
            }
            if (*entry == expected) {
                result = kAccepted;
                break;
            }
            wrongPassword();
        }
        ::close(tty);
        return result;
    }

    const std::string& problem() const { return problem_; }

  private:
    static void wrongPassword() {
        std::fprintf(stderr, "%s\n", display(tx(kTextWrongPassword)).c_str());
    }

    static std::optional<std::string> readHidden(int tty) {
        return readTerminalLine(tty, display(tx(kTextPasswordCaption)) + ": ", true);
    }

    std::optional<std::string> file_;
    std::string problem_;
};

std::filesystem::path programFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    return exe.parent_path();
}

}  // namespace

std::optional<std::string> readTerminalLine(int tty, const std::string& prompt, bool hidden) {
    (void)!::write(tty, prompt.data(), prompt.size());
    termios saved{};
    const bool quietTerminal = hidden && ::tcgetattr(tty, &saved) == 0;
    if (quietTerminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    std::string line;
    bool ended = false;
    char c;
    while (::read(tty, &c, 1) == 1) {
        if (c == '\n') {
            ended = true;
            break;
        }
        if (line.size() < 64) line += c;
    }
    if (quietTerminal) {
        ::tcsetattr(tty, TCSAFLUSH, &saved);
        (void)!::write(tty, "\n", 1);  // the Enter the user typed was not echoed
    }
    if (!ended) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<int> parseModelRow(const std::string& text) {
    int row = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), row);
    if (ec != std::errc() || end != text.data() + text.size() || row < 0 || row >= modelCount())
        return std::nullopt;
    return row;
}

std::string modelRowUsage() {
    return "--model takes a row from 0 to " + std::to_string(modelCount() - 1) +
           " (see 'dlu310r-cli models')";
}

std::optional<std::string> ParsedOptions::value(std::string_view name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

ParsedOptions parseOptions(Args args, const OptionSpec& accepted) {
    ParsedOptions parsed;
    auto known = [](const std::vector<std::string_view>& names, std::string_view n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    bool onlyPositional = false;
    for (size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        const std::string& a = args[i];
        if (onlyPositional || a.empty() || a[0] != '-' || a == "-") {
            parsed.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyPositional = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            parsed.help = true;
            continue;
        }
        std::string name = a;
        std::optional<std::string> inlineValue;
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            inlineValue = a.substr(eq + 1);
        }
        if (known(accepted.flags, name) && !inlineValue) {
            parsed.values[name] = "";
        } else if (known(accepted.withValue, name)) {
            if (inlineValue) {
                parsed.values[name] = *inlineValue;
            } else if (i + 1 < args.size()) {
                parsed.values[name] = args[++i];
            } else {
                parsed.error = "option '" + name + "' needs a value";
            }
        } else {
            parsed.error = "unknown option '" + a + "'";
        }
    }
    if (parsed.error.empty() && parsed.positional.size() > accepted.maxPositional)
        parsed.error = "unexpected argument '" + parsed.positional[accepted.maxPositional] + "'";
    return parsed;
}

void printCommandHelp(std::string_view command) {
    for (const Command& c : commands()) {
        if (c.name != command) continue;
        std::printf("usage: dlu310r-cli %.*s\n  %.*s\n", static_cast<int>(c.synopsis.size()),
                    c.synopsis.data(), static_cast<int>(c.summary.size()), c.summary.data());
    }
}

int usageError(const std::string& text, std::string_view command) {
    std::fprintf(stderr, "dlu310r-cli: %s\n", text.c_str());
    for (const Command& c : commands())
        if (c.name == command)
            std::fprintf(stderr, "usage: dlu310r-cli %.*s\n", static_cast<int>(c.synopsis.size()),
                         c.synopsis.data());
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

void loadTexts(const char* argv0) {
    CTextTable& table = CTextTable::instance();
    table.setProgramDirectory(programFolder(argv0), xdgDataDirsFromEnvironment());
    // Without a language file the texts stay their text IDs; the jobs still run.
    if (loadStartupLanguage(table, "English").ok) table.installAsProgramTexts();
}

bool openDataFile(CRadioData& data, const std::string& path,
                  const std::optional<std::string>& passwordFile) {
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
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) || !headerHasPassword(header))
        return {};
    return unscrambleFilePassword(std::span(header).subspan(kFilePasswordOffset, kFilePasswordSize))
        .value_or(std::string());
}

}  // namespace dlu::cli
