#pragma once
// CRadioTransfer: the read and write procedures of the Read/Write dialog.
//
// Both are resumable state machines. advance() runs one step (one state, or
// one memory block of the transfer) and returns kProcRunning until the
// procedure ends; readProcedure() and writeProcedure() run the whole
// procedure in one call. Read states 0 -> 1 -> 3 -> 6 -> 4 -> 5, write
// states 0 -> 1 -> 3 -> 2 -> 6 -> 4 -> 7.
//
// Whatever way a procedure ends, the link is ended and the port closed, and
// the document's image is changed only by a read that completed.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/radio_link.h"
#include "link/radio_text.h"
#include "link/transfer_ui.h"
#include "model/message.h"
#include "model/radio_data.h"

namespace dlu {

// Bytes the radio sends per read request and takes per write frame.
constexpr int kReadBlock = 64;
constexpr int kWriteBlock = 16;
// How often a read asks again for a block whose reply did not come.
constexpr int kLostReplyRetries = 2;

enum TransferDirection : int { kDirectionRead = 0, kDirectionWrite = 1 };

// Results of a procedure.
enum ProcedureResult : int {
    kProcRefused = 0,  // the image failed the pre-write validation (message in the holder)
    kProcSuccess = 1,
    kProcFailed = -1,   // message composed in the holder
    kProcStopped = -2,  // the user stopped it, or a step showed its own message
    kProcRunning = 100  // advance(): more steps to come
};

// Engine codes passed between the steps and turned into messages.
enum TransferCode : int {
    kCodeIdentity = 259,
    kCodeNoVersion = 260,
    kCodeTransfer = 261,
    kCodeReservedIdentity = 263,
    kCodeEngineering = 264,
    kCodeFirmwareTooOld = 266,
    kCodeDifferentRadio = 267,
    kCodeFeatureWarning = 269,
    kCodeNothingToSend = 270,
    kCodeOtherModel = 271,  // the radio is of another model or band: never written
};

// Features of the image that the radio's firmware may not have.
struct WarningFlags {
    bool a = false;                        // external speaker as status indicator
    bool b = false;                        // public address as status indicator
    bool c = false;                        // status memory on an extended function port
    bool d = false;                        // Sendral status hold
    bool e = false, f = false, g = false;  // 5-tone LED, alert tone, monitor
    bool any() const { return a || b || c || d || e || f || g; }
};

// Reads an image item's value: (item code, index).
using ItemReader = std::function<int(int code, int index)>;

// The firmware checks of a write to a radio whose version is below 2.08.
// Returns kCodeFirmwareTooOld when the image must not go to this radio at
// all, else 0 with the features that will not work in `flags`. A version
// that could not be read (nullopt) may be any: every feature is flagged as
// for the oldest firmware, and nothing is refused outright.
int versionWarnings(std::optional<double> version, int signalingKind, const ItemReader& item,
                    WarningFlags& flags);

// The refusal of a write of `image` into a radio of another model or band
// (`radio` its identity), naming both; empty when model and band agree or
// the radio is not in the model list.
Message otherModelMessage(const CRadioData& image, const Identity& radio);

// The message of code 269 for the flags.
Message featureWarningMessage(const WarningFlags& flags);
// The warning before a write to a radio whose version text (`versionText`)
// holds no version number, with the features that need a newer firmware.
Message unknownVersionMessage(const std::string& versionText, const WarningFlags& flags);

// A run of image addresses, first to last.
struct AddressRange {
    int from, to;
    bool operator==(const AddressRange&) const = default;
};
// Blocks of `blockSize` bytes at the given ascending addresses, joined
// where they meet.
std::vector<AddressRange> joinBlocks(const std::vector<int>& addresses, int blockSize);
// "0x0400-0x047F, 0x1000-0x103F, 0x1D01" (a range of one address is that address).
std::string rangeText(const std::vector<AddressRange>& ranges);
// The warning after a read in which the radio answered the blocks at
// `addresses` without data; empty when there were none.
Message emptyBlocksMessage(const std::vector<int>& addresses);

// Keeps a copy of every image read from a radio. The application's
// implementation writes a data file into the backups folder.
class ReadBackup {
  public:
    virtual ~ReadBackup() = default;
    virtual void keep(std::span<const uint8_t, kImageSize> image) = 0;
};

class CRadioTransfer {
  public:
    static constexpr int kSize = kImageSize;
    struct SkipRegion {
        int from, to;
    };
    // Image offsets the image write never sends.
    static constexpr std::array<SkipRegion, 4> kSkipRegions = {
        {{0x0000, 0x002F}, {0x1D80, 0x1DCF}, {0x1E00, 0x1F1F}, {0x1F90, 0x1FAF}}};

