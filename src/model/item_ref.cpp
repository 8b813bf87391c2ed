/*
 * Turns an item reference as a technician writes it into an item row and an index range, and types
 * a value into an item as its window would. parseItemRef resolves the text, itemIndexes checks it
 * against the variant held by the image, and enterItem does the write; failures come back as text
 * in `error` or in data.message.
 */
#include "model/item_ref.h"

#include <charconv>

#include "model/radio_data.h"

namespace dlu {

namespace {
std::optional<int> parseNumber(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Accepts only a non-negative decimal that uses the whole text, so a sign, spaces, trailing
    // characters or an empty text all give nullopt.
    if (ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}
}  // namespace

std::optional<ItemRef> parseItemRef(std::string_view text, std::string& error) {
    ItemRef ref;
    std::string_view item = text;
    // Only the first colon splits: "12:3:4" fails, because "3:4" is not a number.
    if (size_t colon = text.find(':'); colon != std::string_view::npos) {
        item = text.substr(0, colon);
        std::optional<int> index = parseNumber(text.substr(colon + 1));
        if (!index) {
            error = "'" + std::string(text) + "': the index is not a number";
            return std::nullopt;
        }
        ref.index = *index;
    }
    // An all-digit item text is looked up as a code, anything else as a readable name.
    if (std::optional<int> code = parseNumber(item))
        ref.def = findItem(*code);
    else
        ref.def = findItemByName(item);
    if (!ref.def) {
        error = "no item '" + std::string(item) + "' (dlu310r-cli items lists them)";
        return std::nullopt;
    }
    return ref;
}

bool itemIndexes(const ItemRef& ref, const CRadioData& data, int& first, int& last, std::string& error) {
    const int count = itemCount(*ref.def, data);
    const std::string name = std::to_string(ref.def->code) + " " + ref.def->name;
    if (count == 0) {
        error = name + ": this model variant has no such item";
        return false;
    }
    if (ref.index < 0) {
        first = 0;
        // With no index, a repeated item covers entries 0..count-1 and a single item covers only
        // entry 0.
        last = isRepeated(*ref.def) ? count - 1 : 0;
        return true;
    }
    // A single item accepts only index 0.
    if (ref.index >= count || (!isRepeated(*ref.def) && ref.index != 0)) {
        error = name + ": no index " + std::to_string(ref.index) + " (0.." + std::to_string(count - 1) + ")";
        return false;
    }
    first = last = ref.index;
    return true;
}

EntryResult enterItem(CRadioData& data, const ItemDef& def, int index, const std::string& text) {
    // The snapshot tells the two failures apart: a false return with a changed image means the
    // value went in with a warning, an unchanged image means a refusal. Clearing the message first
    // leaves only this entry's message behind.
    const Image before = data.image();
    data.message.clear();
    if (data.enterItemText(def.code, text, index)) return EntryResult::stored;
    return data.image() != before ? EntryResult::storedWithWarning : EntryResult::refused;
}

}  // namespace dlu
