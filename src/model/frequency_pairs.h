#pragma once
// Tables of receive/transmit frequency pairs outside the channel records: the
// test frequencies the radio offers in its test mode and the tuning
// frequencies the workshop aligns on. Row i holds its receive frequency at
// first + 8i and its transmit frequency at first + 8i + 4 (stored
// frequencies); the step codes sit in byte stepOffset + i, receive in the
// high nibble and transmit in the low one, 0xF for no frequency.

#include <cstdint>
#include <string>

namespace dlu {

class CRadioData;

struct FrequencyPairTable {
    int first;
    int rows;
    int stepOffset;
    int frequencyOffset(int row, bool transmit) const { return first + 8 * row + (transmit ? 4 : 0); }
};

constexpr FrequencyPairTable kTestFrequencyTable{0x1C70, 16, 0x1CF0};
constexpr FrequencyPairTable kTuningFrequencyTable{0x1DD0, 5, 0x1DF8};

// The frequency text ("xxx.xxxxx"), empty when the field holds no frequency.
std::string pairFrequencyText(const CRadioData& data, const FrequencyPairTable& table, int row,
                              bool transmit);
// The first stored byte is 0xFF: the field holds no frequency.
bool pairFrequencyEmpty(const CRadioData& data, const FrequencyPairTable& table, int row,
                        bool transmit);

// A typed frequency for one field of a row. The band check rewrites the text
// (an out-of-band or far-off frequency fails it and leaves the band warning
// in the data model's message, but is still stored as rewritten); an empty
// text stores no frequency. A text that is no frequency at all is refused
// and nothing changes.
struct PairWrite {
    bool ok = false;       // false: the warning is in data.message
    bool changed = false;  // the four frequency bytes changed
    bool stored = false;   // the text was readable and went to the image
};
PairWrite writePairFrequency(CRadioData& data, const FrequencyPairTable& table, int row,
                             bool transmit, const std::string& text);
// Writes a step code (-1: none) into the field's nibble.
void writePairStep(CRadioData& data, const FrequencyPairTable& table, int row, bool transmit,
                   int step);

// ---- Test frequencies: a row is used or empty as a whole. ----
// In use: neither frequency's first byte is 0xFF.
bool testFrequencyRowInUse(const CRadioData& data, int row);
// A typed test frequency (items 2304 and 2305): the row stays whole (an
// emptied frequency empties the row, a first frequency fills both fields),
// and a table left without a row in use gets its defaults back.
bool setTestFrequency(CRadioData& data, int row, bool transmit, const std::string& text);
// The raw entry of a row: both frequencies and the step-code byte.
constexpr int kTestFrequencyEntrySize = 9;
void readTestFrequencyEntry(const CRadioData& data, int row, uint8_t (&entry)[kTestFrequencyEntrySize]);
void writeTestFrequencyEntry(CRadioData& data, int row, const uint8_t* entry);
// Brings back the new-image test frequencies when no row is in use.
bool restoreTestFrequenciesIfEmpty(CRadioData& data);

// ---- Tuning frequencies (items 6403 and 6404). ----
// An emptied frequency brings back the band's whole tuning table.
bool setTuningFrequency(CRadioData& data, int row, bool transmit, const std::string& text);

}  // namespace dlu
