/*
 * Runs one plan row as a steppable machine. beginRow() builds the row's image and starts a write
 * transfer, and each advance() steps the current phase: write, then a read-back for verify, then
 * the information query, until endRow() ends it. The write phase stops before the radio's memory
 * is touched when the radio's serial is in the report for another row. endRow() always adds a
 * report record and fills outcome_. RowUi sits between the transfers and the technician's window,
 * so a radio of another model ends the row instead of prompting.
 */
#include "fleet/fleet_job.h"

#include "link/link_errors.h"
#include "link/radio_verify.h"
#include "link/transceiver_info.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"

namespace dlu {

namespace {
// Only spaces are stripped, not tabs: "  AB " gives "AB", and an all-space or empty string gives
// "".
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    const size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace

// The technician's window for the transfers of a row, except that a radio of
// another model is not asked about: it stops the row with its message.
class FleetJob::RowUi : public TransferUi {
  public:
    // The different-radio message is composed once only to learn its text id, so showMessage() can
    // recognise it by id alone.
    explicit RowUi(TransferUi& inner) : inner_(inner) {
        Message m;
        composeLinkMessage(kErrDifferentRadio, m);
        otherModelText_ = m.textId;
    }
    void progress(int position, int range, const std::string& blockText) override {
        inner_.progress(position, range, blockText);
    }
    // The other-model message is kept, restyled as a stop with OK only, and answered with cancel
    // so the transfer ends; stepWrite() later uses it as the row's reason.
    int showMessage(const Message& message) override {
        if (message.textId == otherModelText_) {
            otherModel = message;
            otherModel.style = kMsgOk | kMsgIconStop;
            return kAnswerCancel;
        }
        return inner_.showMessage(message);
    }
    std::optional<std::string> askPassword(RadioPassword kind, const std::string& line1,
                                           const std::string& line2) override {
        return inner_.askPassword(kind, line1, line2);
    }
    bool cancelRequested() override { return inner_.cancelRequested(); }
    void processMessages() override { inner_.processMessages(); }
    void dropKeyboardInput() override { inner_.dropKeyboardInput(); }

    Message otherModel;

