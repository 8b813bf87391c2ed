/*
 * CRadioData keeps the radio's memory as one fixed-size byte image, reached through a single
 * shared instance, and derives from its identity bytes the channel capacity and the band's kind
 * and edges. deriveModelState has to run again after the identity or the whole image changes,
 * which is why loadImage, setIdentity and applyDefaults end with it. Items are looked up by code
 * as ItemDef entries, whose own get and set hooks take precedence over the plain accessors. Data
 * read from a radio come in through loadAfterRead, and acceptRadioIdentity decides whether a radio
 * may be served at all.
 */
#include "model/radio_data.h"

#include <algorithm>
#include <cstring>

#include "model/defaults.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

CRadioData::CRadioData() { deriveModelState(); }

// A function-local static: the one shared object is built on the first call and lives to program
// exit.
CRadioData& CRadioData::instance() {
    static CRadioData data;
    return data;
}

// An offset outside the image reads as 0 instead of failing, so readByte(-1) and
// readByte(kImageSize) both return 0.
uint8_t CRadioData::readByte(int offset) const {
    return offset >= 0 && offset < kImageSize ? image_[offset] : 0;
}

// Out-of-range offsets change nothing and return false, which setters such as setRecoveryNumber
// pass on as their own result.
bool CRadioData::writeByte(int offset, uint8_t value) {
    if (offset < 0 || offset >= kImageSize) return false;
    image_[offset] = value;
    return true;
}

void CRadioData::loadImage(std::span<const uint8_t, kImageSize> image) {
    std::copy(image.begin(), image.end(), image_.begin());
    deriveModelState();
}

// Returns the buffer's total size afterwards, not the bytes added: a buffer holding 100 bytes
// grows to 100 + kImageSize.
size_t CRadioData::appendImage(std::vector<uint8_t>& buffer) const {
    buffer.insert(buffer.end(), image_.begin(), image_.end());
    return buffer.size();
}

void CRadioData::copyImageFrom(const CRadioData& other) { image_ = other.image_; }

// Works like memcmp: the first differing byte decides the sign, and 0 means the image equals
// saved_.
int CRadioData::compareWithSaved() const {
    for (int i = 0; i < kImageSize; ++i)
        if (image_[i] != saved_[i]) return image_[i] < saved_[i] ? -1 : 1;
    return 0;
}

Identity CRadioData::identity() const {
    Identity id;
    std::copy_n(image_.begin() + kIdentityOffset, 8, id.begin());
    return id;
}

void CRadioData::setSignalingOption(int option) {
    writeField(image_, kSignalingOptionField, option);
}

// An identity missing from the model table is refused unless useFallback is set, in which case
// kFallbackIdentity is written instead; only the eight identity bytes change.
bool CRadioData::setIdentity(const Identity& id, bool useFallback) {
    const Identity* chosen = &id;
    if (findModel(id) < 0) {
        if (!useFallback) return false;
        chosen = &kFallbackIdentity;
    }
    std::copy(chosen->begin(), chosen->end(), image_.begin() + kIdentityOffset);
    deriveModelState();
    return true;
}

void CRadioData::deriveModelState() {
    capacity_ = channelCapacityFor(radioType());
    BandInfo band = bandInfo(bandCode());
    bandKind_ = band.kind;
    bandLow_ = band.low;
    bandHigh_ = band.high;
}

// Fills the eight bytes at 0x1F88 according to power and band: a high-power radio gets 16, 16 and
// a last byte of 85 or 128 depending on whether its band code is nonzero, any other gets 26, 26
// and 133.
void CRadioData::writeModelConstants() {
    const bool high = highPower();
    const uint8_t constants[8] = {
        0xFF,
        static_cast<uint8_t>(high ? 16 : 26),
        static_cast<uint8_t>(high ? 16 : 26),
        87,
        82,
        0xC5,
        0xFF,
        static_cast<uint8_t>(!high ? 133 : (bandCode() != 0 ? 85 : 128)),
    };
    std::copy_n(constants, 8, image_.begin() + 0x1F88);
}

// setIdentity runs first, so a refused identity returns false before any defaults touch the image.
bool CRadioData::newImage(const Identity& id, int mode, bool useFallback) {
    if (!setIdentity(id, useFallback)) return false;
    applyDefaults(mode);
    return true;
}

void CRadioData::renewImage(int mode) {
    deriveModelState();
    applyDefaults(mode);
}

