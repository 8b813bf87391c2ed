// The scan information: priority and revert channel, scan timers, scan type
// and, on radio types 1, 2, 4 and 7, the voting scan settings.
//
//   0x1380 revert channel      0x1381 off-hook scan     0x1382 scan type
//   0x1383 look back time A    0x1384 look back time B  0x1385 priority
//   0x1386 priority zone       0x1387 priority channel  0x1388 dropout delay [s]
//   0x138A TX dwell time [s]   0x138C vote dropout delay [ms]
//   0x138E vote dwell [ms]     0x1390 priority stop tone
//   0x1391 voting link delay [ms]  0x1393 quick vote level  0x1394 standard vote level
#include "model/scan_items.h"

#include <algorithm>
#include <cstdio>

#include "model/channels.h"
#include "model/codecs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr ItemWindow kWin = ItemWindow::ScanInfo;
// Marks both the priority zone and the priority channel as Off; priorityZoneSet also writes it
// into the channel byte.
constexpr int kOff = 255;  // priority zone and channel
constexpr int kRevertOffset = 0x1380;
constexpr int kPriorityOffset = 0x1385;
constexpr int kQuickOffset = 0x1393;
constexpr int kStandardOffset = 0x1394;
constexpr int kLevelMin = 80, kLevelMax = 120;

// ---- Priority, zone and channel. ----
// A revert to the priority channel (3, 4) needs a priority that has one.
bool prioritySet(const ItemDef& def, CRadioData& d, int index, int value) {
    // After the plain store, a priority of 0 or 2 cannot keep a revert of 3 or 4, so the revert
    // falls back to 0; these are the same priorities for which revertChoices drops choices 3 and
    // 4.
    if (!plainSet(def, d, index, value)) return false;
    const int p = d.readByte(kPriorityOffset);
    if ((p == 0 || p == 2) && d.readByte(kRevertOffset) >= 3) d.writeByte(kRevertOffset, 0);
    return true;
}
ChoiceList revertChoices(const ItemDef&, const CRadioData& d, int) {
    ChoiceList list = {{0, 10013026}, {1, 10013007}, {2, 10013008}};
    const int p = d.readByte(kPriorityOffset);
    // Revert choices 3 and 4 are offered only while the priority is 1 or 3.
    if (p == 1 || p == 3) list.insert(list.end(), {{3, 10013009}, {4, 10013010}});
    return list;
}

// The radio prioritises a plain zone (type 0) that holds channels.
ChoiceList priorityZoneChoices(const ItemDef&, const CRadioData& d, int) {
    ChoiceList list = {{kOff, kTextOff}};
    // Zones without channels and zones of a type other than 0 are left out, so the list can hold
    // only Off.
    for (int z = 0; z < d.zoneCount(); ++z)
        if (zoneChannelCount(d, z) != 0 && getZoneItem(d, kItemZoneType, z).value == 0)
            list.push_back({z + 1, static_cast<uint32_t>(10006047 + z)});
    return list;
}
// A new zone leaves no channel of the old one behind.
bool priorityZoneSet(const ItemDef& def, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    // Any value other than kOff is held to 0..8.
    const int zone = value == kOff ? kOff : std::clamp(value, 0, 8);
    const bool changed = d.readByte(def.field.offset) != zone;
    d.writeByte(def.field.offset, static_cast<uint8_t>(zone));
    // The channel byte follows the zone byte, so a changed zone resets the channel to Off; storing
    // the same zone again keeps the channel.
    if (changed) d.writeByte(def.field.offset + 1, kOff);
    return true;
}
ItemValue offOr(const ItemDef& def, const CRadioData& d, int index) {
    // A stored 255 shows the Off text; any other byte reads as a plain number.
    if (readField(d.bytes(), def.field, index) == kOff) return {kOff, tx(kTextOff), true};
    return plainGet(def, d, index);
}
bool priorityChannelSet(const ItemDef& def, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    // Held to 0..channelsPerZone() of the current radio type unless it is Off.
    const int channel = value == kOff ? kOff : std::clamp(value, 0, d.channelsPerZone());
    return d.writeByte(def.field.offset, static_cast<uint8_t>(channel));
}
bool offOrSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    // The Off text goes through setItem so that priorityChannelSet stores kOff.
    if (text == tx(kTextOff)) return d.setItem(def.code, kOff, index);
    return plainSetText(def, d, index, text);
}

