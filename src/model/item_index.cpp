/*
 * Gathers every module's item table into one list. findItem, findItemByName and allItems walk it
 * in this order, so earlier tables list first, and the first table to hold a code or a name wins.
 */
#include "model/item_index.h"

#include <array>

namespace dlu {

std::span<const std::span<const ItemDef>> itemTables() {
    // Built once, on the first call.
    static const std::array tables = {
        kIdentityItems,
        kChannelItems, kZoneItems,
        kSendralFleetItems, kSendralItems,
        kPasswordItems,
        kOptionalFeatureItems,
        kKeyItems,
        kScanItems,
        kMessageItems,
        kExtendedFunctionItems,
        kFiveToneItems,
        kAdvancedItems,
        kTestFrequencyItems,
        kEmergencyItems,
        kDtmfItems,
        kMdcItems,
        kFiveToneSystemItems,
        kTwoToneItems,
        kOperatorToneItems,
        kAlertToneItems,
    };
    return tables;
}

}  // namespace dlu
