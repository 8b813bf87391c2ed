/*
 * Maps an item to the input filter of an edit box that types it, gathered from every registered
 * form.
 */
#include "views/item_input.h"

#include <unordered_map>

#include "views/form_index.h"

namespace dlu {

std::optional<Input> itemInput(int item) {
    // Built once on first call; emplace keeps the first form's filter, so registry order decides
    // between forms.
    static const std::unordered_map<int, Input> inputs = [] {
        std::unordered_map<int, Input> m;
        for (const FormRegistration& reg : registeredForms())
            for (const FormRow& row : reg.form->rows)
                if (row.item > 0 && row.control.kind == kEdit && row.input.kind != 0)
                    m.emplace(row.item, row.input);
        return m;
    }();
    const auto it = inputs.find(item);
    if (it == inputs.end()) return std::nullopt;
    return it->second;
}

}  // namespace dlu
