// CSendralView: the radio's own fleet and ID, group IDs, the call alerts,
// data transfer timing, the fleet list, GPS and status messages on six
// pages. A 5-tone radio keeps the general, data transfer and GPS pages.
//
// The template's static texts carry no numbers of their own; the labels
// here are numbered 2601 and up.
#include <algorithm>
#include <array>

#include "forms/form_binder.h"
#include "model/radio_data.h"
#include "model/sendral_items.h"
#include "model/signaling_option.h"
#include "model/text_source.h"
#include "views/signaling/signaling_views.h"

namespace dlu {

namespace {

constexpr int kTabs = 1787;
constexpr int kFleetGrid = 1244;
constexpr Ctl kTabStrip{kTabs, kTabControl};
constexpr uint32_t kTextAll = 10001064;

// clang-format off
constexpr FormRow kRows[] = {
    // item                  control                 spin     label (ctl, text)   input       help   page
    // Page 0, general.
    {kItemOwnFleet,          edit(1233),             1128,    {2601, 10021002},   digits(3),  67584, 0},
    {kItemOwnId,             edit(1234),             1239,    {2602, 10021003},   digits(4),  67585, 0},
    {4610,                   edit(1235),             kList,   {2603, 10021004},   none,       67586, 0},
    {kItemPcProtocol,        edit(2019),             kList,   {2604, 10021079},   none,       67642, 0},
    {4613,                   check(1232, 10021007),  kNoSpin, {},                 none,       67591, 0},
    {4627,                   check(1263, 10021024),  kNoSpin, {},                 none,       67592, 0},
    {4632,                   check(1611, 10021032),  kNoSpin, {},                 none,       67599, 0},
    {kItemGroupIdEnable,     check(1238, 10021013),  kNoSpin, {},                 none,       67593, 0},
    {kNoItem,                frame(1389),            kNoSpin, {},                 none,       kNoHelp, 0},
    {kItemGroupId1,          edit(1241),             kNoSpin, {2611, 10021014},   digits(4),  67594, 0},
    {kItemGroupId1 + 1,      edit(1245),             kNoSpin, {2612, 10021015},   digits(4),  67594, 0},
    {kItemGroupId1 + 2,      edit(1247),             kNoSpin, {2613, 10021016},   digits(4),  67594, 0},
    {kItemGroupId1 + 3,      edit(1249),             kNoSpin, {2614, 10021017},   digits(4),  67594, 0},
    {kItemGroupId1 + 4,      edit(1251),             kNoSpin, {2615, 10021018},   digits(4),  67594, 0},
    {kItemGroupId1 + 5,      edit(1253),             kNoSpin, {2616, 10021019},   digits(4),  67594, 0},
    {kItemGroupId1 + 6,      edit(1255),             kNoSpin, {2617, 10021020},   digits(4),  67594, 0},
    {kItemGroupId1 + 7,      edit(1257),             kNoSpin, {2618, 10021021},   digits(4),  67594, 0},
    {kItemGroupId1 + 8,      edit(1259),             kNoSpin, {2619, 10021022},   digits(4),  67594, 0},
    {kItemGroupId1 + 9,      edit(1261),             kNoSpin, {2620, 10021023},   digits(4),  67594, 0},
    // Page 1, auto reset, LED and alert tone.
    {kNoItem,                frame(1640, 10021062),  kNoSpin, {},                 none,       kNoHelp, 1},
    {4633,                   edit(1588),             1061,    {2621, 10021063},   digits(3),  67636, 1},
    {kNoItem,                frame(1972, 10025040),  kNoSpin, {},                 none,       kNoHelp, 1},
    {4689,                   edit(1974),             kList,   {2622, 10021074},   none,       67639, 1},
    {4690,                   edit(1976),             kList,   {2623, 10021075},   none,       67640, 1},
    {kNoItem,                frame(1401, 10021029),  kNoSpin, {},                 none,       kNoHelp, 1},
    {4628,                   edit(1790),             1062,    {2624, 10021025},   digits(1),  67589, 1},
    {4629,                   edit(1796),             1797,    {2625, 10021027},   digits(1),  67590, 1},
    {4643,                   edit(1798),             1799,    {2626, 10021036},   digits(1),  67604, 1},
    {4696,                   check(1600, 10021082),  kNoSpin, {},                 none,       67645, 1},
    // Page 2, data transfer.
    {4644,                   edit(1775),             1776,    {2631, 10021037},   digits(1),  67605, 2},
    {4645,                   edit(1777),             1778,    {2632, 10021038},   digits(1),  67606, 2},
    {4646,                   edit(1779),             1780,    {2633, 10021039},   decimal(4), 67607, 2},
    {4647,                   edit(1781),             1739,    {2634, 10021040},   decimal(4), 67608, 2},
    {4648,                   edit(1782),             1740,    {2635, 10032003},   decimal(4), 67609, 2},
    {4649,                   edit(1783),             1784,    {2636, 10021042},   digits(4),  67610, 2},
    {4656,                   check(1646, 10021043),  kNoSpin, {},                 none,       67611, 2},
    // Page 3, fleet list.
    {kNoItem,                gridCtl(kFleetGrid),    kNoSpin, {},                 none,       kNoHelp, 3},
    // Page 4, GPS.
    {kItemBaseFleet,         edit(1661),             1766,    {2641, 10021044},   digits(3),  67612, 4},
    {kItemBaseId,            edit(1767),             1768,    {2642, 10021045},   digits(4),  67613, 4},
    {4659,                   edit(1769),             kList,   {2643, 10021046},   none,       67614, 4},
    {4660,                   edit(1771),             1772,    {2644, 10021047},   digits(2),  67615, 4},
    {kItemGpsTimeMark,       edit(1773),             1774,    {2645, 10021048},   digits(4),  67616, 4},
    {4662,                   check(1676, 10021049),  kNoSpin, {},                 none,       67617, 4},
    {kNoItem,                frame(1671, 10021064),  kNoSpin, {},                 none,       kNoHelp, 4},
    {kItemPttIdGps,          check(1685, 10021050),  kNoSpin, {},                 none,       67618, 4},
    {kItemGpsReportTiming,   edit(1674),             kList,   {2646, 10021051},   none,       67619, 4},
    {kItemGpsStatus,         check(1691, 10021080),  kNoSpin, {},                 none,       67643, 4},
    {kItemStatusBlockLow,    edit(1589),             1063,    {2647, 10021081},   digits(2),  67644, 4},
    {kItemStatusBlockHigh,   edit(2091),             1064,    {2092, 10010075},   digits(2),  67644, 4},
    {kItemGpsEmergency,      check(1675, 10021052),  kNoSpin, {},                 none,       67620, 4},
    {kNoItem,                frame(1677, 10021065),  kNoSpin, {},                 none,       kNoHelp, 4},
    {kItemIgnitionOn,        edit(1678),             1679,    {2648, 10021053},   digits(4),  67621, 4},
    {kItemIgnitionOff,       edit(1680),             1681,    {2649, 10021054},   digits(4),  67622, 4},
    // Page 5, status messages.
    {kItemTargetFleet,       edit(1753),             1754,    {2651, 10021055},   digits(3),  67623, 5},
    {kItemTargetId,          edit(1750),             1751,    {2652, 10021056},   digits(4),  67624, 5},
    {4676,                   edit(1755),             1757,    {2653, 10021057},   digits(2),  67625, 5},
    {4677,                   edit(1758),             1759,    {2654, 10021058},   digits(2),  67632, 5},
    {4678,                   edit(1760),             1761,    {2655, 10021059},   digits(2),  67633, 5},
    {4679,                   edit(1762),             1763,    {2656, 10021060},   digits(2),  67634, 5},
    {4681,                   edit(1583),             1580,    {2657, 10021072},   digits(2),  67637, 5},
    {4688,                   edit(1970),             1971,    {2658, 10021073},   digits(2),  67638, 5},
    {4680,                   check(1703, 10021061),  kNoSpin, {},                 none,       67635, 5},
    {kNoItem,                button(kCloseButton, kTextClose)},
    {kNoItem,                button(kHelpButton, kTextHelp), kNoSpin, {},         none,       65807},
    {kNoItem,                kTabStrip},
};
// clang-format on

constexpr uint32_t kPageCaptions[] = {10021066, 10021067, 10021068, 10021069, 10021070, 10021071};
// On 5-tone radios: the page each page becomes, -1 where it is left out.
constexpr int kFiveTonePage[] = {0, -1, 1, -1, 2, -1};
// One byte longer than a list entry because readRecord appends a marker byte after the entry's
// bytes.
constexpr size_t kFleetCopyEntry = kFleetEntrySize + 1;

class CSendralView : public FormBinder {
  public:
    explicit CSendralView(CRadioData& data) : FormBinder(data) {}

