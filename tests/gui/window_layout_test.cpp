// The layout rules a person checks by eye, over every registered window, for
// the radio variants that change what a window shows and every page of it,
// once with the English texts and once with texts 40% longer (a language
// with longer words must fit as well):
//   - the window fits a 1366 x 768 screen with Close and Help in view (a
//     taller body scrolls inside it);
//   - every input control has a visible label that is neither empty nor "-",
//     and that label names it (its buddy, its accessible name);
//   - spin buttons touch their field;
//   - no two visible controls overlap, none lies outside its parent;
//   - no label, check box or button text is cut off;
//   - the window keeps its size when its page changes.
// The variants: one model of each radio type capability set that changes a
// layout, with each signaling option that type offers.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>
#include <cctype>
#include <map>
#include <set>
#include <tuple>

#include "app/qt/main_frame.h"
#include "app/qt/startup.h"
#include "forms/qt/form_window.h"
#include "i18n/text_table.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "platform/qt/message_box.h"
#include "platform/qt_settings_store.h"
#include "views/form_index.h"
#include "views/settings/embedded_message_view.h"
#include "window_shots.h"
#include "test_paths.h"

namespace dlu {
namespace {

// What an editing window may take of a 1366 x 768 screen: the main frame's
// client area less the window's own title bar and frame.
constexpr int kMaxWidth = 1340;
// Both bounds are compared with the form view's own size in checkWindow, not with the sub-window
// that frames it.
constexpr int kMaxHeight = 560;

// Faults the rules still find, each with why it stays: window name, control
// ID (kAny: every control of the window) and rule.
struct Known {
    // Compared for equality with the Checker's window, which the test sets from the form
    // definition's name.
    const char* window;
    // A control ID as passed to Checker::fault, or kAny to match any control; window-wide rules
    // report control 0, so their entries use 0.
    int control;
    // Must equal the rule text given to fault character for character, or the entry never matches.
    const char* rule;
    // No check reads this; it only records why the fault is accepted.
    const char* reason;
};
constexpr int kAny = -1;
constexpr const char* kPageSize =
    "the binder hides the controls of the pages not shown, so each page asks its own size";
constexpr const char* kTallBody =
    "the scrolled body still asks for more height than the room left under the frame";
constexpr const char* kKeyColumns = "the key lines are placed by fixed columns narrower than their texts";
// Each entry silences its fault in every variant and with both text sets, since known() looks only
// at window, control and rule.
constexpr Known kKnown[] = {
    {"special alert tone", kAny, "no label",
     "the step fields stand under column headings the window places itself, not yet their buddies"},
    {"channel information", 1200, "no label", "the zone settings are named by their frame titles only"},
    {"channel information", 1201, "no label", "the zone settings are named by their frame titles only"},
    {"channel information", 1203, "no label", "the zone settings are named by their frame titles only"},
    {"channel information", 1954, "no label", "the zone settings are named by their frame titles only"},
    {"optional features", 1573, "no label", "the OST line's clear control is still built without its caption"},
    {"2-tone", 0, "size changes with the page", kPageSize},
    {"5-tone system parameter", 0, "size changes with the page", kPageSize},
    {"5-tone encode", 0, "size changes with the page", kPageSize},
    {"DTMF", 0, "size changes with the page", kPageSize},
    {"Sendral", 0, "size changes with the page", kPageSize},
    {"advanced settings", 0, "size changes with the page", kPageSize},
    {"extended function", 0, "size changes with the page", kPageSize},
    {"key assignment", 0, "size changes with the page", kPageSize},
    {"optional features", 0, "size changes with the page", kPageSize},
    {"scan information", 0, "size changes with the page", kPageSize},
    {"special alert tone", 0, "size changes with the page", kPageSize},
    {"channel edit", 0, "too large", kTallBody},
    {"emergency information", 0, "too large", kTallBody},
    {"extended function", 0, "too large", kTallBody},
    {"optional features", 0, "too large", kTallBody},
    {"advanced settings", 1376, "outside parent", "its line is wider than the page the window gives it"},
    {"key assignment", 1628, "outside parent", kKeyColumns},
    {"key assignment", 1634, "outside parent", kKeyColumns},
    {"key assignment", 1637, "outside parent", kKeyColumns},
    {"key assignment", 1632, "text cut off", kKeyColumns},
    {"embedded message with password", kMessagePasswordButton, "text cut off",
     "Write and Password keep a fixed width of 110 pixels"},
};

// Linear search of kKnown; an entry with kAny matches whatever control is passed.
bool known(const std::string& window, int control, const std::string& rule) {
    for (const Known& k : kKnown)
        if (window == k.window && (control == k.control || k.control == kAny) && rule == k.rule)
            return true;
    return false;
}

// Message hook for the test: answers each message with kAnswerOk and ignores the message and the
// context pointer.
int answerAll(const Message&, void*) {
    return kAnswerOk;
}

// A language file with every text 40% longer than the English one (letters
// added at the end of each word-bearing text), found under the name "Longer".
QString writeLongerLanguage(const QString& dir) {
    // The English file is taken from the build's binary folder first; if it can't be opened there,
    // the copy in the source data folder is tried, and on failure an empty string tells the caller
    // that no file was written.
    QFile in(QString::fromStdString(dlu::test::binDir()) + "/dlu310r_en.lng");
    if (!in.open(QIODevice::ReadOnly)) in.setFileName(QString::fromStdString(dlu::test::sourceDir()) + "/data/dlu310r_en.lng");
    if (!in.isOpen() && !in.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = in.readAll().split('\n');
    QFile out(dir + "/dlu310r_xx.lng");
    if (!out.open(QIODevice::WriteOnly)) return {};
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Carriage returns are dropped, so a CRLF file comes out with LF endings and the CR
        // doesn't count toward a line's length.
        if (line.endsWith('\r')) line.chop(1);
        // The first two lines hold the language's names and both become Longer, so the table can
        // switch to it by that name; the next two header lines are copied unchanged.
        if (i == 0 || i == 1) {
            line = "Longer";
        } else if (i >= 4 && !line.startsWith("^#")) {
            bool letters = false;
            // OR with 0x20 folds ASCII capitals onto lower case, so one range test finds any Latin
            // letter; lines of digits or punctuation alone stay as they are.
            for (char c : line) letters = letters || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
            // (size*2+4)/5 rounds 40% of the length up: a 10-byte text gets 4 e's, and a 7-byte
            // one (2.8) gets 3.
            if (letters) line += QByteArray((line.size() * 2 + 4) / 5, 'e');
        }
        out.write(line);
        // A newline goes only between lines, so a file ending in a newline, whose split leaves a
        // last empty entry, keeps exactly that ending.
        if (i + 1 < lines.size()) out.write("\n");
    }
    return out.fileName();
}

// One model row for each radio type capability set that changes a layout.
std::vector<int> variantModels() {
    std::vector<int> rows;
    // The nine capabilities that change a layout form a set key; a row is kept only the first time
    // its combination appears, so the rows come in catalogue order, one per combination.
    std::set<std::tuple<int, int, bool, bool, bool, bool, bool, bool, bool>> seen;
    for (int row = 0; row < modelCount(); ++row) {
        const RadioCapabilities& c = capabilitiesFor(modelEntry(row).radioType);
        auto key = std::make_tuple(c.zones, c.channelsPerZone, c.zoneTypes, c.mdc1200, c.fiveTone,
                                   c.twentyKilohertz, c.twoToneSignaling, c.voting, c.autodialKey);
        if (seen.insert(key).second) rows.push_back(row);
    }
    return rows;
}

// Looks through the menu bar's menus and one level of submenus for the action whose data is the
// command number; returns nullptr when none carries it.
QAction* menuAction(CMainFrame& frame, int command) {
    for (QAction* popup : frame.menuBar()->actions()) {
        if (!popup->menu()) continue;
        for (QAction* a : popup->menu()->actions()) {
            if (a->data().toInt() == command) return a;
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (b->data().toInt() == command) return b;
        }
    }
    return nullptr;
}

// True when w or an ancestor below view is a scroll area; the walk stops at view, so a scroll area
// holding the whole view doesn't count.
bool scrolled(const QWidget* w, const QWidget* view) {
    for (const QWidget* p = w; p && p != view; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p)) return true;
    return false;
}

// Removes all ampersands (accelerator marks) and the blanks around the text, so label texts can be
// compared with accessible names.
QString plain(QString text) {
    text.remove('&');
    return text.trimmed();
}

// w's rectangle in view coordinates, so controls under different parents can be compared for
// overlap and position.
QRect inView(const QWidget* w, const QWidget* view) {
    return QRect(w->mapTo(view, QPoint(0, 0)), w->size());
}

// Which controls need a naming label: edits, sliders and list boxes bound to a data item, and
// combo boxes bound to one; a custom text never passes, because the kind test inside its case
// holds only for combo boxes.
bool isInput(const ControlDescriptor& d) {
    switch (d.kind) {
        case kEdit:
        case kSlider:
        case kListBox:
            return d.item != kNoItem;
        case kComboBox:
        case kCustomText:
            return d.item != kNoItem && d.kind == kComboBox;
        default:
            return false;
    }
}

// Collects the rule faults of one opened window in one variant; the test copies faults out
// afterwards and expects checked to be above zero.
struct Checker {
    std::string window;
    std::string variant;
    std::vector<std::string> faults;
    // Controls examined across all pages, so a window whose controls are all hidden or unbound
    // shows up as a failed expectation.
    int checked = 0;

