#pragma once
// SHA-256, HMAC-SHA256 and PBKDF2-HMAC-SHA256, enough to keep a salted
// check value of the user's password instead of the password itself.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dlu {

using Sha256Digest = std::array<uint8_t, 32>;

class Sha256 {
  public:
    Sha256();
    void update(std::span<const uint8_t> data);
    void update(std::string_view text);
    Sha256Digest finish();

  private:
    friend class HmacSha256;
    void compress(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t length_ = 0;  // bytes hashed so far
};

Sha256Digest sha256(std::span<const uint8_t> data);

// HMAC with the key's pads hashed once, so each PBKDF2 round costs two
// compressions.
class HmacSha256 {
  public:
    explicit HmacSha256(std::span<const uint8_t> key);
    Sha256Digest mac(std::span<const uint8_t> message) const;

  private:
    Sha256 inner_;
    Sha256 outer_;
};

std::vector<uint8_t> pbkdf2Sha256(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                  uint32_t iterations, size_t length);

// Compares without stopping at the first difference.
bool equalInConstantTime(std::span<const uint8_t> a, std::span<const uint8_t> b);

}  // namespace dlu
