/*
 * Defines the two embedded message windows as static row and layout tables. Each message line is a
 * free-text edit limited to 32 characters. The plain window sets no makeBinder. The password
 * window's binder, CEmbeddedMessagePasswordView, turns its Write and Password buttons into frame
 * commands. It keeps all four buttons disabled until the command returns. Layout hints give the
 * edits and buttons their widths and put Password on Write's row.
 */
#include "views/settings/embedded_message_view.h"

#include "forms/form_row.h"
#include "model/own_texts.h"

namespace dlu {

namespace {

// Text IDs for the captions and button labels, and help topic numbers, all resolved elsewhere.
constexpr uint32_t kTextEmbeddedMessageCaption = 10016001;
constexpr uint32_t kTextMessagePasswordCaption = 10016002;
constexpr uint32_t kTextWrite = 10001077;
constexpr uint32_t kTextPassword = 10001078;
constexpr int kMessageHelp = 65811;
constexpr int kMessagePasswordHelp = 65829;
constexpr int kMessageCodeHelp = 69504;
// Passed to freeText for every message line, so each edit accepts at most 32 characters.
constexpr int kLineLimit = 32;

// clang-format off
constexpr FormRow kMessageRows[] = {
    // item                    control                               spin     label  input                help
    {kItemMessageLine1,         edit(1190),                           kNoSpin, {21190, kOwnMessageLine1},  freeText(kLineLimit), kMessageHelp},
    {kItemMessageLine2,         edit(1191),                           kNoSpin, {21191, kOwnMessageLine2},  freeText(kLineLimit), kMessageHelp},
    {kNoItem,                   button(kCloseButton, kTextClose)},
    {kNoItem,                   button(kHelpButton, kTextHelp),       kNoSpin, {},    none,                 kMessageHelp},
};

// In this window Close also carries a help topic. The Password button has a help topic of its own,
// unlike the other rows.
constexpr FormRow kMessagePasswordRows[] = {
    // item                    control                               spin     label  input                help
    {kItemPasswordMessageLine1, edit(1925),                           kNoSpin, {21925, kOwnMessageLine1},  freeText(kLineLimit), kMessagePasswordHelp},
    {kItemPasswordMessageLine2, edit(1583),                           kNoSpin, {21583, kOwnMessageLine2},  freeText(kLineLimit), kMessagePasswordHelp},
    {kNoItem,                   button(kCloseButton, kTextClose),     kNoSpin, {},    none,                 kMessagePasswordHelp},
    {kNoItem,                   button(kHelpButton, kTextHelp),       kNoSpin, {},    none,                 kMessagePasswordHelp},
    {kNoItem,                   button(kMessageWriteButton, kTextWrite),       kNoSpin, {}, none,           kMessagePasswordHelp},
    {kNoItem,                   button(kMessagePasswordButton, kTextPassword), kNoSpin, {}, none,           kMessageCodeHelp},
};

// The lines are 32 characters of the application font; Write and Password share a line.
constexpr ControlHint kMessageLayout[] = {
    {.control = 1190, .width = 300},
    {.control = 1191, .width = 300},
};
// sameRow on the Password hint places it beside the Write button instead of below it.
constexpr ControlHint kMessagePasswordLayout[] = {
    {.control = 1925, .width = 300},
    {.control = 1583, .width = 300},
    {.control = kMessageWriteButton, .width = 110},
    {.control = kMessagePasswordButton, .width = 110, .sameRow = true},
};
// clang-format on

}  // namespace

// No makeBinder here: the window is described only by its rows and layout.
const FormDefinition kEmbeddedMessageForm = {
    .name = "embedded message",
    .title = kTextEmbeddedMessageCaption,
    .help = kMessageHelp,
    .rows = kMessageRows,
    .layout = kMessageLayout,
};

const FormDefinition kEmbeddedMessagePasswordForm = {
    .name = "embedded message with password",
    .title = kTextMessagePasswordCaption,
    .help = kMessagePasswordHelp,
    .rows = kMessagePasswordRows,
    .layout = kMessagePasswordLayout,
    .makeBinder = [](CRadioData& d, const FormDefinition& definition) -> std::unique_ptr<FormBinder> {
        // The definition is passed on to CTableForm, so the binder works from this window's table.
        return std::make_unique<CEmbeddedMessagePasswordView>(d, definition);
    },
};

void CEmbeddedMessagePasswordView::buttonClicked(int control) {
    // Close and Help, and any other control, are ignored here.
    if (control != kMessageWriteButton && control != kMessagePasswordButton) return;
    constexpr int kButtons[] = {kMessageWriteButton, kMessagePasswordButton, kCloseButton, kHelpButton};
    // A null window only skips the disabling and enabling; the command still runs.
    FormWindow* w = window();
    if (w)
        for (int id : kButtons) w->setEnabled(id, false);
    // Without a host nothing runs, but the buttons are still re-enabled below.
    if (host())
        host()->runCommand(control == kMessageWriteButton ? kCmdMessageWriteDialog : kCmdMessageCodeDialog);
    // Re-enabled after runCommand returns, so all four buttons end up enabled on either path.
    if (w)
        for (int id : kButtons) w->setEnabled(id, true);
}

}  // namespace dlu
