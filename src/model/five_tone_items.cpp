// The 5-tone encode and decode settings and code tables, and the maker tone
// frequencies. 16-bit values are little-endian.
//
//   5728        transpond delay, 10 ms units
//   5729..5738  delay 1, delay 2, delay 3, end delay, first digit length (ms, words)
//   5739        7..4 delay 3 tone | 3..0 delay 2 tone (digit 0..14, 15 off)
//   5740        bit 0: side tone
//   5744..5759  flags 1..4 of the 32 encode codes: code k is bit k%8 of byte base + k/8
//   5760 + 24k  encode code k+1: three frames of 8 characters, 0xFF-padded
//   6528        next decode wait time, 10 ms units
//   6529..6530  auto reset timer, s (0 off)
//   6531        bit 0 alert tone, 1 monitor, 2 LED: reset after the auto reset time;
//               bit 3 clear to transpond
//   6544 + 16k  settings of decode code k+1 (bytes 0..9)
//   6672 + 24k  decode code k+1: three frames
//   6864 + 2i   maker tone frequency of digit i (0..9, A..E), Hz
#include <algorithm>
#include <cctype>

#include "model/five_tone_items.h"
#include "model/codecs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr uint16_t kAutoResetOffset = 6531;
constexpr uint16_t kFlagOffset[] = {5744, 5748, 5752, 5756};
constexpr uint16_t kEncodeFrames = 5760;
constexpr uint16_t kDecodeFrames = 6672;
// One code's three frames; with 8-character frames this is the 24-byte step between codes in the
// layout.
constexpr int kCodeStride = 3 * kFrameLength;
constexpr uint16_t kDecodeSettings = 6544;
constexpr int kDecodeStride = 16;
// The characters a frame may hold; the decode set adds M.
constexpr std::string_view kEncodeCharacters = "0123456789ABCDEPQ";
constexpr std::string_view kDecodeCharacters = "0123456789ABCDEMPQ";

int encodeCodes(const CRadioData& d) {
    // Row counts are multiplied by fiveToneOnly(d), so when it returns 0 the code tables and the
    // maker tones have no rows.
    return fiveToneOnly(d) * kEncodeCodes;
}
int decodeCodes(const CRadioData& d) {
    return fiveToneOnly(d) * kDecodeCodes;
}
int makerTones(const CRadioData& d) {
    return fiveToneOnly(d);
}

// ---- Frames. ----

bool isDecodeFrame(const ItemDef& def) {
    // The three decode frame items have consecutive codes starting at kItemDecodeFrame1, and every
    // other frame item is treated as an encode frame.
    return def.code >= kItemDecodeFrame1 && def.code < kItemDecodeFrame1 + 3;
}
std::string_view frameCharacters(const ItemDef& def) {
    return isDecodeFrame(def) ? kDecodeCharacters : kEncodeCharacters;
}
bool codeOk(const ItemDef& def, int code) {
    return code >= 0 && code < (isDecodeFrame(def) ? kDecodeCodes : kEncodeCodes);
}
int codeStart(const ItemDef& def, int code) {
    // Start of a code's first frame: encode code index 2 starts at 5760 + 48 = 5808.
    return (isDecodeFrame(def) ? kDecodeFrames : kEncodeFrames) + kCodeStride * code;
}
bool frameEmpty(const CRadioData& d, int at) {
    return d.readByte(at) == 0xFF;
}
void clearFrame(CRadioData& d, int at) {
    for (int i = 0; i < kFrameLength; ++i) d.writeByte(at + i, 0xFF);
}
// A frame stays only while the frames before it are present.
void keepFrameOrder(CRadioData& d, int start) {
    // The second check runs after the first, so an empty frame 1 clears frame 2, and then, with
    // frame 2 now empty, frame 3 as well.
    if (frameEmpty(d, start)) clearFrame(d, start + kFrameLength);
    if (frameEmpty(d, start + kFrameLength)) clearFrame(d, start + 2 * kFrameLength);
}

