// The DTMF settings.
//
//   5024..5033  speed, first digit time, first digit delay (ms / 50), "*"/"#"
//               digit time, D code assignment, manual dialing, hold time,
//               number of keys, side tone
//   5040        nine code memories of 16 characters, 0xFF-padded
//   5216..5227  group code (a character), auto reset (word), transpond, clear
//               to transpond, stun response, LEDs, call alert tones
//   5228        ID code, 10 characters; an empty code is stored as "000"
//   5238        stun code, 10 characters, may be empty
//
// On 5-tone radios the 5-tone windows carry the selective calls: only the
// number of keys and the three switches are theirs there.
#include "model/dtmf_items.h"

#include <array>
#include <cctype>

#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {
// Every DTMF row names this window, so the rows appear together under it.
constexpr ItemWindow kWin = ItemWindow::Dtmf;
// ID codes accept only decimal digits. The stun code and the code memories accept the sixteen DTMF
// symbols, after the text has been upper-cased.
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDtmfDigits = "0123456789ABCD*#";

// Used as a count function, this gives each row one entry, or none on 5-tone radios, where the row
// drops out.
int selectiveCalls(const CRadioData& d) {
    return d.signalingOption() != kSignalingFiveTone ? 1 : 0;
}
// Nine memory entries on radios without 5-tone signaling, and zero on 5-tone radios, so the whole
// memory page drops out there.
int memories(const CRadioData& d) {
    return selectiveCalls(d) * kDtmfMemories;
}

// Each byte goes through unsigned char so that a byte above 0x7F never reaches toupper as a
// negative value. For example, "a*b" becomes "A*B".
std::string folded(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
// Text that passes the digit check but is empty is written as "000", so the stored ID code is
// never blank.
bool idCodeSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (!onlyCharacters(d, text, kDigits)) return false;
    return plainSetText(def, d, index, text.empty() ? "000" : text);
}
// Folding comes first, so a typed "1a#" is checked and stored as "1A#". The && stops at a failed
// check, so nothing is written in that case.
bool dtmfSetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    const std::string typed = folded(text);
    return onlyCharacters(d, typed, kDtmfDigits) && plainSetText(def, d, index, typed);
}
// Only indexes 0..8 reach a memory, so the sixteen bytes at 5184 are never read or written through
// this row.
bool memoryOk(int index) {
    return index >= 0 && index < kDtmfMemories;
}
// An out-of-range index returns an empty value instead of reading past the ninth entry.
ItemValue memoryGet(const ItemDef& def, const CRadioData& d, int index) {
    return memoryOk(index) ? plainGet(def, d, index) : ItemValue{};
}
// An out-of-range index is refused with a message before any text handling runs.
bool memorySetText(const ItemDef& def, CRadioData& d, int index, const std::string& text) {
    if (!memoryOk(index)) {
        refuseItem(d, "has entries 0 to 8");
        return false;
    }
    return dtmfSetText(def, d, index, text);
}

// Rows built here have no count function unless one is passed. Rows built by choices and chars
// count with selectiveCalls by default.
constexpr ItemDef check(int code, const char* name, uint16_t offset, int help,
                        int (*count)(const CRadioData&) = nullptr) {
    return {.code = code, .field = {offset}, .show = Show::OnOff, .name = name, .window = kWin,
            .help = help, .countFor = count};
}
// Passing nullptr as the count, as the number-of-keys row does, keeps a choice row on 5-tone
// radios too.
constexpr ItemDef choices(int code, const char* name, uint16_t offset, std::span<const Choice> list,
                          int min, int max, int help,
                          int (*count)(const CRadioData&) = selectiveCalls) {
    return {.code = code, .field = {offset}, .min = min, .max = max, .show = Show::Choices,
            .choices = list, .name = name, .window = kWin, .help = help, .countFor = count};
}
// The width becomes the byte length of the character field. Each text field defined here uses a
// width of 10.
constexpr ItemDef chars(int code, const char* name, uint16_t offset, int width,
                        bool (*setText)(const ItemDef&, CRadioData&, int, const std::string&),
                        int help) {
    return {.code = code, .field = {offset, Store::Chars, 0, static_cast<uint8_t>(width)},
            .show = Show::Chars, .setText = setText, .name = name, .window = kWin, .help = help,
            .countFor = selectiveCalls};
}

