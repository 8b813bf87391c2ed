#include "app/product_info.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "i18n/english_texts.h"
#include "model/channels.h"
#include "model/key_items.h"
#include "model/own_texts.h"
#include "model/text_source.h"
#include "views/setting_changes.h"

namespace dlu {
namespace {

using Action = ProductInfo::Action;

struct Variant {
    const char* fullName;
    int bandCode;
};

// An image of the variant, edited by the user so that a kept setting shows.
void loadVariant(CRadioData& data, Variant v, int signaling) {
    int row = findModel(v.fullName, v.bandCode);
    ASSERT_GE(row, 0) << v.fullName;
    data.newImage(modelEntry(row).identity(signaling), 1, true);
    data.writeByte(0x1D40, 'Z');   // embedded message, a general setting
    data.writeByte(0x0100, 0x42);  // inside the channel memory
    data.markSaved();
}

void choose(ProductInfo& info, Variant v, int signaling) {
    const auto& names = info.modelNames();
    auto it = std::find(names.begin(), names.end(), std::string(v.fullName));
    ASSERT_NE(it, names.end()) << v.fullName;
    info.selectName(static_cast<int>(it - names.begin()));
    for (size_t i = 0; i < info.bands().size(); ++i)
        if (info.bands()[i].bandCode == v.bandCode) info.selectBand(static_cast<int>(i));
    for (size_t i = 0; i < info.signalings().size(); ++i)
        if (info.signalings()[i].option == signaling) info.selectSignaling(static_cast<int>(i));
    ASSERT_EQ(info.signalings()[static_cast<size_t>(info.selectedSignaling())].option, signaling);
}

TEST(ProductInfoTest, OkKeepsClearsOrRebuildsAsTheChangeRequires) {
    const Variant v4402M{"LM-4402H    [VHF]: M", 0}, v4402M4{"LM-4402H    [VHF]: M4", 0},
        v4402HK{"LM-4402H    [VHF]: K", 0}, v4402VK{"LM-4402V   [VHF]: K", 0},
        v4402E{"LM-4402      [VHF]: E", 0}, v4402plainM{"LM-4402      [VHF]: M", 0},
        v5502M450{"LM-5502      [UHF]: M", 3}, v5502M400{"LM-5502      [UHF]: M", 2};
    struct Case {
        const char* name;
        Variant from;
        int fromSignaling;
        Variant to;
        int toSignaling;
        Action action;
        uint32_t question;
    };
    const Case cases[] = {
        {"Sendral to MDC only", v4402VK, 0, v4402VK, 2, Action::None, 0},
        {"nothing changed", v4402M, 2, v4402M, 2, Action::None, 0},
        {"M to M4, same band", v4402M, 0, v4402M4, 0, Action::ClearChannels, kTextClearChannels},
        {"other band of the same name", v5502M450, 0, v5502M400, 0, Action::ClearChannels,
         kTextClearChannels},
        {"E to M", v4402E, 0, v4402plainM, 0, Action::Rebuild, kTextRebuildImage},
        {"M to E", v4402plainM, 2, v4402E, 0, Action::Rebuild, kTextRebuildImage},
        {"H K to V K", v4402HK, 0, v4402VK, 0, Action::SetIdentity, 0},
        {"into 5-tone on the same entry", v4402M, 0, v4402M, 3, Action::Rebuild, kTextRebuildImage},
        {"out of 5-tone to another entry", v4402M, 3, v4402HK, 0, Action::Rebuild,
         kTextRebuildImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRadioData data;
        loadVariant(data, c.from, c.fromSignaling);
        const Image before = data.image();
        ProductInfo info(data);
        choose(info, c.to, c.toSignaling);
        ProductInfo::Plan plan = info.plan();
        EXPECT_EQ(plan.action, c.action);
        EXPECT_EQ(plan.question, c.question);
        info.apply(plan);

        const int row = findModel(c.to.fullName, c.to.bandCode);
        EXPECT_EQ(data.modelEntryIndex(), row);
        EXPECT_EQ(data.signalingOption(), c.toSignaling);
        switch (c.action) {
            case Action::None:
                for (int i = 0; i < kImageSize; ++i) {
                    if (i != 0x1F86) {
                        EXPECT_EQ(data.readByte(i), before[i]) << i;
                    }
                }
                EXPECT_EQ(data.readByte(0x1F86) & 0xF0, before[0x1F86] & 0xF0);
                break;
            case Action::SetIdentity:
                EXPECT_EQ(data.readByte(0x1D40), 'Z');
                EXPECT_EQ(data.readByte(0x0100), 0x42);
                break;
            case Action::ClearChannels:
                EXPECT_EQ(data.readByte(0x1D40), 'Z');
                EXPECT_EQ(data.readByte(0x0100), 0xFF);  // the channel map is cleared to 0xFF
                break;
            case Action::Rebuild:
                // Full defaults: the message line and the channel map are 0xFF.
                EXPECT_EQ(data.readByte(0x1D40), 0xFF);
                EXPECT_EQ(data.readByte(0x0100), 0xFF);
                // The defaults were built for the chosen signaling option.
                EXPECT_EQ(plan.identity[6] & 0x0F, c.toSignaling);
                break;
        }
    }
}

TEST(ProductInfoTest, ListsFollowTheModelName) {
    CRadioData data;
    loadVariant(data, {"LM-5502      [UHF]: M", 2}, 3);
    ProductInfo info(data, ',');
    // One entry per full name, the current one selected.
    EXPECT_EQ(std::count(info.modelNames().begin(), info.modelNames().end(),
                         std::string("LM-5502      [UHF]: M")),
              1);
    ASSERT_EQ(info.bands().size(), 2u);
    EXPECT_EQ(info.bands()[static_cast<size_t>(info.selectedBand())].bandCode, 2);
    for (const auto& b : info.bands()) EXPECT_EQ(b.name.find('.'), std::string::npos) << b.name;
    ASSERT_EQ(info.signalings().size(), 3u);
    EXPECT_EQ(info.signalings()[static_cast<size_t>(info.selectedSignaling())].option, 3);

    // Type E offers Sendral and 5-tone; K offers Sendral and MDC-1200.
    auto optionsOf = [&](const char* name) {
        const auto& names = info.modelNames();
        info.selectName(static_cast<int>(std::find(names.begin(), names.end(), std::string(name)) -
                                         names.begin()));
        std::vector<int> options;
        for (const auto& s : info.signalings()) options.push_back(s.option);
        return options;
    };
    EXPECT_EQ(optionsOf("LM-4402      [VHF]: E"), (std::vector<int>{0, 3}));
    EXPECT_EQ(optionsOf("LM-4402V   [VHF]: K"), (std::vector<int>{0, 2}));
    EXPECT_EQ(info.selectedSignaling(), 0);  // 5-tone is not offered: the first item
}

// A change between Sendral and MDC-1200 keeps the image, so the channel
// settings only the old option offers must go at once, before anything can
// write them to a radio.
TEST(ProductInfoTest, AnOptionChangeWithoutRebuildDropsWhatTheNewOptionDoesNotAllow) {
    const Variant k{"LM-4402V   [VHF]: K", 0};
    CRadioData data;
    loadVariant(data, k, 0);
    ASSERT_TRUE(setChannelItemText(data, kItemRxFrequency, 0, 0, "150.0"));
    const int at = recordOffset(findRecord(data, 0, 0));
    data.writeByte(at + 16, static_cast<uint8_t>((data.readByte(at + 16) & ~0x38) | (5 << 3)));
    data.writeByte(at + 17, 0x54);  // PTT ID 5, busy channel lockout 4
    data.writeByte(0x1312, 1);      // PTT ID type of Sendral
    {
        ProductInfo info(data);
        choose(info, k, 2);
        const ProductInfo::Plan plan = info.plan();
        ASSERT_EQ(plan.action, Action::None);
        info.apply(plan);
    }
    EXPECT_EQ(data.signalingOption(), 2);
    EXPECT_EQ((data.readByte(at + 16) >> 3) & 7, 0);
    EXPECT_EQ(data.readByte(at + 17), 0x00);
    EXPECT_EQ(data.readByte(0x1312), 0);

    data.writeByte(0x1312, 2);  // PTT ID type of MDC-1200
    ProductInfo back(data);
    choose(back, k, 0);
    back.apply(back.plan());
    EXPECT_EQ(data.signalingOption(), 0);
    EXPECT_EQ(data.readByte(0x1312), 0);
}

TEST(ProductInfoTest, UnknownSignalingOptionIsResetOnOpening) {
    CRadioData data;
    loadVariant(data, {"LM-4402V   [VHF]: K", 0}, 0);
    data.setSignalingOption(5);
    ProductInfo info(data);
    EXPECT_EQ(data.signalingOption(), 0);
    EXPECT_EQ(info.selectedSignaling(), 0);
}

// The key functions, the external devices and the channel signaling follow
// the new option at the change, in one go: a write right after it sends
// nothing the radio does not offer under that option. Before it, the
// question says what changes, channel by channel.
TEST(ProductInfoTest, AnOptionChangeCorrectsEverySettingAtOnceAndSaysWhatFirst) {
    test::useEnglishTexts();
    const Variant k{"LM-4402V   [VHF]: K", 0};
    CRadioData data;
    loadVariant(data, k, 0);
    ASSERT_TRUE(setChannelItemText(data, kItemRxFrequency, 0, 2, "150.0"));  // zone 1, channel 3
    const int at = recordOffset(findRecord(data, 0, 2));
    data.writeByte(at + 16, static_cast<uint8_t>((data.readByte(at + 16) & ~0x38) | (5 << 3)));
    data.writeByte(0x1377, 22);  // Left Up: Sendral's Status Message
    data.writeByte(0x1374, 39);  // Triangle
    data.writeByte(0x1D01, 13);  // port 2: an input Sendral radios alone take
    data.writeByte(0x1D09, 0x00);
    data.markSaved();

    ProductInfo info(data);
    choose(info, k, 2);
    const ProductInfo::Plan plan = info.plan();
    ASSERT_EQ(plan.action, Action::None);
    const std::vector<SettingChange> changes = info.signalingChanges(plan);
    EXPECT_EQ(data.signalingOption(), 0) << "asking changes nothing";
    EXPECT_FALSE(data.modified());
    const Message question = signalingChangeQuestion(0, 2, changes);
    EXPECT_EQ(question.textId, static_cast<uint32_t>(kOwnSignalingChangeQuestion));
    EXPECT_EQ(question.style, unsigned(kMsgOkCancel | kMsgIconWarning | kMsgDefault2));
    EXPECT_EQ(messageText(question).rfind(
                  "Change the signaling option from Sendral to MDC-1200? These settings change", 0),
              0u)
        << messageText(question);
    std::vector<std::string> lines;
    for (size_t from = 0, n = 0; from <= question.detail.size(); from = n + 1) {
        n = question.detail.find('\n', from);
        if (n == std::string::npos) n = question.detail.size();
        lines.push_back(question.detail.substr(from, n - from));
    }
    ASSERT_GE(lines.size(), 4u) << question.detail;
    EXPECT_EQ(lines[0], "Zone 1, channel 3: Optional Signaling: Sendral becomes Off");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Left Up: Status Message becomes Channel Up"),
              lines.end())
        << question.detail;
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("these settings are no longer used") != std::string::npos;
                           }),
              lines.end())
        << "the Sendral window goes: " << question.detail;

    info.apply(plan);
    EXPECT_EQ(data.signalingOption(), 2);
    EXPECT_EQ((data.readByte(at + 16) >> 3) & 7, 0);
    EXPECT_EQ(data.readByte(0x1377), 40);
    EXPECT_EQ(data.readByte(0x1374), 3);
    EXPECT_EQ(data.readByte(0x1D01), 255);
    EXPECT_FALSE(correctKeysForSignaling(data)) << "nothing left for the window to correct";
}

// The command line's signaling option is the same change.
TEST(ProductInfoTest, TheSignalingOptionItemMakesTheSameChange) {
    CRadioData data;
    loadVariant(data, {"LM-4402V   [VHF]: K", 0}, 0);
    data.writeByte(0x1377, 23);
    data.writeByte(0x1312, 1);  // PTT ID type of Sendral
    ASSERT_TRUE(data.setItemText(kItemSignalingOption, tx(10032001)));
    EXPECT_EQ(data.signalingOption(), 2);
    EXPECT_EQ(data.readByte(0x1377), 40);
    EXPECT_EQ(data.readByte(0x1312), 0);
}

}  // namespace
}  // namespace dlu
