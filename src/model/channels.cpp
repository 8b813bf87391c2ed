/*
 * Keeps the channel layout of an image consistent: fixed-size channel records, a map whose entries
 * hold zone, channel, group and record, a channel count per zone, zone-in-use flags and the fill
 * and scan bitmaps. A record is in use when its bytes 0 and 1 hold its one-based channel and zone,
 * and a map entry is valid only when the record it points to agrees with it. Adding, deleting and
 * copying write the record, then the map, then the counts, and rebuild the flags and bitmaps from
 * scratch each time. Single settings go through the CRadioData item hooks after findRecord turns a
 * (zone, channel) pair into a record. checkChannelMap reports where these structures disagree and
 * repairChannelMap rebuilds them.
 */
#include "model/channels.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/codecs.h"
#include "model/frequency_entry.h"
#include "model/message.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {

// The entry bytes are read in the order zone, channel, group, record, as in readMapEntry.
int mapOffset(int entry) {
    return kChannelMapOffset + kMapEntrySize * entry;
}
// Each zone has two bytes: the attribute bits, then the stored channel count.
int zoneOffset(int z) {
    return kZoneTableOffset + 2 * z;
}

bool zoneOk(const CRadioData& d, int z) {
    return z >= 0 && z < d.zoneCount();
}
bool slotOk(const CRadioData& d, int k) {
    return k >= 0 && k < d.channelsPerZone();
}

// Byte 0 of a record is the one-based channel and byte 1 the one-based zone; 0xFF in byte 1 marks
// a free record.
uint8_t recordByte(const CRadioData& d, int r, int i) {
    return d.readByte(recordOffset(r) + i);
}
void setRecordByte(CRadioData& d, int r, int i, uint8_t v) {
    d.writeByte(recordOffset(r) + i, v);
}

}  // namespace

// FieldSpec offsets are for record 0, and the kRecordSize stride moves them to record r.
int recordField(const CRadioData& d, int r, const FieldSpec& f) {
    return readField(d.bytes(), f, r, kRecordSize);
}
void setRecordField(CRadioData& d, int r, const FieldSpec& f, int value) {
    writeField(d.mutableBytes(), f, value, r, kRecordSize);
}
// Only the first byte of the transmit frequency is tested; 0xFF there means none.
bool transmitFrequencySet(const CRadioData& d, int r) {
    return d.readByte(kRecTxFrequency.offset + kRecordSize * r) != 0xFF;
}
// Reads four raw BCD bytes from f.offset in record r, whatever store kind f names.
std::array<uint8_t, 4> recordFrequency(const CRadioData& d, int r, const FieldSpec& f) {
    std::array<uint8_t, 4> bytes;
    for (int i = 0; i < 4; ++i) bytes[i] = d.readByte(f.offset + kRecordSize * r + i);
    return bytes;
}
// Stricter than transmitFrequencySet: the bytes must also not count as empty for frequencyIsEmpty.
bool hasTransmitFrequency(const CRadioData& d, int r) {
    return transmitFrequencySet(d, r) && !frequencyIsEmpty(recordFrequency(d, r, kRecTxFrequency));
}
bool hasReceiveTone(const CRadioData& d, int r) {
    return recordField(d, r, kRecRxTone) != kNoTone;
}

