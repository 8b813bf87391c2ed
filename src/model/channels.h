#pragma once
// Zones and channels in the codeplug image.
//
// The radio keeps each channel in one 32-byte channel record; a channel map
// ties (zone, channel) pairs to records, and a zone table counts each zone's
// channels. The map comes from the radio or a data file and is not trusted:
// every accessor checks an entry before it follows it, and an entry that does
// not hold together counts as no channel.
//
//   0x0080  8 bytes    zone-in-use: byte z is 1 while zone z+1 has channels
//   0x0090  16 bytes   map fill bitmap, one byte per complete group of 8 entries
//   0x00A0  16 bytes   scan bitmap, bit k of byte g: entry 8g+k scans
//   0x00B0  128 x 4    channel map: zone, channel (1-based, 0xFF free), group, record
//   0x02B0  8 x 2      zone table: attribute byte, channel count
//   0x0300  128 x 32   channel records
//
// Zones z and channels k are zero-based in every interface here; the image
// holds them 1-based.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/items.h"

namespace dlu {

class CRadioData;

constexpr int kZoneInUseOffset = 0x0080;
constexpr int kFillBitmapOffset = 0x0090;
constexpr int kScanBitmapOffset = 0x00A0;
constexpr int kChannelMapOffset = 0x00B0;
constexpr int kZoneTableOffset = 0x02B0;
constexpr int kChannelRecordOffset = 0x0300;
constexpr int kRecordSize = 32;
constexpr int kMapEntrySize = 4;
constexpr int kMapEntryCount = 128;
constexpr int kZoneTableSize = 8;

// The fields of a channel record, placed as in record 0 (record r lies
// r * kRecordSize further on). The item rows and the channel code both use
// these; byte 16 bits 6-7 and byte 18 bit 7 belong to no item and are kept.
// The frequencies are BCD; a transmit frequency whose first byte is 0xFF is none.
constexpr FieldSpec kRecRxFrequency{kChannelRecordOffset + 2, Store::Chars, 0, 4};
constexpr FieldSpec kRecTxFrequency{kChannelRecordOffset + 6, Store::Chars, 0, 4};
constexpr FieldSpec kRecRxTone{kChannelRecordOffset + 12, Store::Word16};
constexpr FieldSpec kRecTxTone{kChannelRecordOffset + 14, Store::Word16};
constexpr FieldSpec kRecWideNarrow{kChannelRecordOffset + 16, Store::Bits, 0, 2};
constexpr FieldSpec kRecTxPower{kChannelRecordOffset + 16, Store::Bits, 2, 1};
constexpr FieldSpec kRecOptionSignaling{kChannelRecordOffset + 16, Store::Bits, 3, 3};
constexpr FieldSpec kRecBusyLockout{kChannelRecordOffset + 17, Store::Bits, 0, 4};
constexpr FieldSpec kRecPttId{kChannelRecordOffset + 17, Store::Bits, 4, 4};
constexpr FieldSpec kRecBeatShift{kChannelRecordOffset + 18, Store::Bits, 0, 1};
constexpr FieldSpec kRecScanAdd{kChannelRecordOffset + 18, Store::Bits, 1, 1};
constexpr FieldSpec kRecCompander{kChannelRecordOffset + 18, Store::Bits, 2, 1};
constexpr FieldSpec kRecPttIdPause{kChannelRecordOffset + 18, Store::Bits, 3, 1};
constexpr FieldSpec kRecPttIdMute{kChannelRecordOffset + 18, Store::Bits, 4, 1};
constexpr FieldSpec kRecScrambler{kChannelRecordOffset + 18, Store::Bits, 5, 1};
constexpr FieldSpec kRecPagingCallKey{kChannelRecordOffset + 18, Store::Bits, 6, 1};
constexpr uint16_t kNoTone = 0xFFFF;

// References to a channel kept by other windows.
constexpr int kDataZoneOffset = 0x130A;       // zone, channel
constexpr int kPriorityZoneOffset = 0x1386;   // zone, channel
constexpr int kEmergencyZoneOffset = 0x1C00;  // zone, channel
constexpr int kSelectEntryOffset = 0x1D10;    // 16 x (zone, channel)
constexpr int kSelectEntryCount = 16;  // the window shows 15; the radio reads all 16
constexpr int kPttIdTypeOffset = 0x1312;
constexpr int kPttIdTableOffset = 0x1510;
constexpr int kScramblerTableOffset = 0x1350;
constexpr int kExternalDevicesOffset = 0x1D08;  // item 7168
constexpr int kSignalingKindOffset = 0x1C11;

// Item codes of a channel (index: record number) and of a zone (index: zone).
enum ChannelItemCode : int {
    kItemRxFrequency = 257,
    kItemTxFrequency = 258,
    kItemRxTone = 259,
    kItemTxTone = 260,
    kItemCompander = 261,
    kItemBusyLockout = 262,
    kItemTxPower = 264,
    kItemBeatShift = 265,
    kItemScanAdd = 266,
    kItemOptionSignaling = 267,
    kItemPttId = 268,
    kItemSystemReference = 271,
    kItemPrimaryAddress = 272,
    kItemPttIdPause = 275,
    kItemPttIdMute = 277,
    kItemWideNarrow = 278,
    kItemScrambler = 279,
    kItemPagingCallKey = 281,
    kItemScramblerCode = 288,
    kItemZoneAdd = 289,
    kItemAudioControl = 290,
    kItemDecodeCondition = 291,
    kItemZoneType = 292,
};

struct MapEntry {
    int zone = 0xFF;     // 1-based as stored
    int channel = 0xFF;  // 1-based as stored
    int group = 0xFF;
    int record = 0xFF;
};

struct ChannelRef {
    int zone;     // 1-based
    int channel;  // 1-based
    int record;
};

MapEntry readMapEntry(const CRadioData& data, int entry);
// The record index of an entry when the entry names a real channel: zone
// 1..Z, channel 1..M, a record below N whose bytes 0 and 1 name the same
// channel. -1 otherwise.
int validRecordOf(const CRadioData& data, int entry);
// True when record r (0 <= r < N) holds a channel of zone 1..Z, channel 1..M.
bool recordInUse(const CRadioData& data, int r);
int recordOffset(int r);
// A field of record r (see kRec... above).
int recordField(const CRadioData& data, int r, const FieldSpec& f);
void setRecordField(CRadioData& data, int r, const FieldSpec& f, int value);
// The four BCD bytes of kRecRxFrequency or kRecTxFrequency of record r.
std::array<uint8_t, 4> recordFrequency(const CRadioData& data, int r, const FieldSpec& f);
// Record r has a transmit frequency: byte 6 is not 0xFF.
bool transmitFrequencySet(const CRadioData& data, int r);
// ... and it shows one (not all zero either), as the channel windows ask.
bool hasTransmitFrequency(const CRadioData& data, int r);
bool hasReceiveTone(const CRadioData& data, int r);

int findRecord(const CRadioData& data, int z, int k);
int freeRecordCount(const CRadioData& data);
inline int freeRecordBytes(const CRadioData& data) {
    return freeRecordCount(data) * kRecordSize;
}
int zoneChannelCount(const CRadioData& data, int z);

// Items of channel record r; the scrambler code read may reset a code whose
// slot is empty, so this takes the image writable. data.getItem(item, r) is
// the same read without that side effect.
ItemValue getChannelItem(CRadioData& data, int item, int r);
// Writes an item of channel (z, k). On a channel without a record only the
// receive frequency does anything: it adds the channel. An empty receive
// frequency deletes the channel.
bool setChannelItem(CRadioData& data, int item, int z, int k, int value);
bool setChannelItemText(CRadioData& data, int item, int z, int k, const std::string& text);
ChoiceList channelItemChoices(const CRadioData& data, int item, int z, int k);

ItemValue getZoneItem(const CRadioData& data, int item, int z);
bool setZoneItem(CRadioData& data, int item, int z, int value);

// Adds (z, k) in a free record and map entry. Refuses with the capacity
// message (nothing changed) when either is missing. Returns the record or -1.
int addChannel(CRadioData& data, int z, int k);
// What a delete cleared elsewhere, for the windows that must refresh.
enum DeleteEffect : unsigned {
    kClearedDataZone = 1,
    kClearedEmergencyZone = 2,
    kClearedSelectEntry = 4,
    kPriorityZoneShown = 8,  // 0x1386 is left as it is, but its window refreshes
};
// Deletes (z, k); returns false when it has no channel.
bool deleteChannel(CRadioData& data, int z, int k, unsigned* effects = nullptr);
// Frequency and tone setters of record r (a channel in use). A frequency
// outside the band is still stored, but the result is false with the band
// warning left in data.message; an unreadable one changes nothing.
bool setReceiveFrequency(CRadioData& data, int r, const std::string& text);
bool setTransmitFrequency(CRadioData& data, int r, const std::string& text);
bool setTransmitTone(CRadioData& data, int r, uint16_t word);
bool setReceiveToneWord(CRadioData& data, int r, uint16_t word, bool alsoTransmit = true);
// Sets the receive tone of record r; with `alsoTransmit` an unset transmit
// tone follows it while the channel has a transmit frequency.
bool setReceiveTone(CRadioData& data, int r, const std::string& text, bool alsoTransmit = true);

bool copyChannel(CRadioData& data, int z, int from, int to);
// The record of (current zone, k); without a channel only out[0] is set, to
// 0xFF, and the result is false.
bool readRecord(const CRadioData& data, int k, std::span<uint8_t, kRecordSize> out);
// Writes record bytes 2..31 of (current zone, k), adding the channel when
// needed. False when k is not a channel slot or no record is free.
bool writeRecordTail(CRadioData& data, int k, std::span<const uint8_t, kRecordSize - 2> tail);

std::vector<ChannelRef> listChannels(const CRadioData& data);
std::vector<MapEntry> sortedMap(const CRadioData& data);

// Rewrites the zone-in-use bytes and both bitmaps from the map.
void rewriteZoneFlags(CRadioData& data);
void rewriteBitmaps(CRadioData& data);

// Drops channel settings the new signaling option cannot show. Nothing
// happens while the image refuses edits.
void applySignalingOptionChange(CRadioData& data);

// Whether a channel record taken from elsewhere (a copy buffer) can stand in
// this image: both frequencies inside the band and on the model's steps (the
// receive frequency set, the transmit one set or none), and every listed
// setting one of the values its list offers here.
bool recordFitsModel(const CRadioData& data, std::span<const uint8_t, kRecordSize> record);

// The channel map check, run when the channel window opens.
struct MapProblem {
    enum Kind {
        kZoneOutOfRange,     // entry names a zone outside 1..Z
        kChannelOutOfRange,  // entry names a channel outside 1..M
        kRecordOutOfRange,   // entry's record index is N or above
        kRecordMismatch,     // the record's bytes 0 and 1 name another channel
        kDuplicateChannel,   // a second entry for the same (zone, channel)
        kSharedRecord,       // a second entry for the same record
        kOrphanRecord,       // a record in use that no entry names
        kZoneCount,          // the zone table's count differs from the entries found
    };
    Kind kind;
    int entry = -1;  // map entry, or record for kOrphanRecord, or zone for kZoneCount
    int zone = 0;    // 1-based as stored
    int channel = 0;
    int stored = 0;  // kZoneCount: the stored count; `channel` holds the count found
};
struct MapReport {
    std::vector<MapProblem> problems;
    bool ok() const { return problems.empty(); }
};
MapReport checkChannelMap(const CRadioData& data);
// One line per problem, for a message box or the command-line tool.
std::string describeMapReport(const MapReport& report);
// Keeps every entry that holds together (first of duplicates), re-links
// records in use that no entry names when their own bytes name a free slot,
// frees the rest, compacts the map and recounts the zones. Returns the
// number of problems found before the repair.
int repairChannelMap(CRadioData& data);

}  // namespace dlu