  private:
    TransferUi& inner_;
    uint32_t otherModelText_ = 0;
};

FleetJob::FleetJob(CRadioLink& link, const CRadioData& templ, const FleetPlan& plan, FleetReport& report,
                   TransferUi& ui, Clock now)
    : link_(link), template_(templ), plan_(plan), report_(report), ui_(ui), now_(std::move(now)),
      rowUi_(std::make_unique<RowUi>(ui)) {}

FleetJob::~FleetJob() = default;

std::string_view FleetJob::phase() const {
    switch (phase_) {
        case Phase::write:
            return "write";
        case Phase::verify:
            return "verify";
        case Phase::information:
            return "information";
        default:
            return "";
    }
}

// Everything is reset per row, so one FleetJob runs rows one after another.
void FleetJob::beginRow(int row) {
    outcome_ = {};
    outcome_.row = row;
    outcome_.record.row = row;
    outcome_.record.values = plan_.valuesText(row);
    rowUi_->otherModel.clear();
    serialChecked_ = false;
    stop_ = false;
    image_ = std::make_unique<CRadioData>(planRowImage(plan_, row, template_));
    transfer_ = std::make_unique<CRadioTransfer>(link_, *image_, *rowUi_, kDirectionWrite);
    transfer_->begin(0);
    phase_ = Phase::write;
}

// Blocking form of beginRow() plus advance(); returns kProcSuccess or kProcFailed.
int FleetJob::runRow(int row) {
    beginRow(row);
    int result;
    while ((result = advance()) == kProcRunning) {
    }
    return result;
}

// stop_ also reaches the read-back transfer that stepWrite() may start after this call.
void FleetJob::requestStop() {
    stop_ = true;
    if (transfer_) transfer_->requestCancel();
}

// Before any row, or after the row ended, the call returns the last result again, which is
// kProcFailed when no row has run.
int FleetJob::advance() {
    switch (phase_) {
        case Phase::write:
            return stepWrite();
        case Phase::verify:
            return stepVerify();
        case Phase::information:
            return stepInformation();
        case Phase::idle:
        case Phase::ended:
            break;
    }
    return outcome_.done ? kProcSuccess : kProcFailed;
}

int FleetJob::stepWrite() {
    const int result = transfer_->advance();
    if (result == kProcRunning) {
        // The identity is accepted and the serial block read: the last
        // moment before the radio's memory is touched.
        if (!serialChecked_ && transfer_->state() == 2) {
            serialChecked_ = true;
            outcome_.record.serial = trimmed(transfer_->radioSerial().serial);
            outcome_.record.model = trimmed(transfer_->radioSerial().modelName);
            // A serial held by this same row is allowed, so a row can run again on the radio that
            // got it. For another row, the transfer is cancelled and run to its end before the row
            // fails.
            const std::optional<int> earlier = report_.rowOfSerial(outcome_.record.serial);
            if (earlier && *earlier != outcome_.row) {
                transfer_->requestCancel();
                while (transfer_->advance() == kProcRunning) {
                }
                Message m;
                m.set(kOwnFleetSameRadio, kCaptionError, kMsgOk | kMsgIconStop);
                m.x = outcome_.record.serial;
                m.y = std::to_string(*earlier);
                return endRow(false, m, kVerifyNotRun);
            }
        }
        return kProcRunning;
    }
    // A success that stopped after a reset also fails. The reason is RowUi's kept message, else
    // the transfer's own message, else the generic row-stopped text.
    if (result != kProcSuccess || transfer_->stoppedAfterReset()) {
        Message why = !rowUi_->otherModel.empty() ? rowUi_->otherModel : transfer_->message;
        if (why.empty()) why.set(kOwnFleetRowStopped, kCaptionError, kMsgOk | kMsgIconStop);
        return endRow(false, why, kVerifyNotRun);
    }
    // Read the radio back into a scratch copy, as `verify` does.
    scratch_ = std::make_unique<CRadioData>(*image_);
    // The read overwrites the copy, not image_, which stays the written image that verifyOutcome()
    // is given.
    transfer_ = std::make_unique<CRadioTransfer>(link_, *scratch_, *rowUi_, kDirectionRead);
    transfer_->begin(0);
    if (stop_) transfer_->requestCancel();
    phase_ = Phase::verify;
    return kProcRunning;
}

int FleetJob::stepVerify() {
    const int result = transfer_->advance();
    if (result == kProcRunning) return kProcRunning;
    const VerifyOutcome verified = verifyOutcome(*image_, *transfer_, result);
    if (verified.result != kProcSuccess) return endRow(false, verified.message, kVerifyFailed);
    phase_ = Phase::information;
    return kProcRunning;
}

// The query runs to completion in this one step, and its serial and model replace the ones from
// the write only when it succeeds.
int FleetJob::stepInformation() {
    CTransceiverInfo info(link_, *image_);
    int state = 0;
    if (info.run(state) == kProcSuccess) {
        outcome_.record.serial = trimmed(info.info().serialNumber);
        outcome_.record.model = trimmed(info.info().modelName);
    }
    // Without the information the serial block the write read stands.
    return endRow(true, {}, kVerifyPassed);
}

// Every row ends here: the transfer is dropped, the record gets its result, verify text, time and
// reason (empty when done), and is added to the report.
int FleetJob::endRow(bool done, Message why, std::string_view verify) {
    phase_ = Phase::ended;
    transfer_.reset();
    outcome_.done = done;
    outcome_.message = why;
    ReportRecord& r = outcome_.record;
    r.result = done ? kResultDone : kResultFailed;
    r.verify = verify;
    r.time = now_ ? now_() : std::string();
    r.reason = done ? std::string() : messageText(why);
    Message unwritten;
    if (!report_.add(r, unwritten)) {
        // A row that is not in the report does not count as done.
        outcome_.recorded = false;
        outcome_.done = false;
        outcome_.message = unwritten;
    }
    return outcome_.done ? kProcSuccess : kProcFailed;
}

// Writes a skipped record without touching the radio; the phase and outcome of the job are not
// changed.
bool FleetJob::skipRow(int row, Message& why) {
    ReportRecord r;
    r.row = row;
    r.values = plan_.valuesText(row);
    r.result = kResultSkipped;
    r.verify = kVerifyNotRun;
    r.time = now_ ? now_() : std::string();
    return report_.add(r, why);
}

}  // namespace dlu
