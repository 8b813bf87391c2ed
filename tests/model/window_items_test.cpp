// The items of the optional features, key assignment, scan information and
// embedded message windows, entered as typed text through the one path the
// windows and `dlu310r-cli set` share (CRadioData::enterItemText). Expected
// bytes are worked out by hand from each item's storage rule.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/channels.h"
#include "model/key_items.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/scan_items.h"
#include "model/text_source.h"

namespace dlu {
namespace {

// Without a language the texts read "<text ID>".
std::string t(uint32_t id) {
    return "<" + std::to_string(id) + ">";
}

struct Case {
    int code, index;
    std::string typed;
    bool accepted;
    int offset;
    std::vector<uint8_t> bytes;  // expected at offset (accepted) or unchanged (refused)
    std::string shown;           // the text read back
};

CRadioData imageFor(int row, int signaling) {
    CRadioData data;
    EXPECT_TRUE(data.newImage(modelEntry(row).identity(signaling), 1, false));
    return data;
}

void runCases(CRadioData& data, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + ":" + std::to_string(c.index) + " '" + c.typed + "'");
        std::vector<uint8_t> before(data.bytes().begin() + c.offset,
                                    data.bytes().begin() + c.offset + c.bytes.size());
        const bool ok = data.enterItemText(c.code, c.typed, c.index);
        EXPECT_EQ(ok, c.accepted);
        std::vector<uint8_t> after(data.bytes().begin() + c.offset,
                                   data.bytes().begin() + c.offset + c.bytes.size());
        if (c.accepted) {
            EXPECT_EQ(after, c.bytes);
            EXPECT_EQ(data.getItem(c.code, c.index).text, c.shown);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_FALSE(data.message.empty());
            data.message.clear();
        }
    }
}

std::vector<uint8_t> word(int v) {
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
}

TEST(OptionalFeatureItems, TypedTextsStoreAsTheRadioReadsThem) {
    CRadioData data = imageFor(0, 0);
    runCases(data, {
        // time-out timer: seconds / 15, 15..1200
        {512, 0, "600", true, 0x1305, {40}, "600"},
        {512, 0, "1200", true, 0x1305, {80}, "1200"},
        {512, 0, "7", true, 0x1305, {1}, "15"},
        {512, 0, "700", true, 0x1305, {40}, "600"},  // between 600 and 1200: held to 600
        {512, 0, "5000", true, 0x1305, {80}, "1200"},
        // Off-0 items
        {513, 0, t(10001014), true, 0x1306, {0}, t(10001014)},
        {513, 0, "12", true, 0x1306, {10}, "10"},
        {533, 0, "61", true, 0x1307, {60}, "60"},
        {546, 0, "301", true, 0x130E, word(300), "300"},
        // mute hold time: ms / 10 in a word, 10..6000
        {528, 0, "5", true, 0x132D, word(1), "10"},
        {528, 0, "6000", true, 0x132D, word(600), "6000"},
        // horn alert logic signal: 1..30, 0 and 255 have their own texts
        {560, 0, "30", true, 0x1335, {30}, "30"},
        {560, 0, "31", true, 0x1335, {255}, t(10001068)},
        {560, 0, t(10001069), true, 0x1335, {0}, t(10001069)},
        {560, 0, t(10001068), true, 0x1335, {255}, t(10001068)},
        // power-on tone: above 31 is 255; the tone volumes: above 31 is 32
        {539, 0, "32", true, 0x1300, {255}, t(10001070)},
        {539, 0, "31", true, 0x1300, {31}, "31"},
        {540, 0, "40", true, 0x1301, {32}, t(10001070)},
        {540, 0, "255", true, 0x1301, {255}, t(10001070)},
        {540, 0, t(10001070), true, 0x1301, {255}, t(10001070)},  // shown already: no edit
        {544, 0, "5", true, 0x1333, {5}, "5"},
        {544, 0, t(10001070), true, 0x1333, {32}, t(10001070)},
        {544, 0, t(10001070), true, 0x1333, {32}, t(10001070)},
        {541, 0, "0", true, 0x1331, {0}, t(10001014)},
        // choices by their texts
        {516, 0, t(10010050), true, 0x1316, {2}, t(10010050)},
        {516, 0, "Loud", false, 0x1316, {2}, ""},
        {548, 0, t(10001026), true, 0x1313, {1}, t(10001026)},
        {530, 0, t(10021001), true, 0x1312, {1}, t(10021001)},
        {530, 0, t(10032001), false, 0x1312, {1}, ""},  // MDC-1200's choice only
        // transceiver password: up to six digits
        {545, 0, "123456", true, 0x1326, {'1', '2', '3', '4', '5', '6'}, "123456"},
        {545, 0, "12", true, 0x1326, {'1', '2', 0xFF, 0xFF, 0xFF, 0xFF}, "12"},
        {545, 0, "12a", false, 0x1326, {'1', '2', 0xFF}, ""},
        {545, 0, "1234567", false, 0x1326, {'1', '2', 0xFF}, ""},
        // DTMF digits, lower case folded as the edit box does
        {5184, 0, "12ab*#", true, 0x1440, {'1', '2', 'A', 'B', '*', '#', 0xFF}, "12AB*#"},
        {532, 0, "12E", false, 0x1450, {0xFF}, ""},
        // the sixteen numeric entries
        {566, 1, "2000", true, 0x1352, word(2731), "2000"},
        {566, 1, "5000", true, 0x1352, word(5593), "4096"},
        {566, 1, "1000", true, 0x1352, word(2731), "2000"},
        {566, 1, "", true, 0x1352, word(0xFFFF), ""},
        {566, 0, "", true, 0x1350, word(0), t(10010094)},
        {566, 2, "k", true, 0x1354, word(0), t(10010094)},
        {566, 2, "12x", false, 0x1354, word(0), ""},
        // a typed 0 is a number like any other: 2000 is 0x0AAB; only "K" is 0
        {566, 3, "0", true, 0x1356, word(0x0AAB), "2000"},
        {566, 3, "00", true, 0x1356, word(0x0AAB), "2000"},
        {566, 0, "0", true, 0x1350, word(0x0AAB), "2000"},
        // an indicator cell is one bit
        {567, 0, t(10001004), true, 0x1340, {0x03}, t(10001004)},
        {643, 0, t(10001004), true, 0x1345, {0x04}, t(10001004)},
    });
}

