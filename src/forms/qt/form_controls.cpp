#include "forms/qt/form_controls.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QPalette>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QValidator>
#include <optional>

#include "model/code_page.h"
#include "model/codecs.h"

namespace dlu {

namespace {
// The single character a key types, or 0 for keys that edit or move.
int typedCharacter(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QString text = event->text();
    if (text.size() != 1) return 0;
    const ushort c = text.at(0).unicode();
    if (c < 0x20 || c == 0x7F) return 0;
    // Only characters the language's code page stores (the euro sign too).
    const std::optional<std::string> byte = encodeCodePage(text.toStdString());
    return byte && static_cast<uint8_t>(byte->front()) >= 0x20 ? c : 0;
}

// Text that reaches the box by other ways than typing (pasted, dropped,
// composed by an input method) goes through the box's filter as if it were
// typed character by character where it is put in, and is refused whole when
// the filter drops one of its characters (a QT/DQT code pasted into a
// frequency cell) or a character has no byte in the code page. One character
// is one byte, so the box's length limit counts the bytes the item stores.
// Input never grows the text past the limit; a longer special text the box
// was given may still shrink.
class CodePageValidator : public QValidator {
  public:
    explicit CodePageValidator(CInputCharEdit* edit) : QValidator(edit), edit_(edit) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { shown_ = t; });
    }
    State validate(QString& input, int& pos) const override {
        const int limit = edit_->filter().limit();
        if (limit > 0 && input.size() > limit && input.size() > shown_.size()) return Invalid;
        if (!encodeCodePage(input.toStdString())) return Invalid;
        if (edit_->typing()) return Acceptable;  // the key passed the filter already
        return filtered(input, pos) ? Acceptable : Invalid;
    }

  private:
    // The part of `input` that replaces a part of the text shown before,
    // typed in where it goes; letters the filter folds are folded.
    bool filtered(QString& input, int& pos) const {
        const CInputChar& f = edit_->filter();
        if (f.kind() == 0) return true;  // a box the form fills itself
        qsizetype head = 0;
        while (head < input.size() && head < shown_.size() && input[head] == shown_[head]) ++head;
        qsizetype tail = 0;
        while (tail < input.size() - head && tail < shown_.size() - head &&
               input[input.size() - 1 - tail] == shown_[shown_.size() - 1 - tail])
            ++tail;
        const QString added = input.mid(head, input.size() - head - tail);
        if (added.isEmpty()) return true;  // only deleted
        std::string text = shown_.toLatin1().toStdString();
        int from = static_cast<int>(head);
        int to = static_cast<int>(shown_.size() - tail);
        QString taken;
        for (QChar c : added) {
            const int ch = f.filter(f.translate(c.unicode()), text, from, to);
            if (ch == 0) return false;
            text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), 1,
                         static_cast<char>(ch));
            taken += QChar(ch);
            to = ++from;
        }
        input = input.left(head) + taken + input.right(tail);
        pos = static_cast<int>(head + taken.size());
        return true;
    }

    CInputCharEdit* edit_;
    QString shown_;  // the text before the change being validated
};
}  // namespace

CInputCharEdit::CInputCharEdit(int controlId, QWidget* parent) : QLineEdit(parent), id_(controlId) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setValidator(new CodePageValidator(this));
}

void CInputCharEdit::setKind(uint8_t kind, int limit) {
    filter_.setKind(kind);
    // The validator holds input to the limit; no maximum length of the box
    // itself, which would cut a special text the data model shows ("Off",
    // "Continuous") that is longer than the digits typed in its place.
    filter_.setLimit(limit);
}

void CInputCharEdit::keyPressEvent(QKeyEvent* event) {
    // A key typed before the deferred select-all ran keeps what it typed.
    selectPending_ = false;
    const int ch = typedCharacter(event);
    if (ch == 0) {
        // Backspace is a character of every kind but 0.
        if (event->key() == Qt::Key_Backspace && filter_.kind() == 0) return;
        QLineEdit::keyPressEvent(event);
        return;
    }
    const std::string current = text().toLatin1().toStdString();
    int from = hasSelectedText() ? selectionStart() : cursorPosition();
    int to = hasSelectedText() ? from + static_cast<int>(selectedText().size()) : from;
    // The limit holds what is typed; a value's text the form shows (an
    // "Off" or "Disabled" in a two-digit box) is shown whole.
    const int limit = filter_.limit();
    if (limit > 0 && static_cast<int>(current.size()) - (to - from) >= limit) return;
    const int taken = filter_.filter(filter_.translate(ch), current, from, to);
    if (taken == 0) return;  // dropped without a sound
    typing_ = true;
    insert(QString(QChar(taken)));
    typing_ = false;
}

void CInputCharEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // A click that gave the focus places the cursor after this; select all
    // again once it has, unless a key came first (a grid cell re-sends the key
    // that opened its editor at once, and fast typing follows it).
    selectPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (selectPending_ && hasFocus()) selectAll();
        selectPending_ = false;
    });
    emit gotFocus(id_);
}

void CInputCharEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) emit lostFocus(id_);
}

void CInputCharEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

DisplayField::DisplayField(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setCursor(Qt::ArrowCursor);
    setBackgroundRole(QPalette::Button);
}

void DisplayField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    emit focused(reason == Qt::MouseFocusReason);
}

void DisplayField::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    const bool listKey = event->modifiers() == Qt::NoModifier &&
                         (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                          event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown ||
                          event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space);
    if (!(altDown || listKey)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    emit focused(false);
    // The list took the focus: the key works it as if typed there.
    QWidget* list = QApplication::focusWidget();
    if (list && list != this) QCoreApplication::sendEvent(list, event);
    event->accept();
}

void DisplayField::mousePressEvent(QMouseEvent* event) {
    clicked_ = true;
    QLineEdit::mousePressEvent(event);
    // A click that gave the focus opened the list already and hid the field.
    if (hasFocus() && isVisible()) emit focused(true);
}

void DisplayField::initStyleOption(QStyleOptionComboBox* option) const {
    option->initFrom(this);
    // The colours the platform gives drop-down lists, where the form set none.
    option->palette = palette().resolve(QApplication::palette("QComboBox"));
    // A disabled field is drawn greyed, as a disabled drop-down list is.
    if (!isEnabled()) option->palette.setCurrentColorGroup(QPalette::Disabled);
    option->editable = false;
    option->frame = true;
    option->currentText = text();
    option->subControls = QStyle::SC_All;
    if (hasFocus()) option->state |= QStyle::State_Selected;
}

void DisplayField::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

QSize DisplayField::sizeHint() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // As wide as a line edit's text area; the style adds the arrow.
    const QFontMetrics metrics = fontMetrics();
    const QSize contents(12 * metrics.averageCharWidth(), metrics.height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

QSize DisplayField::minimumSizeHint() const {
    return sizeHint();
}

bool focusInsideList(const QComboBox* list, const QWidget* now) {
    if (!list || !now) return false;
    return now == list || list->isAncestorOf(now) || now->window() == list->view()->window();
}

ToneEntryList::ToneEntryList(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(kToneEntryLimit);
    lineEdit()->installEventFilter(this);
}

bool ToneEntryList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() == 1 && text.at(0).unicode() >= 0x20 &&
            !(key->modifiers() & Qt::ControlModifier)) {
            int taken = toneEntryFilter(text.at(0).unicode(), decimalSeparator());
            if (taken == 0) return true;
            lineEdit()->insert(QString(QChar(taken)));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

BlinkingLabel::BlinkingLabel(int controlId, QWidget* parent)
    : QLabel(parent), id_(controlId), timer_(new QTimer(this)) {
    const QPalette p = palette();
    text_ = altText_ = p.color(QPalette::ButtonText);
    back_ = altBack_ = p.color(QPalette::Button);
    setAutoFillBackground(true);
    connect(timer_, &QTimer::timeout, this, &BlinkingLabel::toggle);
}

void BlinkingLabel::setColours(QColor text, QColor back, QColor altText, QColor altBack) {
    text_ = text;
    back_ = back;
    altText_ = altText;
    altBack_ = altBack;
    apply();
}

void BlinkingLabel::startBlinking(int intervalMs) {
    timer_->start(intervalMs);
}

void BlinkingLabel::stopBlinking() {
    timer_->stop();
    on_ = false;
    apply();
}

void BlinkingLabel::toggle() {
    on_ = !on_;
    apply();
    if (on_) emit blinked(id_);
}

void BlinkingLabel::apply() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, on_ ? altText_ : text_);
    p.setColor(QPalette::Window, on_ ? altBack_ : back_);
    setPalette(p);
}

}  // namespace dlu
