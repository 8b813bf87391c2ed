/*
 * Turns the simulator's command line into SimOptions and builds the radio's starting 8192-byte
 * memory from those options. parseOptions has describe register every option on a CLI::App bound
 * to a RawOptions, then passes the collected strings to applyValue, the baud splitter and
 * parseFault, which check ranges and lengths and fill SimOptions and its radio settings.
 * buildMemory runs after a successful parse. It takes the memory from an image file, the
 * demonstration codeplug or a model row's default image, then writes identity, passwords, recovery
 * number and message code over it. helpText and usageText build their own App through describe, so
 * the help always lists exactly the options the parser accepts.
 */
#include "radiosim/sim_options.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "app/data_file.h"
#include "app/demo_image.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "radiosim/radio_sim_detail.h"
#include "system/command_line.h"

namespace dlu::sim {

namespace {

// The only rates parseBaud accepts, both for --baud and for the no-answer-at fault.
constexpr int kStandardBauds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Base 0 lets strtol read decimal, 0x hex and leading-zero octal, so "0x1F" gives 31 and "010"
// gives 8. Empty text, trailing characters such as "12k" and values outside low..high all fail.
// out is written only on success.
bool parseInt(const std::string& text, long low, long high, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

// The range check runs before the table lookup. Any spelling strtol reads counts, so "0x2580" is
// accepted as 9600.
bool parseBaud(const std::string& text, int& baud) {
    long v = 0;
    if (!parseInt(text, 1, 1000000, v)) return false;
    if (std::find(std::begin(kStandardBauds), std::end(kStandardBauds), v) ==
        std::end(kStandardBauds))
        return false;
    baud = static_cast<int>(v);
    return true;
}

// Splits at the first '=' into name and value. The flag faults must come without '=', so
// "refuse-password=1" falls through to the unknown-fault error. A fault given again adds another
// member to the set-valued faults, while single-valued ones (slow, garbage, short-garbage,
// wrong-speed, hang-up, close-after) keep the last value. error is written only when false is
// returned.
bool parseFault(const std::string& text, Faults& f, std::string& error) {
    const auto eq = text.find('=');
    const std::string name = text.substr(0, eq);
    // Without '=' the value is empty, so a fault that needs a value fails in parseInt and reports
    // got "".
    const std::string value = eq == std::string::npos ? std::string() : text.substr(eq + 1);
    long n = 0;
    if (name == "refuse-password" && eq == std::string::npos) {
        f.refusePasswords = true;
        return true;
    }
    if (name == "bad-serial-checksum" && eq == std::string::npos) {
        f.badSerialChecksum = true;
        return true;
    }
    if (name == "no-answer-at") {
        int baud = 0;
        if (!parseBaud(value, baud)) {
            error = "--fault no-answer-at needs a standard baud rate, got \"" + value + "\"";
            return false;
        }
        f.silentBauds.insert(baud);
        return true;
    }
    if (name == "empty-block" || name == "corrupt-byte") {
        // The upper bound is the last memory address, so the address is always a valid index into
        // the 8192-byte memory.
        if (!parseInt(value, 0, kMemorySize - 1, n)) {
            error = "--fault " + name + " needs a memory address (0 to 0x1FFF), got \"" + value +
                    "\"";
            return false;
        }
        (name == "empty-block" ? f.emptyAddresses : f.corruptAddresses).insert(static_cast<int>(n));
        return true;
    }
    if (name == "slow") {
        if (!parseInt(value, 0, 600000, n)) {
            error = "--fault slow needs milliseconds (0 to 600000), got \"" + value + "\"";
            return false;
        }
        f.slowMs = static_cast<int>(n);
        return true;
    }
    if (name == "garbage" || name == "short-garbage" || name == "wrong-speed" ||
        name == "hang-up") {
        if (!parseInt(value, 1, 1000000, n)) {
            error = "--fault " + name + " needs a reply count from 1, got \"" + value + "\"";
            return false;
        }
        (name == "garbage"         ? f.garbageFrom
         : name == "short-garbage" ? f.shortGarbageFrom
         : name == "wrong-speed"   ? f.wrongSpeedFrom
                                   : f.hangUpAt) = static_cast<int>(n);
        return true;
    }
    if (name == "refuse-record" || name == "drop-record" || name == "reset-at-record") {
        if (!parseInt(value, 1, 1000000, n)) {
            error = "--fault " + name + " needs a flash record count from 1, got \"" + value + "\"";
            return false;
        }
        (name == "refuse-record" ? f.refusedRecords
         : name == "drop-record" ? f.droppedRecords
                                 : f.resetRecords)
            .insert(static_cast<int>(n));
        return true;
    }
    if (name == "drop-reply" || name == "bad-block" || name == "drop-read" ||
        name == "close-after" || name == "broken-entry") {
        if (!parseInt(value, 1, 1000000, n)) {
            error = "--fault " + name + " needs a count from 1, got \"" + value + "\"";
            return false;
        }
        // close-after holds a single count, unlike the four set-valued faults beside it.
        if (name == "drop-reply")
            f.dropFrames.insert(static_cast<int>(n));
        else if (name == "bad-block")
            f.badBlocks.insert(static_cast<int>(n));
        else if (name == "drop-read")
            f.droppedReads.insert(static_cast<int>(n));
        else if (name == "broken-entry")
            f.brokenEntries.insert(static_cast<int>(n));
        else
            f.closeAfter = static_cast<int>(n);
        return true;
    }
    // Reached for unknown names and for flag faults written with a value; the whole text,
    // including any "=value", is quoted.
    error = "unknown fault \"" + text + "\" (see --help)";
    return false;
}

// Returns -1 for anything that is not a hex digit; buildMemory treats that as a bad --identity.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Copies the bytes fixedText makes for text at the given width into memory from address on.
// Nothing here checks bounds, so the caller must pick an address with room for them.
void putText(Memory& m, int address, const std::string& text, size_t length) {
    std::vector<uint8_t> bytes = fixedText(text, length);
    std::copy(bytes.begin(), bytes.end(), m.begin() + address);
}

// Used as the App description, so it heads the --help output; kFaultsAndExit below becomes its
// footer.
constexpr const char* kAbout =
    R"(dlu310r-radiosim: a simulated LM-4402 / LM-5502 radio on a pseudo-terminal

The simulator opens a pseudo-terminal, prints the path of its serial device
(for example /dev/pts/7) as the first line on standard output, and then acts
as a radio attached to that port through a programming cable. Point the
programming application (or dlu310r-cli) at that device. It runs until it is
stopped with Ctrl+C or SIGTERM, then writes --dump if asked and exits.

What the radio does:
  - It listens for a mode name ("PROGRAM", "TUNING ", "FLASH  ") only at its
    own speed (--baud). At other speeds it hears noise and gives no answer.
    Program mode then works at 19200 baud, tuning mode at 9600, flash at 38400.
  - Identification: answers 0x02 with 40 bytes (its identity from memory
    0x1F80..0x1F8F, a fixed 12-byte key whose sum enters the mask), takes the
    clock byte and the ACK, and masks every byte from then on.
  - Program mode: memory read (0x52) and write (0x57) on its 8192-byte memory,
    version (0x50), checksum (0x8C), serial block ("URK"), 32-bit value (0x7D),
    read and overwrite password checks (0x04, 0x03), message code (0x2D) and
    the end command (0x45).
  - Passwords: while the radio has a read password, reads are refused (reply
    without 0x57) until the password is given, except the embedded message
    0x1D40..0x1D7F, the message code 0x1DC0..0x1DC5 and the recovery number
    0x1FA0..0x1FA7. While it has an overwrite password, writes get NAK until it
    is given, except writes of 0xFF into the password fields and a one-byte
    write at 0x1F86 that sets both no-password bits (the recovery reset). The
    message lines 0x1D80..0x1DBF and the code 0x1DC0..0x1DC5 take writes only
    once the message code was proved with 0x2D, when one is set.
    A password counts as set when its flag bit in 0x1F86 is clear and its
    first byte is not 0xFF.
  - Tuning mode: test and alignment commands with plausible replies from a
    351-byte adjustment table (point values, live values, automatic
    adjustment and measurement, about 1 s each); 0x7D gives the selected
    point's value while a point of the first two items is selected, else
    --voltage; memory reads work here without a password.
  - Flash mode: flash version (0x90), the loader commands 0x15, 0x14, 0x01,
    0x09, 0x23, 0x13, 0x93 (restart: the radio drops the link), the region
    check 0x07, the voice language query 0x08 and flash record frames (0x10,
    0x03), each answered as the loader expects. Records are stored in a
    1 MB flash memory, erased (0xFF) at start (--dump-flash); a record
    outside it, or one sent before begin writing (0x15, 0x14), gets NAK.
    0x93 restarts the radio (it drops the link and listens again). A radio
    with flash version 1.09 or later restarts after 0x09.
  - Bytes at a speed other than the mode's drop the radio back to listening.
)";

constexpr const char* kFaultsAndExit = R"(Faults (--fault F, may be given several times):
  no-answer-at=BAUD  the radio hears nothing and sends nothing while the
                     line runs at BAUD. With BAUD 19200 the radio still
                     answers "PROGRAM" but never sends the second byte at
                     19200, so program mode is not entered
  drop-reply=N       memory frame N gets no answer at all
  bad-block=N        read request N is answered 0x15, address, length,
                     0xFF instead of a 0x57 block
  drop-read=N        read request N gets no answer at all (the radio
                     missed it and waits for the next request)
  empty-block=ADDR   every read request that covers memory address ADDR
                     (0 to 0x1FFF, decimal or 0x hex) is answered like
                     bad-block: a region the radio will not reveal
  garbage=N          from reply N on (every reply the radio sends in
                     program, tuning or flash mode counts, from 1), each
                     reply is noise of its own length
  short-garbage=N    from reply N on, each reply is one byte of noise
  wrong-speed=N      from reply N on, each reply goes at another line speed
                     than the mode's, so the program hears nothing of it
  hang-up=N          the line closes instead of reply N
  corrupt-byte=ADDR  a write frame that covers memory address ADDR is
                     acknowledged, but the byte at ADDR is stored
                     inverted: a failing memory cell
  broken-entry=N     mode entry N (every mode name the radio answers,
                     counted from 1) is broken off: "PROGRAM" gets its
                     first byte but not the second one at 19200,
                     "FLASH  " one byte of two, "TUNING " nothing; the
                     radio stays idle, so the program's search goes on
  refuse-password    every password and message code is refused (NAK)
  bad-serial-checksum  the serial block ("URK") ends with a checksum
                     one more than the sum of its 32 bytes, so the
                     program must reject the block
  slow=MS            every reply starts MS milliseconds late (also
                     with --fast)
  refuse-record=N    flash record frame N (counted from 1 over the run)
                     is answered NAK and not stored
  drop-record=N      flash record frame N gets no answer and is not stored
  reset-at-record=N  the radio restarts at flash record frame N: nothing
                     stored, no answer, the link is dropped
  close-after=N      at memory frame N the radio drops the line: the
                     simulator closes the device, writes --dump and exits
                     with status 3
Memory frames are read requests (0x52) and write frames (0x57), counted
from 1 over the whole run in every mode; read requests are counted
separately for bad-block and drop-read.

Exit status: 0 after SIGTERM or SIGINT, 2 for a bad command line or file,
3 after close-after, 1 when the pseudo-terminal fails.)";

// The command line as CLI11 takes it apart; applyValue and the fault and
// speed readers give the values their meaning.
struct RawOptions {
    // describe creates an entry for every value option, given or not, so a key's presence says
    // nothing; parseOptions checks app.count before applying one.
    std::map<std::string, std::string> values;  // option name -> its value
    // Each entry is the text of one --baud, which may itself be a comma-separated list split in
    // parseOptions.
    std::vector<std::string> bauds;
    std::vector<std::string> faults;
    bool help = false;
    bool version = false;
    bool fast = false;
    bool listModels = false;
    bool demo = false;
};

// Binds every option to a field of raw. CLI11 keeps pointers into raw, so raw must outlive the
// parse. raw.values[name] makes the map entry before add_option stores its address; std::map
// insertions do not move existing elements, so earlier bindings stay valid.
void describe(CLI::App& app, RawOptions& raw) {
    prepareCommandLine(app);
    app.name("dlu310r-radiosim");
    app.description(kAbout);
    app.footer(kFaultsAndExit);
    // Registers an option whose value lands in raw.values under the option's own name, with
    // valueName shown in the help.
    auto value = [&](const std::string& name, const std::string& valueName,
                     const std::string& help) {
        app.add_option(name, raw.values[name], help)->type_name(valueName);
    };
    value("--model", "ROW",
          "memory starts as the default image of model row ROW\n"
          "(0..15, see --models); default 0");
    app.add_flag("--models", raw.listModels, "list the model rows and exit");
    app.add_flag("--demo", raw.demo,
                 "memory starts as the demonstration codeplug of the\n"
                 "programming application: an LM-4402H (M4) with four zones\n"
                 "of channels, tones, signaling and an embedded message");
    value("--image", "FILE",
          "memory starts as FILE: a raw 8192-byte image, or a\n"
          "data file (\".dat\") of the programming application\n"
          "(its data file password is not asked for)");
    // expected(1) with TakeAll makes each --baud take one word and keeps every occurrence, so
    // "--baud 4800 --baud 9600" and "--baud 4800,9600" give the same list.
    app.add_option("--baud", raw.bauds,
                   "speed(s) at which the radio hears a mode name;\n"
                   "default 9600 (standard rates 1200..115200)")
        ->type_name("B[,B...]")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    value("--link", "PATH",
          "also make PATH a symbolic link to the device\n"
          "(replaced if it exists, removed at exit)");
    app.add_flag("--fast", raw.fast,
                 "no line pacing and no working time: replies go out at\n"
                 "once. Without it every byte takes 11 bit times at the\n"
                 "line speed (8 data bits, 2 stop bits) both ways, and the\n"
                 "radio acts only once a whole command has arrived");
    value("--log", "FILE", "write every decoded frame, refusal and fault to FILE");
    value("--dump", "FILE", "write the radio's memory (8192 bytes) to FILE at exit");
    value("--dump-flash", "FILE", "write the radio's flash memory (1 MB) to FILE at exit");
    value("--dump-state", "FILE",
          "write the test and tuning state to FILE at exit: the\n"
          "transmitter, the times the link ended while keyed, the\n"
          "last test settings, the selected point and the\n"
          "adjustment table, one \"key value\" line each");
    value("--identity", "TEXT",
          "16 hex digits: the 8 identity bytes at 0x1F80; or 5\n"
          "characters: the model code only (e.g. E4076)");
    value("--read-password", "PW", "give the radio read password PW (up to 6 characters)");
    value("--overwrite-password", "PW", "the same for the overwrite password");
    value("--recovery", "NUMBER", "store the 8-character recovery number at 0x1FA0");
    value("--message-code", "CODE", "store a message code (up to 6 characters) at 0x1DC0");
    value("--firmware-version", "TEXT",
          "firmware version text the radio reports, default\n"
          "V2.08.05 (10 bytes max); firmware V1.05.00 and older\n"
          "has no checksum command and gives no answer to 0x8C");
    value("--flash-version", "TEXT", "flash version text, default V1.05.00");
    value("--voice-language", "N", "voice language entry (1..8) the radio reports, default 1");
    value("--serial", "TEXT", "serial number in the serial block (16 characters max)");
    value("--model-name", "TEXT", "model name in the serial block (default: from identity)");
    value("--name-suffix", "TEXT", "model-name suffix in the serial block (default none)");
    value("--checksum", "N",
          "checksum reply (0..0xFFFF); default the 16-bit sum of\n"
          "the memory bytes");
    value("--voltage", "N", "value of the 0x7D reply (default 600)");
    // Like --baud, each --fault takes one word and every occurrence is kept, so parseFault sees
    // them in command-line order.
    app.add_option("--fault", raw.faults, "make the radio misbehave (see Faults below)")
        ->type_name("F")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("-h,--help", raw.help, "this text");
    app.add_flag("--version", raw.version, "the program's version");
}

// For an unknown option only the part before '=' is quoted, so "--speed=3" reports "--speed". Any
// other problem returns its word unchanged as the message.
std::string usageMessage(const UsageProblem& problem) {
    switch (problem.kind) {
        case UsageProblem::unknownOption:
            return "unknown option \"" + problem.word.substr(0, problem.word.find('=')) +
                   "\" (see --help)";
        case UsageProblem::missingValue:
            return problem.word + " needs a value";
        case UsageProblem::extraArgument:
            return "unexpected argument \"" + problem.word + "\" (see --help)";
        case UsageProblem::other:
            break;
    }
    return problem.word;
}

// One option with a value, as given (the last time, for an option given twice).
bool applyValue(const std::string& name, const std::string& value, SimOptions& o,
                std::string& error) {
    // Names not matched below fall through and return true; only names registered through describe
    // reach this function. The --model bound follows the model catalogue, so with 16 rows it is
    // 0..15.
    long n = 0;
    if (name == "--model") {
        if (!parseInt(value, 0, dlu::modelCount() - 1, n)) {
            error = "--model needs a row from 0 to " + std::to_string(dlu::modelCount() - 1);
            return false;
        }
        o.modelRow = static_cast<int>(n);
    } else if (name == "--image") {
        o.imagePath = value;
    } else if (name == "--link") {
        o.linkPath = value;
    } else if (name == "--log") {
        o.logPath = value;
    } else if (name == "--dump") {
        o.dumpPath = value;
    } else if (name == "--dump-flash") {
        o.flashDumpPath = value;
    } else if (name == "--dump-state") {
        o.stateDumpPath = value;
    } else if (name == "--identity") {
        o.identity = value;
    } else if (name == "--read-password" || name == "--overwrite-password" ||
               name == "--message-code") {
        // A 0xFF byte is rejected because a first byte of 0xFF counts as no password. An empty
        // value passes here, but buildMemory then leaves memory untouched.
        if (value.size() > 6 || value.find('\xFF') != std::string::npos) {
            error = name + " takes at most 6 characters";
            return false;
        }
        (name == "--read-password"        ? o.readPassword
         : name == "--overwrite-password" ? o.overwritePassword
                                          : o.messageCode) = value;
    } else if (name == "--recovery") {
        // Unlike the passwords, the recovery number must fill its 8-character field exactly.
        if (value.size() != 8) {
            error = "--recovery takes exactly 8 characters";
            return false;
        }
        o.recoveryNumber = value;
    } else if (name == "--firmware-version") {
        if (value.size() > 10) {
            error = "--firmware-version takes at most 10 characters";
            return false;
        }
        o.radio.version = value;
    } else if (name == "--flash-version") {
        if (value.size() > 10) {
            error = "--flash-version takes at most 10 characters";
            return false;
        }
        o.radio.flashVersion = value;
    } else if (name == "--serial") {
        if (value.size() > 16) {
            error = "--serial takes at most 16 characters";
            return false;
        }
        o.radio.serial = value;
    } else if (name == "--model-name") {
        if (value.size() > 12) {
            error = "--model-name takes at most 12 characters";
            return false;
        }
        o.radio.modelName = value;
    } else if (name == "--name-suffix") {
        if (value.size() > 4) {
            error = "--name-suffix takes at most 4 characters";
            return false;
        }
        o.radio.nameSuffix = value;
    } else if (name == "--checksum") {
        // parseInt keeps the checksum within 16 bits, in any base, for example "0x1234".
        if (!parseInt(value, 0, 0xFFFF, n)) {
            error = "--checksum needs a number from 0 to 0xFFFF";
            return false;
        }
        o.radio.checksum = static_cast<int>(n);
    } else if (name == "--voice-language") {
        if (!parseInt(value, 1, 8, n)) {
            error = "--voice-language needs an entry number from 1 to 8";
            return false;
        }
        o.radio.voiceLanguage = static_cast<int>(n);
    } else if (name == "--voltage") {
        // The bound keeps the value within what a long holds on every platform before the cast to
        // uint32_t, so only 0..0x7FFFFFFF can be given.
        if (!parseInt(value, 0, 0x7FFFFFFF, n)) {
            error = "--voltage needs a non-negative number";
            return false;
        }
        o.radio.voltage = static_cast<uint32_t>(n);
    }
    return true;
}

}  // namespace

