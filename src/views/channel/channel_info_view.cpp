/*
 * Binds the channel information window: a grid with a row for each slot of the current zone and
 * eight item columns, beneath zone controls and a free-area readout. buildDescriptors picks the
 * column set by the 5-tone test and records it in columns_, so a grid column maps back to its
 * item. getValue and setValue read and write CRadioData for the zone that zone() clamps out of
 * data().currentZone, while the grid's current row names the slot. Cell moves, commits and record
 * changes pass the current record to the channel edit window through notifyEditView, and closing
 * this window asks that edit window to close.
 */
#include "views/channel/channel_info_view.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "forms/input_char.h"
#include "model/channels.h"
#include "model/codecs.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "views/channel/channel_edit_view.h"
#include "views/channel/channel_functions.h"

namespace dlu {

namespace {

constexpr int kKeyPageUp = 0x21;
constexpr int kKeyPageDown = 0x22;

// The four zone lists, in the order they are filled at start-up. An entry's
// index is the item's value; the entries are the zone item rows' texts.
struct ZoneList {
    int item;
    int control;
};
// zoneListOf matches either an item or a control id against this table, so the table serves both
// lookups.
constexpr ZoneList kZoneLists[] = {
    {kItemZoneAdd, kZoneAddList},
    {kItemAudioControl, kAudioControlList},
    {kItemDecodeCondition, kDecodeConditionList},
    {kItemZoneType, kZoneTypeList},
};
const ZoneList* zoneListOf(int itemOrControl) {
    for (const ZoneList& l : kZoneLists)
        if (l.item == itemOrControl || l.control == itemOrControl) return &l;
    return nullptr;
}
// Builds a table indexed by value: a choice with value 3 lands in texts[3], gaps keep text id 0,
// and negative values are skipped. An on/off item gives {off, on}, so value 0 is off.
std::vector<uint32_t> zoneListTexts(const CRadioData& d, int item) {
    const ItemDef* def = findItem(item);
    if (!def) return {};
    if (def->show == Show::OnOff) return {def->offText, def->onText};
    std::vector<uint32_t> texts;
    for (const Choice& c : d.itemChoices(item, 0)) {
        if (c.value < 0) continue;
        if (c.value >= static_cast<int>(texts.size()))
            texts.resize(static_cast<size_t>(c.value) + 1);
        texts[static_cast<size_t>(c.value)] = c.textId;
    }
    return texts;
}

struct Column {
    int item;
    uint32_t heading;
    int help;
    bool labelWidth;  // 80 pixels, or wider for a long heading
};
// Signaling option 3 shows the 5-tone system reference and primary address.
constexpr Column kColumns5Tone[8] = {
    {kItemRxFrequency, 10006004, 66305, false},     {kItemTxFrequency, 10006005, 66306, false},
    {kItemRxTone, 10006006, 66307, false},          {kItemTxTone, 10006007, 66308, true},
    {kItemSystemReference, 10006039, 66345, false}, {kItemPrimaryAddress, 10006040, 66346, true},
    {kItemTxPower, 10006008, 66311, false},         {kItemWideNarrow, 10006009, 66314, true},
};
// Starts with the same four columns as the 5-tone set. Scan add and option signaling stand where
// that set has system reference and primary address.
constexpr Column kColumnsPlain[8] = {
    {kItemRxFrequency, 10006004, 66305, false}, {kItemTxFrequency, 10006005, 66306, false},
    {kItemRxTone, 10006006, 66307, false},      {kItemTxTone, 10006007, 66308, true},
    {kItemTxPower, 10006008, 66311, false},     {kItemWideNarrow, 10006009, 66314, true},
    {kItemScanAdd, 10006010, 66317, false},     {kItemOptionSignaling, 10006021, 66309, true},
};

// The zone type shows where zones carry one, and always beside 5-tone.
bool zoneTypeShown(const CRadioData& d) {
    return fiveTone(d) || hasZoneTypes(d);
}

// clang-format off
constexpr FormRow kRows[] = {
    // item               control                               spin       label (ctl, text)                   input      help   page       shown when     flags
    {kItemZoneNumber,     edit(kZoneEdit, 10006011),            kZoneSpin, {1196, 10006064},                   digits(1), 66328},
    {kNoItem,             frame(1636, 10006065)},
    {kItemZoneAdd,        combo(kZoneAddList),                  kNoSpin,   {},                                 none,      66343, kAllPages, nullptr,       kNoStop},
    {kNoItem,             frame(kZoneTypeLabel, 10006075),      kNoSpin,   {},                                 none,      kNoHelp, kAllPages, zoneTypeShown},
    {kItemZoneType,       combo(kZoneTypeList),                 kNoSpin,   {},                                 none,      66340, kAllPages, zoneTypeShown, kNoStop},
    {kNoItem,             frame(kAudioControlGroup, 10006066),  kNoSpin,   {},                                 none,      kNoHelp, kAllPages, notFiveTone},
    {kItemAudioControl,   combo(kAudioControlList),             kNoSpin,   {},                                 none,      66341, kAllPages, notFiveTone,   kNoStop},
    {kNoItem,             frame(kDecodeConditionGroup, 10006067), kNoSpin, {},                                 none,      kNoHelp, kAllPages, notFiveTone},
    {kItemDecodeCondition, combo(kDecodeConditionList),         kNoSpin,   {},                                 none,      66342, kAllPages, notFiveTone,   kNoStop},
    {kNoItem,             gridCtl(kChannelGrid)},
    {kItemFreeArea,       value(kFreeAreaValue),                kNoSpin,   {kFreeAreaLabel, 10006011}},
    {kNoItem,             button(kZoneUpButton, 10006070),      kNoSpin,   {},                                 none,      65802},
    {kNoItem,             button(kZoneDownButton, 10006071),    kNoSpin,   {},                                 none,      65802},
    {kNoItem,             button(kChannelEditButton, 10006012), kNoSpin,   {},                                 none,      66322},
    {kNoItem,             button(kCloseButton, kTextClose),     kNoSpin,   {},                                 none,      65802},
    {kNoItem,             button(kHelpButton, kTextHelp),       kNoSpin,   {},                                 none,      65802},
};
// clang-format on

constexpr int kCommands[] = {kCmdZoneUp,   kCmdZoneDown,      kCmdChannelCopy, kCmdFrequencyCopy,
                             kCmdToneCopy, kCmdChannelJump,   kCmdChannelEdit};

// The three floating controls that edit a cell; keys arriving from them take the editor branch of
// onKeyDown.
bool isEditor(int control) {
    return control == kCellEditor || control == kSharedDropDown || control == kToneEditor;
}
// Enter on these controls is left to the button; onKeyDown applies Enter-as-Tab only to other
// controls.
bool isButton(int control) {
    return control == kZoneUpButton || control == kZoneDownButton ||
           control == kChannelEditButton || control == kCloseButton || control == kHelpButton;
}
}  // namespace

// clang-format off
// The window's layout: the cell editors float over the grid, no row names them.
constexpr ControlHint kLayout[] = {
    {.control = kZoneEdit, .width = 32},
    {.control = kDecodeConditionList, .endsGroup = true},
    {.control = kFreeAreaValue, .sameRow = true},
    {.control = kZoneDownButton, .sameRow = true},
    {.control = kChannelEditButton, .sameRow = true},
    {.control = -1, .dropDown = kSharedDropDown},
    {.control = -2, .dropDown = kToneEditor, .toneList = true},
};
// clang-format on

const FormDefinition kChannelInfoForm = {
    .name = "channel information",
    .title = kTextChannelInfoCaption,
    .help = kChannelInfoHelp,
    .rows = kRows,
    .layout = kLayout,
    .commands = kCommands,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        // Every window built from this form gets a CChannelInfoView on the given data.
        return std::make_unique<CChannelInfoView>(d);
    },
};



