#include "app/qt/memory_map_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "modal_driver.h"

namespace dlu {
namespace {

class MemoryMapDialogTest : public ::testing::Test {
  protected:
    MemoryMapDialogTest() {
        image.newImage(modelEntry(0).identity(), 1, true);
        image.markSaved();
    }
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
    EXPECT_EQ(dialog.addressBox()->text(), "1FE2");
}

TEST_F(MemoryMapDialogTest, OkCommitsAPendingEditAndClearedCellsHoldFF) {
    CMemoryMapDialog dialog(image, state);
    dialog.show();
    QTableView* grid = dialog.hexGrid();
    const QModelIndex cleared = grid->model()->index(cellOfOffset(0x0500).row, 0);
    ASSERT_TRUE(grid->model()->setData(cleared, QString()));
    EXPECT_EQ(grid->model()->data(cleared).toString(), "FF");

    const QModelIndex typed = grid->model()->index(cellOfOffset(0x0601).row, 1);
    grid->setCurrentIndex(typed);
    grid->edit(typed);
    auto* editor = dialog.findChild<QLineEdit*>("1097");
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, "7");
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
        dialog->hexGrid()->model()->setData(dialog->hexGrid()->model()->index(511, 0), "5A");
        dialog->findChild<QCheckBox*>("1095")->setChecked(true);
        dialog->reject();
    }});
    EXPECT_FALSE(runMemoryMap(nullptr, image, state));
    EXPECT_EQ(image.image(), before);
    EXPECT_FALSE(image.modified());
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
    dialog.characterGrid()->model()->setData(dialog.characterGrid()->model()->index(100, 3), "z");
    EXPECT_EQ(dialog.hexGrid()->model()->data(cell).toString(), "7A");
}

}  // namespace
}  // namespace dlu
