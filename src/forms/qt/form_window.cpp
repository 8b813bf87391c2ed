/*
 * Builds a Qt form from the binder's control descriptors and layout hints, and turns the user's
 * clicks, keys and focus changes into calls on the FormBinder. The binder then drives the form
 * through the accessors (text, setText, the list calls, setChecked and others), which look up
 * widgets by control id in controls_. setUp attaches the binder, merges the hints and builds the
 * widget tree. start() runs the binder's startUp once, names the controls and sizes the window; it
 * runs at once only with Start::Now. The event filter handles the keys and focus loss of the
 * floating lists and the cell editor. When the body grows taller than sizeLimit it moves into a
 * scroll area.
 */
#include "forms/qt/form_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "forms/qt/form_controls.h"
#include "forms/qt/qt_grid.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"

namespace dlu {

namespace {

// Shared by every form window. While it is set, closeEvent skips the binder's mayClose veto, but
// it still commits the focused control.
bool g_closingAll = false;

// Qt keys as the virtual key codes the binder and the forms' hooks know.
int virtualKey(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Backspace:
            return kKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        case Qt::Key_Delete:
            return kKeyDelete;
        case Qt::Key_Menu:
            return kKeyApps;
        case Qt::Key_F1:
            return kKeyF1;
        default: {
            int k = e->key();
            return k >= Qt::Key_Space && k <= Qt::Key_AsciiTilde ? k : 0;
        }
    }
}

// Keys outside the switch become the Qt key of the same value when that value is printable ASCII
// (0x20..0x7E); otherwise they become Key_unknown.
Qt::Key qtKey(int key) {
    switch (key) {
        case kKeyBack:
            return Qt::Key_Backspace;
        case kKeyTab:
            return Qt::Key_Tab;
        case kKeyEnter:
            return Qt::Key_Return;
        case kKeyEscape:
            return Qt::Key_Escape;
        case kKeyDelete:
            return Qt::Key_Delete;
        default:
            return key >= 0x20 && key <= 0x7E ? static_cast<Qt::Key>(key) : Qt::Key_unknown;
    }
}

// Shift is also set for Backtab, so Shift+Tab always reads as a shifted Tab. The character field
// holds only a single printable character; control characters and multi-character text give 0.
WindowMessage keyMessage(const QKeyEvent* e, int control) {
    WindowMessage m;
    m.type = WindowMessage::KeyDown;
    m.control = control;
    m.key = virtualKey(e);
    m.shift = (e->modifiers() & Qt::ShiftModifier) || e->key() == Qt::Key_Backtab;
    const QString t = e->text();
    m.character = t.size() == 1 && t.at(0).unicode() >= 0x20 ? t.at(0).unicode() : 0;
    return m;
}

// Text from the binder is shown through displayText; text read back is encoded by
// QString::toStdString, which gives UTF-8.
QString shown(const std::string& bytes) {
    return displayText(bytes);
}
std::string bytesOf(const QString& text) {
    return text.toStdString();
}

// The body of a window taller than the screen allows: as wide as its
// content, as high as the room left, scrolled within.
class FormScroll : public QScrollArea {
  public:
    // widgetResizable lets the content stretch to the viewport's width.
    FormScroll(QWidget* parent, std::function<int()> maxHeight)
        : QScrollArea(parent), maxHeight_(std::move(maxHeight)) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // Adds a vertical scroll bar's width so the bar never covers the content. maxHeight_ is asked
    // on every call, so the cap follows the current button line and margins.
    QSize sizeHint() const override {
        QSize s = widget() ? widget()->sizeHint() : QSize();
        s.rwidth() += verticalScrollBar()->sizeHint().width();
        s.setHeight(std::min(s.height(), maxHeight_()));
        return s;
    }
    // The minimum height is the smaller of the hint's height and 120 pixels.
    QSize minimumSizeHint() const override {
        QSize s = sizeHint();
        s.setHeight(std::min(s.height(), 120));
        return s;
    }

  private:
    // Gives the highest body the window's room allows, worked out anew on each call.
    std::function<int()> maxHeight_;
};

// The label text as a screen reader says it: without the mnemonic marks.
QString withoutMnemonic(QString text) {
    // A doubled ampersand is a literal '&', so it is parked as 0x1 before the marks are dropped.
    // For example, "Save && &Load " becomes "Save & Load".
    text.replace("&&", QString(QChar(0x1)));
    text.remove('&');
    text.replace(QChar(0x1), "&");
    return text.trimmed();
}

}  // namespace

// Each dimension is the larger of the floor and the screen's available size less 26 x 208. For
// example, 1920 x 1040 available gives 1894 x 832. Without a primary screen the floor of 1340 x
// 560 stands.
QSize CFormWindow::sizeLimit() {
    // What an editing window may take on a 1366 x 768 screen under the main
    // frame's title, menu, tool and status bars and its own title bar; a
    // larger screen gives the room it has.
    QSize limit(1340, 560);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QSize room = screen->availableSize() - QSize(26, 208);
        limit = limit.expandedTo(room);
    }
    return limit;
}

// Set around a close of all windows, so that no form's mayClose can stop it.
void CFormWindow::setClosingAll(bool on) {
    g_closingAll = on;
}
bool CFormWindow::closingAll() {
    return g_closingAll;
}

// The binder is not owned here. It must outlive the window, because the destructor still calls
// binder_.attach.
CFormWindow::CFormWindow(FormBinder& binder, std::span<const ControlHint> hints, uint32_t titleId,
                         int defaultHelp, QWidget* parent, Start when)
    : QWidget(parent), binder_(binder), help_(defaultHelp), title_(titleId) {
    setUp(hints, when);
}

// Makes a binder for the definition and hands ownership to the constructor below.
CFormWindow::CFormWindow(const FormDefinition& definition, CRadioData& data, WindowHost* host, int command,
                         QWidget* parent, Start when)
    : CFormWindow(makeFormBinder(data, definition), definition, host, command, parent, when) {}

