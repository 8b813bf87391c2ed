#pragma once
// The three flash loaders over the link: Load Firmware (boot block and
// function image, the radio's restart, then the ROM correction block), Load
// ROM Data and Load Voice, and the voice query the Load Voice command makes
// before its dialog opens.
//
// CFlashLoad is a resumable procedure: advance() does one step (one command
// or one flash record) at a time. A link failure stops it at the failed step
// with state `failed`; the window asks Retry or Cancel and calls retry()
// (the step runs again, a record list resumes at the record that failed) or
// cancel(). Whatever way it ends, the end command is sent and the port
// closed; only a load whose every record was acknowledged ends `done`.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/radio_link.h"
#include "model/message.h"
#include "model/radio_data.h"
#include "service/flash_plan.h"

namespace dlu {

enum class FlashKind { firmware, romData, voice };

enum class FlashState {
    running,    // advance() again
    failed,     // a link failure: retry() or cancel()
    refused,    // the radio's identity was not accepted
    done,       // every record acknowledged
    cancelled,  // stopped before the end: the load must be repeated
};

// The identity check of the flash loaders (acceptRadioIdentity's mode).
constexpr int kFlashIdentityMode = 3;

class CFlashLoad {
  public:
    static CFlashLoad firmware(CRadioLink& link, const CRadioData& data, const FirmwareFile& file);
    static CFlashLoad romData(CRadioLink& link, const CRadioData& data, FlashRecordList records);
    static CFlashLoad voice(CRadioLink& link, const CRadioData& data, FlashRecordList records);

    CFlashLoad(CFlashLoad&&) = default;
    ~CFlashLoad();

    FlashState advance();
    // Runs to the end, asking `retry` after each failure (true: Retry).
    template <class Decide>
    FlashState run(Decide retry) {
        for (;;) {
            const FlashState s = advance();
            if (s == FlashState::running) continue;
            if (s != FlashState::failed) return s;
            if (retry(*this))
                this->retry();
            else
                cancel();
        }
    }
    void retry();
    void cancel();
    // Safe from another thread: the load stops before its next step, as cancel().
    void requestCancel() { cancelRequest_->store(true); }

    FlashState state() const { return state_; }
    FlashKind kind() const { return kind_; }
    int code() const { return code_; }  // the link error code of the last failure
    // Flash records sent and acknowledged, of recordCount().
    int recordsDone() const { return recordsDone_; }
    int recordCount() const { return recordCount_; }
    // Data bytes of the records sent, of byteCount().
    size_t bytesDone() const { return bytesDone_; }
    size_t byteCount() const { return byteCount_; }
    // Where the load stands, for the window: the phase (1 or 2 of 2 for
    // firmware, 1 of 1 for ROM and voice data), the list being sent, and
    // that list's records and bytes.
    struct Position {
        int phase = 1, phases = 1;
        int list = 0;  // firmware: 0 boot block, 1 function image, 2 ROM correction block
        int record = 0, records = 0;  // of the current list, sent and in all
        size_t bytes = 0, listBytes = 0;
    };
    Position position() const;
    // Something was sent that changes the radio's flash (begin writing or a
    // record): a stop now leaves the radio needing a new load.
    bool touched() const { return touched_; }
    // The radio's flash version (answer to 0x90), the last one read.
    const VersionText& flashVersion() const { return version_; }
    // The message for the state: Retry/Cancel after a failure, the refusal,
    // the completion, or the notice that the load must be repeated.
    Message message() const;

  private:
    enum class Op { open, enter, identify, version, command, pause, records, restart, romPrepare,
                    regionCheck, end };
    struct Step {
        Op op;
        uint8_t byte = 0;          // command byte; record frame command for `records`
        uint32_t ms = 0;           // pause (after the command, or before each record)
        size_t reply = 0;          // reply bytes of a command, the first ACK
        int list = 0;              // records: index into lists_
        uint32_t offset = 0;       // records: added to each record's address
        uint32_t msAfter = 0;      // records: pause after each frame
        bool newRadioOnly = false;  // only for a radio that restarts after 0x09
        FlashRegion region{};
    };

    CFlashLoad(CRadioLink& link, const CRadioData& data, FlashKind kind);
    bool runStep(const Step& step);
    FlashState finish(FlashState end);

    CRadioLink* link_;
    const CRadioData* data_;
    FlashKind kind_;
    std::vector<FlashRecordList> lists_;
    std::vector<Step> steps_;
    size_t step_ = 0;
    size_t record_ = 0;  // within the current records step
    FlashState state_ = FlashState::running;
    int code_ = 0;
    int recordsDone_ = 0;
    int recordCount_ = 0;
    size_t bytesDone_ = 0;
    size_t byteCount_ = 0;
    bool touched_ = false;
    void countRecords();
    bool newRadio_ = false;
    VersionText version_{};
    std::unique_ptr<std::atomic<bool>> cancelRequest_ = std::make_unique<std::atomic<bool>>(false);
};

// "4 records, 20 bytes" ("1 record, 4 bytes"), in the language's words.
std::string recordsAndBytesText(size_t records, size_t bytes);

// ---------------------------------------------------------------- voice

struct VoiceLanguage {
    uint32_t textId;
    const char* fileName;
};
// The list entries in order; a file name comes from this table by the
// entry's index, never from a translated text.
extern const std::array<VoiceLanguage, 8> kVoiceLanguages;
// Entries offered: the first two for a radio of type code 7, else all eight.
int voiceLanguageCount(int typeCode);
// The list index to select for the radio's current entry number (1-based):
// entry - 1 within 1..count, otherwise -1 (nothing selected).
int voiceSelection(int radioEntry, int count);

// Looks for the voice file of entry `index` in each folder in turn; nullopt
// when none holds it.
std::optional<std::filesystem::path> findVoiceFile(int index,
                                                   const std::vector<std::filesystem::path>& folders);
// "English.hex was not found in: a, b" for the CLI and the dialog.
std::string voiceFileMissingText(int index, const std::vector<std::filesystem::path>& folders);

// What the Load Voice command learns before its dialog opens.
struct VoiceRadio {
    Identity identity{};  // its type code decides how many languages are offered
    VersionText flashVersion{};
    int entry = 0;  // the radio's current language entry number (1-based)
};
// Opens the port, enters flash mode, checks the identity (mode 3), reads the
// flash version and the current language, ends the link and closes the port.
// On failure `code` holds the link error code (kErrIdentity for a refused
// identity).
bool queryVoiceRadio(CRadioLink& link, const CRadioData& data, VoiceRadio& radio, int& code);

}  // namespace dlu
