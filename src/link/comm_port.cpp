/*
 * Wraps a SerialDevice and a LinkClock as the port the radio link talks through. The class keeps
 * the port's settings: number or name, line text, read time-out, transmission mask and clock byte.
 * open() applies them in a fixed order and closes the device again if any step is refused. Writes
 * mask each byte into a fixed transmit buffer after dropping pending input, and reads unmask only
 * a complete answer. An optional trace file logs notes and every byte with milliseconds counted
 * from when tracing started.
 */
#include "link/comm_port.h"

#include "link/line_settings.h"
#include "model/message.h"
#include "model/own_texts.h"
#include "model/text_source.h"

namespace dlu {

std::string windowsComPortName(int number) {
    // Any number below 10, zero and negatives included, gets the short form; 9 gives "COM9" and 12
    // gives "\\.\COM12".
    if (number < 10) return "COM" + std::to_string(number);
    return "\\\\.\\COM" + std::to_string(number);
}

std::string portDevicePath(int number, std::string_view name) {
#ifdef _WIN32
    // On Windows a non-empty name is opened exactly as given, with no prefix added.
    if (!name.empty()) return std::string(name);
    return windowsComPortName(number);
#else
    // Example: number 1 gives "/dev/ttyS0" and number 3 gives "/dev/ttyS2".
    if (name.empty()) return "/dev/ttyS" + std::to_string(number - 1);
    // "/dev/ttyACM0" is kept as it is, while "ttyUSB0" becomes "/dev/ttyUSB0".
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return "/dev/" + std::string(name);
#endif
}

std::string describeOpenFailure(const OpenError& why) {
    // The device name always fills the first placeholder; the optional second value is the holder,
    // the detail, or nothing.
    auto say = [&why](uint32_t id, const std::string& y = {}) {
        return fillPlaceholders(tx(id), why.device, y);
    };
    switch (why.kind) {
        case OpenFailure::none:
            return {};
        case OpenFailure::missing:
            return say(kOwnPortMissing);
        case OpenFailure::permission:
            // The refusal sentence is followed by a group hint when the device reported a group,
            // otherwise by advice to ask the administrator.
            return say(kOwnPortNotAllowed) + " " +
                   (why.group.empty() ? tx(kOwnPortAskAdministrator)
                                      : fillPlaceholders(tx(kOwnPortGroupHint), why.group, ""));
        case OpenFailure::busy:
            return why.holder.empty() ? say(kOwnPortBusy) : say(kOwnPortBusyWithHolder, why.holder);
        case OpenFailure::other:
            break;
    }
    // Reached for `other` and for any kind the switch does not return on; the device's own detail
    // is used when it gave one.
    return why.detail.empty() ? say(kOwnPortNotOpened) : say(kOwnPortNotOpenedBecause, why.detail);
}

CCommPort::CCommPort(SerialDevice& device, LinkClock& clock) : device_(device), clock_(clock) {}

CCommPort::~CCommPort() {
    // An empty path only closes an open trace file and leaves tracing off.
    setTraceFile({});
}

bool CCommPort::setOpen(bool wanted) {
    // Asking for the state the port is already in succeeds without touching the device.
    if (wanted == isOpen()) return true;
    return wanted ? open() : close();
}

std::string CCommPort::deviceName() const {
    return portDevicePath(portNumber_, portName_);
}

bool CCommPort::open() {
    // Cleared first so a successful open leaves kind `none` rather than the previous failure.
    openError_ = OpenError{};
    std::string name = deviceName();
    if (!device_.open(name, openError_)) {
        // The device may fail without classifying the error or naming itself, so a generic kind
        // and the opened name are filled in for describeOpenFailure.
        if (openError_.kind == OpenFailure::none) openError_.kind = OpenFailure::other;
        if (openError_.device.empty()) openError_.device = name;
        return false;
    }
    // The flag is set before the settings are applied; close() below clears it again if any of
    // them is refused. everOpened_ stays true from here on, so bytesWaiting() later answers 0
    // rather than -1 while closed.
    openFlag_ = 1;
    everOpened_ = true;
    traceNote("open " + name);
    // A port that takes only some of its settings would talk at the wrong
    // speed; it is closed again so that the next open starts clean.
    bool ok = device_.setQueueSizes(inputQueueSize_, outputQueueSize_) && applyLineSettings() &&
              applyReadTimeout() && device_.setRts(false) != ModemLine::failed;
    // The device's own error is replaced by the refused-settings text, because the device itself
    // did open.
    if (!ok) {
        openError_ =
            OpenError{OpenFailure::other, name, {}, tx(kOwnPortRefusedSettings), {}};
        close();
        return false;
    }
    // Its result is not checked, so open() succeeds whether or not low latency was granted.
    device_.requestLowLatency();
    return true;
}

bool CCommPort::close() {
    // Always returns true; the flag is cleared even when the device was never open, and the trace
    // note is written only for a device that was.
    openFlag_ = 0;
    if (device_.isOpen()) traceNote("close");
    device_.close();
    return true;
}

bool CCommPort::reopen() {
    // A closed port just keeps the new setting, and the next open() uses it.
    if (!isOpen()) return true;
    close();
    return open();
}

bool CCommPort::setPortNumber(int number) {
    // Values outside 1..255 are refused and leave the stored number as it was.
    if (number == 0) return true;
    if (number < 1 || number > 255) return false;
    portNumber_ = number;
    return reopen();
}

// Leading spaces and tabs are trimmed, and trailing spaces, tabs and newlines; a name that trims
// to nothing makes deviceName() fall back to the number.
bool CCommPort::setPortName(std::string_view name) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n'))
        name.remove_suffix(1);
    portName_ = std::string(name);
    return reopen();
}