    // The page is zero-based and printed one-based: page 0, control 1376 and rule outside parent
    // give "advanced settings page 1 control 1376 [variant]: outside parent (right,bottom)".
    void fault(int page, int control, const std::string& rule, const std::string& detail = {}) {
        if (known(window, control, rule)) return;
        faults.push_back(window + " page " + std::to_string(page + 1) + " control " +
                         std::to_string(control) + " [" + variant + "]: " + rule +
                         (detail.empty() ? "" : " (" + detail + ")"));
    }

    // The label that names an input control: its buddy label, or for the
    // second field of a line ("Zone [ ] - [ ]") the label the line starts with.
    static QLabel* labelOf(CFormWindow* view, QWidget* control) {
        // The buddy relation wins; the line search below runs only when no label has control as
        // its buddy.
        for (QLabel* l : view->findChildren<QLabel*>())
            if (l->buddy() == control) return l;
        const QRect c = inView(control, view);
        for (QLabel* l : view->findChildren<QLabel*>()) {
            const QRect r = inView(l, view);
            // The line's leading label must be visible, bound to another field, end left of the
            // control, overlap it vertically, and have a plain text equal to the control's
            // accessible name.
            if (l->isVisibleTo(view) && l->buddy() && r.right() < c.left() && r.top() < c.bottom() &&
                r.bottom() > c.top() && plain(l->text()) == control->accessibleName())
                return l;
        }
        return nullptr;
    }

