#pragma once
// The Load Firmware, Load ROM Data and Load Voice dialogs. The dialog names
// what it loads (file, kind, identification, checksum) and, while loading,
// the phase and the record and byte counts beside two labelled bars. Write
// reads and checks the file before the port is touched, reads the radio's
// identity, refuses a firmware file that names another model, and asks once
// in a confirmation that sets radio and file side by side; then the load
// runs step by step from the event loop with Retry/Cancel after a failure.
// Cancel stays offered: once records are being sent it asks again and the
// load stops after the record in flight. While it runs the dialog can be
// neither moved nor closed. Every load ends with a line in the load log.

#include <QDialog>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/flash_load.h"
#include "service/flash_radio.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dlu {

// The check before a load: the radio (model, band, firmware version, serial
// number) beside the file (name, identification, checksum, flash regions),
// what to keep in mind while it loads, and the tick without which Load
// stays disabled.
class FlashConfirmDialog : public QDialog {
  public:
    FlashConfirmDialog(const FlashRadio& radio, const std::vector<std::pair<QString, QString>>& file,
                       QWidget* parent = nullptr);
    QCheckBox* checked() const { return checked_; }
    QPushButton* loadButton() const { return load_; }

  private:
    QCheckBox* checked_ = nullptr;
    QPushButton* load_ = nullptr;
};

class FlashDialog : public QDialog {
  public:
    // Firmware or ROM data: the file is chosen with the browse button.
    FlashDialog(CRadioLink& link, const CRadioData& data, FlashKind kind, QWidget* parent = nullptr);
    // Voice: the languages offered to `radio`, looked for in `folders`.
    FlashDialog(CRadioLink& link, const CRadioData& data, const VoiceRadio& radio,
                std::vector<std::filesystem::path> folders, QWidget* parent = nullptr);
    ~FlashDialog() override;

    // Where the load log is kept (the read backups' folder); empty: none.
    void setLogFolder(std::string folder) { logFolder_ = std::move(folder); }
    void setPath(const QString& path);  // as the browse dialog does
    void write();                        // button 1405
    bool busy() const { return busy_; }
    QPushButton* writeButton() const { return write_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }
    QComboBox* languages() const { return languages_; }
    QProgressBar* progressBar() const { return bar_; }
    QProgressBar* phaseBar() const { return phaseBar_; }
    // The voice file the chosen language loads, empty when none was found.
    QString voiceFile() const;
    const CFlashLoad* load() const { return load_.get(); }
    const FlashRadio& radio() const { return radio_; }

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void browse();
    void updateWrite();
    void updateFileInfo();
    void updateProgress();
    // Reads and checks the file; false after its refusal was shown.
    bool readFile();
    // Reads the radio's identity and checks the file against it.
    bool identifyRadio();
    bool confirm();
    void step();
    void cancelClicked();
    void setBusy(bool busy);
    void logLoad();
    std::filesystem::path chosenPath() const;

    CRadioLink& link_;
    const CRadioData& data_;
    FlashKind kind_;
    std::vector<std::filesystem::path> folders_;
    VoiceRadio voiceRadio_;
    FlashRadio radio_;
    std::string logFolder_;
    QString voiceChosen_;  // a voice file the technician chose instead
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QComboBox* languages_ = nullptr;
    QLabel* voicePath_ = nullptr;
    QLabel* voiceFolders_ = nullptr;
    QLabel* fileKind_ = nullptr;
    QLabel* identification_ = nullptr;
    QLabel* checksum_ = nullptr;
    QLabel* phase_ = nullptr;
    QLabel* phaseCount_ = nullptr;
    QLabel* totalCount_ = nullptr;
    QProgressBar* phaseBar_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* write_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    FirmwareFile firmware_;
    FlashRecordList records_;
    std::vector<uint8_t> fileBytes_;
    std::filesystem::path loadedPath_;
    std::unique_ptr<CFlashLoad> load_;
    bool busy_ = false;
    bool asking_ = false;  // the stop question is open
};

// The main frame's Load Voice command: asks the radio its language, then
// opens the dialog; a link failure is shown and the dialog not opened.
void runLoadVoice(QWidget* parent, CRadioLink& link, const CRadioData& data,
                  std::vector<std::filesystem::path> folders, std::string logFolder = {});

// The help topics of the Load ROM Data and Load Firmware dialogs.
constexpr int kRomDataHelp = 19013100;
constexpr int kFirmwareHelp = 19013101;

}  // namespace dlu
