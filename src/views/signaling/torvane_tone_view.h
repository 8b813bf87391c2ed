#pragma once
// C5ToneTrvToneView: the maker tone frequencies of the 5-tone digits 0..9
// and A..E. A window with no rules of its own: its table.

#include "forms/form_definition.h"
#include "i18n/menu_texts.h"

namespace dlu {

constexpr int kTorvaneToneHelp = 65843;

extern const FormDefinition kTorvaneToneForm;

}  // namespace dlu
