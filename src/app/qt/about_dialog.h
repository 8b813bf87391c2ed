#pragma once
// The About dialog: product name, version and maker's lines.

#include <QDialog>

namespace dlu {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

// A menu text as a caption: without "&" and cut before any "(".
QString menuTextAsCaption(uint32_t textId);

}  // namespace dlu
