#pragma once
// The Sendral items: the radio's own fleet and ID, group IDs, timers, the
// fleet list, GPS and status messages. The fleet list items 4614 (fleet)
// and 4615 (ID) take the entry (0..7) as their index.

#include "model/items.h"

namespace dlu {

class CRadioData;

constexpr int kFleetListOffset = 5392;
constexpr int kFleetEntrySize = 4;
constexpr int kFleetListEntries = 8;
constexpr int kFleetMin = 100, kFleetMax = 349;
constexpr int kIdMin = 1000, kIdMax = 4999;

enum SendralItemCode : int {
    kItemOwnFleet = 4608,
    kItemOwnId = 4609,
    kItemFleetListFleet = 4614,
    kItemFleetListId = 4615,
    kItemGroupIdEnable = 4616,
    kItemGroupId1 = 4617,  // .. 4626 for group ID 10
    kItemPcProtocol = 4692,
    kItemBaseFleet = 4657,
    kItemBaseId = 4658,
    kItemGpsTimeMark = 4661,
    kItemPttIdGps = 4663,
    kItemGpsReportTiming = 4664,
    kItemGpsEmergency = 4665,
    kItemIgnitionOn = 4672,
    kItemIgnitionOff = 4673,
    kItemTargetFleet = 4674,
    kItemTargetId = 4675,
    kItemGpsStatus = 4693,
    kItemStatusBlockLow = 4694,
    kItemStatusBlockHigh = 4695,
};

// An entry is in use while its fleet byte is set (not 0xFF).
bool fleetEntryInUse(const CRadioData& data, int entry);

// The largest GPS time mark: one below the shorter of the two ignition
// times, each taken within 1..3600 first, so the bound is never below 0.
int gpsTimeMarkBound(const CRadioData& data);

// GPS reporting needs an external GPS device (extended function 7168 set to
// 1 or 3, byte 0x1D08).
bool gpsAvailable(const CRadioData& data);
// The emergency ID type (byte 0x1C11) sends the Sendral fleet and ID.
bool emergencySendsFleetId(const CRadioData& data);
// The accessory channel types (extended function 7175, bytes 0x1D30 and
// 0x1D32) of a 5-tone radio: A, either row is a data channel (1); B, row 1
// carries GPS (2).
bool accessoryDataChannel(const CRadioData& data);
bool accessoryGps(const CRadioData& data);

}  // namespace dlu
