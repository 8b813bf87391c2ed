// The machine's file system: std::filesystem for questions about paths,
// POSIX calls where the data must reach the disk.

#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace dlu {

namespace {

int closeChecked(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

namespace fs = std::filesystem;

// The file a path finally names: a symbolic link is followed (a relative
// target from the link's folder) until something that is not a link, so that
// saving through a link replaces the file and keeps the link. A chain that
// does not end is refused with ELOOP.
int followLinks(const std::string& path, std::string& target) {
    constexpr int kMaxLinks = 40;
    fs::path at(path);
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) {
            target = at.string();
            return 0;
        }
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return ec.value();
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return ELOOP;
}

int writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

class PosixFileSystem final : public FileSystem {
  public:
    bool exists(const std::string& path) const override {
        std::error_code ec;
        return fs::exists(path, ec);
    }

    bool isRegularFile(const std::string& path) const override {
        std::error_code ec;
        return fs::is_regular_file(path, ec);
    }

    int readFile(const std::string& path, size_t maxBytes,
                 std::vector<uint8_t>& out) const override {
        out.clear();
        // Non-blocking so that a pipe or device named by mistake cannot
        // hang the open; it is refused by the type check right after.
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return errno;
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            int err = errno;
            ::close(fd);
            return err;
        }
        if (!S_ISREG(st.st_mode)) {
            ::close(fd);
            return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        }
        out.resize(maxBytes);
        size_t got = 0;
        while (got < maxBytes) {
            ssize_t n = ::read(fd, out.data() + got, maxBytes - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                int err = errno;
                ::close(fd);
                out.clear();
                return err;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        out.resize(got);
        ::close(fd);
        return 0;
    }

    int freeSpaceKb(const std::string& folder, uint64_t& kb) const override {
        std::error_code ec;
        const fs::space_info space = fs::space(folder.empty() ? "." : folder, ec);
        if (ec) return ec.value();
        kb = space.available / 1024;
        return 0;
    }

    int replaceFile(const std::string& named, std::span<const uint8_t> bytes) override {
        std::string path;
        if (int err = followLinks(named, path)) return err;
        const std::string folder = folderOf(path);
        std::string temp = folder + "." + fileNameOf(path) + ".XXXXXX";
        int fd = ::mkstemp(temp.data());
        if (fd < 0) return errno;

        // mkstemp makes the file private; a saved data file gets the mode
        // of the file it replaces, or the usual one for a new document.
        struct stat old {};
        mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
        if (err == 0) err = writeAll(fd, bytes);
        if (err == 0 && ::fsync(fd) != 0) err = errno;
        int closeErr = closeChecked(fd);
        if (err == 0) err = closeErr;
        if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
        if (err != 0) {
            ::unlink(temp.c_str());
            return err;
        }
        // Make the rename itself durable; a folder that cannot be synced
        // does not undo a file that is already in place.
        int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return 0;
    }
};

}  // namespace

FileSystem& systemFileSystem() {
    static PosixFileSystem files;
    return files;
}

}  // namespace dlu
