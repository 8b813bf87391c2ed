/*
 * Implements SerialDevice on QSerialPort without an event loop: each call that waits blocks in
 * waitForBytesWritten or waitForReadyRead under a deadline of its own. open creates the
 * QSerialPort, and the other calls check isOpen first; applyLine records the baud rate that write
 * uses for its time-out, and setReadTimeout stores the figures that read turns into a deadline.
 * Outside Windows, several methods reach past Qt to the port's file descriptor with ioctl and
 * fstat, for modem lines, waiting bytes, low latency and the kind of device.
 */
#include "platform/qt_serial_port.h"

#include "platform/posix_port_probe.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QThread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif
#ifdef __linux__
#include <linux/serial.h>
#endif

namespace dlu {

namespace {

// Maps Qt's error to the hint explainOpenRefusal uses; every other error gives no hint.
RefusalHint hintOf(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return RefusalHint::missing;
        // With access granted, QSerialPort reports another program's lock
        // as a permission error.
        case QSerialPort::PermissionError:
            return RefusalHint::busy;
        default:
            return RefusalHint::none;
    }
}

}  // namespace

QtSerialPort::QtSerialPort(PortProbe* probe) : probe_(probe) {}
QtSerialPort::~QtSerialPort() {
    close();
}

bool QtSerialPort::open(const std::string& name, OpenError& why) {
    // Reopening discards any port already open.
    close();
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(QString::fromStdString(name));
    if (port_->open(QIODevice::ReadWrite)) return true;
    // Used only when no probe was given; it lives for this call alone.
    PosixPortProbe system;
    why = explainOpenRefusal(name, hintOf(port_->error()), port_->errorString().toStdString(),
                             probe_ ? *probe_ : system);
    // A refused open leaves no port, so isOpen stays false.
    port_.reset();
    return false;
}

void QtSerialPort::close() {
    if (port_) port_->close();
    port_.reset();
}

bool QtSerialPort::isOpen() const {
    return port_ && port_->isOpen();
}

bool QtSerialPort::setQueueSizes(uint32_t, uint32_t) {
    // The kernel sizes its own queues; QSerialPort's buffer grows as needed.
    return isOpen();
}

bool QtSerialPort::applyLine(const LineSettings& line) {
    if (!isOpen()) return false;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    switch (line.parity) {
        case 'E':
            parity = QSerialPort::EvenParity;
            break;
        case 'O':
            parity = QSerialPort::OddParity;
            break;
        case 'M':
            parity = QSerialPort::MarkParity;
            break;
        case 'S':
            parity = QSerialPort::SpaceParity;
            break;
        default:
            break;
    }
    // 15 stands for one and a half; 1 is one stop bit and any other value gives two.
    QSerialPort::StopBits stop = line.stopBits == 1    ? QSerialPort::OneStop
                                 : line.stopBits == 15 ? QSerialPort::OneAndHalfStop
                                                       : QSerialPort::TwoStop;
    bool ok = port_->setBaudRate(static_cast<qint32>(line.baud)) &&
              port_->setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits)) &&
              port_->setParity(parity) && port_->setStopBits(stop) &&
              port_->setFlowControl(QSerialPort::NoFlowControl);
    // baud_ changes only when every setting took, and write sizes its time-out from it.
    if (ok) baud_ = line.baud;
    // Cleared so that a failed setting leaves no error behind for read to mistake after a later
    // wait.
    port_->clearError();
    return ok;
}

bool QtSerialPort::hasModemLines() const {
#ifndef _WIN32
    int bits = 0;
    // Devices without modem control lines refuse this query, and setDtr and setRts then answer
    // notSupported; port_ is used directly, so callers check isOpen first.
    return ::ioctl(static_cast<int>(port_->handle()), TIOCMGET, &bits) == 0;
#else
    return true;
#endif
}

ModemLine QtSerialPort::setDtr(bool on) {
    if (!isOpen()) return ModemLine::failed;
    if (!hasModemLines()) return ModemLine::notSupported;
    bool ok = port_->setDataTerminalReady(on);
    port_->clearError();
    return ok ? ModemLine::ok : ModemLine::failed;
}

ModemLine QtSerialPort::setRts(bool on) {
    if (!isOpen()) return ModemLine::failed;
    if (!hasModemLines()) return ModemLine::notSupported;
    bool ok = port_->setRequestToSend(on);
    port_->clearError();
    return ok ? ModemLine::ok : ModemLine::failed;
}

bool QtSerialPort::setReadTimeout(uint32_t constantMs, uint32_t perByteMs) {
    timeoutConstant_ = constantMs;
    timeoutPerByte_ = perByteMs;
    return isOpen();
}

