/*
 * Tests the channel, zone and channel-map operations on a radio image built from a model catalogue
 * row. The Radio helper makes a fresh image and reads its bytes. A channel is added by typing a
 * receive frequency into an empty slot and deleted by typing an empty text. Each test drives the
 * public functions and then checks the raw layout: the 32-byte records, the four-byte map entries,
 * the two-byte zone table entries, the in-use flags and the bitmaps. It also checks the messages
 * and notices the functions leave in CRadioData. Several tests also check that a refused or
 * hostile operation leaves the image byte for byte as it was.
 */
#include "model/channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "model/codecs.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/text_source.h"

using namespace dlu;

namespace {
// Each row is passed to modelEntry. The capacities noted beside the constants are the numbers the
// loops below rely on when they fill a radio.
constexpr int kRowTypeK = 2;   // LM-4402V, VHF, radio type 0: 2 zones x 16, 16 records
constexpr int kRowTypeM4 = 4;  // LM-4402H M4, VHF, radio type 7: 4 zones x 64, 100 records
constexpr int kRowTypeE = 8;   // LM-5502 E, UHF, radio type 2
constexpr int kRowUhfM4 = 12;  // LM-5502H M4, UHF, radio type 7

// Gives each test a fresh image of one catalogue row, with short readers for image bytes, record
// bytes and map entries, and writers that add and remove channels.
struct Radio {
    CRadioData d;
    // The signaling argument picks the identity the image is made with; the value lists and
    // clean-up tests depend on it.
    explicit Radio(int row, int signaling = 0) {
        d.newImage(modelEntry(row).identity(signaling), 0, false);
    }
    // Zone and channel arguments throughout are zero-based indexes, while the bytes stored in
    // records and map entries are one-based.
    uint8_t at(int offset) const { return d.readByte(offset); }
    uint8_t rec(int r, int i) const { return d.readByte(recordOffset(r) + i); }
    // This returns the setChannelItemText result, which is false both when nothing is added and
    // when a channel is stored with a warning, as the 180 MHz case shows.
    bool add(int z, int k, const std::string& mhz = "154.45") {
        return setChannelItemText(d, kItemRxFrequency, z, k, mhz);
    }
    // An empty text on a slot that holds a channel deletes it; on an empty slot the call still
    // returns true.
    bool remove(int z, int k) { return setChannelItemText(d, kItemRxFrequency, z, k, ""); }
    // Map entry e is four bytes at kChannelMapOffset + 4e: one-based zone, one-based channel, a
    // byte that is 0 in every entry these tests make, and the record index.
    std::array<uint8_t, 4> entry(int e) const {
        const int o = kChannelMapOffset + 4 * e;
        return {at(o), at(o + 1), at(o + 2), at(o + 3)};
    }
    // findRecord returns -1 for a slot without a channel, and that -1 is passed straight to
    // getChannelItem.
    ItemValue item(int code, int z, int k) { return getChannelItem(d, code, findRecord(d, z, k)); }
};

using Entry = std::array<uint8_t, 4>;
// A map entry of four 0xFF bytes is unused; deletion leaves one at the end of the map.
const Entry kFreeEntry = {0xFF, 0xFF, 0xFF, 0xFF};
}  // namespace

// Zone index 1, channel index 4 takes the first free record, 0, so map entry 0 reads zone 2,
// channel 5, record 0.
TEST(Channels, AddInitialisesRecordMapAndZone) {
    Radio r(kRowTypeK, 3);
    ASSERT_TRUE(r.add(1, 4, "154.45"));
    EXPECT_EQ(findRecord(r.d, 1, 4), 0);
    EXPECT_EQ(r.entry(0), (Entry{2, 5, 0, 0}));
    // Bytes 0 and 1 are the one-based channel and zone. Bytes 2-5 and 6-9 repeat the same four
    // bytes, because a new channel's transmit frequency is filled from its receive frequency.
    // Bytes 10 and 11 are the two steps, and bytes 12-15 are 0xFF, so no tone is set.
    const uint8_t expected[27] = {5,    2,    0x00, 0x50, 0x44, 0x15, 0x00, 0x50, 0x44,
                                  0x15, 2,    2,    0xFF, 0xFF, 0xFF, 0xFF, 0xC5, 0x00,
                                  0x82, 0xFF, 0x00, 0xF0, '1',  '2',  '3',  '4',  '5'};
    for (int i = 0; i < 27; ++i) EXPECT_EQ(r.rec(0, i), expected[i]) << "byte " << i;
    // Zone table entries are two bytes per zone. The first gains 0x80 while the zone has channels
    // (0x81 here, 0x01 once emptied), and the second holds the channel count.
    EXPECT_EQ(r.at(kZoneTableOffset + 2), 0x81);  // zone 2 now has channels
    EXPECT_EQ(r.at(kZoneTableOffset + 3), 1);
    // The in-use flags are one byte per zone; only the zone that got the channel turns to 1.
    EXPECT_EQ(r.at(kZoneInUseOffset), 0);
    EXPECT_EQ(r.at(kZoneInUseOffset + 1), 1);
    // Records are 32 bytes each, so 15 free records of 16 give 480 free bytes.
    EXPECT_EQ(freeRecordCount(r.d), 15);
    EXPECT_EQ(freeRecordBytes(r.d), 15 * 32);
    // Frequencies read back with five decimals. The new channel's transmit power and wide/narrow
    // both start at 1.
    EXPECT_EQ(r.item(kItemRxFrequency, 1, 4).text, "154.45000");
    EXPECT_EQ(r.item(kItemTxPower, 1, 4).value, 1);
    EXPECT_EQ(r.item(kItemWideNarrow, 1, 4).value, 1);

    // A set on a slot without a channel does nothing; only 257 adds one.
    EXPECT_FALSE(setChannelItem(r.d, kItemTxPower, 0, 0, 0));
    // Only the receive frequency item creates a channel, so a transmit frequency typed into an
    // empty slot is refused and no record is taken.
    EXPECT_FALSE(setChannelItemText(r.d, kItemTxFrequency, 0, 0, "150"));
    EXPECT_EQ(findRecord(r.d, 0, 0), -1);
    EXPECT_FALSE(setChannelItemText(r.d, kItemRxFrequency, 0, 16, "150"));  // slot 17 of 16
}

