#pragma once
// The service-level settings windows: advanced settings, extended function,
// emergency information and test frequency. Their binders are Qt-free; the
// framework's form window shows them.

#include "forms/form_definition.h"
#include "i18n/menu_texts.h"

namespace dlu {

constexpr int kCmdAdvancedHelp = 32856;  // Help Topics (Advanced)

extern const FormDefinition kAdvancedSettingsForm;
extern const FormDefinition kExtendedFunctionForm;
extern const FormDefinition kEmergencyForm;
extern const FormDefinition kTestFrequencyForm;

// Empties the rows copied in the test frequency windows (Reset windows).
void clearTestFrequencyCopyBuffer();

}  // namespace dlu
