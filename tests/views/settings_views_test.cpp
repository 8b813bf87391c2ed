// The optional features, key assignment and scan information windows: their
// codecs and rules through the window's own path (typing, spins, lists) on a
// window of plain maps, and the image bytes they leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exchange/exchange_fixture.h"
#include "forms/fake_window.h"
#include "model/channels.h"
#include "model/key_items.h"
#include "model/scan_items.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"
#include "model/text_source.h"
#include "views/settings/key_assignment_view.h"
#include "views/settings/opt_features_view.h"
#include "views/settings/scan_info_view.h"

using namespace dlu;

namespace {

constexpr int kUp = -1, kDown = 1;  // the spin notification's deltas

// The first model row of a radio type that offers the signaling option.
int rowFor(int option, int type = -1) {
    // Walks the model rows in catalogue order and returns the first one that fits, so the chosen
    // model depends on that order; it returns -1 when no row fits.
    for (int row = 0; row < modelCount(); ++row) {
        const ModelEntry& m = modelEntry(row);
        const RadioCapabilities& caps = capabilitiesFor(m.radioType);
        // A negative type accepts any radio type; otherwise only rows of exactly that type count.
        if (type >= 0 && m.radioType != type) continue;
        // Option 0 needs no capability, so the first row of the right type wins. Option 2 needs
        // MDC-1200 and option 3 needs five-tone; other option values are not filtered at all.
        if ((option == 2 && !caps.mdc1200) || (option == 3 && !caps.fiveTone)) continue;
        return row;
    }
    return -1;
}

// The English texts while a window is open: the special texts are typed by
// their first letters.
struct EnglishTexts {
    EnglishTexts() { test::useEnglishTexts(); }
    // Clearing the source to null on destruction keeps these texts from carrying over into later
    // tests.
    ~EnglishTexts() { setTextSource(nullptr); }
};

// A started window of one form on a new image.
struct Open {
    // Declared first, so the texts are in place before the window starts up and, being destroyed
    // last, stay in place until the binder and window are gone.
    EnglishTexts texts;
    CRadioData data;
    test::FakeWindow w;
    test::FakeHost host;
    // Made by makeFormBinder for the form; OptFeatures::view casts it back to the optional
    // features view.
    std::unique_ptr<FormBinder> binder;


    Open(const FormDefinition& form, int command, int option, int type = -1,
         std::function<void(CRadioData&)> before = nullptr) {
        const int row = rowFor(option, type);
        EXPECT_GE(row, 0);
        data.newImage(modelEntry(row).identity(option), 1, false);
        if (before) before(data);
        // Marking the image saved after the before hook means whatever the hook wrote counts as
        // loaded data, so a later modified() can only come from the window itself.
        data.markSaved();
        binder = makeFormBinder(data, form);
        binder->setHost(&host, command);
        // The controls are added from the binder only after its descriptors exist, and startUp
        // runs last so it finds every control already in the fake window.
        binder->buildDescriptors();
        addControlsOf(w, *binder);
        binder->startUp(w, form.help);
    }
    // Dereferences the lookup without a check, so it may only be called with an item the form
    // actually has.
    int control(int item) { return binder->findByItem(item)->control; }
    std::string shown(int item) { return w.text(control(item)); }
    // Puts the text straight into the control and then calls editDone, so the binder parses,
    // clamps and stores it and can rewrite what the control shows.
    void type(int item, const std::string& text) {
        w.at(control(item)).text = text;
        binder->editDone(item);
    }
    // delta is kUp (-1) or kDown (+1).
    void spin(int item, int delta) { binder->spinClicked(item, delta); }
    bool enabled(int control) { return w.at(control).enabled; }
    // The page count is the highest page any descriptor names, plus one; kAllPages descriptors are
    // skipped. Descriptors on pages 0 to 3 give 4.
    int pages() {
        int last = 0;
        for (const ControlDescriptor& d : binder->descriptors())
            if (d.page != kAllPages) last = std::max(last, d.page);
        return last + 1;
    }
};

// One channel in slot 3 of zone 1.
void oneChannel(CRadioData& d) {
    // Zone index 0 and slot index 2, which is the third slot of the first zone.
    ASSERT_TRUE(setChannelItemText(d, kItemRxFrequency, 0, 2, "154.45"));
}

struct OptFeatures : Open {
    explicit OptFeatures(int option = 0, std::function<void(CRadioData&)> before = nullptr)
        : Open(kOptFeaturesForm, kCmdOptionalFeatures, option, -1, std::move(before)) {}
    // The cast holds only while the binder made for kOptFeaturesForm is a COptFeaturesView.
    COptFeaturesView& view() { return static_cast<COptFeaturesView&>(*binder); }
};

}  // namespace

