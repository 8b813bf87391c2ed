// The channel information window on the offscreen platform: typing into the
// grid as a user does, and what lands in the image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "forms/qt/qt_grid.h"
#include "model/channels.h"
#include "model/codecs.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/qt/message_box.h"
#include "views/channel/qt/channel_info_window.h"

using namespace dlu;

namespace {
constexpr int kRowTypeK = 2;  // radio type 0: 2 zones x 16 slots, 16 records

std::vector<Message>* g_messages = nullptr;
int recordMessage(const Message& m, void*) {
    if (g_messages) g_messages->push_back(m);
    return 1;
}

struct ChannelWindow {
    CRadioData data;
    std::vector<Message> messages;
    std::unique_ptr<CChannelInfoWindow> window;
    QtGrid* grid = nullptr;

    ChannelWindow() {
        data.newImage(modelEntry(kRowTypeK).identity(0), 0, false);
        g_messages = &messages;
        setMessageHook(recordMessage, nullptr);
        window = std::make_unique<CChannelInfoWindow>(data);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid = qobject_cast<QtGrid*>(window->control(kChannelGrid));
    }
    ~ChannelWindow() {
        window.reset();
        setMessageHook(nullptr, nullptr);
        g_messages = nullptr;
    }
    // Types into the grid at (row, col) as a user does, then presses Enter.
    void type(int row, int col, const QString& keys) {
        grid->setFocus();
        grid->setCurrent(row, col);
        QTest::keyClicks(grid, keys.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid) << "typing did not open an editor";
        QTest::keyClicks(editor, keys.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
};
}  // namespace

TEST(ChannelInfoWindow, TypingAFrequencyAddsTheChannel) {
    ChannelWindow f;
    ASSERT_NE(f.grid, nullptr);
    f.type(3, 1, "154.4625");
    const int r = findRecord(f.data, 0, 2);
    ASSERT_GE(r, 0);
    EXPECT_EQ(f.data.readByte(recordOffset(r) + 10), kStep6250);
    EXPECT_EQ(f.grid->cellText(3, 1), "154.46250");
    EXPECT_EQ(f.window->text(kFreeAreaValue), std::to_string(15 * 32));
    EXPECT_TRUE(f.messages.empty());

    // Delete on the cell opens its editor emptied; Enter clears the channel.
    f.grid->setFocus();
    f.grid->setCurrent(3, 1);
    QTest::keyClick(f.grid, Qt::Key_Delete);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, f.grid);
    if (auto* e = qobject_cast<QLineEdit*>(editor); e && !e->text().isEmpty()) e->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_LT(findRecord(f.data, 0, 2), 0);
    EXPECT_EQ(f.grid->cellText(3, 1), "");
    EXPECT_EQ(f.window->text(kFreeAreaValue), std::to_string(16 * 32));
}

TEST(ChannelInfoWindow, SeventeenthChannelShowsTheFullMessage) {
    ChannelWindow f;
    for (int k = 0; k < 16; ++k)
        ASSERT_TRUE(setChannelItemText(f.data, kItemRxFrequency, 0, k, "154.45"));
    f.window->refresh();
    QTest::mouseClick(f.window->control(kZoneDownButton), Qt::LeftButton);
    EXPECT_EQ(f.data.currentZone, 1);
    EXPECT_EQ(f.window->text(kZoneEdit), "2");
    f.type(1, 1, "155.45");
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].textId, 10008074u);
    EXPECT_LT(findRecord(f.data, 1, 0), 0);
    EXPECT_EQ(f.grid->cellText(1, 1), "");
}

TEST(ChannelInfoWindow, ListColumnPicksAChoice) {
    ChannelWindow f;
    ASSERT_TRUE(setChannelItemText(f.data, kItemRxFrequency, 0, 0, "154.45"));
    f.window->refresh();
    const int col = 5;  // transmit power
    ASSERT_EQ(f.window->view().columnItems()[col - 1], kItemTxPower);
    const int before = f.data.getItem(kItemTxPower, findRecord(f.data, 0, 0)).value;
    // Transmit power is bit 2 of the record's byte 16.
    const int byte16 = 0x0300 + 32 * findRecord(f.data, 0, 0) + 16;
    const uint8_t stored = f.data.readByte(byte16);
    f.grid->setCurrent(1, col);
    f.window->view().openCellEditor(kChannelGrid, 0);
    auto* list = qobject_cast<QComboBox*>(f.window->control(kSharedDropDown));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_GE(list->count(), 2);
    const int pick = list->currentIndex() == 0 ? 1 : 0;
    list->setCurrentIndex(pick);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_FALSE(list->isVisible());
    const int after = f.data.getItem(kItemTxPower, findRecord(f.data, 0, 0)).value;
    EXPECT_EQ(after, 1 - before);
    EXPECT_EQ(f.data.readByte(byte16), stored ^ 0x04);  // that bit alone changed
    EXPECT_EQ(f.grid->cellText(1, col), list->itemText(pick).toStdString());
}

TEST(ChannelInfoWindow, KeysTypedWithoutAPauseAfterEnterAllReachTheNextCell) {
    // The keys go either to whatever holds the focus at each key (the focus
    // window, with the events QTest processes after each one), or all to
    // the widget that held the focus when the value began.
    for (const bool toFocusWindow : {true, false}) {
        SCOPED_TRACE(toFocusWindow ? "focus window" : "focused widget");
        ChannelWindow f;
        f.grid->setFocus();
        f.grid->setCurrent(1, 1);
        auto enter = [&](const QString& keys) {
            QWidget* target = toFocusWindow ? nullptr : QApplication::focusWidget();
            QTest::keyClicks(target, keys);
            QTest::keyClick(toFocusWindow ? nullptr : QApplication::focusWidget(), Qt::Key_Return);
        };
        enter("150.6");
        EXPECT_EQ(f.grid->cellText(1, 1), "150.60000");
        EXPECT_EQ(f.grid->col(), 2);
        enter("151.6");
        EXPECT_EQ(f.grid->cellText(1, 2), "151.60000");
        EXPECT_EQ(f.grid->col(), 3);
        enter("67.0");
        EXPECT_EQ(f.grid->cellText(1, 3), "67.0");
        EXPECT_TRUE(f.messages.empty());
    }
}