// binder_ dereferences owned_, so owned_ has to be initialized first; the language sets that order
// by the members' declaration order in the class.
CFormWindow::CFormWindow(std::unique_ptr<FormBinder> owned, const FormDefinition& definition,
                         WindowHost* host, int command, QWidget* parent, Start when)
    : QWidget(parent),
      owned_(std::move(owned)),
      binder_(*owned_),
      help_(definition.help),
      title_(definition.title) {
    // The host and command are given to the binder before setUp, so they are in place when startUp
    // runs inside it.
    binder_.setHost(host, command);
    setUp(definition.layout, when);
    // A fixed caption replaces the title text that setUp set from title_.
    if (definition.caption) setWindowTitle(QString::fromUtf8(definition.caption));
}

void CFormWindow::setUp(std::span<const ControlHint> hints, Start when) {
    // The binder needs the window and its descriptors before build, which reads descriptors(),
    // grids() and rowHints().
    binder_.attach(this);
    binder_.buildDescriptors();
    // The table's own hints, with the window's layout of the same control
    // merged into them (a display field's width, the end of a group).
    hints_.assign(binder_.rowHints().begin(), binder_.rowHints().end());
    // A window hint replaces the table's hint for the same control but keeps the table's dropDown
    // and toneList. For example, a table hint with dropDown 1020 merged with a window hint with
    // width 80 gives width 80 and dropDown 1020. Hints for controls the table lacks are appended.
    for (const ControlHint& h : hints) {
        auto own = std::find_if(hints_.begin(), hints_.end(),
                                [&](const ControlHint& r) { return r.control == h.control; });
        if (own == hints_.end()) {
            hints_.push_back(h);
            continue;
        }
        ControlHint merged = h;
        merged.dropDown = own->dropDown;
        merged.toneList = own->toneList;
        *own = merged;
    }
    // The widgets must exist before the title is set and before start() lets the binder fill them.
    build();
    // The window filters its own events, so eventFilter sees LayoutRequest and can add scrolling
    // later.
    installEventFilter(this);
    setWindowTitle(shown(binder_.getText(title_)));
    // With any other Start value, the caller must call start() itself.
    if (when == Start::Now) start();
}

void CFormWindow::start() {
    // started_ makes the call happen once, even if it is repeated.
    if (started_) return;
    started_ = true;
    binder_.startUp(*this, help_);
    // Runs after startUp, so accessible names are read from the label texts the binder has set.
    nameControls();
    // Sizing comes last, once the content has its texts.
    fitParent();
}

CFormWindow::~CFormWindow() {
    // The controls lose the focus while the widget tree is torn down; what
    // they signal then must not reach this half-destroyed window.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    // The binder is handed a null window so it keeps no reference to this one.
    binder_.attach(nullptr);
}

