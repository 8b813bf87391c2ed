/*
 * Checks SHA-256, HMAC-SHA-256 and PBKDF2-SHA-256 against published vectors, plus a constant-time
 * byte comparison. Hashing is tested both in one call and through repeated update calls on a
 * Sha256 object before finish. Here pbkdf2Sha256 takes the output length and returns the bytes.
 */
#include "app/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace dlu {
namespace {

// Lower-case hex, high nibble first, two characters a byte.
std::string hex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

// Borrows the string's bytes; the span must not outlive the text.
std::span<const uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// FIPS 180-2 examples, and the lengths around the padding boundary.
TEST(Sha256, StandardVectors) {
    struct Case {
        std::string message;
        const char* digest;
    };
    // 55 bytes leave room in one 64-byte block for the 0x80 marker and the 8-byte length, 56 push
    // padding into a second block, and 64 fill a block exactly.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnop"
         "qrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(sha256(bytes(c.message))), c.digest) << c.message;
}

// 777 divides neither the 64-byte block nor the million: 1287 pieces of 777 make 999999, and one
// last byte follows, so updates end at every offset within a block.
TEST(Sha256, MillionAsFedInUnevenPieces) {
    Sha256 h;
    const std::string piece(777, 'a');
    size_t left = 1000000;
    while (left > 0) {
        const size_t n = std::min(left, piece.size());
        h.update(std::string_view(piece).substr(0, n));
        left -= n;
    }
    EXPECT_EQ(hex(h.finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// RFC 4231 test cases 1 and 6 (a key longer than the block).
TEST(HmacSha256, StandardVectors) {
    // RFC 4231 case 1 uses a 20-byte key.
    const std::vector<uint8_t> key1(20, 0x0b);
    EXPECT_EQ(hex(HmacSha256(key1).mac(bytes("Hi There"))),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    // 131 bytes exceed the 64-byte block, so the key must be hashed first.
    const std::vector<uint8_t> key6(131, 0xaa);
    EXPECT_EQ(
        hex(HmacSha256(key6).mac(bytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
        "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// RFC 7914, section 11, and a 4096-round vector with a one-block output.
TEST(Pbkdf2Sha256, StandardVectors) {
    // Asking for 64 bytes takes two PBKDF2 blocks.
    EXPECT_EQ(hex(pbkdf2Sha256(bytes("passwd"), bytes("salt"), 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(hex(pbkdf2Sha256(bytes("password"), bytes("salt"), 4096, 32)),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(Pbkdf2Sha256, ConstantTimeCompare) {
    const std::vector<uint8_t> a = {1, 2, 3}, b = {1, 2, 4}, c = {1, 2};
    EXPECT_TRUE(equalInConstantTime(a, a));
    EXPECT_FALSE(equalInConstantTime(a, b));
    // A prefix is not equal to the longer input.
    EXPECT_FALSE(equalInConstantTime(a, c));
}

}  // namespace
}  // namespace dlu