    // Runs each per-control rule over the binder's descriptors that are visible on the current
    // page, then runs the overlap rule over the collected controls.
    void checkPage(CFormWindow* view, int page) {
        const auto& ds = view->binder().descriptors();
        std::vector<std::pair<int, QWidget*>> shown;
        std::set<QWidget*> floating;
        for (size_t i = 0; i < ds.size(); ++i) {
            const ControlDescriptor& d = ds[i];
            QWidget* w = view->control(d.control);
            // Controls missing from the view or hidden on this page are skipped.
            if (!w || !w->isVisibleTo(view)) continue;
            if ((d.kind == kComboBox || d.kind == kEdit) && d.item == kNoItem) continue;  // floats
            ++checked;
            const QRect r = inView(w, view);
            // Inside its parent.
            if (QWidget* p = w->parentWidget(); p && !p->rect().contains(w->geometry()))
                fault(page, d.control, "outside parent",
                      std::to_string(w->geometry().right()) + "," + std::to_string(w->geometry().bottom()));
            // Texts shown whole.
            int need = 0;
            // Non-empty label text must fit its width; word-wrapped labels are left out.
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap())
                need = l->sizeHint().width();
            // Buttons with text, other than tool buttons; for a check box or radio button the size
            // hint includes the indicator.
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QToolButton*>(w) &&
                                                              !b->text().isEmpty())
                need = b->sizeHint().width();
            // A width of 110 with a hint of 124, for example, records text cut off with the detail
            // "110 < 124".
            if (need > w->width())
                fault(page, d.control, "text cut off",
                      std::to_string(w->width()) + " < " + std::to_string(need));
            // A label that names it.
            if (auto* b = qobject_cast<QAbstractButton*>(w);
                b && (d.kind == kCheckBox || d.kind == kRadio)) {
                // Its own text, or the line's caption and the column's
                // heading of a matrix, as its accessible name.
                const QString t = b->text().isEmpty() ? b->accessibleName() : plain(b->text());
                // A "-" counts as no label, and so does an empty text.
                if (t.isEmpty() || t == "-") fault(page, d.control, "no label");
            } else if (isInput(d)) {
                // An input needs a visible label found by labelOf, whose text is neither empty nor
                // "-", and that text must equal the control's accessible name; the detail shows
                // the label text or the accessible name found.
                QLabel* l = labelOf(view, w);
                const QString t = l ? plain(l->text()) : QString();
                if (!l || !l->isVisibleTo(view) || t.isEmpty() || t == "-")
                    fault(page, d.control, "no label", t.toStdString());
                else if (w->accessibleName() != t)
                    fault(page, d.control, "accessible name", w->accessibleName().toStdString());
            }
            // Spin buttons against their field.
            if (d.kind == kSpin && i > 0) {
                QWidget* field = view->control(ds[i - 1].control);
                if (field && field->isVisibleTo(view)) {
                    const QRect f = inView(field, view);
                    // QRect::right() is the last pixel column, so the difference may be 0 to 2:
                    // with the field's last column at 99, a spin starting at 99 to 101 touches and
                    // one at 98 or 102 is apart; the two must also overlap vertically.
                    const bool touch = r.left() - f.right() <= 2 && r.left() - f.right() >= 0 &&
                                       r.top() < f.bottom() && r.bottom() > f.top();
                    if (!touch)
                        fault(page, d.control, "spin apart",
                              "field x " + std::to_string(f.right()) + ", spin x " + std::to_string(r.left()));
                }
            }
            // Group boxes and tab controls hold other controls, so they stay out of the overlap
            // pairs.
            if (d.kind != kGroupBox && d.kind != kTabControl) shown.emplace_back(d.control, w);
        }
        // No overlaps.
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b) {
                QWidget* x = shown[a].second;
                QWidget* y = shown[b].second;
                // A widget is never tested against itself or against what it contains.
                if (x == y || x->isAncestorOf(y) || y->isAncestorOf(x)) continue;
                // A control scrolled out of view lies under the buttons.
                if (scrolled(x, view) != scrolled(y, view)) continue;
                // Only the earlier control of a pair gets the fault, which names the other in its
                // detail.
                if (inView(x, view).intersects(inView(y, view)))
                    fault(page, shown[a].first, "overlap", "with " + std::to_string(shown[b].first));
            }
    }

    // Checks the window as opened, then each tab page in turn, and leaves it on its first page.
    void checkWindow(CFormWindow* view, QWidget* sub) {
        // Lets pending events run before sizes are read.
        QApplication::processEvents();
        // The size limit is checked once, on the page the window opens with, and reported as page
        // 1 control 0.
        if (view->width() > kMaxWidth || view->height() > kMaxHeight)
            fault(0, 0, "too large",
                  std::to_string(view->width()) + "x" + std::to_string(view->height()));
        // Size of the opening page; each page is compared with it after its events have run.
        const QSize first = view->size();
        auto* tabs = qobject_cast<QTabWidget*>(view->findChild<QTabWidget*>());
        // A hidden tab widget counts as one page, and so does a window with no tab widget.
        const int pages = tabs && tabs->isVisibleTo(view) ? tabs->count() : 1;
        for (int p = 0; p < pages; ++p) {
            if (tabs && pages > 1) tabs->setCurrentIndex(p);
            QApplication::processEvents();
            if (view->size() != first)
                fault(p, 0, "size changes with the page",
                      std::to_string(view->width()) + "x" + std::to_string(view->height()));
            // Close and Help must be visible and wholly inside the view on each page.
            for (int id : {kCloseButton, kHelpButton}) {
                QWidget* b = view->control(id);
                if (b && (!b->isVisibleTo(view) || !view->rect().contains(inView(b, view))))
                    fault(p, id, "button out of view");
            }
            checkPage(view, p);
            // Screenshot names join window, variant and page, with spaces and slashes turned into
            // underscores; shoot saves only when DLU_SCREENSHOTS is set.
            test::shoot(sub, QString::fromStdString(window + "-" + variant + "-p" + std::to_string(p + 1))
                                 .replace(' ', '_')
                                 .replace('/', '_'));
        }
        if (tabs && pages > 1) tabs->setCurrentIndex(0);
    }
};

