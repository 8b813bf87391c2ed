/*
 * Maps an item to its label text ID, preferring the row's label over the control's own text; 0
 * when unknown.
 */
#include "views/item_labels.h"

#include <unordered_map>

#include "views/form_index.h"

namespace dlu {

uint32_t itemLabel(int item) {
    static const std::unordered_map<int, uint32_t> labels = [] {
        std::unordered_map<int, uint32_t> m;
        for (const FormRegistration& reg : registeredForms())
            for (const FormRow& row : reg.form->rows) {
                const uint32_t text = row.label.text ? row.label.text : row.control.text;
                // emplace keeps the first registered form's label for an item shared by several
                // forms.
                if (row.item > 0 && text) m.emplace(row.item, text);
            }
        return m;
    }();
    const auto it = labels.find(item);
    return it == labels.end() ? 0 : it->second;
}

}  // namespace dlu
