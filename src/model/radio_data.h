#pragma once
// CRadioData: the one owner of the codeplug image, its saved copy and the
// model state derived from the identity at 0x1F80.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/items.h"
#include "model/message.h"
#include "model/model_catalogue.h"

namespace dlu {

constexpr int kImageSize = 8192;
using Image = std::array<uint8_t, kImageSize>;

// Identity codes handed back by acceptRadioIdentity and the load after a read.
enum IdentityCode : int {
    kIdOk = 0,
    kIdNotSupported = 259,  // not in the model list, another radio-type class, model or band
    kIdTestRadio = 263,     // an "E4076" radio where mode 0 refuses it
    kIdEngineering = 264,   // an "E" identity: defaults for its "M" model were loaded
    kIdOtherModel = 267,    // a supported radio that is not the image's model
};

// Program-owned item codes of the identity fields (the radio's items start
// far below these).
enum IdentityItem : int {
    kItemRadioType = 90001,
    kItemBandCode = 90002,
    kItemSignalingOption = 90003,
    kItemNoReadPassword = 90004,
    kItemNoOverwritePassword = 90005,
    kItemHighPower = 90006,
};

class CRadioData {
public:
    CRadioData();

    // The program's own instance, shared by every window and procedure.
    static CRadioData& instance();

    Message message;  // refusals of the setters
    // What an accepted typed entry became when it is not what was typed
    // (rounded to the channel step, held to the range): the windows put it
    // in the status bar. Setters that change nothing of the text leave it.
    Message notice;

    // Raw image access, bounds-checked.
    uint8_t readByte(int offset) const;
    bool writeByte(int offset, uint8_t value);
    std::span<const uint8_t> bytes() const { return image_; }
    std::span<uint8_t> mutableBytes() { return image_; }
    const Image& image() const { return image_; }
    void loadImage(std::span<const uint8_t, kImageSize> image);
    size_t appendImage(std::vector<uint8_t>& buffer) const;
    void copyImageFrom(const CRadioData& other);
    void markSaved() { saved_ = image_; }
    int compareWithSaved() const;
    bool modified() const { return compareWithSaved() != 0; }

    // Identity.
    Identity identity() const;
    int radioType() const { return readField(image_, kRadioTypeField); }
    int bandCode() const { return readField(image_, kBandCodeField); }
    int signalingOption() const { return readField(image_, kSignalingOptionField); }
    bool highPower() const { return readField(image_, kHighPowerField); }
    bool noPasswordFlag(int which) const {
        return readField(image_, which ? kNoOverwritePasswordField : kNoReadPasswordField);
    }
    void setSignalingOption(int option);
    bool setIdentity(const Identity& id, bool useFallback);
    void deriveModelState();
    // Builds a new image for the identity: mode 1 full defaults, mode 0 the
    // cleared channel memory; the companion fillers follow in both modes.
    bool newImage(const Identity& id, int mode, bool useFallback);
    // The same for the image's own identity as it stands, in the model list
    // or not (New and Import keep the identity).
    void renewImage(int mode);
    // The read procedure's load: the received image and the identity the
    // radio reported. Returns kIdOk or kIdEngineering.
    int loadAfterRead(std::span<const uint8_t, kImageSize> received, const Identity& reported);
    bool acceptRadioIdentity(const Identity& id, int mode, int& resultCode) const;

    // Derived model state.
    int channelCapacity() const { return capacity_; }
    const RadioCapabilities& capabilities() const { return capabilitiesFor(radioType()); }
    int zoneCount() const { return zoneCountFor(radioType()); }
    int channelsPerZone() const { return channelsPerZoneFor(radioType()); }
    int bandKind() const { return bandKind_; }
    double bandLow() const { return bandLow_; }
    double bandHigh() const { return bandHigh_; }
    int currentZone = 0;  // zero-based zone of the channel windows
    int currentFiveToneSystem = 0;  // the system the 5-tone system window edits (0..15)

    // Texts for titles, dialogs and printouts.
    std::string modelShortName() const;
    std::string bandName() const;
    std::string typeLabelText() const;
    std::string highPowerText() const;
    std::string suffixText() const;
    std::string bandKindText() const;
    // The model as titles name it: the short name without trailing blanks,
    // the high-power mark and the suffix (LM-4402HV).
    std::string modelTitleName() const;
    int modelEntryIndex() const { return findModel(identity()); }

    // Items by code. `index` selects one of a repeated item (a channel record,
    // a list entry).
    ItemValue getItem(int code, int index = 0) const;
    bool setItem(int code, int value, int index = 0);
    bool setItemText(int code, const std::string& text, int index = 0);
    ChoiceList itemChoices(int code, int index = 0) const;
    // Typing `text` into the item's box: the row's parse, clamp and setter,
    // refusals and side effects included; the text it already shows changes
    // nothing. Windows and the command-line `set`
    // both come here. An empty text enters 0, unless the row reads texts
    // itself (text rows and rows with their own text hook).
    // A number stored otherwise than typed leaves its note in `notice`.
    bool enterItemText(int code, const std::string& text, int index = 0);

    // While the image is being replaced (New, Open, a read, an import),
    // setters accept nothing, so the lost-focus commits of closing windows
    // cannot write into the new image.
    bool refusesEdits() const { return refuseEdits_; }
    void setRefuseEdits(bool refuse) { refuseEdits_ = refuse; }

    // The model constants at 0x1F88..0x1F8F that go with the identity.
    void writeModelConstants();

private:
    void applyDefaults(int mode);
    void noteEnteredNumber(const ItemDef& def, const std::string& text, int index);

    Image image_{};
    Image saved_{};
    int capacity_ = 16;
    int bandKind_ = -1;
    double bandLow_ = 0.0;
    double bandHigh_ = 0.0;
    bool refuseEdits_ = false;

};

}  // namespace dlu
