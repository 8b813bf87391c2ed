// CEtendedFunctionView: the accessory connector. The ports, the accessory
// channels and the channel-select table are grids whose cells open a list;
// which cells may change follows the rules in model/extended_function.h.
#include "forms/form_binder.h"
#include "model/extended_function.h"
#include "model/radio_data.h"
#include "views/service/service_forms.h"

namespace dlu {

namespace {

// The tab control has two pages: 0 holds the ports, timer and accessory rows, and 1 holds the
// channel-select grid.
constexpr int kTabs = 1920;
// Each grid has its own drop-down list below, matched by GridTable and by beginCellEdit.
constexpr int kPortGrid = 1909, kAccessoryGrid = 1912, kSelectGrid = 1919;
constexpr int kPortList = 1924, kAccessoryList = 1212, kSelectList = 1926;
constexpr int kHoursEdit = 1588, kHoursSpin = 1061, kMinutesEdit = 1917, kMinutesSpin = 1062;
constexpr int kEchoPttCheck = 1911, kStatusMemoryCheck = 1921;
constexpr int kItemExternalDevices = 7168, kItemEchoPtt = 7169, kItemIgnition = 7170;
constexpr int kItemHours = 7171, kItemMinutes = 7172, kItemDirection = 7173, kItemFunction = 7174;
constexpr int kItemAccessoryType = 7175, kItemSettingC = 7181, kItemSettingB = 7182;
constexpr int kItemSettingA = 7185, kItemSelectZone = 7176, kItemSelectChannel = 7177;
constexpr int kItemStatusMemory = 7187;
constexpr int kHelp = 65828;
// Data rows in the channel-select grid; rowHeadings numbers them 1 to 15.
constexpr int kSelectRows = 15;
// Caption for the channel-select warnings shown by afterLoad and validate.
constexpr uint32_t kCaptionFrequency = 10001043;

// clang-format off
constexpr FormRow kRows[] = {
    // item                control                              spin        label (ctl, text)   input      help     page
    {kItemExternalDevices, edit(1583),                          kList,      {1908, 10036000},   none,      69120,   0},
    {kNoItem,              gridCtl(kPortGrid),                  kNoSpin,    {},                 none,      kNoHelp, 0},
    {kNoItem,              frame(1913, 10036003),               kNoSpin,    {},                 none,      kNoHelp, 0},
    {kItemStatusMemory,    check(kStatusMemoryCheck, 10036060), kNoSpin,    {},                 none,      69136,   0},
    {kItemIgnition,        check(1914, 10036004),               kNoSpin,    {},                 none,      69124,   0},
    {kItemHours,           edit(kHoursEdit),                    kHoursSpin, {1915, 10036005},   digits(1), 69125,   0},
    {kItemMinutes,         edit(kMinutesEdit),                  kMinutesSpin, {1916, 10036006}, digits(2), 69125,   0},
    {kNoItem,              label(1918, 10036007),               kNoSpin,    {},                 none,      kNoHelp, 0},
    {kNoItem,              gridCtl(kSelectGrid),                kNoSpin,    {},                 none,      kNoHelp, 1},
    {kNoItem,              frame(1910, 10036001),               kNoSpin,    {},                 none,      kNoHelp, 0},
    {kItemEchoPtt,         check(kEchoPttCheck, 10036002),      kNoSpin,    {},                 none,      69122,   0},
    {kNoItem,              gridCtl(kAccessoryGrid),             kNoSpin,    {},                 none,      kNoHelp, 0},
    {kNoItem,              button(kCloseButton, kTextClose)},
    {kNoItem,              button(kHelpButton, kTextHelp),      kNoSpin,    {},                 none,      kHelp},
    {kNoItem,              Ctl{kTabs, kTabControl}},
    {kNoItem,              combo(kSharedDropDown),              kNoSpin,    {},                 none,      kNoHelp, kAllPages, nullptr, kNoStop},
    {kNoItem,              combo(kPortList),                    kNoSpin,    {},                 none,      kNoHelp, kAllPages, nullptr, kNoStop},
    {kNoItem,              combo(kAccessoryList),               kNoSpin,    {},                 none,      kNoHelp, kAllPages, nullptr, kNoStop},
    {kNoItem,              combo(kSelectList),                  kNoSpin,    {},                 none,      kNoHelp, kAllPages, nullptr, kNoStop},
};
// The minutes spin steps by 10 from 0 to 50, the same range spinRange returns for the minutes
// item.
constexpr ControlHint kLayout[] = {
    {.control = 1583, .width = 160},
    {.control = kHoursEdit, .width = 40},
    {.control = 1916, .sameRow = true},
    {.control = kMinutesEdit, .width = 40},
    {.control = kMinutesSpin, .step = 10, .minimum = 0, .maximum = 50},
    {.control = 1918, .sameRow = true, .endsGroup = true},
    {.control = kAccessoryGrid, .endsGroup = true},
};
// clang-format on

struct GridTable {
    // Grid control id.
    int grid;
    // Drop-down list that beginCellEdit fills for this grid's cells.
    int list;
    // One item per value column; column c of the grid shows items[c - 1].
    std::vector<int> items;
    // Help ids, in the same order as items.
    std::vector<int> help;
    // Heading text ids, one per column including the row-title column, so one more than items.
    std::vector<uint32_t> headings;
    // Minimum width of each column, one per heading.
    std::vector<int> baseWidths;
    // Data rows, not counting the heading row.
    int rows;
};

// Binds the accessory connector rows and three list-edited grids. Cell values are read and written
// at the grid's current row. Warnings about the channel-select table come when its page is first
// shown and when the window closes.
class CEtendedFunctionView : public FormBinder {
  public:
    explicit CEtendedFunctionView(CRadioData& data) : FormBinder(data) {}