namespace {

void fillBytes(CRadioData& d, int offset, int count, uint8_t v) {
    for (int i = 0; i < count; ++i) d.writeByte(offset + i, v);
}

// An empty string counts as blank too; only spaces and tabs are skipped.
bool isBlankText(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Leaves a warning in d.message; the caller still returns false itself.
void refuseFrequency(CRadioData& d, uint32_t textId) {
    d.message.set(textId, kCaptionFrequency, kMsgIconWarning);
}

void refuseCapacity(CRadioData& d) {
    d.message.set(d.capabilities().memoryFullText, kCaptionError, kMsgIconStop);
}

// The first map entry among the first N that names (z, k) and holds together.
int findEntry(const CRadioData& d, int z, int k) {
    if (!zoneOk(d, z) || !slotOk(d, k)) return -1;
    const int n = d.channelCapacity();
    for (int e = 0; e < n; ++e) {
        const int at = mapOffset(e);
        if (d.readByte(at) == z + 1 && d.readByte(at + 1) == k + 1 && validRecordOf(d, e) >= 0)
            return e;
    }
    return -1;
}

// A record is free only when byte 1 is 0xFF; a record holding other out-of-range bytes is not
// taken.
int firstFreeRecord(const CRadioData& d) {
    const int n = d.channelCapacity();
    for (int r = 0; r < n; ++r)
        if (recordByte(d, r, 1) == 0xFF) return r;
    return -1;
}

// An entry is free when its zone byte is 0xFF.
int firstFreeEntry(const CRadioData& d) {
    const int n = d.channelCapacity();
    for (int e = 0; e < n; ++e)
        if (d.readByte(mapOffset(e)) == 0xFF) return e;
    return -1;
}

// All three must hold: the stored zone counts can still show room while no record or entry is
// free, or the other way round.
bool roomForChannel(const CRadioData& d) {
    return freeRecordCount(d) > 0 && firstFreeRecord(d) >= 0 && firstFreeEntry(d) >= 0;
}

// The group number the radio expects in map byte 2 of a new entry. The zone
// byte is compared with the zero-based zone on purpose: that is how the radio
// software has always numbered the groups.
uint8_t groupNumberFor(const CRadioData& d, int z) {
    const int n = d.channelCapacity();
    int last = -1;
    for (int e = 0; e < n; ++e)
        if (d.readByte(mapOffset(e)) == z) last = e;
    if (last >= 0) return d.readByte(mapOffset(last) + 2);
    for (int e = 0; e < n; ++e) {
        uint8_t zone = d.readByte(mapOffset(e));
        if (zone != z && zone != 0xFF) last = e;
    }
    if (last < 0) return 0;
    return static_cast<uint8_t>(d.readByte(mapOffset(last) + 2) + 1);
}

// The zone add bit (bit 7) is set when an empty zone gets channels and cleared when it becomes
// empty; any other change leaves it alone. The count is clamped to the byte's range 0..255.
void setZoneCount(CRadioData& d, int z, int count) {
    const int at = zoneOffset(z);
    const int old = d.readByte(at + 1);
    uint8_t attr = d.readByte(at);
    if (count > 0 && old == 0) attr |= 0x80;
    if (count == 0 && old != 0) attr &= 0x7F;
    d.writeByte(at, attr);
    d.writeByte(at + 1, static_cast<uint8_t>(std::clamp(count, 0, 255)));
}

// first is the byte within the record: 2 for receive, 6 for transmit.
void writeFrequency(CRadioData& d, int r, int first, const uint8_t (&enc)[4]) {
    for (int i = 0; i < 4; ++i) setRecordByte(d, r, first + i, enc[i]);
}

bool sameFrequency(const CRadioData& d, int r, int first, const uint8_t (&enc)[4]) {
    for (int i = 0; i < 4; ++i)
        if (recordByte(d, r, first + i) != enc[i]) return false;
    return true;
}

// Band check and encoding of a typed frequency. False (with `step` set to
// kStepUnreadable) when the text cannot be stored at all.
struct Encoded {
    // Starts as 0xFF bytes and stays so when the text does not parse.
    uint8_t bytes[4];
    // The step code for record byte 10 (receive) or 11 (transmit); negative when the text cannot
    // be stored.
    int step;
    // The band verdict from checkFrequency; an out-of-band frequency is still encoded.
    bool inBand;
};

// The text is encoded in the form checkFrequency left it. The out-of-range flag is not used here;
// only the return value decides inBand.
Encoded encodeFrequency(const CRadioData& d, const std::string& text) {
    Encoded out{{0xFF, 0xFF, 0xFF, 0xFF}, kStepUnreadable, false};
    const FrequencyContext ctx = frequencyContext(d);
    if (!parseMHz(text, ctx.decimal)) return out;
    std::string checked = text;
    bool outOfRange = false;
    out.inBand = checkFrequency(checked, ctx, outOfRange);
    out.step = textToFrequency(checked, ctx, out.bytes);
    return out;
}

// A new channel's record: both frequencies the entered one, no tones, wide,
// high power, no option signaling.
void initialiseRecord(CRadioData& d, int r, const Encoded& f) {
    writeFrequency(d, r, 2, f.bytes);
    writeFrequency(d, r, 6, f.bytes);
    setRecordByte(d, r, 10, static_cast<uint8_t>(f.step));
    setRecordByte(d, r, 11, static_cast<uint8_t>(f.step));
    setRecordField(d, r, kRecRxTone, kNoTone);
    setRecordField(d, r, kRecTxTone, kNoTone);
    setRecordField(d, r, kRecWideNarrow, 1);
    setRecordField(d, r, kRecTxPower, 1);
    setRecordField(d, r, kRecOptionSignaling, 0);
    setRecordField(d, r, kRecBusyLockout, 0);
    setRecordField(d, r, kRecPttId, 0);
    // Scan Add stays as it was.
    for (const FieldSpec& f : {kRecBeatShift, kRecCompander, kRecPttIdPause, kRecPttIdMute,
                               kRecScrambler, kRecPagingCallKey})
        setRecordField(d, r, f, 0);
    setRecordByte(d, r, 20, 0);
    if (d.signalingOption() == kSignalingFiveTone) {
        setRecordByte(d, r, 21, recordByte(d, r, 21) & 0xF0);
        constexpr std::string_view kAddress = "12345";
        for (size_t i = 0; i < kAddress.size(); ++i)
            setRecordByte(d, r, 22 + static_cast<int>(i), static_cast<uint8_t>(kAddress[i]));
    }
}

// Capacity is checked before the text is parsed, so a full radio reports capacity and not a bad
// frequency. An out-of-band frequency still adds and stores the channel; the call returns false
// with a warning even so.
bool addWithFrequency(CRadioData& d, int z, int k, const std::string& text) {
    if (isBlankText(text)) return true;  // nothing to delete
    if (!roomForChannel(d)) {
        refuseCapacity(d);
        return false;
    }
    Encoded f = encodeFrequency(d, text);
    if (f.step < 0) {
        refuseNotAFrequency(d, text);
        return false;
    }
    int r = addChannel(d, z, k);
    if (r < 0) return false;
    initialiseRecord(d, r, f);
    // Needed again after initialiseRecord, because the record keeps whatever Scan Add its bytes
    // held before.
    rewriteBitmaps(d);
    noteStoredFrequency(d, text, f.bytes);
    if (!f.inBand) {
        refuseFrequency(d, kTextRxOutOfBand);
        return false;
    }
    return true;
}

// Clears a (zone, channel) reference pair; true when it changed.
bool clearPair(CRadioData& d, int at) {
    // Both bytes are written as 0 in every case; the result only says whether they held anything
    // else.
    bool changed = d.readByte(at) != 0 || d.readByte(at + 1) != 0;
    d.writeByte(at, 0);
    d.writeByte(at + 1, 0);
    return changed;
}
}  // namespace

int recordOffset(int r) {
    return kChannelRecordOffset + kRecordSize * r;
}

// Bounds are checked against kMapEntryCount, not the model's capacity; an index outside gives a
// default MapEntry.
MapEntry readMapEntry(const CRadioData& d, int entry) {
    if (entry < 0 || entry >= kMapEntryCount) return {};
    const int at = mapOffset(entry);
    return {d.readByte(at), d.readByte(at + 1), d.readByte(at + 2), d.readByte(at + 3)};
}

// For example, entry (2, 5, g, 17) is valid when record 17 is below capacity and holds 5 in byte 0
// and 2 in byte 1.
int validRecordOf(const CRadioData& d, int entry) {
    if (entry < 0 || entry >= kMapEntryCount) return -1;
    MapEntry m = readMapEntry(d, entry);
    if (m.zone < 1 || m.zone > d.zoneCount()) return -1;
    if (m.channel < 1 || m.channel > d.channelsPerZone()) return -1;
    if (m.record >= d.channelCapacity()) return -1;
    if (recordByte(d, m.record, 0) != m.channel || recordByte(d, m.record, 1) != m.zone) return -1;
    return m.record;
}

// Only the record's own bytes are checked, not the map, so a record that no map entry names still
// counts as in use.
bool recordInUse(const CRadioData& d, int r) {
    if (r < 0 || r >= d.channelCapacity()) return false;
    const int channel = recordByte(d, r, 0);
    const int zone = recordByte(d, r, 1);
    return zone >= 1 && zone <= d.zoneCount() && channel >= 1 && channel <= d.channelsPerZone();
}

int findRecord(const CRadioData& d, int z, int k) {
    int e = findEntry(d, z, k);
    return e < 0 ? -1 : validRecordOf(d, e);
}

// This is the stored count byte, not a count of map entries.
int zoneChannelCount(const CRadioData& d, int z) {
    return zoneOk(d, z) ? d.readByte(zoneOffset(z) + 1) : 0;
}

// The result goes negative when the stored counts exceed capacity; callers test for <= 0.
int freeRecordCount(const CRadioData& d) {
    int used = 0;
    for (int z = 0; z < d.zoneCount(); ++z) used += zoneChannelCount(d, z);
    return d.channelCapacity() - used;
}

// One byte per zone: 1 when the stored count is nonzero, else 0.
void rewriteZoneFlags(CRadioData& d) {
    for (int z = 0; z < d.zoneCount(); ++z)
        d.writeByte(kZoneInUseOffset + z, zoneChannelCount(d, z) > 0 ? 1 : 0);
}

// With a capacity of 250, 32 bytes are cleared but only 31 groups are written, so entries 248 and
// 249 never get a bit. The fill byte sets as many low bits as the group has used entries (5 used
// gives 0x1F), wherever they sit. Scan bit k is set only for a valid entry whose record has Scan
// Add on.
void rewriteBitmaps(CRadioData& d) {
    const int n = d.channelCapacity();
    fillBytes(d, kFillBitmapOffset, (n + 7) / 8, 0);
    fillBytes(d, kScanBitmapOffset, (n + 7) / 8, 0);
    // Only complete groups of eight entries have bitmap bytes.
    for (int g = 0; g < n / 8; ++g) {
        int used = 0;
        uint8_t scan = 0;
        for (int k = 0; k < 8; ++k) {
            const int e = 8 * g + k;
            if (d.readByte(mapOffset(e)) == 0xFF) continue;
            ++used;
            int r = validRecordOf(d, e);
            if (r >= 0 && recordField(d, r, kRecScanAdd)) scan |= static_cast<uint8_t>(1 << k);
        }
        d.writeByte(kFillBitmapOffset + g, static_cast<uint8_t>((1 << used) - 1));
        d.writeByte(kScanBitmapOffset + g, scan);
    }
}

// An existing channel returns its record with nothing changed. Only lack of room sets a message;
// refused edits and bad indices just return -1.
int addChannel(CRadioData& d, int z, int k) {
    if (d.refusesEdits() || !zoneOk(d, z) || !slotOk(d, k)) return -1;
    if (int r = findRecord(d, z, k); r >= 0) return r;
    // Both a record and a map entry must be free before anything is written.
    const int r = firstFreeRecord(d);
    const int e = firstFreeEntry(d);
    if (freeRecordCount(d) <= 0 || r < 0 || e < 0) {
        refuseCapacity(d);
        return -1;
    }
    setRecordByte(d, r, 1, static_cast<uint8_t>(z + 1));
    setRecordByte(d, r, 0, static_cast<uint8_t>(k + 1));
    const int at = mapOffset(e);
    d.writeByte(at, static_cast<uint8_t>(z + 1));
    d.writeByte(at + 1, static_cast<uint8_t>(k + 1));
    // The group is written last because groupNumberFor reads the map, which must already hold this
    // entry's other bytes.
    d.writeByte(at + 3, static_cast<uint8_t>(r));
    d.writeByte(at + 2, groupNumberFor(d, z));
    setZoneCount(d, z, zoneChannelCount(d, z) + 1);
    rewriteZoneFlags(d);
    rewriteBitmaps(d);
    return r;
}

// effects is cleared first, so a caller sees 0 whenever the call fails.
bool deleteChannel(CRadioData& d, int z, int k, unsigned* effects) {
    if (effects) *effects = 0;
    if (d.refusesEdits()) return false;
    const int e = findEntry(d, z, k);
    if (e < 0) return false;
    // findEntry only returns entries that validate, so r is a real record here.
    const int r = validRecordOf(d, e);
    fillBytes(d, recordOffset(r), kRecordSize, 0xFF);
    const int left = std::max(zoneChannelCount(d, z) - 1, 0);
    setZoneCount(d, z, left);

    const int n = d.channelCapacity();
    // The later entries move down one place and the last of the first N entries is freed, which
    // keeps used entries together from the start of the map.
    for (int i = e; i + 1 < n; ++i)
        for (int b = 0; b < kMapEntrySize; ++b)
            d.writeByte(mapOffset(i) + b, d.readByte(mapOffset(i + 1) + b));
    fillBytes(d, mapOffset(n - 1), kMapEntrySize, 0xFF);
    rewriteZoneFlags(d);
    rewriteBitmaps(d);

    // References to the deleted channel elsewhere in the image.
    unsigned done = 0;
    // Stored references are one-based.
    const int zone = z + 1, channel = k + 1;
    const bool zoneEmpty = left == 0;
    {
        // The data zone pair is cleared when its zone byte matches or is 0, and its channel
        // matches or the zone is now empty. The emergency pair below needs an exact zone match.
        const int zb = d.readByte(kDataZoneOffset), cb = d.readByte(kDataZoneOffset + 1);
        if ((zb == zone || zb == 0) && (cb == channel || zoneEmpty) &&
            clearPair(d, kDataZoneOffset))
            done |= kClearedDataZone;
    }
    {
        const int zb = d.readByte(kEmergencyZoneOffset);
        const int cb = d.readByte(kEmergencyZoneOffset + 1);
        if (zb == zone && (cb == channel || zoneEmpty) && clearPair(d, kEmergencyZoneOffset))
            done |= kClearedEmergencyZone;
    }
    // A select entry names one channel: it goes only when both its bytes
    // name the deleted one.
    for (int i = 0; i < kSelectEntryCount; ++i) {
        const int at = kSelectEntryOffset + 2 * i;
        if (d.readByte(at) == zone && d.readByte(at + 1) == channel && clearPair(d, at))
            done |= kClearedSelectEntry;
    }
    // The priority zone is never cleared here; the caller only gets a flag saying it still names
    // this zone.
    if (d.readByte(kPriorityZoneOffset) == zone) done |= kPriorityZoneShown;
    if (effects) *effects = done;
    return true;
}

// A blank text deletes the channel named by the record's own zone and channel bytes.
bool setReceiveFrequency(CRadioData& d, int r, const std::string& text) {
    if (d.refusesEdits() || !recordInUse(d, r)) return false;
    if (isBlankText(text))
        return deleteChannel(d, recordByte(d, r, 1) - 1, recordByte(d, r, 0) - 1);
    Encoded f = encodeFrequency(d, text);
    if (f.step < 0) {
        refuseNotAFrequency(d, text);
        return false;
    }
    noteStoredFrequency(d, text, f.bytes);
    // The receive bytes and step are only rewritten when they change. The transmit frequency
    // copies the receive one only while it is none.
    if (!sameFrequency(d, r, 2, f.bytes)) {
        writeFrequency(d, r, 2, f.bytes);
        setRecordByte(d, r, 10, static_cast<uint8_t>(f.step));
    }
    if (!transmitFrequencySet(d, r)) {
        writeFrequency(d, r, 6, f.bytes);
        setRecordByte(d, r, 11, static_cast<uint8_t>(f.step));
    }
    // An out-of-band frequency is still stored; the false return and the warning only report it.
    if (!f.inBand) {
        refuseFrequency(d, kTextRxOutOfBand);
        return false;
    }
    return true;
}

bool setTransmitFrequency(CRadioData& d, int r, const std::string& text) {
    if (d.refusesEdits() || !recordInUse(d, r)) return false;
    Encoded f = encodeFrequency(d, text);
    // Only kStepUnreadable is refused here, while the receive path refuses any negative step.
    if (f.step == kStepUnreadable) {
        refuseNotAFrequency(d, text);
        return false;
    }
    noteStoredFrequency(d, text, f.bytes);
    writeFrequency(d, r, 6, f.bytes);
    setRecordByte(d, r, 11, static_cast<uint8_t>(f.step));
    // When the text encoded to none (first byte 0xFF), the transmit tone goes too, since
    // setTransmitTone refuses a tone without a transmit frequency.
    if (!transmitFrequencySet(d, r)) setRecordField(d, r, kRecTxTone, kNoTone);
    if (!f.inBand) {
        refuseFrequency(d, kTextTxOutOfBand);
        return false;
    }
    return true;
}

bool setTransmitTone(CRadioData& d, int r, uint16_t word) {
    if (d.refusesEdits() || !recordInUse(d, r) || !transmitFrequencySet(d, r)) return false;
    setRecordField(d, r, kRecTxTone, word);
    return true;
}

bool setReceiveToneWord(CRadioData& d, int r, uint16_t word, bool alsoTransmit) {
    if (d.refusesEdits() || !recordInUse(d, r)) return false;
    setRecordField(d, r, kRecRxTone, word);
    // Lockout on a matching or mismatching tone needs a receive tone.
    const int lockout = recordField(d, r, kRecBusyLockout);
    // Removing the receive tone clears lockout values 2 and 3, which busyLockoutChoices only
    // offers with a receive tone.
    if (word == kNoTone && (lockout == 2 || lockout == 3)) setRecordField(d, r, kRecBusyLockout, 0);
    const bool noTxTone = recordField(d, r, kRecTxTone) == kNoTone;
    // The transmit tone copies the receive tone only when asked, when no transmit tone is set and
    // when a transmit frequency exists.
    if (alsoTransmit && noTxTone && transmitFrequencySet(d, r)) setTransmitTone(d, r, word);
    return true;
}

bool setReceiveTone(CRadioData& d, int r, const std::string& text, bool alsoTransmit) {
    return setReceiveToneWord(d, r, textToTone(text, tx(kTextOff)), alsoTransmit);
}

// Takes mutable data because reading can write. Suppose byte 20 is 6, slot 6 is empty and no
// external device is set: scramblerCodeGet gives value 0, shown as "1", and byte 20 is reset to 0
// here.
ItemValue getChannelItem(CRadioData& d, int item, int r) {
    if (!recordInUse(d, r)) return {};
    ItemValue v = d.getItem(item, r);
    // A scrambler code whose slot is empty is reset to the first code when it
    // is read, unless an external device supplies the codes.
    if (item == kItemScramblerCode && v.ok && v.value == 0 && recordByte(d, r, 20) != 0 &&
        !d.refusesEdits())
        setRecordByte(d, r, 20, 0);
    return v;
}

// Only changes an existing channel; it never adds one.
bool setChannelItem(CRadioData& d, int item, int z, int k, int value) {
    if (d.refusesEdits() || !zoneOk(d, z) || !slotOk(d, k)) return false;
    const int r = findRecord(d, z, k);
    if (r < 0) return false;
    return d.setItem(item, value, r);
}

bool setChannelItemText(CRadioData& d, int item, int z, int k, const std::string& text) {
    if (d.refusesEdits() || !zoneOk(d, z) || !slotOk(d, k)) return false;
    const int r = findRecord(d, z, k);
    // An absent channel is created only by the receive frequency item; any other item returns
    // false for it.
    if (r < 0) return item == kItemRxFrequency && addWithFrequency(d, z, k, text);
    return d.setItemText(item, text, r);
}

ChoiceList channelItemChoices(const CRadioData& d, int item, int z, int k) {
    // An absent channel passes record -1, so per-record lists fall back to their base choices;
    // busyLockoutChoices, for example, returns its first two.
    return d.itemChoices(item, findRecord(d, z, k));
}

ItemValue getZoneItem(const CRadioData& d, int item, int z) {
    // Any item code between kItemZoneAdd and kItemZoneType is accepted.
    if (item < kItemZoneAdd || item > kItemZoneType || !zoneOk(d, z)) return {};
    return d.getItem(item, z);
}

bool setZoneItem(CRadioData& d, int item, int z, int value) {
    if (item < kItemZoneAdd || item > kItemZoneType || !zoneOk(d, z)) return false;
    return d.setItem(item, value, z);
}

bool copyChannel(CRadioData& d, int z, int from, int to) {
    if (d.refusesEdits() || !zoneOk(d, z) || !slotOk(d, from) || !slotOk(d, to)) return false;
    const int src = findRecord(d, z, from);
    if (src < 0) return false;
    // Copying a channel onto itself succeeds without writing anything, but only once the source
    // exists.
    if (from == to) return true;
    int dst = findRecord(d, z, to);
    if (dst < 0 && (dst = addChannel(d, z, to)) < 0) return false;
    // The whole record is copied, then bytes 0 and 1 are set back to the destination's numbers so
    // its map entry still agrees. The zone count is untouched when an existing channel is
    // overwritten. The bitmaps are rebuilt because Scan Add was copied.
    for (int i = 0; i < kRecordSize; ++i) setRecordByte(d, dst, i, recordByte(d, src, i));
    setRecordByte(d, dst, 0, static_cast<uint8_t>(to + 1));
    setRecordByte(d, dst, 1, static_cast<uint8_t>(z + 1));
    rewriteBitmaps(d);
    return true;
}

bool readRecord(const CRadioData& d, int k, std::span<uint8_t, kRecordSize> out) {
    // Looks in d.currentZone. When the channel is absent, only out[0] is set to 0xFF and the rest
    // of out is left as it was.
    const int r = findRecord(d, d.currentZone, k);
    if (r < 0) {
        out[0] = 0xFF;
        return false;
    }
    for (int i = 0; i < kRecordSize; ++i) out[i] = recordByte(d, r, i);
    return true;
}

// The tail covers record bytes 2..31. Bytes 0 and 1 stay as they are, so the channel's zone and
// number cannot change here. A missing channel is added first.
bool writeRecordTail(CRadioData& d, int k, std::span<const uint8_t, kRecordSize - 2> tail) {
    const int z = d.currentZone;
    if (d.refusesEdits() || !zoneOk(d, z) || !slotOk(d, k)) return false;
    int r = findRecord(d, z, k);
    if (r < 0 && (r = addChannel(d, z, k)) < 0) return false;
    for (int i = 0; i < kRecordSize - 2; ++i) setRecordByte(d, r, i + 2, tail[i]);
    rewriteBitmaps(d);
    return true;
}

// Channels are ordered by zone, then by map position, not by channel number. All kMapEntryCount
// entries are scanned once per zone.
std::vector<ChannelRef> listChannels(const CRadioData& d) {
    std::vector<ChannelRef> list;
    for (int zone = 1; zone <= kZoneTableSize; ++zone)
        for (int e = 0; e < kMapEntryCount; ++e) {
            const MapEntry m = readMapEntry(d, e);
            if (m.zone != zone) continue;
            if (int r = validRecordOf(d, e); r >= 0) list.push_back({m.zone, m.channel, r});
        }
    return list;
}

// Only the first channelCapacity entries are used. The stable sort keeps map order among entries
// with the same pair.
std::vector<MapEntry> sortedMap(const CRadioData& d) {
    std::vector<MapEntry> list;
    for (int e = 0; e < d.channelCapacity(); ++e)
        if (validRecordOf(d, e) >= 0) list.push_back(readMapEntry(d, e));
    std::stable_sort(list.begin(), list.end(), [](const MapEntry& a, const MapEntry& b) {
        return a.zone != b.zone ? a.zone < b.zone : a.channel < b.channel;
    });
    return list;
}

// For options other than 0 and 3, record values that need the other options are reset: option
// signaling above 1, lockout 4 and PTT ID 4 and above, along with PTT ID type 1 and signaling kind
// 2. Options 0 and 3 reset PTT ID type 2 and signaling kind 3.
void applySignalingOptionChange(CRadioData& d) {
    if (d.refusesEdits()) return;
    const int option = d.signalingOption();
    if (option != 0 && option != 3) {
        for (int r = 0; r < d.channelCapacity(); ++r) {
            if (!recordInUse(d, r)) continue;
            if (recordField(d, r, kRecOptionSignaling) > 1)
                setRecordField(d, r, kRecOptionSignaling, 0);
            if (recordField(d, r, kRecBusyLockout) == 4) setRecordField(d, r, kRecBusyLockout, 0);
            if (recordField(d, r, kRecPttId) >= 4) setRecordField(d, r, kRecPttId, 0);
        }
        if (d.readByte(kPttIdTypeOffset) == 1) d.writeByte(kPttIdTypeOffset, 0);
        if (d.readByte(kSignalingKindOffset) == 2) d.writeByte(kSignalingKindOffset, 0);
    } else {
        if (d.readByte(kPttIdTypeOffset) == 2) d.writeByte(kPttIdTypeOffset, 0);
        if (d.readByte(kSignalingKindOffset) == 3) d.writeByte(kSignalingKindOffset, 0);
    }
}

namespace {
// A stored frequency fits when it lies inside the band and encoding its text
// for this image gives the same bytes (it is on a step the model allows).
bool frequencyFits(const CRadioData& d, std::span<const uint8_t, 4> bytes) {
    if (frequencyIsEmpty(bytes) || !frequencyIsValid(bytes)) return false;
    // '.' is used both ways so the round trip does not depend on the user's decimal separator.
    const FrequencyContext ctx = frequencyContext(d, '.');
    std::string text = frequencyToText(bytes, '.');
    bool outOfRange = false;
    if (!checkFrequency(text, ctx, outOfRange)) return false;
    std::array<uint8_t, 4> encoded;
    if (textToFrequency(text, ctx, encoded) < 0) return false;
    return std::equal(encoded.begin(), encoded.end(), bytes.begin());
}
}  // namespace

bool recordFitsModel(const CRadioData& d, std::span<const uint8_t, kRecordSize> record) {
    if (!frequencyFits(d, record.subspan<2, 4>())) return false;
    // The transmit frequency is only checked when its first byte is not 0xFF.
    if (record[6] != 0xFF && !frequencyFits(d, record.subspan<6, 4>())) return false;
    // Every listed setting must read back as one of its values here: the
    // record is tried in record 0 of a copy of the image.
    CRadioData trial;
    trial.loadImage(d.image());
    std::copy(record.begin(), record.end(), trial.mutableBytes().begin() + recordOffset(0));
    // Bytes 0 and 1 are forced to 1 so the trial record counts as zone 1, channel 1 and the item
    // getters accept it. d itself is never written.
    trial.writeByte(recordOffset(0), 1);
    trial.writeByte(recordOffset(0) + 1, 1);
    for (int item : {kItemWideNarrow, kItemTxPower, kItemOptionSignaling, kItemBusyLockout,
                     kItemPttId, kItemScramblerCode, kItemSystemReference})
        if (!trial.getItem(item, 0).ok) return false;
    return true;
}

namespace {
// Walks the first N map entries and sorts them into kept and faulty.
struct MapWalk {
    // Indexed by (zone - 1) × 256 + channel, since the channel is a single byte.
    std::array<bool, kZoneTableSize * 256> pairSeen{};
    std::array<bool, kMapEntryCount> recordSeen{};
    // The number of kept entries per zone, compared later with the stored counts.
    std::array<int, kZoneTableSize> found{};
};

// Free entries (zone 0xFF) are skipped quietly. Each entry is reported only for the first check it
// fails, in the order zone, channel, record range, record mismatch, duplicate pair, shared record.
// The first valid entry for a pair or a record is kept and later ones are reported.
template <class OnProblem, class OnKeep>
void walkMap(const CRadioData& d, MapWalk& w, OnProblem problem, OnKeep keep) {
    const int n = d.channelCapacity();
    for (int e = 0; e < n; ++e) {
        const MapEntry m = readMapEntry(d, e);
        if (m.zone == 0xFF) continue;
        MapProblem p{MapProblem::kZoneOutOfRange, e, m.zone, m.channel};
        if (m.zone < 1 || m.zone > d.zoneCount()) {
            problem(p);
            continue;
        }
        if (m.channel < 1 || m.channel > d.channelsPerZone()) {
            p.kind = MapProblem::kChannelOutOfRange;
            problem(p);
            continue;
        }
        if (m.record >= n) {
            p.kind = MapProblem::kRecordOutOfRange;
            problem(p);
            continue;
        }
        if (validRecordOf(d, e) < 0) {
            p.kind = MapProblem::kRecordMismatch;
            problem(p);
            continue;
        }
        bool& pair = w.pairSeen[(m.zone - 1) * 256 + m.channel];
        if (pair) {
            p.kind = MapProblem::kDuplicateChannel;
            problem(p);
            continue;
        }
        if (w.recordSeen[m.record]) {
            p.kind = MapProblem::kSharedRecord;
            problem(p);
            continue;
        }
        pair = true;
        w.recordSeen[m.record] = true;
        ++w.found[m.zone - 1];
        keep(e, m);
    }
}
}  // namespace

MapReport checkChannelMap(const CRadioData& d) {
    MapReport report;
    MapWalk w;
    walkMap(
        d, w, [&](const MapProblem& p) { report.problems.push_back(p); },
        [](int, const MapEntry&) {});
    // A used record that no kept entry names is reported with its record index in the entry field
    // and the zone and channel from its own bytes.
    for (int r = 0; r < d.channelCapacity(); ++r)
        if (recordByte(d, r, 1) != 0xFF && !w.recordSeen[r])
            report.problems.push_back(
                {MapProblem::kOrphanRecord, r, recordByte(d, r, 1), recordByte(d, r, 0)});
    for (int z = 0; z < d.zoneCount(); ++z)
        if (zoneChannelCount(d, z) != w.found[z])
            report.problems.push_back(
                {MapProblem::kZoneCount, z, z + 1, w.found[z], zoneChannelCount(d, z)});
    return report;
}

std::string describeMapReport(const MapReport& report) {
    auto number = [](int n) { return std::to_string(n); };
    std::string text;
    for (const MapProblem& p : report.problems) {
        // Entries are shown one-based; for an orphan the number shown is the record index + 1.
        const std::string entry = number(p.entry + 1);
        const std::string names =
            fillPlaceholders(tx(kOwnMapChannel), number(p.zone), number(p.channel));
        switch (p.kind) {
            case MapProblem::kZoneOutOfRange:
                text += fillPlaceholders(tx(kOwnMapZoneMissing), entry, number(p.zone));
                break;
            case MapProblem::kChannelOutOfRange:
                text += fillPlaceholders(tx(kOwnMapChannelMissing), entry, number(p.channel));
                break;
            case MapProblem::kRecordOutOfRange:
                text += fillPlaceholders(tx(kOwnMapPastRecords), entry, names);
                break;
            case MapProblem::kRecordMismatch:
                text += fillPlaceholders(tx(kOwnMapOtherRecord), entry, names);
                break;
            case MapProblem::kDuplicateChannel:
                text += fillPlaceholders(tx(kOwnMapListedTwice), entry, names);
                break;
            case MapProblem::kSharedRecord:
                text += fillPlaceholders(tx(kOwnMapSharedRecord), entry, names);
                break;
            case MapProblem::kOrphanRecord:
                text += fillPlaceholders(tx(kOwnMapOrphanRecord), entry, names);
                break;
            case MapProblem::kZoneCount:
                // Prints the zone, the stored count and the number found, in that order.
                text += fillPlaceholders(tx(kOwnMapZoneCount), number(p.zone), number(p.stored),
                                         number(p.channel));
                break;
        }
        text += '\n';
    }
    return text;
}

// Returns the number of problems found before the repair, or 0 when edits are refused or nothing
// is wrong.
int repairChannelMap(CRadioData& d) {
    if (d.refusesEdits()) return 0;
    const int problems = static_cast<int>(checkChannelMap(d).problems.size());
    if (problems == 0) return 0;
    const int n = d.channelCapacity();
    MapWalk w;
    std::array<MapEntry, kMapEntryCount> kept;
    int count = 0;
    walkMap(
        d, w, [](const MapProblem&) {}, [&](int, const MapEntry& m) { kept[count++] = m; });
    // Kept entries are rewritten to the front in walk order with their old groups, and every other
    // entry of the first N is freed.
    for (int e = 0; e < n; ++e) fillBytes(d, mapOffset(e), kMapEntrySize, 0xFF);
    auto writeEntry = [&](int e, const MapEntry& m) {
        const int at = mapOffset(e);
        d.writeByte(at, static_cast<uint8_t>(m.zone));
        d.writeByte(at + 1, static_cast<uint8_t>(m.channel));
        d.writeByte(at + 2, static_cast<uint8_t>(m.group));
        d.writeByte(at + 3, static_cast<uint8_t>(m.record));
    };
    for (int e = 0; e < count; ++e) writeEntry(e, kept[e]);
    // Records no entry names: taken back when their own bytes name a free
    // slot, freed otherwise.
    for (int r = 0; r < n; ++r) {
        if (recordByte(d, r, 1) == 0xFF || w.recordSeen[r]) continue;
        const int zone = recordByte(d, r, 1), channel = recordByte(d, r, 0);
        // An unnamed record in use is taken back only when no kept entry already holds its pair;
        // otherwise it is freed, so each pair ends up with one record.
        if (recordInUse(d, r) && !w.pairSeen[(zone - 1) * 256 + channel]) {
            w.pairSeen[(zone - 1) * 256 + channel] = true;
            w.recordSeen[r] = true;
            ++w.found[zone - 1];
            writeEntry(count, {zone, channel, 0xFF, r});
            // The group is set after the entry's other bytes are written, as in addChannel.
            d.writeByte(mapOffset(count) + 2, groupNumberFor(d, zone - 1));
            ++count;
        } else {
            fillBytes(d, recordOffset(r), kRecordSize, 0xFF);
        }
    }
    // Each zone's count is set to the entries that survived, and the flags and bitmaps are rebuilt
    // from the new map.
    for (int z = 0; z < d.zoneCount(); ++z) setZoneCount(d, z, w.found[z]);
    rewriteZoneFlags(d);
    rewriteBitmaps(d);
    return problems;
}

}  // namespace dlu
