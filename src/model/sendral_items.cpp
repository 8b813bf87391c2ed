// The Sendral settings. Fleets and IDs are stored with an offset:
//
//   fleet byte  1..250 is fleet - 99 (100..349); 0xFF free; 0 the "All" word
//               where a target may be every fleet
//   ID word     low byte first, 1..4000 is ID - 999 (1000..4999); 0 or 0xFFFF
//               not set; 0 the "All" word where a target may be every ID
//
// Each pair keeps its ID word in the two bytes after its fleet byte:
//   own 5312/5313, target 5360/5361, base 5377/5378, fleet list 5392 + 4e.
// The radio pairs the halves: setting one half of a free pair gives the other
// half its first legal value, and clearing one half frees the other.
//
// The fleet list: eight entries of 4 bytes from 5392.
//   byte 0     fleet      bytes 1..2  ID      byte 3  not used here
//
// Timers in tenths of a second (shown "1.2"), the status numbers (s - 9,
// 0xFF empty) and the GPS bit fields of byte 5376:
//   bit 0 report mode, 1 report on data zone-channel, 2 PTT ID,
//   bits 3..5 report timing, 6 emergency, 7 status
#include "model/sendral_items.h"

#include <algorithm>
#include <cctype>

#include "model/codecs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {
constexpr uint32_t kTextAll = 10001064;
constexpr ItemWindow kWin = ItemWindow::Sendral;
constexpr int kFleetStoredMax = kFleetMax - 99;  // 250
constexpr int kIdStoredMax = kIdMax - 999;       // 4000

// ---- Which radios have the window and its pages. ----
// The window exists unless the radio signals MDC-1200; on 5-tone radios it
// shows only the general, data transfer and GPS pages.
int sendralWindow(const CRadioData& d) {
    return d.signalingOption() != kSignalingMdc1200 ? 1 : 0;
}
int sendralStandard(const CRadioData& d) {
    const int option = d.signalingOption();
    return option != kSignalingMdc1200 && option != kSignalingFiveTone ? 1 : 0;
}
// The fleet list is exported on standard radios (signaling option 0).
int fleetEntries(const CRadioData& d) {
    return d.signalingOption() == kSignalingSendral ? kFleetListEntries : 0;
}

// ---- The two halves of a pair. ----
int fleetAt(const ItemDef& def, int index) {
    return def.field.offset + index * def.stride;
}
int readWord(const CRadioData& d, int at) {
    return d.readByte(at) | (d.readByte(at + 1) << 8);
}
void writeWord(CRadioData& d, int at, int value) {
    d.writeByte(at, static_cast<uint8_t>(value & 0xFF));
    d.writeByte(at + 1, static_cast<uint8_t>((value >> 8) & 0xFF));
}
bool fleetSet(int raw) {
    return raw >= 1 && raw <= kFleetStoredMax;
}
bool idSet(int raw) {
    return raw >= 1 && raw <= kIdStoredMax;
}
std::string fleetText(int raw) {
    return fleetSet(raw) ? std::to_string(raw + 99) : "";
}
std::string idText(int raw) {
    return idSet(raw) ? std::to_string(raw + 999) : "";
}
bool entryOk(const ItemDef& def, int index) {
    return index >= 0 && (def.stride == 0 ? index == 0 : index < kFleetListEntries);
}

// Pair kinds: the fleet half holds its own offset, the ID half the offset of
// its word; the partner sits one byte before or after.
enum class Half { Fleet, Id };
Half halfOf(const ItemDef& def) {
    return def.field.store == Store::Byte ? Half::Fleet : Half::Id;
}
int pairFleetAt(const ItemDef& def, int index) {
    return fleetAt(def, index) - (halfOf(def) == Half::Id ? 1 : 0);
}

