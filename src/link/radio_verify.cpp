/*
 * verifyRadio reads the radio into a scratch copy through the dialog's read procedure, and
 * verifyOutcome compares that read-back with the bytes appendImage gives for the image. Differing
 * addresses outside the write's skip regions are joined into ranges and named in an error message.
 * A read that did not succeed yields kProcFailed with the reader's message instead.
 */
#include "link/radio_verify.h"

#include <algorithm>

#include "model/own_texts.h"

namespace dlu {

namespace {
// True when the address lies inside any of the inclusive skip regions; for example, 0x1E50 falls
// in 0x1E00-0x1F1F.
bool skipped(int address) {
    return std::any_of(
        CRadioTransfer::kSkipRegions.begin(), CRadioTransfer::kSkipRegions.end(),
        [address](const auto& r) { return address >= r.from && address <= r.to; });
}
}  // namespace

std::vector<AddressRange> verifyDifferences(std::span<const uint8_t> sent,
                                            std::span<const uint8_t> readBack) {
    std::vector<AddressRange> ranges;
    for (int a = 0; a < kImageSize; ++a) {
        if (skipped(a)) continue;
        const bool haveBoth = static_cast<size_t>(a) < sent.size() &&
                              static_cast<size_t>(a) < readBack.size();
        if (haveBoth && sent[a] == readBack[a]) continue;
        // A difference right after the last range's end extends that range, so differing 0x0400,
        // 0x0401 and 0x0410 give 0x0400-0x0401 and 0x0410.
        if (!ranges.empty() && ranges.back().to == a - 1)
            ranges.back().to = a;
        else
            ranges.push_back({a, a});
    }
    return ranges;
}

Message verifyFailedMessage(const std::vector<AddressRange>& differences) {
    Message m;
    if (differences.empty()) return m;
    m.set(kOwnVerifyFailed, kCaptionError, kMsgOk | kMsgIconStop);
    m.x = rangeText(differences);
    return m;
}

VerifyOutcome verifyOutcome(const CRadioData& data, const CRadioTransfer& reader, int result) {
    VerifyOutcome out;
    out.result = result;
    if (result != kProcSuccess) {
        // Any result other than success, kProcStopped included, counts as a failed verify, and the
        // fallback message covers a reader that composed none.
        out.result = kProcFailed;
        out.message = reader.message;
        if (out.message.empty())
            out.message.set(kOwnVerifyNoReadBack, kCaptionError, kMsgOk | kMsgIconStop);
        return out;
    }
    std::vector<uint8_t> sent;
    data.appendImage(sent);
    // Blocks the radio would not give cannot count as verified.
    std::vector<uint8_t> readBack = reader.buffer();
    // The complement of a byte never equals it, so each byte of a block the radio answered without
    // data shows up as a difference.
    for (int address : reader.emptyBlocks())
        for (int a = address; a < address + kReadBlock && a < kImageSize; ++a)
            if (static_cast<size_t>(a) < readBack.size())
                readBack[a] = static_cast<uint8_t>(~sent[a]);
    out.differences = verifyDifferences(sent, readBack);
    if (!out.differences.empty()) {
        out.result = kProcFailed;
        out.message = verifyFailedMessage(out.differences);
    }
    return out;
}

VerifyOutcome verifyRadio(CRadioLink& link, const CRadioData& data, TransferUi& ui) {
    CRadioData scratch;
    scratch.copyImageFrom(data);
    CRadioTransfer reader(link, scratch, ui, kDirectionRead);
    int state = 0, code = 0;
    const int result = reader.readProcedure(state, code);
    return verifyOutcome(data, reader, result);
}

}  // namespace dlu
