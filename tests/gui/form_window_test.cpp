// The Qt form window built from a descriptor table, driven by real key
// presses and clicks on the offscreen platform.
#include "forms/qt/form_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QAbstractItemView>
#include <map>

#include "forms/qt/form_controls.h"
#include "forms/qt/qt_grid.h"
#include "modal_driver.h"
#include "model/radio_data.h"

namespace dlu {
namespace {

// Item numbers that key TestForm::values together with a row index; kLevel appears only in the
// group-box table, and kRx and kTx are the two grid columns.
enum : int { kDelay = 11, kBeep = 12, kPower = 13, kLevel = 21, kRx = 31, kTx = 32 };
constexpr int kGridId = 5000;

// Rows whose first field is kNoItem have no value behind them. The text numbers come back through
// getText as "T" plus the number, so 10001100 shows as "T10001100". The F1 test expects the edit's
// last field, 0x101, to be its help context.
constexpr ControlDescriptor kRows[] = {
    {kNoItem, 1000, kStatic, kAllPages, 10001100},
    {kDelay, 1001, kEdit, kAllPages, 0, 0, 1, 0x101},
    {kNoItem, 1002, kSpin, kAllPages},
    {kBeep, 1003, kCheckBox, kAllPages, 10001101, 0, 1},
    {kNoItem, 1004, kStatic, kAllPages, 10001102},
    {kPower, 1005, kEdit, kAllPages, 0, 0, 1},
    {kNoItem, kGridId, kGrid, kAllPages, 0, 0, 1},
    {kNoItem, kCloseButton, kPushButton, kAllPages, kTextClose, 0, 1},
    {kNoItem, kHelpButton, kPushButton, kAllPages, kTextHelp, 0, 0, 0x999},
};

// The spin 1002 steps by 50 within 50..6000. The display field 1005 is paired with the shared
// drop-down list instead of taking typed text.
constexpr ControlHint kHints[] = {
    {.control = 1002, .step = 50, .minimum = 50, .maximum = 6000},
    {.control = 1005, .dropDown = kSharedDropDown},
};

// Plain integers stand in for the image; texts are the numbers themselves.
class TestForm : public FormBinder {
  public:
    TestForm() : FormBinder(data) {}
    CRadioData data;
    // Values are keyed by (item, row index). getValue and setValue clamp a negative index to 0, so
    // plain controls and grid row 0 share a key.
    std::map<std::pair<int, int>, int> values;
    // The answer validate() gives, so a test can make the window refuse to close.
    bool allowClose = true;

