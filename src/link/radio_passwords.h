#pragma once
// The radio's passwords during a transfer: the read-password step of the
// read, the write-password step of the write with its warning and the
// password recovery, and the prompt that lets the radio judge a typed
// password.

#include <cstdint>
#include <string>

#include "link/radio_link.h"
#include "link/transfer_ui.h"
#include "model/message.h"
#include "model/radio_data.h"

namespace dlu {

// Image items of the passwords and the recovery number.
enum PasswordItem : int {
    kItemReadPassword = 4864,
    kItemOverwritePassword = 4865,
    kItemRecoveryNumber = 5120,
};

// Set by a successful password recovery: the write that ran it must end
// without sending the image. Cleared by every new transfer object.
bool recoveryStopFlag();
void setRecoveryStopFlag(bool on);

class CRadioPasswords {
  public:
    static constexpr int kRefusalLimit = 3;
    static constexpr int kRecoveryReadAttempts = 3;
    static constexpr uint16_t kMessageLine1 = 0x1D40;
    static constexpr uint16_t kMessageLine2 = 0x1D60;
    static constexpr uint16_t kRadioRecoveryNumber = 0x1FA0;
    static constexpr uint16_t kRadioReadPassword = 0x1320;
    static constexpr uint16_t kRadioOverwritePassword = 0x1338;
    static constexpr uint16_t kRadioPasswordFlags = kNoReadPasswordField.offset;

    // `radioFlags` is byte 6 of the radio's identification answer: bit 4 set
    // means no read password, bit 5 no overwrite password.
    CRadioPasswords(CRadioLink& link, CRadioData& data, TransferUi& ui, uint8_t radioFlags);

    // Both steps end the link themselves when they fail.
    bool readPasswordStep();
    // True also after the recovery cleared the radio's passwords; then
    // resetRan() is set and the write must not send the image.
    bool writePasswordStep();
    bool prompt(RadioPassword kind, const std::string& line1, const std::string& line2);

    bool resetRan() const { return resetRan_; }
    // The embedded message read by the read-password step.
    const std::string& line1() const { return line1_; }
    const std::string& line2() const { return line2_; }

  private:
    bool recovery();
    std::string readMemoryText(uint16_t address, uint8_t length);
    void show(uint32_t textId, uint32_t captionId, unsigned style);
    void endLink();

    CRadioLink& link_;
    CRadioData& data_;
    TransferUi& ui_;
    uint8_t radioFlags_;
    bool resetRan_ = false;
    bool refusedThrice_ = false;  // the prompt ended at the refusal limit
    std::string line1_, line2_;
};

}  // namespace dlu