// ---- Look back times: byte = (hundredths - 45) / 5, shown "%.02f". ----
ItemValue lookBackGet(const ItemDef& def, const CRadioData& d, int index) {
    // Hundredths are byte * 5 + 45: byte 1 is 50, shown "0.50"; byte 91 is 500, shown "5.00".
    const int value = readField(d.bytes(), def.field, index) * def.scale + def.bias;
    char text[16];
    std::snprintf(text, sizeof text, "%d%c%02d", value / 100, decimalSeparator(), value % 100);
    return {value, text, true};
}
// The text is read with exactly two fractional digits: "1.5" is 1.50.
bool lookBackSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    // A dot, a comma or the locale's separator may split whole seconds from the fraction.
    const size_t point = text.find_first_of(std::string(".,") + decimalSeparator());
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // The fraction is padded with zeros or cut to two digits: "1.5" becomes "150", "2.345" becomes
    // "234", and ".5" becomes "50".
    fraction = (fraction + "00").substr(0, 2);
    const std::string digits = whole + fraction;
    // Signs, blanks and any other non-digit are refused with a message.
    if (digits.find_first_not_of("0123456789") != std::string::npos) {
        refuseItem(d, "is not a number of seconds");
        return false;
    }
    // A digit string longer than six is entered as the row's maximum (500) instead of being
    // converted.
    return d.setItem(def.code, digits.size() > 6 ? def.max : digitsToInt(digits), index);
}

// ---- Voting (radio types 1, 2, 4 and 7). ----
int votingPage(const CRadioData& d) {
    const int type = d.radioType();
    // The voting rows exist only on these radio types; on others votingPage counts them as absent.
    return type == 1 || type == 2 || type == 4 || type == 7 ? 1 : 0;
}
bool tensSet(const ItemDef& def, CRadioData& d, int index, int value) {
    const int v = std::clamp(value, def.min, def.max);
    // The value is clamped, then rounded down to a multiple of 10: 1234 is stored as 1230.
    return plainSet(def, d, index, v - v % 10);
}

// A stored level, clamped into its own range first: 0 is Off, anything
// else 80..120.
int storedLevel(const CRadioData& d, int offset) {
    const int raw = d.readByte(offset);
    // Bytes 1..79 read as 80, and bytes above 120 read as 120.
    return raw == 0 ? 0 : std::clamp(raw, kLevelMin, kLevelMax);
}
ItemValue levelGet(const ItemDef& def, const CRadioData& d, int index) {
    const int raw = readField(d.bytes(), def.field, index);
    if (raw == 0) return {0, tx(kTextSwitchOff), true};
    // The value stays the raw byte, while the text is rounded down to a multiple of 5 with a minus
    // sign: 97 shows "-95".
    return {raw, "-" + std::to_string(raw - raw % 5), true};
}
bool storeStandard(CRadioData& d, int entered) {
    const int quick = storedLevel(d, kQuickOffset);
    // The standard level is Off when Off is entered or the quick level is already 120; otherwise
    // it rises to the floor the quick level sets.
    const int level = entered == 0 || quick == kLevelMax
                          ? 0
                          : std::clamp(entered, standardVoteFloor(quick, entered), kLevelMax);
    return d.writeByte(kStandardOffset, static_cast<uint8_t>(level));
}
// Committing either level commits both.
bool quickSet(const ItemDef&, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    // The standard level is stored again from its current byte, so raising the quick level drags
    // it along: quick 110 with standard 100 gives standard 115.
    d.writeByte(kQuickOffset, static_cast<uint8_t>(value == 0 ? 0 : std::clamp(value, kLevelMin, kLevelMax)));
    return storeStandard(d, storedLevel(d, kStandardOffset));
}
bool standardSet(const ItemDef&, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    // The quick byte is first normalised into its range, so the floor storeStandard computes
    // matches what is stored.
    d.writeByte(kQuickOffset, static_cast<uint8_t>(storedLevel(d, kQuickOffset)));
    return storeStandard(d, value);
}
// Off, "0" and an empty text are Off; "-95" and "95" are both level 95.
bool levelSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (text.empty() || text == "0" || text == tx(kTextSwitchOff))
        return d.setItem(def.code, 0, index);
    if (text.find_first_not_of("-0123456789") != std::string::npos) {
        refuseItem(d, "is not a level");
        return false;
    }
    // A text longer than six characters is entered as 120.
    return d.setItem(def.code, text.size() > 6 ? kLevelMax : digitsToInt(text), index);
}

constexpr Choice kPriorityChoices[] = {{0, 10001010}, {1, 10013002}, {2, 10013007}, {3, 10013028}};
constexpr Choice kScanTypeChoices[] = {{0, 10013024}, {1, 10013025}};

