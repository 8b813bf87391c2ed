// The service-level settings items (advanced settings, test frequency,
// extended function, emergency information) entered as typed text through
// the path the windows and `dlu310r-cli set` share. Expected bytes are
// worked out by hand from each item's storage rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/channels.h"
#include "model/extended_function.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"

namespace dlu {
namespace {

// Without a language the texts read "<text ID>".
std::string t(uint32_t id) {
    return "<" + std::to_string(id) + ">";
}

CRadioData vhfImage(int signaling = 0) {
    CRadioData data;
    EXPECT_TRUE(data.newImage(modelEntry(0).identity(signaling), 1, false));
    EXPECT_EQ(data.bandKind(), 0);
    return data;
}

std::vector<uint8_t> bytesAt(const CRadioData& d, int offset, int n) {
    return {d.bytes().begin() + offset, d.bytes().begin() + offset + n};
}

// ---- Advanced settings ----

TEST(AdvancedItems, ServiceParameterLevelsRoundTripAndAnyOtherWordIsLevel4) {
    CRadioData data = vhfImage();
    // A new image carries the level 4 word, and the window reads it as level 4.
    EXPECT_EQ(data.getItem(6405).value, 4);
    EXPECT_EQ(data.getItem(6405).text, t(10029019));
    std::vector<std::vector<uint8_t>> words;
    for (const std::string typed : {"0", "1", "2", "3"}) {
        ASSERT_TRUE(data.enterItemText(6405, typed));
        EXPECT_EQ(data.getItem(6405).text, typed);
        words.push_back(bytesAt(data, 0x14C4, 2));
    }
    for (const std::string typed : {"4", "9", ""}) {
        SCOPED_TRACE("'" + typed + "'");
        ASSERT_TRUE(data.enterItemText(6405, "0"));
        ASSERT_TRUE(data.enterItemText(6405, typed));
        EXPECT_EQ(data.getItem(6405).value, 4);
        words.push_back(bytesAt(data, 0x14C4, 2));
    }
    // Five distinct words, the last the new image's own.
    CRadioData fresh = vhfImage();
    EXPECT_EQ(words.back(), bytesAt(fresh, 0x14C4, 2));
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 5; ++j) EXPECT_NE(words[i], words[j]);
    // The words themselves, low byte first: 0x5A00, 0x5A11, 0x5A22, 0x5A33
    // for levels 0 to 3, then 0x5A44 for level 4 (typed "4", "9" and "").
    // Images already saved and radios already written hold these: a changed
    // constant would read them all as level 4.
    const std::vector<std::vector<uint8_t>> expected = {
        {0x00, 0x5A}, {0x11, 0x5A}, {0x22, 0x5A}, {0x33, 0x5A}, {0x44, 0x5A}, {0x44, 0x5A}, {0x44, 0x5A}};
    EXPECT_EQ(words, expected);
    // A stored word that is none of them reads as level 4; writing replaces it.
    data.writeByte(0x14C4, 0x12);
    data.writeByte(0x14C5, 0x34);
    EXPECT_EQ(data.getItem(6405).text, t(10029019));
    ASSERT_TRUE(data.enterItemText(6405, "2"));
    EXPECT_EQ(bytesAt(data, 0x14C4, 2), words[2]);
}

TEST(AdvancedItems, BurstPhaseChoicesAndUnknownByte) {
    CRadioData data = vhfImage();
    ASSERT_TRUE(data.enterItemText(6400, t(10029018)));
    EXPECT_EQ(data.readByte(0x0060), 18);
    ASSERT_TRUE(data.enterItemText(6400, t(10029017)));
    EXPECT_EQ(data.readByte(0x0060), 36);
    data.writeByte(0x0060, 30);
    EXPECT_EQ(data.getItem(6400).text, "");
}

TEST(AdvancedItems, TuningFrequencyStoresStepAndEmptyingRestoresTheBandTable) {
    CRadioData data = vhfImage();
    const std::vector<uint8_t> defaults = bytesAt(data, 0x1DD0, 45);
    ASSERT_TRUE(data.enterItemText(6403, "150", 0));
    EXPECT_EQ(bytesAt(data, 0x1DD0, 4), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x15}));
    EXPECT_EQ(data.readByte(0x1DF8) >> 4, 2);  // 6.25 kHz
    EXPECT_EQ(data.getItem(6403, 0).text, "150.00000");
    // Out of band: stored as typed, with the transmit warning.
    EXPECT_FALSE(data.enterItemText(6404, "180", 2));
    EXPECT_EQ(data.message.textId, 10008020u);
    EXPECT_EQ(data.getItem(6404, 2).text, "180.00000");
    // No frequency at all changes nothing.
    const std::vector<uint8_t> before = bytesAt(data, 0x1DD0, 45);
    EXPECT_FALSE(data.enterItemText(6404, "1.2.3", 3));
    EXPECT_EQ(bytesAt(data, 0x1DD0, 45), before);
    ASSERT_TRUE(data.enterItemText(6404, "", 4));
    EXPECT_EQ(bytesAt(data, 0x1DD0, 45), defaults);
}

