#include "desktop/Graphs.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>

#include "charts/GraphFiles.h"
#include "charts/SharedGraphChart.h"
#include "engine/model/LiqData.h"
#include "qtcommon/Environment.h"
#include "qtcommon/FileNameRules.h"
#include "qtcommon/InterfaceFont.h"
#include "qtcommon/QtUserPrompts.h"

namespace seismoterra {

namespace {

constexpr int kCellWidth = 200;
constexpr int kCellHeight = 357;
constexpr int kClientWidth = 603;
constexpr int kClientHeight = 735;
constexpr int kGridHeight = 2 * kCellHeight;
constexpr int kStatusHeight = kClientHeight - kGridHeight;

// Grid cells (column, row) of Image1 .. Image6.
constexpr QPoint kCells[kGridGraphCount] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {0, 1}};

QString FormatFilter(const QString& format) {
  return format == QLatin1String("svg") ? QStringLiteral("SVG drawing (*.svg)")
                                        : QStringLiteral("PNG picture (*.png)");
}

}  // namespace

GraphImage::GraphImage(int number, QWidget* parent) : QLabel(parent), m_number(number) {
  setObjectName(QStringLiteral("Image%1").arg(number));
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContentsMargins(0, 0, 0, 0);
  setMouseTracking(true);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

void GraphImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MouseMoved(this, at.x(), at.y());
  QLabel::mouseMoveEvent(event);
}

void GraphImage::leaveEvent(QEvent* event) {
  emit MouseLeft(this);
  QLabel::leaveEvent(event);
}

TfrmGraphs::TfrmGraphs(QWidget* parent, UserPrompts* prompts, const Environment* environment)
    : QDialog(parent), m_style(GraphStyle::Screen()), m_prompts(prompts) {
  if (m_prompts == nullptr) {
    m_ownPrompts = std::make_unique<QtUserPrompts>(this);
    m_prompts = m_ownPrompts.get();
  }
  setObjectName(QStringLiteral("frmGraphs"));
  setWindowTitle(QStringLiteral("Seismoterraprofilanalyzer Graphs"));
  setFont(InterfaceFont());
  setFixedSize(kClientWidth, kClientHeight);
  SaveFolder = (environment != nullptr ? *environment : SystemEnvironment()).DocumentsRoot();

  GridPanel1 = new QWidget(this);
  GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
  GridPanel1->setGeometry(0, 0, kClientWidth, kGridHeight);
  for (int i = 0; i < kGraphKindCount; ++i) {
    const bool inGrid = i < kGridGraphCount;
    auto* image = new GraphImage(i + 1, inGrid ? GridPanel1 : static_cast<QWidget*>(this));
    if (inGrid) {
      image->setGeometry(kCells[i].x() * kCellWidth, kCells[i].y() * kCellHeight, kCellWidth,
                         kCellHeight);
    } else {
      image->setGeometry(0, 0, kCellWidth, kCellHeight);
      image->hide();
    }
    connect(image, &GraphImage::MouseMoved, this,
            [this](GraphImage* sender, int x, int y) { Image1MouseMove(sender, x, y); });
    connect(image, &GraphImage::MouseLeft, this,
            [this](GraphImage*) { StatusBar1->clearMessage(); });
    connect(image, &QWidget::customContextMenuRequested, this,
            [this, image](const QPoint& at) { ShowGraphMenu(image, at); });
    m_images[i] = image;
  }
  Image1 = m_images[0];
  Image2 = m_images[1];
  Image3 = m_images[2];
  Image4 = m_images[3];
  Image5 = m_images[4];
  Image6 = m_images[5];
  Image7 = m_images[6];

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setGeometry(0, kGridHeight, kClientWidth, kStatusHeight);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  SaveGraphPngItem = PopupMenu1->addAction(QStringLiteral("Save Graph as &PNG..."));
  SaveGraphSvgItem = PopupMenu1->addAction(QStringLiteral("Save Graph as &SVG..."));
  PopupMenu1->addSeparator();
  SaveAllPngItem = PopupMenu1->addAction(QStringLiteral("Save &All Graphs as PNG..."));
  SaveAllSvgItem = PopupMenu1->addAction(QStringLiteral("Save All &Graphs as SVG..."));
  connect(SaveGraphPngItem, &QAction::triggered, this,
          [this] { SaveGraphClick(QStringLiteral("png")); });
  connect(SaveGraphSvgItem, &QAction::triggered, this,
          [this] { SaveGraphClick(QStringLiteral("svg")); });
  connect(SaveAllPngItem, &QAction::triggered, this,
          [this] { SaveAllGraphsClick(QStringLiteral("png")); });
  connect(SaveAllSvgItem, &QAction::triggered, this,
          [this] { SaveAllGraphsClick(QStringLiteral("svg")); });
}