// Byte 6 of 0xFF is the record's "no transmit frequency"; the channel windows
// also take an all-zero frequency as none.
TEST(Channels, TransmitFrequencyAndReceiveTonePresence) {
    // Each case overwrites bytes 6-9 of the same record and then asks both predicates.
    Radio r(kRowTypeK);
    ASSERT_TRUE(r.add(0, 0, "154.45"));
    const int rec = findRecord(r.d, 0, 0);
    // `set` is what transmitFrequencySet should say and `shown` what hasTransmitFrequency should
    // say. Only a leading 0xFF counts as unset, and all zeros counts as set but not shown.
    const struct {
        std::array<uint8_t, 4> tx;
        bool set, shown;
    } cases[] = {
        {{0x00, 0x50, 0x44, 0x15}, true, true},
        {{0xFF, 0xFF, 0xFF, 0xFF}, false, false},
        {{0xFF, 0x50, 0x44, 0x15}, false, false},
        {{0x00, 0x00, 0x00, 0x00}, true, false},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) r.d.writeByte(recordOffset(rec) + 6 + i, c.tx[i]);
        EXPECT_EQ(transmitFrequencySet(r.d, rec), c.set) << int(c.tx[0]) << " " << int(c.tx[1]);
        EXPECT_EQ(hasTransmitFrequency(r.d, rec), c.shown) << int(c.tx[0]) << " " << int(c.tx[1]);
    }
    EXPECT_FALSE(hasReceiveTone(r.d, rec));       // a new channel has none
    r.d.writeByte(recordOffset(rec) + 13, 0x00);  // 0xFF 0x00: a tone word, not 0xFFFF
    EXPECT_TRUE(hasReceiveTone(r.d, rec));
}

// Every case ends with add(1, 15) refused, with a stop icon, a fixed caption and the image
// untouched. The only change between cases is how the radio is filled or corrupted first.
TEST(Channels, AddRefusalsLeaveTheImageAlone) {
    struct Case {
        const char* name;
        int row;
        void (*prepare)(Radio&);
        // The text id expected for the refusal depends on the row, and both rows give one id for
        // every case run on them.
        uint32_t text;
    } cases[] = {
        {"17th channel, type 0", kRowTypeK,
         [](Radio& r) {
             // 10 + 6 = 16 channels use every record of the type 0 radio.
             for (int k = 0; k < 10; ++k) r.add(0, k);
             for (int k = 0; k < 6; ++k) r.add(1, k);
         },
         10008074},
        {"101st channel, type 7", kRowTypeM4,
         [](Radio& r) {
             // 64 + 36 = 100 channels use every record of the type 7 radio.
             for (int k = 0; k < 64; ++k) r.add(0, k);
             for (int k = 0; k < 36; ++k) r.add(2, k);
         },
         10008087},
        // Hostile images: the counts claim room, but no map entry is free.
        {"no free map entry", kRowTypeK,
         [](Radio& r) {
             // Zone byte 9 in every entry means no entry reads as free, although the zone counts
             // are still zero.
             for (int e = 0; e < 16; ++e) r.d.writeByte(kChannelMapOffset + 4 * e, 9);
         },
         10008074},
        {"no free record", kRowTypeK,
         [](Radio& r) {
             // Writing 7 into each record's zone byte makes no record look free.
             for (int i = 0; i < 16; ++i) r.d.writeByte(recordOffset(i) + 1, 7);
         },
         10008074},
        {"counts claim more than capacity", kRowTypeK,
         [](Radio& r) { r.d.writeByte(kZoneTableOffset + 1, 200); }, 10008074},
    };
    // A fresh Radio per case keeps one case's corruption out of the next.
    for (const Case& c : cases) {
        Radio r(c.row);
        c.prepare(r);
        // The snapshot is taken after the corruption and before any refused call, so only the
        // refused calls themselves are checked.
        const Image before = r.d.image();
        // The message is cleared first, so the ids read afterwards can only come from the refused
        // add.
        r.d.message.clear();
        EXPECT_FALSE(r.add(1, 15)) << c.name;
        EXPECT_EQ(r.d.message.textId, c.text) << c.name;
        EXPECT_EQ(r.d.message.captionId, 10001029u) << c.name;
        EXPECT_EQ(r.d.message.style & kMsgIconMask, kMsgIconStop) << c.name;
        EXPECT_TRUE(r.d.image() == before) << c.name;
        // Copy and paste refuse the same way.
        std::array<uint8_t, 30> tail{};
        // writeRecordTail works on a slot of currentZone, so the zone is set before the paste is
        // tried.
        r.d.currentZone = 1;
        EXPECT_FALSE(writeRecordTail(r.d, 14, tail)) << c.name;
        int z = 0, k = 14;
        // Looks for a zone whose channel 0 exists and which has an empty slot above it, so that
        // the copy fails only for lack of room. Without such a slot, zone 0 slot 14 is used.
        for (int zz = 0; zz < r.d.zoneCount(); ++zz)
            for (int kk = r.d.channelsPerZone() - 1; kk > 0; --kk)
                if (findRecord(r.d, zz, 0) >= 0 && findRecord(r.d, zz, kk) < 0) z = zz, k = kk;
        // The copy must leave the image as the refused add and paste did.
        EXPECT_FALSE(copyChannel(r.d, z, 0, k)) << c.name;
        EXPECT_TRUE(r.d.image() == before) << c.name;
    }
}

