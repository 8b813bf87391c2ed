/*
 * Fills the Language dialog's list with the language files found in the text table's search
 * directories, with the current language selected, and records the chosen entry when the dialog is
 * accepted. A double click on an entry accepts just as OK does.
 */
#include "app/qt/language_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/help_window.h"
#include "platform/qt/message_box.h"

namespace dlu {

LanguageDialog::LanguageDialog(QWidget* parent) : QDialog(parent) {
    const CTextTable& table = CTextTable::instance();
    // The entries are added to the list in the order they are stored, so a list row indexes
    // languages_.entries directly.
    languages_ = fillLanguageList(table.searchDirectories(), table.languageName());

    setWindowTitle(displayText(kLanguageDialogCaption));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(displayText(kLanguageDialogLabel), this);
    label->setObjectName(QString::number(kLanguageDialogLabelId));
    label->setWordWrap(true);
    layout->addWidget(label);
    list_ = new QListWidget(this);
    list_->setObjectName(QString::number(kLanguageDialogListId));
    for (const LanguageEntry& e : languages_.entries) list_->addItem(displayText(e.displayName));
    // A negative selected index leaves no row selected.
    if (languages_.selected >= 0) list_->setCurrentRow(languages_.selected);
    list_->setMinimumHeight(140);
    layout->addWidget(list_);
    // A double click goes through accept(), so it records the choice as OK does.
    connect(list_, &QListWidget::itemDoubleClicked, this, &LanguageDialog::accept);

    auto* buttons = labelledButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    addHelpButton(this, buttons, kLanguageDialogHelpContext);
    connect(buttons, &QDialogButtonBox::accepted, this, &LanguageDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void LanguageDialog::accept() {
    // When chosenLanguage gives no entry for the current row, chosen_ stays unset and the dialog
    // still closes as accepted.
    if (const LanguageEntry* e = chosenLanguage(languages_, list_->currentRow()))
        chosen_ = e->languageName;
    QDialog::accept();
}

}  // namespace dlu
