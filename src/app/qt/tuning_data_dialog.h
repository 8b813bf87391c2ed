#pragma once
// The Tuning Data dialog (279): the radio's tuning data area read, shown as
// 80 grid rows (each value + 1), edited in place, kept in ".tun" files and
// written back. Controls carry their control IDs as object names.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "link/radio_link.h"
#include "link/transfer_ui.h"
#include "model/radio_data.h"
#include "service/tuning_data.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace dlu {

class TuningDataDialog : public QDialog, public TransferUi {

    Q_OBJECT
  public:
    TuningDataDialog(CRadioLink& link, CRadioData& image, QWidget* parent = nullptr);

    // Tests answer the file dialogs here: (save?, folder) -> the chosen path.
    static inline std::function<std::optional<std::string>(bool, const std::string&)> fileDialogHook;

    void readFromRadio();   // button 1137
    void writeToRadio();    // button 4
    bool save();            // button 5: the current file, or Save As when there is none
    bool saveAs();          // button 6
    void openFile();        // button 3
    const TuningArea& area() const { return area_; }
    bool modified() const { return modified_; }
    const std::string& path() const { return path_; }

    // TransferUi
    void progress(int position, int range, const std::string& blockText) override;
    int showMessage(const Message& message) override;
    std::optional<std::string> askPassword(RadioPassword, const std::string&,
                                           const std::string&) override {
        return std::nullopt;
    }
    void processMessages() override;

  public slots:
    void reject() override;  // Close, Escape, the close box: asks before dropping edits

  private:
    void fillGrid();
    void updateTitle();
    void setModified(bool modified);
    void showSerial();
    void cellChanged(QTableWidgetItem* cell);
    void setBusy(bool busy);
    bool writeFile(const std::string& path);
    std::optional<std::string> chooseFile(bool save);
    // Yes saves, No drops, Cancel stops: false to stop.
    bool offerSave();
    bool radioMatchesFile(const Identity& radio);

    CRadioLink& link_;
    CRadioData& image_;
    TuningArea area_{};
    std::array<uint8_t, 32> serialBlock_{};  // of the radio or file the data came from
    bool loaded_ = false;
    bool modified_ = false;
    bool busy_ = false;
    bool filling_ = false;
    std::string path_;       // the file opened or saved last
    std::string fileModel_;  // the model name in that file's header
    QLabel *fileName_, *serial_;
    QPushButton *open_, *save_, *saveAs_, *read_, *write_, *close_;
    QProgressBar* bar_;
    QTableWidget* grid_;
};

}  // namespace dlu
