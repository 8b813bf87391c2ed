/*
 * Implements the generic item accessor. A read turns a field of the image into a value and the
 * text a window shows; a typed value goes the other way, matching choice and on/off labels or
 * taking a number. Text entry for everything but character rows ends in data.setItem by code
 * rather than in plainSet directly. Refusals leave their reason in data.message under the error
 * caption. The lookups by code and by name each build a map once from itemTables, and window names
 * map to the command line by position.
 */
#include "model/items.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

#include "model/code_page.h"
#include "model/codecs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

namespace {
// Indexed by the ItemWindow value, so both arrays must follow the enum's order; the static_assert
// below only catches a difference in count.
constexpr std::string_view kWindowNames[] = {
    "model", "channels", "optional-features", "key-assignment", "scan", "embedded-message",
    "message-password", "passwords", "sendral", "5-tone", "extended-function", "dtmf", "mdc-1200",
    "5-tone-system", "torvane-tone", "2-tone", "operator-tone", "special-alert-tone",
    "advanced-settings", "test-frequency", "emergency",
};
constexpr ItemWindow kWindowOrder[] = {
    ItemWindow::Model,           ItemWindow::Channels,         ItemWindow::OptionalFeatures,
    ItemWindow::KeyAssignment,   ItemWindow::ScanInfo,         ItemWindow::EmbeddedMessage,
    ItemWindow::EmbeddedMessagePassword, ItemWindow::Passwords, ItemWindow::Sendral,
    ItemWindow::FiveTone,        ItemWindow::ExtendedFunction,
    ItemWindow::Dtmf,            ItemWindow::Mdc1200,
    ItemWindow::FiveToneSystem,  ItemWindow::TorvaneTone,      ItemWindow::TwoTone,
    ItemWindow::OperatorTone,    ItemWindow::SpecialAlertTone,
    ItemWindow::AdvancedSettings, ItemWindow::TestFrequency, ItemWindow::Emergency,
};
static_assert(std::size(kWindowNames) == std::size(kWindowOrder));

// A list entry matches its label as the language file holds it or as the
// window shows it (UTF-8).
bool labelMatches(uint32_t id, const std::string& text) {
    // Compares with the language file's raw text and with its decoding, so a label matches whether
    // it comes as the language file holds it or as UTF-8.
    const std::string label = tx(id);
    return label == text || decodeCodePage(label) == text;
}
}  // namespace

std::string_view windowName(ItemWindow window) {
    const auto at = static_cast<size_t>(window);
    // An enum value past the list gives an empty name.
    return at < std::size(kWindowNames) ? kWindowNames[at] : std::string_view{};
}

std::span<const ItemWindow> windowOrder() {
    return kWindowOrder;
}

void refuseItem(CRadioData& data, std::string why) {
    // Text id 0 plus a literal: the reason is shown as given instead of a language-file text.
    data.message.set(0, kCaptionError, kMsgIconStop);
    data.message.literal = std::move(why);
}

int ItemDef::highest() const {
    // With no range set, the top is the field's largest raw value mapped as shown: maxRaw 15 with
    // scale 10 and bias 0 gives 150.
    if (min == 0 && max == 0) return field.maxRaw() * scale + bias;
    return max;
}

int clampToRange(const ItemDef& def, int value) {
    // On/off values clamp to 0 or 1 whatever min and max say, so 5 stores 1.
    if (def.show == Show::OnOff) return value > 1 ? 1 : (value < 0 ? 0 : value);
    return std::clamp(value, def.lowest(), def.highest());
}

ChoiceList plainChoices(const ItemDef& def, const CRadioData& data, int index) {
    // A choicesFor hook replaces the fixed list entirely, so the offered choices can depend on the
    // image and the index.
    if (def.choicesFor) return def.choicesFor(def, data, index);
    return ChoiceList(def.choices.begin(), def.choices.end());
}

ItemValue plainGet(const ItemDef& def, const CRadioData& data, int index) {
    ItemValue v;
    // A row with no image data reads as not ok, with value 0 and no text.
    if (def.field.store == Store::None) return v;
    if (def.show == Show::Chars) {
        v.text = decodeCodePage(readChars(data.bytes(), def.field, index, def.stride));
        v.ok = true;
        return v;
    }
    int raw = readField(data.bytes(), def.field, index, def.stride);
    // For example, raw 3 with scale 10 and bias 5 shows 35.
    v.value = raw * def.scale + def.bias;
    switch (def.show) {
        case Show::Choices:
            // The loop goes on after a match, so a later choice with the same value supplies the
            // text; a value that matches no choice leaves ok false.
            for (const Choice& c : plainChoices(def, data, index))
                if (c.value == v.value) {
                    v.text = tx(c.textId);
                    v.ok = true;
                }
            break;
        case Show::OnOff:
            // Raw values other than 0 and 1 are left unshown (ok false).
            if (raw == 0 || raw == 1) {
                v.text = tx(raw ? def.onText : def.offText);
                v.ok = true;
            }
            break;
        default:
            // zeroText applies to a raw 0, not to a shown 0, so it still works where the bias
            // moves the shown value.
            v.text = raw == 0 && def.zeroText ? tx(def.zeroText) : std::to_string(v.value);
            v.ok = true;
            break;
    }
    return v;
}

