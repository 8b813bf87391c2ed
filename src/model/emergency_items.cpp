// The emergency information: what an emergency call does, where it goes,
// the ID it sends and the lone worker timers. One byte each unless noted.
//
//   5657  0x1C00  emergency zone (0 Off, z + 1 zone z)     5664  0x1C01  channel (0 Off)
//   5638  0x1C02  locator tone 1 [s]                       5639  0x1C03  transmit duration [s]
//   5640  0x1C04  locator tone 2 [s]                       5641  0x1C05  receiving duration [s]
//   5636  0x1C06  key delay, tenths of a second            5654  0x1C07  manual emergency reset
//   5632  0x1C0C  mode type                                5635  0x1C0D  background transmission
//   5637  0x1C0E  emergency cycle (0 continuous)           5656  0x1C0F  emergency mic
//   5655  0x1C10  suspended power off                      5648  0x1C11  emergency ID type
//   5650  0x1C12  fleet (1..250 is fleet 100..349)         5651  0x1C13  ID, word (1..4000 is 1000..4999)
//   5666  0x1C15  5-tone code (0 Off)                      5652  0x1C17  lone worker interval [min]
//   5653  0x1C18  lone worker tone [s]                     5665  0x1C19  emergency recognition
//   5649  0x1C20  DTMF ID, 16 characters
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/channels.h"
#include "model/codecs.h"
#include "model/emergency.h"
#include "model/item_index.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {

// Every emergency row names this window.
constexpr ItemWindow kWin = ItemWindow::Emergency;
// Off is shown for a zero key delay and a zero lone-worker tone. All is shown for a fleet or ID of
// 0.
constexpr uint32_t kTextOff = 10001014;
constexpr uint32_t kTextNone = 10001010;
constexpr uint32_t kTextAll = 10001064;

// Choice lists whose first and last values give the row's minimum and maximum through list().
constexpr Choice kModeTypes[] = {{0, 10026019}, {1, 10026020}};
constexpr Choice kMicModes[] = {{0, 10010006}, {1, 10026028}};

// ---- Zone and channel. Both bytes may come from any image: they are
// checked against the model before they name a zone or a channel. ----
bool zoneHolds(const CRadioData& d, int zone, int channel) {
    // The bounds are checked before findRecord, which takes 0-based indexes. For example, zone
    // byte 2 with channel 5 looks up findRecord(d, 1, 4). Zone 0 (Off) never holds a channel.
    return zone >= 1 && zone <= d.zoneCount() && channel >= 1 && channel <= d.channelsPerZone() &&
           findRecord(d, zone - 1, channel - 1) >= 0;
}
// Zones without channels are left out, so the values offered can skip numbers. For example, with
// zone 1 empty the list is 0, 1, 3.
ChoiceList zoneChoices(const ItemDef&, const CRadioData& d, int) {
    ChoiceList list = {{0, kTextNone}};
    for (int z = 0; z < d.zoneCount(); ++z)
        if (zoneChannelCount(d, z) != 0) list.push_back({z + 1, static_cast<uint32_t>(10006047 + z)});
    return list;
}
// The choices depend on the stored zone byte. With zone 0, only None is offered.
ChoiceList channelChoices(const ItemDef&, const CRadioData& d, int) {
    ChoiceList list = {{0, kTextNone}};
    const int zone = d.readByte(kEmergencyZoneOffset);
    for (int k = 1; k <= d.channelsPerZone(); ++k)
        if (zoneHolds(d, zone, k)) list.push_back({k, numberText(k)});
    return list;
}
// A value above the zone count stores the last zone. The channel is checked only after the zone is
// written, so it is tested against the new zone.
bool zoneSet(const ItemDef& def, CRadioData& d, int index, int value) {
    if (!plainSet(def, d, index, std::min(value, d.zoneCount()))) return false;
    keepEmergencyChannel(d);
    return true;
}
// Edits are refused up front because the path that refuses a missing channel writes nothing. With
// zone 0, any nonzero channel fails zoneHolds, so only 0 gets through.
bool channelSet(const ItemDef& def, CRadioData& d, int index, int value) {
    if (d.refusesEdits()) return false;
    const int zone = d.readByte(kEmergencyZoneOffset);
    value = std::clamp(value, 0, d.channelsPerZone());
    if (value != 0 && !zoneHolds(d, zone, value)) {
        refuseItem(d, "the emergency zone has no channel " + std::to_string(value));
        return false;
    }
    return plainSet(def, d, index, zone == 0 ? 0 : value);
}