CChannelInfoView::CChannelInfoView(CRadioData& data) : FormBinder(data) {}
// The default constructor binds to the shared CRadioData instance.
CChannelInfoView::CChannelInfoView() : CChannelInfoView(CRadioData::instance()) {}

// Clamps currentZone into 0..zones-1. With no zones it gives 0, so zone() is never negative even
// when currentZone is.
int CChannelInfoView::zone() const {
    const int zones = data().zoneCount();
    return std::clamp(data().currentZone, 0, std::max(zones - 1, 0));
}

int CChannelInfoView::slotCount() const {
    return data().channelsPerZone();
}

// Grid row 0 holds the headings, so row n is slot n-1. No grid, the heading row, or a row past the
// last slot gives -1.
int CChannelInfoView::currentSlot() const {
    GridControl* g = window() ? window()->grid(kChannelGrid) : nullptr;
    if (!g || g->row() < 1 || g->row() > slotCount()) return -1;
    return g->row() - 1;
}

// -1 when no slot is current or when the current slot holds no record.
int CChannelInfoView::currentRecord() const {
    const int slot = currentSlot();
    return slot < 0 ? -1 : findRecord(data(), zone(), slot);
}

// Returns the 1-based grid column, because column 0 holds the slot numbers. Gives -1 when the
// current column set lacks the item, e.g. scan add in the 5-tone set.
int CChannelInfoView::columnOf(int item) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == item) return static_cast<int>(i) + 1;
    return -1;
}

