/*
 * Shows what the radio reported about itself as a two-column grid of caption labels and selectable
 * value labels built from a TransceiverInfoTexts, with a Close button and a help button. Each
 * label gets a numeric object name, and value() uses that name to find a value label again.
 */
#include "app/qt/transceiver_info_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/help_window.h"
#include "platform/qt/message_box.h"

namespace dlu {

TransceiverInfoDialog::TransceiverInfoDialog(const TransceiverInfoTexts& info, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(displayText(10005004));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(16);
    struct Row {
        int labelId;
        uint32_t labelText;
        int valueId;
        const std::string* value;
    };
    // Each row pairs the caption's object name and text with the value label's object name and a
    // pointer into info. The pointers are read only inside this constructor, while info is still
    // alive.
    const Row rows[] = {
        {1008, 10001034, 1037, &info.modelName},    {1009, 10001035, 1040, &info.frequency},
        {1038, 10001036, 1041, &info.serialNumber}, {1003, 10002003, 1042, &info.version},
        {1004, 10001088, 1043, &info.checksum},
    };
    int r = 0;
    for (const Row& row : rows) {
        // The checksum row is dropped when the radio reported none, and r is not advanced, so the
        // grid has no empty row.
        if (row.valueId == 1043 && !info.hasChecksum) continue;
        auto* label = new QLabel(displayText(row.labelText), this);
        label->setObjectName(QString::number(row.labelId));
        auto* value = new QLabel(displayText(*row.value), this);
        value->setObjectName(QString::number(row.valueId));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(label, r, 0);
        grid->addWidget(value, r, 1);
        ++r;
    }
    layout->addLayout(grid);
    auto* buttons = labelledButtons(QDialogButtonBox::Close, this);
    addHelpButton(this, buttons, 65815);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

// Returns nullptr for an ID with no label, including the checksum value when that row was skipped.
QLabel* TransceiverInfoDialog::value(int controlId) const {
    return findChild<QLabel*>(QString::number(controlId));
}

}  // namespace dlu
