// CAdvSettingsView: the QT reverse burst phase, the tuning frequency grid and
// the service parameter, on three pages.
#include "forms/form_binder.h"
#include "model/frequency_pairs.h"
#include "model/radio_data.h"
#include "views/service/service_forms.h"

namespace dlu {

namespace {

// Tab control holding the three pages; the row table's last column (0, 1, 2) picks the page each
// control sits on, in the order setupTabs adds the captions.
constexpr int kTabs = 1387;
constexpr int kTuningGrid = 1376;
constexpr int kServiceEdit = 1373;
constexpr int kItemBurstPhase = 6400, kItemTuningRx = 6403, kItemTuningTx = 6404;
constexpr int kItemServiceParameter = 6405;
constexpr int kAdvancedHelp = 0xA0000;
// Data rows in the tuning grid; the grid descriptor adds one for the heading row, and setupGrids
// supplies exactly five row titles to match.
constexpr int kTuningRows = 5;

// clang-format off
constexpr FormRow kRows[] = {
    // item                control                         spin     label (ctl, text)   input      help     page
    {kItemBurstPhase,      edit(1371),                     kList,   {1370, 10029006},   none,      0xA0100, 0},
    {kNoItem,              frame(1375, 10029007),          kNoSpin, {},                 none,      kNoHelp, 1},
    {kNoItem,              gridCtl(kTuningGrid),           kNoSpin, {},                 none,      kNoHelp, 1},
    {kItemServiceParameter, edit(kServiceEdit),            1374,    {1372, 10029009},   digits(1), 0xA0103, 2},
    {kNoItem,              button(kCloseButton, kTextClose)},
    {kNoItem,              button(kHelpButton, kTextHelp), kNoSpin, {},                 none,      kAdvancedHelp},
    {kNoItem,              Ctl{kTabs, kTabControl}},
    {kNoItem,              combo(kSharedDropDown),         kNoSpin, {},                 none,      kNoHelp, kAllPages, nullptr, kNoStop},
};
// clang-format on
constexpr ControlHint kLayout[] = {
    {.control = 1371, .width = 120},
    {.control = kServiceEdit, .width = 60},
};
// Commands this window handles beyond its rows; runCommand answers only this one.
constexpr int kCommands[] = {kCmdAdvancedHelp};

// Binds the advanced settings rows and the tuning grid to the radio data, and parses the service
// parameter text itself.
class CAdvSettingsView : public FormBinder {
  public:
    explicit CAdvSettingsView(CRadioData& data) : FormBinder(data) {}

    // The row table goes in first, then the tuning grid: three columns (row title, receive,
    // transmit), where the two items and help ids belong to the two value columns in order.
    void buildDescriptors() override {
        addRows(kRows);
        GridDescriptor g;
        g.control = kTuningGrid;
        g.widths = {120, 110, 110};
        g.alignments = {kAlignCentre, kAlignCentre, kAlignCentre};
        g.items = {kItemTuningRx, kItemTuningTx};
        g.help = {0xA0101, 0xA0102};
        // Five data rows plus the heading row give six grid rows, all of them visible.
        g.rows = kTuningRows + 1;
        g.visibleRows = kTuningRows + 1;
        addGrid(std::move(g));
    }
    void setupTabs() override {
        for (uint32_t caption : {10029002u, 10029003u, 10029004u})
            window()->addTab(kTabs, getText(caption));
    }
    // The same input kind is set again in beginCellEdit each time a cell opens.
    void setupInputs() override { window()->setInputKind(kCellEditor, 3, 9); }
    void setupGrids() override {
        const std::vector<std::string> headings = {getText(10029008), getText(10017002),
                                                   getText(10017003)};
        std::vector<std::string> rows;
        for (uint32_t id : {10001026u, 10015004u, 10015005u, 10015006u, 10001025u})
            rows.push_back(getText(id));
        // Headings are one per column, including the row-title column.
        configureGrid(kTuningGrid, &headings, &rows, true);
    }
    // "0" to "3" are their level; any other text (the level 4 text, a
    // larger digit, nothing) is level 4.
    bool parseText(int item, const std::string& text, int& value) override {
        if (item != kItemServiceParameter) return false;
        // Worked cases: "2" gives 2; "12" gives 4 because it is two characters long; "" gives 4;
        // "7" gives 4. Any other item returns false so the base parsing handles it.
        value = text.size() == 1 && text[0] >= '0' && text[0] <= '3' ? text[0] - '0' : 4;
        return true;
    }
    // Every tuning row counts as in use, so no row is ever treated as empty.
    bool isRowInUse(int /*grid*/, int /*index*/) override { return true; }
    // Only the receive and transmit cells open the text editor; for anything else, or with no
    // window, false is returned and no editor is placed.
    bool beginCellEdit(int grid, int item, int, const std::string& text, int) override {
        if (!window() || (item != kItemTuningRx && item != kItemTuningTx)) return false;
        window()->setInputKind(kCellEditor, 3, 9);
        placeEditor(grid, kCellEditor, text, true);
        return true;
    }
    bool nextCell(int, int& row, int& col, int direction, bool, bool) override {
        // Movement stays inside the five data rows and the two value columns.
        return nextCellStep(row, col, direction, kTuningRows, 2, 1, 1);
    }
    bool runCommand(int command) override {
        // False for any other command, or when no window is open to show help in.
        if (command != kCmdAdvancedHelp || !window()) return false;
        window()->showHelp(kAdvancedHelp);
        return true;
    }
};

}  // namespace

// makeBinder creates a new binder on the given radio data each time it is called; the definition
// argument is not used.
const FormDefinition kAdvancedSettingsForm = {
    .name = "advanced settings",
    .title = 10029001,
    .help = kAdvancedHelp,
    .rows = kRows,
    .layout = kLayout,
    .commands = kCommands,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<CAdvSettingsView>(d);
    },
};

}  // namespace dlu
