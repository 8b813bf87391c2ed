/*
 * Reads and writes the receive/transmit frequency pairs of the test and tuning tables, four bytes
 * per frequency and one step-code byte per row. writePairFrequency is the common path: it runs the
 * band check, which may rewrite the text, encodes it, leaves a note, writes the bytes only when
 * they differ and then the step nibble, and leaves the band warning in data.message when the check
 * failed. setTestFrequency and setTuningFrequency build on it. The test table keeps each row whole
 * and gets its defaults back when no row is in use, and the tuning table is refilled as a whole
 * when a field is emptied.
 */
#include "model/frequency_pairs.h"

#include <array>

#include "model/codecs.h"
#include "model/frequency_entry.h"
#include "model/defaults.h"
#include "model/radio_data.h"

namespace dlu {

namespace {

// Takes the four bytes as one array, so writePairFrequency can compare a whole stored frequency
// against the new one in a single test.
std::array<uint8_t, 4> readFrequency(const CRadioData& d, int at) {
    return {d.readByte(at), d.readByte(at + 1), d.readByte(at + 2), d.readByte(at + 3)};
}
}  // namespace

std::string pairFrequencyText(const CRadioData& d, const FrequencyPairTable& t, int row,
                              bool transmit) {
    // A row outside the table gives the same empty text as a field that holds no frequency.
    if (row < 0 || row >= t.rows) return {};
    const std::array<uint8_t, 4> bytes = readFrequency(d, t.frequencyOffset(row, transmit));
    return frequencyToText(bytes, decimalSeparator());
}

bool pairFrequencyEmpty(const CRadioData& d, const FrequencyPairTable& t, int row, bool transmit) {
    // Only the first byte is looked at, and the row is expected to lie within the table.
    return d.readByte(t.frequencyOffset(row, transmit)) == 0xFF;
}

void writePairStep(CRadioData& d, const FrequencyPairTable& t, int row, bool transmit, int step) {
    const int at = t.stepOffset + row;
    // Masking to four bits turns -1 (no frequency) into 0xF. For example, writing step 3 for
    // transmit over an old byte 0x5F keeps the high (receive) nibble and gives 0x53.
    const uint8_t code = static_cast<uint8_t>(step & 0x0F);
    const uint8_t old = d.readByte(at);
    d.writeByte(at, transmit ? static_cast<uint8_t>((old & 0xF0) | code)
                             : static_cast<uint8_t>((old & 0x0F) | (code << 4)));
}

PairWrite writePairFrequency(CRadioData& d, const FrequencyPairTable& t, int row, bool transmit,
                             const std::string& text) {
    PairWrite result;
    // An image that refuses edits, or a row outside the table, returns all flags false and sets no
    // message here.
    if (d.refusesEdits() || row < 0 || row >= t.rows) return result;
    const uint32_t warning = transmit ? kTextTxOutOfBand : kTextRxOutOfBand;
    const FrequencyContext ctx = frequencyContext(d);
    // The band check works on a copy, so the refusal and the note still see the text exactly as
    // typed.
    std::string checked = text;
    bool outOfRange = false;
    const bool inBand = checkFrequency(checked, ctx, outOfRange);
    std::array<uint8_t, 4> bytes{};
    // Fills `bytes` from the checked text and returns its step code, or kStepUnreadable when the
    // text is no frequency.
    const int step = textToFrequency(checked, ctx, bytes);
    if (step == kStepUnreadable) {
        // Not a frequency: storing its empty encoding would clear the field.
        refuseNotAFrequency(d, text);
        return result;
    }
    noteStoredFrequency(d, text, bytes);
    result.stored = true;
    const int at = t.frequencyOffset(row, transmit);
    // Writing only on a difference makes `changed` mean the field really moved; both table setters
    // act on that flag alone.
    if (readFrequency(d, at) != bytes) {
        for (int i = 0; i < 4; ++i) d.writeByte(at + i, bytes[i]);
        result.changed = true;
    }
    // The step nibble is written even when the frequency bytes stayed the same.
    writePairStep(d, t, row, transmit, step);
    // An out-of-band frequency is still stored as rewritten; ok false, together with the receive
    // or transmit warning in data.message, is how callers learn of it.
    result.ok = inBand;
    if (!inBand) d.message.set(warning, kCaptionFrequency, kMsgIconWarning);
    return result;
}

bool testFrequencyRowInUse(const CRadioData& d, int row) {
    const FrequencyPairTable& t = kTestFrequencyTable;
    // Both fields must hold a frequency; a half-filled row counts as not in use.
    return row >= 0 && row < t.rows && !pairFrequencyEmpty(d, t, row, false) &&
           !pairFrequencyEmpty(d, t, row, true);
}

bool restoreTestFrequenciesIfEmpty(CRadioData& d) {
    for (int row = 0; row < kTestFrequencyTable.rows; ++row)
        if (testFrequencyRowInUse(d, row)) return false;
    fillTestFrequencies(d);
    return true;
}

void readTestFrequencyEntry(const CRadioData& d, int row, uint8_t (&entry)[kTestFrequencyEntrySize]) {
    const FrequencyPairTable& t = kTestFrequencyTable;
    // Both frequencies lie next to each other from the receive offset, so eight bytes cover
    // receive then transmit; the row's own step byte follows as entry[8].
    for (int i = 0; i < 8; ++i) entry[i] = d.readByte(t.frequencyOffset(row, false) + i);
    entry[8] = d.readByte(t.stepOffset + row);
}

// Writes a raw entry without the band check or the whole-row rule; `entry` must point to
// kTestFrequencyEntrySize bytes.
void writeTestFrequencyEntry(CRadioData& d, int row, const uint8_t* entry) {
    const FrequencyPairTable& t = kTestFrequencyTable;
    if (d.refusesEdits() || row < 0 || row >= t.rows) return;
    for (int i = 0; i < 8; ++i) d.writeByte(t.frequencyOffset(row, false) + i, entry[i]);
    d.writeByte(t.stepOffset + row, entry[8]);
}

bool setTestFrequency(CRadioData& d, int row, bool transmit, const std::string& text) {
    const FrequencyPairTable& t = kTestFrequencyTable;
    const PairWrite w = writePairFrequency(d, t, row, transmit, text);
    if (!w.stored) return false;
    if (w.changed) {
        const int here = t.frequencyOffset(row, transmit);
        const int other = t.frequencyOffset(row, !transmit);
        // An emptied field empties its partner too, with the partner's step nibble set to 0xF.
        if (pairFrequencyEmpty(d, t, row, transmit)) {
            for (int i = 0; i < 4; ++i) d.writeByte(other + i, 0xFF);
            writePairStep(d, t, row, !transmit, -1);
        } else if (pairFrequencyEmpty(d, t, row, !transmit)) {
            for (int i = 0; i < 4; ++i) d.writeByte(other + i, d.readByte(here + i));
            const uint8_t steps = d.readByte(t.stepOffset + row);
            writePairStep(d, t, row, !transmit, transmit ? steps & 0x0F : steps >> 4);
        }
    }
    // Runs even when nothing changed; its result is not passed on, only the band result is
    // returned.
    restoreTestFrequenciesIfEmpty(d);
    return w.ok;
}

bool setTuningFrequency(CRadioData& d, int row, bool transmit, const std::string& text) {
    const PairWrite w = writePairFrequency(d, kTuningFrequencyTable, row, transmit, text);
    // Only a change that left the field empty triggers the refill, and it replaces the whole
    // tuning table, not just the row.
    if (w.changed && pairFrequencyEmpty(d, kTuningFrequencyTable, row, transmit))
        fillTuningFrequencies(d);
    return w.ok;
}

}  // namespace dlu
