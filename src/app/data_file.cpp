/*
 * Reads and writes the program's data and tuning files for one CRadioData image through a
 * FileSystem. Each file is a fixed header (identifier, format version, compact model name,
 * scrambled password field) followed by a body: the payload XORed with a one-byte key that is
 * itself inserted into the body at kBodyKeyOffset; a tuning file adds a serial trailer under the
 * same key. CFileInfo keeps the current folder and name and a lock on the path it has open. It
 * reports failures through message, warning, code and systemError, which each operation clears
 * first. openFile and saveAs put the previous path back when they fail.
 */
#include "app/data_file.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

namespace {

constexpr uint32_t kTextCannotOpen = 10008004;   // "<<x>>" = file name, product or identifier
constexpr uint32_t kTextForeignFile = 10008003;  // "<<x>>" = file name, "<<y>>" = identifier
constexpr uint32_t kTextRadioType3 = 10008080;
constexpr uint32_t kTextNotSupported = 10008021;

// Shown for system failures: the path and the system's own words.
constexpr const char* kSystemErrorFormat = "<<y>>: <<x>>";

// The data file password scrambling. These constants are part of the file
// format: files written with one set can only be opened with the same set,
// so they must never change.
constexpr char kPasswordAlphabet[10] = {'Q', 'W', 'H', 'K', 'M', 'B', 'X', 'R', 'T', 'Z'};
// Digit d at place i is stored as kPasswordAlphabet[d] XOR kPasswordMask[i], so the same digit
// scrambles differently at each place.
constexpr uint8_t kPasswordMask[kFilePasswordSize] = {0x5A, 0x3C, 0x71, 0x0E, 0x66, 0x29};

// Identifiers of the maker's other programming products (data and tuning
// files alike) and the product each belongs to.
struct CreatorCode {
    std::string_view identifier, product;
};
// readContainer names a file's creator from this table: an identifier whose product contains "DLU"
// gets the cannot-open text, and any other identifier gets the foreign-file text.
constexpr CreatorCode kCreatorCodes[15] = {
    {"DLU210R", "DLU-210R"},
    {"DLU210RTUNE", "DLU-210R"},
    {"DLU300R", "DLU-300R"},
    {"DLU300RTUNE", "DLU-300R"},
    {"DLU410R", "DLU-410R"},
    {"DLU410RTUNE", "DLU-410R"},
    {"DPT100", "DPT-100 Programmer"},
    {"DPT100TUNE", "DPT-100 Programmer"},
    {"TRX200", "TRX-200 Programmer"},
    {"TRX220", "TRX-220 Programmer"},
    {"PCP8000", "PCP-8000 Editor"},
    {"PCP8000E", "PCP-8000 Editor"},
    {"MRC350", "MRC-350 Programmer"},
    {"MRC350D", "MRC-350 Programmer"},
    {"RPS1000", "RPS-1000 Repeater Setup"},
};

// The two lines of the embedded message in the image.
constexpr int kMessageLine1 = 0x1D40;
constexpr int kMessageLine2 = 0x1D60;
// Each message line has this many bytes; bytes that decode to 0xFF are dropped when it is read.
constexpr int kMessageLineSize = 32;

// Body offset of image byte `offset`.
constexpr size_t bodyOffset(int offset) {
    // The key byte sits in the body at kBodyKeyOffset, so image bytes from that offset on are one
    // place later in the body.
    return static_cast<size_t>(offset < kBodyKeyOffset ? offset : offset + 1);
}

}  // namespace

// Removes spaces and hyphens and cuts to the field size: "AB-12 C" becomes "AB12C".
std::string headerModelName(const CRadioData& data) {
    std::string name = data.modelTitleName();
    std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
    return name.substr(0, kFileModelNameSize);
}

