/*
 * Keeps the report's records in memory under one mutex. It loads them from a CSV file whose first
 * row must equal the fixed heading, and it rewrites the whole file through FileSystem::replaceFile
 * on each add. Queries scan the records in order. A row counts as done when any of its records has
 * the result "done".
 */
#include "fleet/fleet_report.h"

#include <cerrno>
#include <charconv>
#include <ctime>

#include "exchange/csv_table.h"
#include "model/message.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

namespace {
// load reads exactly these eight fields from every record row.
const CsvRow kHeading = {"row", "serial number", "model", "values", "result", "verify", "date and time",
                         "reason"};
// Passed to readFile as the most it reads.
constexpr size_t kMaxReportBytes = 16 * 1024 * 1024;

Message fileMessage(uint32_t text, const std::string& path, const std::string& detail) {
    Message m;
    m.set(text, kCaptionError, kMsgOk | kMsgIconStop);
    m.x = path;
    m.detail = detail;
    return m;
}
}  // namespace

bool FleetReport::load(Message& why) {
    std::lock_guard guard(lock_);
    records_.clear();
    // A missing file leaves the report empty and counts as success.
    if (!files_.exists(path_)) return true;
    std::vector<uint8_t> bytes;
    if (const int error = files_.readFile(path_, kMaxReportBytes, bytes)) {
        why = fileMessage(kOwnFleetReportUnreadable, path_, systemErrorText(error));
        return false;
    }
    CsvError csvError;
    const std::optional<CsvTable> table =
        parseCsv(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), csvError);
    // The parser's error is shown only when parsing failed; a readable table with another heading
    // gets its own detail.
    if (!table || table->rows.empty() || table->rows.front() != kHeading) {
        why = fileMessage(kOwnFleetReportUnreadable, path_,
                          table ? "its heading is not a fleet report's" : csvError.what);
        return false;
    }
    for (size_t i = 1; i < table->rows.size(); ++i) {
        const CsvRow& f = table->rows[i];
        ReportRecord r;
        // The whole cell must be a non-negative number: "3a" and "-1" are refused. On a refusal
        // the records are cleared, so no partial report stays loaded. table->lines[i] gives the
        // row's line in the file.
        auto [end, ec] = std::from_chars(f[0].data(), f[0].data() + f[0].size(), r.row);
        if (ec != std::errc() || end != f[0].data() + f[0].size() || r.row < 0) {
            why = fileMessage(kOwnFleetReportUnreadable, path_,
                              fillPlaceholders(tx(kOwnFleetReportRowNotNumber),
                                               std::to_string(table->lines[i]), {}));
            records_.clear();
            return false;
        }
        r.serial = f[1];
        r.model = f[2];
        r.values = f[3];
        r.result = f[4];
        r.verify = f[5];
        r.time = f[6];
        r.reason = f[7];
        records_.push_back(std::move(r));
    }
    return true;
}

// The record is kept even when save fails.
bool FleetReport::add(ReportRecord record, Message& why) {
    std::lock_guard guard(lock_);
    records_.push_back(std::move(record));
    return save(why);
}

// Callers must hold lock_.
bool FleetReport::save(Message& why) {
    std::string text = csvLine(kHeading);
    for (const ReportRecord& r : records_)
        text += csvLine({std::to_string(r.row), r.serial, r.model, r.values, r.result, r.verify, r.time,
                         r.reason});
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    if (const int error = files_.replaceFile(path_, {p, text.size()})) {
        why = fileMessage(kOwnFleetReportUnwritable, path_, systemErrorText(error));
        return false;
    }
    return true;
}

std::vector<ReportRecord> FleetReport::snapshot() const {
    std::lock_guard guard(lock_);
    return records_;
}

bool FleetReport::rowDone(int row) const {
    std::lock_guard guard(lock_);
    return rowDoneLocked(row);
}

// A row that failed and was later done counts as done.
bool FleetReport::rowDoneLocked(int row) const {
    for (const ReportRecord& r : records_)
        if (r.row == row && r.result == kResultDone) return true;
    return false;
}

std::optional<int> FleetReport::rowOfSerial(const std::string& serial) const {
    if (serial.empty()) return std::nullopt;  // a radio without a serial number cannot be told apart
    std::lock_guard guard(lock_);
    for (const ReportRecord& r : records_)
        if (r.serial == serial && r.result == kResultDone) return r.row;
    return std::nullopt;
}

// Stops at the first gap. With rows 0 and 1 done, 2 failed and 3 done, it returns 2.
int FleetReport::firstRowNotDone(int rowCount) const {
    std::lock_guard guard(lock_);
    int row = 0;
    while (row < rowCount && rowDoneLocked(row)) ++row;
    return row;
}

// localtime_r is the POSIX re-entrant form, so it suits lanes calling from several threads.
std::string localTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace dlu