// The type 0 row's band is 136-174 MHz, so 180 is outside it and 1500 is far above it.
TEST(Channels, FrequencyRules) {
    Radio r(kRowTypeK);
    // Outside the band the channel is still added, with the warning left behind.
    EXPECT_FALSE(r.add(0, 0, "180"));
    // After a warning the item is still stored, so add returns false even though a channel now
    // exists.
    EXPECT_EQ(r.d.message.textId, 10008019u);
    EXPECT_EQ(r.d.message.captionId, 10001043u);
    EXPECT_EQ(r.d.message.style & kMsgIconMask, kMsgIconWarning);
    EXPECT_EQ(r.item(kItemRxFrequency, 0, 0).text, "180.00000");
    // An unreadable text adds nothing.
    EXPECT_FALSE(r.add(0, 1, "15x"));
    EXPECT_EQ(findRecord(r.d, 0, 1), -1);
    // 1500 is readable but outside the band; it is stored at the band's top edge, 174, and the
    // call still returns false.
    EXPECT_FALSE(r.add(0, 1, "1500"));
    EXPECT_EQ(r.item(kItemRxFrequency, 0, 1).text, "174.00000");

    // 150 is inside the band, so this add returns true, unlike the two before it.
    ASSERT_TRUE(r.add(0, 2, "150"));
    const int rec = findRecord(r.d, 0, 2);
    // Transmit frequency outside the band: stored, but refused with its warning.
    EXPECT_FALSE(setChannelItemText(r.d, kItemTxFrequency, 0, 2, "175"));
    EXPECT_EQ(r.d.message.textId, 10008020u);
    EXPECT_EQ(r.item(kItemTxFrequency, 0, 2).text, "175.00000");
    // A new receive frequency does not follow into a set transmit frequency...
    EXPECT_TRUE(setChannelItemText(r.d, kItemRxFrequency, 0, 2, "151.0075"));
    // 151.0075 is stored with the 2.5 kHz step code in byte 10, the receive step.
    EXPECT_EQ(r.rec(rec, 10), kStep2500);
    EXPECT_EQ(r.item(kItemTxFrequency, 0, 2).text, "175.00000");
    // ...but fills an empty one, which also drops the transmit tone.
    ASSERT_TRUE(setChannelItemText(r.d, kItemRxTone, 0, 2, "88.5"));
    // Setting the receive tone also set the transmit tone, which is then read back as 88.5.
    EXPECT_EQ(r.item(kItemTxTone, 0, 2).text, "88.5");
    // An empty text clears the transmit frequency (byte 6), its step (byte 11) and the transmit
    // tone word, all to 0xFF.
    EXPECT_TRUE(setChannelItemText(r.d, kItemTxFrequency, 0, 2, ""));
    EXPECT_EQ(r.rec(rec, 6), 0xFF);
    EXPECT_EQ(r.rec(rec, 11), 0xFF);
    EXPECT_EQ(r.item(kItemTxTone, 0, 2).value, 0xFFFF);
    EXPECT_FALSE(setChannelItemText(r.d, kItemTxTone, 0, 2, "88.5"));  // no transmit frequency
    // With the transmit frequency now empty, a new receive frequency fills it, and byte 11 gets
    // that frequency's 6.25 kHz step.
    EXPECT_TRUE(setChannelItemText(r.d, kItemRxFrequency, 0, 2, "152.5"));
    EXPECT_EQ(r.item(kItemTxFrequency, 0, 2).text, "152.50000");
    EXPECT_EQ(r.rec(rec, 11), kStep6250);

    // The separator of the session is used to show and read frequencies.
    setDecimalSeparator(',');
    // The separator is session state read on every show and parse, so it must be set back to '.'
    // before the test ends or later tests would see commas.
    EXPECT_EQ(r.item(kItemRxFrequency, 0, 2).text, "152,50000");
    EXPECT_TRUE(setChannelItemText(r.d, kItemRxFrequency, 0, 2, "153,0"));
    setDecimalSeparator('.');
    EXPECT_EQ(r.item(kItemRxFrequency, 0, 2).text, "153.00000");
}

// Text that is no frequency is refused with words saying what a frequency
// looks like, and nothing changes; a frequency stored otherwise than typed
// (lowered to the step, moved to the band's edge) leaves its note.
TEST(Channels, TypedFrequenciesTheImageCannotHoldAsTyped) {
    // A channel at 150 exists first, so both items are tried on a real record and the add is tried
    // on slot 1.
    Radio r(kRowTypeK);  // VHF, 136-174 MHz, every step
    ASSERT_TRUE(r.add(0, 0, "150"));
    const Image before = r.d.image();
    // Each unreadable text must fail for both frequency items and for the add. The message carries
    // the typed text in x, and the image must still match the snapshot.
    for (const char* text : {"D754N", "1.2.3", "abc"}) {
        for (int item : {kItemRxFrequency, kItemTxFrequency}) {
            r.d.message.clear();
            EXPECT_FALSE(setChannelItemText(r.d, item, 0, 0, text)) << text;
            EXPECT_EQ(r.d.message.textId, kOwnNotAFrequency) << text;
            EXPECT_EQ(r.d.message.x, text);
        }
        EXPECT_FALSE(r.add(0, 1, text));
        EXPECT_EQ(r.d.message.textId, kOwnNotAFrequency) << text;
        EXPECT_EQ(r.d.image(), before) << text;
    }

    // `note` is the expected notice id, or 0 when none is left. `stored` is the text that was kept
    // and `rule` is the step or band text shown with the note.
    struct NoteCase {
        int item;
        const char* typed;
        uint32_t note;
        const char* stored;
        const char* rule;
    };
    // 151.0031 is lowered to 151.00000 and 152.0074 to 152.00500. 999.5 is moved to the band top
    // 174.00000. 180 is kept as typed, so it leaves only the warning message and no notice.
    // 151.0075 is already on the 7.5 kHz step, with or without its fifth decimal.
    const NoteCase cases[] = {
        {kItemRxFrequency, "151.0031", kOwnNoteFrequencyStep, "151.00000", "2.5/5/6.25/7.5"},
        {kItemTxFrequency, "152.0074", kOwnNoteFrequencyStep, "152.00500", "2.5/5/6.25/7.5"},
        {kItemRxFrequency, "999.5", kOwnNoteFrequencyBand, "174.00000", "136-174"},
        {kItemRxFrequency, "180", 0, "", ""},  // outside, but stored as typed
        {kItemRxFrequency, "151.0075", 0, "", ""},
        {kItemRxFrequency, "151.00750", 0, "", ""},
    };
    // The notice is separate from message; it is cleared per case so each case's note is read
    // alone.
    for (const NoteCase& c : cases) {
        r.d.notice.clear();
        setChannelItemText(r.d, c.item, 0, 0, c.typed);
        EXPECT_EQ(r.d.notice.textId, c.note) << c.typed;
        // Cases that leave no note have no texts to check.
        if (c.note == 0) continue;
        EXPECT_EQ(r.d.notice.x, c.typed);
        EXPECT_EQ(r.d.notice.y, c.stored);
        EXPECT_EQ(r.d.notice.z, c.rule);
    }

    // A UHF radio has only the 5 and 6.25 kHz steps.
    Radio uhf(kRowTypeE);
    // One whole MHz above the UHF band's low edge, so the frequency is inside the band whatever
    // that edge is.
    const std::string mhz = std::to_string(static_cast<int>(uhf.d.bandLow()) + 1);
    uhf.d.notice.clear();
    ASSERT_TRUE(uhf.add(0, 0, mhz + ".0031"));
    EXPECT_EQ(uhf.d.notice.textId, kOwnNoteFrequencyStep);
    // .0031 is not on the 5 or 6.25 kHz step, so it is lowered to a whole MHz.
    EXPECT_EQ(uhf.d.notice.y, mhz + ".00000");
    EXPECT_EQ(uhf.d.notice.z, "5/6.25");
}