// An unreadable zone type counts as 0, the same as a plain zone.
int CChannelInfoView::zoneTypeValue() const {
    ItemValue v = getZoneItem(data(), kItemZoneType, zone());
    return v.ok ? v.value : 0;
}

// A negative or empty slot counts as having no transmit frequency, which keeps its transmit tone
// and power cells out of reach.
bool CChannelInfoView::hasTxFrequency(int slot) const {
    const int r = slot < 0 ? -1 : findRecord(data(), data().currentZone, slot);
    return r >= 0 && hasTransmitFrequency(data(), r);
}

// Sends kNoItem with the current record, or -1 when there is none, so the edit view follows
// whatever the grid points at.
void CChannelInfoView::notifyEditView() {
    notifyOthers(kNoItem, currentRecord());
}

// ---- Descriptors and set-up. ----

void CChannelInfoView::buildDescriptors() {
    addRows(kChannelInfoForm.rows);
    // The set is chosen when the descriptors are built, and columns_ keeps the chosen items in
    // grid order for columns_[col - 1] lookups.
    const Column* cols = fiveTone(data()) ? kColumns5Tone : kColumnsPlain;
    GridDescriptor g;
    g.control = kChannelGrid;
    g.widths = {35};
    g.alignments = {kAlignCentre};
    // Column 0 is the 35-pixel slot-number column; its heading comes first so headings_ lines up
    // with the grid's columns.
    headings_ = {getText(10001024)};
    columns_.clear();
    extraWidth_ = 0;
    for (int i = 0; i < 8; ++i) {
        const std::string heading = getText(cols[i].heading);
        const int width = cols[i].labelWidth ? labelWidth(80, {heading}) : 80;
        // extraWidth_ sums how far the widened columns exceed 80 pixels; a column widened to 110
        // adds 30.
        extraWidth_ += width - 80;
        g.widths.push_back(width);
        g.alignments.push_back(kAlignCentre);
        g.items.push_back(cols[i].item);
        g.help.push_back(cols[i].help);
        headings_.push_back(heading);
        columns_.push_back(cols[i].item);
    }
    // One row more than the slots, for the headings; a zone of 16 slots makes 17 rows, exactly the
    // visible count.
    g.rows = slotCount() + 1;
    g.visibleRows = 17;  // the heading row and 16 slots
    addGrid(std::move(g));
}

void CChannelInfoView::setupToneLists() {
    fillToneList(kToneEditor);
}

void CChannelInfoView::setupGrids() {
    std::vector<std::string> rows;
    // The row headers are the 1-based slot numbers.
    for (int i = 1; i <= slotCount(); ++i) rows.push_back(std::to_string(i));
    configureGrid(kChannelGrid, &headings_, &rows, true);
}

// Each entry's data is its index, which zoneListTexts made equal to the item's value, so a
// selection carries the value itself.
void CChannelInfoView::fillList(int list, const std::vector<uint32_t>& texts) {
    window()->listClear(list);
    for (size_t i = 0; i < texts.size(); ++i)
        window()->listAdd(list, getText(texts[i]), static_cast<int>(i));
}

void CChannelInfoView::startUp(FormWindow& w) {
    FormBinder::startUp(w, kChannelInfoHelp);
}

void CChannelInfoView::beforeStart() {
    // The window always opens on the first zone.
    data().currentZone = 0;
    // A changed signaling option takes effect here: settings it does not
    // offer are dropped before the grid shows them.
    applySignalingOptionChange(data());
    if (window()) window()->setCaption(getText(kTextChannelInfoCaption));
}

// The four zone lists, in the order the radio's own software fills them.
void CChannelInfoView::setupExtra1() {
    for (const ZoneList& l : kZoneLists) fillList(l.control, zoneListTexts(data(), l.item));
}

// A map that does not hold together was reported where the image came in;
// entries that cannot be used simply show as empty slots here.
void CChannelInfoView::started() {
    window()->setFocus(kChannelGrid);
}

FormBinder::SpinRange CChannelInfoView::spinRange(int item) const {
    // The zone number's range ends at the zone count and never below 1, even with no zones.
    if (item == kItemZoneNumber) return {1, 1, std::max(data().zoneCount(), 1)};
    return FormBinder::spinRange(item);
}