// ---- Optional features. ----

TEST(OptionalFeatures, TimeOutTimerSpinsThroughTwelveHundredAndClampsTyping) {
    OptFeatures f;
    struct Step {
        std::string from;
        int delta;
        std::string shown;
        int stored;  // byte 0x1305 = seconds / 15
    };
    // Above 600 the spin jumps straight to 1200, and it wraps at both ends: up from 1200 gives 15,
    // and down from 15 gives 1200. For example, 585 up reaches 600, which is stored as 600/15 =
    // 40.
    const Step steps[] = {
        {"585", kUp, "600", 40},   {"600", kUp, "1200", 80}, {"1200", kUp, "15", 1},
        {"15", kDown, "1200", 80}, {"1200", kDown, "600", 40}, {"30", kDown, "15", 1},
    };
    for (const Step& s : steps) {
        // The spin starts from the text the control shows, not from the stored byte, so each step
        // sets that text first.
        f.w.at(1157).text = s.from;
        f.spin(kItemTimeOutTimer, s.delta);
        EXPECT_EQ(f.shown(kItemTimeOutTimer), s.shown) << s.from << " " << s.delta;
        EXPECT_EQ(f.data.readByte(0x1305), s.stored) << s.from << " " << s.delta;
    }
    // Typed values are clamped and rounded down to what the byte holds. 7 becomes the minimum, 1
    // (15 s). 100 gives 100/15 = 6. Every value from 600 to 1199 stores 40, and 1200 or more
    // stores 80.
    const std::pair<std::string, int> typed[] = {
        {"7", 1}, {"100", 6}, {"700", 40}, {"1199", 40}, {"1200", 80}, {"9999", 80}};
    for (const auto& [text, stored] : typed) {
        f.type(kItemTimeOutTimer, text);
        EXPECT_EQ(f.data.readByte(0x1305), stored) << text;
    }
}

TEST(OptionalFeatures, ToneVolumeAndHornAlertSpinsReachTheirSpecialTexts) {
    OptFeatures f;
    // The special texts are fetched by id so the test follows the English text source instead of
    // literal words.
    const std::string normal = tx(10001070), continuous = tx(10001068), off = tx(10001014);
    // Control tone showing "Normal" (a stored 255 as well) steps down to 31,
    // and back up to "Normal", stored as 32.
    f.data.writeByte(0x1301, 255);
    f.binder->switchPage(1, kOptTabs, 0);
    EXPECT_EQ(f.shown(540), normal);
    f.spin(540, kDown);
    EXPECT_EQ(f.shown(540), "31");
    f.spin(540, kUp);
    EXPECT_EQ(f.shown(540), normal);
    // Back at Normal the byte holds 32, not the 255 it started with; for this tone both values
    // show as Normal.
    EXPECT_EQ(f.data.readByte(0x1301), 32);
    // Up from Normal wraps round to the lowest entry, which shows Off.
    f.spin(540, kUp);  // wraps to the bottom
    EXPECT_EQ(f.shown(540), off);
    // The power-on tone keeps "Normal" as 255.
    f.type(539, "31");
    f.spin(539, kUp);
    EXPECT_EQ(f.shown(539), normal);
    EXPECT_EQ(f.data.readByte(0x1300), 255);
    // Horn alert 30, up: "Continuous", stored 255.
    f.type(560, "30");
    f.spin(560, kUp);
    EXPECT_EQ(f.shown(560), continuous);
    EXPECT_EQ(f.data.readByte(0x1335), 255);
    // Down from Continuous returns to 30, the highest plain number.
    f.spin(560, kDown);
    EXPECT_EQ(f.shown(560), "30");
    // 45 is not taken as a number here; the byte keeps 255 from the Continuous step before.
    f.type(560, "45");
    EXPECT_EQ(f.data.readByte(0x1335), 255);
}

