#pragma once
// Text items (message lines, passwords, names) hold one byte a character in
// the language's single-byte code page, Windows-1252 for the western
// languages. Windows and the command line hand the program UTF-8; these
// convert between the two.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dlu {

// The Unicode code point of a Windows-1252 byte. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// control characters of the same number, so no byte is lost.
uint32_t cp1252CodePoint(uint8_t byte);
void appendUtf8(std::string& out, uint32_t codePoint);
// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isUtf8(std::string_view bytes);

// UTF-8 to code page bytes, one a character; nullopt when the text is not
// UTF-8 or holds a character the code page cannot represent.
std::optional<std::string> encodeCodePage(std::string_view utf8);
// Code page bytes to UTF-8.
std::string decodeCodePage(std::string_view bytes);

}  // namespace dlu
