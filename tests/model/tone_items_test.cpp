// The tone signaling items: the 5-tone systems, encode and decode codes and
// maker tones, the operator selectable tones and the 2-tone block, entered
// through the path the windows and `dlu310r-cli set` share. Expected bytes
// are worked out by hand from the storage rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/five_tone_items.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/two_tone_items.h"

namespace dlu {
namespace {

// Without a language the texts read "<text ID>".
std::string t(uint32_t id) {
    // For example, text ID 10001014 becomes "<10001014>", so an expected label can be compared
    // with an item's text as a plain string.
    return "<" + std::to_string(id) + ">";
}

// A new image of the first model that offers the signaling option.
CRadioData imageWith(int option, bool radioType2 = false) {
    CRadioData data;
    // Rows are scanned in catalogue order and the first one that passes both filters is used.
    for (int row = 0; row < modelCount(); ++row) {
        const ModelEntry& m = modelEntry(row);
        const RadioCapabilities& caps = capabilitiesFor(m.radioType);
        // Only option 3 requires a radio type with 5-tone; any other option accepts any
        // capabilities.
        if (option == 3 && !caps.fiveTone) continue;
        // radioType2 true admits only radio type 2 models and false excludes them, so the default
        // never picks a type 2 radio.
        if ((m.radioType == 2) != radioType2) continue;
        EXPECT_TRUE(data.newImage(m.identity(option), 1, false));
        return data;
    }
    // Reached only when no row qualifies: the test is marked failed and gets back a data object
    // that newImage never ran on.
    ADD_FAILURE() << "no model with option " << option;
    return data;
}

// Copies n bytes starting at offset; offset + n must stay within the image.
std::vector<uint8_t> bytesAt(const CRadioData& d, int offset, int n) {
    return {d.bytes().begin() + offset, d.bytes().begin() + offset + n};
}

// Typed into the item at `index`: the bytes stored at `offset` and the text
// the item then shows.
struct TypedCase {
    int code;
    std::string typed;
    int offset;
    // Its length sets how many bytes are compared, so a one-byte field lists one entry and a word
    // lists two, low byte first.
    std::vector<uint8_t> bytes;
    std::string shown;
};

template <size_t N>
void expectTyped(CRadioData& d, const TypedCase (&cases)[N], int index) {
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.typed);
        ASSERT_TRUE(d.enterItemText(c.code, c.typed, index));
        EXPECT_EQ(bytesAt(d, c.offset, static_cast<int>(c.bytes.size())), c.bytes);
        EXPECT_EQ(d.getItem(c.code, index).text, c.shown);
    }
}

// Reads a little-endian 16-bit word: bytes 0x2C, 0x01 give 300.
int word(const CRadioData& d, int offset) {
    return d.readByte(offset) | (d.readByte(offset + 1) << 8);
}
// Keeps only the values, in list order, so a comparison checks both membership and order.
std::vector<int> values(const ChoiceList& list) {
    std::vector<int> out;
    for (const Choice& c : list) out.push_back(c.value);
    return out;
}
constexpr int kSystem0 = 5472;
// Each 5-tone system takes 16 bytes from 5472, so system(2) is 5504. The tests read the period at
// +0, the receive gap at +1, the mute word at +2 and the standard's low bits at +4.
constexpr int system(int s) {
    return kSystem0 + 16 * s;
}

// ---- 5-tone systems. ----