    // Read from the image on every call, so a change of signaling option takes effect the next
    // time descriptors, tabs or states are built.
    bool fiveTone() const { return data().signalingOption() == kSignalingFiveTone; }

    // On a 5-tone radio, each row is moved to its new page through kFiveTonePage, and rows on the
    // dropped pages 1, 3 and 5 are removed; for example, the GPS page 4 becomes page 2.
    void buildDescriptors() override {
        std::vector<FormRow> rows(std::begin(kRows), std::end(kRows));
        if (fiveTone()) {
            std::vector<FormRow> kept;
            for (FormRow r : rows) {
                // Rows tied to kAllPages keep that mark; every other row's page, from 0 to 5,
                // indexes kFiveTonePage.
                if (r.page != kAllPages) r.page = kFiveTonePage[r.page];
                if (r.page != -1) kept.push_back(r);
            }
            rows = std::move(kept);
        }
        addRows(rows);
        // The fleet grid lives on page 3, which a 5-tone radio drops, so no grid is added there.
        if (fiveTone()) return;
        // One more row than there are entries, as both the total and the visible row count.
        addGrid({.control = kFleetGrid,
                 .widths = {50, 100, 100},
                 .alignments = {kAlignCentre, kAlignRight, kAlignRight},
                 .items = {kItemFleetListFleet, kItemFleetListId},
                 .help = {67595, 67596},
                 .rows = kFleetListEntries + 1,
                 .visibleRows = kFleetListEntries + 1});
    }
    // Tabs are added in page order and dropped pages are skipped, so tab indexes match the
    // remapped page numbers (0, 1 and 2 on a 5-tone radio).
    void setupTabs() override {
        for (size_t p = 0; p < std::size(kPageCaptions); ++p)
            if (!fiveTone() || kFiveTonePage[p] >= 0) window()->addTab(kTabs, getText(kPageCaptions[p]));
    }
    void setupGrids() override {
        // There is no grid on a 5-tone radio because buildDescriptors skipped addGrid.
        if (!findGrid(kFleetGrid)) return;
        const std::vector<std::string> headings = {getText(10001024), getText(10021008),
                                                   getText(10021009)};
        std::vector<std::string> rows;
        // Row headings run from 1 to kFleetListEntries and are numbered for the user, while record
        // indexes start at 0.
        for (int r = 1; r <= kFleetListEntries; ++r) rows.push_back(std::to_string(r));
        configureGrid(kFleetGrid, &headings, &rows, true);
    }

