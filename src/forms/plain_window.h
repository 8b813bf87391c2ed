/*
 * Implements FormWindow and GridControl over std::map storage, so a binder can run and be checked
 * without any widgets. PlainWindow keeps a PlainControl per id. Its setters ignore an id that was
 * never added, and its getters fall back to empty text, 0, false or -1. For that reason
 * addControlsOf must fill the window before the binder starts. Grids live in a second map under
 * the same ids as their control entries, and the editor key checks go through a CInputChar fixed
 * to '.' as separator.
 */
#pragma once
// A form window and grid made of plain maps: a binder runs on it without a
// display and it holds what the binder puts into its controls. The help's
// field tables read the windows' grid headings through it; the tests drive
// forms with a version that also records what the binder asks of it.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "forms/form_window.h"
#include "forms/input_char.h"

namespace dlu {

class FormBinder;

class PlainGrid : public GridControl {
  public:
    // Counts and positions start at 1 with one fixed row and one fixed column; row_/col_ is the
    // current cell, rowSel_/colSel_ the other end of the selection, and top_ the first row shown.
    int rows_ = 1, cols_ = 1, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, top_ = 1;
    bool rowSelection_ = false;
    int width = 0, height = 0;
    // Keyed by (row, column); a cell never set reads back as empty text.
    std::map<std::pair<int, int>, std::string> cells;
    std::map<std::pair<int, int>, int> align;
    std::map<int, int> colWidths;

    int rows() const override { return rows_; }
    void setRows(int n) override { rows_ = n; }
    int cols() const override { return cols_; }
    void setCols(int n) override { cols_ = n; }
    int fixedRows() const override { return fixedRows_; }
    void setFixedRows(int n) override { fixedRows_ = n; }
    int fixedCols() const override { return fixedCols_; }
    void setFixedCols(int n) override { fixedCols_ = n; }
    int row() const override { return row_; }
    int col() const override { return col_; }
    // The comma operator moves both the current cell and the selection's other end to (r, c), so
    // any row range set by selectRows collapses to that one cell.
    void setCurrent(int r, int c) override { row_ = rowSel_ = r, col_ = colSel_ = c; }
    int rowSel() const override { return rowSel_; }
    int colSel() const override { return colSel_; }
    int topRow() const override { return top_; }
    void setTopRow(int r) override { top_ = r; }
    std::string cellText(int r, int c) const override {
        auto it = cells.find({r, c});
        return it == cells.end() ? "" : it->second;
    }
    void setCellText(int r, int c, const std::string& t) override { cells[{r, c}] = t; }
    void setCellAlignment(int r, int c, int code) override { align[{r, c}] = code; }
    void setColumnWidth(int c, int px) override { colWidths[c] = px; }
    // Row heights are not kept, so cellRect always uses 17.
    void setRowHeight(int, int) override {}
    Rect cellRect(int r, int c) const override {
        int left = 0;
        // Columns without a set width count as 50 pixels, so with no widths set, cell (2, 1) gives
        // {50, 34, 50, 17}.
        for (int i = 0; i < c; ++i) left += colWidths.count(i) ? colWidths.at(i) : 50;
        return {left, r * 17, colWidths.count(c) ? colWidths.at(c) : 50, 17};
    }
    void setRowSelection(bool on) override { rowSelection_ = on; }
    bool rowSelection() const override { return rowSelection_; }
    void resize(int w, int h) override { width = w, height = h; }

    // Selects grid rows [from, to] the way a Shift+click does.
    void selectRows(int from, int to) { row_ = from, rowSel_ = to; }
};

struct PlainControl {
    std::string text;
    bool visible = true;
    bool enabled = true;
    int check = 0;
    int slider = 0;
    std::vector<std::pair<std::string, int>> list;
    int selected = -1;
    Rect rect;
    bool defaultButton = false;
    bool tabStop = true;
};

class PlainWindow : public FormWindow {
  public:
    // Every control has an entry here, grids included; hasControl, and through it every setter and
    // getter, looks only at this map.
    std::map<int, PlainControl> controls;
    std::map<int, PlainGrid> grids;
    int focus = 0;
    // The separator is always '.', whatever the user's number format.
    CInputChar editorFilter{'.'};

    void requestClose() override {}
    void setCaption(const std::string&) override {}

