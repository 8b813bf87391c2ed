#pragma once
// The key assignment items: the programmable keys (a function code each) and
// the key pad settings.

namespace dlu {

class CRadioData;

enum KeyItemCode : int {
    kItemKeyLeftUp = 802,
    kItemKeyLeftDown = 803,
    kItemKeyRightUp = 804,
    kItemKeyRightDown = 805,
    kItemKeyS = 806,
    kItemKeyA = 807,
    kItemKeyB = 808,
    kItemKeyC = 809,
    kItemKeyTriangle = 816,
    kItemKeyPadOperation = 817,
    kItemStarKey = 821,
    kItemHashKey = 822,
};

// An MDC-1200 radio cannot carry the functions 22, 23, 39 and 42 on a key;
// a key holding one gets its own replacement. This belongs to opening the
// key assignment window (it writes the image); reading a key never does it.
// Returns true when a byte changed.
bool correctKeysForSignaling(CRadioData& data);

}  // namespace dlu
