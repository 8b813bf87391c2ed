#pragma once
// The 5-tone items: the sixteen system records, the encode and decode code
// tables with their timing, and the maker tone frequencies. A system item's
// index is the system (0..15); a code item's index is the code (0-based).

#include <array>
#include <string>

#include "model/items.h"
#include "model/text_source.h"

namespace dlu {

class CRadioData;

constexpr int kFiveToneSystems = 16;
constexpr int kSystemRecordOffset = 5472;
constexpr int kSystemRecordSize = 16;
constexpr int kEncodeCodes = 32;
constexpr int kDecodeCodes = 8;
constexpr int kFrameLength = 8;
constexpr int kMakerTones = 15;

enum FiveToneItemCode : int {
    // System parameters.
    kItemCurrentSystem = 6198,
    kItemFiveToneStandard = 6199,
    kItemTonePeriod = 6200,
    kItemReceiveGap = 6201,
    kItemMonitorFunction = 6202,
    kItemGroupTone = 6203,
    kItemRepeatTone = 6204,
    kItemScanConfiguration = 6205,
    kItemMuteMonitorTone = 6206,
    kItemMinimumMutePeriod = 6207,
    kItemPttPressCode = 6208,
    kItemPttPressMonitor = 6209,
    kItemPttReleaseCode = 6210,
    kItemKeyEncodeCode = 6212,
    kItemKeyMode = 6213,
    kItemAutoClose = 6214,     // .. 6221, decode codes 1..8
    kItemReceiveGroup = 6222,  // .. 6229
    kItemDecodeEnabled = 6230, // .. 6237
    kItemPressMonitorOff = 6238,
    kItemReleaseMonitorOff = 6258,
    kItemEncodePause = 6146,
    // Encode.
    kItemDelay1 = 6150,
    kItemEndDelay = 6151,
    kItemFirstDigitLength = 6152,
    kItemEncodeSideTone = 6153,
    kItemDelay2 = 6171,
    kItemDelay3 = 6172,
    kItemDelay2Tone = 6173,
    kItemDelay3Tone = 6174,
    kItemEncodeFrame1 = 6184,  // 6185, 6186
    kItemFlag1 = 6187,         // 6188, 6189
    kItemFlag4 = 6259,
    kItemTranspondDelay = 6249,
    // Decode.
    kItemAutoResetTimer = 6175,
    kItemAutoResetLed = 6176,
    kItemAutoResetAlert = 6177,
    kItemAutoResetMonitor = 6178,
    kItemNextDecodeWait = 6179,
    kItemClearToTranspond = 6182,
    kItemDecodeFrame1 = 6190,  // 6191, 6192
    kItemAlertIndividual = 6193,
    kItemAlertGroup = 6194,
    kItemDecodeMonitor = 6195,
    kItemDecodeLed = 6196,
    kItemDecodeTranspond = 6197,
    kItemDecodeEmergency = 6245,
    kItemDecodeRemote = 6246,
    kItemHornAlert = 6247,
    kItemLedIndividual = 6260,
    kItemLedGroup = 6261,
    // Maker tone frequencies, digits 0..9 and A..E.
    kItemMakerTone = 6156,  // .. 6170
};

// The encode code a setting sends: "Off", then "Code 1" .. "Code 32".
inline constexpr std::array<Choice, kEncodeCodes + 1> kEncodeCodeChoices = [] {
    std::array<Choice, kEncodeCodes + 1> list{};
    list[0] = {0, kTextOff};
    for (int code = 1; code <= kEncodeCodes; ++code)
        list[code] = {code, static_cast<uint32_t>(10028080 + code)};
    return list;
}();

// The key rows of the key encode table: (system, row 0..4) as one index.
constexpr int kKeyRows = 5;
constexpr int keyRowIndex(int system, int row) { return system * kKeyRows + row; }

// The releasing-PTT code that is no encode code of the table.
constexpr int kReleaseCodeSpecial = 48;

// Twice the longest tone period of systems 0..14, which the radio takes as
// delay 2, delay 3 and the end delay (5731, 5733, 5735).
int derivedEncodeDelay(const CRadioData& data);
void rewriteDerivedDelays(CRadioData& data);

// A delay tone's text (the letters and "Off") read back to its digit; -1
// for any other text.
int delayToneFromText(const std::string& text);

// The 5-tone windows exist on 5-tone radios (signaling option 3) only.
int fiveToneOnly(const CRadioData& data);

}  // namespace dlu
