/*
 * Opens a second radio image and shows it against the open one. `compareWithFile` loads it from a
 * data file and `compareWithRadio` reads it into a copy of the open image; `showComparison` then
 * replaces any comparison window of the main frame with a new `CompareDialog` that owns the image.
 * `refresh` rebuilds `comparison_` and a two-level tree whose row items carry their group and row
 * indices, and `selectedRows` maps the selection back to `ComparisonRow`s that drive the buttons.
 * The copy actions write into `frame_.data()`, record one undo step, refresh every window and then
 * compare again.
 */
#include "app/qt/compare_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

#include "app/qt/help_window.h"
#include "app/qt/main_frame.h"
#include "app/qt/transfer_dialog.h"
#include "link/radio_transfer.h"
#include "forms/qt/form_window.h"
#include "model/items.h"
#include "model/message.h"
#include "model/own_texts.h"
#include "platform/qt/message_box.h"
#include "platform/posix/posix_file_system.h"
#include "views/form_index.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace dlu {

namespace {
// Item data roles on column 0 of row items, holding the row's group index and its index within
// that group. Heading items and the "none" item never carry them, and `selectedRows` skips any
// item without both.
constexpr int kRoleGroup = Qt::UserRole;
constexpr int kRoleRow = Qt::UserRole + 1;
}  // namespace

CompareDialog::CompareDialog(CMainFrame& frame, std::unique_ptr<CRadioData> other, const std::string& otherName)
    : QDialog(&frame), frame_(frame), other_(std::move(other)), otherName_(otherName) {
    setObjectName("CompareDialog");
    setWindowTitle(displayText(kOwnCompareTitle));
    // Deletion on close is off for a dialog built directly; `showComparison` switches it on for
    // the windows it opens.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setWordWrap(true);
    layout->addWidget(heading_);
    tree_ = new QTreeWidget(this);
    tree_->setColumnCount(3);
    tree_->setHeaderLabels({displayText(kOwnCompareFieldHeading), displayText(kOwnCompareOursHeading),
                            displayText(kOwnCompareTheirsHeading)});
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setUniformRowHeights(true);
    tree_->header()->setStretchLastSection(true);
    layout->addWidget(tree_, 1);

    // The four added buttons have ActionRole, so a click runs only its own slot and never closes
    // the dialog; only Close (`rejected`) does.
    auto* buttons = labelledButtons(QDialogButtonBox::Close, this);
    go_ = buttons->addButton(displayText(kOwnCompareGoTo), QDialogButtonBox::ActionRole);
    copy_ = buttons->addButton(displayText(kOwnCompareCopy), QDialogButtonBox::ActionRole);
    channel_ = buttons->addButton(displayText(kOwnCompareCopyChannel), QDialogButtonBox::ActionRole);
    export_ = buttons->addButton(displayText(kOwnCompareExport), QDialogButtonBox::ActionRole);
    addHelpButton(this, buttons, kCompareHelpContext);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(go_, &QPushButton::clicked, this, [this] { goToField(); });
    connect(copy_, &QPushButton::clicked, this, [this] { copySelected(); });
    connect(channel_, &QPushButton::clicked, this, [this] { copyChannel(); });
    connect(export_, &QPushButton::clicked, this, [this] { exportRows(); });
    // Each change of selection works out again which of the four action buttons apply.
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { goToField(); });
    resize(820, 520);
    refresh();
}

CompareDialog::~CompareDialog() = default;

void CompareDialog::refresh() {
    // Compares again and reassigns `comparison_`. Row pointers from `selectedRows` point into it,
    // so none is kept across a refresh.
    comparison_ = compareImages(frame_.data(), *other_, registeredForms());
    heading_->setText(displayText(
        fillPlaceholders(tx(kOwnCompareHeading), otherName_, std::to_string(comparison_.count()))));
    tree_->clear();
    if (comparison_.empty()) {
        // With no differences the tree holds one item, which is enabled but not selectable. It
        // never shows up in `selectedItems`, so every button except Export stays off.
        auto* none = new QTreeWidgetItem(tree_, {displayText(kOwnCompareNone)});
        none->setFlags(Qt::ItemIsEnabled);
    }
    for (size_t g = 0; g < comparison_.groups.size(); ++g) {
        const ComparisonGroup& group = comparison_.groups[g];
        auto* top = new QTreeWidgetItem(
            tree_, {displayText(group.title) + QStringLiteral(" (%1)").arg(group.rows.size())});
        // Group headings are not selectable either, so a selection holds only rows with indices.
        top->setFlags(Qt::ItemIsEnabled);
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        for (size_t r = 0; r < group.rows.size(); ++r) {
            const ComparisonRow& row = group.rows[r];
            // The field column takes one of three forms. Bytes rows show `where` as it is; other
            // rows show the field alone when `where` is empty, or `where: field`, e.g. "Zone 1:
            // Name".
            QString field = row.kind == ComparisonRow::Bytes ? QString::fromStdString(row.where)
                            : row.where.empty() ? displayText(row.field)
                                                : displayText(row.where) + QStringLiteral(": ") + displayText(row.field);
            auto* item = new QTreeWidgetItem(top, {field, displayText(row.ours), displayText(row.theirs)});
            item->setData(0, kRoleGroup, static_cast<int>(g));
            item->setData(0, kRoleRow, static_cast<int>(r));
            item->setToolTip(0, QString::fromStdString(row.itemName));
        }
    }
    tree_->expandAll();
    tree_->resizeColumnToContents(0);
    // The first column fits its contents plus 12 pixels, capped at 420. For example, 300 becomes
    // 312, and 500 becomes 420.
    tree_->setColumnWidth(0, std::min(tree_->columnWidth(0) + 12, 420));
    tree_->setColumnWidth(1, 170);
    updateButtons();
}

