#pragma once
// The application's run: start-up in its fixed order (language, main frame,
// port, data folder, the image of the last model, window placement, the
// channel window first) and the values written back at the end.

#include <memory>
#include <string>
#include <vector>

#include "app/qt/main_frame.h"

class QLocale;

namespace dlu {

class SettingsStore;
class QtSerialPort;
class SystemClock;
class SplashWindow;
class CSecurityLock;
class CredentialStore;
class DataFilePasswordPrompt;

struct StartOptions {
    bool splash = true;
};

class CApplicationRun {
  public:
    CApplicationRun(SettingsStore& settings, std::vector<std::string> args,
                    StartOptions options = {});
    ~CApplicationRun();

    // Runs start-up. Returns 0 when the main window is up; otherwise the
    // process exit code (1: no language file could be loaded; kLockRefused:
    // the start-up lock was not opened, the program ends without a window).
    static constexpr int kLockRefused = -1;
    int start();
    // Writes the values kept between runs. Call after the message loop.
    void finish();

    CMainFrame* frame() const { return frame_.get(); }
    AppState& state() { return state_; }
    CRadioLink& link() { return *link_; }

  private:
    SettingsStore& settings_;
    std::vector<std::string> args_;
    StartOptions options_;
    AppState state_;
    bool started_ = false;
    std::unique_ptr<QtSerialPort> port_;
    std::unique_ptr<SystemClock> clock_;
    std::unique_ptr<CRadioLink> link_;
    std::unique_ptr<CredentialStore> credentials_;
    std::unique_ptr<CSecurityLock> lock_;
    std::unique_ptr<DataFilePasswordPrompt> filePrompt_;
    std::unique_ptr<CMainFrame> frame_;
};

void registerWindowKinds(CMainFrame& frame);

// "." or ",", as the locale writes the decimal point of a number.
char localeDecimalSeparator(const QLocale& locale);

// main(): start-up, the message loop, the settings at the end.
int runApplication(int argc, char** argv);

}  // namespace dlu