    // Column 0 is sized from the row titles plus its heading. Each later column is sized from its
    // heading plus every choice text of its item. labelWidth starts from the base width, e.g. 55,
    // 75 and 130 for the port grid.
    void buildDescriptors() override {
        addRows(kRows);
        for (const GridTable& t : tables()) {
            GridDescriptor g;
            g.control = t.grid;
            g.items = t.items;
            g.help = t.help;
            // The heading row is counted on top of the data rows.
            g.rows = t.rows + 1;
            g.visibleRows = t.rows + 1;
            // Each column wide enough for its heading and the texts it shows.
            for (size_t c = 0; c < t.baseWidths.size(); ++c) {
                std::vector<std::string> texts = c == 0 ? rowHeadings(t) : std::vector<std::string>{};
                texts.push_back(getText(t.headings[c]));
                if (c > 0)
                    for (const Choice& ch : allChoices(t.items[c - 1]))
                        texts.push_back(getText(ch.textId));
                g.widths.push_back(labelWidth(t.baseWidths[c], texts));
                g.alignments.push_back(kAlignCentre);
            }
            addGrid(std::move(g));
        }
    }
    void beforeStart() override {
        // The image is put right for this signaling option when the window
        // opens; a plain read never changes it.
        correctExtendedFunction(data());
    }
    // Captions are added in page order, 0 then 1.
    void setupTabs() override {
        window()->addTab(kTabs, getText(10029025));
        window()->addTab(kTabs, getText(10036008));
    }
    void setupInputs() override {
        // Hours take one digit and minutes two, matching the digits() inputs in the row table.
        window()->setInputKind(kHoursEdit, 2, 1);
        window()->setInputKind(kMinutesEdit, 2, 2);
    }
    void setupGrids() override {
        for (const GridTable& t : tables()) {
            std::vector<std::string> headings;
            for (uint32_t id : t.headings) headings.push_back(getText(id));
            const std::vector<std::string> rows = rowHeadings(t);
            configureGrid(t.grid, &headings, &rows, true);
        }
    }
    // Minutes step by 10 between 0 and 50. Every other item uses the base range.
    FormBinder::SpinRange spinRange(int item) const override {
        if (item == kItemMinutes) return {10, 0, 50};
        return FormBinder::spinRange(item);
    }
    // The timed power-off setting enables the hours and minutes edits and spins together with
    // their focus stops. The echo PTT and status memory checks follow their own rules.
    void updateStates(int /*item*/, bool /*loading*/) override {
        FormWindow* w = window();
        if (!w) return;
        const bool timed = timedPowerOffEnabled(data());
        for (int id : {kHoursEdit, kHoursSpin, kMinutesEdit, kMinutesSpin}) w->setEnabled(id, timed);
        setFocusStop(kItemHours, timed);
        setFocusStop(kItemMinutes, timed);
        w->setEnabled(kEchoPttCheck, echoPttEnabled(data()));
        setFocusStop(kItemEchoPtt, echoPttEnabled(data()));
        w->setEnabled(kStatusMemoryCheck, statusMemoryEnabled(data()));
        setFocusStop(kItemStatusMemory, statusMemoryEnabled(data()));
    }
    // The lists of grid cells are the current row's.
    int getChoices(int item, ChoiceList& choices, int /*context*/) override {
        // The choice count is returned alongside the list.
        choices = data().itemChoices(item, rowIndexFor(item));
        return static_cast<int>(choices.size());
    }
    // A negative index means the grid's current data row.
    bool getValue(int item, int& value, std::string& text, int index, int context) override {
        return FormBinder::getValue(item, value, text, index < 0 ? rowIndexFor(item) : index, context);
    }
    bool setValue(int item, int value, const std::string& text, int index, int context) override {
        return FormBinder::setValue(item, value, text, index < 0 ? rowIndexFor(item) : index, context);
    }
    bool isRowInUse(int /*grid*/, int /*index*/) override { return true; }
    // Cells the rules lock refuse the list. g->row() - 1 turns the grid row into a data row past
    // the heading. The grid's own list is refilled with the current row's choices, placed over the
    // cell, and the cell text is blanked while it is open.
    bool beginCellEdit(int grid, int item, int, const std::string& text, int context) override {
        FormWindow* w = window();
        GridControl* g = w ? w->grid(grid) : nullptr;
        if (!g || !cellEditable(grid, g->row() - 1, g->col())) return false;
        const int list = grid == kPortGrid ? kPortList : grid == kAccessoryGrid ? kAccessoryList : kSelectList;
        ChoiceList choices;
        getChoices(item, choices, context);
        w->listClear(list);
        for (const Choice& c : choices) w->listAdd(list, getText(c.textId), c.value);
        placeList(grid, list, text, true);
        g->setCellText(g->row(), g->col(), "");
        return true;
    }
    // Each grid moves within its own data rows and value columns; an unknown grid returns false.
    bool nextCell(int grid, int& row, int& col, int direction, bool, bool) override {
        for (const GridTable& t : tables())
            if (t.grid == grid)
                return nextCellStep(row, col, direction, t.rows, static_cast<int>(t.items.size()), 1, 1);
        return false;
    }
    // Only the port, echo PTT, external device and accessory items are passed to other windows.
    // Every commit reloads this window, since one value can lock or unlock cells elsewhere.
    void afterCommit(int item) override {
        if (item == kItemExternalDevices || item == kItemEchoPtt || item == kItemDirection ||
            item == kItemFunction || (item >= kItemAccessoryType && item <= kItemSettingA))
            notifyOthers(item, -1);
        loadAll(0);
    }
    // Acts only when the page differs from the one last seen. On reaching page 1 with no usable
    // channel-select rows, it shows one of two warnings, chosen by whether the select inputs are
    // wired. This happens at most once per open window.
    void afterLoad(int /*context*/) override {
        if (currentPage() == shownPage_) return;
        shownPage_ = currentPage();
        // Said once while the window is open: the technician who switches
        // back and forth between the tabs has read it already.
        if (shownPage_ != 1 || selectWarningShown_ || selectRowsUsable(data()) != 0) return;
        selectWarningShown_ = true;
        message.set(selectInputsWired(data()) ? 10008069 : 10008070, kCaptionFrequency,
                    kMsgOk | kMsgIconWarning);
        showMessage();
    }
    // Any problem blocks closing. Text 10008072 is shown as a stop error; every other problem is a
    // warning under the frequency caption.
    bool validate() override {
        const uint32_t problem = selectTableProblem(data());
        if (problem == 0) return true;
        if (problem == 10008072)
            message.set(problem, kCaptionError, kMsgOk | kMsgIconStop);
        else
            message.set(problem, kCaptionFrequency, kMsgOk | kMsgIconWarning);
        showMessage();
        return false;
    }

