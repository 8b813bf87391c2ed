#pragma once
// What the binder needs of a window and of a grid control. The Qt form window
// implements these; tests implement them with plain maps. Every operation on
// a control that does not exist is harmless.

#include <cstdint>
#include <string>
#include <vector>

#include "model/message.h"

namespace dlu {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

// Virtual key codes the forms react to.
enum Key : int {
    kKeyBack = 0x08,
    kKeyTab = 0x09,
    kKeyEnter = 0x0D,
    kKeyEscape = 0x1B,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyDelete = 0x2E,
    kKeyApps = 0x5D,  // the context-menu key
    kKeyF1 = 0x70,
};

// Private window messages.
constexpr int kMsgRefresh = 0x8003;
constexpr int kMsgCloseRequest = 0x8006;
constexpr int kMsgTakeFocus = 0x8007;
constexpr int kMsgInputFocus = 0x41E;

// A window message as the form sees it before dispatch.
struct WindowMessage {
    enum Type { KeyDown, LeftButtonDown, RightButtonDown, Private, Other } type = Other;
    int control = 0;    // control the message is for (focused control for keys)
    int key = 0;        // KeyDown: virtual key; Private: message number
    int character = 0;  // KeyDown: the character the key types, 0 if none
    bool shift = false;
    int x = 0, y = 0;           // mouse position in form pixels
    int row = -1, column = -1;  // mouse messages over a grid: the cell under the mouse
};

// Grid context menu 160, as data.
enum GridCommand : int {
    kCmdGridCopy = 32825,
    kCmdGridPaste = 32826,
    kCmdGridDelete = 32827,
    kCmdToClipboard = 32828,
    kCmdToClipboardHeadings = 32829,
    kCmdPasteCells = 39103,  // rows of cells from a spreadsheet (the program's own)
};
struct PopupItem {
    int command = 0;  // 0 = separator
    uint32_t textId = 0;
    bool enabled = true;
};
struct PopupMenu {
    std::vector<PopupItem> items;
    PopupItem* find(int command) {
        for (PopupItem& m : items)
            if (m.command == command) return &m;
        return nullptr;
    }
};
// Submenu 0 "Grid Copy Data" and submenu 1 "Grip Simple Copy Data".
PopupMenu gridMenu(int submenu);

class GridControl {
  public:
    virtual ~GridControl() = default;
    virtual int rows() const = 0;
    virtual void setRows(int rows) = 0;
    virtual int cols() const = 0;
    virtual void setCols(int cols) = 0;
    virtual int fixedRows() const = 0;
    virtual void setFixedRows(int n) = 0;
    virtual int fixedCols() const = 0;
    virtual void setFixedCols(int n) = 0;
    virtual int row() const = 0;
    virtual int col() const = 0;
    virtual void setCurrent(int row, int col) = 0;
    virtual int rowSel() const = 0;  // other end of the selection
    virtual int colSel() const = 0;
    virtual int topRow() const = 0;
    virtual void setTopRow(int row) = 0;
    virtual std::string cellText(int row, int col) const = 0;
    virtual void setCellText(int row, int col, const std::string& text) = 0;
    virtual void setCellAlignment(int row, int col, int code) = 0;
    virtual void setColumnWidth(int col, int pixels) = 0;
    virtual void setRowHeight(int row, int pixels) = 0;
    // The cell's rectangle in pixels, relative to the grid's own top left.
    virtual Rect cellRect(int row, int col) const = 0;
    virtual void setRowSelection(bool on) = 0;
    virtual bool rowSelection() const = 0;
    virtual void resize(int width, int height) = 0;
    virtual int frameWidth() const { return 2; }
    virtual int scrollBarWidth() const { return 17; }
    // The grid sizing rule: `shownRows` rows whole and every column, with
    // room for the scroll bar when rows scroll. Here rows of kGridRowPixels
    // and the columns' given widths; a real grid measures its own rows, which
    // the style may make taller, and widens a column whose heading is wider.
    virtual void fit(int shownRows, bool scrolls, int columnsWidth);
};

class FormWindow {
  public:
    virtual ~FormWindow() = default;

    virtual bool hasControl(int id) const = 0;
    virtual std::string text(int id) const = 0;
    virtual void setText(int id, const std::string& text) = 0;
    virtual void setVisible(int id, bool visible) = 0;
    virtual bool isVisible(int id) const = 0;
    virtual void setEnabled(int id, bool enabled) = 0;
    virtual void setFocus(int id) = 0;
    virtual int focusedControl() const = 0;  // 0 when the focus is outside the form
    virtual void setChecked(int id, int state) = 0;
    virtual int checkState(int id) const = 0;
    virtual void setSliderPosition(int id, int position) = 0;
    virtual int sliderPosition(int id) const = 0;

    // Lists (drop-down lists, list boxes).
    virtual void listClear(int id) = 0;
    virtual void listAdd(int id, const std::string& text, int data) = 0;
    virtual bool listSelectExact(int id, const std::string& text) = 0;  // false: nothing selected
    virtual int listSelection(int id) const = 0;                        // -1 when none
    virtual std::string listEntryText(int id, int index) const = 0;
    virtual int listEntryData(int id, int index) const = 0;

    // Edit boxes.
    virtual void selectAllText(int id) = 0;  // and scroll the caret into view
    virtual bool textModified(int id) const { return hasControl(id); }

    // Geometry and stacking, in form pixels.
    virtual Rect rect(int id) const = 0;
    virtual void moveTo(int id, const Rect& r) = 0;
    virtual void raise(int /*id*/) {}
    virtual void setTabStop(int /*id*/, bool /*on*/) {}
    virtual void setDefaultButton(int /*id*/, bool /*on*/) {}
    virtual void fitParent() {}
    // The Close button's request: the window closes unless the form refuses.
    virtual void requestClose() {}
    // The caption of the window's frame.
    virtual void setCaption(const std::string& /*text*/) {}

    // Set-up of typed fields and tab strips (the forms' set-up hooks).
    virtual void setInputKind(int /*id*/, uint8_t /*kind*/, int /*limit*/) {}
    virtual void setInputStrings(int /*id*/, const std::vector<std::string>& /*strings*/) {}
    virtual void addTab(int /*tabControl*/, const std::string& /*caption*/) {}

    virtual GridControl* grid(int /*id*/) { return nullptr; }
    // Would the filtered edit box `editor` take this key as typed text?
    virtual bool editorWouldAccept(int /*editor*/, int /*key*/, int /*character*/) const {
        return false;
    }
    // Re-sends a key to a control (typing on a grid cell starts editing with it).
    virtual void sendKey(int /*id*/, int /*key*/, int /*character*/) {}

    virtual void showMessage(const Message& /*m*/) {}
    virtual void showHelp(int /*context*/) {}
    // Shows the menu at form pixel (x, y) and returns the chosen command, 0 if none.
    virtual int showPopupMenu(const PopupMenu& /*menu*/, int /*x*/, int /*y*/) { return 0; }
    virtual void setClipboardText(const std::string& /*text*/) {}
    virtual std::string clipboardText() const { return {}; }
};

}  // namespace dlu
