/*
 * Runs a read or write of the radio image as a step machine: readProcedure and writeProcedure
 * reset the run with begin and call advance until it returns anything but kProcRunning. advance
 * checks for a cancel, then hands one step to stepRead or stepWrite, which set state_ to the next
 * step. fail records an error code and the state a retry starts from, and finish, which ends every
 * run, composes the message, ends the link session unless the write was refused, and latches the
 * result. A write validates the image, checks the firmware version, passes the password step and
 * ends early after a password recovery.
 */
#include "link/radio_transfer.h"

#include <algorithm>
#include <cstdio>

#include "link/link_errors.h"
#include "link/radio_passwords.h"
#include "link/radio_text.h"
#include "model/channels.h"
#include "model/own_texts.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr uint32_t kTextBlock = 10001038;

// ---------------------------------------------------------------- validation

// One check of the image before a write. `replaces`: a failure puts its
// own message in place of what earlier checks found.
struct ImageCheck {
    int code;
    uint32_t itemText;
    bool quoted;
    bool replaces;
};

// True when all `count` bytes from `from` pass `pred`; a count of zero gives true.
bool allBytes(const CRadioData& d, int from, int count, auto pred) {
    for (int i = 0; i < count; ++i)
        if (!pred(d.readByte(from + i))) return false;
    return true;
}

// A channel in use whose PTT ID is a or b.
bool anyUsedChannelPttId(const CRadioData& d, int a, int b) {
    // Only records marked in use count; the PTT ID is read from each record's own field.
    for (int r = 0; r < d.channelCapacity(); ++r) {
        if (!recordInUse(d, r)) continue;
        const int pttId = recordField(d, r, kRecPttId);
        if (pttId == a || pttId == b) return true;
    }
    return false;
}

// The zone map's used entries (zone byte not 0xFF) when the Sendral own
// fleet and ID are missing.
bool ownFleetMissing(const CRadioData& d) {
    bool zoneMapUsed = false;
    for (int e = 0; e < kMapEntryCount; ++e) {
        const uint8_t zone = d.readByte(kChannelMapOffset + e * kMapEntrySize);
        // A zone byte of 0 counts as unused here, as well as 0xFF.
        if (zone != 0 && zone != 0xFF) zoneMapUsed = true;
    }
    const bool fleetUnset =
        d.readByte(0x14C0) == 0xFF && d.readByte(0x14C1) == 0 && d.readByte(0x14C2) == 0;
    const bool needsFleet = d.readByte(kPttIdTypeOffset) == 1 ||
                            allBytes(d, 0x14F0, 3, [](uint8_t b) { return b != 0xFF; });
    // Two cases fail: the zone map is used while the fleet bytes are unset and something needs a
    // fleet, or signaling kind 2 is set with the first fleet byte still 0xFF, whatever the zone
    // map holds.
    return (zoneMapUsed && fleetUnset && needsFleet) ||
           (d.readByte(kSignalingKindOffset) == 2 && d.readByte(0x14C0) == 0xFF);
}

// The zone type text of the first zone of a non-normal type that holds only
// one channel, or 0.
uint32_t lonelyZoneTypeText(const CRadioData& d) {
    for (int z = 0; z < d.zoneCount(); ++z) {
        const int type = getZoneItem(d, kItemZoneType, z).value;
        // Type 0 and zones without exactly one channel are passed over; the first match decides
        // the text, so later one-channel zones go unreported.
        if (type == 0 || zoneChannelCount(d, z) != 1) continue;
        return type == 1 ? 10013013 : 10006073;
    }
    return 0;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string flagLine(uint32_t label, uint32_t name) {
    return tx(label) + "\"" + tx(name) + "\"\n";
}

}  // namespace

// ---------------------------------------------------------------- warnings

