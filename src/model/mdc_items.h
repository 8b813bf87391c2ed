#pragma once
// The MDC-1200 items. The PC interface protocol is the Sendral row 4692:
// both windows edit the one byte at 5326.

#include <string>

#include "model/items.h"

namespace dlu {

enum MdcItemCode : int {
    kItemMdcOwnId = 6656,
    kItemMdcAckDelay = 6661,
    kItemMdcMaxAckDelay = 6662,
    kItemMdcPcProtocol = 6663,  // the window's code for row 4692
};

// An ACK time as the window holds it: the decimal separator and exactly two
// decimals, missing digits filled with 0 and further digits cut ("1" gives
// "1.00", "0.5" gives "0.50").
std::string twoDecimals(const std::string& text);

}  // namespace dlu