TEST(OptionalFeatures, FirstLetterEntersTheWholeSpecialText) {
    OptFeatures f;
    const struct {
        int item;
        int offset;
        std::string typed;
        int stored;
    } cases[] = {
        {513, 0x1306, "o", 0}, {533, 0x1307, "O", 0}, {546, 0x130E, "o", 0},
        {560, 0x1335, "c", 255}, {560, 0x1335, "m", 0},
    };
    // Each item is first set to a plain 5, so the letter alone must replace a number with the
    // whole special text. Both 'o' and 'O' select it.
    for (const auto& c : cases) {
        f.type(c.item, "5");
        f.type(c.item, c.typed);
        EXPECT_EQ(f.data.readByte(c.offset), c.stored) << c.item << " " << c.typed;
    }
    // After the last case, the 'm' entry, the horn alert shows the text for a stored 0.
    EXPECT_EQ(f.shown(560), tx(10001069));
}

TEST(OptionalFeatures, NumericEntriesKeepLevelsKeyedAndEmpty) {
    OptFeatures f;
    // Each row is a little-endian 16-bit word at 0x1350 + 2*row, so row 3 uses bytes 0x1356 and
    // 0x1357.
    auto raw = [&](int r) { return f.data.readByte(0x1350 + 2 * r) | f.data.readByte(0x1351 + 2 * r) << 8; };
    const struct {
        int row;
        std::string typed;
        int raw;
        std::string shown;
    } cases[] = {
        {2, "2000", 2731, "2000"}, {2, "4096", 5593, "4096"}, {2, "1500", 2731, "2000"},
        {3, "K", 0, tx(10010094)},  {3, "", 0xFFFF, ""},       {0, "", 0, tx(10010094)},
    };
    // 1500 is refused, yet the call still returns true and row 2 keeps 2731, shown as 2000. 'K'
    // stores 0, shown as the keyed text. An empty entry erases row 3 to 0xFFFF, but on row 0 it
    // stores 0 and shows the keyed text.
    for (const auto& c : cases) {
        ASSERT_TRUE(f.data.enterItemText(kItemNumericEntry, c.typed, c.row)) << c.typed;
        EXPECT_EQ(raw(c.row), c.raw) << c.row << " " << c.typed;
        EXPECT_EQ(f.data.getItem(kItemNumericEntry, c.row).text, c.shown) << c.row << " " << c.typed;
    }
    // The grid shows them as loaded.
    f.binder->loadAll(0);
    EXPECT_EQ(f.w.grid(kOptNumericGrid)->cellText(3, 1), "2000");
}

TEST(OptionalFeatures, IndicatorRowNeedsItsFunctionOnAKey) {
    // No key carries Talk Around (code 4): its row is disabled.
    OptFeatures f(0, [](CRadioData& d) {
        // Code 3 on all nine key bytes from 0x1370 to 0x1378, written before the window opens, so
        // no key holds code 4.
        for (int offset = 0x1370; offset <= 0x1378; ++offset) d.writeByte(offset, 3);
    });
    const IndicatorRow& talkAround = indicatorRows()[0];
    const IndicatorRow& priority = indicatorRows()[1];
    EXPECT_FALSE(f.enabled(talkAround.checks[0]));
    EXPECT_FALSE(f.enabled(talkAround.clear));
    EXPECT_TRUE(f.enabled(priority.checks[2]));
    // Talk Around on the S key: enabled at the next refresh.
    f.data.writeByte(0x1370, 4);
    // The window does not observe a direct byte write; imageChanged is what makes it re-evaluate
    // the row states.
    f.binder->imageChanged({});
    EXPECT_TRUE(f.enabled(talkAround.checks[0]));
}