// ---- Test frequency ----

TEST(TestFrequencyItems, RowsStayWholeAndAnEmptyTableGetsItsDefaults) {
    CRadioData data = vhfImage();
    const std::vector<uint8_t> defaults = bytesAt(data, 0x1C70, 144);
    const int row = 10;  // empty in a new image
    ASSERT_EQ(data.readByte(0x1C70 + 8 * row), 0xFF);
    // A receive frequency on an empty row fills the transmit side too.
    ASSERT_TRUE(data.enterItemText(2304, "155.0125", row));
    EXPECT_EQ(bytesAt(data, 0x1C70 + 8 * row, 8),
              (std::vector<uint8_t>{0x50, 0x12, 0x50, 0x15, 0x50, 0x12, 0x50, 0x15}));
    EXPECT_EQ(data.readByte(0x1CF0 + row), 0x22);
    // Clearing its transmit frequency empties the whole row.
    ASSERT_TRUE(data.enterItemText(2305, "", row));
    EXPECT_EQ(bytesAt(data, 0x1C70 + 8 * row, 8), std::vector<uint8_t>(8, 0xFF));
    EXPECT_EQ(data.readByte(0x1CF0 + row), 0xFF);
    // Clearing every row: the last one brings the six default pairs back.
    for (int r = 0; r < 16; ++r) ASSERT_TRUE(data.enterItemText(2304, "", r));
    EXPECT_EQ(bytesAt(data, 0x1C70, 144), defaults);
    EXPECT_NE(data.getItem(2304, 5).text, "");
    EXPECT_EQ(data.getItem(2304, 6).text, "");
}

// ---- Emergency information ----

TEST(EmergencyItems, FleetAndIdStoreWithTheirOffsets) {
    CRadioData data = vhfImage();
    struct Case {
        int code;
        std::string typed;
        int fleetByte, idWord;
        std::string fleetShown, idShown;
    };
    const Case cases[] = {
        {5650, "", 0xFF, 0xFFFF, "", ""},
        {5650, "50", 1, 0, "100", t(10001064)},  // a fleet with no ID gives ID "All"
        {5650, "400", 250, 0, "349", t(10001064)},
        {5650, "123", 24, 0, "123", t(10001064)},
        {5651, "999", 24, 1, "123", "1000"},
        {5651, "5000", 24, 4000, "123", "4999"},
        {5651, "2500", 24, 1501, "123", "2500"},
        {5650, t(10001064), 0, 1501, t(10001064), "2500"},
        {5651, "", 0xFF, 0xFFFF, "", ""},
        {5651, "0", 0, 0, t(10001064), t(10001064)},  // an ID with no fleet gives fleet "All"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " '" + c.typed + "'");
        ASSERT_TRUE(data.enterItemText(c.code, c.typed));
        EXPECT_EQ(data.readByte(0x1C12), c.fleetByte);
        EXPECT_EQ(data.readByte(0x1C13) | data.readByte(0x1C14) << 8, c.idWord);
        EXPECT_EQ(data.getItem(5650).text, c.fleetShown);
        EXPECT_EQ(data.getItem(5651).text, c.idShown);
    }
}