// A frame holding a byte that is no tone digit shows as not readable.
ItemValue frameGet(const ItemDef& def, const CRadioData& d, int code) {
    if (!codeOk(def, code)) return {};
    const std::string text = readChars(d.bytes(), def.field, code, def.stride);
    // Any byte outside the allowed characters makes the whole frame unreadable, with value 0.
    if (text.find_first_not_of(frameCharacters(def)) != std::string::npos) return {0, "", false};
    return {0, text, true};
}
bool frameSetText(const ItemDef& def, CRadioData& d, int code, const std::string& typed) {
    if (d.refusesEdits() || !codeOk(def, code)) return false;
    std::string text = typed;
    // Upper-casing lets a typed 'a' match A.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The length check runs after upper-casing and before the character check, so nine characters
    // are refused here.
    if (text.size() > kFrameLength) {
        refuseItem(d, "longer than 8 characters");
        return false;
    }
    // onlyCharacters decides for the whole text, and nothing is written when it returns false.
    if (!onlyCharacters(d, text, frameCharacters(def))) return false;
    const int at = def.field.offset + def.stride * code;
    clearFrame(d, at);
    writeChars(d.mutableBytes(), def.field, text, code, def.stride);
    // The new text may have left this frame empty, so later frames of the same code are cleared to
    // match.
    keepFrameOrder(d, codeStart(def, code));
    return true;
}
bool frameSet(const ItemDef& def, CRadioData& d, int code, int value) {
    // A number typed into a frame is its digits.
    return frameSetText(def, d, code, value > 0 ? std::to_string(value) : std::string());
}

// ---- Encode flags: one bit per code in four-byte rows. ----

constexpr Choice kFlagChoices[] = {{0, 10028042}, {1, 10001004}};

ItemDef flagField(const ItemDef& def, int code) {
    ItemDef row = def;
    // Code k is bit k % 8 of byte offset + k / 8, so code 11 is bit 3 of the row's second byte.
    row.field = {static_cast<uint16_t>(def.field.offset + code / 8), Store::Bits,
                 static_cast<uint8_t>(code % 8), 1};
    // The stride is zeroed because the byte offset already includes the code.
    row.stride = 0;
    // The copy drops the hooks, so nothing in it refers back to flagGet or flagSet.
    row.get = nullptr;
    row.set = nullptr;
    return row;
}
ItemValue flagGet(const ItemDef& def, const CRadioData& d, int code) {
    if (code < 0 || code >= kEncodeCodes) return {};
    return plainGet(flagField(def, code), d, 0);
}
bool flagSet(const ItemDef& def, CRadioData& d, int code, int value) {
    if (code < 0 || code >= kEncodeCodes) return false;
    return plainSet(flagField(def, code), d, 0, value);
}

// ---- Delay tones: digits 0..9 as numbers, 10..14 by their letters, 15 off. ----

constexpr uint32_t kDelayToneTexts[] = {10025019, 10025020, 10025021, 10025022, 10028015, kTextSwitchOff};
}  // namespace

int delayToneFromText(const std::string& text) {
    // The six texts map to 10..15 in table order, the last being the switch-off text. Empty text
    // never matches, and -1 means that no name matched.
    for (int i = 0; i < 6; ++i)
        if (!text.empty() && tx(kDelayToneTexts[i]) == text) return 10 + i;
    return -1;
}

