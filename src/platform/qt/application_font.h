#pragma once
// The application font: "Courier", 10 points, fixed pitch, made once at
// start-up and kept for the whole run. Texts the radio shows on its own
// display (the embedded message lines) are shown in it.

#include <QFont>

namespace dlu {

QFont makeApplicationFont();
// Keeps `font` as the application font.
void keepApplicationFont(const QFont& font);
// The kept font; before start-up keeps one, a freshly made one.
QFont applicationFont();

}  // namespace dlu
