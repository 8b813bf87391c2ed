/*
 * Picks a form's binder: the definition's own factory when it has one, otherwise a CTableForm.
 */
#include "forms/table_form.h"

namespace dlu {

std::unique_ptr<FormBinder> makeFormBinder(CRadioData& data, const FormDefinition& definition) {
    if (definition.makeBinder) return definition.makeBinder(data, definition);
    return std::make_unique<CTableForm>(data, definition);
}

}  // namespace dlu
