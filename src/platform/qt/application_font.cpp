/*
 * Holds one process-wide application font, a fixed-pitch Courier, for keepApplicationFont to store
 * and applicationFont to return.
 */
#include "platform/qt/application_font.h"

#include <optional>

namespace dlu {

namespace {
std::optional<QFont>& keptFont() {
    static std::optional<QFont> font;
    return font;
}
}  // namespace

QFont makeApplicationFont() {
    QFont font(QStringLiteral("Courier"), 10, QFont::Normal);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void keepApplicationFont(const QFont& font) {
    keptFont() = font;
}

QFont applicationFont() {
    // Until one is kept, each call makes a fresh font.
    return keptFont().value_or(makeApplicationFont());
}

}  // namespace dlu
