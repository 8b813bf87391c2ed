/*
 * Tests cover the function objects behind the channel dialogs (channel copy, channel jump,
 * frequency copy, tone copy) and the tone text normaliser. Each function is built on an image with
 * a zone and slot. Its ChannelDialogLinks callbacks are recorded by the Fixture, so a test can
 * check both what was written and which refreshes and messages followed. Texts are one-based
 * channel numbers; slots are zero-based.
 */
#include "views/channel/channel_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/control_descriptor.h"
#include "model/channels.h"
#include "model/codecs.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/text_source.h"

using namespace dlu;

namespace {
constexpr int kRowTypeK = 2;   // radio type 0: 2 zones x 16 slots, 16 records
// Its 64 slots give a second channel count for the clamping cases.
constexpr int kRowTypeM4 = 4;  // radio type 7: 4 zones x 64 slots

struct Fixture {
    CRadioData d;
    std::vector<int> infoRefreshes, editRefreshes, openerRefreshes;
    std::vector<Message> messages;
    explicit Fixture(int row = kRowTypeK) { d.newImage(modelEntry(row).identity(0), 0, false); }
    // showHelp is left empty; the other callbacks append their argument or message for the test to
    // inspect.
    ChannelDialogLinks links() {
        return {.refreshInfo = [this](int l) { infoRefreshes.push_back(l); },
                .refreshEdit = [this](int s) { editRefreshes.push_back(s); },
                .refreshOpener = [this](int l) { openerRefreshes.push_back(l); },
                .showHelp = {},
                .showMessage = [this](const Message& m) { messages.push_back(m); }};
    }
    void add(int k, const std::string& rx) {
        ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, d.currentZone, k, rx));
    }
    // Returns "-" when the slot has no record, so an absent channel is told apart from an empty
    // item text.
    std::string item(int item, int k) {
        const int r = findRecord(d, d.currentZone, k);
        return r < 0 ? "-" : getChannelItem(d, item, r).text;
    }
};
}  // namespace

// Copies from zone 1, slot 0. "5" targets slot 4, while "99" is clamped to "16", slot 15. Each
// copy writes the whole channel and refreshes both views with the target slot.
TEST(ChannelFunctions, ChannelCopyCopiesAndClampsTheTarget) {
    Fixture f;
    f.d.currentZone = 1;
    f.add(0, "150.5");
    ASSERT_TRUE(setChannelItemText(f.d, kItemRxTone, 1, 0, "88.5"));
    ChannelCopyFunction copy(f.d, 1, 0, f.links());
    EXPECT_EQ(copy.sourceText(), "1");
    EXPECT_EQ(copy.initialTarget(), "1");

    struct Case {
        const char* typed;
        const char* shown;
        int slot;
    } cases[] = {{"5", "5", 4}, {"99", "16", 15}, {"16", "16", 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        EXPECT_TRUE(copy.copy(c.typed, shown));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(f.item(kItemRxFrequency, c.slot), "150.50000");
        EXPECT_EQ(f.item(kItemRxTone, c.slot), "88.5");
        EXPECT_EQ(f.infoRefreshes.back(), c.slot);
        EXPECT_EQ(f.editRefreshes.back(), c.slot);
    }
    // The copies belong to the zone they were made in.
    EXPECT_LT(findRecord(f.d, 0, 4), 0);
    EXPECT_TRUE(f.messages.empty());

    // Closing reports the last target text "5" to the opener as slot 4.
    copy.close("5");
    EXPECT_EQ(f.openerRefreshes, std::vector<int>{4});
}

// One record in zone 1 plus fifteen in zone 0 fill all 16 records, so a copy to empty channel 16
// is refused. Exactly one message goes through showMessage, and the data model's message is left
// empty.
TEST(ChannelFunctions, ChannelCopyIntoAFullMemoryIsReported) {
    Fixture f;
    f.d.currentZone = 1;
    f.add(0, "150.5");
    f.d.currentZone = 0;
    for (int k = 0; k < 15; ++k) f.add(k, "150.5");  // with zone 2's, all 16 records
    ChannelCopyFunction copy(f.d, 0, 0, f.links());
    std::string shown;
    EXPECT_FALSE(copy.copy("16", shown));
    EXPECT_EQ(f.item(kItemRxFrequency, 15), "-");
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_TRUE(f.d.message.empty());
    // Over a channel that exists no new record is needed.
    EXPECT_TRUE(copy.copy("2", shown));
    EXPECT_EQ(f.messages.size(), 1u);
}

// A delta of 1 steps down and -1 steps up, wrapping between 1 and 16. "40" is clamped to 16 before
// the up step wraps it to 1. For an empty text stepped up, copy shows "2" while jump shows "1".
TEST(ChannelFunctions, SpinsWrapAroundTheSlots) {
    Fixture f;
    f.add(0, "150.5");
    ChannelCopyFunction copy(f.d, 0, 0, f.links());
    ChannelJumpFunction jump(f.d, 0);
    struct Case {
        const char* typed;
        int delta;  // -1 the up arrow
        const char* copyShows;
        const char* jumpShows;
    } cases[] = {
        {"1", 1, "16", "16"},  // down from slot 1 gives the last
        {"16", -1, "1", "1"},  // up from the last gives slot 1
        {"3", -1, "4", "4"},  {"3", 1, "2", "2"},
        {"40", -1, "1", "1"},  // beyond the last: clamped first, then stepped
        {"", -1, "2", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.delta < 0 ? " up" : " down"));
        EXPECT_EQ(copy.step(c.typed, c.delta), c.copyShows);
        EXPECT_EQ(jump.step(c.typed, c.delta), c.jumpShows);
    }
}

