#include "views/signaling/torvane_tone_view.h"

#include "model/five_tone_items.h"

namespace dlu {

namespace {

// One row per tone digit; the setter clamps to 300..3000 Hz and the spin
// wraps from one end of the range to the other.
// clang-format off
constexpr FormRow kRows[] = {
    // item              control     spin  label (ctl, text)  input      help
    {kItemMakerTone + 0 , edit(1247), 1066, {1246, 10028043}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 1 , edit(1249), 1067, {1248, 10028044}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 2 , edit(1251), 1068, {1250, 10028045}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 3 , edit(1253), 1069, {1252, 10028046}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 4 , edit(1255), 1070, {1254, 10028153}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 5 , edit(1257), 1071, {1256, 10028154}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 6 , edit(1259), 1072, {1258, 10028155}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 7 , edit(1261), 1073, {1260, 10028156}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 8 , edit(1263), 1074, {1262, 10028157}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 9 , edit(1265), 1075, {1264, 10028158}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 10, edit(1267), 1076, {1266, 10028159}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 11, edit(1269), 1077, {1268, 10028160}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 12, edit(1271), 1078, {1270, 10028161}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 13, edit(1273), 1079, {1272, 10028162}, digits(4), kTorvaneToneHelp},
    {kItemMakerTone + 14, edit(1275), 1080, {1274, 10028163}, digits(4), kTorvaneToneHelp},
    {kNoItem, button(kCloseButton, kTextClose)},
    {kNoItem, button(kHelpButton, kTextHelp), kNoSpin, {}, none, kTorvaneToneHelp},
};
// clang-format on


}  // namespace

const FormDefinition kTorvaneToneForm = {
    .name = "5-tone Torvane tone frequencies",
    .title = 10028004,
    .help = kTorvaneToneHelp,
    .rows = kRows,
};

}  // namespace dlu
