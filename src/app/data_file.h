#pragma once
// Data files (".dat") and the file-information object of the main frame.
//
// A data file is a 64-byte header and a scrambled body of 8193 bytes: image
// bytes 0..49, the key byte, image bytes 50..8191, every image byte XORed
// with the key byte. Tuning data files (".tun") share the header (with the
// identifier "DLU310RTUNE") and the body scheme with 272 data bytes.
//
// Header:
//   0..10   identifier, "DLU310R" + 4 x 0xFF, or "DLU310RTUNE"
//   11..15  "V1.31"
//   16..25  model name without blanks and hyphens ("LM4402HV"), 0xFF filled
//   26      0xFF
//   27..32  data file password, scrambled, 0xFF x 6 when none
//   33..63  0xFF

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/message.h"
#include "model/radio_data.h"
#include "system/file_lock.h"
#include "system/file_system.h"

namespace dlu {

constexpr int kFileHeaderSize = 64;
constexpr int kFileIdSize = 11;
constexpr int kFileModelNameOffset = 16;
constexpr int kFileModelNameSize = 10;
constexpr int kFilePasswordOffset = 27;
constexpr int kFilePasswordSize = 6;
constexpr int kBodyKeyOffset = 50;  // the key byte sits between data bytes 49 and 50
constexpr int kDataFileSize = kFileHeaderSize + kImageSize + 1;  // 8257
constexpr int kTuningDataSize = 272;
constexpr int kTuningFileSize = kFileHeaderSize + kTuningDataSize + 1;  // 337
// After the body, a tuning data file keeps the radio's 32-byte serial block
// (scrambled with the key byte), so that it says which radio it came from.
// Readers of the bare 337 bytes ignore it; a file without it has no serial.
constexpr int kTuningSerialSize = 32;
constexpr int kMinFreeSpaceKb = 8;

inline constexpr std::string_view kDataFileId = "DLU310R";  // padded with 0xFF
inline constexpr std::string_view kTuningFileId = "DLU310RTUNE";
inline constexpr std::string_view kFileVersion = "V1.31";

// File message codes left with the message.
enum FileCode : int {
    kFileOk = 0,
    kFileSystemError = 1,  // the system's error text is in the message
    kFileInUse = 2,        // another instance of the program is editing the file
    kFileDiskFull = 112,
    kFileUnreadable = 114,
    kFileForeign = 115,
    kFileRadioType3 = 116,
};

using FileHeader = std::array<uint8_t, kFileHeaderSize>;

// The model name of the header: short name, "H", "V"/"U", without blanks
// and hyphens.
std::string headerModelName(const CRadioData& data);

// A complete header for `identifier` (at most eleven characters, 0xFF
// padded) with the data file password `digits` (empty for none).
FileHeader makeFileHeader(std::string_view identifier, const CRadioData& data,
                          std::string_view passwordDigits = {});

// True when the first eleven bytes are `identifier` padded with 0xFF.
bool headerHasIdentifier(std::span<const uint8_t> header, std::string_view identifier);

// The identifier of a foreign file as text: the first eleven bytes up to the
// first 0xFF, with anything unprintable shown as '?'.
std::string headerIdentifierText(std::span<const uint8_t> header);

// The maker's other programming products by their file identifiers; an
// identifier not in the table comes back unchanged.
std::string translateCreatorCode(const std::string& identifier);

// Data file password field. Digits go through a fixed substitution alphabet
// and a fixed mask; 0xFF places stay 0xFF. Anything but up to six digits is
// refused (nullopt).
std::optional<std::array<uint8_t, kFilePasswordSize>> scrambleFilePassword(std::string_view digits);
// The digits of a field, 0xFF places removed; nullopt for a byte that no
// digit scrambles to.
std::optional<std::string> unscrambleFilePassword(std::span<const uint8_t> field);
// True when any byte of the password field is set.
bool headerHasPassword(std::span<const uint8_t> header);

// The key byte for a local time: minute + second + 1 (1..119).
uint8_t keyByteForTime(int minute, int second);
uint8_t keyByteNow();

// The whole file: header, then data with the key byte after data byte 49,
// every data byte XORed with the key.
std::vector<uint8_t> packFile(const FileHeader& header, std::span<const uint8_t> data, uint8_t key);
// The data of a body (data size + 1 bytes, key at offset 50); `out` must
// hold body.size() - 1 bytes.
void unpackBody(std::span<const uint8_t> body, std::span<uint8_t> out);

// The data file password prompt (the security lock's dialog in its data
// file mode, or the command line's terminal prompt). It compares the entry
// with `expected` itself and allows its own number of tries.
class DataFilePasswordPrompt {
  public:
    enum Result { kAccepted, kRefused, kCancelled };
    virtual ~DataFilePasswordPrompt() = default;
    // `fileName`: the file being opened, named in the prompt.
    virtual Result askDataFilePassword(const std::string& expected,
                                       const std::string& fileName) = 0;
};

// The Open dialog's preview: the two lines of the embedded message.
struct MessagePreview {
    bool ok = false;
    std::string line1, line2;
};

// Result of read().
enum ReadResult : int { kReadRefused = 0, kReadLoaded = 1, kReadCancelled = 2 };

class CFileInfo {
  public:
    CFileInfo(CRadioData& image, FileSystem& fs);