// One test case: the menu command that opens the window, and whether the 40% longer texts are
// installed.
struct LayoutCase {
    int command;
    bool longer;
};

class WindowLayout : public ::testing::TestWithParam<LayoutCase> {};

// For one window: starts the program, installs the longer texts if asked, opens the window for
// each model variant and signaling option, checks it, and reports each distinct fault once.
TEST_P(WindowLayout, RulesHoldOnEveryVariantAndPage) {
    const LayoutCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Settings go to a file in the temporary folder, which is removed with dir when the test ends.
    QtSettingsStore settings(dir.filePath("DLU310R.conf"));
    CApplicationRun run(settings, {"dlu310r"}, StartOptions{false});
    ASSERT_EQ(run.start(), 0);
    CMainFrame& frame = *run.frame();
    // Closing windows goes ahead without asking.
    frame.confirmClose = [] { return true; };
    CTextTable longer;
    if (c.longer) {
        ASSERT_FALSE(writeLongerLanguage(dir.path()).isEmpty());
        longer.setSearchDirectories({dir.path().toStdString()});
        ASSERT_EQ(longer.switchLanguage("Longer"), kTextsLoaded);
        longer.installAsProgramTexts();
    }
    setMessageHook(&answerAll, nullptr);

    const FormDefinition* def = nullptr;
    // The last registration with this command supplies the definition; its name labels the faults
    // and is matched against kKnown.
    for (const FormRegistration& r : registeredForms())
        if (r.command == c.command) def = r.form;
    ASSERT_NE(def, nullptr);
    int opened = 0;
    std::vector<std::string> faults;
    for (int row : variantModels()) {
        const RadioCapabilities& caps = capabilitiesFor(modelEntry(row).radioType);
        // Sendral is tried for every model; MDC-1200 and five-tone only when the radio type has
        // them.
        for (int option : {kSignalingSendral, kSignalingMdc1200, kSignalingFiveTone}) {
            if ((option == kSignalingMdc1200 && !caps.mdc1200) ||
                (option == kSignalingFiveTone && !caps.fiveTone))
                continue;
            // Windows are reset before a new image is made for this model and option, the image is
            // marked saved, and windows are reset again before the command runs.
            frame.resetWindows();
            ASSERT_TRUE(CRadioData::instance().newImage(modelEntry(row).identity(option), 1, false));
            CRadioData::instance().markSaved();
            frame.resetWindows();
            QApplication::processEvents();
            QAction* a = menuAction(frame, c.command);
            // A command whose menu item is disabled for this image is skipped; one not found in
            // the menus is still run.
            if (a && !a->isEnabled()) continue;
            frame.runCommand(c.command);
            QApplication::processEvents();
            QMdiSubWindow* sub = frame.findWindow(c.command);
            // If no window opened, this variant doesn't show it, and it counts neither as opened
            // nor as a fault.
            if (!sub) continue;
            auto* view = qobject_cast<CFormWindow*>(sub->widget());
            ASSERT_NE(view, nullptr);
            ++opened;
            Checker check;
            check.window = def->name;
            // The variant text is the model short name, type label, option number and "longer";
            // fault lines carry it in brackets.
            check.variant = std::string(modelEntry(row).shortName) + " " +
                            std::string(typeLabel(modelEntry(row).radioType)) + " option " +
                            std::to_string(option) + (c.longer ? " longer" : "");
            check.checkWindow(view, sub);
            EXPECT_GT(check.checked, 0);
            faults.insert(faults.end(), check.faults.begin(), check.faults.end());
            // Closed so that the next variant opens its own window.
            sub->close();
            QApplication::processEvents();
        }
    }
    setMessageHook(nullptr, nullptr);
    // The program's own table is installed again, so the local longer table no longer supplies
    // texts once it goes out of scope.
    if (c.longer) CTextTable::instance().installAsProgramTexts();
    // Fails when no variant opened the window, for example when its command stays disabled for
    // every model.
    EXPECT_GT(opened, 0) << "no variant opens " << def->name;
    // Each fault once, however many variants show it.
    std::set<std::string> once;
    for (const std::string& f : faults) {
        // The key drops the bracketed variant: "DTMF page 1 control 5 [...]: overlap" becomes
        // "DTMF page 1 control 5 ]: overlap"; the first line with each key is reported whole.
        const std::string key = f.substr(0, f.find('[')) + f.substr(f.find("]:"));
        if (once.insert(key).second) ADD_FAILURE() << f;
    }
}

// Each registered window appears twice: first all of them with the English texts, then all with
// the longer ones.
std::vector<LayoutCase> allCases() {
    std::vector<LayoutCase> out;
    for (bool longer : {false, true})
        for (const FormRegistration& r : registeredForms())
            out.push_back({r.command, longer});
    return out;
}

// gtest names allow only letters, digits and underscores, so other characters of the window name
// are dropped: "5-tone encode" becomes 5toneencode_English.
std::string caseName(const ::testing::TestParamInfo<LayoutCase>& info) {
    std::string name;
    for (const FormRegistration& r : registeredForms())
        if (r.command == info.param.command)
            for (const char* p = r.form->name; *p; ++p)
                if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name + (info.param.longer ? "_Longer" : "_English");
}

INSTANTIATE_TEST_SUITE_P(Every, WindowLayout, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace dlu