// ---- Own and base pairs: no "All", a clear frees the pair. ----
ItemValue ownGet(const ItemDef& def, const CRadioData& d, int index) {
    if (!entryOk(def, index)) return {};
    const int at = pairFleetAt(def, index);
    if (halfOf(def) == Half::Fleet) {
        const int raw = d.readByte(at);
        return {fleetSet(raw) ? raw + 99 : 0, fleetText(raw), true};
    }
    const int raw = readWord(d, at + 1);
    return {idSet(raw) ? raw + 999 : 0, idText(raw), true};
}
bool ownStore(const ItemDef& def, CRadioData& d, int index, int value) {
    const int at = pairFleetAt(def, index);
    if (halfOf(def) == Half::Fleet) {
        d.writeByte(at, static_cast<uint8_t>(std::clamp(value, kFleetMin, kFleetMax) - 99));
        if (!idSet(readWord(d, at + 1))) writeWord(d, at + 1, 1);
    } else {
        writeWord(d, at + 1, std::clamp(value, kIdMin, kIdMax) - 999);
        if (!fleetSet(d.readByte(at))) d.writeByte(at, 1);
    }
    return true;
}
bool ownSetValue(const ItemDef& def, CRadioData& d, int index, int value) {
    if (d.refusesEdits() || !entryOk(def, index)) return false;
    return ownStore(def, d, index, value);
}
bool ownSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (d.refusesEdits() || !entryOk(def, index)) return false;
    if (text.empty()) {
        const int at = pairFleetAt(def, index);
        d.writeByte(at, 0xFF);
        writeWord(d, at + 1, 0);
        return true;
    }
    const std::optional<int> n = typedNumber(d, text);
    return n && ownStore(def, d, index, *n);
}

// ---- Target pair and fleet list: "All" is 0, a clear frees both. ----
// The shown value of "All" sits one below the first number, where the spin
// button passes through it.
ItemValue allGet(const ItemDef& def, const CRadioData& d, int index) {
    if (!entryOk(def, index)) return {};
    const int at = pairFleetAt(def, index);
    const bool fleet = halfOf(def) == Half::Fleet;
    const int raw = fleet ? d.readByte(at) : readWord(d, at + 1);
    const int offset = fleet ? 99 : 999;
    if (raw == 0) return {offset, tx(kTextAll), true};
    if (fleet ? fleetSet(raw) : idSet(raw)) return {raw + offset, std::to_string(raw + offset), true};
    return {0, "", true};
}
void freePair(CRadioData& d, int at) {
    d.writeByte(at, 0xFF);
    writeWord(d, at + 1, 0xFFFF);
}
// The target clamps a number into the range and gives a free partner its
// first number; the fleet list raises numbers below the range to its first
// value and gives a free partner "All".
bool isList(const ItemDef& def) {
    return def.stride != 0;
}
bool allStore(const ItemDef& def, CRadioData& d, int index, long long n) {
    const int at = pairFleetAt(def, index);
    const bool fleet = halfOf(def) == Half::Fleet;
    const int lo = fleet ? kFleetMin : kIdMin, hi = fleet ? kFleetMax : kIdMax;
    const int offset = fleet ? 99 : 999;
    const int stored = n <= 0 ? 0 : static_cast<int>(std::clamp<long long>(n, lo, hi)) - offset;
    const bool partnerFree = fleet ? readWord(d, at + 1) == 0xFFFF : d.readByte(at) == 0xFF;
    fleet ? (void)d.writeByte(at, static_cast<uint8_t>(stored)) : writeWord(d, at + 1, stored);
    if (partnerFree && (isList(def) || stored != 0)) {
        const int partner = isList(def) ? 0 : 1;
        fleet ? writeWord(d, at + 1, partner) : (void)d.writeByte(at, static_cast<uint8_t>(partner));
    }
    return true;
}
bool allSetValue(const ItemDef& def, CRadioData& d, int index, int value) {
    if (d.refusesEdits() || !entryOk(def, index)) return false;
    // The spin passes "All" as the value below the first number.
    const int all = halfOf(def) == Half::Fleet ? 99 : 999;
    if (!isList(def) && value == all) value = 0;
    return allStore(def, d, index, value);
}
bool allSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (d.refusesEdits() || !entryOk(def, index)) return false;
    if (text.empty()) {
        freePair(d, pairFleetAt(def, index));
        return true;
    }
    // The "All" word, or its first letter alone as the cell's filter lets
    // one type it.
    const std::string all = tx(kTextAll);
    if (text == all || (text.size() == 1 && !all.empty() &&
                        std::toupper(static_cast<unsigned char>(text[0])) ==
                            std::toupper(static_cast<unsigned char>(all[0]))))
        return allStore(def, d, index, 0);
    const std::optional<int> n = typedNumber(d, text);
    return n && allStore(def, d, index, *n);
}

// ---- Group IDs: an ID word on its own; empty stores 0. ----
ItemValue groupIdGet(const ItemDef& def, const CRadioData& d, int) {
    const int raw = readWord(d, def.field.offset);
    return {idSet(raw) ? raw + 999 : 0, idText(raw), true};
}
bool groupIdSetValue(const ItemDef& def, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    writeWord(d, def.field.offset, std::clamp(value, kIdMin, kIdMax) - 999);
    return true;
}
bool groupIdSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (d.refusesEdits()) return false;
    if (text.empty()) {
        writeWord(d, def.field.offset, 0);
        return true;
    }
    const std::optional<int> n = typedNumber(d, text);
    return n && groupIdSetValue(def, d, index, *n);
}

