#pragma once
// A window as data: its table, its caption and help, and, for a window with
// rules of its own, the binder that carries them. A window with no rules is
// its table and one registration row {command, form}.

#include <memory>
#include <span>

#include "forms/form_row.h"
#include "forms/layout_hints.h"

namespace dlu {

class CRadioData;
class FormBinder;

// Named hooks of a window without a binder of its own.
struct FormHooks {
    // After a control's value went to the image (edit, spin, list, check box).
    void (*afterCommit)(FormBinder& form, int item) = nullptr;
    // A spin button; true when the hook stepped the value itself.
    bool (*onSpin)(FormBinder& form, int item, int delta) = nullptr;
    // Enables, disables and hides controls from the values (loading: all rules).
    void (*stateRule)(FormBinder& form, int item, bool loading) = nullptr;
};

struct FormDefinition {
    const char* name = "";  // for messages of tests and tools
    uint32_t title = 0;
    // A fixed caption in place of the title text ("MDC-1200"); null: the title.
    const char* caption = nullptr;
    int help = -1;
    std::span<const FormRow> rows;
    FormHooks hooks{};
    // Layout only: widths and controls sharing a line.
    std::span<const ControlHint> layout{};
    // Commands the window answers while it is open (menu and accelerators).
    std::span<const int> commands{};
    // A window with rules of its own brings its binder; nullptr: the table form.
    std::unique_ptr<FormBinder> (*makeBinder)(CRadioData& data, const FormDefinition& definition) = nullptr;
};

struct FormRegistration {
    int command = 0;
    const FormDefinition* form = nullptr;
};

// The binder of a form: its own, or the table form for one without rules.
std::unique_ptr<FormBinder> makeFormBinder(CRadioData& data, const FormDefinition& definition);

}  // namespace dlu
