// The parts of the read and write procedures that need no radio: the skip
// regions, the firmware warnings, the pre-write checks and the version rule
// of the checksum.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/demo_image.h"
#include "link/radio_transfer.h"
#include "link/radio_verify.h"
#include "link/transceiver_info.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/text_source.h"
#include "skip_regions.h"

namespace dlu {
namespace {

using test::inSkipRegion;

// Proposes 16-byte blocks from the start of the image and lets adjustWriteBlock move each one.
// Every block it returns must still be 16 bytes long. Counting the writes per byte shows that the
// skip regions are never covered and every other byte is covered exactly once, in rising order.
TEST(WriteBlocks, SkipRegionsWholeAndEverythingElseOnceInOrder) {
    std::vector<int> starts;
    std::vector<int> written(kImageSize, 0);
    for (int a = 0; a < kImageSize;) {
        int s = a, e = a + 15;
        CRadioTransfer::adjustWriteBlock(s, e);
        // A block moved to the image end or beyond means nothing is left to send.
        if (s >= kImageSize) break;
        ASSERT_EQ(e - s, 15) << "block at " << s;
        starts.push_back(s);
        for (int i = s; i <= e; ++i) ++written[i];
        // The walk resumes after the block as adjusted, so a block moved over a skip region is not
        // proposed again inside it.
        a = e + 1;
    }
    ASSERT_FALSE(starts.empty());
    // 0x0000-0x002F is skipped, so the first block starts at 0x0030; the last starts at 0x1FF0 and
    // covers the image's final 16 bytes.
    EXPECT_EQ(starts.front(), 0x0030);
    EXPECT_EQ(starts.back(), 0x1FF0);
    for (int i = 0; i < kImageSize; ++i)
        ASSERT_EQ(written[i], inSkipRegion(i) ? 0 : 1) << "offset " << i;
    // 0x1F80 lies in the gap between the skip range ending at 0x1F1F and the one starting at
    // 0x1F90.
    EXPECT_EQ(written[0x1F80], 1);  // the identity block goes to the radio
}

// Item values by (code, index); everything else reads 0.
struct Items {
    // The reader lambda captures this, so an Items must outlive every ItemReader it hands out.
    std::map<std::pair<int, int>, int> values;
    ItemReader reader() const {
        return [this](int code, int index) {
            auto it = values.find({code, index});
            return it == values.end() ? 0 : it->second;
        };
    }
};

TEST(VersionWarnings, FlagsByVersionAndFeature) {
    struct Case {
        const char* name;
        std::optional<double> version;
        int kind;
        std::map<std::pair<int, int>, int> items;
        int code;
        WarningFlags expect;
    };
    // Cases mostly come in pairs that change one thing, such as the version, the signalling kind
    // or the presence of the port or key item, so each flag is seen both set and clear.
    const Case cases[] = {
        {"new firmware warns of nothing", 2.08, 3, {{{6176, 0}, 1}, {{4696, 0}, 1}}, 0, {}},
        {"2.0799 without features", 2.0799, 0, {}, 0, {}},
        {"5-tone LED", 2.0799, 3, {{{6176, 0}, 1}}, 0, {.e = true}},
        {"5-tone items ignored for Sendral", 2.0799, 0, {{{6176, 0}, 1}}, 0, {}},
        {"status hold below 2.0805", 2.08, 0, {{{4696, 0}, 1}}, 0, {}},
        {"status hold", 2.0799, 0, {{{4696, 0}, 1}}, 0, {.d = true}},
        {"status memory on port 7", 2.03, 0, {{{7174, 7}, 38}, {{7187, 0}, 1}}, 0, {.c = true}},
        {"status memory without the port", 2.03, 0, {{{7187, 0}, 1}}, 0, {}},
        {"status memory from 2.0301 on", 2.0301, 0, {{{7174, 0}, 38}, {{7187, 0}, 1}}, 0, {}},
        {"5-tone below 2.0 refused", 1.99, 3, {}, kCodeFirmwareTooOld, {}},
        {"public address key", 1.99, 0, {{{810, 0}, 25}, {{627, 0}, 1}}, 0, {.b = true}},
        {"external speaker key", 1.99, 0, {{{802, 0}, 27}, {{641, 0}, 1}}, 0, {.a = true}},
        {"key without the feature", 1.99, 0, {{{816, 0}, 27}, {{625, 0}, 1}}, 0, {}},
        // A version that cannot be read is checked as the oldest, but never
        // refused outright.
        {"unknown, 5-tone monitor", std::nullopt, 3, {{{6178, 0}, 1}}, 0, {.g = true}},
        {"unknown, status hold and memory", std::nullopt, 0,
         {{{4696, 0}, 1}, {{7174, 2}, 38}, {{7187, 0}, 1}}, 0, {.c = true, .d = true}},
        {"unknown, external speaker key", std::nullopt, 0, {{{809, 0}, 27}, {{643, 0}, 1}}, 0,
         {.a = true}},
        {"unknown without features", std::nullopt, 0, {}, 0, {}},
    };
    for (const Case& c : cases) {
        Items items{c.items};
        WarningFlags flags;
        // versionWarnings returns a refusal code, or 0, and sets the flags in place.
        EXPECT_EQ(versionWarnings(c.version, c.kind, items.reader(), flags), c.code) << c.name;
        // A refused case is judged by its code alone; its flags are not compared.
        if (c.code) continue;
        // Renders the seven flags as letters, so that a case with only d set gives "---D---" and a
        // failing case prints which flags differ.
        const auto bits = [](const WarningFlags& f) {
            return std::string{f.a ? 'A' : '-', f.b ? 'B' : '-', f.c ? 'C' : '-', f.d ? 'D' : '-',
                               f.e ? 'E' : '-', f.f ? 'F' : '-', f.g ? 'G' : '-'};
        };
        EXPECT_EQ(bits(flags), bits(c.expect)) << c.name;
    }
}

TEST(VersionWarnings, UnknownVersionHasItsOwnMessageWithTheFeatures) {
    WarningFlags flags;
    flags.e = true;
    std::string reply = "V?.\x01";
    // Flag e alone is set, so the text must list that one feature in the same form the feature
    // warning uses.
    const Message m = unknownVersionMessage(reply, flags);
    // A textId of 0 means the whole text is in literal, which is what the checks below search.
    EXPECT_EQ(m.textId, 0u);
    EXPECT_EQ(m.captionId, 10001030u);
    EXPECT_EQ(m.style, kMsgIconWarning | kMsgOkCancel | kMsgDefault2);
    const std::string& t = m.literal;
    EXPECT_NE(t.find("\"V?.?\""), std::string::npos) << t;  // unprintable bytes shown as "?"
    // Neither of these two texts may appear: this message has its own wording instead of reusing
    // them.
    EXPECT_EQ(t.find(tx(10008046)), std::string::npos) << t;
    EXPECT_EQ(t.find(tx(10008021)), std::string::npos) << t;
    EXPECT_NE(t.find(tx(10012085) + "\"" + tx(10028067) + "\"\n" + tx(10008049)),
              std::string::npos)
        << t;
    // An empty reply with no flags gives no feature line.
    EXPECT_EQ(unknownVersionMessage("", {}).literal.find(tx(10012085)), std::string::npos);
}

// The read-back comparison: bytes the write leaves alone are not compared,
// neighbouring differences join, a single byte is named alone, and a short
// read-back differs from its end on.
TEST(Verify, DifferencesOutsideTheSkippedRegionsAsRanges) {
    // The sent image is 8192 bytes of 0x11; each case copies its first readLength bytes and sets
    // the changed addresses to 0x22.
    const std::vector<uint8_t> sent(8192, 0x11);
    struct Case {
        std::vector<int> changed;  // addresses changed in the read-back
        size_t readLength;
        std::string ranges;
    };
    // Worked example for the short read: 8000 bytes end at 0x1F3F, so 0x1F40-0x1FFF was not read
    // back, and taking out the skip range 0x1F90-0x1FAF leaves two ranges. The second case changes
    // only skip-region edges and reports nothing; the fifth changes the bytes just outside
    // 0x1D80-0x1DCF and names each one alone.
    const Case cases[] = {
        {{}, 8192, ""},
        {{0x0000, 0x002F, 0x1D80, 0x1E00, 0x1F1F, 0x1F90, 0x1FAF}, 8192, ""},
        {{0x0030}, 8192, "0x0030"},
        {{0x0100, 0x0101, 0x0102, 0x0200}, 8192, "0x0100-0x0102, 0x0200"},
        {{0x1D7F, 0x1DD0}, 8192, "0x1D7F, 0x1DD0"},
        {{}, 8000, "0x1F40-0x1F8F, 0x1FB0-0x1FFF"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> back(sent.begin(), sent.begin() + static_cast<long>(c.readLength));
        for (int a : c.changed) back[a] = 0x22;
        const auto ranges = verifyDifferences(sent, back);
        EXPECT_EQ(rangeText(ranges), c.ranges);
        const Message m = verifyFailedMessage(ranges);
        // No difference gives an empty message; any difference gives a message naming the ranges
        // followed by a full stop.
        EXPECT_EQ(m.empty(), c.ranges.empty());
        if (!m.empty()) {
            EXPECT_NE(messageText(m).find(c.ranges + "."), std::string::npos);
        }
    }
}

// The warning after a read with blocks the radio left empty: the ranges,
// joined, and the part of them a write would fill with 0xFF.
TEST(EmptyBlocks, WarningNamesTheRangesAndWhatAWriteWouldOverwrite) {
    // No empty blocks, no warning.
    EXPECT_TRUE(emptyBlocksMessage({}).empty());
    struct Case {
        std::vector<int> blocks;
        std::string ranges;
        std::string written;  // empty: a write sends none of it
    };
    // Blocks are 64-byte starts joined into ranges. Worked example: 0x1F00, 0x1F40 and 0x1F80 join
    // to 0x1F00-0x1FBF; the write skips 0x1F00-0x1F1F and 0x1F90-0x1FAF, so it would fill
    // 0x1F20-0x1F8F and 0x1FB0-0x1FBF. Blocks lying wholly inside 0x1E00-0x1F1F give no overwrite
    // line.
    const Case cases[] = {
        {{0x0080}, "0x0080-0x00BF", "0x0080-0x00BF"},
        {{0x0080, 0x00C0, 0x0400}, "0x0080-0x00FF, 0x0400-0x043F", "0x0080-0x00FF, 0x0400-0x043F"},
        {{0x0000}, "0x0000-0x003F", "0x0030-0x003F"},
        {{0x1E00, 0x1E40, 0x1E80}, "0x1E00-0x1EBF", ""},
        {{0x1D80, 0x1DC0, 0x1E00}, "0x1D80-0x1E3F", "0x1DD0-0x1DFF"},
        {{0x1F00, 0x1F40, 0x1F80}, "0x1F00-0x1FBF", "0x1F20-0x1F8F, 0x1FB0-0x1FBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rangeText(joinBlocks(c.blocks, 64)), c.ranges);
        const Message m = emptyBlocksMessage(c.blocks);
        EXPECT_EQ(m.captionId, 10001030u);
        EXPECT_EQ(m.style, kMsgIconWarning | kMsgOk);
        const std::string& t = m.literal;
        EXPECT_NE(t.find(c.ranges), std::string::npos) << t;
        if (c.written.empty()) {
            EXPECT_EQ(t.find("will write 0xFF"), std::string::npos) << t;
        } else {
            EXPECT_NE(t.find("will write 0xFF to " + c.written + "."), std::string::npos) << t;
        }
    }
}

// With flags d and e set, the text must start with the heading text and hold one entry per set
// flag. Each entry is a prefix, a quoted name and a line below it. The texts of flags that are not
// set must be left out.
TEST(VersionWarnings, MessageNamesEachFlaggedFeature) {
    WarningFlags flags;
    flags.e = true;
    flags.d = true;
    const Message m = featureWarningMessage(flags);
    EXPECT_EQ(m.captionId, 10001030u);
    EXPECT_EQ(m.style, kMsgIconWarning | kMsgOkCancel | kMsgDefault2);
    // Without a language the texts are their IDs.
    const std::string& t = m.literal;
    EXPECT_EQ(t.find(tx(10008046)), 0u);
    EXPECT_NE(t.find(tx(10012085) + "\"" + tx(10028067) + "\"\n" + tx(10008049)),
              std::string::npos);
    EXPECT_NE(t.find(tx(10012086) + "\"" + tx(10021082) + "\"\n" + tx(10008050)),
              std::string::npos);
    EXPECT_EQ(t.find(tx(10028068)), std::string::npos);
    EXPECT_EQ(t.find(tx(10008047)), std::string::npos);
}

// Progress is ignored, every message is answered OK and every password prompt gets no password.
class NullUi : public TransferUi {
  public:
    void progress(int, int, const std::string&) override {}
    int showMessage(const Message&) override { return kAnswerOk; }
    std::optional<std::string> askPassword(RadioPassword, const std::string&,
                                           const std::string&) override {
        return std::nullopt;
    }
};

// Each test gets a new image of model row 0 and a write transfer over a device that never opens
// and a clock that stands still, so the checks run with no port. NoDevice counts open calls and
// bytes offered, which shows whether a procedure tried to reach the radio.
struct Validation : ::testing::Test {
    Validation() { data.newImage(modelEntry(0).identity(0), 1, false); }
    bool validate() { return transfer.validateImage(); }
    CRadioData data;
    NullUi ui;
    class NoDevice : public SerialDevice {
      public:
        bool open(const std::string&, OpenError&) override {
            ++opens;
            return false;
        }
        void close() override {}
        bool isOpen() const override { return false; }
        bool setQueueSizes(uint32_t, uint32_t) override { return true; }
        bool applyLine(const LineSettings&) override { return true; }
        ModemLine setDtr(bool) override { return ModemLine::ok; }
        ModemLine setRts(bool) override { return ModemLine::ok; }
        bool setReadTimeout(uint32_t, uint32_t) override { return true; }
        bool requestLowLatency() override { return false; }
        bool discardReceived() override { return true; }
        bool write(const uint8_t*, size_t n) override {
            written += n;
            return false;
        }
        bool read(uint8_t*, size_t, size_t& got) override {
            got = 0;
            return true;
        }
        int bytesWaiting() override { return 0; }
        PortKind kind() override { return PortKind::other; }
        int opens = 0;
        size_t written = 0;
    } device;
    class StillClock : public LinkClock {
        uint64_t tickMs() override { return 0; }
        void sleepMs(uint32_t) override {}
        int minutePlusSecond() override { return 0; }
    } clock;
    // link and transfer are declared after the members they take by reference, so those are built
    // first.
    CRadioLink link{device, clock};
    CRadioTransfer transfer{link, data, ui, kDirectionWrite};
};

// The demonstration codeplug is written to radios as it is: it passes every
// check before a write and the channel map check of the channel window.
TEST_F(Validation, DemoImagePassesThePreWriteAndChannelMapChecks) {
    std::string error;
    ASSERT_TRUE(buildDemoImage(data, error)) << error;
    EXPECT_TRUE(validate()) << transfer.message.literal;
    const MapReport report = checkChannelMap(data);
    EXPECT_TRUE(report.ok()) << describeMapReport(report);

    // Four zones, 15 channels; a channel with DCS, a receive-only one.
    EXPECT_EQ(listChannels(data).size(), 15u);
    int zones = 0;
    // A zone counts as in use when its byte at kZoneInUseOffset is 1; eight such bytes are
    // checked.
    for (int z = 0; z < 8; ++z) zones += data.readByte(kZoneInUseOffset + z) == 1;
    EXPECT_EQ(zones, 4);
    const int r = findRecord(data, 0, 2);  // zone 1, channel 3: 151.05 MHz, DCS 023
    ASSERT_GE(r, 0);
    const int rec = recordOffset(r);
    EXPECT_EQ(data.readByte(rec + 2), 0x00);  // 151.05000 MHz in 10 Hz: 00 50 10 15
    EXPECT_EQ(data.readByte(rec + 3), 0x50);
    EXPECT_EQ(data.readByte(rec + 4), 0x10);
    EXPECT_EQ(data.readByte(rec + 5), 0x15);
    EXPECT_EQ(data.readByte(rec + 12) | data.readByte(rec + 13) << 8, 0x2813);  // DCS 023 normal: bits 13 and 11, octal 23
    const int listen = findRecord(data, 0, 4);  // zone 1, channel 5: receive only
    ASSERT_GE(listen, 0);
    EXPECT_EQ(data.readByte(recordOffset(listen) + 6), 0xFF);

    // Settings that differ from a new image of the same model.
    CRadioData fresh;
    // The comparison image uses the demo's own model row, so any difference comes from the demo
    // settings and not from another model.
    ASSERT_TRUE(fresh.newImage(modelEntry(kDemoModelRow).identity(), 1, false));
    for (const char* name : {"message-line-1", "time-out-timer", "squelch-level", "own-fleet",
                             "dtmf-id-code", "voice-announcement"}) {
        const ItemDef* def = findItemByName(name);
        ASSERT_NE(def, nullptr) << name;
        EXPECT_NE(data.getItem(def->code).text, fresh.getItem(def->code).text) << name;
    }
    EXPECT_EQ(data.getItem(findItemByName("message-line-1")->code).text, "DEPOT FLEET");
}

TEST_F(Validation, DefaultImagePassesAndRefusalsComposeInOrder) {
    ASSERT_TRUE(validate()) << transfer.message.literal;

    // Emergency channel without a channel number: quoted item text.
    data.writeByte(0x1C00, 1);
    data.writeByte(0x1C01, 0);
    ASSERT_FALSE(validate());
    // Code 108 is the emergency-channel refusal, the same as case 6 in the table below.
    EXPECT_EQ(transfer.validationCode(), 108);
    EXPECT_EQ(transfer.message.literal, tx(10008013) + "\"" + tx(10008076) + "\"");
    EXPECT_EQ(transfer.message.captionId, 10001029u);

    // A later check appends its line; the data zone check replaces the message.
    data.setSignalingOption(3);
    data.writeByte(0x1C11, 1);
    data.writeByte(0x1C15, 0);
    ASSERT_FALSE(validate());
    EXPECT_EQ(transfer.message.literal,
              tx(10008013) + "\"" + tx(10008076) + "\"\n\"" + tx(10026030) + "\"");
    // These bytes fail check 2. Its text now sits right after the prefix, unquoted, and the two
    // earlier lines follow it, each quoted on its own line.
    data.writeByte(0x130A, 1);
    data.writeByte(0x130B, 0);
    ASSERT_FALSE(validate());
    EXPECT_EQ(transfer.message.literal,
              tx(10008013) + tx(10010064) + "\n\"" + tx(10008076) + "\"\n\"" + tx(10026030) + "\"");
}

// Each of the eleven checks alone: the bytes that make it fail on a default
// image, its code and its item text (quoted where the check quotes it).
TEST_F(Validation, EachCheckFailsOnItsOwnBytesWithItsCodeAndText) {
    using Bytes = std::vector<std::pair<int, uint8_t>>;
    // A used channel (zone 1, channel 1) whose PTT ID (byte 17, high nibble) is `pttId`.
    const auto channelWithPttId = [](CRadioData& d, uint8_t pttId) {
        // A receive frequency makes channel 1 of zone 1 used. Its record lies at 0x0300 plus 32
        // bytes per record index, and a pttId of 2 writes 0x20 into byte 17.
        ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, 0, 0, "150.0"));
        const int r = findRecord(d, 0, 0);
        ASSERT_GE(r, 0);
        d.writeByte(0x0300 + 32 * r + 17, static_cast<uint8_t>(pttId << 4));
    };
    struct Case {
        const char* name;
        int kind;  // signalling option
        Bytes bytes;
        std::function<void(CRadioData&)> more;
        int code;
        uint32_t itemText;
        bool quoted;
    };
    // Sixteen bytes of 0xFF from `from`: allFF(0x1440) blanks 0x1440-0x144F.
    const auto allFF = [](int from) {
        Bytes b;
        for (int a = from; a < from + 16; ++a) b.push_back({a, 0xFF});
        return b;
    };
    Bytes noPttIdList4 = allFF(0x1440), noPttIdList5 = allFF(0x1450);
    noPttIdList4.push_back({0x1312, 0});
    noPttIdList5.push_back({0x1312, 0});
    Bytes emptyDtmfId = allFF(0x1C20);
    emptyDtmfId.push_back({0x1C11, 1});
    // Cases 3 and 7 both run with 0x1C11 = 2, so each fills the byte the other blanks (0x1C13,
    // 0x14C0) and only its own check fails.
    const Case cases[] = {
        {"1: 0x1385 = 1, 0x1387 empty", 0, {{0x1385, 1}, {0x1387, 0xFF}}, {}, 104,
         10008014, false},
        {"1: 0x1385 = 3, 0x1387 empty", 0, {{0x1385, 3}, {0x1387, 0xFF}}, {}, 104, 10008014, false},
        {"2: 0x130A set, 0x130B = 0", 0, {{0x130A, 1}, {0x130B, 0}}, {}, 113, 10010064,
         false},
        {"3: 0x1C11 = 2, 0x14C0 empty", 0, {{0x1C11, 2}, {0x14C0, 0xFF}, {0x1C13, 1}}, {}, 109, 10008058,
         false},
        {"4: 0x1440 empty, a channel with PTT ID 1", 0, noPttIdList4,
         [&](CRadioData& d) { channelWithPttId(d, 1); }, 105, 10008055, false},
        {"5: 0x1450 empty, a channel with PTT ID 2", 0, noPttIdList5,
         [&](CRadioData& d) { channelWithPttId(d, 2); }, 106, 10008056, false},
        {"6: emergency channel without a number", 0, {{0x1C00, 1}, {0x1C01, 0}}, {}, 108,
         10008076, true},
        {"7: 0x1C11 = 2, 0x1C13 empty", 0, {{0x1C11, 2}, {0x1C13, 0xFF}, {0x14C0, 1}}, {}, 110, 10008059, false},
        {"8: 0x1C11 = 1, emergency DTMF ID empty", 0, emptyDtmfId, {}, 112, 10026013, true},
        {"9: 0x1C11 = 3, 0x1550 empty", 0, {{0x1550, 0xFF}, {0x1551, 0xFF}, {0x1C11, 3}}, {}, 111, 10021003, true},
        // A voting zone (zone type 1) holding one channel names its zone type.
        {"10: voting zone with one channel", 0, {},
         [](CRadioData& d) {
             while (zoneChannelCount(d, 0) > 1) deleteChannel(d, 0, zoneChannelCount(d, 0) - 1);
             // Deleting may leave the zone empty; one channel is then added so that exactly one
             // remains.
             if (zoneChannelCount(d, 0) == 0) addChannel(d, 0, 0);
             ASSERT_EQ(zoneChannelCount(d, 0), 1);
             ASSERT_TRUE(setZoneItem(d, kItemZoneType, 0, 1));
         },
         114, 10013013, false},
        {"11: 5-tone", 3, {{0x1C11, 1}, {0x1C15, 0}}, {}, 115, 10026030, true},
    };
    // Model row 0 is a type 1 radio with two zones; types 0 and 6 keep zone types at 0.
    ASSERT_EQ(data.radioType(), 1);
    ASSERT_EQ(data.zoneCount(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh default image that must pass first, so the failure comes
        // from that case's bytes alone.
        data = CRadioData();
        ASSERT_TRUE(data.newImage(modelEntry(0).identity(0), 1, false));
        if (c.kind) data.setSignalingOption(c.kind);
        ASSERT_TRUE(validate()) << transfer.message.literal;
        for (const auto& [offset, value] : c.bytes) data.writeByte(offset, value);
        if (c.more) c.more(data);
        ASSERT_FALSE(validate());
        EXPECT_EQ(transfer.validationCode(), c.code);
        const std::string item = tx(c.itemText);
        // The expected text is the common prefix followed by the item text, in quotes only where
        // the case says so.
        EXPECT_EQ(transfer.message.literal, tx(10008013) + (c.quoted ? "\"" + item + "\"" : item));
        EXPECT_EQ(transfer.message.captionId, 10001029u);
    }
}

// An emergency DTMF ID of five digits leaves its ninth byte empty and still
// passes: only an empty ID is refused.
TEST_F(Validation, ShortEmergencyDtmfIdPasses) {
    // 0x1C11 = 1 brings in the emergency DTMF ID check of case 8. The five digits '1' to '5' fill
    // 0x1C20-0x1C24, and the rest of the sixteen bytes stay 0xFF.
    data.writeByte(0x1C11, 1);
    for (int a = 0x1C20; a < 0x1C30; ++a) data.writeByte(a, 0xFF);
    for (int i = 0; i < 5; ++i) data.writeByte(0x1C20 + i, static_cast<uint8_t>('1' + i));
    EXPECT_TRUE(validate()) << transfer.message.literal;
}

// A refused image never reaches the port: the write ends before it opens.
TEST_F(Validation, RefusedImageSendsNothing) {
    // These are the data-zone bytes of check 2, which refuse the image with code 113.
    data.writeByte(0x130A, 1);
    data.writeByte(0x130B, 0);
    int state = 0;
    // kProcRefused comes back with NoDevice's counters at zero, so neither an open nor a write was
    // tried.
    EXPECT_EQ(transfer.writeProcedure(state), kProcRefused);
    EXPECT_EQ(transfer.validationCode(), 113);
    EXPECT_EQ(device.opens, 0);
    EXPECT_EQ(device.written, 0u);
}

TEST(TransceiverVersion, ChecksumRowByFirmware) {
    struct Case {
        std::string version;
        bool checksum;
    };
    // Each version text is padded with 0xFF to ten bytes. V1.05.00 and the older V1.04.00 have no
    // checksum, V1.05.01 onward has one, and a comma in place of the first dot reads as none.
    const Case cases[] = {{"V1.05.00", false}, {"V1.05.01", true}, {"V1.04.00", false},
                          {"V1.06.00", true},  {"V2.08.05", true}, {"V1,05.00", false}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.version.begin(), c.version.end());
        bytes.resize(10, 0xFF);
        EXPECT_EQ(versionHasChecksum(bytes), c.checksum) << c.version;
    }
}

}  // namespace
}  // namespace dlu