// ---- Status numbers 10..99, stored s - 9; 0xFF is empty. ----
ItemValue statusGet(const ItemDef& def, const CRadioData& d, int) {
    const int raw = d.readByte(def.field.offset);
    if (raw >= 1 && raw <= 90) return {raw + 9, std::to_string(raw + 9), true};
    return {0, "", true};
}
bool statusSetValue(const ItemDef& def, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    return d.writeByte(def.field.offset, static_cast<uint8_t>(std::clamp(value, 10, 99) - 9));
}
bool statusSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (d.refusesEdits()) return false;
    if (text.empty()) return d.writeByte(def.field.offset, 0xFF);
    const std::optional<int> n = typedNumber(d, text);
    return n && statusSetValue(def, d, index, *n);
}

// ---- Tenths of a second, shown with one decimal. ----
ItemValue tenthsGet(const ItemDef& def, const CRadioData& d, int index) {
    ItemValue v = plainGet(def, d, index);
    v.text = std::to_string(v.value / 10) + decimalSeparator() + std::to_string(v.value % 10);
    return v;
}

// ---- GPS time mark: below the shorter ignition time. ----
constexpr int kIgnitionOnOffset = 5383, kIgnitionOffOffset = 5385;
ItemValue timeMarkGet(const ItemDef& def, const CRadioData& d, int index) {
    ItemValue v = plainGet(def, d, index);
    v.value = std::min(v.value, gpsTimeMarkBound(d));
    v.text = std::to_string(v.value);
    return v;
}
bool timeMarkSet(const ItemDef& def, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    return writeField(d.mutableBytes(), def.field, std::clamp(value, 0, gpsTimeMarkBound(d)));
}

// ---- Status number block: low never above high. ----
constexpr int kBlockLowOffset = 5387, kBlockHighOffset = 5388;
bool blockSet(const ItemDef& def, CRadioData& d, int index, int value) {
    if (!plainSet(def, d, index, value)) return false;
    const int low = d.readByte(kBlockLowOffset), high = d.readByte(kBlockHighOffset);
    if (low > high) d.writeByte(def.code == kItemStatusBlockLow ? kBlockHighOffset : kBlockLowOffset,
                                static_cast<uint8_t>(def.code == kItemStatusBlockLow ? low : high));
    return true;
}

// ---- Row builders. ----
constexpr ItemDef check(int code, const char* name, FieldSpec field, int help,
                        int (*count)(const CRadioData&) = sendralWindow) {
    return {.code = code, .field = field, .show = Show::OnOff, .name = name, .window = kWin,
            .help = help, .countFor = count};
}
constexpr ItemDef number(int code, const char* name, FieldSpec field, int min, int max, int help,
                         int (*count)(const CRadioData&) = sendralWindow) {
    return {.code = code, .field = field, .min = min, .max = max, .name = name, .window = kWin,
            .help = help, .countFor = count};
}
constexpr ItemDef choices(int code, const char* name, FieldSpec field, std::span<const Choice> list,
                          int help, int (*count)(const CRadioData&) = sendralWindow) {
    return {.code = code, .field = field, .min = list.front().value, .max = list.back().value,
            .show = Show::Choices, .choices = list, .name = name, .window = kWin, .help = help,
            .countFor = count};
}
constexpr ItemDef ownHalf(int code, const char* name, FieldSpec field, int min, int max, int help) {
    return {.code = code, .field = field, .min = min, .max = max, .get = ownGet, .set = ownSetValue,
            .setText = ownSetText, .name = name, .window = kWin, .help = help,
            .countFor = sendralWindow};
}
constexpr ItemDef targetHalf(int code, const char* name, FieldSpec field, int min, int max,
                             int help) {
    return {.code = code, .field = field, .min = min, .max = max, .get = allGet, .set = allSetValue,
            .setText = allSetText, .name = name, .window = kWin, .help = help,
            .countFor = sendralStandard};
}
constexpr ItemDef groupId(int k, const char* name) {
    return {.code = kItemGroupId1 + k - 1,
            .field = {static_cast<uint16_t>(5424 + 2 * (k - 1)), Store::Word16},
            .min = kIdMin, .max = kIdMax, .get = groupIdGet, .set = groupIdSetValue,
            .setText = groupIdSetText, .name = name, .window = kWin, .help = 67594,
            .countFor = sendralWindow};
}
constexpr ItemDef tenths(int code, const char* name, uint16_t offset, int min, int help) {
    return {.code = code, .field = {offset, Store::Word16}, .min = min, .max = 600,
            .get = tenthsGet, .name = name, .window = kWin, .help = help,
            .countFor = sendralWindow};
}
constexpr ItemDef status(int code, const char* name, uint16_t offset, int help) {
    return {.code = code, .field = {offset, Store::Byte}, .min = 10, .max = 99, .get = statusGet,
            .set = statusSetValue, .setText = statusSetText, .name = name, .window = kWin,
            .help = help, .countFor = sendralStandard};
}

