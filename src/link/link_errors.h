#pragma once
// The link's error codes and the one message table that turns them, and the
// service dialogs' own codes, into a message box.

#include <cstdint>
#include <optional>

#include "model/message.h"

namespace dlu {

class CCommPort;

enum LinkError : int {
    kErrOpenPort = -65535,
    kErrClosePort = -65534,
    kErrProgramMode = -65533,
    kErrEnd = -65532,
    kErrTuningMode = -65531,   // also flash mode
    kErrIdentity = -65530,     // identity not accepted, set by the callers
    kErrInformation = -65529,  // identification, acknowledgements, information commands
    kErrCommand = -65528,      // test and tuning commands, plain memory read
    kErrTestImage = -65526,
    kErrWarning65525 = -65525,
    kErrReservedIdentity = -65524,
    kErrCode65523 = -65523,
    kErrFirmwareTooOld = -65522,
    kErrImageMismatch = -65521,
    kErrDifferentRadio = -65520,
};

struct LinkMessage {
    uint32_t textId;
    uint32_t captionId;
    unsigned style;
};

// The message for a code; nullopt for a code that shows nothing.
std::optional<LinkMessage> linkErrorMessage(int code);

// Leaves the code's message in the holder. A code without an entry leaves
// the holder unchanged and returns false.
bool composeLinkMessage(int code, Message& holder);
// The same, and a port that could not be opened adds why as the message's
// detail (missing, not permitted, held by another program).
bool composeLinkMessage(int code, Message& holder, const CCommPort& port);

// The text of the open-port message, which the command-line tool words in
// its own terms.
constexpr uint32_t kTextCannotOpenPort = 10008010;

}  // namespace dlu
