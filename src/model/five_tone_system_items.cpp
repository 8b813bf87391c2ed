// The sixteen 5-tone system records, 16 bytes each from 5472; the item index
// is the system. Bits are numbered from 0 (least significant); every write
// changes only its own bits.
//
//   B+0      tone period, ms (20..255)
//   B+1      receive gap period, 5 ms units
//   B+2..3   minimum mute tone period, ms, low byte first
//   B+4      7..4 repeat tone digit | 3 monitor function | 2..0 standard
//   B+5      7..4 group tone digit (15 off) | 2..0 scan configuration
//   B+6      bit n: automatic close of decode code n+1
//   B+7      bit n: receive group of decode code n+1
//   B+8      bit n: decode code n+1 enabled
//   B+9      7 monitor on PTT | 6 encode off when the monitor opens | 5..0 code on PTT
//   B+10     6 encode off when the monitor opens | 5..0 code on PTT release (or 48)
//   B+11     encode pause time, low 8 bits
//   B+12     6..4 mute monitor tone | 3..0 encode pause time, high 4 bits
//   B+13     key row 1: 6 key mode | 5..0 encode code
//   B+14     key row 2: the same
//   B+15     5..4 key row 3 mode | 3..2 key row 4 mode | 1..0 key row 5 mode
#include <algorithm>
#include <array>

#include "model/five_tone_items.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr uint16_t kB = kSystemRecordOffset;
constexpr int kStride = kSystemRecordSize;
constexpr int kDerivedOffsets[] = {5731, 5733, 5735};

// Repeat and group tone digits 0..14.
constexpr uint32_t kToneDigitTexts[] = {10028016, 10006047, 10006048, 10006049, 10006050,
                                        10006051, 10006052, 10006053, 10006054, 10006055,
                                        10025019, 10025020, 10025021, 10025022, 10028015};
constexpr int kGroupToneOff = 15;

int systemCount(const CRadioData& d) {
    return fiveToneOnly(d) * kFiveToneSystems;
}
int keyRowCount(const CRadioData& d) {
    return systemCount(d) * kKeyRows;
}
bool systemOk(int s) {
    return s >= 0 && s < kFiveToneSystems;
}
int recordByte(const CRadioData& d, int s, int at) {
    return d.readByte(kB + kStride * s + at);
}
// The value of another field of the same system record.
int fieldOf(const CRadioData& d, int code, int s) {
    const ItemDef* def = findItem(code);
    return def ? readField(d.bytes(), def->field, s, def->stride) : 0;
}
bool storeField(CRadioData& d, int code, int s, int value) {
    const ItemDef* def = findItem(code);
    return def && writeField(d.mutableBytes(), def->field, value, s, def->stride);
}

// ---- Choice lists that depend on the other special tones. ----

// The special tones 11..14 belong to at most one of the group tone, the
// repeat tone and the mute monitor tone (value n stands for digit n + 10).
ChoiceList toneDigits(const CRadioData& d, int s) {
    const int mute = fieldOf(d, kItemMuteMonitorTone, s);
    ChoiceList out;
    for (int digit = 0; digit < 15; ++digit)
        if (digit <= 10 || mute != digit - 10) out.push_back({digit, kToneDigitTexts[digit]});
    return out;
}
ChoiceList repeatToneChoices(const ItemDef&, const CRadioData& d, int s) {
    return toneDigits(d, s);
}
ChoiceList groupToneChoices(const ItemDef&, const CRadioData& d, int s) {
    ChoiceList out{{kGroupToneOff, kTextOff}};
    const ChoiceList digits = toneDigits(d, s);
    out.insert(out.end(), digits.begin(), digits.end());
    return out;
}
ChoiceList muteMonitorChoices(const ItemDef&, const CRadioData& d, int s) {
    const int group = fieldOf(d, kItemGroupTone, s);
    const int repeat = fieldOf(d, kItemRepeatTone, s);
    ChoiceList out{{0, kTextSwitchOff}};
    for (int n = 1; n <= 4; ++n)
        if (group != n + 10 && repeat != n + 10) out.push_back({n, kToneDigitTexts[n + 10]});
    return out;
}
// Scanning for the monitor (2, 4) is offered only while the monitor function is off.
ChoiceList scanChoices(const ItemDef&, const CRadioData& d, int s) {
    const bool monitorOff = fieldOf(d, kItemMonitorFunction, s) == 0;
    ChoiceList out{{0, 10006025}, {1, 10005001}};
    if (monitorOff) out.push_back({2, 10028001});
    out.push_back({3, 10028122});
    if (monitorOff) out.push_back({4, 10028123});
    out.push_back({5, 10028124});
    return out;
}