    void buildDescriptors() override { addDescriptors(kRows); }
    void setupInputs() override { window()->setInputKind(1001, 2, 4); }
    void setupGrids() override {
        addGrid({.control = kGridId,
                 .widths = {30, 60, 60},
                 .alignments = {kAlignCentre, kAlignRight, kAlignRight},
                 .items = {kRx, kTx},
                 .help = {0x31, 0x32},
                 .rows = 4,
                 .visibleRows = 4});
        std::vector<std::string> headings = {"", "RX", "TX"};
        // The first heading is empty, so the RX and TX headings appear at row 0, columns 1 and 2.
        configureGrid(kGridId, &headings, nullptr, true);
        // Gives the grid's cell editor its input filter; the grid tests expect a typed "x" to be
        // refused there.
        window()->setInputKind(kCellEditor, 2, 5);
    }
    bool getValue(int item, int& value, std::string& text, int index, int) override {
        auto it = values.find({item, std::max(index, 0)});
        // A missing key reports no value, as for grid data that SetUp never seeded.
        if (it == values.end()) return false;
        value = it->second;
        text = std::to_string(value);
        return true;
    }
    bool setValue(int item, int value, const std::string&, int index, int) override {
        values[{item, std::max(index, 0)}] = value;
        return true;
    }
    int getChoices(int item, ChoiceList& choices, int) override {
        // Only kPower offers a list; any other item returns zero choices.
        if (item != kPower) return 0;
        choices = {{1, 10001050}, {2, 10001051}};
        return 2;
    }
    std::string getText(uint32_t id) override {
        // The two choice texts read "1" and "2", the same text getValue gives for values 1 and 2.
        // That is how the list can select "2" for the seeded power value.
        return id == 10001050 ? "1" : id == 10001051 ? "2" : "T" + std::to_string(id);
    }
    bool isRowInUse(int, int) override { return true; }
    // Opens the shared cell editor on the grid, holding the text the edit starts with, such as the
    // typed "7".
    bool beginCellEdit(int grid, int, int, const std::string& text, int) override {
        placeEditor(grid, kCellEditor, text, true);
        return true;
    }
    bool nextCell(int, int& row, int& col, int direction, bool, bool) override {
        return nextCellStep(row, col, direction, 3, 2, 1, 1);
    }
    // A refusal here keeps the window open, except when every window is being closed.
    bool validate() override { return allowClose; }
};

struct FormWindowTest : ::testing::Test {
    TestForm form;
    std::unique_ptr<CFormWindow> window;
    QWidget* at(int id) { return window->control(id); }
    void SetUp() override {
        // Seeds delay 100, beep on and power 2. The loop fills three grid rows with RX = 10r and
        // TX = 10r+1, so for r = 2 these are 20 and 21.
        form.values = {{{kDelay, 0}, 100}, {{kBeep, 0}, 1}, {{kPower, 0}, 2}};
        for (int r = 0; r < 3; ++r)
            form.values[{kRx, r}] = 10 * r, form.values[{kTx, r}] = 10 * r + 1;
        window = std::make_unique<CFormWindow>(form, kHints, 10001200, 0x500);
        window->show();
        window->activateWindow();
        // Focus-driven behaviour in every test needs the window to be active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The closing-all flag is static. Resetting it here stops
    // CloseAllCommitsTheFocusedEditWithoutAsking from leaking into later tests.
    void TearDown() override { CFormWindow::setClosingAll(false); }
};

TEST_F(FormWindowTest, BuildsControlsFromTheTable) {
    // The window title is the constructor's text id passed through getText's fallback.
    EXPECT_EQ(window->windowTitle(), "T10001200");
    auto* label = qobject_cast<QLabel*>(at(1000));
    auto* edit = qobject_cast<QLineEdit*>(at(1001));
    ASSERT_TRUE(label && edit);
    EXPECT_EQ(label->text(), "T10001100");
    EXPECT_EQ(edit->text(), "100");
    // A label sits on the line of the control after it, to its left.
    EXPECT_LT(label->geometry().right(), edit->geometry().left());
    // The tolerance of 4 allows for the different heights of a label and a line edit.
    EXPECT_NEAR(label->geometry().center().y(), edit->geometry().center().y(), 4);
    auto* check = qobject_cast<QCheckBox*>(at(1003));
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->text(), "T10001101");
    auto* grid = qobject_cast<QtGrid*>(at(kGridId));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->cellText(0, 1), "RX");
    // Grid row 3 shows data index 2 because row 0 holds the headings, and column 2 is TX, so the
    // expected text is 10*2+1 = 21.
    EXPECT_EQ(grid->cellText(3, 2), "21");
    ASSERT_NE(at(kSharedDropDown), nullptr);
    // The shared list exists from the start but stays hidden until a display field asks for it.
    EXPECT_TRUE(at(kSharedDropDown)->isHidden());
}

TEST_F(FormWindowTest, TypedDigitsOnlyAndCommitOnLostFocus) {
    auto* edit = qobject_cast<QLineEdit*>(at(1001));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "1a2b3");
    // The letters are dropped by the filter set in setupInputs.
    EXPECT_EQ(edit->text(), "123");
    at(1003)->setFocus();
    QApplication::processEvents();
    // Moving focus away is what commits, so the value is stored only after the focus change has
    // been processed.
    EXPECT_EQ((form.values[{kDelay, 0}]), 123);
}

TEST_F(FormWindowTest, SpinButtonsWrapAtTheLimits) {
    auto* edit = qobject_cast<QLineEdit*>(at(1001));
    auto* up = at(1002)->findChild<QToolButton*>("up");
    auto* down = at(1002)->findChild<QToolButton*>("down");
    ASSERT_TRUE(up && down);
    edit->setText("6000");
    // At the 6000 maximum, Up wraps to the 50 minimum rather than stopping. The spin sits right
    // after edit 1001 in kRows, and the test expects it to drive that edit's value.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ((form.values[{kDelay, 0}]), 50);
    EXPECT_EQ(edit->text(), "50");
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ((form.values[{kDelay, 0}]), 6000);
}

TEST_F(FormWindowTest, CheckBoxClickCommits) {
    QTest::mouseClick(at(1003), Qt::LeftButton);
    // Beep was seeded as 1, so one click unchecks the box and stores 0.
    EXPECT_EQ((form.values[{kBeep, 0}]), 0);
}

