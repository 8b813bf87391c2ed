#pragma once
// The label an item carries in its editing window: the text before its
// control, or a check box's own caption. The printout prints it beside the
// item's value.

#include <cstdint>

namespace dlu {

// 0 when no registered window labels the item.
uint32_t itemLabel(int item);

}  // namespace dlu
