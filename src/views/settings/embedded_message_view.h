#pragma once
// The two embedded message windows: the lines the radio shows (and the
// password prompt shows when it reads a protected radio), and the two
// password message lines with the Write button that sends them straight to
// the radio and the Password button that changes the radio's message code.
// Both are their tables; the password window's binder runs the two buttons.

#include "forms/form_definition.h"
#include "forms/table_form.h"
#include "i18n/menu_texts.h"

namespace dlu {

// The frame's commands that run the message write and the message code
// dialogs (numbered as the dialogs are; no menu entry).
constexpr int kCmdMessageWriteDialog = 278;
constexpr int kCmdMessageCodeDialog = 277;

constexpr int kItemMessageLine1 = 1536;
constexpr int kItemMessageLine2 = 1537;
constexpr int kItemPasswordMessageLine1 = 1538;
constexpr int kItemPasswordMessageLine2 = 1539;

constexpr int kMessageWriteButton = 1137;
constexpr int kMessagePasswordButton = 4;

extern const FormDefinition kEmbeddedMessageForm;
extern const FormDefinition kEmbeddedMessagePasswordForm;

class CEmbeddedMessagePasswordView : public CTableForm {
  public:
    CEmbeddedMessagePasswordView(CRadioData& data, const FormDefinition& definition)
        : CTableForm(data, definition) {}
    // Write and Password: the four buttons stay disabled while the dialog
    // runs, so neither can be pressed again behind it.
    void buttonClicked(int control) override;
};

}  // namespace dlu