// The header starts as all 0xFF, so a short identifier, a short model name and an empty or refused
// password leave 0xFF padding; an all-0xFF password field means no password.
FileHeader makeFileHeader(std::string_view identifier, const CRadioData& data,
                          std::string_view passwordDigits) {
    FileHeader h;
    h.fill(0xFF);
    std::copy_n(identifier.begin(), std::min<size_t>(identifier.size(), kFileIdSize), h.begin());
    std::copy(kFileVersion.begin(), kFileVersion.end(), h.begin() + kFileIdSize);
    const std::string model = headerModelName(data);
    std::copy(model.begin(), model.end(), h.begin() + kFileModelNameOffset);
    if (auto field = scrambleFilePassword(passwordDigits))
        std::copy(field->begin(), field->end(), h.begin() + kFilePasswordOffset);
    return h;
}

// The match is exact, padding included: "AB" needs 'A', 'B' and then 0xFF to the end of the field,
// so a longer stored identifier that starts with "AB" does not match.
bool headerHasIdentifier(std::span<const uint8_t> header, std::string_view identifier) {
    if (header.size() < kFileIdSize || identifier.size() > kFileIdSize) return false;
    for (size_t i = 0; i < kFileIdSize; ++i) {
        uint8_t want = i < identifier.size() ? static_cast<uint8_t>(identifier[i]) : 0xFF;
        if (header[i] != want) return false;
    }
    return true;
}

// Stops at the first 0xFF padding byte and shows any byte outside printable ASCII as '?'.
std::string headerIdentifierText(std::span<const uint8_t> header) {
    std::string text;
    for (size_t i = 0; i < kFileIdSize && i < header.size() && header[i] != 0xFF; ++i)
        text += header[i] >= 0x20 && header[i] < 0x7F ? static_cast<char>(header[i]) : '?';
    return text;
}

// An identifier not in the table is returned unchanged.
std::string translateCreatorCode(const std::string& identifier) {
    for (const CreatorCode& c : kCreatorCodes)
        if (c.identifier == identifier) return std::string(c.product);
    return identifier;
}

// More than kFilePasswordSize characters or any non-digit gives nullopt; unused places stay 0xFF,
// so empty digits give an all-0xFF field.
std::optional<std::array<uint8_t, kFilePasswordSize>> scrambleFilePassword(
    std::string_view digits) {
    std::array<uint8_t, kFilePasswordSize> field;
    field.fill(0xFF);
    if (digits.size() > kFilePasswordSize) return std::nullopt;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
        field[i] = static_cast<uint8_t>(kPasswordAlphabet[digits[i] - '0'] ^ kPasswordMask[i]);
    }
    return field;
}

// Every 0xFF place is skipped, wherever it sits; a byte that does not unmask to an alphabet letter
// makes the whole field unreadable, and an all-0xFF field gives "".
std::optional<std::string> unscrambleFilePassword(std::span<const uint8_t> field) {
    std::string digits;
    for (size_t i = 0; i < kFilePasswordSize && i < field.size(); ++i) {
        if (field[i] == 0xFF) continue;
        const char letter = static_cast<char>(field[i] ^ kPasswordMask[i]);
        const char* hit =
            std::find(std::begin(kPasswordAlphabet), std::end(kPasswordAlphabet), letter);
        if (hit == std::end(kPasswordAlphabet)) return std::nullopt;
        digits += static_cast<char>('0' + (hit - kPasswordAlphabet));
    }
    return digits;
}

// A field too short to hold a password counts as none.
bool headerHasPassword(std::span<const uint8_t> header) {
    if (header.size() < kFilePasswordOffset + kFilePasswordSize) return false;
    auto field = header.subspan(kFilePasswordOffset, kFilePasswordSize);
    return std::any_of(field.begin(), field.end(), [](uint8_t b) { return b != 0xFF; });
}

// Ranges from 1 to 119, so the key is never zero and always changes the bytes: minute 32, second 5
// gives 38.
uint8_t keyByteForTime(int minute, int second) {
    return static_cast<uint8_t>(std::clamp(minute, 0, 59) + std::clamp(second, 0, 59) + 1);
}

// localtime_r is the POSIX thread-safe form of localtime.
uint8_t keyByteNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return keyByteForTime(local.tm_min, local.tm_sec);
}

