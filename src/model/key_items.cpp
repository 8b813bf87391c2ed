// The programmable keys and the key pad.
//
//   802 Left Up 0x1377     803 Left Down 0x1378   804 Right Up 0x1375
//   805 Right Down 0x1376  806 S 0x1370           807 A 0x1371
//   808 <B 0x1372          809 C> 0x1373          816 Triangle 0x1374
//   817 key pad operation 0x1379, 821 "*" key 0x137A, 822 "#" key 0x137B
//
// Each key byte holds a function code 0..44. Which functions a key offers
// depends on the key, the signaling option and the radio type.
#include "model/key_items.h"

#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/signaling_option.h"

namespace dlu {

namespace {

constexpr int kLastFunction = 44;
constexpr ItemWindow kWin = ItemWindow::KeyAssignment;

enum class Offered : uint8_t {
    Always,
    NotFiveTone,          // signaling option is not 3
    NotFiveToneAutodial,  // signaling option is not 3 and the radio type has autodial
    FiveTone,             // signaling option is 3
    Sendral,              // signaling option is 0
    NotMdc,               // signaling option is not 2
    PanelKeys,            // keys S, A, <B, C> and Triangle
    Triangle,
};
struct Function {
    uint32_t textId;
    int code;
    Offered offered;
};
// In the order the list shows them.
constexpr Function kFunctions[] = {
    {10001010, 3, Offered::Always},     {10012045, 21, Offered::NotFiveToneAutodial},
    {10029025, 8, Offered::Always},     {10012070, 32, Offered::NotFiveTone},
    {10012042, 43, Offered::FiveTone},  {10012043, 44, Offered::FiveTone},
    {10012046, 19, Offered::Always},    {10012064, 31, Offered::Always},
    {10012047, 18, Offered::Always},    {10010066, 20, Offered::Always},
    {10012048, 13, Offered::PanelKeys}, {10012069, 7, Offered::Triangle},
    {10012082, 27, Offered::Always},    {10010070, 9, Offered::Always},
    {10012063, 24, Offered::Always},    {10012006, 2, Offered::Always},
    {10012050, 37, Offered::Always},    {10012051, 12, Offered::Always},
    {10012068, 42, Offered::Sendral},   {10012065, 25, Offered::Always},
    {10012008, 5, Offered::Always},     {10012052, 6, Offered::Always},
    {10012053, 10, Offered::Always},    {10012054, 39, Offered::NotMdc},
    {10012055, 26, Offered::Always},    {10012056, 36, Offered::Always},
    {10012057, 38, Offered::Always},    {10012071, 22, Offered::Sendral},
    {10012072, 23, Offered::Sendral},   {10012058, 4, Offered::Always},
    {10012059, 41, Offered::Always},    {10012060, 40, Offered::Always},
    {10012061, 1, Offered::Always},     {10012062, 0, Offered::Always},
};

bool offered(Offered when, const CRadioData& d, int key) {
    const int option = d.signalingOption();
    switch (when) {
        case Offered::Always: return true;
        case Offered::NotFiveTone: return option != 3;
        case Offered::NotFiveToneAutodial:
            return option != 3 && d.capabilities().autodialKey;
        case Offered::FiveTone: return option == 3;
        case Offered::Sendral: return option == 0;
        case Offered::NotMdc: return option != 2;
        case Offered::PanelKeys: return key >= kItemKeyS;
        case Offered::Triangle: return key == kItemKeyTriangle;
    }
    return false;
}

ChoiceList functionChoices(const ItemDef& def, const CRadioData& d, int) {
    ChoiceList list;
    for (const Function& f : kFunctions)
        if (offered(f.offered, d, def.code)) list.push_back({f.code, f.textId});
    return list;
}

// The key's byte, and the code an MDC-1200 radio puts in place of the four
// functions it cannot carry (22, 23, 39, 42).
struct Key {
    int code;
    uint16_t offset;
    int mdcReplacement;
};
constexpr Key kKeys[] = {
    {kItemKeyLeftUp, 0x1377, 40}, {kItemKeyLeftDown, 0x1378, 41}, {kItemKeyRightUp, 0x1375, 0},
    {kItemKeyRightDown, 0x1376, 1}, {kItemKeyS, 0x1370, 38},      {kItemKeyA, 0x1371, 3},
    {kItemKeyB, 0x1372, 19},       {kItemKeyC, 0x1373, 18},      {kItemKeyTriangle, 0x1374, 3},
};

constexpr ItemDef key(int code, const char* name, uint16_t offset) {
    return {.code = code, .field = {offset, Store::Byte}, .min = 0, .max = kLastFunction,
            .show = Show::Choices, .choicesFor = functionChoices, .name = name, .window = kWin,
            .help = 66818};
}

ChoiceList keyPadChoices(const ItemDef&, const CRadioData& d, int) {
    ChoiceList list = {{0, 10001010}, {1, 10012064}, {2, 10012051}};
    if (d.signalingOption() != kSignalingFiveTone)
        list.insert(list.end(), {{3, 10012066}, {4, 10012067}});
    return list;
}
// The "*" and "#" keys exist on 5-tone radios only.
int fiveToneOnly(const CRadioData& d) {
    return d.signalingOption() == kSignalingFiveTone ? 1 : 0;
}
constexpr Choice kStarHashChoices[] = {{0, 10001010}, {1, 10012042}, {2, 10012043}};
constexpr ItemDef starHash(int code, const char* name, uint16_t offset) {
    return {.code = code, .field = {offset, Store::Byte}, .min = 0, .max = 2, .show = Show::Choices,
            .choices = kStarHashChoices, .name = name, .window = kWin, .help = 66819,
            .countFor = fiveToneOnly};
}

constexpr ItemDef kRows[] = {
    key(kItemKeyLeftUp, "key-left-up", 0x1377),
    key(kItemKeyLeftDown, "key-left-down", 0x1378),
    key(kItemKeyRightUp, "key-right-up", 0x1375),
    key(kItemKeyRightDown, "key-right-down", 0x1376),
    key(kItemKeyS, "key-s", 0x1370),
    key(kItemKeyA, "key-a", 0x1371),
    key(kItemKeyB, "key-b", 0x1372),
    key(kItemKeyC, "key-c", 0x1373),
    key(kItemKeyTriangle, "key-triangle", 0x1374),
    {.code = kItemKeyPadOperation, .field = {0x1379, Store::Byte}, .min = 0, .max = 4,
     .show = Show::Choices, .choicesFor = keyPadChoices, .name = "key-pad-operation",
     .window = kWin, .help = 66819},
    starHash(kItemStarKey, "star-key", 0x137A),
    starHash(kItemHashKey, "hash-key", 0x137B),
};

}  // namespace

bool correctKeysForSignaling(CRadioData& data) {
    if (data.signalingOption() != kSignalingMdc1200 || data.refusesEdits()) return false;
    bool changed = false;
    for (const Key& k : kKeys) {
        const int code = data.readByte(k.offset);
        if (code == 22 || code == 23 || code == 39 || code == 42) {
            data.writeByte(k.offset, static_cast<uint8_t>(k.mdcReplacement));
            changed = true;
        }
    }
    return changed;
}

const std::span<const ItemDef> kKeyItems = kRows;

}  // namespace dlu
