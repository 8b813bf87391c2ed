/*
 * Maps the link's error codes to a message text, caption and box style through one fixed table.
 * The result is written into a Message holder, and for the open-port code the port's reason for
 * refusing is added as the detail.
 */
#include "link/link_errors.h"

#include "link/comm_port.h"

namespace dlu {

namespace {
constexpr unsigned kError = kMsgIconStop | kMsgOk;
constexpr unsigned kWarnOkCancel = kMsgIconWarning | kMsgOkCancel;

struct Row {
    int code;
    LinkMessage message;
};

// Searched front to back for the first matching code; every LinkError value has a row, and any
// other code finds none. The two warning rows use OK/Cancel boxes, and every other row uses an OK
// box with a stop icon.
constexpr Row kTable[] = {
    {kErrOpenPort, {kTextCannotOpenPort, kCaptionError, kError}},
    {kErrClosePort, {10008009, kCaptionError, kError}},
    {kErrProgramMode, {10008009, kCaptionError, kError}},
    {kErrEnd, {10008009, kCaptionError, kError}},
    {kErrTuningMode, {10008009, kCaptionError, kError}},
    {kErrInformation, {10008009, kCaptionError, kError}},
    {kErrCommand, {10008009, kCaptionError, kError}},
    {kErrIdentity, {10008021, kCaptionError, kError}},
    {kErrTestImage, {10008022, kCaptionError, kError}},
    {kErrWarning65525, {10008023, kCaptionWarning, kWarnOkCancel}},
    {kErrReservedIdentity, {10008075, kCaptionError, kError}},
    {kErrCode65523, {10008085, kCaptionError, kError}},
    {kErrFirmwareTooOld, {10008086, kCaptionError, kError}},
    {kErrImageMismatch, {10008060, kCaptionError, kError}},
    {kErrDifferentRadio, {10008023, kCaptionWarning, kWarnOkCancel}},
};

}  // namespace

std::optional<LinkMessage> linkErrorMessage(int code) {
    for (const Row& row : kTable)
        if (row.code == code) return row.message;
    return std::nullopt;
}

bool composeLinkMessage(int code, Message& holder) {
    auto m = linkErrorMessage(code);
    if (!m) return false;
    // Text, caption and style all come from the table row.
    holder.set(m->textId, m->captionId, m->style);
    return true;
}

bool composeLinkMessage(int code, Message& holder, const CCommPort& port) {
    if (!composeLinkMessage(code, holder)) return false;
    // Only the open-port code gets a detail here, worded from the port's last open failure.
    if (code == kErrOpenPort) holder.detail = describeOpenFailure(port.openError());
    return true;
}

}  // namespace dlu
