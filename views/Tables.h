// The results table window: four column sets of per-layer results, their cell texts, and the
// clipboard and CSV export of them.
#pragma once

#include <QDialog>
#include <QString>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

#include "ResultTable.h"

class QAction;
class QPainter;
class QRect;

namespace seismoterra {

class Environment;
class TLiqData;
class UserPrompts;

// Cell texts addressed as [column][row]; row 0 holds the column heading in symbol markup, row r
// the texts of the r-th layer.
using CellTextColumns = std::vector<std::vector<QString>>;

// The title of a column set as the "View Table" menu shows it, without the accelerator:
// "Liquefaction Analysis Set 1" .. "Lateral Displacement Calculations".
QString TableSetTitle(int set);

// The texts of a column set for the project's result rows, with the SI unit words in the
// headings of an SI project. Raises std::out_of_range for a set outside 0 .. 3.
CellTextColumns TableCellTexts(const TLiqData& project, int set);

// The column set as CSV (RFC 4180: comma-separated, CRLF line ends, a cell holding a comma, a
// quote or a line break quoted): the headings in plain text ("(N1)60-CS", "Kσ Sand"), then one
// line per layer with exactly the texts the table shows. Raises std::out_of_range for a set
// outside 0 .. 3.
QString TableCsv(const TLiqData& project, int set);
// CSV of any cell store, the heading row turned into plain text.
QString CellTextsCsv(const CellTextColumns& cells);
// Writes TableCsv as UTF-8, atomically: an existing file is replaced only when the whole text
// was written. On failure returns false and, when error is given, the reason.
bool SaveTableCsv(const TLiqData& project, int set, const QString& fileName, QString* error);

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

class TfrmTable : public QDialog {
  Q_OBJECT
 public:
  // The export's file dialog and error message are asked through prompts, and the dialog starts
  // in the environment's documents folder; without them the system's are used.
  explicit TfrmTable(QWidget* parent = nullptr, UserPrompts* prompts = nullptr,
                     const Environment* environment = nullptr);
  ~TfrmTable() override;

  ResultsGrid* DrawGrid1 = nullptr;
  QAction* actCopy = nullptr;       // "Copy" (context menu, Ctrl+C)
  QAction* actExportCsv = nullptr;  // "Export CSV..." (context menu)
  CellTextColumns CellTexts;

  // Fills CellTexts with column set 0 .. 3 of the project's result rows and sizes the grid.
  void LoadTable(const TLiqData& project, int set);
  int ColumnSet() const { return m_set; }

  // Draws the text of one cell: values centred as plain text, headings in symbol markup; a
  // heading wider than its column widens the column (never narrows it).
  void DrawGrid1DrawCell(QPainter& canvas, int col, int row, const QRect& rect);

  // The selected rows as tab-separated lines, the plain headings first; empty without a
  // selection.
  QString SelectedRowsText() const;
  void CopySelectedRows();
  // Asks for a file name and writes the whole column set there as CSV; a failure is reported.
  void ExportCsv();

 private:
  std::unique_ptr<UserPrompts> m_ownPrompts;
  UserPrompts* m_prompts;
  const Environment* m_environment;
  int m_set = 0;
};

// Shows column set 0 .. 3 of the project in a modal table window, centred on parent, and
// destroys the window when it closes. The project is only read.
void ShowTableWindow(QWidget* parent, const TLiqData& project, int set,
                     UserPrompts* prompts = nullptr, const Environment* environment = nullptr);

}  // namespace seismoterra
