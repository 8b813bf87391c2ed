#pragma once
// Shows a message given by text IDs with its style: icon, buttons and default
// button, "<<x>>" and "<<y>>" filled. Returns the answer as a MsgAnswer.

#include <QDialogButtonBox>
#include <QString>
#include <string>

#include "model/message.h"

class QWidget;

namespace dlu {

// Language texts are bytes; they become display text here and only here.
QString displayText(const std::string& bytes);
QString displayText(uint32_t textId);

// A button box of the standard buttons, labelled with the language's OK,
// Cancel and Close.
QDialogButtonBox* labelledButtons(QDialogButtonBox::StandardButtons which, QWidget* parent);

int showMessage(QWidget* owner, const Message& message);
int showMessage(QWidget* owner, uint32_t textId, uint32_t captionId, unsigned style, const std::string& x = {},
                const std::string& y = {});

// Tests replace the message box with a scripted answerer.
using MessageHook = int (*)(const Message& message, void* context);
void setMessageHook(MessageHook hook, void* context);

}  // namespace dlu
