#pragma once
// The memory map dialog: the hexadecimal grid of the whole image, an
// optional character grid beside it, the address box, and the grids' own
// Copy and Paste. It edits a private copy; OK hands it back.

#include <QDialog>
#include <optional>

#include "app/memory_map.h"

class QCheckBox;
class QLineEdit;
class QTableView;
class QAbstractItemModel;

namespace dlu {

class CMainFrame;
class MemoryMapGrid;
class MemoryMapModel;

class CMemoryMapDialog : public QDialog {
    Q_OBJECT
  public:
    CMemoryMapDialog(const CRadioData& image, MemoryMapState& state, QWidget* parent = nullptr);

    CMemoryMap& map() { return map_; }
    QTableView* hexGrid() const;
    QTableView* characterGrid() const;
    QLineEdit* addressBox() const { return address_; }

    // OK: the edited image goes to `target`; what was found comes back.
    // Valid once the dialog was accepted.
    MemoryMapResult commitTo(CRadioData& target);

    void accept() override;
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showCurrent();
    void fitWidth();  // as wide as the grids shown
    void addressEntered();
    void currentMoved(const QModelIndex& index);
    void contextMenu(MemoryMapGrid* grid, const QPoint& at);
    void copySelection(MemoryMapGrid* grid);
    void pasteRows();
    void reloadGrids();
    void commitPendingEdit();

    CMemoryMap map_;
    MemoryMapModel* hexModel_ = nullptr;
    MemoryMapModel* charModel_ = nullptr;
    MemoryMapGrid* hexGrid_ = nullptr;
    MemoryMapGrid* charGrid_ = nullptr;
    QLineEdit* address_ = nullptr;
    QCheckBox* showChars_ = nullptr;
    bool syncing_ = false;    // moving the current cell of both grids
    bool mirroring_ = false;  // passing a change on to the other grid
};

// Opens the memory map on `image`. On OK the image holds the edited bytes,
// the findings have been shown to the user, and the result says what the
// caller must do; nullopt on Cancel.
std::optional<MemoryMapResult> runMemoryMap(QWidget* parent, CRadioData& image,
                                            MemoryMapState& state);

// The main frame's command: runs the memory map, then rebuilds the menus and
// resets the windows when the identity changed, else refreshes every open
// editing window.
void memoryMapCommand(CMainFrame& frame, MemoryMapState& state);

}  // namespace dlu