// ---- Key delay: tenths of a second, shown with one decimal. ----
ItemValue keyDelayGet(const ItemDef& def, const CRadioData& d, int index) {
    // The stored byte is in tenths of a second. For example, 25 is shown as "2.5" with the
    // locale's decimal separator, and 0 is shown as Off.
    const int raw = readField(d.bytes(), def.field, index, def.stride);
    if (raw == 0) return {0, tx(kTextOff), true};
    char text[16];
    std::snprintf(text, sizeof text, "%d%c%d", raw / 10, decimalSeparator(), raw % 10);
    return {raw, text, true};
}
// Typing the Off text stores 0. Other text goes through setItem, so the row's own set path
// receives the value.
bool keyDelaySetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (text == tx(kTextOff)) return d.setItem(def.code, 0, index);
    const std::optional<double> seconds = parseMHz(text, decimalSeparator());
    if (!seconds) {
        refuseItem(d, "takes seconds such as 2.5");
        return false;
    }
    // Seconds are capped at 1000 before scaling, which keeps the product inside an int. For
    // example, "2.5" becomes lround(25.0) = 25.
    return d.setItem(def.code, static_cast<int>(std::lround(std::min(*seconds, 1000.0) * 10)), index);
}

// ---- Emergency ID type: its choices follow the signaling option. ----
ChoiceList idTypeChoices(const ItemDef&, const CRadioData& d, int) {
    // Value sets by signaling option: 5-tone offers 0 and 1, MDC1200 offers 0, 1 and 3, and any
    // other option offers 0, 1 and 2.
    if (d.signalingOption() == kSignalingFiveTone) return {{0, kTextNone}, {1, 10028001}};
    if (d.signalingOption() == kSignalingMdc1200)
        return {{0, kTextNone}, {1, 10025001}, {3, 10032001}};
    return {{0, kTextNone}, {1, 10025001}, {2, 10021001}};
}
bool idTypeSet(const ItemDef& def, CRadioData& d, int index, int value) {
    // Only MDC1200 allows 3. Every other option is clamped to 0..2.
    const int highest = d.signalingOption() == kSignalingMdc1200 ? 3 : 2;
    return plainSet(def, d, index, std::clamp(value, 0, highest));
}