    // Replaces only the text of an id that is already present; its visibility, list, check and
    // other state are kept.
    PlainControl& add(int id, const std::string& text = "") {
        PlainControl& c = controls[id];
        c.text = text;
        return c;
    }
    // Also registers the id as a plain control, so hasControl and the text and visibility calls
    // work on grids; a second call keeps the existing grid and its cells.
    PlainGrid& addGrid(int id) {
        add(id);
        return grids[id];
    }
    PlainControl& at(int id) { return controls.at(id); }

    bool hasControl(int id) const override { return controls.count(id) > 0; }
    std::string text(int id) const override { return hasControl(id) ? controls.at(id).text : ""; }
    void setText(int id, const std::string& t) override {
        if (hasControl(id)) controls[id].text = t;
    }
    void setVisible(int id, bool v) override {
        if (hasControl(id)) controls[id].visible = v;
    }
    bool isVisible(int id) const override { return hasControl(id) && controls.at(id).visible; }
    void setEnabled(int id, bool e) override {
        if (hasControl(id)) controls[id].enabled = e;
    }
    void setFocus(int id) override {
        if (hasControl(id)) focus = id;
    }
    int focusedControl() const override { return focus; }
    void setChecked(int id, int s) override {
        if (hasControl(id)) controls[id].check = s;
    }
    int checkState(int id) const override { return hasControl(id) ? controls.at(id).check : 0; }
    void setSliderPosition(int id, int p) override {
        if (hasControl(id)) controls[id].slider = p;
    }
    int sliderPosition(int id) const override {
        return hasControl(id) ? controls.at(id).slider : 0;
    }
    void listClear(int id) override {
        if (hasControl(id)) controls[id].list.clear(), controls[id].selected = -1;
    }
    void listAdd(int id, const std::string& t, int data) override {
        if (hasControl(id)) controls[id].list.emplace_back(t, data);
    }
    // When several entries match, the last one is selected; with no match the selection becomes -1
    // and the text is left as it was.
    bool listSelectExact(int id, const std::string& t) override {
        if (!hasControl(id)) return false;
        PlainControl& c = controls[id];
        c.selected = -1;
        for (size_t i = 0; i < c.list.size(); ++i)
            if (c.list[i].first == t) c.selected = static_cast<int>(i);
        if (c.selected >= 0) c.text = t;
        return c.selected >= 0;
    }
    int listSelection(int id) const override {
        return hasControl(id) ? controls.at(id).selected : -1;
    }
    // Unlike the other getters, this one and listEntryData use at(), so an unknown id or entry
    // index throws std::out_of_range instead of returning a default.
    std::string listEntryText(int id, int i) const override {
        return controls.at(id).list.at(i).first;
    }
    int listEntryData(int id, int i) const override { return controls.at(id).list.at(i).second; }
    void selectAllText(int) override {}
    Rect rect(int id) const override { return hasControl(id) ? controls.at(id).rect : Rect{}; }
    void moveTo(int id, const Rect& r) override {
        if (hasControl(id)) controls[id].rect = r;
    }
    void setTabStop(int id, bool on) override {
        if (hasControl(id)) controls[id].tabStop = on;
    }
    void setDefaultButton(int id, bool on) override {
        if (hasControl(id)) controls[id].defaultButton = on;
    }
    GridControl* grid(int id) override {
        auto it = grids.find(id);
        return it == grids.end() ? nullptr : &it->second;
    }
    // The cell position is ignored; the answer is the filter's verdict on the character typed into
    // an empty text.
    bool editorWouldAccept(int, int, int character) const override {
        return editorFilter.wouldAccept(character, "");
    }
    // The key code is ignored, and the whole text becomes that single character.
    void sendKey(int id, int, int character) override {
        if (hasControl(id)) controls[id].text = std::string(1, static_cast<char>(character));
    }
    // Nothing to show on a plain window: no message, help or menu (none
    // chosen), and a clipboard of its own.
    void showMessage(const Message&) override {}
    void showHelp(int) override {}
    int showPopupMenu(const PopupMenu&, int, int) override { return 0; }
    // The clipboard belongs to this window object alone, so text copied in one window cannot be
    // pasted into another.
    void setClipboardText(const std::string& t) override { clipboard_ = t; }
    std::string clipboardText() const override { return clipboard_; }

  private:
    std::string clipboard_;
};

// Adds every control a binder's built table names (rows, hints, grids and
// the shared editors) to a plain window, ready for the binder's start-up.
void addControlsOf(PlainWindow& window, const FormBinder& binder);

}  // namespace dlu