// result clamps the typed channel to 1..the model's channel count: 16 for type 0 and 64 for type
// 7. "0" and an empty text both give 1. The initial text is slot 4 plus one.
TEST(ChannelFunctions, ChannelJumpClampsToTheModelsChannels) {
    struct Case {
        int row;
        const char* typed;
        int result;
    } cases[] = {
        {kRowTypeK, "0", 1},    {kRowTypeK, "99", 16},  {kRowTypeK, "7", 7},    {kRowTypeK, "", 1},
        {kRowTypeM4, "99", 64}, {kRowTypeM4, "64", 64}, {kRowTypeM4, "17", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.typed);
        Fixture f(c.row);
        ChannelJumpFunction jump(f.d, 4);
        EXPECT_EQ(jump.initialText(), "5");
        EXPECT_EQ(jump.result(c.typed), c.result);
    }
}

TEST(ChannelFunctions, FrequencyCopyWritesTheTransmitFrequency) {
    Fixture f;
    f.add(3, "150.5");
    FrequencyCopyFunction copy(f.d, 0, 3, f.links());
    // The receive frequency is shown in the five-decimal form.
    EXPECT_EQ(copy.receiveText(), "150.50000");
    EXPECT_TRUE(copy.apply("151.25"));
    EXPECT_EQ(f.item(kItemTxFrequency, 3), "151.25000");
    // The info refresh receives 0, while the edit view and the opener receive slot 3.
    EXPECT_EQ(f.infoRefreshes, std::vector<int>{0});
    EXPECT_EQ(f.editRefreshes, std::vector<int>{3});
    EXPECT_EQ(f.openerRefreshes, std::vector<int>{3});
    EXPECT_TRUE(f.messages.empty());

    // A frequency outside the band is refused with the data model's message.
    EXPECT_FALSE(copy.apply("50"));
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].textId, 10008020u);  // the transmit frequency's band check
    EXPECT_EQ(f.messages[0].captionId, 10001043u);
    EXPECT_TRUE(f.d.message.empty());
}

// The encode tone gets the normalised typed text. An empty entry is replaced by the Off text
// before apply, so both take the tone off. Only the edit view is refreshed, with slot 1.
TEST(ChannelFunctions, ToneCopyWritesTheEncodeTone) {
    struct Case {
        const char* typed;
        const char* encode;
    } cases[] = {{"88.5", "88.5"}, {"67", "67.0"}, {"D023N", "D023N"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Fixture f;
        f.add(1, "150.5");
        ASSERT_TRUE(setChannelItemText(f.d, kItemRxTone, 0, 1, "88.5"));
        ToneCopyFunction copy(f.d, 0, 1, f.links());
        EXPECT_EQ(copy.decodeText(), "88.5");
        // An empty text and the "Off" text both take the tone off.
        const std::string off = tx(kTextOff);
        copy.apply(*c.typed ? c.typed : off);
        EXPECT_EQ(f.item(kItemTxTone, 1), *c.encode ? c.encode : off);
        EXPECT_EQ(f.editRefreshes, std::vector<int>{1});
        EXPECT_TRUE(f.messages.empty());
    }
}

// From the table: "67" gains ".0", "88.50" loses its trailing zero, and "100." gets "100.0".
// Codes, a six-digit number, an empty text and a text with two dots stay as they are.
TEST(ChannelFunctions, TypedToneGetsOneFractionalDigit) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"67", "67.0"},     {"88.50", "88.5"},    {"100.", "100.0"}, {"023N", "023N"},
                 {"254.1", "254.1"}, {"123456", "123456"}, {"", ""},          {"1.2.3", "1.2.3"}};
    for (const Case& c : cases) {
        std::string text = c.in;
        normaliseToneEntry(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}