int versionWarnings(std::optional<double> known, int signalingKind, const ItemReader& item,
                    WarningFlags& flags) {
    // Flags are reset first, so firmware at 2.08 or above returns 0 with no flag set.
    flags = {};
    if (known && *known >= 2.08) return 0;
    // An unreadable version is checked as the oldest firmware.
    const double version = known.value_or(0.0);
    // The five-tone flags are checked for every version under 2.08.
    if (signalingKind == kSignalingFiveTone) {
        flags.e = item(6176, 0) == 1;
        flags.f = item(6177, 0) == 1;
        flags.g = item(6178, 0) == 1;
    }
    // Example: version 2.05 is below 2.0805, so flag d is checked, but not below 2.0301, so flags
    // c, a and b stay clear.
    if (version < 2.0805) flags.d = item(4696, 0) == 1;
    if (version < 2.0301) {
        for (int i = 0; i < 8; ++i)
            if (item(7174, i) == 38 && item(7187, 0) == 1) flags.c = true;
        if (version < 2.0) {
            // Five-tone signaling on firmware under 2.0 is refused only when the version is known;
            // an unknown one returns 0 with the e, f and g flags set, and the user decides.
            if (signalingKind == kSignalingFiveTone) return known ? kCodeFirmwareTooOld : 0;
            auto anyOf = [&](int first) {
                return item(first, 0) == 1 || item(first + 1, 0) == 1 || item(first + 2, 0) == 1;
            };
            // Fifteen items, 802 to 816, are looked at; each may set flag a or b.
            for (int k = 802; k <= 816; ++k) {
                const int function = item(k, 0);
                if (function == 25 && anyOf(625)) flags.b = true;
                if (function == 27 && anyOf(641)) flags.a = true;
            }
        }
    }
    return 0;
}

namespace {

// The groups of message 269 for the set flags, each after a blank line.
std::string flagGroups(const WarningFlags& f) {
    // Groups come in the order a and b, c, e to g, then d, each opened by a blank line so it
    // stands apart from the text before it.
    std::string text;
    if (f.a || f.b) {
        text += "\n\n";
        if (f.a) text += flagLine(10012083, 10012082);
        if (f.b) text += flagLine(10012083, 10012065);
        text += tx(10008047);
    }
    if (f.c) text += "\n\n" + flagLine(10012084, 10036060) + tx(10008048);
    if (f.e || f.f || f.g) {
        text += "\n\n";
        if (f.e) text += flagLine(10012085, 10028067);
        if (f.f) text += flagLine(10012085, 10028068);
        if (f.g) text += flagLine(10012085, 10028069);
        text += tx(10008049);
    }
    if (f.d) text += "\n\n" + flagLine(10012086, 10021082) + tx(10008050);
    return text;
}

Message okCancelWarning(std::string text) {
    Message m;
    m.set(0, kCaptionWarning, kMsgIconWarning | kMsgOkCancel | kMsgDefault2);
    m.literal = std::move(text);
    return m;
}

// What a radio sent, shown as text: bytes that are no printable characters
// become "?".
std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c < 0x20 || c > 0x7E) c = '?';
    return out;
}

std::string hex4(int value) {
    char buf[8];
    // Masked to 16 bits, the text is always six characters, which the eight-byte buffer holds with
    // its terminator.
    std::snprintf(buf, sizeof buf, "0x%04X", value & 0xFFFF);
    return buf;
}

// The parts of `ranges` that a write sends: the skip regions cut out.
std::vector<AddressRange> writtenParts(const std::vector<AddressRange>& ranges) {
    std::vector<AddressRange> parts;
    for (AddressRange r : ranges) {
        for (const auto& skip : CRadioTransfer::kSkipRegions) {
            // Each overlapping skip region moves the range start past its end, so the regions are
            // expected in rising address order. Example: range 0x000-0x0FF against a region
            // 0x040-0x07F pushes 0x000-0x03F and goes on with 0x080-0x0FF.
            if (skip.to < r.from || skip.from > r.to) continue;
            if (skip.from > r.from) parts.push_back({r.from, skip.from - 1});
            r.from = skip.to + 1;
            // A range that a skip region covers to its end adds no part at all.
            if (r.from > r.to) break;
        }
        if (r.from <= r.to) parts.push_back(r);
    }
    return parts;
}

}  // namespace

namespace {
// "LM-5502 (UHF: 450-490 MHz)"; empty for an identity not in the model list.
std::string modelAndBand(const Identity& id) {
    CRadioData model;
    // An identity the model list does not know gives an empty text, which callers read as having
    // no name.
    if (!model.setIdentity(id, false)) return {};
    return model.modelTitleName() + " (" + model.bandKindText() + ": " + model.bandName() + ")";
}
}  // namespace

