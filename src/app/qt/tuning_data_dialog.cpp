/*
 * Holds one TuningArea and the 32-byte serial block of its source. The data come from a radio read
 * or from a .tun file and appear in a two-column table whose value cells become editable once data
 * are loaded; they go back to the radio or to a file. loaded_ gates saving and writing, modified_
 * drives the title mark and the save prompts, busy_ disables the controls during a link transfer,
 * and filling_ keeps table updates made by the code itself from reaching cellChanged(). path_ and
 * fileModel_ remember the last file and the model name in its header, so a write to a radio of
 * another model asks first. The dialog is itself the TransferUi passed to readTuningArea() and
 * writeTuningArea().
 */
#include "app/qt/tuning_data_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "app/data_file.h"
#include "app/file_commands.h"
#include "app/qt/control_name.h"
#include "app/qt/help_window.h"
#include "model/own_texts.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {

constexpr int kHelpContext = 66583;
constexpr uint32_t kTextFileName = 10001079;  // "TuningData.tun"
constexpr uint32_t kTextFilter = 10001080;

// The row caption is the row's label text followed by its tuning point's name in parentheses.
QString rowLabel(int row) {
    const TuningGridRow& r = tuningGridRow(row);
    return displayText(r.labelId) + " (" + displayText(tuningPointNameId(r.point)) + ")";
}

// The model name a file's header holds (bytes 16..25, 0xFF filled).
std::string fileModelName(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    // A file shorter than 26 bytes gives an empty name, and an empty fileModel_ turns off the
    // model check in radioMatchesFile(). At most 10 characters are taken, ending early at the
    // first 0xFF byte; for example, bytes 'A','B','C',0xFF from offset 16 give "ABC".
    if (!in.read(header, sizeof header)) return {};
    std::string name;
    for (int i = 16; i < 26 && static_cast<uint8_t>(header[i]) != 0xFF; ++i) name += header[i];
    return name;
}

std::string documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}  // namespace

TuningDataDialog::TuningDataDialog(CRadioLink& link, CRadioData& image, QWidget* parent)
    : QDialog(parent), link_(link), image_(image) {
    setObjectName("279");
    // The serial block starts out filled with 0xFF; showSerial() is not called until a read or an
    // open replaces it.
    serialBlock_.fill(0xFF);
    updateTitle();
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout();
    fileRow->addWidget(named(new QLabel(displayText(10039000), this), 1939));
    fileName_ = named(new QLabel(this), 1941);
    fileName_->setFrameShape(QFrame::StyledPanel);
    fileRow->addWidget(fileName_, 1);
    open_ = named(new QPushButton(displayText(10039001), this), 3);
    save_ = named(new QPushButton(displayText(10039002), this), 5);
    saveAs_ = named(new QPushButton(displayText(10039003), this), 6);
    for (QPushButton* b : {open_, save_, saveAs_}) fileRow->addWidget(b);
    layout->addLayout(fileRow);

    auto* serialRow = new QHBoxLayout();
    serialRow->addWidget(named(new QLabel(displayText(10039004), this), 1942));
    serial_ = named(new QLabel(this), 1943);
    serial_->setFrameShape(QFrame::StyledPanel);
    serialRow->addWidget(serial_, 1);
    layout->addLayout(serialRow);

    // kTuningGridRows rows: column 0 holds fixed captions and column 1 the values. The values are
    // empty and read-only until fillGrid() runs with data loaded.
    grid_ = named(new QTableWidget(kTuningGridRows, 2, this), 1945);
    grid_->setHorizontalHeaderLabels({displayText(10039008), displayText(10039009)});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->setColumnWidth(1, 90);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setMinimumSize(460, 360);
    for (int row = 0; row < kTuningGridRows; ++row) {
        auto* label = new QTableWidgetItem(rowLabel(row));
        label->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(row, 0, label);
        auto* value = new QTableWidgetItem();
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFlags(Qt::ItemIsEnabled);  // editable once there are data
        grid_->setItem(row, 1, value);
    }
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    layout->addWidget(grid_, 1);

    bar_ = named(new QProgressBar(this), 1011);
    // This is the initial range only; progress() replaces it with whatever range the transfer
    // reports.
    bar_->setRange(0, kTuningAreaSize);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    layout->addWidget(bar_);

    auto* buttons = new QDialogButtonBox(this);
    read_ = named(new QPushButton(displayText(10039005), this), 1137);
    write_ = named(new QPushButton(displayText(10039006), this), 4);
    close_ = named(new QPushButton(displayText(10001011), this), 1136);
    buttons->addButton(read_, QDialogButtonBox::ActionRole);
    buttons->addButton(write_, QDialogButtonBox::ActionRole);
    buttons->addButton(close_, QDialogButtonBox::RejectRole);
    addHelpButton(this, buttons, kHelpContext);
    layout->addWidget(buttons);
    // None of the buttons is auto-default, so pressing Enter in the table does not press any of
    // them.
    for (QPushButton* b : {open_, save_, saveAs_, read_, write_, close_}) b->setAutoDefault(false);

    connect(open_, &QPushButton::clicked, this, &TuningDataDialog::openFile);
    connect(save_, &QPushButton::clicked, this, &TuningDataDialog::save);
    connect(saveAs_, &QPushButton::clicked, this, &TuningDataDialog::saveAs);
    connect(read_, &QPushButton::clicked, this, &TuningDataDialog::readFromRadio);
    connect(write_, &QPushButton::clicked, this, &TuningDataDialog::writeToRadio);
    connect(close_, &QPushButton::clicked, this, &TuningDataDialog::reject);
    connect(grid_, &QTableWidget::itemChanged, this, &TuningDataDialog::cellChanged);
    // With loaded_ still false, Save, Save As and Write start disabled.
    setBusy(false);
}

