/*
 * Turns settings values to and from text and works out start-up choices. Identities are stored as
 * eight hex bytes and window placements as ten decimal integers, both joined by colons. Each
 * parser refuses a text as a whole, never in part, and parseLastModel then falls back to a zeroed
 * identity with two fields set. The file also picks the starting data folder, reads the desktop
 * command line and builds the window title and the transfer status line.
 */
#include "app/app_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

std::string formatIdentity(const Identity& id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X", id[0], id[1], id[2], id[3],
                  id[4], id[5], id[6], id[7]);
    return buf;
}

namespace {
// Splits on sep and keeps empty parts. getline drops a final empty part, so it is added back:
// "a:b:" gives "a", "b", "". An empty text gives no parts.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    if (!text.empty() && text.back() == sep) parts.push_back("");
    return parts;
}

// Accepts s only if strtol uses every character and the value lies within lo..hi. An overflowing
// value comes back clamped to the long range and so fails the range check.
bool parseInt(const std::string& s, int base, long lo, long hi, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, base);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

Identity parseLastModel(const std::optional<std::string>& text) {
    Identity id{};
    if (text) {
        auto parts = split(*text, ':');
        Identity parsed{};
        // Needs exactly eight parts of at most two hex digits each, so "1:2:3:4:5:6:7:8" parses
        // and a part of "100" does not; one bad part discards all eight.
        bool good = parts.size() == 8;
        for (size_t i = 0; good && i < 8; ++i) {
            int v = 0;
            good = parts[i].size() <= 2 && parseInt(parts[i], 16, 0, 255, v);
            parsed[i] = static_cast<uint8_t>(v);
        }
        if (good) id = parsed;
    }
    // These two fields are set after parsing, whether or not the text parsed, so formatting the
    // result and parsing it again gives the same identity.
    setIdField(id, kNoReadPasswordField, 1);
    setIdField(id, kNoOverwritePasswordField, 1);
    return id;
}

std::string formatPlacement(const WindowPlacement& p) {
    std::ostringstream out;
    out << p.flags << ':' << p.showState << ':' << p.minX << ':' << p.minY << ':' << p.maxX << ':' << p.maxY
        << ':' << p.left << ':' << p.top << ':' << p.right << ':' << p.bottom;
    return out.str();
}

std::optional<WindowPlacement> parsePlacement(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto parts = split(*text, ':');
    // Needs ten parts, each a decimal integer from -1000000 to 1000000, or the result is nothing
    // at all.
    if (parts.size() != 10) return std::nullopt;
    int v[10];
    for (int i = 0; i < 10; ++i)
        if (!parseInt(parts[i], 10, -1000000, 1000000, v[i])) return std::nullopt;
    return WindowPlacement{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

int showStateToStore(int currentShowState, int placementFlags) {
    // Only state 2 is changed: with flags 2 it is stored as 3, and with any other flags as 1.
    if (currentShowState != 2) return currentShowState;
    return placementFlags == 2 ? 3 : 1;
}

std::string defaultDataFolder(const std::string& documentsFolder, const std::string& homeFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The documents folder is used only when it names an existing folder; otherwise the home
    // folder is the base. The result always ends in the platform's separator.
    fs::path base = !documentsFolder.empty() && fs::is_directory(documentsFolder, ec) ? fs::path(documentsFolder)
                                                                                      : fs::path(homeFolder);
    fs::path folder = base / "TORVANE" / "DLU310R";
    // A folder that cannot be made is reported by the first save into it.
    fs::create_directories(folder, ec);
    std::string result = folder.string();
    if (result.empty() || result.back() != fs::path::preferred_separator) result += fs::path::preferred_separator;
    return result;
}

std::string startDataFolder(const std::optional<std::string>& lastFilePath,
                            const std::string& documentsFolder, const std::string& homeFolder) {
    std::error_code ec;
    // A stored path that is an existing folder is returned as stored. Anything else falls back to
    // the default folder, which is created if possible.
    if (lastFilePath && !lastFilePath->empty() && std::filesystem::is_directory(*lastFilePath, ec))
        return *lastFilePath;
    return defaultDataFolder(documentsFolder, homeFolder);
}

bool hasServiceArgument(const std::vector<std::string>& args) {
    // Index 0 is skipped as the program's own name; the word matches in any letter case, so "FIRM"
    // counts.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string word = args[i];
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        if (word == "firm") return true;
    }
    return false;
}

DesktopCommandLine parseDesktopCommandLine(const std::vector<std::string>& args) {
    DesktopCommandLine line;
    line.serviceFlag = hasServiceArgument(args);
    bool dashes = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Before "--", words are options or files; after it, every word is taken as the file, even
        // "firm" or one starting with "-".
        if (!dashes && word == "--") {
            dashes = true;
        } else if (!dashes && word == "--version") {
            line.version = true;
        } else if (!dashes && (word == "--help" || word == "-h")) {
            line.help = true;
        } else if (!dashes && word.size() > 1 && word[0] == '-') {
            if (line.error.empty()) line.error = "unknown option " + word;
        } else if (dashes || !hasServiceArgument({"", word})) {
            // A second file is an error, and the first file is kept.
            if (!line.file.empty()) {
                if (line.error.empty()) line.error = "only one data file can be opened: " + word;
            } else {
                line.file = word;
            }
        }
    }
    return line;
}

std::string desktopUsage() {
    return "Usage: dlu310r [firm] [FILE.dat]\n"
           "       dlu310r --version | --help\n"
           "\n"
           "The dealer programming application for the LM-4402 and LM-5502 radios.\n"
           "\n"
           "  FILE.dat     open this data file at start (its password is asked for when the\n"
           "               file carries one)\n"
           "  firm         show Tools > Load Firmware (any letter case)\n"
           "  --version    print the version and the folder of the language and help files,\n"
           "               then exit; needs no display\n"
           "  -h, --help   print this help and exit\n"
           "\n"
           "Environment:\n"
           "  DLU310R_PALETTE=dark   the Fusion style with a dark palette, for desktops that\n"
           "                         offer none\n"
           "\n"
           "The command-line tool dlu310r-cli reads, writes and edits data files without a\n"
           "window.\n";
}

std::string mainTitle(const CRadioData& data, const std::string& fileName) {
    std::string label = data.typeLabelText();
    // Parentheses are removed from the type label before it goes into the title.
    label.erase(std::remove_if(label.begin(), label.end(), [](char c) { return c == '(' || c == ')'; }),
                label.end());
    return fileName + "[*] - DLU-310R [" + data.modelTitleName() + "  : " + label + " " +
           data.bandKindText() + ": " + data.bandName() + "]";
}

std::string transferStatusText(int direction, const std::string& model, const std::string& serial,
                               const std::tm& when, bool stopped) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &when);
    // Direction 0 always gets its own text; a stopped transfer changes the text only for other
    // directions.
    const std::string what = stopped && direction != 0 ? tx(kOwnWriteStoppedStatus)
                                                       : tx(direction == 0 ? 10003045 : 10003046);
    std::string text = what + " " + stamp;
    // Model and serial are appended only when they are non-empty.
    if (!model.empty()) text += "   " + tx(10001034) + ": " + model;
    if (!serial.empty()) text += "   " + tx(10001036) + ": " + serial;
    return text;
}

}  // namespace dlu
