// Export and import of the channel list and the fleet list.

#include "exchange/channel_exchange.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "app/data_file.h"
#include "exchange_fixture.h"
#include "model/codecs.h"
#include "model/own_texts.h"
#include "model/sendral_items.h"

namespace dlu {
namespace {

using test::addChannel;
using test::emptyImage;
using test::kLargeModel;
using test::kSmallModel;

// These are the five header lines exactly as an export writes them, with CRLF endings. An image
// with no channels and an empty fleet list exports as this text alone.
constexpr const char* kHeader =
    "TORVANE VCX\r\n"
    "[Export Info]=DLU-310R Version1.31\r\n"
    "[Radio Type]=CONV\r\n"
    "[Radio Band]=VHF\r\n"
    "[Language]=English\r\n";

// Each section is a blank line, a comment line and a "$$" column line; its rows follow, each
// starting "$,,".
constexpr const char* kChannelHeader =
    "\r\n// Conventional Channel Data\r\n$$,CNVDATA,ZN,CH,RXF,TXF,RXSIG,TXSIG\r\n";
constexpr const char* kFleetHeader = "\r\n// Fleet List\r\n$$,FLTLIST,NUM,FLEET,ID\r\n";

// These helpers take the 1-based zone and channel used in the file rows and turn them into
// findRecord's 0-based arguments.
int toneWord(const CRadioData& d, int zone, int channel, int item) {
    return d.getItem(item, findRecord(d, zone - 1, channel - 1)).value;
}
std::string itemText(const CRadioData& d, int zone, int channel, int item) {
    return d.getItem(item, findRecord(d, zone - 1, channel - 1)).text;
}
// A fleet list entry is 4 bytes at kFleetListOffset + 4 * entry: the fleet is byte 0, and the ID
// is bytes 1 and 2, low byte first. Entry 2, for example, starts at offset +8, and its ID is byte
// 9 | byte 10 << 8.
int storedFleet(const CRadioData& d, int entry) {
    return d.readByte(kFleetListOffset + 4 * entry);
}
int storedId(const CRadioData& d, int entry) {
    const int at = kFleetListOffset + 4 * entry;
    return d.readByte(at + 1) | d.readByte(at + 2) << 8;
}

// Puts the decimal separator back after a test that changes it.
struct DecimalGuard {
    // The separator is captured at construction and restored in the destructor, so it comes back
    // even when an ASSERT returns early from the test.
    char saved = decimalSeparator();
    ~DecimalGuard() { setDecimalSeparator(saved); }
};

class ExportTest : public test::ScratchFolder {};

TEST_F(ExportTest, WithoutChannelsTheFileHasItsFiveLinesAndTheFleetListOnly) {
    CRadioData d = emptyImage(kSmallModel);
    ASSERT_TRUE(exportChannels(d, path("a.itm"), "English").ok);
    EXPECT_EQ(slurp(path("a.itm")), kHeader);

    // Entry index 2 is written as NUM 3. The other, empty entries are not written, which is why
    // the expected text holds a single fleet row.
    ASSERT_TRUE(d.setItemText(kItemFleetListFleet, "105", 2));
    ASSERT_TRUE(d.setItemText(kItemFleetListId, "All", 2));
    ASSERT_TRUE(exportChannels(d, path("b.itm"), "English").ok);
    EXPECT_EQ(slurp(path("b.itm")), std::string(kHeader) + kFleetHeader + "$,,3,105,All\r\n");

    // Radios without standard signaling carry no fleet list.
    CRadioData mdc = emptyImage(kSmallModel, 2);
    // The fleet entry is copied over before the signaling option changes, so the export still has
    // data to write; it writes only the header anyway.
    mdc.copyImageFrom(d);
    mdc.setSignalingOption(2);
    ASSERT_TRUE(exportChannels(mdc, path("c.itm"), "English").ok);
    EXPECT_EQ(slurp(path("c.itm")), kHeader);
}

TEST_F(ExportTest, ChannelsZoneByZoneThenByChannel) {
    DecimalGuard guard;
    CRadioData d = emptyImage(kSmallModel);
    addChannel(d, 2, 3, "150.0", "", "D023N");
    addChannel(d, 1, 5, "151.0125", "152.5", "88.5", "d754i");
    addChannel(d, 1, 2, "136.0075");
    // Rows come out sorted by zone, then channel, whatever order they were added in. An empty TX
    // frequency is written equal to RX, and a tone never set is written as Off. Zone 2 channel 3
    // shows D023N in the TX tone column although only its RX tone was given.
    const std::string rows =
        "$,,1,2,136.00750,136.00750,Off,Off\r\n"
        "$,,1,5,151.01250,152.50000,88.5,67.0\r\n"  // the grid's codec: "d754i" is no DCS text
        "$,,2,3,150.00000,150.00000,D023N,D023N\r\n";
    ASSERT_TRUE(exportChannels(d, path("a.itm"), "English").ok);
    EXPECT_EQ(slurp(path("a.itm")), std::string(kHeader) + kChannelHeader + rows);

    // A decimal comma puts the frequencies in quotes.
    setDecimalSeparator(',');
    ASSERT_TRUE(exportChannels(d, path("b.itm"), "Deutsch").ok);
    const std::string b = slurp(path("b.itm"));
    EXPECT_NE(b.find("[Language]=Deutsch\r\n"), std::string::npos);
    EXPECT_NE(b.find("$,,1,5,\"151,01250\",\"152,50000\",88.5,67.0\r\n"), std::string::npos);
}

// 64 channels spread over zones 2, 3, 4 and 1 (1 + k % 4) make the file larger than the 1024-byte
// limit set below, which the size check after the limit is lifted confirms.
TEST_F(ExportTest, AFailedExportKeepsTheOldFile) {
    CRadioData d = emptyImage(kLargeModel);
    for (int k = 1; k <= 64; ++k) addChannel(d, 1 + k % 4, k, "150.0", "151.0", "D023N", "88.5");

    // A folder in the way: nothing is replaced and no temporary file stays.
    test::fs::create_directory(path("taken.itm"));
    ExportResult r = exportChannels(d, path("taken.itm"), "English");
    EXPECT_FALSE(r.ok);
    // The failed export reports the target path in the message's x field, so the dialog can name
    // the file.
    EXPECT_EQ(r.message.textId, 10008002u);
    EXPECT_EQ(r.message.captionId, 10001029u);
    EXPECT_EQ(r.message.x, path("taken.itm"));
    EXPECT_TRUE(test::fs::is_directory(path("taken.itm")));
    // The only entry in the folder is the directory itself: no temporary file was left behind.
    EXPECT_EQ(fileCount(), 1u);

    // A disk that fills up part-way through the file.
    const std::string old = put("old.itm", "old export\r\n");
    // The file size limit is set only in the forked child, so the parent keeps writing freely. The
    // child's exit code carries the verdict: 0 if the export failed with EFBIG and the expected
    // text ID.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SIGXFSZ is ignored because, by default, writing past RLIMIT_FSIZE kills the process;
    // ignored, the write fails with EFBIG instead, and the export must report that.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const ExportResult failed = exportChannels(d, old, "English");
        ::_exit(!failed.ok && failed.systemError == EFBIG && failed.message.textId == 10008002 ? 0
                                                                                               : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the export did not report the full disk";
    // The old content survives the failed write, and the count of 2 (the directory and old.itm)
    // shows no temporary file stayed.
    EXPECT_EQ(slurp(old), "old export\r\n");
    EXPECT_EQ(fileCount(), 2u);

    // Without the limit the same export replaces it.
    ASSERT_TRUE(exportChannels(d, old, "English").ok);
    ASSERT_TRUE(exportChannels(d, path("fresh.itm"), "English").ok);
    // The full export is larger than the 1024-byte limit, so in the child it could not have fit;
    // it overwrites old.itm exactly as a fresh export would.
    EXPECT_GT(slurp(old).size(), 1024u);
    EXPECT_EQ(slurp(old), slurp(path("fresh.itm")));
    EXPECT_EQ(fileCount(), 3u);
}

class ImportTest : public test::ScratchFolder {};

// The heading and rows carry spaces around fields, a "$ " prefix and quoted fields, all of which
// are accepted. Of 13 channel rows only zone 1 channels 1 and 6 pass. Of 7 fleet rows, those with
// NUM 1, 2, 3 and 5 pass, so the summary reports 2 + 4 imported and 11 + 3 skipped.
TEST_F(ImportTest, RowsThatFailTheirChecksAreSkippedAndCounted) {
    const std::string file =
        put("in.itm", std::string(kHeader) +
                          "\r\n// channels\r\n"
                          "$$ , CNVDATA , ZN , CH , RXF , TXF , RXSIG , TXSIG\r\n"
                          "$,,1,1,150.00000,151.00000,d023n,88.5\r\n"  // lower-case DQT
                          "$ ,,\"1\",6,\"150.5\",,o,OFF\r\n"  // first letter of the off word
                          "$,,0,1,150,150,Off,Off\r\n"        // zone 0
                          "$,,3,1,150,150,Off,Off\r\n"        // zone beyond the model's
                          "$,,1,17,150,150,Off,Off\r\n"       // channel beyond the zone's
                          "$,,1,2,15x.5,150,Off,Off\r\n"      // RXF fails its check
                          "$,,1,3,150,1.5E2,Off,Off\r\n"      // TXF fails its check
                          "$,,1,3,150,150,Z67,Off\r\n"        // RXSIG fails its check
                          "$,,1,3,150,150,Off,D023X\r\n"      // TXSIG fails its check
                          "$,,1,4,,150,Off,Off\r\n"           // no RXF
                          "$,,1,5,150\r\n"                    // too few fields
                          "$,,2,1,1.2.3,150,Off,Off\r\n"      // RXF the codec cannot read
                          "$,,2,2,0,150,Off,Off\r\n"          // RXF zero
                          "$$,FLTLIST,NUM,FLEET,ID\r\n"
                          "$,,1,a,ALL\r\n"  // the "All" word, any case
                          "$,,2,105,1005\r\n"
                          "$,,3,400,50\r\n"    // raised and capped
                          "$,,4,1x0,1000\r\n"  // FLEET fails its check
                          "$,,9,100,1000\r\n"  // no entry 9
                          "$,,5,,1000\r\n"     // the ID brings a fleet of 0
                          "$,,6,100\r\n");     // too few fields
    CRadioData d = emptyImage(kSmallModel);
    const ImportResult r = importChannels(d, file);
    ASSERT_TRUE(r.replaced);
    EXPECT_EQ(r.channelRows, 13);
    EXPECT_EQ(r.channelsImported, 2);
    EXPECT_EQ(r.channelsSkipped, 11);
    EXPECT_EQ(r.fleetRows, 7);
    EXPECT_EQ(r.fleetImported, 4);
    EXPECT_EQ(r.fleetSkipped, 3);
    // Channel and fleet counts are added together in the one message shown to the user.
    EXPECT_EQ(messageText(r.message), "Rows imported: 6, rows skipped: 14.");
    EXPECT_EQ(r.message.textId, kOwnImportCounts);  // a second language may word it
    EXPECT_EQ(r.message.style, kMsgOk | kMsgIconInfo);

    std::vector<std::pair<int, int>> channels;
    for (const ChannelRef& c : listChannels(d)) channels.emplace_back(c.zone, c.channel);
    EXPECT_EQ(channels, (std::vector<std::pair<int, int>>{{1, 1}, {1, 6}}));
    EXPECT_EQ(itemText(d, 1, 1, kItemTxFrequency), "151.00000");
    // Tone items are compared as stored words; the lower-case "d023n" was accepted and converted.
    EXPECT_EQ(toneWord(d, 1, 1, kItemRxTone), 0x2813);
    EXPECT_EQ(toneWord(d, 1, 1, kItemTxTone), 885);
    EXPECT_EQ(itemText(d, 1, 6, kItemRxFrequency), "150.50000");
    // An empty TX field leaves the TX text empty in the record; it is the export that writes RX in
    // its place.
    EXPECT_EQ(itemText(d, 1, 6, kItemTxFrequency), "");
    EXPECT_EQ(toneWord(d, 1, 6, kItemRxTone), 0xFFFF);

    // The map key is the entry index, NUM minus 1. Entries 3 and 5 belong to skipped rows (NUM 4
    // and NUM 6) and stay at 0xFF and 0xFFFF. NUM 9 has no entry, so nothing else changes.
    const std::map<int, std::pair<int, int>> fleet = {
        {0, {0, 0}},         {1, {6, 6}}, {2, {250, 1}},
        {3, {0xFF, 0xFFFF}}, {4, {0, 1}}, {5, {0xFF, 0xFFFF}},
    };
    for (const auto& [entry, want] : fleet) {
        EXPECT_EQ(storedFleet(d, entry), want.first) << "entry " << entry;
        EXPECT_EQ(storedId(d, entry), want.second) << "entry " << entry;
    }
}

// The band check moves a frequency far outside the band to its edge and the
// step lowers one between steps: the channel is imported with the changed
// value, and the summary lists each change by its row of the channel list.
TEST_F(ImportTest, ValuesTheBandCheckChangesAreListedByRow) {
    // Row 2's RX 999 is moved to the 174 band edge, and row 3's TX 152.0031 is lowered to a
    // channel step. Row 4's 180 is stored unchanged, and only the first two appear in the list.
    // The row numbers count channel rows from 1, not lines of the file.
    const std::string file = put("in.itm", std::string(kHeader) + kChannelHeader +
                                               "$,,1,1,150.00000,150.00000,Off,Off\r\n"
                                               "$,,1,2,999.00000,151.00000,Off,Off\r\n"
                                               "$,,1,3,152.00000,152.00310,Off,Off\r\n"
                                               "$,,1,4,180.00000,152.00000,Off,Off\r\n");
    CRadioData d = emptyImage(kSmallModel);
    const ImportResult r = importChannels(d, file);
    ASSERT_TRUE(r.replaced);
    EXPECT_EQ(r.channelsImported, 4);
    EXPECT_EQ(r.channelsSkipped, 0);
    EXPECT_EQ(itemText(d, 1, 2, kItemRxFrequency), "174.00000");
    EXPECT_EQ(itemText(d, 1, 3, kItemTxFrequency), "152.00000");
    EXPECT_EQ(itemText(d, 1, 4, kItemRxFrequency), "180.00000");  // kept as it stands
    EXPECT_EQ(messageText(r.message),
              "Rows imported: 4, rows skipped: 0.\n\n"
              "Values the band check or the channel step changed: 2 (rows of the channel list):\n"
              "row 2: RX 999.00000 MHz is outside 136-174 MHz: stored 174.00000\n"
              "row 3: TX 152.00310 MHz is not on a 2.5/5/6.25/7.5 kHz step: stored 152.00000");
    // Any changed value turns the information icon into a warning icon.
    EXPECT_EQ(r.message.style, kMsgOk | kMsgIconWarning);
}

// The small model has 16 records. Zone 1's 16 channels use them all, so (2, 1) finds none and is
// skipped, while the repeated (1, 1) reuses its existing record and still counts as imported. In
// the large model (1, 65) and (5, 1) lie beyond 64 channels or 4 zones. The 256 rows of many fill
// the 100 records and skip the remaining 156.
TEST_F(ImportTest, RowsBeyondWhatTheModelHoldsAreSkipped) {
    struct Case {
        int model;
        std::vector<std::pair<int, int>> rows;  // zone, channel
        int imported, skipped;
    };
    std::vector<std::pair<int, int>> seventeen;
    for (int k = 1; k <= 16; ++k) seventeen.emplace_back(1, k);
    seventeen.emplace_back(2, 1);           // no record left
    seventeen.emplace_back(1, 1);           // an existing channel still takes its row
    std::vector<std::pair<int, int>> many;  // more rows than any import buffer of old
    for (int z = 1; z <= 4; ++z)
        for (int k = 1; k <= 64; ++k) many.emplace_back(z, k);
    const Case cases[] = {
        {kSmallModel, seventeen, 17, 1},
        {kLargeModel, {{1, 64}, {1, 65}, {4, 1}, {5, 1}}, 2, 2},  // 64 a zone, not 100
        {kLargeModel, many, 100, 156},
    };
    for (const Case& c : cases) {
        std::string text = std::string(kHeader) + kChannelHeader;
        for (const auto& [zone, channel] : c.rows)
            text += "$,," + std::to_string(zone) + "," + std::to_string(channel) +
                    ",150.00000,150.00000,Off,Off\r\n";
        CRadioData d = emptyImage(c.model);
        const ImportResult r = importChannels(d, put("cap.itm", text));
        EXPECT_EQ(r.channelsImported, c.imported) << "model " << c.model;
        EXPECT_EQ(r.channelsSkipped, c.skipped) << "model " << c.model;
        // The count is capped by capacity and, for seventeen, by the repeat: 17 rows were
        // imported, but only 16 channels exist.
        EXPECT_EQ(static_cast<int>(listChannels(d).size()),
                  std::min(c.imported, d.channelCapacity()));
        // checkChannelMap's report must be clean after every case, including the ones that ran out
        // of records.
        EXPECT_TRUE(checkChannelMap(d).ok()) << describeMapReport(checkChannelMap(d));
    }
}

// The blank-first file here is refused, although the open dialog's check accepts a leading blank
// line (see TheOpenDialogsCheck below). In every case the document's image stays byte-identical.
TEST_F(ImportTest, AFileThatCannotBeReadLeavesTheDocument) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no such file
        std::string message;
    };
    const Case cases[] = {
        {"blank-first.itm", "\r\nTORVANE VCX\r\n[Radio Band]=VHF\r\n[Language]=English\r\n",
         "Incorrect file type."},
        {"other.txt", "hello\r\n", "Incorrect file type."},
        {"empty.itm", "", "Incorrect file type."},
        {"absent.itm", nullptr, "Cannot open the file " + path("absent.itm") + "."},
    };
    for (const Case& c : cases) {
        CRadioData d = emptyImage(kSmallModel);
        addChannel(d, 1, 1, "150.0");
        const Image before = d.image();
        // A null text means no file is written, so the path names a file that does not exist.
        const std::string p = c.text ? put(c.name, c.text) : path(c.name);
        const ImportResult r = importChannels(d, p);
        EXPECT_FALSE(r.replaced) << c.name;
        EXPECT_EQ(messageText(r.message), c.message) << c.name;
        // A missing file gives a different message, which is checked only by its text above.
        if (c.text) {
            EXPECT_EQ(r.message.textId, kOwnIncorrectFileType) << c.name;
        }
        EXPECT_EQ(r.message.captionId, 10001029u) << c.name;
        EXPECT_TRUE(d.image() == before) << c.name;
    }
}

// The reference is a freshly created image that keeps newImage's defaults; unlike emptyImage, it
// deletes nothing. A header-only import must turn d into exactly those bytes, dropping the channel
// and fleet entry added to it.
TEST_F(ImportTest, TheImportStartsFromTheModelsDefaultsAndCountsAsAChange) {
    CRadioData fresh;
    ASSERT_TRUE(fresh.newImage(modelEntry(kSmallModel).identity(), 1, false));
    CRadioData d = emptyImage(kSmallModel);
    addChannel(d, 2, 9, "160.0");
    ASSERT_TRUE(d.setItemText(kItemFleetListFleet, "200", 7));

    const ImportResult r = importChannels(d, put("none.itm", kHeader));
    ASSERT_TRUE(r.replaced);
    EXPECT_TRUE(d.image() == fresh.image());  // no rows: just the defaults
    // d was modified by the additions, yet an import with no rows leaves it counting as
    // unmodified. Once a row is imported it counts as changed.
    EXPECT_FALSE(d.modified());

    const ImportResult r2 = importChannels(
        d, put("one.itm", std::string(kHeader) + kChannelHeader + "$,,1,3,155.0,,Off,Off\r\n"));
    ASSERT_TRUE(r2.replaced);
    EXPECT_TRUE(d.modified());
    EXPECT_EQ(itemText(d, 1, 3, kItemRxFrequency), "155.00000");
    EXPECT_EQ(listChannels(d).size(), 1u);
}

// An image opened from a file may carry an identity that is not in the
// model list; the import starts from its defaults and keeps the identity.
TEST_F(ImportTest, AnIdentityOutsideTheModelListIsKept) {
    Identity id = modelEntry(kSmallModel).identity();
    // Changing byte 7 makes findModel fail, so the identity matches no catalogue row.
    id[7] = 'Q';
    ASSERT_LT(findModel(id), 0);
    CRadioData d = emptyImage(kSmallModel);
    for (size_t i = 0; i < id.size(); ++i) d.writeByte(kIdentityOffset + int(i), id[i]);
    // The identity bytes are written straight into the image, and deriveModelState runs afterwards
    // so the model state follows them.
    d.deriveModelState();

    const ImportResult r = importChannels(
        d, put("one.itm", std::string(kHeader) + kChannelHeader + "$,,1,3,155.0,,Off,Off\r\n"));
    ASSERT_TRUE(r.replaced);
    const Identity after = d.identity();
    // The first six bytes and byte 7 are compared after the import; byte 6 is not checked.
    EXPECT_TRUE(std::equal(id.begin(), id.begin() + 6, after.begin()));
    EXPECT_EQ(after[7], 'Q');
    EXPECT_EQ(itemText(d, 1, 3, kItemRxFrequency), "155.00000");
}

TEST_F(ImportTest, ExportImportExportGivesTheSameFile) {
    // English, and a language whose words need quotes, with a decimal comma.
    struct QuotingTexts : TextSource {
        std::string text(uint32_t id) const override {
            if (id == 10001064) return "All, \"any\"";
            if (id == 10001010) return " Off";
            return english->text(id);
        }
        const TextSource* english = &texts();
    };
    DecimalGuard guard;
    QuotingTexts quoting;
    // RestoreTexts is declared after quoting, so it is destroyed first and puts the English texts
    // back before quoting goes away. The active text source never points at a destroyed object,
    // even when an ASSERT ends the test early.
    struct RestoreTexts {
        ~RestoreTexts() { test::useEnglishTexts(); }
    } restore;
    for (bool quoted : {false, true}) {
        test::useEnglishTexts();
        if (quoted) {
            // english is pointed at the source useEnglishTexts just installed, so texts that are
            // not overridden come from there.
            quoting.english = &texts();
            setTextSource(&quoting);
            setDecimalSeparator(',');
        }
        for (int model : {kSmallModel, kLargeModel}) {
            CRadioData d = emptyImage(model);
            addChannel(d, 2, 16, "173.9975", "", "D754I", "Off");
            addChannel(d, 1, 3, "136.0", "137.0", "67.0", "D023N");
            addChannel(d, 1, 1, "150.0075", "150.0125", "250.3");
            // Outside the band: stored at its edge, with the band warning.
            EXPECT_FALSE(setChannelItemText(d, kItemRxFrequency, 1, 0, "300"));
            ASSERT_TRUE(d.setItemText(kItemFleetListFleet, "349", 0));
            ASSERT_TRUE(d.setItemText(kItemFleetListId, texts().text(10001064), 0));
            ASSERT_TRUE(d.setItemText(kItemFleetListId, "4999", 7));

            ASSERT_TRUE(exportChannels(d, path("first.itm"), "English").ok);
            CRadioData other = emptyImage(model);
            const ImportResult r = importChannels(other, path("first.itm"));
            ASSERT_TRUE(r.replaced);
            // rowsSkipped covers channel and fleet rows together. Zero means the out-of-band value
            // stored at its edge also reads back without a skip.
            EXPECT_EQ(r.rowsSkipped(), 0) << "model " << model << " quoted " << quoted;
            ASSERT_TRUE(exportChannels(other, path("second.itm"), "English").ok);
            EXPECT_EQ(slurp(path("second.itm")), slurp(path("first.itm")))
                << "model " << model << " quoted " << quoted;
            if (quoted) {
                // The fleet word is written quoted, with each inner quote doubled, so the comma
                // and quotes survive the round trip.
                EXPECT_NE(slurp(path("first.itm")).find("\"All, \"\"any\"\"\""), std::string::npos);
            }
        }
    }
}

// The first non-blank line must be the magic line and a language line must be present; the lines
// may come in any order, with LF or CRLF endings. A band other than the expected one, or an empty
// band, gives a warning. A different language gives the composed warning, and the file stays
// acceptable.
TEST_F(ImportTest, TheOpenDialogsCheck) {
    const std::string band = "[Radio Band]=VHF\r\n", language = "[Language]=English\r\n";
    struct Case {
        std::string name, text;
        uint32_t error;                  // text ID of the refusal, 0 for none
        std::vector<uint32_t> warnings;  // 1: the composed language warning
    };
    const Case cases[] = {
        {"ok.itm", "TORVANE VCX\r\n" + band + language, 0, {}},
        {"blank-first.itm", "\r\n\r\nTORVANE VCX\n" + language + band, 0, {}},
        {"magic.itm", "TORVANE\r\n" + band + language, 10008080, {}},
        {"no-language.itm", "TORVANE VCX\r\n" + band, 10008080, {}},
        {"uhf.itm", "TORVANE VCX\r\n[Radio Band]=UHF\r\n" + language, 0, {10008077}},
        {"both.itm", "TORVANE VCX\r\n[Radio Band]=\r\n[Language]=Deutsch\r\n", 0, {10008077, 1}},
    };
    for (const Case& c : cases) {
        const CandidateCheck check = checkImportCandidate(put(c.name, c.text), "VHF", "English");
        EXPECT_EQ(check.error.textId, c.error) << c.name;
        EXPECT_EQ(check.acceptable(), c.error == 0) << c.name;
        if (c.error) {
            EXPECT_EQ(check.error.captionId, 10001029u);
        }
        ASSERT_EQ(check.warnings.size(), c.warnings.size()) << c.name;
        for (size_t i = 0; i < c.warnings.size(); ++i) {
            const Message& w = check.warnings[i];
            EXPECT_EQ(w.captionId, 10001030u);
            EXPECT_EQ(w.style, kMsgOkCancel | kMsgIconWarning | kMsgDefault2);
            if (c.warnings[i] == 1) {
                // The composed warning is the text of 10008078, " : ", the file's language, a
                // quote, then the text of 10008025.
                EXPECT_EQ(messageText(w), tx(10008078) + " : Deutsch\"" + tx(10008025));
            } else {
                EXPECT_EQ(w.textId, c.warnings[i]);
            }
        }
    }
    const CandidateCheck absent = checkImportCandidate(path("absent.itm"), "VHF", "English");
    EXPECT_EQ(messageText(absent.error), "Cannot open the file " + path("absent.itm") + ".");
}

// Both dialogs share one filter string, and only the export dialog is a save dialog with a default
// name.
TEST_F(ImportTest, DialogsAndTheSaveQuestion) {
    const FileDialogRequest out = exportDialog(), in = importDialog();
    EXPECT_EQ(out.filter, "Channel Export Files (*.itm)|*.itm||");
    EXPECT_EQ(in.filter, out.filter);
    EXPECT_EQ(std::tie(out.captionText, out.confirmText, out.defaultNameText, out.save),
              std::make_tuple(10001083u, 10003009u, 10001081u, true));
    EXPECT_EQ(std::tie(in.captionText, in.confirmText, in.save),
              std::make_tuple(10001084u, 10003008u, false));

    CRadioData d = emptyImage(kSmallModel);
    // emptyImage marks the image saved, so there is nothing to ask. After a change, a
    // Yes/No/Cancel question names the file in quotes.
    EXPECT_FALSE(importSavePrompt(d, "Untitled.dat"));
    addChannel(d, 1, 1, "150.0");
    const std::optional<Message> ask = importSavePrompt(d, "Untitled.dat");
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->textId, 10008001u);
    EXPECT_EQ(ask->captionId, 0u);
    EXPECT_EQ(ask->style, kMsgYesNoCancel | kMsgIconWarning);
    EXPECT_NE(messageText(*ask).find("\"Untitled.dat\""), std::string::npos);
}

}  // namespace
}  // namespace dlu
