#pragma once
// The shared controls of the forms: the filtered edit box, the display field
// of drop-down items, the tone entry list and the blinking label.

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "forms/input_char.h"

class QTimer;
class QStyleOptionComboBox;

namespace dlu {

// An edit box that takes only the characters of its input kind.
class CInputCharEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit CInputCharEdit(int controlId, QWidget* parent = nullptr);
    CInputChar& filter() { return filter_; }
    const CInputChar& filter() const { return filter_; }
    void setKind(uint8_t kind, int limit);
    int controlId() const { return id_; }
    // A typed key is going in; it passed the filter already.
    bool typing() const { return typing_; }

  signals:
    void gotFocus(int controlId);  // the form's 0x41E
    void lostFocus(int controlId);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    CInputChar filter_;
    int id_;
    bool selectPending_ = false;
    bool typing_ = false;
};

// The visible face of a drop-down item: read-only text with the arrow
// cursor, drawn as the platform draws a drop-down list, arrow and all, so
// that it shows it opens a list. The user moving the focus to it (a click,
// Tab, the form's focus navigation) hands over to the shared list, which then
// opens on the click that gave the focus. The window taking the focus back,
// its first showing too, leaves the list closed: it would be placed before
// the layout has placed the field. A field holding the focus that way opens
// the list on a click or on a key that works a drop-down list.
class DisplayField : public QLineEdit {
    Q_OBJECT
  public:
    explicit DisplayField(QWidget* parent = nullptr);
    bool wasClicked() const { return clicked_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void focused(bool byMouse);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void initStyleOption(QStyleOptionComboBox* option) const;
    bool clicked_ = false;
};

// True when the focus, now on `now`, is still inside `list`: in its edit
// part or in its open list, which is a window of its own.
bool focusInsideList(const QComboBox* list, const QWidget* now);

// A drop-down list of QT/DQT tones whose edit part takes tone characters.
class ToneEntryList : public QComboBox {
    Q_OBJECT
  public:
    explicit ToneEntryList(QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A static text that can blink between two text colours and two backgrounds.
class BlinkingLabel : public QLabel {
    Q_OBJECT
  public:
    explicit BlinkingLabel(int controlId, QWidget* parent = nullptr);
    void setColours(QColor text, QColor back, QColor altText, QColor altBack);
    void startBlinking(int intervalMs);
    void stopBlinking();
    bool blinkOn() const { return on_; }
    void toggle();

  signals:
    // Each time the blink turns on.
    void blinked(int controlId);

  private:
    void apply();
    int id_;
    bool on_ = false;
    QColor text_, back_, altText_, altBack_;
    QTimer* timer_;
};

}  // namespace dlu
