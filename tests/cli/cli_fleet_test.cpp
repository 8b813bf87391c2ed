// dlu310r-cli fleet write against dlu310r-radiosim: each radio of a plan gets
// the template with its own ID, is read back and lands in the report; a radio
// offered twice is refused; a job resumes below the rows done.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "app/data_file.h"
#include "cli_fixture.h"
#include "exchange/csv_table.h"
#include "link/sim_process.h"
#include "link/skip_regions.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "platform/posix/posix_file_system.h"

namespace dlu {
namespace {

using test::CliRun;

// Sendral own fleet (one byte) and own ID (a word, stored as the shown ID
// less 999: 1001 is stored 2) and the first line of the embedded message.
constexpr int kOwnFleetByte = 5312, kOwnIdWord = 5313;
constexpr int kMessageLine1 = 0x1D40, kMessageLineSize = 32;

class CliFleetTest : public test::CliFixture {
  protected:
    void SetUp() override {
        CliFixture::SetUp();
        ASSERT_TRUE(templ_.newImage(modelEntry(0).identity(), 1, false));
        // Something of the template's own that each radio must get too.
        for (int i = 0; i < 5; ++i) templ_.writeByte(0x1D60 + i, static_cast<uint8_t>("FLEET"[i]));
        CFileInfo info(templ_, systemFileSystem());
        info.setPath(path("template.dat"));
        ASSERT_TRUE(info.write());
        std::ofstream(path("plan.csv"), std::ios::binary) << "own-id;message-line-1\r\n1001;Car 1\r\n+1;Car 2\r\n+1;Car 3\r\n";
    }

    std::unique_ptr<test::SimProcess> startRadio(const std::string& serial, const std::string& dump,
                                                 const char* model = "0", const std::string& log = {}) const {
        std::vector<std::string> args{"--model", model, "--serial", serial, "--fast", "--dump", dump};
        if (!log.empty()) args.insert(args.end(), {"--log", log});
        auto sim = std::make_unique<test::SimProcess>(args);
        EXPECT_TRUE(sim->running());
        return sim;
    }

    // The memory a radio of the model starts with: one that nothing talked to.
    std::vector<uint8_t> untouchedMemory(const char* model) const {
        const std::string dump = path(std::string("untouched") + model + ".bin");
        startRadio("SN-UNTOUCHED", dump, model)->stop();
        std::vector<uint8_t> memory = bytesOf(dump);
        EXPECT_EQ(memory.size(), 8192u);
        return memory;
    }

    CliRun fleetWrite(const test::SimProcess& sim, const std::string& extra) const {
        return run("fleet write --port " + sim.path() + " --template " + path("template.dat") + " --plan " +
                   path("plan.csv") + " --report " + path("report.csv") + " --yes " + extra);
    }

    // Report lines without the heading, as fields.
    std::vector<CsvRow> reportRows() const {
        CsvError error;
        std::optional<CsvTable> t = parseCsv(slurp(path("report.csv")), error);
        EXPECT_TRUE(t) << error.what;
        if (!t) return {};
        EXPECT_EQ(t->rows.front(), (CsvRow{"row", "serial number", "model", "values", "result", "verify",
                                           "date and time", "reason"}));
        return {t->rows.begin() + 1, t->rows.end()};
    }

    static std::vector<uint8_t> bytesOf(const std::string& file) {
        const std::string s = slurp(file);
        return {s.begin(), s.end()};
    }

    // The radio holds the template everywhere a write reaches, but for the
    // row's own fleet, ID and message line.
    void expectRowImage(const std::vector<uint8_t>& radio, int storedId, const std::string& line) const {
        ASSERT_EQ(radio.size(), 8192u);
        EXPECT_EQ(radio[kOwnFleetByte], 1);  // an ID given to a free fleet takes the first fleet
        EXPECT_EQ(radio[kOwnIdWord] | radio[kOwnIdWord + 1] << 8, storedId);
        for (int i = 0; i < kMessageLineSize; ++i)
            EXPECT_EQ(radio[kMessageLine1 + i], i < static_cast<int>(line.size()) ? line[i] : 0xFF) << i;
        int differ = 0;
        for (int a = 0; a < 8192; ++a) {
            const bool own = (a >= kOwnFleetByte && a <= kOwnIdWord + 1) ||
                             (a >= kMessageLine1 && a < kMessageLine1 + kMessageLineSize);
            if (!own && !test::inSkipRegion(a) && radio[a] != templ_.readByte(a)) ++differ;
        }
        EXPECT_EQ(differ, 0);
    }

