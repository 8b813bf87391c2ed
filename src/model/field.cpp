/*
 * Reads and writes one FieldSpec's value in an image span. place turns offset + index * stride
 * into a start byte and returns -1 when the field's bytes, as counted by byteCount, would cross
 * either end of the span. In that case each accessor returns 0, empty text or false without
 * touching the span, and Store::None never resolves to a byte. Bits fields are read-modify-write,
 * Word16 is little-endian, and Chars stop at 0xFF.
 */
#include "model/field.h"

namespace dlu {

namespace {
int byteCount(const FieldSpec& f) {
    switch (f.store) {
        case Store::Word16: return 2;
        case Store::Chars: return f.width;
        case Store::None: return 0;
        default: return 1;
    }
}

// The field's first byte, or -1 when any byte of it lies outside the image.
long place(std::span<const uint8_t> image, const FieldSpec& f, int index, int stride) {
    // Example: offset 0x1D30, index 1 and stride 2 give 0x1D32.
    long at = static_cast<long>(f.offset) + static_cast<long>(index) * stride;
    if (f.store == Store::None || at < 0 || at + byteCount(f) > static_cast<long>(image.size())) return -1;
    return at;
}
}  // namespace

int FieldSpec::maxRaw() const {
    switch (store) {
        // Width 4 gives 15, and width 1 gives 1.
        case Store::Bits: return (1 << width) - 1;
        case Store::Word16: return 0xFFFF;
        default: return 0xFF;
    }
}

int readField(std::span<const uint8_t> image, const FieldSpec& f, int index, int stride) {
    long at = place(image, f, index, stride);
    if (at < 0) return 0;
    switch (f.store) {
        case Store::Byte: return image[at];
        // Example: byte 0x5A with shift 4 and width 2 gives 0x5 & 3 = 1.
        case Store::Bits: return (image[at] >> f.shift) & ((1 << f.width) - 1);
        case Store::Word16: return image[at] | (image[at + 1] << 8);
        default: return image[at];
    }
}

bool writeField(std::span<uint8_t> image, const FieldSpec& f, int value, int index, int stride) {
    long at = place(image, f, index, stride);
    if (at < 0) return false;
    switch (f.store) {
        case Store::Byte: image[at] = static_cast<uint8_t>(value); return true;
        case Store::Bits: {
            int mask = ((1 << f.width) - 1) << f.shift;
            // Bits of the value above the width are masked off, so writing 5 into a 2-bit field
            // stores 1.
            image[at] = static_cast<uint8_t>((image[at] & ~mask) | ((value << f.shift) & mask));
            return true;
        }
        case Store::Word16:
            image[at] = static_cast<uint8_t>(value & 0xFF);
            image[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
            return true;
        default: return false;
    }
}

std::string readChars(std::span<const uint8_t> image, const FieldSpec& f, int index, int stride) {
    long at = place(image, f, index, stride);
    std::string text;
    if (at < 0) return text;
    // Reading stops at the first 0xFF or after width characters, whichever comes first.
    for (int i = 0; i < f.width && image[at + i] != 0xFF; ++i) text += static_cast<char>(image[at + i]);
    return text;
}

bool writeChars(std::span<uint8_t> image, const FieldSpec& f, const std::string& text, int index, int stride) {
    long at = place(image, f, index, stride);
    if (at < 0) return false;
    for (int i = 0; i < f.width; ++i)
        image[at + i] = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : 0xFF;
    return true;
}

}  // namespace dlu
