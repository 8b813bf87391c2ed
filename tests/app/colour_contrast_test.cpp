// Contrast ratios of text and background, and the splash window's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/splash_colours.h"

namespace dlu {
namespace {

// Contrast as the accessibility guidelines for the web measure it: from 1:1
// for equal colours to 21:1 for black on white; text wants at least 4.5:1.
constexpr double kLeastTextContrast = 4.5;

double linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// (lighter + 0.05) / (darker + 0.05), whichever order the colours come in.
double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ColourContrast, RatiosOfKnownPairs) {
    struct Case {
        Rgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {0, 0, 0}, 21.0},  // either order
        {{0x80, 0x40, 0x20}, {0x80, 0x40, 0x20}, 1.0},
        {{0x77, 0x77, 0x77}, {255, 255, 255}, 4.48},  // just short of 4.5:1
        {{0x76, 0x76, 0x76}, {255, 255, 255}, 4.54},  // the lightest grey that passes
        {{0xff, 0x00, 0x00}, {255, 255, 255}, 4.00},
    };
    for (const Case& c : cases) EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005);
}

// The splash draws its own background in either palette: its text stands on
// both ends of the sky and crosses the waves. (SplashWindow.PaintsTheColoursOfItsTable
// in the window tests checks that the window paints this table.)
TEST(ColourContrast, SplashTextIsReadableOnEverythingBehindIt) {
    const SplashColours& s = kSplashColours;
    struct Case {
        const char* behind;
        Rgb colour;
        double ratio;  // computed by hand for black text
    };
    const Case cases[] = {
        {"sky top", s.skyTop, 17.98},
        {"sky bottom", s.skyBottom, 12.34},
        {"waves", s.waves, 7.83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behind);
        EXPECT_NEAR(contrastRatio(s.text, c.colour), c.ratio, 0.01);
        EXPECT_GE(contrastRatio(s.text, c.colour), kLeastTextContrast);
    }
}

}  // namespace
}  // namespace dlu
