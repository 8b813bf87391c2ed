#include "link/link_errors.h"

namespace dlu {

namespace {

constexpr uint32_t kErrorCaption = 10001029;
constexpr uint32_t kWarningCaption = 10001030;
constexpr unsigned kError = kMsgIconStop | kMsgOk;
constexpr unsigned kWarnOkCancel = kMsgIconWarning | kMsgOkCancel;

struct Row {
    int code;
    LinkMessage message;
};

constexpr Row kTable[] = {
    {kErrOpenPort, {10008010, kErrorCaption, kError}},
    {kErrClosePort, {10008009, kErrorCaption, kError}},
    {kErrProgramMode, {10008009, kErrorCaption, kError}},
    {kErrEnd, {10008009, kErrorCaption, kError}},
    {kErrTuningMode, {10008009, kErrorCaption, kError}},
    {kErrInformation, {10008009, kErrorCaption, kError}},
    {kErrCommand, {10008009, kErrorCaption, kError}},
    {kErrIdentity, {10008021, kErrorCaption, kError}},
    {kErrTestImage, {10008022, kErrorCaption, kError}},
    {kErrWarning65525, {10008023, kWarningCaption, kWarnOkCancel}},
    {kErrReservedIdentity, {10008075, kErrorCaption, kError}},
    {kErrCode65523, {10008085, kErrorCaption, kError}},
    {kErrFirmwareTooOld, {10008086, kErrorCaption, kError}},
    {kErrImageMismatch, {10008060, kErrorCaption, kError}},
    {kErrDifferentRadio, {10008023, kWarningCaption, kWarnOkCancel}},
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
    holder.set(m->textId, m->captionId, m->style);
    return true;
}

}  // namespace dlu