constexpr Choice kBaudRates[] = {{0, 10021011}, {1, 10021012}};
constexpr Choice kPcProtocols[] = {{1, 10021077}, {2, 10021078}};
constexpr Choice kLedModes[] = {{0, 10025052}, {1, 10025053}};
constexpr Choice kReportModes[] = {{0, 10025046}, {1, 10025047}};
constexpr Choice kReportTimings[] = {
    {0, 10010035}, {1, 10010036}, {2, 10010037}, {3, 10025048}, {4, 10025049}};

constexpr ItemDef kSettingRows[] = {
    // Page 0, general.
    ownHalf(kItemOwnFleet, "own-fleet", {5312, Store::Byte}, kFleetMin, kFleetMax, 67584),
    ownHalf(kItemOwnId, "own-id", {5313, Store::Word16}, kIdMin, kIdMax, 67585),
    choices(4610, "baud-rate", {5315}, kBaudRates, 67586),
    // Every radio has it: the Sendral window shows it (5-tone radios too),
    // the MDC-1200 window shares the byte.
    choices(kItemPcProtocol, "pc-interface-protocol", {5326}, kPcProtocols, 67642, nullptr),
    check(4613, "ptt-id-side-tone", {5318}, 67591),
    check(4627, "stun-status-validation", {5325}, 67592),
    check(4632, "kill-status-validation", {5337}, 67599),
    check(kItemGroupIdEnable, "group-id-enable", {5331, Store::Bits, 3, 1}, 67593),
    groupId(1, "group-id-1"), groupId(2, "group-id-2"), groupId(3, "group-id-3"),
    groupId(4, "group-id-4"), groupId(5, "group-id-5"), groupId(6, "group-id-6"),
    groupId(7, "group-id-7"), groupId(8, "group-id-8"), groupId(9, "group-id-9"),
    groupId(10, "group-id-10"),
    // Page 1, auto reset, LED and alert tone.
    {.code = 4633, .field = {5323, Store::Word16}, .min = 0, .max = 300, .zeroText = kTextSwitchOff,
     .name = "sendral-auto-reset-timer", .window = kWin, .help = 67636,
     .countFor = sendralStandard},
    choices(4689, "led-individual-group-call", {5338}, kLedModes, 67639, sendralStandard),
    choices(4690, "led-other-selective-call", {5339}, kLedModes, 67640, sendralStandard),
    number(4628, "alert-tone-individual-call", {5333}, 1, 8, 67589, sendralStandard),
    number(4629, "alert-tone-other-calls", {5334}, 1, 8, 67590, sendralStandard),
    number(4643, "alert-tone-paging-call", {5335}, 1, 8, 67604, sendralStandard),
    check(4696, "status-hold", {5331, Store::Bits, 5, 1}, 67645, sendralStandard),
    // Page 2, data transfer.
    number(4644, "gtc-count", {5346, Store::Bits, 0, 3}, 0, 5, 67605),
    number(4645, "number-of-retries", {5346, Store::Bits, 3, 4}, 0, 8, 67606),
    tenths(4646, "transmit-busy-wait-time", 5347, 5, 67607),
    tenths(4647, "maximum-ack-wait-time", 5349, 5, 67608),
    tenths(4648, "sendral-ack-delay-time", 5351, 1, 67609),
    number(4649, "data-modulation-delay-time", {5344, Store::Word16}, 0, 6000, 67610),
    check(4656, "random-access", {5346, Store::Bits, 7, 1}, 67611),
    // Page 4, GPS.
    ownHalf(kItemBaseFleet, "base-fleet", {5377, Store::Byte}, kFleetMin, kFleetMax, 67612),
    ownHalf(kItemBaseId, "base-id", {5378, Store::Word16}, kIdMin, kIdMax, 67613),
    choices(4659, "gps-report-mode", {5376, Store::Bits, 0, 1}, kReportModes, 67614),
    number(4660, "gps-number-of-times", {5380}, 1, 60, 67615),
    {.code = kItemGpsTimeMark, .field = {5381, Store::Word16}, .min = 0, .max = 3599,
     .get = timeMarkGet, .set = timeMarkSet, .name = "gps-time-mark", .window = kWin,
     .help = 67616, .countFor = sendralWindow},
    check(4662, "gps-report-on-data-channel", {5376, Store::Bits, 1, 1}, 67617),
    check(kItemPttIdGps, "gps-ptt-id", {5376, Store::Bits, 2, 1}, 67618),
    choices(kItemGpsReportTiming, "gps-report-timing", {5376, Store::Bits, 3, 3}, kReportTimings,
            67619),
    check(kItemGpsStatus, "gps-status", {5376, Store::Bits, 7, 1}, 67643),
    {.code = kItemStatusBlockLow, .field = {kBlockLowOffset}, .min = 10, .max = 80, .set = blockSet,
     .name = "status-block-low", .window = kWin, .help = 67644, .countFor = sendralWindow},
    {.code = kItemStatusBlockHigh, .field = {kBlockHighOffset}, .min = 10, .max = 80,
     .set = blockSet, .name = "status-block-high", .window = kWin, .help = 67644,
     .countFor = sendralWindow},
    check(kItemGpsEmergency, "gps-emergency", {5376, Store::Bits, 6, 1}, 67620),
    number(kItemIgnitionOn, "ignition-on", {kIgnitionOnOffset, Store::Word16}, 1, 3600, 67621),
    number(kItemIgnitionOff, "ignition-off", {kIgnitionOffOffset, Store::Word16}, 1, 3600, 67622),
    // Page 5, status messages.
    targetHalf(kItemTargetFleet, "target-fleet", {5360, Store::Byte}, kFleetMin - 1, kFleetMax,
               67623),
    targetHalf(kItemTargetId, "target-id", {5361, Store::Word16}, kIdMin - 1, kIdMax, 67624),
    status(4676, "input-status-high", 5364, 67625),
    status(4677, "input-status-low", 5365, 67632),
    status(4678, "output-status-high", 5366, 67633),
    status(4679, "output-status-low", 5367, 67634),
    status(4681, "status-message-key-1", 5368, 67637),
    status(4688, "status-message-key-2", 5369, 67638),
    check(4680, "status-on-data-channel", {5354, Store::Bits, 0, 1}, 67635, sendralStandard),
};

