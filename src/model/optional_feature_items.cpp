// The optional features: radio-wide settings that belong to no channel.
//
//   page 0  timers, squelch, password, data channel, display, horn alert
//   page 1  tone volumes, clone, PTT ID, proceed tone
//   page 2  the status indicator matrix: which of the three indicators
//           (A blue LED, B left dot, C right dot) shows a function. Each cell
//           is one bit; a write changes only that bit.
//             0x1340 / 0x1342 / 0x1344  first bytes of columns A / B / C
//             0x1341 / 0x1343 / 0x1345  second bytes of columns A / B / C
//   page 3  sixteen numeric entries, 16-bit words from 0x1350
//   page 4  (5-tone radios only) my ID and the power-on/off encode codes
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "model/channels.h"
#include "model/codecs.h"
#include "model/five_tone_items.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr ItemWindow kWin = ItemWindow::OptionalFeatures;

constexpr ItemDef number(int code, const char* name, FieldSpec field, int min, int max, int help,
                         uint32_t zeroText = 0, int scale = 1) {
    return {.code = code, .field = field, .min = min, .max = max, .scale = scale,
            .zeroText = zeroText, .name = name, .window = kWin, .help = help};
}
constexpr ItemDef choices(int code, const char* name, uint16_t offset, std::span<const Choice> list,
                          int help) {
    return {.code = code, .field = {offset, Store::Byte}, .min = list.front().value,
            .max = list.back().value, .show = Show::Choices, .choices = list, .name = name,
            .window = kWin, .help = help};
}
constexpr ItemDef check(int code, const char* name, uint16_t offset, int help) {
    return {.code = code, .field = {offset, Store::Byte}, .show = Show::OnOff, .name = name,
            .window = kWin, .help = help};
}

// ---- Time-out timer: 15..600 s in steps of 15, and 1200 s. ----
// A time between the two is held to 600, one from 1200 up is 1200.
bool timeOutSet(const ItemDef& def, CRadioData& d, int index, int value) {
    return plainSet(def, d, index, value >= 1200 ? 1200 : std::min(value, 600));
}

// ---- Numbers with a special text at the top. ----
// Numbers min..max show as numbers, a stored 0 as `zeroText`; a stored
// value above max shows `onText`. The power-on tone and the horn alert
// signal store 255 for "above"; the tone volumes store max + 1 (32), and
// take a 255 as it is, which the radio reads as the same loudest step.
ItemValue toppedGet(const ItemDef& def, const CRadioData& d, int index) {
    const int raw = readField(d.bytes(), def.field, index, def.stride);
    if (raw > def.max) return {raw, tx(def.onText), true};
    return plainGet(def, d, index);
}
bool storeTopped(const ItemDef& def, CRadioData& d, int value, int top) {
    if (d.refusesEdits()) return false;
    const int stored = value > def.max ? (value == 255 ? 255 : top) : std::max(value, def.min);
    return writeField(d.mutableBytes(), def.field, stored);
}
bool topAt255Set(const ItemDef& def, CRadioData& d, int, int value) {
    return storeTopped(def, d, value, 255);
}
bool volumeSet(const ItemDef& def, CRadioData& d, int, int value) {
    return storeTopped(def, d, value, def.max + 1);
}
// The special texts enter the values they stand for, in either case, and so
// does a text's first letter alone, as the window's box takes it ("N" for
// Normal, "O" for Off).
bool says(uint32_t id, const std::string& text) {
    const std::string whole = tx(id);
    if (text.empty() || whole.empty() || (text.size() > 1 && text.size() != whole.size()))
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(whole[i])))
            return false;
    return true;
}
bool toppedSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (says(def.onText, text))
        return d.setItem(def.code, def.set == volumeSet ? def.max + 1 : 255, index);
    if (def.zeroText && says(def.zeroText, text)) return d.setItem(def.code, 0, index);
    return plainSetText(def, d, index, text);
}
constexpr ItemDef topped(int code, const char* name, uint16_t offset, int last, uint32_t zeroText,
                         uint32_t topText, bool volume, int help) {
    return {.code = code, .field = {offset, Store::Byte}, .min = 0, .max = last,
            .zeroText = zeroText, .onText = topText, .get = toppedGet,
            .set = volume ? volumeSet : topAt255Set, .setText = toppedSetText, .name = name,
            .window = kWin, .help = help};
}

// ---- Texts with their input kind's characters. ----
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDtmfDigits = "0123456789ABCD*#";
constexpr std::string_view kIdDigits = "0123456789ABCDE";