// The body is one byte longer than the data. The key goes before the data byte at kBodyKeyOffset,
// or at the end when the data is no longer than that offset.
std::vector<uint8_t> packFile(const FileHeader& header, std::span<const uint8_t> data,
                              uint8_t key) {
    std::vector<uint8_t> file(header.begin(), header.end());
    file.reserve(header.size() + data.size() + 1);
    for (size_t i = 0; i < data.size(); ++i) {
        if (i == kBodyKeyOffset) file.push_back(key);
        file.push_back(data[i] ^ key);
    }
    if (data.size() <= kBodyKeyOffset) file.push_back(key);
    return file;
}

// Leaves out untouched when the body is too short to hold the key, or is not exactly one byte
// longer than out.
void unpackBody(std::span<const uint8_t> body, std::span<uint8_t> out) {
    if (body.size() <= kBodyKeyOffset || out.size() + 1 != body.size()) return;
    const uint8_t key = body[kBodyKeyOffset];
    for (size_t i = 0; i < out.size(); ++i) out[i] = body[i < kBodyKeyOffset ? i : i + 1] ^ key;
}

// ---------------------------------------------------------------------------

CFileInfo::CFileInfo(CRadioData& image, FileSystem& fs) : image_(image), fs_(fs) {}

// A trailing '/' is added, so fullPath can join the folder and the name.
void CFileInfo::setFolder(const std::string& folder) {
    folder_ = folder;
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
    dropLockIfMoved();
}

void CFileInfo::setFileName(const std::string& name) {
    fileName_ = name;
    dropLockIfMoved();
}

void CFileInfo::setPath(const std::string& path) {
    assignPath(path);
    dropLockIfMoved();
}

void CFileInfo::assignPath(const std::string& path) {
    folder_ = folderOf(path);
    fileName_ = fileNameOf(path);
}

// Succeeds without a new lock when there is no lock registry or this path is already held; any
// result other than held elsewhere counts as success. Otherwise the in-use message names the file
// and the holder.
bool CFileInfo::lockCurrentPath(std::unique_ptr<FileLock>& lock) {
    const std::string path = fullPath();
    if (!locks_ || (held_ && heldPath_ == path)) return true;
    std::string holder;
    if (locks_->take(path, lock, holder) != FileLocks::kHeldElsewhere) return true;
    message.set(kOwnFileInUse, kCaptionError, kMsgOk | kMsgIconStop);
    message.x = fileName_;
    message.y = holder;
    code = kFileInUse;
    return false;
}

// The lock already held for this same path is kept. Any other lock is replaced, and a null one
// clears the held path.
void CFileInfo::keepLock(std::unique_ptr<FileLock> lock) {
    if (held_ && heldPath_ == fullPath()) return;
    held_ = std::move(lock);
    heldPath_ = held_ ? fullPath() : std::string();
}

// Called after each change of path, so the held lock always matches fullPath or is gone.
void CFileInfo::dropLockIfMoved() {
    if (held_ && heldPath_ != fullPath()) {
        held_.reset();
        heldPath_.clear();
    }
}

// Only digits the file header can carry are stored, up to kFilePasswordSize of them; empty digits
// mean no password.
bool CFileInfo::setDataFilePassword(const std::string& digits) {
    if (!scrambleFilePassword(digits)) return false;
    password_ = digits;
    return true;
}

void CFileInfo::clearMessages() {
    message.clear();
    warning.clear();
    code = kFileOk;
    systemError = 0;
}

void CFileInfo::fail(int fileCode, uint32_t textId, const std::string& x, const std::string& y) {
    message.set(textId, kCaptionError, kMsgOk | kMsgIconStop);
    message.x = x;
    message.y = y;
    code = fileCode;
}

// The literal format puts the path before the system's text; ENOSPC maps to the disk-full code and
// any other error to the system-error code.
void CFileInfo::failSystem(int error) {
    message.set(0, kCaptionError, kMsgOk | kMsgIconStop);
    message.literal = kSystemErrorFormat;
    message.x = systemErrorText(error);
    message.y = fullPath();
    code = error == ENOSPC ? kFileDiskFull : kFileSystemError;
    systemError = error;
}

