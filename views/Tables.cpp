/*
 * Shows one set of result columns in a dialog, with copy and CSV export. TfrmTable keeps the
 * strings in CellTexts and gives the grid a pointer to them, so they must be in place before
 * SetCells and outlast the grid's use of them. The grid's model, header and delegate read that
 * store, and painting returns to the window through OnDrawCell, with row 0 as the heading. A
 * second view over the same model and selection keeps the fixed columns in sight. Copy and export
 * work from CellTexts, not from the project.
 */
#include "Tables.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "Environment.h"
#include "InterfaceFont.h"
#include "LiqData.h"
#include "QtUserPrompts.h"
#include "ResultTable.h"
#include "SymbolText.h"

namespace seismoterra {

// ---------------------------------------------------------------------------------------------
// Cell texts

namespace {

// The window's default column width of each column set; 0: the window's own.
constexpr int kSetColWidths[kTableSetCount] = {0, 0, 120, 140};

constexpr int kWindowColWidth = 100;
constexpr int kGridRowHeight = 18;
// Added to the row height for the heading row: 18 + 8 = 26 pixels, which leaves room for
// subscripts.
constexpr int kHeadingExtra = 8;
// These two widths apply to the fixed columns, which together take 64 + 80 = 144 pixels unless a
// heading needs more.
constexpr int kSampleColWidth = 64;
constexpr int kDepthColWidth = 80;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool WriteUtf8Atomically(const QString& text, const QString& fileName, QString* error) {
  QSaveFile file(fileName);
  const QByteArray bytes = text.toUtf8();
  // Open and write must both succeed in full before commit is tried; a write that returns fewer
  // bytes, or -1, counts as a failure.
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  if (written && file.commit()) return true;
  if (error != nullptr) *error = file.errorString();
  return false;  // an uncommitted QSaveFile leaves the target untouched
}

// Rounds 1.3 * h to the nearest integer, halves to the even neighbour, in exact integers.
int RoundHalfEvenOf13Tenths(int h) {
  // Working in tenths avoids floating point. For h = 15 the tenths are 195: whole is 19, rest is
  // 5, and the odd 19 goes up to 20. For h = 5 they are 65, and the even 6 stays.
  const int tenths = 13 * h;
  int whole = tenths / 10;
  const int rest = tenths % 10;
  if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
  return whole;
}

}  // namespace

QString TableSetTitle(int set) {
  return QString::fromLatin1(ResultTableTitle(set));
}

CellTextColumns TableCellTexts(const TLiqData& project, int set) {
  // The locale's decimal separator is passed in as UTF-8, since the text builder works on
  // std::string and not on Qt types.
  const TextColumns texts = ResultTableTexts(project, set, QLocale().decimalPoint().toStdString());
  CellTextColumns cells;
  cells.reserve(texts.size());
  for (const auto& column : texts) {
    auto& cellColumn = cells.emplace_back();
    cellColumn.reserve(column.size());
    for (const std::string& text : column) cellColumn.push_back(FromUtf8(text));
  }
  return cells;
}

QString CellTextsCsv(const CellTextColumns& cells) {
  // The CSV writer takes std::string columns, so the cells are converted to UTF-8 and the finished
  // text is converted back.
  TextColumns texts;
  texts.reserve(cells.size());
  for (const auto& column : cells) {
    auto& textColumn = texts.emplace_back();
    textColumn.reserve(column.size());
    for (const QString& cell : column) textColumn.push_back(cell.toStdString());
  }
  return FromUtf8(TextColumnsCsv(texts));
}

QString TableCsv(const TLiqData& project, int set) {
  return CellTextsCsv(TableCellTexts(project, set));
}

bool SaveTableCsv(const TLiqData& project, int set, const QString& fileName, QString* error) {
  // An invalid set ends here with a message, before any text is built or a file is touched.
  if (set < 0 || set >= kTableSetCount) {
    if (error != nullptr) *error = QStringLiteral("There is no table set %1.").arg(set);
    return false;
  }
  return WriteUtf8Atomically(TableCsv(project, set), fileName, error);
}

// ---------------------------------------------------------------------------------------------
// The grid

// Row r of the view is row r + 1 of the store; the store's row 0 is the header.
class ResultsGrid::Model : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetCells(const CellTextColumns* cells) {
    // The reset makes both views read the row and column counts again and drops the selection. Its
    // modelReset signal also runs SyncFrozenColumns. The strings are not copied, so the caller
    // must keep them alive or pass null.
    beginResetModel();
    m_cells = cells;
    endResetModel();
  }