// The edit box folds lower-case letters to upper case as they are typed.
std::string folded(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
bool passwordSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    return onlyCharacters(d, text, kDigits) && plainSetText(def, d, index, text);
}
bool dtmfSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    const std::string typed = folded(text);
    return onlyCharacters(d, typed, kDtmfDigits) && plainSetText(def, d, index, typed);
}
constexpr ItemDef dtmfText(int code, const char* name, uint16_t offset, int help) {
    return {.code = code, .field = {offset, Store::Chars, 0, 16}, .show = Show::Chars,
            .setText = dtmfSetText, .name = name, .window = kWin, .help = help};
}

// ---- Data zone and data channel (0x130A, 0x130B). ----
// The data zone offers the zones that hold channels; the data channel the
// channels of that zone. The radio sends data on that one channel, so a
// channel that is not in the zone is never left behind.
bool channelInZone(const CRadioData& d, int zone, int channel) {
    return zone >= 1 && zone <= d.zoneCount() && channel >= 1 && findRecord(d, zone - 1, channel - 1) >= 0;
}
ChoiceList dataZoneChoices(const ItemDef&, const CRadioData& d, int) {
    ChoiceList list = {{0, kTextOff}};
    for (int z = 0; z < d.zoneCount(); ++z)
        if (zoneChannelCount(d, z) != 0) list.push_back({z + 1, static_cast<uint32_t>(10006047 + z)});
    return list;
}
bool dataZoneSet(const ItemDef& def, CRadioData& d, int index, int value) {
    if (!plainSet(def, d, index, std::min(value, d.zoneCount()))) return false;
    const int zone = d.readByte(kDataZoneOffset);
    if (!channelInZone(d, zone, d.readByte(kDataZoneOffset + 1))) d.writeByte(kDataZoneOffset + 1, 0);
    return true;
}
bool dataChannelSet(const ItemDef& def, CRadioData& d, int index, int value) {
    if (d.refusesEdits()) return false;
    const int zone = d.readByte(kDataZoneOffset);
    value = std::clamp(value, 0, d.channelsPerZone());
    if (value != 0 && !channelInZone(d, zone, value)) {
        refuseItem(d, "the data zone has no channel " + std::to_string(value));
        return false;
    }
    return plainSet(def, d, index, zone == 0 ? 0 : value);
}

ChoiceList pttIdTypeChoices(const ItemDef&, const CRadioData& d, int) {
    if (d.signalingOption() == kSignalingMdc1200) return {{0, 10025001}, {2, 10032001}};
    return {{0, 10025001}, {1, 10021001}};
}

// ---- The sixteen numeric entries (0x1350 + 2r). ----
// 0xFFFF is an empty entry, 0 shows the text of 10010094 ("K" enters it);
// anything else is a level of 2000..4096 kept as level x 1.3653741125068268.
constexpr uint32_t kTextK = 10010094;
constexpr int kEntries = 16;
constexpr int kLevelMin = 2000, kLevelMax = 4096;

int entryCount(const CRadioData&) {
    return kEntries;
}
ItemValue entryGet(const ItemDef& def, const CRadioData& d, int r) {
    if (r < 0 || r >= kEntries) return {};
    const int raw = readField(d.bytes(), def.field, r, def.stride);
    if (raw == 0xFFFF) return {raw, "", true};
    if (raw == 0) return {0, tx(kTextK), true};
    const int level = std::clamp(static_cast<int>(std::lround(raw * 0.7324)), kLevelMin, kLevelMax);
    return {level, std::to_string(level), true};
}
bool storeEntry(const ItemDef& def, CRadioData& d, int r, int raw) {
    return r >= 0 && r < kEntries && !d.refusesEdits() &&
           writeField(d.mutableBytes(), def.field, raw, r, def.stride);
}
// Every number, 0 included, is a level; only the text "K" enters 0.
bool entrySet(const ItemDef& def, CRadioData& d, int r, int value) {
    const int level = std::clamp(value, kLevelMin, kLevelMax);
    return storeEntry(def, d, r, static_cast<int>(std::lround(level * 1.3653741125068268)));
}
bool entrySetText(const ItemDef& def, CRadioData& d, int r, const std::string& text) {
    if (text.empty()) return storeEntry(def, d, r, r == 0 ? 0 : 0xFFFF);
    if (text == tx(kTextK) || folded(text) == "K") return storeEntry(def, d, r, 0);
    if (!onlyCharacters(d, text, kDigits)) return false;
    return entrySet(def, d, r, text.size() > 4 ? kLevelMax : digitsToInt(text));
}