Message otherModelMessage(const CRadioData& image, const Identity& radio) {
    Identity asModel = radio;
    // A first character 'E' is turned into 'M', so such a radio is both named and compared in its
    // 'M' form.
    if (asModel[0] == 'E') asModel[0] = 'M';
    const Identity own = image.identity();
    // Same model means the first five identity bytes agree and the high nibble of byte 5 equals
    // the image's band code; for example 0x32 there gives band 3.
    const bool sameModelAndBand = std::equal(asModel.begin(), asModel.begin() + 5, own.begin()) &&
                                  (asModel[5] >> 4) == image.bandCode();
    Message m;
    const std::string radioName = modelAndBand(asModel);
    // An empty message means no model refusal: the radios match, or the radio's identity is not in
    // the model list; stepWrite tests exactly this.
    if (sameModelAndBand || radioName.empty()) return m;
    m.set(kOwnOtherModelRefused, kCaptionError, kMsgOk | kMsgIconStop);
    m.x = radioName;
    m.y = modelAndBand(own);
    // When the image's own identity names no listed model, its title is shown without the band.
    if (m.y.empty()) m.y = image.modelTitleName();
    return m;
}

Message featureWarningMessage(const WarningFlags& f) {
    return okCancelWarning(tx(10008046) + flagGroups(f));
}

Message unknownVersionMessage(const std::string& versionText, const WarningFlags& flags) {
    return okCancelWarning(fillPlaceholders(tx(kOwnUnknownVersion), printable(versionText), "") +
                           flagGroups(flags) + "\n\n" + tx(kOwnWriteAnyway));
}

std::vector<AddressRange> joinBlocks(const std::vector<int>& addresses, int blockSize) {
    std::vector<AddressRange> ranges;
    for (int a : addresses) {
        // An address right after the last range's end extends it, so addresses must come in rising
        // order to join. Example with a block size of 0x40: 0x000, 0x040, 0x100 give 0x000-0x07F
        // and 0x100-0x13F.
        if (!ranges.empty() && ranges.back().to + 1 == a)
            ranges.back().to = a + blockSize - 1;
        else
            ranges.push_back({a, a + blockSize - 1});
    }
    return ranges;
}

std::string rangeText(const std::vector<AddressRange>& ranges) {
    std::string text;
    for (const AddressRange& r : ranges) {
        if (!text.empty()) text += ", ";
        text += hex4(r.from);
        // A range is written as one address only when it covers a single byte.
        if (r.to != r.from) text += "-" + hex4(r.to);
    }
    return text;
}

Message emptyBlocksMessage(const std::vector<int>& addresses) {
    Message m;
    // No empty blocks gives an empty message, meaning there is nothing to show.
    if (addresses.empty()) return m;
    const std::vector<AddressRange> ranges = joinBlocks(addresses, kReadBlock);
    const std::vector<AddressRange> written = writtenParts(ranges);
    std::string text = fillPlaceholders(tx(kOwnEmptyBlocks), rangeText(ranges), "") + "\n";
    // When skip regions take in every empty range, the text says they were skipped; otherwise it
    // names the parts a write still sends.
    text += written.empty() ? tx(kOwnEmptyBlocksSkipped)
                            : fillPlaceholders(tx(kOwnEmptyBlocksWritten), rangeText(written), "");
    m.set(0, kCaptionWarning, kMsgIconWarning | kMsgOk);
    m.literal = text;
    return m;
}

// ---------------------------------------------------------------- object

CRadioTransfer::CRadioTransfer(CRadioLink& link, CRadioData& data, TransferUi& ui, int direction)
    : link_(link),
      data_(data),
      ui_(ui),
      direction_(direction),
      blockCount_(kSize / (direction == kDirectionRead ? kReadBlock : kWriteBlock)) {
    // A recovery in an earlier transfer must not stop this one, so the shared flag is cleared by
    // every new transfer object.
    setRecoveryStopFlag(false);
}

