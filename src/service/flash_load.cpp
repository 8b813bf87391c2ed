/*
 * Runs the three flash loads as a fixed list of steps that advance() executes one at a time. The
 * factories fill lists_ with the record lists and steps_ with the command sequence, then total the
 * records and bytes. step_ and record_ mark where the load stands: a records step sends one record
 * per call and stays current until its list is exhausted. The version step sets newRadio_, which
 * later steps consult. finish ends the link session for every terminal state. position() and
 * message() read the same counters to report progress and the outcome.
 */
#include "service/flash_load.h"

#include "link/link_errors.h"
#include "link/link_protocol.h"
#include "link/radio_text.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr uint32_t kTextLinkFailure = 10008009;
constexpr uint32_t kTextIdentityRefused = 10008021;

// The radio restarts into the loaded boot block between the firmware's phases.
constexpr uint32_t kRestartPauseMs = 5000;

// The radio's identify answer is cut to the Identity size. A refusal sets code to kErrIdentity,
// which advance treats as a refused load rather than a retryable link failure; out, when given,
// receives the identity even if it is refused.
bool identityAccepted(CRadioLink& link, const CRadioData& data, int& code, Identity* out = nullptr) {
    IdentAnswer answer{};
    if (!link.identify(answer, &code)) return false;
    Identity id;
    std::copy_n(answer.begin(), id.size(), id.begin());
    if (out) *out = id;
    int result = 0;
    if (!data.acceptRadioIdentity(id, kFlashIdentityMode, result)) {
        code = kErrIdentity;
        return false;
    }
    return true;
}

}  // namespace

CFlashLoad::CFlashLoad(CRadioLink& link, const CRadioData& data, FlashKind kind)
    : link_(&link), data_(&data), kind_(kind) {}

// Only running and failed loads still hold an open link; done, refused and cancelled ones already
// went through finish.
CFlashLoad::~CFlashLoad() {
    // A load dropped half-way still ends the link (a moved-from one has no flag).
    if (cancelRequest_ && (state_ == FlashState::running || state_ == FlashState::failed))
        LinkSession(*link_).finish();
}

// The unnamed step initializers fill op, byte, ms and reply in that order, so {O::command, 0x15,
// 25, 1} sends byte 0x15, pauses 25 ms and expects one reply byte. List 0 is the boot block, whose
// record addresses get kBootBlockOffset added; lists 1 and 2 go at their own addresses.
CFlashLoad CFlashLoad::firmware(CRadioLink& link, const CRadioData& data, const FirmwareFile& file) {
    CFlashLoad load(link, data, FlashKind::firmware);
    load.lists_ = {file.bootBlock, file.functionImage, file.romCorrection};
    using O = Op;
    load.steps_ = {
        // Phase 1: boot block and function image, then the restart.
        {O::open}, {O::enter}, {O::identify}, {O::version},
        {O::command, 0x15, 25, 1}, {O::command, 0x01, 1000, 2},
        {.op = O::records, .byte = kFlashWriteCommand, .ms = 5, .list = 0, .offset = kBootBlockOffset, .msAfter = 15},
        {.op = O::records, .byte = kFlashWriteCommand, .ms = 5, .list = 1, .offset = 0, .msAfter = 15},
        {O::restart, proto::kFlashRestart}, {O::pause, 0, kRestartPauseMs},
        // Phase 2: the ROM correction block.
        {O::open}, {O::enter}, {O::identify}, {O::version},
        {O::command, 0x15, 25, 1}, {O::pause, 0, 100}, {O::command, 0x23, 1000, 1}, {O::pause, 0, 200},
        {.op = O::records, .byte = kFlashWriteCommand, .ms = 5, .list = 2, .offset = 0, .msAfter = 15},
        {O::pause, 0, 500}, {O::command, 0x13, 25, 1}, {O::end}};
    // Must follow the assignment of lists_, since it only totals what is there.
    load.countRecords();
    return load;
}