// A typed number the item stores otherwise (held to its range, moved onto
// its step) leaves a note of what was stored and why; one stored as typed
// leaves none.
TEST(OptionalFeatureItems, ANumberStoredOtherwiseThanTypedLeavesItsNote) {
    CRadioData data = imageFor(0, 0);
    struct NoteCase {
        int code;
        const char* typed;
        uint32_t note;  // 0: none
        const char* stored;
        const char* rule;
    };
    const NoteCase cases[] = {
        {512, "9999", kOwnNoteAboveRange, "1200", "1200"},
        {512, "7", kOwnNoteBelowRange, "15", "15"},
        {512, "20", kOwnNoteOffStep, "15", "15"},
        {512, "705", kOwnNoteNotTaken, "600", ""},  // on the step, between 600 and 1200
        {512, "600", 0, "", ""},
        {512, "0600", 0, "", ""},
        {540, "40", kOwnNoteAboveRange, "<10001070>", "31"},
        {513, "0", 0, "", ""},
        {513, "12", kOwnNoteAboveRange, "10", "10"},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " '" + c.typed + "'");
        ASSERT_TRUE(data.enterItemText(c.code, c.typed));
        EXPECT_EQ(data.notice.textId, c.note);
        if (c.note == 0) continue;
        EXPECT_EQ(data.notice.x, c.typed);
        EXPECT_EQ(data.notice.y, c.stored);
        EXPECT_EQ(data.notice.z, c.rule);
    }
}

// The tone volumes take their special texts in either case and by their
// first letter, as the window's box takes them, so the command line's set
// takes what the window takes.
TEST(OptionalFeatureItems, ToneVolumesTakeTheirTextsInEitherCaseAndByFirstLetter) {
    struct Words : TextSource {
        std::string text(uint32_t id) const override {
            return id == 10001070 ? "Normal" : id == kTextSwitchOff ? "Off" : "?";
        }
    } words;
    setTextSource(&words);
    CRadioData data = imageFor(0, 0);
    runCases(data, {
        {540, 0, "off", true, 0x1301, {0}, "Off"},
        {540, 0, "normal", true, 0x1301, {32}, "Normal"},
        {541, 0, "O", true, 0x1331, {0}, "Off"},
        {541, 0, "n", true, 0x1331, {32}, "Normal"},
        {539, 0, "o", true, 0x1300, {0}, "Off"},
        {539, 0, "NORMAL", true, 0x1300, {255}, "Normal"},
    });
    setTextSource(nullptr);
}

