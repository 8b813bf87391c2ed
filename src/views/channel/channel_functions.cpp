/*
 * Holds the logic behind the channel dialogs, plus the value and choice helpers that both channel
 * windows use. Each function class is bound to a CRadioData and a zone and slot, and turns the
 * dialog's control texts into slot numbers or data writes. The writing operations clear
 * data.message first, then show or drop any refusal. They then send refresh requests through
 * whichever ChannelDialogLinks callbacks are set, so the other windows reload. Slots are 0-based
 * inside, and the numbers shown in the texts are 1-based.
 */
#include "views/channel/channel_functions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "forms/control_descriptor.h"
#include "model/channels.h"
#include "model/codecs.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {

// Digits with at most one separator, at least one digit.
bool numericTone(const std::string& text, char separator) {
    // Both '.' and the user's separator count, so "1.2,3" with ',' as separator has two and fails.
    // Example: "88.5" has one separator and four characters, so it passes; "." alone has one
    // separator but only one character, so it fails.
    int separators = 0;
    for (char c : text) {
        if (c == '.' || c == separator)
            ++separators;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return separators <= 1 && text.size() > static_cast<size_t>(separators);
}

// A slot with no record gives an empty text.
std::string channelText(CRadioData& data, int item, int zone, int slot) {
    const int r = findRecord(data, zone, slot);
    return r < 0 ? std::string() : getChannelItem(data, item, r).text;
}

// Shows a refusal the data model left, and clears it.
void reportRefusal(CRadioData& data, const ChannelDialogLinks& links) {
    // The message is cleared even when no showMessage link is set, so a refusal never carries over
    // into the next operation.
    if (!data.message.empty() && links.showMessage) links.showMessage(data.message);
    data.message.clear();
}

void refreshAfterCopy(const ChannelDialogLinks& links, int slot) {
    if (links.refreshInfo) links.refreshInfo(0);
    if (links.refreshEdit) links.refreshEdit(slot);
    if (links.refreshOpener) links.refreshOpener(slot);
}

}  // namespace

// Texts longer than five characters, or not numeric, pass through unchanged. Example with ',' as
// separator: "88,50" becomes "88.50" for strtod, 88.5 is formatted as "88.5", and the separator is
// put back to give "88,5".
void normaliseToneEntry(std::string& text) {
    const char sep = decimalSeparator();
    if (text.empty() || text.size() > 5 || !numericTone(text, sep)) return;
    std::string t = text;
    std::replace(t.begin(), t.end(), sep, '.');
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", std::strtod(t.c_str(), nullptr));
    text = buf;
    std::replace(text.begin(), text.end(), '.', sep);
}

// A negative slot, or one without a record, yields value 0 and an empty text with true, so the
// window shows a blank cell. Only an existing record can return false.
bool channelSlotValue(CRadioData& data, int item, int zone, int slot, int& value,
                      std::string& text) {
    const int r = slot < 0 ? -1 : findRecord(data, zone, slot);
    if (r < 0) {
        value = 0;
        text.clear();
        return true;
    }
    ItemValue v = getChannelItem(data, item, r);
    value = v.value;
    text = v.text;
    return v.ok;
}

ChoiceList channelSlotChoices(const CRadioData& data, int item, int zone, int slot) {
    ChoiceList choices = channelItemChoices(data, item, zone, slot);
    // The fallback applies only to an item whose definition says Show::OnOff; value 0 pairs with
    // offText and 1 with onText.
    if (const ItemDef* def = findItem(item); choices.empty() && def && def->show == Show::OnOff)
        choices = {{0, def->offText}, {1, def->onText}};
    return choices;
}

// ---- Channel Copy. ----

ChannelCopyFunction::ChannelCopyFunction(CRadioData& data, int zone, int source,
                                         ChannelDialogLinks links)
    : data_(data), zone_(zone), source_(source), links_(std::move(links)) {}

// At least 1 even when the model reports no channels, so the clamps below always get a range of
// 0..last.
int ChannelCopyFunction::slotCount() const {
    return std::max(data_.channelsPerZone(), 1);
}

std::string ChannelCopyFunction::sourceText() const {
    return std::to_string(source_ + 1);
}