// A list value is stored only when the list offers it now.
bool offeredSet(const ItemDef& def, CRadioData& d, int s, int value) {
    if (d.refusesEdits() || !systemOk(s)) return false;
    for (const Choice& c : plainChoices(def, d, s))
        if (c.value == value) return plainSet(def, d, s, value);
    refuseItem(d, "not one of its choices");
    return false;
}

// ---- Timing. ----

struct StandardTiming {
    int tonePeriod;
    int gapByte;  // receive gap in 5 ms units
};
// The standard's tone period and receive gap; the minimum mute tone period
// is three tone periods.
constexpr StandardTiming kStandardTiming[] = {
    {40, 12}, {70, 21}, {100, 30}, {70, 21}, {33, 9}, {70, 21},
};

bool standardSet(const ItemDef& def, CRadioData& d, int s, int value) {
    if (d.refusesEdits() || !systemOk(s) || !plainSet(def, d, s, value)) return false;
    const StandardTiming& t = kStandardTiming[std::clamp(value, 0, 5)];
    storeField(d, kItemTonePeriod, s, t.tonePeriod);
    storeField(d, kItemReceiveGap, s, t.gapByte);
    storeField(d, kItemMinimumMutePeriod, s, 3 * t.tonePeriod);
    rewriteDerivedDelays(d);
    return true;
}

bool tonePeriodSet(const ItemDef& def, CRadioData& d, int s, int value) {
    if (d.refusesEdits() || !systemOk(s) || !plainSet(def, d, s, value)) return false;
    rewriteDerivedDelays(d);
    return true;
}

// The monitor function takes the scan for the monitor away.
bool monitorSet(const ItemDef& def, CRadioData& d, int s, int value) {
    if (d.refusesEdits() || !systemOk(s) || !plainSet(def, d, s, value)) return false;
    const int scan = fieldOf(d, kItemScanConfiguration, s);
    if (fieldOf(d, kItemMonitorFunction, s) == 1 && (scan == 2 || scan == 4))
        storeField(d, kItemScanConfiguration, s, 1);
    return true;
}

// Encode pause time: 12 bits, low byte at B+11, high nibble in B+12.
ItemValue pauseGet(const ItemDef& def, const CRadioData& d, int s) {
    if (!systemOk(s)) return {};
    const int v = recordByte(d, s, 11) | ((recordByte(d, s, 12) & 0x0F) << 8);
    return {v, v == 0 ? tx(def.zeroText) : std::to_string(v), true};
}
bool pauseSet(const ItemDef& def, CRadioData& d, int s, int value) {
    if (d.refusesEdits() || !systemOk(s)) return false;
    value = clampToRange(def, value);
    const int at = kB + kStride * s;
    d.writeByte(at + 11, static_cast<uint8_t>(value & 0xFF));
    d.writeByte(at + 12, static_cast<uint8_t>((d.readByte(at + 12) & 0xF0) | (value >> 8)));
    return true;
}

// ---- The key encode table: index = system * 5 + row. ----

ChoiceList releaseCodeChoices(const ItemDef&, const CRadioData&, int) {
    ChoiceList out(kEncodeCodeChoices.begin(), kEncodeCodeChoices.end());
    out.push_back({kReleaseCodeSpecial, 10028209});
    return out;
}
constexpr Choice kKeyModeChoices[] = {{0, 10001008}, {1, 10028077}, {2, 10028078}};
constexpr Choice kMonitorChoices[] = {{0, 10001008}, {1, 10028077}};

