/*
 * Turns errno values into the system's text and splits a path into its folder and file name with
 * std::filesystem.
 */
#include "system/file_system.h"

#include <filesystem>

namespace dlu {

std::string systemErrorText(int error) {
    return std::generic_category().message(error);
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "a.txt" has no parent and gives an empty folder, while "/data/a.txt"
    // gives "/data/".
    return folder.empty() ? std::string() : (folder / "").string();
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace dlu
