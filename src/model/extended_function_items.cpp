// The extended function items; the layout and the rules are in
// extended_function.h.
//
//   7168  0x1D08          external devices (mode 0..3, with its port preset)
//   7173  0x1D09 bit p    direction of port p (0..7)
//   7174  0x1D00 + p      function code of port p; 255 is Off
//   7169  0x1D0A bit 1    echo PTT        7170  bit 0 ignition sense
//   7187  0x1D0A bit 2    status memory
//   7171  0x1D0C          timed power-off hours
//   7172  0x1D0D          timed power-off minutes, a multiple of 10
//   7175  0x1D30 + 2r     accessory channel type of row r (0..1)
//   7185  0x1D31 + 2r     bit 6 setting A; 7182 bits 4..5 setting B; 7181 bits 0..3 setting C
//   7176  0x1D10 + 2e     channel-select entry e: zone (0 Off); 7177 0x1D11 + 2e channel
#include <algorithm>

#include "model/channels.h"
#include "model/extended_function.h"
#include "model/item_index.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr ItemWindow kWin = ItemWindow::ExtendedFunction;
// Text ID shown for Off and for each empty entry in the lists in this file.
constexpr uint32_t kTextNone = 10001010;

// Port functions: the input functions and the output functions in the order
// the lists offer them, then the codes only the external device presets set.
// clang-format off
constexpr Choice kInputFunctions[] = {
    {0, 10036049}, {1, 10036022}, {2, 10036023}, {3, 10036024}, {4, 10036025}, {5, 10036026},
    {7, 10036029}, {8, 10036030}, {9, 10036031}, {10, 10036028}, {11, 10036032}, {12, 10012069},
    {13, 10036033}, {6, 10036027},
};
constexpr Choice kOutputFunctions[] = {
    {33, 10029024}, {35, 10029025}, {36, 10036037}, {37, 10036036}, {34, 10036035}, {38, 10036038},
};
// These codes are never offered for setting; portFunctionGet uses them only to name codes that a
// preset wrote, in modes 2 and 3.
constexpr Choice kPresetFunctions[] = {
    {39, 10010070}, {40, 10012053}, {41, 10036045}, {42, 10036046}, {43, 10036047}, {44, 10036048},
    {14, 10036044},
};
// clang-format on
constexpr uint32_t kTextGpsInput = 10036044;

