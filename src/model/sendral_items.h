#pragma once
// The Sendral fleet list items. Item 4614 is an entry's fleet and 4615 its
// ID; the item index selects the entry (0..7).

#include "model/items.h"

namespace dlu {

class CRadioData;

constexpr int kFleetListOffset = 5392;
constexpr int kFleetEntrySize = 4;
constexpr int kFleetListEntries = 8;
constexpr int kFleetMin = 100, kFleetMax = 349;
constexpr int kIdMin = 1000, kIdMax = 4999;

enum SendralItemCode : int {
    kItemFleetListFleet = 4614,
    kItemFleetListId = 4615,
};

// An entry is in use while both its fleet and its ID are set.
bool fleetEntryInUse(const CRadioData& data, int entry);

}  // namespace dlu
