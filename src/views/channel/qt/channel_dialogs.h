#pragma once
// The channel dialogs 144 to 147 of menu 161: Channel Copy, Channel Jump,
// Frequency Copy and QT/DQT Copy. Each control carries its control ID as its
// object name.

#include <QDialog>
#include <memory>

#include "views/channel/channel_functions.h"

class QLineEdit;
class QComboBox;

namespace dlu {

class CRadioData;

class CChannelDialog : public QDialog {
    Q_OBJECT
  public:
    // The control of that ID, or nullptr.
    template <typename T = QWidget>
    T* control(int id) const {
        return findChild<T*>(QString::number(id));
    }

  protected:
    CChannelDialog(uint32_t captionId, int helpContext, ChannelDialogLinks links, QWidget* parent);
    // Label and field on one row of the form.
    void addRow(int labelId, uint32_t labelText, QWidget* field);
    // The up and down arrows beside an edit box; the up arrow reports -1.
    QWidget* spinFor(int id, const std::function<void(int)>& step);
    // The button row: the action button (ID, text), Cancel and Help.
    void addButtons(int actionId, uint32_t actionText);
    QLineEdit* addEdit(int id, uint8_t kind, int limit);

    ChannelDialogLinks links_;
    int help_;
};

// Dialog 144.
class CChannelCopyDialog : public CChannelDialog {
    Q_OBJECT
  public:
    CChannelCopyDialog(CRadioData& data, int zone, int source, ChannelDialogLinks links,
                       QWidget* parent = nullptr);
    void reject() override;

  private:
    ChannelCopyFunction fn_;
    QLineEdit* target_;
};

// Dialog 145. `result()` after OK is the channel to jump to, 1-based.
class CChannelJumpDialog : public CChannelDialog {
    Q_OBJECT
  public:
    CChannelJumpDialog(const CRadioData& data, int slot, ChannelDialogLinks links,
                       QWidget* parent = nullptr);
    int jumpTo() const { return jumpTo_; }
    void accept() override;

  private:
    ChannelJumpFunction fn_;
    QLineEdit* edit_;
    int jumpTo_ = 0;
};

// Dialog 146.
class CFrequencyCopyDialog : public CChannelDialog {
    Q_OBJECT
  public:
    CFrequencyCopyDialog(CRadioData& data, int zone, int slot, ChannelDialogLinks links,
                         QWidget* parent = nullptr);
    void accept() override;

  private:
    FrequencyCopyFunction fn_;
    QLineEdit* edit_;
};

// Dialog 147.
class CToneCopyDialog : public CChannelDialog {
    Q_OBJECT
  public:
    CToneCopyDialog(CRadioData& data, int zone, int slot, ChannelDialogLinks links,
                    QWidget* parent = nullptr);
    void accept() override;

  private:
    ToneCopyFunction fn_;
    QComboBox* list_;
};

// Opens one of the dialogs for (current zone, slot) and waits for it. The
// jump dialog answers the slot to jump to (0-based), every dialog -1 when
// cancelled; the copy dialogs answer 0 once done.
int runChannelDialog(QWidget* parent, CRadioData& data, int dialog, int slot,
                     ChannelDialogLinks links);

}  // namespace dlu