// Mode 1 takes the core defaults and any other mode a cleared image; companion fillers follow
// either way, and the model state is derived again from the bytes the defaults leave.
void CRadioData::applyDefaults(int mode) {
    if (mode == 1)
        applyCoreDefaults(*this);
    else
        applyClearedImage(*this);
    applyCompanionFillers(*this);
    deriveModelState();
}

// The reported identity is laid over the received bytes, yet those bytes are kept only for a known
// model. A test radio (E4076) gets a fresh default image, and any other identity starting with 'E'
// is turned into its 'M' form, given defaults and reported as kIdEngineering.
int CRadioData::loadAfterRead(std::span<const uint8_t, kImageSize> received, const Identity& reported) {
    Image buffer;
    std::copy(received.begin(), received.end(), buffer.begin());
    std::copy(reported.begin(), reported.end(), buffer.begin() + kIdentityOffset);
    Identity id = reported;
    if (idModelCode(id) == "E4076") {
        newImage(id, 1, true);
        return kIdOk;
    }
    if (id[0] == 'E') {
        id[0] = 'M';
        newImage(id, 1, true);
        return kIdEngineering;
    }
    if (findModel(id) >= 0) {
        image_ = buffer;
        deriveModelState();
        return kIdOk;
    }
    // Unknown identity: the received data are dropped, and the current image takes the fallback
    // identity and the core defaults.
    std::copy(kFallbackIdentity.begin(), kFallbackIdentity.end(), image_.begin() + kIdentityOffset);
    deriveModelState();
    applyCoreDefaults(*this);
    deriveModelState();
    return kIdOk;
}

bool CRadioData::acceptRadioIdentity(const Identity& id, int mode, int& resultCode) const {
    resultCode = kIdOk;
    const std::string_view code = idModelCode(id);
    const bool testRadio = code == "E4076";
    bool match = testRadio;
    // A table row matches exactly, or, for an 'E' identity, on the model code after its first
    // character plus radio type and band code; power and suffix are not compared in that second
    // case.
    for (int i = 0; i < modelCount() && !match; ++i) {
        const ModelEntry& e = modelEntry(i);
        if (code == e.modelCode && idRadioType(id) == e.radioType && idBandCode(id) == e.bandCode &&
            idHighPower(id) == e.highPower && id[7] == e.suffix)
            match = true;
        else if (id[0] == 'E' && code.substr(1) == e.modelCode.substr(1) && idRadioType(id) == e.radioType &&
                 idBandCode(id) == e.bandCode)
            match = true;
    }
    if (!match) {
        resultCode = kIdNotSupported;
        return false;
    }
    // Mode 0 accepts every match except the test radio, and modes other than 0 and 1 accept any
    // match.
    if (mode == 0) {
        if (testRadio) {
            resultCode = kIdTestRadio;
            return false;
        }
        return true;
    }
    if (mode != 1) return true;

    Identity radio = id;
    // An 'E' identity is compared in its 'M' form, so it counts as the model it stands for.
    if (radio[0] == 'E') radio[0] = 'M';
    if (testRadio) return true;
    if (!servesRadioType(radioType(), idRadioType(radio))) {
        resultCode = kIdNotSupported;
        return false;
    }
    // Another model or another frequency band is never written over: the
    // radio would take frequencies and a band table it cannot work with.
    const Identity own = identity();
    if (!std::equal(radio.begin(), radio.begin() + 5, own.begin()) ||
        idBandCode(radio) != bandCode()) {
        resultCode = kIdNotSupported;
        return false;
    }
    // A private object examines the radio's identity, so nothing of this
    // program's own state moves.
    CRadioData other;
    if (!other.setIdentity(radio, false)) {
        resultCode = kIdOtherModel;
        return false;
    }
    // Stricter than the check above: power and the suffix byte must also agree, and a radio that
    // passed there but fails here is reported as kIdOtherModel.
    const Identity mine = identity();
    if (!std::equal(radio.begin(), radio.begin() + 5, mine.begin()) || other.radioType() != radioType() ||
        other.bandCode() != bandCode() || other.highPower() != highPower() || radio[7] != mine[7]) {
        resultCode = kIdOtherModel;
        return false;
    }
    return true;
}

std::string CRadioData::modelShortName() const {
    return std::string(dlu::modelShortName(idModelCode(identity())));
}

std::string CRadioData::modelTitleName() const {
    return dlu::modelTitleName(identity());
}

