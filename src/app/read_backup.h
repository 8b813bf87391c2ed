#pragma once
// Every image read from a radio is also kept, unasked, as a data file in a
// backups folder, so that a radio's settings can be restored after an
// unlucky write. The files are named by model and local time
// ("LM4402HV_20261213-190107.dat"); an existing file is never overwritten.

#include <string>

#include "link/radio_transfer.h"
#include "model/message.h"

namespace dlu {

// The backups folder that goes with a data folder: "backups" beside it.
std::string backupFolderBeside(const std::string& dataFolder);

class FolderReadBackup : public ReadBackup {
  public:
    explicit FolderReadBackup(std::string folder) : folder_(std::move(folder)) {}
    void keep(std::span<const uint8_t, kImageSize> image) override;

    // The file written by the last keep(), empty when it failed.
    const std::string& lastPath() const { return lastPath_; }
    // Why the last keep() failed; a failed backup does not stop the read.
    const Message& problem() const { return problem_; }

  private:
    std::string folder_;
    std::string lastPath_;
    Message problem_;
};

}  // namespace dlu
