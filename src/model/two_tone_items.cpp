// The 2-tone block at 5248. Tone frequencies are 16-bit words in 0.1 Hz,
// low byte first, 2885..31060; durations are tenths of a second. Both show
// with one decimal.
//
//   5248  duration of the first tone (5..15)     5253  side tone
//   5249  duration of the second tone (10..40)   5254  encode tone A (0xFFFF none)
//   5250  duration of a single tone (30..100)    5256  encode tone B (0xFFFF none)
//   5251  gap time, 100 ms units (0..5)          5258  encode mode 0/1
//   5252  first tone delay, 50 ms units (0..20)  5259  auto reset timer, s (word)
//   5261  bit 3 clear to transpond, bit 5 short decode
//
// Decode group g at 5264 + 16g:
//   0, 1    combination of code 1, code 2 (0..15; code 2 also 16 = off)
//   2, 3    transpond of code 1, code 2
//   4, 5    alert tone of code 1, code 2 (0..8)
//   6..13   tones A, B, C, D
//   14, 15  LED of code 1, code 2 (0xFF is left as it is)
#include "model/two_tone_items.h"

#include <algorithm>

#include "model/codecs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr uint16_t kToneA = 5254;
constexpr uint16_t kToneB = 5256;
constexpr uint16_t kMode = 5258;
constexpr uint16_t kGroups = 5264;
constexpr int kGroupSize = 16;
constexpr int kToneMin = 2885, kToneMax = 31060;
constexpr uint16_t kNoTone = 0xFFFF;
constexpr uint8_t kLedLeftAlone = 0xFF;

// Count of the per-code decode cells: 2 (code 1 and code 2) while the 2-tone window exists,
// otherwise 0, so those cells disappear with it.
int codes(const CRadioData& d) {
    return twoToneOnly(d) * 2;
}
// Little-endian: bytes 0x34 then 0x12 read as 0x1234; storeWord writes the same layout and keeps
// only the low 16 bits.
uint16_t word(const CRadioData& d, int at) {
    return static_cast<uint16_t>(d.readByte(at) | (d.readByte(at + 1) << 8));
}
void storeWord(CRadioData& d, int at, int value) {
    d.writeByte(at, static_cast<uint8_t>(value & 0xFF));
    d.writeByte(at + 1, static_cast<uint8_t>((value >> 8) & 0xFF));
}

// ---- One decimal: durations and tones. ----

std::string tenthsText(int tenths) {
    // The whole and tenth parts are joined with the locale's separator: 3217 gives "321.7" or
    // "321,7".
    return std::to_string(tenths / 10) + decimalSeparator() + std::to_string(tenths % 10);
}
// "321.7", "321,7", "1000" (1000.0) and "12.34" (12.3) in tenths.
int textToTenths(const std::string& text) {
    // Digits before the first separator build the whole part, capped at 1000000 so whole*10 stays
    // within int; after it only the first digit counts, and any other character is skipped, so
    // "abc" or empty text gives 0.
    int whole = 0, tenth = 0;
    bool fraction = false, tenthSeen = false;
    for (char c : text) {
        if (c == '.' || c == ',') {
            fraction = true;
        } else if (c >= '0' && c <= '9') {
            if (!fraction) {
                whole = std::min(whole * 10 + (c - '0'), 1000000);
            } else if (!tenthSeen) {
                tenth = c - '0';
                tenthSeen = true;
            }
        }
    }
    return whole * 10 + tenth;
}
ItemValue tenthsGet(const ItemDef& def, const CRadioData& d, int index) {
    const int v = readField(d.bytes(), def.field, index, def.stride);
    // A 16-bit field holding 0xFFFF means no tone and shows as empty text while keeping its raw
    // value; byte durations can never hold it.
    if (def.field.store == Store::Word16 && v == kNoTone) return {v, "", true};
    return {v, tenthsText(v), true};
}
bool tenthsSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    // The text becomes tenths and goes through the item's numeric path via setItem.
    return d.setItem(def.code, textToTenths(text), index);
}

// ---- Encode tones and mode. ----