bool QtSerialPort::requestLowLatency() {
#ifdef __linux__
    if (!isOpen()) return false;
    int fd = static_cast<int>(port_->handle());
    struct serial_struct serial {};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0) return false;
    serial.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &serial) == 0;
#else
    return false;
#endif
}

bool QtSerialPort::discardReceived() {
    if (!isOpen()) return false;
    // Flushing an empty queue gives the same line as flushing it, but on a
    // pseudo-terminal the flush waits for the kernel's buffer worker, which
    // costs milliseconds per frame.
    if (bytesWaiting() == 0) return true;
    bool ok = port_->clear(QSerialPort::Input);
    port_->clearError();
    return ok;
}

bool QtSerialPort::write(const uint8_t* data, size_t n) {
    if (!isOpen()) return false;
    if (n == 0) return true;
    qint64 queued = port_->write(reinterpret_cast<const char*>(data), static_cast<qint64>(n));
    if (queued != static_cast<qint64>(n)) return false;
    // Twice the time the bytes need on the line, and a second to spare.
    const qint64 lineMs = static_cast<qint64>(n) * 11 * 1000 / std::max<uint32_t>(baud_, 1);
    QDeadlineTimer deadline(2 * lineMs + 1000);
    // One deadline spans all the waits, so repeated partial progress cannot extend it.
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
            port_->clearError();
            return false;
        }
    }
    return true;
}

bool QtSerialPort::read(uint8_t* data, size_t n, size_t& got) {
    got = 0;
    if (!isOpen()) return false;
    // The whole read shares one deadline, the constant plus the per-byte time n times over: 1000
    // ms for any n with the defaults.
    QDeadlineTimer deadline(static_cast<qint64>(timeoutConstant_) +
                            static_cast<qint64>(timeoutPerByte_) * static_cast<qint64>(n));
    while (got < n) {
        // Bytes Qt has already buffered are taken before any wait.
        if (port_->bytesAvailable() > 0) {
            qint64 r =
                port_->read(reinterpret_cast<char*>(data + got), static_cast<qint64>(n - got));
            if (r < 0) return false;
            got += static_cast<size_t>(r);
            continue;
        }
        qint64 left = deadline.remainingTime();
        if (left <= 0) break;
        if (!port_->waitForReadyRead(static_cast<int>(left))) {
            QSerialPort::SerialPortError error = port_->error();
            port_->clearError();
            // A time-out is no failure: the loop rechecks the deadline and ends, returning true
            // with got below n, so callers must compare got with n.
            if (error != QSerialPort::TimeoutError && error != QSerialPort::NoError) return false;
        }
    }
    return true;
}

int QtSerialPort::bytesWaiting() {
    if (!isOpen()) return 0;
    qint64 buffered = port_->bytesAvailable();
#ifndef _WIN32
    // Counts both Qt's own buffer and the kernel's queue that Qt has not read yet.
    int pending = 0;
    if (::ioctl(static_cast<int>(port_->handle()), FIONREAD, &pending) != 0) pending = 0;
    return static_cast<int>(buffered) + pending;
#else
    // A zero wait moves whatever the system holds into Qt's buffer, so bytesAvailable counts it.
    port_->waitForReadyRead(0);
    port_->clearError();
    return static_cast<int>(port_->bytesAvailable());
#endif
}

PortKind QtSerialPort::kind() {
    if (!isOpen()) return PortKind::other;
#ifdef __linux__
    int fd = static_cast<int>(port_->handle());
    struct stat st {};
    // Unix98 pseudo-terminal slaves have majors 136 to 143.
    if (::fstat(fd, &st) == 0 && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143)
        return PortKind::pseudoTerminal;
    struct serial_struct serial {};
    // A UART type other than PORT_UNKNOWN marks a real serial line. st stays zeroed if fstat
    // failed, so the major checks below then fail too.
    if (::ioctl(fd, TIOCGSERIAL, &serial) == 0 && serial.type != PORT_UNKNOWN)
        return PortKind::rs232;
    // USB CDC-ACM (major 166) and USB serial adapters (major 188) often
    // report no UART type; they are serial lines all the same.
    if (major(st.st_rdev) == 166 || major(st.st_rdev) == 188) return PortKind::usbSerial;
    return PortKind::other;
#else
    return PortKind::rs232;
#endif
}

void runInPortThread(const std::function<void()>& body) {
    // The caller blocks until body returns; the thread is destroyed only after wait.
    std::unique_ptr<QThread> thread(QThread::create(body));
    thread->start();
    thread->wait();
}

}  // namespace dlu
