#pragma once
// The Product Information dialog: model name, frequency band and signaling
// of the image.

#include <QDialog>

#include "app/product_info.h"

class QComboBox;

namespace dlu {

class ProductInfoDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ProductInfoDialog(CRadioData& data, QWidget* parent = nullptr);

    QComboBox* modelBox() const { return model_; }
    QComboBox* frequencyBox() const { return frequency_; }
    QComboBox* signalingBox() const { return signaling_; }

    void accept() override;

  private:
    void fillDependentLists();

    ProductInfo info_;
    QComboBox* model_;
    QComboBox* frequency_;
    QComboBox* signaling_;
};

}  // namespace dlu
