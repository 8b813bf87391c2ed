/*
 * Keeps the accessory connector's bytes consistent with one another. Small readers decode the
 * external devices mode, the accessory types and the flag bits straight from the image. The apply
 * functions write a change together with every port byte it implies, and they leave the
 * refusesEdits check to the setters that call them. The predicates tell the item layer which
 * controls may change. The select-wiring helpers sum weights over the select inputs that some port
 * carries, both for the usable row count and for the close check.
 */
#include "model/extended_function.h"

#include <algorithm>

#include "model/channels.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"

namespace dlu {

namespace {

// Port p's function byte sits at kPortFunctionOffset + p; p is not range-checked here, so callers
// keep it within 0..kPortCount-1.
int portFunction(const CRadioData& d, int p) {
    return d.readByte(kPortFunctionOffset + p);
}
void setPortFunction(CRadioData& d, int p, int f) {
    d.writeByte(kPortFunctionOffset + p, static_cast<uint8_t>(f));
}
// A preset always rewrites all eight function bytes and the whole direction byte, so nothing from
// the previous mode survives.
void setPorts(CRadioData& d, const int (&functions)[kPortCount], uint8_t directions) {
    for (int p = 0; p < kPortCount; ++p) setPortFunction(d, p, functions[p]);
    d.writeByte(kPortDirectionOffset, directions);
}
// The port that carries function f, or -1.
int portWith(const CRadioData& d, int f) {
    for (int p = 0; p < kPortCount; ++p)
        if (portFunction(d, p) == f) return p;
    return -1;
}
// The select inputs 2, 3, 4 and 5 wired to some port, summed with weights.
int selectWiring(const CRadioData& d, const int (&weights)[4]) {
    // Example: inputs 2 and 4 each on some port give weights[0] + weights[2], which is 1 + 4 = 5
    // with kSelectWeights.
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        if (portWith(d, 2 + i) >= 0) sum += weights[i];
    return sum;
}
// Powers of two make the sum name the wired set exactly; wiring that starts at input 2 with no gap
// gives 1, 3, 7 or 15.
constexpr int kSelectWeights[4] = {1, 2, 4, 8};
// The close check weighs input 5 with 9: all four inputs check 16 entries.
constexpr int kCloseWeights[4] = {1, 2, 4, 9};

}  // namespace

int externalDevicesMode(const CRadioData& d) {
    return d.readByte(kExternalDevicesOffset);
}
int accessoryType(const CRadioData& d, int row) {
    return d.readByte(kAccessoryOffset + 2 * row);
}
bool echoPtt(const CRadioData& d) {
    return (d.readByte(kExtendedFlagsOffset) >> 1) & 1;
}

void applyExternalDevices(CRadioData& d, int mode) {
    // An out-of-range mode is pinned, so -1 becomes 0 and 7 becomes 3.
    mode = std::clamp(mode, 0, 3);
    d.writeByte(kExternalDevicesOffset, static_cast<uint8_t>(mode));
    switch (mode) {
        case 0:
            setPorts(d, {255, 255, 255, 255, 255, 255, 255, 255}, 0x00);
            break;
        case 1:
            setPorts(d, {255, 14, 255, 255, 255, 255, 255, 255}, 0x01);
            break;
        case 2:
            // With row 1 at type 0 and echo PTT on, mode 2 takes the layout applyEchoPtt writes,
            // where 0xF9 makes ports 1 and 2 inputs; otherwise 0xFC makes ports 0 and 1 inputs.
            if (accessoryType(d, 1) == 0 && echoPtt(d))
                setPorts(d, {36, 255, 0, 40, 41, 42, 43, 44}, 0xF9);
            else
                setPorts(d, {255, 255, 37, 40, 41, 42, 43, 44}, 0xFC);
            break;
        default:
            // 0xFD leaves port 1 as the only input.
            setPorts(d, {255, 14, 37, 40, 41, 42, 43, 44}, 0xFD);
            break;
    }
}

void applyEchoPtt(CRadioData& d, bool on) {
    // The old direction byte is read before the rewrite below, because the last step decides from
    // it whether port 1 loses its function.
    const uint8_t before = d.readByte(kPortDirectionOffset);
    const uint8_t flags = d.readByte(kExtendedFlagsOffset);
    d.writeByte(kExtendedFlagsOffset, static_cast<uint8_t>(on ? flags | 0x02 : flags & ~0x02));
    setPortFunction(d, 0, on ? 36 : 255);
    setPortFunction(d, 2, on ? 0 : 37);
    d.writeByte(kPortDirectionOffset, on ? 0xF9 : 0xFC);
    // Both new bytes make port 1 an input, while each old byte listed has port 1 as an output. In
    // those cases port 1's function is set to Off.
    if (on ? (before == 0xFE || before == 0xFF) : before == 0xFB) setPortFunction(d, 1, 255);
}

void applyAccessoryType(CRadioData& d, int row, int type) {
    const int at = kAccessoryOffset + 2 * row;
    d.writeByte(at, static_cast<uint8_t>(type));
    uint8_t settings = d.readByte(at + 1);
    // Setting C (bits 0..3) becomes 2 for type 2 and 3 otherwise, and row 1 also gets setting B
    // (bits 4..5) 1 or 2. Example: row 1 with settings 0x45 set to type 2 gives 0x42, then 0x52.
    settings = static_cast<uint8_t>((settings & 0xF0) | (type == 2 ? 2 : 3));
    if (row == 1) settings = static_cast<uint8_t>((settings & ~0x30) | ((type == 2 ? 1 : 2) << 4));
    d.writeByte(at + 1, settings);
    if (row != 1) return;
    // Row 1's type decides which external devices can be attached.
    const int mode = externalDevicesMode(d);
    // The table is indexed [type][mode]. Changing row 1 to type 2 moves mode 0 to 1 and mode 2 to
    // 3. Type 1 reapplies mode 0 or 2, which rewrites the ports even when the mode is unchanged.
    static constexpr int kNext[3][4] = {
        {-1, 0, 2, 2},   // type 0; -1 keeps the mode
        {0, 0, 2, 2},    // type 1
        {1, -1, 3, -1},  // type 2
    };
    // A mode or type outside the table keeps the current mode.
    const int next = mode >= 0 && mode <= 3 && type >= 0 && type <= 2 ? kNext[type][mode] : -1;
    // The type byte is already written at this point, so mode 2's preset sees the new type when it
    // picks its layout.
    if (next >= 0) applyExternalDevices(d, next);
}

// Mode 0 locks ports 0 and 1 only while row 1 is type 1, and mode 1 always locks them. Mode 2
// opens port 1, and port 0 only while echo PTT is off, unless row 1 is type 1. Mode 3 locks every
// port.
bool portEditable(const CRadioData& d, int port) {
    const int type1 = accessoryType(d, 1);
    switch (externalDevicesMode(d)) {
        case 0: return port >= 2 || type1 != 1;
        case 1: return port >= 2;
        case 2:
            if (type1 == 1) return false;
            return port == 1 || (port == 0 && !echoPtt(d));
        default: return false;
    }
}

bool echoPttEnabled(const CRadioData& d) {
    return externalDevicesMode(d) == 2 && accessoryType(d, 1) == 0;
}

bool statusMemoryEnabled(const CRadioData& d) {
    for (int p = 0; p < kPortCount; ++p)
        if (portFunction(d, p) == 38 && ((d.readByte(kPortDirectionOffset) >> p) & 1)) return true;
    return false;
}

bool timedPowerOffEnabled(const CRadioData& d) {
    return d.readByte(kExtendedFlagsOffset) & 1;
}

bool accessoryCellEditable(const CRadioData& d, int row, int column) {
    if (column == 0) return true;
    if (accessoryType(d, row) == 0) return false;
    return !(row == 0 && (column == 1 || column == 2));
}

int selectRowsUsable(const CRadioData& d) {
    const int sum = selectWiring(d, kSelectWeights);
    // Wiring with a gap makes no row usable: inputs 2 and 4 sum to 5, which returns 0.
    return sum == 1 || sum == 3 || sum == 7 || sum == 15 ? sum : 0;
}

bool selectInputsWired(const CRadioData& d) {
    return selectWiring(d, kSelectWeights) != 0;
}

uint32_t selectTableProblem(const CRadioData& d) {
    const int sum = selectWiring(d, kCloseWeights);
    // With the close weights, all four inputs sum to 16 rather than 15, so the loop checks every
    // entry, while 1, 3 and 7 check that many. An entry with a zone but channel 0 makes the table
    // incomplete.
    if (sum == 0) return 0;
    bool complete = sum == 1 || sum == 3 || sum == 7 || sum == 16;
    for (int e = 0; complete && e < sum && e < kSelectTableEntries; ++e) {
        const int at = kSelectEntryOffset + 2 * e;
        if (d.readByte(at) != 0 && d.readByte(at + 1) == 0) complete = false;
    }
    if (complete) return 0;
    // Example: inputs 2 and 4 wired give 5, which is never complete, and selectRowsUsable returns
    // 0, so the result is 10008069. All four wired with an incomplete entry give 10008072.
    return selectRowsUsable(d) ? 10008072 : 10008069;
}

void correctExtendedFunction(CRadioData& d) {
    if (d.refusesEdits()) return;
    const int mode = externalDevicesMode(d);
    // Outside modes 2 and 3, getChannelItem is called for the scrambler code of each record in use
    // among the first 16, or fewer when channelCapacity is smaller. The returned value is not
    // kept.
    if (mode != 2 && mode != 3)
        for (int r = 0; r < std::min(16, d.channelCapacity()); ++r)
            if (recordInUse(d, r)) getChannelItem(d, kItemScramblerCode, r);
    if (d.signalingOption() != kSignalingMdc1200) return;
    // Row 1 at type 2 is cleared together with everything the mode depends on: row 1's type byte,
    // mode 0, all ports Off and all ports inputs.
    if (accessoryType(d, 1) == 2) {
        d.writeByte(kAccessoryOffset + 2, 0);
        d.writeByte(kExternalDevicesOffset, 0);
        for (int p = 0; p < kPortCount; ++p) setPortFunction(d, p, kPortOff);
        d.writeByte(kPortDirectionOffset, 0);
        return;
    }
    for (int p = 0; p < kPortCount; ++p) {
        const bool output = (d.readByte(kPortDirectionOffset) >> p) & 1;
        const int f = portFunction(d, p);
        // An input carrying 13 or an output carrying 38 is set to Off and the port is made an
        // input. The direction byte is re-read for each port because earlier ports may have
        // changed it.
        if ((!output && f == 13) || (output && f == 38)) {
            setPortFunction(d, p, kPortOff);
            d.writeByte(kPortDirectionOffset,
                        static_cast<uint8_t>(d.readByte(kPortDirectionOffset) & ~(1 << p)));
        }
    }
}

}  // namespace dlu
