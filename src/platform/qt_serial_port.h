#pragma once
// The desktop serial port: QSerialPort driven without an event loop, with
// blocking reads under a total time-out, as the radio link expects.

#include <functional>
#include <memory>

#include "link/serial_device.h"

class QSerialPort;

namespace dlu {

class PortProbe;

// Runs `body` in a thread QSerialPort can use (a QThread) and waits for it:
// for ports used from threads the program starts itself.
void runInPortThread(const std::function<void()>& body);

class QtSerialPort : public SerialDevice {
  public:
    // `probe` explains refused opens; the system's own when none is given.
    explicit QtSerialPort(PortProbe* probe = nullptr);
    ~QtSerialPort() override;

    bool open(const std::string& name, OpenError& why) override;
    void close() override;
    bool isOpen() const override;
    bool setQueueSizes(uint32_t input, uint32_t output) override;
    bool applyLine(const LineSettings& line) override;
    ModemLine setDtr(bool on) override;
    ModemLine setRts(bool on) override;
    bool setReadTimeout(uint32_t constantMs, uint32_t perByteMs) override;
    bool requestLowLatency() override;
    bool discardReceived() override;
    bool write(const uint8_t* data, size_t n) override;
    bool read(uint8_t* data, size_t n, size_t& got) override;
    int bytesWaiting() override;
    PortKind kind() override;

  private:
    bool hasModemLines() const;

    PortProbe* probe_;
    std::unique_ptr<QSerialPort> port_;
    uint32_t timeoutConstant_ = 1000;
    uint32_t timeoutPerByte_ = 0;
    uint32_t baud_ = 9600;
};

}  // namespace dlu
