#pragma once
// The Fleet Write dialog: the image being edited is the template; a plan
// file or a generated range of IDs gives each radio its own values; each
// radio is written, read back and recorded in the report, which the dialog
// shows as it grows. Between radios the technician connects the next one
// and presses Write Next Radio; a failed row waits for Retry, Skip or Stop.
//
// With several programming cables, Write on All Ports runs a lane per port
// listed under Cables, each in its own thread with its own port: the lanes
// table shows each port's radio, row, phase and result, ports are added and
// removed while the lanes run, and the report grows row by row.

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "fleet/fleet_job.h"
#include "fleet/fleet_lanes.h"
#include "link/transfer_ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace dlu {

// The Program menu's Fleet Write entry: a command of the program's own,
// outside the range of the menu resource's commands.
constexpr int kCmdFleetWrite = 39001;

class FleetWriteDialog : public QDialog, public TransferUi {
  public:
    FleetWriteDialog(CRadioLink& link, const CRadioData& templ, QWidget* parent = nullptr);
    ~FleetWriteDialog() override;

    QLineEdit* planEdit() const { return plan_; }
    QLineEdit* reportEdit() const { return report_; }
    QComboBox* rangeItemBox() const { return rangeItem_; }
    QLineEdit* rangeFirstEdit() const { return rangeFirst_; }
    QSpinBox* rangeCountBox() const { return rangeCount_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* skipButton() const { return skip_; }
    QPushButton* retryButton() const { return retry_; }
    QPushButton* stopButton() const { return stop_; }
    QLabel* statusLabel() const { return status_; }
    QProgressBar* progressBar() const { return bar_; }
    QTableWidget* reportTable() const { return table_; }
    QLineEdit* portEdit() const { return portEdit_; }
    QPushButton* addPortButton() const { return addPort_; }
    QPushButton* removePortButton() const { return removePort_; }
    QPushButton* nextOnPortButton() const { return nextOnPort_; }
    QPushButton* writePortsButton() const { return writePorts_; }
    QTableWidget* lanesTable() const { return lanesTable_; }
    bool busy() const { return busy_; }
    // True while lanes on the listed ports run.
    bool lanesRunning() const { return lanes_ && lanes_->running(); }
    // The row the next press of Write Next Radio writes; -1 before the plan is read.
    int currentRow() const { return row_; }

    // TransferUi
    void progress(int position, int range, const std::string& blockText) override;
    int showMessage(const Message& message) override;
    std::optional<std::string> askPassword(RadioPassword kind, const std::string& line1,
                                           const std::string& line2) override;
    bool cancelRequested() override { return false; }
    void processMessages() override;

    void reject() override;

  private:
    bool prepareJob();
    void writeNext();
    void retryRow();
    void skipRow();
    void stopPressed();
    void startRow();
    void step();
    void rowEnded();
    void showNextRow();
    void refreshTable();
    void updateButtons();
    void keepFields();
    void addPort();
    void removePort();
    void nextOnPort();
    void writePorts();
    void showLane(const FleetLaneState& state);
    void lanesChanged();
    int laneRow(const QString& port) const;

    CRadioLink& link_;
    const CRadioData& template_;
    std::optional<FleetPlan> planData_;
    std::unique_ptr<FleetReport> reportFile_;
    std::unique_ptr<FleetJob> job_;
    std::unique_ptr<FleetLanes> lanes_;  // after the plan and the report it holds
    int row_ = -1;
    bool busy_ = false;
    bool failed_ = false;

    QLineEdit* plan_;
    QLineEdit* report_;
    std::vector<QPushButton*> browse_;  // beside the plan and the report
    QComboBox* rangeItem_;
    QLineEdit* rangeFirst_;
    QSpinBox* rangeCount_;
    QLabel* status_;
    QProgressBar* bar_;
    QTableWidget* table_;
    QPushButton* next_;
    QPushButton* skip_;
    QPushButton* retry_;
    QPushButton* stop_;
    QLineEdit* portEdit_;
    QPushButton* addPort_;
    QPushButton* removePort_;
    QPushButton* nextOnPort_;
    QPushButton* writePorts_;
    QTableWidget* lanesTable_;
};

}  // namespace dlu