TEST(EmergencyItems, KeyDelayZoneAndChannel) {
    CRadioData data = vhfImage();
    ASSERT_TRUE(data.enterItemText(5636, "2"));
    EXPECT_EQ(data.readByte(0x1C06), 20);
    EXPECT_EQ(data.getItem(5636).text, "2.0");
    data.writeByte(0x1C06, 0);
    EXPECT_EQ(data.getItem(5636).text, t(10001014));
    // Channels 1 and 2 in zone 1: choose channel 2 there, then zone Off.
    ASSERT_GE(addChannel(data, 0, 0), 0);
    ASSERT_GE(addChannel(data, 0, 1), 0);
    ASSERT_TRUE(data.setItem(5657, 1));
    ASSERT_TRUE(data.setItem(5664, 2));
    EXPECT_EQ(data.readByte(0x1C01), 2);
    ASSERT_TRUE(data.setItem(5657, 0));
    EXPECT_EQ(data.readByte(0x1C01), 0);
    // Untrusted bytes: a zone far past the model names no channel.
    data.writeByte(0x1C00, 200);
    EXPECT_EQ(data.itemChoices(5664).size(), 1u);
    EXPECT_FALSE(data.setItem(5664, 1));
    // The ID type's choices follow the signaling option.
    EXPECT_EQ(vhfImage(2).itemChoices(5648).back().value, 3);
}

// ---- Extended function ----

struct PortState {
    std::vector<uint8_t> functions;
    uint8_t directions;
};
PortState ports(const CRadioData& d) {
    return {bytesAt(d, 0x1D00, 8), d.readByte(0x1D09)};
}