bool CRadioTransfer::validateImage() {
    const CRadioData& d = data_;
    const bool fiveTone = d.signalingOption() == kSignalingFiveTone;
    const auto b = [&](int offset) { return d.readByte(offset); };
    const auto ff = [](uint8_t v) { return v == 0xFF; };
    const uint32_t zoneText = lonelyZoneTypeText(d);

    struct Row {
        bool failed;
        ImageCheck check;
    };
    // Every condition is evaluated up front; the order of the rows decides which texts come first
    // and which code remains.
    const Row rows[] = {
        {(b(0x1385) == 1 || b(0x1385) == 3) && b(0x1387) == 0xFF, {104, 10008014, false, true}},
        {b(0x130A) != 0 && b(0x130B) == 0, {113, 10010064, false, true}},
        {!fiveTone && ownFleetMissing(d), {109, 10008058, false, false}},
        {b(kPttIdTypeOffset) == 0 && allBytes(d, 0x1440, 16, ff) && anyUsedChannelPttId(d, 1, 3),
         {105, 10008055, false, false}},
        {b(kPttIdTypeOffset) == 0 && allBytes(d, 0x1450, 16, ff) && anyUsedChannelPttId(d, 2, 3),
         {106, 10008056, false, false}},
        {b(0x1C00) != 0 && b(0x1C01) == 0, {108, 10008076, true, false}},
        {!fiveTone && b(0x1C11) == 2 && b(0x1C13) == 0xFF, {110, 10008059, false, false}},
        // The emergency DTMF ID (16 bytes at 0x1C20, 0xFF after its digits)
        // is missing when its first byte is empty; its ninth byte is empty for
        // every ID of up to eight digits, so that byte cannot tell.
        {!fiveTone && b(0x1C11) == 1 && b(0x1C20) == 0xFF, {112, 10026013, true, false}},
        {!fiveTone && b(0x1550) == 0xFF && b(0x1551) == 0xFF &&
             (b(0x1C11) == 3 || b(kPttIdTypeOffset) == 2),
         {111, 10021003, true, false}},
        {zoneText != 0, {114, zoneText, false, true}},
        {fiveTone && b(0x1C11) == 1 && b(0x1C15) == 0, {115, 10026030, true, false}},
    };

    validationCode_ = 0;
    std::string text;
    for (const Row& row : rows) {
        if (!row.failed) continue;
        const std::string item =
            row.check.quoted ? quoted(tx(row.check.itemText)) : tx(row.check.itemText);
        // The first failure, or any marked as replacing, restarts the text with the heading;
        // others are added on a new line. validationCode_ ends as the code of the last failed row:
        // failures 105 then 114 leave 114 and only the 114 text.
        if (validationCode_ == 0 || row.check.replaces)
            text = tx(10008013) + item;
        else
            text += "\n" + item;
        validationCode_ = row.check.code;
    }
    if (validationCode_ == 0) return true;
    // The member message is set only on failure; finish with kProcRefused leaves it for the
    // caller.
    message.set(0, kCaptionError, kMsgIconStop | kMsgOk);
    message.literal = text;
    return false;
}

void CRadioTransfer::prepareWriteData() {
    data_.appendImage(buffer_);
}

std::string CRadioTransfer::blockText(int bytesDone) const {
    const int per = direction_ == kDirectionRead ? kReadBlock : kWriteBlock;
    char numbers[48];
    // Whole blocks only: a byte count that is not a multiple of the block size rounds down.
    std::snprintf(numbers, sizeof numbers, " %d / %d", bytesDone / per, blockCount_);
    return tx(kTextBlock) + numbers;
}

void CRadioTransfer::progressStart() {
    ui_.progress(0, size_, blockText(0));
}

void CRadioTransfer::progressUpdate(int bytesDone) {
    ui_.progress(bytesDone, size_, blockText(bytesDone));
}