TEST_F(FormWindowTest, DisplayFieldOpensTheSharedList) {
    at(1005)->setFocus();
    QApplication::processEvents();
    auto* list = qobject_cast<QComboBox*>(at(kSharedDropDown));
    // Giving focus to the display field swaps it for the shared list, placed at the same spot in
    // window coordinates.
    ASSERT_FALSE(list->isHidden());
    EXPECT_TRUE(at(1005)->isHidden());
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), "2");
    EXPECT_EQ(list->geometry().topLeft(), at(1005)->mapTo(window.get(), QPoint(0, 0)));
    list->setCurrentIndex(0);
    // The activated signal is what commits, so a plain setCurrentIndex alone would write nothing.
    emit list->activated(0);
    EXPECT_EQ((form.values[{kPower, 0}]), 1);
    at(1001)->setFocus();
    QApplication::processEvents();
    // When focus leaves, the list is hidden again and the field shows the newly chosen text.
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(at(1005)->isHidden());
    EXPECT_EQ(qobject_cast<QLineEdit*>(at(1005))->text(), "1");
}

TEST_F(FormWindowTest, DisplayFieldLooksAndOpensAsADropDownList) {
    // Drawn as the style draws a drop-down list holding the same text.
    auto* field = qobject_cast<QLineEdit*>(at(1005));
    ASSERT_NE(field, nullptr);
    auto reference = std::make_unique<QComboBox>(field->parentWidget());
    reference->addItem(field->text());
    reference->setGeometry(field->geometry());
    reference->show();
    // Pixel comparison against a real combo box of the same geometry and text, so the field must
    // be drawn the way the style draws a drop-down list.
    EXPECT_EQ(field->grab().toImage().convertToFormat(QImage::Format_RGB32),
              reference->grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_GE(field->sizeHint().width(), reference->minimumSizeHint().width());
    reference.reset();

    // A click opens the list; so do Alt+Down and F4 once the field has the
    // focus from the keyboard.
    auto* list = qobject_cast<QComboBox*>(at(kSharedDropDown));
    auto closePopup = [&] {
        list->hidePopup();
        // The offscreen platform leaves no window active after a popup.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    };
    QTest::mouseClick(field, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(list->isHidden());
    EXPECT_TRUE(list->view()->isVisible());
    closePopup();
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        at(1001)->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(list->isHidden());
        // When the focus comes from the keyboard, the list appears without its popup, as the next
        // two checks expect.
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_FALSE(list->isHidden());
        EXPECT_FALSE(list->view()->isVisible());
        // The key goes to the list, which now stands in the field's place.
        QTest::keyClick(list, key, modifiers);
        EXPECT_TRUE(list->view()->isVisible()) << key;
        closePopup();
    }
    // The choice still goes through the shared list.
    list->setCurrentIndex(0);
    emit list->activated(0);
    EXPECT_EQ((form.values[{kPower, 0}]), 1);
}

TEST_F(FormWindowTest, TypingOnAGridCellEditsItAndEnterCommits) {
    auto* grid = qobject_cast<QtGrid*>(at(kGridId));
    grid->setFocus();
    grid->setCurrent(2, 1);
    // A printable key on the grid starts an edit seeded with that character.
    QTest::keyClick(grid, Qt::Key_7);
    auto* editor = qobject_cast<QLineEdit*>(at(kCellEditor));
    ASSERT_FALSE(editor->isHidden());
    EXPECT_EQ(editor->text(), "7");
    // The "x" is refused by the cell editor's filter, so the editor holds "75".
    QTest::keyClicks(editor, "x5");
    QTest::keyClick(editor, Qt::Key_Return);
    // Grid row 2 maps to data index 1, because row 0 holds the headings.
    EXPECT_EQ((form.values[{kRx, 1}]), 75);
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(grid->cellText(2, 1), "75");
    EXPECT_EQ(grid->row(), 2);
    // After Enter the cursor moves on to the next column of the same row, as stepped by nextCell.
    EXPECT_EQ(grid->col(), 2);
}

TEST_F(FormWindowTest, EscapeInTheCellEditorWritesNothing) {
    auto* grid = qobject_cast<QtGrid*>(at(kGridId));
    grid->setFocus();
    grid->setCurrent(1, 2);
    QTest::keyClick(grid, Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(at(kCellEditor));
    ASSERT_FALSE(editor->isHidden());
    QTest::keyClicks(editor, "99");
    QTest::keyClick(editor, Qt::Key_Escape);
    // Escape discards the typed 99, so TX index 0 keeps its seeded 10*0+1 = 1.
    EXPECT_EQ((form.values[{kTx, 0}]), 1);
    EXPECT_EQ(grid->cellText(1, 2), "1");
}

TEST_F(FormWindowTest, ValidateRefusingKeepsTheWindowOpen) {
    form.allowClose = false;
    // close() reports false when validate refuses, and the window stays shown.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    form.allowClose = true;
    EXPECT_TRUE(window->close());
}

TEST_F(FormWindowTest, CloseAllCommitsTheFocusedEditWithoutAsking) {
    form.allowClose = false;
    auto* edit = qobject_cast<QLineEdit*>(at(1001));
    edit->setFocus();
    QApplication::processEvents();
    edit->setText("250");
    CFormWindow::setClosingAll(true);
    // While every window is being closed, the focused edit's 250 is committed and the window
    // closes even though validate would refuse.
    EXPECT_TRUE(window->close());
    EXPECT_EQ((form.values[{kDelay, 0}]), 250);
}

TEST_F(FormWindowTest, HelpButtonAndF1) {
    std::vector<int> shown;
    QObject::connect(window.get(), &CFormWindow::helpRequested, [&](int c) { shown.push_back(c); });
    QTest::mouseClick(at(kHelpButton), Qt::LeftButton);
    at(1001)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(at(1001), Qt::Key_F1);
    // The button reports the window's constructor help id 0x500, not the 0x999 in its own row. F1
    // reports the focused edit's 0x101.
    EXPECT_EQ(shown, (std::vector<int>{0x500, 0x101}));
}

// ---- Tab pages. ----

enum : int { kPageA = 41, kPageB = 42 };
constexpr ControlDescriptor kPagedRows[] = {
    {kNoItem, 1100, kTabControl, kAllPages, 0, 0, 1},
    {kPageA, 1101, kEdit, 0, 0, 0, 1},
    {kPageB, 1102, kEdit, 1, 0, 0, 1},
    {kNoItem, kCloseButton, kPushButton, kAllPages, kTextClose, 0, 1},
    {kNoItem, kSharedDropDown, kComboBox, kAllPages},
};

// Reuses TestForm's values and texts, but adds no input filters and no grid, and builds two tabs
// on control 1100.
class PagedForm : public TestForm {
  public:
    void buildDescriptors() override { addDescriptors(kPagedRows); }
    void setupInputs() override {}
    void setupGrids() override {}
    void setupTabs() override {
        window()->addTab(1100, getText(10001300));
        window()->addTab(1100, getText(10001301));
    }
};

TEST(FormWindowPages, TabSwitchLoadsTheNewPage) {
    PagedForm form;
    form.values = {{{kPageA, 0}, 1}, {{kPageB, 0}, 2}};
    CFormWindow window(form, {}, 10001200, 0);
    window.show();
    auto* tabs = qobject_cast<QTabWidget*>(window.control(1100));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "T10001301");
    auto* b = qobject_cast<QLineEdit*>(window.control(1102));
    // The page-1 edit stays empty until its tab is shown.
    EXPECT_EQ(b->text(), "");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(form.currentPage(), 1);
    // Switching tabs loads the new page's values and hides the other page's controls.
    EXPECT_EQ(b->text(), "2");
    EXPECT_TRUE(window.control(1101)->isHidden());
    // Showing the page's controls leaves the shared list closed.
    EXPECT_TRUE(window.control(kSharedDropDown)->isHidden());
}

// A form whose first focus stop is a display field.
constexpr ControlDescriptor kListFirstRows[] = {
    {kNoItem, 1004, kStatic, kAllPages, 10001102},
    {kPower, 1005, kEdit, kAllPages, 0, 0, 1},
    {kDelay, 1001, kEdit, kAllPages, 0, 0, 1},
    {kNoItem, kCloseButton, kPushButton, kAllPages, kTextClose, 0, 1},
};

// Puts the display field first in focus order, so the window's initial focus lands on it.
class ListFirstForm : public TestForm {
  public:
    void buildDescriptors() override { addDescriptors(kListFirstRows); }
    void setupGrids() override {}
};

// The window taking the focus (its first showing too) leaves the shared list
// closed; a click or a list key on the field then opens it in the field's place.
TEST(FormWindowDropDown, ListStaysClosedUntilTheUserOpensIt) {
    ListFirstForm form;
    form.values = {{{kDelay, 0}, 100}, {{kPower, 0}, 2}};
    CFormWindow window(form, kHints, 10001200, 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    QWidget* field = window.control(1005);
    auto* list = qobject_cast<QComboBox*>(window.control(kSharedDropDown));
    ASSERT_TRUE(field && list);
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(field->isHidden());

    enum class Open { Click, UpKey };
    for (Open how : {Open::Click, Open::UpKey}) {
        window.control(1001)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Focus that arrives with the window's activation must not open the list.
        field->setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
        ASSERT_TRUE(list->isHidden());
        if (how == Open::Click) {
            QTest::mouseClick(field, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(list->view()->isVisible());
            list->hidePopup();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        } else {
            // Up works the list at once: the entry above "2" is chosen.
            QTest::keyClick(field, Qt::Key_Up);
            EXPECT_EQ((form.values[{kPower, 0}]), 1);
            EXPECT_EQ(list->currentText(), "1");
        }
        EXPECT_FALSE(list->isHidden());
        EXPECT_TRUE(field->isHidden());
        // Whichever way it is opened, the list takes the field's place at the same top-left.
        EXPECT_EQ(list->geometry().topLeft(), field->mapTo(&window, QPoint(0, 0)));
    }
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

constexpr ControlDescriptor kGroupRows[] = {
    {kNoItem, 1200, kGroupBox, kAllPages, 10001400}, {kNoItem, 1201, kStatic, kAllPages, 10001401},
    {kPageA, 1202, kEdit, kAllPages, 0, 0, 1},       {kPageB, 1203, kCheckBox, kAllPages, 0, 0, 1},
    {kLevel, 1204, kEdit, kAllPages, 0, 0, 1},
};
// endsGroup on 1203 closes the frame after that row, so 1201 to 1203 sit inside the box and 1204
// is parented to the window.
constexpr ControlHint kGroupHints[] = {{.control = 1203, .endsGroup = true}};

class GroupForm : public TestForm {
  public:
    void buildDescriptors() override { addDescriptors(kGroupRows); }
    void setupInputs() override {}
    void setupGrids() override {}
};

TEST(FormWindowLayout, GroupBoxFramesTheControlsUpToItsLast) {
    GroupForm form;
    CFormWindow window(form, kGroupHints, 10001200, 0);
    QWidget* frame = window.control(1200);
    ASSERT_TRUE(qobject_cast<QGroupBox*>(frame));
    EXPECT_EQ(qobject_cast<QGroupBox*>(frame)->title(), "T10001400");
    EXPECT_EQ(window.control(1201)->parentWidget(), frame);
    EXPECT_EQ(window.control(1202)->parentWidget(), frame);
    EXPECT_EQ(window.control(1203)->parentWidget(), frame);
    EXPECT_EQ(window.control(1204)->parentWidget(), &window);
}

TEST(FormControls, ToneEntryTakesToneCharactersOnly) {
    // The separator is global state, so the test saves it and restores it at the end.
    const char before = decimalSeparator();
    setDecimalSeparator(',');
    ToneEntryList list;
    list.show();
    QTest::keyClicks(list.lineEdit(), "d0x2");
    EXPECT_EQ(list.lineEdit()->text(), "D02");
    list.lineEdit()->clear();
    QTest::keyClicks(list.lineEdit(), "67.05");
    EXPECT_EQ(list.lineEdit()->text(), "67,05");  // five characters at most
    // The sixth character is refused once the five-character limit is reached.
    QTest::keyClicks(list.lineEdit(), "9");
    EXPECT_EQ(list.lineEdit()->text(), "67,05");
    setDecimalSeparator(before);
}

TEST(FormControls, FilteredEditFoldsAndRefuses) {
    CInputCharEdit edit(1);
    edit.setKind(15, 8);
    edit.show();
    // Trace: 1, e becomes E, both F and f are refused, then 2 A 3 B 4 C fill the eight places, and
    // the final 5 is refused.
    QTest::keyClicks(&edit, "1eFf2a3b4c5");
    EXPECT_EQ(edit.text(), "1E2A3B4C");  // no F, folded, limit 8
}

TEST(FormControls, BlinkingLabelNotifiesWhenTurningOn) {
    BlinkingLabel label(77);
    label.setColours(Qt::black, Qt::white, Qt::red, Qt::yellow);
    std::vector<int> blinks;
    QObject::connect(&label, &BlinkingLabel::blinked, [&](int id) { blinks.push_back(id); });
    // Turning on emits blinked with the label's id and applies the third colour as the text
    // colour.
    label.toggle();
    EXPECT_TRUE(label.blinkOn());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    // Turning off restores the second colour as the background and emits nothing, so the id is
    // recorded once.
    label.toggle();
    EXPECT_FALSE(label.blinkOn());
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(blinks, std::vector<int>{77});
}

}  // namespace
}  // namespace dlu
