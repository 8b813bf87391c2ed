// The identity fields at 0x1F85..0x1F86 as items, so tools can read them by
// code like any other value.
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/signaling_change.h"

namespace dlu {

namespace {
constexpr Choice kSignalingChoices[] = {{0, 10021001}, {2, 10032001}, {3, 10028001}};

// A new signaling option takes the image with it, as in Product Information:
// what the option does not offer goes at once.
bool signalingOptionSet(const ItemDef& def, CRadioData& d, int index, int value) {
    if (d.refusesEdits()) return false;
    const int before = d.signalingOption();
    if (!plainSet(def, d, index, value)) return false;
    const int option = d.signalingOption();
    if (option != before) {
        d.setSignalingOption(before);
        changeSignalingOption(d, option);
    }
    return true;
}

constexpr ItemDef kRows[] = {
    {.code = kItemRadioType, .field = kRadioTypeField, .name = "radio-type"},
    {.code = kItemBandCode, .field = kBandCodeField, .name = "band-code"},
    {.code = kItemSignalingOption,
     .field = kSignalingOptionField,
     .show = Show::Choices,
     .choices = kSignalingChoices,
     .set = signalingOptionSet,
     .name = "signaling-option"},
    {.code = kItemNoReadPassword,
     .field = kNoReadPasswordField,
     .show = Show::OnOff,
     .name = "no-read-password"},
    {.code = kItemNoOverwritePassword,
     .field = kNoOverwritePasswordField,
     .show = Show::OnOff,
     .name = "no-overwrite-password"},
    {.code = kItemHighPower, .field = kHighPowerField, .show = Show::OnOff, .name = "high-power"},
};
}  // namespace

const std::span<const ItemDef> kIdentityItems = kRows;

}  // namespace dlu