// Check codes become error codes, while the feature warning and other-model codes build their
// whole messages and return. Only a code that is negative after this mapping goes to
// composeLinkMessage; any other leaves message as it is.
void CRadioTransfer::composeMessage(int code) {
    switch (code) {
        case kCodeIdentity:
            code = kErrIdentity;
            break;
        case kCodeTransfer:
            code = kErrInformation;
            break;
        case kCodeReservedIdentity:
            code = kErrReservedIdentity;
            break;
        case kCodeFirmwareTooOld:
            code = kErrFirmwareTooOld;
            break;
        case kCodeDifferentRadio:
            code = kErrDifferentRadio;
            break;
        case kCodeFeatureWarning:
            message = featureWarningMessage(warnings_);
            return;
        case kCodeOtherModel:
            message = otherModelMessage(data_, identity_);
            return;
        default:
            break;
    }
    if (code < 0) composeLinkMessage(code, message, link_);
}

bool CRadioTransfer::checkIdentity(const IdentAnswer& answer, int mode, int& code) {
    Identity id;
    // Only the first id.size() bytes of the answer form the identity that is checked.
    std::copy_n(answer.begin(), id.size(), id.begin());
    int result = 0;
    if (!data_.acceptRadioIdentity(id, mode, result)) {
        code = result;
        return false;
    }
    return true;
}

void CRadioTransfer::adjustWriteBlock(int& s, int& e) {
    // Index i only advances once a region lies wholly before the block, and the loop stops at the
    // first region wholly after it, so regions must be in rising order. With a region 0x140-0x1FF
    // and a write block of 0x80: 0x100-0x17F is cut to 0x100-0x13F; 0x140-0x1BF lies inside and
    // becomes 0x200-0x27F; 0x180-0x27F keeps its end and shrinks to 0x200-0x27F.
    for (size_t i = 0; i < kSkipRegions.size();) {
        const SkipRegion& r = kSkipRegions[i];
        const bool startInside = s >= r.from && s <= r.to;
        if (s < r.from && e >= r.from) {
            e = r.from - 1;
        } else if (startInside && e <= r.to) {
            s = r.to + 1;
            e = s + kWriteBlock - 1;
        } else if (startInside) {
            s = r.to + 1;
        } else if (e < r.from) {
            break;
        } else {
            ++i;
        }
    }
    // The end never passes the image, but s may still lie beyond it after the last region, which
    // stepWrite checks.
    e = std::min(e, kSize - 1);
}

bool CRadioTransfer::readVersionNumber(std::optional<double>& version, int& code) {
    VersionText reply{};
    if (!link_.readVersion(reply, &code)) return false;
    // The raw text is kept for the unknown-version message even when no number comes out of it.
    versionText_ = radioText(reply);
    version = firmwareVersionNumber(reply);
    return true;
}

bool CRadioTransfer::versionAtLeast(double threshold, int& code) {
    std::optional<double> version;
    // False when the read fails and also when the version cannot be read as a number.
    return readVersionNumber(version, code) && version && *version >= threshold;
}

bool CRadioTransfer::acceptReadImage(int& code) {
    Image work{};
    // After the last block buffer_ holds the whole image; the radio's identity is written into the
    // copy before the backup keeps it and the data loads it.
    std::copy_n(buffer_.begin(), kSize, work.begin());
    std::copy(identity_.begin(), identity_.end(), work.begin() + kIdentityOffset);
    if (backup_) backup_->keep(work);
    // Only an engineering identity changes the code, which completionMessage turns into its own
    // text.
    if (data_.loadAfterRead(work, identity_) == kIdEngineering) code = kCodeEngineering;
    return true;
}

Message CRadioTransfer::completionMessage() const {
    Message m;
    uint32_t text = 10008012;
    if (direction_ == kDirectionRead) text = code_ == kCodeEngineering ? 10008081 : 10008011;
    m.set(text, 0, kMsgIconInfo | kMsgOk);
    return m;
}

Message CRadioTransfer::stoppedWriteMessage() const {
    Message m;
    const int done = writeBlocksDone();
    // The text depends on whether any block went out; the done and total block counts fill its
    // placeholders.
    m.set(done > 0 ? kOwnWriteStopped : kOwnWriteStoppedBeforeData, kCaptionWarning,
          kMsgIconWarning | kMsgOk);
    m.x = std::to_string(done);
    m.y = std::to_string(blockCount_);
    return m;
}

// ---------------------------------------------------------------- running