// Mode and tones stay consistent: an emptied tone A takes tone B with it, and
// mode 1 with no tone at all returns to mode 0. In mode 1 tone B is not
// edited (its cell is disabled). A tone typed into an empty pair leaves the
// mode as it is.
void keepModeConsistent(CRadioData& d) {
    // Mode is reset only when mode is 1 and both tone words hold 0xFFFF; every other combination
    // is left alone.
    if (d.readByte(kMode) == 1 && word(d, kToneA) == kNoTone && word(d, kToneB) == kNoTone)
        d.writeByte(kMode, 0);
}
bool encodeToneSet(const ItemDef& def, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    const bool toneB = def.code == kItemEncodeToneB;
    // In mode 1 tone B is refused before anything is written.
    if (toneB && d.readByte(kMode) == 1) {
        refuseItem(d, "tone B is not used in this encode mode");
        return false;
    }
    // Clamping to 2885..31060 means a numeric set can never store 0xFFFF; only empty text clears a
    // tone.
    storeWord(d, toneB ? kToneB : kToneA, std::clamp(value, kToneMin, kToneMax));
    keepModeConsistent(d);
    return true;
}
bool encodeToneSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (d.refusesEdits()) return false;
    // Non-empty text is stored as tenths through setItem; empty text falls through and clears.
    if (!text.empty()) return d.setItem(def.code, textToTenths(text), index);
    if (def.code == kItemEncodeToneB && d.readByte(kMode) == 1) {
        refuseItem(d, "tone B is not used in this encode mode");
        return false;
    }
    // Clearing tone A clears tone B as well, while clearing tone B leaves tone A; with both
    // cleared in mode 1 the mode then drops to 0.
    if (def.code == kItemEncodeToneA) storeWord(d, kToneA, kNoTone);
    storeWord(d, kToneB, kNoTone);
    keepModeConsistent(d);
    return true;
}
bool modeSet(const ItemDef& def, CRadioData& d, int index, int value) {
    // When plainSet refuses the value, the mode check is skipped and nothing else changes.
    if (!plainSet(def, d, index, value)) return false;
    keepModeConsistent(d);
    return true;
}

// ---- Decode groups. ----

int groupOf(const ItemDef& def) {
    // The group follows from the field offset: any field inside group 2 lies at 5296..5311, and
    // (offset - 5264) / 16 gives 2.
    return (def.field.offset - kGroups) / kGroupSize;
}
int combinationOf(const CRadioData& d, int group, int code) {
    // Code 0 (code 1) reads byte 0 of the group, code 1 (code 2) reads byte 1.
    return d.readByte(kGroups + kGroupSize * group + code);
}
// Each code's list leaves out the other code's combination; only code 2 may be off.
ChoiceList combinationChoices(const ItemDef& def, const CRadioData& d, int code) {
    ChoiceList out;
    // Code 1's list is 0..15 minus code 2's current value: with code 2 at 5 it offers 0..4 and
    // 6..15; with code 2 off (16) all sixteen stay.
    if (code < 0 || code > 1) return out;
    const int other = combinationOf(d, groupOf(def), 1 - code);
    for (int v = 0; v < 16; ++v)
        if (v != other) out.push_back({v, static_cast<uint32_t>(10035029 + v)});
    // Only code 2 gets the off combination, shown with the "Off" text ID.
    if (code == 1) out.push_back({kTwoToneOffCombination, 10001010});
    return out;
}
bool combinationSet(const ItemDef& def, CRadioData& d, int code, int value) {
    if (d.refusesEdits() || code < 0 || code > 1) return false;
    // The value is clamped to 0..16, then it must be in the current list: 20 becomes 16, which
    // code 1 refuses, as it does code 2's current combination.
    value = std::clamp(value, 0, kTwoToneOffCombination);
    for (const Choice& c : combinationChoices(def, d, code))
        if (c.value == value) return plainSet(def, d, code, value);
    refuseItem(d, "not one of its choices");
    return false;
}
bool ledSet(const ItemDef& def, CRadioData& d, int code, int value) {
    if (d.refusesEdits() || code < 0 || code > 1) return false;
    // 0xFF is written straight into the field rather than through plainSet, since the choice list
    // only spans 0..1.
    if (value == kLedLeftAlone) return writeField(d.mutableBytes(), def.field, value, code, def.stride);
    return plainSet(def, d, code, value);
}

