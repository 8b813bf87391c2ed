// The optional features: the plain rows of the radio-wide settings (a byte
// or a word each, a range, "Off" for a stored 0 where the radio has it), and
// the status indicator matrix: which of the three indicators (A blue LED,
// B left dot, C right dot) shows a function. Each indicator cell is one bit;
// a write changes only that bit.
//
//   0x1340 / 0x1342 / 0x1344  first bytes of columns A / B / C
//   0x1341 / 0x1343 / 0x1345  second bytes of columns A / B / C
//
//   625, 626, 627  Public Address     bit 6 of the first bytes
//   641, 642, 643  External Speaker   bit 2 of the second bytes
#include "model/item_index.h"

namespace dlu {

namespace {

constexpr uint32_t kTextOffFeature = 10001014;
constexpr Choice kMicSense[] = {{0, 10010006}, {1, 10001025}};
constexpr Choice kVoiceAnnouncement[] = {{0, 10001014}, {1, 10014003}, {2, 10010050}};
constexpr Choice kBrightness[] = {{1, 10001026}, {2, 10001025}};
constexpr Choice kHornAlertMode[] = {{0, 10001070}, {1, 10001071}, {2, 10001072}};
constexpr Choice kMinimumVolumeType[] = {{0, 10001073}, {1, 10001074}};

constexpr FieldSpec byteAt(uint16_t offset) { return {offset, Store::Byte, 0, 8}; }
constexpr FieldSpec wordAt(uint16_t offset) { return {offset, Store::Word16, 0, 16}; }

constexpr ItemDef indicator(int code, uint16_t offset, uint8_t bit) {
    return {.code = code, .field = {offset, Store::Bits, bit, 1}, .show = Show::OnOff};
}

// clang-format off
constexpr ItemDef kRows[] = {
    // code  field                               range              display
    {.code = 513, .field = byteAt(0x1306), .min = 0, .max = 10, .zeroText = kTextOffFeature},   // TOT pre-alert [s]
    {.code = 533, .field = byteAt(0x1307), .min = 0, .max = 60, .zeroText = kTextOffFeature},   // TOT rekey time [s]
    {.code = 534, .field = byteAt(0x1308), .min = 0, .max = 15, .zeroText = kTextOffFeature},   // TOT reset time [s]
    {.code = 514, .field = byteAt(0x1309), .min = 0, .max = 9},                                 // squelch level
    {.code = 515, .field = byteAt(0x132C), .show = Show::Choices, .choices = kMicSense},          // mic sense
    {.code = 516, .field = byteAt(0x1316), .show = Show::Choices, .choices = kVoiceAnnouncement}, // voice announcement
    {.code = 545, .field = {0x1326, Store::Chars, 0, 6}, .show = Show::Chars},                  // transceiver password
    {.code = 528, .field = wordAt(0x132D), .min = 10, .max = 6000, .scale = 10, .zeroText = kTextOffFeature},  // mute hold [ms]
    {.code = 536, .field = byteAt(0x1311), .min = 1, .max = 255},                               // PTT ID pause time [s]
    {.code = 546, .field = wordAt(0x130E), .min = 0, .max = 300, .zeroText = kTextOffFeature},  // mode reset timer
    {.code = 548, .field = byteAt(0x1313), .show = Show::Choices, .choices = kBrightness},        // display brightness
    {.code = 549, .field = byteAt(0x1334), .show = Show::OnOff},                                // PTT release tone
    {.code = 550, .field = byteAt(0x1315), .show = Show::OnOff},                                // data TX with QT/DQT
    {.code = 551, .field = byteAt(0x1304), .show = Show::OnOff},                                // off-hook decode
    {.code = 520, .field = byteAt(0x1330), .show = Show::OnOff},                                // scrambler status memory
    {.code = 553, .field = byteAt(0x1336), .show = Show::OnOff},                                // off-hook horn alert
    {.code = 561, .field = byteAt(0x1337), .show = Show::Choices, .choices = kHornAlertMode},     // horn alert mode
    {.code = 562, .field = byteAt(0x1303), .min = 0, .max = 31},                                // minimum volume
    {.code = 563, .field = byteAt(0x1314), .show = Show::Choices, .choices = kMinimumVolumeType}, // minimum volume type
    {.code = 565, .field = wordAt(0x1317), .min = 0, .max = 6000},                              // proceed tone delay [ms]
    indicator(625, 0x1340, 6), indicator(626, 0x1342, 6), indicator(627, 0x1344, 6),
    indicator(641, 0x1341, 2), indicator(642, 0x1343, 2), indicator(643, 0x1345, 2),
};
// clang-format on

}  // namespace

const std::span<const ItemDef> kOptionalFeatureItems = kRows;

}  // namespace dlu
