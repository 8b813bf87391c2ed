#pragma once
// Image items: every value a window, the printout or the command-line tool
// reads or writes is one row of an item table. The row says where the value
// lives, its range, how it is shown and parsed; one generic accessor serves
// every row. Rules no row can express live in a small named hook next to the
// table that uses it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The window that edits an item. Tools list and print items window by window
// in this order.
enum class ItemWindow : uint8_t {
    Model,                    // the identity, chosen with the model variant
    Channels,                 // channel information and channel edit
    OptionalFeatures,
    KeyAssignment,
    ScanInfo,
    EmbeddedMessage,
    EmbeddedMessagePassword,  // the lines that only the Write button sends
    Passwords,                // the radio password and recovery number dialogs
    Sendral,
    FiveTone,
    ExtendedFunction,
    Dtmf,
    Mdc1200,
    FiveToneSystem,
    TorvaneTone,
    TwoTone,
    OperatorTone,
    SpecialAlertTone,
    AdvancedSettings,
    TestFrequency,
    Emergency,
};
// The window's name on the command line ("optional-features").
std::string_view windowName(ItemWindow window);
std::span<const ItemWindow> windowOrder();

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

    // For tools and help: a stable readable name (unique over all rows), the
    // window that edits the item and its help context there.
    const char* name = "";
    ItemWindow window = ItemWindow::Model;
    int help = 0;
    // How many of the item this image holds (indexes 0..n-1); null: one.
    // An item the variant does not have counts 0.
    int (*countFor)(const CRadioData&) = nullptr;
    // Repeated although it has no stride: its get and set hooks place each
    // index themselves (the key rows of the 5-tone systems).
    bool indexed = false;
    // A password or a number that unlocks the radio: tools show whether it
    // is set, not its characters, unless asked to.
    bool secret = false;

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

// Refusals of the hooks: the reason is left in the data model's message.
void refuseItem(CRadioData& data, std::string why);
// Typed text in the code page's bytes; refused (nullopt) when a character
// cannot be stored or the bytes exceed `limit`.
std::optional<std::string> encodeText(CRadioData& data, const std::string& text, int limit);
// Refuses a text with a character outside `allowed`.
bool onlyCharacters(CRadioData& data, const std::string& text, std::string_view allowed);
// A typed whole number: digits only, refused (nullopt, with the reason left
// in the data model's message) when it holds anything else or does not fit
// an int. An empty text is no number either.
std::optional<int> typedNumber(CRadioData& data, const std::string& text);

// A DTMF digit string (0-9, A-D, *, #), lower-case letters folded as the
// edit box folds them; a row's setText hook for such texts.
bool dtmfTextSet(const ItemDef& def, CRadioData& data, int index, const std::string& text);

// Every item table of the program, searched by code.
const ItemDef* findItem(int code);
// The row with that readable name, or null.
const ItemDef* findItemByName(std::string_view name);
// How many of the item the image holds.
int itemCount(const ItemDef& def, const CRadioData& data);
// A repeated item is addressed with an index (a channel record, a grid row).
inline bool isRepeated(const ItemDef& def) { return def.stride != 0 || def.indexed; }
// The bytes an item's index occupies: [first, first + size); size 0 for an
// item with no image data.
struct ByteSpan {
    int first = 0;
    int size = 0;
};
ByteSpan itemBytes(const ItemDef& def, int index);
// All rows, for tools that list or dump items.
std::vector<const ItemDef*> allItems();

}  // namespace dlu
