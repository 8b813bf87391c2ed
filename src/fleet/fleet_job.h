#pragma once
// The fleet job: for one row of the plan, the template with the row's values
// is written to the radio connected now, read back and compared, and the
// radio's serial number and model are read; the report gets the row's line
// whatever the end. Before anything is written the radio must be one that is
// not yet in the report as done (a radio offered twice would lose the ID it
// got), and of the template's model.
//
// Steppable like the transfers: beginRow(), then advance() until it returns
// something other than kProcRunning, so a window can run it from its event
// loop. Between rows the front end waits for the technician.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fleet/fleet_plan.h"
#include "fleet/fleet_report.h"
#include "link/radio_transfer.h"

namespace dlu {

struct FleetRowOutcome {
    int row = -1;
    bool done = false;
    ReportRecord record;  // the line the report got
    Message message;      // why the row failed; empty when done
    bool recorded = true;  // false when the report could not be written (message says so)
};

class FleetJob {
  public:
    using Clock = std::function<std::string()>;

    FleetJob(CRadioLink& link, const CRadioData& templ, const FleetPlan& plan, FleetReport& report,
             TransferUi& ui, Clock now = localTimeText);
    ~FleetJob();

    const FleetPlan& plan() const { return plan_; }
    // The first row the report does not hold as done; rowCount() when all are.
    int nextRow() const { return report_.firstRowNotDone(plan_.rowCount()); }

    void beginRow(int row);
    // kProcRunning while the row goes on; then kProcSuccess (done) or kProcFailed.
    int advance();
    // Runs a whole row.
    int runRow(int row);
    const FleetRowOutcome& outcome() const { return outcome_; }
    // What the row is doing: "write", "verify", "information".
    std::string_view phase() const;

    // Records a row as skipped by the technician. False with the message
    // when the report cannot be written.
    bool skipRow(int row, Message& why);
    // Stops the running row before its next block; it ends failed.
    void requestStop();

  private:
    class RowUi;
    enum class Phase { idle, write, verify, information, ended };
    int endRow(bool done, Message why, std::string_view verify);
    int stepWrite();
    int stepVerify();
    int stepInformation();

    CRadioLink& link_;
    const CRadioData& template_;
    const FleetPlan& plan_;
    FleetReport& report_;
    TransferUi& ui_;
    Clock now_;
    std::unique_ptr<RowUi> rowUi_;

    Phase phase_ = Phase::idle;
    FleetRowOutcome outcome_;
    std::unique_ptr<CRadioData> image_;    // the row's image
    std::unique_ptr<CRadioData> scratch_;  // the read-back
    std::unique_ptr<CRadioTransfer> transfer_;
    bool serialChecked_ = false;
    bool stop_ = false;
};

}  // namespace dlu
