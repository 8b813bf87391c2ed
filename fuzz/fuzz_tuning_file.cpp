// Tuning data files (".tun") and the Tuning Data dialog's grid over what
// they hold: a refused file leaves the dialog's data as it was; a file that
// loads is written back to a file that loads to the same bytes; every grid
// row shows a value, and typing back a value the row accepts stores exactly
// that value and nothing else.

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/data_file.h"
#include "fuzz_support.h"
#include "service/tuning_data.h"

namespace {

using namespace dlu;

void checkGrid(const std::array<uint8_t, kTuningDataSize>& data) {
    for (int row = 0; row < kTuningGridRows; ++row) {
        TuningArea area = data;
        const int max = tuningGridMax(row);
        FUZZ_CHECK(max >= 1);
        const int shown = tuningGridValue(area, row);
        FUZZ_CHECK(shown >= 1 && shown <= 0x10000);
        const bool accepted = setTuningGridValue(area, row, shown);
        FUZZ_CHECK(accepted == (shown <= max));
        // Either stored as it was, or refused: the area is unchanged.
        FUZZ_CHECK(area == data);
        FUZZ_CHECK(!setTuningGridValue(area, row, 0));
        FUZZ_CHECK(!setTuningGridValue(area, row, max + 1));
        FUZZ_CHECK(area == data);
        FUZZ_CHECK(setTuningGridValue(area, row, max));
        FUZZ_CHECK(tuningGridValue(area, row) == max);
        const int offset = tuningGridRow(row).offset;
        for (int i = 0; i < kTuningAreaSize; ++i)
            if (i != offset && i != offset + 1) FUZZ_CHECK(area[i] == data[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::useEnglishTexts();
    static const CRadioData small = fuzz::defaultImage(fuzz::kSmallModelRow);
    fuzz::MemoryFileSystem fs;
    fs.files["/in.tun"].assign(bytes, bytes + size);
    CRadioData image = small;
    CFileInfo info(image, fs);
    info.setPath("/in.tun");
    std::array<uint8_t, kTuningDataSize> data;
    data.fill(0xA5);
    const auto before = data;
    if (!info.readTuningData(data)) {
        FUZZ_CHECK(data == before);
        return 0;
    }
    info.setPath("/again.tun");
    FUZZ_CHECK(info.writeTuningData(data));
    std::array<uint8_t, kTuningDataSize> reread{};
    FUZZ_CHECK(info.readTuningData(reread));
    FUZZ_CHECK(reread == data);
    checkGrid(data);
    return 0;
}
