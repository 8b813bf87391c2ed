#pragma once
// The accessory connector's rules: the external device presets, which port
// and accessory settings may change, the channel-select wiring and the
// corrections an image gets when its extended function window opens.
//
//   0x1D00..0x1D07  function of ports 1..8 (255 Off)
//   0x1D08          external devices mode 0..3
//   0x1D09          port directions, bit p: 1 output
//   0x1D0A          bit 0 ignition sense, bit 1 echo PTT, bit 2 status memory
//   0x1D0C, 0x1D0D  timed power-off hours, minutes
//   0x1D10..0x1D2F  channel-select table: 16 x (zone, channel)
//   0x1D30..0x1D33  accessory channels 1 and 2: type byte, settings byte
//                   (bit 6 setting A, bits 4..5 setting B, bits 0..3 setting C)

#include <cstdint>

#include "model/channels.h"

namespace dlu {

class CRadioData;

constexpr int kPortFunctionOffset = 0x1D00;
constexpr int kPortCount = 8;
constexpr int kPortDirectionOffset = 0x1D09;
constexpr int kExtendedFlagsOffset = 0x1D0A;
constexpr int kAccessoryOffset = 0x1D30;
constexpr int kSelectTableEntries = kSelectEntryCount;
constexpr int kPortOff = 255;

int externalDevicesMode(const CRadioData& data);
int accessoryType(const CRadioData& data, int row);
bool echoPtt(const CRadioData& data);

// Sets the ports to the preset of External devices `mode` (0..3) and stores
// the mode.
void applyExternalDevices(CRadioData& data, int mode);
// Echo PTT on or off, with the port functions it carries.
void applyEchoPtt(CRadioData& data, bool on);
// A changed accessory channel type: its settings follow, and row 1's type
// rewrites External devices.
void applyAccessoryType(CRadioData& data, int row, int type);

// Which controls may change now.
bool portEditable(const CRadioData& data, int port);
bool echoPttEnabled(const CRadioData& data);
bool statusMemoryEnabled(const CRadioData& data);
bool timedPowerOffEnabled(const CRadioData& data);
// Column 0 type, 1 setting A, 2 setting B, 3 setting C.
bool accessoryCellEditable(const CRadioData& data, int row, int column);
// The channel-select rows the wiring of inputs 2..5 allows (0, 1, 3, 7 or 15).
int selectRowsUsable(const CRadioData& data);
// Whether any port carries one of the select inputs 2..5.
bool selectInputsWired(const CRadioData& data);

// The close check: 0 when the window may close, else the message's text ID
// (10008072 with the stop icon, 10008069 with the warning icon).
uint32_t selectTableProblem(const CRadioData& data);

// Corrections the window makes when it opens (never a plain read): settings
// this signaling option cannot use, and scrambler codes whose slot is empty
// while no external device supplies the codes.
void correctExtendedFunction(CRadioData& data);

}  // namespace dlu
