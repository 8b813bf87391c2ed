#pragma once
// FormBinder: moves values between a form's controls and CRadioData. A form
// derives its own binder, builds its descriptor table and overrides the few
// hooks it needs; everything else is provided here. With no window attached
// every operation returns at once, so binders are tested without a display.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "forms/cell_paste.h"
#include "forms/control_descriptor.h"
#include "forms/form_row.h"
#include "forms/form_window.h"
#include "forms/grid_editing.h"
#include "forms/input_char.h"
#include "forms/window_host.h"
#include "model/items.h"
#include "model/message.h"

namespace dlu {

class CRadioData;

class FormBinder {
  public:
    explicit FormBinder(CRadioData& data);
    FormBinder();  // binds to the program's CRadioData
    virtual ~FormBinder();
    FormBinder(const FormBinder&) = delete;
    FormBinder& operator=(const FormBinder&) = delete;

    // ---- Hooks and operations, in slot order. ----
    virtual void buildDescriptors() = 0;
    // The defaults go through CRadioData by item code, so a form whose items
    // are all table rows needs none of its own.
    virtual bool getValue(int item, int& value, std::string& text, int index, int context);
    virtual bool setValue(int item, int value, const std::string& text, int index, int context);
    virtual int getChoices(int item, ChoiceList& choices, int context);
    // The image item a window's item stands for, where a window edits another
    // window's item under a code of its own; the generic value, choice and
    // range hooks and the help go through it.
    virtual int dataItem(int item) const { return item; }
    virtual std::string getText(uint32_t id);
    void applyLabels();
    void loadAll(int context);
    void initialise(int defaultHelp);
    bool preTranslate(const WindowMessage& msg);
    virtual void afterLoad(int /*context*/) {}
    virtual bool parseText(int /*item*/, const std::string& /*text*/, int& /*value*/) {
        return false;
    }
    virtual bool formatValue(int /*item*/, int /*value*/, std::string& /*text*/) { return false; }
    virtual void setupTabs() {}
    virtual void setupInputs() {}
    virtual void setupToneLists() {}
    virtual void setupExtra1() {}
    virtual void setupExtra2() {}
    virtual void setupGrids() {}
    virtual void setupExtra3() {}
    virtual void setupExtra4() {}
    virtual void updateStates(int /*item*/, bool /*loading*/) {}
    virtual void showCustom2(int /*control*/, const std::string& /*text*/) {}
    virtual bool onKeyDown(const WindowMessage& /*msg*/) { return false; }
    virtual bool onLeftButtonDown(const WindowMessage& /*msg*/) { return false; }
    virtual bool isRowInUse(int /*grid*/, int /*index*/) { return false; }
    virtual bool beginCellEdit(int /*grid*/, int /*item*/, int /*value*/,
                               const std::string& /*text*/, int /*context*/) {
        return true;
    }
    virtual bool adjustCell(int /*grid*/, int& /*row*/, int& /*col*/) { return false; }
    // One step of the cell navigation, which wraps from row to row. `skip`
    // lets an empty record offer only its first column; `rules` applies the
    // form's other rules (cells that need another value first).
    virtual bool nextCell(int /*grid*/, int& /*row*/, int& /*col*/, int /*direction*/,
                          bool /*skip*/, bool /*rules*/) {
        return false;
    }
    virtual void normaliseText(int /*item*/, std::string& /*text*/) {}
    virtual bool validate() { return true; }
    virtual void showCustom(int /*control*/, const std::string& /*text*/) {}

    // ---- Record hooks of grid forms (Copy, Paste, Delete). ----
    // The raw record of one row plus its status byte; false when the row
    // has no record (it is not copied).
    virtual bool readRecord(int /*grid*/, int /*index*/, std::vector<uint8_t>& /*entry*/) {
        return false;
    }
    // Pastes one entry; a refusal may leave its reason in `message`.
    virtual bool writeRecord(int /*grid*/, int /*index*/, const std::vector<uint8_t>& /*entry*/) {
        return false;
    }
    virtual bool clearRecord(int /*grid*/, int /*index*/) { return false; }
    virtual int recordCount(int grid);
    virtual GridCopyBuffer* copyBuffer(int /*grid*/) { return nullptr; }
    virtual int gridSubmenu(int /*grid*/) { return 0; }
    // A filtered edit box got the focus (its 0x41E notice to the form).
    virtual void onInputFocus(int /*control*/) {}

