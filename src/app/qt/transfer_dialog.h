#pragma once
// The Read/Write dialog: runs the read or write procedure step by step from
// the event loop, so the window repaints and its Cancel button stops a
// running transfer.

#include <QDialog>
#include <memory>

#include "link/radio_transfer.h"
#include "link/transfer_ui.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace dlu {

class TransferDialog : public QDialog, public TransferUi {
  public:
    TransferDialog(CRadioLink& link, CRadioData& data, int direction, QWidget* parent = nullptr);
    ~TransferDialog() override;

    // Button 1125: runs the procedure.
    void start();
    bool busy() const { return busy_; }
    CRadioTransfer& transfer() { return *transfer_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* blockLabel() const { return blockText_; }
    QProgressBar* progressBar() const { return bar_; }
    // Write only: read the radio back after the write and compare.
    QCheckBox* verifyBox() const { return verify_; }
    // After a verified write: the addresses that differed (empty when it passed).
    const std::vector<AddressRange>& verifyDifferences() const { return differences_; }
    // The user stopped a running write with Cancel and Yes.
    bool writeStopped() const { return writeStopped_; }

    // TransferUi
    void progress(int position, int range, const std::string& blockText) override;
    int showMessage(const Message& message) override;
    std::optional<std::string> askPassword(RadioPassword kind, const std::string& line1,
                                           const std::string& line2) override;
    bool cancelRequested() override { return cancelRequested_; }
    void processMessages() override;
    void dropKeyboardInput() override;

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void step();
    void finish(int result);
    // After a write with Verify checked: the radio is read into a copy, one
    // block per step like the transfer itself.
    void startReadBack();
    void readBackStep();
    // Cancel while busy: a read stops at once; a write asks first and stays
    // paused between two frames while the question is open.
    bool confirmStop();
    void resumeAfterQuestion();

    CRadioLink& link_;
    CRadioData& data_;
    int direction_;
    std::unique_ptr<CRadioTransfer> transfer_;
    QPushButton* start_;
    QPushButton* cancel_;
    QPushButton* help_;
    QLabel* blockText_;
    QProgressBar* bar_;
    QCheckBox* verify_ = nullptr;
    std::unique_ptr<CRadioData> readBackCopy_;
    std::unique_ptr<CRadioTransfer> reader_;
    std::vector<AddressRange> differences_;
    bool busy_ = false;
    bool cancelRequested_ = false;
    bool validated_ = false;
    bool asking_ = false;
    bool stepWaiting_ = false;
    bool writeStopped_ = false;
};

}  // namespace dlu