constexpr Choice kYesNo[] = {{0, 10001005}, {1, 10001004}};
constexpr Choice kLedChoices[] = {{0, 10025052}, {1, 10025053}};
// The nine alert choices cover 0..8, with 0 shown as the switch's "Off" text.
constexpr Choice kAlertChoices[] = {{0, 10001014}, {1, 10006047}, {2, 10006048},
                                    {3, 10006049}, {4, 10006050}, {5, 10006051},
                                    {6, 10006052}, {7, 10006053}, {8, 10006054}};

// Every row is counted by twoToneOnly, so the whole table is present only when that returns 1; min
// and max are in display units, for example gap time 0..500 with scale 100 against the stored
// 0..5.
constexpr ItemDef row(int code, FieldSpec field, const char* name, int help, int min = 0,
                      int max = 0, int scale = 1) {
    return {.code = code, .field = field, .min = min, .max = max, .scale = scale, .name = name,
            .window = ItemWindow::TwoTone, .help = help, .countFor = twoToneOnly};
}
// The one-decimal getter and text setter are swapped in; numeric setting stays as it was.
constexpr ItemDef tenths(ItemDef def) {
    def.get = tenthsGet;
    def.setText = tenthsSetText;
    return def;
}
// max follows from the list length: the nine alert choices give max 8, the two LED choices max 1.
constexpr ItemDef choices(ItemDef def, std::span<const Choice> list) {
    def.show = Show::Choices;
    def.choices = list;
    def.max = static_cast<int>(list.size()) - 1;
    return def;
}
// Tone t of group g is a word at 5264 + 16g + 6 + 2t, so group 2 tone C (g 1, t 2) sits at 5290;
// the help ID depends only on t.
constexpr ItemDef groupTone(int g, int t, const char* name) {
    return tenths(row(groupToneItem(g, t),
                      {static_cast<uint16_t>(kGroups + kGroupSize * g + 6 + 2 * t), Store::Word16},
                      name, 68876 + t, kToneMin, kToneMax));
}
// Stride 1 makes index 0 and 1 address adjacent bytes, code 1 then code 2, counted by codes.
constexpr ItemDef codeCell(ItemDef def) {
    def.stride = 1;
    def.countFor = codes;
    return def;
}
constexpr uint16_t groupAt(int g, int at) {
    return static_cast<uint16_t>(kGroups + kGroupSize * g + at);
}
constexpr ItemDef combination(int g, const char* name) {
    // max 16 lets code 2 be off; the real choices are built per image by combinationChoices and
    // enforced by combinationSet.
    ItemDef d = codeCell(row(combinationItem(g), {groupAt(g, 0), Store::Byte}, name, 0, 0, 16));
    d.show = Show::Choices;
    d.choicesFor = combinationChoices;
    d.set = combinationSet;
    return d;
}
constexpr ItemDef led(int g, const char* name) {
    // The LED keeps its two choices for display, while ledSet also lets 0xFF be stored.
    ItemDef d = codeCell(choices(row(ledItem(g), {groupAt(g, 14), Store::Byte}, name, 0), kLedChoices));
    d.set = ledSet;
    return d;
}

