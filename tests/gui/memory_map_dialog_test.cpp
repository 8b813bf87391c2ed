/*
 * Tests the memory map dialog's address box, hexadecimal and character grids, commit and cancel,
 * and layout. Each test starts from a fresh image that is marked saved and from a MemoryMapState
 * that the dialog reads and updates. Edits are read back from dialog.map() while the dialog is
 * open, and from the image once commitTo has run. runMemoryMap runs the dialog modally, so the
 * cancel test drives it through a ModalDriver step.
 */
#include "app/qt/memory_map_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "modal_driver.h"

namespace dlu {
namespace {

class MemoryMapDialogTest : public ::testing::Test {
  protected:
    // markSaved makes modified() start false, which the cancel test checks afterwards.
    MemoryMapDialogTest() {
        image.newImage(modelEntry(0).identity(), 1, true);
        image.markSaved();
    }
    // Clearing first makes the typed text replace the previous address, and Return makes the
    // dialog go to it.
    void typeAddress(CMemoryMapDialog& dialog, const QString& text) {
        dialog.addressBox()->clear();
        QTest::keyClicks(dialog.addressBox(), text);
        QTest::keyClick(dialog.addressBox(), Qt::Key_Return);
    }
    CRadioData image;
    MemoryMapState state;
};

TEST_F(MemoryMapDialogTest, AddressBoxSelectsCellsAndIgnoresAddressesOutside) {
    CMemoryMapDialog dialog(image, state);
    dialog.show();
    struct Case {
        const char* typed;
        int row, column;
        const char* shown;
    };
    // Rows run from the top address downward, so row = 511 - offset / 16 and column = offset % 16.
    // For "a5", 0xA5 / 16 = 10 gives row 501 and column 5, and the box shows it padded to "00A5".
    // For "2000", the selection and the text stay at the previous "0000".
    const Case cases[] = {
        {"1FFF", 0, 15, "1FFF"},
        {"0000", 511, 0, "0000"},
        {"2000", 511, 0, "0000"},  // outside the image: nothing changes
        {"a5", 501, 5, "00A5"},
    };
    for (const Case& c : cases) {
        typeAddress(dialog, c.typed);
        EXPECT_EQ(dialog.hexGrid()->currentIndex().row(), c.row) << c.typed;
        EXPECT_EQ(dialog.hexGrid()->currentIndex().column(), c.column) << c.typed;
        EXPECT_EQ(dialog.addressBox()->text(), c.shown) << c.typed;
    }
    // Moving in the grid shows the cell's offset.
    dialog.hexGrid()->setCurrentIndex(dialog.hexGrid()->model()->index(1, 2));
    // Row 1 is 511 - 1 = 510 = 0x1FE, and column 2 adds 2, which gives 0x1FE2.
    EXPECT_EQ(dialog.addressBox()->text(), "1FE2");
}

TEST_F(MemoryMapDialogTest, OkCommitsAPendingEditAndClearedCellsHoldFF) {
    CMemoryMapDialog dialog(image, state);
    dialog.show();
    QTableView* grid = dialog.hexGrid();
    const QModelIndex cleared = grid->model()->index(cellOfOffset(0x0500).row, 0);
    // An emptied cell is accepted and reads back as FF.
    ASSERT_TRUE(grid->model()->setData(cleared, QString()));
    EXPECT_EQ(grid->model()->data(cleared).toString(), "FF");

    const QModelIndex typed = grid->model()->index(cellOfOffset(0x0601).row, 1);
    grid->setCurrentIndex(typed);
    grid->edit(typed);
    auto* editor = dialog.findChild<QLineEdit*>("1097");
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, "7");
    // The editor still holds "7", so accept must commit it before commitTo runs, and the single
    // digit becomes 0x07.
    dialog.accept();  // the editor is still open
    const MemoryMapResult result = dialog.commitTo(image);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(image.readByte(0x0500), 0xFF);
    EXPECT_EQ(image.readByte(0x0601), 0x07);
}

TEST_F(MemoryMapDialogTest, CancelLeavesTheImageAndItsModifiedStateAlone) {
    const Image before = image.image();
    test::ModalDriver driver({[](QWidget* w) {
        auto* dialog = qobject_cast<CMemoryMapDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Row 511, column 0 is offset 0x0000. This edit must not reach the image, because the step
        // rejects the dialog.
        dialog->hexGrid()->model()->setData(dialog->hexGrid()->model()->index(511, 0), "5A");
        dialog->findChild<QCheckBox*>("1095")->setChecked(true);
        dialog->reject();
    }});
    EXPECT_FALSE(runMemoryMap(nullptr, image, state));
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(image.image(), before);
    EXPECT_FALSE(image.modified());
    // The checkbox choice lands in state even though the dialog was cancelled.
    EXPECT_TRUE(state.showCharacters);
}

TEST_F(MemoryMapDialogTest, CharacterGridFollowsTheCheckBoxAndHexEdits) {
    state.showCharacters = false;
    CMemoryMapDialog dialog(image, state);
    dialog.show();
    EXPECT_FALSE(dialog.characterGrid()->isVisible());
    dialog.findChild<QCheckBox*>("1095")->setChecked(true);
    EXPECT_TRUE(dialog.characterGrid()->isVisible());
    const QModelIndex cell = dialog.hexGrid()->model()->index(100, 3);
    dialog.hexGrid()->model()->setData(cell, "41");
    EXPECT_EQ(dialog.characterGrid()
                  ->model()
                  ->data(dialog.characterGrid()->model()->index(100, 3))
                  .toString(),
              "A");
    // A character typed in the character grid writes its code: 'z' is 0x7A.
    dialog.characterGrid()->model()->setData(dialog.characterGrid()->model()->index(100, 3), "z");
    EXPECT_EQ(dialog.hexGrid()->model()->data(cell).toString(), "7A");
}

TEST_F(MemoryMapDialogTest, CharacterCellsWriteOnlyWhatIsTyped) {
    image.writeByte(0x0100, 0x07);  // shown as "."
    image.writeByte(0x0101, 0xFF);
    state.showCharacters = true;
    CMemoryMapDialog dialog(image, state);
    dialog.show();
    dialog.activateWindow();
    // Keys sent to a null widget go to the focus widget, so the dialog must be the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTableView* chars = dialog.characterGrid();
    // cellOfOffset's column is one above the view's column index, so it is lowered by one here.
    // The earlier test opens offset 0x0601 at view column 1.
    auto select = [&](QTableView* grid, int offset) {
        const MapCell cell = cellOfOffset(offset);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(cell.row, cell.column - 1));
    };
    // Opening the editor and leaving it unchanged writes nothing.
    select(chars, 0x0100);
    QTest::keyClick(chars, Qt::Key_F2);
    auto* editor = dialog.findChild<QLineEdit*>("1099");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), ".");
    // Byte 0x07 is shown as "." in the editor. Leaving it with Tab must not store the code of "."
    // over 0x07.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(dialog.map().byteAt(cellOfOffset(0x0100)), 0x07);

    // Typing on a cell writes the typed character's code, key after key
    // without a pause. (Enter in an editor is the dialog's OK; Tab moves on.)
    auto type = [](const QString& keys) {
        QTest::keyClicks(static_cast<QWidget*>(nullptr), keys);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    };
    select(chars, 0x0100);
    type("A");
    EXPECT_EQ(dialog.map().byteAt(cellOfOffset(0x0100)), 0x41);
    select(dialog.hexGrid(), 0x0200);
    // After "5a", Tab moves the editor to 0x0201, so "6" lands there, and the single digit gives
    // 0x06.
    type("5a");
    type("6");
    EXPECT_EQ(dialog.map().byteAt(cellOfOffset(0x0200)), 0x5A);
    EXPECT_EQ(dialog.map().byteAt(cellOfOffset(0x0201)), 0x06);

    // An editor still open, untouched, at OK writes nothing either.
    select(chars, 0x0101);
    QTest::keyClick(chars, Qt::Key_F2);
    // An editor opened on 0x0101 but not typed in must leave the 0xFF there at OK.
    dialog.accept();
    dialog.commitTo(image);
    EXPECT_EQ(image.readByte(0x0100), 0x41);
    EXPECT_EQ(image.readByte(0x0101), 0xFF);
    EXPECT_EQ(image.readByte(0x0200), 0x5A);
    EXPECT_EQ(image.readByte(0x0201), 0x06);
}