TEST(ExtendedFunctionItems, ExternalDevicePresetsAndTheAccessoryTypeCascade) {
    CRadioData data = vhfImage();
    // GPS modes need accessory channel 2 set to GPS first.
    EXPECT_FALSE(data.setItem(7168, 3));
    // Type 2 on row 1 while the mode is 0 turns the GPS device on (mode 1).
    ASSERT_TRUE(data.setItem(7175, 2, 1));
    EXPECT_EQ(data.readByte(0x1D08), 1);
    EXPECT_EQ(ports(data).functions, (std::vector<uint8_t>{255, 14, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(ports(data).directions, 0x01);
    EXPECT_EQ(data.readByte(0x1D33), 0x92);  // A3: setting B 1, setting C 2, the other bits kept
    ASSERT_TRUE(data.setItem(7168, 3));
    EXPECT_EQ(ports(data).functions, (std::vector<uint8_t>{255, 14, 37, 40, 41, 42, 43, 44}));
    EXPECT_EQ(ports(data).directions, 0xFD);
    // Back to type 0 in mode 3: mode 2 without echo PTT.
    ASSERT_TRUE(data.setItem(7175, 0, 1));
    EXPECT_EQ(data.readByte(0x1D08), 2);
    EXPECT_EQ(ports(data).functions, (std::vector<uint8_t>{255, 255, 37, 40, 41, 42, 43, 44}));
    EXPECT_EQ(ports(data).directions, 0xFC);
    // Echo PTT, allowed in mode 2 with row 1 Off.
    ASSERT_TRUE(data.setItem(7169, 1));
    EXPECT_EQ(ports(data).functions, (std::vector<uint8_t>{36, 255, 0, 40, 41, 42, 43, 44}));
    EXPECT_EQ(ports(data).directions, 0xF9);
    ASSERT_TRUE(data.setItem(7169, 0));
    EXPECT_EQ(ports(data).functions[0], 255);
    EXPECT_EQ(ports(data).functions[2], 37);
    EXPECT_EQ(ports(data).directions, 0xFC);
    // Mode 3 locks every port.
    ASSERT_TRUE(data.setItem(7175, 2, 1));
    ASSERT_TRUE(data.setItem(7168, 3));
    EXPECT_FALSE(data.setItem(7174, 255, 4));
    // A type 1 row 1 written while the mode is 0 clears every port.
    CRadioData plain = vhfImage();
    plain.writeByte(0x1D04, 7);
    ASSERT_TRUE(plain.setItem(7175, 1, 1));
    EXPECT_EQ(ports(plain).functions, std::vector<uint8_t>(8, 255));
}

TEST(ExtendedFunctionItems, PortListsLeaveOutWhatOtherPortsHold) {
    CRadioData data = vhfImage();
    auto offers = [&](int port, int function) {
        for (const Choice& c : data.itemChoices(7174, port))
            if (c.value == function) return true;
        return false;
    };
    ASSERT_TRUE(data.setItem(7174, 2, 3));
    EXPECT_TRUE(offers(3, 2));   // its own
    EXPECT_FALSE(offers(4, 2));  // held by port 4
    ASSERT_TRUE(data.setItem(7174, 0, 5));  // local PTT on port 6
    EXPECT_FALSE(offers(4, 1));             // excludes remote PTT
    EXPECT_FALSE(data.setItem(7174, 1, 4));
    EXPECT_TRUE(offers(4, 6));
    EXPECT_FALSE(offers(4, 33));  // an output function on an input port
    EXPECT_TRUE(offers(4, 13));   // Sendral's input, on a Sendral radio
    for (const Choice& c : vhfImage(2).itemChoices(7174, 4)) EXPECT_NE(c.value, 13);
    // Turning a port into an output clears its function.
    ASSERT_TRUE(data.setItem(7173, 1, 3));
    EXPECT_EQ(data.readByte(0x1D03), 255);
    EXPECT_EQ(data.readByte(0x1D09) & 0x08, 0x08);
    // Minutes keep to the tens.
    ASSERT_TRUE(data.enterItemText(7172, "45"));
    EXPECT_EQ(data.readByte(0x1D0D), 40);
}

TEST(ExtendedFunctionItems, ChannelSelectWiringEntriesAndCloseCheck) {
    CRadioData data = vhfImage();
    ASSERT_GE(addChannel(data, 0, 0), 0);
    EXPECT_EQ(selectTableProblem(data), 0u);  // nothing wired
    // Input 3 alone: no usable row, and closing warns.
    ASSERT_TRUE(data.setItem(7174, 3, 2));
    EXPECT_EQ(selectRowsUsable(data), 0);
    EXPECT_EQ(selectTableProblem(data), 10008069u);
    EXPECT_FALSE(data.setItem(7176, 1, 0));
    // Inputs 2 and 3: rows 1 to 3.
    ASSERT_TRUE(data.setItem(7174, 2, 3));
    EXPECT_EQ(selectRowsUsable(data), 3);
    EXPECT_EQ(selectTableProblem(data), 0u);
    ASSERT_TRUE(data.setItem(7176, 1, 1));  // entry 2: zone 1, channel Off
    EXPECT_EQ(selectTableProblem(data), 10008072u);
    ASSERT_TRUE(data.setItem(7177, 1, 1));
    EXPECT_EQ(selectTableProblem(data), 0u);
    // The same zone and channel twice is refused.
    ASSERT_TRUE(data.setItem(7176, 1, 0));
    EXPECT_FALSE(data.setItem(7177, 1, 0));
    EXPECT_EQ(data.message.textId, 10008071u);
    EXPECT_EQ(data.readByte(0x1D11), 0);
    EXPECT_FALSE(data.setItem(7176, 1, 3));  // row 4 is not wired
    // Deleting a channel clears every entry that names it, the 16th too.
    data.writeByte(0x1D2E, 1);
    data.writeByte(0x1D2F, 1);
    ASSERT_TRUE(deleteChannel(data, 0, 0));
    EXPECT_EQ(bytesAt(data, 0x1D12, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(bytesAt(data, 0x1D2E, 2), (std::vector<uint8_t>{0, 0}));
    // All four inputs: the close check covers all 16 entries.
    ASSERT_TRUE(data.setItem(7174, 4, 4));
    ASSERT_TRUE(data.setItem(7174, 5, 5));
    EXPECT_EQ(selectRowsUsable(data), 15);
    data.writeByte(0x1D2E, 1);
    EXPECT_EQ(selectTableProblem(data), 10008072u);
}

TEST(ExtendedFunctionItems, OpeningTheWindowCorrectsWhatAReadLeaves) {
    CRadioData data = vhfImage(2);
    data.writeByte(0x1D32, 2);  // GPS on accessory channel 2: not with MDC-1200
    data.writeByte(0x1D08, 1);
    const std::vector<uint8_t> image(data.bytes().begin(), data.bytes().end());
    // Reading changes nothing.
    for (int code : {7168, 7173, 7174, 7175})
        for (int i = 0; i < 2; ++i) data.getItem(code, i);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), data.bytes().begin()));
    correctExtendedFunction(data);
    EXPECT_EQ(data.readByte(0x1D32), 0);
    EXPECT_EQ(data.readByte(0x1D08), 0);
    EXPECT_EQ(data.readByte(0x1D09), 0);
}

}  // namespace
}  // namespace dlu