// Bit `port` of the direction byte, where 1 means output.
bool output(const CRadioData& d, int port) {
    return (d.readByte(kPortDirectionOffset) >> port) & 1;
}
// True when any port other than `port` holds `function`, so that the lists leave out functions
// already taken elsewhere.
bool heldElsewhere(const CRadioData& d, int port, int function) {
    for (int p = 0; p < kPortCount; ++p)
        if (p != port && d.readByte(kPortFunctionOffset + p) == function) return true;
    return false;
}
// Off, then the functions of the port's direction that no other port holds.
// Local and remote PTT (inputs 0 and 1) exclude each other, and input 1 also
// excludes input 6; input 13 and output 38 are Sendral's.
ChoiceList portFunctionChoices(const ItemDef&, const CRadioData& d, int port) {
    // Off always comes first, and it is the whole list for a port outside 0..7.
    ChoiceList list = {{kPortOff, kTextNone}};
    if (port < 0 || port >= kPortCount) return list;
    const int own = d.readByte(kPortFunctionOffset + port);
    const bool out = output(d, port);
    for (const Choice& c : out ? std::span<const Choice>(kOutputFunctions)
                               : std::span<const Choice>(kInputFunctions)) {
        // The port's own current function skips the exclusion checks, so its present value stays
        // listed. Example: with input 1 on port 2, port 4 loses inputs 0 and 6, but port 2 keeps
        // 1.
        if (c.value != own) {
            if (heldElsewhere(d, port, c.value)) continue;
            if (!out && c.value == 0 && heldElsewhere(d, port, 1)) continue;
            if (!out && c.value == 1 && (heldElsewhere(d, port, 0) || heldElsewhere(d, port, 6))) continue;
            if (!out && c.value == 6 && heldElsewhere(d, port, 1)) continue;
        }
        const bool sendralOnly = out ? c.value == 38 : c.value == 13;
        // The Sendral filter also applies to the port's own value, so under another option a
        // stored 13 or 38 drops out of the list.
        if (d.signalingOption() != kSignalingSendral && sendralOnly) continue;
        list.push_back(c);
    }
    return list;
}
// What a port shows depends on the mode: the presets' ports show what the
// device does with them.
ItemValue portFunctionGet(const ItemDef& def, const CRadioData& d, int port) {
    // A port outside 0..7 gets an empty ItemValue.
    if (port < 0 || port >= kPortCount) return {};
    const int mode = externalDevicesMode(d);
    const int f = d.readByte(kPortFunctionOffset + port);
    // In modes 1 and 3, ports 0 and 1 belong to the device: whatever code is stored, port 0 shows
    // kTextNone's text and port 1 shows kTextGpsInput's.
    if ((mode == 1 || mode == 3) && port < 2)
        return {f, tx(port == 0 ? kTextNone : kTextGpsInput), true};
    ChoiceList shown = portFunctionChoices(def, d, port);
    // Modes 2 and 3 look up the stored code in the whole list for the port's direction plus the
    // preset codes and Off. A preset code such as 40 therefore gets a label even though it is
    // never offered.
    if (mode == 2 || mode == 3) {
        shown.assign(output(d, port) ? std::begin(kOutputFunctions) : std::begin(kInputFunctions),
                     output(d, port) ? std::end(kOutputFunctions) : std::end(kInputFunctions));
        shown.insert(shown.end(), std::begin(kPresetFunctions), std::end(kPresetFunctions));
        shown.push_back({kPortOff, kTextNone});
    }
    for (const Choice& c : shown)
        if (c.value == f) return {f, tx(c.textId), true};
    // A code that no list knows shows empty text but still counts as readable.
    return {f, "", true};
}
bool offered(const ChoiceList& list, int value) {
    return std::any_of(list.begin(), list.end(), [value](const Choice& c) { return c.value == value; });
}
// Always returns false, so a setter can return its result directly.
bool refuseLocked(CRadioData& d, int port) {
    refuseItem(d, "port " + std::to_string(port + 1) + " is set by the external device");
    return false;
}
bool portFunctionSet(const ItemDef& def, CRadioData& d, int port, int value) {
    if (d.refusesEdits() || port < 0 || port >= kPortCount) return false;
    // An unchanged value succeeds before the lock and list checks, even on a locked port.
    if (d.readByte(kPortFunctionOffset + port) == value) return true;
    if (!portEditable(d, port)) return refuseLocked(d, port);
    // The list shown to the user decides what is accepted. A function held by another port, or
    // excluded by the PTT rules or the Sendral filter, is refused.
    if (!offered(portFunctionChoices(def, d, port), value)) {
        refuseItem(d, "not a function port " + std::to_string(port + 1) + " can take now");
        return false;
    }
    // The row's stride of 1 puts the byte at kPortFunctionOffset + port.
    return plainSet(def, d, port, value);
}

constexpr Choice kDirections[] = {{0, 10036020}, {1, 10036021}};
ItemValue directionGet(const ItemDef& def, const CRadioData& d, int port) {
    // Reads index 0 because directionOf has already moved the field's shift onto the port's bit.
    return port >= 0 && port < kPortCount ? plainGet(def, d, 0) : ItemValue{};
}
bool directionSet(const ItemDef&, CRadioData& d, int port, int value) {
    if (d.refusesEdits() || port < 0 || port >= kPortCount) return false;
    // Any nonzero value means output.
    value = value ? 1 : 0;
    if (output(d, port) == (value == 1)) return true;
    if (!portEditable(d, port)) return refuseLocked(d, port);
    // Only bit `port` changes, and the other seven directions keep their bits.
    const uint8_t bits = d.readByte(kPortDirectionOffset);
    d.writeByte(kPortDirectionOffset,
                static_cast<uint8_t>(value ? bits | (1 << port) : bits & ~(1 << port)));
    // A function of the other direction means nothing on this one.
    d.writeByte(kPortFunctionOffset + port, kPortOff);
    return true;
}
// The direction of port p is bit p: the row's field is rebuilt per port.
ItemValue directionOf(const ItemDef& def, const CRadioData& d, int port) {
    // The definition is copied on each call, so the table row itself is never modified.
    ItemDef bit = def;
    // Example: port 5 reads bit 5 of 0x1D09. The clamp keeps the shift inside the byte, and
    // directionGet still returns an empty value for a port outside 0..7.
    bit.field.shift = static_cast<uint8_t>(std::clamp(port, 0, 7));
    return directionGet(bit, d, port);
}