// A plain numeric row of the scan window; setting and display come from the defaults for rows
// without hooks.
constexpr ItemDef number(int code, const char* name, FieldSpec field, int min, int max, int help) {
    return {.code = code, .field = field, .min = min, .max = max, .name = name, .window = kWin,
            .help = help};
}
// Rows span 50..500 hundredths (0.50 to 5.00 s) through scale 5 and bias 45.
constexpr ItemDef lookBack(int code, const char* name, uint16_t offset, int help) {
    return {.code = code, .field = {offset, Store::Byte}, .min = 50, .max = 500, .scale = 5,
            .bias = 45, .get = lookBackGet, .setText = lookBackSetText, .name = name, .window = kWin, .help = help};
}
constexpr ItemDef voting(ItemDef def) {
    // Makes the row's count depend on the radio type, hiding it where votingPage returns 0.
    def.countFor = votingPage;
    return def;
}
constexpr ItemDef level(int code, const char* name, uint16_t offset, int help,
                        bool (*set)(const ItemDef&, CRadioData&, int, int)) {
    // The range 0..120 only bounds the entry; the level's own setter applies Off, the 80 floor and
    // the quick-level floor.
    return voting({.code = code, .field = {offset, Store::Byte}, .min = 0, .max = kLevelMax,
                   .get = levelGet, .set = set, .setText = levelSetText, .name = name, .window = kWin,
                   .help = help});
}

// The priority channel row uses the byte after the priority zone, which priorityZoneSet depends on
// when it clears that channel.
constexpr ItemDef kRows[] = {
    {.code = kItemPriority, .field = {kPriorityOffset, Store::Byte}, .min = 0, .max = 3,
     .show = Show::Choices, .choices = kPriorityChoices, .set = prioritySet, .name = "priority",
     .window = kWin, .help = 67072},
    {.code = kItemPriorityZone, .field = {kPriorityZoneOffset, Store::Byte}, .show = Show::Choices,
     .set = priorityZoneSet, .choicesFor = priorityZoneChoices, .name = "priority-zone",
     .window = kWin, .help = 67079},
    {.code = kItemPriorityChannel, .field = {kPriorityZoneOffset + 1, Store::Byte}, .get = offOr,
     .set = priorityChannelSet, .setText = offOrSetText, .name = "priority-channel", .window = kWin,
     .help = 67079},
    {.code = kItemRevertChannel, .field = {kRevertOffset, Store::Byte}, .min = 0, .max = 4,
     .show = Show::Choices, .choicesFor = revertChoices, .name = "revert-channel", .window = kWin,
     .help = 67076},
    number(1029, "dropout-delay-time", {0x1388, Store::Word16}, 0, 300, 67077),
    number(1030, "tx-dwell-time", {0x138A, Store::Word16}, 0, 300, 67078),
    lookBack(kItemLookBackA, "look-back-time-a", 0x1383, 67074),
    lookBack(kItemLookBackB, "look-back-time-b", 0x1384, 67075),
    {.code = kItemScanTypeSetting, .field = {0x1382, Store::Byte}, .min = 0, .max = 1,
     .show = Show::Choices, .choices = kScanTypeChoices, .name = "scan-type", .window = kWin,
     .help = 67080},
    {.code = 1034, .field = {0x1390, Store::Byte}, .show = Show::OnOff,
     .name = "priority-stop-tone", .window = kWin, .help = 67081},
    {.code = 1035, .field = {0x1381, Store::Byte}, .show = Show::OnOff, .name = "off-hook-scan",
     .window = kWin, .help = 67088},
    voting({.code = 1036, .field = {0x138C, Store::Word16}, .min = 0, .max = 5000, .set = tensSet,
            .name = "vote-dropout-delay-time", .window = kWin, .help = 67089}),
    voting({.code = 1037, .field = {0x138E, Store::Word16}, .min = 0, .max = 5000, .set = tensSet,
            .name = "vote-dwell-time", .window = kWin, .help = 67090}),
    voting(number(1038, "voting-link-delay-time", {0x1391, Store::Word16}, 10, 2550, 67091)),
    level(kItemQuickVoteLevel, "quick-vote-level", kQuickOffset, 67092, quickSet),
    level(kItemStandardVoteLevel, "standard-vote-level", kStandardOffset, 67093, standardSet),
};

}  // namespace

int standardVoteFloor(int quick, int entered) {
    // When the quick level is below the entered one, any level from 80 is allowed; otherwise the
    // standard level must sit 5 above quick, capped at 120: quick 100 with 95 entered gives 105.
    return quick < entered ? kLevelMin : std::min(quick + 5, kLevelMax);
}

int stepVoteLevel(int level, bool up, int lowest) {
    // A lowest level outside 80..120 is pulled into that range before stepping.
    lowest = std::clamp(lowest, kLevelMin, kLevelMax);
    if (up) {
        if (level == 0) return lowest;
        // Going up, 120 wraps to Off, and a level below `lowest` jumps to it: 100 with lowest 105
        // gives 105.
        return level >= kLevelMax ? 0 : std::max(level + 5, lowest);
    }
    if (level == 0) return kLevelMax;
    // Going down, `lowest` or anything below it becomes Off, and Off wraps to 120.
    return level <= lowest ? 0 : std::min(level - 5, kLevelMax);
}

const std::span<const ItemDef> kScanItems = kRows;

}  // namespace dlu
