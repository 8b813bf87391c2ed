// Frames, region checks, plan summaries and the flash version number.

#include <gtest/gtest.h>

#include "service/flash_plan.h"

using namespace dlu;

using Bytes = std::vector<uint8_t>;

// A record frame is the command byte, then the address plus the offset as three big-endian bytes,
// then one length byte, then the data. Here 0x1000 + 0xBB000 = 0x0BC000 becomes 0x0B, 0xC0, 0x00,
// and the length is 0x04.
TEST(FlashPlan, RecordFrames) {
    const FlashRecord boot{0x1000, {0xDE, 0xAD, 0xBE, 0xEF}};
    // The boot block goes 0xBB000 above its file address.
    EXPECT_EQ(flashRecordFrame(kFlashWriteCommand, boot, kBootBlockOffset),
              (Bytes{0x10, 0x0B, 0xC0, 0x00, 0x04, 0xDE, 0xAD, 0xBE, 0xEF}));
    // 128 data bytes plus a 5-byte header give 133.
    EXPECT_EQ(flashRecordFrame(kVoiceWriteCommand, {0x13F80, Bytes(128, 0x5A)}, 0).size(), 133u);
    const Bytes voice = flashRecordFrame(kVoiceWriteCommand, {0x13F80, Bytes(128, 0x5A)}, 0);
    // The voice command byte is 0x03, the address 0x013F80 gives 0x01, 0x3F, 0x80, and the length
    // 128 gives 0x80.
    EXPECT_EQ(Bytes(voice.begin(), voice.begin() + 5), (Bytes{0x03, 0x01, 0x3F, 0x80, 0x80}));
}

TEST(FlashPlan, RegionChecks) {
    // A region check frame is the 0x07 command followed by the first and last addresses of the
    // region, three bytes each. For the ROM data region these are 0x0C0000 and 0x0EFFFF.
    EXPECT_EQ(regionCheckFrame(kRomDataRegion), (Bytes{0x07, 0x0C, 0x00, 0x00, 0x0E, 0xFF, 0xFF}));
    EXPECT_EQ(regionCheckFrame(kVoiceRegion), (Bytes{0x07, 0x01, 0x00, 0x00, 0x01, 0x3F, 0xFF}));
    const FlashRecordList list{{0xBFFFC, Bytes(4)}, {0xC0000, Bytes(128)}, {0xEFFFC, Bytes(8)}};
    // 0xBFFFC lies below 0x0C0000. The 8 bytes at 0xEFFFC reach 0xF0003, which is past 0x0EFFFF.
    // The 128 bytes at 0xC0000 fit inside.
    EXPECT_EQ(recordsOutside(list, kRomDataRegion), 2u);  // one starts below, one runs past the end
    EXPECT_EQ(recordsOutside(list, kRomDataRegion, 4), 1u);
}

TEST(FlashPlan, SummaryMergesAdjacentRecords) {
    const FlashRecordList list{{0x0000, Bytes(128)}, {0x0080, Bytes(8)}, {0x0100, Bytes(4)}};
    // The 128 bytes at 0x0000 end where the 8 bytes at 0x0080 begin, so the two merge into one
    // range whose end, 0x87, is inclusive. The record at 0x0100 leaves a gap and starts a second
    // range. The offset shifts both ranges, and the byte count is 128 + 8 + 4 = 140.
    const FlashListSummary s = summarizeFlashList(list, kBootBlockOffset);
    EXPECT_EQ(s.records, 3u);
    EXPECT_EQ(s.bytes, 140u);
    EXPECT_EQ(s.ranges, (std::vector<FlashRegion>{{0xBB000, 0xBB087}, {0xBB100, 0xBB103}}));
    EXPECT_TRUE(summarizeFlashList({}).ranges.empty());
}

TEST(FlashPlan, FlashVersionNumber) {
    // The helper pads the text to a 10-byte answer with 0xFF, so the parser must stop at the end
    // of the text.
    auto answer = [](std::string text) {
        Bytes b(text.begin(), text.end());
        b.resize(10, 0xFF);
        return b;
    };
    struct Case {
        Bytes answer;
        int hundredths;
    } cases[] = {
        {answer("V1.08.00"), 108},
        {answer("V1.09.00"), 109},
        {answer("v2.1"), 210},
        {answer("1.10"), 110},
        {answer("V1.1 0.00"), 110},  // a blank ends the text
        {answer("V3"), 300},
        {answer(""), 0},
        {answer("Vx.yz"), 0},
        {Bytes{'V', '1', '.', '0', '9', 0, '9', '9', '9', '9'}, 109},
    };
    // The result is the major number times 100 plus the first two fraction digits. "v2.1" gives
    // 210, a blank or a zero byte ends the text, and text that has no leading number gives 0.
    for (const Case& c : cases) EXPECT_EQ(flashVersionHundredths(c.answer), c.hundredths);
    // kFlashVersionRestarts lies above 108 and at or below 109.
    EXPECT_LT(flashVersionHundredths(answer("V1.08.00")), kFlashVersionRestarts);
    EXPECT_GE(flashVersionHundredths(answer("V1.09.00")), kFlashVersionRestarts);
}
