#include "platform/qt_file_locks.h"

#include <QLockFile>
#include <QString>

#include "model/message.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "system/file_system.h"

namespace dlu {

namespace {

class QtFileLock final : public FileLock {
  public:
    explicit QtFileLock(std::unique_ptr<QLockFile> file) : file_(std::move(file)) {}

  private:
    std::unique_ptr<QLockFile> file_;  // unlocks when it goes
};

}  // namespace

FileLocks::Result QtFileLocks::take(const std::string& path, std::unique_ptr<FileLock>& lock,
                                    std::string& holder) {
    const std::string lockPath = folderOf(path) + "." + fileNameOf(path) + ".lock";
    auto file = std::make_unique<QLockFile>(QString::fromStdString(lockPath));
    // A file stays open for editing for hours: a lock is stale only when its
    // process is gone, never because of its age.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        lock = std::make_unique<QtFileLock>(std::move(file));
        return kLocked;
    }
    if (file->error() != QLockFile::LockFailedError) return kNoLock;
    qint64 pid = 0;
    QString host, program;
    if (file->getLockInfo(&pid, &host, &program))
        holder = fillPlaceholders(tx(kOwnProcessOnHost), std::to_string(pid), host.toStdString());
    else
        holder = fillPlaceholders(tx(kOwnLockFile), lockPath, "");
    return kHeldElsewhere;
}

FileLocks& qtFileLocks() {
    static QtFileLocks locks;
    return locks;
}

}  // namespace dlu
