#pragma once
// Value codecs: frequencies and tones between their stored and text forms.
//
// Stored frequency: four bytes of packed BCD in units of 10 Hz, least
// significant byte first (154.45000 MHz is 00 50 44 15). Four 0xFF or four
// 0x00 bytes mean no frequency.
//
// Stored tone: a 16-bit word; 0xFFFF no tone; bit 13 clear a CTCSS tone in
// 0.1 Hz; bit 13 set a DCS code (octal code in bits 0..8, bit 11 set, bit 15
// set for inverted polarity).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dlu {

class CRadioData;

// The decimal value of all digit characters in the text, ignoring every other
// character ("88.5" gives 885). Computed in 64 bits and saturated to the int
// range, so long digit runs (DTMF strings, pasted text) cannot overflow.
int digitsToInt(const std::string& text);

// The user's decimal separator ("." or ","), set once by the platform layer
// from the locale. Conversions never consult the locale themselves: each
// operation takes the separator once and hands it down in its context.
char decimalSeparator();
void setDecimalSeparator(char separator);

// Everything a frequency conversion depends on besides the text.
struct FrequencyContext {
    char decimal = '.';
    int bandKind = -1;  // 0 VHF, 1 UHF, -1 a band code outside the band table
    double bandLow = 0.0;
    double bandHigh = 0.0;
    bool restrictSteps = true;  // only 6.25 and 5 kHz steps (UHF, or an unknown model)
};

// UHF images and images whose identity is not in the model list may only use
// 6.25 kHz and 5 kHz channel steps.
bool stepRestriction(const CRadioData& data);
FrequencyContext frequencyContext(const CRadioData& data, char decimal);
inline FrequencyContext frequencyContext(const CRadioData& data) {
    return frequencyContext(data, decimalSeparator());
}

// Step codes of a stored frequency.
enum StepCode : int {
    kStep2500 = 0,
    kStep5000 = 1,
    kStep6250 = 2,
    kStep7500 = 3,
    kStepNone = -1,        // empty text or zero frequency: four 0xFF bytes
    kStepUnreadable = -2,  // not a frequency, or 1000 MHz and above: refuse
};

bool frequencyIsEmpty(std::span<const uint8_t, 4> bytes);
// True when every nibble is a decimal digit (an empty field counts as valid).
bool frequencyIsValid(std::span<const uint8_t, 4> bytes);
// "" for an empty field, else "xxx" separator "xxxxx". A nibble that is not a
// decimal digit shows as "?".
std::string frequencyToText(std::span<const uint8_t, 4> bytes, char decimal);

// Reads a frequency in MHz: decimal digits with at most one separator ("."
// or `decimal`), blanks around it ignored. An empty text reads as 0. Signs,
// exponents, inner blanks, a second separator or any other character make
// the text unreadable (nullopt).
std::optional<double> parseMHz(std::string_view text, char decimal);

// The band check of a typed frequency. Far outside the absolute range of the
// band kind the value is replaced by the band's nearer edge; outside the band
// it keeps its value; both fail and set `outOfRange`. The text is rewritten
// with five decimals (an empty text becomes "0.00000"). An unreadable text
// fails with `outOfRange` clear and stays as typed.
bool checkFrequency(std::string& text, const FrequencyContext& ctx, bool& outOfRange);

// Encodes a typed frequency and returns its step code (see StepCode). A
// frequency off every allowed step is lowered to the 5 kHz step below it.
// For kStepNone and kStepUnreadable `out` is four 0xFF bytes.
int textToFrequency(std::string_view text, const FrequencyContext& ctx, std::span<uint8_t, 4> out);

// Tones. `offText` is the text of text ID 10001010.
std::string toneToText(uint16_t word, const std::string& offText);
void normaliseToneText(std::string& text, const std::string& offText);
uint16_t textToTone(std::string text, const std::string& offText);

// The tone drop-down list: 39 CTCSS tones, then the 83 DCS codes with "N",
// then the same codes with "I".
std::span<const std::string_view> standardCtcssTones();
std::span<const std::string_view> standardDcsCodes();  // "023" .. "754"
std::span<const std::string> standardToneList();

// A tone list as the windows fill it: the off text (no tone, 0xFFFF), then
// the standard list shown with the user's decimal separator, each entry with
// its stored word.
struct ToneListEntry {
    std::string text;
    uint16_t word;
};
std::vector<ToneListEntry> toneListEntries(const std::string& offText);

}  // namespace dlu