// Busy lockout depends on the receive tone and on option signaling, both in which values it offers
// and in what happens to a stored value when those change.
TEST(Channels, ToneAndLockoutRules) {
    // `afterToneCleared` is the lockout once the receive tone is removed: 1 and 4 stay, while 2
    // and 3 fall to 0.
    struct Case {
        int lockout;
        int afterToneCleared;
    } cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, 4}};
    for (const Case& c : cases) {
        Radio r(kRowTypeK);
        r.add(0, 0);
        ASSERT_TRUE(setChannelItemText(r.d, kItemRxTone, 0, 0, "D023N"));
        ASSERT_TRUE(setChannelItem(r.d, kItemOptionSignaling, 0, 0, 1));
        ASSERT_TRUE(setChannelItem(r.d, kItemBusyLockout, 0, 0, c.lockout));
        EXPECT_TRUE(r.item(kItemBusyLockout, 0, 0).ok);
        // The text given by tx(10001010) is typed into the receive tone item, and the call
        // succeeds and clears the tone, which is what the lockout checks react to.
        EXPECT_TRUE(setChannelItemText(r.d, kItemRxTone, 0, 0, tx(10001010)));
        EXPECT_EQ(r.item(kItemBusyLockout, 0, 0).value, c.afterToneCleared) << c.lockout;
    }

    Radio r(kRowTypeK);
    r.add(0, 0);
    // The lockout choice values are collected afresh on each call, because the list changes with
    // the channel's tone and signaling.
    auto lockoutValues = [&] {
        std::vector<int> values;
        for (const Choice& c : channelItemChoices(r.d, kItemBusyLockout, 0, 0))
            values.push_back(c.value);
        return values;
    };
    // Without a receive tone only 0 and 1 are offered. A tone adds 2 and 3, and option signaling 3
    // adds 4.
    EXPECT_EQ(lockoutValues(), (std::vector<int>{0, 1}));
    setChannelItemText(r.d, kItemRxTone, 0, 0, "88.5");
    EXPECT_EQ(lockoutValues(), (std::vector<int>{0, 1, 2, 3}));
    setChannelItem(r.d, kItemOptionSignaling, 0, 0, 3);
    EXPECT_EQ(lockoutValues(), (std::vector<int>{0, 1, 2, 3, 4}));
    setChannelItem(r.d, kItemBusyLockout, 0, 0, 9);  // clamped to 4
    EXPECT_EQ(r.item(kItemBusyLockout, 0, 0).value, 4);
    // Option signaling 0 takes lockout 4 down to 0.
    setChannelItem(r.d, kItemOptionSignaling, 0, 0, 0);
    EXPECT_EQ(r.item(kItemBusyLockout, 0, 0).value, 0);
    // A stored value outside its list cannot be shown.
    r.d.writeByte(recordOffset(0) + 17, 0x07);
    // Byte 17 holds busy lockout. 7 is in none of its lists, so the item reads back as not ok.
    EXPECT_FALSE(r.item(kItemBusyLockout, 0, 0).ok);
}

// The scrambler code in record byte 20 is clamped to 0-15. Its choices come from the radio's
// scrambler table unless the external devices byte says the codes come from a device.
TEST(Channels, ScramblerCode) {
    Radio r(kRowTypeK);
    r.add(0, 0);
    // External devices 0 means the table at kScramblerTableOffset gives the codes.
    r.d.writeByte(kExternalDevicesOffset, 0);
    // The table has 16 two-byte entries. A first byte of 0 marks entries 0-7 as filled and 0xFF
    // marks 8-15 as empty.
    for (int v = 0; v < 16; ++v) r.d.writeByte(kScramblerTableOffset + 2 * v, v < 8 ? 0 : 0xFF);
    struct Case {
        int set;
        int stored;
    } clamps[] = {{16, 15}, {200, 15}, {-3, 0}, {7, 7}};
    // 16 and 200 clamp to 15 and -3 clamps to 0. After the loop the stored value is 7, shown
    // one-based as "8".
    for (const Case& c : clamps) {
        setChannelItem(r.d, kItemScramblerCode, 0, 0, c.set);
        EXPECT_EQ(r.rec(0, 20), c.stored) << c.set;
    }
    EXPECT_EQ(r.item(kItemScramblerCode, 0, 0).text, "8");
    // Eight choices, one per filled table entry.
    EXPECT_EQ(channelItemChoices(r.d, kItemScramblerCode, 0, 0).size(), 8u);

    setChannelItem(r.d, kItemScramblerCode, 0, 0, 12);  // slot empty
    r.d.writeByte(kExternalDevicesOffset, 2);           // codes come from the device
    // With device codes every value 0-15 is offered, so stored 12 shows as "13".
    EXPECT_EQ(r.item(kItemScramblerCode, 0, 0).text, "13");
    EXPECT_EQ(channelItemChoices(r.d, kItemScramblerCode, 0, 0).size(), 16u);
    r.d.writeByte(kExternalDevicesOffset, 0);
    // Back on the table, empty slot 12 is shown as the first code, "1".
    EXPECT_EQ(r.d.getItem(kItemScramblerCode, 0).text, "1");
    EXPECT_EQ(r.rec(0, 20), 12);  // the const read leaves the image alone
    // The read through getChannelItem on the non-const data mends the byte to 0, unlike the const
    // getItem above.
    EXPECT_EQ(r.item(kItemScramblerCode, 0, 0).text, "1");
    EXPECT_EQ(r.rec(0, 20), 0);
}

TEST(Channels, DeleteMovesTheMapUp) {
    Radio r(kRowTypeK);
    for (int k = 0; k < 5; ++k) r.add(0, k);
    // Records 0-4 go to zone 0 and 5-15 to zone 1, so the map is full before the delete.
    for (int k = 0; k < 11; ++k) r.add(1, k);  // all 16 entries used
    const int deleted = findRecord(r.d, 0, 2);
    ASSERT_TRUE(r.remove(0, 2));
    EXPECT_EQ(findRecord(r.d, 0, 2), -1);
    // The deleted record is filled with 0xFF, which is the state add looks for when it picks a
    // free record.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(r.rec(deleted, i), 0xFF);
    // Entries after the deleted one move up by one and keep their own records. Entry 2 was zone 1
    // channel 4 on record 3, and entry 14 was entry 15.
    EXPECT_EQ(r.entry(1), (Entry{1, 2, 0, 1}));
    EXPECT_EQ(r.entry(2), (Entry{1, 4, 0, 3}));
    EXPECT_EQ(r.entry(14), (Entry{2, 11, 0, 15}));
    EXPECT_EQ(r.entry(15), kFreeEntry);
    EXPECT_EQ(r.at(kZoneTableOffset + 1), 4);
    // The fill bitmap is rebuilt for 15 channels: 8 bits in the first byte and 7 (0x7F) in the
    // second.
    EXPECT_EQ(r.at(kFillBitmapOffset), 0xFF);
    EXPECT_EQ(r.at(kFillBitmapOffset + 1), 0x7F);
    // The freed record is the one the next channel takes.
    ASSERT_TRUE(r.add(0, 9));
    // add takes the lowest free record, which here is the one just freed.
    EXPECT_EQ(findRecord(r.d, 0, 9), deleted);
}