ChoiceList externalDeviceChoices(const ItemDef&, const CRadioData& d, int) {
    // Modes 0 and 2 are always offered. Modes 1 and 3 are offered only while row 1 is type 2,
    // which matches the modes the kNext table moves to for type 2.
    ChoiceList list = {{0, kTextNone}, {2, 10036001}};
    if (accessoryType(d, 1) == 2) list.insert(list.end(), {{1, 10021070}, {3, 10037001}});
    return list;
}
bool externalDevicesSet(const ItemDef& def, CRadioData& d, int index, int value) {
    if (d.refusesEdits()) return false;
    if (!offered(externalDeviceChoices(def, d, index), value)) {
        // Any value that is not listed, including one outside 0..3, gets this message.
        refuseItem(d, "this device needs accessory channel 2 set to GPS");
        return false;
    }
    // There is no early return for an unchanged mode, so choosing the current mode again rewrites
    // its port preset.
    applyExternalDevices(d, value);
    return true;
}

bool echoPttSet(const ItemDef&, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    // An unchanged state succeeds even when echo PTT is not enabled.
    if (echoPtt(d) == (value != 0)) return true;
    if (!echoPttEnabled(d)) {
        refuseItem(d, "echo PTT needs the accessory device and accessory channel 2 Off");
        return false;
    }
    applyEchoPtt(d, value != 0);
    return true;
}

bool minutesSet(const ItemDef& def, CRadioData& d, int index, int value) {
    // The value is clamped to 0..50, then rounded down to tens: 37 stores 30, 75 stores 50 and -5
    // stores 0.
    return plainSet(def, d, index, std::clamp(value, 0, 50) / 10 * 10);
}

// ---- Accessory channels, rows 0 and 1. ----
int accessoryRows(const CRadioData&) {
    return 2;
}
ChoiceList accessoryTypeChoices(const ItemDef&, const CRadioData& d, int row) {
    ChoiceList list = {{0, kTextNone}};
    if (row < 0 || row > 1) return list;
    // Type 1 can be on only one row: it is offered to a row only while the other row is not type
    // 1.
    if (accessoryType(d, 1 - row) != 1) list.push_back({1, 10036042});
    // Type 2 exists only on row 1 and never under MDC1200, the case that correctExtendedFunction
    // clears.
    if (row == 1 && d.signalingOption() != kSignalingMdc1200) list.push_back({2, 10021070});
    return list;
}
bool accessoryTypeSet(const ItemDef& def, CRadioData& d, int row, int value) {
    if (d.refusesEdits() || row < 0 || row > 1) return false;
    // An unchanged type succeeds without rewriting the settings or the mode.
    if (accessoryType(d, row) == value) return true;
    if (!offered(accessoryTypeChoices(def, d, row), value)) {
        refuseItem(d, "not a type accessory channel " + std::to_string(row + 1) + " can take now");
        return false;
    }
    applyAccessoryType(d, row, value);
    return true;
}
int settingColumn(int code) {
    // Maps the item code to the column that accessoryCellEditable checks: 7185 is column 1, 7182
    // is column 2, and any other code is column 3.
    return code == 7185 ? 1 : code == 7182 ? 2 : 3;
}
ItemValue accessoryGet(const ItemDef& def, const CRadioData& d, int row) {
    return row >= 0 && row <= 1 ? plainGet(def, d, row) : ItemValue{};
}
bool accessorySettingSet(const ItemDef& def, CRadioData& d, int row, int value) {
    if (d.refusesEdits() || row < 0 || row > 1) return false;
    // The stored value is compared with the clamped new one, so a value that clamps to the stored
    // value succeeds even on a locked cell.
    if (readField(d.bytes(), def.field, row, def.stride) == clampToRange(def, value)) return true;
    if (!accessoryCellEditable(d, row, settingColumn(def.code))) {
        refuseItem(d, "not used with this accessory channel type");
        return false;
    }
    return plainSet(def, d, row, value);
}
constexpr Choice kSettingA[] = {{0, 10010006}, {1, 10036058}};
constexpr Choice kSettingB[] = {{1, 10006047}, {2, 10006048}};
constexpr Choice kSettingC[] = {{0, 10036051}, {1, 10036052}, {2, 10036053}, {3, 10036054}, {4, 10036055}};

