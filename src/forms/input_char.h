#pragma once
// CInputChar: the character filter of every typed field. The filter is plain
// logic here; the Qt edit box in forms/qt/ applies it to its key presses.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/codecs.h"

namespace dlu {

constexpr int kCharBackspace = 0x08;
constexpr int kCharEscape = 0x1B;

class CInputChar {
  public:
    explicit CInputChar(char separator = dlu::decimalSeparator()) : separator_(separator) {}

    void setKind(uint8_t kind) { kind_ = kind; }
    uint8_t kind() const { return kind_; }
    void setLimit(int limit) { limit_ = limit; }
    int limit() const { return limit_; }  // 0 = no limit of our own
    // Kinds 13 and 14 accept the first characters of these strings.
    void setStrings(std::vector<std::string> strings) { strings_ = std::move(strings); }
    const std::vector<std::string>& strings() const { return strings_; }
    char decimalSeparator() const { return separator_; }

    // Before a kind 3 character is handled, '.' and ',' become the
    // separator of the user's number format.
    int translate(int ch) const;

    // The character the box takes for `ch` typed into `text` with the
    // selection [selStart, selEnd): the character itself, its upper-case
    // form when folding, or 0 when it is refused.
    int filter(int ch, const std::string& text, int selStart, int selEnd, bool fold = true) const;

    // Would a key typing `ch` be taken if the whole text were selected? Grid
    // forms ask this to decide whether a key pressed on a cell starts editing.
    bool wouldAccept(int ch, const std::string& text) const;

  private:
    uint8_t kind_ = 0;
    int limit_ = 0;
    char separator_;
    std::vector<std::string> strings_;
};

// `text` typed key by key into an empty box with this filter, as the box
// would hold it (letters folded where the filter folds them); nullopt when a
// key would be refused or the text passes the filter's length limit.
std::optional<std::string> typedThrough(const CInputChar& filter, const std::string& text);
// What a filter of `kind` lets through, in words ("digits"); empty for a
// kind that takes any character.
std::string inputKindText(uint8_t kind);

// The edit part of a tone entry list: at most 5 characters of 0-9, the
// decimal separator, D, I and N. Returns the character to take, or 0.
constexpr int kToneEntryLimit = 5;
int toneEntryFilter(int ch, char decimalSeparator);

}  // namespace dlu
