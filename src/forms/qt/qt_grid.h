#pragma once
// The grid control of grid forms: a table widget that offers the binder's
// GridControl operations. Heading rows and columns are ordinary cells drawn
// as headings; the binder's own editor does all editing.

#include <QTableWidget>

#include "forms/form_window.h"

namespace dlu {

class QtGrid : public QTableWidget, public GridControl {
    Q_OBJECT
  public:
    explicit QtGrid(int controlId, QWidget* parent = nullptr);
    int controlId() const { return id_; }

    int rows() const override { return rowCount(); }
    void setRows(int n) override;
    int cols() const override { return columnCount(); }
    void setCols(int n) override;
    int fixedRows() const override { return fixedRows_; }
    void setFixedRows(int n) override;
    int fixedCols() const override { return fixedCols_; }
    void setFixedCols(int n) override;
    int row() const override { return currentRow(); }
    int col() const override { return currentColumn(); }
    void setCurrent(int row, int col) override;
    int rowSel() const override;
    int colSel() const override;
    int topRow() const override { return rowAt(0); }
    void setTopRow(int row) override;
    std::string cellText(int row, int col) const override;
    void setCellText(int row, int col, const std::string& text) override;
    void setCellAlignment(int row, int col, int code) override;
    void setColumnWidth(int col, int pixels) override { QTableWidget::setColumnWidth(col, pixels); }
    void setRowHeight(int row, int pixels) override { QTableWidget::setRowHeight(row, pixels); }
    Rect cellRect(int row, int col) const override;
    void setRowSelection(bool on) override;
    bool rowSelection() const override { return rowSelection_; }
    // The size the binder fits in 17-pixel rows; rows the font makes taller
    // widen the grid by as much, so the rows meant to be seen stay in view.
    void resize(int width, int height) override;
    int frameWidth() const override { return QFrame::frameWidth(); }
    void fit(int shownRows, bool scrolls, int columnsWidth) override;

  signals:
    // Mouse down on a cell: button 1 left, 2 right; position in grid pixels.
    void cellPressed(int row, int col, int button, QPoint position);
    void keyPressed(QKeyEvent* event, bool* consumed);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTableWidgetItem* cell(int row, int col) const;
    void styleHeadings();
    int id_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    bool rowSelection_ = false;
    QPalette basePalette_;
};

}  // namespace dlu