TEST_F(MemoryMapDialogTest, OpensAtTheWidthItsGridsNeed) {
    state.showCharacters = true;
    CMemoryMapDialog dialog(image, state);
    dialog.show();
    QTableView* hex = dialog.hexGrid();
    QTableView* chars = dialog.characterGrid();
    // Every column shows, and no empty area stands to the right of them.
    for (QTableView* grid : {hex, chars}) {
        // Spare is the viewport width not taken by the columns. It is at least 0, so no column is
        // cut off, and less than one column width, so no wide empty strip remains.
        const int spare = grid->viewport()->width() - grid->horizontalHeader()->length();
        EXPECT_GE(spare, 0);
        EXPECT_LT(spare, grid->columnWidth(0));
    }
    // The characters stand beside the hexadecimal columns, and the dialog
    // ends where they do.
    EXPECT_LT(chars->geometry().left() - hex->geometry().right(), 20);
    // The dialog's right edge stays close to the character grid's right edge.
    EXPECT_LT(dialog.width() - chars->geometry().right(), 30);
    // Without them the dialog narrows to the hexadecimal grid.
    dialog.findChild<QCheckBox*>("1095")->setChecked(false);
    // Unchecking the box hides the character grid, and the dialog narrows to the hexadecimal grid.
    EXPECT_LT(dialog.width() - hex->geometry().right(), 30);
}

// Enter in the address box goes to the address: the dialog stays open and
// the grid takes the focus on that byte, ready for typing.
TEST_F(MemoryMapDialogTest, EnterInTheAddressBoxJumpsThere) {
    CMemoryMapDialog dialog(image, state);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.addressBox()->setFocus();
    dialog.addressBox()->selectAll();
    QTest::keyClicks(dialog.addressBox(), "1FE2");
    QTest::keyClick(dialog.addressBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // The result stays Rejected because Return only moved to the address and never accepted the
    // dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);  // not accepted
    EXPECT_EQ(dialog.hexGrid()->currentIndex().row(), 1);
    EXPECT_EQ(dialog.hexGrid()->currentIndex().column(), 2);
    EXPECT_EQ(QApplication::focusWidget(), dialog.hexGrid());
    // Typing now edits that byte.
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "5a");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    // The typed keys went to the grid's focused cell, so they wrote 0x5A to offset 0x1FE2.
    EXPECT_EQ(dialog.map().byteAt(cellOfOffset(0x1FE2)), 0x5A);
}

}  // namespace
}  // namespace dlu
