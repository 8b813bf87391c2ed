// CEmgInfoView: the emergency function. The ID an emergency call sends takes
// one of three forms, and the signaling option decides which rows exist.
#include <algorithm>
#include <cstdio>

#include "forms/form_binder.h"
#include "model/codecs.h"
#include "model/emergency.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"
#include "views/service/service_forms.h"

namespace dlu {

namespace {

constexpr int kItemModeType = 5632, kItemKeyDelay = 5636, kItemLocator1 = 5638;
constexpr int kItemLocator2 = 5640, kItemIdType = 5648, kItemDtmfId = 5649, kItemFleet = 5650;
constexpr int kItemId = 5651, kItemSuspendedPowerOff = 5655, kItemZone = 5657;
constexpr int kItemChannel = 5664, kItemRecognition = 5665, kItemFiveTone = 5666;
constexpr int kHelp = 65809;
// Image offset of the emergency zone bytes: a nonzero first byte enables the channel edit, and
// validate also reads the byte after it.
constexpr int kZoneOffset = 0x1C00;

// Shown-when test for the fleet and ID rows: true for the Sendral signaling option or for option
// value 1.
bool fleetAndId(const CRadioData& d) {
    return d.signalingOption() == kSignalingSendral || d.signalingOption() == 1;
}

// clang-format off
constexpr FormRow kRows[] = {
    // item                control                          spin     label (ctl, text)   input       help   page       shown when
    {kItemModeType,        edit(1298),                      kList,   {1296, 10026002},   none,       68096},
    {kItemZone,            edit(1588),                      kList,   {1841, 10026025},   none,       68115},
    {kItemChannel,         edit(1842),                      kList,   {1486, 10010075},   none,       68115},
    {kItemKeyDelay,        edit(1237),                      1061,    {1301, 10026006},   decimal(3), 68099},
    {5637,                 edit(1238),                      1062,    {1302, 10026007},   digits(3),  68100},
    {kItemLocator1,        edit(1239),                      1063,    {1303, 10026008},   digits(3),  68101},
    {5639,                 edit(1240),                      1064,    {1304, 10026009},   digits(2),  68102},
    {kItemLocator2,        edit(1241),                      1065,    {1305, 10026010},   digits(3),  68103},
    {5641,                 edit(1242),                      1066,    {1306, 10026011},   digits(3),  68104},
    {5656,                 edit(1583),                      kList,   {1837, 10026023},   none,       68114},
    {kNoItem,              frame(1838, 10026024)},
    {kItemIdType,          edit(1243),                      kList,   {1307, 10026012},   none,       68105},
    {kItemDtmfId,          edit(1244),                      kNoSpin, {1308, 10026013},   dtmf(16),   68106, kAllPages, notFiveTone},
    {kItemFleet,           edit(1245),                      1069,    {1309, 10026014},   digits(3),  68107, kAllPages, fleetAndId},
    {kItemId,              edit(1246),                      1070,    {1310, 10026015},   digits(4),  68108, kAllPages, fleetAndId},
    {kItemFiveTone,        edit(2079),                      kList,   {2078, 10026030},   none,       68117, kAllPages, fiveTone},
    {5635,                 check(1403, 10026005),           kNoSpin, {},                 none,       68111},
    {5654,                 check(1839, 10026026),           kNoSpin, {},                 none,       68112, kAllPages, nullptr, kNoStop},
    {kItemSuspendedPowerOff, check(1840, 10026027),         kNoSpin, {},                 none,       68113, kAllPages, nullptr, kNoStop},
    {kItemRecognition,     check(1843, 10026029),           kNoSpin, {},                 none,       68116, kAllPages, never, kNoStop},
    {kNoItem,              frame(1311, 10026016)},
    {5652,                 edit(1247),                      1067,    {1312, 10026017},   digits(2),  68109},
    {5653,                 edit(1248),                      1068,    {1313, 10026018},   digits(3),  68110},
    {kNoItem,              button(kCloseButton, kTextClose)},
    {kNoItem,              button(kHelpButton, kTextHelp),  kNoSpin, {},                 none,       kHelp},
    {kNoItem,              combo(kSharedDropDown),          kNoSpin, {},                 none,       kNoHelp, kAllPages, nullptr, kNoStop},
};
// The fleet, ID and lone worker edits fill their column as the edits above
// them do, so that each spin button sits right beside its edit.
constexpr ControlHint kLayout[] = {
    {.control = 1298, .width = 140}, {.control = 1588, .width = 140}, {.control = 1842, .width = 140},
    {.control = 1583, .width = 140}, {.control = 1243, .width = 140}, {.control = 1244, .width = 140},
    {.control = 2079, .width = 140, .endsGroup = true},
    {.control = 1068, .endsGroup = true},
};
// clang-format on

class CEmgInfoView : public FormBinder {
  public:
    explicit CEmgInfoView(CRadioData& data) : FormBinder(data) {}