bool CCommPort::setLineSettings(std::string_view text) {
    // The text is stored even when it does not parse; it is only checked when applied, now or at
    // the next open().
    lineSettings_ = stripBlanks(text);
    if (!isOpen()) return true;
    return applyLineSettings();
}

bool CCommPort::applyLineSettings() {
    // A text that does not parse fails before any modem line is touched.
    auto line = parseLineSettings(lineSettings_);
    if (!line) return false;
    if (device_.setDtr(true) == ModemLine::failed) return false;
    if (device_.setRts(false) == ModemLine::failed) return false;
    if (!device_.applyLine(*line)) return false;
    // RTS is driven low again after the line parameters are applied, as it was just before.
    if (device_.setRts(false) == ModemLine::failed) return false;
    traceNote("line " + lineSettings_);
    return true;
}

bool CCommPort::setReadTimeout(uint32_t ms) {
    readTimeoutConstant_ = ms;
    if (!isOpen()) return true;
    return applyReadTimeout();
}

bool CCommPort::applyReadTimeout() {
    // The per-byte part stays 0, so a read waits the same time whatever its length.
    return device_.setReadTimeout(readTimeoutConstant_, readTimeoutPerByte_);
}

bool CCommPort::writeBytes(const uint8_t* data, size_t n) {
    // An oversized request is refused before anything is copied or discarded, so the line stays
    // untouched.
    if (!isOpen() || n > transmitBuffer_.size()) return false;
    // The masked bytes go into the member buffer, leaving the caller's data unchanged.
    for (size_t i = 0; i < n; ++i) transmitBuffer_[i] = data[i] ^ mask_;
    // Pending input is dropped so that the following read sees only the answer to this write.
    device_.discardReceived();
    // Traced as line bytes; with a mask set, the trace also shows the payload, the line bytes XOR
    // the mask again.
    traceBytes("TX", transmitBuffer_.data(), n, true);
    return device_.write(transmitBuffer_.data(), n);
}

