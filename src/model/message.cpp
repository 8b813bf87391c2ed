/*
 * Builds the text a Message shows. The message's text ID is looked up, or its literal is used when
 * the ID is 0. The <<x>>, <<y>> and <<z>> placeholders are filled, and any detail is added after a
 * blank line.
 */
#include "model/message.h"

#include "model/text_source.h"

namespace dlu {

// Each search resumes after the inserted text, so a replacement that itself contains the
// placeholder is not expanded again.
static void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

std::string fillPlaceholders(std::string text, const std::string& x, const std::string& y) {
    replaceAll(text, "<<x>>", x);
    replaceAll(text, "<<y>>", y);
    return text;
}

std::string messageText(const Message& m) {
    std::string text = fillPlaceholders(m.textId ? tx(m.textId) : m.literal, m.x, m.y, m.z);
    if (!m.detail.empty()) text += "\n\n" + m.detail;
    return text;
}

// <<z>> is filled first, so a z value containing <<x>> or <<y>> is then filled too.
std::string fillPlaceholders(std::string text, const std::string& x, const std::string& y,
                             const std::string& z) {
    replaceAll(text, "<<z>>", z);
    return fillPlaceholders(std::move(text), x, y);
}

}  // namespace dlu
