/*
 * Builds the data file choosers. Open is Qt's own file dialog with a read-only group added under
 * its standard widgets, showing the two message lines of the highlighted file; Save As is a plain
 * QFileDialog. Both filter on dataFileFilter, default to the dat suffix and start in the given
 * folder. choose and chooseSave return the first selected path, or nullopt on cancel or an empty
 * selection.
 */
#include "app/qt/open_file_dialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/data_file.h"
#include "app/file_commands.h"
#include "platform/qt/message_box.h"

namespace dlu {

QString dataFileFilter() {
    return displayText(kTextDataFileFilter) + QStringLiteral(" (*.dat)");
}

OpenFileDialog::OpenFileDialog(QWidget* parent, const CFileInfo& file, const std::string& folder)
    : QFileDialog(parent), file_(file) {
    setOption(QFileDialog::DontUseNativeDialog);  // the preview lives inside the dialog
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilter(dataFileFilter());
    setDefaultSuffix(QStringLiteral("dat"));
    setDirectory(QString::fromStdString(folder));

    auto* group = new QGroupBox(displayText(10016001), this);
    group->setObjectName("1122");
    auto* box = new QVBoxLayout(group);
    line1_ = new QLineEdit(group);
    line1_->setObjectName("1123");
    line2_ = new QLineEdit(group);
    line2_->setObjectName("1124");
    for (QLineEdit* e : {line1_, line2_}) {
        // The lines are for display only: they cannot be edited and take no tab focus.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        box->addWidget(e);
    }
    // The group takes a new bottom row spanning every column of the dialog's grid; when the layout
    // is not a QGridLayout, the group is not added to it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(group, grid->rowCount(), 0, 1, grid->columnCount());
    // currentChanged fires as the highlight moves, so the preview follows the cursor before any
    // file is chosen.
    connect(this, &QFileDialog::currentChanged, this, &OpenFileDialog::preview);
}

void OpenFileDialog::preview(const QString& path) {
    MessagePreview p;
    // Only a path that is a regular file is read; whenever p.ok is false, both lines are cleared.
    if (QFileInfo(path).isFile()) p = file_.peekMessageTexts(path.toStdString());
    line1_->setText(p.ok ? displayText(p.line1) : QString());
    line2_->setText(p.ok ? displayText(p.line2) : QString());
}

std::optional<std::string> OpenFileDialog::choose(QWidget* parent, const CFileInfo& file,
                                                  const std::string& folder) {
    OpenFileDialog dialog(parent, file, folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> OpenFileDialog::chooseSave(QWidget* parent, const std::string& folder,
                                                      const std::string& name) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(dataFileFilter());
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setDirectory(QString::fromStdString(folder));
    // The suggested name goes through displayText before it is selected.
    dialog.selectFile(displayText(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace dlu
