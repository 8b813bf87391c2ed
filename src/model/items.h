#pragma once
// Image items: every value a window, the printout or the command-line tool
// reads or writes is one row of an item table. The row says where the value
// lives, its range, how it is shown and parsed; one generic accessor serves
// every row. Rules no row can express live in a small named hook next to the
// table that uses it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/field.h"

namespace dlu {

class CRadioData;

struct Choice {
    int value;
    uint32_t textId;
};
using ChoiceList = std::vector<Choice>;

// What a read gives: the value, the text a window shows for it, and whether
// the stored data could be shown at all.
struct ItemValue {
    int value = 0;
    std::string text;
    bool ok = false;
};

enum class Show : uint8_t {
    Number,   // decimal; `zeroText` names the text of a stored 0 ("Off")
    Choices,  // one of `choices` (or of the `choicesFor` hook)
    OnOff,    // 1 shows `onText`, 0 shows `offText`
    Chars,    // the characters themselves
};

struct ItemDef {
    int code = 0;
    FieldSpec field{};
    int stride = 0;  // bytes between repeated items; the item's index selects one
    int min = 0;     // range of the shown value; values are clamped into it
    int max = 0;     // min == max == 0: the field's own range
    Show show = Show::Number;
    std::span<const Choice> choices{};
    int scale = 1;          // shown = stored * scale + bias
    int bias = 0;
    uint32_t zeroText = 0;  // Number: a stored 0 shows this text and typing it enters 0
    uint32_t onText = 10001004;
    uint32_t offText = 10001005;

    // Hooks for the few rules no row can express. Each gets the row itself.
    ItemValue (*get)(const ItemDef&, const CRadioData&, int index) = nullptr;
    bool (*set)(const ItemDef&, CRadioData&, int index, int value) = nullptr;
    bool (*setText)(const ItemDef&, CRadioData&, int index, const std::string& text) = nullptr;
    ChoiceList (*choicesFor)(const ItemDef&, const CRadioData&, int index) = nullptr;

    int lowest() const { return min == 0 && max == 0 ? 0 : min; }
    int highest() const;
};

// The generic accessor. These do the plain work of a row; a row's hooks call
// them for the part of their job that is plain.
ItemValue plainGet(const ItemDef& def, const CRadioData& data, int index);
bool plainSet(const ItemDef& def, CRadioData& data, int index, int value);
bool plainSetText(const ItemDef& def, CRadioData& data, int index, const std::string& text);
ChoiceList plainChoices(const ItemDef& def, const CRadioData& data, int index);
int clampToRange(const ItemDef& def, int value);

// Every item table of the program, searched by code.
const ItemDef* findItem(int code);
// All rows, for tools that list or dump items.
std::vector<const ItemDef*> allItems();

}  // namespace dlu