    CRadioData templ_;
};

TEST_F(CliFleetTest, ThreeRadiosRowByRowEachWithItsOwnId) {
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const std::string serial = "SN-00" + std::to_string(row);
        const std::string dump = path("radio" + std::to_string(row) + ".bin");
        auto sim = startRadio(serial, dump);
        const CliRun r = fleetWrite(*sim, "--row " + std::to_string(row));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(serial), std::string::npos) << r.err;
        sim->stop();
        expectRowImage(bytesOf(dump), 2 + row, "Car " + std::to_string(row + 1));
    }
    const auto rows = reportRows();
    ASSERT_EQ(rows.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        const auto& f = rows[row];
        ASSERT_EQ(f.size(), 8u);
        EXPECT_EQ(f[7], "");
        EXPECT_EQ(f[0], std::to_string(row));
        EXPECT_EQ(f[1], "SN-00" + std::to_string(row));
        EXPECT_NE(f[2].find("4402"), std::string::npos) << f[2];
        EXPECT_EQ(f[3], "own-id=" + std::to_string(1001 + row) + " message-line-1=Car " + std::to_string(row + 1));
        EXPECT_EQ(f[4], "done");
        EXPECT_EQ(f[5], "passed");
        EXPECT_EQ(f[6].size(), 19u) << f[6];  // 2026-12-14 09:30:05
    }
}

TEST_F(CliFleetTest, RadioAlreadyWrittenOrOfAnotherModelIsNotTouched) {
    auto first = startRadio("SN-A", path("a.bin"));
    ASSERT_EQ(fleetWrite(*first, "--row 0").status, 0);
    first->stop();

    struct Case {
        const char* name;
        const char* serial;
        const char* model;
        const char* reasonHas;
    };
    for (const Case& c : {Case{"the same radio again", "SN-A", "0", "already written as row 0"},
                          Case{"another model", "SN-B", "4", ""},
                          // UHF radio, VHF template: refused naming both.
                          Case{"another band", "SN-C", "10", "The radio is an LM-5502U"}}) {
        SCOPED_TRACE(c.name);
        auto sim = startRadio(c.serial, path("again.bin"), c.model);
        const CliRun r = fleetWrite(*sim, "--row 1");
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.err.find(c.reasonHas), std::string::npos) << r.err;
        sim->stop();
        // Its memory is byte for byte what it started with: no ID 1002, no "Car 2".
        const std::vector<uint8_t> radio = bytesOf(path("again.bin"));
        ASSERT_EQ(radio.size(), 8192u);
        EXPECT_TRUE(radio == untouchedMemory(c.model));
        EXPECT_NE(radio[kOwnIdWord] | radio[kOwnIdWord + 1] << 8, 3);
        EXPECT_NE(radio[kMessageLine1], 'C');
        const auto rows = reportRows();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows.back()[0], "1");
        EXPECT_EQ(rows.back()[4], "failed");
        EXPECT_EQ(rows.back()[5], "not run");
        EXPECT_NE(rows.back()[7].find(c.reasonHas), std::string::npos);
    }
}

TEST_F(CliFleetTest, ResumedJobStartsBelowTheRowsDone) {
    auto first = startRadio("SN-A", path("a.bin"));
    ASSERT_EQ(fleetWrite(*first, "--row 0").status, 0);
    first->stop();

    // Without --row and without a terminal, --yes goes from row to row on
    // the one radio connected: row 1 is written, row 2 finds the same radio.
    auto second = startRadio("SN-B", path("b.bin"));
    const CliRun r = fleetWrite(*second, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("already written as row 1"), std::string::npos) << r.err;
    second->stop();
    expectRowImage(bytesOf(path("b.bin")), 3, "Car 2");
    const auto rows = reportRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "SN-A");
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][1], "SN-B");
    EXPECT_EQ(rows[1][4], "done");
    EXPECT_EQ(rows[2][0], "2");
    EXPECT_EQ(rows[2][4], "failed");

    // A row the report holds as done is not written again.
    auto third = startRadio("SN-C", path("c.bin"));
    const CliRun again = fleetWrite(*third, "--row 1");
    EXPECT_EQ(again.status, 0) << again.err;
    third->stop();
    EXPECT_EQ(reportRows().size(), 3u);
}

// Several cables at once: each port's radio gets a row of its own, its image
// is that row's, and the report has each row once with the radio written.
TEST_F(CliFleetTest, ThreePortsSideBySideEachRadioItsOwnRow) {
    std::vector<std::unique_ptr<test::SimProcess>> sims;
    for (int i = 0; i < 3; ++i) sims.push_back(startRadio("SN-P" + std::to_string(i), path("p" + std::to_string(i) + ".bin")));
    // Given again, as a comma list, and with a row of its own.
    const CliRun r = run("fleet write --port " + sims[0]->path() + "=2 --port " + sims[1]->path() + "," +
                         sims[2]->path() + " --template " + path("template.dat") + " --plan " + path("plan.csv") +
                         " --report " + path("report.csv") + " --yes");
    EXPECT_EQ(r.status, 0) << r.err;
    for (int i = 0; i < 3; ++i) EXPECT_NE(r.err.find(sims[i]->path() + ": "), std::string::npos) << r.err;
    for (auto& sim : sims) sim->stop();

    const auto rows = reportRows();
    ASSERT_EQ(rows.size(), 3u);
    std::set<std::string> rowsWritten;
    for (const auto& f : rows) {
        ASSERT_EQ(f.size(), 8u);
        SCOPED_TRACE(f[1]);
        EXPECT_EQ(f[4], "done");
        EXPECT_EQ(f[5], "passed");
        EXPECT_EQ(f[7], "");
        rowsWritten.insert(f[0]);
        ASSERT_EQ(f[1].substr(0, 4), "SN-P");
        const int radio = f[1][4] - '0';
        ASSERT_TRUE(radio >= 0 && radio < 3);
        const int row = std::stoi(f[0]);
        EXPECT_EQ(f[3], "own-id=" + std::to_string(1001 + row) + " message-line-1=Car " + std::to_string(row + 1));
        expectRowImage(bytesOf(path("p" + std::to_string(radio) + ".bin")), 2 + row, "Car " + std::to_string(row + 1));
        if (radio == 0) {
            EXPECT_EQ(row, 2);  // the port given row 2
        }
    }
    EXPECT_EQ(rowsWritten, (std::set<std::string>{"0", "1", "2"}));
}

