#include "model/defaults.h"

#include "model/radio_data.h"

namespace dlu {

void applyClearedImage(CRadioData& data) {
    auto fill = [&](int from, int to, uint8_t v) {
        for (int i = from; i <= to; ++i) data.writeByte(i, v);
    };
    fill(0x0080, 0x0087, 0x00);
    fill(0x0088, 0x008F, 0xFF);
    fill(0x0090, 0x00AF, 0x00);
    fill(0x00B0, 0x02AF, 0xFF);
    for (int z = 0; z < 8; ++z) {
        data.writeByte(0x02B0 + 2 * z, 0x01);
        data.writeByte(0x02B1 + 2 * z, 0x00);
    }
    for (int r = 0; r < 128; ++r) {
        int at = 0x0300 + 32 * r;
        fill(at, at + 31, 0xFF);
        data.writeByte(at + 16, 0xC5);
        data.writeByte(at + 17, 0x00);
        data.writeByte(at + 18, 0x82);
        data.writeByte(at + 20, 0x00);
    }
    data.writeByte(0x130A, 0);
    data.writeByte(0x130B, 0);
    data.writeByte(0x1386, 0xFF);
    data.writeByte(0x1387, 0xFF);
    data.writeByte(0x1C00, 0);
    data.writeByte(0x1C01, 0);
    fill(0x1D10, 0x1D2F, 0x00);
}

// The full defaults table arrives with the defaults work; until then a new
// image carries the cleared channel memory and the model constants.
void applyCoreDefaults(CRadioData& data) {
    applyClearedImage(data);
    data.writeByte(0x1F86, static_cast<uint8_t>((data.readByte(0x1F86) & 0x4F) | 0x30));
    data.writeModelConstants();
}

void applyCompanionFillers(CRadioData&) {}

}  // namespace dlu