    // This window has rows only and no grids.
    void buildDescriptors() override { addRows(kRows); }
    // A channel the emergency zone does not hold is dropped when the window
    // opens (a read alone never changes the image).
    void beforeStart() override { keepChannel(); }
    // The key delay is rewritten with one decimal and capped at 1000, e.g. "2.46" becomes "2.5"
    // and "1500" becomes "1000.0". Text that does not parse, or is empty, stays as typed. The
    // result is formatted with '.' and then switched to the locale's separator, so "2,46" comes
    // back as "2,5" where ',' is in use.
    void normaliseText(int item, std::string& text) override {
        if (item != kItemKeyDelay) return;
        const std::optional<double> seconds = parseMHz(text, decimalSeparator());
        if (!seconds || text.empty()) return;
        char out[32];
        std::snprintf(out, sizeof out, "%.1f", std::min(*seconds, 1000.0));
        text = out;
        if (decimalSeparator() != '.')
            for (char& c : text)
                if (c == '.') c = decimalSeparator();
    }
    // Fleet steps within 100–349 and ID within 1000–4999; a negative delta steps up. An empty edit
    // sets both fleet and ID to 0. A stored 0 jumps to the first value going up or the last going
    // down. Stepping past the end in the current direction stores 0, e.g. fleet 349 up gives 0.
    // Otherwise the value moves by one, e.g. 120 up gives 121.
    bool onSpin(int item, int delta) override {
        if (item != kItemFleet && item != kItemId) return false;
        FormWindow* w = window();
        const ControlDescriptor* d = findByItem(item);
        // True even without a window or descriptor, so the spin is treated as handled and goes
        // nowhere else.
        if (!w || !d) return true;
        const bool fleet = item == kItemFleet;
        const int first = fleet ? 100 : 1000, last = fleet ? 349 : 4999;
        const bool up = delta < 0;
        if (w->text(d->control).empty()) {
            data().setItem(kItemFleet, 0);
            data().setItem(kItemId, 0);
        } else {
            const int shown = data().getItem(item).value;
            int next = 0;
            if (shown == 0)
                next = up ? first : last;
            else if (shown != (up ? last : first))
                next = std::clamp(shown + (up ? 1 : -1), first, last);
            data().setItem(item, next);
        }
        // Everything is reloaded because an empty edit changes both fleet and ID; reselecting the
        // text lets the next keystroke replace it.
        loadAll(0);
        w->selectAllText(d->control);
        return true;
    }
    // Mode 1 enables both locator pairs and disables check 1840. On radio types 3 and 5 only,
    // check 1843 follows the same rule. With five-tone signaling, the five-tone edit needs ID type
    // 1. Otherwise DTMF needs type 1, and fleet and ID need type 2 or 3.
    void updateStates(int /*item*/, bool /*loading*/) override {
        FormWindow* w = window();
        if (!w) return;
        const int mode = data().getItem(kItemModeType).value;
        enable(kItemLocator1, {1239, 1063}, mode == 1);
        enable(kItemLocator2, {1241, 1065}, mode == 1);
        w->setEnabled(1840, mode != 1);
        const int type = data().radioType();
        if (type == 3 || type == 5) w->setEnabled(1843, mode != 1);
        const int idType = data().getItem(kItemIdType).value;
        if (data().signalingOption() == kSignalingFiveTone) {
            enable(kItemFiveTone, {2079}, idType == 1);
        } else {
            enable(kItemDtmfId, {1244}, idType == 1);
            enable(kItemFleet, {1245, 1069}, idType == 2 || idType == 3);
            enable(kItemId, {1246, 1070}, idType == 2 || idType == 3);
        }
        // A zone byte of 0 leaves no channel to choose.
        enable(kItemChannel, {1842}, data().readByte(kZoneOffset) != 0);
    }
    // A new zone re-runs the channel check first, so the reload below shows the kept or dropped
    // channel. The reload is skipped when the committed item is still the one being edited.
    void afterCommit(int item) override {
        if (item == kItemZone) keepChannel();
        notifyOthers(item, -1);
        if (currentItem() != item) loadAll(0);
    }
    // Closing is refused only when the first zone byte is nonzero and the byte after it is 0.
    // Every other combination passes.
    bool validate() override {
        if (data().readByte(kZoneOffset) == 0 || data().readByte(kZoneOffset + 1) != 0) return true;
        message.set(10008072, kCaptionError, kMsgOk | kMsgIconStop);
        showMessage();
        return false;
    }

  private:
    // Enables the controls and sets the focus stop together. It is called only from updateStates,
    // after that method has checked for a window.
    void enable(int item, std::initializer_list<int> controls, bool on) {
        for (int id : controls) window()->setEnabled(id, on);
        setFocusStop(item, on);
    }
    // Leaves the image untouched when the data refuses edits.
    void keepChannel() {
        if (!data().refusesEdits()) keepEmergencyChannel(data());
    }
};

}  // namespace

// This form has no command list, unlike the advanced settings form.
const FormDefinition kEmergencyForm = {
    .name = "emergency information",
    .title = 10026001,
    .help = kHelp,
    .rows = kRows,
    .layout = kLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<CEmgInfoView>(d);
    },
};

}  // namespace dlu
