#pragma once
// The fleet report: one line per radio as the job goes (row, serial number,
// model, the values applied, result, verify result, date and time, and why a
// row failed). The whole file is rewritten and flushed to the disk after
// each radio, so a power cut loses at most the radio being written; a job
// read back from its report resumes at the first row not done.
//
// Lanes on several cables share one report: every member takes the report's
// lock, so lines from several threads go in one at a time. records() is for
// when no lane runs; snapshot() while they do.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "model/message.h"
#include "system/file_system.h"

namespace dlu {

// Results and verify results as the report writes them.
inline constexpr std::string_view kResultDone = "done";
inline constexpr std::string_view kResultFailed = "failed";
inline constexpr std::string_view kResultSkipped = "skipped";
inline constexpr std::string_view kVerifyPassed = "passed";
inline constexpr std::string_view kVerifyFailed = "failed";
inline constexpr std::string_view kVerifyNotRun = "not run";

struct ReportRecord {
    int row = 0;
    std::string serial, model, values, result, verify, time, reason;
};

class FleetReport {
  public:
    FleetReport(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

    // Reads the report a job left; a file that does not exist is an empty
    // report. False with the message when it exists but is no fleet report.
    bool load(Message& why);
    // Adds a radio's line and rewrites the file. False with the message when
    // the file cannot be written (the line stays in memory for the next try).
    bool add(ReportRecord record, Message& why);

    const std::vector<ReportRecord>& records() const { return records_; }
    std::vector<ReportRecord> snapshot() const;
    const std::string& path() const { return path_; }
    bool rowDone(int row) const;
    // The row a radio of this serial number was written as; nullopt when none was.
    std::optional<int> rowOfSerial(const std::string& serial) const;
    // The first row below `rowCount` that is not done; rowCount when all are.
    int firstRowNotDone(int rowCount) const;

  private:
    bool save(Message& why);
    bool rowDoneLocked(int row) const;

    FileSystem& files_;
    std::string path_;
    std::vector<ReportRecord> records_;
    mutable std::mutex lock_;
};

// The local date and time as the report writes it: "2026-12-14 09:30:05".
std::string localTimeText();

}  // namespace dlu