TEST(OptionalFeatureItems, FiveTonePageOnlyOnFiveToneRadios) {
    CRadioData sendral = imageFor(0, 0);
    EXPECT_EQ(itemCount(*findItem(6240), sendral), 0);
    CRadioData data = imageFor(0, 3);
    EXPECT_EQ(itemCount(*findItem(6240), data), 1);
    runCases(data, {
        {6240, 0, "12ab", true, 0x2C8, {0xFF, 0xFF, 0xFF, 0xFF, '1', '2', 'A', 'B'}, "12AB"},
        {6240, 0, "12345678", true, 0x2C8, {'1', '2', '3', '4', '5', '6', '7', '8'}, "12345678"},
        {6240, 0, "12F", false, 0x2C8, {'1'}, ""},
        {6242, 0, t(10028112), true, 0x2C2, {32}, t(10028112)},
        {6262, 0, t(10001010), true, 0x2C5, {0}, t(10001010)},
    });
}

TEST(OptionalFeatureItems, DataChannelIsAChannelOfTheDataZone) {
    CRadioData data = imageFor(0, 0);
    ASSERT_GE(addChannel(data, 0, 2), 0);  // zone 1, channel 3
    runCases(data, {
        {547, 0, t(10006047), true, 0x130A, {1}, t(10006047)},
        {610, 0, "3", true, 0x130B, {3}, "3"},
        {610, 0, "4", false, 0x130B, {3}, ""},
        {547, 0, t(10006048), false, 0x130A, {1}, ""},  // zone 2 holds no channel
        {547, 0, t(10001010), true, 0x130A, {0, 0}, t(10001010)},
    });
}

TEST(KeyItems, FunctionListsFollowKeyAndSignaling) {
    auto offers = [](const CRadioData& d, int key, int code) {
        for (const Choice& c : d.itemChoices(key)) if (c.value == code) return true;
        return false;
    };
    CRadioData fiveTone = imageFor(0, 3);
    EXPECT_TRUE(offers(fiveTone, kItemKeyLeftUp, 43));
    EXPECT_TRUE(offers(fiveTone, kItemKeyLeftUp, 44));
    EXPECT_FALSE(offers(fiveTone, kItemKeyLeftUp, 21));
    EXPECT_FALSE(offers(fiveTone, kItemKeyLeftUp, 32));
    CRadioData sendral = imageFor(0, 0);
    EXPECT_TRUE(offers(sendral, kItemKeyLeftUp, 21));
    EXPECT_FALSE(offers(imageFor(1, 0), kItemKeyLeftUp, 21));  // radio type 2
    EXPECT_FALSE(offers(sendral, kItemKeyLeftUp, 13));
    EXPECT_TRUE(offers(sendral, kItemKeyS, 13));
    EXPECT_FALSE(offers(sendral, kItemKeyS, 7));
    EXPECT_TRUE(offers(sendral, kItemKeyTriangle, 7));
    EXPECT_FALSE(offers(imageFor(0, 2), kItemKeyA, 39));
    // The "*" and "#" keys are 5-tone only; key pad 3 and 4 are not.
    EXPECT_EQ(itemCount(*findItem(kItemHashKey), sendral), 0);
    EXPECT_EQ(itemCount(*findItem(kItemHashKey), fiveTone), 1);
    EXPECT_EQ(sendral.itemChoices(kItemKeyPadOperation).size(), 5u);
    EXPECT_EQ(fiveTone.itemChoices(kItemKeyPadOperation).size(), 3u);

    runCases(sendral, {
        {kItemKeyLeftUp, 0, t(10012071), true, 0x1377, {22}, t(10012071)},
        {kItemKeyTriangle, 0, t(10012069), true, 0x1374, {7}, t(10012069)},
        {kItemKeyA, 0, t(10012069), false, 0x1371, {}, ""},  // the Triangle's own function
    });
    runCases(fiveTone, {
        {kItemHashKey, 0, t(10012043), true, 0x137B, {2}, t(10012043)},
    });
}

