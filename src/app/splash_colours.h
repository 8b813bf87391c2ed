#pragma once
// The splash window's own picture: a pale sky with radio waves behind dark
// text. The window draws these whatever the desktop's palette, light or
// dark, so its text keeps the same contrast on both.

#include <cstdint>

namespace dlu {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

struct SplashColours {
    Rgb skyTop, skyBottom;  // the background's gradient, top to bottom
    Rgb waves;              // the arcs the centred texts cross
    Rgb frame;
    Rgb text;
};

inline constexpr SplashColours kSplashColours = {
    .skyTop = {0xe8, 0xee, 0xf5},
    .skyBottom = {0xb9, 0xc8, 0xda},
    .waves = {0x8a, 0xa0, 0xbb},
    .frame = {0x33, 0x44, 0x55},
    .text = {0x00, 0x00, 0x00},
};

}  // namespace dlu