// Zone 1 holds one channel; deleting it clears the zone's 0x80 flag, count and in-use byte, while
// zone 0 stays in use.
TEST(Channels, DeletingTheLastChannelEmptiesTheZone) {
    Radio r(kRowTypeK);
    r.add(0, 0);
    r.add(1, 3);
    EXPECT_EQ(r.at(kZoneInUseOffset + 1), 1);
    ASSERT_TRUE(r.remove(1, 3));
    EXPECT_EQ(r.at(kZoneTableOffset + 2), 0x01);
    EXPECT_EQ(r.at(kZoneTableOffset + 3), 0);
    EXPECT_EQ(r.at(kZoneInUseOffset + 1), 0);
    EXPECT_EQ(r.at(kZoneInUseOffset), 1);
    // deleteChannel on an empty slot returns false, while the same delete through an empty
    // frequency text returns true.
    EXPECT_FALSE(deleteChannel(r.d, 1, 3));
    EXPECT_TRUE(setChannelItemText(r.d, kItemRxFrequency, 1, 3, ""));  // nothing to delete
}

// Each case writes one reference pair (zone byte, then channel byte) at `offset` and checks
// whether the delete resets both bytes to 0.
TEST(Channels, DeleteClearsReferences) {
    // Zone 1 holds channels 1..4; channel 3 is deleted. `lastInZone` deletes
    // a zone's only channel (zone 2, channel 3) instead.
    struct Case {
        // `zone` and `channel` are written one-based, as the image stores them.
        int offset;
        uint8_t zone, channel;
        bool lastInZone;
        bool cleared;
    } cases[] = {
        {kDataZoneOffset, 1, 3, false, true},       {kDataZoneOffset, 0, 3, false, true},
        {kDataZoneOffset, 1, 4, false, false},      {kDataZoneOffset, 2, 3, false, false},
        {kDataZoneOffset, 2, 7, true, true},        {kEmergencyZoneOffset, 1, 3, false, true},
        {kEmergencyZoneOffset, 2, 3, false, false}, {kEmergencyZoneOffset, 2, 9, true, true},
        {kSelectEntryOffset, 1, 3, false, true},    {kSelectEntryOffset + 28, 1, 3, false, true},
        {kSelectEntryOffset, 2, 3, false, false},  // same channel number, other zone
        {kSelectEntryOffset, 1, 4, false, false},   {kSelectEntryOffset, 2, 9, true, false},
        {kPriorityZoneOffset, 1, 3, false, false},
    };
    // Every case starts from one-based channels 1/1-1/4 and 2/3. The delete then removes 1/3, or
    // 2/3 when `lastInZone`.
    for (const Case& c : cases) {
        Radio r(kRowTypeK);
        for (int k = 0; k < 4; ++k) r.add(0, k);
        r.add(1, 2);
        r.d.writeByte(c.offset, c.zone);
        r.d.writeByte(c.offset + 1, c.channel);
        unsigned effects = 0;
        // The effects bitmask reports side effects of the delete; only the priority zone case
        // reads it.
        ASSERT_TRUE(c.lastInZone ? deleteChannel(r.d, 1, 2, &effects)
                                 : deleteChannel(r.d, 0, 2, &effects));
        const bool cleared = r.at(c.offset) == 0 && r.at(c.offset + 1) == 0;
        EXPECT_EQ(cleared, c.cleared)
            << std::hex << c.offset << " " << int(c.zone) << "/" << int(c.channel);
        if (!c.cleared) {
            EXPECT_EQ(r.at(c.offset), c.zone);
            EXPECT_EQ(r.at(c.offset + 1), c.channel);
        }
        // The priority zone pair is never cleared here, but its delete must still report
        // kPriorityZoneShown.
        if (c.offset == kPriorityZoneOffset) {
            EXPECT_TRUE(effects & kPriorityZoneShown);
        }
    }
}