int CRadioTransfer::readProcedure(int& state, int& code) {
    begin(state);
    int result;
    while ((result = advance()) == kProcRunning) {
    }
    // The state is handed back so a later call can resume where fail() pointed, e.g. state 4 after
    // a broken block read asks for the password again.
    state = state_;
    code = code_;
    return result;
}

int CRadioTransfer::writeProcedure(int& state) {
    begin(state);
    int result;
    while ((result = advance()) == kProcRunning) {
    }
    state = state_;
    return result;
}

void CRadioTransfer::begin(int state) {
    state_ = state;
    code_ = 0;
    result_ = kProcRunning;
    finished_ = false;
    cancelled_ = false;
    cancel_.store(false);
    blocksStarted_ = false;
    message.clear();
    emptyBlocks_.clear();
    // Only a read drops the buffer here; a write clears it in its own first step.
    if (direction_ == kDirectionRead) buffer_.clear();
}

bool CRadioTransfer::userCancelled() {
    // A cancel latches: once seen, every later check reports it even if the request is no longer
    // pending.
    if (cancel_.load() || ui_.cancelRequested()) cancelled_ = true;
    return cancelled_;
}

int CRadioTransfer::advance() {
    if (finished_) return result_;
    // A procedure that has not touched the port yet has nothing to stop.
    if ((link_.isOpen() || blocksStarted_) && userCancelled()) return finish(kProcStopped);
    return direction_ == kDirectionRead ? stepRead() : stepWrite();
}

int CRadioTransfer::fail(int code, int backToState) {
    code_ = code;
    // backToState is where a retry should start; readProcedure and writeProcedure return it
    // through their state argument.
    state_ = backToState;
    return finish(kProcFailed);
}

int CRadioTransfer::finish(int result) {
    if (result == kProcFailed) composeMessage(code_);
    // Refused only comes from a write whose image failed validation before any port was opened, so
    // there is no session to end.
    if (result != kProcRefused) LinkSession(link_).finish();
    ui_.dropKeyboardInput();
    result_ = result;
    finished_ = true;
    return result;
}

int CRadioTransfer::show(int code) {
    composeMessage(code);
    // Returns the user's answer, so callers can compare it with kAnswerOk.
    return ui_.showMessage(message);
}

void CRadioTransfer::readRadioSerial() {
    // Only for telling the user which radio it was: a radio that gives no
    // serial block is read or written all the same.
    std::array<uint8_t, 32> block{};
    // A failed serial read leaves empty texts rather than those of an earlier run.
    serial_ = link_.readSerialBlock(block) ? splitSerialBlock(block) : SerialBlock{};
}

bool CRadioTransfer::readBlockAsking(uint16_t address, std::span<uint8_t, kReadBlock> block,
                                     bool& noData) {
    // A reply that never came (the time-out ran out) is asked for again, up
    // to twice: one lost request or reply must not end a whole read. A
    // block answered without data is asked for once more before it is
    // taken as 0xFF: the radio may only have missed a beat.
    int lost = 0;
    bool askedAgainEmpty = false;
    for (;;) {
        int code = 0;
        noData = false;
        if (!link_.readImageBlock(address, block, &code, &noData)) {
            // Each failed read counts as a lost reply; past kLostReplyRetries, or once the port is
            // closed, the block fails.
            if (++lost > kLostReplyRetries || !link_.isOpen()) return false;
            continue;
        }
        // The second empty answer is accepted, and noData stays true so the caller lists the block
        // as empty.
        if (!noData || askedAgainEmpty) return true;
        askedAgainEmpty = true;
    }
}