CFlashLoad CFlashLoad::romData(CRadioLink& link, const CRadioData& data, FlashRecordList records) {
    CFlashLoad load(link, data, FlashKind::romData);
    load.lists_ = {std::move(records)};
    load.countRecords();
    using O = Op;
    load.steps_ = {
        {O::open}, {O::enter}, {O::identify}, {O::version},
        {O::command, 0x15, 25, 1}, {O::pause, 0, 100},
        {O::romPrepare, 0x09}, {O::pause, 0, 200},
        // A radio from flash version 1.09 on restarts after 0x09.
        {.op = O::enter, .newRadioOnly = true}, {.op = O::identify, .newRadioOnly = true},
        {.op = O::version, .newRadioOnly = true},
        {.op = O::records, .byte = kFlashWriteCommand, .ms = 0, .list = 0, .offset = 0, .msAfter = 15},
        {.op = O::regionCheck, .region = kRomDataRegion},
        {O::command, 0x13, 25, 1}, {O::end}};
    return load;
}

// Same shape as the ROM data load, but with different command bytes, a kVoiceWriteCommand frame
// and a 10 ms wait after each record.
CFlashLoad CFlashLoad::voice(CRadioLink& link, const CRadioData& data, FlashRecordList records) {
    CFlashLoad load(link, data, FlashKind::voice);
    load.lists_ = {std::move(records)};
    load.countRecords();
    using O = Op;
    load.steps_ = {
        {O::open}, {O::enter}, {O::identify}, {O::version},
        {O::command, 0x14, 25, 1}, {O::pause, 0, 100},
        {O::command, 0x01, 1000, 2}, {O::pause, 0, 200},
        {.op = O::records, .byte = kVoiceWriteCommand, .ms = 5, .list = 0, .offset = 0, .msAfter = 10},
        {.op = O::regionCheck, .region = kVoiceRegion},
        {O::command, 0x13, 25, 1}, {O::end}};
    return load;
}

void CFlashLoad::countRecords() {
    recordCount_ = 0;
    byteCount_ = 0;
    for (const FlashRecordList& l : lists_) {
        recordCount_ += static_cast<int>(l.size());
        for (const FlashRecord& r : l) byteCount_ += r.data.size();
    }
}

// Firmware counts two phases because its steps contain one restart; the other kinds stay at one
// phase.
CFlashLoad::Position CFlashLoad::position() const {
    Position p;
    if (kind_ == FlashKind::firmware) p.phases = 2;
    // The phase is counted by the restarts passed; its list is the first
    // not finished, or its last once all are sent.
    const auto phaseOf = [this](size_t index) {
        int phase = 1;
        for (size_t i = 0; i < index && i < steps_.size(); ++i)
            if (steps_[i].op == Op::restart) ++phase;
        return phase;
    };
    p.phase = phaseOf(step_);
    // Takes the first records step of the current phase at or after step_, or the phase's last
    // records step once all are passed. Worked: a firmware load at step_ 7 with record_ 3 picks
    // step 7 and reports 3 sent; at step_ 9 the restart at step 8 puts it in phase 2, whose
    // records step 18 is still ahead, so 0 are sent.
    std::optional<size_t> chosen;
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (steps_[i].op != Op::records || phaseOf(i) != p.phase) continue;
        chosen = i;
        if (i >= step_) break;
    }
    if (!chosen) return p;
    const Step& s = steps_[*chosen];
    const FlashRecordList& list = lists_[s.list];
    p.list = s.list;
    p.records = static_cast<int>(list.size());
    // Records before a step already passed count as all sent, the current step's count is record_,
    // and a step still ahead counts none.
    const size_t sent = *chosen < step_ ? list.size() : *chosen == step_ ? record_ : 0;
    p.record = static_cast<int>(sent);
    for (size_t k = 0; k < list.size(); ++k) {
        p.listBytes += list[k].data.size();
        if (k < sent) p.bytes += list[k].data.size();
    }
    return p;
}

FlashState CFlashLoad::advance() {
    if (state_ != FlashState::running) return state_;
    // A cancel asked from another thread is acted on here, between steps, never in the middle of
    // an exchange.
    if (cancelRequest_->load()) {
        cancel();
        return state_;
    }
    if (step_ >= steps_.size()) return finish(FlashState::done);
    const Step& step = steps_[step_];
    // Skipped steps do not touch the link; newRadio_ was set by the version step earlier in the
    // same list.
    if (step.newRadioOnly && !newRadio_) {
        ++step_;
        return state_;
    }
    // On failure step_ and record_ stay put, so after retry() the same step, or the same record,
    // is sent again.
    if (!runStep(step)) {
        if (code_ == kErrIdentity) {
            // The radio is told the link ends, and nothing is written.
            return finish(FlashState::refused);
        }
        state_ = FlashState::failed;
        return state_;
    }
    // A records step stays current until its last record is acknowledged.
    if (step.op != Op::records || record_ >= lists_[step.list].size()) {
        ++step_;
        record_ = 0;
    }
    if (step_ >= steps_.size()) return finish(FlashState::done);
    return state_;
}

