// The programmable keys: one byte each holding the key's function code
// (0 to 44). Which functions a key's list offers comes with the key
// assignment window; the value itself is plain.
//
//   802 Left Up 0x1377     803 Left Down 0x1378   804 Right Up 0x1375
//   805 Right Down 0x1376  806 S 0x1370           807 A 0x1371
//   808 <B 0x1372          809 C> 0x1373          816 Triangle 0x1374
#include "model/item_index.h"

namespace dlu {

namespace {

constexpr int kLastFunction = 44;

constexpr ItemDef key(int code, uint16_t offset) {
    return {.code = code, .field = {offset, Store::Byte}, .min = 0, .max = kLastFunction};
}

constexpr ItemDef kRows[] = {
    key(802, 0x1377), key(803, 0x1378), key(804, 0x1375), key(805, 0x1376), key(806, 0x1370),
    key(807, 0x1371), key(808, 0x1372), key(809, 0x1373), key(816, 0x1374),
};

}  // namespace

const std::span<const ItemDef> kKeyItems = kRows;

}  // namespace dlu
