// The Tuning Data dialog against the simulated radio: read, edit in the
// grid, save, open and write back, compared byte for byte with the radio.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "app/data_file.h"
#include "app/qt/tuning_data_dialog.h"
#include "app/qt/control_name.h"
#include "link/service_bench.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "platform/posix/posix_file_system.h"
#include "modal_driver.h"
#include "platform/qt/message_box.h"
#include "window_shots.h"

namespace dlu {
namespace {

// Fills the radio's bytes 0x1E00 to 0x1F1F with the low byte of the address times 7, so every
// value read back, and every byte checked at the end, can be worked out from its address.
TEST(TuningDataDialog, ReadEditSaveOpenWriteMovesExactlyTheArea) {
    test::useEnglishTexts();
    CRadioData image = test::defaultImage();
    CRadioData radio = test::defaultImage();
    for (int a = 0x1E00; a < 0x1F20; ++a) radio.writeByte(a, static_cast<uint8_t>(a * 7));
    test::Bench bench(radio, {"--serial", "SN-77", "--model-name", "LM-4402"});
    const std::string file = bench.file("bench.tun");
    // Both Open and Save As get this one path, because the bool that tells them apart is ignored.
    TuningDataDialog::fileDialogHook = [&](bool, const std::string&) { return file; };
    test::MessageLog messages;
    {
        TuningDataDialog dialog(bench.link, image);
        dialog.show();
        // Button 4 is the write button; it stays disabled until something has been read or opened.
        EXPECT_FALSE(namedChild<QPushButton>(dialog, 4)->isEnabled()) << "nothing to write yet";
        EXPECT_EQ(dialog.windowTitle(), "Tuning Data") << "nothing changed yet: no modified mark";
        // Button 1137 reads the area from the bench radio: one message follows, and the progress
        // bar stops at 272.
        namedChild<QPushButton>(dialog, 1137)->click();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].textId, 10008011u);
        EXPECT_EQ(namedChild<QProgressBar>(dialog, 1011)->value(), 272);
        // The label joins the bench's model name and serial with a backslash.
        EXPECT_EQ(namedChild<QLabel>(dialog, 1943)->text(), "LM-4402\\SN-77");
        EXPECT_EQ(dialog.windowTitle(), "Tuning Data");
        // Before any save, the file label shows the default name.
        EXPECT_EQ(namedChild<QLabel>(dialog, 1941)->text(), "TuningData.tun");

        auto* grid = namedChild<QTableWidget>(dialog, 1945);
        ASSERT_EQ(grid->rowCount(), 80);
        // Row 10 is bytes 0, 1: 0x00 (0x1E00 * 7) and 0x07, shown + 1.
        EXPECT_EQ(grid->item(10, 1)->text(), QString::number(0x0700 + 1));
        EXPECT_EQ(grid->item(10, 0)->text(), "Reference Frequency (" + displayText(10015005) + ")");
        grid->item(10, 1)->setText("1");  // stores 0x00 0x00
        // An edit sets the modified state, and the title gains a "* " prefix.
        EXPECT_TRUE(dialog.modified());
        EXPECT_EQ(dialog.windowTitle(), "* Tuning Data");
        // Any 16-bit word goes in (shown + 1), above an item's slider maximum too.
        const QString before = grid->item(79, 1)->text();
        // The typed 65537 would store 65536, one past a 16-bit word, so it is refused: the range
        // message carries 65536 as its y and the cell goes back to its old text.
        grid->item(79, 1)->setText("65537");
        ASSERT_EQ(messages.messages.size(), 2u);
        EXPECT_EQ(messages.messages[1].textId, static_cast<uint32_t>(kOwnTuningValueRange));
        EXPECT_EQ(messages.messages[1].y, "65536");
        EXPECT_EQ(grid->item(79, 1)->text(), before);
        grid->item(21, 1)->setText("200");
        EXPECT_EQ(grid->item(21, 1)->text(), "200");
        // The area holds the stored value, which is the shown value minus one: 200 is stored as
        // 199.
        EXPECT_EQ(dialog.area()[72], 199);
        const int low = (0x1E48 * 7) & 0xFF, high = (0x1E49 * 7) & 0xFF;  // as the radio had it
        // Puts row 21 back to the radio's own word, so only row 10 differs from what was read: low
        // = 0x1E48 * 7 & 0xFF = 248 and high = 255, so the cell gets 248 + 256 * 255 + 1 = 65529.
        grid->item(21, 1)->setText(QString::number(low + 256 * high + 1));
        test::shoot(&dialog, "tuning-data");

