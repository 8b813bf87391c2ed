/*
 * Qt dialogs for the channel commands Channel Copy, Channel Jump, Frequency Copy and QT/DQT Copy,
 * each built on CChannelDialog. The base class sets up a vertical layout whose first item is a
 * grid of label and field rows. A subclass adds its rows with addRow, addEdit and spinFor, then
 * calls addButtons last. Each dialog holds an fn_ object that does the work on the radio data; the
 * widgets only hand it text and show what it answers. runChannelDialog picks the zone, fills in a
 * default message callback, runs the dialog modally and turns the outcome into its return value.
 */
#include "views/channel/qt/channel_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/control_descriptor.h"
#include "forms/qt/form_controls.h"
#include "model/codecs.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "platform/qt/message_box.h"
#include "views/channel/channel_info_view.h"

namespace dlu {

namespace {

// toStdString yields UTF-8 bytes, the std::string form the fn_ objects take and give back.
std::string bytesOf(const QString& text) {
    return text.toStdString();
}

// "Off", the CTCSS tones and the DCS codes, as the forms' tone lists hold them.
void fillToneList(QComboBox* list) {
    // Each entry's shown text goes through displayText, and its word is stored as the item's data.
    for (const ToneListEntry& e : toneListEntries(tx(kTextOff)))
        list->addItem(displayText(e.text), e.word);
}

}  // namespace

// addRow finds the grid through itemAt(0), so it must stay the outer layout's first item.
// SetFixedSize keeps the dialog at the size its rows need.
CChannelDialog::CChannelDialog(uint32_t captionId, int helpContext, ChannelDialogLinks links,
                               QWidget* parent)
    : QDialog(parent), links_(std::move(links)), help_(helpContext) {
    setWindowTitle(displayText(captionId));
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(new QGridLayout);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

// The row index comes from the grid's current rowCount, so each call places its label and field
// below the rows already added.
void CChannelDialog::addRow(int labelId, uint32_t labelText, QWidget* field) {
    auto* grid = qobject_cast<QGridLayout*>(layout()->itemAt(0)->layout());
    const int row = grid->rowCount();
    auto* label = new QLabel(displayText(labelText), this);
    label->setObjectName(QString::number(labelId));
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, Qt::AlignLeft);
    // Only the empty third column stretches, so labels and fields keep their own widths and the
    // fields sit at the left.
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(12);
}

// Builds two stacked arrow buttons: up calls step(-1) and down calls step(+1). NoFocus leaves the
// focus in the edit, so the selectAll done after each step stays visible. step is captured by
// value, so it outlives this call.
QWidget* CChannelDialog::spinFor(int id, const std::function<void(int)>& step) {
    auto* box = new QWidget(this);
    box->setObjectName(QString::number(id));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (int delta : {-1, 1}) {
        auto* b = new QToolButton(box);
        b->setArrowType(delta < 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setObjectName(delta < 0 ? "up" : "down");
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [step, delta] { step(delta); });
        col->addWidget(b);
    }
    return box;
}

QLineEdit* CChannelDialog::addEdit(int id, uint8_t kind, int limit) {
    auto* edit = new CInputCharEdit(id, this);
    edit->setKind(kind, limit);
    edit->setObjectName(QString::number(id));
    // Wide enough for what the kind takes, not for the whole dialog.
    edit->setFixedWidth(limit <= 2 ? 48 : 110);
    return edit;
}

// Must come after every addRow, since it appends spacing and the button row below the grid. The
// action button is the default and accepts, button 2 rejects, and Help passes this dialog's help
// context to links_.showHelp only when one is set.
void CChannelDialog::addButtons(int actionId, uint32_t actionText) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto add = [&](int id, uint32_t text) {
        auto* b = new QPushButton(displayText(text), this);
        b->setObjectName(QString::number(id));
        row->addWidget(b);
        return b;
    };
    QPushButton* action = add(actionId, actionText);
    action->setDefault(true);
    connect(action, &QPushButton::clicked, this, &QDialog::accept);
    connect(add(2, kTextCancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(add(kHelpButton, kTextHelp), &QPushButton::clicked, this, [this] {
        if (links_.showHelp) links_.showHelp(help_);
    });
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->addSpacing(10);
    outer->addLayout(row);
}

// ---- Channel Copy (144). ----

CChannelCopyDialog::CChannelCopyDialog(CRadioData& data, int zone, int source,
                                       ChannelDialogLinks links, QWidget* parent)
    : CChannelDialog(10006013, 66323, links, parent), fn_(data, zone, source, links) {
    auto* sourceLabel = new QLabel(displayText(fn_.sourceText()), this);
    sourceLabel->setObjectName(QString::number(kFnSource));
    addRow(kFnSourceLabel, 10014003, sourceLabel);

    target_ = addEdit(kFnTargetEdit, 2, 2);
    target_->setText(displayText(fn_.initialTarget()));
    auto* targetRow = new QWidget(this);
    auto* h = new QHBoxLayout(targetRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(target_);
    h->addWidget(spinFor(kFnTargetSpin, [this](int delta) {
        target_->setText(displayText(fn_.step(bytesOf(target_->text()), delta)));
        target_->selectAll();
    }));
    addRow(kFnTargetLabel, 10006014, targetRow);
    addButtons(kFnCopyButton, 10001015);

    // Copy stays open for further copies.
    auto* copy = control<QPushButton>(kFnCopyButton);
    // The accept connection made in addButtons is removed here, so Copy runs fn_.copy and leaves
    // the dialog open. The edit is rewritten only when the text fn_ reports differs from what was
    // typed.
    disconnect(copy, &QPushButton::clicked, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this, [this] {
        std::string shown;
        fn_.copy(bytesOf(target_->text()), shown);
        if (bytesOf(target_->text()) != shown) target_->setText(displayText(shown));
        target_->setFocus();
        target_->selectAll();
    });
    target_->setFocus();
    target_->selectAll();
}

// With Copy kept open, Cancel or Escape is how this dialog closes, so fn_.close receives the
// target text as it stands then.
void CChannelCopyDialog::reject() {
    fn_.close(bytesOf(target_->text()));
    QDialog::reject();
}

// ---- Channel Jump (145). ----

CChannelJumpDialog::CChannelJumpDialog(const CRadioData& data, int slot, ChannelDialogLinks links,
                                       QWidget* parent)
    : CChannelDialog(10006077, 66344, links, parent), fn_(data, slot) {
    edit_ = addEdit(kFnTargetEdit, 2, 2);
    edit_->setText(displayText(fn_.initialText()));
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit_);
    h->addWidget(spinFor(kFnTargetSpin, [this](int delta) {
        edit_->setText(displayText(fn_.step(bytesOf(edit_->text()), delta)));
        edit_->selectAll();
    }));
    addRow(kFnSourceLabel, 10014003, row);
    addButtons(1, 10006076);
    edit_->setFocus();
    edit_->selectAll();
}

void CChannelJumpDialog::accept() {
    // fn_.result turns the typed text into the target number, and the edit then shows that number.
    // runChannelDialog subtracts one from it, so a result of 5 becomes slot index 4.
    jumpTo_ = fn_.result(bytesOf(edit_->text()));
    edit_->setText(QString::number(jumpTo_));
    QDialog::accept();
}

// ---- Frequency Copy (146). ----

CFrequencyCopyDialog::CFrequencyCopyDialog(CRadioData& data, int zone, int slot,
                                           ChannelDialogLinks links, QWidget* parent)
    : CChannelDialog(10006015, 66324, links, parent), fn_(data, zone, slot, links) {
    const QString rx = displayText(fn_.receiveText());
    auto* shown = new QLabel(rx, this);
    shown->setObjectName(QString::number(kFnRxFrequency));
    addRow(kFnRxLabel, 10006016, shown);
    // The transmit edit starts as a copy of the receive frequency text, so accepting it unchanged
    // hands that same text to fn_.apply.
    edit_ = addEdit(kFnTxEdit, 3, 9);
    edit_->setText(rx);
    addRow(kFnTxLabel, 10006017, edit_);
    addButtons(1, 10001015);
    edit_->setFocus();
    edit_->selectAll();
}

void CFrequencyCopyDialog::accept() {
    fn_.apply(bytesOf(edit_->text()));
    QDialog::accept();
}

// ---- QT/DQT Copy (147). ----

CToneCopyDialog::CToneCopyDialog(CRadioData& data, int zone, int slot, ChannelDialogLinks links,
                                 QWidget* parent)
    : CChannelDialog(10006018, 66325, links, parent), fn_(data, zone, slot, links) {
    const QString decode = displayText(fn_.decodeText());
    auto* shown = new QLabel(decode, this);
    shown->setObjectName(QString::number(kFnDecode));
    addRow(kFnDecodeLabel, 10006019, shown);
    list_ = new ToneEntryList(this);
    list_->setObjectName(QString::number(kFnEncodeList));
    list_->setFixedWidth(110);
    fillToneList(list_);
    // When the decode text matches no list entry exactly, index -1 clears the selection, and the
    // text is then put in the edit field so the list still shows it.
    const int at = list_->findText(decode, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list_->setCurrentIndex(at);
    if (at < 0) list_->setEditText(decode);
    addRow(kFnEncodeLabel, 10006020, list_);
    addButtons(kFnCopyButton, 10001015);
    list_->setFocus();
}

void CToneCopyDialog::accept() {
    // currentText covers both a chosen entry and text typed into the editable list.
    fn_.apply(bytesOf(list_->currentText()));
    QDialog::accept();
}

// ---- Opening them. ----

int runChannelDialog(QWidget* parent, CRadioData& data, int dialog, int slot,
                     ChannelDialogLinks links) {
    // Limits the zone to the range 0 to zoneCount-1. For example, currentZone 7 with 5 zones gives
    // 4, and with no zones the max keeps the range at 0.
    const int zone = std::clamp(data.currentZone, 0, std::max(data.zoneCount() - 1, 0));
    // The message callback is filled in only when the caller gave none, so every dialog can report
    // through links.showMessage.
    if (!links.showMessage)
        links.showMessage = [parent](const Message& m) { dlu::showMessage(parent, m); };
    switch (dialog) {
        // Channel Copy returns 0 however it was closed, because its copies happen while it stays
        // open.
        case kDialogChannelCopy: {
            CChannelCopyDialog d(data, zone, slot, links, parent);
            d.exec();
            return 0;
        }
        case kDialogChannelJump: {
            CChannelJumpDialog d(data, slot, links, parent);
            // Cancel returns -1, which matches the slot index "none".
            return d.exec() == QDialog::Accepted ? d.jumpTo() - 1 : -1;
        }
        case kDialogFrequencyCopy: {
            CFrequencyCopyDialog d(data, zone, slot, links, parent);
            // Returns 0 when accepted and -1 when cancelled. The same holds for QT/DQT Copy, and
            // any unknown dialog number also gives -1.
            return d.exec() == QDialog::Accepted ? 0 : -1;
        }
        case kDialogToneCopy: {
            CToneCopyDialog d(data, zone, slot, links, parent);
            return d.exec() == QDialog::Accepted ? 0 : -1;
        }
        default:
            return -1;
    }
}

}  // namespace dlu