int CRadioTransfer::stepRead() {
    int code = 0;
    switch (state_) {
        case 0:
            buffer_.clear();
            // Steps run 0, 1, 3, 6, 4, 5; a failure to open stays at 0 so a retry opens again.
            if (!link_.openPort(&code)) return fail(code, 0);
            state_ = 1;
            return kProcRunning;
        case 1:
            // The radio gets a pause after the port opens before program mode is asked for.
            link_.pause(500);
            if (!link_.enterProgramMode(&code)) return fail(code, 1);
            state_ = 3;
            return kProcRunning;
        case 3: {
            IdentAnswer answer{};
            if (!link_.identify(answer, &code)) return fail(code, 1);
            if (!checkIdentity(answer, 0, code)) return fail(code, 1);
            // The identity is kept only once accepted; its byte 6 gives the password flags for the
            // next step.
            std::copy_n(answer.begin(), identity_.size(), identity_.begin());
            readRadioSerial();
            state_ = 6;
            return kProcRunning;
        }
        case 6: {
            // Only the answer counts here; the version itself matters to a write.
            std::optional<double> version;
            // A failed read that leaves no code still ends as kErrInformation.
            if (!readVersionNumber(version, code)) return fail(code ? code : kErrInformation, 6);
            state_ = 4;
            return kProcRunning;
        }
        case 4: {
            CRadioPasswords passwords(link_, data_, ui_, identity_[6]);
            const bool ok = passwords.readPasswordStep();
            line1_ = passwords.line1();
            line2_ = passwords.line2();
            // Stopped, not failed: the password step has ended the link and shown its own
            // messages.
            if (!ok) return finish(kProcStopped);
            state_ = 5;
            blocksStarted_ = false;
            return kProcRunning;
        }
        case 5: {
            if (!blocksStarted_) {
                blocksStarted_ = true;
                address_ = 0;
                buffer_.clear();
                emptyBlocks_.clear();
                progressStart();
            }
            ui_.processMessages();
            std::array<uint8_t, kReadBlock> block{};
            bool noData = false;
            // A broken read throws away the partial image and goes back to the password step,
            // state 4, for a retry.
            if (!readBlockAsking(static_cast<uint16_t>(address_), block, noData)) {
                buffer_.clear();
                blocksStarted_ = false;
                return fail(kCodeTransfer, 4);
            }
            // Empty blocks are recorded by start address; their bytes still go into the buffer.
            if (noData) emptyBlocks_.push_back(address_);
            buffer_.insert(buffer_.end(), block.begin(), block.end());
            address_ += kReadBlock;
            progressUpdate(address_);
            if (address_ < kSize) return kProcRunning;
            // Its result is ignored; it can only change code_ to kCodeEngineering.
            acceptReadImage(code_);
            link_.end();
            link_.closePort();
            return finish(kProcSuccess);
        }
        default:
            return fail(kErrInformation, 0);
    }
}

// Reads the version up to twice: a first answer under 2.08, or unreadable, is asked again before
// any refusal or warning. Returns kProcRunning to go on, or the result of finish or fail.
int CRadioTransfer::versionChecks() {
    int code = 0;
    std::optional<double> version;
    // An image of a type that needs newer firmware (type 7 needs 2.08) is
    // never written to a radio whose firmware is known to be older.
    const auto tooOldForType = [&] {
        return version && *version < data_.capabilities().minimumFirmware;
    };
    if (!readVersionNumber(version, code)) return fail(code, 1);
    if (version && *version >= 2.08) return kProcRunning;
    if (tooOldForType()) {
        show(kCodeIdentity);
        return finish(kProcStopped);
    }
    if (!readVersionNumber(version, code)) return fail(code, 1);
    if (version && *version >= 2.08) return kProcRunning;
    if (tooOldForType()) {
        show(kCodeIdentity);
        return finish(kProcStopped);
    }
    const ItemReader item = [this](int itemCode, int index) {
        return data_.getItem(itemCode, index).value;
    };
    // Nonzero only for five-tone signaling on a known version under 2.0, which is refused
    // outright.
    if (versionWarnings(version, data_.signalingOption(), item, warnings_) != 0) {
        show(kCodeFirmwareTooOld);
        return finish(kProcStopped);
    }
    // A version the radio gives in no readable form may be any: the user
    // hears so, with the features an old firmware would not have.
    if (!version) {
        // An unreadable version always gets the question, with any set flags listed, even when
        // none is set.
        if (ui_.showMessage(unknownVersionMessage(versionText_, warnings_)) != kAnswerOk)
            return finish(kProcStopped);
        return kProcRunning;
    }
    // A known old version asks only when some flag is set; Cancel stops the write before anything
    // is sent.
    if (warnings_.any() && show(kCodeFeatureWarning) != kAnswerOk) return finish(kProcStopped);
    return kProcRunning;
}

