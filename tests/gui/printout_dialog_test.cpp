// The Printout List: its boxes and ranges turned into the page plan, the
// button states, and a backwards range refused.

#include "app/qt/printout_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "app/qt/control_name.h"
#include "model/channels.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "modal_driver.h"
#include "window_shots.h"

namespace dlu {
namespace {

using print::Section;
using print::Selection;

// Each test opens a fresh list over a new image; the fixture holds the image, the printer and the
// dialog, and its helpers reach controls by their numbers.
class PrintoutDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { test::useEnglishTexts(); }
    // Builds a new image of model 0 in the given signaling option, then a list seeded with the
    // remembered selection; the shot names mark option 0 as Sendral and 3 as 5-tone.
    void open(int option, const Selection& remembered) {
        ASSERT_TRUE(image.newImage(modelEntry(0).identity(option), 1, true));
        dialog = std::make_unique<PrintoutDialog>(image, printer, remembered);
        dialog->show();
    }
    template <class W>
    W* child(int control) const {
        return namedChild<W>(*dialog, control);
    }
    // Label 1112 holds the page total, which the checks read again after each box or range change.
    QString total() const { return child<QLabel>(1112)->text(); }
    void click(int control) const { QTest::mouseClick(child<QPushButton>(control), Qt::LeftButton); }
    // The edit is cleared first so the typed digits replace the old range bound instead of joining
    // it.
    void type(int control, const char* text) const {
        QLineEdit* e = child<QLineEdit>(control);
        e->clear();
        QTest::keyClicks(e, text);
    }
    static Selection headerOnly() {
        Selection s;
        s.set(Section::Model);
        s.set(Section::Message);
        return s;
    }

    // The dialog is declared last, so it is destroyed before the image and printer it was built
    // with.
    CRadioData image;
    QPrinter printer;
    std::unique_ptr<PrintoutDialog> dialog;
};

TEST_F(PrintoutDialogTest, TicksAndRangesMakeThePlan) {
    open(0, headerOnly());
    test::shoot(dialog.get(), "printout_list_sendral");
    // The header choices alone: one page; the range edits wait for their boxes.
    EXPECT_EQ(total(), "1");
    EXPECT_TRUE(dialog->box(Section::Model)->isChecked());
    EXPECT_TRUE(dialog->box(Section::Message)->isChecked());
    EXPECT_FALSE(child<QLineEdit>(1979)->isEnabled());
    EXPECT_FALSE(dialog->box(Section::FiveToneSystem)->isVisible());
    EXPECT_TRUE(dialog->box(Section::TwoTone)->isVisible());

    click(13);  // Clear All
    EXPECT_EQ(dialog->selection().ticked, 0u);
    // With nothing ticked, Preview (12) and Clear All are disabled while Select All (14) stays
    // enabled.
    for (int control : {12, 13}) EXPECT_FALSE(child<QPushButton>(control)->isEnabled()) << control;
    EXPECT_TRUE(child<QPushButton>(14)->isEnabled());

    dialog->box(Section::Alert)->setChecked(true);  // one pattern a page
    EXPECT_EQ(total(), "8");
    dialog->box(Section::Keys)->setChecked(true);
    EXPECT_EQ(total(), "9");
    EXPECT_TRUE(child<QPushButton>(12)->isEnabled());

    // Select All in portrait: Optional 3, Keys 1, Scan 1, DTMF 2, 2-Tone 2,
    // Sendral 4, Alert 8, Emergency 1, OST 1, Test Frequency 1, Extended 2,
    // Advanced 1; the new image has no channels.
    click(14);
    EXPECT_EQ(total(), "27");
    // Select All disables itself once everything is ticked; the Sendral list includes 2-Tone but
    // not the 5-tone sections, and edit 1980 is filled with the zone count.
    EXPECT_FALSE(child<QPushButton>(14)->isEnabled());
    EXPECT_TRUE(dialog->selection().has(Section::TwoTone));
    EXPECT_FALSE(dialog->selection().has(Section::FiveToneEncode));
    EXPECT_EQ(child<QLineEdit>(1980)->text(), QString::number(image.zoneCount()));
}

TEST_F(PrintoutDialogTest, ChannelZonesCountAndABackwardsRangeIsRefused) {
    open(0, headerOnly());
    ASSERT_GE(image.zoneCount(), 2);
    for (int k = 0; k < 5; ++k) ASSERT_GE(addChannel(image, 0, k), 0);
    ASSERT_GE(addChannel(image, 1, 0), 0);
    // Only Channels is ticked, so the total counts channel pages alone; edit 1980 is the last zone
    // of the range, numbered from 1.
    click(13);
    dialog->box(Section::Channels)->setChecked(true);
    ASSERT_TRUE(child<QLineEdit>(1979)->isEnabled());
    type(1980, "1");
    EXPECT_EQ(total(), "4");  // zone 1: 1 + ceil(5 / 2)
    type(1980, "2");
    EXPECT_EQ(total(), "6");  // and zone 2: 1 + 1

    Selection previewed;
    // The preview hook is replaced, so clicking Preview (12) captures the selection instead of
    // opening a preview.
    dialog->preview = [&](const Selection& s) { previewed = s; };
    click(12);
    EXPECT_TRUE(previewed.has(Section::Channels));
    EXPECT_EQ(previewed.zones.first, 1);
    EXPECT_EQ(previewed.zones.last, 2);

    // The range first 2, last 1 is refused both by Preview and by accept; no selection reaches the
    // hook and the dialog stays open and rejected.
    test::MessageLog log;
    type(1979, "2");
    type(1980, "1");
    previewed = {};
    click(12);
    dialog->accept();
    EXPECT_EQ(log.texts(), (std::vector<uint32_t>{kOwnPrintRangeBackwards, kOwnPrintRangeBackwards}));
    EXPECT_EQ(previewed.ticked, 0u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(PrintoutDialogTest, FiveToneSystemsFollowTheRangeAndTheOrientation) {
    open(3, headerOnly());
    test::shoot(dialog.get(), "printout_list_5tone");
    // The 5-tone list shows the system box in place of 2-Tone; edit 1583, the first system, waits
    // for that box.
    EXPECT_TRUE(dialog->box(Section::FiveToneSystem)->isVisible());
    EXPECT_FALSE(dialog->box(Section::TwoTone)->isVisible());
    click(13);
    EXPECT_FALSE(child<QLineEdit>(1583)->isEnabled());
    dialog->box(Section::FiveToneSystem)->setChecked(true);
    EXPECT_TRUE(child<QLineEdit>(1583)->isEnabled());
    EXPECT_EQ(total(), "32");  // two pages a system, 16 systems
    type(1583, "0");           // no system 0: counts from 1
    // Edit 1588 is the last system, so systems 1 to 3 give 3 × 2 = 6 pages.
    type(1588, "3");
    EXPECT_EQ(total(), "6");
    type(1588, "16");
    // The print setup hook turns the printer to landscape; clicking button 11 runs it, and the
    // total becomes 16 × 3 = 48.
    dialog->printSetup = [this] { printer.setPageOrientation(QPageLayout::Landscape); };
    click(11);
    EXPECT_EQ(total(), "48");  // three pages a system in landscape
    EXPECT_TRUE(dialog->selection().landscape);
}

}  // namespace
}  // namespace dlu