TEST(FiveToneSystem, StandardResetsTheTimingOfItsSystem) {
    struct Case {
        int standard, period, gapByte, gapShown, mute;
    };
    // In every row the mute word is three times the period, and the gap byte is three tenths of
    // the period rounded down (33 gives 9). The gap is shown in steps of 5, so 9 shows as 45.
    const Case cases[] = {
        {0, 40, 12, 60, 120}, {1, 70, 21, 105, 210}, {2, 100, 30, 150, 300},
        {3, 70, 21, 105, 210}, {4, 33, 9, 45, 99},   {5, 70, 21, 105, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard);
        CRadioData d = imageWith(3);
        d.writeByte(system(2) + 4, 0xF8);  // repeat tone and monitor bits around the standard
        ASSERT_TRUE(d.setItem(kItemFiveToneStandard, c.standard, 2));
        // The standard takes the low three bits, so standard 2 over 0xF8 leaves 0xFA.
        EXPECT_EQ(d.readByte(system(2) + 4), 0xF8 | c.standard);
        EXPECT_EQ(d.readByte(system(2) + 0), c.period);
        EXPECT_EQ(d.readByte(system(2) + 1), c.gapByte);
        EXPECT_EQ(d.getItem(kItemReceiveGap, 2).text, std::to_string(c.gapShown));
        EXPECT_EQ(word(d, system(2) + 2), c.mute);
    }
}

TEST(FiveToneSystem, DerivedDelaysAreTwiceTheLongestPeriodOfSystems0To14) {
    CRadioData d = imageWith(3);
    // All sixteen periods start at 20, so the largest period set afterwards alone decides the
    // delays.
    for (int s = 0; s < 16; ++s) ASSERT_TRUE(d.setItem(kItemTonePeriod, 20, s));
    ASSERT_TRUE(d.setItem(kItemTonePeriod, 40, 0));
    ASSERT_TRUE(d.setItem(kItemTonePeriod, 70, 1));
    ASSERT_TRUE(d.setItem(kItemTonePeriod, 100, 2));
    // The three words at 5731, 5733 and 5735 all hold twice the longest period of systems 0 to 14:
    // 2 × 100 = 200.
    for (int at : {5731, 5733, 5735}) EXPECT_EQ(word(d, at), 200) << at;

    // System 15 is not among them: its periods leave the delays alone.
    ASSERT_TRUE(d.setItem(kItemTonePeriod, 255, 15));
    // Choosing a standard resets system 15's period as well, and the delays still stay at 200.
    ASSERT_TRUE(d.setItem(kItemFiveToneStandard, 2, 15));
    for (int at : {5731, 5733, 5735}) EXPECT_EQ(word(d, at), 200) << at;

    // A standard chosen for system 7 does count.
    ASSERT_TRUE(d.setItem(kItemTonePeriod, 255, 7));
    // 2 × 255 = 510, since system 7 falls within systems 0 to 14.
    for (int at : {5731, 5733, 5735}) EXPECT_EQ(word(d, at), 510) << at;
    // Standard 4 resets system 7's period to 33, so system 2's 100 is the longest again and the
    // delays return to 200.
    ASSERT_TRUE(d.setItem(kItemFiveToneStandard, 4, 7));
    for (int at : {5731, 5733, 5735}) EXPECT_EQ(word(d, at), 200) << at;
}

TEST(FiveToneSystem, TypedValuesAreClampedAndStoredInTheirUnits) {
    CRadioData d = imageWith(3);
    // "643" is clamped to 640 and stored in fives as 128, while "7" is rounded down to 5 and
    // stored as 1. 9000 is clamped to 7000 (0x1B58). 301 is clamped to 300 = 0x12C, and only its
    // low byte lands at +11.
    const TypedCase cases[] = {
        {kItemReceiveGap, "643", system(1) + 1, {128}, "640"},
        {kItemReceiveGap, "7", system(1) + 1, {1}, "5"},
        {kItemTonePeriod, "5", system(1), {20}, "20"},
        {kItemMinimumMutePeriod, "9000", system(1) + 2, {0x58, 0x1B}, "7000"},
        {kItemEncodePause, "301", system(1) + 11, {0x2C}, "300"},
    };
    expectTyped(d, cases, 1);
}