TEST(OptionalFeatures, IndicatorCellsAreBitsAndClearAllClearsTheRow) {
    OptFeatures f(0, [](CRadioData& d) {
        // Six indicator bytes, 0x1340 to 0x1345, are zeroed so every cell starts clear and the
        // mask starts at 0.
        for (int offset = 0x1340; offset <= 0x1345; ++offset) d.writeByte(offset, 0);
    });
    f.binder->switchPage(2, kOptTabs, 0);
    EXPECT_EQ(f.view().indicatorMask(), 0);
    const IndicatorRow& horn = indicatorRows()[5];  // bit 5 of the first bytes
    const IndicatorRow& lone = indicatorRows()[8];  // bit 0 of the second bytes
    // The check state is set in the fake control before checkClicked, because the click is handled
    // from the control's state.
    f.w.at(horn.checks[1]).check = 1;
    f.binder->checkClicked(horn.items[1]);
    f.w.at(lone.checks[2]).check = 1;
    f.binder->checkClicked(lone.items[2]);
    // The horn cell in column 1 is bit 5 of byte 0x1342, giving 0x20. The row 8 cell in column 2
    // is bit 0 of byte 0x1345, giving 0x01.
    EXPECT_EQ(f.data.readByte(0x1342), 0x20);
    EXPECT_EQ(f.data.readByte(0x1345), 0x01);
    // With cells set in columns 1 and 2, the mask reads 0b110; after row 8 is cleared only column
    // 1's bit remains, 0b010.
    EXPECT_EQ(f.view().indicatorMask(), 0b110);
    // Clearing row 8 touches only that row's bits; the horn bit in 0x1342 stays.
    f.binder->buttonClicked(lone.clear);
    EXPECT_EQ(f.data.readByte(0x1345), 0x00);
    EXPECT_EQ(f.data.readByte(0x1342), 0x20);
    EXPECT_EQ(f.view().indicatorMask(), 0b010);
}

TEST(OptionalFeatures, PagesAndControlsFollowTheSignalingOption) {
    // One window per signaling option: 0, 2 for MDC-1200 and 3 for five-tone.
    OptFeatures sendral(0), mdc(2), fiveTone(3);
    EXPECT_EQ(sendral.pages(), 4);
    EXPECT_EQ(mdc.pages(), 4);
    EXPECT_EQ(fiveTone.pages(), 5);
    EXPECT_TRUE(sendral.w.isVisible(1161));
    EXPECT_FALSE(fiveTone.w.isVisible(1161));
    EXPECT_TRUE(sendral.enabled(1189));
    EXPECT_FALSE(fiveTone.enabled(1189));
    EXPECT_FALSE(fiveTone.enabled(1426));
    EXPECT_FALSE(fiveTone.enabled(1184));  // PTT ID type
    // PTT ID type: MDC-1200 offers 2 and disables the IDs with it; others 1.
    sendral.data.setItem(kItemPttIdType, 1);
    // setItem alone does not refresh the window; loadAll(0) reapplies the enabled states.
    sendral.binder->loadAll(0);
    EXPECT_FALSE(sendral.enabled(1187));
    mdc.data.setItem(kItemPttIdType, 1);
    mdc.binder->loadAll(0);
    EXPECT_TRUE(mdc.enabled(1187));
    mdc.data.setItem(kItemPttIdType, 2);
    mdc.binder->loadAll(0);
    EXPECT_FALSE(mdc.enabled(1219));
    // The Data Password button asks the host.
    sendral.binder->buttonClicked(kOptDataPasswordButton);
    // The button does nothing itself; it sends kCmdDataPassword to the host as its only command.
    EXPECT_EQ(sendral.host.commands, std::vector<int>{kCmdDataPassword});
}

TEST(OptionalFeatures, DataZoneWithoutChannelRefusesToClose) {
    OptFeatures f(0, oneChannel);
    ChoiceList zones;
    f.binder->getChoices(kItemDataZone, zones, 0);
    ASSERT_GE(zones.size(), 2u);  // Off and the first zone with channels
    f.data.setItem(kItemDataZone, zones[1].value);
    // Byte 0x130B, the data channel, is cleared so the chosen zone has no channel.
    f.data.writeByte(0x130B, 0);
    f.binder->loadAll(0);
    EXPECT_TRUE(f.enabled(1434));
    // Closing is refused while a zone has no channel, and message 10008072 is left for the host to
    // show.
    EXPECT_FALSE(f.binder->mayClose());
    EXPECT_EQ(f.binder->message.textId, 10008072u);
    // The channel list offers the zone's channels by number.
    ChoiceList channels;
    f.binder->getChoices(kItemDataChannel, channels, 0);
    ASSERT_GE(channels.size(), 2u);
    // A channel choice's text is its own number; value 3 shows "3".
    EXPECT_EQ(f.binder->getText(channels[1].textId), std::to_string(channels[1].value));
    f.data.setItem(kItemDataChannel, channels[1].value);
    EXPECT_TRUE(f.binder->mayClose());
    // Data zone Off: no channel, and the list is disabled.
    f.data.setItem(kItemDataZone, 0);
    f.binder->loadAll(0);
    EXPECT_EQ(f.data.readByte(0x130B), 0);
    EXPECT_FALSE(f.enabled(1434));
}

