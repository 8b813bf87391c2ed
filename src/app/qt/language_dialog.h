#pragma once
// The Language dialog: the complete language files found, the current one
// selected.

#include <QDialog>
#include <optional>
#include <string>

#include "i18n/language_choice.h"

class QListWidget;

namespace dlu {

class LanguageDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LanguageDialog(QWidget* parent = nullptr);
    // The language to change to after OK; nullopt when nothing changes.
    const std::optional<std::string>& chosen() const { return chosen_; }
    QListWidget* list() const { return list_; }
    void accept() override;

  private:
    LanguageList languages_;
    QListWidget* list_;
    std::optional<std::string> chosen_;
};

}  // namespace dlu
