// What a technician types into the windows and what becomes of it: one
// message per commit, pasted text through the same filter as typed text,
// values stored otherwise than typed said in the status bar, Escape in a
// cell, the tone volumes' texts and the paste of spreadsheet cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "forms/qt/form_window.h"
#include "forms/qt/qt_grid.h"
#include "forms/window_host.h"
#include "i18n/english_texts.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "platform/qt/message_box.h"
#include "views/channel/qt/channel_info_window.h"
#include "views/settings/qt/opt_features_window.h"

using namespace dlu;

namespace {

constexpr int kRowTypeK = 2;  // a VHF radio of type 0: 2 zones of 16 slots

// The main frame as the windows reach it: here only its status bar.
struct StatusHost : WindowHost {
    FormBinder* findForm(int) override { return nullptr; }
    void openWindow(int) override {}
    void runCommand(int) override {}
    void showHelp(int) override {}
    void imageChanged(const ImageChange&, const FormBinder*) override {}
    void statusNote(const std::string& text) override { notes.push_back(text); }
    std::string last() const { return notes.empty() ? std::string() : notes.back(); }
    std::vector<std::string> notes;
};

// Message boxes as the application shows them: a modal window of its own
// that takes the focus until it is answered.
struct ModalMessages {
    ModalMessages() { setMessageHook(&ModalMessages::show, this); }
    ~ModalMessages() { setMessageHook(nullptr, nullptr); }
    static int show(const Message& m, void* self) {
        static_cast<ModalMessages*>(self)->shown.push_back(m);
        QDialog box(QApplication::activeWindow());
        box.setModal(true);
        QTimer::singleShot(30, &box, &QDialog::accept);
        box.exec();
        return kAnswerOk;
    }
    std::vector<Message> shown;
};

struct EnglishTexts {
    EnglishTexts() { test::useEnglishTexts(); }
    ~EnglishTexts() { setTextSource(nullptr); }
};

struct ChannelWindow {
    EnglishTexts english;
    CRadioData data;
    StatusHost host;
    ModalMessages messages;
    std::unique_ptr<CChannelInfoWindow> window;
    QtGrid* grid = nullptr;

    ChannelWindow() {
        data.newImage(modelEntry(kRowTypeK).identity(0), 0, false);
        window = std::make_unique<CChannelInfoWindow>(data, &host);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid = qobject_cast<QtGrid*>(window->control(kChannelGrid));
    }
    // Starts typing on the cell as a user does: the first key opens the editor.
    QWidget* startTyping(int row, int col, const QString& keys) {
        grid->setFocus();
        grid->setCurrent(row, col);
        QTest::keyClicks(grid, keys.left(1));
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClicks(editor, keys.mid(1));
        return editor;
    }
    std::string rx(int slot) {
        const int r = findRecord(data, 0, slot);
        return r < 0 ? std::string("none") : data.getItem(kItemRxFrequency, r).text;
    }
};

}  // namespace

// 999.5 goes to the band's edge with the band warning: one box for one Enter,
// although the box takes the focus from the cell editor while it is up.
TEST(TypedInput, AnOutOfBandFrequencyGivesOneMessage) {
    ChannelWindow f;
    QWidget* editor = f.startTyping(1, 1, "999.5");
    ASSERT_NE(editor, f.grid);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].textId, 10008019u);
    EXPECT_EQ(f.rx(0), "174.00000");
    EXPECT_EQ(f.grid->cellText(1, 1), "174.00000");
}

// A QT/DQT code pasted into a frequency cell is refused by the editor's
// filter as typing it would be; the cell and the image stay as they were.
TEST(TypedInput, PastedTextGoesThroughTheFilterOfTheCell) {
    ChannelWindow f;
    QWidget* editor = f.startTyping(1, 1, "15");
    auto* edit = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText("D754N");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "15");
    // Digits and one point go in wherever they are pasted; a second point does not.
    QApplication::clipboard()->setText("4.45");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "154.45");
    QApplication::clipboard()->setText("5.");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "154.45");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(f.rx(0), "154.45000");
    EXPECT_TRUE(f.messages.shown.empty());
}

// A frequency off the channel step is lowered to it: the status bar says
// what was stored and why, no box. Enter moves right, as the status bar says
// while the cell is edited.
TEST(TypedInput, AFrequencyOffTheStepIsNotedInTheStatusBar) {
    ChannelWindow f;
    QWidget* editor = f.startTyping(1, 1, "151.0031");
    EXPECT_EQ(f.host.last(),
              "Enter stores the cell and moves to the next cell on the right; Tab moves on as "
              "well, Escape leaves the cell as it was.");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.rx(0), "151.00000");
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.host.last(),
              "RX Frequency: 151.0031 MHz is not on a 2.5/5/6.25/7.5 kHz step: stored 151.00000")
        << f.host.last();
    EXPECT_EQ(f.grid->row(), 1);
    EXPECT_EQ(f.grid->col(), 2);
}

