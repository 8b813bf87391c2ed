#pragma once
// The 2-tone items: encode settings and timing from 5248, and three decode
// groups of 16 bytes from 5264. Decode items carry their group in the item
// code; their index is the code (0 = code 1, 1 = code 2).

#include "model/items.h"

namespace dlu {

class CRadioData;

constexpr int kTwoToneGroups = 3;
constexpr int kTwoToneOffCombination = 16;  // code 2 only

enum TwoToneItemCode : int {
    kItemFirstToneDuration = 6912,
    kItemSecondToneDuration = 6913,
    kItemSingleToneDuration = 6914,
    kItemGapTime = 6915,
    kItemFirstToneDelay = 6916,
    kItemTwoToneSideTone = 6917,
    kItemEncodeMode = 6918,
    kItemEncodeToneA = 6920,
    kItemEncodeToneB = 6921,
    kItemTwoToneAutoReset = 6922,
    kItemTwoToneClearToTranspond = 6926,
    kItemShortDecode = 6928,
    kItemTwoToneGroupTone = 6929,  // group g tone t (A..D): 6929 + 4g + t
};
// The decode grid items of group g: combination, transpond, LED, alert tone.
constexpr int combinationItem(int g) { return 6941 + 3 * g; }
constexpr int transpondItem(int g) { return 6942 + 3 * g; }
constexpr int alertItem(int g) { return 6943 + 3 * g; }
constexpr int ledItem(int g) { return 6957 + g; }
constexpr int groupToneItem(int g, int tone) { return kItemTwoToneGroupTone + 4 * g + tone; }

// The 2-tone window exists beside Sendral and MDC-1200, on radio types other than 2.
int twoToneOnly(const CRadioData& data);

}  // namespace dlu
