#pragma once
// An item named as a technician writes it: its code or readable name, and for
// a repeated item the entry as ":INDEX" (0-based). The command-line get/set
// and the fleet plan's columns read the same notation, and enter texts the
// same way.

#include <optional>
#include <string>
#include <string_view>

#include "model/items.h"

namespace dlu {

class CRadioData;

struct ItemRef {
    const ItemDef* def = nullptr;
    int index = -1;  // -1: not given
};

// "ITEM" or "ITEM:INDEX"; nullopt with a reason in `error` when it names no item.
std::optional<ItemRef> parseItemRef(std::string_view text, std::string& error);

// The entries a reference covers in `data`: all of a repeated item when no
// index was given. False with a reason when the variant has no such item or
// entry.
bool itemIndexes(const ItemRef& ref, const CRadioData& data, int& first, int& last, std::string& error);

enum class EntryResult { stored, storedWithWarning, refused };
// Types `text` into the item's box as its window would. A warning (the value
// stored all the same, like a frequency outside the band) and a refusal
// leave their message in data.message.
EntryResult enterItem(CRadioData& data, const ItemDef& def, int index, const std::string& text);

}  // namespace dlu
