#include <gtest/gtest.h>

#include <set>

#include "model/model_catalogue.h"
#include "model/radio_data.h"

using namespace dlu;

namespace {
Identity makeId(const char* code, uint8_t b5, uint8_t b6, uint8_t b7) {
    Identity id{};
    for (int i = 0; i < 5; ++i) id[i] = static_cast<uint8_t>(code[i]);
    id[5] = b5;
    id[6] = b6;
    id[7] = b7;
    return id;
}
}  // namespace

TEST(ModelCatalogue, IdentityLookup) {
    struct Case {
        Identity id;
        int row;
    } cases[] = {
        {makeId("M4402", 0x07, 0x40, 0x20), 4},
        {makeId("M4402", 0x07, 0x00, 0x20), -1},
        {makeId("M5502", 0x26, 0x40, 0x20), 14},
        {makeId("M5502", 0x30, 0x40, 0x20), 13},
        {makeId("M4402", 0x00, 0x30, 'V'), 2},
        {makeId("M4402", 0x00, 0x3F, 'V'), 2},  // signaling and password bits play no part
        {makeId("X4402", 0x00, 0x30, 'V'), -1},
        {makeId("M6602", 0x00, 0x30, 'V'), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(findModel(c.id), c.row);
}

TEST(ModelCatalogue, RowsAndNames) {
    ASSERT_EQ(modelCount(), 16);
    EXPECT_EQ(modelEntry(4).fullName, "LM-4402H    [VHF]: M4");
    EXPECT_EQ(modelEntry(4).typeLabel, "(M4)");
    EXPECT_EQ(modelEntry(14).bandName, "400-470 MHz");
    EXPECT_EQ(findModel("LM-5502H    [UHF]: K", 2), 14);
    EXPECT_EQ(findModel("LM-5502H    [UHF]: K", 3), 13);
    EXPECT_EQ(findModel("LM-5502H    [UHF]: K", 0), -1);
    EXPECT_EQ(bandInfo(1).low, 350.0);
    EXPECT_EQ(bandInfo(1).high, 400.0);
    EXPECT_EQ(bandInfo(4).kind, -1);
    EXPECT_EQ(bandInfo(4).low, 0.0);
    EXPECT_EQ(typeLabel(6), "(K)");
    EXPECT_EQ(modelShortName("M5502"), "LM-5502   ");
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(zoneCountFor(t), t == 7 ? 4 : 2);
        EXPECT_EQ(channelsPerZoneFor(t), t == 7 ? 64 : 16);
        EXPECT_EQ(channelCapacityFor(t), t == 7 ? 100 : 16);
    }
}

TEST(RadioData, ByteAccessAndModifiedTest) {
    CRadioData d;
    d.markSaved();
    EXPECT_EQ(d.readByte(8192), 0);
    EXPECT_EQ(d.readByte(-1), 0);
    EXPECT_FALSE(d.writeByte(-1, 5));
    EXPECT_FALSE(d.writeByte(8192, 5));
    EXPECT_FALSE(d.modified());
    uint8_t old = d.readByte(100);
    d.writeByte(100, static_cast<uint8_t>(old + 1));
    EXPECT_EQ(d.compareWithSaved(), 1);
    d.writeByte(100, old);
    EXPECT_EQ(d.compareWithSaved(), 0);
}

TEST(RadioData, FallbackAndDerivedState) {
    CRadioData d;
    ASSERT_TRUE(d.newImage(makeId("Q0000", 0, 0, 0), 1, true));
    EXPECT_EQ(d.identity(), kFallbackIdentity);
    EXPECT_EQ(d.modelEntryIndex(), 2);
    EXPECT_EQ(d.bandLow(), 136.0);
    EXPECT_EQ(d.typeLabelText(), "(K)");
    EXPECT_EQ(d.suffixText(), "V");
    EXPECT_FALSE(d.newImage(makeId("Q0000", 0, 0, 0), 1, false));

    ASSERT_TRUE(d.setIdentity(modelEntry(12).identity(), false));
    EXPECT_EQ(d.channelCapacity(), 100);
    EXPECT_EQ(d.bandKind(), 1);
    EXPECT_EQ(d.highPowerText(), "H");
    d.writeByte(0x1F85, 0x57);  // band code 5 is in no table
    d.deriveModelState();
    EXPECT_EQ(d.bandKind(), -1);
    EXPECT_EQ(d.bandHigh(), 0.0);
}

TEST(RadioData, LoadAfterRead) {
    Image received;
    received.fill(0x11);
    CRadioData d;

    // A supported identity: the received bytes are taken as they are.
    EXPECT_EQ(d.loadAfterRead(received, modelEntry(7).identity()), kIdOk);
    EXPECT_EQ(d.readByte(0x0500), 0x11);
    EXPECT_EQ(d.modelEntryIndex(), 7);

    // "E4076": the fallback identity with defaults, not the received data.
    EXPECT_EQ(d.loadAfterRead(received, makeId("E4076", 0x00, 0x30, 'V')), kIdOk);
    EXPECT_EQ(d.identity(), kFallbackIdentity);
    EXPECT_NE(d.readByte(0x0300), 0x11);

    // Another "E" code: defaults for the same code with "M", and code 264.
    Identity e = modelEntry(11).identity();
    e[0] = 'E';
    EXPECT_EQ(d.loadAfterRead(received, e), kIdEngineering);
    EXPECT_EQ(d.modelEntryIndex(), 11);
    EXPECT_NE(d.readByte(0x0300), 0x11);
}

TEST(RadioData, AcceptRadioIdentity) {
    CRadioData d;
    d.newImage(modelEntry(3).identity(), 1, false);  // LM-4402H (M), type 1
    Identity e4076 = makeId("E4076", 0x00, 0x30, 'V');
    Identity sameE = modelEntry(3).identity();
    sameE[0] = 'E';
    struct Case {
        Identity id;
        int mode;
        bool ok;
        int code;
    } cases[] = {
        {modelEntry(3).identity(), 1, true, 0},
        {modelEntry(4).identity(), 1, false, kIdOtherModel},   // type 7 fits class of 1, other model
        {modelEntry(2).identity(), 1, false, kIdNotSupported},  // type 0 is another class
        {modelEntry(7).identity(), 1, false, kIdNotSupported},  // LM-5502 (M): another model and band
        {modelEntry(7).identity(), 0, true, 0},                 // a read may take any listed model
        {makeId("M9999", 0x01, 0x00, 0x20), 1, false, kIdNotSupported},
        {e4076, 0, false, kIdTestRadio},
        {e4076, 1, true, 0},
        {e4076, 2, true, 0},
        {sameE, 0, true, 0},
        {sameE, 1, true, 0},
        {sameE, 2, true, 0},
        {modelEntry(9).identity(), 2, true, 0},
    };
    for (const Case& c : cases) {
        int code = -1;
        EXPECT_EQ(d.acceptRadioIdentity(c.id, c.mode, code), c.ok);
        EXPECT_EQ(code, c.code);
    }
    // The band alone: an LM-5502 (M) image of band 3 and an LM-5502 of band 2.
    CRadioData uhf;
    uhf.newImage(modelEntry(7).identity(), 1, false);
    int code = -1;
    EXPECT_FALSE(uhf.acceptRadioIdentity(modelEntry(9).identity(), 1, code));
    EXPECT_EQ(code, kIdNotSupported);
    // Examining another identity leaves this image's state alone.
    EXPECT_EQ(d.channelCapacity(), 16);
}

// The radio-type classes: which radio types an image of each type may read
// or write. Types 3, 5 and unknown codes fit nothing.
TEST(Catalogue, RadioTypeClasses) {
    const struct {
        int imageType;
        std::set<int> radios;
    } classes[] = {
        {0, {0, 6}}, {6, {0, 6}}, {1, {1, 4, 7}}, {4, {1, 4, 7}}, {2, {2}},
        {7, {1, 7}}, {3, {}},     {5, {}},        {8, {}},        {15, {}},
    };
    for (const auto& c : classes)
        for (int radio = 0; radio < 16; ++radio)
            EXPECT_EQ(servesRadioType(c.imageType, radio), c.radios.count(radio) == 1)
                << "image type " << c.imageType << ", radio type " << radio;
}

// Titles name the model once: short name, "H", suffix (never twice, even
// where the model list's own short name already carries them).
TEST(Catalogue, ModelTitleName) {
    const struct {
        int row;
        const char* title;
    } cases[] = {{0, "LM-4402"},   {2, "LM-4402V"},  {5, "LM-4402H"},
                 {6, "LM-4402HV"}, {10, "LM-5502U"}, {15, "LM-5502HU"}};
    for (const auto& c : cases)
        EXPECT_EQ(modelTitleName(modelEntry(c.row).identity()), c.title) << c.row;
    // A code of the name list that is in no model entry: the name alone.
    EXPECT_EQ(modelTitleName(makeId("M4402", 0x05, 0x70, 'V')), "LM-4402");
    CRadioData d;
    d.newImage(modelEntry(6).identity(), 1, false);
    EXPECT_EQ(d.modelTitleName(), "LM-4402HV");
}

TEST(RadioData, ModelConstants) {
    CRadioData d;
    d.newImage(modelEntry(12).identity(), 1, false);  // high power, band 2
    EXPECT_EQ(d.readByte(0x1F89), 16);
    EXPECT_EQ(d.readByte(0x1F8F), 85);
    d.newImage(modelEntry(4).identity(), 1, false);  // high power, band 0
    EXPECT_EQ(d.readByte(0x1F8F), 128);
    d.newImage(modelEntry(0).identity(), 1, false);
    EXPECT_EQ(d.readByte(0x1F8A), 26);
    EXPECT_EQ(d.readByte(0x1F8F), 133);
    EXPECT_EQ(d.readByte(0x1F8B), 87);
}

TEST(Items, IdentityRowsThroughTheGenericAccessor) {
    CRadioData d;
    d.newImage(modelEntry(5).identity(), 1, false);
    EXPECT_EQ(d.getItem(kItemRadioType).value, 0);
    EXPECT_EQ(d.getItem(kItemHighPower).value, 1);
    EXPECT_TRUE(d.setItem(kItemSignalingOption, 3));
    EXPECT_EQ(d.signalingOption(), 3);
    EXPECT_EQ(d.readByte(0x1F86) & 0xF0, 0x70);  // the other bits kept
    EXPECT_TRUE(d.setItem(kItemNoReadPassword, 7));  // an on/off item clamps to 1
    EXPECT_TRUE(d.noPasswordFlag(0));
    d.setRefuseEdits(true);
    EXPECT_FALSE(d.setItem(kItemSignalingOption, 0));
    EXPECT_EQ(d.signalingOption(), 3);
}