QWidget* CFormWindow::control(int id) const {
    // Returns null for an id that was never created; most accessors then do nothing.
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// ---- Building the controls from the table. ----

void CFormWindow::build() {
    // The outer column holds the body grid first and the button line last. The leading stretch
    // pushes the buttons to the right.
    auto* outer = new QVBoxLayout(this);
    auto* body = new QGridLayout;
    outer->addLayout(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);

    std::map<int, QGridLayout*> pages;
    // Only the first tab-control descriptor makes the single QTabWidget; later ones are not given
    // a widget.
    for (const ControlDescriptor& d : binder_.descriptors())
        if (d.kind == kTabControl && !tabs_) {
            tabs_ = new QTabWidget(this);
            // Every page's caption stays in view: the window widens to them.
            tabs_->setUsesScrollButtons(false);
            tabControl_ = d.control;
        }
    // There is one page for each index from 0 to the highest page any descriptor names. For
    // example, pages 0 and 2 give three tabs. The tabs are captioned "1", "2", "3" until addTab
    // renames them.
    if (tabs_) {
        int last = 0;
        for (const ControlDescriptor& d : binder_.descriptors())
            if (d.page != kAllPages) last = std::max(last, d.page);
        for (int p = 0; p <= last; ++p) {
            auto* page = new QWidget;
            pages[p] = new QGridLayout(page);
            tabs_->addTab(page, QString::number(p + 1));
        }
    }

    // spinItem carries the last edit's item to the spin buttons that follow it. groupEnds holds a
    // container whose group is due to close.
    std::map<QGridLayout*, QGridLayout*> openGroup;  // container -> its open group box
    int spinItem = kNoItem;
    QGridLayout* groupEnds = nullptr;
    for (const ControlDescriptor& d : binder_.descriptors()) {
        if (d.control == 0) continue;
        // A group marked as ended stays open for any spin buttons that follow its last field; the
        // first control of another kind closes it.
        if (groupEnds && d.kind != kSpin) {
            openGroup.erase(groupEnds);
            groupEnds = nullptr;
        }
        const ControlHint* hint = findHint(hints_, d.control);
        // Shared lists and in-place editors float over the form.
        if ((d.kind == kComboBox || d.kind == kEdit) && d.item == kNoItem) {
            floating(d.control, hint && hint->toneList);
            continue;
        }
        // Close, help and the ids 1 and 2, when shown on all pages, go to the bottom button line
        // rather than the grid.
        if (d.kind == kPushButton && d.page == kAllPages &&
            (d.control == kCloseButton || d.control == kHelpButton || d.control == 1 ||
             d.control == 2)) {
            QWidget* w = create(d, hint, this, spinItem);
            buttons->addWidget(w);
            continue;
        }
        if (d.kind == kTabControl) {
            // The tab widget takes a full row of four columns under the body's current row.
            controls_[d.control] = tabs_;
            body->addWidget(tabs_, cursors_[body].row + 1, 0, 1, 4);
            ++cursors_[body].row;
            continue;
        }
        // A control goes to its page's grid when that page exists, otherwise to the body. Inside
        // that, it goes into an open group box if there is one. Its parent is the widget owning
        // that layout, or the window.
        QGridLayout* container = d.page != kAllPages && pages.count(d.page) ? pages[d.page] : body;
        QGridLayout* into = openGroup.count(container) ? openGroup[container] : container;
        QWidget* parent = into->parentWidget() ? into->parentWidget() : this;
        if (d.kind == kGroupBox) {
            // A group box starts a new full-width row, and its own grid receives the container's
            // controls until the group ends.
            auto* box = new QGroupBox(parent);
            controls_[d.control] = box;
            Cursor& c = cursors_[container];
            container->addWidget(box, ++c.row, 0, 1, 4);
            c.col = 0;
            c.labelOpen = false;
            openGroup[container] = new QGridLayout(box);
            continue;
        }
        QWidget* w = create(d, hint, parent, spinItem);
        place(into, w, d, hint);
        // The edit's item is remembered so that the next spin buttons step this field.
        if (d.kind == kEdit) spinItem = d.item;
        // A group ends after the last control's row, its spin buttons too.
        if (hint && hint->endsGroup) groupEnds = container;
    }
    // Each page's content starts under the tab strip; the room a shorter
    // page leaves stays below it.
    for (const auto& [p, layout] : pages) layout->setRowStretch(layout->rowCount(), 1);
    outer->addLayout(buttons);
    // The binder hears the new page index together with the tab control's id.
    if (tabs_)
        connect(tabs_, &QTabWidget::currentChanged, this,
                [this](int page) { binder_.switchPage(page, tabControl_, 0); });

    // A display field names a shared list that the table may not list itself.
    for (const ControlHint& h : hints_)
        if (h.dropDown && !control(h.dropDown)) floating(h.dropDown, h.toneList);
    // Grids need the shared cell editor, which is created once whether the table names it or not.
    if (!binder_.grids().empty() ||
        std::any_of(binder_.descriptors().begin(), binder_.descriptors().end(),
                    [](const ControlDescriptor& d) { return d.kind == kGrid; }))
        if (!control(kCellEditor)) floating(kCellEditor, false);
}

bool CFormWindow::showField(int item, int index) {
    // Switches only to a valid page other than the one shown, so currentChanged does not fire for
    // no reason.
    auto toPage = [&](int page) {
        if (tabs_ && page >= 0 && page < tabs_->count() && page != tabs_->currentIndex())
            tabs_->setCurrentIndex(page);
    };
    // Grid columns are searched before plain fields. The cell is at row firstRow + index (a
    // negative index counts as 0) and at column firstColumn + the item's place in the grid's list.
    for (const GridDescriptor& g : binder_.grids()) {
        auto at = std::find_if(g.items.begin(), g.items.end(), [&](int i) { return binder_.dataItem(i) == item; });
        if (at == g.items.end()) continue;
        if (const ControlDescriptor* d = binder_.findByControl(g.control)) toPage(d->page);
        GridControl* grid = this->grid(g.control);
        if (!grid) return false;
        const int row = g.firstRow() + std::max(index, 0);
        if (row < grid->rows()) {
            grid->setCurrent(row, g.firstColumn() + static_cast<int>(at - g.items.begin()));
            // Scrolls when the row is outside the visible window. For example, with firstRow 1,
            // visibleRows 10 and topRow 1, index 12 gives row 13; since 13 >= 10, the top row
            // becomes 13.
            if (row >= grid->topRow() + g.visibleRows - g.firstRow() || row < grid->topRow())
                grid->setTopRow(std::max(g.firstRow(), row));
        }
        // The grid takes the focus even when the row is past its end, and the result is still
        // true.
        setFocus(g.control);
        return true;
    }
    for (const ControlDescriptor& d : binder_.descriptors()) {
        // Field labels are skipped, so the focus lands on the field itself. The result is true
        // even when a hidden control gets no focus.
        if (binder_.dataItem(d.item) != item || d.item == kNoItem) continue;
        if (d.kind == kStatic && d.label) continue;
        toPage(d.page);
        if (QWidget* w = control(d.control); w && w->isVisible()) setFocus(d.control);
        return true;
    }
    return false;
}

void CFormWindow::place(QGridLayout* layout, QWidget* w, const ControlDescriptor& d,
                        const ControlHint* hint) {
    // Each layout keeps its own cursor: the current row and column, whether a label is waiting for
    // its field, and the labels that name fields.
    Cursor& c = cursors_[layout];
    const bool label = d.kind == kStatic && d.item == kNoItem;
    const bool wide = d.kind == kGrid || d.kind == kListBox || d.kind == kSeparator;
    if (label) {
        // A dash between two fields of one line ("Zone [ ] - [ ]") stays on
        // the line; the field after it is named by the line's label.
        if (d.label && c.row >= 0 && c.rowLabel && binder_.getText(d.label) == "-") {
            layout->addWidget(w, c.row, c.col++);
            c.labelOpen = true;
            c.lastLabel = nullptr;
            return;
        }
        // A unit after a field with spin buttons stands beside them.
        QLayoutItem* before =
            hint && hint->sameRow && c.row >= 0 && c.col > 0 ? layout->itemAtPosition(c.row, c.col - 1) : nullptr;
        if (auto* pair = before ? qobject_cast<QHBoxLayout*>(before->layout()) : nullptr;
            pair && c.last && pair->indexOf(c.last) >= 0) {
            pair->insertSpacing(pair->count() - 1, 4);
            pair->insertWidget(pair->count() - 1, w);
            c.labelOpen = true;
            c.lastLabel = nullptr;
            return;
        }
        // A label starts its own line unless its hint keeps it on the line
        // before ("Timed Power Off [ ] h [ ] min").
        if (!(hint && hint->sameRow) || c.row < 0) {
            ++c.row;
            c.col = 0;
        }
        layout->addWidget(w, c.row, c.col++);
        c.labelOpen = true;
        c.lastLabel = qobject_cast<QLabel*>(w);
        // rowLabel is set only by a label in the row's first column. It is kept to name the later
        // fields of that row.
        if (c.col == 1) c.rowLabel = c.lastLabel;
        return;
    }
    // The field's cell is replaced by a horizontal pair of field and arrows with the same position
    // and span. When the field is not in this layout, the spin buttons are placed as an ordinary
    // field.
    if (d.kind == kSpin && c.last) {
        // Spin buttons stand against their field, in the field's own cell.
        int row = 0, col = 0, rows = 1, cols = 1;
        const int at = layout->indexOf(c.last);
        if (at >= 0) {
            layout->getItemPosition(at, &row, &col, &rows, &cols);
            layout->removeWidget(c.last);
            auto* pair = new QHBoxLayout;
            pair->setSpacing(0);
            pair->addWidget(c.last);
            pair->addWidget(w);
            pair->addStretch(1);
            layout->addLayout(pair, row, col, rows, cols);
            c.labelOpen = false;
            return;
        }
    }
    // A field joins the current row after its label, or when its hint or spin kind keeps it there.
    // A label directly before it becomes its buddy for the mnemonic. The row's first label only
    // gives it an accessible name.
    if (d.kind == kSpin || (hint && hint->sameRow) || c.labelOpen) {
        if (c.row < 0) c.row = 0;
        if (c.labelOpen && c.lastLabel)
            buddies_.push_back({c.lastLabel, w, true});
        else if (c.labelOpen && c.rowLabel)
            buddies_.push_back({c.rowLabel, w, false});
        layout->addWidget(w, c.row, c.col++);
        c.labelOpen = false;
        c.last = w;
        return;
    }
    // With no open label, a field starts a new row. Grids, list boxes and separators span all four
    // columns.
    ++c.row;
    c.col = 0;
    c.rowLabel = nullptr;
    if (wide) {
        layout->addWidget(w, c.row, 0, 1, 4);
    } else {
        layout->addWidget(w, c.row, c.col++);
    }
    c.last = w;
}

// The cell editor becomes a CInputCharEdit. Every other id becomes a combo box: a tone entry list
// when tones is set, else a plain one. Each is hidden and registered under its id.
QWidget* CFormWindow::floating(int id, bool tones) {
    QWidget* w = nullptr;
    if (id == kCellEditor || !tones) {
        if (id == kCellEditor) {
            auto* e = new CInputCharEdit(id, this);
            connect(e, &CInputCharEdit::lostFocus, this, [this](int editor) {
                // The editor closes with a commit only if it is still the binder's current cell
                // editor when it loses the focus.
                if (binder_.cellEditor() == editor) binder_.closeCellEditor(editor, true);
            });
            e->installEventFilter(this);
            w = e;
        }
    }
    if (!w) {
        QComboBox* list = tones ? new ToneEntryList(this) : new QComboBox(this);
        w = list;
    }
    w->hide();
    controls_[id] = w;
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        Q_UNUSED(list);
        wireSharedList(id);
    }
    return w;
}

