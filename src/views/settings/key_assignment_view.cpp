/*
 * Key assignment window: a table of rows on two tab pages, bound by CKeyAssignmentView. Page 0
 * holds the nine programmable keys, and page 1 holds the key pad operation and the star and hash
 * keys, whose rows carry the fiveTone condition. On opening, the binder corrects keys for the
 * signaling option and notifies other windows when anything moved. On a 5-tone radio it disables
 * the hash key while key pad operation is 2. Each committed change is passed on with notifyOthers,
 * and Enter moves focus as Tab does.
 */
#include "views/settings/key_assignment_view.h"

#include "model/key_items.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"

namespace dlu {

namespace {

// The nine key rows take listAt of the key function list as their spin column. The key pad rows
// use kList.
constexpr int kKeys = listAt(kKeyFunctionList);

// clang-format off
constexpr FormRow kRows[] = {
    // item                control      spin     label (ctl, text)    input help   page  shown when
    {kNoItem,              {kKeyTabs, kTabControl}},
    {kItemKeyLeftUp,       edit(1583),  kKeys,   {1612, 10012024},    none, 66818, 0},
    {kItemKeyLeftDown,     edit(1631),  kKeys,   {1630, 10012025},    none, 66818, 0},
    {kItemKeyRightUp,      edit(1620),  kKeys,   {1613, 10012026},    none, 66818, 0},
    {kItemKeyRightDown,    edit(1621),  kKeys,   {1614, 10012027},    none, 66818, 0},
    {kItemKeyS,            edit(1622),  kKeys,   {1615, 10012028},    none, 66818, 0},
    {kItemKeyA,            edit(1623),  kKeys,   {1616, 10012029},    none, 66818, 0},
    {kItemKeyB,            edit(1624),  kKeys,   {1617, 10012030},    none, 66818, 0},
    {kItemKeyC,            edit(1625),  kKeys,   {1618, 10012031},    none, 66818, 0},
    {kItemKeyTriangle,     edit(1626),  kKeys,   {1619, 10012032},    none, 66818, 0},
    {kItemKeyPadOperation, edit(1628),  kList,   {1632, 10012033},    none, 66819, 1},
    {kItemStarKey,         edit(1634),  kList,   {1633, 10025024},    none, 66819, 1, fiveTone},
    {kItemHashKey,         edit(kKeyHashDisplay), kList, {1636, 10025023}, none, 66819, 1, fiveTone},
    {kNoItem,              button(kCloseButton, kTextClose)},
    {kNoItem,              button(kHelpButton, kTextHelp), kNoSpin, {}, none, 65804},
    {kNoItem,              combo(kSharedDropDown), kNoSpin, {}, none, kNoHelp, kAllPages, nullptr, kNoStop | kHeldHidden},
    {kNoItem,              combo(kKeyFunctionList), kNoSpin, {}, none, kNoHelp, kAllPages, nullptr, kNoStop | kHeldHidden},
};
// clang-format on

constexpr int kFieldWidth = 180;
// All twelve edits, the hash display (1637) included, are kFieldWidth wide.
constexpr ControlHint kLayout[] = {
    {.control = 1583, .width = kFieldWidth}, {.control = 1631, .width = kFieldWidth},
    {.control = 1620, .width = kFieldWidth}, {.control = 1621, .width = kFieldWidth},
    {.control = 1622, .width = kFieldWidth}, {.control = 1623, .width = kFieldWidth},
    {.control = 1624, .width = kFieldWidth}, {.control = 1625, .width = kFieldWidth},
    {.control = 1626, .width = kFieldWidth}, {.control = 1628, .width = kFieldWidth},
    {.control = 1634, .width = kFieldWidth}, {.control = 1637, .width = kFieldWidth},
};

}  // namespace

const FormDefinition kKeyAssignmentForm = {
    .name = "key assignment",
    .title = 10012001,
    .help = 65804,
    .rows = kRows,
    .layout = kLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        // The definition is ignored; the view is built from the radio data alone.
        return std::make_unique<CKeyAssignmentView>(d);
    },
};

void CKeyAssignmentView::buildDescriptors() {
    // Only the table rows are added; this window has no grids.
    addRows(kRows);
}

// An MDC-1200 radio's keys leave the functions it cannot carry as the
// window opens; the image counts as changed only when a key moved.
void CKeyAssignmentView::beforeStart() {
    // The caption is set from the form's title text.
    if (window()) window()->setCaption(getText(kKeyAssignmentForm.title));
    // kNoItem with -1 names no particular setting. The call happens only when
    // correctKeysForSignaling reports a change.
    if (correctKeysForSignaling(data())) notifyOthers(kNoItem, -1);
}

void CKeyAssignmentView::setupTabs() {
    // Tabs are added in page order: the key functions (page 0), then the key pad (page 1).
    window()->addTab(kKeyTabs, getText(10012021));
    window()->addTab(kKeyTabs, getText(10012022));
}

// On a 5-tone radio, direct channel entry (key pad operation 2) takes the
// "#" key for itself.
void CKeyAssignmentView::updateStates(int item, bool loading) {
    // Only 5-tone radios are handled; under any other option the hash controls are left as they
    // are.
    if (!window() || data().signalingOption() != kSignalingFiveTone) return;
    // A load rechecks every time; otherwise only a key pad operation change does.
    if (!loading && item != kItemKeyPadOperation) return;
    // For example, a value of 2 disables the hash edit and its label 1636 and removes its focus
    // stop. Any other value restores all three.
    const bool free = data().getItem(kItemKeyPadOperation).value != 2;
    window()->setEnabled(kKeyHashDisplay, free);
    window()->setEnabled(1636, free);
    setFocusStop(kItemHashKey, free);
}

void CKeyAssignmentView::afterCommit(int item) {
    // Each commit is passed on with its item.
    notifyOthers(item, -1);
}

// Enter moves on as Tab does, in the lists too; on Close and Help it does
// nothing of its own.
bool CKeyAssignmentView::onKeyDown(const WindowMessage& msg) {
    FormWindow* w = window();
    if (!w || msg.key != kKeyEnter) return false;
    if (msg.control == kSharedDropDown || msg.control == kKeyFunctionList) {
        // tabFlag is raised only while the list closes and focus moves, and it is lowered again
        // before returning.
        tabFlag = true;
        const int item = closeDropDown(msg.control, true);
        // The item closeDropDown returns is moved on from, with the Shift state passed along. A
        // value of 0 or less moves nowhere, but Enter is still consumed.
        if (item > 0) tabAfterClose(item, msg.shift);
        tabFlag = false;
        return true;
    }
    // Returning false leaves Enter on these buttons to the default handling.
    if (msg.control == kCloseButton || msg.control == kHelpButton) return false;
    const ControlDescriptor* d = findByControl(msg.control);
    // Controls with no descriptor, or one without an item (labels, tabs, frames), are also left to
    // the default handling.
    if (!d || d->item == kNoItem) return false;
    moveFocus(d->item, msg.shift);
    return true;
}

}  // namespace dlu