constexpr ItemDef kRows[] = {
    {.code = kItemFleetListFleet,
     .field = {kFleetListOffset, Store::Byte},
     .stride = kFleetEntrySize,
     .get = allGet,
     .set = allSetValue,
     .setText = allSetText,
     .name = "fleet-list-fleet",
     .window = kWin,
     .help = 67595,
     .countFor = fleetEntries},
    {.code = kItemFleetListId,
     .field = {kFleetListOffset + 1, Store::Word16},
     .stride = kFleetEntrySize,
     .get = allGet,
     .set = allSetValue,
     .setText = allSetText,
     .name = "fleet-list-id",
     .window = kWin,
     .help = 67596,
     .countFor = fleetEntries},
};
}  // namespace

bool fleetEntryInUse(const CRadioData& data, int entry) {
    if (entry < 0 || entry >= kFleetListEntries) return false;
    const int at = kFleetListOffset + kFleetEntrySize * entry;
    return data.readByte(at) != 0xFF;
}

int gpsTimeMarkBound(const CRadioData& data) {
    const int on = std::clamp(readWord(data, kIgnitionOnOffset), 1, 3600);
    const int off = std::clamp(readWord(data, kIgnitionOffOffset), 1, 3600);
    return std::min(on, off) - 1;
}

bool gpsAvailable(const CRadioData& data) {
    const int devices = data.readByte(0x1D08);
    return devices == 1 || devices == 3;
}
bool emergencySendsFleetId(const CRadioData& data) {
    return data.readByte(0x1C11) == 2 && data.signalingOption() != kSignalingMdc1200 &&
           data.signalingOption() != kSignalingFiveTone;
}
bool accessoryDataChannel(const CRadioData& data) {
    return data.readByte(0x1D30) == 1 || data.readByte(0x1D32) == 1;
}
bool accessoryGps(const CRadioData& data) {
    return data.readByte(0x1D32) == 2;
}

const std::span<const ItemDef> kSendralFleetItems = kRows;
const std::span<const ItemDef> kSendralItems = kSettingRows;

}  // namespace dlu