    // ---- Hooks of a form's own rules. ----
    // Before the start-up labels and loads (the form's state for it), and
    // once it has loaded.
    virtual void beforeStart() {}
    virtual void started() {}
    // A commit of a control may be held back (a commit already running,
    // typing elsewhere that the commit's reload would lose).
    virtual bool beforeCommit(int /*item*/) { return true; }
    // After a control's value went to the image: edit, spin, list, check box.
    virtual void afterCommit(int /*item*/) {}
    // A spin button: true when the form stepped the value itself.
    virtual bool onSpin(int /*item*/, int /*delta*/) { return false; }
    struct SpinRange {
        int step = 1, minimum = 0, maximum = 0;
    };
    // The spin step and range of an item: its row in model/ (the step is the
    // row's scale), unless the form knows a range the image decides.
    virtual SpinRange spinRange(int item) const;
    // A window's own spin constants for an item (its layout hint names them).
    void setSpinRange(int item, SpinRange range) { spinRanges_[item] = range; }
    // Another window changed the image; by default everything is reloaded.
    virtual void imageChanged(const ImageChange& change);
    // A command of the window (menus, accelerators); false when not done.
    virtual bool runCommand(int /*command*/) { return false; }
    // The current cell of a grid moved (keyboard or mouse).
    virtual void currentCellMoved(int /*grid*/) {}
    // The window is closing (its close was accepted).
    virtual void closing() {}
    // A push button other than Close and Help.
    virtual void buttonClicked(int /*control*/) {}

    // ---- The form's table. ----
    // Expands the rows into descriptors, the hints of the Qt window and the
    // input filters that start-up applies.
    void addRows(std::span<const FormRow> rows);
    std::span<const FormRow> rows() const { return rows_; }
    std::span<const ControlHint> rowHints() const { return hints_; }
    // False when the item's row is not shown for this image ("shown when").
    bool itemShown(int item) const;

    // ---- Control events, as the window reports them: the framework's
    // commit between the form's beforeCommit and afterCommit hooks. ----
    void editDone(int item);                 // an edit box lost the focus
    void spinClicked(int item, int delta);   // delta -1 is the up arrow
    void checkClicked(int item);
    void radioClicked(int item, int control);
    void listChosen(int item, int list);     // a list standing for one item
    void sharedListChosen(int list);         // the shared drop-down of the current item
    void toneTextDone(int item, int list);   // a tone list lost the focus: its typed text

    // ---- The window host. ----
    void setHost(WindowHost* host, int command) {
        host_ = host;
        command_ = command;
    }
    WindowHost* host() const { return host_; }
    int command() const { return command_; }
    // Tells the other open windows what this one changed.
    void notifyOthers(int item, int index);
    // An edit of the item (kNoItem: of rows) has ended: the host may keep it
    // as an undo step. Every control event and grid command ends here.
    void committed(int item);
    // The item as the window labels it (its label or column heading, else
    // its readable name); empty when the window does not name it.
    virtual std::string itemCaption(int item) const;

    // ---- Provided operations that form event handlers call. ----
    void attach(FormWindow* window);
    // Attach, build (unless the window built the table already to create its
    // controls), fit, show page 0 and load: the whole start-up of a form.
    void startUp(FormWindow& window, int defaultHelp);
    void commitEdit(int item, int index, int context);
    void stepSpin(int item, int delta, int step, int minimum, int maximum, int context);
    void commitCheck(int item, int index, int context);
    void commitSlider(int item, int context);
    // A radio button of the item was clicked: its control ID is the value.
    void commitRadio(int item, int control, int context);
    void stepSlider(int item, int delta, int context);
    void openDropDown(int item, int list, int display, int context);
    void commitDropDown(int item, int list, int index, int context);
    int closeDropDown(int list, bool copyText);
    // Fills a tone entry list: "Off", then the CTCSS tones and the DCS codes
    // in their N and I forms, each entry's data its stored tone word.
    void fillToneList(int list);
    // After a drop-down closed: a Tab that closed it moves on.
    void tabAfterClose(int item, bool shiftHeld);
    void switchPage(int newPage, int focusControl, int context);
    void showPage(int page, bool show);
    void moveFocus(int item, bool backwards);
    void focusFirstOnPage(int page);
    void onActivate(int dropDownList);
    bool setFocusStop(int item, bool on);
    int helpIdFor(int control) const;
    void showReadOnlyValue(int item, int control, int context);
    void fitParent();

    // Closing. A single close asks `validate`; a bulk close first commits
    // whatever control holds the focus and then closes without asking.
    bool mayClose();
    void commitFocused(int context);