TfrmGraphs::~TfrmGraphs() = default;

GraphImage* TfrmGraphs::ImageOfKind(int kind) const {
  return kind >= 1 && kind <= kGraphKindCount ? m_images[kind - 1] : nullptr;
}

QImage TfrmGraphs::Picture(int kind) const {
  const GraphImage* image = ImageOfKind(kind);
  return image != nullptr ? image->pixmap().toImage() : QImage();
}

const GraphRendering& TfrmGraphs::Rendering(int kind) const {
  static const GraphRendering kNone;
  return kind >= 1 && kind <= kGraphKindCount ? m_renderings[kind - 1] : kNone;
}

void TfrmGraphs::PreparePrintLayout() {
  m_printLayout = true;
  m_style = GraphStyle::Print();
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  StatusBar1->hide();
  GridPanel1->hide();
  for (GraphImage* image : m_images) {
    image->setParent(this);
    image->setGeometry(QRect(QPoint(0, 0), kGraphPictureSize));
  }
}

void TfrmGraphs::DrawGraph(const TLiqData& project, int kind) {
  Project = &project;
  for (TGrPointArr* list :
       {&PointsN60, &PointsCRR, &PointsCSR, &PointsLatTotal, &PointsLatIndividual, &PointsSettTotal,
        &PointsSettIndividual, &PointsFS, &PointsBothCRR, &PointsBothCSR}) {
    list->clear();
  }
  if (kind != gkAll) {
    // One graph alone, twice the size of a cell, above the status bar.
    for (GraphImage* image : m_images) image->hide();
    GridPanel1->hide();
    const QSize enlarged(2 * kCellWidth, 2 * kCellHeight);
    if (GraphImage* image = ImageOfKind(kind)) {
      image->setParent(this);
      image->setGeometry(QRect(QPoint(0, 0), enlarged));
    }
    if (!m_printLayout) {
      m_style = GraphStyle::Enlarged();
      setFixedSize(enlarged.width(), enlarged.height() + kStatusHeight);
      StatusBar1->setGeometry(0, enlarged.height(), enlarged.width(), kStatusHeight);
    }
  }
  for (int k = 1; k <= kGraphKindCount; ++k) {
    const bool ofAll = k <= kGridGraphCount || m_printLayout;
    if ((kind == gkAll && ofAll) || kind == k) {
      DrawOneKind(project, k);
    } else {
      ForgetKind(k);
    }
  }
}

// A graph not drawn for this project keeps nothing of an earlier drawing: no picture, no
// layout and no readout.
void TfrmGraphs::ForgetKind(int kind) {
  ImageOfKind(kind)->clear();
  m_renderings[kind - 1] = GraphRendering();
  m_readouts[kind - 1].clear();
}

void TfrmGraphs::DrawOneKind(const TLiqData& project, int kind) {
  GraphImage* image = ImageOfKind(kind);
  if (!GraphIsShown(project, kind)) {
    image->hide();
    ForgetKind(kind);
    return;
  }
  const GraphData data = BuildGraphData(project, kind);
  GraphChart& chart = ChartFor(image->size());
  chart.SetData(data);
  GraphRendering& rendering = m_renderings[kind - 1];
  rendering = chart.Rendering();
  image->setPixmap(QPixmap::fromImage(chart.Render()));

  // The point lists of the readout, one per series; the runs of a series split by gaps (its
  // continuations) make one.
  static TGrPointArr TfrmGraphs::*const kLists[kGraphKindCount][2] = {
      {&TfrmGraphs::PointsN60, nullptr},
      {&TfrmGraphs::PointsCRR, nullptr},
      {&TfrmGraphs::PointsCSR, nullptr},
      {&TfrmGraphs::PointsLatTotal, &TfrmGraphs::PointsLatIndividual},
      {&TfrmGraphs::PointsSettTotal, &TfrmGraphs::PointsSettIndividual},
      {&TfrmGraphs::PointsFS, nullptr},
      {&TfrmGraphs::PointsBothCRR, &TfrmGraphs::PointsBothCSR}};
  auto& readouts = m_readouts[kind - 1];
  readouts.clear();
  int list = -1;
  TGrPointArr* points = nullptr;
  for (size_t s = 0; s < data.Series.size(); ++s) {
    if (!data.Series[s].Continuation || list < 0) {
      ++list;
      if (list >= 2 || kLists[kind - 1][list] == nullptr) break;
      points = &(this->*kLists[kind - 1][list]);
      readouts.push_back({points, data.Series[s].ReadoutFormat});
    }
    const auto& values = data.Series[s].Points;
    const auto& positions = rendering.Positions[s];
    for (size_t i = 0; i < values.size(); ++i) {
      points->push_back({positions[i].x(), positions[i].y(), values[i].y(), values[i].x()});
    }
  }
  image->show();
}

