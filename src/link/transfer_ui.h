#pragma once
// What the radio procedures need of the window that runs them: the block
// display, message boxes, the Input Password dialog and the user's Stop.
// The Read/Write dialog implements it with widgets, the command-line tool
// with the terminal, tests with scripted answers.

#include <optional>
#include <string>

#include "model/message.h"

namespace dlu {

// Which password the Input Password dialog asks for.
enum class RadioPassword { read = 1, overwrite = 2 };

class TransferUi {
  public:
    virtual ~TransferUi() = default;

    // The progress bar (0..range) and the block text beside it.
    virtual void progress(int position, int range, const std::string& blockText) = 0;
    // Shows a message box and returns the button pressed (kAnswerOk,
    // kAnswerCancel...). The message's style says which buttons it has.
    virtual int showMessage(const Message& message) = 0;
    // The Input Password dialog: the entered text (at most six characters
    // are used), or nullopt for Cancel. The two lines are the radio's
    // embedded message, shown for the read password only.
    virtual std::optional<std::string> askPassword(RadioPassword kind, const std::string& line1,
                                                   const std::string& line2) = 0;
    // Polled between blocks: true once the user asked to stop.
    virtual bool cancelRequested() { return false; }
    // Lets the window repaint during long waits.
    virtual void processMessages() {}
    // Keys typed while the transfer ran must not act on the windows after it.
    virtual void dropKeyboardInput() {}
};

}  // namespace dlu
