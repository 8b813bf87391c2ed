#pragma once
// Every image read from a radio is also kept, unasked, as a data file in a
// backups folder, so that a radio's settings can be restored after an
// unlucky write. The files are named by model and local time
// ("LM4402HV_20261213-190107.dat"); an existing file is never overwritten.

#include <string>

#include "link/radio_transfer.h"
#include "model/message.h"
#include "system/file_system.h"

namespace dlu {

class FolderReadBackup : public ReadBackup {
  public:
    FolderReadBackup(std::string folder, FileSystem& files)
        : folder_(std::move(folder)), files_(files) {}
    void keep(std::span<const uint8_t, kImageSize> image) override;

    // The file written by the last keep(), empty when it failed.
    const std::string& lastPath() const { return lastPath_; }
    // Why the last keep() failed; a failed backup does not stop the read.
    const Message& problem() const { return problem_; }

  private:
    std::string folder_;
    FileSystem& files_;
    std::string lastPath_;
    Message problem_;
};

}  // namespace dlu
