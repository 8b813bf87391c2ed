#pragma once
// The Transceiver Information dialog: what the radio reported about itself.

#include <QDialog>
#include <string>

class QLabel;

namespace dlu {

struct TransceiverInfoTexts {
    std::string modelName, frequency, serialNumber, version, checksum;
    bool hasChecksum = false;  // radios of firmware 1.05.00 and older have none
};

class TransceiverInfoDialog : public QDialog {
    Q_OBJECT
  public:
    TransceiverInfoDialog(const TransceiverInfoTexts& info, QWidget* parent = nullptr);
    QLabel* value(int controlId) const;
};

}  // namespace dlu
