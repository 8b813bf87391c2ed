#pragma once
// Reading a radio back after a write: the radio's memory is read into a
// scratch copy and compared with the bytes a write of the image sends. The
// regions a write leaves alone are not compared.

#include <cstdint>
#include <span>
#include <vector>

#include "link/radio_transfer.h"

namespace dlu {

// The addresses outside the write's skip regions at which `readBack`
// differs from `sent`, joined into ranges. Both hold the whole image; a
// shorter one differs from its end on.
std::vector<AddressRange> verifyDifferences(std::span<const uint8_t> sent,
                                            std::span<const uint8_t> readBack);

// The failure message for the ranges found (empty when there are none).
Message verifyFailedMessage(const std::vector<AddressRange>& differences);

struct VerifyOutcome {
    int result = kProcFailed;  // kProcSuccess: the radio holds what `data` would send
    std::vector<AddressRange> differences;
    Message message;  // why the read failed, or which bytes differ
};

// The outcome of a read-back that `reader` (a read of a copy of `data`) ran
// to its end with `result`.
VerifyOutcome verifyOutcome(const CRadioData& data, const CRadioTransfer& reader, int result);

// Reads the radio on `link` and compares its memory with what a write of
// `data` sends. The read uses the dialog's read procedure (identity and
// password steps included) on a copy, so `data` is never changed.
VerifyOutcome verifyRadio(CRadioLink& link, const CRadioData& data, TransferUi& ui);

}  // namespace dlu
