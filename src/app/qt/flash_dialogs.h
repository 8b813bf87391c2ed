#pragma once
// The Load Firmware, Load ROM Data and Load Voice dialogs. Write reads and
// checks the file before the port is touched, shows what the file will
// write (identification and record plan) for confirmation, then runs the
// load step by step from the event loop with Retry/Cancel after a failure.
// While it runs the dialog can be neither moved nor closed.

#include <QDialog>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "service/flash_load.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dlu {

class FlashDialog : public QDialog {
  public:
    // Firmware or ROM data: the file is chosen with the browse button.
    FlashDialog(CRadioLink& link, const CRadioData& data, FlashKind kind, QWidget* parent = nullptr);
    // Voice: the languages offered to `radio`, looked for in `folders`.
    FlashDialog(CRadioLink& link, const CRadioData& data, const VoiceRadio& radio,
                std::vector<std::filesystem::path> folders, QWidget* parent = nullptr);
    ~FlashDialog() override;

    void setPath(const QString& path);  // as the browse dialog does
    void write();                        // button 1405
    bool busy() const { return busy_; }
    QPushButton* writeButton() const { return write_; }
    QComboBox* languages() const { return languages_; }
    QProgressBar* progressBar() const { return bar_; }
    const CFlashLoad* load() const { return load_.get(); }

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void browse();
    void updateWrite();
    // Reads and checks the file; false after its refusal was shown.
    bool readFile();
    bool confirm();
    void step();
    void setBusy(bool busy);

    CRadioLink& link_;
    const CRadioData& data_;
    FlashKind kind_;
    std::vector<std::filesystem::path> folders_;
    VoiceRadio radio_;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QComboBox* languages_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* write_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    FirmwareFile firmware_;
    FlashRecordList records_;
    std::unique_ptr<CFlashLoad> load_;
    bool busy_ = false;
};

// The main frame's Load Voice command: asks the radio its language, then
// opens the dialog; a link failure is shown and the dialog not opened.
void runLoadVoice(QWidget* parent, CRadioLink& link, const CRadioData& data,
                  std::vector<std::filesystem::path> folders);

}  // namespace dlu
