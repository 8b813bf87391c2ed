// CDtmfView: the DTMF timing, the radio's own codes, the call alerts and
// the nine code memories. On 5-tone radios the window keeps only the number
// of DTMF keys and the three switches; the 5-tone windows do the rest.
#include <array>

#include "forms/form_binder.h"
#include "model/dtmf_items.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "views/signaling/signaling_views.h"

namespace dlu {

namespace {

// The tab strip's row is kept only when notFiveTone holds, so on 5-tone radios setupTabs finds no
// such control and adds no captions.
constexpr int kTabs = 1295;
// The grid of code memories shown on page 2; like the tab strip, its row is dropped on 5-tone
// radios.
constexpr int kMemoryGrid = 1284;
constexpr Ctl kTabStrip{kTabs, kTabControl};

// clang-format off
constexpr FormRow kRows[] = {
    // item   control                 spin     label (ctl, text)    input       help   page  shown when
    {5376,    edit(1270),             kList,   {1269, 10025002},    none,       67328, 0,    notFiveTone},
    {5377,    edit(1273),             kList,   {1272, 10025003},    none,       67329, 0,    notFiveTone},
    {5378,    edit(1276),             1061,    {1275, 10025004},    digits(4),  67330, 0,    notFiveTone},
    {5398,    edit(1583),             kList,   {1593, 10025034},    none,       67345, 0},
    {5379,    edit(1278),             kList,   {1277, 10025005},    none,       67331, 0,    notFiveTone},
    {5380,    edit(1281),             1282,    {1280, 10025006},    digits(2),  67332, 0,    notFiveTone},
    {5399,    check(1594, 10025035),  kNoSpin, {},                  none,       67346, 0},
    {5400,    check(1595, 10025036),  kNoSpin, {},                  none,       67347, 0},
    {5381,    check(1283, 10025007),  kNoSpin, {},                  none,       67333, 0},
    {kItemDtmfIdCode,           edit(1286),            kNoSpin, {1285, 10025008}, digits(10), 67334, 1, notFiveTone},
    {kItemDtmfGroupCode,        edit(1289),            kList,   {1288, 10025009}, none,       67335, 1, notFiveTone},
    {kItemDtmfTranspond,        edit(1297),            kList,   {1296, 10025012}, none,       67338, 1, notFiveTone},
    {kItemDtmfClearToTranspond, check(1299, 10025013), kNoSpin, {},               none,       67339, 1, notFiveTone},
    {kNoItem, frame(1290, 10025014),                   kNoSpin, {},               none,       kNoHelp, 1, notFiveTone},
    {kItemDtmfStunCode,         edit(1301),            kNoSpin, {1300, 10025015}, dtmf(10),   67340, 1, notFiveTone},
    {kItemDtmfStunResponse,     edit(1303),            kList,   {1302, 10025016}, none,       67341, 1, notFiveTone},
    {kNoItem, frame(1600, 10025041),                   kNoSpin, {},               none,       kNoHelp, 1, notFiveTone},
    {5384,                      edit(1292),            1062,    {1291, 10025010}, digits(3),  67336, 1, notFiveTone},
    {kNoItem, frame(1964, 10025040),                   kNoSpin, {},               none,       kNoHelp, 1, notFiveTone},
    {5413,                      edit(1588),            kList,   {1965, 10025050}, none,       67353, 1, notFiveTone},
    {kItemDtmfGroupLed,         edit(1967),            kList,   {1966, 10025051}, none,       67354, 1, notFiveTone},
    {kNoItem, frame(1401, 10021029),                   kNoSpin, {},               none,       kNoHelp, 1, notFiveTone},
    {5385,                      edit(1294),            kList,   {1293, 10021025}, none,       67343, 1, notFiveTone},
    {kItemDtmfGroupAlert,       edit(1305),            kList,   {1304, 10021028}, none,       67344, 1, notFiveTone},
    {kNoItem, gridCtl(kMemoryGrid),                    kNoSpin, {},               none,       kNoHelp, 2, notFiveTone},
    {kNoItem, button(kCloseButton, kTextClose)},
    {kNoItem, button(kHelpButton, kTextHelp),          kNoSpin, {},               none,       65806},
    {kNoItem, kTabStrip,                               kNoSpin, {},               none,       kNoHelp, kAllPages, notFiveTone},
};
// clang-format on

constexpr uint32_t kPageCaptions[] = {10025017, 10006019, 10025018};
// A copied record is one memory's bytes plus one flag byte that readRecord appends: 0 for a memory
// in use, kEmptyRecord for an unused one. A 16-byte memory therefore makes a 17-byte entry.
constexpr size_t kMemoryCopyEntry = kDtmfMemorySize + 1;

class CDtmfView : public FormBinder {
  public:
    explicit CDtmfView(CRadioData& data) : FormBinder(data) {}

