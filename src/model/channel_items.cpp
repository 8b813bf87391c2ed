// Channel items (index: channel record 0..N-1, 32 bytes from 0x0300) and
// zone items (index: zone, 2 bytes from 0x02B0).
//
//   record bytes 2..18: the kRec... fields of channels.h
//                20: scrambler code, 21: bits 0..3 system reference
//                22..29: primary address
//   zone byte 0: bit 7 zone add, 4..6 zone type, 2..3 audio control,
//                0..1 decode condition; byte 1 the channel count
#include <algorithm>
#include <array>

#include "model/channels.h"
#include "model/codecs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {
// The offset of record 0. Fields below add the byte within the record to it, and the kRecordSize
// stride moves each field to record r.
constexpr int kRecord = kChannelRecordOffset;

// Every record item reads and writes only a record that holds a channel.
ItemValue recordGet(const ItemDef& def, const CRadioData& d, int r) {
    // A record counts as in use when its bytes 0 and 1 name a channel and a zone within this
    // model's range. A free record gives an empty value.
    return recordInUse(d, r) ? plainGet(def, d, r) : ItemValue{};
}
// The in-use check runs first, so plainSet never writes into a free record.
bool recordSet(const ItemDef& def, CRadioData& d, int r, int value) {
    return recordInUse(d, r) && plainSet(def, d, r, value);
}
bool recordSetText(const ItemDef& def, CRadioData& d, int r, const std::string& text) {
    return recordInUse(d, r) && plainSetText(def, d, r, text);
}

// Frequencies: BCD, shown with the user's decimal separator. A transmit
// frequency whose first byte is 0xFF is none.
ItemValue frequencyGet(const ItemDef& def, const CRadioData& d, int r) {
    // ok is taken from the BCD bytes before the none check. A transmit frequency that is none
    // therefore comes back with empty text and whatever ok its bytes give.
    if (!recordInUse(d, r)) return {};
    const std::array<uint8_t, 4> bytes = recordFrequency(d, r, def.field);
    ItemValue v;
    v.ok = frequencyIsValid(bytes);
    if (def.code == kItemTxFrequency && !transmitFrequencySet(d, r)) return v;
    v.text = frequencyToText(bytes, decimalSeparator());
    return v;
}
// The item code picks the setter; any code other than receive goes to the transmit setter. The
// in-use checks and a blank receive text, which deletes the channel, are handled inside
// setReceiveFrequency and setTransmitFrequency.
bool frequencySetText(const ItemDef& def, CRadioData& d, int r, const std::string& text) {
    return def.code == kItemRxFrequency ? setReceiveFrequency(d, r, text)
                                        : setTransmitFrequency(d, r, text);
}

// The field holds a 16-bit tone word. toneToText turns it into text, using the same off text that
// toneSetText parses against.
ItemValue toneGet(const ItemDef& def, const CRadioData& d, int r) {
    if (!recordInUse(d, r)) return {};
    const int word = readField(d.bytes(), def.field, r, def.stride);
    return {word, toneToText(static_cast<uint16_t>(word), tx(kTextOff)), true};
}
// Clamping before the narrowing cast stops wraparound: -1 is stored as 0 and 70000 as 0xFFFF. The
// transmit setter refuses a record that has no transmit frequency.
bool toneSet(const ItemDef& def, CRadioData& d, int r, int value) {
    const auto word = static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF));
    return def.code == kItemRxTone ? setReceiveToneWord(d, r, word) : setTransmitTone(d, r, word);
}
// The text is parsed against the same off text that toneGet shows.
bool toneSetText(const ItemDef& def, CRadioData& d, int r, const std::string& text) {
    return toneSet(def, d, r, textToTone(text, tx(kTextOff)));
}