void TuningDataDialog::fillGrid() {
    // setText and setFlags both emit itemChanged; filling_ makes cellChanged() ignore those
    // signals.
    filling_ = true;
    for (int row = 0; row < kTuningGridRows; ++row) {
        QTableWidgetItem* value = grid_->item(row, 1);
        value->setText(loaded_ ? QString::number(tuningGridValue(area_, row)) : QString());
        value->setFlags(loaded_ ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                : Qt::ItemIsEnabled);
    }
    filling_ = false;
}

void TuningDataDialog::cellChanged(QTableWidgetItem* cell) {
    // Only edits to the value column count. Column 0 is never editable, and updates made by the
    // code itself are filtered out.
    if (filling_ || cell->column() != 1) return;
    const int row = cell->row();
    bool number = false;
    const int shown = cell->text().trimmed().toInt(&number);
    // An edit is accepted only if it parses as an integer and setTuningGridValue() accepts it.
    // Surrounding spaces are trimmed, so " 12 " parses as 12, while "abc" brings up the range
    // warning.
    if (number && setTuningGridValue(area_, row, shown)) {
        setModified(true);
    } else {
        // Refused, never wrapped: the cell shows the stored value again.
        Message m;
        m.set(kOwnTuningValueRange, kCaptionWarning, kMsgOk | kMsgIconWarning);
        m.x = std::to_string(1);
        m.y = std::to_string(tuningGridMax(row));
        dlu::showMessage(this, m);
    }
    // The cell is always rewritten from area_, so after a refusal it shows the stored number, and
    // after an accepted edit the text is normalized.
    filling_ = true;
    cell->setText(QString::number(tuningGridValue(area_, row)));
    filling_ = false;
}

// The title carries the modified mark only once something was changed.
void TuningDataDialog::updateTitle() {
    setWindowTitle((modified_ ? "* " : "") + displayText(10014039));
}

void TuningDataDialog::setModified(bool modified) {
    modified_ = modified;
    updateTitle();
}

void TuningDataDialog::showSerial() {
    serial_->setText(displayText(tuningSerialText(serialBlock_)));
}

