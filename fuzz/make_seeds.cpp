// Writes the seed corpus of every fuzz target with the program's own code:
// data files as the program saves them, an export file, the English
// language file, settings values as the program stores them, and radio
// sessions recorded against the simulated radio.
//
//   make_seeds CORPUS_DIR

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/app_settings.h"
#include "app/data_file.h"
#include "app/security_lock.h"
#include "exchange/channel_csv.h"
#include "exchange/channel_exchange.h"
#include "fuzz_support.h"
#include "model/channels.h"
#include "link_session.h"
#include "radiosim/radio_sim.h"
#include "radiosim/sim_options.h"

namespace {

using namespace dlu;
namespace fs = std::filesystem;

// Creates the folder as needed and writes the bytes exactly as given, replacing any earlier file
// of that name.
void put(const fs::path& dir, const std::string& name, std::string_view bytes) {
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Copies each byte into a char, so binary file contents pass through put unchanged.
std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// For each of the two model rows, saves the default image twice in memory, first without and then
// with a data file password, and copies both files out under names that carry the row number.
void dataFiles(const fs::path& dir) {
    for (int row : {fuzz::kSmallModelRow, fuzz::kLargeModelRow}) {
        CRadioData image = fuzz::defaultImage(row);
        fuzz::MemoryFileSystem files;
        CFileInfo info(image, files);
        // The key choice is pinned to a constant, so the saved bytes come out the same on every
        // run.
        info.chooseKey = [] { return uint8_t{42}; };
        FUZZ_CHECK(info.saveAs("/plain.dat"));
        FUZZ_CHECK(info.setDataFilePassword("123456"));
        FUZZ_CHECK(info.saveAs("/stamped.dat"));
        std::array<uint8_t, kTuningDataSize> tuning;
        // Byte i holds the low eight bits of i.
        for (size_t i = 0; i < tuning.size(); ++i) tuning[i] = static_cast<uint8_t>(i);
        info.setPath("/tuning.tun");
        FUZZ_CHECK(info.writeTuningData(tuning));
        const std::string suffix = "_row" + std::to_string(row);
        put(dir, "plain" + suffix + ".dat", text(files.files["/plain.dat"]));
        put(dir, "stamped" + suffix + ".dat", text(files.files["/stamped.dat"]));
        // Only one tuning seed is written, into the tuning_file folder beside this one.
        if (row == fuzz::kSmallModelRow)
            put(dir.parent_path() / "tuning_file", "tuning.tun", text(files.files["/tuning.tun"]));
    }
}

// Puts the same three channels into zones 0 and 1 of each default image, exports them to an
// in-memory file and writes that file out; the small row's channels also become the CSV seeds.
void exchangeFiles(const fs::path& dir) {
    for (int row : {fuzz::kSmallModelRow, fuzz::kLargeModelRow}) {
        fuzz::MemoryTextFiles files;
        CRadioData image = fuzz::defaultImage(row);
        // A few channels, with and without tones, in two zones.
        const char* rows[][4] = {{"154.45000", "154.45000", "88.5", "88.5"},
                                 {"155.10000", "159.90000", "", "D023N"},
                                 {"146.52000", "", "", ""}};
        for (int z = 0; z < 2; ++z)
            for (int k = 0; k < 3; ++k) {
                const auto& r = rows[k];
                setChannelItemText(image, kItemRxFrequency, z, k, r[0]);
                // An empty column leaves that item as the default image had it; the third row sets
                // only the receive frequency.
                if (*r[1]) setChannelItemText(image, kItemTxFrequency, z, k, r[1]);
                if (*r[2]) setChannelItemText(image, kItemRxTone, z, k, r[2]);
                if (*r[3]) setChannelItemText(image, kItemTxTone, z, k, r[3]);
            }
        FUZZ_CHECK(exportChannels(image, "/out.itm", "English", files).ok);
        std::string file = files.files["/out.itm"];
        // The target picks the model by the parity of the length.
        if (file.size() % 2 != (row == fuzz::kLargeModelRow ? 1u : 0u)) file += "\r\n";
        put(dir, "export_row" + std::to_string(row) + ".itm", file);
        if (row == fuzz::kSmallModelRow) {
            // The same channels as a CSV channel list, and as a spreadsheet
            // with a decimal comma saves them.
            const std::string csv = channelCsvText(image);
            put(dir.parent_path() / "csv_file", "channels.csv", csv);
            // The CSV text with three bytes put in front and every comma turned into a semicolon,
            // including commas inside fields.
            std::string semicolons = "\xEF\xBB\xBF" + csv;
            for (char& c : semicolons)
                if (c == ',') c = ';';
            put(dir.parent_path() / "csv_file", "channels_semicolon.csv", semicolons);
        }
    }
    // Fleet plans: counted IDs with a message line, and a semicolon plan.
    put(dir.parent_path() / "csv_file", "plan.csv",
        "4608,message-line-1\r\n1001,\"Unit 1\"\r\n+1,+1\r\n+1,+1\r\n");
    put(dir.parent_path() / "csv_file", "plan_semicolon.csv", "4608;4609\n12;100\n12;+5\n");
}

void languageFiles(const fs::path& dir) {
    // Reads the shipped English file whole; an empty result, whether the file is missing or
    // unreadable, stops the run.
    std::ifstream in(fs::path(fuzz::dataDir()) / "dlu310r_en.lng", std::ios::binary);
    const std::string english((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FUZZ_CHECK(!english.empty());
    put(dir, "english.lng", english);
    // The first entries only: a file that ends early.
    size_t cut = 0;
    // Each pass moves cut to the next line end found after the previous position. After 40 passes
    // cut sits on the 40th line end, and the kept text stops just before it. A file with fewer
    // line ends leaves cut at npos, so the whole file is kept.
    for (int line = 0; line < 40 && cut != std::string::npos; ++line) cut = english.find('\n', cut + 1);
    put(dir, "truncated.lng", english.substr(0, cut));
}

void settingsValues(const fs::path& dir) {
    WindowPlacement p;
    p.flags = 2;
    p.showState = 1;
    p.left = 10;
    p.top = 20;
    p.right = 810;
    p.bottom = 620;
    const std::string protect = ProtectRecord::make(true, "123456", 1).format();
    const std::string values[] = {formatIdentity(fuzz::defaultImage(fuzz::kLargeModelRow).identity()),
                                  formatPlacement(p), protect, "/dev/ttyUSB0", "English"};
    std::string joined;
    // A NUL goes after each value and the last NUL is dropped, matching the order and separators
    // the settings target reads.
    for (const std::string& v : values) joined += v + std::string(1, '\0');
    joined.pop_back();
    put(dir, "stored.txt", joined);
    put(dir, "empty.txt", "");
}

// A session against the simulated radio, recorded as the link target reads it.
void recordSession(const fs::path& dir, const std::string& name, uint8_t selector,
                   const sim::SimOptions& options) {
    // Builds the simulated radio's memory from the options; options that fail to build stop the
    // run.
    sim::Memory memory{};
    std::string error;
    FUZZ_CHECK(sim::buildMemory(options, memory, error));
    sim::CRadioSim radio(options.radio, memory);
    std::string record(1, static_cast<char>(selector));
    // Feeds every written byte to the simulated radio at the line speed in force and returns
    // whatever output it has queued. Each answer is also appended to the record as a little-endian
    // 16-bit length followed by its bytes, the layout the link fuzz target reads back.
    fuzz::runLinkSession(selector, [&](const fuzz::Bytes& written, uint32_t baud) {
        for (uint8_t b : written) radio.receive(b, static_cast<int>(baud));
        fuzz::Bytes answer;
        for (const sim::Chunk& c : radio.takeOutput())
            answer.insert(answer.end(), c.bytes.begin(), c.bytes.end());
        // The length has to fit the two length bytes, or the recorded answer could not be
        // replayed.
        FUZZ_CHECK(answer.size() <= 0xFFFF);
        record += static_cast<char>(answer.size() & 0xFF);
        record += static_cast<char>(answer.size() >> 8);
        record.append(answer.begin(), answer.end());
        return answer;
    });
    put(dir, name, record);
}

void linkSessions(const fs::path& dir) {
    sim::SimOptions plain;
    sim::SimOptions locked;
    locked.readPassword = "123456";
    locked.overwritePassword = "123456";
    sim::SimOptions large;
    large.modelRow = fuzz::kLargeModelRow;
    // Selector bit 4 makes the session start from the large model's image.
    const uint8_t largeModel = 0x10;
    recordSession(dir, "read", fuzz::kRunRead, plain);
    recordSession(dir, "write", fuzz::kRunWrite, plain);
    recordSession(dir, "information", fuzz::kRunInformation, plain);
    recordSession(dir, "identify", fuzz::kRunIdentify, plain);
    recordSession(dir, "read_locked", fuzz::kRunRead, locked);
    recordSession(dir, "write_locked", fuzz::kRunWrite, locked);
    recordSession(dir, "passwords_locked", fuzz::kRunIdentify, locked);
    recordSession(dir, "read_large", fuzz::kRunRead | largeModel, large);
    // The program's image is the large model's, while the simulated radio keeps the plain options.
    recordSession(dir, "write_other_model", fuzz::kRunWrite | largeModel, plain);
}

// A context number (little-endian), then the two help file lines.
void helpLookups(const fs::path& dir) {
    // Puts the context's four bytes low byte first; for -1 all four bytes are 0xFF.
    const auto withContext = [](int32_t context, std::string lines) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((context >> (8 * i)) & 0xFF);
        return bytes + lines;
    };
    put(dir, "english", withContext(66583, "DLU310R.chm\r\nDLU310RADV.chm"));
    put(dir, "advanced", withContext(655360, "main.chm\nadvanced.chm"));
    put(dir, "outside", withContext(-1, "../../etc/passwd\n/etc/passwd"));
}

// Rows a spreadsheet puts on the clipboard: plain, quoted, CR-only.
void tabPastes(const fs::path& dir) {
    put(dir, "channels", "RX Frequency\tTX Frequency\r\n150.0125\t155.025\r\n\t151\r\n");
    put(dir, "quoted", "\"a\tb\"\t\"two\r\nlines\"\t\"say \"\"hi\"\"\"\r\n");
    put(dir, "cr_only", "1\t150\t151\r2\t152\t153\r");
    put(dir, "unclosed_quote", "\"5\" disk\t\"open\nnext\trow\n");
}

}  // namespace

// Exits with 2 unless exactly one folder is given. Each seed function writes into its own
// subfolder, and some also write into sibling folders of the corpus.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seeds CORPUS_DIR\n";
        return 2;
    }
    const fs::path corpus = argv[1];
    // The program's texts are installed before any seed is built.
    fuzz::useEnglishTexts();
    dataFiles(corpus / "data_file");
    exchangeFiles(corpus / "exchange_file");
    languageFiles(corpus / "language_file");
    settingsValues(corpus / "settings");
    linkSessions(corpus / "link");
    helpLookups(corpus / "help_lookup");
    tabPastes(corpus / "tab_paste");
    std::cout << "seeds written to " << corpus << "\n";
    return 0;
}
