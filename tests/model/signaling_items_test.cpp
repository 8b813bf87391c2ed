// The items of the DTMF, Sendral and MDC-1200 windows, entered as typed text
// through the path the windows and `dlu310r-cli set` share
// (CRadioData::enterItemText). Expected bytes are worked out by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/codecs.h"
#include "model/dtmf_items.h"
#include "model/mdc_items.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/sendral_items.h"

namespace dlu {
namespace {

// Without a language the texts read "<text ID>".
const std::string kAll = "<10001064>";

// One typed text and what the image holds afterwards: `bytes` from `offset`
// (unchanged when refused) and the text shown back.
struct Case {
    int code, index;
    std::string typed;
    bool accepted;
    int offset;
    std::vector<uint8_t> bytes;
    std::string shown;
};

CRadioData imageFor(int signaling) {
    CRadioData data;
    // A model whose radio type offers Sendral, MDC-1200 and 5-tone.
    int row = 0;
    while (row < modelCount() && !(capabilitiesFor(modelEntry(row).radioType).mdc1200 &&
                                   capabilitiesFor(modelEntry(row).radioType).fiveTone))
        ++row;
    EXPECT_TRUE(data.newImage(modelEntry(row).identity(signaling), 1, false));
    setDecimalSeparator('.');
    return data;
}

void runCases(CRadioData& data, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + ":" + std::to_string(c.index) + " '" + c.typed + "'");
        const auto at = data.bytes().begin() + c.offset;
        const std::vector<uint8_t> before(at, at + c.bytes.size());
        EXPECT_EQ(data.enterItemText(c.code, c.typed, c.index), c.accepted);
        const std::vector<uint8_t> after(at, at + c.bytes.size());
        if (c.accepted) {
            EXPECT_EQ(after, c.bytes);
            EXPECT_EQ(data.getItem(c.code, c.index).text, c.shown);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_FALSE(data.message.empty());
        }
        data.message.clear();
    }
}

TEST(SendralItems, FleetAndIdPairsStayConsistent) {
    CRadioData data = imageFor(0);
    runCases(data, {
        // Own pair (5312 fleet, 5313 ID word): a free pair gets its first ID.
        {4608, 0, "105", true, 5312, {6, 1, 0}, "105"},
        {4609, 0, "", true, 5312, {0xFF, 0, 0}, ""},      // clearing the ID frees the fleet
        {4609, 0, "50", true, 5312, {1, 1, 0}, "1000"},   // raised to 1000, fleet 100
        {4609, 0, "6000", true, 5312, {1, 0xA0, 0x0F}, "4999"},
        {4608, 0, "400", true, 5312, {250, 0xA0, 0x0F}, "349"},
        {4608, 0, "", true, 5312, {0xFF, 0, 0}, ""},
        // Overflowing or stray text is refused, never wrapped.
        {4608, 0, "4294967401", false, 5312, {0xFF, 0, 0}, ""},
        {4609, 0, "99999999999999999999", false, 5312, {0xFF, 0, 0}, ""},
        {4608, 0, "1O5", false, 5312, {0xFF, 0, 0}, ""},
        // Base pair (5377/5378) follows the same rules.
        {4658, 0, "4999", true, 5377, {1, 0xA0, 0x0F}, "4999"},
        // Target pair (5360/5361): "All" is 0, a clear frees both halves.
        {4674, 0, kAll, true, 5360, {0, 0xFF, 0xFF}, kAll},
        {4675, 0, "1000", true, 5360, {0, 1, 0}, "1000"},
        {4674, 0, "", true, 5360, {0xFF, 0xFF, 0xFF}, ""},
        {4675, 0, "0", true, 5360, {0xFF, 0, 0}, kAll},   // "All" leaves a free fleet free
        {4675, 0, "", true, 5360, {0xFF, 0xFF, 0xFF}, ""},
        {4674, 0, "120", true, 5360, {21, 1, 0}, "120"},  // a free ID becomes 1000
        // Fleet list entry 5 (5412): numbers below the range rise to its start.
        {4614, 5, "400", true, 5412, {250, 0, 0}, "349"},
        {4615, 5, "50", true, 5412, {250, 1, 0}, "1000"},
        {4614, 5, kAll, true, 5412, {0, 1, 0}, kAll},
        {4615, 5, "12345678901234", false, 5412, {0, 1, 0}, "1000"},
        {4615, 5, "", true, 5412, {0xFF, 0xFF, 0xFF}, ""},
        // Group ID 3 (5428): empty is 0.
        {4619, 0, "1234", true, 5428, {235, 0}, "1234"},
        {4619, 0, "", true, 5428, {0, 0}, ""},
    });
    // Spinning the target fleet down from 100 passes through "All", stored 0:
    // the spin hands the value below the first number.
    EXPECT_TRUE(data.setItem(4674, 99));
    EXPECT_EQ(data.readByte(5360), 0);
}

