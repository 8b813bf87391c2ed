#pragma once
// The four image ranges the image write never sends, written out by hand
// (not taken from the transfer's own table).

namespace dlu::test {

struct SkipRange {
    int from, to;
};
inline constexpr SkipRange kWriteSkips[] = {
    {0x0000, 0x002F}, {0x1D80, 0x1DCF}, {0x1E00, 0x1F1F}, {0x1F90, 0x1FAF}};

inline bool inSkipRegion(int offset) {
    for (const SkipRange& r : kWriteSkips)
        if (offset >= r.from && offset <= r.to) return true;
    return false;
}

}  // namespace dlu::test