bool CFileInfo::writeContainer(std::string_view identifier, std::span<const uint8_t> data,
                               bool withPassword, std::span<const uint8_t> trailer) {
    clearMessages();
    const std::string path = fullPath();
    // The free space is checked before anything is created, so a full disk
    // leaves no partial file behind.
    uint64_t freeKb = 0;
    if (int err = fs_.freeSpaceKb(folder_, freeKb)) {
        failSystem(err);
        return false;
    }
    // A negative minimum counts as zero.
    if (freeKb < static_cast<uint64_t>(std::max(minFreeSpaceKb, 0))) {
        failSystem(ENOSPC);
        return false;
    }
    header = makeFileHeader(identifier, image_, withPassword ? std::string_view(password_) : "");
    std::vector<uint8_t> file = packFile(header, data, chooseKey());
    // The key is read back from its place in the packed body, and the trailer is XORed with that
    // same key.
    const uint8_t key = file[kFileHeaderSize + kBodyKeyOffset];
    for (uint8_t b : trailer) file.push_back(b ^ key);
    if (int err = fs_.replaceFile(path, file)) {
        failSystem(err);
        return false;
    }
    return true;
}

// The lock is taken before writing and kept only when the write succeeds.
bool CFileInfo::write() {
    clearMessages();
    std::unique_ptr<FileLock> lock;
    if (!lockCurrentPath(lock) || !writeContainer(kDataFileId, image_.bytes(), true)) return false;
    keepLock(std::move(lock));
    return true;
}

// Tuning files never carry a password; the serial block is cut to kTuningSerialSize bytes.
bool CFileInfo::writeTuningData(std::span<const uint8_t, kTuningDataSize> data,
                                std::span<const uint8_t> serialBlock) {
    return writeContainer(kTuningFileId, data, false,
                          serialBlock.first(std::min<size_t>(serialBlock.size(), kTuningSerialSize)));
}

// Reads at most fileSize plus the trailer, then checks in order: room for a header, the
// identifier, and then the full size, so a file of the wrong kind is reported as such even when it
// is short.
bool CFileInfo::readContainer(std::string_view identifier, size_t fileSize,
                              std::vector<uint8_t>& file, size_t trailer) {
    clearMessages();
    const std::string path = fullPath();
    if (int err = fs_.readFile(path, fileSize + trailer, file)) {
        systemError = err;
        fail(kFileUnreadable, kTextCannotOpen, fileName_);
        return false;
    }
    if (file.size() < kFileHeaderSize) {
        fail(kFileUnreadable, kTextCannotOpen, fileName_);
        return false;
    }
    if (!headerHasIdentifier(file, identifier)) {
        const std::string id = headerIdentifierText(file);
        const std::string named = translateCreatorCode(id);
        if (named.find("DLU") != std::string::npos)
            fail(kFileUnreadable, kTextCannotOpen, named);
        else
            fail(kFileForeign, kTextForeignFile, fileName_, named);
        return false;
    }
    if (file.size() < fileSize) {
        fail(kFileUnreadable, kTextCannotOpen, fileName_);
        return false;
    }
    return true;
}