// Runs in a fixed order: the CLI11 parse, then the flags, the --demo conflict check, the value
// options, --baud and finally --fault. It stops at the first problem with error set, and o may
// already be partly filled by then. Value options are applied in the map's name order, which is
// harmless because each sets its own field.
bool parseOptions(int argc, const char* const* argv, SimOptions& o, std::string& error) {
    CLI::App app;
    RawOptions raw;
    describe(app, raw);
    if (std::optional<UsageProblem> problem =
            parseCommandLine(app, std::vector<std::string>(argv + 1, argv + argc))) {
        error = usageMessage(*problem);
        return false;
    }
    o.help = raw.help;
    o.version = raw.version;
    o.fast = raw.fast;
    o.listModels = raw.listModels;
    o.demo = raw.demo;
    // app.count is needed here because raw.values holds an empty entry for --image and --model
    // even when they were not given.
    if (o.demo && (app.count("--image") || app.count("--model"))) {
        error = "--demo makes its own memory: it takes neither --image nor --model";
        return false;
    }
    for (const auto& [name, value] : raw.values)
        if (app.count(name) && !applyValue(name, value, o, error)) return false;
    // A given --baud replaces the default idle speeds instead of adding to them; without --baud
    // the defaults in o stay.
    if (!raw.bauds.empty()) o.radio.idleBauds.clear();
    for (const std::string& value : raw.bauds) {
        size_t start = 0;
        // Using <= lets an empty last piece through to parseBaud, so "9600," and "4800,,9600"
        // fail. "4800,9600" yields "4800", then "9600", then stops at the missing comma.
        while (start <= value.size()) {
            size_t comma = value.find(',', start);
            std::string one =
                value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            int baud = 0;
            if (!parseBaud(one, baud)) {
                error = "--baud needs standard baud rates such as 9600 or 4800,9600, got \"" +
                        value + "\"";
                return false;
            }
            o.radio.idleBauds.push_back(baud);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    for (const std::string& fault : raw.faults)
        if (!parseFault(fault, o.radio.faults, error)) return false;
    return true;
}

// memory must already hold kMemorySize bytes. The start image comes from --image, else --demo,
// else the model row; parseOptions already refuses --demo together with --image or --model. The
// identity, passwords, recovery number and message code are then written over whichever image was
// chosen.
bool buildMemory(const SimOptions& o, Memory& memory, std::string& error) {
    if (!o.imagePath.empty()) {
        std::ifstream in(o.imagePath, std::ios::binary);
        if (!in) {
            error = "cannot open image file \"" + o.imagePath + "\"";
            return false;
        }
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        // A file of exactly 8192 bytes is copied raw. A data file must have both the right size
        // and the identifier in its header, and its body after the header is unpacked into memory.
        // Any other file is refused.
        if (file.size() == static_cast<size_t>(kMemorySize)) {
            std::copy(file.begin(), file.end(), memory.begin());
        } else if (file.size() == static_cast<size_t>(dlu::kDataFileSize) &&
                   dlu::headerHasIdentifier(file, dlu::kDataFileId)) {
            dlu::unpackBody(file.subspan(dlu::kFileHeaderSize), memory);
        } else {
            error = "\"" + o.imagePath +
                    "\" is neither a raw radio image (8192 bytes) nor a data file (" +
                    std::to_string(dlu::kDataFileSize) + " bytes beginning with \"DLU310R\")";
            return false;
        }
    } else if (o.demo) {
        dlu::CRadioData data;
        // On failure buildDemoImage's own message is kept and prefixed.
        if (!dlu::buildDemoImage(data, error)) {
            error = "the demonstration codeplug was refused: " + error;
            return false;
        }
        std::copy(data.image().begin(), data.image().end(), memory.begin());
    } else {
        dlu::CRadioData data;
        if (!data.newImage(dlu::modelEntry(o.modelRow).identity(), 1, false)) {
            error = "no default image for model row " + std::to_string(o.modelRow);
            return false;
        }
        std::copy(data.image().begin(), data.image().end(), memory.begin());
    }

    if (!o.identity.empty()) {
        // Sixteen hex digits become 8 bytes from kIdentityAddress on, two digits per byte: "1F"
        // gives hi 1 and lo 15, that is 31. A bad digit can stop the loop partway, after earlier
        // bytes are already written.
        if (o.identity.size() == 16) {
            for (int i = 0; i < 8; ++i) {
                int hi = hexDigit(o.identity[2 * i]), lo = hexDigit(o.identity[2 * i + 1]);
                if (hi < 0 || lo < 0) {
                    error = "--identity needs 16 hex digits or a 5-character model code";
                    return false;
                }
                memory[kIdentityAddress + i] = static_cast<uint8_t>(hi * 16 + lo);
            }
        } else if (o.identity.size() == 5) {
            // Five characters are copied unchanged as the model code into the first 5 identity
            // bytes; the other 3 keep the image's values.
            std::copy(o.identity.begin(), o.identity.end(), memory.begin() + kIdentityAddress);
        } else {
            error = "--identity needs 16 hex digits or a 5-character model code";
            return false;
        }
    }
    // A password given on the command line is the radio's, and its flag bit
    // says the radio has one.
    if (!o.readPassword.empty()) {
        putText(memory, kReadPasswordAddress, o.readPassword, 6);
        // Only the no-read-password bit is cleared; the other bits of the flags byte keep their
        // value from the image.
        memory[kPasswordFlagsAddress] &= static_cast<uint8_t>(~kNoReadPasswordBit);
    }
    if (!o.overwritePassword.empty()) {
        putText(memory, kOverwritePasswordAddress, o.overwritePassword, 6);
        memory[kPasswordFlagsAddress] &= static_cast<uint8_t>(~kNoOverwritePasswordBit);
    }
    if (!o.recoveryNumber.empty()) {
        putText(memory, kRecoveryNumberAddress, o.recoveryNumber, 8);
        memory[0x0050] = 0;
    }
    // The message code is only stored; unlike the passwords, no flag bit is changed for it.
    if (!o.messageCode.empty()) putText(memory, kMessageCodeAddress, o.messageCode, 6);
    return true;
}

// Builds a throwaway App and RawOptions just to format the help, so the text always matches the
// parser's options.
std::string helpText() {
    CLI::App app;
    RawOptions raw;
    describe(app, raw);
    return app.help();
}

std::string usageText() {
    CLI::App app;
    RawOptions raw;
    describe(app, raw);
    // Returns only the usage line, without the description, option list or footer.
    return CLI::Formatter().make_usage(&app, app.get_name());
}

}  // namespace dlu::sim