// Option signaling off leaves no option-signaling lockout behind.
bool optionSignalingSet(const ItemDef& def, CRadioData& d, int r, int value) {
    // Lockout value 4 is only offered while option signaling is nonzero (see busyLockoutChoices),
    // so switching option signaling off clears it. The test uses the value clamped to 0..5, so a
    // value of -3 also counts as off.
    if (!recordSet(def, d, r, value)) return false;
    if (clampToRange(def, value) == 0 && recordField(d, r, kRecBusyLockout) == 4)
        setRecordField(d, r, kRecBusyLockout, 0);
    return true;
}

// The radio scans the channels marked in the scan bitmap, so it follows
// every change of Scan Add.
bool scanAddSet(const ItemDef& def, CRadioData& d, int r, int value) {
    // rewriteBitmaps rebuilds the whole scan bitmap from the Scan Add field of every valid record,
    // not just this one.
    if (!recordSet(def, d, r, value)) return false;
    rewriteBitmaps(d);
    return true;
}

// In modes 2 and 3 all sixteen scrambler codes are offered, and an empty table slot is not read as
// the first code.
bool externalDeviceCodes(const CRadioData& d) {
    const int mode = d.readByte(kExternalDevicesOffset);
    return mode == 2 || mode == 3;
}
// The scrambler table has two bytes per code, and a slot whose first byte is 0xFF is empty; code
// 3, for example, is checked at table + 6.
bool scramblerSlotUsed(const CRadioData& d, int code) {
    return d.readByte(kScramblerTableOffset + 2 * code) != 0xFF;
}

// The code is shown one-based. A code whose slot in the scrambler table is
// empty reads as the first code (getChannelItem also stores that).
ItemValue scramblerCodeGet(const ItemDef& def, const CRadioData& d, int r) {
    // A code above 15 comes back with its value but not ok. A code whose slot is empty reads as
    // value 0, shown as "1". Any other code is shown one higher, so a stored 4 shows as "5".
    if (!recordInUse(d, r)) return {};
    const int code = readField(d.bytes(), def.field, r, def.stride);
    if (code > 15) return {code, "", false};
    if (!externalDeviceCodes(d) && !scramblerSlotUsed(d, code)) return {0, "1", true};
    return {code, std::to_string(code + 1), true};
}

// Value 2 is offered only on models with the twentyKilohertz capability. Elsewhere only 1 and 0
// are listed, so a stored 2 matches no choice.
ChoiceList wideNarrowChoices(const ItemDef&, const CRadioData& d, int) {
    if (d.capabilities().twentyKilohertz) return {{2, 10014011}, {1, 10014040}, {0, 10001028}};
    return {{1, 10001027}, {0, 10001028}};
}

// Values 0 and 1 are always offered, 2..4 only with two-tone signaling, and 5 unless the signaling
// option is MDC1200.
ChoiceList optionSignalingChoices(const ItemDef&, const CRadioData& d, int) {
    ChoiceList list = {{0, 10001010}, {1, 10025001}};
    if (d.capabilities().twoToneSignaling)
        list.insert(list.end(), {{2, 10035045}, {3, 10035046}, {4, 10035047}});
    if (d.signalingOption() != kSignalingMdc1200) list.push_back({5, 10021001});
    return list;
}

// A free record gets only the first two choices. Values 2 and 3 need a receive tone, which matches
// setReceiveToneWord clearing them when the tone is removed. Value 4 needs option signaling, which
// matches optionSignalingSet.
ChoiceList busyLockoutChoices(const ItemDef&, const CRadioData& d, int r) {
    ChoiceList list = {{0, 10001005}, {1, 10006001}};
    if (!recordInUse(d, r)) return list;
    if (hasReceiveTone(d, r)) list.insert(list.end(), {{2, 10006002}, {3, 10006068}});
    if (recordField(d, r, kRecOptionSignaling) != 0) list.push_back({4, 10006022});
    return list;
}

