#include "desktop/widgets/ResultsGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>

#include "qtcommon/SymbolText.h"

namespace seismoterra {

namespace {

constexpr int kWindowColWidth = 100;
constexpr int kGridRowHeight = 18;

}  // namespace

// Row r of the view is row r + 1 of the store; the store's row 0 is the header.
class ResultsGrid::Model : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetCells(const CellTextColumns* cells) {
    beginResetModel();
    m_cells = cells;
    endResetModel();
  }

  QString Text(int col, int row) const {
    if (m_cells == nullptr || col < 0 || col >= static_cast<int>(m_cells->size())) return {};
    const auto& column = (*m_cells)[static_cast<std::size_t>(col)];
    if (row < 0 || row >= static_cast<int>(column.size())) return {};
    return column[static_cast<std::size_t>(row)];
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid() || m_cells == nullptr || m_cells->empty()) return 0;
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
    setMinimumSectionSize(1);
  }

  QSize sizeHint() const override {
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
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    painter->save();
    if (index.column() < FixedCols) {
      QStyleOptionHeader face;
      face.rect = option.rect;
      face.palette = option.palette;
      face.state = QStyle::State_Enabled | QStyle::State_Raised;
      face.orientation = Qt::Horizontal;
      style->drawControl(QStyle::CE_HeaderSection, &face, painter, widget);
      painter->setPen(option.palette.color(group, QPalette::ButtonText));
    } else {
      QStyleOptionViewItem item(option);
      initStyleOption(&item, index);
      item.text.clear();
      item.features &= ~QStyleOptionViewItem::HasDisplay;
      style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
      const bool selected = option.state & QStyle::State_Selected;
      painter->setPen(
          option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    }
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
  m_headingHeight = kGridRowHeight + HeadingExtra;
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
  QItemSelectionModel* ownSelection = m_frozen->selectionModel();
  m_frozen->setSelectionModel(selectionModel());
  delete ownSelection;
  ConfigureGridView(m_frozen);
  m_frozen->setFocusPolicy(Qt::NoFocus);
  m_frozen->setFrameShape(QFrame::NoFrame);
  m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_frozen->setContextMenuPolicy(Qt::NoContextMenu);  // this view's menu serves both
  viewport()->stackUnder(m_frozen);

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
  for (int c = 0; c < ColCount(); ++c) setColumnWidth(c, DefaultColWidth());
}

int ResultsGrid::ColCount() const {
  return m_model->columnCount();
}

int ResultsGrid::RowCount() const {
  return ColCount() > 0 ? m_model->rowCount() + 1 : 0;
}

int ResultsGrid::DefaultColWidth() const {
  return horizontalHeader()->defaultSectionSize();
}

void ResultsGrid::SetDefaultColWidth(int width) {
  horizontalHeader()->setDefaultSectionSize(width);
  m_frozen->horizontalHeader()->setDefaultSectionSize(width);
  for (int c = 0; c < ColCount(); ++c) setColumnWidth(c, width);
}

int ResultsGrid::DefaultRowHeight() const {
  return verticalHeader()->defaultSectionSize();
}

void ResultsGrid::SetHeadingHeight(int height) {
  m_headingHeight = height;
  horizontalHeader()->updateGeometry();
  m_frozen->horizontalHeader()->updateGeometry();
  doItemsLayout();
  m_frozen->doItemsLayout();
}

std::vector<int> ResultsGrid::SelectedRows() const {
  std::set<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.insert(row + 1);
  }
  return {rows.begin(), rows.end()};
}

void ResultsGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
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
  if (covered > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

void ResultsGrid::keyPressEvent(QKeyEvent* event) {
  // The item view's own copy takes the current cell only; the window copies whole rows.
  if (event->matches(QKeySequence::Copy)) {
    if (OnCopy) OnCopy();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void ResultsGrid::updateGeometries() {
  QTableView::updateGeometries();
  UpdateFrozenGeometry();
}

void ResultsGrid::SyncFrozenColumns() {
  for (int c = 0; c < ColCount(); ++c) {
    m_frozen->setColumnHidden(c, c >= FixedCols);
    if (c < FixedCols) m_frozen->setColumnWidth(c, columnWidth(c));
  }
  UpdateFrozenGeometry();
}

int ResultsGrid::FrozenWidth() const {
  int width = 0;
  for (int c = 0; c < std::min(FixedCols, ColCount()); ++c) width += columnWidth(c);
  return width;
}

void ResultsGrid::UpdateFrozenGeometry() {
  if (m_frozen == nullptr) return;
  const QRect cells = viewport()->geometry();
  const int top =
      horizontalHeader()->isVisible() ? horizontalHeader()->geometry().top() : cells.top();
  m_frozen->setGeometry(cells.left(), top, std::min(FrozenWidth(), cells.width()),
                        cells.bottom() + 1 - top);
}

}  // namespace seismoterra