    // The target pair's "All" stands one below the first number, so its
    // spin buttons pass through it.
    bool parseText(int item, const std::string& text, int& value) override {
        // Only the target fleet and target ID accept "All"; it becomes kFleetMin - 1 or kIdMin - 1
        // respectively.
        if ((item == kItemTargetFleet || item == kItemTargetId) && text == getText(kTextAll)) {
            value = item == kItemTargetFleet ? kFleetMin - 1 : kIdMin - 1;
            return true;
        }
        // Returning false leaves every other text to the default parsing.
        return false;
    }
    bool formatValue(int item, int value, std::string& text) override {
        // The reverse of parseText: the value one below the minimum shows as "All" instead of a
        // number.
        if ((item == kItemTargetFleet && value == kFleetMin - 1) ||
            (item == kItemTargetId && value == kIdMin - 1)) {
            text = getText(kTextAll);
            return true;
        }
        return false;
    }
    // Ranges the image decides: the time mark stays below the ignition
    // times, the status number block's low end below its high end.
    SpinRange spinRange(int item) const override {
        // Bounds are read from the current image each time, so they follow the values committed
        // last.
        const CRadioData& d = data();
        switch (item) {
            case kItemGpsTimeMark:
                // The time mark's upper bound comes from gpsTimeMarkBound, which keeps it below
                // the ignition times.
                return {1, 0, gpsTimeMarkBound(d)};
            case kItemStatusBlockLow:
                // The low end runs from 10 up to the current high value, and the high end from the
                // current low value up to 80, so neither spin can pass the other.
                return {1, 10, d.getItem(kItemStatusBlockHigh).value};
            case kItemStatusBlockHigh:
                return {1, d.getItem(kItemStatusBlockLow).value, 80};
            default:
                return FormBinder::spinRange(item);
        }
    }