void TuningDataDialog::setBusy(bool busy) {
    busy_ = busy;
    for (QPushButton* b : {open_, read_, close_}) b->setEnabled(!busy);
    // Open, Read and Close depend only on busy; Save, Save As and Write also need loaded data. The
    // table is disabled during transfers so that no edit reaches area_ mid-transfer.
    for (QPushButton* b : {save_, saveAs_, write_}) b->setEnabled(!busy && loaded_);
    grid_->setEnabled(!busy);
}

void TuningDataDialog::progress(int position, int range, const std::string&) {
    bar_->setRange(0, range);
    bar_->setValue(position);
}

int TuningDataDialog::showMessage(const Message& message) { return dlu::showMessage(this, message); }

void TuningDataDialog::processMessages() {
    // Repaints and timers run during the transfer, but clicks and key presses are not processed
    // inside a step.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TuningDataDialog::readFromRadio() {
    if (busy_) return;
    setBusy(true);
    TuningTransfer t;
    const int rc = readTuningArea(link_, &image_, *this, t);
    // On failure the old data, file and modified state stay as they were. On success, path_ and
    // fileModel_ are cleared because the data no longer belong to a file, and the file label shows
    // the default file name.
    if (rc == kTuningSuccess) {
        area_ = t.area;
        serialBlock_ = t.serialBlock;
        loaded_ = true;
        setModified(false);
        path_.clear();
        fileModel_.clear();
        fillGrid();
        showSerial();
        fileName_->setText(displayText(kTextFileName));
    }
    // Busy is cleared before the message, so Save and Write are already enabled when the box
    // closes; a failure also resets the bar.
    setBusy(false);
    if (!t.message.empty()) showMessage(t.message);
    if (rc != kTuningSuccess) bar_->setValue(0);
}

bool TuningDataDialog::radioMatchesFile(const Identity& radio) {
    // A CRadioData built from the connected radio's identity yields its model name through
    // headerModelName(), the same function writeFile() uses to record fileModel_. The write goes
    // on only if the models match or the user answers OK.
    if (fileModel_.empty()) return true;
    CRadioData connected;
    connected.setIdentity(radio, true);
    const std::string radioModel = headerModelName(connected);
    if (radioModel == fileModel_) return true;
    Message m;
    m.set(kOwnTuningOtherModel, kCaptionWarning, kMsgOkCancel | kMsgIconWarning | kMsgDefault2);
    m.x = fileModel_;
    m.y = radioModel;
    return showMessage(m) == kAnswerOk;
}

void TuningDataDialog::writeToRadio() {
    if (busy_ || !loaded_) return;
    grid_->setCurrentItem(nullptr);  // an open cell editor commits first
    setBusy(true);
    TuningTransfer t;
    t.area = area_;
    // writeTuningArea() gets two callbacks: one checks the radio against the file's model, and the
    // other shows the question built from the radio's identity, its serial, the area it holds and
    // area_. Each returns true only on an OK answer.
    t.confirmRadio = [this](const Identity& id) { return radioMatchesFile(id); };
    // Alignment data are the radio's own: say which radio and how much
    // changes before anything is written.
    t.confirmWrite = [this](const Identity& id, const std::array<uint8_t, 32>& serial,
                            const TuningArea& held) {
        return showMessage(tuningWriteQuestion(id, serial, held, area_)) == kAnswerOk;
    };
    // Writing leaves area_ and modified_ unchanged, so unsaved edits still prompt for saving
    // afterwards.
    const int rc = writeTuningArea(link_, &image_, *this, t);
    setBusy(false);
    if (!t.message.empty()) showMessage(t.message);
    if (rc != kTuningSuccess) bar_->setValue(0);
}

