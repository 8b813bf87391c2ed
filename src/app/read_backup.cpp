/*
 * Writes each image read from the radio as a data file in the backup folder. The file is named
 * after the model in the image's header and the local time. A taken name gets "-2", "-3" and so
 * on, and a failed write leaves lastPath_ empty and its message in problem_.
 */
#include "app/read_backup.h"

#include <ctime>
#include <filesystem>

#include "app/data_file.h"

namespace dlu {

void FolderReadBackup::keep(std::span<const uint8_t, kImageSize> image) {
    lastPath_.clear();
    problem_.clear();
    std::error_code ec;
    // The non-throwing overload is used and its error is never checked, so only the write's own
    // result decides the outcome.
    std::filesystem::create_directories(folder_, ec);

    CRadioData copy;
    // The raw image is loaded into a CRadioData so its header can supply the model name and
    // CFileInfo can write it.
    copy.loadImage(image);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base =
        (std::filesystem::path(folder_) / (headerModelName(copy) + "_" + stamp)).string();

    CFileInfo file(copy, files_);
    std::string path = base + ".dat";
    // The counter starts at 2 and rises until fileExists finds no such file, so an earlier backup
    // with the same name and second is never overwritten.
    for (int n = 2; file.fileExists(path); ++n) path = base + "-" + std::to_string(n) + ".dat";
    file.setPath(path);
    if (!file.write()) {
        problem_ = file.message;
        return;
    }
    lastPath_ = path;
}

}  // namespace dlu
