/*
 * Valid UTF-8 passes through unchanged; any other text is converted byte by byte as Windows-1252
 * code points.
 */
#include "i18n/display_text.h"

#include <cstdint>

#include "model/code_page.h"

namespace dlu {

bool isValidUtf8(std::string_view bytes) {
    return isUtf8(bytes);
}

std::string toDisplayUtf8(std::string_view bytes) {
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        appendUtf8(out, cp1252CodePoint(uint8_t(ch)));
    }
    return out;
}

}  // namespace dlu