std::optional<std::string> TuningDataDialog::chooseFile(bool save) {
    // The dialogs open in the folder of the last file, or in the documents folder when there is
    // none.
    const std::string folder =
        path_.empty() ? documentsFolder() : std::filesystem::path(path_).parent_path().string();
    // When set, the hook replaces the Qt dialogs entirely, including the .tun suffix added below.
    if (fileDialogHook) return fileDialogHook(save, folder);
    const QString filter = displayText(kTextFilter) + " (*.tun)";
    QString chosen;
    if (save) {
        const std::string name =
            path_.empty() ? displayText(kTextFileName).toStdString()
                          : std::filesystem::path(path_).filename().string();
        // Qt's overwrite prompt is off because saveAs() asks itself. The suggested name is the
        // current file's name, or the default file name text.
        chosen = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(folder + "/" + name),
                                              filter, nullptr, QFileDialog::DontConfirmOverwrite);
        // The suffix check ignores case: "data" becomes "data.tun", while "A.TUN" is left as it
        // is.
        if (!chosen.isEmpty() && !chosen.endsWith(".tun", Qt::CaseInsensitive)) chosen += ".tun";
    } else {
        chosen = QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(folder), filter);
    }
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

bool TuningDataDialog::writeFile(const std::string& path) {
    CFileInfo info(image_, systemFileSystem());
    info.setPath(path);
    // On a failed write, path_, fileModel_ and the modified mark stay as they were.
    if (!info.writeTuningData(area_, serialBlock_)) {
        showMessage(info.message);
        return false;
    }
    path_ = path;
    // The model name recorded for the file comes from the image, the same source
    // radioMatchesFile() compares against.
    fileModel_ = headerModelName(image_);
    setModified(false);
    fileName_->setText(QString::fromStdString(path));
    return true;
}

bool TuningDataDialog::save() {
    if (!loaded_) return false;
    // Clearing the current item commits an open cell editor, so its value is saved. Without a file
    // yet, Save behaves like Save As.
    grid_->setCurrentItem(nullptr);
    if (path_.empty()) return saveAs();
    return writeFile(path_);
}

bool TuningDataDialog::saveAs() {
    if (!loaded_) return false;
    grid_->setCurrentItem(nullptr);
    const std::optional<std::string> path = chooseFile(true);
    if (!path) return false;
    // The existence check happens here, so it applies to paths from the hook as well as from the
    // Qt dialog.
    if (std::filesystem::exists(*path)) {
        Message m;
        m.set(kTextOverwrite, kCaptionWarning, kMsgOkCancel | kMsgIconWarning | kMsgDefault2);
        m.x = *path;
        if (showMessage(m) != kAnswerOk) return false;
    }
    return writeFile(*path);
}

bool TuningDataDialog::offerSave() {
    // Unmodified data need no prompt. Yes returns the result of save(), which is false when the
    // save was cancelled or failed, and the caller then stops; No returns true without saving;
    // Cancel returns false.
    if (!modified_) return true;
    Message m;
    m.set(kTextSaveChanges, 0, kMsgYesNoCancel | kMsgIconWarning);
    m.x = path_.empty() ? displayText(kTextFileName).toStdString() : path_;
    const int answer = showMessage(m);
    if (answer == kAnswerCancel) return false;
    return answer != kAnswerYes || save();
}

void TuningDataDialog::openFile() {
    // Unsaved edits are offered for saving first; if the user cancels, the current data stay.
    if (busy_ || !offerSave()) return;
    const std::optional<std::string> path = chooseFile(false);
    if (!path) return;
    CFileInfo info(image_, systemFileSystem());
    info.setPath(*path);
    // The file is read into temporaries, so a failed read leaves the current data and file
    // untouched.
    TuningArea opened{};
    std::array<uint8_t, kTuningSerialSize> serial{};
    if (!info.readTuningData(opened, &serial)) {
        showMessage(info.message);
        return;
    }
    area_ = opened;
    serialBlock_ = serial;  // the file says which radio it came from
    loaded_ = true;
    setModified(false);
    path_ = *path;
    // The model name comes straight from the file's header bytes, not from the image.
    fileModel_ = fileModelName(*path);
    fillGrid();
    showSerial();
    fileName_->setText(QString::fromStdString(*path));
    // Enables Save, Save As and Write now that data are loaded.
    setBusy(false);
}

void TuningDataDialog::reject() {
    // Ignored during a transfer. An open cell editor is committed first, so its edit counts as a
    // modification before offerSave() asks.
    if (busy_) return;
    grid_->setCurrentItem(nullptr);
    if (!offerSave()) return;
    QDialog::reject();
}

}  // namespace dlu