bool plainSet(const ItemDef& def, CRadioData& data, int index, int value) {
    if (data.refusesEdits()) return false;
    value = clampToRange(def, value);
    // The inverse of the read mapping after clamping: shown 35 with scale 10 and bias 5 stores 3,
    // and 39 stores 3 too, because the division truncates. A scale of 0 stores the value as it is.
    int stored = def.scale ? (value - def.bias) / def.scale : value;
    return writeField(data.mutableBytes(), def.field, stored, index, def.stride);
}

bool plainSetText(const ItemDef& def, CRadioData& data, int index, const std::string& text) {
    if (data.refusesEdits()) return false;
    if (def.show == Show::Chars) {
        // Character rows are encoded and limited to the field's width, then written without going
        // through data.setItem.
        const std::optional<std::string> bytes = encodeText(data, text, def.field.width);
        return bytes && writeChars(data.mutableBytes(), def.field, *bytes, index, def.stride);
    }
    if (def.show == Show::Choices) {
        // The first choice whose label matches is taken; text matching no choice is refused.
        for (const Choice& c : plainChoices(def, data, index))
            if (labelMatches(c.textId, text)) return data.setItem(def.code, c.value, index);
        refuseItem(data, "not one of its choices");
        return false;
    }
    if (def.show == Show::OnOff) {
        if (labelMatches(def.onText, text)) return data.setItem(def.code, 1, index);
        if (labelMatches(def.offText, text)) return data.setItem(def.code, 0, index);
    }
    // The off text stands for a stored 0, even where the range starts above
    // it (a mute hold time of "Off" is not 10 ms).
    if (def.zeroText && labelMatches(def.zeroText, text))
        return def.set ? data.setItem(def.code, def.bias, index)
                       : writeField(data.mutableBytes(), def.field, 0, index, def.stride);
    // Any other text, including on/off text that matches neither label, is taken as a number.
    return data.setItem(def.code, digitsToInt(text), index);
}

std::optional<std::string> encodeText(CRadioData& data, const std::string& text, int limit) {
    std::optional<std::string> bytes = encodeCodePage(text);
    if (!bytes) {
        refuseItem(data, "holds a character the language's code page cannot store");
        return std::nullopt;
    }
    // The limit counts code-page bytes, not the UTF-8 bytes of the typed text.
    if (static_cast<int>(bytes->size()) > limit) {
        refuseItem(data, "longer than " + std::to_string(limit) + " characters");
        return std::nullopt;
    }
    return bytes;
}

bool onlyCharacters(CRadioData& data, const std::string& text, std::string_view allowed) {
    // Checks byte by byte, so a character outside ASCII passes only if each of its bytes is in
    // `allowed`.
    for (char c : text)
        if (allowed.find(c) == std::string_view::npos) {
            refuseItem(data, "takes only the characters " + std::string(allowed));
            return false;
        }
    return true;
}

std::optional<int> typedNumber(CRadioData& data, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // from_chars alone would take a leading minus; requiring a digit first rules out signs and an
    // empty text. An all-digit text that overflows is still consumed to its end, so it reaches the
    // range check and gets its own reason.
    if (text.empty() || text.front() < '0' || text.front() > '9' || at != end) {
        refuseItem(data, "takes a whole number");
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        refuseItem(data, "number too large");
        return std::nullopt;
    }
    return value;
}

const ItemDef* findItem(int code) {
    // Built once on first use. emplace keeps the first row for a code, so a later table's row with
    // the same code is never found.
    static const std::unordered_map<int, const ItemDef*> index = [] {
        std::unordered_map<int, const ItemDef*> map;
        for (auto table : itemTables())
            for (const ItemDef& def : table) map.emplace(def.code, &def);
        return map;
    }();
    auto it = index.find(code);
    return it == index.end() ? nullptr : it->second;
}

std::vector<const ItemDef*> allItems() {
    std::vector<const ItemDef*> rows;
    for (auto table : itemTables())
        for (const ItemDef& def : table) rows.push_back(&def);
    return rows;
}

}  // namespace dlu

namespace dlu {

const ItemDef* findItemByName(std::string_view name) {
    // As with codes, the first row listed wins for a repeated name.
    static const std::unordered_map<std::string_view, const ItemDef*> index = [] {
        std::unordered_map<std::string_view, const ItemDef*> map;
        for (const ItemDef* def : allItems()) map.emplace(def->name, def);
        return map;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

int itemCount(const ItemDef& def, const CRadioData& data) {
    // A row without a countFor hook counts one.
    return def.countFor ? def.countFor(data) : 1;
}

ByteSpan itemBytes(const ItemDef& def, int index) {
    int size = 0;
    switch (def.field.store) {
        case Store::Byte:
        case Store::Bits: size = 1; break;
        case Store::Word16: size = 2; break;
        case Store::Chars: size = def.field.width; break;
        case Store::None: size = 0; break;
    }
    // Index 2 of a Word16 row at offset 0x100 with stride 4 gives first 0x108 and size 2.
    return {def.field.offset + index * def.stride, size};
}

}  // namespace dlu