// rewriteBitmaps rebuilds the fill and scan bitmaps from the channels. Channel i goes to bit i % 8
// of byte i / 8, so 10 channels give 0xFF then 0x03.
TEST(Channels, BitmapsCoverCompleteGroupsOnly) {
    // For the 100-record radio, bits stop at 96 and byte 12 stays 0 even with 99 or 100 channels,
    // while 95 channels set exactly 95 bits.
    struct Case {
        int row;
        int channels;
        std::vector<uint8_t> fill;  // expected bitmap bytes; the rest stays as preset
    } cases[] = {
        {kRowTypeK, 10, {0xFF, 0x03}},
        {kRowTypeK, 16, {0xFF, 0xFF}},
        {kRowTypeM4,
         100,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
        {kRowTypeM4,
         99,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
        {kRowTypeM4,
         95,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00}},
    };
    for (const Case& c : cases) {
        Radio r(c.row);
        const int m = r.d.channelsPerZone();
        // Channels fill zones in order: index i goes to zone i / m, slot i % m.
        for (int i = 0; i < c.channels; ++i) r.add(i / m, i % m);
        // 0xAA is preset in 16 bytes of both bitmaps, so bytes the rewrite does not own can be
        // seen to stay untouched.
        for (int i = 0; i < 16; ++i) {
            r.d.writeByte(kFillBitmapOffset + i, 0xAA);
            r.d.writeByte(kScanBitmapOffset + i, 0xAA);
        }
        rewriteBitmaps(r.d);
        for (int i = 0; i < 16; ++i) {
            // Bytes past the expected list must still read 0xAA; fill and scan must be equal,
            // since every new channel is in the scan list.
            const uint8_t want = i < int(c.fill.size()) ? c.fill[i] : 0xAA;
            EXPECT_EQ(r.at(kFillBitmapOffset + i), want) << c.channels << " byte " << i;
            EXPECT_EQ(r.at(kScanBitmapOffset + i), want) << c.channels << " byte " << i;
        }
    }
    // Scan Add off clears the channel's bit at once.
    Radio r(kRowTypeK);
    // Turning scan add off for channel index 2 clears bit 2 of the first scan byte (0xFF to 0xFB)
    // and leaves the fill bitmap alone.
    for (int k = 0; k < 8; ++k) r.add(0, k);
    ASSERT_TRUE(setChannelItem(r.d, kItemScanAdd, 0, 2, 0));
    EXPECT_EQ(r.at(kScanBitmapOffset), 0xFB);
    EXPECT_EQ(r.at(kFillBitmapOffset), 0xFF);
}

TEST(Channels, CopyReadAndWriteRecords) {
    Radio r(kRowTypeM4);
    r.add(1, 0, "150.0");
    setChannelItem(r.d, kItemTxPower, 1, 0, 0);
    // The copy takes a free record and rewrites bytes 0 and 1 to the target slot; bytes 2-31 match
    // the source, including the lowered transmit power.
    ASSERT_TRUE(copyChannel(r.d, 1, 0, 5));
    const int src = findRecord(r.d, 1, 0), dst = findRecord(r.d, 1, 5);
    ASSERT_GE(dst, 0);
    EXPECT_EQ(r.rec(dst, 0), 6);
    EXPECT_EQ(r.rec(dst, 1), 2);
    for (int i = 2; i < 32; ++i) EXPECT_EQ(r.rec(dst, i), r.rec(src, i)) << i;
    // Copying from a slot without a channel fails.
    EXPECT_FALSE(copyChannel(r.d, 1, 3, 6));  // no source channel

    // readRecord and writeRecordTail take a slot of currentZone, not a zone argument.
    r.d.currentZone = 1;
    std::array<uint8_t, 32> rec{};
    // The record read back starts with byte 0 = 6, the one-based number of slot 5.
    ASSERT_TRUE(readRecord(r.d, 5, rec));
    EXPECT_EQ(rec[0], 6);
    rec.fill(0x11);
    // Reading an empty slot fails and sets only byte 0 to 0xFF, so the rest of the buffer keeps
    // its 0x11 fill.
    EXPECT_FALSE(readRecord(r.d, 7, rec));
    EXPECT_EQ(rec[0], 0xFF);
    EXPECT_EQ(rec[1], 0x11);

    // The slot limit is the zone's 64 channels, not the 100 records.
    std::array<uint8_t, 30> tail;
    // The tail is the 30 bytes after the channel and zone bytes, so pasting fills record bytes
    // 2-31.
    tail.fill(0x22);
    // Slot 63 is the last of 64 per zone; 64, 70 and -1 are refused before anything is written.
    EXPECT_TRUE(writeRecordTail(r.d, 63, tail));
    EXPECT_FALSE(writeRecordTail(r.d, 64, tail));
    EXPECT_FALSE(writeRecordTail(r.d, 70, tail));
    EXPECT_FALSE(writeRecordTail(r.d, -1, tail));
    const int pasted = findRecord(r.d, 1, 63);
    ASSERT_GE(pasted, 0);
    // The paste made a new channel numbered 64, one-based.
    EXPECT_EQ(r.rec(pasted, 0), 64);
    EXPECT_EQ(r.rec(pasted, 2), 0x22);
    EXPECT_EQ(r.rec(pasted, 31), 0x22);
    // Zone 1 now holds slots 0, 5 and 63.
    EXPECT_EQ(zoneChannelCount(r.d, 1), 3);
}

// Channels are added out of order to tell the two listings apart; both give one-based zone and
// channel numbers.
TEST(Channels, ListingOrders) {
    Radio r(kRowTypeM4);
    r.add(1, 2);
    r.add(0, 4);
    r.add(0, 1);
    r.add(3, 0);
    std::vector<std::array<int, 2>> listed, sorted;
    // listChannels groups by zone but keeps map order inside a zone, so 1/5, added before 1/2,
    // comes first.
    for (const ChannelRef& c : listChannels(r.d)) listed.push_back({c.zone, c.channel});
    for (const MapEntry& m : sortedMap(r.d)) sorted.push_back({m.zone, m.channel});
    EXPECT_EQ(listed, (std::vector<std::array<int, 2>>{{1, 5}, {1, 2}, {2, 3}, {4, 1}}));
    // sortedMap sorts by zone, then by channel.
    EXPECT_EQ(sorted, (std::vector<std::array<int, 2>>{{1, 2}, {1, 5}, {2, 3}, {4, 1}}));
}

// Zone items are clamped into range on write: zone add 0-1, audio control to 2, decode condition
// to 1, zone type 0-2.
TEST(Zones, ItemsClampAndZoneTypeRules) {
    Radio r(kRowTypeM4);
    struct Case {
        int item, set, stored;
    } cases[] = {
        {kItemZoneAdd, 7, 1},         {kItemZoneAdd, -2, 0}, {kItemAudioControl, 5, 2},
        {kItemDecodeCondition, 3, 1}, {kItemZoneType, 6, 2}, {kItemZoneType, -1, 0},
    };
    for (const Case& c : cases) {
        // Every case writes zone index 2, so later cases overwrite earlier ones of the same item.
        ASSERT_TRUE(setZoneItem(r.d, c.item, 2, c.set));
        EXPECT_EQ(getZoneItem(r.d, c.item, 2).value, c.stored) << c.item << " " << c.set;
    }
    // Zone index 4 is past the radio's 4 zones, and a channel item code is not a zone item.
    EXPECT_FALSE(setZoneItem(r.d, kItemZoneType, 4, 1));  // only 4 zones
    EXPECT_FALSE(getZoneItem(r.d, kItemZoneType, 4).ok);
    EXPECT_FALSE(setZoneItem(r.d, kItemRxFrequency, 0, 1));

    // A priority zone that stops being a plain zone is dropped.
    r.d.writeByte(kPriorityZoneOffset, 2);
    // The priority pair is set to one-based zone 2, channel 5.
    r.d.writeByte(kPriorityZoneOffset + 1, 5);
    // Changing zone index 0 (one-based 1) leaves the priority zone alone.
    setZoneItem(r.d, kItemZoneType, 0, 1);
    EXPECT_EQ(r.at(kPriorityZoneOffset), 2);
    // Zone index 1 (one-based 2) set to type 2 drops the priority pair to 0xFF 0xFF.
    setZoneItem(r.d, kItemZoneType, 1, 2);
    EXPECT_EQ(r.at(kPriorityZoneOffset), 0xFF);
    EXPECT_EQ(r.at(kPriorityZoneOffset + 1), 0xFF);

    // Radio types 0 and 6 have no zone types.
    for (int row : {kRowTypeK, 14}) {
        // On these radio types the set reports success but stores nothing, and the priority zone
        // stays.
        Radio k(row);
        k.d.writeByte(kPriorityZoneOffset, 1);
        EXPECT_TRUE(setZoneItem(k.d, kItemZoneType, 0, 2));
        EXPECT_EQ(getZoneItem(k.d, kItemZoneType, 0).value, 0) << row;
        EXPECT_EQ(k.at(kPriorityZoneOffset), 1);
    }
}

// Value lists differ by row and identity signaling; each case checks one item's list on a fresh
// radio.
TEST(Channels, ValueListsFollowTheModel) {
    // Collects only the values, so the comparison ignores display texts.
    auto values = [](const ChoiceList& list) {
        std::vector<int> v;
        for (const Choice& c : list) v.push_back(c.value);
        return v;
    };
    struct Case {
        int row, signaling, item;
        std::vector<int> expected;
    } cases[] = {
        {kRowTypeE, 0, kItemWideNarrow, {2, 1, 0}},
        {kRowTypeK, 0, kItemWideNarrow, {1, 0}},
        {kRowTypeE, 0, kItemOptionSignaling, {0, 1, 5}},
        {kRowTypeE, 2, kItemOptionSignaling, {0, 1}},
        {kRowTypeK, 3, kItemOptionSignaling, {0, 1, 2, 3, 4, 5}},
        {kRowUhfM4, 2, kItemOptionSignaling, {0, 1, 2, 3, 4}},
        {kRowTypeK, 0, kItemPttId, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        // A fresh Radio per case, since the signaling argument changes the identity.
        Radio r(c.row, c.signaling);
        // bandKind 0 gets a VHF frequency and anything else a UHF one, so the add lands inside the
        // band.
        r.add(0, 0, r.d.bandKind() == 0 ? "150" : "450");
        // PTT ID type 0 keeps the PTT ID list free of table entries in these cases.
        r.d.writeByte(kPttIdTypeOffset, 0);
        EXPECT_EQ(values(channelItemChoices(r.d, c.item, 0, 0)), c.expected)
            << c.row << " " << c.item;
    }
    Radio r(kRowTypeK);
    r.add(0, 0);
    r.d.writeByte(kPttIdTypeOffset, 1);
    // The PTT ID table has eight four-byte entries; a first byte of 0 marks entries 1 and 7 as
    // filled.
    for (int k = 0; k < 8; ++k)
        r.d.writeByte(kPttIdTableOffset + 4 * k, k == 1 || k == 7 ? 0 : 0xFF);
    const ChoiceList ptt = channelItemChoices(r.d, kItemPttId, 0, 0);
    // Filled table entry k appears as value 4 + k, giving 5 and 11 after the fixed 0-3.
    EXPECT_EQ(values(ptt), (std::vector<int>{0, 1, 2, 3, 5, 11}));
    EXPECT_EQ(ptt[4].textId, 10006031u);
    EXPECT_EQ(ptt[1].textId, 10010047u);
}

// applySignalingOptionChange resets stored channel values and the PTT ID type and signaling kind
// bytes after a signaling change.
TEST(Channels, SignalingOptionCleanUp) {
    Radio r(kRowTypeM4, 2);
    r.add(0, 0);
    r.add(0, 1);
    // Channel 0 gets option 4 with lockout 4 and PTT ID 7. Channel 1 gets option 1 and PTT ID 3,
    // values that the clean-up keeps.
    setChannelItem(r.d, kItemOptionSignaling, 0, 0, 4);
    setChannelItem(r.d, kItemBusyLockout, 0, 0, 4);
    setChannelItem(r.d, kItemPttId, 0, 0, 7);
    setChannelItem(r.d, kItemOptionSignaling, 0, 1, 1);
    setChannelItem(r.d, kItemPttId, 0, 1, 3);
    r.d.writeByte(kPttIdTypeOffset, 1);
    r.d.writeByte(kSignalingKindOffset, 2);
    // The clean-up takes channel 0's three values to 0 and leaves channel 1's as they were.
    applySignalingOptionChange(r.d);
    EXPECT_EQ(r.item(kItemOptionSignaling, 0, 0).value, 0);
    EXPECT_EQ(r.item(kItemBusyLockout, 0, 0).value, 0);
    EXPECT_EQ(r.item(kItemPttId, 0, 0).value, 0);
    EXPECT_EQ(r.item(kItemOptionSignaling, 0, 1).value, 1);
    EXPECT_EQ(r.item(kItemPttId, 0, 1).value, 3);
    // Both global bytes are reset to 0.
    EXPECT_EQ(r.at(kPttIdTypeOffset), 0);
    EXPECT_EQ(r.at(kSignalingKindOffset), 0);

    // On the type 0 radio with identity 0, both global bytes are reset as well.
    Radio s(kRowTypeK, 0);
    s.d.writeByte(kPttIdTypeOffset, 2);
    s.d.writeByte(kSignalingKindOffset, 3);
    applySignalingOptionChange(s.d);
    EXPECT_EQ(s.at(kPttIdTypeOffset), 0);
    EXPECT_EQ(s.at(kSignalingKindOffset), 0);
}

// Each case spoils one thing in a consistent three-channel map. checkChannelMap must report the
// listed kinds in order without writing, and repairChannelMap must mend them all.
TEST(ChannelMap, CheckReportsAndRepairMends) {
    using K = MapProblem::Kind;
    // Three channels (zone 1, channels 1..3, records 0..2, entries 0..2),
    // then one fault.
    struct Case {
        // `found` lists the problem kinds in the order the report gives them.
        const char* name;
        // Writes straight into the image, bypassing every rule the channel functions keep.
        void (*spoil)(CRadioData&);
        std::vector<K> found;
        // Only the record-without-entry case gains a channel, because repair adopts the record
        // into zone 1.
        int channelsAfter;  // in zone 1, after the repair
    } cases[] = {
        {"zone 9",
         [](CRadioData& d) { d.writeByte(kChannelMapOffset + 4, 9); },
         {K::kZoneOutOfRange, K::kOrphanRecord, K::kZoneCount},
         3},
        {"channel 64",
         [](CRadioData& d) { d.writeByte(kChannelMapOffset + 5, 64); },
         {K::kChannelOutOfRange, K::kOrphanRecord, K::kZoneCount},
         3},
        {"record 200",
         [](CRadioData& d) { d.writeByte(kChannelMapOffset + 7, 200); },
         {K::kRecordOutOfRange, K::kOrphanRecord, K::kZoneCount},
         3},
        {"record of another channel",
         [](CRadioData& d) { d.writeByte(kChannelMapOffset + 11, 0); },
         {K::kRecordMismatch, K::kOrphanRecord, K::kZoneCount},
         3},
        {"same channel twice",
         [](CRadioData& d) {
             // Copies entry 0 over entry 2, so channel 1 is mapped twice and record 2 loses its
             // entry.
             for (int i = 0; i < 4; ++i)
                 d.writeByte(kChannelMapOffset + 8 + i, d.readByte(kChannelMapOffset + i));
         },
         {K::kDuplicateChannel, K::kOrphanRecord, K::kZoneCount},
         3},
        {"count too high",
         [](CRadioData& d) { d.writeByte(kZoneTableOffset + 1, 7); },
         {K::kZoneCount},
         3},
        {"record without entry",
         [](CRadioData& d) {
             // Record 5 gets channel byte 9 and zone byte 1, which is a real empty slot, so repair
             // gives it a map entry.
             d.writeByte(recordOffset(5), 9);
             d.writeByte(recordOffset(5) + 1, 1);
         },
         {K::kOrphanRecord},
         4},
        {"record of no channel",
         [](CRadioData& d) {
             // Zone byte 5 names no zone of this two-zone radio, so repair frees record 6 instead.
             d.writeByte(recordOffset(6), 9);
             d.writeByte(recordOffset(6) + 1, 5);
         },
         {K::kOrphanRecord},
         3},
    };
    for (const Case& c : cases) {
        Radio r(kRowTypeK);
        for (int k = 0; k < 3; ++k) r.add(0, k);
        // The unspoiled map must check clean, so every problem found comes from the spoil.
        ASSERT_TRUE(checkChannelMap(r.d).ok());
        c.spoil(r.d);
        const Image before = r.d.image();
        const MapReport report = checkChannelMap(r.d);
        EXPECT_TRUE(r.d.image() == before) << c.name;  // a check never rewrites
        std::vector<K> kinds;
        for (const MapProblem& p : report.problems) kinds.push_back(p.kind);
        EXPECT_EQ(kinds, c.found) << c.name;
        const std::string text = describeMapReport(report);
        // describeMapReport writes one line per problem.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), long(c.found.size())) << c.name;

        // repairChannelMap returns how many problems it mended, which equals the count reported.
        EXPECT_EQ(repairChannelMap(r.d), int(c.found.size())) << c.name;
        EXPECT_TRUE(checkChannelMap(r.d).ok()) << c.name << "\n"
                                               << describeMapReport(checkChannelMap(r.d));
        EXPECT_EQ(zoneChannelCount(r.d, 0), c.channelsAfter) << c.name;
        EXPECT_EQ(freeRecordCount(r.d), 16 - c.channelsAfter) << c.name;
        // Repair keeps the records of the three real channels where they were, even where an entry
        // was lost and the record re-adopted.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(findRecord(r.d, 0, k), k) << c.name;
        // Record 6 is free again in every case: the last case's stray record is cleared and the
        // others never touch it.
        EXPECT_EQ(r.at(recordOffset(6) + 1), 0xFF) << c.name;
        EXPECT_TRUE(r.add(1, 0)) << c.name;  // the repaired map takes new channels
    }
}

// Seeds 1-40 for each of two rows make random images. Every read, write, copy, paste, listing and
// repair must keep record indexes below capacity and leave the bytes past the last record as they
// were, apart from known reference bytes.
TEST(ChannelMap, HostileBytesStayInsideTheChannelArea) {
    // Random map, zone table and records: no operation may touch the bytes
    // after the last channel record in use, whatever the map says.
    for (int row : {kRowTypeK, kRowTypeM4}) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Radio r(row);
            std::mt19937 rng(seed);
            // Capacity is the record count, 16 or 100, and end is the first byte after the last
            // record.
            const int n = r.d.channelCapacity();
            const int end = recordOffset(n);
            // Every byte from the zone in-use flags up to end is randomised; seeds divisible by 3
            // use only 0-3, so more bytes look like real zones and counts.
            for (int o = kZoneInUseOffset; o < end; ++o)
                r.d.writeByte(o, static_cast<uint8_t>(seed % 3 == 0 ? rng() % 4 : rng()));
            // Half the time keep the zone and channel bytes small enough to
            // look like real channels.
            if (seed % 2)
                for (int e = 0; e < kMapEntryCount; ++e) {
                    // Zones 1-3 and channels 1-20 look plausible but reach past the type 0 radio's
                    // 2 zones and 16 channels.
                    r.d.writeByte(kChannelMapOffset + 4 * e, 1 + rng() % 3);
                    r.d.writeByte(kChannelMapOffset + 4 * e + 1, 1 + rng() % 20);
                }
            const Image before = r.d.image();
            // The reference pairs, the 30 select-entry bytes, the PTT ID type and the signaling
            // kind may be cleared by deletes and clean-up; any other change past end fails.
            auto outsideUnchanged = [&] {
                for (int o = end; o < kImageSize; ++o)
                    if (r.d.readByte(o) != before[o] && o != kDataZoneOffset &&
                        o != kDataZoneOffset + 1 && o != kEmergencyZoneOffset &&
                        o != kEmergencyZoneOffset + 1 &&
                        !(o >= kSelectEntryOffset && o < kSelectEntryOffset + 30) &&
                        o != kPriorityZoneOffset && o != kPriorityZoneOffset + 1 &&
                        o != kPttIdTypeOffset && o != kSignalingKindOffset)
                        return false;
                return true;
            };
            const int m = r.d.channelsPerZone();
            std::array<uint8_t, 32> rec;
            std::array<uint8_t, 30> tail{};
            // Every zone is walked with currentZone set, because readRecord and writeRecordTail
            // act on it.
            for (int z = 0; z < r.d.zoneCount(); ++z) {
                r.d.currentZone = z;
                for (int k = 0; k < m; k += 3) {
                    // findRecord must return -1 or an index below capacity, however the map lies.
                    int rr = findRecord(r.d, z, k);
                    EXPECT_LT(rr, n);
                    getChannelItem(r.d, kItemRxFrequency, rr);
                    getChannelItem(r.d, kItemScramblerCode, rr);
                    channelItemChoices(r.d, kItemBusyLockout, z, k);
                    readRecord(r.d, k, rec);
                    setChannelItem(r.d, kItemScanAdd, z, k, 1);
                    setChannelItemText(r.d, kItemRxTone, z, k, "88.5");
                }
                // Adds at slot 1, copies it to slot 2, pastes into slot 4 and deletes slot 2, so
                // creation and deletion run on hostile tables.
                setChannelItemText(r.d, kItemRxFrequency, z, 1, "150.0");
                copyChannel(r.d, z, 1, 2);
                writeRecordTail(r.d, 4, tail);
                setChannelItemText(r.d, kItemRxFrequency, z, 2, "");
            }
            for (const ChannelRef& c : listChannels(r.d)) EXPECT_LT(c.record, n);
            for (const MapEntry& e : sortedMap(r.d)) EXPECT_LT(e.record, n);
            applySignalingOptionChange(r.d);
            // Checked before repair as well, since the ordinary operations alone must keep to the
            // channel area.
            EXPECT_TRUE(outsideUnchanged()) << row << " seed " << seed;

            // After repair the map must check clean, the area past end must still match, and zones
            // 0 and 1 together may not claim more channels than there are records.
            repairChannelMap(r.d);
            EXPECT_TRUE(checkChannelMap(r.d).ok()) << row << " seed " << seed;
            EXPECT_TRUE(outsideUnchanged()) << row << " seed " << seed;
            EXPECT_LE(zoneChannelCount(r.d, 0) + zoneChannelCount(r.d, 1), n);
        }
    }
}
