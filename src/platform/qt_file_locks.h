#pragma once
// Edit locks on QLockFile: the lock of "folder/name.dat" is the hidden file
// "folder/.name.dat.lock", holding the process ID, host and program name of
// the holder. A lock left by a process that has ended is taken over.

#include "system/file_lock.h"

namespace dlu {

class QtFileLocks final : public FileLocks {
  public:
    Result take(const std::string& path, std::unique_ptr<FileLock>& lock,
                std::string& holder) override;
};

// The one the main frame uses.
FileLocks& qtFileLocks();

}  // namespace dlu
