#pragma once
// The COM Port dialog: the serial ports of the machine, each enabled only
// when it opens as a serial line (a UART, a USB CDC-ACM cable or USB serial
// adapter, a pseudo-terminal), the current one selected, and a field for a
// device path typed by hand.

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace dlu {

class CCommPort;
class SerialDevice;

class ComPortDialog : public QDialog {
    Q_OBJECT
  public:
    // `device` tells which kind of line an opened port is; without it every
    // port that opens counts.
    ComPortDialog(CCommPort& port, SerialDevice* device, QWidget* parent = nullptr,
                  QStringList candidates = availablePorts());

    // The device paths the machine offers, USB adapters by their stable names.
    static QStringList availablePorts();
    // One line on the adapter behind `path`: description, serial number and,
    // for a stable name, the device it points at now.
    static QString portDetails(const QString& path);
    // Opens each listed port once, closes it again, and enables the ports
    // that are serial lines. Runs by itself once the dialog is shown.
    void scan();
    bool scanned() const { return scanned_; }
    QList<QRadioButton*> portButtons() const { return buttons_; }
    QLineEdit* pathEdit() const { return path_; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    CCommPort& port_;
    SerialDevice* device_;
    QStringList candidates_;
    QString current_;  // the port in use, by its stable name where it has one
    QGroupBox* group_;
    QVBoxLayout* groupLayout_;
    QButtonGroup* choice_;
    QList<QRadioButton*> buttons_;
    QLineEdit* path_;
    bool scanStarted_ = false;
    bool scanned_ = false;
};

}  // namespace dlu