// ---- The channel-select table. Its bytes are checked against the model
// before they name a zone or a channel. ----
int selectEntries(const CRadioData&) {
    return kSelectTableEntries;
}
int entryZone(const CRadioData& d, int e) {
    return d.readByte(kSelectEntryOffset + 2 * e);
}
bool zoneHolds(const CRadioData& d, int zone, int channel) {
    // Table zones and channels count from 1, with 0 meaning Off, while findRecord takes them
    // counting from 0.
    return zone >= 1 && zone <= d.zoneCount() && channel >= 1 && channel <= d.channelsPerZone() &&
           findRecord(d, zone - 1, channel - 1) >= 0;
}
ChoiceList selectZoneChoices(const ItemDef&, const CRadioData& d, int) {
    ChoiceList list = {{0, kTextNone}};
    for (int z = 0; z < d.zoneCount(); ++z)
        if (zoneChannelCount(d, z) != 0) list.push_back({z + 1, static_cast<uint32_t>(10006047 + z)});
    return list;
}
ChoiceList selectChannelChoices(const ItemDef&, const CRadioData& d, int e) {
    ChoiceList list = {{0, kTextNone}};
    if (e < 0 || e >= kSelectTableEntries) return list;
    for (int k = 1; k <= d.channelsPerZone(); ++k)
        if (zoneHolds(d, entryZone(d, e), k)) list.push_back({k, numberText(k)});
    return list;
}
ItemValue selectGet(const ItemDef& def, const CRadioData& d, int e) {
    if (e < 0 || e >= kSelectTableEntries) return {};
    ItemValue v = plainGet(def, d, e);
    v.ok = true;  // an entry naming no channel of this image shows empty
    return v;
}
bool refuseSelectRow(CRadioData& d, int e) {
    refuseItem(d, "the select inputs do not reach entry " + std::to_string(e + 1));
    return false;
}
bool selectZoneSet(const ItemDef& def, CRadioData& d, int e, int value) {
    if (d.refusesEdits() || e < 0 || e >= kSelectTableEntries) return false;
    // The value is clamped to 0..zoneCount, so a zone number that is too large stores the last
    // zone.
    value = std::clamp(value, 0, d.zoneCount());
    if (entryZone(d, e) == value) return true;
    // Entries at or past the usable count are refused. With 3 usable rows, entries 0..2 can
    // change; with 0, none can.
    if (e >= selectRowsUsable(d)) return refuseSelectRow(d, e);
    // The channel is reset before the zone is written, because the old channel number may not
    // exist in the new zone.
    d.writeByte(kSelectEntryOffset + 2 * e + 1, 0);
    return plainSet(def, d, e, value);
}
bool selectChannelSet(const ItemDef& def, CRadioData& d, int e, int value) {
    if (d.refusesEdits() || e < 0 || e >= kSelectTableEntries) return false;
    value = std::clamp(value, 0, d.channelsPerZone());
    const int zone = entryZone(d, e);
    // An unchanged channel succeeds even for an entry that the wiring does not reach.
    if (d.readByte(kSelectEntryOffset + 2 * e + 1) == value) return true;
    if (e >= selectRowsUsable(d)) return refuseSelectRow(d, e);
    if (value != 0 && !zoneHolds(d, zone, value)) {
        refuseItem(d, "the entry's zone has no channel " + std::to_string(value));
        return false;
    }
    // Two entries may not name the same zone and channel, and a clash sets message 10008071 with
    // the stop icon. Off (0) skips this check.
    for (int other = 0; other < kSelectTableEntries && value != 0; ++other)
        if (other != e && entryZone(d, other) == zone &&
            d.readByte(kSelectEntryOffset + 2 * other + 1) == value) {
            d.message.set(10008071, kCaptionError, kMsgIconStop);
            return false;
        }
    return plainSet(def, d, e, zone == 0 ? 0 : value);
}

int portCount(const CRadioData&) {
    return kPortCount;
}

