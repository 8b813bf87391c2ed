// The identity fields at 0x1F85..0x1F86 as items, so tools can read them by
// code like any other value.
#include "model/item_index.h"
#include "model/radio_data.h"

namespace dlu {

namespace {
constexpr Choice kSignalingChoices[] = {{0, 10021001}, {2, 10032001}, {3, 10028001}};

constexpr ItemDef kRows[] = {
    {.code = kItemRadioType, .field = kRadioTypeField, .name = "radio-type"},
    {.code = kItemBandCode, .field = kBandCodeField, .name = "band-code"},
    {.code = kItemSignalingOption,
     .field = kSignalingOptionField,
     .show = Show::Choices,
     .choices = kSignalingChoices,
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