// The row as a plain field of one byte: rows 1 and 2 have an encode code and
// a key mode bit of their own byte; rows 3..5 share B+15 for their modes and
// have no encode code.
bool keyField(int code, int index, ItemDef& out) {
    const int s = index / kKeyRows, row = index % kKeyRows;
    if (index < 0 || !systemOk(s)) return false;
    const auto at = static_cast<uint16_t>(kB + kStride * s);
    out.stride = 0;
    out.get = nullptr;
    out.set = nullptr;
    out.setText = nullptr;
    out.choicesFor = nullptr;
    out.show = Show::Choices;
    if (code == kItemKeyEncodeCode) {
        if (row >= 2) return false;
        out.field = {static_cast<uint16_t>(at + 13 + row), Store::Bits, 0, 6};
        out.choices = kEncodeCodeChoices;
        out.min = 0;
        out.max = 32;
        return true;
    }
    if (row < 2) {
        out.field = {static_cast<uint16_t>(at + 13 + row), Store::Bits, 6, 1};
        out.choices = std::span<const Choice>(kKeyModeChoices, 2);
        out.max = 1;
    } else {
        out.field = {static_cast<uint16_t>(at + 15), Store::Bits,
                     static_cast<uint8_t>(4 - 2 * (row - 2)), 2};
        out.choices = kKeyModeChoices;
        out.max = 2;
    }
    out.min = 0;
    return true;
}
ItemValue keyGet(const ItemDef& def, const CRadioData& d, int index) {
    ItemDef row = def;
    if (!keyField(def.code, index, row)) {
        // Rows 3..5 have no encode code: an empty cell.
        if (def.code == kItemKeyEncodeCode && index >= 0 && systemOk(index / kKeyRows))
            return {0, "", true};
        return {};
    }
    return plainGet(row, d, 0);
}
ChoiceList keyChoices(const ItemDef& def, const CRadioData&, int index) {
    ItemDef row = def;
    if (!keyField(def.code, index, row)) return {};
    return ChoiceList(row.choices.begin(), row.choices.end());
}
bool keySet(const ItemDef& def, CRadioData& d, int index, int value) {
    ItemDef row = def;
    if (d.refusesEdits()) return false;
    if (!keyField(def.code, index, row)) {
        refuseItem(d, "this key row has no encode code");
        return false;
    }
    for (const Choice& c : row.choices)
        if (c.value == value) return plainSet(row, d, 0, value);
    refuseItem(d, "not one of its choices");
    return false;
}

// ---- The current system: window state, not image data. ----

constexpr Choice kSystemChoices[] = {
    {0, 10028125},  {1, 10028126},  {2, 10028127},  {3, 10028128},  {4, 10028129},  {5, 10028130},
    {6, 10028131},  {7, 10028132},  {8, 10028133},  {9, 10028134},  {10, 10028135}, {11, 10028136},
    {12, 10028137}, {13, 10028138}, {14, 10028139}, {15, 10028140},
};
ItemValue currentSystemGet(const ItemDef&, const CRadioData& d, int) {
    const int s = d.currentFiveToneSystem;
    if (!systemOk(s)) return {};
    return {s, tx(kSystemChoices[s].textId), true};
}
bool currentSystemSet(const ItemDef&, CRadioData& d, int, int value) {
    d.currentFiveToneSystem = std::clamp(value, 0, kFiveToneSystems - 1);
    return true;
}

constexpr Choice kStandardChoices[] = {{0, 10028020}, {1, 10028021}, {2, 10028022},
                                       {3, 10028023}, {4, 10028024}, {5, 10028025}};
constexpr Choice kMonitorFunctionChoices[] = {{0, 10028116}, {1, 10028001}};

