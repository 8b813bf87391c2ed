// The Fleet Write dialog against simulated radios: a generated range of IDs,
// one radio after the other, the same radio offered twice, Retry.

#include "app/qt/fleet_write_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <filesystem>

#include "link/counting_clock.h"
#include "link/sim_process.h"
#include "model/model_catalogue.h"
#include "model/own_texts.h"
#include "modal_driver.h"
#include "platform/qt_serial_port.h"
#include "window_shots.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

void waitWhileBusy(const FleetWriteDialog& dialog) {
    QElapsedTimer waited;
    waited.start();
    while (dialog.busy() && waited.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(dialog.busy());
}

QString cell(const FleetWriteDialog& dialog, int row, int column) {
    const QTableWidgetItem* item = dialog.reportTable()->item(row, column);
    return item ? item->text() : QString();
}

TEST(FleetWriteDialogTest, RadioAfterRadioWithSameRadioRefusedAndRetried) {
    test::useEnglishTexts();
    std::string folder = (fs::temp_directory_path() / "dlu-fleet-gui-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string report = folder + "/report.csv";

    CRadioData templ;
    ASSERT_TRUE(templ.newImage(modelEntry(0).identity(0), 1, false));
    QtSerialPort device;
    test::CountingClock clock;
    CRadioLink link{device, clock};
    test::MessageLog log;

    FleetWriteDialog dialog(link, templ);
    dialog.show();
    dialog.rangeItemBox()->setCurrentText("own-id");
    dialog.rangeFirstEdit()->setText("1001");
    dialog.rangeCountBox()->setValue(2);
    dialog.reportEdit()->setText(QString::fromStdString(report));
    EXPECT_FALSE(dialog.retryButton()->isEnabled());

    test::SimProcess first({"--fast", "--model", "0", "--serial", "SN-A"});
    ASSERT_TRUE(first.running());
    link.setPortName(first.path());
    dialog.nextButton()->click();
    waitWhileBusy(dialog);
    ASSERT_EQ(dialog.reportTable()->rowCount(), 1);
    EXPECT_EQ(cell(dialog, 0, 1), "SN-A");
    EXPECT_EQ(cell(dialog, 0, 3), "own-id=1001");
    EXPECT_EQ(cell(dialog, 0, 4), "done");
    EXPECT_EQ(cell(dialog, 0, 5), "passed");
    EXPECT_EQ(dialog.currentRow(), 1);
    EXPECT_TRUE(dialog.statusLabel()->text().contains("row 1")) << dialog.statusLabel()->text().toStdString();
    // The plan is fixed once the job runs: its fields and their browse buttons.
    EXPECT_FALSE(dialog.rangeFirstEdit()->isEnabled());
    int browseButtons = 0;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == displayText(kOwnFleetBrowse)) {
            EXPECT_FALSE(b->isEnabled());
            ++browseButtons;
        }
    EXPECT_EQ(browseButtons, 2);

    // Still the first radio at the port: refused, and the row waits for a decision.
    dialog.nextButton()->click();
    waitWhileBusy(dialog);
    EXPECT_EQ(log.texts(), std::vector<uint32_t>{kOwnFleetSameRadio});
    ASSERT_EQ(dialog.reportTable()->rowCount(), 2);
    EXPECT_EQ(cell(dialog, 1, 4), "failed");
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
    EXPECT_TRUE(dialog.retryButton()->isEnabled());
    EXPECT_TRUE(dialog.skipButton()->isEnabled());

    test::SimProcess second({"--fast", "--model", "0", "--serial", "SN-B"});
    ASSERT_TRUE(second.running());
    link.setPortName(second.path());
    dialog.retryButton()->click();
    waitWhileBusy(dialog);
    ASSERT_EQ(dialog.reportTable()->rowCount(), 3);
    EXPECT_EQ(cell(dialog, 2, 0), "1");
    EXPECT_EQ(cell(dialog, 2, 1), "SN-B");
    EXPECT_EQ(cell(dialog, 2, 3), "own-id=1002");
    EXPECT_EQ(cell(dialog, 2, 4), "done");
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
    EXPECT_FALSE(dialog.retryButton()->isEnabled());
    EXPECT_TRUE(dialog.statusLabel()->text().startsWith("Every row")) << dialog.statusLabel()->text().toStdString();
    test::shoot(&dialog, "fleet_write_dialog");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace dlu
