#include "service/tuning_data.h"

#include <algorithm>

#include "link/link_errors.h"
#include "link/link_protocol.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "service/adjustment_items.h"

namespace dlu {

namespace {

constexpr uint32_t kTextReadDone = 10008011;
constexpr uint32_t kTextWriteDone = 10008012;

// Five rows for points 0..4 of one item, two bytes apart.
struct RowRun {
    uint32_t labelId;
    int points;  // 5, or 1 for a row of point 2 alone
    int offset;
    int item;
};
constexpr RowRun kRuns[] = {
    {10039012, 5, 32, 0},  {10039013, 5, 42, 1},  {10039014, 1, 0, 2},    {10039017, 5, 52, 3},
    {10039018, 5, 62, 4},  {10039019, 5, 72, 5},  {10039020, 5, 102, 6},  {10039021, 1, 2, 7},
    {10039022, 1, 8, 8},   {10039023, 1, 14, 9},  {10039024, 1, 20, 10},  {10039025, 5, 132, 11},
    {10014080, 5, 152, 13}, {10014082, 5, 172, 14}, {10014085, 5, 182, 15}, {10014088, 5, 202, 16},
    {10039030, 5, 212, 17}, {10039031, 5, 232, 18}, {10039032, 5, 242, 19}, {10039033, 5, 262, 20},
};

constexpr std::array<TuningGridRow, kTuningGridRows> buildRows() {
    std::array<TuningGridRow, kTuningGridRows> rows{};
    int r = 0;
    for (const RowRun& run : kRuns)
        for (int k = 0; k < run.points; ++k)
            rows[r++] = {run.labelId, run.points == 1 ? kPointAlone : k, run.offset + 2 * k,
                         run.item};
    return rows;
}
constexpr std::array<TuningGridRow, kTuningGridRows> kRows = buildRows();
static_assert(kRows[kTuningGridRows - 1].offset == 270);

std::string textUntilFF(std::span<const uint8_t> bytes) {
    std::string s;
    for (uint8_t b : bytes) {
        if (b == 0xFF) break;
        s.push_back(static_cast<char>(b));
    }
    return s;
}

// Program mode and an identity of a known model: the radio's signalling
// option is not the image's business here, so each option is tried.
bool enterAndIdentify(CRadioLink& link, const CRadioData* image, TuningTransfer& t,
                      Identity& id) {
    int code = 0;
    IdentAnswer answer{};
    if (!link.openPort(&code) || !link.enterProgramMode(&code) || !link.identify(answer, &code)) {
        t.code = code;
        return false;
    }
    std::copy_n(answer.begin(), id.size(), id.begin());
    bool accepted = false;
    for (int option : {0, 2, 3}) {
        Identity tried = id;
        tried[6] = static_cast<uint8_t>((tried[6] & 0xF0) | option);
        int result = 0;
        const CRadioData any;
        if (image ? image->acceptRadioIdentity(tried, 1, result)
                  : any.acceptRadioIdentity(tried, 0, result)) {
            accepted = true;
            break;
        }
    }
    if (!accepted) {
        t.code = kErrIdentity;
        return false;
    }
    if (t.confirmRadio && !t.confirmRadio(id)) return false;
    return true;
}

int fail(CRadioLink& link, TransferUi& ui, TuningTransfer& t) {
    LinkSession(link).finish();
    t.message.clear();
    if (t.code == 0) return kTuningStopped;
    composeLinkMessage(t.code, t.message, link);
    ui.progress(0, kTuningAreaSize, {});
    return kTuningFailed;
}

// One 16-byte block: request, the first reply byte, then 19 more after 0x57
// or 3 more for a block the radio does not keep (its data are then 0xFF).
bool readAreaBlock(CRadioLink& link, int address, uint8_t* data) {
    link.pause(50);
    link.discardReceived();
    const uint8_t request[4] = {proto::kReadRequest, static_cast<uint8_t>(address >> 8),
                                static_cast<uint8_t>(address & 0xFF), kTuningAreaBlock};
    uint8_t first = 0;
    if (!link.writeBytes(request, sizeof request) || !link.readBytes(&first, 1)) return false;
    if (first == proto::kMemoryFrame) {
        uint8_t rest[3 + kTuningAreaBlock];
        if (!link.readBytes(rest, sizeof rest)) return false;
        // A frame for another address would put the bytes in the wrong place.
        if (rest[0] != request[1] || rest[1] != request[2] || rest[2] != kTuningAreaBlock)
            return false;
        std::copy(rest + 3, rest + sizeof rest, data);
    } else {
        uint8_t rest[3];
        if (!link.readBytes(rest, sizeof rest)) return false;
        std::fill(data, data + kTuningAreaBlock, 0xFF);
    }
    link.discardReceived();
    if (!link.writeByte(proto::kAck)) return false;
    // The radio acknowledges the ACK. Waiting for that byte keeps the next
    // request's reply from being confused with it on a fast line; a radio
    // that does not send it costs one read time-out, not the transfer.
    uint8_t any = 0;
    link.readBytes(&any, 1);
    return true;
}

}  // namespace

const TuningGridRow& tuningGridRow(int row) {
    return kRows[static_cast<size_t>(std::clamp(row, 0, kTuningGridRows - 1))];
}

uint32_t tuningPointNameId(int point) {
    static constexpr uint32_t kNames[] = {10001026, 10015004, 10015005, 10015006, 10001025};
    return kNames[point == kPointAlone ? 2 : std::clamp(point, 0, 4)];
}

int tuningGridValue(std::span<const uint8_t, kTuningAreaSize> area, int row) {
    const int off = tuningGridRow(row).offset;
    return (area[off] | (area[off + 1] << 8)) + 1;
}

// The area holds whole 16-bit words and the radio takes any of them back:
// the adjustment items' slider maximum is no limit of the stored data.
int tuningGridMax(int /*row*/) {
    return 0xFFFF + 1;
}

bool setTuningGridValue(std::span<uint8_t, kTuningAreaSize> area, int row, int shown) {
    if (row < 0 || row >= kTuningGridRows || shown < 1 || shown > tuningGridMax(row)) return false;
    const int off = tuningGridRow(row).offset;
    const int raw = shown - 1;
    area[off] = static_cast<uint8_t>(raw);
    area[off + 1] = static_cast<uint8_t>(raw >> 8);
    return true;
}

std::string tuningSerialText(std::span<const uint8_t, 32> block) {
    const std::string whole = textUntilFF(block);
    const std::string from12 = textUntilFF(block.subspan(12));
    const std::string from16 = textUntilFF(block.subspan(16));
    // Parts that are empty are left out, so that no backslash stands doubled.
    std::string text;
    for (const std::string* part : {&whole, &from12, &from16}) {
        if (part->empty()) continue;
        if (!text.empty()) text += '\\';
        text += *part;
    }
    return text;
}

namespace {

// The serial block and the 17 blocks of the area, in program mode.
bool readSerialAndArea(CRadioLink& link, TransferUi& ui, TuningTransfer& t,
                       std::array<uint8_t, 32>& serial, TuningArea& area) {
    int code = 0;
    if (!link.readSerialBlock(serial, &code)) {
        t.code = code;
        return false;
    }
    for (int a = kTuningAreaAddress; a < kTuningAreaAddress + kTuningAreaSize;
         a += kTuningAreaBlock) {
        ui.processMessages();
        if (ui.cancelRequested()) return false;
        if (!readAreaBlock(link, a, area.data() + (a - kTuningAreaAddress))) {
            t.code = kErrInformation;
            return false;
        }
        ui.progress(a + kTuningAreaBlock - kTuningAreaAddress, kTuningAreaSize, {});
    }
    return true;
}

}  // namespace

int tuningValuesDiffering(const TuningArea& a, const TuningArea& b) {
    int n = 0;
    for (int row = 0; row < kTuningGridRows; ++row)
        n += tuningGridValue(a, row) != tuningGridValue(b, row);
    return n;
}

int tuningOtherBytesDiffering(const TuningArea& a, const TuningArea& b) {
    std::array<bool, kTuningAreaSize> inGrid{};
    for (int row = 0; row < kTuningGridRows; ++row)
        inGrid[static_cast<size_t>(tuningGridRow(row).offset)] =
            inGrid[static_cast<size_t>(tuningGridRow(row).offset) + 1] = true;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += !inGrid[i] && a[i] != b[i];
    return n;
}

Message tuningWriteQuestion(const Identity& radio, const std::array<uint8_t, 32>& serialBlock,
                            const TuningArea& radioArea, const TuningArea& written) {
    Message m;
    m.set(kOwnTuningWriteConfirm, kCaptionWarning, kMsgOkCancel | kMsgIconWarning | kMsgDefault2);
    m.x = modelTitleName(radio);
    if (const std::string serial = tuningSerialText(serialBlock); !serial.empty())
        m.x += " (" + serial + ")";
    m.y = std::to_string(tuningValuesDiffering(radioArea, written));
    if (const int other = tuningOtherBytesDiffering(radioArea, written))
        m.detail = fillPlaceholders(tx(kOwnTuningWriteOtherBytes), std::to_string(other), {});
    return m;
}

int readTuningArea(CRadioLink& link, const CRadioData* image, TransferUi& ui, TuningTransfer& t) {
    t.code = 0;
    Identity id{};
    if (!enterAndIdentify(link, image, t, id)) return fail(link, ui, t);
    VersionText version{};
    int code = 0;
    if (!link.readVersion(version, &code)) {
        // The version is not evaluated, but a radio that does not answer it
        // is not fit for the transfer.
        t.code = code;
        return fail(link, ui, t);
    }
    ui.progress(0, kTuningAreaSize, {});
    std::array<uint8_t, 32> serial{};
    TuningArea area{};
    if (!readSerialAndArea(link, ui, t, serial, area)) return fail(link, ui, t);
    LinkSession(link).finish();
    t.area = area;
    t.serialBlock = serial;
    t.message.set(kTextReadDone, 0, kMsgOk | kMsgIconInfo);
    return kTuningSuccess;
}

int writeTuningArea(CRadioLink& link, const CRadioData* image, TransferUi& ui, TuningTransfer& t) {
    t.code = 0;
    Identity id{};
    if (!enterAndIdentify(link, image, t, id)) return fail(link, ui, t);
    VersionText version{};
    if (!link.readVersion(version)) {
        Message ask;
        ask.set(kOwnTuningNoVersion, kCaptionWarning, kMsgOkCancel | kMsgIconWarning);
        if (ui.showMessage(ask) != kAnswerOk) return fail(link, ui, t);
    }
    if (t.confirmWrite) {
        // Alignment data are the radio's own: what it holds now is read
        // first, so that the question can say what the write changes.
        ui.progress(0, kTuningAreaSize, {});
        std::array<uint8_t, 32> serial{};
        TuningArea held{};
        if (!readSerialAndArea(link, ui, t, serial, held)) return fail(link, ui, t);
        if (!t.confirmWrite(id, serial, held)) return fail(link, ui, t);
    }
    ui.progress(0, kTuningAreaSize, {});
    for (int a = kTuningAreaAddress; a < kTuningAreaAddress + kTuningAreaSize;
         a += kTuningAreaBlock) {
        ui.processMessages();
        if (ui.cancelRequested()) return fail(link, ui, t);
        int code = 0;
        if (!link.writeMemory(static_cast<uint16_t>(a), kTuningAreaBlock,
                              t.area.data() + (a - kTuningAreaAddress), kTuningAreaBlock, &code)) {
            t.code = kErrInformation;
            return fail(link, ui, t);
        }
        ui.progress(a + kTuningAreaBlock - kTuningAreaAddress, kTuningAreaSize, {});
    }
    LinkSession(link).finish();
    t.message.set(kTextWriteDone, 0, kMsgOk | kMsgIconInfo);
    return kTuningSuccess;
}

}  // namespace dlu