GraphChart& TfrmGraphs::ChartFor(QSize size) {
  return SharedGraphChart(size, m_style);
}

void TfrmGraphs::PrepareFirstDrawing() {
  // The chart of the window of all graphs, drawn once so that the fonts of its texts are
  // loaded too.
  (void)SharedGraphChart(QSize(kCellWidth, kCellHeight), GraphStyle::Screen()).Render();
}

void TfrmGraphs::Image1MouseMove(QLabel* sender, int x, int y) {
  const auto* image = qobject_cast<GraphImage*>(sender);
  const int number = image != nullptr ? image->Number() : gkFactorOfSafety;
  for (const ReadoutList& readout : m_readouts[number - 1]) {
    for (const GraphPoint& p : *readout.Points) {
      if (x >= p.ImageX - 5 && x <= p.ImageX + 5 && y >= p.ImageY - 5 && y <= p.ImageY + 5) {
        StatusBar1->showMessage(ReadoutText(readout.Format, p.Value, p.Depth));
        return;
      }
    }
  }
  StatusBar1->clearMessage();
}

void TfrmGraphs::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    move(area.left() + (area.width() - outer.width()) / 2,
         area.top() + (area.height() - outer.height()) / 2);
  }
}

void TfrmGraphs::ShowGraphMenu(GraphImage* image, const QPoint& position) {
  MenuKind = image->Number();
  PopupMenu1->popup(image->mapToGlobal(position));
}

void TfrmGraphs::ShowSaveError(const QString& text) {
  m_prompts->ShowError(text);
}

void TfrmGraphs::SaveGraphClick(const QString& format) {
  if (Project == nullptr || ImageOfKind(MenuKind) == nullptr) return;
  QString fileName =
      m_prompts->GetSaveFileName(QStringLiteral("Save Graph"), SaveFolder,
                                 GraphFileName(MenuKind, format), FormatFilter(format), format);
  if (fileName.isEmpty()) return;
  if (const QString refusal = RefusedFileNameText(fileName); !refusal.isEmpty()) {
    ShowSaveError(refusal);
    return;
  }
  if (QFileInfo(fileName).suffix().isEmpty()) fileName += QLatin1Char('.') + format;
  QString error;
  const bool saved = format == QLatin1String("svg")
                         ? SaveGraphSvg(*Project, MenuKind, fileName, &error)
                         : SaveGraphPng(*Project, MenuKind, fileName, &error);
  if (!saved) {
    ShowSaveError(error);
    return;
  }
  SaveFolder = QFileInfo(fileName).absolutePath();
}

void TfrmGraphs::SaveAllGraphsClick(const QString& format) {
  if (Project == nullptr) return;
  const QString folder =
      m_prompts->GetExistingDirectory(QStringLiteral("Save All Graphs"), SaveFolder);
  if (folder.isEmpty()) return;
  QString error;
  if (!SaveAllGraphs(*Project, folder, format, nullptr, &error)) {
    ShowSaveError(error);
    return;
  }
  SaveFolder = folder;
}

void ShowGraphsWindow(QWidget* parent, const TLiqData& project, int kind, UserPrompts* prompts,
                      const Environment* environment) {
  TfrmGraphs window(parent, prompts, environment);
  window.DrawGraph(project, kind);
  window.exec();
}

}  // namespace seismoterra