namespace {

ItemValue delayToneGet(const ItemDef& def, const CRadioData& d, int) {
    const int v = readField(d.bytes(), def.field);
    // The field is 4 bits wide, so v is at most 15 and the text index at most 5.
    return {v, v < 10 ? std::to_string(v) : tx(kDelayToneTexts[v - 10]), true};
}
bool delayToneSetText(const ItemDef& def, CRadioData& d, int, const std::string& text) {
    const int named = delayToneFromText(text);
    // Text that names no tone is read as digits, so "7" passes 7 to plainSet.
    return plainSet(def, d, 0, named >= 0 ? named : digitsToInt(text));
}

// ---- Decode code settings. ----

constexpr Choice kAlertChoices[] = {{0, 10001008}, {1, 10006047}, {2, 10006048}, {3, 10006049},
                                    {4, 10006050}, {5, 10006051}, {6, 10006052}, {7, 10006053},
                                    {8, 10006054}, {9, 10027031}};
constexpr Choice kLedChoices[] = {{0, 10001008}, {1, 10028079}, {2, 10028080}};
constexpr Choice kMonitorChoices[] = {{0, 10001008}, {1, 10028077}, {2, 10028078}};
constexpr Choice kRemoteChoices[] = {{0, 10001008}, {1, 10025014}, {2, 10028166}, {3, 10028167}};
constexpr Choice kEmergencyChoices[] = {{0, 10001008}, {1, 10027031}};
constexpr Choice kCallLedChoices[] = {{0, 10025052}, {1, 10025053}};

constexpr ItemDef timing(int code, FieldSpec field, const char* name, int help, int max,
                         int scale = 1) {
    // A scale of 10 with a max of 2550 fits a byte counted in 10 ms units: 255 * 10 = 2550.
    return {.code = code, .field = field, .min = 0, .max = max, .scale = scale, .name = name,
            .window = ItemWindow::FiveTone, .help = help, .countFor = fiveToneOnly};
}
constexpr ItemDef onOff(int code, FieldSpec field, const char* name, int help) {
    return {.code = code, .field = field, .show = Show::OnOff, .name = name,
            .window = ItemWindow::FiveTone, .help = help, .countFor = fiveToneOnly};
}
constexpr ItemDef delayTone(int code, uint8_t shift, const char* name, int help) {
    // Both delay tones share byte 5739: shift 0 is delay 2's nibble and shift 4 is delay 3's.
    return {.code = code, .field = {5739, Store::Bits, shift, 4}, .min = 0, .max = 15,
            .get = delayToneGet, .setText = delayToneSetText, .name = name, .window = ItemWindow::FiveTone, .help = help,
            .countFor = fiveToneOnly};
}
constexpr ItemDef frame(int code, uint16_t at, const char* name, int help, bool decode) {
    // With the field offset and the stride, frame n of code index k starts at base + 8n + 24k;
    // encode code index 2, frame 3 is at 5760 + 16 + 48 = 5824.
    return {.code = code, .field = {at, Store::Chars, 0, kFrameLength}, .stride = kCodeStride,
            .show = Show::Chars, .get = frameGet, .set = frameSet, .setText = frameSetText,
            .name = name, .window = ItemWindow::FiveTone, .help = help,
            .countFor = decode ? decodeCodes : encodeCodes};
}
constexpr ItemDef flag(int code, uint16_t at, const char* name) {
    // The field names only the row's first byte; flagGet and flagSet derive the byte and bit from
    // the code index.
    return {.code = code, .field = {at, Store::Bits, 0, 1}, .min = 0, .max = 1,
            .show = Show::Choices, .choices = kFlagChoices, .get = flagGet, .set = flagSet,
            .name = name, .window = ItemWindow::FiveTone, .countFor = encodeCodes, .indexed = true};
}
constexpr ItemDef decodeSetting(int code, int at, std::span<const Choice> choices,
                                const char* name, int help) {
    // Setting `at` of decode code index k is the byte at 6544 + at + 16k. The max is the choice
    // count minus one, so kAlertChoices' ten entries give 9.
    return {.code = code, .field = {static_cast<uint16_t>(kDecodeSettings + at), Store::Byte},
            .stride = kDecodeStride, .min = 0, .max = static_cast<int>(choices.size()) - 1,
            .show = Show::Choices, .choices = choices, .name = name,
            .window = ItemWindow::FiveTone, .help = help, .countFor = decodeCodes};
}
constexpr ItemDef makerTone(int i, const char* name) {
    // Digit i's frequency is a 16-bit word at 6864 + 2i, so digit E (i = 14) is at 6892.
    return {.code = kItemMakerTone + i, .field = {static_cast<uint16_t>(6864 + 2 * i), Store::Word16},
            .min = 300, .max = 3000, .name = name, .window = ItemWindow::TorvaneTone, .help = 65843,
            .countFor = makerTones};
}

// clang-format off
constexpr ItemDef kRows[] = {
    // Encode timing.
    timing(kItemTranspondDelay,   {5728, Store::Byte},   "transpond-delay",     69941, 2550, 10),
    timing(kItemDelay1,           {5729, Store::Word16}, "encode-delay-1",      69888, 7000),
    timing(kItemDelay2,           {5731, Store::Word16}, "encode-delay-2",      69889, 7000),
    timing(kItemDelay3,           {5733, Store::Word16}, "encode-delay-3",      69890, 7000),
    timing(kItemEndDelay,         {5735, Store::Word16}, "encode-end-delay",    69891, 7000),
    timing(kItemFirstDigitLength, {5737, Store::Word16}, "first-digit-length",  69892, 7000),
    delayTone(kItemDelay2Tone, 0, "delay-2-tone", 69893),
    delayTone(kItemDelay3Tone, 4, "delay-3-tone", 69894),
    onOff(kItemEncodeSideTone,    {5740, Store::Bits, 0, 1}, "encode-side-tone", 69912),
    // Encode codes.
    frame(kItemEncodeFrame1,     kEncodeFrames,      "encode-frame-1", 0, false),
    frame(kItemEncodeFrame1 + 1, kEncodeFrames + 8,  "encode-frame-2", 0, false),
    frame(kItemEncodeFrame1 + 2, kEncodeFrames + 16, "encode-frame-3", 0, false),
    flag(kItemFlag1,     kFlagOffset[0], "encode-flag-1"),
    flag(kItemFlag1 + 1, kFlagOffset[1], "encode-flag-2"),
    flag(kItemFlag1 + 2, kFlagOffset[2], "encode-flag-3"),
    flag(kItemFlag4,     kFlagOffset[3], "encode-flag-4"),
    // Decode.
    [] { ItemDef d = timing(kItemAutoResetTimer, {6529, Store::Word16}, "decode-auto-reset-timer", 69895, 300);
         // A zero timer shows the switch-off text, matching "0 off" in the layout.
         d.zeroText = kTextSwitchOff; return d; }(),
    onOff(kItemAutoResetLed,     {kAutoResetOffset, Store::Bits, 2, 1}, "auto-reset-led", 69896),
    onOff(kItemAutoResetAlert,   {kAutoResetOffset, Store::Bits, 0, 1}, "auto-reset-alert-tone", 69897),
    onOff(kItemAutoResetMonitor, {kAutoResetOffset, Store::Bits, 1, 1}, "auto-reset-monitor", 69898),
    onOff(kItemClearToTranspond, {kAutoResetOffset, Store::Bits, 3, 1}, "decode-clear-to-transpond", 69902),
    timing(kItemNextDecodeWait,  {6528, Store::Byte}, "next-decode-wait-time", 69899, 2550, 10),
    frame(kItemDecodeFrame1,     kDecodeFrames,      "decode-frame-1", 69962, true),
    frame(kItemDecodeFrame1 + 1, kDecodeFrames + 8,  "decode-frame-2", 69962, true),
    frame(kItemDecodeFrame1 + 2, kDecodeFrames + 16, "decode-frame-3", 69962, true),
    decodeSetting(kItemAlertGroup,      0, kAlertChoices,      "decode-alert-group",      69964),
    decodeSetting(kItemAlertIndividual, 1, kAlertChoices,      "decode-alert-individual", 69963),
    [] { ItemDef d = decodeSetting(kItemHornAlert, 2, kEmergencyChoices, "decode-horn-alert", 69903);
         // Built with kEmergencyChoices to get a max of 1, then shown as On/Off with the choice
         // list removed.
         d.show = Show::OnOff; d.choices = {}; return d; }(),
    decodeSetting(kItemDecodeLed,       3, kLedChoices,        "decode-led",              69966),
    decodeSetting(kItemDecodeMonitor,   4, kMonitorChoices,    "decode-monitor",          69965),
    decodeSetting(kItemDecodeRemote,    5, kRemoteChoices,     "decode-remote",           69901),
    decodeSetting(kItemDecodeTranspond, 6, kEncodeCodeChoices, "decode-transpond",        69967),
    decodeSetting(kItemDecodeEmergency, 7, kEmergencyChoices,  "decode-emergency",        69900),
    decodeSetting(kItemLedGroup,        8, kCallLedChoices,    "decode-led-group-call",   69945),
    decodeSetting(kItemLedIndividual,   9, kCallLedChoices,    "decode-led-individual-call", 69944),
    // Maker tone frequencies.
    makerTone(0, "maker-tone-0"),  makerTone(1, "maker-tone-1"),  makerTone(2, "maker-tone-2"),
    makerTone(3, "maker-tone-3"),  makerTone(4, "maker-tone-4"),  makerTone(5, "maker-tone-5"),
    makerTone(6, "maker-tone-6"),  makerTone(7, "maker-tone-7"),  makerTone(8, "maker-tone-8"),
    makerTone(9, "maker-tone-9"),  makerTone(10, "maker-tone-a"), makerTone(11, "maker-tone-b"),
    makerTone(12, "maker-tone-c"), makerTone(13, "maker-tone-d"), makerTone(14, "maker-tone-e"),
};
// clang-format on

}  // namespace

// The 5-tone item table, exposed as a span over the rows above.
const std::span<const ItemDef> kFiveToneItems = kRows;

}  // namespace dlu
