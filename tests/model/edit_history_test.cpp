// Undo and redo of the image: steps of several windows' items taken back
// and forth to the same bytes, the modified flag on the way, the step limit
// and a replaced image.

#include <gtest/gtest.h>

#include "model/edit_history.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"

namespace dlu {
namespace {

class EditHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(d.newImage(modelEntry(0).identity(), 1, false));
        d.markSaved();
        history.reset(d);
    }
    CRadioData d;
    EditHistory history;
};

// One edit per step, in two windows: the TOT pre-alert of the optional
// features (a byte at 0x1306, 0..10 s) and the priority channel stop tone of
// the scan window (a byte at 0x1390, 0 or 1).
struct Edit {
    int item;
    int value;
    const char* step;
    int offset;
    uint8_t byte;
};
constexpr Edit kEdits[] = {
    {513, 7, "TOT Pre-alert (Optional Features)", 0x1306, 7},
    {1034, 1, "Priority Channel Stop Tone (Scan Information)", 0x1390, 1},
    {513, 3, "TOT Pre-alert (Optional Features)", 0x1306, 3},
    {1034, 0, "Priority Channel Stop Tone (Scan Information)", 0x1390, 0},
};

TEST_F(EditHistoryTest, EditsOfTwoWindowsUndoneAndRedoneToTheSameBytes) {
    std::vector<Image> states{d.image()};
    for (const Edit& e : kEdits) {
        ASSERT_TRUE(d.setItem(e.item, e.value)) << e.step;
        ASSERT_TRUE(history.record(d, e.step));
        ASSERT_EQ(d.readByte(e.offset), e.byte) << e.step;
        states.push_back(d.image());
    }
    EXPECT_EQ(history.undoName(), "Priority Channel Stop Tone (Scan Information)");

    for (int i = std::size(kEdits) - 1; i >= 0; --i) {
        EXPECT_EQ(history.undoName(), kEdits[i].step);
        ASSERT_TRUE(history.undo(d));
        EXPECT_EQ(d.image(), states[i]) << "after undoing " << i;
        EXPECT_EQ(history.redoName(), kEdits[i].step);
    }
    EXPECT_FALSE(history.undo(d));
    EXPECT_EQ(d.readByte(0x1306), states[0][0x1306]);
    EXPECT_FALSE(d.modified());

    for (size_t i = 0; i < std::size(kEdits); ++i) {
        ASSERT_TRUE(history.redo(d));
        EXPECT_EQ(d.image(), states[i + 1]) << "after redoing " << i;
    }
    EXPECT_FALSE(history.redo(d));
}

TEST_F(EditHistoryTest, AnEditThatChangesNothingIsNoStepAndANewEditDropsTheRedo) {
    ASSERT_TRUE(d.setItem(513, 7));
    EXPECT_TRUE(history.record(d, "a"));
    ASSERT_TRUE(d.setItem(513, 7));
    EXPECT_FALSE(history.record(d, "same value"));
    EXPECT_EQ(history.undoCount(), 1u);

    ASSERT_TRUE(history.undo(d));
    ASSERT_TRUE(history.canRedo());
    ASSERT_TRUE(d.setItem(1034, 1));
    // Not yet recorded: the redo would lose it, so it is refused.
    EXPECT_FALSE(history.redo(d));
    EXPECT_EQ(d.readByte(0x1390), 1);
    EXPECT_TRUE(history.record(d, "b"));
    EXPECT_FALSE(history.canRedo());
}

TEST_F(EditHistoryTest, AnUnrecordedEditIsTheFirstOneUndone) {
    ASSERT_TRUE(d.setItem(513, 7));
    history.record(d, "a");
    ASSERT_TRUE(d.setItem(513, 9));  // the edit box still held it
    ASSERT_TRUE(history.undo(d, "pending"));
    EXPECT_EQ(d.readByte(0x1306), 7);
    EXPECT_EQ(history.redoName(), "pending");
}

TEST_F(EditHistoryTest, ModifiedFollowsTheStepsAroundTheSavedState) {
    ASSERT_TRUE(d.setItem(513, 7));
    history.record(d, "a");
    d.markSaved();  // saved with the first edit
    ASSERT_TRUE(d.setItem(513, 8));
    history.record(d, "b");
    EXPECT_TRUE(d.modified());

    history.undo(d);
    EXPECT_FALSE(d.modified());
    history.undo(d);
    EXPECT_TRUE(d.modified());
    history.redo(d);
    EXPECT_FALSE(d.modified());
    history.redo(d);
    EXPECT_TRUE(d.modified());
}

TEST_F(EditHistoryTest, KeepsTheLastTwoHundredSteps) {
    for (int i = 0; i < 205; ++i) {
        ASSERT_TRUE(d.setItem(513, i % 10 + 1));
        ASSERT_TRUE(history.record(d, std::to_string(i)));
    }
    EXPECT_EQ(history.undoCount(), 200u);
    int undone = 0;
    while (history.undo(d)) ++undone;
    EXPECT_EQ(undone, 200);
    // Back to the state after step 4 (value 5); the four before it are gone.
    EXPECT_EQ(d.readByte(0x1306), 5);
}

TEST_F(EditHistoryTest, AReplacedImageForgetsEverySide) {
    ASSERT_TRUE(d.setItem(513, 7));
    history.record(d, "a");
    ASSERT_TRUE(d.setItem(513, 8));
    history.record(d, "b");
    history.undo(d);
    ASSERT_TRUE(history.canUndo());
    ASSERT_TRUE(history.canRedo());

    ASSERT_TRUE(d.newImage(modelEntry(1).identity(), 1, false));
    history.reset(d);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.undo(d));
    EXPECT_EQ(history.undoName(), "");
}

}  // namespace
}  // namespace dlu