// Zone number: afterLoad updates the caption, the edit view follows, loadAll reloads every control
// for the new zone, and the zone text is selected so the next digit replaces it. Zone type: Zone
// Add's state is decided again. Other zone lists need nothing further. Anything else is a
// committed cell, which can change the free area.
void CChannelInfoView::afterCommit(int item) {
    switch (item) {
        case kItemZoneNumber:
            afterLoad(0);
            notifyEditView();
            loadAll(0);
            if (window()) window()->selectAllText(kZoneEdit);
            return;
        case kItemZoneType:
            updateStates(kItemZoneAdd, false);
            notifyEditView();
            return;
        case kItemZoneAdd:
        case kItemAudioControl:
        case kItemDecodeCondition:
            return;
        default:
            // A cell editor closed.
            showReadOnlyValue(kItemFreeArea, kFreeAreaValue, 0);
            afterLoad(0);
            notifyEditView();
            return;
    }
}

void CChannelInfoView::imageChanged(const ImageChange& /*change*/) {
    // An open editor is closed without a commit before the reload, so its text is not written into
    // the new image.
    if (int editor = cellEditor()) closeCellEditor(editor, false);
    loadAll(0);
}

// The channel edit window is this window's detail and closes with it.
void CChannelInfoView::closing() {
    FormBinder* edit = host() ? host()->findForm(kCmdOpenChannelEdit) : nullptr;
    // Only asks the edit window to close, and does nothing when that window is not open.
    if (edit && edit->window()) edit->window()->requestClose();
}

void CChannelInfoView::buttonClicked(int control) {
    // The zone and edit buttons run the same path as the menu commands; the other buttons do
    // nothing here.
    switch (control) {
        case kZoneUpButton:
            runChannelCommand(kCmdZoneUp);
            break;
        case kZoneDownButton:
            runChannelCommand(kCmdZoneDown);
            break;
        case kChannelEditButton:
            runChannelCommand(kCmdChannelEdit);
            break;
        default:
            break;
    }
}

// ---- Values. ----

bool CChannelInfoView::getValue(int item, int& value, std::string& text, int index,
                                int /*context*/) {
    CRadioData& d = data();
    // The free area and the zone number are computed rather than read. The zone lists come from
    // the zone's data, and everything else is a channel item of slot index.
    if (item == kItemFreeArea) {
        value = freeRecordBytes(d);
        text = std::to_string(value);
        return true;
    }
    if (item == kItemZoneNumber) {
        value = zone() + 1;
        text = std::to_string(value);
        return true;
    }
    // The item check keeps control ids, which zoneListOf also matches, out of this branch. A value
    // outside the list's table falls back to the model's own text.
    if (const ZoneList* l = zoneListOf(item); l && item == l->item) {
        ItemValue v = getZoneItem(d, item, zone());
        if (!v.ok) return false;
        value = v.value;
        const std::vector<uint32_t> texts = zoneListTexts(d, item);
        text =
            value >= 0 && value < static_cast<int>(texts.size()) ? getText(texts[value]) : v.text;
        return true;
    }
    return channelSlotValue(d, item, zone(), index, value, text);
}

bool CChannelInfoView::setValue(int item, int value, const std::string& text, int index,
                                int /*context*/) {
    CRadioData& d = data();
    // While the data refuses edits, every write is dropped but reported as done.
    if (d.refusesEdits()) return true;
    if (item == kItemZoneNumber) {
        // The value is 1-based. With 4 zones, typing 0 clamps to zone 0 and typing 9 clamps to
        // zone 3.
        d.currentZone = std::clamp(value, 1, std::max(d.zoneCount(), 1)) - 1;
        return true;
    }
    d.message.clear();
    bool ok;
    // The zone items write to the zone. The range test also requires the id to lie between Zone
    // Add and Zone Type.
    if (zoneListOf(item) && item >= kItemZoneAdd && item <= kItemZoneType)
        ok = setZoneItem(d, item, zone(), value);
    else if (index < 0 || index >= slotCount())
        ok = false;
    else if (valueTyped())
        ok = setChannelItemText(d, item, zone(), index, text);
    else
        ok = setChannelItem(d, item, zone(), index, value);
    // The refusal is copied before data.message is cleared, so showRefusal still gets it while the
    // model starts clean. A failure without a message is silent.
    if (!ok && !d.message.empty()) {
        const Message refusal = d.message;
        d.message.clear();
        showRefusal(refusal);
    }
    return ok;
}

int CChannelInfoView::getChoices(int item, ChoiceList& choices, int /*context*/) {
    // Offers the choices for the current slot, or for slot 0 when no slot is current.
    choices = channelSlotChoices(data(), item, zone(), std::max(currentSlot(), 0));
    return static_cast<int>(choices.size());
}

