#pragma once
// Contrast of text against its background, as the accessibility guidelines
// for the web measure it: 1:1 for equal colours up to 21:1 for black on
// white; body text wants at least 4.5:1.

#include <cstdint>

namespace dlu {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

inline constexpr double kLeastTextContrast = 4.5;

// 0 for black up to 1 for white, from the sRGB channels made linear.
double relativeLuminance(Rgb colour);
// (lighter + 0.05) / (darker + 0.05), whichever order the colours come in.
double contrastRatio(Rgb a, Rgb b);

}  // namespace dlu
