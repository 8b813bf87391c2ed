#pragma once
// The standard signaling windows: DTMF, Sendral with its fleet list, and
// MDC-1200. Each is its table and the binder that carries its rules.

#include <span>
#include <vector>

#include "forms/form_definition.h"

namespace dlu {

constexpr int kCmdSendral = 32839;
constexpr int kCmdDtmf = 32841;
constexpr int kCmdMdc1200 = 32855;

extern const FormDefinition kDtmfForm;
extern const FormDefinition kSendralForm;
extern const FormDefinition kMdc1200Form;

// The rows a radio's window has: those whose "shown when" fails do not
// exist on it (the 5-tone layouts), rather than being held hidden.
std::vector<FormRow> rowsFor(std::span<const FormRow> rows, const CRadioData& data);

}  // namespace dlu