bool CFlashLoad::runStep(const Step& step) {
    CRadioLink& link = *link_;
    // Cleared so that code_ after a step reflects only that step's failure.
    code_ = 0;
    switch (step.op) {
        case Op::open:
            return link.openPort(&code_);
        case Op::enter:
            return link.enterFlashMode(&code_);
        case Op::identify:
            return identityAccepted(link, *data_, code_);
        case Op::version:
            if (!link.readFlashVersion(version_, &code_)) return false;
            newRadio_ = flashVersionHundredths({version_.begin(), version_.end()}) >=
                        kFlashVersionRestarts;
            return true;
        case Op::command: {
            // Begin writing and what follows it change the flash.
            if (step.byte != 0x90) touched_ = true;
            // The reply buffer is sized by step.reply, the number of bytes the command is expected
            // to answer with.
            std::vector<uint8_t> reply(step.reply);
            const uint8_t bytes[] = {step.byte};
            return link.flashExchange(bytes, step.ms, reply, true, &code_);
        }
        case Op::pause:
            link.pause(step.ms);
            return true;
        case Op::records: {
            const FlashRecordList& list = lists_[step.list];
            if (record_ >= list.size()) return true;
            link.processMessages();
            link.pause(step.ms);
            const std::vector<uint8_t> frame = flashRecordFrame(step.byte, list[record_], step.offset);
            std::array<uint8_t, 2> reply{};
            // The frame goes out, the radio writes for msAfter, then answers.
            touched_ = true;
            if (!link.flashExchange(frame, step.msAfter, reply, true, &code_)) return false;
            // The counters grow only after the exchange succeeds, so a record resent after a retry
            // is counted once.
            bytesDone_ += list[record_].data.size();
            ++record_;
            ++recordsDone_;
            return true;
        }
        case Op::restart: {
            const uint8_t bytes[] = {step.byte};
            if (!link.flashExchange(bytes, 0, {}, false, &code_)) return false;
            // The radio has left the link; the next phase opens the port anew.
            return link.closePort(&code_);
        }
        case Op::romPrepare: {
            touched_ = true;
            const uint8_t bytes[] = {step.byte};
            // A radio that restarts after this byte gets no reply read; an older one is given 2000
            // ms to answer with two bytes.
            if (newRadio_) return link.flashExchange(bytes, 0, {}, false, &code_);
            std::array<uint8_t, 2> reply{};
            return link.flashExchange(bytes, 2000, reply, true, &code_);
        }
        case Op::regionCheck: {
            // The reply is read but says nothing the loader acts on.
            std::array<uint8_t, 2> reply{};
            return link.flashExchange(regionCheckFrame(step.region), 250, reply, false, &code_);
        }
        case Op::end:
            return link.end(&code_);
    }
    return false;
}

// Only a failed load becomes running again; step_ and record_ are left as they were, so the load
// resumes where it failed.
void CFlashLoad::retry() {
    if (state_ == FlashState::failed) state_ = FlashState::running;
}

// A load that is done, refused or already cancelled is left alone, so calling this twice is
// harmless.
void CFlashLoad::cancel() {
    if (state_ == FlashState::running || state_ == FlashState::failed)
        finish(FlashState::cancelled);
}

// The failed state does not come through here, which keeps the link open for a retry.
FlashState CFlashLoad::finish(FlashState end) {
    LinkSession(*link_).finish();
    state_ = end;
    return state_;
}