bool CChannelInfoView::isRowInUse(int /*grid*/, int index) {
    // A row is in use only when its slot holds a record in the current zone.
    return index >= 0 && index < slotCount() && findRecord(data(), zone(), index) >= 0;
}

void CChannelInfoView::normaliseText(int item, std::string& text) {
    if (item == kItemRxTone || item == kItemTxTone) normaliseToneEntry(text);
}

void CChannelInfoView::afterLoad(int /*context*/) {
    GridControl* g = window() ? window()->grid(kChannelGrid) : nullptr;
    const int row = g ? g->row() : 1;
    // Three fixed texts, the 1-based zone number and the grid row, which equals the slot number
    // because row 0 holds the headings. Without a grid the row reads 1.
    caption_ = getText(10006069) + " [" + getText(10006064) + " - " + std::to_string(zone() + 1) +
               "   " + getText(10014003) + "  -  " + std::to_string(row) + "]  ";
    if (window()) window()->setCaption(caption_);
}

// Zone Add is offered while the radio scans by channel lists (scan type not
// 0) and the zone is a plain zone. Decided by the stored values, so the rule
// holds in every language and never writes while the window loads.
void CChannelInfoView::updateStates(int item, bool loading) {
    // Outside loading, only a call naming Zone Add decides again; afterCommit sends that call
    // after a zone type change.
    if (!loading && item != kItemZoneAdd) return;
    if (!window()) return;
    const ItemValue scan = data().getItem(kItemScanType, 0);
    const bool plainZone = !data().capabilities().zoneTypes || zoneTypeValue() == 0;
    // An unreadable scan type counts as not 0, so Zone Add stays offered in a plain zone.
    window()->setEnabled(kZoneAddList, (!scan.ok || scan.value != 0) && plainZone);
}

// ---- Cell editing. ----

bool CChannelInfoView::beginCellEdit(int grid, int item, int value, const std::string& text,
                                     int context) {
    FormWindow* w = window();
    if (!w) return false;
    auto sharedList = [&] {
        // Fills the shared drop-down with the item's choices, each entry carrying its value, and
        // places the list over the cell.
        ChoiceList choices;
        getChoices(item, choices, context);
        w->listClear(kSharedDropDown);
        for (const Choice& c : choices) w->listAdd(kSharedDropDown, getText(c.textId), c.value);
        placeList(grid, kSharedDropDown, text, true);
        clearCellUnderList();
        (void)value;
        return true;
    };
    // The item picks the editor: the frequencies and the primary address get the cell editor with
    // their input kinds, the tones get the tone list, and settings get the shared list. False
    // leaves the cell unedited.
    switch (item) {
        case kItemRxFrequency:
        case kItemTxFrequency:
            w->setInputKind(kCellEditor, 3, 9);
            placeEditor(grid, kCellEditor, text, true);
            return true;
        case kItemRxTone:
        case kItemTxTone:
            placeList(grid, kToneEditor, text, true);
            clearCellUnderList();
            return true;
        case kItemPrimaryAddress:
            w->setInputKind(kCellEditor, 15, 8);
            placeEditor(grid, kCellEditor, text, true);
            return true;
        case kItemTxPower:
        case kItemOptionSignaling:
        case kItemPttId:
        case kItemSystemReference:
        case kItemWideNarrow:
            return sharedList();
        case kItemScanAdd:
            // A zone that scans by its own type has no per-channel scan list.
            if (zoneTypeValue() != 0) return false;
            return sharedList();
        default:
            return false;
    }
}

// The list stands over the cell; closing it writes the cell again.
void CChannelInfoView::clearCellUnderList() {
    // Blanks the cell under the list so its old text does not show around the list.
    if (GridControl* g = window() ? window()->grid(kChannelGrid) : nullptr)
        g->setCellText(g->row(), g->col(), "");
}

// On a slot without a record only column 1, the receive frequency, can be entered. Transmit tone
// and power without a transmit frequency move to that column: tx tone in column 4 of slot 5 moves
// to column 2. True when the column changed.
bool CChannelInfoView::adjustCell(int /*grid*/, int& row, int& col) {
    const int oldCol = col;
    const int slot = row - 1;
    const int item = col >= 1 && col <= static_cast<int>(columns_.size()) ? columns_[col - 1] : 0;
    if (col > 1 && !isRowInUse(kChannelGrid, slot)) {
        col = 1;
    } else if ((item == kItemTxTone || item == kItemTxPower) && !hasTxFrequency(slot)) {
        // Transmit settings wait for a transmit frequency.
        col = columnOf(kItemTxFrequency);
    }
    return col != oldCol;
}

