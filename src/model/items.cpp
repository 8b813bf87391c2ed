#include "model/items.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "model/codecs.h"
#include "model/item_index.h"
#include "model/radio_data.h"
#include "model/text_source.h"

namespace dlu {

int ItemDef::highest() const {
    if (min == 0 && max == 0) return field.maxRaw() * scale + bias;
    return max;
}

int clampToRange(const ItemDef& def, int value) {
    if (def.show == Show::OnOff) return value > 1 ? 1 : (value < 0 ? 0 : value);
    return std::clamp(value, def.lowest(), def.highest());
}

ChoiceList plainChoices(const ItemDef& def, const CRadioData& data, int index) {
    if (def.choicesFor) return def.choicesFor(def, data, index);
    return ChoiceList(def.choices.begin(), def.choices.end());
}

ItemValue plainGet(const ItemDef& def, const CRadioData& data, int index) {
    ItemValue v;
    if (def.field.store == Store::None) return v;
    if (def.show == Show::Chars) {
        v.text = readChars(data.bytes(), def.field, index, def.stride);
        v.ok = true;
        return v;
    }
    int raw = readField(data.bytes(), def.field, index, def.stride);
    v.value = raw * def.scale + def.bias;
    switch (def.show) {
        case Show::Choices:
            for (const Choice& c : plainChoices(def, data, index))
                if (c.value == v.value) {
                    v.text = tx(c.textId);
                    v.ok = true;
                }
            break;
        case Show::OnOff:
            if (raw == 0 || raw == 1) {
                v.text = tx(raw ? def.onText : def.offText);
                v.ok = true;
            }
            break;
        default:
            v.text = raw == 0 && def.zeroText ? tx(def.zeroText) : std::to_string(v.value);
            v.ok = true;
            break;
    }
    return v;
}

bool plainSet(const ItemDef& def, CRadioData& data, int index, int value) {
    if (data.refusesEdits()) return false;
    value = clampToRange(def, value);
    int stored = def.scale ? (value - def.bias) / def.scale : value;
    return writeField(data.mutableBytes(), def.field, stored, index, def.stride);
}

bool plainSetText(const ItemDef& def, CRadioData& data, int index, const std::string& text) {
    if (data.refusesEdits()) return false;
    if (def.show == Show::Chars) {
        return writeChars(data.mutableBytes(), def.field, text.substr(0, def.field.width), index, def.stride);
    }
    if (def.show == Show::Choices) {
        for (const Choice& c : plainChoices(def, data, index))
            if (tx(c.textId) == text) return data.setItem(def.code, c.value, index);
        return false;
    }
    if (def.show == Show::OnOff) {
        if (text == tx(def.onText)) return data.setItem(def.code, 1, index);
        if (text == tx(def.offText)) return data.setItem(def.code, 0, index);
    }
    // The off text stands for a stored 0, even where the range starts above
    // it (a mute hold time of "Off" is not 10 ms).
    if (def.zeroText && text == tx(def.zeroText))
        return def.set ? data.setItem(def.code, def.bias, index)
                       : writeField(data.mutableBytes(), def.field, 0, index, def.stride);
    return data.setItem(def.code, digitsToInt(text), index);
}

const ItemDef* findItem(int code) {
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
