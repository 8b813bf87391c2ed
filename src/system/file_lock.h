#pragma once
// Edit locks: while a data file is open for editing, a lock file beside it
// tells the other instances of the program, so that two of them cannot save
// over each other's work unnoticed. The adapter is in platform/.

#include <memory>
#include <string>

namespace dlu {

// Held while it lives.
class FileLock {
  public:
    virtual ~FileLock() = default;
};

class FileLocks {
  public:
    enum Result {
        kLocked,         // `lock` holds the file now
        kHeldElsewhere,  // another instance holds it; `holder` says which
        kNoLock,         // no lock file can be made there (a read-only folder)
    };
    virtual ~FileLocks() = default;
    virtual Result take(const std::string& path, std::unique_ptr<FileLock>& lock,
                        std::string& holder) = 0;
};

}  // namespace dlu
