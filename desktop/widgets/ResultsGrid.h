// The results table's grid: an item view over a cell store with a frozen left part.
#pragma once

#include <QTableView>
#include <functional>
#include <vector>

#include "qtcommon/TableCells.h"

class QPainter;
class QRect;

namespace seismoterra {

// The grid of the table window: an item view over a cell store whose heading row is the
// horizontal header and whose first FixedCols columns stay in place while the others scroll.
// It paints the cell backgrounds, the selection and the face of the fixed cells, and leaves
// every text to OnDrawCell.
class ResultsGrid : public QTableView {
  Q_OBJECT
 public:
  explicit ResultsGrid(QWidget* parent = nullptr);
  ~ResultsGrid() override;

  static constexpr int FixedCols = kTableFixedColumns;
  // What a heading row is taller than a value row.
  static constexpr int HeadingExtra = 8;

  // Draws the text of cell (col, row) into rect; row 0 is the heading row. The painter carries
  // the grid's font and the pen of the cell's state.
  std::function<void(QPainter& canvas, int col, int row, const QRect& rect)> OnDrawCell;

  // Shows a new store (kept by reference, it must outlive the grid or the next call); every
  // column then has the default width and every row the default height.
  void SetCells(const CellTextColumns* cells);
  int ColCount() const;
  int RowCount() const;  // the heading row included

  int DefaultColWidth() const;
  // Resets every column to the new width.
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const;
  int HeadingHeight() const { return m_headingHeight; }
  void SetHeadingHeight(int height);
  // The rows (1-based, as in the cell store) that the selection touches, in ascending order.
  std::vector<int> SelectedRows() const;

  // Raised by the copy key (Ctrl+C) in the grid.
  std::function<void()> OnCopy;

  // The fixed columns' own view, laid over the left edge of the grid.
  QTableView* FrozenView() const { return m_frozen; }

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void updateGeometries() override;

 private:
  class Model;
  class Header;
  class Delegate;

  void SyncFrozenColumns();
  void UpdateFrozenGeometry();
  int FrozenWidth() const;

  Model* m_model = nullptr;
  QTableView* m_frozen = nullptr;
  int m_headingHeight = 26;
};

}  // namespace seismoterra
