#include "forms/table_form.h"

namespace dlu {

std::unique_ptr<FormBinder> makeFormBinder(CRadioData& data, const FormDefinition& spec) {
    if (spec.makeBinder) return spec.makeBinder(data, spec);
    return std::make_unique<CTableForm>(data, spec);
}

}  // namespace dlu
