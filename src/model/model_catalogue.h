#pragma once
// The sixteen variants of the LM-4402 (VHF) and LM-5502 (UHF) and the tables
// they are built from.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/field.h"

namespace dlu {

using Identity = std::array<uint8_t, 8>;  // image bytes 0x1F80..0x1F87
constexpr int kIdentityOffset = 0x1F80;

// The identity fields of bytes 0x1F85 and 0x1F86: the one definition the
// accessors below, CRadioData, the identity item rows and the defaults use.
constexpr FieldSpec kRadioTypeField{0x1F85, Store::Bits, 0, 4};
constexpr FieldSpec kBandCodeField{0x1F85, Store::Bits, 4, 4};
constexpr FieldSpec kSignalingOptionField{0x1F86, Store::Bits, 0, 4};
constexpr FieldSpec kNoReadPasswordField{0x1F86, Store::Bits, 4, 1};
constexpr FieldSpec kNoOverwritePasswordField{0x1F86, Store::Bits, 5, 1};
constexpr FieldSpec kHighPowerField{0x1F86, Store::Bits, 6, 1};
constexpr FieldSpec kIdentitySpareBitField{0x1F86, Store::Bits, 7, 1};  // never set

// A bit field's mask within its byte.
constexpr uint8_t fieldMask(const FieldSpec& f) {
    return static_cast<uint8_t>(((1 << f.width) - 1) << f.shift);
}
// A bit field of an identity (bytes 0x1F80.. as an array).
constexpr int idField(const Identity& id, const FieldSpec& f) {
    return (id[f.offset - kIdentityOffset] & fieldMask(f)) >> f.shift;
}
constexpr void setIdField(Identity& id, const FieldSpec& f, int value) {
    uint8_t& b = id[f.offset - kIdentityOffset];
    b = static_cast<uint8_t>((b & ~fieldMask(f)) | ((value << f.shift) & fieldMask(f)));
}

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
// The model as titles name it: the short name of its code without trailing
// blanks, then "H" for high power and the "V" or "U" suffix of its model
// list entry (LM-4402HV); an identity outside the list gets neither.
std::string modelTitleName(const Identity& id);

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
    uint8_t
        radioTypesServed;  // bit per radio type whose radio an image of this type may read or write
    bool twentyKilohertz;  // a channel may be wide at 25 kHz or 20 kHz, or narrow
    bool twoToneSignaling;       // the 2-tone kinds may be a channel's option signaling
    bool relativeMinimumVolume;  // new images start with the relative minimum volume type
    bool ownBandBlock;           // the tuning band block has defaults of this type's own
    double minimumFirmware;      // images are never written to a radio with older firmware (0: any)
    bool voting;                 // voting scan timers and vote levels
    bool autodialKey;            // a key may dial automatically (outside 5-tone)
};
const RadioCapabilities& capabilitiesFor(int radioType);

// Capability counts by radio type.
inline int zoneCountFor(int radioType) { return capabilitiesFor(radioType).zones; }
inline int channelsPerZoneFor(int radioType) { return capabilitiesFor(radioType).channelsPerZone; }
inline int channelCapacityFor(int radioType) { return capabilitiesFor(radioType).channelCapacity; }
// Whether a radio of `radioType` may be read into or written from an image of
// `imageType`; unknown codes on either side never fit.
inline bool servesRadioType(int imageType, int radioType) {
    return imageType >= 0 && imageType < 8 && radioType >= 0 && radioType < 8 &&
           ((capabilitiesFor(imageType).radioTypesServed >> radioType) & 1);
}

// Identity fields.
inline int idRadioType(const Identity& id) {
    return idField(id, kRadioTypeField);
}
inline int idBandCode(const Identity& id) {
    return idField(id, kBandCodeField);
}
inline int idHighPower(const Identity& id) {
    return idField(id, kHighPowerField);
}
inline std::string_view idModelCode(const Identity& id) {
    return {reinterpret_cast<const char*>(id.data()), 5};
}

extern const Identity kFallbackIdentity;  // LM-4402V, 136-174 MHz, radio type K

}  // namespace dlu
