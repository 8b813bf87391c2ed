#pragma once
// What the radio commands share: the link on a named device with its
// optional serial trace, and the terminal as the transfer's window.

#include <memory>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "link/radio_link.h"
#include "link/transfer_ui.h"
#include "platform/qt_serial_port.h"
#include "platform/system_clock.h"

class QCoreApplication;

namespace dlu::cli {

// The application object QSerialPort wants, made on the main thread before
// any port; nothing when there is one already.
std::unique_ptr<QCoreApplication> makeApplication();

// The program's link on --port DEVICE, tracing to --trace FILE.
struct RadioPort {
    RadioPort();
    ~RadioPort();
    // QSerialPort wants an application object on the main thread, made
    // before the port.
    std::unique_ptr<QCoreApplication> app;
    QtSerialPort device;
    SystemClock clock;
    CRadioLink link{device, clock};
    // False (message printed) when the trace file cannot be written.
    bool setUp(const std::string& port, const std::optional<std::string>& trace);
};

// One line typed on the controlling terminal; nullopt without one.
std::optional<std::string> readTerminalLine(const std::string& prompt, bool hidden);

// Progress bar on a terminal's stderr, messages on stderr, OK/Cancel
// questions and radio passwords on the terminal (or --yes and a password
// file), Ctrl+C as the Stop button.
class TerminalTransferUi : public TransferUi {
  public:
    TerminalTransferUi(bool assumeYes, std::optional<std::string> passwordFile);
    ~TerminalTransferUi() override;

    void progress(int position, int range, const std::string& blockText) override;
    int showMessage(const Message& message) override;
    std::optional<std::string> askPassword(RadioPassword kind, const std::string& line1,
                                           const std::string& line2) override;
    bool cancelRequested() override;

  private:
    void endProgressLine();

    bool assumeYes_;
    std::optional<std::string> passwordFile_;
    bool passwordFileUsed_ = false;
    bool barShown_ = false;
    bool terminal_;
};

}  // namespace dlu::cli
