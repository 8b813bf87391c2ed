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
#include "model/own_texts.h"
#include "model/text_source.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {
// Report columns shown: row, serial number, model, values, result, verify, time, reason.
constexpr int kReportColumns = 8;

Message ownMessage(uint32_t text, unsigned style, const std::string& x = {}, const std::string& y = {}) {
    Message m;
    m.set(text, 0, style);
    m.x = x;
    m.y = y;
    return m;
}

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
    for (const ItemDef* def : rangeItems(templ)) rangeItem_->addItem(QString::fromUtf8(def->name));
    rangeFirst_ = new QLineEdit(range);
    rangeCount_ = new QSpinBox(range);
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
    bar_->setRange(0, kImageSize);
    bar_->setValue(0);
    table_ = new QTableWidget(0, kReportColumns, this);
    table_->setHorizontalHeaderLabels({"row", "serial number", "model", "values", "result", "verify",
                                       "date and time", "reason"});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    layout->addWidget(status_);
    layout->addWidget(bar_);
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
    resize(760, 520);
    updateButtons();
}

FleetWriteDialog::~FleetWriteDialog() = default;

bool FleetWriteDialog::prepareJob() {
    Message why;
    std::string csv;
    const std::string planPath = plan_->text().trimmed().toStdString();
    FileSystem& files = systemFileSystem();
    if (!planPath.empty()) {
        std::vector<uint8_t> bytes;
        if (const int error = files.readFile(planPath, 4 * 1024 * 1024, bytes)) {
            Message m = ownMessage(kOwnFleetPlanFileUnreadable, kMsgOk | kMsgIconStop, planPath);
            m.captionId = kCaptionError;
            m.detail = systemErrorText(error);
            dlu::showMessage(this, m);
            return false;
        }
        csv.assign(bytes.begin(), bytes.end());
    } else {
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
        return false;
    }
    reportFile_ = std::make_unique<FleetReport>(files, reportPath);
    if (!reportFile_->load(why)) {
        dlu::showMessage(this, why);
        reportFile_.reset();
        return false;
    }
    job_ = std::make_unique<FleetJob>(link_, template_, *planData_, *reportFile_, *this);
    // The job holds the plan and the report from here on.
    for (QWidget* w : std::initializer_list<QWidget*>{plan_, report_, rangeItem_, rangeFirst_, rangeCount_})
        w->setEnabled(false);
    for (QPushButton* b : browse_) b->setEnabled(false);
    row_ = job_->nextRow();
    refreshTable();
    return true;
}

void FleetWriteDialog::writeNext() {
    if (busy_) return;
    if (!job_ && !prepareJob()) return;
    if (row_ >= planData_->rowCount()) {
        showNextRow();
        return;
    }
    startRow();
}

void FleetWriteDialog::retryRow() {
    if (!busy_ && failed_) startRow();
}

void FleetWriteDialog::skipRow() {
    if (busy_ || !job_ || row_ >= planData_->rowCount()) return;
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

void FleetWriteDialog::stopPressed() {
    if (busy_) {
        job_->requestStop();
        return;
    }
    done(job_ && row_ >= planData_->rowCount() ? QDialog::Accepted : QDialog::Rejected);
}

void FleetWriteDialog::startRow() {
    busy_ = true;
    failed_ = false;
    bar_->setValue(0);
    status_->setText(QString::number(row_) + ": " + QString::fromStdString(planData_->valuesText(row_)));
    updateButtons();
    job_->beginRow(row_);
    QTimer::singleShot(0, this, &FleetWriteDialog::step);
}

void FleetWriteDialog::step() {
    if (job_->advance() == kProcRunning) {
        QTimer::singleShot(0, this, &FleetWriteDialog::step);
        return;
    }
    rowEnded();
}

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
    dlu::showMessage(this, outcome.message);
}

void FleetWriteDialog::showNextRow() {
    if (row_ >= planData_->rowCount())
        status_->setText(statusText(kOwnFleetAllDone));
    else
        status_->setText(statusText(kOwnFleetNextRadio, std::to_string(row_)));
    updateButtons();
}

void FleetWriteDialog::refreshTable() {
    const std::vector<ReportRecord>& records = reportFile_->records();
    table_->setRowCount(static_cast<int>(records.size()));
    for (int r = 0; r < static_cast<int>(records.size()); ++r) {
        const ReportRecord& rec = records[r];
        const std::string cells[kReportColumns] = {std::to_string(rec.row), rec.serial, rec.model, rec.values,
                                                   rec.result, rec.verify, rec.time, rec.reason};
        for (int c = 0; c < kReportColumns; ++c)
            table_->setItem(r, c, new QTableWidgetItem(displayText(cells[c])));
    }
    table_->resizeColumnsToContents();
    table_->scrollToBottom();
}

void FleetWriteDialog::updateButtons() {
    const bool rowsLeft = !job_ || row_ < planData_->rowCount();
    next_->setEnabled(!busy_ && !failed_ && rowsLeft);
    retry_->setEnabled(!busy_ && failed_);
    skip_->setEnabled(!busy_ && job_ && rowsLeft);
    stop_->setEnabled(true);
}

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

void FleetWriteDialog::processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void FleetWriteDialog::reject() {
    // A radio half written must not be left by closing the window: Stop first.
    if (busy_) {
        job_->requestStop();
        return;
    }
    QDialog::reject();
}

}  // namespace dlu
