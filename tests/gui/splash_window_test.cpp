// The splash window paints the colours of its table, whose contrast the
// app tests measure: the sky from top to bottom, the waves and its texts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cstdlib>

#include "app/qt/splash_window.h"
#include "app/splash_colours.h"

namespace dlu {
namespace {

// Within one step of each channel: the gradient is sampled at a pixel's
// centre, not at its edge.
void expectNear(QRgb pixel, Rgb want, int step, const char* what) {
    EXPECT_LE(std::abs(qRed(pixel) - want.r), step) << what << " " << std::hex << pixel;
    EXPECT_LE(std::abs(qGreen(pixel) - want.g), step) << what;
    EXPECT_LE(std::abs(qBlue(pixel) - want.b), step) << what;
}

TEST(SplashWindow, PaintsTheColoursOfItsTable) {
    auto* splash = new SplashWindow();  // deletes itself on close
    splash->show();
    const QImage shot = splash->grab().toImage();
    splash->close();
    ASSERT_EQ(shot.width(), 438);
    ASSERT_EQ(shot.height(), 270);
    // The literal colours: a pale blue sky over dark blue-grey waves, black text.
    expectNear(shot.pixel(300, 1), {0xe8, 0xee, 0xf5}, 1, "sky top");
    // (The bottom row but two: the frame's smoothed line reaches into the one above it.)
    expectNear(shot.pixel(300, 266), {0xb9, 0xc8, 0xda}, 1, "sky bottom");
    const SplashColours& table = kSplashColours;
    expectNear(shot.pixel(300, 1), table.skyTop, 1, "the table's sky top");
    expectNear(shot.pixel(300, 266), table.skyBottom, 1, "the table's sky bottom");
    // The title's strokes (y 87..113) reach the text colour and nothing darker.
    int darkest = 255 * 3;
    QRgb darkestPixel = 0;
    for (int y = 87; y <= 113; ++y)
        for (int x = 1; x < 437; ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qRed(p) + qGreen(p) + qBlue(p) < darkest) {
                darkest = qRed(p) + qGreen(p) + qBlue(p);
                darkestPixel = p;
            }
        }
    expectNear(darkestPixel, {0x00, 0x00, 0x00}, 0, "title text");
    expectNear(darkestPixel, table.text, 0, "the table's text");
    // The waves' arcs cross the left of the window in their own colour.
    bool wave = false;
    for (int y = 40; y < 200 && !wave; ++y)
        for (int x = 1; x < 200 && !wave; ++x) wave = shot.pixel(x, y) == qRgb(0x8a, 0xa0, 0xbb);
    EXPECT_TRUE(wave);
}

}  // namespace
}  // namespace dlu
