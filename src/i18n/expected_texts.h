#pragma once
// The text IDs the program uses, in the order the loader reads them from a
// language file. A language file must hold its entries in this order, because
// the loader reads the file forwards once and never rewinds.

#include <cstdint>
#include <span>
#include <vector>

namespace dlu {

// One run of consecutive text IDs, first to last inclusive.
struct TextIdRun {
    int32_t first;
    int32_t last;
};

constexpr int kExpectedTextCount = 1357;

// The runs in reading order. Ascending, except that 10003056 and
// 10008060..10008068 were added late and stand after 10033017.
std::span<const TextIdRun> expectedTextRuns();

// Every expected ID in reading order (kExpectedTextCount of them).
std::vector<int32_t> expectedTextIds();

}  // namespace dlu
