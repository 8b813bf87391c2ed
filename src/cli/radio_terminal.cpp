/*
 * Provides what radio commands need to work from a terminal. RadioPort makes a QCoreApplication
 * when none exists and points its link at the port and an optional trace file. TerminalTransferUi
 * answers a transfer's calls: it draws a progress bar on stderr, asks confirmations and passwords
 * on /dev/tty or takes them from --yes and a password file, and reports Ctrl+C as a cancel
 * request. Its constructor replaces the SIGINT handler with one that only sets a flag, and its
 * destructor ends any progress line and restores the previous handler. Ctrl+C therefore cancels a
 * job only while a TerminalTransferUi exists.
 */
#include "cli/radio_terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cstdio>
#include <fstream>

#include "app/data_file.h"
#include "i18n/display_text.h"
#include "model/text_source.h"

namespace dlu::cli {

namespace {

// volatile sig_atomic_t is the type a signal handler can set reliably. The constructor clears it,
// so an earlier interrupt does not cancel a new job.
volatile sig_atomic_t interrupted = 0;
struct sigaction previousInt {};

void onInterrupt(int) {
    interrupted = 1;
}

}  // namespace

// Returns nullptr when an application already exists, so the caller then owns none. argc and argv
// are static because the application keeps using them.
std::unique_ptr<QCoreApplication> makeApplication() {
    static int argc = 1;
    static char name[] = "dlu310r-cli";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

RadioPort::RadioPort() : app(makeApplication()) {}

RadioPort::~RadioPort() = default;

bool RadioPort::setUp(const std::string& port, const std::optional<std::string>& trace) {
    link.setPortName(port);
    if (trace && !link.setTraceFile(*trace)) {
        std::fprintf(stderr, "dlu310r-cli: cannot write the trace file '%s'\n", trace->c_str());
        return false;
    }
    return true;
}

// Prompts use the controlling terminal, so they still work when stdin or stdout is redirected.
// With no terminal to open, the result is nullopt. The descriptor is closed after the one line is
// read.
std::optional<std::string> readTerminalLine(const std::string& prompt, bool hidden) {
    int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    std::optional<std::string> line = cli::readTerminalLine(tty, prompt, hidden);
    ::close(tty);
    return line;
}

// The progress bar is drawn only when stderr is a terminal.
TerminalTransferUi::TerminalTransferUi(bool assumeYes, std::optional<std::string> passwordFile)
    : assumeYes_(assumeYes), passwordFile_(std::move(passwordFile)), terminal_(::isatty(2)) {
    interrupted = 0;
    struct sigaction sa {};
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, &previousInt);
}

TerminalTransferUi::~TerminalTransferUi() {
    endProgressLine();
    ::sigaction(SIGINT, &previousInt, nullptr);
}

// Ends a drawn bar's line with a newline, so a message or prompt after it starts on a line of its
// own.
void TerminalTransferUi::endProgressLine() {
    if (barShown_) std::fputc('\n', stderr);
    barShown_ = false;
}

void TerminalTransferUi::progress(int position, int range, const std::string& blockText) {
    if (!terminal_ || range <= 0) return;
    constexpr int kWidth = 40;
    // The product is taken as long before dividing. For position 50 of range 200, 50*40/200 = 10
    // '#' and 30 '.'. The '\r' redraws the bar in place, and a range of 0 or less returns early,
    // before any division.
    const int filled = static_cast<int>(static_cast<long>(position) * kWidth / range);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %s ", bar.c_str(), toDisplayUtf8(blockText).c_str());
    std::fflush(stderr);
    barShown_ = true;
}

// Retry/Cancel: --yes cancels, an answer starting with r or R retries, and anything else cancels.
// OK/Cancel: --yes confirms, and y or Y confirms. Any other button style just prints and returns
// OK.
int TerminalTransferUi::showMessage(const Message& message) {
    endProgressLine();
    printMessage(message);
    if ((message.style & kMsgButtonMask) == kMsgRetryCancel) {
        // --yes confirms a job; it never retries a failing one without end.
        if (assumeYes_) return kAnswerCancel;
        std::optional<std::string> answer =
            readTerminalLine("Retry (r) / " + toDisplayUtf8(tx(kTextCancel)) + " (c)? ", false);
        return answer && !answer->empty() && (answer->front() == 'r' || answer->front() == 'R')
                   ? kAnswerRetry
                   : kAnswerCancel;
    }
    if ((message.style & kMsgButtonMask) != kMsgOkCancel) return kAnswerOk;
    if (assumeYes_) return kAnswerOk;
    const std::string prompt =
        toDisplayUtf8(tx(kTextOk)) + " (y) / " + toDisplayUtf8(tx(kTextCancel)) + " (n)? ";
    std::optional<std::string> answer = readTerminalLine(prompt, false);
    // With no terminal and no --yes, the job is cancelled, and a hint names --yes.
    if (!answer) {
        std::fprintf(stderr, "dlu310r-cli: no terminal to answer on: give --yes to go on\n");
        return kAnswerCancel;
    }
    return !answer->empty() && (answer->front() == 'y' || answer->front() == 'Y') ? kAnswerOk
                                                                                  : kAnswerCancel;
}

std::optional<std::string> TerminalTransferUi::askPassword(RadioPassword kind,
                                                           const std::string& line1,
                                                           const std::string& line2) {
    endProgressLine();
    // The password file is read only once: its first line, with a trailing '\r' removed so CRLF
    // files work. Every later request returns nullopt.
    if (passwordFile_) {
        // A file holds one password; trying it again would only add refusals.
        if (passwordFileUsed_) return std::nullopt;
        passwordFileUsed_ = true;
        std::ifstream in(*passwordFile_, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "dlu310r-cli: cannot read the password file '%s'\n",
                         passwordFile_->c_str());
            return std::nullopt;
        }
        std::string line;
        std::getline(in, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    // The two lines the radio sent are shown only for a read password, and only when at least one
    // is non-empty. The entry is typed hidden.
    if (kind == RadioPassword::read && (!line1.empty() || !line2.empty()))
        std::fprintf(stderr, "%s:\n  %s\n  %s\n", toDisplayUtf8(tx(10016001)).c_str(),
                     toDisplayUtf8(line1).c_str(), toDisplayUtf8(line2).c_str());
    const uint32_t label = kind == RadioPassword::read ? 10023005 : 10023003;
    std::optional<std::string> entry = readTerminalLine(toDisplayUtf8(tx(label)) + ": ", true);
    if (!entry)
        std::fprintf(stderr,
                     "dlu310r-cli: the radio asks for a password: give it with "
                     "--radio-password-file FILE\n");
    return entry;
}

// True once Ctrl+C has been pressed since this UI was constructed.
bool TerminalTransferUi::cancelRequested() {
    return interrupted != 0;
}

}  // namespace dlu::cli