std::string ChannelCopyFunction::initialTarget() const {
    return sourceText();
}

// Example with 16 slots: typed "16" with delta -1 is slot 15, the last, so it wraps to slot 0 and
// shows "1". Typed "1" with delta +1 wraps to "16". Text out of range is clamped first, so "99"
// counts as the last slot.
std::string ChannelCopyFunction::step(const std::string& typed, int delta) const {
    const int last = slotCount() - 1;
    int slot = std::clamp(digitsToInt(typed) - 1, 0, last);
    if (delta < 0)
        slot = slot >= last ? 0 : slot + 1;
    else if (delta > 0)
        slot = slot <= 0 ? last : slot - 1;
    return std::to_string(slot + 1);
}

// The typed number is clamped into the zone and written back to shown, so the control names the
// slot actually used. Both refreshes run whether or not the copy succeeded.
bool ChannelCopyFunction::copy(const std::string& typed, std::string& shown) {
    const int target = std::clamp(digitsToInt(typed) - 1, 0, slotCount() - 1);
    shown = std::to_string(target + 1);
    data_.message.clear();
    const bool ok = copyChannel(data_, zone_, source_, target);
    if (!ok) reportRefusal(data_, links_);
    if (links_.refreshInfo) links_.refreshInfo(target);
    if (links_.refreshEdit) links_.refreshEdit(target);
    return ok;
}

void ChannelCopyFunction::close(const std::string& typed) {
    // The typed number is passed 0-based and unclamped.
    if (links_.refreshOpener) links_.refreshOpener(digitsToInt(typed) - 1);
}

// ---- Channel Jump. ----

ChannelJumpFunction::ChannelJumpFunction(const CRadioData& data, int currentSlot)
    : maximum_(data.channelsPerZone()),
      initial_(std::clamp(currentSlot + 1, 1, maximum_)) {}

// Up (-1) adds one and wraps past maximum to 1; down (+1) wraps from 1 to maximum. Example with
// maximum 16: "16" up gives "1", "1" down gives "16", "0" up gives "1". A delta of 0 echoes the
// number.
std::string ChannelJumpFunction::step(const std::string& typed, int delta) const {
    int n = digitsToInt(typed);
    if (delta < 0)
        n = n >= maximum_ ? 1 : std::max(n + 1, 1);
    else if (delta > 0)
        n = n <= 1 ? maximum_ : std::min(n - 1, maximum_);
    return std::to_string(n);
}

int ChannelJumpFunction::result(const std::string& typed) const {
    return std::clamp(digitsToInt(typed), 1, maximum_);
}

// ---- Frequency Copy. ----

FrequencyCopyFunction::FrequencyCopyFunction(CRadioData& data, int zone, int slot,
                                             ChannelDialogLinks links)
    : data_(data), zone_(zone), slot_(slot), links_(std::move(links)) {}

std::string FrequencyCopyFunction::receiveText() const {
    return channelText(data_, kItemRxFrequency, zone_, slot_);
}

// Unlike the tone copy, a refusal is shown here before the windows refresh.
bool FrequencyCopyFunction::apply(const std::string& text) {
    data_.message.clear();
    const bool ok = setChannelItemText(data_, kItemTxFrequency, zone_, slot_, text);
    if (!ok) reportRefusal(data_, links_);
    refreshAfterCopy(links_, slot_);
    return ok;
}

// ---- QT/DQT Copy. ----

ToneCopyFunction::ToneCopyFunction(CRadioData& data, int zone, int slot, ChannelDialogLinks links)
    : data_(data), zone_(zone), slot_(slot), links_(std::move(links)) {}

std::string ToneCopyFunction::decodeText() const {
    return channelText(data_, kItemRxTone, zone_, slot_);
}

bool ToneCopyFunction::apply(const std::string& typed) {
    std::string text = typed;
    // The Off text and an empty text are written unchanged; only other texts are normalised as
    // tones.
    if (!text.empty() && text != tx(kTextOff)) normaliseToneEntry(text);
    const bool ok = setChannelItemText(data_, kItemTxTone, zone_, slot_, text);
    // A tone the data model does not take is simply not copied.
    data_.message.clear();
    refreshAfterCopy(links_, slot_);
    return ok;
}

}  // namespace dlu