// PTT ID type 1 offers the three fixed IDs and each of the eight ID table
// entries that is filled in.
ChoiceList pttIdChoices(const ItemDef&, const CRadioData& d, int) {
    // For values 4..11, value k looks at ID table entry k - 4, found at table + 4 × (k - 4); k =
    // 6, for example, checks table + 8. The text ids of those choices run on consecutively from
    // the first.
    if (d.readByte(kPttIdTypeOffset) != 1)
        return {{0, 10001014}, {1, 10010035}, {2, 10010036}, {3, 10010037}};
    ChoiceList list = {{0, 10001014}, {1, 10010047}, {2, 10010048}, {3, 10010049}};
    for (int k = 4; k <= 11; ++k)
        if (d.readByte(kPttIdTableOffset + 4 * (k - 4)) != 0xFF)
            list.push_back({k, static_cast<uint32_t>(10006030 + (k - 4))});
    return list;
}

// Without an external device, only codes with a filled slot are listed. A record may still hold an
// unlisted code, which scramblerCodeGet shows as the first code.
ChoiceList scramblerCodeChoices(const ItemDef&, const CRadioData& d, int) {
    ChoiceList list;
    const bool all = externalDeviceCodes(d);
    for (int v = 0; v < 16; ++v)
        if (all || scramblerSlotUsed(d, v))
            list.push_back({v, static_cast<uint32_t>(10006047 + v)});
    return list;
}

// Built at compile time: value v gets the v-th text id counting on from the first.
constexpr std::array<Choice, 16> kSystemReferenceChoices = [] {
    std::array<Choice, 16> list{};
    for (int v = 0; v < 16; ++v) list[v] = {v, static_cast<uint32_t>(10033002 + v)};
    return list;
}();
// A new channel gets power 1 (see initialiseRecord), the choice listed first.
constexpr Choice kPowerChoices[] = {{1, 10001025}, {0, 10001026}};

// Record indices run from 0 to the model's channel capacity minus 1, whatever the map holds.
int recordCount(const CRadioData& d) {
    return d.channelCapacity();
}
int zoneCount(const CRadioData& d) {
    return d.zoneCount();
}

// One on/off bit of record byte 18.
constexpr ItemDef flag(int code, const FieldSpec& field, const char* name) {
    // Every flag reads and writes through the in-use record checks and uses the shared switch on
    // and off texts.
    return {.code = code,
            .field = field,
            .stride = kRecordSize,
            .show = Show::OnOff,
            .onText = kTextSwitchOn,
            .offText = kTextSwitchOff,
            .get = recordGet,
            .set = recordSet,
            .setText = recordSetText,
            .name = name,
            .window = ItemWindow::Channels,
            .countFor = recordCount};
}