// clang-format off
constexpr ItemDef kRows[] = {
    tenths(row(kItemFirstToneDuration,  {5248, Store::Byte}, "two-tone-first-tone-duration",  68864, 5, 15)),
    tenths(row(kItemSecondToneDuration, {5249, Store::Byte}, "two-tone-second-tone-duration", 68865, 10, 40)),
    tenths(row(kItemSingleToneDuration, {5250, Store::Byte}, "two-tone-single-tone-duration", 68866, 30, 100)),
    row(kItemGapTime,        {5251, Store::Byte}, "two-tone-gap-time",          68867, 0, 500, 100),
    row(kItemFirstToneDelay, {5252, Store::Byte}, "two-tone-first-tone-delay",  68868, 0, 1000, 50),
    [] { ItemDef d = row(kItemTwoToneSideTone, {5253, Store::Byte}, "two-tone-side-tone", 68880);
         d.show = Show::OnOff; return d; }(),
    [] { ItemDef d = choices(row(kItemEncodeMode, {kMode, Store::Byte}, "two-tone-encode-mode", 68881), kYesNo);
         d.set = modeSet; return d; }(),
    [] { ItemDef d = tenths(row(kItemEncodeToneA, {kToneA, Store::Word16}, "two-tone-encode-tone-a", 68882, kToneMin, kToneMax));
         d.set = encodeToneSet; d.setText = encodeToneSetText; return d; }(),
    [] { ItemDef d = tenths(row(kItemEncodeToneB, {kToneB, Store::Word16}, "two-tone-encode-tone-b", 68883, kToneMin, kToneMax));
         d.set = encodeToneSet; d.setText = encodeToneSetText; return d; }(),
    [] { ItemDef d = row(kItemTwoToneAutoReset, {5259, Store::Word16}, "two-tone-auto-reset-timer", 68869, 0, 300);
         // A timer of 0 shows as the switch's "Off" text.
         d.zeroText = kTextSwitchOff; return d; }(),
    [] { ItemDef d = row(kItemTwoToneClearToTranspond, {5261, Store::Bits, 3, 1}, "two-tone-clear-to-transpond", 68873);
         d.show = Show::OnOff; return d; }(),
    [] { ItemDef d = row(kItemShortDecode, {5261, Store::Bits, 5, 1}, "two-tone-short-decode", 68875);
         d.show = Show::OnOff; return d; }(),
    groupTone(0, 0, "two-tone-group-1-tone-a"), groupTone(0, 1, "two-tone-group-1-tone-b"),
    groupTone(0, 2, "two-tone-group-1-tone-c"), groupTone(0, 3, "two-tone-group-1-tone-d"),
    groupTone(1, 0, "two-tone-group-2-tone-a"), groupTone(1, 1, "two-tone-group-2-tone-b"),
    groupTone(1, 2, "two-tone-group-2-tone-c"), groupTone(1, 3, "two-tone-group-2-tone-d"),
    groupTone(2, 0, "two-tone-group-3-tone-a"), groupTone(2, 1, "two-tone-group-3-tone-b"),
    groupTone(2, 2, "two-tone-group-3-tone-c"), groupTone(2, 3, "two-tone-group-3-tone-d"),
    combination(0, "two-tone-group-1-combination"),
    combination(1, "two-tone-group-2-combination"),
    combination(2, "two-tone-group-3-combination"),
    codeCell(choices(row(transpondItem(0), {groupAt(0, 2), Store::Byte}, "two-tone-group-1-transpond", 0), kYesNo)),
    codeCell(choices(row(transpondItem(1), {groupAt(1, 2), Store::Byte}, "two-tone-group-2-transpond", 0), kYesNo)),
    codeCell(choices(row(transpondItem(2), {groupAt(2, 2), Store::Byte}, "two-tone-group-3-transpond", 0), kYesNo)),
    codeCell(choices(row(alertItem(0), {groupAt(0, 4), Store::Byte}, "two-tone-group-1-alert-tone", 0), kAlertChoices)),
    codeCell(choices(row(alertItem(1), {groupAt(1, 4), Store::Byte}, "two-tone-group-2-alert-tone", 0), kAlertChoices)),
    codeCell(choices(row(alertItem(2), {groupAt(2, 4), Store::Byte}, "two-tone-group-3-alert-tone", 0), kAlertChoices)),
    led(0, "two-tone-group-1-led"),
    led(1, "two-tone-group-2-led"),
    led(2, "two-tone-group-3-led"),
};
// clang-format on

}  // namespace

// The result is 1 or 0 so it serves directly as an item count; codes doubles it for the per-code
// cells.
int twoToneOnly(const CRadioData& d) {
    return d.signalingOption() != kSignalingFiveTone && d.capabilities().twoToneSignaling ? 1 : 0;
}

const std::span<const ItemDef> kTwoToneItems = kRows;

}  // namespace dlu