    CRadioTransfer(CRadioLink& link, CRadioData& data, TransferUi& ui, int direction);
    CRadioTransfer(const CRadioTransfer&) = delete;
    CRadioTransfer& operator=(const CRadioTransfer&) = delete;

    Message message;  // the composed message of a failed or refused procedure

    // --- running
    // Whole procedures. `state` goes in (0 to start) and comes back with
    // the state a further call would resume at.
    int readProcedure(int& state, int& code);
    int writeProcedure(int& state);
    // Step by step: begin(0), then advance() until it returns something
    // other than kProcRunning. Each call does one state or one block, so a
    // window can run it from its event loop between repaints.
    void begin(int state = 0);
    int advance();
    bool finished() const { return finished_; }
    int result() const { return result_; }
    int state() const { return state_; }
    int code() const { return code_; }
    // Stops a running transfer before its next step or block; safe to call
    // from another thread. The procedure then ends the link, closes the
    // port and ends with kProcStopped; a read leaves the image untouched.
    void requestCancel() { cancel_.store(true); }
    bool cancelled() const { return cancelled_; }

    // --- the procedures' parts
    bool validateImage();
    int validationCode() const { return validationCode_; }
    bool acceptReadImage(int& code);
    void prepareWriteData();
    void progressStart();
    void progressUpdate(int bytesDone);
    std::string blockText(int bytesDone) const;
    int blockCount() const { return blockCount_; }
    void composeMessage(int code);
    bool checkIdentity(const IdentAnswer& answer, int mode, int& code);
    static void adjustWriteBlock(int& start, int& end);
    bool versionAtLeast(double threshold, int& code);
    // The success message of the dialog: 10008011 (or 10008081 after an
    // "E" identity) for a read, 10008012 for a write.
    Message completionMessage() const;
    // A write the user stopped: where it stopped (the block the progress
    // showed last, of the 512) and that the radio must be written again.
    Message stoppedWriteMessage() const;
    // Write blocks done, counted as the progress counts them (the skipped
    // regions included); 0 before the first frame was sent.
    int writeBlocksDone() const { return blocksStarted_ ? address_ / kWriteBlock : 0; }
    // After a read: the blocks the radio answered without data, even when
    // asked twice (taken as 0xFF), and the warning that names them (empty
    // when every block came with data).
    const std::vector<int>& emptyBlocks() const { return emptyBlocks_; }
    Message emptyBlocksWarning() const { return emptyBlocksMessage(emptyBlocks_); }

    const WarningFlags& warnings() const { return warnings_; }
    bool stoppedAfterReset() const { return stoppedAfterReset_; }
    const Identity& identity() const { return identity_; }
    // The radio's serial block, read after its identity was accepted; empty
    // texts when the radio did not give it (the transfer goes on without).
    const SerialBlock& radioSerial() const { return serial_; }
    const std::vector<uint8_t>& buffer() const { return buffer_; }
    int direction() const { return direction_; }
    void setBackup(ReadBackup* backup) { backup_ = backup; }
    // The embedded message lines read before the read password.
    const std::string& messageLine1() const { return line1_; }
    const std::string& messageLine2() const { return line2_; }

  private:
    int stepRead();
    // One image block, asked for again when its reply is lost or empty.
    bool readBlockAsking(uint16_t address, std::span<uint8_t, kReadBlock> block, bool& noData);
    int stepWrite();
    int fail(int code, int backToState);
    int finish(int result);
    // The firmware version: false when the radio did not answer; `version`
    // is nullopt when the text holds no number.
    bool readVersionNumber(std::optional<double>& version, int& code);
    int versionChecks();
    bool userCancelled();
    int show(int code);
    void readRadioSerial();

    CRadioLink& link_;
    CRadioData& data_;
    TransferUi& ui_;
    ReadBackup* backup_ = nullptr;
    int direction_;
    int size_ = kSize;
    int blockCount_;
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t> sendCopy_;
    std::vector<int> emptyBlocks_;
    std::string versionText_;
    Identity identity_{};
    SerialBlock serial_;
    WarningFlags warnings_;
    bool stoppedAfterReset_ = false;
    int state_ = 0;
    int code_ = 0;
    int result_ = kProcRunning;
    int validationCode_ = 0;
    int address_ = 0;
    bool blocksStarted_ = false;
    bool finished_ = false;
    bool cancelled_ = false;
    std::atomic<bool> cancel_{false};
    std::string line1_, line2_;
};

}  // namespace dlu