// ---- Page 4, 5-tone radios only. ----
int fiveToneOnly(const CRadioData& d) {
    return d.signalingOption() == kSignalingFiveTone ? 1 : 0;
}
// My ID: up to eight digits, right-aligned in its eight bytes with 0xFF in
// front; the radio reads it from the last byte backwards.
constexpr int kMyIdOffset = 0x2C8;
constexpr int kMyIdLength = 8;
ItemValue myIdGet(const ItemDef&, const CRadioData& d, int) {
    ItemValue v{0, "", true};
    for (int i = 0; i < kMyIdLength; ++i)
        if (const uint8_t b = d.readByte(kMyIdOffset + i); b != 0xFF) v.text += static_cast<char>(b);
    return v;
}
bool myIdSetText(const ItemDef&, CRadioData& d, int, const std::string& text) {
    const std::string id = folded(text);
    if (d.refusesEdits() || !onlyCharacters(d, id, kIdDigits)) return false;
    if (id.size() > kMyIdLength) {
        refuseItem(d, "longer than 8 characters");
        return false;
    }
    const int pad = kMyIdLength - static_cast<int>(id.size());
    for (int i = 0; i < kMyIdLength; ++i)
        d.writeByte(kMyIdOffset + i, i < pad ? 0xFF : static_cast<uint8_t>(id[i - pad]));
    return true;
}

constexpr ItemDef encodeCode(int code, const char* name, uint16_t offset, int help) {
    ItemDef def = choices(code, name, offset, kEncodeCodeChoices, help);
    def.countFor = fiveToneOnly;
    return def;
}

// ---- The indicator matrix. ----
constexpr ItemDef indicator(int code, const char* name, uint16_t offset, uint8_t bit, int help) {
    return {.code = code, .field = {offset, Store::Bits, bit, 1}, .show = Show::OnOff, .name = name,
            .window = kWin, .help = help};
}
#define DLU_INDICATOR_ROW(a, b, c, name, second, bit, help)                          \
    indicator(a, name "-blue-led", 0x1340 + (second), bit, help),                  \
        indicator(b, name "-left-dot", 0x1342 + (second), bit, help),              \
        indicator(c, name "-right-dot", 0x1344 + (second), bit, help)

constexpr Choice kMicSense[] = {{0, 10010006}, {1, 10001025}};
constexpr Choice kVoiceAnnouncement[] = {{0, kTextSwitchOff}, {1, 10014003}, {2, 10010050}};
constexpr Choice kBrightness[] = {{1, 10001026}, {2, 10001025}};
constexpr Choice kHornAlertMode[] = {{0, 10001070}, {1, 10001071}, {2, 10001072}};
constexpr Choice kMinimumVolumeType[] = {{0, 10001073}, {1, 10001074}};

