/*
 * Holds the static tables of the sixteen radio variants, the bands, the type labels and the
 * per-type capabilities, and answers lookups against them. makeList joins each variant row with
 * its band row and type label into a ModelEntry, and modelList builds that array once on first
 * use; every row lookup goes through it. findModel maps an identity to a row by model code, radio
 * type, band code, high-power bit and suffix, and ModelEntry::identity builds the reverse.
 * capabilitiesFor indexes the eight-row type table by radio type.
 */
#include "model/model_catalogue.h"

#include <initializer_list>

namespace dlu {

namespace {

// Indexed by radio type code 0..7; types 4 and 6 reuse the labels of types 1 and 0.
constexpr std::string_view kTypeLabels[8] = {"(K)", "(M)", "(E)", "(C)", "(M)", "(C)", "(K)", "(M4)"};

struct BandRow {
    int code, kind;
    double low, high;
    std::string_view name;
};
// Band code gives kind (0 VHF, 1 UHF) and range in MHz; bandInfo returns the default BandInfo
// (code -1) for any other code.
constexpr BandRow kBands[] = {
    {0, 0, 136.0, 174.0, "136-174 MHz"},
    {1, 1, 350.0, 400.0, "350-400 MHz"},
    {2, 1, 400.0, 470.0, "400-470 MHz"},
    {3, 1, 450.0, 520.0, "450-520 MHz"},
};

struct NameRow {
    std::string_view code, shortName;
};
// Short names are padded with blanks to ten characters; modelTitleName strips the padding.
constexpr NameRow kModelNames[] = {{"M4402", "LM-4402   "}, {"M5502", "LM-5502   "}};

struct VariantRow {
    std::string_view code, shortName, fullName;
    uint8_t type, band, high, suffix;
};
// Spacing in the full names is significant: the Product Information dialog
// finds a row by its full name.
constexpr VariantRow kVariants[16] = {
    {"M4402", "LM-4402   ", "LM-4402      [VHF]: M", 1, 0, 0, ' '},
    {"M4402", "LM-4402   ", "LM-4402      [VHF]: E", 2, 0, 0, ' '},
    {"M4402", "LM-4402V  ", "LM-4402V   [VHF]: K", 0, 0, 0, 'V'},
    {"M4402", "LM-4402H  ", "LM-4402H    [VHF]: M", 1, 0, 1, ' '},
    {"M4402", "LM-4402H  ", "LM-4402H    [VHF]: M4", 7, 0, 1, ' '},
    {"M4402", "LM-4402H  ", "LM-4402H    [VHF]: K", 0, 0, 1, ' '},
    {"M4402", "LM-4402HV ", "LM-4402HV  [VHF]: K", 0, 0, 1, 'V'},
    {"M5502", "LM-5502   ", "LM-5502      [UHF]: M", 1, 3, 0, ' '},
    {"M5502", "LM-5502   ", "LM-5502      [UHF]: E", 2, 2, 0, ' '},
    {"M5502", "LM-5502   ", "LM-5502      [UHF]: M", 4, 2, 0, ' '},
    {"M5502", "LM-5502U  ", "LM-5502U    [UHF]: K", 0, 3, 0, 'U'},
    {"M5502", "LM-5502H  ", "LM-5502H    [UHF]: M", 1, 3, 1, ' '},
    {"M5502", "LM-5502H  ", "LM-5502H    [UHF]: M4", 7, 2, 1, ' '},
    {"M5502", "LM-5502H  ", "LM-5502H    [UHF]: K", 0, 3, 1, ' '},
    {"M5502", "LM-5502H  ", "LM-5502H    [UHF]: K", 6, 2, 1, ' '},
    {"M5502", "LM-5502HU ", "LM-5502HU  [UHF]: K", 0, 3, 1, 'U'},
};

// The count 16 is fixed here, in kVariants, in both findModel loops and in modelCount, so these
// must stay equal. Each variant's band code should have a kBands row, or its band fields stay at
// their defaults.
std::array<ModelEntry, 16> makeList() {
    std::array<ModelEntry, 16> list{};
    for (int i = 0; i < 16; ++i) {
        const VariantRow& v = kVariants[i];
        BandInfo b = bandInfo(v.band);
        list[i] = ModelEntry{v.code,   v.shortName, v.fullName, v.type, kTypeLabels[v.type],
                             v.band,   b.kind,      b.low,      b.high, b.name,
                             v.high,   v.suffix};
    }
    return list;
}

const std::array<ModelEntry, 16>& modelList() {
    // As a function-local static, the list is built once on first call, and C++ makes that
    // initialisation thread-safe.
    static const std::array<ModelEntry, 16> list = makeList();
    return list;
}

}  // namespace

// Byte 0x1F85 = 0x00 gives radio type 0 and band 0. Byte 0x1F86 = 0x30 sets only the two
// no-password bits: signaling 0, not high power.
const Identity kFallbackIdentity = {'M', '4', '4', '0', '2', 0x00, 0x30, 'V'};

// Starts from zeros and copies the first five characters of the model code. For LM-4402H type M
// (type 1, band 0, high power) with signaling 0, this gives byte 0x1F85 = 0x01 and 0x1F86 = 0x70,
// with suffix ' '.
Identity ModelEntry::identity(int signalingOption) const {
    Identity id{};
    for (int i = 0; i < 5; ++i) id[i] = static_cast<uint8_t>(modelCode[i]);
    setIdField(id, kRadioTypeField, radioType);
    setIdField(id, kBandCodeField, bandCode);
    setIdField(id, kSignalingOptionField, signalingOption);
    setIdField(id, kNoReadPasswordField, 1);
    setIdField(id, kNoOverwritePasswordField, 1);
    setIdField(id, kHighPowerField, highPower ? 1 : 0);
    id[7] = suffix;
    return id;
}

void buildModelList() { (void)modelList(); }

int modelCount() { return 16; }

// at() throws std::out_of_range for a row outside 0..15.
const ModelEntry& modelEntry(int row) { return modelList().at(static_cast<size_t>(row)); }

// Signaling option and password bits are ignored. The five compared fields differ on every row, so
// at most one row matches; -1 when none does.
int findModel(const Identity& id) {
    const auto& list = modelList();
    for (int i = 0; i < 16; ++i) {
        const ModelEntry& e = list[i];
        if (idModelCode(id) == e.modelCode && idRadioType(id) == e.radioType &&
            idBandCode(id) == e.bandCode && idHighPower(id) == e.highPower && id[7] == e.suffix)
            return i;
    }
    return -1;
}

// Full names repeat across bands: "LM-5502H    [UHF]: K" is on band 3 and band 2. The band code
// tells those rows apart, and the name must match exactly, spacing included.
int findModel(std::string_view fullName, int bandCode) {
    const auto& list = modelList();
    for (int i = 0; i < 16; ++i)
        if (list[i].fullName == fullName && list[i].bandCode == bandCode) return i;
    return -1;
}

BandInfo bandInfo(int bandCode) {
    for (const BandRow& b : kBands)
        if (b.code == bandCode) return {b.code, b.kind, b.low, b.high, b.name};
    return {};
}

std::string_view typeLabel(int typeCode) {
    return typeCode >= 0 && typeCode < 8 ? kTypeLabels[typeCode] : std::string_view{};
}

std::string_view modelShortName(std::string_view modelCode) {
    for (const NameRow& n : kModelNames)
        if (n.code == modelCode) return n.shortName;
    return {};
}

// The identity of LM-4402HV (high power, suffix 'V') gives "LM-4402" + "H" + "V". An identity
// outside the list keeps only the trimmed short name, which is empty for an unknown code.
std::string modelTitleName(const Identity& id) {
    std::string name(modelShortName(idModelCode(id)));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const int row = findModel(id);
    if (row < 0) return name;
    const ModelEntry& e = modelEntry(row);
    if (e.highPower) name += 'H';
    if (e.suffix == 'V' || e.suffix == 'U') name += static_cast<char>(e.suffix);
    return name;
}

namespace {
// clang-format off
// One row per type code of the type table. Types 3 and 5 are in no model
// entry; they have the plain counts and serve no radio.
constexpr uint8_t types(std::initializer_list<int> codes) {
    // One bit per type code: {1, 4, 7} gives 0x92. Codes must stay within 0..7 to fit the byte.
    uint8_t bits = 0;
    for (int c : codes) bits = static_cast<uint8_t>(bits | (1 << c));
    return bits;
}
// The row index is the radio type; servesRadioType tests bit radioType of a row's
// radioTypesServed.
constexpr RadioCapabilities kCapabilities[8] = {
    // zones slots records zoneTypes mdc    5-tone memory full serves           20kHz  2-tone relMinVol ownBand firmware voting autodial
    {  2,    16,   16,     false,    true,  false, 10008074, types({0, 6}),    false, true,  false,    false,  0.0,     false, true },  // 0 (K)
    {  2,    16,   16,     true,     true,  true,  10008074, types({1, 4, 7}), false, true,  false,    false,  0.0,     true,  true },  // 1 (M)
    {  2,    16,   16,     true,     false, true,  10008074, types({2}),       true,  false, true,     true,   0.0,     true,  false},  // 2 (E)
    {  2,    16,   16,     false,    false, false, 10008074, 0,                false, true,  false,    false,  0.0,     false, true },  // 3 (C)
    {  2,    16,   16,     true,     true,  true,  10008074, types({1, 4, 7}), false, true,  false,    false,  0.0,     true,  true },  // 4 (M)
    {  2,    16,   16,     false,    false, false, 10008074, 0,                false, true,  false,    false,  0.0,     false, true },  // 5 (C)
    {  2,    16,   16,     false,    true,  false, 10008074, types({0, 6}),    false, true,  false,    false,  0.0,     false, true },  // 6 (K)
    {  4,    64,   100,    true,     true,  true,  10008087, types({1, 7}),    false, true,  false,    false,  2.08,    true,  true },  // 7 (M4)
};
// clang-format on
}  // namespace

const RadioCapabilities& capabilitiesFor(int radioType) {
    // An unknown type code gets the plain row of type 0.
    return kCapabilities[radioType >= 0 && radioType < 8 ? radioType : 0];
}

}  // namespace dlu