// ---- Key assignment. ----

TEST(KeyAssignment, OpeningAnMdcRadioMovesKeysOffItsForbiddenFunctions) {
    // Each key byte gets a code the MDC-1200 radio forbids, and replacement is what opening the
    // window writes. The same code is moved differently per key: 22 becomes 40 on 0x1377 but 38 on
    // 0x1370.
    const struct {
        int offset;
        int code;
        int replacement;
    } keys[] = {{0x1377, 22, 40}, {0x1378, 23, 41}, {0x1375, 39, 0}, {0x1376, 42, 1},
                {0x1370, 22, 38}, {0x1371, 23, 3},  {0x1372, 39, 19}, {0x1373, 42, 18},
                {0x1374, 39, 3}};
    auto load = [&](CRadioData& d) {
        for (const auto& k : keys) d.writeByte(k.offset, static_cast<uint8_t>(k.code));
    };
    {
        // Reading alone changes nothing.
        CRadioData d;
        d.newImage(modelEntry(rowFor(2)).identity(2), 1, false);
        load(d);
        EXPECT_EQ(d.getItem(kItemKeyLeftUp).value, 22);
        EXPECT_EQ(d.readByte(0x1377), 22);
    }
    // The codes were written before markSaved, so modified() being true shows it was the window
    // that moved them.
    Open w(kKeyAssignmentForm, kCmdKeyAssignment, 2, -1, load);
    for (const auto& k : keys) EXPECT_EQ(w.data.readByte(k.offset), k.replacement) << k.offset;
    EXPECT_TRUE(w.data.modified());
    EXPECT_EQ(w.shown(kItemKeyLeftUp), tx(10012060));  // code 40
    // Nothing to move: the image stays as saved.
    Open clean(kKeyAssignmentForm, kCmdKeyAssignment, 2);
    EXPECT_FALSE(clean.data.modified());
    // Sendral keeps them.
    Open sendral(kKeyAssignmentForm, kCmdKeyAssignment, 0, -1, load);
    EXPECT_EQ(sendral.data.readByte(0x1377), 22);
}

TEST(KeyAssignment, FunctionListsFollowKeyOptionAndType) {
    // Returns the values of the key's choice list in list order.
    auto codes = [](Open& w, int key) {
        ChoiceList list;
        w.binder->getChoices(key, list, 0);
        std::vector<int> out;
        for (const Choice& c : list) out.push_back(c.value);
        return out;
    };
    auto has = [](const std::vector<int>& v, int code) {
        return std::find(v.begin(), v.end(), code) != v.end();
    };
    Open five(kKeyAssignmentForm, kCmdKeyAssignment, 3);
    const std::vector<int> fiveUp = codes(five, kItemKeyLeftUp);
    EXPECT_TRUE(has(fiveUp, 43) && has(fiveUp, 44));
    EXPECT_FALSE(has(fiveUp, 21) || has(fiveUp, 32) || has(fiveUp, 22));
    Open sendral(kKeyAssignmentForm, kCmdKeyAssignment, 0, 0);
    const std::vector<int> up = codes(sendral, kItemKeyLeftUp);
    // On type 0 with option 0, the list starts 3, 21, 8, 32 in that order. Codes 13 and 7 are left
    // off the left up key but offered on the S and triangle keys.
    EXPECT_EQ(std::vector<int>(up.begin(), up.begin() + 4), (std::vector<int>{3, 21, 8, 32}));
    EXPECT_TRUE(has(up, 22) && has(up, 42) && !has(up, 13) && !has(up, 7));
    EXPECT_TRUE(has(codes(sendral, kItemKeyS), 13));
    EXPECT_TRUE(has(codes(sendral, kItemKeyTriangle), 7));
    Open typeE(kKeyAssignmentForm, kCmdKeyAssignment, 0, 2);
    EXPECT_FALSE(has(codes(typeE, kItemKeyLeftUp), 21));
    // MDC-1200 leaves out 39, one of the codes the opening step moves keys away from.
    Open mdc(kKeyAssignmentForm, kCmdKeyAssignment, 2);
    EXPECT_FALSE(has(codes(mdc, kItemKeyLeftUp), 39));
}

