/*
 * Turns a secret of up to six decimal digits into a fixed seven-byte record written as
 * colon-separated hex, and turns it back. ScrambledSettingsCredentials keeps that text in the
 * settings store under kSettingsSection, keyed by the credential's name. save scrambles before
 * writing and refuses anything the record cannot hold; load unscrambles what it reads and gives
 * nullopt for a missing or malformed entry.
 */
#include "platform/scrambled_settings_credentials.h"

#include <array>
#include <cstdio>

#include "system/settings_store.h"

namespace dlu {

namespace {

constexpr int kRecordBytes = 7;
constexpr int kMaxDigits = 6;
constexpr std::array<uint8_t, kRecordBytes> kScramble = {0x5A, 0xC3, 0x1E, 0x97, 0x3C, 0xE1, 0x68};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> scrambleDigitRecord(const std::string& digits) {
    // Byte 0 is the marker, which leaves six places for digits. An empty string is accepted and
    // gives the marker followed by six empty places.
    if (digits.size() > kMaxDigits) return std::nullopt;
    std::array<uint8_t, kRecordBytes> bytes;
    // Places no digit fills keep 0xFF, which the unscrambler reads as the end. For "42" the bytes
    // before scrambling are 0x31, 0x34, 0x32, then four 0xFF.
    bytes.fill(0xFF);
    bytes[0] = '1';
    for (size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
        bytes[i + 1] = static_cast<uint8_t>(digits[i]);
    }
    std::string text;
    for (int i = 0; i < kRecordBytes; ++i) {
        char part[4];
        std::snprintf(part, sizeof part, i == 0 ? "%02X" : ":%02X", bytes[i] ^ kScramble[i]);
        text += part;
    }
    return text;
}

std::optional<std::string> unscrambleDigitRecord(const std::string& record) {
    // Seven two-character hex fields and six colons make 20 characters. Upper- and lower-case hex
    // both decode.
    if (record.size() != kRecordBytes * 3 - 1) return std::nullopt;
    std::array<uint8_t, kRecordBytes> bytes;
    for (int i = 0; i < kRecordBytes; ++i) {
        const int hi = hexValue(record[3 * i]), lo = hexValue(record[3 * i + 1]);
        if (hi < 0 || lo < 0 || (i > 0 && record[3 * i - 1] != ':')) return std::nullopt;
        bytes[i] = static_cast<uint8_t>((hi << 4 | lo) ^ kScramble[i]);
    }
    if (bytes[0] != '1') return std::nullopt;
    std::string digits;
    bool ended = false;
    for (int i = 1; i < kRecordBytes; ++i) {
        if (bytes[i] == 0xFF) {
            ended = true;
        } else if (ended || bytes[i] < '0' || bytes[i] > '9') {
            return std::nullopt;  // a digit after an empty place, or no digit at all
        } else {
            digits += static_cast<char>(bytes[i]);
        }
    }
    return digits;
}

std::optional<std::string> ScrambledSettingsCredentials::load(const std::string& name) const {
    const std::optional<std::string> record = settings_.text(kSettingsSection, name);
    if (!record) return std::nullopt;
    return unscrambleDigitRecord(*record);
}

bool ScrambledSettingsCredentials::save(const std::string& name, const std::string& secret) {
    const std::optional<std::string> record = scrambleDigitRecord(secret);
    if (!record) return false;
    settings_.setText(kSettingsSection, name, *record);
    return true;
}

void ScrambledSettingsCredentials::erase(const std::string& name) {
    settings_.remove(kSettingsSection, name);
}

}  // namespace dlu
