#pragma once
// The Transceiver Information procedure: model name, band, serial number,
// firmware version and (when the firmware has the command) checksum of the
// connected radio.

#include <string>

#include "link/radio_link.h"
#include "model/message.h"
#include "model/radio_data.h"

namespace dlu {

struct TransceiverInfo {
    std::string modelName;  // texts as the dialog shows them
    std::string frequency;
    std::string serialNumber;
    std::string version;
    std::string checksum;
    bool hasChecksum = false;
};

// Firmware up to 1.05 with ".00" at index 6 has no checksum command.
bool versionHasChecksum(std::span<const uint8_t> version);

class CTransceiverInfo {
  public:
    CTransceiverInfo(CRadioLink& link, const CRadioData& data) : link_(link), data_(data) {}

    Message message;  // the failure's message

    // States 0 to 5; 1 on success, -1 on failure (message composed). The
    // link is ended and the port closed either way.
    int run(int& state);
    const TransceiverInfo& info() const { return info_; }

  private:
    int fail(int code, int& state, int backTo);

    CRadioLink& link_;
    const CRadioData& data_;
    TransceiverInfo info_;
};

}  // namespace dlu