  private:
    // Built once on first use and shared by every instance. The order of items and help within
    // each entry is the column order.
    static const std::vector<GridTable>& tables() {
        static const std::vector<GridTable> all = {
            {kPortGrid, kPortList, {kItemDirection, kItemFunction}, {69127, 69128},
             {10001024, 10001076, 10036009}, {55, 75, 130}, 8},
            {kAccessoryGrid, kAccessoryList, {kItemAccessoryType, kItemSettingA, kItemSettingB, kItemSettingC},
             {69129, 69135, 69134, 69133}, {10036018, 10036009, 10036057, 10036056, 10036050},
             {100, 100, 100, 100, 100}, 2},
            {kSelectGrid, kSelectList, {kItemSelectZone, kItemSelectChannel}, {69131, 69132},
             {10001024, 10006064, 10036019}, {50, 80, 80}, kSelectRows},
        };
        return all;
    }
    // The channel-select grid is numbered 1 to 15. The port rows take texts 10036010 onward and
    // the accessory rows 10036040 onward, one per row.
    std::vector<std::string> rowHeadings(const GridTable& t) {
        std::vector<std::string> rows;
        for (int r = 0; r < t.rows; ++r)
            rows.push_back(t.grid == kSelectGrid  ? std::to_string(r + 1)
                           : t.grid == kPortGrid ? getText(10036010 + r)
                                                 : getText(10036040 + r));
        return rows;
    }
    // Every text a column may show, for its width.
    ChoiceList allChoices(int item) const {
        ChoiceList all;
        for (int r = 0; r < 2; ++r) {
            ChoiceList some = data().itemChoices(item, r);
            all.insert(all.end(), some.begin(), some.end());
        }
        return all;
    }
    // Data row of the grid holding the item, never below 0. It is 0 when there is no window or
    // grid, or when no table lists the item.
    int rowIndexFor(int item) const {
        for (const GridTable& t : tables())
            for (int i : t.items)
                if (i == item) {
                    GridControl* g = window() ? window()->grid(t.grid) : nullptr;
                    return g ? std::max(g->row() - 1, 0) : 0;
                }
        return 0;
    }
    // On the channel-select grid, rows at or past the usable count are locked. Column 1 is always
    // open; the other column opens only when the byte at 0x1D10 + 2 × row is nonzero, e.g. row 3
    // reads 0x1D16. Accessory columns are passed as col - 1, so they count from the first value
    // column.
    bool cellEditable(int grid, int row, int col) const {
        if (grid == kPortGrid) return portEditable(data(), row);
        if (grid == kAccessoryGrid) return accessoryCellEditable(data(), row, col - 1);
        if (row >= selectRowsUsable(data())) return false;
        return col == 1 || data().readByte(0x1D10 + 2 * row) != 0;
    }

    // Starts at page 0, so a first load on page 0 does nothing and a first load on page 1 is
    // checked at once.
    int shownPage_ = 0;
    // Keeps the select warning to once per window instance.
    bool selectWarningShown_ = false;
};

}  // namespace

// makeBinder creates a new binder on the given radio data each time it is called.
const FormDefinition kExtendedFunctionForm = {
    .name = "extended function",
    .title = 10036059,
    .help = kHelp,
    .rows = kRows,
    .layout = kLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<CEtendedFunctionView>(d);
    },
};

}  // namespace dlu
