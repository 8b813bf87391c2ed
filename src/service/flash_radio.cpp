/*
 * Reads what a flash load needs to know about the radio, first through program mode and, if that
 * mode does not answer, through flash mode, filling a FlashRadio. Both paths pass the radio's
 * identity to the radio data in the flash identity mode and keep it only when accepted. The
 * remaining helpers turn catalogue entries into display text, and search a firmware file's
 * identification text for catalogue model codes so that a file naming a model other than the
 * radio's can be flagged.
 */
#include "service/flash_radio.h"

#include <algorithm>

#include "link/link_errors.h"
#include "link/radio_text.h"
#include "service/flash_load.h"

namespace dlu {

namespace {

// Only trailing spaces are dropped and leading ones stay, so "A123  " becomes "A123".
std::string trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

void describeIdentity(const Identity& id, FlashRadio& radio) {
    radio.identity = id;
    radio.model = modelTitleName(id);
    const std::string_view type = typeLabel(idRadioType(id));
    if (!type.empty()) radio.model += " " + std::string(type);
    radio.band = std::string(bandInfo(idBandCode(id)).name);
}

// The identity is the first id.size() bytes of the identify answer. On refusal `code` is
// overwritten with kErrIdentity and `radio` is left as it was.
bool identified(CRadioLink& link, const CRadioData& data, FlashRadio& radio, int& code) {
    IdentAnswer answer{};
    if (!link.identify(answer, &code)) return false;
    Identity id{};
    std::copy_n(answer.begin(), id.size(), id.begin());
    int result = 0;
    if (!data.acceptRadioIdentity(id, kFlashIdentityMode, result)) {
        code = kErrIdentity;
        return false;
    }
    describeIdentity(id, radio);
    return true;
}

}  // namespace

bool identifyFlashRadio(CRadioLink& link, const CRadioData& data, FlashRadio& radio, int& code) {
    radio = {};
    code = 0;
    // Lives until the function returns, so every early return below still passes through its
    // destructor.
    LinkSession session(link);
    if (!link.openPort(&code)) return false;
    // A failure here is not returned; control falls through to the flash-mode attempt below.
    if (link.enterProgramMode(&code)) {
        if (!identified(link, data, radio, code)) return false;
        std::array<uint8_t, 32> serial{};
        if (!link.readSerialBlock(serial, &code)) return false;
        radio.serialNumber = trimmed(splitSerialBlock(serial).serial);
        VersionText version{};
        if (!link.readVersion(version, &code)) return false;
        radio.firmwareVersion = radioText(version);
        return link.end(&code);
    }
    // A radio whose load stopped answers only in flash mode.
    if (!link.enterFlashMode(&code) || !identified(link, data, radio, code)) return false;
    radio.flashModeOnly = true;
    VersionText version{};
    if (!link.readFlashVersion(version, &code)) return false;
    radio.flashVersion = radioText(version);
    return link.end(&code);
}

std::optional<std::string> identificationModelCode(const std::vector<uint8_t>& identification) {
    const std::string text(identification.begin(), identification.end());
    std::optional<std::string> named;
    for (int row = 0; row < modelCount(); ++row) {
        const std::string code(modelEntry(row).modelCode);
        // The `named == code` test skips a code already found, so two catalogue rows with the same
        // code count as one model. For example, text holding "M4402" gives "M4402", and text
        // holding both "M4402" and "M5502" gives nullopt at the second match.
        if (text.find(code) == std::string::npos || named == code) continue;
        if (named) return std::nullopt;  // both models: no say about either
        named = code;
    }
    return named;
}

std::optional<std::string> otherModelInFile(const std::vector<uint8_t>& identification,
                                            const Identity& radio) {
    const std::optional<std::string> named = identificationModelCode(identification);
    // Gives nullopt both when the file names no single model and when it names the radio's own
    // model code.
    if (!named || *named == idModelCode(radio)) return std::nullopt;
    return named;
}

std::string modelCodeName(std::string_view code) {
    return trimmed(modelShortName(code));
}

}  // namespace dlu