std::string CRadioData::bandName() const { return std::string(bandInfo(bandCode()).name); }

std::string CRadioData::typeLabelText() const { return std::string(typeLabel(radioType())); }

// Empty when the identity has no row in the model table, so only a listed high-power model shows
// "H".
std::string CRadioData::highPowerText() const {
    int row = modelEntryIndex();
    return row >= 0 && modelEntry(row).highPower ? "H" : "";
}

std::string CRadioData::suffixText() const {
    int row = modelEntryIndex();
    if (row < 0) return "";
    uint8_t s = modelEntry(row).suffix;
    // Only the suffixes 'V' and 'U' are shown; any other byte shows nothing.
    return s == 'V' || s == 'U' ? std::string(1, static_cast<char>(s)) : "";
}

std::string CRadioData::bandKindText() const {
    switch (bandKind_) {
        case 0: return tx(10001020);
        case 1: return tx(10001021);
        // Band kinds 0 and 1 come from the language file, while any other value shows the literal
        // English word.
        default: return "Unknown";
    }
}

ItemValue CRadioData::getItem(int code, int index) const {
    const ItemDef* def = findItem(code);
    if (!def) return {};
    return def->get ? def->get(*def, *this, index) : plainGet(*def, *this, index);
}

bool CRadioData::setItem(int code, int value, int index) {
    const ItemDef* def = findItem(code);
    // While refuseEdits_ is set, every write through the item interface fails.
    if (!def || refuseEdits_) return false;
    return def->set ? def->set(*def, *this, index, value) : plainSet(*def, *this, index, value);
}

bool CRadioData::setItemText(int code, const std::string& text, int index) {
    const ItemDef* def = findItem(code);
    if (!def || refuseEdits_) return false;
    return def->setText ? def->setText(*def, *this, index, text) : plainSetText(*def, *this, index, text);
}

bool CRadioData::enterItemText(int code, const std::string& text, int index) {
    // Cleared first, so a note left by an earlier entry is never shown for this one.
    notice.clear();
    const ItemDef* def = findItem(code);
    if (!def || refuseEdits_) return false;
    // The text the item already shows is no edit: leaving a box untouched
    // rewrites nothing, even where the stored form is one of several that
    // show alike (a volume of 255 shows as 32 does).
    if (const ItemValue now = getItem(code, index); now.ok && now.text == text) return true;
    // An emptied box on a number or choice item without a text hook stores 0.
    if (text.empty() && def->show != Show::Chars && !def->setText) return setItem(code, 0, index);
    if (!setItemText(code, text, index)) return false;
    noteEnteredNumber(*def, text, index);
    return true;
}

// A number typed into a number item that was stored as another number: held
// to the range, or moved onto the item's step (a time-out timer of 9999 s is
// stored as 1200 s).
void CRadioData::noteEnteredNumber(const ItemDef& def, const std::string& text, int index) {
    // A note the setter already raised takes precedence.
    if (def.show != Show::Number || !notice.empty()) return;
    const size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return;
    const std::string typed = text.substr(a, text.find_last_not_of(" \t") - a + 1);
    // At most nine digits, so stoi cannot overflow; signs, decimals and other text get no note.
    if (typed.size() > 9 || typed.find_first_not_of("0123456789") != std::string::npos) return;
    const int value = std::stoi(typed);
    const ItemValue now = getItem(def.code, index);
    if (!now.ok || now.value == value) return;
    uint32_t why = kOwnNoteNotTaken;
    std::string rule;
    // For example, 9999 typed into an item whose highest() is 1200 gives kOwnNoteAboveRange with x
    // "9999", y the stored text and z "1200".
    if (value > def.highest()) {
        why = kOwnNoteAboveRange;
        rule = std::to_string(def.highest());
    } else if (value < def.lowest()) {
        why = kOwnNoteBelowRange;
        rule = std::to_string(def.lowest());
    } else if (def.scale > 1 && (value - def.bias) % def.scale != 0) {
        why = kOwnNoteOffStep;
        rule = std::to_string(def.scale);
    }
    notice.set(why, 0, kMsgOk | kMsgIconInfo);
    notice.x = typed;
    notice.y = now.text;
    notice.z = rule;
}

ChoiceList CRadioData::itemChoices(int code, int index) const {
    const ItemDef* def = findItem(code);
    // An unknown code yields an empty list.
    return def ? plainChoices(*def, *this, index) : ChoiceList{};
}

}  // namespace dlu