// Returns kReadLoaded, kReadCancelled or kReadRefused; only kReadLoaded changes the image.
int CFileInfo::read() {
    std::vector<uint8_t> file;
    if (!readContainer(kDataFileId, kDataFileSize, file)) return kReadRefused;

    const std::span<const uint8_t> head(file.data(), kFileHeaderSize);
    if (headerHasPassword(head)) {
        auto expected =
            unscrambleFilePassword(head.subspan(kFilePasswordOffset, kFilePasswordSize));
        if (!expected) {
            fail(kFileUnreadable, kTextCannotOpen, fileName_);
            return kReadRefused;
        }
        // Without a prompt, a password-protected file cannot be opened and counts as cancelled.
        if (!prompt_) return kReadCancelled;
        switch (prompt_->askDataFilePassword(*expected, fileName_)) {
            case DataFilePasswordPrompt::kAccepted:
                break;
            case DataFilePasswordPrompt::kCancelled:
                return kReadCancelled;
            case DataFilePasswordPrompt::kRefused:
                fail(kFileUnreadable, kTextCannotOpen, fileName_);
                return kReadRefused;
        }
    }

    Image decoded;
    unpackBody(std::span<const uint8_t>(file).subspan(kFileHeaderSize), decoded);
    // An image with radio type 3 is refused before it reaches the data model.
    if (readField(decoded, kRadioTypeField) == 3) {
        fail(kFileRadioType3, kTextRadioType3);
        return kReadRefused;
    }
    // A channel map that does not hold together is loaded as the file holds
    // it (the program saves such an image when the user declines the
    // repair); the caller checks the map and offers the repair.
    Identity id;
    std::copy_n(decoded.begin() + kIdentityOffset, id.size(), id.begin());
    // An unknown model identity only warns; the image still loads.
    if (findModel(id) < 0)
        warning.set(kTextNotSupported, kCaptionWarning, kMsgOk | kMsgIconWarning);

    image_.loadImage(decoded);
    return kReadLoaded;
}

bool CFileInfo::readTuningData(std::span<uint8_t, kTuningDataSize> data,
                               std::array<uint8_t, kTuningSerialSize>* serialBlock) {
    std::vector<uint8_t> file;
    if (!readContainer(kTuningFileId, kTuningFileSize, file, kTuningSerialSize)) return false;
    unpackBody(std::span<const uint8_t>(file).subspan(kFileHeaderSize, kTuningFileSize - kFileHeaderSize),
               data);
    // The serial block stays all 0xFF when the file has no trailer.
    if (serialBlock) {
        serialBlock->fill(0xFF);
        if (file.size() >= static_cast<size_t>(kTuningFileSize + kTuningSerialSize)) {
            const uint8_t key = file[kFileHeaderSize + kBodyKeyOffset];
            for (int i = 0; i < kTuningSerialSize; ++i)
                (*serialBlock)[static_cast<size_t>(i)] = file[kTuningFileSize + i] ^ key;
        }
    }
    return true;
}

int CFileInfo::openFile(const std::string& path) {
    const std::string oldFolder = folder_, oldName = fileName_;
    // assignPath, not setPath, so the lock on the file already open survives until the new file
    // has loaded; after a failure the old path is put back, and it matches that lock again.
    assignPath(path);
    clearMessages();
    std::unique_ptr<FileLock> lock;
    const int result = lockCurrentPath(lock) ? read() : kReadRefused;
    if (result == kReadLoaded) {
        keepLock(std::move(lock));
    } else {
        folder_ = oldFolder;
        fileName_ = oldName;
    }
    return result;
}

bool CFileInfo::saveAs(const std::string& path) {
    const std::string oldFolder = folder_, oldName = fileName_;
    assignPath(path);
    // On success, write's keepLock swaps the old file's lock for one on the new path.
    if (write()) return true;
    folder_ = oldFolder;
    fileName_ = oldName;
    return false;
}

// Reads the two message lines straight from a data file, without asking for a password and without
// touching the image or the messages; on any failure the preview is returned with ok unset.
MessagePreview CFileInfo::peekMessageTexts(const std::string& path) const {
    MessagePreview preview;
    std::vector<uint8_t> file;
    if (fs_.readFile(path, kDataFileSize, file) != 0 || file.size() < kDataFileSize ||
        !headerHasIdentifier(file, kDataFileId))
        return preview;
    const std::span<const uint8_t> body = std::span<const uint8_t>(file).subspan(kFileHeaderSize);
    const uint8_t key = body[kBodyKeyOffset];
    auto line = [&](int offset) {
        std::string text;
        for (int i = 0; i < kMessageLineSize; ++i) {
            uint8_t b = body[bodyOffset(offset + i)] ^ key;
            if (b != 0xFF) text += static_cast<char>(b);
        }
        return text;
    };
    preview.ok = true;
    preview.line1 = line(kMessageLine1);
    preview.line2 = line(kMessageLine2);
    return preview;
}

}  // namespace dlu
