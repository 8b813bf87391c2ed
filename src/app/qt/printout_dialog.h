#pragma once
// The Printout List: the sections to print, the zone and system ranges, the
// expected page count, and the way to the printer, its setup and the print
// preview. Printing itself runs on the Qt print system.

#include <QDialog>
#include <functional>
#include <map>

#include "print/print_plan.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace dlu {

class CRadioData;

class PrintoutDialog : public QDialog {
  public:
    // Opens with the boxes of `remembered`; the ranges start at 1 .. zones
    // and 1 .. 16.
    PrintoutDialog(const CRadioData& data, QPrinter& printer, const print::Selection& remembered,
                   QWidget* parent = nullptr);

    // The boxes, the ranges and the printer's orientation.
    print::Selection selection() const;
    QCheckBox* box(print::Section s) const;

    // What the Print Preview and Print Setup buttons run; the platform's
    // preview and print dialog unless a test replaces them.
    std::function<void(const print::Selection&)> preview;
    std::function<void()> printSetup;

    void accept() override;

  private:
    void ticksChanged();
    void setAll(bool on);
    void recount();
    bool rangesInOrder();

    const CRadioData& data_;
    QPrinter& printer_;
    std::map<print::Section, QCheckBox*> boxes_;
    QLineEdit* zoneFirst_ = nullptr;
    QLineEdit* zoneLast_ = nullptr;
    QLineEdit* systemFirst_ = nullptr;
    QLineEdit* systemLast_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* clearAll_ = nullptr;
    QPushButton* selectAll_ = nullptr;
};

// The platform's print preview of a selection.
void previewPrintout(QWidget* parent, QPrinter& printer, const CRadioData& data, const print::Selection& sel);
// The platform's print dialog (printer or PDF file), then the job. A PDF
// file is offered as `pdfFile` (the data file's name with ".pdf").
void printPrintout(QWidget* parent, QPrinter& printer, const CRadioData& data, const print::Selection& sel,
                   const QString& pdfFile = {});

}  // namespace dlu
