#include "app/demo_image.h"

#include "model/channels.h"
#include "model/message.h"
#include "model/model_catalogue.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

// Choices are entered by value, so the image is the same whichever
// language the program runs in.
enum Power { kLow = 0, kHigh = 1 };
enum Signaling { kNoSignaling = 0, kDtmf = 1, kSendral = 5 };
enum PttId { kNoPttId = 0, kBot = 1, kEot = 2, kBotEot = 3 };

struct DemoChannel {
    int zone, slot;  // zero-based
    const char* rx;
    const char* tx;      // "" for a receive-only channel
    const char* rxTone;  // "" for none; the transmit tone follows it
    Power power;
    Signaling signaling;
    PttId pttId;
    bool scan;
};

// A small fleet: the depot's own repeater and simplex channels, the yard and
// the field crews, a regional mutual-aid zone; frequencies on the 12.5 kHz
// raster of the 136-174 MHz band.
constexpr DemoChannel kChannels[] = {
    {0, 0, "151.0250", "155.6250", "67.0", kHigh, kNoSignaling, kNoPttId, true},
    {0, 1, "151.0375", "155.6375", "100.0", kHigh, kDtmf, kBot, true},
    {0, 2, "151.0500", "151.0500", "D023N", kLow, kNoSignaling, kNoPttId, true},
    {0, 3, "151.0625", "151.0625", "D754N", kLow, kSendral, kNoPttId, false},
    {0, 4, "152.8750", "", "", kHigh, kNoSignaling, kNoPttId, true},
    {1, 0, "153.2000", "158.4000", "88.5", kHigh, kSendral, kBotEot, true},
    {1, 1, "153.2125", "158.4125", "88.5", kHigh, kSendral, kBotEot, true},
    {1, 2, "153.2250", "153.2250", "123.0", kLow, kDtmf, kEot, true},
    {1, 5, "153.3000", "153.3000", "D131N", kLow, kNoSignaling, kNoPttId, false},
    {2, 0, "154.4500", "159.4500", "131.8", kHigh, kDtmf, kBot, true},
    {2, 1, "154.4625", "159.4625", "131.8", kHigh, kNoSignaling, kNoPttId, true},
    {2, 2, "154.4750", "154.4750", "D315I", kLow, kNoSignaling, kNoPttId, false},
    {3, 0, "155.3400", "155.3400", "156.7", kHigh, kNoSignaling, kNoPttId, true},
    {3, 1, "155.4750", "155.4750", "", kHigh, kNoSignaling, kNoPttId, true},
    {3, 2, "156.8000", "", "", kHigh, kNoSignaling, kNoPttId, false},
};

// Settings a workshop would set, each away from its default: texts and
// numbers as typed, or a choice by its value (text null).
struct DemoSetting {
    const char* name;
    const char* text;
    int value = 0;
};

constexpr DemoSetting kSettings[] = {
    {"message-line-1", "DEPOT FLEET"},
    {"message-line-2", "WORKSHOP 7"},
    {"time-out-timer", "90"},
    {"tot-pre-alert", "5"},
    {"squelch-level", "4"},
    {"voice-announcement", nullptr, 1},  // "Channel"
    {"ptt-id-type", nullptr, 0},         // DTMF
    {"begin-of-transmit-id", "1017"},
    {"end-of-transmit-id", "1018"},
    {"dtmf-id-code", "217"},
    {"own-fleet", "120"},
    {"own-id", "3017"},
};

}  // namespace

bool buildDemoImage(CRadioData& data, std::string& error) {
    if (!data.newImage(modelEntry(kDemoModelRow).identity(), 1, false)) {
        error = "no new image for the demonstration model";
        return false;
    }
    const auto refused = [&](const std::string& what) {
        error = what + (data.message.empty() ? std::string() : ": " + messageText(data.message));
        return false;
    };
    for (const DemoSetting& s : kSettings) {
        const ItemDef* def = findItemByName(s.name);
        data.message.clear();
        const bool done = def && (s.text ? data.enterItemText(def->code, s.text)
                                         : data.setItem(def->code, s.value));
        if (!done) return refused(s.name);
    }
    for (const DemoChannel& c : kChannels) {
        const std::string where = "zone " + std::to_string(c.zone + 1) + " channel " +
                                  std::to_string(c.slot + 1);
        data.message.clear();
        const int r = addChannel(data, c.zone, c.slot);
        if (r < 0 || !setReceiveFrequency(data, r, c.rx) || !setTransmitFrequency(data, r, c.tx))
            return refused(where);
        if (*c.rxTone ? !setReceiveTone(data, r, c.rxTone) : !setReceiveToneWord(data, r, 0xFFFF))
            return refused(where + " tone");
        const std::pair<int, int> items[] = {
            {kItemTxPower, c.power},
            {kItemOptionSignaling, c.signaling},
            {kItemPttId, c.pttId},
            {kItemScanAdd, c.scan ? 1 : 0},
        };
        for (const auto& [item, value] : items)
            if (!setChannelItem(data, item, c.zone, c.slot, value)) return refused(where);
    }
    return true;
}

}  // namespace dlu