// clang-format off
constexpr ItemDef kRows[] = {
    {.code = 7168, .field = {kExternalDevicesOffset, Store::Byte}, .min = 0, .max = 3, .show = Show::Choices,
     .set = externalDevicesSet, .choicesFor = externalDeviceChoices, .name = "external-devices", .window = kWin,
     .help = 69120},
    {.code = 7173, .field = {kPortDirectionOffset, Store::Bits, 0, 1}, .show = Show::Choices, .choices = kDirections,
     .get = directionOf, .set = directionSet, .name = "port-direction", .window = kWin, .help = 69127,
     .countFor = portCount, .indexed = true},
    {.code = 7174, .field = {kPortFunctionOffset, Store::Byte}, .stride = 1, .show = Show::Choices,
     .get = portFunctionGet, .set = portFunctionSet, .choicesFor = portFunctionChoices, .name = "port-function",
     .window = kWin, .help = 69128, .countFor = portCount},
    {.code = 7169, .field = {kExtendedFlagsOffset, Store::Bits, 1, 1}, .show = Show::OnOff, .set = echoPttSet,
     .name = "echo-ptt", .window = kWin, .help = 69122},
    {.code = 7170, .field = {kExtendedFlagsOffset, Store::Bits, 0, 1}, .show = Show::OnOff,
     .name = "ignition-sense", .window = kWin, .help = 69124},
    {.code = 7187, .field = {kExtendedFlagsOffset, Store::Bits, 2, 1}, .show = Show::OnOff,
     .name = "status-memory", .window = kWin, .help = 69136},
    {.code = 7171, .field = {0x1D0C, Store::Byte}, .min = 0, .max = 8, .name = "timed-power-off-hours",
     .window = kWin, .help = 69125},
    {.code = 7172, .field = {0x1D0D, Store::Byte}, .min = 0, .max = 50, .set = minutesSet,
     .name = "timed-power-off-minutes", .window = kWin, .help = 69125},
    {.code = 7175, .field = {kAccessoryOffset, Store::Byte}, .stride = 2, .min = 0, .max = 2, .show = Show::Choices,
     .get = accessoryGet, .set = accessoryTypeSet, .choicesFor = accessoryTypeChoices, .name = "accessory-type",
     .window = kWin, .help = 69129, .countFor = accessoryRows},
    {.code = 7185, .field = {kAccessoryOffset + 1, Store::Bits, 6, 1}, .stride = 2, .show = Show::Choices,
     .choices = kSettingA, .get = accessoryGet, .set = accessorySettingSet, .name = "accessory-setting-a",
     .window = kWin, .help = 69135, .countFor = accessoryRows},
    {.code = 7182, .field = {kAccessoryOffset + 1, Store::Bits, 4, 2}, .stride = 2, .min = 1, .max = 2,
     .show = Show::Choices, .choices = kSettingB, .get = accessoryGet, .set = accessorySettingSet,
     .name = "accessory-setting-b", .window = kWin, .help = 69134, .countFor = accessoryRows},
    {.code = 7181, .field = {kAccessoryOffset + 1, Store::Bits, 0, 4}, .stride = 2, .min = 0, .max = 4,
     .show = Show::Choices, .choices = kSettingC, .get = accessoryGet, .set = accessorySettingSet,
     .name = "accessory-setting-c", .window = kWin, .help = 69133, .countFor = accessoryRows},
    {.code = 7176, .field = {kSelectEntryOffset, Store::Byte}, .stride = 2, .min = 0, .max = 4, .show = Show::Choices,
     .get = selectGet, .set = selectZoneSet, .choicesFor = selectZoneChoices, .name = "select-zone",
     .window = kWin, .help = 69131, .countFor = selectEntries},
    {.code = 7177, .field = {kSelectEntryOffset + 1, Store::Byte}, .stride = 2, .min = 0, .max = 64,
     .show = Show::Choices, .get = selectGet, .set = selectChannelSet, .choicesFor = selectChannelChoices,
     .name = "select-channel", .window = kWin, .help = 69132, .countFor = selectEntries},
};
// clang-format on

}  // namespace

// The item table for the extended function window, exposed as a span over the rows above.
const std::span<const ItemDef> kExtendedFunctionItems = kRows;

}  // namespace dlu
