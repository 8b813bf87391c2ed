/*
 * Gives the export and import code its disk access through POSIX calls. SystemTextFiles reads a
 * whole regular file under a size bound, and it replaces a file by writing a temporary in the same
 * folder and renaming it over the target. systemTextFiles hands out one shared instance.
 * fileErrorText turns the errno values that both methods return into the system's words. No method
 * throws; each reports 0 or an errno value.
 */
#include "exchange/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dlu {

namespace {

// write may take only part of the text, so this loops until everything is written. EINTR retries
// the call, and a zero-byte write is reported as EIO so the loop cannot spin forever.
int writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// A failing close is reported as an error, because a delayed write error can surface there.
int closeChecked(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

// The trailing slash is kept so a name can be appended directly. For example, "dir/out.itm" gives
// "dir/", and a bare name gives "".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class SystemTextFiles : public TextFiles {
  public:
    // out is cleared at the start and again on any error, so a caller never sees partial contents.
    int readFile(const std::string& path, size_t maxBytes, std::string& out) const override {
        out.clear();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return errno;
        struct stat st {};
        int err = ::fstat(fd, &st) == 0 ? 0 : errno;
        if (err == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
        if (err == 0 && !S_ISREG(st.st_mode)) err = EINVAL;
        // fstat's size is checked before reading anything. The loop checks the size again because
        // the file may grow while it is read.
        if (err == 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) err = EFBIG;
        char buffer[4096];
        while (err == 0) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                err = errno;
            } else if (n == 0) {
                break;
            } else if (out.size() + static_cast<size_t>(n) > maxBytes) {
                err = EFBIG;  // the file grew while it was read
            } else {
                out.append(buffer, static_cast<size_t>(n));
            }
        }
        ::close(fd);
        if (err != 0) out.clear();
        return err;
    }

    int replaceFile(const std::string& path, std::string_view text) override {
        // A path ending in '/' has no file name to write, so it is refused.
        if (path.empty() || path.back() == '/') return EISDIR;
        const std::string folder = folderOf(path);
        // The temporary is created in the target's own folder so the rename stays on one
        // filesystem. For example, "dir/out.itm" becomes "dir/.out.itm.XXXXXX", and mkstemp
        // replaces the X's.
        std::string temp = folder + "." + nameOf(path) + ".XXXXXX";
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) return errno;

        // mkstemp makes the file private; the export gets the mode of the
        // file it replaces, or the usual one for a new file.
        struct stat old {};
        const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
        if (err == 0) err = writeAll(fd, text);
        // The data is flushed to disk before the rename, so the new contents are there before they
        // take the old file's place.
        if (err == 0 && ::fsync(fd) != 0) err = errno;
        const int closeErr = closeChecked(fd);
        if (err == 0) err = closeErr;
        // Each step runs only if every earlier one succeeded, and the first error is the one
        // returned.
        if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
        if (err != 0) {
            ::unlink(temp.c_str());
            return err;
        }
        // Syncing the folder makes the rename itself durable. A failure here is ignored because
        // the new file is already in place.
        const int dir =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return 0;
    }
};

}  // namespace

TextFiles& systemTextFiles() {
    // The instance is a function-local static, created on the first call and shared by every
    // caller.
    static SystemTextFiles files;
    return files;
}

std::string fileErrorText(int error) {
    return std::strerror(error);
}

}  // namespace dlu