bool CChannelInfoView::nextCell(int /*grid*/, int& row, int& col, int direction, bool skip,
                                bool rules) {
    const int last = static_cast<int>(columns_.size());
    int r = row, c = col;
    // nextCellStep does the plain move; the rules below only change where it lands.
    if (!nextCellStep(r, c, direction, slotCount(), last, 1, 1)) return false;
    if (rules) {
        const int item = columns_[c - 1];
        // With skip, landing past column 1 of an empty row goes to column 1, one row further when
        // moving forward, except on the last slot.
        if (c >= 2 && skip && !isRowInUse(kChannelGrid, r - 1)) {
            if (direction == kCellForward && r < slotCount()) ++r;
            c = 1;
        } else if (item == kItemTxTone && !hasTxFrequency(r - 1)) {
            // In the plain set, moving forward from tx frequency (column 2) past tx tone (column
            // 4) lands on column 5, tx power, and goes on to column 6. In the 5-tone set, column 5
            // is system reference and no further skip happens.
            if (direction == kCellForward) {
                // On past the transmit power cell, which needs a transmit frequency too.
                ++c;
                while (c < last && columns_[c - 1] == kItemTxPower) ++c;
            } else {
                // Moving back onto the tx tone cell lands on the transmit frequency instead.
                c = columnOf(kItemTxFrequency);
            }
        } else if (item == kItemScanAdd && zoneTypeValue() != 0 && direction == kCellForward &&
                   c < last) {
            // Scan add is skipped in a zone with a zone type, unless it is the last column.
            ++c;
        }
    }
    row = r;
    col = c;
    return true;
}

// ---- Keyboard and mouse. ----

bool CChannelInfoView::startTyping(int item, const WindowMessage& msg) {
    FormWindow* w = window();
    const int ch = msg.character;
    // A key opens the editor only when that editor would take it. A list item needs a character
    // that begins some choice's text, in either case: 'l' matches a choice "Low".
    bool takes = false;
    switch (item) {
        case kItemRxFrequency:
        case kItemTxFrequency:
            w->setInputKind(kCellEditor, 3, 9);
            // Frequencies also take Delete and Backspace to start an edit; the primary address
            // needs a character.
            takes = msg.key == kKeyDelete || msg.key == kKeyBack ||
                    (ch && w->editorWouldAccept(kCellEditor, msg.key, ch));
            break;
        case kItemPrimaryAddress:
            w->setInputKind(kCellEditor, 15, 8);
            takes = ch && w->editorWouldAccept(kCellEditor, msg.key, ch);
            break;
        case kItemRxTone:
        case kItemTxTone:
            takes = ch && toneEntryFilter(ch, decimalSeparator()) != 0;
            break;
        default: {
            if (!ch) break;
            ChoiceList choices;
            getChoices(item, choices, 0);
            const int up = std::toupper(ch);
            for (const Choice& c : choices) {
                const std::string t = getText(c.textId);
                if (!t.empty() && std::toupper(static_cast<unsigned char>(t[0])) == up)
                    takes = true;
            }
            break;
        }
    }
    if (!takes) return false;
    openCellEditor(kChannelGrid, 0);
    // The key is replayed into the opened editor so the first keystroke becomes its first input;
    // if no editor opened, the key is still reported as handled.
    if (cellEditor()) w->sendKey(cellEditor(), msg.key, msg.character);
    return true;
}