    // The changed item is ignored; every rule is applied again on each call.
    void updateStates(int /*item*/, bool /*loading*/) override {
        if (!window()) return;
        const CRadioData& d = data();
        const bool gps = gpsAvailable(d);
        const auto on = [&](int item) { return d.getItem(item).value != 0; };
        // The ten group IDs follow their enable check on both kinds of radio.
        enable(groupIds(), on(kItemGroupIdEnable));
        if (!fiveTone()) {
            enable({kItemBaseFleet, kItemBaseId, 4659, 4660, kItemGpsTimeMark, 4662,
                    kItemIgnitionOn, kItemIgnitionOff, kItemPttIdGps},
                   gps);
            // The GPS emergency option needs GPS and emergencySendsFleetId; report timing needs
            // PTT ID with GPS; the status block needs the GPS status check.
            enable({kItemGpsEmergency}, gps && emergencySendsFleetId(d));
            enable({kItemGpsReportTiming}, gps && on(kItemPttIdGps));
            enable({kItemGpsStatus}, gps);
            enable({kItemStatusBlockLow, kItemStatusBlockHigh}, gps && on(kItemGpsStatus));
            return;
        }
        // A 5-tone radio sends Sendral data only over its accessory channels:
        // A, a data channel; B, GPS on row 1.
        const bool a = accessoryDataChannel(d), b = accessoryGps(d);
        // Own ID and the item 4649 serve both accessory channels, so either one enables them; the
        // PC protocol and the items 4646 and 4647 need the data channel.
        enable({kItemOwnId, 4610, 4649}, a || b);
        enable({kItemPcProtocol, 4646, 4647}, a);
        enable({4659, kItemGpsTimeMark, kItemIgnitionOn, kItemIgnitionOff}, gps && b);
        static constexpr int kNever[] = {kItemOwnFleet, 4613, 4627, 4632, kItemGroupIdEnable,
                                         4644, 4645, 4648, 4656, kItemBaseFleet, kItemBaseId,
                                         4660, 4662, kItemPttIdGps, kItemGpsReportTiming,
                                         kItemGpsStatus, kItemStatusBlockLow,
                                         kItemStatusBlockHigh, kItemGpsEmergency};
        // On a 5-tone radio these items are always disabled and also left out of the focus order,
        // so Tab does not stop on them.
        for (int item : kNever) {
            enable({item}, false);
            setFocusStop(item, false);
        }
        // The group IDs are handled the same way, whatever their enable check says.
        for (int item : groupIds()) {
            enable({item}, false);
            setFocusStop(item, false);
        }
    }
    // A commit may change the values beside it (the other half of a pair,
    // the time mark's bound, the status number block): the page reloads,
    // and the state rules run with it.
    void afterCommit(int /*item*/) override { loadAll(0); }