  QString Text(int col, int row) const {
    // Row here is a store row, with 0 for the heading. No store, or an index outside it, gives an
    // empty text, so painting and data need no checks of their own.
    if (m_cells == nullptr || col < 0 || col >= static_cast<int>(m_cells->size())) return {};
    const auto& column = (*m_cells)[static_cast<std::size_t>(col)];
    if (row < 0 || row >= static_cast<int>(column.size())) return {};
    return column[static_cast<std::size_t>(row)];
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    // The table is flat: a valid parent is a cell, and cells have no children.
    if (parent.isValid() || m_cells == nullptr || m_cells->empty()) return 0;
    // The first column stands for all of them; its heading is not a view row, hence the 1 taken
    // off. An empty column gives 0, not -1.
    return std::max(0, static_cast<int>(m_cells->front().size()) - 1);
  }

  int columnCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid() || m_cells == nullptr) return 0;
    return static_cast<int>(m_cells->size());
  }

  // The painting goes through OnDrawCell; these roles serve accessibility and Qt's defaults.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return Text(index.column(), index.row() + 1);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    // The raw heading holds symbol markup, which would be read out as stray "!" and "_"
    // characters.
    return PlainSymbolText(Text(section, 0));
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

 private:
  const CellTextColumns* m_cells = nullptr;
};

// The heading row: a header face per column, then the heading through OnDrawCell.
class ResultsGrid::Header : public QHeaderView {
 public:
  Header(ResultsGrid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_grid(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionsMovable(false);
    // Lifts the style's own minimum, so the widths set by the grid are taken as given.
    setMinimumSectionSize(1);
  }

  QSize sizeHint() const override {
    // Both heading rows take their height from the grid, so the main view and the fixed columns
    // stay level.
    return {QHeaderView::sizeHint().width(), m_grid->HeadingHeight()};
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) return;
    QStyleOptionHeader face;
    initStyleOption(&face);
    face.rect = rect;
    face.section = logicalIndex;
    face.text.clear();
    face.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_HeaderSection, &face, painter, this);
    if (m_grid->OnDrawCell) {
      painter->setFont(m_grid->font());
      painter->setPen(palette().color(QPalette::ButtonText));
      m_grid->OnDrawCell(*painter, logicalIndex, 0, rect);
    }
  }

 private:
  ResultsGrid* m_grid;
};

// Value cells: the style's item background and selection; fixed cells: a header face, never
// highlighted. Then the text through OnDrawCell.
class ResultsGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(ResultsGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The palette group follows the widget's state, so text in a disabled or inactive window gets
    // the matching colour.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    // The painter is shared by all cells, and OnDrawCell changes its brush and background mode;
    // save and restore keep that from leaking into the next cell.
    painter->save();
    if (index.column() < FixedCols) {
      QStyleOptionHeader face;
      // The face is built from scratch without the selected state, which is why a fixed cell looks
      // the same in a selected row.
      face.rect = option.rect;
      face.palette = option.palette;
      face.state = QStyle::State_Enabled | QStyle::State_Raised;
      face.orientation = Qt::Horizontal;
      style->drawControl(QStyle::CE_HeaderSection, &face, painter, widget);
      painter->setPen(option.palette.color(group, QPalette::ButtonText));
    } else {
      QStyleOptionViewItem item(option);
      initStyleOption(&item, index);
      // Must follow initStyleOption, which fills the text from the display role. Left in, the
      // style would draw the text and OnDrawCell would draw it a second time.
      item.text.clear();
      item.features &= ~QStyleOptionViewItem::HasDisplay;
      style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
      const bool selected = option.state & QStyle::State_Selected;
      painter->setPen(
          option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    }
    // The view row becomes store row + 1, because store row 0 is the heading.
    if (m_grid->OnDrawCell) {
      painter->setFont(m_grid->font());
      m_grid->OnDrawCell(*painter, index.column(), index.row() + 1, option.rect);
    }
    painter->restore();
  }

 private:
  ResultsGrid* m_grid;
};