// The item index of every row here is the record number, not the (zone, channel) pair. Callers in
// channels.cpp turn a pair into a record with findRecord first. Only setText of the frequency rows
// goes through the band check and encoding.
constexpr ItemDef kChannelRows[] = {
    {.code = kItemRxFrequency,
     .field = kRecRxFrequency,  // BCD, read and written by the hooks
     .stride = kRecordSize,
     .get = frequencyGet,
     .set = recordSet,
     .setText = frequencySetText,
     .name = "rx-frequency",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemTxFrequency,
     .field = kRecTxFrequency,
     .stride = kRecordSize,
     .get = frequencyGet,
     .set = recordSet,
     .setText = frequencySetText,
     .name = "tx-frequency",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemRxTone,
     .field = kRecRxTone,
     .stride = kRecordSize,
     .get = toneGet,
     .set = toneSet,
     .setText = toneSetText,
     .name = "rx-tone",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemTxTone,
     .field = kRecTxTone,
     .stride = kRecordSize,
     .get = toneGet,
     .set = toneSet,
     .setText = toneSetText,
     .name = "tx-tone",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemWideNarrow,
     .field = kRecWideNarrow,
     .stride = kRecordSize,
     .min = 0,
     .max = 2,
     .show = Show::Choices,
     .get = recordGet,
     .set = recordSet,
     .setText = recordSetText,
     .choicesFor = wideNarrowChoices,
     .name = "wide-narrow",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemTxPower,
     .field = kRecTxPower,
     .stride = kRecordSize,
     .min = 0,
     .max = 1,
     .show = Show::Choices,
     .choices = kPowerChoices,
     .get = recordGet,
     .set = recordSet,
     .setText = recordSetText,
     .name = "tx-power",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemOptionSignaling,
     .field = kRecOptionSignaling,
     .stride = kRecordSize,
     .min = 0,
     .max = 5,
     .show = Show::Choices,
     .get = recordGet,
     .set = optionSignalingSet,
     .setText = recordSetText,
     .choicesFor = optionSignalingChoices,
     .name = "option-signaling",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemBusyLockout,
     .field = kRecBusyLockout,
     .stride = kRecordSize,
     .min = 0,
     .max = 4,
     .show = Show::Choices,
     .get = recordGet,
     .set = recordSet,
     .setText = recordSetText,
     .choicesFor = busyLockoutChoices,
     .name = "busy-channel-lockout",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemPttId,
     .field = kRecPttId,
     .stride = kRecordSize,
     .min = 0,
     .max = 11,
     .show = Show::Choices,
     .get = recordGet,
     .set = recordSet,
     .setText = recordSetText,
     .choicesFor = pttIdChoices,
     .name = "ptt-id",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    flag(kItemBeatShift, kRecBeatShift, "beat-shift"),
    {.code = kItemScanAdd,
     .field = kRecScanAdd,
     .stride = kRecordSize,
     .show = Show::OnOff,
     .get = recordGet,
     .set = scanAddSet,
     .setText = recordSetText,
     .name = "scan-add",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    flag(kItemCompander, kRecCompander, "compander"),
    flag(kItemPttIdPause, kRecPttIdPause, "ptt-id-pause"),
    flag(kItemPttIdMute, kRecPttIdMute, "ptt-id-mute"),
    flag(kItemScrambler, kRecScrambler, "scrambler"),
    flag(kItemPagingCallKey, kRecPagingCallKey, "paging-call-key"),
    // Sixteen codes, 0..15; a 16 would name a slot past the scrambler table.
    {.code = kItemScramblerCode,
     .field = {kRecord + 20, Store::Byte},
     .stride = kRecordSize,
     .min = 0,
     .max = 15,
     .show = Show::Choices,
     .get = scramblerCodeGet,
     .set = recordSet,
     .setText = recordSetText,
     .choicesFor = scramblerCodeChoices,
     .name = "scrambler-code",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemSystemReference,
     .field = {kRecord + 21, Store::Bits, 0, 4},
     .stride = kRecordSize,
     .min = 0,
     .max = 15,
     .show = Show::Choices,
     .choices = kSystemReferenceChoices,
     .get = recordGet,
     .set = recordSet,
     .setText = recordSetText,
     .name = "system-reference",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
    {.code = kItemPrimaryAddress,
     .field = {kRecord + 22, Store::Chars, 0, 8},
     .stride = kRecordSize,
     .show = Show::Chars,
     .get = recordGet,
     .set = recordSet,
     .setText = recordSetText,
     .name = "primary-address",
     .window = ItemWindow::Channels,
     .countFor = recordCount},
};

// Zone items exist for the radio's zones only.
bool zoneIndexOk(const CRadioData& d, int z) {
    // Zone indices are zero-based, up to the model's zone count.
    return z >= 0 && z < d.zoneCount();
}
ItemValue zoneGet(const ItemDef& def, const CRadioData& d, int z) {
    return zoneIndexOk(d, z) ? plainGet(def, d, z) : ItemValue{};
}
bool zoneSet(const ItemDef& def, CRadioData& d, int z, int value) {
    return zoneIndexOk(d, z) && plainSet(def, d, z, value);
}
bool zoneSetText(const ItemDef& def, CRadioData& d, int z, const std::string& text) {
    return zoneIndexOk(d, z) && plainSetText(def, d, z, text);
}

// Radio types without zone types (K): the field stays 0 whatever is
// set. Elsewhere a priority zone (0x1386) that is no longer a plain zone is
// dropped, because the radio cannot prioritise a zone of another type.
bool zoneTypeSet(const ItemDef& def, CRadioData& d, int z, int value) {
    // On models without zone types, 0 is stored whatever value was asked for.
    const bool zoneTypes = d.capabilities().zoneTypes;
    if (!zoneTypes) value = 0;
    if (!zoneSet(def, d, z, value)) return false;
    // Storing the plain type 0 never touches the priority zone.
    if (!zoneTypes || clampToRange(def, value) == 0) return true;
    // The priority zone byte is one-based. Every zone is checked, not only z, so any non-plain
    // zone that is the priority zone clears both priority bytes. For example, priority byte 3 with
    // zone index 2 now of type 1 is cleared to 0xFF 0xFF. The call still returns true.
    const int priority = d.readByte(kPriorityZoneOffset);
    for (int zz = 0; zz < d.zoneCount(); ++zz)
        if (readField(d.bytes(), def.field, zz, def.stride) != 0 && priority == zz + 1) {
            d.writeByte(kPriorityZoneOffset, 0xFF);
            d.writeByte(kPriorityZoneOffset + 1, 0xFF);
        }
    return true;
}

constexpr Choice kAudioControlChoices[] = {{0, 10005001}, {1, 10006028}, {2, 10006029}};
constexpr Choice kDecodeConditionChoices[] = {{0, 10006025}, {1, 10005001}};
constexpr Choice kZoneTypeChoices[] = {{0, 10006072}, {1, 10013013}, {2, 10006073}};

// All four zone items share byte 0 of a two-byte zone entry, so their stride is 2 and each uses
// its own bit range.
constexpr ItemDef kZoneRows[] = {
    {.code = kItemZoneAdd,
     .field = {kZoneTableOffset, Store::Bits, 7, 1},
     .stride = 2,
     .show = Show::OnOff,
     .get = zoneGet,
     .set = zoneSet,
     .setText = zoneSetText,
     .name = "zone-add",
     .window = ItemWindow::Channels,
     .countFor = zoneCount},
    {.code = kItemAudioControl,
     .field = {kZoneTableOffset, Store::Bits, 2, 2},
     .stride = 2,
     .min = 0,
     .max = 2,
     .show = Show::Choices,
     .choices = kAudioControlChoices,
     .get = zoneGet,
     .set = zoneSet,
     .setText = zoneSetText,
     .name = "audio-control",
     .window = ItemWindow::Channels,
     .countFor = zoneCount},
    {.code = kItemDecodeCondition,
     .field = {kZoneTableOffset, Store::Bits, 0, 2},
     .stride = 2,
     .min = 0,
     .max = 1,
     .show = Show::Choices,
     .choices = kDecodeConditionChoices,
     .get = zoneGet,
     .set = zoneSet,
     .setText = zoneSetText,
     .name = "decode-condition",
     .window = ItemWindow::Channels,
     .countFor = zoneCount},
    {.code = kItemZoneType,
     .field = {kZoneTableOffset, Store::Bits, 4, 3},
     .stride = 2,
     .min = 0,
     .max = 2,
     .show = Show::Choices,
     .choices = kZoneTypeChoices,
     .get = zoneGet,
     .set = zoneTypeSet,
     .setText = zoneSetText,
     .name = "zone-type",
     .window = ItemWindow::Channels,
     .countFor = zoneCount},
};
}  // namespace

// Each span lets the item index look up the rows of its table.
const std::span<const ItemDef> kChannelItems = kChannelRows;
const std::span<const ItemDef> kZoneItems = kZoneRows;

}  // namespace dlu