// A port without a radio fails its own row, naming the port; the other
// lanes write theirs. A second run offers only the row not done.
TEST_F(CliFleetTest, PortWithoutRadioFailsItsRowOnlyAndTheRunResumes) {
    auto a = startRadio("SN-A", path("a.bin"));
    auto b = startRadio("SN-B", path("b.bin"));
    const std::string missing = path("no-such-port");
    const CliRun r = run("fleet write --port " + missing + "," + a->path() + "," + b->path() + " --template " +
                         path("template.dat") + " --plan " + path("plan.csv") + " --report " + path("report.csv") +
                         " --yes");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(missing + ": "), std::string::npos) << r.err;
    a->stop();
    b->stop();
    auto rows = reportRows();
    ASSERT_EQ(rows.size(), 3u);
    int done = 0;
    std::string failedRow;
    for (const auto& f : rows) {
        if (f[4] == "done") {
            ++done;
            EXPECT_TRUE(f[1] == "SN-A" || f[1] == "SN-B") << f[1];
        } else {
            EXPECT_EQ(f[4], "failed");
            EXPECT_EQ(f[1], "");
            EXPECT_NE(f[7], "");
            failedRow = f[0];
        }
    }
    EXPECT_EQ(done, 2);
    ASSERT_NE(failedRow, "");

    // The next run takes the failed row only.
    auto c = startRadio("SN-C", path("c.bin"));
    auto d = startRadio("SN-D", path("d.bin"));
    const CliRun again = run("fleet write --port " + c->path() + " --port " + d->path() + " --template " +
                             path("template.dat") + " --plan " + path("plan.csv") + " --report " +
                             path("report.csv") + " --yes");
    EXPECT_EQ(again.status, 0) << again.err;
    c->stop();
    d->stop();
    rows = reportRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3][0], failedRow);
    EXPECT_EQ(rows[3][4], "done");
    EXPECT_TRUE(rows[3][1] == "SN-C" || rows[3][1] == "SN-D") << rows[3][1];
    const int row = std::stoi(failedRow);
    expectRowImage(bytesOf(path(rows[3][1] == "SN-C" ? "c.bin" : "d.bin")), 2 + row, "Car " + std::to_string(row + 1));
}

TEST_F(CliFleetTest, PortListsThatAreNotPortsAreRefused) {
    for (const std::string ports : {"a,b,a", "a=x", "a=-1", "=2", "a=9", "a=1,b=1"}) {
        SCOPED_TRACE(ports);
        const CliRun r = run("fleet write --port " + ports + " --template " + path("template.dat") + " --plan " +
                             path("plan.csv") + " --report " + path("report.csv") + " --yes");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_FALSE(std::filesystem::exists(path("report.csv")));
    }
}

TEST_F(CliFleetTest, BadPlanIsRefusedBeforeAnyRadio) {
    std::ofstream(path("plan.csv"), std::ios::binary) << "own-id\n1001\n1002\n1001\n";
    auto sim = startRadio("SN-A", path("a.bin"), "0", path("radio.log"));
    const CliRun r = fleetWrite(*sim, "--row 0");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("row 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("own-id"), std::string::npos) << r.err;
    sim->stop();
    EXPECT_FALSE(std::filesystem::exists(path("report.csv")));
    const std::vector<uint8_t> radio = bytesOf(path("a.bin"));
    ASSERT_EQ(radio.size(), 8192u);
    EXPECT_TRUE(radio == untouchedMemory("0"));
    // The radio heard nothing: no mode entry, no frame.
    const std::string log = slurp(path("radio.log"));
    ASSERT_NE(log.find("radio on "), std::string::npos) << log;
    for (const char* heard : {"PROGRAM", "heard at", "identification", "read 0x", "write 0x"})
        EXPECT_EQ(log.find(heard), std::string::npos) << heard << " in:\n" << log;
}

}  // namespace
}  // namespace dlu