Message CFlashLoad::message() const {
    Message m;
    switch (state_) {
        case FlashState::running:
            break;
        case FlashState::failed:
            // The cause of a port that would not open stays as the detail.
            composeLinkMessage(code_, m, *link_);
            m.textId = kTextLinkFailure;
            m.captionId = kCaptionError;
            m.style = kMsgIconStop | kMsgRetryCancel;
            break;
        case FlashState::refused:
            m.set(kTextIdentityRefused, kCaptionError, kMsgIconStop);
            break;
        // For firmware, version_ holds the value read in phase 2, after the restart, because each
        // version step overwrites it.
        case FlashState::done: {
            // What went in, in the technician's words: the firmware by the
            // version the radio reports after its restart.
            const uint32_t text = kind_ == FlashKind::firmware  ? kOwnFirmwareLoaded
                                  : kind_ == FlashKind::romData ? kOwnRomDataLoaded
                                                                : kOwnVoiceLoaded;
            m.set(text, 0, kMsgIconInfo);
            m.x = radioText(version_);
            m.y = recordsAndBytesText(static_cast<size_t>(recordsDone_), bytesDone_);
            break;
        }
        case FlashState::cancelled:
            // touched_ decides between the notice that the radio now needs a new load and the one
            // that nothing was sent.
            if (touched_)
                m.set(kOwnFlashIncomplete, kCaptionError, kMsgIconStop);
            else
                m.set(kOwnFlashNothingSent, 0, kMsgIconInfo);
            break;
    }
    return m;
}

std::string recordsAndBytesText(size_t records, size_t bytes) {
    // Only the record count chooses the singular text; the byte count is inserted as a number.
    return fillPlaceholders(tx(records == 1 ? kOwnRecordAndBytes : kOwnRecordsAndBytes), std::to_string(records),
                            std::to_string(bytes));
}

// ---------------------------------------------------------------- voice

const std::array<VoiceLanguage, 8> kVoiceLanguages = {{
    {10011001, "English.hex"},
    {10011002, "Chinese.hex"},
    {10011003, "French.hex"},
    {10011004, "Spanish.hex"},
    {10011005, "Russian.hex"},
    {10011006, "Chinese.hex"},
    {10011007, "Italian.hex"},
    {10011008, "Dutch.hex"},
}};

int voiceLanguageCount(int typeCode) {
    // Type code 7 offers only the first two entries of kVoiceLanguages.
    return typeCode == 7 ? 2 : static_cast<int>(kVoiceLanguages.size());
}

int voiceSelection(int radioEntry, int count) {
    // Worked: entry 3 with count 8 selects index 2; entry 0, or entry 5 with count 2, gives -1.
    return radioEntry >= 1 && radioEntry <= count ? radioEntry - 1 : -1;
}

std::optional<std::filesystem::path> findVoiceFile(
    int index, const std::vector<std::filesystem::path>& folders) {
    // An index outside the table is rejected before it can index kVoiceLanguages.
    if (index < 0 || index >= static_cast<int>(kVoiceLanguages.size())) return std::nullopt;
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path p = folder / kVoiceLanguages[index].fileName;
        std::error_code ec;
        // The error_code overload turns a folder that cannot be read into a miss instead of an
        // exception, and the first folder in order that holds the file wins.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::string voiceFileMissingText(int index, const std::vector<std::filesystem::path>& folders) {
    std::string searched;
    for (const std::filesystem::path& f : folders)
        searched += (searched.empty() ? "" : ", ") + f.lexically_normal().string();
    const char* name =
        index >= 0 && index < static_cast<int>(kVoiceLanguages.size()) ? kVoiceLanguages[index].fileName : "?";
    return fillPlaceholders(std::string(ownText(kOwnVoiceFileMissing)), name, searched);
}

bool queryVoiceRadio(CRadioLink& link, const CRadioData& data, VoiceRadio& radio, int& code) {
    code = 0;
    LinkSession session(link);
    // Each step runs only if the ones before succeeded, so code keeps the first failure's code.
    if (!link.openPort(&code) || !link.enterFlashMode(&code) || !identityAccepted(link, data, code, &radio.identity) ||
        !link.readFlashVersion(radio.flashVersion, &code))
        return false;
    std::array<uint8_t, 1> entry{};
    const uint8_t query[] = {0x08};
    // Query byte 0x08 is answered by one byte, the radio's current entry number.
    if (!link.flashExchange(query, 0, entry, false, &code)) return false;
    radio.entry = entry[0];
    return link.end(&code);
}

}  // namespace dlu