bool CChannelInfoView::onKeyDown(const WindowMessage& msg) {
    FormWindow* w = window();
    GridControl* g = w ? w->grid(kChannelGrid) : nullptr;
    if (!g) return false;
    if (isEditor(msg.control)) {
        if (msg.key == kKeyEnter || msg.key == kKeyTab) {
            // True for Enter and plain Tab, false for Shift+Tab.
            tabFlag = !(msg.key == kKeyTab && msg.shift);
            closeCellEditor(msg.control, true);
            w->setFocus(kChannelGrid);
            if (msg.key == kKeyTab && msg.shift) {
                int row = g->row(), col = g->col();
                // Shift+Tab steps one cell back with the cell rules applied, after the editor's
                // commit.
                if (nextCell(kChannelGrid, row, col, kCellBackward, false, true))
                    g->setCurrent(row, col);
            }
            currentCellChanged();
            return true;
        }
        if (msg.key == kKeyEscape) {
            // The cell keeps its value and the cursor stays on it. The grid
            // takes the focus before the editor is hidden, so that the focus
            // does not pass on to the next control; the editor's lost focus
            // then closes it without a commit.
            skipNextCommit = true;
            w->setFocus(kChannelGrid);
            closeCellEditor(msg.control, false);
            skipNextCommit = false;
            currentCellChanged();
            return true;
        }
        // Every other key belongs to the editor.
        return false;
    }
    if (msg.control == kChannelGrid) {
        if (msg.key == kKeyPageUp || msg.key == kKeyPageDown) {
            // Page Up goes to slot 1 and scrolls to the top. Page Down goes to row 16, or to the
            // last slot when there are fewer: with 8 slots, row 8. The column is kept, at least 1.
            const int row = msg.key == kKeyPageUp ? 1 : std::min(16, slotCount());
            g->setCurrent(row, std::max(g->col(), 1));
            if (msg.key == kKeyPageUp) g->setTopRow(1);
            currentCellChanged();
            return true;
        }
        // Delete on a row selection clears the selected slots' records, and the edit view follows.
        if (msg.key == kKeyDelete && g->rowSelection()) {
            deleteRows(kChannelGrid, 0);
            notifyEditView();
            return true;
        }
        const int item = g->col() >= 1 && g->col() <= static_cast<int>(columns_.size())
                             ? columns_[g->col() - 1]
                             : 0;
        // Characters, Delete and Backspace on an item column try to start typing. A rejected
        // non-zero character is still swallowed, while a rejected key without a character goes
        // back to the grid.
        if (item && (msg.character || msg.key == kKeyDelete || msg.key == kKeyBack) &&
            msg.key != kKeyEnter && msg.key != kKeyTab && msg.key != kKeyEscape)
            return startTyping(item, msg) || msg.character != 0;
        // Everything else is the grid's own keyboard protocol.
        return false;
    }
    // Enter on a zone control commits the zone number if that is the control, then moves the focus
    // on, passing Shift through.
    if (msg.key == kKeyEnter && !isButton(msg.control) && msg.control != 0) {
        // Enter on the zone controls moves on as Tab does.
        const ControlDescriptor* d = findByControl(msg.control);
        // Controls with no item keep their default Enter handling.
        if (!d || d->item == kNoItem) return false;
        if (d->item == kItemZoneNumber) zoneEditDone();
        moveFocus(d->item, msg.shift);
        return true;
    }
    return false;
}

bool CChannelInfoView::onLeftButtonDown(const WindowMessage& msg) {
    // Only clicks on the grid are taken.
    if (msg.control != kChannelGrid) return false;
    gridMouse(msg);
    return true;
}

// After each click the free area is shown again, the Zone Add list is reselected to the stored
// value's text, and the caption and edit view are updated.
void CChannelInfoView::gridMouse(const WindowMessage& msg) {
    if (msg.type == WindowMessage::LeftButtonDown)
        gridClick(kChannelGrid, msg, true, 0);
    else if (msg.type == WindowMessage::RightButtonDown)
        gridRightButton(kChannelGrid, msg, 0);
    showReadOnlyValue(kItemFreeArea, kFreeAreaValue, 0);
    if (window()) {
        int value = 0;
        std::string text;
        getValue(kItemZoneAdd, value, text, -1, 0);
        window()->listSelectExact(kZoneAddList, text);
    }
    currentCellChanged();
}

// The shared step after any cell move: first the caption, then the edit view.
void CChannelInfoView::currentCellChanged() {
    afterLoad(0);
    notifyEditView();
}

// ---- Zones. ----

void CChannelInfoView::zoneEditDone() {
    editDone(kItemZoneNumber);
}

void CChannelInfoView::stepZone(int delta) {
    spinClicked(kItemZoneNumber, delta);
}

void CChannelInfoView::zoneUpDown(int command) {
    // An open editor is committed first so its edit lands in the old zone. Zone Up steps by -1,
    // and the cursor then returns to the top-left cell of the new zone.
    if (cellEditor()) closeCellEditor(cellEditor(), true);
    stepZone(command == kCmdZoneUp ? -1 : 1);
    if (GridControl* g = window() ? window()->grid(kChannelGrid) : nullptr) {
        g->setCurrent(1, 1);
        g->setTopRow(1);
        afterLoad(0);
    }
}

// ---- Channel commands. ----

