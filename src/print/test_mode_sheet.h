#pragma once
// The test-mode sheet: one page under the common page header with the test
// channel and its frequencies, then every adjustment item with the values
// of its points as the radio's adjustment table holds them.

#include <cstdint>
#include <span>

#include "print/print_page.h"
#include "service/adjustment_items.h"

namespace dlu {

class CRadioData;

namespace print {

// `items` are the adjustment items in list order; `decimal` is the
// separator the frequencies are written with.
PageContent testModeSheet(const CRadioData& image, int testChannel,
                          std::span<const uint8_t, kAdjustmentTableBytes> table, char decimal,
                          std::span<const AdjustmentItem> items);
// The same with the radio's 21 adjustment items.
PageContent testModeSheet(const CRadioData& image, int testChannel,
                          std::span<const uint8_t, kAdjustmentTableBytes> table, char decimal);

}  // namespace print
}  // namespace dlu
