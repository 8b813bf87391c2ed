#pragma once
// The few file operations the data files need, behind an interface so that a
// full disk or a failing write can be staged in tests. Errors are errno
// values (0 = success); systemErrorText turns one into the system's words.
// The machine's own files are in platform/posix/posix_file_system.h.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dlu {

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual bool exists(const std::string& path) const = 0;
    virtual bool isRegularFile(const std::string& path) const = 0;
    // Reads at most `maxBytes` from the start of a regular file into `out`
    // (replacing its contents). Anything that is not a regular file is
    // refused with EISDIR or EINVAL before it is opened for reading.
    virtual int readFile(const std::string& path, size_t maxBytes,
                         std::vector<uint8_t>& out) const = 0;
    // Free space of the file system that holds `folder`, in kilobytes.
    virtual int freeSpaceKb(const std::string& folder, uint64_t& kb) const = 0;
    // Writes `bytes` to a temporary file in the target's folder, flushes it
    // to the disk and renames it over `path`. On failure the old file stays
    // as it was and no temporary file is left behind. A symbolic link stays
    // a link: the file it points to is the one replaced.
    virtual int replaceFile(const std::string& path, std::span<const uint8_t> bytes) = 0;
};

std::string systemErrorText(int error);

// Path pieces with '/' as the separator; the folder keeps its trailing '/'.
std::string folderOf(const std::string& path);
std::string fileNameOf(const std::string& path);

}  // namespace dlu
