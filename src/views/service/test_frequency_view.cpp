/*
 * Shows the sixteen test frequency pairs in one grid of receive and transmit cells. Copy, paste
 * and clear go through readRecord, writeRecord and clearRecord on whole entries, using the copy
 * buffer kept under the name kBufferName. A byte snapshot taken at start, and again after each
 * write to the radio, lets validate remind that changes are not yet written. Rows cleared during
 * an action make the next afterLoad restore the defaults if no row is left in use.
 */
#include "views/service/test_frequency_view.h"

#include "model/frequency_pairs.h"
#include "model/radio_data.h"
#include "views/service/service_forms.h"

namespace dlu {

namespace {

constexpr int kRxItem = 2304, kTxItem = 2305;
// Data rows; the grid adds a heading row, and records are indexed 0 to 15.
constexpr int kRows = 16;
// Reminder text shown on close when the table differs from the snapshot.
constexpr uint32_t kTextNotWritten = 10008016;

// clang-format off
constexpr FormRow kRowsTable[] = {
    // item   control                             spin     label  input  help
    {kNoItem, gridCtl(kTestFrequencyGrid),        kNoSpin, {},    none,  68352},
    {kNoItem, button(kCloseButton, kTextClose)},
    {kNoItem, button(kHelpButton, kTextHelp),     kNoSpin, {},    none,  kTestFrequencyHelp},
};
// clang-format on

constexpr const char* kBufferName = "testfreq";

}  // namespace

// Only the grid and two buttons; there is no layout hint or command list.
const FormDefinition kTestFrequencyForm = {
    .name = "test frequency",
    .title = 10017001,
    .help = kTestFrequencyHelp,
    .rows = kRowsTable,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<CTestFreqView>(d);
    },
};

// Empties the same named buffer that copyBuffer returns, so nothing is left to paste.
void clearTestFrequencyCopyBuffer() {
    copyBufferFor(kBufferName, kTestFrequencyEntrySize).entries.clear();
}

// Three columns: row number, receive and transmit. The two items fill the value columns.
void CTestFreqView::buildDescriptors() {
    addRows(kTestFrequencyForm.rows);
    GridDescriptor g;
    g.control = kTestFrequencyGrid;
    g.widths = {40, 100, 100};
    g.alignments = {kAlignCentre, kAlignCentre, kAlignCentre};
    g.items = {kRxItem, kTxItem};
    g.help = {68352, 68353};
    g.rows = kRows + 1;
    g.visibleRows = kRows + 1;
    addGrid(std::move(g));
}

void CTestFreqView::setupGrids() {
    const std::vector<std::string> headings = {getText(10001024), getText(10017002),
                                               getText(10017003)};
    std::vector<std::string> rows;
    for (int i = 1; i <= kRows; ++i) rows.push_back(std::to_string(i));
    configureGrid(kTestFrequencyGrid, &headings, &rows, true);
    // Sets the cell editor's input kind, as beginCellEdit does again on every open.
    if (window()) window()->setInputKind(kCellEditor, 3, 9);
}

// The snapshot is taken when the window starts, so edits made while it is open count as unwritten.
void CTestFreqView::started() {
    takeSnapshot();
    if (window()) window()->setFocus(kTestFrequencyGrid);
}

// Copies snapshot_.size() bytes from the start of the test frequency table.
void CTestFreqView::takeSnapshot() {
    for (size_t i = 0; i < snapshot_.size(); ++i)
        snapshot_[i] = data().readByte(kTestFrequencyTable.first + static_cast<int>(i));
}

// Rows deleted or pasted empty: a table left without a row in use gets its
// defaults back once every row is done.
void CTestFreqView::afterLoad(int context) {
    // The flag is set by clearRecord and reset here before any restore, so a restore runs once per
    // batch of cleared rows. Only the grid is reloaded, and only when defaults were put back.
    if (!rowsCleared_) return;
    rowsCleared_ = false;
    if (restoreTestFrequenciesIfEmpty(data())) loadGrid(kTestFrequencyGrid, context);
}

bool CTestFreqView::isRowInUse(int /*grid*/, int index) {
    return testFrequencyRowInUse(data(), index);
}

// An empty row is always started at its receive frequency.
bool CTestFreqView::adjustCell(int grid, int& row, int& col) {
    // Worked case: a click on transmit (col 2) of empty grid row 4 checks data row 3 and moves to
    // col 1. True means the cell was changed.
    if (col == 2 && !isRowInUse(grid, row - 1)) {
        col = 1;
        return true;
    }
    return false;
}

bool CTestFreqView::beginCellEdit(int grid, int item, int /*value*/, const std::string& text,
                                  int /*context*/) {
    // Only receive and transmit cells open the editor; anything else, or no window, returns false.
    if (!window() || (item != kRxItem && item != kTxItem)) return false;
    window()->setInputKind(kCellEditor, 3, 9);
    placeEditor(grid, kCellEditor, text, true);
    return true;
}

bool CTestFreqView::nextCell(int /*grid*/, int& row, int& col, int direction, bool /*skip*/,
                             bool /*rules*/) {
    // Movement stays inside the sixteen data rows and the two value columns.
    return nextCellStep(row, col, direction, kRows, 2, 1, 1);
}

bool CTestFreqView::readRecord(int /*grid*/, int index, std::vector<uint8_t>& entry) {
    // Indexes outside 0–15 are refused.
    if (index < 0 || index >= kRows) return false;
    uint8_t raw[kTestFrequencyEntrySize];
    readTestFrequencyEntry(data(), index, raw);
    entry.assign(std::begin(raw), std::end(raw));
    return true;
}

// Pasted entries go in as they were copied: no range check, no message.
bool CTestFreqView::writeRecord(int /*grid*/, int index, const std::vector<uint8_t>& entry) {
    // Entries shorter than one full record are refused; any bytes beyond the record size are
    // ignored.
    if (index < 0 || index >= kRows || entry.size() < kTestFrequencyEntrySize) return false;
    writeTestFrequencyEntry(data(), index, entry.data());
    return true;
}

bool CTestFreqView::clearRecord(int /*grid*/, int index) {
    if (index < 0 || index >= kRows) return false;
    // A cleared row is written as all 0xFF bytes, and the flag makes the next afterLoad check for
    // an empty table.
    static constexpr uint8_t kEmpty[kTestFrequencyEntrySize] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                0xFF, 0xFF, 0xFF, 0xFF};
    writeTestFrequencyEntry(data(), index, kEmpty);
    rowsCleared_ = true;
    return true;
}

GridCopyBuffer* CTestFreqView::copyBuffer(int /*grid*/) {
    return &copyBufferFor(kBufferName, kTestFrequencyEntrySize);
}

// Only a reminder: the window closes either way.
bool CTestFreqView::validate() {
    // At most one message, however many bytes differ. The return is always true, so closing goes
    // on.
    for (size_t i = 0; i < snapshot_.size(); ++i)
        if (snapshot_[i] != data().readByte(kTestFrequencyTable.first + static_cast<int>(i))) {
            message.set(kTextNotWritten, 0, kMsgOk | kMsgIconInfo);
            showMessage();
            break;
        }
    return true;
}

// A write to the radio makes the current bytes the new baseline without a reload. Any other change
// reloads the window.
void CTestFreqView::imageChanged(const ImageChange& change) {
    if (change.reason == ImageChange::WrittenToRadio) {
        takeSnapshot();
        return;
    }
    loadAll(0);
}

}  // namespace dlu
