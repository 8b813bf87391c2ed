#pragma once
// Where one value lives in the image: a byte, a bit field inside a byte, a
// little-endian 16-bit word, or a run of 0xFF-padded characters.

#include <cstdint>
#include <span>
#include <string>

namespace dlu {

enum class Store : uint8_t {
    Byte,    // the whole byte
    Bits,    // `width` bits from bit `shift`, read-modify-write
    Word16,  // little-endian 16-bit word
    Chars,   // `width` characters, 0xFF-padded; 0xFF ends the text
    None,    // no image data (a button, or a value with its own hooks)
};

struct FieldSpec {
    uint16_t offset = 0;
    Store store = Store::Byte;
    uint8_t shift = 0;
    uint8_t width = 8;  // bits for Store::Bits, characters for Store::Chars

    int maxRaw() const;  // the largest value the field can hold
};

// All access is bounds-checked against the 8192-byte image: a field that
// would reach outside reads as 0 (or empty text) and refuses to write.
int readField(std::span<const uint8_t> image, const FieldSpec& f, int index = 0, int stride = 0);
bool writeField(std::span<uint8_t> image, const FieldSpec& f, int value, int index = 0, int stride = 0);
std::string readChars(std::span<const uint8_t> image, const FieldSpec& f, int index = 0, int stride = 0);
bool writeChars(std::span<uint8_t> image, const FieldSpec& f, const std::string& text, int index = 0,
                int stride = 0);

}  // namespace dlu
