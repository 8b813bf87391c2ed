/*
 * Builds the texts of frequency messages: the band edges in MHz, a reworded refusal for a typed
 * frequency outside the band, and a notice when the stored frequency differs from the typed one.
 * Stored frequencies are four BCD bytes in 10 Hz units. Message field x holds the trimmed typed
 * text, and z holds the band edges or the allowed steps.
 */
#include "model/frequency_entry.h"

#include <cmath>

#include "model/codecs.h"
#include "model/own_texts.h"
#include "model/radio_data.h"

namespace dlu {

namespace {


// A band edge in MHz without trailing zeros ("136", "450.5").
std::string edgeText(double mhz) {
    // The value is first rounded to 10 Hz units. For example, 450.5 gives 45050000, which yields
    // the text "450" and a fraction of 50000.
    std::string text = std::to_string(std::llround(mhz * 100000.0) / 100000);
    const long long fraction = std::llround(mhz * 100000.0) % 100000;
    if (fraction == 0) return text;
    std::string digits = std::to_string(fraction);
    // Padding to five digits keeps leading zeros. For example, 136.0125 has fraction 1250, which
    // becomes "01250" and then "0125".
    digits.insert(0, 5 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

// The stored frequency in units of 10 Hz.
long long storedTens(std::span<const uint8_t, 4> b) {
    long long tens = 0;
    // Byte 3 holds the highest two digits, so bytes 12 34 56 78 at indexes 0..3 give 78563412.
    for (int i = 3; i >= 0; --i) tens = tens * 100 + (b[i] >> 4) * 10 + (b[i] & 0x0F);
    return tens;
}

std::string trimmed(const std::string& text) {
    const size_t a = text.find_first_not_of(" \t");
    // An empty or all-blank text gives an empty string.
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

}  // namespace

std::string bandEdgesText(const CRadioData& data) {
    return edgeText(data.bandLow()) + "-" + edgeText(data.bandHigh());
}

Message refusalOfLeftOutRow(const CRadioData& data, const Message& refusal,
                            const std::string& typed) {
    // Only receive or transmit band refusals are reworded; any other refusal comes back unchanged.
    if (refusal.textId != kTextRxOutOfBand && refusal.textId != kTextTxOutOfBand) return refusal;
    Message m;
    m.set(kOwnOutsideBandRefused, refusal.captionId, refusal.style);
    m.owner = refusal.owner;
    m.x = trimmed(typed);
    m.z = bandEdgesText(data);
    return m;
}

void refuseNotAFrequency(CRadioData& data, const std::string& typed) {
    data.message.set(kOwnNotAFrequency, kCaptionFrequency, kMsgOk | kMsgIconWarning);
    data.message.x = trimmed(typed);
}

void noteStoredFrequency(CRadioData& data, const std::string& typed,
                         std::span<const uint8_t, 4> stored) {
    const FrequencyContext ctx = frequencyContext(data);
    const std::optional<double> mhz = parseMHz(typed, ctx.decimal);
    if (!mhz || *mhz <= 0 || frequencyIsEmpty(stored) || !frequencyIsValid(stored)) return;
    const long long typedTens = std::llround(*mhz * 100000.0);
    // No note is made when the stored value equals the typed one at 10 Hz and the typed value has
    // no digit below 10 Hz.
    if (typedTens == storedTens(stored) && std::llround(*mhz * 1e6) % 10 == 0) return;
    const double storedMHz = static_cast<double>(storedTens(stored)) / 100000.0;
    // A changed value whose typed frequency lies outside the band is noted as a band move; any
    // other difference is noted as step rounding.
    const bool moved = storedMHz != *mhz && (*mhz > ctx.bandHigh || *mhz < ctx.bandLow);
    Message& note = data.notice;
    note.set(moved ? kOwnNoteFrequencyBand : kOwnNoteFrequencyStep, 0, kMsgOk | kMsgIconInfo);
    note.x = trimmed(typed);
    note.y = frequencyToText(stored, ctx.decimal);
    note.z = moved ? bandEdgesText(data) : ctx.restrictSteps ? "5/6.25" : "2.5/5/6.25/7.5";
}

}  // namespace dlu