bool CChannelInfoView::channelCommandEnabled(int command) const {
    const int slot = currentSlot();
    const int r = slot < 0 ? -1 : findRecord(data(), data().currentZone, slot);
    const bool used = r >= 0;
    // Copy needs a record, frequency copy a receive frequency, and tone copy a receive tone plus a
    // transmit frequency; every other command is always enabled.
    switch (command) {
        case kCmdChannelCopy:
            return used;
        case kCmdFrequencyCopy:
            return used && !frequencyIsEmpty(recordFrequency(data(), r, kRecRxFrequency));
        case kCmdToneCopy:
            return used && hasReceiveTone(data(), r) && hasTransmitFrequency(data(), r);
        default:
            return true;
    }
}

// Every command first commits an open editor and focuses the grid, so the dialogs read committed
// data.
bool CChannelInfoView::runChannelCommand(int command) {
    FormWindow* w = window();
    if (!w) return false;
    if (cellEditor()) closeCellEditor(cellEditor(), true);
    w->setFocus(kChannelGrid);
    GridControl* g = w->grid(kChannelGrid);
    const int slot = currentSlot();
    switch (command) {
        case kCmdZoneUp:
        case kCmdZoneDown:
            zoneUpDown(command);
            return true;
        case kCmdChannelEdit:
            if (host()) host()->openWindow(kCmdOpenChannelEdit);
            return true;
        case kCmdChannelCopy:
        case kCmdFrequencyCopy:
        case kCmdToneCopy: {
            // A disabled copy returns false without opening the dialog.
            if (!channelCommandEnabled(command)) return false;
            const int dialog = copyDialogFor(command);
            if (runDialog) runDialog(dialog, slot);
            // After the dialog the window reloads and the edit view follows, whatever the dialog
            // did.
            loadAll(0);
            notifyEditView();
            return true;
        }
        case kCmdChannelJump: {
            // Without a runDialog link the jump does nothing. A cancel (-1) or a target outside
            // the zone leaves the grid as it was.
            const int target = runDialog ? runDialog(kDialogChannelJump, slot) : -1;
            if (target < 0 || target >= slotCount() || !g) return false;
            g->setCurrent(target + 1, 1);
            notifyEditView();
            loadAll(0);
            return true;
        }
        default:
            return false;
    }
}

// ---- Records for Copy, Paste and Delete. ----

bool CChannelInfoView::readRecord(int /*grid*/, int index, std::vector<uint8_t>& entry) {
    // An entry is the record's bytes plus one flag byte: 0 for a used slot; an empty slot is all
    // 0xFF followed by kEmptyRecord.
    if (index < 0 || index >= slotCount()) return false;
    std::array<uint8_t, kRecordSize> rec{};
    const bool used = dlu::readRecord(data(), index, rec);
    entry.assign(rec.begin(), rec.end());
    if (!used) std::fill(entry.begin(), entry.end(), 0xFF);
    entry.push_back(used ? 0 : GridCopyBuffer::kEmptyRecord);
    return true;
}

bool CChannelInfoView::writeRecord(int /*grid*/, int index, const std::vector<uint8_t>& entry) {
    // The entry must hold at least a whole record; a longer entry is accepted, and only its first
    // kRecordSize bytes are checked.
    if (index < 0 || index >= slotCount() || entry.size() < static_cast<size_t>(kRecordSize))
        return false;
    // The buffer may hold records of another image: only what this model can
    // take is pasted.
    if (!recordFitsModel(data(),
                         std::span<const uint8_t, kRecordSize>(entry.data(), kRecordSize))) {
        // The refusal message names the 1-based slot.
        message.set(kOwnPasteDoesNotFit, kCaptionError, kMsgOk | kMsgIconStop);
        message.x = std::to_string(index + 1);
        return false;
    }
    // Only the record's bytes from offset 2 on are written; its first two bytes are not pasted.
    std::span<const uint8_t, kRecordSize - 2> tail(entry.data() + 2, kRecordSize - 2);
    return writeRecordTail(data(), index, tail);
}

bool CChannelInfoView::clearRecord(int /*grid*/, int index) {
    if (index < 0 || index >= slotCount()) return false;
    // Clearing an empty slot succeeds without touching the data.
    if (findRecord(data(), zone(), index) >= 0) deleteChannel(data(), zone(), index);
    return true;
}

int CChannelInfoView::recordCount(int /*grid*/) {
    return slotCount();
}

GridCopyBuffer* CChannelInfoView::copyBuffer(int /*grid*/) {
    // Every channel information window uses the one buffer held under the "channel" name.
    return &copyBufferFor("channel", kChannelCopyEntry);
}

// Empties that same shared channel buffer.
void clearChannelCopyBuffer() {
    copyBufferFor("channel", kChannelCopyEntry).entries.clear();
}

}  // namespace dlu
