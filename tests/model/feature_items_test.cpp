// Items whose windows come later but whose values the write procedure's
// firmware checks already read: each row reads and writes its own bits of
// its own byte and nothing else.

#include <gtest/gtest.h>

#include "model/model_catalogue.h"
#include "model/item_index.h"
#include "model/radio_data.h"

namespace dlu {
namespace {

TEST(FeatureItems, FlagsReadAndWriteTheirOwnBit) {
    struct Case {
        int code, index, offset, bit;
    };
    const Case cases[] = {
        {625, 0, 0x1340, 6}, {626, 0, 0x1342, 6}, {627, 0, 0x1344, 6},  // public address
        {641, 0, 0x1341, 2}, {642, 0, 0x1343, 2}, {643, 0, 0x1345, 2},  // external speaker
        {4696, 0, 0x14D3, 5},                                           // Sendral status hold
        {6176, 0, 0x1983, 2}, {6177, 0, 0x1983, 0}, {6178, 0, 0x1983, 1},  // 5-tone auto reset
        {7187, 0, 0x1D0A, 2},                                              // status memory
    };
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(0).identity(3), 1, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const uint8_t bit = static_cast<uint8_t>(1 << c.bit);
        data.writeByte(c.offset, 0x00);
        EXPECT_EQ(data.getItem(c.code, c.index).value, 0);
        ASSERT_TRUE(data.setItem(c.code, 1, c.index));
        EXPECT_EQ(data.readByte(c.offset), bit);
        data.writeByte(c.offset, 0xFF);
        EXPECT_EQ(data.getItem(c.code, c.index).value, 1);
        ASSERT_TRUE(data.setItem(c.code, 0, c.index));
        EXPECT_EQ(data.readByte(c.offset), static_cast<uint8_t>(0xFF & ~bit));
    }
}

TEST(FeatureItems, KeyFunctionsAndPortFunctionsAreWholeBytes) {
    struct Case {
        int code, index, offset, value, stored;
    };
    const Case cases[] = {
        {802, 0, 0x1377, 25, 25}, {805, 0, 0x1376, 27, 27}, {806, 0, 0x1370, 0, 0},
        {809, 0, 0x1373, 44, 44}, {816, 0, 0x1374, 45, 44},  // keys hold function codes 0..44
        {7174, 0, 0x1D00, 38, 38}, {7174, 7, 0x1D07, 255, 255},  // port functions, 255 Off
    };
    CRadioData data;
    ASSERT_TRUE(data.newImage(modelEntry(0).identity(0), 1, false));
    data.writeByte(0x1D09, 0x01);  // port 1 an output: output 38 is one of its functions
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.index));
        ASSERT_TRUE(data.setItem(c.code, c.value, c.index));
        EXPECT_EQ(data.readByte(c.offset), c.stored);
        EXPECT_EQ(data.getItem(c.code, c.index).value, c.stored);
    }
    // Only eight ports: the byte after them belongs to another setting.
    const uint8_t after = data.readByte(0x1D08);
    EXPECT_FALSE(data.setItem(7174, 1, 8));
    EXPECT_FALSE(data.getItem(7174, 8).ok);
    EXPECT_EQ(data.readByte(0x1D08), after);
}

}  // namespace
}  // namespace dlu

namespace dlu {
namespace {

// An item the image holds more than once is addressed by its index, so the
// command line prints "code:index" and `set` takes it back to the same place.
TEST(ItemRows, EveryItemHeldMoreThanOnceIsIndexed) {
    for (int row = 0; row < 16; ++row) {
        for (int signaling : {0, 2, 3}) {
            CRadioData data;
            if (!data.newImage(modelEntry(row).identity(signaling), 1, false)) continue;
            for (const auto& table : itemTables())
                for (const ItemDef& def : table)
                    if (itemCount(def, data) > 1) {
                        EXPECT_TRUE(isRepeated(def)) << def.code << " " << def.name << " row " << row;
                    }
        }
    }
}

}  // namespace
}  // namespace dlu
