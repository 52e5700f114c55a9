// The graphs window: six result graphs against depth (or one of them, or the combined CSR and
// CRR graph, enlarged), a status bar with the value and depth of the point under the mouse, and
// saving graphs as files.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "charts/GraphRender.h"

class QMenu;
class QAction;
class QStatusBar;

namespace seismoterra {

class Environment;
class TLiqData;
class UserPrompts;

// One plotted point and where its marker sits in the picture.
struct GraphPoint {
  std::int32_t ImageX = 0;
  std::int32_t ImageY = 0;
  double Depth = 0;
  double Value = 0;
};
using TGrPointArr = std::vector<GraphPoint>;

// An image control of the window: shows its picture at the top-left corner, one picture
// pixel per widget pixel, and reports mouse moves over it.
class GraphImage : public QLabel {
  Q_OBJECT
 public:
  GraphImage(int number, QWidget* parent);
  int Number() const { return m_number; }  // 1 .. 7, the number of the graph kind it shows

 signals:
  void MouseMoved(GraphImage* image, int x, int y);
  void MouseLeft(GraphImage* image);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int m_number;
};

class TfrmGraphs : public QDialog {
  Q_OBJECT
 public:
  // The save actions' file dialogs and error messages are asked through prompts, and they
  // start in the environment's documents folder; without them the system's are used.
  explicit TfrmGraphs(QWidget* parent = nullptr, UserPrompts* prompts = nullptr,
                      const Environment* environment = nullptr);
  ~TfrmGraphs() override;

  // Makes and draws once the chart the window of all graphs draws with, so that the first
  // View All Graphs of a run finds it ready; the main window calls it while idle.
  static void PrepareFirstDrawing();

  QWidget* GridPanel1 = nullptr;
  GraphImage* Image1 = nullptr;  // N60
  GraphImage* Image2 = nullptr;  // CRR
  GraphImage* Image3 = nullptr;  // CSR
  GraphImage* Image4 = nullptr;  // lateral displacement
  GraphImage* Image5 = nullptr;  // dynamic settlement
  GraphImage* Image6 = nullptr;  // factor of safety
  GraphImage* Image7 = nullptr;  // CSR and CRR: outside the grid, shown alone
  QStatusBar* StatusBar1 = nullptr;
  QMenu* PopupMenu1 = nullptr;  // the images' context menu
  QAction* SaveGraphPngItem = nullptr;
  QAction* SaveGraphSvgItem = nullptr;
  QAction* SaveAllPngItem = nullptr;
  QAction* SaveAllSvgItem = nullptr;

  // Plotted points for the mouse readout, rebuilt by DrawGraph.
  TGrPointArr PointsN60, PointsCRR, PointsCSR, PointsLatTotal, PointsLatIndividual, PointsSettTotal,
      PointsSettIndividual, PointsFS;
  // Of the combined graph (kind 7).
  TGrPointArr PointsBothCRR, PointsBothCSR;

  // The project last drawn; only read.
  const TLiqData* Project = nullptr;
  // The graph whose image opened the context menu.
  int MenuKind = 0;
  // Where the save dialogs start; the folder of the last save afterwards.
  QString SaveFolder;

  // Draws the six graphs of the grid (kind 0) or enlarges one (kinds 1 .. 7) and prepares the
  // readout. Kind 4 is drawn only for projects with sloping ground; otherwise its image stays
  // hidden. In the print layout kind 0 also draws kind 7, for the report.
  void DrawGraph(const TLiqData& project, int kind);
  // Switches a fresh window to the large white pictures of the printed report: every image
  // 600 x 900, fonts enlarged, status bar hidden. Call before DrawGraph.
  void PreparePrintLayout();
  // The status-bar readout for a mouse position in one of the images.
  void Image1MouseMove(QLabel* sender, int x, int y);

  GraphImage* ImageOfKind(int kind) const;
  // The picture drawn for a kind (empty when not drawn).
  QImage Picture(int kind) const;
  // Where the drawing of a kind put its points, titles and labels.
  const GraphRendering& Rendering(int kind) const;
  const GraphStyle& Style() const { return m_style; }

  // The context menu's actions, for the graph MenuKind.
  void SaveGraphClick(const QString& format);
  void SaveAllGraphsClick(const QString& format);

 protected:
  // Centres the window on its screen.
  void showEvent(QShowEvent* event) override;

 private:
  struct ReadoutList {
    const TGrPointArr* Points;
    QString Format;
  };
  void DrawOneKind(const TLiqData& project, int kind);
  void ForgetKind(int kind);
  // The chart that draws pictures of this size in the window's style, kept for the next.
  GraphChart& ChartFor(QSize size);
  void ShowGraphMenu(GraphImage* image, const QPoint& position);
  void ShowSaveError(const QString& text);

  std::array<GraphImage*, kGraphKindCount> m_images{};
  std::array<GraphRendering, kGraphKindCount> m_renderings{};
  std::array<std::vector<ReadoutList>, kGraphKindCount> m_readouts{};
  GraphStyle m_style;
  std::unique_ptr<UserPrompts> m_ownPrompts;
  UserPrompts* m_prompts;
  bool m_printLayout = false;
};

// Creates the window, draws kind (0: all six graphs, 1 .. 7: one enlarged), shows it modally,
// centred, and destroys it when it closes. The project is only read.
void ShowGraphsWindow(QWidget* parent, const TLiqData& project, int kind,
                      UserPrompts* prompts = nullptr, const Environment* environment = nullptr);

}  // namespace seismoterra
