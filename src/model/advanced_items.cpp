// The advanced settings: three service-level settings.
//
//   6400  0x0060          QT reverse burst phase: 24, 18 or 36 (degrees)
//   6403  0x1DD0 + 8i     tuning receive frequency of row i (0..4)
//   6404  0x1DD4 + 8i     tuning transmit frequency of row i
//         0x1DF8 + i      their step codes: receive high nibble, transmit low
//   6405  0x14C4 (word)   service parameter: one code word per level 0..4
#include <algorithm>

#include "model/defaults.h"
#include "model/frequency_pairs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr ItemWindow kWin = ItemWindow::AdvancedSettings;
constexpr uint32_t kTextLevel4 = 10029019;
constexpr int kTuningRows = 5;

constexpr Choice kBurstPhases[] = {{24, 10029016}, {18, 10029018}, {36, 10029017}};

int tuningRows(const CRadioData&) {
    return kTuningRows;
}
ItemValue tuningGet(const ItemDef& def, const CRadioData& d, int row) {
    if (row < 0 || row >= kTuningRows) return {};
    return {0, pairFrequencyText(d, kTuningFrequencyTable, row, def.code == 6404), true};
}
bool tuningSetText(const ItemDef& def, CRadioData& d, int row, const std::string& text) {
    if (row < 0 || row >= kTuningRows) return false;
    return setTuningFrequency(d, row, def.code == 6404, text);
}

// Levels 0..3 show their digit; the word of level 4, and any word that is
// none of the five, shows as level 4.
int serviceLevel(const CRadioData& d) {
    const int word = d.readByte(kServiceParameterOffset) | d.readByte(kServiceParameterOffset + 1) << 8;
    for (int level = 0; level < 4; ++level)
        if (word == kServiceParameterWords[level]) return level;
    return 4;
}
ItemValue serviceGet(const ItemDef&, const CRadioData& d, int) {
    const int level = serviceLevel(d);
    return {level, level == 4 ? tx(kTextLevel4) : std::to_string(level), true};
}
bool serviceSet(const ItemDef& def, CRadioData& d, int, int value) {
    if (d.refusesEdits()) return false;
    return writeField(d.mutableBytes(), def.field, kServiceParameterWords[std::clamp(value, 0, 4)]);
}
// Only the digits of levels 0..3 are read as such; any other text (the
// level 4 text, "4" to "9", an empty box) is level 4.
bool serviceSetText(const ItemDef& def, CRadioData& d, int, const std::string& text) {
    const bool digit = text.size() == 1 && text[0] >= '0' && text[0] <= '3';
    return d.setItem(def.code, digit ? text[0] - '0' : 4);
}

constexpr ItemDef tuning(int code, const char* name, uint16_t offset, int help) {
    return {.code = code, .field = {offset, Store::Chars, 0, 4}, .stride = 8, .get = tuningGet,
            .setText = tuningSetText, .name = name, .window = kWin, .help = help,
            .countFor = tuningRows};
}

constexpr ItemDef kItems[] = {
    {.code = 6400, .field = {0x0060, Store::Byte}, .min = 18, .max = 36, .show = Show::Choices,
     .choices = kBurstPhases, .name = "qt-reverse-burst-phase", .window = kWin, .help = 0xA0100},
    tuning(6403, "tuning-rx-frequency", 0x1DD0, 0xA0101),
    tuning(6404, "tuning-tx-frequency", 0x1DD4, 0xA0102),
    {.code = 6405, .field = {kServiceParameterOffset, Store::Word16}, .min = 0, .max = 4,
     .get = serviceGet, .set = serviceSet, .setText = serviceSetText, .name = "service-parameter",
     .window = kWin, .help = 0xA0103},
};

}  // namespace

const std::span<const ItemDef> kAdvancedItems = kItems;

}  // namespace dlu
