// The operator selectable tones: 16 (decode, encode) tone pairs from 7216,
// four bytes each, and the Tone Off flag at 4877.
//
//   7216 + 4r  decode tone word of entry r, low byte first (0xFFFF no tone)
//   7218 + 4r  encode tone word of entry r
//
// The words are the channels' stored tones: CTCSS in 0.1 Hz or a DCS code.
#include <algorithm>

#include "model/codecs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr int kEntries = 16;

int entries(const CRadioData&) {
    return kEntries;
}
bool entryOk(int r) {
    return r >= 0 && r < kEntries;
}

ItemValue toneGet(const ItemDef& def, const CRadioData& d, int r) {
    if (!entryOk(r)) return {};
    const int word = readField(d.bytes(), def.field, r, def.stride);
    return {word, toneToText(static_cast<uint16_t>(word), tx(kTextOff)), true};
}
bool toneSet(const ItemDef& def, CRadioData& d, int r, int value) {
    if (d.refusesEdits() || !entryOk(r)) return false;
    return writeField(d.mutableBytes(), def.field, std::clamp(value, 0, 0xFFFF), r, def.stride);
}
// The text is the tone; a number typed without a list is no tone word.
bool toneSetText(const ItemDef& def, CRadioData& d, int r, const std::string& text) {
    return toneSet(def, d, r, textToTone(text, tx(kTextOff)));
}

constexpr ItemDef tone(int code, uint16_t at, const char* name, int help) {
    return {.code = code, .field = {at, Store::Word16}, .stride = 4, .get = toneGet,
            .set = toneSet, .setText = toneSetText, .name = name,
            .window = ItemWindow::OperatorTone, .help = help, .countFor = entries};
}

// clang-format off
constexpr ItemDef kRows[] = {
    tone(7424, 7216, "operator-decode-tone", 69378),
    tone(7425, 7218, "operator-encode-tone", 69379),
    {.code = 7426, .field = {4877, Store::Byte}, .show = Show::OnOff, .onText = 10001013,
     .offText = 10001014, .name = "operator-tone-off", .window = ItemWindow::OperatorTone,
     .help = 69376},
};
// clang-format on

}  // namespace

const std::span<const ItemDef> kOperatorToneItems = kRows;

}  // namespace dlu