namespace {

void ConfigureGridView(QTableView* view) {
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setShowGrid(true);
  view->setWordWrap(false);
  view->setCornerButtonEnabled(false);
  view->setTabKeyNavigation(false);
  QHeaderView* rows = view->verticalHeader();
  // The hidden header still sets the row height, so it is configured although it is not seen.
  rows->hide();
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(kGridRowHeight);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  // The columns size themselves (headings widen them); the user does not drag them.
  view->horizontalHeader()->setDefaultSectionSize(kWindowColWidth);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

}  // namespace

ResultsGrid::ResultsGrid(QWidget* parent) : QTableView(parent) {
  // Set before the headers are created, as their sizeHint reads it.
  m_headingHeight = kGridRowHeight + kHeadingExtra;
  // One model serves both views; being a child of the grid, it is deleted with it.
  m_model = new Model(this);
  setHorizontalHeader(new Header(this, this));
  setItemDelegate(new Delegate(this));
  setModel(m_model);
  ConfigureGridView(this);
  // Pixel steps, so that the scrolled columns slide under the fixed ones.
  setHorizontalScrollMode(ScrollPerPixel);

  // The fixed columns are a second view over the same model and selection, laid over the
  // left edge; it never takes the focus, so keys always reach this view.
  m_frozen = new QTableView(this);
  m_frozen->setHorizontalHeader(new Header(this, m_frozen));
  m_frozen->setItemDelegate(new Delegate(this));
  m_frozen->setModel(m_model);
  // setModel has just given the second view a selection model of its own. Once the shared one
  // takes its place nothing uses it, and Qt does not delete it, so it is deleted here.
  QItemSelectionModel* ownSelection = m_frozen->selectionModel();
  m_frozen->setSelectionModel(selectionModel());
  delete ownSelection;
  ConfigureGridView(m_frozen);
  m_frozen->setFocusPolicy(Qt::NoFocus);
  m_frozen->setFrameShape(QFrame::NoFrame);
  m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_frozen->setContextMenuPolicy(Qt::NoContextMenu);  // this view's menu serves both
  // Puts the scrolling cells below the second view, which would otherwise be covered by them.
  viewport()->stackUnder(m_frozen);

  // Widths are passed both ways, as a heading may be widened from either view. This does not loop:
  // setting a width that is already in place emits no signal.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int logical, int, int newSize) {
            if (logical >= FixedCols) return;
            m_frozen->setColumnWidth(logical, newSize);
            UpdateFrozenGeometry();
          });
  connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int logical, int, int newSize) {
            if (logical < FixedCols) setColumnWidth(logical, newSize);
          });
  // The rows are tied the same way, and a scroll bar set to its current value stays silent too.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
          &QScrollBar::setValue);
  connect(m_model, &QAbstractItemModel::modelReset, this, &ResultsGrid::SyncFrozenColumns);
  SyncFrozenColumns();
}

ResultsGrid::~ResultsGrid() = default;

void ResultsGrid::SetCells(const CellTextColumns* cells) {
  m_model->SetCells(cells);
  // Each column starts at the default width, so widths meant for single columns must be set after
  // this call. With null cells there are no columns and nothing is set.
  for (int c = 0; c < ColCount(); ++c) setColumnWidth(c, DefaultColWidth());
}

