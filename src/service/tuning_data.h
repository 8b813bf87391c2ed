#pragma once
// The radio's tuning data area (memory 0x1E00..0x1F0F, 17 blocks of 16
// bytes), as the Tuning Data dialog shows it: 80 grid rows of 16-bit
// values, each shown as raw + 1, and the serial block's text. The read and
// write procedures move the area in program mode; the ".tun" file is the
// data file container (CFileInfo::readTuningData / writeTuningData).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "link/radio_link.h"
#include "link/transfer_ui.h"
#include "model/message.h"
#include "model/radio_data.h"

namespace dlu {

constexpr int kTuningAreaAddress = 0x1E00;
constexpr int kTuningAreaSize = 272;
constexpr int kTuningAreaBlock = 16;
constexpr int kTuningGridRows = 80;

using TuningArea = std::array<uint8_t, kTuningAreaSize>;

struct TuningGridRow {
    uint32_t labelId;
    int point;   // 0..4; kPointAlone: a one-point row named by point 2's name
    int offset;  // of the value's low byte in the area
    int item;    // the adjustment item the value belongs to
};
constexpr int kPointAlone = -1;

const TuningGridRow& tuningGridRow(int row);  // 0..79
// Text IDs of the row label's point name.
uint32_t tuningPointNameId(int point);

// The row's value as the grid shows it (raw + 1), and its allowed range.
int tuningGridValue(std::span<const uint8_t, kTuningAreaSize> area, int row);
int tuningGridMax(int row);  // 65536: any 16-bit word, shown + 1; the lowest is 1
// Stores a shown value n as n - 1. A value outside 1..tuningGridMax(row) is
// refused (false, the area unchanged), never wrapped.
bool setTuningGridValue(std::span<uint8_t, kTuningAreaSize> area, int row, int shown);

// The dialog's serial text: the block's whole text, its text from character
// 12 and from character 16 (0xFF ends each), joined by "\"; the empty ones
// are left out, so the text is empty when all three are.
std::string tuningSerialText(std::span<const uint8_t, 32> block);

// The procedures' results (as the Read/Write dialog's).
enum TuningResult : int { kTuningSuccess = 1, kTuningFailed = -1, kTuningStopped = -2 };

struct TuningTransfer {
    TuningArea area{};
    std::array<uint8_t, 32> serialBlock{};
    Message message;  // the failure's message; the success message on success
    int code = 0;     // the link error code of a failure
    // Asked after the identification with the radio's identity; false stops
    // the procedure (the caller's warning, e.g. a file of another model).
    std::function<bool(const Identity&)> confirmRadio;
    // A write asks this before the first frame, once it has read what the
    // radio holds: its identity, serial block and tuning data area. False
    // stops the write with nothing written.
    std::function<bool(const Identity&, const std::array<uint8_t, 32>&, const TuningArea&)>
        confirmWrite;
};

// How many of the 80 grid values differ between two areas, and how many
// bytes outside them.
int tuningValuesDiffering(const TuningArea& a, const TuningArea& b);
int tuningOtherBytesDiffering(const TuningArea& a, const TuningArea& b);
// The question before a write: which radio (model and serial text) and how
// many values change; OK/Cancel with Cancel as the default.
Message tuningWriteQuestion(const Identity& radio, const std::array<uint8_t, 32>& serialBlock,
                            const TuningArea& radioArea, const TuningArea& written);

// Reads the serial block and the 17 blocks. The area in `t` changes only
// when the whole read succeeded. The radio must suit `image` (any listed
// model when `image` is null).
int readTuningArea(CRadioLink& link, const CRadioData* image, TransferUi& ui, TuningTransfer& t);
// Writes `t.area` in 17 frames, 0x1E00 to 0x1F00.
int writeTuningArea(CRadioLink& link, const CRadioData* image, TransferUi& ui, TuningTransfer& t);

}  // namespace dlu
