/*
 * Serves tuning mode: test settings kept in test_, and adjustment points whose 16-bit values sit
 * little-endian in the 351-byte table_, with the volume in its last byte. tryTuningCommand handles
 * the fixed commands first and passes any other first byte to tryPointCommand, which treats it as
 * a point code. A code maps to an adjustment item through kItems; where two items share codes, the
 * bandwidth last set by 0x46, 0x47 or 0x4C chooses between them, so a bandwidth change moves the
 * same code to another table offset. Selecting a point makes 0x07 return every value of its item,
 * and the table goes out in three acknowledged parts.
 */
#include <algorithm>

#include "radiosim/radio_sim.h"
#include "radiosim/radio_sim_detail.h"

// Tuning mode: test and alignment commands on the 351-byte adjustment table.

namespace dlu::sim {

namespace {

// Sixteen test channels of 8 bytes each start here; 0x10 returns the one asked for.
constexpr int kTestChannelsAddress = 0x1C70;

// The radio's adjustment items: point codes and where each point's value sits
// in the 351-byte adjustment table. Items that share codes are told apart by
// the bandwidth in force (0x46 wide, 0x47 narrow, 0 whatever is set).
struct AdjustmentItem {
    // Only the first count entries of codes and offsets are used; codes[k] is stored at byte
    // offset offsets[k] of table_.
    int count;
    uint8_t codes[6];
    uint16_t offsets[6];
    int max;
    // max caps values set with 0x20 and sets the auto-adjust result; bandwidth 0 matches no
    // setting of bandwidth_, which the shown commands keep at 0x46, 0x47 or 0x4C, so such an item
    // is reached only as the fallback.
    int bandwidth;
};
// Shared codes resolve by bandwidth: 0x92 at narrow (0x47) is the item at offset 230, at wide
// (0x46) the one at 206.
constexpr AdjustmentItem kItems[] = {
    {6, {0xD8, 0xD9, 0xDC, 0xDA, 0xDD, 0xDB}, {62, 64, 66, 68, 70, 72}, 1023, 0x47},
    {6, {0xE8, 0xE9, 0xEC, 0xEA, 0xED, 0xEB}, {74, 76, 78, 80, 82, 84}, 1023, 0x47},
    {1, {0x20}, {0}, 1023, 0x47},
    {6, {0x12, 0x30, 0x33, 0x31, 0x34, 0x32}, {86, 88, 90, 92, 94, 96}, 1023, 0},
    {6, {0x14, 0x60, 0x63, 0x61, 0x64, 0x62}, {98, 100, 102, 104, 106, 108}, 1023, 0x47},
    {6, {0x18, 0x65, 0x68, 0x66, 0x69, 0x67}, {110, 112, 114, 116, 118, 120}, 69, 0x46},
    {6, {0x17, 0x24, 0x27, 0x25, 0x28, 0x26}, {146, 148, 150, 152, 154, 156}, 4095, 0x46},
    {1, {0x1A}, {4}, 4095, 0x46},
    {1, {0x19}, {16}, 4095, 0x46},
    {1, {0x1D}, {28}, 4095, 0x46},
    {1, {0x3A}, {40}, 4095, 0x46},
    {6, {0x1F, 0x35, 0x38, 0x36, 0x39, 0x37}, {182, 184, 186, 188, 190, 192}, 1023, 0},
    {6, {0x92, 0x93, 0x9A, 0x94, 0x9B, 0x95}, {206, 208, 210, 212, 214, 216}, 1023, 0x46},
    {6, {0x92, 0x93, 0x9A, 0x94, 0x9B, 0x95}, {230, 232, 234, 236, 238, 240}, 1023, 0x47},
    {6, {0x96, 0x97, 0x9C, 0x98, 0x9D, 0x99}, {242, 244, 246, 248, 250, 252}, 1023, 0x46},
    {6, {0x96, 0x97, 0x9C, 0x98, 0x9D, 0x99}, {266, 268, 270, 272, 274, 276}, 1023, 0x47},
    {6, {0xAB, 0xAC, 0xA7, 0xAD, 0xA8, 0xAE}, {278, 280, 282, 284, 286, 288}, 1023, 0x46},
    {6, {0xAB, 0xAC, 0xA7, 0xAD, 0xA8, 0xAE}, {302, 304, 306, 308, 310, 312}, 1023, 0x47},
    {6, {0xAF, 0xB0, 0xA9, 0xB1, 0xAA, 0xB2}, {314, 316, 318, 320, 322, 324}, 1023, 0x46},
    {6, {0xAF, 0xB0, 0xA9, 0xB1, 0xAA, 0xB2}, {338, 340, 342, 344, 346, 348}, 1023, 0x47},
};
constexpr uint8_t kMeasureCode = 0xD8;  // 0xD8 0x54 ... is the measurement, not point 0xD8
// The ten values the measurement reads and writes: the offsets of the first two items without the
// first offset of each.
constexpr int kMeasureOffsets[] = {64, 66, 68, 70, 72, 76, 78, 80, 82, 84};
// The volume is one byte, the table's last, kept from 0 to 31; the 16-bit accessors cannot reach
// it.
constexpr int kVolumeOffset = 350;

}  // namespace

void CRadioSim::resetAdjustmentTable() {
    // Plausible factory alignment: mid-scale values, the 69-step item lower.
    for (int off = 0; off + 1 < kVolumeOffset; off += 2) setTableValue(off, 480 + (off % 64));
    // The item with max 69 (code 0x18) is set to 40.
    for (int off = 110; off <= 120; off += 2) setTableValue(off, 40);
    table_[kVolumeOffset] = 16;
}

uint16_t CRadioSim::tableValue(int offset) const {
    // Offsets outside the table read as 0, so pointOffset's -1 gives 0, and so does 350, whose
    // high byte would lie past the end; values are low byte first.
    if (offset < 0 || offset + 1 >= static_cast<int>(table_.size())) return 0;
    return static_cast<uint16_t>(table_[offset] | (table_[offset + 1] << 8));
}

void CRadioSim::setTableValue(int offset, uint16_t value) {
    // Writes out of range are ignored the same way.
    if (offset < 0 || offset + 1 >= static_cast<int>(table_.size())) return;
    table_[offset] = static_cast<uint8_t>(value);
    table_[offset + 1] = static_cast<uint8_t>(value >> 8);
}

int CRadioSim::itemOfPoint(uint8_t code) const {
    // Returns the first item holding the code whose bandwidth equals bandwidth_, else the first
    // item holding it at all, else -1; 0x92 at 0x4C matches neither bandwidth and falls back to
    // the wide item.
    int first = -1;
    for (int i = 0; i < static_cast<int>(std::size(kItems)); ++i) {
        const AdjustmentItem& it = kItems[i];
        if (std::find(it.codes, it.codes + it.count, code) == it.codes + it.count) continue;
        if (it.bandwidth == bandwidth_) return i;
        if (first < 0) first = i;
    }
    return first;
}

int CRadioSim::pointOffset(uint8_t code) const {
    // The item is resolved by the same bandwidth rule as in itemOfPoint, so offset and item always
    // agree.
    int item = itemOfPoint(code);
    if (item < 0) return -1;
    const AdjustmentItem& it = kItems[item];
    for (int k = 0; k < it.count; ++k)
        if (it.codes[k] == code) return it.offsets[k];
    return -1;
}

void CRadioSim::sendAdjustmentPart(int part, bool leadingAck) {
    // Part 1 is bytes 0 to 109, part 2 110 to 229 and part 3 230 to 350, that is 110, 120 and 121
    // bytes; part must be 1 to 3.
    static constexpr int kStart[] = {0, 110, 230, 351};
    std::vector<uint8_t> bytes;
    if (leadingAck) bytes.push_back(kAck);
    bytes.insert(bytes.end(), table_.begin() + kStart[part - 1], table_.begin() + kStart[part]);
    send(std::move(bytes));
    // The program's ACK after parts 1 and 2 brings the next part through afterAck_; after part 3
    // it is a plain ACK.
    expectAck(part == 1 ? AfterAck::tablePart2 : part == 2 ? AfterAck::tablePart3 : AfterAck::ack);
}

bool CRadioSim::tryTuningCommand() {
    bool unknown = false;
    if (tryCommonCommand(unknown)) return true;
    if (!unknown) return false;
    const auto& p = pending_;
    // Accepts only kOn or kOff as the second byte, logging and answering ACK; any other byte gets
    // NAK and the caller changes nothing.
    auto onOff = [&](const char* what) {
        if (p[1] != proto::kOn && p[1] != proto::kOff) {
            note(std::string(what) + " with " + hex(p[1]) + ": refused");
            reply(kNak);
            return false;
        }
        note(std::string(what) + (p[1] == proto::kOn ? " on" : " off"));
        reply(kAck);
        return true;
    };
    switch (p[0]) {
        case 0x05:
            note("adjustment table request");
            // Only part 1 goes out now; parts 2 and 3 follow the program's acknowledgements.
            sendAdjustmentPart(1, false);
            return true;
        case 0x07: {
            std::vector<uint8_t> values;
            // Each value of the selected item goes out low byte first, in the item's code order;
            // with none selected a single zero value is sent.
            if (selectedItem_ >= 0) {
                const AdjustmentItem& it = kItems[selectedItem_];
                for (int k = 0; k < it.count; ++k) {
                    uint16_t v = tableValue(it.offsets[k]);
                    values.push_back(static_cast<uint8_t>(v));
                    values.push_back(static_cast<uint8_t>(v >> 8));
                }
            } else {
                values = {0, 0};
            }
            note("point values request: " + std::to_string(values.size() / 2) + " values");
            send(std::move(values));
            expectAck();
            return true;
        }
        case 0x08:
            if (p.size() < 2) return false;
            // The transmitter state changes only when the byte was accepted.
            if (onOff("transmit")) transmitting_ = p[1] == proto::kOn;
            return true;
        case 0x6D:
            if (p.size() < 2) return false;
            if (onOff("test tone")) test_.testTone = p[1] == proto::kOn;
            return true;
        case 0xA2:
            if (p.size() < 2) return false;
            if (onOff("compander")) test_.compander = p[1] == proto::kOn;
            return true;
        case 0x75:
            if (p.size() < 2) return false;
            // 0x0D low power, 0x0E high power.
            if (p[1] == proto::kOn || p[1] == proto::kOff) {
                // kOff stores 1 and kOn stores 0, so the state shows high power after kOff.
                test_.power = p[1] == proto::kOff ? 1 : 0;
                note(std::string("transmit power ") + (test_.power ? "high" : "low"));
                reply(kAck);
            } else {
                // Here the byte is neither kOn nor kOff, so onOff serves only to log the refusal
                // and answer NAK.
                onOff("transmit power");
            }
            return true;
        case 0x0C:
        case 0x11:
            if (p.size() < 2) return false;
            (p[0] == 0x0C ? test_.squelch : test_.signalling) = p[1];
            note(std::string(p[0] == 0x0C ? "squelch level " : "test signalling ") +
                 std::to_string(p[1]));
            reply(kAck);
            return true;
        case 0x10: {
            if (p.size() < 2) return false;
            // Channels 1 to 16 are the 16 pairs from 0x1C70.
            const int at = kTestChannelsAddress + 8 * ((p[1] + 15) % 16);
            test_.channel = p[1];
            note("test channel " + std::to_string(p[1]));
            send(std::vector<uint8_t>(memory_.begin() + at, memory_.begin() + at + 8));
            expectAck();
            return true;
        }
        case 0x21:
            if (p.size() < 2) return false;
            if (p[1] == 0x20) {
                if (p.size() < 3) return false;
                // 0x20 sets the level from the third byte, capped at 31; 0x0A steps it up to at
                // most 31 and 0x0B down to no less than 0.
                table_[kVolumeOffset] = std::min<uint8_t>(p[2], 31);
            } else if (p[1] == 0x0A) {
                table_[kVolumeOffset] = std::min<uint8_t>(table_[kVolumeOffset] + 1, 31);
            } else if (p[1] == 0x0B) {
                if (table_[kVolumeOffset] > 0) --table_[kVolumeOffset];
            } else {
                note("volume command " + hex(p[1]) + ": refused");
                reply(kNak);
                return true;
            }
            // The level lives in table_; test_ mirrors it after every accepted change.
            test_.volume = table_[kVolumeOffset];
            note("volume level " + std::to_string(table_[kVolumeOffset]));
            reply(kAck);
            return true;
        case 0x46:
        case 0x47:
        case 0x4C:
            // From now on the bandwidth decides which of two items sharing a code the point
            // commands reach.
            bandwidth_ = p[0];
            note(std::string("bandwidth ") + (p[0] == 0x46   ? "wide"
                                              : p[0] == 0x47 ? "narrow"
                                                             : "0x4C"));
            reply(kAck);
            return true;
        case 0x85:
        case 0x86:
            // 0x86 stores 1 and 0x85 stores 0.
            test_.mskRate = p[0] == 0x86 ? 1 : 0;
            note(std::string("MSK baud rate ") + (p[0] == 0x86 ? "1" : "0"));
            reply(kAck);
            return true;
        default:
            break;
    }
    // A code found in no item is consumed with a log line and no reply, while false from
    // tryPointCommand means the command is still incomplete.
    bool unknownPoint = false;
    bool done = tryPointCommand(unknownPoint);
    if (unknownPoint) {
        note("unknown tuning-mode command " + hex(p[0]) + ": ignored");
        return true;
    }
    return done;
}

// Point code, then what to do with the point.
bool CRadioSim::tryPointCommand(bool& unknown) {
    const auto& p = pending_;
    const uint8_t code = p[0];
    // The point's item comes from its code under the current bandwidth; a code found nowhere is
    // reported through unknown before the length is checked.
    const int item = itemOfPoint(code);
    unknown = item < 0;
    if (unknown) return false;
    if (p.size() < 2) return false;
    const int offset = pointOffset(code);
    const std::string point = "point " + hex(code);
    switch (p[1]) {
        case proto::kOn:
            // The selection decides what 0x07 returns.
            selectedItem_ = item;
            selectedCode_ = code;
            note("select " + point);
            reply(kAck);
            return true;
        case proto::kOff:
            // Releasing clears the selection only when this code is the selected one; releasing
            // another point leaves it.
            if (selectedCode_ == code) selectedItem_ = -1;
            note("release " + point);
            reply(kAck);
            return true;
        case 0x0A: {
            // Reads the point's table slot without changing it.
            uint16_t v = tableValue(offset);
            note("live value of " + point + ": " + std::to_string(v));
            send({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
            expectAck();
            return true;
        }
        case 0x20: {
            if (p.size() < 4) return false;
            uint16_t v = static_cast<uint16_t>(p[2] | (p[3] << 8));
            // The value is capped at the item's max: setting point 0x18 to 100 stores 69.
            v = std::min<uint16_t>(v, static_cast<uint16_t>(kItems[item].max));
            setTableValue(offset, v);
            note("set " + point + " to " + std::to_string(v));
            reply(kAck);
            return true;
        }
        case 0x54:
            break;
        default:
            note(point + " with " + hex(p[1]) + ": refused");
            reply(kNak);
            return true;
    }
    // After 0x54 the third byte chooses the action, and code 0xD8 then means the measurement
    // rather than its own point.
    if (p.size() < 3) return false;
    const bool measure = code == kMeasureCode;
    switch (p[2]) {
        case proto::kOn:
            if (measure) {
                std::vector<uint8_t> r;
                // The ten measured values go out low byte first, then ACK: 21 bytes after 1000 ms.
                for (int off : kMeasureOffsets) {
                    uint16_t v = tableValue(off);
                    r.push_back(static_cast<uint8_t>(v));
                    r.push_back(static_cast<uint8_t>(v >> 8));
                }
                r.push_back(kAck);
                note("auto-measure");
                send(std::move(r), 1000);
            } else {
                // The result is half the item's max plus the code's low four bits: point 0x24,
                // with max 4095, gives 2047 + 4 = 2051. It is only sent; the table changes only
                // through 0x1C.
                adjustmentResult_ = static_cast<uint16_t>(kItems[item].max / 2 + (code & 0x0F));
                note("auto-adjust " + point + ": " + std::to_string(adjustmentResult_));
                send({static_cast<uint8_t>(adjustmentResult_),
                      static_cast<uint8_t>(adjustmentResult_ >> 8), kAck},
                     1000);
            }
            return true;
        case 0x1C:
            if (measure) {
                // Code, 0x54, 0x1C and ten two-byte values make 23 bytes.
                if (p.size() < 23) return false;
                for (int k = 0; k < 10; ++k)
                    setTableValue(kMeasureOffsets[k],
                                  static_cast<uint16_t>(p[3 + 2 * k] | (p[4 + 2 * k] << 8)));
                note("write measurement");
            } else {
                // Code, 0x54, 0x1C and one two-byte value, stored at the point's offset.
                if (p.size() < 5) return false;
                setTableValue(offset, static_cast<uint16_t>(p[3] | (p[4] << 8)));
                note("store adjustment result of " + point);
            }
            reply(kAck);
            return true;
        case proto::kOff:
            note(measure ? "cancel measurement" : "cancel adjustment of " + point);
            reply(kAck);
            return true;
        default:
            note(point + " adjustment with " + hex(p[2]) + ": refused");
            reply(kNak);
            return true;
    }
}
std::string CRadioSim::stateText() const {
    const TestState& t = test_;
    std::string s;
    auto line = [&s](const std::string& key, const std::string& value) {
        s += key + " " + value + "\n";
    };
    // Negative values print as "unset", the defaults of squelch, power, compander and MSK rate.
    auto setting = [](int v) { return v < 0 ? std::string("unset") : std::to_string(v); };
    line("transmit", transmitting_ ? "on" : "off");
    line("ends-while-keyed", std::to_string(endsWhileKeyed_));
    line("test-channel", std::to_string(t.channel));
    line("test-signalling", std::to_string(t.signalling));
    line("squelch", setting(t.squelch));
    line("power", setting(t.power));
    line("compander", setting(t.compander));
    line("msk-rate", setting(t.mskRate));
    line("test-tone", t.testTone ? "on" : "off");
    line("bandwidth", hex(bandwidth_));
    line("selected-point", selectedItem_ >= 0 ? hex(selectedCode_) : "none");
    std::string table;
    // Dropping hex's "0x" prefix turns the 351 table bytes into one run of 702 hex digits.
    for (uint8_t b : table_) table += hex(b).substr(2);
    line("adjustment-table", table);
    return s;
}

}  // namespace dlu::sim