void CFormWindow::wireSharedList(int id) {
    // The filters let eventFilter handle Tab, Enter and Escape and focus loss on the list and on
    // its line edit.
    auto* list = qobject_cast<QComboBox*>(control(id));
    list->installEventFilter(this);
    if (list->lineEdit()) list->lineEdit()->installEventFilter(this);
    connect(list, &QComboBox::activated, this, [this, id](int) {
        // The same list serves either as a grid-cell editor or as a field's drop-down. The
        // binder's current cell editor decides which commit runs.
        if (binder_.cellEditor() == id) {
            binder_.commitCellList(binder_.cellGrid(), id, 0);
        } else {
            binder_.sharedListChosen(id);
        }
    });
}

QWidget* CFormWindow::create(const ControlDescriptor& d, const ControlHint* hint, QWidget* parent,
                             int spinItem) {
    const int id = d.control;
    const int item = d.item;
    QWidget* w = nullptr;
    switch (d.kind) {
        case kEdit:
            // A field with a drop-down opens the shared list through the binder whenever it gains
            // the focus.
            if (hint && hint->dropDown) {
                auto* f = new DisplayField(parent);
                const int list = hint->dropDown;
                connect(f, &DisplayField::focused, this, [this, item, list, id](bool byMouse) {
                    binder_.openDropDown(item, list, id, 0);
                    // The click that gave the focus opens the list, as a
                    // drop-down list's own click does, once the click is done.
                    auto* shared = qobject_cast<QComboBox*>(control(list));
                    if (byMouse && shared)
                        QTimer::singleShot(0, shared, [shared] {
                            if (shared->isVisible() && shared->hasFocus()) shared->showPopup();
                        });
                });
                w = f;
            } else {
                auto* e = new CInputCharEdit(id, parent);
                // Default input kind, which the binder may change through setInputKind.
                e->setKind(1, 0);
                connect(e, &CInputCharEdit::lostFocus, this,
                        [this, item] { binder_.editDone(item); });
                connect(e, &CInputCharEdit::gotFocus, this,
                        [this](int control) { binder_.onInputFocus(control); });
                w = e;
            }
            break;
        case kSpin: {
            auto* box = new QWidget(parent);
            auto* col = new QVBoxLayout(box);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(0);
            // The arrows take no focus, so the field keeps the focus while it is stepped.
            auto* up = new QToolButton(box);
            auto* down = new QToolButton(box);
            up->setArrowType(Qt::UpArrow);
            down->setArrowType(Qt::DownArrow);
            for (QToolButton* b : {up, down}) {
                b->setFixedSize(16, 11);
                b->setFocusPolicy(Qt::NoFocus);
                col->addWidget(b);
            }
            up->setObjectName("up");
            down->setObjectName("down");
            // The up arrow is the negative delta, as the spin notification reports it.
            if (hint && (hint->step || hint->minimum || hint->maximum))
                binder_.setSpinRange(spinItem,
                                     {hint->step ? hint->step : 1, hint->minimum, hint->maximum});
            connect(up, &QToolButton::clicked, this,
                    [this, spinItem] { binder_.spinClicked(spinItem, -1); });
            connect(down, &QToolButton::clicked, this,
                    [this, spinItem] { binder_.spinClicked(spinItem, 1); });
            w = box;
            break;
        }
        case kComboBox: {
            QComboBox* list =
                hint && hint->toneList ? new ToneEntryList(parent) : new QComboBox(parent);
            ChoiceList choices;
            // Each choice's value is stored as its entry's data, which listEntryData reads back.
            if (binder_.getChoices(item, choices, 0) > 0)
                for (const Choice& c : choices)
                    list->addItem(shown(binder_.getText(c.textId)), c.value);
            connect(list, &QComboBox::activated, this,
                    [this, item, id](int) { binder_.listChosen(item, id); });
            w = list;
            break;
        }
        case kRadio: {
            auto* r = new QRadioButton(parent);
            // Auto-exclusion is off, so only the binder decides which radio is checked.
            r->setAutoExclusive(false);
            connect(r, &QRadioButton::clicked, this,
                    [this, item, id] { binder_.radioClicked(item, id); });
            w = r;
            break;
        }
        case kCheckBox: {
            auto* c = new QCheckBox(parent);
            connect(c, &QCheckBox::clicked, this, [this, item] { binder_.checkClicked(item); });
            w = c;
            break;
        }
        case kListBox:
            w = new QListWidget(parent);
            break;
        case kPushButton: {
            auto* b = new QPushButton(parent);
            if (id == kCloseButton)
                connect(b, &QPushButton::clicked, this, &CFormWindow::requestClose);
            else if (id == kHelpButton)
                connect(b, &QPushButton::clicked, this,
                        [this] { showHelp(binder_.defaultHelp()); });
            else
                connect(b, &QPushButton::clicked, this, [this, id] {
                    // Any other button is reported, then a commit with no item follows.
                    binder_.buttonClicked(id);
                    binder_.committed(kNoItem);
                });
            w = b;
            break;
        }
        case kSeparator: {
            auto* line = new QFrame(parent);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            w = line;
            break;
        }
        case kSlider: {
            auto* s = new QSlider(Qt::Horizontal, parent);
            // valueChanged also fires when the value is set from code; setSliderPosition blocks
            // it.
            if (const ItemDef* def = findItem(item)) s->setRange(def->lowest(), def->highest());
            connect(s, &QSlider::valueChanged, this,
                    [this, item] { binder_.commitSlider(item, 0); });
            w = s;
            break;
        }
        case kGrid: {
            auto* g = new QtGrid(id, parent);
            connect(g, &QtGrid::cellPressed, this,
                    [this, id](int row, int col, int button, QPoint at) {
                        WindowMessage m;
                        // Button 1 is the left button and anything else is the right. The point is
                        // mapped from the grid into form coordinates, and preTranslate may consume
                        // the press first.
                        m.type = button == 1 ? WindowMessage::LeftButtonDown
                                             : WindowMessage::RightButtonDown;
                        m.control = id;
                        m.row = row;
                        m.column = col;
                        QPoint inForm = control(id)->mapTo(this, at);
                        m.x = inForm.x();
                        m.y = inForm.y();
                        if (binder_.preTranslate(m)) return;
                        if (button == 1)
                            binder_.gridClick(id, m, true, 0);
                        else
                            binder_.gridRightButton(id, m, 0);
                    });
            connect(g, &QTableWidget::currentCellChanged, this,
                    [this, id](int, int, int, int) { binder_.currentCellMoved(id); });
            connect(g, &QtGrid::keyPressed, this, [this, id](QKeyEvent* e, bool* consumed) {
                // Keys typed faster than the focus moves belong to the
                // editor the first of them opened.
                if (const int editor = binder_.cellEditor();
                    editor && binder_.cellGrid() == id && isVisible(editor)) {
                    // The key is sent to the editor's line edit when it has one.
                    QCoreApplication::sendEvent(typingTarget(editor), e);
                    *consumed = true;
                    return;
                }
                WindowMessage m = keyMessage(e, id);
                *consumed = binder_.preTranslate(m) || binder_.gridKeyDown(id, kCellEditor, m, 0);
            });
            w = g;
            break;
        }
        case kCustomText:
            // A tone entry list: a choice commits at once, typed text when
            // the list loses the focus.
            if (hint && hint->toneList) {
                // Its line edit is filtered too, so a focus loss commits the typed text.
                auto* list = new ToneEntryList(parent);
                connect(list, &QComboBox::activated, this,
                        [this, item, id](int) { binder_.listChosen(item, id); });
                list->installEventFilter(this);
                if (list->lineEdit()) list->lineEdit()->installEventFilter(this);
                w = list;
                break;
            }
            w = new QLabel(parent);
            break;
        case kPicture:
        case kStatic:
        case kCustomText2:
        default:
            w = new QLabel(parent);
            break;
    }
    // A hint's width or height fixes that dimension. Registering replaces any earlier widget under
    // the same id.
    if (hint && hint->width) w->setFixedWidth(hint->width);
    if (hint && hint->height) w->setFixedHeight(hint->height);
    controls_[id] = w;
    return w;
}