TEST(KeyItems, MdcCorrectionBelongsToOpeningTheWindowNotToReading) {
    CRadioData data = imageFor(0, 2);
    data.writeByte(0x1377, 22);  // Left Up
    data.writeByte(0x1374, 39);  // Triangle
    data.writeByte(0x1376, 42);  // Right Down
    data.writeByte(0x1370, 38);  // S: allowed, stays
    const Image before = data.image();
    for (int key : {802, 803, 804, 805, 806, 807, 808, 809, 816}) {
        data.getItem(key);
        data.itemChoices(key);
    }
    EXPECT_EQ(data.image(), before);
    EXPECT_FALSE(data.getItem(kItemKeyLeftUp).ok);  // 22 is in no MDC-1200 list

    EXPECT_TRUE(correctKeysForSignaling(data));
    EXPECT_EQ(data.readByte(0x1377), 40);
    EXPECT_EQ(data.readByte(0x1374), 3);
    EXPECT_EQ(data.readByte(0x1376), 1);
    EXPECT_EQ(data.readByte(0x1370), 38);
    EXPECT_EQ(data.getItem(kItemKeyLeftUp).text, t(10012060));
    EXPECT_FALSE(correctKeysForSignaling(data));  // nothing left to change

    CRadioData sendral = imageFor(0, 0);
    sendral.writeByte(0x1377, 22);
    EXPECT_FALSE(correctKeysForSignaling(sendral));
    EXPECT_EQ(sendral.readByte(0x1377), 22);
}

TEST(ScanItems, TypedTextsStoreAsTheRadioReadsThem) {
    CRadioData data = imageFor(0, 0);  // radio type 1: the voting page exists
    data.writeByte(0x1393, 0);
    runCases(data, {
        // look back: byte = (hundredths - 45) / 5, read with two decimals
        {kItemLookBackA, 0, "1", true, 0x1383, {11}, "1.00"},
        {kItemLookBackA, 0, "1.5", true, 0x1383, {21}, "1.50"},
        {kItemLookBackB, 0, "0.1", true, 0x1384, {1}, "0.50"},
        {kItemLookBackB, 0, "9", true, 0x1384, {91}, "5.00"},
        // voting times: rounded down to 10 ms
        {1036, 0, "1234", true, 0x138C, word(1230), "1230"},
        {1037, 0, "9999", true, 0x138E, word(5000), "5000"},
        {1038, 0, "5", true, 0x1391, word(10), "10"},
        // vote levels: "-%d", rounded down to 5 on show, 80..120
        {kItemQuickVoteLevel, 0, "-97", true, 0x1393, {97}, "-95"},
        {kItemQuickVoteLevel, 0, "130", true, 0x1393, {120}, "-120"},
        {kItemStandardVoteLevel, 0, "90", true, 0x1394, {0}, t(10001014)},  // quick is 120
        {kItemQuickVoteLevel, 0, "100", true, 0x1393, {100}, "-100"},
        {kItemStandardVoteLevel, 0, "90", true, 0x1394, {105}, "-105"},
        {kItemStandardVoteLevel, 0, "110", true, 0x1394, {110}, "-110"},
        {kItemQuickVoteLevel, 0, "0", true, 0x1393, {0, 110}, t(10001014)},
        {kItemStandardVoteLevel, 0, "", true, 0x1394, {0}, t(10001014)},
        {kItemQuickVoteLevel, 0, "abc", false, 0x1393, {0}, ""},
    });
}

