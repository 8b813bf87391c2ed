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

// What a radio type has. Views and the data model ask this row instead of
// comparing type numbers; a new destination is one more row.
struct RadioCapabilities {
    int zones;            // zones the channel windows offer
    int channelsPerZone;  // channel slots of a zone (grid data rows)
    int channelCapacity;  // channel records in use
    bool zoneTypes;       // zones carry a zone type (scan, priority) of their own
    bool mdc1200;         // MDC-1200 may be the signaling option
    bool fiveTone;        // 5-tone may be the signaling option
    uint32_t memoryFullText;  // the message when no channel record is free
};
const RadioCapabilities& capabilitiesFor(int radioType);

// Capability counts by radio type.
inline int zoneCountFor(int radioType) { return capabilitiesFor(radioType).zones; }
inline int channelsPerZoneFor(int radioType) { return capabilitiesFor(radioType).channelsPerZone; }
inline int channelCapacityFor(int radioType) { return capabilitiesFor(radioType).channelCapacity; }

// Identity fields.
inline int idRadioType(const Identity& id) { return id[5] & 0x0F; }
inline int idBandCode(const Identity& id) { return id[5] >> 4; }
inline int idHighPower(const Identity& id) { return (id[6] >> 6) & 1; }
inline std::string_view idModelCode(const Identity& id) {
    return {reinterpret_cast<const char*>(id.data()), 5};
}

extern const Identity kFallbackIdentity;  // LM-4402V, 136-174 MHz, radio type K

}  // namespace dlu