TEST(KeyAssignment, DirectChannelEntryTakesTheHashKeyAndChangesTellOthers) {
    Open five(kKeyAssignmentForm, kCmdKeyAssignment, 3);
    EXPECT_EQ(five.pages(), 2);
    // Direct channel entry chosen from the list.
    five.binder->openDropDown(kItemKeyPadOperation, kSharedDropDown, 1628, 0);
    const auto& entries = five.w.at(kSharedDropDown).list;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].second == 2) five.w.at(kSharedDropDown).selected = static_cast<int>(i);
    five.binder->sharedListChosen(kSharedDropDown);
    // Value 2 lands in 0x1379 and disables the hash display. It also reports a change to the host,
    // which other windows refresh from.
    EXPECT_EQ(five.data.readByte(0x1379), 2);
    EXPECT_FALSE(five.enabled(kKeyHashDisplay));
    EXPECT_FALSE(five.host.changes.empty());  // the optional features window refreshes
    // Setting the value back to 1 and reloading enables the hash display again.
    five.data.setItem(kItemKeyPadOperation, 1);
    five.binder->loadAll(0);
    EXPECT_TRUE(five.enabled(kKeyHashDisplay));
    Open sendral(kKeyAssignmentForm, kCmdKeyAssignment, 0);
    // On option 0 the hash display is hidden, not only disabled.
    EXPECT_FALSE(sendral.w.isVisible(kKeyHashDisplay));
}

// ---- Scan information. ----

TEST(ScanInfo, LookBackTimesReadTwoDecimals) {
    Open f(kScanInfoForm, kCmdScanInformation, 0);
    // Priority 1 keeps the look back control enabled; with priority 0 it is disabled, as the next
    // test shows.
    f.data.setItem(kItemPriority, 1);
    const struct {
        std::string typed;
        int stored;  // (hundredths - 45) / 5
        std::string shown;
    } cases[] = {{"1", 11, "1.00"}, {"1.5", 21, "1.50"}, {".5", 1, "0.50"},
                 {"9", 91, "5.00"}, {"0.1", 1, "0.50"}};
    // 1.5 is 150 hundredths, so (150-45)/5 = 21. 9 clamps to 5.00, stored as (500-45)/5 = 91. 0.1
    // is raised to 0.50, stored as 1. ".5" without a leading zero reads as 0.50.
    for (const auto& c : cases) {
        f.type(kItemLookBackA, c.typed);
        EXPECT_EQ(f.data.readByte(0x1383), c.stored) << c.typed;
        EXPECT_EQ(f.shown(kItemLookBackA), c.shown) << c.typed;
    }
    // Up from the top value, 5.00, wraps to the lowest, 0.50.
    f.w.at(1184).text = "5.00";
    f.spin(kItemLookBackA, kUp);
    EXPECT_EQ(f.shown(kItemLookBackA), "0.50");
}

TEST(ScanInfo, PriorityRulesAndEnabling) {
    Open f(kScanInfoForm, kCmdScanInformation, 0);
    // The revert channel is set while priority is 1; priority then goes to 0, after which 0x1380
    // reads 0.
    f.data.setItem(kItemPriority, 1);
    f.data.setItem(kItemRevertChannel, 4);
    f.data.setItem(kItemPriority, 0);
    EXPECT_EQ(f.data.readByte(0x1380), 0);
    f.binder->loadAll(0);
    EXPECT_FALSE(f.enabled(1583));
    EXPECT_FALSE(f.enabled(1184));
    EXPECT_FALSE(f.enabled(1804));
    // With priority 3 and both a zone and a channel, a reload enables 1583, 1588 and 1184.
    f.data.setItem(kItemPriority, 3);
    f.data.setItem(kItemPriorityZone, 1);
    f.data.setItem(kItemPriorityChannel, 2);
    f.binder->loadAll(0);
    EXPECT_TRUE(f.enabled(1583) && f.enabled(1588) && f.enabled(1184));
    // A new zone: the channel goes Off.
    f.data.setItem(kItemPriorityZone, 2);
    EXPECT_EQ(f.data.readByte(0x1387), 255);
    // Zone 255 disables 1588 once reloaded.
    f.data.setItem(kItemPriorityZone, 255);
    f.binder->loadAll(0);
    EXPECT_FALSE(f.enabled(1588));
}