// Each pair is a stored value and the text ID shown for it.
constexpr Choice kSpeeds[] = {{0, 10006052}, {1, 10006054}, {2, 10006056}, {3, 10006061}};
constexpr Choice kDigitTimes[] = {{0, 10028016}, {1, 10025030}, {2, 10025031}, {3, 10025032}};
constexpr Choice kKeyCounts[] = {{0, 10025043}, {1, 10025044}};
// Per the layout, the stored byte is the character itself. The row's range 0..68 spans all seven
// values, including 35 and 42.
constexpr Choice kGroupCodes[] = {{0, kTextSwitchOff},     {65, 10025019}, {66, 10025020}, {67, 10025021},
                                  {68, 10025022},    {35, 10025023}, {42, 10025024}};
constexpr Choice kTransponds[] = {{0, kTextSwitchOff}, {1, 10025026}, {2, 10025008}, {3, 10025045}};
constexpr Choice kStunResponses[] = {{0, 10025027}, {1, 10025028}};
constexpr Choice kLedModes[] = {{0, 10025052}, {1, 10025053}};
// Off, then alert tones 1..8, each shown by its number's text.
constexpr auto kAlertTones = [] {
    std::array<Choice, 9> list{};
    list[0] = {0, kTextSwitchOff};
    // Tone n uses text ID 10006046 + n; for example, tone 3 shows text 10006049.
    for (int n = 1; n <= 8; ++n) list[n] = {n, static_cast<uint32_t>(10006046 + n)};
    return list;
}();

// The rows are grouped by the page they appear on. The first-digit delay stores milliseconds
// divided by 50: 250 ms is stored as 5, and the maximum of 1000 is stored as 20. The code-memory
// row is a single item with a stride of 16. Index i lives at 5040 + 16·i, so index 8 spans
// 5168..5183 and ends just before 5184.
constexpr ItemDef kRows[] = {
    // Page 0, timing.
    choices(5376, "dtmf-speed", 5024, kSpeeds, 0, 3, 67328),
    choices(5377, "first-digit-time", 5025, kDigitTimes, 0, 3, 67329),
    {.code = 5378, .field = {5026}, .min = 0, .max = 1000, .scale = 50,
     .name = "first-digit-delay-time", .window = kWin, .help = 67330, .countFor = selectiveCalls},
    choices(5398, "number-of-dtmf-keys", 5032, kKeyCounts, 0, 1, 67345, nullptr),
    choices(5379, "star-hash-digit-time", 5027, kDigitTimes, 0, 3, 67331),
    {.code = 5380, .field = {5028}, .min = 0, .max = 16, .zeroText = 10025033,
     .name = "d-code-assignment", .window = kWin, .help = 67332, .countFor = selectiveCalls},
    check(5399, "dtmf-hold-time", 5031, 67346),
    check(5400, "manual-dialing", 5029, 67347),
    check(5381, "dtmf-side-tone", 5033, 67333),
    // Page 1, codes, auto reset, LEDs and alert tones.
    chars(kItemDtmfIdCode, "dtmf-id-code", 5228, 10, idCodeSetText, 67334),
    choices(kItemDtmfGroupCode, "dtmf-group-code", 5216, kGroupCodes, 0, 68, 67335),
    choices(kItemDtmfTranspond, "transpond", 5220, kTransponds, 0, 3, 67338),
    check(kItemDtmfClearToTranspond, "clear-to-transpond", 5221, 67339, selectiveCalls),
    chars(kItemDtmfStunCode, "stun-code", 5238, 10, dtmfSetText, 67340),
    choices(kItemDtmfStunResponse, "stun-code-response", 5222, kStunResponses, 0, 1, 67341),
    {.code = 5384, .field = {5217, Store::Word16}, .min = 0, .max = 300, .zeroText = kTextSwitchOff,
     .name = "dtmf-auto-reset-timer", .window = kWin, .help = 67336, .countFor = selectiveCalls},
    choices(5413, "led-individual-call", 5224, kLedModes, 0, 1, 67353),
    choices(kItemDtmfGroupLed, "led-group-call", 5225, kLedModes, 0, 1, 67354),
    choices(5385, "alert-tone-individual", 5226, kAlertTones, 0, 8, 67343),
    choices(kItemDtmfGroupAlert, "alert-tone-group", 5227, kAlertTones, 0, 8, 67344),
    // Page 2, the code memories.
    {.code = kItemDtmfCodeMemory,
     .field = {kDtmfMemoryOffset, Store::Chars, 0, kDtmfMemorySize},
     .stride = kDtmfMemorySize,
     .show = Show::Chars,
     .get = memoryGet,
     .setText = memorySetText,
     .name = "dtmf-code-memory",
     .window = kWin,
     .help = 67342,
     .countFor = memories},
};
}  // namespace

// The exported span views the static row table, so it stays valid for the whole program.
const std::span<const ItemDef> kDtmfItems = kRows;

}  // namespace dlu
