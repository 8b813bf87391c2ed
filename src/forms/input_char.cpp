/*
 * Filters what may be typed into an edit box by its input kind. CInputChar::filter returns the
 * character to insert, possibly upper-cased, or 0 to drop the key. It judges letters and decimal
 * marks against the current text and the selection the key replaces; translate first maps a typed
 * decimal mark for the decimal kind. wouldAccept and typedThrough reuse filter for a single key
 * and for a whole string typed into an empty box; inputKindText names the kinds in words, and
 * toneEntryFilter is a separate filter for tone entry.
 */
#include "forms/input_char.h"

#include <algorithm>
#include <cstring>

namespace dlu {

namespace {

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
bool isUpper(int c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(int c) {
    return c >= 'a' && c <= 'z';
}
int upper(int c) {
    return isLower(c) ? c - 'a' + 'A' : c;
}

// `c` (upper case) is one of `set`; the caller folds lower-case input.
bool inSet(int c, const char* set) {
    // strchr also finds the terminating NUL, so 0 is refused first.
    return c != 0 && std::strchr(set, c) != nullptr;
}

}  // namespace

int CInputChar::translate(int ch) const {
    // Only the decimal kind maps a typed '.' or ',' to the box's separator.
    if (kind_ == 3 && (ch == '.' || ch == ',')) return separator_;
    return ch;
}

int CInputChar::filter(int ch, const std::string& text, int selStart, int selEnd, bool fold) const {
    // The selection is clamped into the text in either order: text "12" with selStart 5 and selEnd
    // 1 gives from 1, to 2.
    const int from = std::max(0, std::min(selStart, selEnd));
    const int to = std::min(static_cast<int>(text.size()), std::max(selStart, selEnd));
    // Empty text counts as wholly selected.
    const bool wholeSelected = text.empty() || (from == 0 && to == static_cast<int>(text.size()));
    // Backspace passes for every kind but 0.
    if (ch == kCharBackspace && kind_ != 0) return ch;
    // A folded letter comes back in upper case; unfolded it goes through as typed.
    const int up = upper(ch);
    auto letter = [&](const char* set) { return inSet(up, set) && (isUpper(ch) || isLower(ch)); };
    auto take = [&](bool ok) { return ok ? (fold ? up : ch) : 0; };
    // Kinds whose letters stand alone: a letter only into an empty (or wholly
    // selected) text, and no digit after such a letter.
    auto lone = [&](const char* letters, bool digits) {
        if (isDigit(ch)) {
            if (!digits) return 0;
            bool hasLetter = std::any_of(text.begin(), text.end(), [&](char c) {
                return inSet(upper(static_cast<unsigned char>(c)), letters);
            });
            // Example, kind 21 with text "A": a digit typed at the end gives 0, but typed over the
            // whole selected text it is taken.
            return hasLetter && !wholeSelected ? 0 : ch;
        }
        if (!letter(letters)) return 0;
        // With fold, a lower-case 'a' typed into empty text under kind 21 comes back as 'A'.
        return wholeSelected ? take(true) : 0;
    };

    switch (kind_) {
        case 0:
            return 0;
        case 1:
            return ch;
        case 2:
            return isDigit(ch) ? ch : 0;
        case 3: {
            if (isDigit(ch)) return ch;
            if (ch != '.' && ch != ',' && ch != separator_) return 0;
            for (int i = 0; i < static_cast<int>(text.size()); ++i) {
                char c = text[i];
                // A second decimal mark is refused unless the one already there lies in the
                // selection the key replaces.
                if ((c == '.' || c == ',' || c == separator_) && !(i >= from && i < to)) return 0;
            }
            return ch;
        }
        case 5:
            return isDigit(ch) || ch == '*' || ch == '#' ? ch : take(letter("ABCD"));
        case 6:
            return isDigit(ch) ? ch : take(letter("ABCDEF"));
        case 7:
            return isDigit(ch) || isUpper(ch) || isLower(ch) ? ch : 0;
        case 10:
            if (isLower(ch)) return take(true);
            return ch >= 0x20 && ch <= 0x60 ? ch : 0;
        case 11:
            return isDigit(ch) || ch == '+' || ch == '-' ? ch : 0;
        case 12:
            return isDigit(ch) || ch == '-' ? ch : 0;
        case 13:
        case 14: {
            std::string firsts;
            // Kinds 13 and 14 take their lone letters from the first letters of the set strings;
            // only 14 allows digits.
            for (const std::string& s : strings_)
                if (!s.empty() && (isUpper(s[0]) || isLower(s[0])))
                    firsts += static_cast<char>(upper(s[0]));
            return lone(firsts.c_str(), kind_ == 14);
        }
        case 15:
            return isDigit(ch) ? ch : take(letter("ABCDE"));
        case 16:
            // "K" stands alone: nothing may follow it.
            if (text == "K" && !wholeSelected) return 0;
            return isDigit(ch) ? ch : take(letter("K"));
        case 20:
            return (ch >= '0' && ch <= '5') || ch == '+' || ch == '-' ? ch : 0;
        case 21:
            return lone("A", true);
        case 30:
            return lone("C", true);
        case 31:
            return lone("CO", true);
        case 40:
            return isDigit(ch) ? ch : take(letter("ABCDEPQ"));
        case 41:
            return isDigit(ch) ? ch : take(letter("ABCDEMPQ"));
        default:
            return ch;
    }
}

bool CInputChar::wouldAccept(int ch, const std::string& text) const {
    // Space and control characters are never accepted here.
    if (ch <= ' ') return false;
    ch = upper(translate(ch));
    // The whole text counts as selected, so this asks whether ch could begin a fresh text.
    return filter(ch, text, 0, static_cast<int>(text.size()), false) != 0;
}

std::optional<std::string> typedThrough(const CInputChar& filter, const std::string& text) {
    std::string box;
    for (unsigned char c : text) {
        const int end = static_cast<int>(box.size());
        // Each character goes through translate and is then typed at the end of the text so far.
        const int taken = filter.filter(filter.translate(c), box, end, end);
        // One refused character fails the whole string.
        if (taken == 0 || taken == kCharBackspace) return std::nullopt;
        box.push_back(static_cast<char>(taken));
    }
    // The length limit is checked once at the end; a limit of 0 means none.
    if (filter.limit() > 0 && static_cast<int>(box.size()) > filter.limit()) return std::nullopt;
    return box;
}

std::string inputKindText(uint8_t kind) {
    // Kinds 0, 1, 13, 14 and unlisted kinds give an empty text.
    switch (kind) {
        case 2:
            return "digits";
        case 3:
            return "a number with a decimal point";
        case 5:
            return "DTMF digits (0-9, A-D, *, #)";
        case 6:
            return "hexadecimal digits (0-9, A-F)";
        case 7:
            return "letters and digits";
        case 10:
            return "characters from space to '`' (letters in upper case)";
        case 11:
            return "digits, + and -";
        case 12:
            return "digits and -";
        case 15:
            return "digits and the letters A-E";
        case 16:
            return "digits, or K alone";
        case 20:
            return "digits 0-5, + and -";
        case 21:
            return "digits, or A alone";
        case 30:
            return "digits, or C alone";
        case 31:
            return "digits, or C or O alone";
        case 40:
            return "digits and the letters A-E, P, Q";
        case 41:
            return "digits and the letters A-E, M, P, Q";
        default:
            return {};
    }
}

int toneEntryFilter(int ch, char decimalSeparator) {
    if (isDigit(ch) || ch == kCharBackspace || ch == kCharEscape) return ch;
    if (ch == '.' || ch == ',' || ch == decimalSeparator) return decimalSeparator;
    int up = upper(ch);
    return up == 'D' || up == 'I' || up == 'N' ? up : 0;
}

}  // namespace dlu