bool CCommPort::writeText(std::string_view text) {
    return writeBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool CCommPort::writeByte(uint8_t b) {
    return writeBytes(&b, 1);
}

bool CCommPort::writeClockByte() {
    if (!isOpen()) return false;
    device_.discardReceived();
    // The clock byte bypasses the mask and is traced without a payload part.
    traceBytes("TX", &clockByte_, 1, false);
    return device_.write(&clockByte_, 1);
}

bool CCommPort::readBytes(uint8_t* data, size_t n) {
    if (!isOpen()) return false;
    size_t got = 0;
    bool ok = device_.read(data, n, got);
    // Clamped so that a device reporting more than was asked cannot make the trace read past the
    // buffer.
    if (got > n) got = n;
    // Traced before unmasking, so the log shows what was actually on the line, even for a short
    // read.
    traceBytes("RX", data, got, true);
    if (!ok || got < n) {
        if (trace_) traceNote("read time-out: " + std::to_string(got) + " of " + std::to_string(n));
        return false;
    }
    // Only a complete read is unmasked; after a failure the caller's buffer holds raw line bytes.
    for (size_t i = 0; i < n; ++i) data[i] ^= mask_;
    return true;
}

bool CCommPort::discardReceived() {
    if (isOpen()) device_.discardReceived();
    return true;
}

int CCommPort::bytesWaiting() {
    // -1 before any successful open, 0 while closed afterwards, otherwise the driver's count.
    if (!everOpened_) return -1;
    if (!isOpen()) return 0;
    return device_.bytesWaiting();
}

bool CCommPort::isRs232() {
    if (!isOpen()) return false;
    // The port kind is queried between two 10 ms pauses on the clock.
    busyWait(10);
    bool rs232 = device_.kind() == PortKind::rs232;
    busyWait(10);
    return rs232;
}

void CCommPort::busyWait(uint32_t ms) {
    clock_.sleepMs(ms);
}

void CCommPort::pause(uint32_t ms) {
    clock_.sleepMs(ms);
}

void CCommPort::setMask(uint8_t mask) {
    mask_ = mask;
    // Example: mask 0x5A is logged as the note "mask 5A".
    if (trace_) {
        char text[16];
        std::snprintf(text, sizeof text, "mask %02X", mask);
        traceNote(text);
    }
}

bool CCommPort::setTraceFile(const std::string& path) {
    // Any previous trace file is closed first, so calling this again switches to a new file.
    if (trace_) {
        std::fclose(trace_);
        trace_ = nullptr;
    }
    if (path.empty()) return true;
    // "w" truncates an existing file; if it cannot be opened, tracing stays off and false is
    // returned.
    trace_ = std::fopen(path.c_str(), "w");
    if (!trace_) return false;
    // Time stamps in the trace are milliseconds since this moment.
    traceStart_ = clock_.tickMs();
    std::fprintf(trace_,
                 "# DLU-310R serial trace: time in ms, TX sent, RX received, line bytes"
                 " (payload after '=' while a mask is set)\n");
    return true;
}

void CCommPort::traceNote(std::string_view note) {
    if (!trace_) return;
    // The time is right-aligned in nine columns; a note line carries "#" where a byte line carries
    // its direction.
    std::fprintf(trace_, "%9llu    # %.*s\n",
                 static_cast<unsigned long long>(clock_.tickMs() - traceStart_),
                 static_cast<int>(note.size()), note.data());
    // Flushed after every line so the trace is complete even if the program stops abruptly.
    std::fflush(trace_);
}

void CCommPort::traceBytes(const char* direction, const uint8_t* data, size_t n, bool masked) {
    // An empty transfer writes no line at all.
    if (!trace_ || n == 0) return;
    std::fprintf(trace_, "%9llu %s", static_cast<unsigned long long>(clock_.tickMs() - traceStart_),
                 direction);
    for (size_t i = 0; i < n; ++i) std::fprintf(trace_, " %02X", data[i]);
    // The clock byte passes masked=false and so never gets the "=" part.
    if (masked && mask_ != 0) {
        std::fprintf(trace_, " =");
        for (size_t i = 0; i < n; ++i) std::fprintf(trace_, " %02X", data[i] ^ mask_);
    }
    std::fputc('\n', trace_);
    std::fflush(trace_);
}

}  // namespace dlu