constexpr ItemDef sys(int code, FieldSpec field, const char* name, int help, int min = 0,
                      int max = 0) {
    return {.code = code, .field = field, .stride = kStride, .min = min, .max = max,
            .name = name, .window = ItemWindow::FiveToneSystem, .help = help,
            .countFor = systemCount};
}
constexpr ItemDef bit(int code, int at, int bitNo, const char* name, int help) {
    return {.code = code, .field = {static_cast<uint16_t>(kB + at), Store::Bits,
                                    static_cast<uint8_t>(bitNo), 1},
            .stride = kStride, .show = Show::OnOff, .name = name,
            .window = ItemWindow::FiveToneSystem, .help = help, .countFor = systemCount};
}
constexpr ItemDef withChoices(ItemDef def, std::span<const Choice> choices,
                              ChoiceList (*choicesFor)(const ItemDef&, const CRadioData&, int),
                              bool (*set)(const ItemDef&, CRadioData&, int, int)) {
    def.show = Show::Choices;
    def.choices = choices;
    def.choicesFor = choicesFor;
    def.set = set;
    return def;
}
constexpr ItemDef withSet(ItemDef def, bool (*set)(const ItemDef&, CRadioData&, int, int)) {
    def.set = set;
    return def;
}

// clang-format off
constexpr ItemDef kRows[] = {
    {.code = kItemCurrentSystem, .field = {0, Store::None}, .min = 0, .max = 15, .show = Show::Choices,
     .choices = kSystemChoices, .get = currentSystemGet, .set = currentSystemSet,
     .name = "5-tone-current-system", .window = ItemWindow::FiveToneSystem, .help = 69913,
     .countFor = fiveToneOnly},
    withChoices(sys(kItemFiveToneStandard, {kB + 4, Store::Bits, 0, 3}, "5-tone-standard", 69914, 0, 5),
                kStandardChoices, nullptr, standardSet),
    withSet(sys(kItemTonePeriod, {kB + 0, Store::Byte}, "tone-period", 69915, 20, 255), tonePeriodSet),
    [] { ItemDef d = sys(kItemReceiveGap, {kB + 1, Store::Byte}, "receive-gap-period", 69916, 0, 640);
         d.scale = 5; return d; }(),
    withChoices(sys(kItemMonitorFunction, {kB + 4, Store::Bits, 3, 1}, "monitor-function", 69917, 0, 1),
                kMonitorFunctionChoices, nullptr, monitorSet),
    withChoices(sys(kItemGroupTone, {kB + 5, Store::Bits, 4, 4}, "group-tone", 69918, 0, 15),
                {}, groupToneChoices, offeredSet),
    withChoices(sys(kItemRepeatTone, {kB + 4, Store::Bits, 4, 4}, "repeat-tone", 69919, 0, 14),
                {}, repeatToneChoices, offeredSet),
    withChoices(sys(kItemScanConfiguration, {kB + 5, Store::Bits, 0, 3}, "scan-configuration", 69920, 0, 5),
                {}, scanChoices, offeredSet),
    withChoices(sys(kItemMuteMonitorTone, {kB + 12, Store::Bits, 4, 3}, "mute-monitor-tone", 69921, 0, 4),
                {}, muteMonitorChoices, offeredSet),
    sys(kItemMinimumMutePeriod, {kB + 2, Store::Word16}, "minimum-mute-tone-period", 69922, 20, 7000),
    bit(kItemAutoClose + 0, 6, 0, "auto-close-1", 69923),
    bit(kItemAutoClose + 1, 6, 1, "auto-close-2", 69923),
    bit(kItemAutoClose + 2, 6, 2, "auto-close-3", 69923),
    bit(kItemAutoClose + 3, 6, 3, "auto-close-4", 69923),
    bit(kItemAutoClose + 4, 6, 4, "auto-close-5", 69923),
    bit(kItemAutoClose + 5, 6, 5, "auto-close-6", 69923),
    bit(kItemAutoClose + 6, 6, 6, "auto-close-7", 69923),
    bit(kItemAutoClose + 7, 6, 7, "auto-close-8", 69923),
    bit(kItemReceiveGroup + 0, 7, 0, "receive-group-1", 69924),
    bit(kItemReceiveGroup + 1, 7, 1, "receive-group-2", 69924),
    bit(kItemReceiveGroup + 2, 7, 2, "receive-group-3", 69924),
    bit(kItemReceiveGroup + 3, 7, 3, "receive-group-4", 69924),
    bit(kItemReceiveGroup + 4, 7, 4, "receive-group-5", 69924),
    bit(kItemReceiveGroup + 5, 7, 5, "receive-group-6", 69924),
    bit(kItemReceiveGroup + 6, 7, 6, "receive-group-7", 69924),
    bit(kItemReceiveGroup + 7, 7, 7, "receive-group-8", 69924),
    bit(kItemDecodeEnabled + 0, 8, 0, "decode-code-1", 69925),
    bit(kItemDecodeEnabled + 1, 8, 1, "decode-code-2", 69925),
    bit(kItemDecodeEnabled + 2, 8, 2, "decode-code-3", 69925),
    bit(kItemDecodeEnabled + 3, 8, 3, "decode-code-4", 69925),
    bit(kItemDecodeEnabled + 4, 8, 4, "decode-code-5", 69925),
    bit(kItemDecodeEnabled + 5, 8, 5, "decode-code-6", 69925),
    bit(kItemDecodeEnabled + 6, 8, 6, "decode-code-7", 69925),
    bit(kItemDecodeEnabled + 7, 8, 7, "decode-code-8", 69925),
    [] { ItemDef d = sys(kItemEncodePause, {0, Store::None}, "encode-pause-time", 69926, 0, 300);
         d.zeroText = kTextSwitchOff; d.get = pauseGet; d.set = pauseSet; return d; }(),
    withChoices(sys(kItemPttPressCode, {kB + 9, Store::Bits, 0, 6}, "ptt-press-encode-code", 69927, 0, 32),
                kEncodeCodeChoices, nullptr, offeredSet),
    withChoices(sys(kItemPttPressMonitor, {kB + 9, Store::Bits, 7, 1}, "ptt-press-monitor", 69928, 0, 1),
                kMonitorChoices, nullptr, nullptr),
    bit(kItemPressMonitorOff, 9, 6, "ptt-press-encode-off-on-monitor", 69929),
    withChoices(sys(kItemPttReleaseCode, {kB + 10, Store::Bits, 0, 6}, "ptt-release-encode-code", 69930, 0, 48),
                {}, releaseCodeChoices, offeredSet),
    bit(kItemReleaseMonitorOff, 10, 6, "ptt-release-encode-off-on-monitor", 69943),
    {.code = kItemKeyEncodeCode, .field = {0, Store::None}, .show = Show::Choices, .get = keyGet,
     .set = keySet, .choicesFor = keyChoices, .name = "key-encode-code",
     .window = ItemWindow::FiveToneSystem, .countFor = keyRowCount, .indexed = true},
    {.code = kItemKeyMode, .field = {0, Store::None}, .show = Show::Choices, .get = keyGet,
     .set = keySet, .choicesFor = keyChoices, .name = "key-encode-mode",
     .window = ItemWindow::FiveToneSystem, .countFor = keyRowCount, .indexed = true},
};
// clang-format on

}  // namespace

int fiveToneOnly(const CRadioData& d) {
    return d.signalingOption() == kSignalingFiveTone ? 1 : 0;
}

int derivedEncodeDelay(const CRadioData& d) {
    int longest = 0;
    for (int s = 0; s < kFiveToneSystems - 1; ++s) longest = std::max(longest, recordByte(d, s, 0));
    return 2 * longest;
}

void rewriteDerivedDelays(CRadioData& d) {
    const int delay = derivedEncodeDelay(d);
    for (int at : kDerivedOffsets) {
        d.writeByte(at, static_cast<uint8_t>(delay & 0xFF));
        d.writeByte(at + 1, static_cast<uint8_t>(delay >> 8));
    }
}

const std::span<const ItemDef> kFiveToneSystemItems = kRows;

}  // namespace dlu