// Escape drops the edit and leaves the cursor on the cell, in the grid; no
// editor stays drawn over the grid.
TEST(TypedInput, EscapeInACellKeepsTheCursorOnTheCell) {
    ChannelWindow f;
    ASSERT_TRUE(setChannelItemText(f.data, kItemRxFrequency, 0, 1, "150.0"));
    f.window->refresh();
    // The Zone box is the next control after the editor: the focus must not
    // pass through it (its lost focus would commit the zone again).
    struct FocusIns : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn) ++count;
            return false;
        }
    } zoneFocus;
    f.window->control(kZoneEdit)->installEventFilter(&zoneFocus);
    QWidget* editor = f.startTyping(2, 1, "152");
    ASSERT_NE(editor, f.grid);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(zoneFocus.count, 0) << "the focus went through the Zone box";
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.grid);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(f.grid->row(), 2);
    EXPECT_EQ(f.grid->col(), 1);
    EXPECT_EQ(f.grid->cellText(2, 1), "150.00000");
    EXPECT_EQ(f.rx(1), "150.00000");
    EXPECT_TRUE(f.messages.shown.empty());
    // The next key starts a new edit of the same cell.
    QTest::keyClicks(f.grid, "1");
    QWidget* again = QApplication::focusWidget();
    ASSERT_NE(again, f.grid);
    QTest::keyClicks(again, "53");
    QTest::keyClick(again, Qt::Key_Return);
    EXPECT_EQ(f.rx(1), "153.00000");
}

// A row pasted from a spreadsheet with "abc" as its receive frequency: one
// refused cell, with its reason, and nothing of the row taken.
TEST(TypedInput, PastedCellsReportEachRefusedCellWithItsReason) {
    ChannelWindow f;
    f.window->menuChooser = [](const PopupMenu&, QPoint) { return int(kCmdPasteCells); };
    QApplication::clipboard()->setText("abc\t150.0\t67.0\t67.0\tLow\tNarrow\tOff\tOff\r\n");
    f.grid->setFocus();
    f.grid->setCurrent(12, 1);
    f.grid->scrollTo(f.grid->model()->index(12, 1));
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {},
                      f.grid->visualRect(f.grid->model()->index(12, 1)).center());
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(messageText(f.messages.shown[0]),
              "Rows pasted: 0. Cells refused: 1; a row with a refused cell was left as it was.\n"
              "Row 12, column RX Frequency: \"abc\" is not a frequency. Type the frequency in MHz, for "
              "example 154.45000 (digits and one decimal point). Nothing was changed.");
    EXPECT_EQ(f.rx(11), "none");
}

namespace {
struct FeaturesWindow {
    EnglishTexts english;
    CRadioData data;
    StatusHost host;
    ModalMessages messages;
    std::unique_ptr<COptFeaturesWindow> window;
    FeaturesWindow() {
        data.newImage(modelEntry(kRowTypeK).identity(0), 0, false);
        window = std::make_unique<COptFeaturesWindow>(data, &host);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QLineEdit* edit(int control) { return qobject_cast<QLineEdit*>(window->control(control)); }
    // Types into the box and leaves it with Tab, as a user does.
    void type(int control, const QString& keys) {
        QLineEdit* e = edit(control);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, keys);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    void page(int p) { window->findChild<QTabWidget*>()->setCurrentIndex(p); }
};
}  // namespace

// The time-out timer takes 15 to 600 s and 1200 s: 9999 is stored as 1200,
// and the status bar says so, without a box.
TEST(TypedInput, AClampedNumberIsNotedInTheStatusBar) {
    FeaturesWindow f;
    f.type(1157, "9999");
    EXPECT_EQ(f.data.getItem(512).value, 1200);
    EXPECT_EQ(f.edit(1157)->text(), "1200");
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(f.host.last(), "Time-out Timer [s]: 9999 is above the highest value, 1200: stored 1200")
        << f.host.last();
    f.type(1157, "20");
    EXPECT_EQ(f.data.getItem(512).value, 15);
    EXPECT_EQ(f.host.last(), "Time-out Timer [s]: 20 is not on a step of 15: stored 15")
        << f.host.last();
}

// The tone volumes show Off and Normal: typing them works (their first
// letter is enough), and the spin runs 30, 31, Normal, Off, 1, 2 upwards.
TEST(TypedInput, ToneVolumesTakeTheTextsTheyShow) {
    FeaturesWindow f;
    f.page(1);
    struct Case {
        int control, item;
        const char* typed;
        int stored;
        const char* shown;
    };
    const Case cases[] = {
        {1451, 540, "Normal", 32, "Normal"}, {1451, 540, "Off", 0, "Off"},
        {1454, 541, "n", 32, "Normal"},      {1464, 544, "7", 7, "7"},
        {1447, 539, "Normal", 255, "Normal"}, {1447, 539, "off", 0, "Off"},
    };
    for (const Case& c : cases) {
        f.type(c.control, c.typed);
        EXPECT_EQ(f.data.getItem(c.item).value, c.stored) << c.typed;
        EXPECT_EQ(f.edit(c.control)->text().toStdString(), c.shown) << c.typed;
    }
    EXPECT_TRUE(f.messages.shown.empty());

    // The spin of the control tone, from 30 up and back down.
    f.type(1451, "30");
    QWidget* spin = f.window->control(1452);
    QWidget* up = spin->findChild<QWidget*>("up");
    QWidget* down = spin->findChild<QWidget*>("down");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(up, Qt::LeftButton);
        seen.push_back(f.edit(1451)->text().toStdString());
    }
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(down, Qt::LeftButton);
        seen.push_back(f.edit(1451)->text().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"31", "Normal", "Off", "1", "Off", "Normal", "31",
                                              "30"}));
}