// ---- Events. ----

void CFormWindow::refresh() {
    // Asks the binder to redraw everything, with an empty argument.
    binder_.imageChanged({});
}

void CFormWindow::requestClose() {
    // Inside an MDI area the sub-window is closed so the frame goes too; otherwise the widget
    // closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void CFormWindow::closeEvent(QCloseEvent* event) {
    // The control holding the focus commits first, as its lost focus would.
    binder_.commitFocused(0);
    if (!closingAll() && !binder_.mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // The binder hears closing only once the close is accepted.
    binder_.closing();
}

// The keyboard protocol of the floating editors, once for every form: the
// cell edit box, the lists over grid cells, the shared drop-down list and the
// tone entry lists. The form's own key hook sees each key first.
bool CFormWindow::eventFilter(QObject* watched, QEvent* event) {
    // A body that grew past the screen's room after the start (a window that
    // arranges its controls itself, the frame's font) scrolls from then on.
    if (watched == this && event->type() == QEvent::LayoutRequest) {
        // The refit runs after the current event, not inside the layout request. It happens once,
        // since after scrollBody scroll_ is set.
        if (started_ && !scroll_ && sizeHint().height() > sizeLimit().height())
            QTimer::singleShot(0, this, [this] { fitParent(); });
        return false;
    }
    QWidget* editor = control(kCellEditor);
    if (editor && watched == editor && event->type() == QEvent::KeyPress) {
        WindowMessage m = keyMessage(static_cast<QKeyEvent*>(event), kCellEditor);
        // Only Tab, Enter and Escape go to the binder; other keys reach the editor itself.
        if (m.key == kKeyTab || m.key == kKeyEnter || m.key == kKeyEscape) {
            if (binder_.preTranslate(m)) return true;
            return binder_.cellEditorKeyDown(binder_.cellGrid(), kCellEditor, m, 0);
        }
        return false;
    }
    for (auto& [id, w] : controls_) {
        auto* list = qobject_cast<QComboBox*>(w);
        if (!list || (watched != list && watched != list->lineEdit())) continue;
        const ControlDescriptor* d = binder_.findByControl(id);
        const bool toneField = d && d->kind == kCustomText && d->item != kNoItem;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A tone field's keys stay with the list itself.
            if (toneField) return false;
            return cellListKey(id, key);
        }
        if (event->type() == QEvent::FocusOut) {
            auto* focus = static_cast<QFocusEvent*>(event);
            // Opening the popup moves the focus into it, which must not count as leaving.
            if (focus->reason() == Qt::PopupFocusReason) return false;
            QWidget* now = QApplication::focusWidget();
            if (focusInsideList(list, now)) return false;
            // A tone field commits its typed text. A list acting as a cell editor closes with a
            // commit. A visible drop-down closes.
            if (toneField)
                binder_.toneTextDone(d->item, id);
            else if (binder_.cellEditor() == id)
                binder_.closeCellEditor(id, true);
            else if (list->isVisible())
                binder_.closeDropDown(id, true);
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// Tab, Enter and Escape in a floating list: a list over a grid cell closes
// and the cell advances; the shared drop-down closes and Tab moves on.
bool CFormWindow::cellListKey(int id, QKeyEvent* key) {
    WindowMessage m = keyMessage(key, id);
    // Other keys return false, so the list handles them itself.
    if (m.key != kKeyTab && m.key != kKeyEnter && m.key != kKeyEscape) return false;
    if (binder_.preTranslate(m)) return true;
    if (binder_.cellEditor() == id) {
        if (m.key == kKeyEscape) {
            binder_.closeCellEditor(id, false);
        } else {
            // tabFlag is false only for Shift+Tab. The focus then returns to the grid the cell
            // belongs to.
            binder_.tabFlag = !(m.key == kKeyTab && m.shift);
            binder_.closeCellEditor(id, true);
        }
        if (QWidget* grid = control(binder_.cellGrid())) grid->setFocus();
        return true;
    }
    // Escape on the shared drop-down is left to the list.
    if (m.key == kKeyEscape) return false;
    binder_.tabFlag = true;
    // tabFlag is true only while the drop-down closes. A positive item means a field to tab away
    // from, backwards when Shift is held.
    const int item = binder_.closeDropDown(id, true);
    if (item > 0) binder_.tabAfterClose(item, m.shift);
    binder_.tabFlag = false;
    return true;
}

void CFormWindow::keyPressEvent(QKeyEvent* event) {
    // The form's hook sees the key first; then F1 asks for help on the focused control.
    WindowMessage m = keyMessage(event, focusedControl());
    if (binder_.preTranslate(m)) return;
    if (event->key() == Qt::Key_F1) {
        showHelp(binder_.helpIdFor(m.control));
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- FormWindow. ----

bool CFormWindow::hasControl(int id) const {
    return control(id) != nullptr;
}

std::string CFormWindow::text(int id) const {
    // Types are tried in order, so a line edit wins over a label. An unknown id gives an empty
    // string.
    QWidget* w = control(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return bytesOf(e->text());
    if (auto* c = qobject_cast<QComboBox*>(w)) return bytesOf(c->currentText());
    if (auto* l = qobject_cast<QLabel*>(w)) return bytesOf(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return bytesOf(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return bytesOf(g->title());
    return {};
}

void CFormWindow::setText(int id, const std::string& text) {
    QWidget* w = control(id);
    const QString t = shown(text);
    // Signals are blocked so the binder never hears its own change. setModified(false) makes
    // textModified report only the user's typing.
    QSignalBlocker block(w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(t);
        e->setModified(false);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A combo box that is not editable keeps its text; the change is dropped.
        if (c->isEditable()) c->setEditText(t);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(t);
        // Every control named by this label gets its new text, without mnemonic marks, as its
        // accessible name.
        for (const Naming& n : buddies_)
            if (n.label == l) n.control->setAccessibleName(withoutMnemonic(t));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(t);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(t);
    }
}

void CFormWindow::setVisible(int id, bool visible) {
    if (QWidget* w = control(id)) w->setVisible(visible);
}

bool CFormWindow::isVisible(int id) const {
    QWidget* w = control(id);
    // isHidden is true only for a widget hidden itself, so a control on a tab not shown still
    // counts as visible.
    return w && !w->isHidden();
}

void CFormWindow::setEnabled(int id, bool enabled) {
    if (QWidget* w = control(id)) w->setEnabled(enabled);
}

void CFormWindow::setFocus(int id) {
    if (QWidget* w = control(id)) w->setFocus(Qt::OtherFocusReason);
}

int CFormWindow::focusedControl() const {
    QWidget* f = QApplication::focusWidget();
    if (!f) return 0;
    // An exact match is tried first, then the control containing the focus. Tab widgets and group
    // boxes are skipped because they contain other controls. For example, the focus in a combo
    // box's line edit gives the combo box's id.
    for (const auto& [id, w] : controls_)
        if (w == f) return id;
    for (const auto& [id, w] : controls_)
        if (w->isAncestorOf(f) && !qobject_cast<QTabWidget*>(w) && !qobject_cast<QGroupBox*>(w))
            return id;
    return 0;
}

void CFormWindow::setChecked(int id, int state) {
    if (auto* b = qobject_cast<QAbstractButton*>(control(id))) {
        QSignalBlocker block(b);
        // Any nonzero state checks the button.
        b->setChecked(state != 0);
    }
}

int CFormWindow::checkState(int id) const {
    auto* b = qobject_cast<QAbstractButton*>(control(id));
    // Only 0 or 1 comes back, so a third state is never reported.
    return b && b->isChecked() ? 1 : 0;
}

void CFormWindow::setSliderPosition(int id, int position) {
    if (auto* s = qobject_cast<QAbstractSlider*>(control(id))) {
        QSignalBlocker block(s);
        s->setValue(position);
    }
}

int CFormWindow::sliderPosition(int id) const {
    auto* s = qobject_cast<QAbstractSlider*>(control(id));
    return s ? s->value() : 0;
}

void CFormWindow::listClear(int id) {
    QWidget* w = control(id);
    // Both list kinds are cleared with signals blocked, so no selection change reaches the binder.
    QSignalBlocker block(w);
    if (auto* c = qobject_cast<QComboBox*>(w)) c->clear();
    if (auto* l = qobject_cast<QListWidget*>(w)) l->clear();
}

void CFormWindow::listAdd(int id, const std::string& text, int data) {
    QWidget* w = control(id);
    QSignalBlocker block(w);
    // data is stored as the combo box's item data or as the list row's UserRole, and listEntryData
    // reads it back.
    if (auto* c = qobject_cast<QComboBox*>(w)) c->addItem(shown(text), data);
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        auto* it = new QListWidgetItem(shown(text), l);
        it->setData(Qt::UserRole, data);
    }
}

bool CFormWindow::listSelectExact(int id, const std::string& text) {
    QWidget* w = control(id);
    QSignalBlocker block(w);
    const QString t = shown(text);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // When nothing matches, index -1 clears the selection and the result is false.
        int i = c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
        c->setCurrentIndex(i);
        return i >= 0;
    }
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        auto found = l->findItems(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
        l->setCurrentItem(found.isEmpty() ? nullptr : found.first());
        return !found.isEmpty();
    }
    return false;
}

int CFormWindow::listSelection(int id) const {
    QWidget* w = control(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Typed text that is no entry counts as no selection.
        if (c->isEditable() && c->currentIndex() >= 0 &&
            c->itemText(c->currentIndex()) != c->currentText())
            return -1;
        return c->currentIndex();
    }
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->currentRow();
    return -1;
}

std::string CFormWindow::listEntryText(int id, int index) const {
    QWidget* w = control(id);
    // An index out of range gives an empty string, and for data, 0.
    if (auto* c = qobject_cast<QComboBox*>(w)) return bytesOf(c->itemText(index));
    if (auto* l = qobject_cast<QListWidget*>(w))
        return l->item(index) ? bytesOf(l->item(index)->text()) : "";
    return {};
}

int CFormWindow::listEntryData(int id, int index) const {
    QWidget* w = control(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->itemData(index).toInt();
    if (auto* l = qobject_cast<QListWidget*>(w))
        return l->item(index) ? l->item(index)->data(Qt::UserRole).toInt() : 0;
    return 0;
}

void CFormWindow::selectAllText(int id) {
    QWidget* w = control(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) {
        c->lineEdit()->selectAll();
    }
}

bool CFormWindow::textModified(int id) const {
    if (auto* e = qobject_cast<QLineEdit*>(control(id))) return e->isModified();
    // A control that is not a line edit counts as modified whenever it exists.
    return hasControl(id);
}

Rect CFormWindow::rect(int id) const {
    QWidget* w = control(id);
    if (!w) return {};
    // The rectangle is in form coordinates; an unknown id gives an empty Rect.
    QPoint at = w->mapTo(this, QPoint(0, 0));
    return {at.x(), at.y(), w->width(), w->height()};
}

void CFormWindow::moveTo(int id, const Rect& r) {
    QWidget* w = control(id);
    // Only controls that are direct children of the window move, which means the floating ones.
    // Each keeps a size of at least 1 x 1.
    if (!w || w->parentWidget() != this) return;
    w->setGeometry(r.left, r.top, std::max(r.width, 1), std::max(r.height, 1));
}

void CFormWindow::raise(int id) {
    if (QWidget* w = control(id)) w->raise();
}

void CFormWindow::setTabStop(int id, bool on) {
    // With tab stop off, the control can still take the focus by a click.
    if (QWidget* w = control(id)) w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void CFormWindow::setDefaultButton(int id, bool on) {
    if (auto* b = qobject_cast<QPushButton*>(control(id))) b->setDefault(on);
}

void CFormWindow::nameControls() {
    for (const Naming& n : buddies_) {
        // Only a label directly before its field becomes its buddy; every naming label gives an
        // accessible name.
        if (n.buddy) n.label->setBuddy(n.control);
        n.control->setAccessibleName(withoutMnemonic(n.label->text()));
    }
}

void CFormWindow::scrollBody() {
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    // The body is the outer layout's first item, which build put there.
    QLayout* body = outer && outer->count() ? outer->itemAt(0)->layout() : nullptr;
    if (!body) return;
    // The room the buttons' line and the margins leave, as they are now.
    auto room = [outer] {
        const int buttons = outer->count() > 1 ? outer->itemAt(outer->count() - 1)->sizeHint().height() : 0;
        const QMargins m = outer->contentsMargins();
        return sizeLimit().height() - buttons - m.top() - m.bottom() - 2 * std::max(outer->spacing(), 0);
    };
    scroll_ = new FormScroll(this, room);
    auto* content = new QWidget;
    // The body grid moves into the scroll area's content widget, which takes the first slot with
    // stretch 1.
    outer->removeItem(body);
    content->setLayout(body);
    scroll_->setWidget(content);
    outer->insertWidget(0, scroll_, 1);
}

void CFormWindow::fitParent() {
    // The page shown decides no size: the window keeps the largest it had.
    if (tabs_) tabs_->setMinimumSize(tabs_->minimumSize().expandedTo(tabs_->sizeHint()));
    if (!scroll_ && sizeHint().height() > sizeLimit().height()) scrollBody();
    adjustSize();
    // Inside an MDI area the sub-window follows the form's new size.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->adjustSize();
}

void CFormWindow::setCaption(const std::string& text) {
    setWindowTitle(shown(text));
}

void CFormWindow::setInputKind(int id, uint8_t kind, int limit) {
    if (auto* e = qobject_cast<CInputCharEdit*>(control(id))) e->setKind(kind, limit);
}

void CFormWindow::setInputStrings(int id, const std::vector<std::string>& strings) {
    if (auto* e = qobject_cast<CInputCharEdit*>(control(id))) e->filter().setStrings(strings);
}

void CFormWindow::addTab(int tabControl, const std::string& caption) {
    // Captions go to pages 0, 1, 2 in call order. Calls for another tab control and calls beyond
    // the last page are ignored.
    if (!tabs_ || tabControl != tabControl_ || captionsSet_ >= tabs_->count()) return;
    tabs_->setTabText(captionsSet_++, shown(caption));
}

GridControl* CFormWindow::grid(int id) {
    return qobject_cast<QtGrid*>(control(id));
}

bool CFormWindow::editorWouldAccept(int editor, int /*key*/, int character) const {
    if (auto* e = qobject_cast<CInputCharEdit*>(control(editor)))
        return e->filter().wouldAccept(character, "");
    if (qobject_cast<ToneEntryList*>(control(editor)))
        return character > ' ' && toneEntryFilter(character, decimalSeparator()) != 0;
    return false;
}

QWidget* CFormWindow::typingTarget(int id) const {
    QWidget* w = control(id);
    // Typing goes to an editable combo box's line edit rather than to the box.
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) return c->lineEdit();
    return w;
}

void CFormWindow::sendKey(int id, int key, int character) {
    QWidget* w = typingTarget(id);
    if (!w) return;
    // A character wins over a key code. Only the press is sent, with no modifiers.
    QKeyEvent press(QEvent::KeyPress, qtKey(character ? character : key), Qt::NoModifier,
                    character ? QString(QChar(character)) : QString());
    QCoreApplication::sendEvent(w, &press);
}

void CFormWindow::showMessage(const Message& m) {
    dlu::showMessage(this, m);
}

void CFormWindow::showHelp(int context) {
    // Help goes to the host when there is one; otherwise it is signalled.
    if (WindowHost* host = binder_.host())
        host->showHelp(context);
    else
        emit helpRequested(context);
}

int CFormWindow::showPopupMenu(const PopupMenu& menu, int x, int y) {
    // When menuChooser is set, it picks the command in place of a real menu.
    if (menuChooser) return menuChooser(menu, QPoint(x, y));
    QMenu popup(this);
    for (const PopupItem& item : menu.items) {
        // A command of 0 marks a separator.
        if (item.command == 0) {
            popup.addSeparator();
            continue;
        }
        QAction* a = popup.addAction(displayText(item.textId));
        a->setData(item.command);
        a->setEnabled(item.enabled);
    }
    QAction* chosen = popup.exec(mapToGlobal(QPoint(x, y)));
    // A dismissed menu gives 0.
    return chosen ? chosen->data().toInt() : 0;
}

void CFormWindow::setClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(shown(text));
}

std::string CFormWindow::clipboardText() const {
    return QApplication::clipboard()->text().toStdString();
}

namespace {
// Whether `layout` or a layout nested in it holds `w` (a field and its spin
// buttons share a cell).
bool holds(QLayout* layout, QWidget* w) {
    if (!layout) return false;
    // Nested layouts are searched too, because a field and its spin buttons share one cell.
    if (layout->indexOf(w) >= 0) return true;
    for (int i = 0; i < layout->count(); ++i)
        if (holds(layout->itemAt(i)->layout(), w)) return true;
    return false;
}
}  // namespace

QGridLayout* layoutHolding(QLayout* outer, QWidget* w) {
    for (int i = 0; outer && w && i < outer->count(); ++i) {
        // Only the outer layout's direct items are checked: a grid layout, or the grid inside a
        // scroll area's content.
        if (auto* grid = qobject_cast<QGridLayout*>(outer->itemAt(i)->layout()); grid && holds(grid, w))
            return grid;
        // A body too tall for the screen lies in a scroll area.
        if (auto* scroll = qobject_cast<QScrollArea*>(outer->itemAt(i)->widget());
            scroll && scroll->widget())
            if (auto* grid = qobject_cast<QGridLayout*>(scroll->widget()->layout()); grid && holds(grid, w))
                return grid;
    }
    return nullptr;
}

void removeFromLayout(QLayout* layout, QWidget* w) {
    if (!layout || !w) return;
    // A widget held directly is removed at that level. Otherwise every nested layout is searched.
    if (layout->indexOf(w) >= 0) {
        layout->removeWidget(w);
        return;
    }
    for (int i = 0; i < layout->count(); ++i) removeFromLayout(layout->itemAt(i)->layout(), w);
}

}  // namespace dlu