TEST(ScanInfo, VotingPageOnlyOnItsRadioTypes) {
    // Radio types 0 to 7 are tried, skipping any type with no model row. Types 1, 2, 4 and 7 get
    // the second page, item 1036 and the other label text on 1805.
    for (int type = 0; type < 8; ++type) {
        if (rowFor(0, type) < 0) continue;
        Open f(kScanInfoForm, kCmdScanInformation, 0, type);
        const bool voting = type == 1 || type == 2 || type == 4 || type == 7;
        EXPECT_EQ(f.pages(), voting ? 2 : 1) << type;
        EXPECT_EQ(f.binder->findByItem(1036) != nullptr, voting) << type;
        EXPECT_EQ(f.w.text(1805), tx(voting ? 10013023 : 10013017)) << type;
    }
}

TEST(ScanInfo, VoteLevelsCycleAndClamp) {
    // Type 1 is one of the voting types, so page 1 of the scan tabs exists.
    Open f(kScanInfoForm, kCmdScanInformation, 0, 1);
    f.binder->switchPage(1, kScanTabs, 0);
    const std::string off = tx(10001014);
    // Both levels are stored as their magnitude, with 0 meaning Off: stored 100 shows "-100".
    auto quick = [&] { return f.data.readByte(0x1393); };
    auto standard = [&] { return f.data.readByte(0x1394); };
    const struct {
        int from;
        int delta;
        int to;
    } cycle[] = {{115, kUp, 120}, {120, kUp, 0}, {0, kUp, 80}, {80, kDown, 0}, {0, kDown, 120},
                 {97, kUp, 100}};
    // The spin moves in steps of 5 between 80 and 120, with Off between the ends. Up from 120
    // gives Off and up from Off gives 80; down runs the other way. 97 up snaps to 100.
    for (const auto& c : cycle) {
        // The standard level is set to Off first so it places no bound on the quick level during
        // the cycle.
        f.data.writeByte(0x1394, 0);
        f.data.writeByte(0x1393, static_cast<uint8_t>(c.from));
        f.binder->loadAll(0);
        f.spin(kItemQuickVoteLevel, c.delta);
        EXPECT_EQ(quick(), c.to) << c.from << " " << c.delta;
    }
    EXPECT_EQ(f.shown(kItemQuickVoteLevel), "-100");
    // The standard level's cycle starts above the quick level.
    f.spin(kItemStandardVoteLevel, kUp);
    EXPECT_EQ(standard(), 105);
    // -90 is refused because it is not above the quick level of 100, so 105 stays; 110 is then
    // taken.
    f.type(kItemStandardVoteLevel, "-90");
    EXPECT_EQ(standard(), 105);
    f.type(kItemStandardVoteLevel, "110");
    EXPECT_EQ(standard(), 110);
    EXPECT_TRUE(f.enabled(1811));
    // Quick 120 forces the standard level Off; the link delay then waits.
    f.type(kItemQuickVoteLevel, "-120");
    EXPECT_EQ(standard(), 0);
    EXPECT_EQ(f.shown(kItemStandardVoteLevel), off);
    EXPECT_FALSE(f.enabled(1811));
    f.type(kItemQuickVoteLevel, off);
    EXPECT_EQ(quick(), 0);
    EXPECT_TRUE(f.enabled(1811));
    // Stored levels outside their range are clamped before they bound the other.
    f.data.writeByte(0x1393, 200);
    f.type(kItemStandardVoteLevel, "85");
    EXPECT_EQ(quick(), 120);
    EXPECT_EQ(standard(), 0);
    f.data.writeByte(0x1393, 3);
    f.type(kItemStandardVoteLevel, "85");
    EXPECT_EQ(quick(), 80);
    EXPECT_EQ(standard(), 85);
    // Voting milliseconds are whole tens.
    f.type(1036, "1234");
    EXPECT_EQ(f.data.readByte(0x138C) | f.data.readByte(0x138D) << 8, 1230);
    f.type(1037, "7777");
    EXPECT_EQ(f.data.readByte(0x138E) | f.data.readByte(0x138F) << 8, 5000);
}