// `group` and `row` index the tree's headings and their children, which `refresh` builds in the
// order of `comparison_.groups` and their rows. An unknown group or a row past the end selects
// nothing; when `add` is false the old selection is still cleared first.
void CompareDialog::selectRow(int group, int row, bool add) {
    if (!add) tree_->clearSelection();
    QTreeWidgetItem* top = tree_->topLevelItem(group);
    if (!top || row >= top->childCount()) return;
    top->child(row)->setSelected(true);
    tree_->setCurrentItem(top->child(row), 0, add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
}

std::vector<const ComparisonRow*> CompareDialog::selectedRows() const {
    std::vector<const ComparisonRow*> rows;
    for (QTreeWidgetItem* item : tree_->selectedItems()) {
        const QVariant g = item->data(0, kRoleGroup), r = item->data(0, kRoleRow);
        if (!g.isValid() || !r.isValid()) continue;
        // `at` is used with the indices `refresh` stored for the current `comparison_`.
        const auto& group = comparison_.groups.at(static_cast<size_t>(g.toInt()));
        rows.push_back(&group.rows.at(static_cast<size_t>(r.toInt())));
    }
    return rows;
}

void CompareDialog::updateButtons() {
    const auto rows = selectedRows();
    const bool one = rows.size() == 1;
    auto fieldRow = [](const ComparisonRow* r) { return r->kind != ComparisonRow::Bytes; };
    // Go To needs exactly one selected row that is a field row (not Bytes) and not OnlyThere;
    // `rows[0]` is read only once `one` is true.
    go_->setEnabled(one && fieldRow(rows[0]) && rows[0]->kind != ComparisonRow::OnlyThere);
    copy_->setEnabled(std::any_of(rows.begin(), rows.end(),
                                  [](const ComparisonRow* r) { return r->kind == ComparisonRow::Differs; }));
    // Copy Channel applies when any selected row belongs to a channel, which is marked by a zone
    // number above 0.
    channel_->setEnabled(std::any_of(rows.begin(), rows.end(), [](const ComparisonRow* r) { return r->zone > 0; }));
    export_->setEnabled(!comparison_.empty());
}

void CompareDialog::goToField() {
    const auto rows = selectedRows();
    if (rows.size() != 1 || rows[0]->kind == ComparisonRow::Bytes) return;
    // The row is copied, so the values used below do not depend on `comparison_` while the frame
    // refreshes and opens windows.
    const ComparisonRow row = *rows[0];
    int command = 0;
    // The row's window command comes from the group that holds this very row, found by address. A
    // command of 0 means no window, and nothing happens.
    for (const ComparisonGroup& g : comparison_.groups)
        for (const ComparisonRow& r : g.rows)
            if (&r == rows[0]) command = g.command;
    if (command == 0) return;
    int index = row.index;
    if (row.zone > 0) {
        // The channel grid shows one zone: the row's, at the channel's line.
        frame_.data().currentZone = row.zone - 1;
        index = row.channel - 1;
        frame_.refreshAllWindows();
    }
    frame_.openWindow(command);
    if (QMdiSubWindow* sub = frame_.findWindow(command))
        if (auto* window = qobject_cast<CFormWindow*>(sub->widget())) {
            frame_.mdiArea()->setActiveSubWindow(sub);
            window->showField(row.item, index);
        }
}

void CompareDialog::afterCopy(const std::string& stepName, bool allTaken) {
    frame_.recordEdit(stepName);
    frame_.refreshAllWindows();
    // The frame's message is shown only when some value was not taken, and it is cleared either
    // way so it does not show up after a later step.
    if (!allTaken && !frame_.data().message.empty()) showMessage(this, frame_.data().message);
    frame_.data().message = {};
    refresh();
}

void CompareDialog::copySelected() {
    const auto rows = selectedRows();
    bool all = true, any = false;
    for (const ComparisonRow* r : rows) {
        if (r->kind != ComparisonRow::Differs) continue;
        any = true;
        // The copy is called before `&& all`, so a failed row does not skip the rows after it. All
        // copied rows make one step named after the other side.
        all = copyRowValue(frame_.data(), *other_, *r) && all;
    }
    if (any) afterCopy(fillPlaceholders(tx(kOwnCompareStep), otherName_, {}), all);
}

void CompareDialog::copyChannel() {
    // The set holds each (zone, channel) once, so several differing fields of one channel copy
    // that channel a single time.
    std::set<std::pair<int, int>> channels;
    for (const ComparisonRow* r : selectedRows())
        if (r->zone > 0) channels.insert({r->zone, r->channel});
    bool all = true;
    for (const auto& [zone, channel] : channels) all = copyChannelFrom(frame_.data(), *other_, zone, channel) && all;
    if (!channels.empty()) afterCopy(fillPlaceholders(tx(kOwnCompareStep), otherName_, {}), all);
}

void CompareDialog::exportRows() {
    std::optional<std::string> path;
    if (exportPathHook) {
        path = exportPathHook();
    } else {
        QString chosen = QFileDialog::getSaveFileName(this, displayText(kOwnCompareExport).remove('&'), QString(),
                                                      displayText(kOwnCompareExportFilter));
        if (!chosen.isEmpty()) path = chosen.toStdString();
    }
    if (!path) return;
    // Only a path ending in lower-case ".csv" gets CSV. For example, "report.CSV" or "report.txt"
    // gets the text form.
    const bool csv = path->size() >= 4 && path->compare(path->size() - 4, 4, ".csv") == 0;
    const std::string text = csv ? comparisonCsv(comparison_) : comparisonText(comparison_);
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    // The file is replaced as a whole. A nonzero error shows a warning with the path and the
    // system's error text, and no status message follows.
    if (const int error = systemFileSystem().replaceFile(*path, bytes); error != 0) {
        showMessage(this, kOwnCompareExportFailed, 0, kMsgOk | kMsgIconWarning, *path, systemErrorText(error));
        return;
    }
    // On success, the status bar names the file for 10 seconds.
    frame_.statusBar()->showMessage(displayText(fillPlaceholders(tx(kOwnCompareExported), *path, {})), 10000);
}

namespace {
void showComparison(CMainFrame& frame, std::unique_ptr<CRadioData> other, const std::string& name) {
    // One comparison window at a time: a new comparison takes its place.
    for (CompareDialog* old : frame.findChildren<CompareDialog*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    auto* dialog = new CompareDialog(frame, std::move(other), name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
}  // namespace

// The chooser starts in the folder of the open file and offers *.dat. The other file is opened
// with a `CFileInfo` of its own that shares the frame's password prompt. A cancelled read returns
// silently, and any other result except loaded shows the reader's message.
void compareWithFile(CMainFrame& frame) {
    std::optional<std::string> path;
    const std::string folder = frame.fileInfo().folder();
    if (frame.fileDialogHook) {
        path = frame.fileDialogHook(false, folder, "");
    } else {
        const QString chosen = QFileDialog::getOpenFileName(&frame, displayText(kOwnCompareWithFile).remove('&'),
                                                            QString::fromStdString(folder),
                                                            QStringLiteral("*.dat"));
        if (!chosen.isEmpty()) path = chosen.toStdString();
    }
    if (!path) return;
    auto other = std::make_unique<CRadioData>();
    CFileInfo info(*other, systemFileSystem());
    info.setPasswordPrompt(frame.fileInfo().passwordPrompt());
    const int result = info.openFile(*path);
    if (result == kReadCancelled) return;
    if (result != kReadLoaded) {
        showMessage(&frame, info.message);
        return;
    }
    showComparison(frame, std::move(other), info.fileName());
}

void compareWithRadio(CMainFrame& frame) {
    // Without a radio link the command does nothing.
    if (!frame.state().link) return;
    // The read goes into an image of its own; the open one stays as it is.
    auto other = std::make_unique<CRadioData>();
    // The copy of the open image, with its model state derived, is the target the transfer reads
    // into.
    other->copyImageFrom(frame.data());
    other->deriveModelState();
    TransferDialog dialog(*frame.state().link, *other, 0, &frame);
    if (dialog.exec() != QDialog::Accepted) return;
    const SerialBlock& block = dialog.transfer().radioSerial();
    // The window names the radio by the model name it reported, or by the image's model title when
    // that is empty, together with its serial number.
    const std::string model = block.modelName.empty() ? other->modelTitleName() : block.modelName;
    showComparison(frame, std::move(other), fillPlaceholders(tx(kOwnCompareRadioName), model, block.serial));
}

}  // namespace dlu