        // Button 5 saves; with no path yet it goes through the hook as Save As, which sets the
        // path and clears the modified state.
        namedChild<QPushButton>(dialog, 5)->click();  // no file yet: Save As
        EXPECT_EQ(dialog.path(), file);
        EXPECT_FALSE(dialog.modified());
        // This makes the dialog modified again, so Open must first ask whether to drop the change
        // (message 10008001).
        grid->item(10, 1)->setText("3");
        const size_t asked = messages.messages.size();
        namedChild<QPushButton>(dialog, 3)->click();  // asks (answered OK: dropped), then opens
        ASSERT_GT(messages.messages.size(), asked);
        EXPECT_EQ(messages.messages[asked].textId, 10008001u);
        EXPECT_FALSE(dialog.modified());
        // The reopened file brings back the saved row 10, shown as 1.
        EXPECT_EQ(grid->item(10, 1)->text(), "1");
        const size_t beforeWrite = messages.messages.size();
        namedChild<QPushButton>(dialog, 4)->click();
        // Asked first: which radio, and how many values change (row 10 only).
        ASSERT_EQ(messages.messages.size(), beforeWrite + 2);
        const Message& question = messages.messages[beforeWrite];
        EXPECT_EQ(question.textId, static_cast<uint32_t>(kOwnTuningWriteConfirm));
        EXPECT_NE(question.x.find("(LM-4402\\SN-77)"), std::string::npos) << question.x;
        // y is the count of changed values; row 21 was restored, so only row 10 counts. The
        // question's default is its second button.
        EXPECT_EQ(question.y, "1");
        EXPECT_EQ(question.style & kMsgDefaultMask, unsigned(kMsgDefault2));
        EXPECT_EQ(messages.messages.back().textId, 10008012u);
    }
    {
        // The saved file says which radio it came from, in a dialog opened afresh.
        TuningDataDialog dialog(bench.link, image);
        dialog.show();
        // Opening the file without a read still fills the path and the source label from the file
        // alone, and the title shows it unmodified.
        namedChild<QPushButton>(dialog, 3)->click();
        EXPECT_EQ(dialog.path(), file);
        EXPECT_EQ(namedChild<QLabel>(dialog, 1943)->text(), "LM-4402\\SN-77");
        EXPECT_EQ(dialog.windowTitle(), "Tuning Data");
    }
    // The hook is static, so it is cleared here and later dialogs get the real file dialog again.
    TuningDataDialog::fileDialogHook = nullptr;
    bench.stop();
    const std::vector<uint8_t> memory = bench.memory();
    ASSERT_EQ(memory.size(), 8192u);
    for (int a = 0x1E00; a < 0x1F20; ++a) {
        // Only 0x1E00 and 0x1E01, row 10's word stored as 0, were changed by the write; every
        // other byte of the filled range keeps its address-times-7 value.
        const uint8_t want = a < 0x1E02 ? 0 : static_cast<uint8_t>(a * 7);
        ASSERT_EQ(memory[static_cast<size_t>(a)], want) << std::hex << a;
    }
}

// Answers Cancel to the other-model warning, OK to everything else.
int refuseOtherModel(const Message& m, void* seen) {
    // The vector comes in through the void pointer; every message is recorded before it is
    // answered.
    static_cast<std::vector<Message>*>(seen)->push_back(m);
    return m.textId == kOwnTuningOtherModel ? kAnswerCancel : kAnswerOk;
}

TEST(TuningDataDialog, AFileOfAnotherModelIsWrittenOnlyAfterTheWarning) {
    test::useEnglishTexts();
    CRadioData image = test::defaultImage();
    test::Bench bench(image);
    const std::string file = bench.file("other.tun");
    CRadioData other;
    ASSERT_TRUE(other.newImage(modelEntry(8).identity(0), 1, false));
    CFileInfo info(other, systemFileSystem());
    info.setPath(file);
    TuningArea area;
    // Every byte is set to 0x11, so any write of this file would show up in the bench memory.
    area.fill(0x11);
    ASSERT_TRUE(info.writeTuningData(area));

    TuningDataDialog::fileDialogHook = [&](bool, const std::string&) { return file; };
    std::vector<Message> seen;
    setMessageHook(&refuseOtherModel, &seen);
    {
        TuningDataDialog dialog(bench.link, image);
        dialog.show();
        namedChild<QPushButton>(dialog, 3)->click();
        EXPECT_EQ(dialog.path(), file);
        namedChild<QPushButton>(dialog, 4)->click();
    }
    setMessageHook(nullptr, nullptr);
    TuningDataDialog::fileDialogHook = nullptr;
    // A single message means that after the warning was cancelled, neither the write question nor
    // anything after it was shown.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].textId, static_cast<uint32_t>(kOwnTuningOtherModel));
    EXPECT_EQ(seen[0].x, headerModelName(other));
    EXPECT_EQ(seen[0].y, headerModelName(image));
    EXPECT_NE(seen[0].x, seen[0].y);
    EXPECT_FALSE(bench.link.isOpen());
    bench.stop();
    // rfind with position 0 tests for a prefix: no log line may start with "write 0x".
    for (const std::string& l : bench.log()) EXPECT_NE(l.rfind("write 0x", 0), 0u) << l;
}

// Cancel to the question before a write: the radio's tuning data stay as
// they were, and nothing is written.
TEST(TuningDataDialog, CancelToTheWriteQuestionWritesNothing) {
    test::useEnglishTexts();
    CRadioData image = test::defaultImage();
    test::Bench bench(image);
    std::vector<Message> seen;
    setMessageHook(
        [](const Message& m, void* out) {
            static_cast<std::vector<Message>*>(out)->push_back(m);
            // Only the write question gets Cancel; the read message before it gets OK.
            return m.textId == kOwnTuningWriteConfirm ? int(kAnswerCancel) : int(kAnswerOk);
        },
        &seen);
    {
        TuningDataDialog dialog(bench.link, image);
        dialog.show();
        namedChild<QPushButton>(dialog, 1137)->click();
        auto* grid = namedChild<QTableWidget>(dialog, 1945);
        grid->item(10, 1)->setText("5");
        grid->item(11, 1)->setText("6");
        namedChild<QPushButton>(dialog, 4)->click();
        setMessageHook(nullptr, nullptr);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].textId, 10008011u);
    EXPECT_EQ(seen[1].textId, static_cast<uint32_t>(kOwnTuningWriteConfirm));
    // Rows 10 and 11 were both edited, so the question counts 2 changed values.
    EXPECT_EQ(seen[1].y, "2");
    EXPECT_FALSE(bench.link.isOpen());
    bench.stop();
    for (const std::string& l : bench.log()) EXPECT_NE(l.rfind("write 0x", 0), 0u) << l;
}

}  // namespace
}  // namespace dlu
