#pragma once
// The data file dialogs: Open with the preview of the file's embedded
// message, and Save As.

#include <QFileDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace dlu {

class CFileInfo;

class OpenFileDialog : public QFileDialog {
    Q_OBJECT
  public:
    OpenFileDialog(QWidget* parent, const CFileInfo& file, const std::string& folder);
    // Shows the two embedded message lines of `path` (empty for anything but a data file).
    void preview(const QString& path);
    QLineEdit* line1() const { return line1_; }
    QLineEdit* line2() const { return line2_; }

    static std::optional<std::string> choose(QWidget* parent, const CFileInfo& file,
                                             const std::string& folder);
    static std::optional<std::string> chooseSave(QWidget* parent, const std::string& folder,
                                                 const std::string& name);

  private:
    const CFileInfo& file_;
    QLineEdit* line1_;
    QLineEdit* line2_;
};

// The data file filter: text 10001032 and "(*.dat)".
QString dataFileFilter();

}  // namespace dlu
