#pragma once
// CFormWindow: the Qt face of a form. It creates its controls from the
// binder's descriptor table and the form's layout hints, passes every control
// notification to the binder, and offers the binder the FormWindow
// operations. A new window is a descriptor table, its hints and its hooks.

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "forms/form_binder.h"
#include "forms/form_definition.h"
#include "forms/layout_hints.h"

class QTabWidget;
class QGridLayout;
class QLayout;
class QKeyEvent;
class QLabel;
class QScrollArea;

namespace dlu {

class CFormWindow : public QWidget, public FormWindow {
    Q_OBJECT
  public:
    // Construction is two-phase: the constructor builds the controls from the
    // table, `start` runs the form's start-up once. `Later` leaves `start` to
    // a window that arranges its controls in between.
    enum class Start { Now, Later };

    // `titleId` names the caption; `defaultHelp` is the form's help context.
    CFormWindow(FormBinder& binder, std::span<const ControlHint> hints, uint32_t titleId,
                int defaultHelp, QWidget* parent = nullptr, Start start = Start::Now);
    // A registered form: the window owns the form's binder.
    CFormWindow(const FormDefinition& definition, CRadioData& data, WindowHost* host, int command,
                QWidget* parent = nullptr, Start start = Start::Now);
    ~CFormWindow() override;

    void start();
    FormBinder& binder() { return binder_; }
    int defaultHelp() const { return help_; }
    QWidget* control(int id) const;
    // The window's commands and the host's image-change notice.
    bool runCommand(int command) { return binder_.runCommand(command); }
    void imageChanged(const ImageChange& change) { binder_.imageChanged(change); }

    // The main frame's Close All Windows (and the closing that goes with
    // replacing the image): windows then close without asking `validate`,
    // after committing whatever control holds the focus.
    static void setClosingAll(bool on);
    static bool closingAll();

    // The largest size a window takes; a taller body scrolls inside it.
    static QSize sizeLimit();

    // Replaces the popup menu (tests answer it without a menu on screen).
    std::function<int(const PopupMenu&, QPoint)> menuChooser;

    // The refresh request: reload every value from the image.
    void refresh();
    // Brings a field into view with the focus on it: its page, its control,
    // or its cell in a grid (`index`: the grid row's record). False when the
    // window does not show the item.
    bool showField(int item, int index);
    // A close request as the Close button makes it.
    void requestClose() override;

    // FormWindow. Its operations take a control ID; the widget's own stay usable.
    using QWidget::isVisible;
    using QWidget::raise;
    using QWidget::rect;
    using QWidget::setEnabled;
    using QWidget::setFocus;
    using QWidget::setVisible;
    bool hasControl(int id) const override;
    std::string text(int id) const override;
    void setText(int id, const std::string& text) override;
    void setVisible(int id, bool visible) override;
    bool isVisible(int id) const override;
    void setEnabled(int id, bool enabled) override;
    void setFocus(int id) override;
    int focusedControl() const override;
    void setChecked(int id, int state) override;
    int checkState(int id) const override;
    void setSliderPosition(int id, int position) override;
    int sliderPosition(int id) const override;
    void listClear(int id) override;
    void listAdd(int id, const std::string& text, int data) override;
    bool listSelectExact(int id, const std::string& text) override;
    int listSelection(int id) const override;
    std::string listEntryText(int id, int index) const override;
    int listEntryData(int id, int index) const override;
    void selectAllText(int id) override;
    bool textModified(int id) const override;
    Rect rect(int id) const override;
    void moveTo(int id, const Rect& r) override;
    void raise(int id) override;
    void setTabStop(int id, bool on) override;
    void setDefaultButton(int id, bool on) override;
    void fitParent() override;
    void setCaption(const std::string& text) override;
    void setInputKind(int id, uint8_t kind, int limit) override;
    void setInputStrings(int id, const std::vector<std::string>& strings) override;
    void addTab(int tabControl, const std::string& caption) override;
    GridControl* grid(int id) override;
    bool editorWouldAccept(int editor, int key, int character) const override;
    void sendKey(int id, int key, int character) override;
    void showMessage(const Message& m) override;
    void showHelp(int context) override;
    int showPopupMenu(const PopupMenu& menu, int x, int y) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() const override;

  signals:
    void helpRequested(int context);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    CFormWindow(std::unique_ptr<FormBinder> owned, const FormDefinition& definition, WindowHost* host,
                int command, QWidget* parent, Start when);
    void setUp(std::span<const ControlHint> hints, Start when);
    struct Cursor {
        int row = -1;
        int col = 0;
        bool labelOpen = false;
        QWidget* last = nullptr;      // the control placed last (spin buttons join it)
        QLabel* lastLabel = nullptr;  // the label of the line's next control
        QLabel* rowLabel = nullptr;   // the label the line starts with
    };
    void build();
    QWidget* create(const ControlDescriptor& d, const ControlHint* hint, QWidget* parent,
                    int spinItem);
    void place(QGridLayout* layout, QWidget* w, const ControlDescriptor& d,
               const ControlHint* hint);
    QWidget* floating(int id, bool tones);
    // The widget that takes the keys typed into control `id`.
    QWidget* typingTarget(int id) const;
    void wireSharedList(int id);
    bool cellListKey(int list, QKeyEvent* key);

    std::unique_ptr<FormBinder> owned_;  // a registered form's binder
    FormBinder& binder_;
    int help_ = -1;
    uint32_t title_ = 0;
    bool started_ = false;
    std::vector<ControlHint> hints_;
    std::map<int, QWidget*> controls_;
    std::map<QGridLayout*, Cursor> cursors_;
    // Each label and the control it names: the label is the control's buddy
    // (its mnemonic reaches it) and its text the control's accessible name.
    // A field after a dash on its line is named by the line's label alone.
    struct Naming {
        QLabel* label;
        QWidget* control;
        bool buddy;
    };
    std::vector<Naming> buddies_;
    void nameControls();
    void scrollBody();
    QScrollArea* scroll_ = nullptr;  // the body, once it is taller than the screen allows
    QTabWidget* tabs_ = nullptr;
    int tabControl_ = 0;
    int captionsSet_ = 0;
    bool shiftTab_ = false;
};

// The grid layout, directly inside `outer`, that holds `w`; nullptr when none
// does. Windows that rearrange the built form start from it.
QGridLayout* layoutHolding(QLayout* outer, QWidget* w);
// Takes `w` out of `layout` or the layout nested in it that holds it.
void removeFromLayout(QLayout* layout, QWidget* w);

}  // namespace dlu
