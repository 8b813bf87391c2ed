/*
 * Builds and appends the lines of the load log. sha256Hex turns a file's bytes into the digest
 * field with OpenSSL's one-shot EVP_Digest. field turns tabs and line ends into blanks so that
 * each value stays one column, and flashLoadLogLine puts the time stamp and the fields together.
 * appendFlashLoadLog opens the log for appending and writes one line on each call.
 */
#include "app/flash_load_log.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace dlu {

std::string sha256Hex(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // When the digest fails the result is an empty string, which field would write as "-".
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    std::string hex;
    // Two hex digits and the terminating null.
    char buf[4];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", digest[i]);
        hex += buf;
    }
    return hex;
}

namespace {
std::string field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    // An empty value becomes "-", so a line never holds two tabs side by side.
    return text.empty() ? "-" : text;
}
}  // namespace

std::string flashLoadLogLine(const FlashLoadEntry& e) {
    char stamp[32];
    // The stamp is 19 characters, well inside the 32-byte buffer.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &e.when);
    return std::string(stamp) + '\t' + field(e.port) + '\t' + field(e.radio) + '\t' + field(e.serial) +
           '\t' + field(e.file) + '\t' + field(e.sha256) + '\t' + field(e.result);
}

bool appendFlashLoadLog(const std::string& folder, const FlashLoadEntry& entry) {
    std::error_code ec;
    // The error_code form does not throw; a folder that cannot be made shows up as the failed open
    // below.
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(std::filesystem::path(folder) / kFlashLoadLogName, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << flashLoadLogLine(entry) << '\n';
    // The flush comes before the check, so a write error is part of the result.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace dlu
