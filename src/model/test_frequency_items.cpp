// The test frequencies: sixteen receive/transmit pairs the radio offers in
// its test mode.
//
//   2304  0x1C70 + 8i   receive frequency of row i (0..15), stored frequency
//   2305  0x1C74 + 8i   transmit frequency of row i
//         0x1CF0 + i    step codes: receive high nibble, transmit low nibble
#include "model/frequency_pairs.h"
#include "model/item_index.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

constexpr int kRows = 16;

int rowCount(const CRadioData&) {
    return kRows;
}

ItemValue frequencyGet(const ItemDef& def, const CRadioData& d, int row) {
    if (row < 0 || row >= kRows) return {};
    return {0, pairFrequencyText(d, kTestFrequencyTable, row, def.code == 2305), true};
}

bool frequencySetText(const ItemDef& def, CRadioData& d, int row, const std::string& text) {
    if (row < 0 || row >= kRows) return false;
    return setTestFrequency(d, row, def.code == 2305, text);
}

constexpr ItemDef frequency(int code, const char* name, uint16_t offset, int help) {
    return {.code = code, .field = {offset, Store::Chars, 0, 4}, .stride = 8, .get = frequencyGet,
            .setText = frequencySetText, .name = name, .window = ItemWindow::TestFrequency,
            .help = help, .countFor = rowCount};
}

constexpr ItemDef kItems[] = {
    frequency(2304, "test-rx-frequency", 0x1C70, 68352),
    frequency(2305, "test-tx-frequency", 0x1C74, 68353),
};

}  // namespace

const std::span<const ItemDef> kTestFrequencyItems = kItems;

}  // namespace dlu
