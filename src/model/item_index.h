/*
 * Declares each module's item table as a span defined in that module, so item_index.cpp can list
 * the tables without seeing their rows. A new table needs both a declaration here and an entry in
 * itemTables: findItem, findItemByName and allItems only see what itemTables lists.
 */
#pragma once
// The list of item tables. A module that declares items adds its table here.

#include <span>

#include "model/items.h"

namespace dlu {

// Defined in identity_items.cpp over its array of rows.
extern const std::span<const ItemDef> kIdentityItems;
extern const std::span<const ItemDef> kChannelItems, kZoneItems;
extern const std::span<const ItemDef> kSendralFleetItems, kSendralItems;
extern const std::span<const ItemDef> kPasswordItems;
extern const std::span<const ItemDef> kOptionalFeatureItems;
extern const std::span<const ItemDef> kKeyItems;
extern const std::span<const ItemDef> kScanItems;
extern const std::span<const ItemDef> kMessageItems;
extern const std::span<const ItemDef> kExtendedFunctionItems;
extern const std::span<const ItemDef> kFiveToneItems;
extern const std::span<const ItemDef> kAdvancedItems;
extern const std::span<const ItemDef> kTestFrequencyItems;
extern const std::span<const ItemDef> kEmergencyItems;
extern const std::span<const ItemDef> kDtmfItems;
extern const std::span<const ItemDef> kMdcItems;
extern const std::span<const ItemDef> kFiveToneSystemItems;
extern const std::span<const ItemDef> kTwoToneItems;
extern const std::span<const ItemDef> kOperatorToneItems;
extern const std::span<const ItemDef> kAlertToneItems;

// Each table is listed once in item_index.cpp.
std::span<const std::span<const ItemDef>> itemTables();

}  // namespace dlu
