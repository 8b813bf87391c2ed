#pragma once
// The service-level settings windows: advanced settings, extended function,
// emergency information and test frequency. Their binders are Qt-free; the
// framework's form window shows them.

#include "forms/form_definition.h"

namespace dlu {

constexpr int kCmdTestFrequency = 32821;
constexpr int kCmdEmergency = 32842;
constexpr int kCmdAdvancedSettings = 32849;
constexpr int kCmdAdvancedHelp = 32856;  // Help Topics (Advanced)
constexpr int kCmdExtendedFunction = 32866;

extern const FormDefinition kAdvancedSettingsForm;
extern const FormDefinition kExtendedFunctionForm;
extern const FormDefinition kEmergencyForm;
extern const FormDefinition kTestFrequencyForm;

// Empties the rows copied in the test frequency windows (Reset windows).
void clearTestFrequencyCopyBuffer();

}  // namespace dlu