    void buildDescriptors() override {
        // rowsFor drops the notFiveTone rows on 5-tone radios. The grid is then not added either,
        // so setupGrids finds no grid and returns.
        addRows(rowsFor(kRows, data()));
        if (data().signalingOption() == kSignalingFiveTone) return;
        // There is one heading row plus one row per memory, and all of them are visible, so the
        // grid never scrolls.
        addGrid({.control = kMemoryGrid,
                 .widths = {50, 200},
                 .alignments = {kAlignCentre, kAlignLeft},
                 .items = {kItemDtmfCodeMemory},
                 .help = {67342},
                 .rows = kDtmfMemories + 1,
                 .visibleRows = kDtmfMemories + 1});
    }
    void setupTabs() override {
        // Without this guard, a 5-tone radio, whose window has no tab strip row, would get
        // captions for a control it lacks.
        if (!findByControl(kTabs)) return;
        for (uint32_t id : kPageCaptions) window()->addTab(kTabs, getText(id));
    }
    // The memory cell editor is limited to one memory's length. The kind number 5 is passed
    // through as it stands.
    void setupInputs() override { window()->setInputKind(kCellEditor, 5, kDtmfMemorySize); }
    void setupGrids() override {
        if (!findGrid(kMemoryGrid)) return;
        // The first heading is over the row number column, the second over the code column.
        const std::vector<std::string> headings = {getText(10001024), getText(10025018)};
        std::vector<std::string> rows;
        for (int r = 1; r <= kDtmfMemories; ++r) rows.push_back(std::to_string(r));
        configureGrid(kMemoryGrid, &headings, &rows, true);
    }

    // A transpond mode offers the clear; a group code its alert and LED; a
    // stun code its response. Disabled controls keep their values.
    void updateStates(int /*item*/, bool /*loading*/) override {
        FormWindow* w = window();
        // On 5-tone radios the dependent controls are never added, so there is nothing to enable.
        if (!w || data().signalingOption() == kSignalingFiveTone) return;
        const auto shown = [&](int item) { return data().getItem(item).text; };
        w->setEnabled(1299, data().getItem(kItemDtmfTranspond).value != 0);
        const bool group = data().getItem(kItemDtmfGroupCode).value != 0;
        w->setEnabled(1305, group);
        w->setEnabled(1967, group);
        // The stun response depends on the text shown for the stun code, not on its value: an
        // empty code disables the response.
        w->setEnabled(1303, !shown(kItemDtmfStunCode).empty());
    }
    // Running the state rules after each commit means that changing the transpond mode, group code
    // or stun code enables or disables the dependent controls at once.
    void afterCommit(int item) override { updateStates(item, false); }

    bool isRowInUse(int /*grid*/, int index) override {
        // A memory counts as in use unless its first byte is 0xFF, the byte clearRecord writes. An
        // index outside 0..kDtmfMemories-1 is never in use.
        return index >= 0 && index < kDtmfMemories &&
               data().readByte(kDtmfMemoryOffset + kDtmfMemorySize * index) != 0xFF;
    }
    bool beginCellEdit(int grid, int /*item*/, int /*value*/, const std::string& text,
                       int /*context*/) override {
        // Every memory cell is edited as free text in the shared cell editor, seeded with the
        // cell's current text.
        placeEditor(grid, kCellEditor, text, true);
        return true;
    }
    bool nextCell(int /*grid*/, int& row, int& col, int direction, bool /*skip*/,
                  bool /*rules*/) override {
        return nextCellStep(row, col, direction, kDtmfMemories, 1, 1, 1);
    }

    // Copy, Paste and Delete move whole 16-byte memories.
    bool readRecord(int /*grid*/, int index, std::vector<uint8_t>& entry) override {
        // An index out of range yields false and leaves the entry untouched.
        if (index < 0 || index >= kDtmfMemories) return false;
        const int at = kDtmfMemoryOffset + kDtmfMemorySize * index;
        entry.clear();
        for (int i = 0; i < kDtmfMemorySize; ++i) entry.push_back(data().readByte(at + i));
        // The flag byte lets a paste tell an empty memory from one that holds data.
        entry.push_back(isRowInUse(kMemoryGrid, index) ? 0 : GridCopyBuffer::kEmptyRecord);
        return true;
    }
    bool writeRecord(int /*grid*/, int index, const std::vector<uint8_t>& entry) override {
        // The write is refused when the data refuses edits, when the index is out of range, or
        // when the entry is shorter than one memory.
        if (index < 0 || index >= kDtmfMemories || entry.size() < kDtmfMemorySize ||
            data().refusesEdits())
            return false;
        const int at = kDtmfMemoryOffset + kDtmfMemorySize * index;
        // Only the first kDtmfMemorySize bytes are written, so the trailing flag byte of a copied
        // entry is never stored.
        for (int i = 0; i < kDtmfMemorySize; ++i) data().writeByte(at + i, entry[i]);
        return true;
    }
    bool clearRecord(int grid, int index) override {
        // Deleting a memory writes 0xFF into every byte, which makes isRowInUse report the row as
        // unused.
        std::vector<uint8_t> empty(kDtmfMemorySize, 0xFF);
        return writeRecord(grid, index, empty);
    }
    // The grid has nine rows whatever the window's grid control holds.
    int recordCount(int /*grid*/) override { return kDtmfMemories; }
    GridCopyBuffer* copyBuffer(int /*grid*/) override {
        // Each DTMF copy goes into the buffer named "dtmf", sized for a memory plus its flag byte.
        return &copyBufferFor("dtmf", kMemoryCopyEntry);
    }
    int gridSubmenu(int /*grid*/) override { return 1; }
};

}  // namespace

// A row with no shownWhen predicate is always kept; any other row is kept only when its predicate
// holds for this radio's data.
std::vector<FormRow> rowsFor(std::span<const FormRow> rows, const CRadioData& data) {
    std::vector<FormRow> out;
    for (const FormRow& r : rows)
        if (!r.shownWhen || r.shownWhen(data)) out.push_back(r);
    return out;
}

const FormDefinition kDtmfForm = {
    .name = "DTMF",
    .title = 10025001,
    .help = 65806,
    .rows = kRows,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        // Each window gets a fresh binder over the given radio data; the form definition argument
        // is not used.
        return std::make_unique<CDtmfView>(d);
    },
};

}  // namespace dlu