// ---- Fleet and ID. ----
constexpr int kFleetAt = 0x1C12, kIdAt = 0x1C13;
// The ID is a little-endian word: the low byte is at 0x1C13 and the high byte at 0x1C14. For
// example, bytes A0 0F read as 4000.
int storedId(const CRadioData& d) {
    return d.readByte(kIdAt) | d.readByte(kIdAt + 1) << 8;
}
void storeId(CRadioData& d, int id) {
    d.writeByte(kIdAt, static_cast<uint8_t>(id & 0xFF));
    d.writeByte(kIdAt + 1, static_cast<uint8_t>(id >> 8));
}
// Stored values 1..250 are shown as 100..349, so 1 shows as 100. A value above 250, such as the
// 0xFF left by an emptied box, returns the raw value with empty text.
ItemValue fleetGet(const ItemDef&, const CRadioData& d, int) {
    const int raw = d.readByte(kFleetAt);
    if (raw == 0) return {0, tx(kTextAll), true};
    if (raw <= 250) return {raw + 99, std::to_string(raw + 99), true};
    return {raw, "", true};
}
// Stored values 1..4000 are shown as 1000..4999. Anything above 4000, such as 0xFFFF, returns the
// raw value with empty text.
ItemValue idGet(const ItemDef&, const CRadioData& d, int) {
    const int raw = storedId(d);
    if (raw == 0) return {0, tx(kTextAll), true};
    if (raw <= 4000) return {raw + 999, std::to_string(raw + 999), true};
    return {raw, "", true};
}
// If the ID was emptied to 0xFFFF, setting a fleet also sets the ID to 0, so the pair never stays
// half empty.
bool fleetSet(const ItemDef&, CRadioData& d, int, int shown) {
    if (d.refusesEdits()) return false;
    d.writeByte(kFleetAt, static_cast<uint8_t>(storedFleet(shown)));
    if (storedId(d) == 0xFFFF) storeId(d, 0);
    return true;
}
// This mirrors fleetSet: an emptied fleet byte of 0xFF becomes 0 once an ID is set.
bool idSet(const ItemDef&, CRadioData& d, int, int shown) {
    if (d.refusesEdits()) return false;
    storeId(d, storedCallId(shown));
    if (d.readByte(kFleetAt) == 0xFF) d.writeByte(kFleetAt, 0);
    return true;
}
// An empty box empties fleet and ID together; "All" enters 0.
bool fleetIdSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (d.refusesEdits()) return false;
    // A box that is blank or contains only spaces writes the empty markers to both fields at once.
    if (text.find_first_not_of(' ') == std::string::npos) {
        d.writeByte(kFleetAt, 0xFF);
        storeId(d, 0xFFFF);
        return true;
    }
    // Through def.code, each text ends up in fleetSet or idSet. For example, typing "150" into the
    // fleet stores 51.
    if (text == tx(kTextAll)) return d.setItem(def.code, 0, index);
    if (!onlyCharacters(d, text, "0123456789")) return false;
    return d.setItem(def.code, digitsToInt(text), index);
}

// The 5-tone code and the 5-tone ID type exist on 5-tone radios only; the
// recognition flag on radio types 3 and 5.
int fiveToneOnly(const CRadioData& d) {
    // This row is counted only on 5-tone radios.
    return d.signalingOption() == kSignalingFiveTone ? 1 : 0;
}
int recognitionTypes(const CRadioData& d) {
    // The recognition row is counted only for radio types 3 and 5.
    return d.radioType() == 3 || d.radioType() == 5 ? 1 : 0;
}
ChoiceList fiveToneCodes(const ItemDef&, const CRadioData&, int) {
    ChoiceList list = {{0, kTextNone}};
    // Code n uses text ID 10028080 + n; the value 0 stands for None.
    for (int code = 1; code <= 32; ++code)
        list.push_back({code, static_cast<uint32_t>(10028080 + code)});
    return list;
}

// A zeroText, when given, is the text shown for 0. By default there is none.
constexpr ItemDef number(int code, const char* name, uint16_t offset, int min, int max, int help,
                         uint32_t zeroText = 0) {
    return {.code = code, .field = {offset, Store::Byte}, .min = min, .max = max,
            .zeroText = zeroText, .name = name, .window = kWin, .help = help};
}
constexpr ItemDef check(int code, const char* name, uint16_t offset, int help) {
    return {.code = code, .field = {offset, Store::Byte}, .show = Show::OnOff, .name = name,
            .window = kWin, .help = help};
}
// The minimum and maximum come from the first and last choices, so every list passed in must be
// non-empty and in ascending order.
constexpr ItemDef list(int code, const char* name, uint16_t offset, std::span<const Choice> choices,
                       int help) {
    return {.code = code, .field = {offset, Store::Byte}, .min = choices.front().value,
            .max = choices.back().value, .show = Show::Choices, .choices = choices, .name = name,
            .window = kWin, .help = help};
}

