/*
 * Runs one radio procedure through CRadioLink against a fake serial device whose every write is
 * answered by the given responder. The selector picks the start image and the procedure, and it
 * drives ScriptedUi's answers to message boxes and password prompts. After the procedure, checks
 * stop the run if a failed read or any write changed the image's bytes, if Transceiver Information
 * returned neither 1 nor -1 or failed without a message, or if the port was left open.
 */
#include "link_session.h"

#include <algorithm>

#include "fake_serial.h"
#include "fuzz_support.h"
#include "link/radio_passwords.h"
#include "link/radio_transfer.h"
#include "link/transceiver_info.h"

namespace dlu::fuzz {

namespace {

class ScriptedUi : public TransferUi {
  public:
    explicit ScriptedUi(uint8_t selector) : selector_(selector) {}
    void progress(int position, int range, const std::string&) override {
        FUZZ_CHECK(position >= 0 && position <= range);
    }
    int showMessage(const Message& m) override {
        // With bit 2 set, every OK/Cancel or Yes/No question is refused; with it clear, every one
        // is accepted.
        const bool no = selector_ & 0x04;
        switch (m.style & kMsgButtonMask) {
            case kMsgOkCancel:
                return no ? kAnswerCancel : kAnswerOk;
            case kMsgYesNo:
            case kMsgYesNoCancel:
                return no ? kAnswerNo : kAnswerYes;
            case kMsgRetryCancel:
                return kAnswerCancel;  // a retry would wait for the same bytes again
            default:
                return kAnswerOk;
        }
    }
    std::optional<std::string> askPassword(RadioPassword, const std::string& line1,
                                           const std::string& line2) override {
        FUZZ_CHECK(line1.size() <= 32 && line2.size() <= 32);
        // Bit 3 cancels the prompt; otherwise the same fixed password is typed each time.
        if (selector_ & 0x08) return std::nullopt;
        return std::string("123456");
    }

  private:
    uint8_t selector_;
};

}  // namespace

void runLinkSession(uint8_t selector, const Responder& radio) {
    useEnglishTexts();
    // Built once per process and copied for each session, so every run starts from an identical
    // image of either model.
    static const CRadioData models[2] = {defaultImage(kSmallModelRow),
                                         defaultImage(kLargeModelRow)};
    test::FakeSerial device;
    device.responder = radio;
    test::FakeClock clock;
    CRadioLink link(device, clock);
    // Bit 4 picks the large model's image; bits 0 and 1 below pick the procedure.
    CRadioData data = models[(selector >> 4) & 1];
    const CRadioData start = data;
    ScriptedUi ui(selector);

    switch (selector & 0x03) {
        case kRunRead: {
            CRadioTransfer transfer(link, data, ui, kDirectionRead);
            int state = 0, code = 0;
            const int result = transfer.readProcedure(state, code);
            // The image changes only by a read that completed.
            if (result != kProcSuccess) FUZZ_CHECK(std::ranges::equal(data.bytes(), start.bytes()));
            break;
        }
        case kRunWrite: {
            CRadioTransfer transfer(link, data, ui, kDirectionWrite);
            int state = 0;
            transfer.writeProcedure(state);
            // A write sends the image; it never changes it.
            FUZZ_CHECK(std::ranges::equal(data.bytes(), start.bytes()));
            break;
        }
        case kRunInformation: {
            CTransceiverInfo info(link, data);
            int state = 0;
            const int result = info.run(state);
            FUZZ_CHECK(result == 1 || result == -1);
            FUZZ_CHECK(result == 1 || !info.message.empty());
            break;
        }
        case kRunIdentify: {
            LinkSession session(link);
            IdentAnswer answer{};
            if (link.openPort() && link.enterProgramMode() && link.identify(answer)) {
                CRadioPasswords passwords(link, data, ui, answer[6]);
                // The write step is tried only after the read step succeeds.
                if (passwords.readPasswordStep()) passwords.writePasswordStep();
            }
            break;
        }
    }
    // Whatever way the procedure ended, the port is closed.
    FUZZ_CHECK(!device.isOpen());
}

}  // namespace dlu::fuzz
