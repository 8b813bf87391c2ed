#pragma once
// What the flash loaders know of the radio and of the file before anything
// is sent: the radio's identity, firmware version and serial number, read in
// a short identification step, and the check of a firmware file's
// identification against the radio's model.

#include <optional>
#include <string>
#include <vector>

#include "link/radio_link.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"

namespace dlu {

struct FlashRadio {
    Identity identity{};
    std::string model;            // "LM-4402H (M)"
    std::string band;             // "136-174 MHz"
    std::string firmwareVersion;  // "V2.08.05"; empty when the radio did not tell it
    std::string serialNumber;     // empty when the radio did not tell it
    std::string flashVersion;     // the boot block's version, read in flash mode
    // Program mode did not answer (a radio left in flash mode by a load
    // that stopped): only the identity and the flash version were read.
    bool flashModeOnly = false;
};

// The identification step: program mode (identity, serial block, firmware
// version), or, when the radio does not answer there, flash mode (identity
// and flash version). The identity must be one the loaders take (mode 3).
// The link is ended and the port closed either way; on failure `code` holds
// the link error code (kErrIdentity for a refused identity).
bool identifyFlashRadio(CRadioLink& link, const CRadioData& data, FlashRadio& radio, int& code);

// The model code of the catalogue ("M4402", "M5502") that a firmware file's
// identification names, when it names exactly one: the identification's
// bytes are read as text and searched for each code. nullopt when it names
// none (or both, which says nothing about the radio).
std::optional<std::string> identificationModelCode(const std::vector<uint8_t>& identification);

// The file's identification names another model than the radio's: the
// model code it names, else nullopt. A file that names none is left to the
// technician's confirmation.
std::optional<std::string> otherModelInFile(const std::vector<uint8_t>& identification,
                                            const Identity& radio);

// The short name of a model code ("LM-4402" for "M4402") for messages.
std::string modelCodeName(std::string_view code);

}  // namespace dlu
