/*
 * Writes a template's data to a series of radios, one plan row per radio, either one radio at a
 * time over the main link or several at once over serial ports. prepareJob reads the plan, given
 * as a CSV file or generated from an item, a first value and a count, then opens the report and
 * creates the FleetJob, with the dialog itself passed as the job's callback for messages,
 * passwords and progress. The single-radio path runs startRow, then step repeatedly from
 * zero-delay timers, then rowEnded, and moves past rows the report already marks done. The port
 * path hands the same plan and report to FleetLanes, whose threads post states back into the
 * window's thread. busy_, failed_, row_ and lanesRunning() together decide which buttons
 * updateButtons enables.
 */
#include "app/qt/fleet_write_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/qt/password_dialogs.h"
#include "model/own_fleet_texts.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/message_box.h"
#include "platform/qt_serial_port.h"
#include "platform/system_clock.h"

namespace dlu {

namespace {
// Report columns shown: row, serial number, model, values, result, verify, time, reason.
constexpr int kReportColumns = 8;
// Lanes columns: port, serial number, row, phase, progress, result.
enum LaneColumn { kLanePort, kLaneSerial, kLaneRow, kLanePhase, kLaneProgress, kLaneResult, kLaneColumns };

// The fields as the technician left them, offered again at the next opening
// while the program runs.
struct LastFields {
    QString plan, report, rangeItem, rangeFirst;
    int rangeCount = 10;
    QStringList ports;
};
// A function-local static, created on first use and kept until the program ends, so fields survive
// closing and reopening the dialog.
LastFields& lastFields() {
    static LastFields fields;
    return fields;
}

// Fills only the text id, style and the x and y arguments; the second argument to set is always
// zero here.
Message ownMessage(uint32_t text, unsigned style, const std::string& x = {}, const std::string& y = {}) {
    Message m;
    m.set(text, 0, style);
    m.x = x;
    m.y = y;
    return m;
}

// Renders an OK-styled message to display text for the status label, without showing a box.
QString statusText(uint32_t text, const std::string& x = {}, const std::string& y = {}) {
    return displayText(messageText(ownMessage(text, kMsgOk, x, y)));
}
}  // namespace

FleetWriteDialog::FleetWriteDialog(CRadioLink& link, const CRadioData& templ, QWidget* parent)
    : QDialog(parent), link_(link), template_(templ) {
    setWindowTitle(displayText(kOwnFleetCaption));
    auto* layout = new QVBoxLayout(this);

    auto* files = new QFormLayout;
    files->addRow(displayText(kOwnFleetTemplate), new QLabel(displayText(kOwnFleetTemplateCurrent), this));
    // Builds a line edit plus browse button; `save` picks the save dialog (report) over the open
    // dialog (plan). A cancelled dialog returns an empty path and leaves the edit unchanged. Each
    // button goes into browse_ so prepareJob can disable them all.
    auto fileRow = [this](QFormLayout* form, uint32_t label, QLineEdit*& edit, bool save) {
        edit = new QLineEdit(this);
        auto* browse = new QPushButton(displayText(kOwnFleetBrowse), this);
        browse_.push_back(browse);
        connect(browse, &QPushButton::clicked, this, [this, edit, save] {
            const QString path = save ? QFileDialog::getSaveFileName(this, {}, edit->text(), "*.csv")
                                      : QFileDialog::getOpenFileName(this, {}, edit->text(), "*.csv");
            if (!path.isEmpty()) edit->setText(path);
        });
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(browse);
        form->addRow(displayText(label), row);
    };
    fileRow(files, kOwnFleetPlan, plan_, false);

    auto* range = new QGroupBox(displayText(kOwnFleetRange), this);
    auto* rangeLayout = new QHBoxLayout(range);
    rangeItem_ = new QComboBox(range);
    // The range item list comes from rangeItems(templ), with names taken as UTF-8.
    for (const ItemDef* def : rangeItems(templ)) rangeItem_->addItem(QString::fromUtf8(def->name));
    rangeFirst_ = new QLineEdit(range);
    rangeCount_ = new QSpinBox(range);
    // The default of 10 matches the LastFields default, so a first opening and a restored one
    // agree.
    rangeCount_->setRange(1, 9999);
    rangeCount_->setValue(10);
    rangeLayout->addWidget(new QLabel(displayText(kOwnFleetRangeItem), range));
    rangeLayout->addWidget(rangeItem_);
    rangeLayout->addWidget(new QLabel(displayText(kOwnFleetRangeFirst), range));
    rangeLayout->addWidget(rangeFirst_);
    rangeLayout->addWidget(new QLabel(displayText(kOwnFleetRangeCount), range));
    rangeLayout->addWidget(rangeCount_);
    layout->addLayout(files);
    layout->addWidget(range);
    auto* reportForm = new QFormLayout;
    layout->addLayout(reportForm);
    fileRow(reportForm, kOwnFleetReport, report_, true);

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    bar_ = new QProgressBar(this);
    // The bar starts at the image size as its range; progress() later replaces the range with what
    // the job reports.
    bar_->setRange(0, kImageSize);
    bar_->setValue(0);
    table_ = new QTableWidget(0, kReportColumns, this);
    table_->setHorizontalHeaderLabels({"row", "serial number", "model", "values", "result", "verify",
                                       "date and time", "reason"});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    auto* cables = new QGroupBox(displayText(kOwnFleetPorts), this);
    auto* cablesLayout = new QVBoxLayout(cables);
    auto* portRow = new QHBoxLayout;
    portEdit_ = new QLineEdit(cables);
    addPort_ = new QPushButton(displayText(kOwnFleetAddPort), cables);
    removePort_ = new QPushButton(displayText(kOwnFleetRemovePort), cables);
    nextOnPort_ = new QPushButton(displayText(kOwnFleetNextOnPort), cables);
    writePorts_ = new QPushButton(displayText(kOwnFleetWritePorts), cables);
    portRow->addWidget(portEdit_, 1);
    for (QPushButton* b : {addPort_, removePort_, nextOnPort_, writePorts_}) portRow->addWidget(b);
    lanesTable_ = new QTableWidget(0, kLaneColumns, cables);
    QStringList laneHeadings;
    for (uint32_t text : {kOwnFleetLanePort, kOwnFleetLaneSerial, kOwnFleetLaneRow, kOwnFleetLanePhase,
                          kOwnFleetLaneProgress, kOwnFleetLaneResult})
        laneHeadings << displayText(text);
    lanesTable_->setHorizontalHeaderLabels(laneHeadings);
    lanesTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lanesTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lanesTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    lanesTable_->horizontalHeader()->setStretchLastSection(true);
    lanesTable_->verticalHeader()->hide();
    cablesLayout->addLayout(portRow);
    cablesLayout->addWidget(lanesTable_);
    connect(addPort_, &QPushButton::clicked, this, &FleetWriteDialog::addPort);
    connect(portEdit_, &QLineEdit::returnPressed, this, &FleetWriteDialog::addPort);
    connect(removePort_, &QPushButton::clicked, this, &FleetWriteDialog::removePort);
    connect(nextOnPort_, &QPushButton::clicked, this, &FleetWriteDialog::nextOnPort);
    connect(writePorts_, &QPushButton::clicked, this, &FleetWriteDialog::writePorts);

    layout->addWidget(status_);
    layout->addWidget(bar_);
    layout->addWidget(cables);
    layout->addWidget(table_, 1);

    auto* buttons = new QHBoxLayout;
    next_ = new QPushButton(displayText(kOwnFleetStart), this);
    retry_ = new QPushButton(displayText(kOwnFleetRetry), this);
    skip_ = new QPushButton(displayText(kOwnFleetSkip), this);
    stop_ = new QPushButton(displayText(kOwnFleetStop), this);
    next_->setDefault(true);
    buttons->addStretch(1);
    for (QPushButton* b : {next_, retry_, skip_, stop_}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(next_, &QPushButton::clicked, this, &FleetWriteDialog::writeNext);
    connect(retry_, &QPushButton::clicked, this, &FleetWriteDialog::retryRow);
    connect(skip_, &QPushButton::clicked, this, &FleetWriteDialog::skipRow);
    connect(stop_, &QPushButton::clicked, this, &FleetWriteDialog::stopPressed);
    resize(900, 680);

    // Restores the fields from the last opening; an empty rangeItem keeps the combo box's first
    // item.
    const LastFields& last = lastFields();
    plan_->setText(last.plan);
    report_->setText(last.report);
    if (!last.rangeItem.isEmpty()) rangeItem_->setCurrentText(last.rangeItem);
    rangeFirst_->setText(last.rangeFirst);
    rangeCount_->setValue(last.rangeCount);
    // Ports go through addPort so empty and duplicate entries are dropped as for typed ones;
    // addPort returns early on those without clearing the edit, hence the clear afterwards.
    for (const QString& port : last.ports) {
        portEdit_->setText(port);
        addPort();
    }
    portEdit_->clear();
    updateButtons();
}

FleetWriteDialog::~FleetWriteDialog() {
    // Saving here covers closings where prepareJob never ran.
    keepFields();
    // The lanes end after their radios before the plan and report go.
    lanes_.reset();
}

// Only the port column of each lane row is kept; serials, phases and results are not restored.
void FleetWriteDialog::keepFields() {
    LastFields& last = lastFields();
    last.plan = plan_->text();
    last.report = report_->text();
    last.rangeItem = rangeItem_->currentText();
    last.rangeFirst = rangeFirst_->text();
    last.rangeCount = rangeCount_->value();
    last.ports.clear();
    for (int r = 0; r < lanesTable_->rowCount(); ++r) last.ports << lanesTable_->item(r, kLanePort)->text();
}

// Checks run in order: some plan source given, plan readable and valid, report path given, report
// loadable. Any failure shows its message and returns false with job_ still null, so the next
// Start repeats every check.
bool FleetWriteDialog::prepareJob() {
    Message why;
    std::string csv;
    const std::string planPath = plan_->text().trimmed().toStdString();
    FileSystem& files = systemFileSystem();
    if (planPath.empty() && rangeFirst_->text().trimmed().isEmpty()) {
        rangeFirst_->setFocus();
        dlu::showMessage(this, ownMessage(kOwnFleetNoPlan, kMsgOk | kMsgIconInfo));
        return false;
    }
    // A plan file takes precedence over the range fields when both are filled in.
    if (!planPath.empty()) {
        std::vector<uint8_t> bytes;
        // A nonzero return is an error code; its system text goes into the message detail.
        if (const int error = files.readFile(planPath, 4 * 1024 * 1024, bytes)) {
            Message m = ownMessage(kOwnFleetPlanFileUnreadable, kMsgOk | kMsgIconStop, planPath);
            m.captionId = kCaptionError;
            m.detail = systemErrorText(error);
            dlu::showMessage(this, m);
            return false;
        }
        csv.assign(bytes.begin(), bytes.end());
    } else {
        // The range is turned into CSV text and parsed by readFleetPlan exactly like a file.
        csv = rangePlan(rangeItem_->currentText().toStdString(), rangeFirst_->text().trimmed().toStdString(),
                        rangeCount_->value());
    }
    planData_ = readFleetPlan(csv, template_, why);
    if (!planData_) {
        dlu::showMessage(this, why);
        return false;
    }
    const std::string reportPath = report_->text().trimmed().toStdString();
    if (reportPath.empty()) {
        report_->setFocus();
        dlu::showMessage(this, ownMessage(kOwnFleetNoReport, kMsgOk | kMsgIconInfo));
        return false;
    }
    reportFile_ = std::make_unique<FleetReport>(files, reportPath);
    if (!reportFile_->load(why)) {
        dlu::showMessage(this, why);
        // Dropping the half-opened report leaves no report behind when job_ was never created.
        reportFile_.reset();
        return false;
    }
    job_ = std::make_unique<FleetJob>(link_, template_, *planData_, *reportFile_, *this);
    // The job holds the plan and the report from here on.
    for (QWidget* w : std::initializer_list<QWidget*>{plan_, report_, rangeItem_, rangeFirst_, rangeCount_})
        w->setEnabled(false);
    for (QPushButton* b : browse_) b->setEnabled(false);
    // row_ starts at the row the job names as next rather than at zero.
    row_ = job_->nextRow();
    keepFields();
    refreshTable();
    return true;
}

// Ignored while a row or lanes are running; the first click prepares the job.
void FleetWriteDialog::writeNext() {
    if (busy_ || lanesRunning()) return;
    if (!job_ && !prepareJob()) return;
    if (row_ >= planData_->rowCount()) {
        showNextRow();
        return;
    }
    startRow();
}

// Reruns the same row_, which rowEnded left in place after the failure.
void FleetWriteDialog::retryRow() {
    if (!busy_ && failed_) startRow();
}

// The job records the skip first; if that fails, row_ stays where it is. Afterwards rows the
// report already marks done are passed over as in rowEnded.
void FleetWriteDialog::skipRow() {
    if (busy_ || lanesRunning() || !job_ || row_ >= planData_->rowCount()) return;
    Message why;
    if (!job_->skipRow(row_, why)) {
        dlu::showMessage(this, why);
        return;
    }
    failed_ = false;
    ++row_;
    while (row_ < planData_->rowCount() && reportFile_->rowDone(row_)) ++row_;
    refreshTable();
    showNextRow();
}

// Three cases: lanes are stopped, a running row gets a stop request, otherwise the dialog closes.
// It closes as Accepted only when a job exists and every row is past.
void FleetWriteDialog::stopPressed() {
    if (lanesRunning()) {
        // The radios being written are finished; no lane takes another.
        lanes_->stop();
        return;
    }
    if (busy_) {
        job_->requestStop();
        return;
    }
    done(job_ && row_ >= planData_->rowCount() ? QDialog::Accepted : QDialog::Rejected);
}

// beginRow starts the row; the work itself runs in step from a zero-delay timer, so the window
// repaints between slices.
void FleetWriteDialog::startRow() {
    busy_ = true;
    failed_ = false;
    bar_->setValue(0);
    status_->setText(QString::number(row_) + ": " + QString::fromStdString(planData_->valuesText(row_)));
    updateButtons();
    job_->beginRow(row_);
    QTimer::singleShot(0, this, &FleetWriteDialog::step);
}

// Each advance does one slice of work; the call is re-queued while it reports kProcRunning.
void FleetWriteDialog::step() {
    if (job_->advance() == kProcRunning) {
        QTimer::singleShot(0, this, &FleetWriteDialog::step);
        return;
    }
    rowEnded();
}

// On success row_ moves past rows the report already marks done: with rows 0 to 4 and row 2 done,
// finishing row 1 gives 2, then 3. On failure row_ stays, and failed_ switches the buttons over to
// Retry and Skip.
void FleetWriteDialog::rowEnded() {
    busy_ = false;
    const FleetRowOutcome& outcome = job_->outcome();
    refreshTable();
    if (outcome.done) {
        ++row_;
        while (row_ < planData_->rowCount() && reportFile_->rowDone(row_)) ++row_;
        showNextRow();
        return;
    }
    failed_ = true;
    status_->setText(statusText(kOwnFleetRowFailed, std::to_string(row_)));
    updateButtons();
    dlu::showMessage(this, rowEndMessage(outcome));
}

void FleetWriteDialog::showNextRow() {
    if (row_ >= planData_->rowCount())
        status_->setText(statusText(kOwnFleetAllDone));
    else
        status_->setText(statusText(kOwnFleetNextRadio, std::to_string(row_)));
    updateButtons();
}

// The whole table is rebuilt from a snapshot of the report each time, with fresh items; the
// tooltip carries the full text of a cell that may be cut off.
void FleetWriteDialog::refreshTable() {
    const std::vector<ReportRecord> records = reportFile_->snapshot();
    table_->setRowCount(static_cast<int>(records.size()));
    for (int r = 0; r < static_cast<int>(records.size()); ++r) {
        const ReportRecord& rec = records[r];
        const std::string cells[kReportColumns] = {std::to_string(rec.row), rec.serial, rec.model, rec.values,
                                                   rec.result, rec.verify, rec.time, rec.reason};
        for (int c = 0; c < kReportColumns; ++c) {
            auto* item = new QTableWidgetItem(displayText(cells[c]));
            item->setToolTip(item->text());
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    // The values must not push the reason out of sight: it wraps in what is left.
    constexpr int kValuesColumn = 3, kMostValuesWidth = 220;
    // Only widths over 220 pixels are reduced; narrower values columns keep their fitted width.
    if (table_->columnWidth(kValuesColumn) > kMostValuesWidth) table_->setColumnWidth(kValuesColumn, kMostValuesWidth);
    table_->resizeRowsToContents();
    table_->scrollToBottom();
}

// rowsLeft counts as true before any job exists, so Start is offered on a fresh dialog. Stop stays
// enabled in every state, because it doubles as Close.
void FleetWriteDialog::updateButtons() {
    const bool lanes = lanesRunning();
    const bool rowsLeft = !job_ || row_ < planData_->rowCount();
    next_->setEnabled(!busy_ && !lanes && !failed_ && rowsLeft);
    retry_->setEnabled(!busy_ && !lanes && failed_);
    skip_->setEnabled(!busy_ && !lanes && job_ && rowsLeft);
    writePorts_->setEnabled(!busy_ && !lanes && lanesTable_->rowCount() > 0);
    nextOnPort_->setEnabled(lanes);
    // Stop while radios are written; Close when nothing runs.
    stop_->setText(busy_ || lanes ? displayText(kOwnFleetStop) : displayText(kTextClose));
    stop_->setEnabled(true);
}

// A linear search on the port column; -1 when no row has that port.
int FleetWriteDialog::laneRow(const QString& port) const {
    for (int r = 0; r < lanesTable_->rowCount(); ++r)
        if (lanesTable_->item(r, kLanePort)->text() == port) return r;
    return -1;
}

// Each lane row gets empty items for its text columns and its own progress bar widget. A port
// added while lanes run joins them at once.
void FleetWriteDialog::addPort() {
    const QString port = portEdit_->text().trimmed();
    if (port.isEmpty() || laneRow(port) >= 0) return;
    const int r = lanesTable_->rowCount();
    lanesTable_->insertRow(r);
    lanesTable_->setItem(r, kLanePort, new QTableWidgetItem(port));
    for (int c : {kLaneSerial, kLaneRow, kLanePhase, kLaneResult}) lanesTable_->setItem(r, c, new QTableWidgetItem);
    auto* bar = new QProgressBar(lanesTable_);
    bar->setRange(0, kImageSize);
    bar->setValue(0);
    lanesTable_->setCellWidget(r, kLaneProgress, bar);
    portEdit_->clear();
    if (lanesRunning()) lanes_->addPort(port.toStdString());
    updateButtons();
}

// Uses the selected row, or else the row whose port matches the typed text.
void FleetWriteDialog::removePort() {
    int r = lanesTable_->currentRow();
    if (r < 0) r = laneRow(portEdit_->text().trimmed());
    if (r < 0) return;
    // A lane that runs finishes its radio first.
    if (lanes_) lanes_->removePort(lanesTable_->item(r, kLanePort)->text().toStdString());
    lanesTable_->removeRow(r);
    updateButtons();
}

// Acts only on the selected row and only while lanes run.
void FleetWriteDialog::nextOnPort() {
    const int r = lanesTable_->currentRow();
    if (r >= 0 && lanesRunning()) lanes_->nextRadio(lanesTable_->item(r, kLanePort)->text().toStdString());
}

// Prepares the job when needed, then replaces the lanes of any earlier start, which have ended
// since lanesRunning() is false here.
void FleetWriteDialog::writePorts() {
    if (busy_ || lanesRunning() || lanesTable_->rowCount() == 0) return;
    if (!job_ && !prepareJob()) return;
    lanes_.reset();  // the lanes of an earlier start, all ended
    // Called for each port, so every lane gets its own serial port and clock.
    auto hardware = [](const std::string&) {
        FleetLaneHardware h;
        h.device = std::make_unique<QtSerialPort>();
        h.clock = std::make_unique<SystemClock>();
        return h;
    };
    // Lane threads only post their states; the window shows them in its own thread.
    auto listener = [this](const FleetLaneState& state) {
        QMetaObject::invokeMethod(this, [this, state] { showLane(state); }, Qt::QueuedConnection);
    };
    FleetLaneOptions options;
    options.runLane = runInPortThread;
    lanes_ = std::make_unique<FleetLanes>(template_, *planData_, *reportFile_, hardware, listener, options);
    // Results left from an earlier start are cleared; the port column is kept.
    for (int r = 0; r < lanesTable_->rowCount(); ++r) {
        lanes_->addPort(lanesTable_->item(r, kLanePort)->text().toStdString());
        for (int c : {kLaneSerial, kLaneRow, kLanePhase, kLaneResult}) lanesTable_->item(r, c)->setText({});
    }
    updateButtons();
}

// A state for a port no longer in the table still refreshes the report and the buttons.
void FleetWriteDialog::showLane(const FleetLaneState& state) {
    const int r = laneRow(QString::fromStdString(state.port));
    if (r >= 0) {
        lanesTable_->item(r, kLaneSerial)->setText(displayText(state.serial));
        lanesTable_->item(r, kLaneRow)->setText(state.row >= 0 ? QString::number(state.row) : QString());
        lanesTable_->item(r, kLanePhase)
            ->setText(state.phase == "waiting" ? displayText(kOwnFleetLaneWaiting) : displayText(state.phase));
        if (auto* bar = qobject_cast<QProgressBar*>(lanesTable_->cellWidget(r, kLaneProgress))) {
            // A range of zero or less keeps the bar's previous range.
            if (state.range > 0) bar->setRange(0, state.range);
            bar->setValue(state.position);
        }
        QTableWidgetItem* result = lanesTable_->item(r, kLaneResult);
        const std::string why = state.message.empty() ? std::string() : messageText(state.message);
        result->setText(displayText(state.result + (why.empty() ? "" : ": " + why)));
        result->setToolTip(result->text());
    }
    // The report table is read again only when a lane has a result or has stopped, not on each
    // progress step.
    if (!state.result.empty() || !state.running) refreshTable();
    if (!state.running) lanesChanged();
}

// Once no lane runs, wait() is called before row_ is recomputed from the job, since the lanes
// marked rows in the report meanwhile.
void FleetWriteDialog::lanesChanged() {
    if (lanes_ && !lanes_->running()) {
        lanes_->wait();
        row_ = job_->nextRow();
        if (row_ >= planData_->rowCount()) status_->setText(statusText(kOwnFleetAllDone));
    }
    updateButtons();
}

// Called by the job while a row runs; the phase is converted with its explicit size, not as a
// zero-terminated string.
void FleetWriteDialog::progress(int position, int range, const std::string& blockText) {
    bar_->setRange(0, range);
    bar_->setValue(position);
    status_->setText(QString::number(row_) + " (" + QString::fromUtf8(job_->phase().data(),
                                                                       static_cast<int>(job_->phase().size())) +
                     "): " + displayText(blockText));
}

int FleetWriteDialog::showMessage(const Message& message) {
    return dlu::showMessage(this, message);
}

std::optional<std::string> FleetWriteDialog::askPassword(RadioPassword kind, const std::string& line1,
                                                         const std::string& line2) {
    return InputPasswordDialog::ask(this, kind, line1, line2);
}

// Handles pending events for up to 20 ms, so the window stays responsive while the job waits
// inside a call.
void FleetWriteDialog::processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Escape and the close button lead here: running lanes are stopped and the window stays open.
void FleetWriteDialog::reject() {
    if (lanesRunning()) {
        lanes_->stop();
        return;
    }
    // A radio half written must not be left by closing the window: Stop first.
    if (busy_) {
        job_->requestStop();
        return;
    }
    QDialog::reject();
}

}  // namespace dlu
