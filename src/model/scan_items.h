#pragma once
// The scan information items and the vote level rules.

namespace dlu {

class CRadioData;

enum ScanItemCode : int {
    kItemPriority = 1024,
    kItemLookBackA = 1026,
    kItemLookBackB = 1027,
    kItemRevertChannel = 1028,
    kItemPriorityZone = 1031,
    kItemScanTypeSetting = 1033,
    kItemQuickVoteLevel = 1039,
    kItemStandardVoteLevel = 1040,
    kItemPriorityChannel = 1042,
};

// Vote levels are 80..120 (shown "-80" .. "-120"), 0 is Off. The level
// spins step by 5 through the cycle 80, 85, ..., 120, Off, 80 going up and
// 120, ..., 80, Off, 120 going down; `lowest` is the first level of the
// cycle (the standard level starts above the quick one).
int stepVoteLevel(int level, bool up, int lowest = 80);
// The lowest standard level the quick level `quick` allows for `entered`.
int standardVoteFloor(int quick, int entered);

}  // namespace dlu