// The pause's high nibble shares its byte with the mute monitor tone.
TEST(FiveToneSystem, EncodePauseKeepsTheMuteMonitorBits) {
    CRadioData d = imageWith(3);
    d.writeByte(system(0) + 12, 0x3F);
    ASSERT_TRUE(d.setItem(kItemEncodePause, 300, 0));
    EXPECT_EQ(d.readByte(system(0) + 11), 0x2C);
    // The 0x1 of 0x12C goes into the low nibble, and the high nibble's 3 is kept.
    EXPECT_EQ(d.readByte(system(0) + 12), 0x31);
    ASSERT_TRUE(d.setItem(kItemEncodePause, 0, 0));
    // A pause of 0 shows the label 10001014, not "0".
    EXPECT_EQ(d.getItem(kItemEncodePause, 0).text, t(10001014));
}

TEST(FiveToneSystem, SpecialTonesBelongToOneFieldAtATime) {
    CRadioData d = imageWith(3);
    ASSERT_TRUE(d.setItem(kItemGroupTone, 15, 0));
    ASSERT_TRUE(d.setItem(kItemRepeatTone, 0, 0));
    ASSERT_TRUE(d.setItem(kItemMuteMonitorTone, 2, 0));  // tone digit 12
    const std::vector<int> withoutTwelve = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    // Because the mute monitor tone holds digit 12, the repeat tone list leaves it out.
    EXPECT_EQ(values(d.itemChoices(kItemRepeatTone, 0)), withoutTwelve);
    std::vector<int> group = {15};
    group.insert(group.end(), withoutTwelve.begin(), withoutTwelve.end());
    // The group tone list also offers 15 ahead of the same digits.
    EXPECT_EQ(values(d.itemChoices(kItemGroupTone, 0)), group);
    EXPECT_FALSE(d.setItem(kItemRepeatTone, 12, 0));
    // Each refusal leaves a message, and it is cleared so it does not carry into the following
    // steps.
    d.message.clear();

    ASSERT_TRUE(d.setItem(kItemMuteMonitorTone, 0, 0));
    ASSERT_TRUE(d.setItem(kItemRepeatTone, 11, 0));
    ASSERT_TRUE(d.setItem(kItemGroupTone, 14, 0));
    // Once system 0's repeat and group tones take digits 11 and 14, only 0, 2 and 3 of the five
    // monitor choices remain.
    EXPECT_EQ(values(d.itemChoices(kItemMuteMonitorTone, 0)), (std::vector<int>{0, 2, 3}));
    // Another system's tones do not take them away.
    ASSERT_TRUE(d.setItem(kItemGroupTone, 15, 1));
    ASSERT_TRUE(d.setItem(kItemRepeatTone, 0, 1));
    // System 1's own tones leave all five of system 0's choices free.
    EXPECT_EQ(values(d.itemChoices(kItemMuteMonitorTone, 1)).size(), 5u);
}