// clang-format off
constexpr ItemDef kItems[] = {
    list(5632, "emergency-mode-type", 0x1C0C, kModeTypes, 68096),
    {.code = 5657, .field = {kEmergencyZoneOffset, Store::Byte}, .min = 0, .max = 4, .show = Show::Choices,
     .set = zoneSet, .choicesFor = zoneChoices, .name = "emergency-zone", .window = kWin, .help = 68115},
    {.code = 5664, .field = {kEmergencyZoneOffset + 1, Store::Byte}, .min = 0, .max = 64, .show = Show::Choices,
     .set = channelSet, .choicesFor = channelChoices, .name = "emergency-channel", .window = kWin, .help = 68115},
    {.code = 5636, .field = {0x1C06, Store::Byte}, .min = 0, .max = 50, .zeroText = kTextOff,
     .get = keyDelayGet, .setText = keyDelaySetText, .name = "emergency-key-delay", .window = kWin, .help = 68099},
    number(5637, "emergency-cycle", 0x1C0E, 0, 200, 68100, 10027025),
    number(5638, "locator-tone-1-duration", 0x1C02, 0, 255, 68101),
    number(5639, "emergency-transmit-duration", 0x1C03, 1, 60, 68102),
    number(5640, "locator-tone-2-duration", 0x1C04, 0, 255, 68103),
    number(5641, "emergency-receiving-duration", 0x1C05, 1, 180, 68104),
    list(5656, "emergency-mic", 0x1C0F, kMicModes, 68114),
    {.code = 5648, .field = {0x1C11, Store::Byte}, .min = 0, .max = 3, .show = Show::Choices,
     .set = idTypeSet, .choicesFor = idTypeChoices, .name = "emergency-id-type", .window = kWin, .help = 68105},
    {.code = 5649, .field = {0x1C20, Store::Chars, 0, 16}, .show = Show::Chars, .setText = dtmfTextSet,
     .name = "emergency-dtmf-id", .window = kWin, .help = 68106},
    {.code = 5650, .field = {kFleetAt, Store::Byte}, .min = 0, .max = 349, .get = fleetGet, .set = fleetSet,
     .setText = fleetIdSetText, .name = "emergency-fleet", .window = kWin, .help = 68107},
    {.code = 5651, .field = {kIdAt, Store::Word16}, .min = 0, .max = 4999, .get = idGet, .set = idSet,
     .setText = fleetIdSetText, .name = "emergency-id", .window = kWin, .help = 68108},
    {.code = 5666, .field = {0x1C15, Store::Byte}, .min = 0, .max = 32, .show = Show::Choices,
     .choicesFor = fiveToneCodes, .name = "emergency-5-tone", .window = kWin, .help = 68117,
     .countFor = fiveToneOnly},
    check(5635, "background-transmission", 0x1C0D, 68111),
    check(5654, "manual-emergency-reset", 0x1C07, 68112),
    check(5655, "suspended-power-off", 0x1C10, 68113),
    {.code = 5665, .field = {0x1C19, Store::Byte}, .show = Show::OnOff, .name = "emergency-recognition",
     .window = kWin, .help = 68116, .countFor = recognitionTypes},
    number(5652, "lone-worker-interval", 0x1C17, 1, 60, 68109),
    number(5653, "lone-worker-tone-duration", 0x1C18, 0, 255, 68110, kTextOff),
};
// clang-format on

}  // namespace

// Examples: 0 or less stores 0 (All), 50 stores 1, 200 stores 101, and 400 stores 250.
int storedFleet(int shown) {
    if (shown <= 0) return 0;
    if (shown < 100) return 1;
    return shown < 350 ? shown - 99 : 250;
}

// Examples: 500 stores 1, 2500 stores 1501, and 6000 stores 4000.
int storedCallId(int shown) {
    if (shown <= 0) return 0;
    if (shown < 1000) return 1;
    return shown < 5000 ? shown - 999 : 4000;
}

// A channel of 0 is left alone. Any other channel is cleared when the stored zone does not hold
// it, including every channel while the zone is 0.
void keepEmergencyChannel(CRadioData& d) {
    const int zone = d.readByte(kEmergencyZoneOffset);
    const int channel = d.readByte(kEmergencyZoneOffset + 1);
    if (channel != 0 && !zoneHolds(d, zone, channel)) d.writeByte(kEmergencyZoneOffset + 1, 0);
}

// The exported span views the static table, so it stays valid for the whole program.
const std::span<const ItemDef> kEmergencyItems = kItems;

}  // namespace dlu
