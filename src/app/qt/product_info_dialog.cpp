/*
 * Lets the user choose the image's model name, frequency band and signaling option through three
 * linked combo boxes that mirror the ProductInfo held in info_. The model box drives the other
 * two: each model change tells info_ first and then rebuilds the band and signaling lists from it,
 * while band and signaling changes are only passed on. The data is not touched until OK, when
 * accept asks info_ for a plan, may ask one or two questions, and only then applies it.
 */
#include "app/qt/product_info_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/qt/help_window.h"
#include "i18n/menu_texts.h"
#include "model/codecs.h"
#include "platform/qt/message_box.h"
#include "views/setting_changes.h"

namespace dlu {

ProductInfoDialog::ProductInfoDialog(CRadioData& data, QWidget* parent)
    : QDialog(parent), info_(data, decimalSeparator()) {
    setWindowTitle(displayText(kProductInfoCaption));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    form->setHorizontalSpacing(14);
    model_ = new QComboBox(this);
    model_->setObjectName("1010");
    frequency_ = new QComboBox(this);
    frequency_->setObjectName("1011");
    signaling_ = new QComboBox(this);
    signaling_->setObjectName("1013");
    for (QComboBox* box : {model_, frequency_, signaling_}) {
        box->setMinimumWidth(240);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    form->addRow(displayText(kProductModelLabel), model_);
    form->addRow(displayText(kProductFrequencyLabel), frequency_);
    form->addRow(displayText(kProductSignalingLabel), signaling_);
    layout->addLayout(form);

    auto* buttons = labelledButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    addHelpButton(this, buttons, helpContextForCommand(32804));
    connect(buttons, &QDialogButtonBox::accepted, this, &ProductInfoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addSpacing(6);
    layout->addWidget(buttons);

    // The model list is filled and its current index set before the change handler below is
    // connected, so setting the opening selection does not go back into info_ through selectName.
    for (const std::string& name : info_.modelNames()) model_->addItem(displayText(name));
    model_->setCurrentIndex(info_.selectedName());
    fillDependentLists();
    // A new model can change which bands and signalings exist, so info_ learns the model first and
    // the dependent lists are then rebuilt from its new state.
    connect(model_, &QComboBox::currentIndexChanged, this, [this](int i) {
        info_.selectName(i);
        fillDependentLists();
    });
    connect(frequency_, &QComboBox::currentIndexChanged, this,
            [this](int i) { info_.selectBand(i); });
    connect(signaling_, &QComboBox::currentIndexChanged, this,
            [this](int i) { info_.selectSignaling(i); });
}

void ProductInfoDialog::fillDependentLists() {
    // The blockers keep clear() and the refills from firing currentIndexChanged. Without them, the
    // emptied box's index of -1, or the first added item's index, would reach selectBand and
    // selectSignaling before the selection from info_ is restored.
    QSignalBlocker b1(frequency_), b2(signaling_);
    frequency_->clear();
    for (const auto& band : info_.bands())
        frequency_->addItem(displayText(band.name), band.bandCode);
    frequency_->setCurrentIndex(info_.selectedBand());
    signaling_->clear();
    for (const auto& s : info_.signalings())
        signaling_->addItem(s.textId ? displayText(s.textId) : displayText(s.literal), s.option);
    signaling_->setCurrentIndex(info_.selectedSignaling());
}

void ProductInfoDialog::accept() {
    // The plan is worked out from the current selections; nothing changes until apply below.
    ProductInfo::Plan plan = info_.plan();
    // Cancel to the question leaves the dialog open and the image as it was.
    if (plan.question && showMessage(this, plan.question, 10001030,
                                     kMsgOkCancel | kMsgIconWarning | kMsgDefault2) != kAnswerOk)
        return;
    // A kept image changes with the signaling option: say what changes first.
    if (plan.action != ProductInfo::Action::Rebuild &&
        plan.signalingOption != info_.currentSignalingOption()) {
        const Message question = signalingChangeQuestion(info_.currentSignalingOption(),
                                                         plan.signalingOption,
                                                         info_.signalingChanges(plan));
        if (showMessage(this, question) != kAnswerOk) return;
    }
    // Reached only when every question asked has been answered OK; the dialog then closes as
    // Accepted.
    info_.apply(plan);
    QDialog::accept();
}

}  // namespace dlu
