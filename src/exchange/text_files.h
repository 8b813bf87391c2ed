#pragma once
// File access of the export and import files, behind an interface so that a
// failing disk can be staged in tests. Errors are errno values (0 = success).

#include <cstddef>
#include <string>
#include <string_view>

namespace dlu {

class TextFiles {
  public:
    virtual ~TextFiles() = default;

    // Reads a whole regular file into `out`. A file larger than `maxBytes`
    // is refused with EFBIG, anything that is not a regular file with
    // EISDIR or EINVAL.
    virtual int readFile(const std::string& path, size_t maxBytes, std::string& out) const = 0;
    // Writes `text` to a temporary file beside `path`, flushes it to the disk
    // and renames it over `path`. On failure the old file stays as it was
    // and no temporary file is left behind.
    virtual int replaceFile(const std::string& path, std::string_view text) = 0;
};

// The machine's own files.
TextFiles& systemTextFiles();

// The system's words for an errno value.
std::string fileErrorText(int error);

}  // namespace dlu