TEST(SendralItems, TimersStatusNumbersAndTheirBounds) {
    CRadioData data = imageFor(0);
    runCases(data, {
        // Tenths of a second: the digits are read without the separator.
        {4648, 0, "12", true, 5351, {12, 0}, "1.2"},
        {4648, 0, "1.5", true, 5351, {15, 0}, "1.5"},
        {4648, 0, "0", true, 5351, {1, 0}, "0.1"},
        {4646, 0, "999", true, 5347, {0x58, 0x02}, "60.0"},
        // Status numbers s - 9, empty 0xFF.
        {4676, 0, "10", true, 5364, {1}, "10"},
        {4676, 0, "120", true, 5364, {90}, "99"},
        {4676, 0, "", true, 5364, {0xFF}, ""},
        // Ignition on 60, off 30: the time mark stays below 30.
        {4672, 0, "60", true, 5383, {60, 0}, "60"},
        {4673, 0, "30", true, 5385, {30, 0}, "30"},
        {4661, 0, "100", true, 5381, {29, 0}, "29"},
        // The status number block's low end pulls the high end up and back.
        {4695, 0, "40", true, 5387, {10, 40}, "40"},
        {4694, 0, "70", true, 5387, {70, 70}, "70"},
        {4695, 0, "20", true, 5387, {20, 20}, "20"},
    });
    // An image holding 0 in an ignition time: the bound is 0, not below it.
    data.writeByte(5383, 0);
    data.writeByte(5384, 0);
    EXPECT_EQ(gpsTimeMarkBound(data), 0);
    EXPECT_TRUE(data.enterItemText(4661, "5"));
    EXPECT_EQ(data.readByte(5381), 0);
    EXPECT_EQ(data.getItem(4661).text, "0");
}

TEST(DtmfItems, CodesTimesAndTheNineMemories) {
    CRadioData data = imageFor(0);
    std::vector<uint8_t> idCode000 = {'0', '0', '0'};
    idCode000.resize(10, 0xFF);
    runCases(data, {
        {5382, 0, "12345", true, 5228, {'1', '2', '3', '4', '5', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "12345"},
        {5382, 0, "", true, 5228, idCode000, "000"},
        {5382, 0, "12A", false, 5228, idCode000, "000"},
        {5378, 0, "1234", true, 5026, {20}, "1000"},
        {5378, 0, "230", true, 5026, {4}, "200"},
        {5384, 0, "300", true, 5217, {0x2C, 0x01}, "300"},
        {5394, 0, "a*#", true, 5238, {'A', '*', '#', 0xFF}, "A*#"},
        {5394, 0, "E", false, 5238, {'A', '*', '#', 0xFF}, "A*#"},
        {5396, 8, "123", true, 5168, {'1', '2', '3', 0xFF}, "123"},
    });
    // The tenth 16 bytes belong to the beginning-of-transmit ID.
    const std::vector<uint8_t> bot(data.bytes().begin() + 5184, data.bytes().begin() + 5200);
    EXPECT_FALSE(data.enterItemText(5396, "999", 9));
    EXPECT_EQ(std::vector<uint8_t>(data.bytes().begin() + 5184, data.bytes().begin() + 5200), bot);
    EXPECT_EQ(itemCount(*findItem(5396), data), 9);
}

TEST(MdcItems, OwnIdAndAckTimes) {
    CRadioData data = imageFor(2);
    runCases(data, {
        // Own ID: low byte 5456, high byte 5457.
        {6656, 0, "0000", true, 5456, {0x01, 0x00}, "0001"},
        {6656, 0, "E123", true, 5456, {0xEE, 0xDE}, "DEEE"},
        {6656, 0, "7", true, 5456, {0x07, 0x00}, "0007"},
        {6656, 0, "0", true, 5456, {0x01, 0x00}, "0001"},
        {6656, 0, "abc", true, 5456, {0xBC, 0x0A}, "0ABC"},
        {6656, 0, "000", true, 5456, {0x01, 0x00}, "0001"},
        {6656, 0, "12F4", false, 5456, {0x01, 0x00}, "0001"},
        {6656, 0, "", true, 5456, {0x00, 0x00}, ""},
        // ACK times in hundredths, steps of 50 below 10 s.
        {6661, 0, "3.33", true, 5461, {0x2C, 0x01}, "3.00"},
        {6661, 0, "12.34", true, 5461, {0xD2, 0x04}, "12.34"},
        {6661, 0, "1", true, 5461, {100, 0}, "1.00"},
        {6661, 0, "0.2", true, 5461, {50, 0}, "0.50"},
        {6662, 0, "99", true, 5463, {0x70, 0x17}, "60.00"},
        {6662, 0, "123456", true, 5463, {0x70, 0x17}, "60.00"},
    });
    data.writeByte(5456, 0xFF);
    data.writeByte(5457, 0xFF);
    EXPECT_EQ(data.getItem(6656).text, "");
    EXPECT_EQ(twoDecimals("0.5"), "0.50");
    EXPECT_EQ(twoDecimals("12.345"), "12.34");
}

}  // namespace
}  // namespace dlu
