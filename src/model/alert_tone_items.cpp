// The special alert tone patterns: repeat count, pause and sixteen steps of
// frequency and length for each of the eight patterns (the item's index).
//
//   5888 repeat count       6897 + 2p
//   5889 pause, s           6896 + 2p
//   5890 + 2k frequency, Hz 6912 + 32p + k   shown as byte x 10; 0 is "Off"
//   5891 + 2k length, ms    6928 + 32p + k   shown as byte x 10
#include <algorithm>

#include "model/alert_tones.h"
#include "model/item_index.h"
#include "model/radio_data.h"

namespace dlu {

// A pattern counts as playable when at least one step has a nonzero length. The frequency is not
// looked at, so a pattern whose only used steps hold an out-of-range frequency still counts as
// playable, even though each of those steps is silent by AlertStep::sounds().
bool AlertPattern::playable() const {
    return std::any_of(steps.begin(), steps.end(), [](const AlertStep& s) { return s.length != 0; });
}

// Adds the lengths of all sixteen steps. Unused steps have length 0 and add nothing; repeat and
// pause are not included. For example, steps with bytes 25 and 50 give 250 + 500 = 750 ms.
int AlertPattern::lengthMs() const {
    int sum = 0;
    for (const AlertStep& s : steps) sum += s.lengthMs();
    return sum;
}

// Copies one pattern out of the image. For pattern 2 the pause is at 6896 + 4 = 6900, the repeat
// at 6901, step 3's frequency at 6912 + 64 + 3 = 6979 and its length at 6928 + 64 + 3 = 6995.
AlertPattern readAlertPattern(std::span<const uint8_t> image, int pattern) {
    AlertPattern p;
    if (pattern < 0 || pattern >= kAlertPatternCount) return p;
    // An offset past the end of a short image reads as 0, so a truncated image gives zero fields
    // rather than an out-of-range read.
    auto at = [&](int offset) -> uint8_t {
        return offset < static_cast<int>(image.size()) ? image[offset] : 0;
    };
    p.pause = at(kAlertPauseOffset + 2 * pattern);
    p.repeat = at(kAlertRepeatOffset + 2 * pattern);
    for (int k = 0; k < kAlertStepCount; ++k) {
        p.steps[k].frequency = at(kAlertStepFrequencyOffset + kAlertPatternStride * pattern + k);
        p.steps[k].length = at(kAlertStepLengthOffset + kAlertPatternStride * pattern + k);
    }
    return p;
}

// The typed path gives hz / 10 after clamping: 50 Hz becomes 40, 3000 Hz becomes 250 and 0 stays
// 0. The stored byte only matters for a spin step.
uint8_t alertFrequencyByte(uint8_t stored, int hz, bool fromSpin) {
    if (hz == 0) return 0;
    hz = std::clamp(hz, kAlertLowestHz, kAlertHighestHz);
    // A spin that jumps from one end of the range to the other stops at off on the way. With byte
    // 40 (400 Hz) stored, a request that clamps to 2500 gives 0, and with byte 250 stored, a
    // request that clamps to 400 gives 0.
    if (fromSpin && ((stored == 40 && hz == kAlertHighestHz) || (stored == 250 && hz == kAlertLowestHz)))
        return 0;
    // Integer division drops the last digit, so 1239 Hz stores 123 and is shown again as 1230 Hz.
    return static_cast<uint8_t>(hz / 10);
}

namespace {

constexpr ItemWindow kWin = ItemWindow::SpecialAlertTone;
constexpr uint32_t kTextStepOff = 10027024;
constexpr uint32_t kTextContinuous = 10027025;

bool patternOk(int pattern) {
    return pattern >= 0 && pattern < kAlertPatternCount;
}

// Every image offers the same eight pattern indices; nothing in the image changes the count.
int patternCount(const CRadioData&) {
    return kAlertPatternCount;
}

// An index outside 0..7 gives an empty ItemValue and never reaches plainGet.
ItemValue patternGet(const ItemDef& def, const CRadioData& data, int pattern) {
    return patternOk(pattern) ? plainGet(def, data, pattern) : ItemValue{};
}

bool patternSet(const ItemDef& def, CRadioData& data, int pattern, int value) {
    return patternOk(pattern) && plainSet(def, data, pattern, value);
}

// A typed frequency: 0 is off, the rest clamped to the radio's tone range.
// The spin's wrap through off is the window's (it knows the step came from
// the spin).
bool frequencySet(const ItemDef& def, CRadioData& data, int pattern, int value) {
    // The image is left untouched when the index is out of range or the data refuses edits.
    if (!patternOk(pattern) || data.refusesEdits()) return false;
    // The current byte of this pattern is at field offset + stride × pattern; for step 0 of
    // pattern 1 that is 6912 + 32 = 6944. Because fromSpin is false, the wrap rule of
    // alertFrequencyByte never applies here.
    const auto stored = static_cast<uint8_t>(readField(data.bytes(), def.field, pattern, def.stride));
    return writeField(data.mutableBytes(), def.field, alertFrequencyByte(stored, value, false), pattern,
                      def.stride);
}

// The stride is 2 because a pattern's pause and repeat sit side by side at 6896 + 2p and 6897 +
// 2p. The range 0..255 spans the whole byte.
constexpr ItemDef patternItem(int code, uint16_t offset, uint32_t zeroText, int help, const char* name) {
    return {.code = code, .field = {offset, Store::Byte}, .stride = 2, .min = 0, .max = 255, .zeroText = zeroText,
            .get = patternGet, .set = patternSet, .name = name, .window = kWin, .help = help,
            .countFor = patternCount};
}

// Min and max are in Hz as the window shows them, and scale 10 links that shown value to the
// stored byte. Step 5 of pattern 3, for example, lives at 6912 + 5 + 96 = 7013.
constexpr ItemDef frequency(int step, const char* name) {
    return {.code = alertFrequencyItem(step),
            .field = {static_cast<uint16_t>(kAlertStepFrequencyOffset + step), Store::Byte},
            .stride = kAlertPatternStride, .min = kAlertLowestHz, .max = kAlertHighestHz, .scale = 10,
            .zeroText = kTextStepOff, .get = patternGet, .set = frequencySet, .name = name,
            .window = kWin, .help = 67842, .countFor = patternCount};
}

// The maximum of 2500 ms with scale 10 caps the stored byte at 250, although the byte could hold
// up to 255.
constexpr ItemDef length(int step, const char* name) {
    return {.code = alertLengthItem(step),
            .field = {static_cast<uint16_t>(kAlertStepLengthOffset + step), Store::Byte},
            .stride = kAlertPatternStride, .min = 0, .max = 2500, .scale = 10, .get = patternGet,
            .set = patternSet, .name = name, .window = kWin, .help = 67843,
            .countFor = patternCount};
}

// Names are one-based and step indices zero-based: DLU_ALERT_STEP(1) gives codes 5890 and 5891,
// named alert-step1-frequency and alert-step1-length.
#define DLU_ALERT_STEP(k)                                   \
    frequency(k - 1, "alert-step" #k "-frequency"),         \
    length(k - 1, "alert-step" #k "-length")

// clang-format off
constexpr ItemDef kRows[] = {
    patternItem(kItemAlertRepeat, kAlertRepeatOffset, kTextContinuous, 67840, "alert-repeat"),
    patternItem(kItemAlertPause, kAlertPauseOffset, 0, 67841, "alert-pause"),
    DLU_ALERT_STEP(1),  DLU_ALERT_STEP(2),  DLU_ALERT_STEP(3),  DLU_ALERT_STEP(4),
    DLU_ALERT_STEP(5),  DLU_ALERT_STEP(6),  DLU_ALERT_STEP(7),  DLU_ALERT_STEP(8),
    DLU_ALERT_STEP(9),  DLU_ALERT_STEP(10), DLU_ALERT_STEP(11), DLU_ALERT_STEP(12),
    DLU_ALERT_STEP(13), DLU_ALERT_STEP(14), DLU_ALERT_STEP(15), DLU_ALERT_STEP(16),
};
// clang-format on
#undef DLU_ALERT_STEP

}  // namespace

// The list has 34 items: repeat, pause, then a frequency and a length for each of the 16 steps.
const std::span<const ItemDef> kAlertToneItems = kRows;

}  // namespace dlu
