#pragma once
// The DTMF items: timing, the radio's own codes, the call alerts and the
// nine code memories (item 5396, index 0..8).

#include "model/items.h"

namespace dlu {

enum DtmfItemCode : int {
    kItemDtmfIdCode = 5382,
    kItemDtmfGroupCode = 5383,
    kItemDtmfTranspond = 5392,
    kItemDtmfClearToTranspond = 5393,
    kItemDtmfStunCode = 5394,
    kItemDtmfStunResponse = 5395,
    kItemDtmfCodeMemory = 5396,
    kItemDtmfGroupAlert = 5397,
    kItemDtmfGroupLed = 5414,
};

// Nine entries of 16 bytes from 5040. The tenth 16 bytes at 5184 are the
// beginning-of-transmit ID of the optional features, not a code memory.
constexpr int kDtmfMemoryOffset = 5040;
constexpr int kDtmfMemorySize = 16;
constexpr int kDtmfMemories = 9;

}  // namespace dlu
