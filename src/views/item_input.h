#pragma once
// What may be typed into an item: the input filter of the edit box that
// types it in its window, as that window's table states it. The command
// line enters texts through the same filter, so that it takes nothing the
// window would not let through.

#include <optional>
#include <string>

#include "forms/form_row.h"

namespace dlu {

// The filter of the item's edit box; nullopt when no window types the item
// into an edit box of a table (lists, check boxes, the channel grid).
std::optional<Input> itemInput(int item);

}  // namespace dlu