    // ---- The fleet list grid. ----
    // The rows the export writes: an entry with both halves set.
    bool isRowInUse(int /*grid*/, int index) override { return fleetEntryInUse(data(), index); }
    bool beginCellEdit(int grid, int item, int /*value*/, const std::string& text,
                       int /*context*/) override {
        // The last argument is 3 for the fleet column and 4 for the ID column, the same counts the
        // own fleet and ID edits take.
        window()->setInputKind(kCellEditor, 21, item == kItemFleetListFleet ? 3 : 4);
        placeEditor(grid, kCellEditor, text, true);
        return true;
    }
    bool nextCell(int /*grid*/, int& row, int& col, int direction, bool /*skip*/,
                  bool /*rules*/) override {
        // Moves over kFleetListEntries rows and 2 columns in the given direction.
        return nextCellStep(row, col, direction, kFleetListEntries, 2, 1, 1);
    }
    bool readRecord(int /*grid*/, int index, std::vector<uint8_t>& entry) override {
        // An index outside the list returns false and leaves entry untouched.
        if (index < 0 || index >= kFleetListEntries) return false;
        // Entries lie back to back; for example, index 2 starts at kFleetListOffset + 2 *
        // kFleetEntrySize.
        const int at = kFleetListOffset + kFleetEntrySize * index;
        entry.clear();
        for (int i = 0; i < kFleetEntrySize; ++i) entry.push_back(data().readByte(at + i));
        // The appended marker is 0 for a row in use and kEmptyRecord otherwise, so the copied
        // record's length matches kFleetCopyEntry.
        entry.push_back(isRowInUse(kFleetGrid, index) ? 0 : GridCopyBuffer::kEmptyRecord);
        return true;
    }
    // The fleet and ID bytes; byte 3 is not this window's.
    bool writeRecord(int /*grid*/, int index, const std::vector<uint8_t>& entry) override {
        // A short record, an out-of-range index or an image that refuses edits writes nothing;
        // only the first three bytes of a longer copied record are used.
        if (index < 0 || index >= kFleetListEntries || entry.size() < 3 || data().refusesEdits())
            return false;
        const int at = kFleetListOffset + kFleetEntrySize * index;
        for (int i = 0; i < 3; ++i) data().writeByte(at + i, entry[i]);
        return true;
    }
    bool clearRecord(int grid, int index) override {
        // Clearing sets the fleet and ID bytes to 0xFF through writeRecord, so the same refusals
        // apply.
        return writeRecord(grid, index, {0xFF, 0xFF, 0xFF});
    }
    int recordCount(int /*grid*/) override { return kFleetListEntries; }
    GridCopyBuffer* copyBuffer(int /*grid*/) override {
        // The buffer is shared under the name "fleet" with records of kFleetCopyEntry bytes, the
        // length readRecord produces.
        return &copyBufferFor("fleet", kFleetCopyEntry);
    }
    int gridSubmenu(int /*grid*/) override { return 1; }

  private:
    // The ten group IDs are consecutive items from kItemGroupId1, matching the ten group ID rows
    // in kRows.
    static std::vector<int> groupIds() {
        std::vector<int> items;
        for (int k = 0; k < 10; ++k) items.push_back(kItemGroupId1 + k);
        return items;
    }
    // Enables an item's control with its spin button.
    void enable(std::initializer_list<int> items, bool on) { enable(std::vector<int>(items), on); }
    // Every item is looked up among the rows; an item with no row changes nothing, and only a
    // positive spin id is enabled or disabled along with the control.
    void enable(const std::vector<int>& items, bool on) {
        for (int item : items)
            for (const FormRow& r : rows())
                if (r.item == item) {
                    window()->setEnabled(r.control.id, on);
                    if (r.spin > 0) window()->setEnabled(r.spin, on);
                }
    }
};

}  // namespace

const FormDefinition kSendralForm = {
    .name = "Sendral",
    .title = 10021001,
    .help = 65807,
    .rows = kRows,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        // Each window gets its own CSendralView bound to the radio data it is given.
        return std::make_unique<CSendralView>(d);
    },
};

}  // namespace dlu
