/*
 * Turns Message records into Qt dialogs: language bytes become QStrings through displayText, style
 * bits choose icon, buttons and default, and the clicked button maps back to an answer code. While
 * a hook set by setMessageHook is in place, it answers every showMessage call in place of the
 * dialog.
 */
#include "platform/qt/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "i18n/display_text.h"
#include "model/text_source.h"

namespace dlu {

namespace {
// Process-wide; nullptr means the real dialog is shown.
MessageHook g_hook = nullptr;
void* g_hookContext = nullptr;
}  // namespace

QString displayText(const std::string& bytes) { return QString::fromStdString(toDisplayUtf8(bytes)); }

QString displayText(uint32_t textId) { return displayText(tx(textId)); }

QDialogButtonBox* labelledButtons(QDialogButtonBox::StandardButtons which, QWidget* parent) {
    auto* box = new QDialogButtonBox(which, parent);
    const struct {
        QDialogButtonBox::StandardButton button;
        uint32_t text;
    } labels[] = {{QDialogButtonBox::Ok, kTextOk},
                  {QDialogButtonBox::Cancel, kTextCancel},
                  {QDialogButtonBox::Close, kTextClose}};
    for (const auto& l : labels)
        if (QPushButton* b = box->button(l.button)) b->setText(displayText(l.text));
    return box;
}

void setMessageHook(MessageHook hook, void* context) {
    g_hook = hook;
    g_hookContext = context;
}

int showMessage(QWidget* owner, const Message& m) {
    // With a hook set, no dialog is built and the hook's return is the answer.
    if (g_hook) return g_hook(m, g_hookContext);
    QString text = displayText(messageText(m));
    // A zero caption ID gives the fixed title.
    QString caption = m.captionId ? displayText(m.captionId) : QStringLiteral("DLU-310R");

    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (m.style & kMsgIconMask) {
        case kMsgIconStop: box.setIcon(QMessageBox::Critical); break;
        case kMsgIconQuestion: box.setIcon(QMessageBox::Question); break;
        case kMsgIconWarning: box.setIcon(QMessageBox::Warning); break;
        case kMsgIconInfo: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    struct ButtonRow {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<ButtonRow> buttons;
    switch (m.style & kMsgButtonMask) {
        case kMsgOkCancel: buttons = {{QMessageBox::Ok, kAnswerOk}, {QMessageBox::Cancel, kAnswerCancel}}; break;
        case kMsgYesNoCancel:
            buttons = {{QMessageBox::Yes, kAnswerYes}, {QMessageBox::No, kAnswerNo}, {QMessageBox::Cancel, kAnswerCancel}};
            break;
        case kMsgYesNo: buttons = {{QMessageBox::Yes, kAnswerYes}, {QMessageBox::No, kAnswerNo}}; break;
        case kMsgRetryCancel:
            buttons = {{QMessageBox::Retry, kAnswerRetry}, {QMessageBox::Cancel, kAnswerCancel}};
            break;
        default: buttons = {{QMessageBox::Ok, kAnswerOk}}; break;
    }
    for (const ButtonRow& b : buttons) {
        QAbstractButton* button = box.addButton(b.button);
        // Only OK and Cancel take the language's text; Yes, No and Retry keep Qt's own labels.
        if (b.button == QMessageBox::Ok) button->setText(displayText(kTextOk));
        if (b.button == QMessageBox::Cancel) button->setText(displayText(kTextCancel));
    }
    // Positions within `buttons`: with kMsgYesNoCancel and kMsgDefault2 the default is No;
    // kMsgDefault3 on a two-button row gives index 2, past the end, so no default is set.
    size_t def = (m.style & kMsgDefault3) ? 2 : (m.style & kMsgDefault2) ? 1 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].button);
    box.exec();
    auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonRow& b : buttons)
        if (b.button == clicked) return b.answer;
    // A close that maps to no button of the row counts as Cancel.
    return kAnswerCancel;
}

int showMessage(QWidget* owner, uint32_t textId, uint32_t captionId, unsigned style, const std::string& x,
                const std::string& y) {
    Message m;
    m.set(textId, captionId, style);
    m.x = x;
    m.y = y;
    return showMessage(owner, m);
}

}  // namespace dlu