constexpr ItemDef kRows[] = {
    // Page 0.
    {.code = 512, .field = {0x1305}, .min = 15, .max = 1200, .scale = 15, .set = timeOutSet,
     .name = "time-out-timer", .window = kWin, .help = 66560},
    number(513, "tot-pre-alert", {0x1306}, 0, 10, 66561, kTextSwitchOff),
    number(533, "tot-rekey-time", {0x1307}, 0, 60, 66562, kTextSwitchOff),
    number(534, "tot-reset-time", {0x1308}, 0, 15, 66563, kTextSwitchOff),
    number(514, "squelch-level", {0x1309}, 0, 9, 66564),
    choices(515, "mic-sense", 0x132C, kMicSense, 66565),
    choices(516, "voice-announcement", 0x1316, kVoiceAnnouncement, 66566),
    {.code = 545,
     .field = {0x1326, Store::Chars, 0, 6},
     .show = Show::Chars,
     .setText = passwordSetText,
     .name = "transceiver-password",
     .window = kWin,
     .help = 66596,
     .secret = true},
    number(528, "mute-hold-time", {0x132D, Store::Word16}, 10, 6000, 66567, kTextSwitchOff, 10),
    number(536, "ptt-id-pause-time", {0x1311}, 1, 255, 66568),
    number(546, "mode-reset-timer", {0x130E, Store::Word16}, 0, 300, 66597, kTextSwitchOff),
    {.code = 547,
     .field = {kDataZoneOffset, Store::Byte},
     .min = 0,
     .max = 4,
     .show = Show::Choices,
     .set = dataZoneSet,
     .choicesFor = dataZoneChoices,
     .name = "data-zone",
     .window = kWin,
     .help = 66598},
    {.code = 610,
     .field = {kDataZoneOffset + 1, Store::Byte},
     .min = 0,
     .max = 64,
     .zeroText = kTextOff,
     .set = dataChannelSet,
     .name = "data-channel",
     .window = kWin,
     .help = 66598},
    choices(548, "display-brightness", 0x1313, kBrightness, 66600),
    check(549, "ptt-release-tone", 0x1334, 66601),
    check(550, "data-tx-with-qt-dqt", 0x1315, 66608),
    check(551, "off-hook-decode", 0x1304, 66609),
    check(520, "scrambler-status-memory", 0x1330, 66572),
    check(553, "off-hook-horn-alert", 0x1336, 66611),
    topped(560, "horn-alert-logic-signal", 0x1335, 30, 10001069, 10001068, false, 66612),
    choices(561, "horn-alert-mode", 0x1337, kHornAlertMode, 66613),
    // Page 1.
    topped(539, "power-on-tone", 0x1300, 31, kTextSwitchOff, 10001070, false, 66584),
    topped(540, "control-tone", 0x1301, 31, kTextSwitchOff, 10001070, true, 66585),
    topped(541, "alert-tone", 0x1331, 31, kTextSwitchOff, 10001070, true, 66592),
    topped(542, "warning-tone", 0x1302, 31, kTextSwitchOff, 10001070, true, 66593),
    topped(543, "locator-tone", 0x1332, 31, kTextSwitchOff, 10001070, true, 66594),
    topped(544, "sidetone", 0x1333, 31, kTextSwitchOff, 10001070, true, 66595),
    number(562, "minimum-volume", {0x1303}, 0, 31, 66615),
    choices(563, "minimum-volume-type", 0x1314, kMinimumVolumeType, 66616),
    check(537, "clone", 0x130C, 66582),
    {.code = 530,
     .field = {kPttIdTypeOffset, Store::Byte},
     .min = 0,
     .max = 2,
     .show = Show::Choices,
     .choicesFor = pttIdTypeChoices,
     .name = "ptt-id-type",
     .window = kWin,
     .help = 66579},
    dtmfText(5184, "begin-of-transmit-id", 0x1440, 66580),
    dtmfText(532, "end-of-transmit-id", 0x1450, 66581),
    {.code = 564,
     .field = {0x1319, Store::Byte},
     .show = Show::OnOff,
     .onText = kTextSwitchOn,
     .offText = kTextSwitchOff,
     .name = "ptt-proceed-tone",
     .window = kWin,
     .help = 66617},
    number(565, "proceed-tone-delay", {0x1317, Store::Word16}, 0, 6000, 66624),
    // Page 2.
    DLU_INDICATOR_ROW(567, 568, 569, "talk-around", 0, 0, 66626),
    DLU_INDICATOR_ROW(577, 578, 579, "priority-channel", 0, 1, 66627),
    DLU_INDICATOR_ROW(580, 581, 582, "channel-del-add", 0, 2, 66628),
    DLU_INDICATOR_ROW(583, 584, 585, "zone-del-add", 0, 3, 66629),
    DLU_INDICATOR_ROW(592, 593, 594, "scrambler", 0, 4, 66630),
    DLU_INDICATOR_ROW(595, 596, 597, "horn-alert", 0, 5, 66631),
    DLU_INDICATOR_ROW(625, 626, 627, "public-address", 0, 6, 66640),
    DLU_INDICATOR_ROW(598, 599, 600, "aux", 0, 7, 66632),
    DLU_INDICATOR_ROW(601, 608, 609, "lone-worker", 1, 0, 66633),
    DLU_INDICATOR_ROW(629, 630, 631, "ost", 1, 1, 0),
    DLU_INDICATOR_ROW(641, 642, 643, "external-speaker", 1, 2, 66641),
    // Page 3.
    {.code = 566,
     .field = {0x1350, Store::Word16},
     .stride = 2,
     .get = entryGet,
     .set = entrySet,
     .setText = entrySetText,
     .name = "numeric-entry",
     .window = kWin,
     .help = 66625,
     .countFor = entryCount},
    // Page 4.
    {.code = 6240,
     .field = {kMyIdOffset, Store::Chars, 0, kMyIdLength},
     .show = Show::Chars,
     .get = myIdGet,
     .setText = myIdSetText,
     .name = "my-id",
     .window = kWin,
     .help = 69933,
     .countFor = fiveToneOnly},
    encodeCode(6242, "power-on-encode-code", 0x2C2, 69935),
    encodeCode(6243, "monitor-encode-code", 0x2C3, 69936),
    encodeCode(6244, "power-off-encode-code", 0x2C4, 69937),
    encodeCode(6262, "auto-transmit-encode-code", 0x2C5, 69952),
};
#undef DLU_INDICATOR_ROW

}  // namespace

bool dtmfTextSet(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    return dtmfSetText(def, d, index, text);
}

const std::span<const ItemDef> kOptionalFeatureItems = kRows;

}  // namespace dlu