TEST(FiveToneSystem, MonitorFunctionTakesTheMonitorScanAway) {
    CRadioData d = imageWith(3);
    ASSERT_TRUE(d.setItem(kItemMonitorFunction, 0, 0));
    EXPECT_EQ(values(d.itemChoices(kItemScanConfiguration, 0)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int scan : {2, 4}) {
        ASSERT_TRUE(d.setItem(kItemMonitorFunction, 0, 0));
        ASSERT_TRUE(d.setItem(kItemScanConfiguration, scan, 0));
        ASSERT_TRUE(d.setItem(kItemMonitorFunction, 1, 0));
        // Turning the monitor function on moves a stored scan of 2 or 4 to 1.
        EXPECT_EQ(d.getItem(kItemScanConfiguration, 0).value, 1) << scan;
    }
    EXPECT_EQ(values(d.itemChoices(kItemScanConfiguration, 0)), (std::vector<int>{0, 1, 3, 5}));
    ASSERT_TRUE(d.setItem(kItemScanConfiguration, 3, 0));
    ASSERT_TRUE(d.setItem(kItemMonitorFunction, 1, 0));
    // Scan 3 is still allowed with the monitor function on, so it stays.
    EXPECT_EQ(d.getItem(kItemScanConfiguration, 0).value, 3);
}

TEST(FiveToneSystem, KeyEncodeTableRows) {
    CRadioData d = imageWith(3);
    const int s = 3;
    for (int row = 0; row < 2; ++row) {
        // Rows 0 and 1 offer two modes and 33 encode codes (0 to 32).
        EXPECT_EQ(values(d.itemChoices(kItemKeyMode, keyRowIndex(s, row))), (std::vector<int>{0, 1}));
        EXPECT_EQ(d.itemChoices(kItemKeyEncodeCode, keyRowIndex(s, row)).size(), 33u);
    }
    for (int row = 2; row < 5; ++row) {
        EXPECT_EQ(values(d.itemChoices(kItemKeyMode, keyRowIndex(s, row))),
                  (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(d.getItem(kItemKeyEncodeCode, keyRowIndex(s, row)).text, "");
        // Rows 2 to 4 have modes only, so their encode code shows empty and cannot be set.
        EXPECT_FALSE(d.setItem(kItemKeyEncodeCode, 1, keyRowIndex(s, row)));
        d.message.clear();
    }
    const int b = system(s);
    d.writeByte(b + 13, 0);
    d.writeByte(b + 14, 0);
    d.writeByte(b + 15, 0xC0);
    ASSERT_TRUE(d.setItem(kItemKeyEncodeCode, 32, keyRowIndex(s, 0)));
    ASSERT_TRUE(d.setItem(kItemKeyMode, 1, keyRowIndex(s, 0)));
    ASSERT_TRUE(d.setItem(kItemKeyMode, 1, keyRowIndex(s, 1)));
    ASSERT_TRUE(d.setItem(kItemKeyMode, 2, keyRowIndex(s, 2)));  // bits 4..5
    ASSERT_TRUE(d.setItem(kItemKeyMode, 1, keyRowIndex(s, 3)));  // bits 2..3
    ASSERT_TRUE(d.setItem(kItemKeyMode, 2, keyRowIndex(s, 4)));  // bits 0..1
    // Row 0 gives 0x20 for code 32 plus 0x40 for mode 1, which is 0x60. Row 1 gives 0x40. At +15
    // the modes 2, 1 and 2 give 0x20 | 0x04 | 0x02, and the 0xC0 bits are kept, which makes 0xE6.
    EXPECT_EQ(bytesAt(d, b + 13, 3), (std::vector<uint8_t>{0x60, 0x40, 0xE6}));
}

// A byte that is none of a list's values shows empty, never as a neighbour.
TEST(FiveToneSystem, BadStoredIndexesShowNothing) {
    CRadioData d = imageWith(3);
    d.writeByte(system(0) + 4, 0xF7);   // repeat tone 15, standard 7
    d.writeByte(system(0) + 9, 0x3F);   // pressing-PTT code 63
    d.writeByte(system(0) + 10, 0x28);  // releasing-PTT code 40
    d.writeByte(system(0) + 13, 0x21);  // key row 1 code 33
    for (int code : {kItemRepeatTone, kItemFiveToneStandard, kItemPttPressCode,
                     kItemPttReleaseCode}) {
        const ItemValue v = d.getItem(code, 0);
        EXPECT_FALSE(v.ok) << code;
        EXPECT_EQ(v.text, "") << code;
    }
    EXPECT_FALSE(d.getItem(kItemKeyEncodeCode, keyRowIndex(0, 0)).ok);
    // 40 is not among the release-code values; 48 is, and it shows as a named entry.
    EXPECT_FALSE(d.setItem(kItemPttReleaseCode, 40, 0));
    d.message.clear();
    EXPECT_TRUE(d.setItem(kItemPttReleaseCode, 48, 0));
    EXPECT_EQ(d.getItem(kItemPttReleaseCode, 0).text, t(10028209));

    d.currentFiveToneSystem = 99;
    EXPECT_FALSE(d.getItem(kItemCurrentSystem).ok);
    // An out-of-range current system is not shown, and setting 99 clamps it to 15, the last
    // system.
    ASSERT_TRUE(d.setItem(kItemCurrentSystem, 99));
    EXPECT_EQ(d.currentFiveToneSystem, 15);
}

// ---- 5-tone encode and decode. ----

TEST(FiveToneCodes, FramesAreStoredPaddedAndKeepTheirOrder) {
    CRadioData d = imageWith(3);
    ASSERT_TRUE(d.enterItemText(kItemEncodeFrame1, "1234p", 2));
    // Each encode code takes 24 bytes from 5760 as three 8-byte frames, so code 2 starts at 5808.
    // Lower case is stored upper case and unused bytes are 0xFF.
    EXPECT_EQ(bytesAt(d, 5808, 8),
              (std::vector<uint8_t>{0x31, 0x32, 0x33, 0x34, 0x50, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(d.getItem(kItemEncodeFrame1, 2).text, "1234P");

    ASSERT_TRUE(d.enterItemText(kItemEncodeFrame1 + 1, "A", 2));
    ASSERT_TRUE(d.enterItemText(kItemEncodeFrame1 + 2, "QE", 2));
    ASSERT_TRUE(d.enterItemText(kItemEncodeFrame1, "", 2));
    // Clearing frame 1 also clears frames 2 and 3.
    EXPECT_EQ(bytesAt(d, 5808, 24), std::vector<uint8_t>(24, 0xFF));

    // A later frame does not stay without the one before it.
    ASSERT_TRUE(d.enterItemText(kItemEncodeFrame1 + 1, "12", 2));
    // The entry is accepted, but frame 2 stays empty while frame 1 is empty.
    EXPECT_EQ(d.getItem(kItemEncodeFrame1 + 1, 2).text, "");

    // Only tone digits: M is a decode character.
    EXPECT_FALSE(d.enterItemText(kItemEncodeFrame1, "12M", 4));
    d.message.clear();
    // Nine digits are refused because a frame holds at most eight.
    EXPECT_FALSE(d.enterItemText(kItemEncodeFrame1, "123456789", 4));
    d.message.clear();
    ASSERT_TRUE(d.enterItemText(kItemDecodeFrame1, "12m", 0));
    // Decode frames accept M, stored as 'M' (0x4D).
    EXPECT_EQ(bytesAt(d, 6672, 4), (std::vector<uint8_t>{0x31, 0x32, 0x4D, 0xFF}));

    // A frame holding a byte that is no tone digit is not shown.
    d.writeByte(5760 + 24 * 5, 0x00);
    EXPECT_FALSE(d.getItem(kItemEncodeFrame1, 5).ok);
}

TEST(FiveToneCodes, FlagsAreOneBitPerCode) {
    CRadioData d = imageWith(3);
    // The three checks fit four 4-byte blocks, one per flag, with code c at bit c % 8 of the
    // block's byte c / 8. Flag 2 of index 9 is byte 5744 + 4 + 1, bit 1.
    for (int at = 5744; at < 5760; ++at) d.writeByte(at, 0);
    ASSERT_TRUE(d.setItem(kItemFlag1 + 1, 1, 9));  // flag 2 of code 10
    EXPECT_EQ(d.readByte(5749), 0x02);
    ASSERT_TRUE(d.setItem(kItemFlag4, 1, 31));
    EXPECT_EQ(d.readByte(5759), 0x80);
    ASSERT_TRUE(d.setItem(kItemFlag1, 5, 0));  // any positive value is set
    EXPECT_EQ(d.readByte(5744), 0x01);
    EXPECT_EQ(d.getItem(kItemFlag1 + 1, 9).text, t(10001004));
    // A set flag shows label 10001004 and a clear one 10028042.
    EXPECT_EQ(d.getItem(kItemFlag1 + 1, 8).text, t(10028042));
}

TEST(FiveToneCodes, TimingIsClampedAndStoredInItsUnits) {
    CRadioData d = imageWith(3);
    const TypedCase cases[] = {
        {kItemNextDecodeWait, "2555", 6528, {255}, "2550"},
        {kItemTranspondDelay, "15", 5728, {1}, "10"},
        {kItemDelay1, "7001", 5729, {0x58, 0x1B}, "7000"},
        {kItemAutoResetTimer, "301", 6529, {0x2C, 0x01}, "300"},
        {kItemAutoResetTimer, "0", 6529, {0, 0}, t(10001014)},
        {kItemDelay2Tone, "9", 5739, {0xF9}, "9"},
        {kItemDelay2Tone, t(10025021), 5739, {0xFC}, t(10025021)},
        {kItemDelay3Tone, t(10001014), 5739, {0xFC}, t(10001014)},
        {kItemDelay3Tone, "20", 5739, {0xFC}, t(10001014)},
    };
    // Both delay tone items share byte 5739, which starts here as 0xFF. The 2-tone delay "9"
    // changes only the low nibble (0xF9). The 3-tone delay's entries leave 0xFC, and an entry of
    // 20 shows as off.
    d.writeByte(5739, 0xFF);
    expectTyped(d, cases, 0);
}

TEST(FiveToneCodes, DecodeSettingsAreClampedToTheirLists) {
    CRadioData d = imageWith(3);
    // Decode code 7's settings start 16 bytes per code from 6544.
    const int at = 6544 + 16 * 7;
    struct Case {
        int code, value, offset, stored;
    };
    const Case cases[] = {
        {kItemAlertGroup, 12, 0, 9}, {kItemAlertIndividual, -1, 1, 0}, {kItemHornAlert, 7, 2, 1},
        {kItemDecodeLed, 5, 3, 2},   {kItemDecodeMonitor, 3, 4, 2},     {kItemDecodeRemote, 9, 5, 3},
        {kItemDecodeTranspond, 40, 6, 32}, {kItemDecodeEmergency, 2, 7, 1},
        {kItemLedGroup, 2, 8, 1},    {kItemLedIndividual, 2, 9, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(d.setItem(c.code, c.value, 7)) << c.code;
        EXPECT_EQ(d.readByte(at + c.offset), c.stored) << c.code;
    }
}

TEST(MakerTones, DefaultsAndClamps) {
    CRadioData d = imageWith(3);
    EXPECT_EQ(d.getItem(kItemMakerTone).text, "815");
    EXPECT_EQ(d.getItem(kItemMakerTone + 14).text, "1792");
    ASSERT_TRUE(d.enterItemText(kItemMakerTone + 5, "100"));
    // Maker tone 6 is a word at 6874. 100 is raised to 300 and 5000 is lowered to 3000.
    EXPECT_EQ(word(d, 6874), 300);
    ASSERT_TRUE(d.enterItemText(kItemMakerTone + 5, "5000"));
    EXPECT_EQ(word(d, 6874), 3000);
}

TEST(FiveToneItems, ExistOnlyOnFiveToneRadios) {
    for (int option : {0, 3}) {
        CRadioData d = imageWith(option);
        const int expected = option == 3 ? 1 : 0;
        // On a 5-tone radio there are 16 systems, 32 encode codes, 8 decode codes and 80 key rows
        // (16 × 5). Encode tone A exists only without 5-tone.
        EXPECT_EQ(itemCount(*findItem(kItemTonePeriod), d), 16 * expected);
        EXPECT_EQ(itemCount(*findItem(kItemEncodeFrame1), d), 32 * expected);
        EXPECT_EQ(itemCount(*findItem(kItemDecodeFrame1), d), 8 * expected);
        EXPECT_EQ(itemCount(*findItem(kItemMakerTone), d), expected);
        EXPECT_EQ(itemCount(*findItem(kItemKeyMode), d), 80 * expected);
        EXPECT_EQ(itemCount(*findItem(kItemEncodeToneA), d), 1 - expected);
    }
    // A radio type 2 model has no encode tone A even without 5-tone.
    EXPECT_EQ(itemCount(*findItem(kItemEncodeToneA), imageWith(0, true)), 0);
}

// ---- Operator selectable tones. ----

TEST(OperatorTones, ToneCodecRoundTrips) {
    CRadioData d = imageWith(0);
    // Each of the 16 rows starts empty, shown as label 10001010.
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(d.getItem(7424, r).text, t(10001010));
        EXPECT_EQ(d.getItem(7425, r).text, t(10001010));
    }
    EXPECT_EQ(d.getItem(7426).text, t(10001013));
    struct Case {
        int code, row;
        std::string typed;
        int offset;
        std::vector<uint8_t> bytes;
        std::string shown;
    };
    const Case cases[] = {
        {7425, 2, "D023N", 7226, {0x13, 0x28}, "D023N"},
        {7424, 0, "100", 7216, {0xE8, 0x03}, "100.0"},
        {7425, 15, "D754I", 7278, {0xEC, 0xA9}, "D754I"},
        {7424, 15, "", 7276, {0xFF, 0xFF}, t(10001010)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(d.enterItemText(c.code, c.typed, c.row));
        EXPECT_EQ(bytesAt(d, c.offset, 2), c.bytes);
        EXPECT_EQ(d.getItem(c.code, c.row).text, c.shown);
    }
    ASSERT_TRUE(d.setItem(7426, 5));
    EXPECT_EQ(d.readByte(4877), 1);
    ASSERT_TRUE(d.setItem(7426, -3));
    // Byte 4877 holds only 0 or 1: 5 is stored as 1 and -3 as 0, which shows as off.
    EXPECT_EQ(d.readByte(4877), 0);
    EXPECT_EQ(d.getItem(7426).text, t(10001014));
}

// ---- 2-tone. ----

TEST(TwoTone, TimingAndTonesInTheirUnits) {
    CRadioData d = imageWith(0);
    const TypedCase cases[] = {
        {kItemGapTime, "250", 5251, {2}, "200"},
        {kItemFirstToneDelay, "1100", 5252, {20}, "1000"},
        {groupToneItem(1, 2), "100", 5264 + 16 + 10, {0x45, 0x0B}, "288.5"},
        {groupToneItem(2, 3), "3200.55", 5264 + 32 + 12, {0x54, 0x79}, "3106.0"},
        {groupToneItem(0, 0), "321.7", 5270, {0x91, 0x0C}, "321.7"},
        {kItemFirstToneDuration, "1.2", 5248, {12}, "1.2"},
        {kItemSingleToneDuration, "20", 5250, {100}, "10.0"},
        {kItemTwoToneAutoReset, "0", 5259, {0, 0}, t(10001014)},
    };
    expectTyped(d, cases, 0);
}

// Mode and tones stay consistent: clearing A clears both, mode 1 with no
// tone returns to 0, tone B is not edited in mode 1, and a tone typed into
// an empty pair keeps the mode.
TEST(TwoTone, EncodeModeRule) {
    CRadioData d = imageWith(0);
    ASSERT_TRUE(d.enterItemText(kItemEncodeToneB, ""));
    // Tone A at 5254 keeps its 3217, and the mode byte at 5258 stays at 0.
    EXPECT_EQ(word(d, 5256), 0xFFFF);
    EXPECT_EQ(word(d, 5254), 3217);
    ASSERT_TRUE(d.setItem(kItemEncodeMode, 1));
    EXPECT_FALSE(d.enterItemText(kItemEncodeToneB, "1000"));
    d.message.clear();
    EXPECT_EQ(word(d, 5256), 0xFFFF);
    ASSERT_TRUE(d.enterItemText(kItemEncodeToneA, ""));
    EXPECT_EQ(word(d, 5254), 0xFFFF);
    EXPECT_EQ(d.readByte(5258), 0);

    ASSERT_TRUE(d.enterItemText(kItemEncodeToneB, "1000"));
    // "1000" Hz is stored in tenths as 10000, and the mode stays 0.
    EXPECT_EQ(word(d, 5256), 10000);
    EXPECT_EQ(d.readByte(5258), 0);
    ASSERT_TRUE(d.enterItemText(kItemEncodeToneA, "500"));
    EXPECT_EQ(word(d, 5254), 5000);
    ASSERT_TRUE(d.enterItemText(kItemEncodeToneA, ""));
    // Clearing tone A also empties tone B.
    EXPECT_EQ(word(d, 5256), 0xFFFF);

    // Mode 1 chosen with no tone at all does not stay.
    ASSERT_TRUE(d.setItem(kItemEncodeMode, 1));
    EXPECT_EQ(d.readByte(5258), 0);
}

TEST(TwoTone, CombinationListsExcludeTheOtherCode) {
    CRadioData d = imageWith(0);
    // Group 1's two combination codes are at 5280 and 5281. Code 1 takes values 0 to 15, and code
    // 2 may also take 16, labelled 10001010.
    const int g = 1, at = 5264 + 16 * g;
    d.writeByte(at, 3);
    d.writeByte(at + 1, 16);
    const ChoiceList first = d.itemChoices(combinationItem(g), 0);
    const ChoiceList second = d.itemChoices(combinationItem(g), 1);
    EXPECT_EQ(first.size(), 16u);  // 0..15, no "off" for code 1
    EXPECT_EQ(values(second).size(), 16u);
    // Code 2's list leaves out code 1's 3, and code 1's list leaves out code 2's 16.
    for (const Choice& c : second) EXPECT_NE(c.value, 3);
    EXPECT_EQ(second.back().value, 16);
    EXPECT_EQ(second.back().textId, 10001010u);
    for (const Choice& c : first) EXPECT_NE(c.value, 16);

    EXPECT_FALSE(d.setItem(combinationItem(g), 3, 1));  // code 1 has it
    d.message.clear();
    EXPECT_FALSE(d.setItem(combinationItem(g), 16, 0));  // only code 2 may be off
    d.message.clear();
    ASSERT_TRUE(d.setItem(combinationItem(g), 7, 1));
    EXPECT_EQ(d.readByte(at + 1), 7);
    for (const Choice& c : d.itemChoices(combinationItem(g), 0)) EXPECT_NE(c.value, 7);
}

TEST(TwoTone, GroupBytesAreClampedAndLedFFIsKept) {
    CRadioData d = imageWith(0);
    const int at = 5264 + 32;
    ASSERT_TRUE(d.setItem(alertItem(2), 12, 1));
    // Group 2's alert 1 at +5 is clamped from 12 to 8. Transpond at +2 and LED 0 at +14 both clamp
    // to 1.
    EXPECT_EQ(d.readByte(at + 5), 8);
    ASSERT_TRUE(d.setItem(transpondItem(2), 4, 0));
    EXPECT_EQ(d.readByte(at + 2), 1);
    ASSERT_TRUE(d.setItem(ledItem(2), 3, 0));
    EXPECT_EQ(d.readByte(at + 14), 1);
    ASSERT_TRUE(d.setItem(ledItem(2), 0xFF, 1));
    EXPECT_EQ(d.readByte(at + 15), 0xFF);
    // 0xFF is stored as written in LED 1 at +15, yet it is not a list value, so the item reads as
    // not ok.
    EXPECT_FALSE(d.getItem(ledItem(2), 1).ok);
    d.writeByte(at + 4, 9);  // an alert tone past the list
    EXPECT_EQ(d.getItem(alertItem(2), 0).text, "");
}

}  // namespace
}  // namespace dlu
