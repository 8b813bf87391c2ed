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
#include <set>

#include "link/counting_clock.h"
#include "link/sim_process.h"
#include "model/model_catalogue.h"
#include "model/own_fleet_texts.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "modal_driver.h"
#include "platform/qt_serial_port.h"
#include "window_shots.h"

namespace dlu {
namespace {

namespace fs = std::filesystem;

// Pumps events in 20 ms slices while the dialog is busy. It gives up after 60 s, so a job that
// never ends fails the check below instead of hanging the test.
void waitWhileBusy(const FleetWriteDialog& dialog) {
    QElapsedTimer waited;
    waited.start();
    while (dialog.busy() && waited.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(dialog.busy());
}

// Returns an empty string for a cell with no item, so a missing cell fails a comparison rather
// than dereferencing null.
QString cell(const FleetWriteDialog& dialog, int row, int column) {
    const QTableWidgetItem* item = dialog.reportTable()->item(row, column);
    return item ? item->text() : QString();
}

TEST(FleetWriteDialogTest, RadioAfterRadioWithSameRadioRefusedAndRetried) {
    test::useEnglishTexts();
    std::string folder = (fs::temp_directory_path() / "dlu-fleet-gui-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the string's own buffer and returns null on failure.
    // On success, folder names the created directory.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string report = folder + "/report.csv";

    CRadioData templ;
    ASSERT_TRUE(templ.newImage(modelEntry(0).identity(0), 1, false));
    QtSerialPort device;
    test::CountingClock clock;
    CRadioLink link{device, clock};
    // Captures the dialog's messages as text ids (log.texts()) instead of showing boxes.
    test::MessageLog log;

    FleetWriteDialog dialog(link, templ);
    dialog.show();
    // A generated range: item own-id starting at 1001 for two radios, giving the plan rows 1001
    // and 1002.
    dialog.rangeItemBox()->setCurrentText("own-id");
    dialog.rangeFirstEdit()->setText("1001");
    dialog.rangeCountBox()->setValue(2);
    dialog.reportEdit()->setText(QString::fromStdString(report));
    EXPECT_FALSE(dialog.retryButton()->isEnabled());

    test::SimProcess first({"--fast", "--model", "0", "--serial", "SN-A"});
    ASSERT_TRUE(first.running());
    link.setPortName(first.path());
    // Write Next Radio writes the current plan row to whatever radio answers at the link's port,
    // here SN-A.
    dialog.nextButton()->click();
    waitWhileBusy(dialog);
    ASSERT_EQ(dialog.reportTable()->rowCount(), 1);
    EXPECT_EQ(cell(dialog, 0, 1), "SN-A");
    EXPECT_EQ(cell(dialog, 0, 3), "own-id=1001");
    EXPECT_EQ(cell(dialog, 0, 4), "done");
    EXPECT_EQ(cell(dialog, 0, 5), "passed");
    // The report row shows the serial (column 1), the assignment (column 3), the write status
    // (column 4) and "passed" (column 5). The current row has moved on to plan row 1.
    EXPECT_EQ(dialog.currentRow(), 1);
    EXPECT_TRUE(dialog.statusLabel()->text().contains("row 1")) << dialog.statusLabel()->text().toStdString();
    // The plan is fixed once the job runs: its fields and their browse buttons.
    EXPECT_FALSE(dialog.rangeFirstEdit()->isEnabled());
    // Both browse buttons are found by their text and must be disabled once the job has started.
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
    // Writing SN-A again is refused with the same-radio message. A failed report row is added, and
    // only Retry or Skip can move on.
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
    // The retried row reports plan row 1 and own-id 1002: the refused attempt did not use up the
    // row's value.
    EXPECT_EQ(cell(dialog, 2, 0), "1");
    EXPECT_EQ(cell(dialog, 2, 1), "SN-B");
    EXPECT_EQ(cell(dialog, 2, 3), "own-id=1002");
    EXPECT_EQ(cell(dialog, 2, 4), "done");
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
    EXPECT_FALSE(dialog.retryButton()->isEnabled());
    // With both plan rows done, Next and Retry are off and the status reports that every row is
    // done.
    EXPECT_TRUE(dialog.statusLabel()->text().startsWith("Every row")) << dialog.statusLabel()->text().toStdString();
    test::shoot(&dialog, "fleet_write_dialog");
    fs::remove_all(folder);
}

// Write Next Radio says what is missing; the fields come back at the next
// opening; Close when nothing runs.
TEST(FleetWriteDialogTest, MissingPlanOrReportIsSaidAndTheFieldsAreKept) {
    test::useEnglishTexts();
    CRadioData templ;
    ASSERT_TRUE(templ.newImage(modelEntry(0).identity(0), 1, false));
    QtSerialPort device;
    test::CountingClock clock;
    CRadioLink link{device, clock};
    test::MessageLog log;
    {
        FleetWriteDialog dialog(link, templ);
        dialog.show();
        dialog.planEdit()->clear();
        dialog.reportEdit()->clear();
        dialog.rangeFirstEdit()->clear();
        EXPECT_EQ(dialog.stopButton()->text(), displayText(kTextClose));
        // The first click finds neither a plan file nor a range and reports that no plan exists.
        // After the range is filled in, the second click stops at the empty report path, giving
        // the two message ids below.
        dialog.nextButton()->click();
        dialog.rangeItemBox()->setCurrentText("own-id");
        dialog.rangeFirstEdit()->setText("1001");
        dialog.rangeCountBox()->setValue(4);
        dialog.nextButton()->click();
        EXPECT_EQ(log.texts(), (std::vector<uint32_t>{kOwnFleetNoPlan, kOwnFleetNoReport}));
        EXPECT_FALSE(dialog.busy());
        dialog.reportEdit()->setText("/nowhere/report.csv");
        dialog.portEdit()->setText("/dev/ttyUSB7");
        // One port is added as a lane; it must come back at the next opening along with the report
        // path and the range.
        dialog.addPortButton()->click();
    }
    FleetWriteDialog again(link, templ);
    EXPECT_EQ(again.reportEdit()->text(), "/nowhere/report.csv");
    EXPECT_EQ(again.rangeItemBox()->currentText(), "own-id");
    EXPECT_EQ(again.rangeFirstEdit()->text(), "1001");
    EXPECT_EQ(again.rangeCountBox()->value(), 4);
    ASSERT_EQ(again.lanesTable()->rowCount(), 1);
    EXPECT_EQ(again.lanesTable()->item(0, 0)->text(), "/dev/ttyUSB7");
    // Removing the only lane leaves the table empty, and Write Ports is then disabled.
    again.lanesTable()->selectRow(0);
    again.removePortButton()->click();
    EXPECT_EQ(again.lanesTable()->rowCount(), 0);
    EXPECT_FALSE(again.writePortsButton()->isEnabled());
}

// Three cables side by side: each lane writes a radio of its own, the lanes
// table shows each port's result and the report has each row once.
TEST(FleetWriteDialogTest, ThreePortsWrittenSideBySide) {
    test::useEnglishTexts();
    ::setenv("DLU310R_LINK_UNPACED", "1", 1);
    std::string folder = (fs::temp_directory_path() / "dlu-fleet-lanes-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    CRadioData templ;
    ASSERT_TRUE(templ.newImage(modelEntry(0).identity(0), 1, false));
    QtSerialPort device;
    test::CountingClock clock;
    CRadioLink link{device, clock};
    test::MessageLog log;

    // The simulators are held by pointer so each process stays alive at its own path until the
    // test ends.
    std::vector<std::unique_ptr<test::SimProcess>> sims;
    for (const char* serial : {"SN-1", "SN-2", "SN-3"}) {
        sims.push_back(std::make_unique<test::SimProcess>(
            std::vector<std::string>{"--fast", "--model", "0", "--serial", serial}));
        ASSERT_TRUE(sims.back()->running());
    }
    FleetWriteDialog dialog(link, templ);
    dialog.show();
    // The plan file is cleared so the generated range of three own-ids is the plan.
    dialog.planEdit()->clear();
    dialog.rangeItemBox()->setCurrentText("own-id");
    dialog.rangeFirstEdit()->setText("1001");
    dialog.rangeCountBox()->setValue(3);
    dialog.reportEdit()->setText(QString::fromStdString(folder + "/report.csv"));
    // Removes any lanes restored from an earlier opening, so exactly the three simulator ports are
    // used.
    while (dialog.lanesTable()->rowCount() > 0) {
        dialog.lanesTable()->selectRow(0);
        dialog.removePortButton()->click();
    }
    for (const auto& sim : sims) {
        dialog.portEdit()->setText(QString::fromStdString(sim->path()));
        dialog.addPortButton()->click();
    }
    ASSERT_EQ(dialog.lanesTable()->rowCount(), 3);
    dialog.writePortsButton()->click();
    // The lanes run in the background: the dialog reports them running right after the click, and
    // its stop button reads Stop instead of Close.
    EXPECT_TRUE(dialog.lanesRunning());
    EXPECT_EQ(dialog.stopButton()->text(), displayText(kOwnFleetStop));
    QElapsedTimer waited;
    waited.start();
    while (dialog.lanesRunning() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(dialog.lanesRunning());
    // The last lane's state is shown once its posted update is handled.
    QCoreApplication::processEvents();
    // No message was raised by any lane.
    EXPECT_EQ(log.texts(), std::vector<uint32_t>{});
    std::set<QString> serials, rows;
    // Lanes take rows in no fixed order, so serials (column 1) and rows (column 2) are gathered
    // into sets. Each of SN-1..SN-3 must appear once, and each of rows 0..2 once.
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(dialog.lanesTable()->item(r, 5)->text().startsWith("done"))
            << dialog.lanesTable()->item(r, 5)->text().toStdString();
        serials.insert(dialog.lanesTable()->item(r, 1)->text());
        rows.insert(dialog.lanesTable()->item(r, 2)->text());
    }
    EXPECT_EQ(serials, (std::set<QString>{"SN-1", "SN-2", "SN-3"}));
    EXPECT_EQ(rows, (std::set<QString>{"0", "1", "2"}));
    // The report table holds three rows, each done, one for each plan row.
    ASSERT_EQ(dialog.reportTable()->rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(dialog, r, 4), "done");
    EXPECT_TRUE(dialog.statusLabel()->text().startsWith("Every row")) << dialog.statusLabel()->text().toStdString();
    EXPECT_EQ(dialog.stopButton()->text(), displayText(kTextClose));
    test::shoot(&dialog, "fleet_write_lanes");
    fs::remove_all(folder);
    ::unsetenv("DLU310R_LINK_UNPACED");
}

}  // namespace
}  // namespace dlu