    // The folder always ends with '/' (an empty folder means the current one).
    void setFolder(const std::string& folder);
    void setFileName(const std::string& name);
    const std::string& folder() const { return folder_; }
    const std::string& fileName() const { return fileName_; }
    std::string fullPath() const { return folder_ + fileName_; }
    void setPath(const std::string& path);

    // The digits stamped into every data file written; empty for none. The
    // application sets it from the security settings.
    bool setDataFilePassword(const std::string& digits);
    // The security settings want files stamped but the digits cannot be had
    // this run: the file commands ask before a file goes out unstamped.
    void setStampUnavailable(bool unavailable) { stampUnavailable_ = unavailable; }
    bool stampUnavailable() const { return stampUnavailable_; }
    void setPasswordPrompt(DataFilePasswordPrompt* prompt) { prompt_ = prompt; }
    DataFilePasswordPrompt* passwordPrompt() const { return prompt_; }
    // The main frame's file is locked against the other instances of the
    // program from its Open or first save until another file (or a new
    // image) takes its place: opening or saving over a file that another
    // instance holds is refused with kFileInUse. Without locks (the default)
    // nothing is locked.
    void setFileLocks(FileLocks* locks) { locks_ = locks; }

    // Writes the image to fullPath(). The target is replaced only by a
    // complete, flushed file; on failure it is left as it was. The caller
    // marks the image saved on success.
    bool write();
    // Reads fullPath() into the image. Everything is checked before the
    // image is touched: a refused or cancelled file leaves it as it was. The
    // channel map is not checked here (see FileCommands::offerChannelMapRepair).
    int read();

    // Open and Save As: take the new path, and put the previous folder and
    // name back when the file is refused or cannot be written.
    int openFile(const std::string& path);
    bool saveAs(const std::string& path);

    // The tuning data file of the Tuning Data dialog.
    bool writeTuningData(std::span<const uint8_t, kTuningDataSize> data,
                         std::span<const uint8_t> serialBlock = {});
    // `serialBlock`, when given, gets the file's serial block (all 0xFF when
    // the file has none).
    bool readTuningData(std::span<uint8_t, kTuningDataSize> data,
                        std::array<uint8_t, kTuningSerialSize>* serialBlock = nullptr);

    MessagePreview peekMessageTexts(const std::string& path) const;
    bool fileExists(const std::string& path) const { return fs_.exists(path); }

    // The failure of the last operation: message, file code and, for
    // kFileSystemError and kFileUnreadable, the system's error number.
    Message message;
    int code = kFileOk;
    int systemError = 0;
    // A notice for a file that was loaded all the same (an identity that is
    // not in the model list).
    Message warning;

    int minFreeSpaceKb = kMinFreeSpaceKb;
    FileHeader header{};  // as prepared for the last write
    std::function<uint8_t()> chooseKey = keyByteNow;

  private:
    bool writeContainer(std::string_view identifier, std::span<const uint8_t> data,
                        bool withPassword, std::span<const uint8_t> trailer = {});
    // Reads a whole container into `file` (and up to `trailer` bytes after
    // it) and checks its length and identifier.
    bool readContainer(std::string_view identifier, size_t fileSize, std::vector<uint8_t>& file,
                       size_t trailer = 0);
    void fail(int fileCode, uint32_t textId, const std::string& x = {}, const std::string& y = {});
    void failSystem(int error);
    void clearMessages();
    void assignPath(const std::string& path);
    // The lock of fullPath() into `lock` (left empty when it is held already
    // or no lock can be made); false, with the message, when another
    // instance holds it.
    bool lockCurrentPath(std::unique_ptr<FileLock>& lock);
    // After a successful open or save: `lock` is the lock of fullPath().
    void keepLock(std::unique_ptr<FileLock> lock);
    // A new name lets go of the lock of the old one.
    void dropLockIfMoved();

    CRadioData& image_;
    FileSystem& fs_;
    DataFilePasswordPrompt* prompt_ = nullptr;
    std::string folder_;
    std::string fileName_;
    std::string password_;
    bool stampUnavailable_ = false;
    FileLocks* locks_ = nullptr;
    std::unique_ptr<FileLock> held_;
    std::string heldPath_;
};

}  // namespace dlu