    // ---- Grid operations. ----
    void addGrid(GridDescriptor grid) { grids_.push_back(std::move(grid)); }
    void configureGrid(int grid, const std::vector<std::string>* columnHeadings,
                       const std::vector<std::string>* rowHeadings, bool alignAllRows);
    void loadRow(int grid, int row, int context);
    void loadGrid(int grid, int context);
    void openCellEditor(int grid, int context);
    void gridClick(int grid, const WindowMessage& msg, bool selectRows, int context);
    void endCellEdit(int grid, int editor, bool copyText, int context);
    void commitCellList(int grid, int list, int context);
    void closeCellList(int grid, int list, bool copyText);
    void advance(int grid);
    int columnHelp(int grid) const;
    void placeEditor(int grid, int editor, const std::string& text, bool focus);
    void placeList(int grid, int list, const std::string& text, bool focus);
    // Closes the open cell editor, edit box or list: commits unless `commit`
    // is false, shows the stored value in the cell, advances after a Tab, and
    // then runs afterCommit for the column's item.
    void closeCellEditor(int editor, bool commit);
    // Keyboard protocol of a grid form: keys on the grid itself, and keys in
    // its cell editor. True when the key was consumed.
    bool gridKeyDown(int grid, int editor, const WindowMessage& msg, int context);
    bool cellEditorKeyDown(int grid, int editor, const WindowMessage& msg, int context);
    void gridRightButton(int grid, const WindowMessage& msg, int context);
    void gridWheel(int grid, bool towardsUser, int visibleRows);
    void showGridMenu(int grid, int x, int y, int context);
    void runGridCommand(int grid, int command, int context);
    void copyRows(int grid);
    bool pasteRows(int grid, int context);
    // Rows of cells from a spreadsheet (tab-separated, with or without the
    // heading line and the row number column) typed into the grid from the
    // current row down, each cell as typing it would go in. A row with a
    // refused cell is left as it was; a row of empty cells is left alone.
    CellPasteResult pasteCells(int grid, const std::string& text, int context);
    // The clipboard's cells pasted so, with one message that sums up.
    void pasteClipboardCells(int grid, int context);
    void deleteRows(int grid, int context);
    std::string clipboardText(int grid, bool withHeadings, int context);
    bool selectionContains(int grid, int row) const;

    // The text-to-number rule of edit boxes: every digit, read as one
    // decimal number; signs, separators and letters are skipped.
    static int digitValue(const std::string& text);
    // A typed list text read as a signed decimal number (saturating).
    static int signedValue(const std::string& text);

    // ---- State. ----
    Message message;
    std::span<const ControlDescriptor> descriptors() const { return descriptors_; }
    std::span<const GridDescriptor> grids() const { return grids_; }
    const ControlDescriptor* findByItem(int item) const;
    const ControlDescriptor* findByControl(int control) const;
    const GridDescriptor* findGrid(int control) const;
    FormWindow* window() const { return window_; }
    CRadioData& data() const { return data_; }
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page) { currentPage_ = page; }
    int currentItem() const { return currentItem_; }
    int lastItem() const { return lastItem_; }
    int defaultHelp() const { return defaultHelp_; }
    int cellGrid() const { return cellGrid_; }      // grid of the open cell editor
    int cellEditor() const { return cellEditor_; }  // the open cell editor, 0 if none
    bool tabFlag = false;
    bool skipNextCommit = false;

  protected:
    void addDescriptors(std::span<const ControlDescriptor> rows);
    void addDescriptor(const ControlDescriptor& row) { descriptors_.push_back(row); }
    // True while the value being set was typed as text (an edit box, the
    // typed part of a list, a cell editor) rather than picked or stepped.
    bool valueTyped() const { return typed_; }
    // Shows the binder's message in the form window.
    void showMessage();
    // Shows a refusal the data model gave as the binder's message; the
    // message keeps this form as its owner.
    void showRefusal(const Message& refusal);
    // A line in the main frame's status bar (nothing without a host).
    void statusNote(const std::string& text);

  private:
    bool setTyped(int item, int value, const std::string& text, int index, int context);
    void applyRows();
    void showValue(const ControlDescriptor& d, int value, const std::string& text);
    void focusControl(const ControlDescriptor& d);
    bool selectedRows(int grid, int& first, int& last) const;

    CRadioData& data_;
    std::vector<FormRow> rows_;
    std::vector<ControlHint> hints_;
    std::vector<ExpandedForm::Filter> filters_;
    std::map<int, SpinRange> spinRanges_;
    WindowHost* host_ = nullptr;
    int command_ = 0;
    std::vector<ControlDescriptor> descriptors_;
    std::vector<GridDescriptor> grids_;
    FormWindow* window_ = nullptr;
    int currentPage_ = -1;
    int currentItem_ = -1;
    int lastItem_ = -1;
    int defaultHelp_ = -1;
    int openList_ = 0;  // the shared drop-down list while it is open
    int cellGrid_ = 0;  // the grid whose cell editor is open
    int cellEditor_ = 0;
    bool cellIsList_ = false;
    // A cell editor is being closed: the focus its message box takes does
    // not close it a second time.
    bool closingCell_ = false;
    struct ClosingCell {
        explicit ClosingCell(bool& flag) : flag_(flag) { flag_ = true; }
        ~ClosingCell() { flag_ = false; }
        ClosingCell(const ClosingCell&) = delete;
        ClosingCell& operator=(const ClosingCell&) = delete;
        bool& flag_;
    };
    bool typed_ = false;
    std::vector<Message>* collecting_ = nullptr;  // refusals a paste of cells collects
};

// While the image is being replaced (New, Open, a read from the radio, an
// import), the closing windows' lost-focus commits must not write into the
// new image: the data model refuses every edit and the binders take that as
// success. Only this replacement sets it; Close All Windows does not.
class ImageReplacement {
  public:
    explicit ImageReplacement(CRadioData& data);
    ~ImageReplacement();
    ImageReplacement(const ImageReplacement&) = delete;
    ImageReplacement& operator=(const ImageReplacement&) = delete;

  private:
    CRadioData& data_;
    bool before_;
};

}  // namespace dlu
