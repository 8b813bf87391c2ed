#pragma once
// The comparison window: the open image against a data file or what a
// radio holds, one row per field that differs, grouped by window and page.
// From a row the technician goes to the field in its window, or takes the
// other side's value (or a whole channel) into the open image as one
// undoable step; the list exports as CSV or as text for a service report.

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/comparison.h"
#include "model/radio_data.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dlu {

class CMainFrame;

// File > Compare With File and Program > Compare With Radio: commands of the
// program's own, outside the range of the menu resource's commands.
constexpr int kCmdCompareFile = 39110;
constexpr int kCmdCompareRadio = 39111;
constexpr int kCompareHelpContext = 69990;

// The two commands: the open image against a data file the technician
// chooses (its password asked where it is stamped), or against a read of
// the radio. Nothing is written, and the open image does not change.
void compareWithFile(CMainFrame& frame);
void compareWithRadio(CMainFrame& frame);

class CompareDialog : public QDialog {
  public:
    // `other` is what the open image is compared with, `otherName` names it
    // (a file name, or the radio's model and serial number).
    CompareDialog(CMainFrame& frame, std::unique_ptr<CRadioData> other, const std::string& otherName);
    ~CompareDialog() override;

    const Comparison& comparison() const { return comparison_; }
    QTreeWidget* tree() const { return tree_; }
    QPushButton* goButton() const { return go_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* channelButton() const { return channel_; }
    QPushButton* exportButton() const { return export_; }
    // Selects the row (group, row) of the comparison.
    void selectRow(int group, int row, bool add = false);

    // Compares again (after the open image changed).
    void refresh();
    // Go to Field, Copy to This Image, Copy Channel.
    void goToField();
    void copySelected();
    void copyChannel();
    // Tests answer the export's file dialog here: the path, or nothing.
    std::function<std::optional<std::string>()> exportPathHook;
    void exportRows();

  private:
    std::vector<const ComparisonRow*> selectedRows() const;
    void updateButtons();
    void afterCopy(const std::string& stepName, bool allTaken);

    CMainFrame& frame_;
    std::unique_ptr<CRadioData> other_;
    std::string otherName_;
    Comparison comparison_;
    QLabel* heading_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPushButton* go_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* channel_ = nullptr;
    QPushButton* export_ = nullptr;
};

}  // namespace dlu