int CRadioTransfer::stepWrite() {
    int code = 0;
    switch (state_) {
        case 0:
            // Steps run 0, 1, 3, 2, 6, 4, 7; an image that fails validation is refused before the
            // port opens, with validateImage's message.
            if (!validateImage()) return finish(kProcRefused);
            warnings_ = {};
            buffer_.clear();
            if (!link_.openPort(&code)) return fail(code, 0);
            state_ = 1;
            return kProcRunning;
        case 1:
            if (!link_.enterProgramMode(&code)) return fail(code, 1);
            state_ = 3;
            return kProcRunning;
        case 3: {
            IdentAnswer answer{};
            if (!link_.identify(answer, &code)) return fail(code, 1);
            if (!checkIdentity(answer, 1, code)) {
                // identity_ must hold the radio's identity before the other-model check, since
                // composeMessage builds that message from it.
                std::copy_n(answer.begin(), identity_.size(), identity_.begin());
                if (code == kCodeIdentity && !otherModelMessage(data_, identity_).empty())
                    return fail(kCodeOtherModel, 1);
                if (code != kCodeDifferentRadio) return fail(code, 1);
                // A different radio may still be written if the user agrees; the message is
                // cleared so it is not shown again at the end.
                if (show(kCodeDifferentRadio) != kAnswerOk) return finish(kProcStopped);
                message.clear();
            }
            std::copy_n(answer.begin(), identity_.size(), identity_.begin());
            readRadioSerial();
            state_ = 2;
            return kProcRunning;
        }
        case 2: {
            const int r = versionChecks();
            if (r != kProcRunning) return r;
            // Warnings the user has accepted must not come back as the final message.
            message.clear();
            state_ = 6;
            return kProcRunning;
        }
        case 6: {
            std::optional<double> version;
            // The version is read once more right before the password step; its value is not used
            // here.
            if (!readVersionNumber(version, code)) {
                // The radio was there a moment ago; the user decides.
                Message m;
                m.set(10008009, kCaptionWarning, kMsgIconWarning | kMsgOkCancel);
                if (ui_.showMessage(m) != kAnswerOk) return finish(kProcStopped);
            }
            state_ = 4;
            return kProcRunning;
        }
        case 4: {
            CRadioPasswords passwords(link_, data_, ui_, identity_[6]);
            if (!passwords.writePasswordStep()) return finish(kProcStopped);
            if (passwords.resetRan()) stoppedAfterReset_ = true;
            // After a recovery the write ends as a success without sending the image.
            if (recoveryStopFlag()) return finish(kProcSuccess);
            buffer_.clear();
            // The image is appended to the emptied buffer, which the block step then sends.
            prepareWriteData();
            state_ = 7;
            blocksStarted_ = false;
            return kProcRunning;
        }
        case 7: {
            if (recoveryStopFlag()) return finish(kProcSuccess);
            if (!blocksStarted_) {
                sendCopy_ = buffer_;
                // The buffer is copied once when blocks start; a copy shorter than kSize fails
                // with kCodeNothingToSend and goes back to state 4.
                if (sendCopy_.size() < static_cast<size_t>(kSize))
                    return fail(kCodeNothingToSend, 4);
                blocksStarted_ = true;
                address_ = 0;
                progressStart();
            }
            ui_.processMessages();
            int s = address_;
            int e = address_ + kWriteBlock - 1;
            adjustWriteBlock(s, e);
            // After the last skip region the block may start past the image; then the write simply
            // ends.
            if (s < kSize) {
                const int length = e - s + 1;
                // The length goes to the radio as one byte.
                if (!link_.writeMemory(static_cast<uint16_t>(s), static_cast<uint8_t>(length),
                                       sendCopy_.data() + s, length, &code)) {
                    blocksStarted_ = false;
                    return fail(kCodeTransfer, 4);
                }
                progressUpdate(s + length);
                // The next block starts after this one's end, not a full block on, so a block cut
                // short before a skip region resumes at that region and is moved past it.
                address_ = e + 1;
                if (address_ < kSize) return kProcRunning;
            }
            link_.end();
            link_.closePort();
            return finish(kProcSuccess);
        }
        default:
            return fail(kErrInformation, 0);
    }
}

}  // namespace dlu