TEST(ScanItems, SetterRulesAndBadStoredLevels) {
    CRadioData data = imageFor(0, 0);
    // Priority 0 takes a revert to the priority channel away.
    data.writeByte(0x1385, 1);
    data.writeByte(0x1380, 4);
    ASSERT_TRUE(data.enterItemText(kItemPriority, t(10001010)));
    EXPECT_EQ(data.readByte(0x1380), 0);
    // A new priority zone resets the priority channel to Off.
    data.writeByte(0x1386, 1);
    data.writeByte(0x1387, 3);
    ASSERT_TRUE(data.setItem(kItemPriorityZone, 2));
    EXPECT_EQ(data.readByte(0x1387), 0xFF);
    EXPECT_EQ(data.getItem(kItemPriorityChannel).text, t(10001010));
    ASSERT_TRUE(data.setItem(kItemPriorityChannel, 99));
    EXPECT_EQ(data.readByte(0x1387), 16);  // clamped to the slots
    // A quick level stored outside its range is taken into it before it
    // bounds the standard level: 200 counts as 120, so standard is Off.
    data.writeByte(0x1393, 200);
    ASSERT_TRUE(data.enterItemText(kItemStandardVoteLevel, "90"));
    EXPECT_EQ(data.readByte(0x1394), 0);
    EXPECT_EQ(data.readByte(0x1393), 120);
    data.writeByte(0x1393, 1);  // below 80: counts as 80
    ASSERT_TRUE(data.enterItemText(kItemStandardVoteLevel, "80"));
    EXPECT_EQ(data.readByte(0x1394), 85);
    // No voting page on radio type 0.
    EXPECT_EQ(itemCount(*findItem(kItemQuickVoteLevel), imageFor(2, 0)), 0);
}

TEST(ScanItems, VoteLevelCycle) {
    struct Step {
        int from;
        bool up;
        int lowest, to;
    };
    const Step steps[] = {
        {80, true, 80, 85},  {115, true, 80, 120}, {120, true, 80, 0},  {0, true, 80, 80},
        {120, false, 80, 115}, {80, false, 80, 0},  {0, false, 80, 120},
        {0, true, 105, 105}, {105, false, 105, 0}, {90, true, 105, 105},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + (s.up ? " up" : " down"));
        EXPECT_EQ(stepVoteLevel(s.from, s.up, s.lowest), s.to);
    }
}

TEST(MessageItems, LinesAreCodePageBytesOfTheirOwnLength) {
    CRadioData data = imageFor(0, 0);
    const std::string full(32, 'x');
    const std::vector<uint8_t> fullBytes(32, 'x');
    runCases(data, {
        {1536, 0, "", true, 0x1D40, std::vector<uint8_t>(32, 0xFF), ""},
        {1536, 0, full, true, 0x1D40, fullBytes, full},
        {1537, 0, full + "y", false, 0x1D60, {}, ""},
        {1537, 0, "caf\xC3\xA9 \xE2\x82\xAC", true, 0x1D60, {'c', 'a', 'f', 0xE9, ' ', 0x80, 0xFF}, "caf\xC3\xA9 \xE2\x82\xAC"},
        {1538, 0, "\xE6\x97\xA5", false, 0x1D80, {}, ""},          // no such character
        {1538, 0, "ab\xC3", false, 0x1D80, {}, ""},                // not UTF-8
        // 31 characters and a two-byte UTF-8 one: 32 bytes in the code page
        {1539, 0, std::string(31, 'z') + "\xC3\xA9", true, 0x1DA0, {'z'}, std::string(31, 'z') + "\xC3\xA9"},
    });
    data.writeByte(0x1D42, 0x00);
    EXPECT_EQ(data.getItem(1536).text, "xx");
}

TEST(ItemRows, NamesAreUniqueAndEveryReadLeavesTheImageAlone) {
    std::set<std::string> names;
    for (const ItemDef* def : allItems()) {
        SCOPED_TRACE(def->code);
        EXPECT_FALSE(std::string(def->name).empty());
        EXPECT_TRUE(names.insert(def->name).second) << def->name;
        EXPECT_EQ(findItemByName(def->name), def);
    }
    for (int row = 0; row < modelCount(); ++row)
        for (int signaling : {0, 2, 3}) {
            SCOPED_TRACE(std::to_string(row) + "/" + std::to_string(signaling));
            CRadioData data;
            ASSERT_TRUE(data.newImage(modelEntry(row).identity(signaling), 1, false));
            // Unusual stored values too: keys MDC-1200 cannot carry, scrambler
            // codes whose slot is empty, levels out of range.
            for (int k = 0x1370; k <= 0x1378; ++k) data.writeByte(k, 22);
            data.writeByte(0x1393, 200);
            const Image before = data.image();
            for (const ItemDef* def : allItems())
                for (int i = 0; i < std::max(itemCount(*def, data), 1); ++i) {
                    data.getItem(def->code, i);
                    data.itemChoices(def->code, i);
                }
            EXPECT_EQ(data.image(), before);
        }
}

}  // namespace
}  // namespace dlu
