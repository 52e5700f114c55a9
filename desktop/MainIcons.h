// The small images of the main window's toolbar, menus and layer-row buttons, drawn in code
// so that they scale cleanly and need no image files.
#pragma once

#include <QIcon>

namespace seismoterra {

enum class MainIconKind {
  New,
  Open,
  Save,
  Print,
  Website,
  Equations,
  AddLayer,
  LayerColor,
  LayerUp,
  LayerDown,
  LayerDelete
};

QIcon MainIcon(MainIconKind kind);
// A row button's icon on a row of the given fill: light icons on dark fills.
QIcon RowButtonIcon(MainIconKind kind, bool darkFill);

}  // namespace seismoterra