int ResultsGrid::ColCount() const {
  return m_model->columnCount();
}

int ResultsGrid::RowCount() const {
  // Counts store rows, heading included, so it is one more than the model's count; without columns
  // it is 0.
  return ColCount() > 0 ? m_model->rowCount() + 1 : 0;
}

int ResultsGrid::DefaultColWidth() const {
  return horizontalHeader()->defaultSectionSize();
}

void ResultsGrid::SetDefaultColWidth(int width) {
  horizontalHeader()->setDefaultSectionSize(width);
  m_frozen->horizontalHeader()->setDefaultSectionSize(width);
  // Columns widened earlier by their headings keep their own width when only the default changes,
  // so each one is set.
  for (int c = 0; c < ColCount(); ++c) setColumnWidth(c, width);
}

int ResultsGrid::DefaultRowHeight() const {
  return verticalHeader()->defaultSectionSize();
}

void ResultsGrid::SetHeadingHeight(int height) {
  m_headingHeight = height;
  // The headers' size hint has changed without Qt knowing. It is invalidated first, and then both
  // views are laid out again with the new height.
  horizontalHeader()->updateGeometry();
  m_frozen->horizontalHeader()->updateGeometry();
  doItemsLayout();
  m_frozen->doItemsLayout();
}

std::vector<int> ResultsGrid::SelectedRows() const {
  // The set merges overlapping ranges and sorts the rows. View rows 2 to 4 come out as store rows
  // 3, 4 and 5, ready to index CellTexts.
  std::set<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.insert(row + 1);
  }
  return {rows.begin(), rows.end()};
}

void ResultsGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // Remembered first, because the base class may scroll sideways to reach a fixed cell.
  const int keptScroll = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  if (!index.isValid()) return;
  if (index.column() < FixedCols) {
    // A fixed cell is always in view across; only the rows scroll for it.
    horizontalScrollBar()->setValue(keptScroll);
    return;
  }
  // Not under the fixed columns either.
  const int covered = FrozenWidth() - visualRect(index).left();
  // The base class takes a cell under the fixed columns for visible. With 144 pixels fixed and the
  // cell's left edge at 100, 44 pixels are covered, and scrolling back by 44 brings the cell out.
  if (covered > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

void ResultsGrid::keyPressEvent(QKeyEvent* event) {
  // The item view's own copy takes the current cell only; the window copies whole rows.
  if (event->matches(QKeySequence::Copy)) {
    // The event is accepted even without a handler, so the base class never puts a single cell on
    // the clipboard.
    if (OnCopy) OnCopy();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void ResultsGrid::updateGeometries() {
  QTableView::updateGeometries();
  // Qt calls this after a resize or a new layout; the overlay is in no layout and has to be moved
  // by hand.
  UpdateFrozenGeometry();
}

void ResultsGrid::SyncFrozenColumns() {
  for (int c = 0; c < ColCount(); ++c) {
    // The second view has every column of the model, so the ones that scroll are hidden in it.
    // This is repeated after each reset, since the number of columns may differ.
    m_frozen->setColumnHidden(c, c >= FixedCols);
    if (c < FixedCols) m_frozen->setColumnWidth(c, columnWidth(c));
  }
  UpdateFrozenGeometry();
}

int ResultsGrid::FrozenWidth() const {
  int width = 0;
  // The min covers an empty grid, which has fewer columns than FixedCols.
  for (int c = 0; c < std::min(FixedCols, ColCount()); ++c) width += columnWidth(c);
  return width;
}

void ResultsGrid::UpdateFrozenGeometry() {
  // The base view can lay itself out while the constructor is still running, before the second
  // view exists.
  if (m_frozen == nullptr) return;
  const QRect cells = viewport()->geometry();
  const int top =
      horizontalHeader()->isVisible() ? horizontalHeader()->geometry().top() : cells.top();
  // Starts at the heading row, so the overlay has its own headings, and is never wider than the
  // visible cells. QRect::bottom is the last pixel inside, hence the + 1: top 0 and bottom 299
  // give a height of 300.
  m_frozen->setGeometry(cells.left(), top, std::min(FrozenWidth(), cells.width()),
                        cells.bottom() + 1 - top);
}

// ---------------------------------------------------------------------------------------------
// The window

TfrmTable::TfrmTable(QWidget* parent, UserPrompts* prompts, const Environment* environment)
    : QDialog(parent),
      m_prompts(prompts),
      m_environment(environment != nullptr ? environment : &SystemEnvironment()) {
  // Prompts passed in stay the caller's; only the fallback made here belongs to the window.
  if (m_prompts == nullptr) {
    m_ownPrompts = std::make_unique<QtUserPrompts>(this);
    m_prompts = m_ownPrompts.get();
  }
  setObjectName(QStringLiteral("frmTable"));
  setWindowTitle(QStringLiteral("Table of Test Results"));
  setFont(InterfaceFont());
  resize(784, 427);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(0);
  DrawGrid1 = new ResultsGrid(this);
  DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
  layout->addWidget(DrawGrid1);
  // The grid keeps the address of the member, which stays the same when LoadTable replaces its
  // contents.
  DrawGrid1->SetCells(&CellTexts);
  DrawGrid1->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect) {
    DrawGrid1DrawCell(canvas, col, row, rect);
  };
  // The grid's copy key and the menu action end in the same method, so both give the same text.
  DrawGrid1->OnCopy = [this] { CopySelectedRows(); };

  actCopy = new QAction(QStringLiteral("Copy"), this);
  actCopy->setObjectName(QStringLiteral("actCopy"));
  actCopy->setShortcut(QKeySequence::Copy);
  actCopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  actCopy->setEnabled(false);
  connect(actCopy, &QAction::triggered, this, &TfrmTable::CopySelectedRows);
  actExportCsv = new QAction(QStringLiteral("Export CSV..."), this);
  actExportCsv->setObjectName(QStringLiteral("actExportCsv"));
  connect(actExportCsv, &QAction::triggered, this, &TfrmTable::ExportCsv);
  DrawGrid1->addAction(actCopy);
  DrawGrid1->addAction(actExportCsv);
  DrawGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(DrawGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { actCopy->setEnabled(!DrawGrid1->SelectedRows().empty()); });
}

TfrmTable::~TfrmTable() {
  // The grid outlives CellTexts (the base class destroys it); it must not read them any more
  // while the window closes.
  DrawGrid1->SetCells(nullptr);
}

void TfrmTable::LoadTable(const TLiqData& project, int set) {
  // Everything is computed before the window changes: an invalid set leaves it as it was.
  CellTextColumns cells = TableCellTexts(project, set);
  // Nothing is stored until the texts exist; ExportCsv later takes its suggested file name from
  // this number.
  m_set = set;
  CellTexts = std::move(cells);
  const int width = kSetColWidths[set];
  // Comes before SetCells, which gives every column the default width.
  if (width > 0) DrawGrid1->SetDefaultColWidth(width);
  DrawGrid1->SetCells(&CellTexts);
  DrawGrid1->SetHeadingHeight(DrawGrid1->DefaultRowHeight() + kHeadingExtra);
  // The fixed columns get their widths last, as SetCells has just reset them.
  DrawGrid1->setColumnWidth(0, kSampleColWidth);
  DrawGrid1->setColumnWidth(1, kDepthColWidth);
  // A model reset clears the selection without a selectionChanged signal, so the action is
  // disabled by hand.
  actCopy->setEnabled(false);
}

void TfrmTable::DrawGrid1DrawCell(QPainter& canvas, int col, int row, const QRect& rect) {
  if (col < 0 || col >= static_cast<int>(CellTexts.size())) return;
  const auto& column = CellTexts[static_cast<std::size_t>(col)];
  if (row < 0 || row >= static_cast<int>(column.size())) return;
  const QString& text = column[static_cast<std::size_t>(row)];
  // Glyphs only, over the background the grid has painted.
  canvas.setBrush(Qt::NoBrush);
  canvas.setBackgroundMode(Qt::TransparentMode);

  if (row > 0) {
    // Text is centred by its top-left corner, then moved down by the ascent, since drawText takes
    // the baseline. Text 40 pixels wide in a cell of 100 starts 30 pixels in.
    const QFontMetrics metrics = canvas.fontMetrics();
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const int x = rect.left() + (rect.width() - w) / 2;
    const int y = rect.top() + (rect.height() - h) / 2;
    canvas.drawText(QPoint(x, y + metrics.ascent()), text);
    return;
  }

  // This pass only measures. At a font height of 15, a heading with a subscript is 15 + 15 / 3 =
  // 20 high, and 1.3 times that is 26. In a 26-pixel heading row it then starts at the top edge,
  // where plain centring would start 3 pixels lower.
  const SymbolTextSize size = DrawSymbolText(canvas, 0, 0, text, true);
  // Widened once and for good: a later paint finds the column wide enough.
  if (DrawGrid1->columnWidth(col) < size.Width + 4) DrawGrid1->setColumnWidth(col, size.Width + 4);
  // Slightly above the true centre: the subscripts hang below the line.
  const int y = rect.top() + (rect.height() - RoundHalfEvenOf13Tenths(size.Height)) / 2;
  // Uses the column's current width, not the rectangle's, because the column may have been widened
  // just above while rect still has the old size.
  const int x = rect.left() + (DrawGrid1->columnWidth(col) - size.Width) / 2;
  DrawSymbolText(canvas, x, y, text, false);
}

QString TfrmTable::SelectedRowsText() const {
  const std::vector<int> rows = DrawGrid1->SelectedRows();
  if (rows.empty()) return {};
  QStringList lines;
  QStringList fields;
  // The headings lead the copied text with their markup removed. front() needs a non-empty column,
  // which the heading row provides.
  for (const auto& column : CellTexts) fields << PlainSymbolText(column.front());
  lines << fields.join(QLatin1Char('\t'));
  for (const int row : rows) {
    fields.clear();
    for (const auto& column : CellTexts) {
      // A column that is too short gives an empty field, so the later fields stay under their
      // headings.
      fields << (row < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(row)]
                                                       : QString());
    }
    lines << fields.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TfrmTable::CopySelectedRows() {
  const QString text = SelectedRowsText();
  // Without a selection the clipboard keeps what it had.
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void TfrmTable::ExportCsv() {
  QString fileName = m_prompts->GetSaveFileName(
      QStringLiteral("Export CSV"), m_environment->DocumentsRoot(),
      TableSetTitle(m_set) + QLatin1String(".csv"),
      QStringLiteral("CSV files (*.csv);;All files (*)"), QStringLiteral("csv"));
  // An empty name means that no file was chosen, so nothing is written and no message appears.
  if (fileName.isEmpty()) return;
  // A name without a suffix gets one: "sett" becomes "sett.csv", while "sett.txt" is kept.
  if (QFileInfo(fileName).suffix().isEmpty()) fileName += QLatin1String(".csv");
  QString error;
  if (!WriteUtf8Atomically(CellTextsCsv(CellTexts), fileName, &error)) {
    m_prompts->ShowError(QStringLiteral("The table could not be written to %1.\n%2")
                             .arg(QDir::toNativeSeparators(fileName), error));
  }
}

void ShowTableWindow(QWidget* parent, const TLiqData& project, int set, UserPrompts* prompts,
                     const Environment* environment) {
  TfrmTable window(parent, prompts, environment);
  // The texts are copied out of the project here, so the open window no longer reads it.
  window.LoadTable(project, set);
  // A dialog with a parent opens centred on the parent's window.
  window.exec();
}

}  // namespace seismoterra
