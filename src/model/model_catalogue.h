#pragma once
// The sixteen variants of the LM-4402 (VHF) and LM-5502 (UHF) and the tables
// they are built from.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dlu {

using Identity = std::array<uint8_t, 8>;  // image bytes 0x1F80..0x1F87

struct BandInfo {
    int code = -1;
    int kind = -1;  // 0 VHF, 1 UHF, -1 unknown band code
    double low = 0.0;
    double high = 0.0;
    std::string_view name;
};

struct ModelEntry {
    std::string_view modelCode;  // five characters, compared with identity bytes 0..4
    std::string_view shortName;
    std::string_view fullName;
    uint8_t radioType;
    std::string_view typeLabel;
    uint8_t bandCode;
    int bandKind;
    double bandLow, bandHigh;
    std::string_view bandName;
    uint8_t highPower;
    uint8_t suffix;  // 0x20, 'V' or 'U'

    // The identity a new image of this variant carries (both no-password
    // flags set, signaling option as given).
    Identity identity(int signalingOption = 0) const;
};

void buildModelList();  // kept for the start-up order; the list is static data
int modelCount();
const ModelEntry& modelEntry(int row);
int findModel(const Identity& id);
int findModel(std::string_view fullName, int bandCode);
BandInfo bandInfo(int bandCode);
std::string_view typeLabel(int typeCode);
std::string_view modelShortName(std::string_view modelCode);  // first matching name row

// Capability counts by radio type.
int zoneCountFor(int radioType);
int channelsPerZoneFor(int radioType);
int channelCapacityFor(int radioType);

// Identity fields.
inline int idRadioType(const Identity& id) { return id[5] & 0x0F; }
inline int idBandCode(const Identity& id) { return id[5] >> 4; }
inline int idHighPower(const Identity& id) { return (id[6] >> 6) & 1; }
inline std::string_view idModelCode(const Identity& id) {
    return {reinterpret_cast<const char*>(id.data()), 5};
}

extern const Identity kFallbackIdentity;  // LM-4402V, 136-174 MHz, radio type K

}  // namespace dlu
