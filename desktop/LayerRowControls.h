// The controls of one layer row of the main window. Their object names are the stem and the
// 1-based row number ("LayPanel3", "MatType3", ...).
#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace seismoterra {

struct LayerRowControls {
  QWidget* Panel = nullptr;  // LayPanel
  QLabel* Number = nullptr;
  QComboBox* MatType = nullptr;
  QComboBox* USCS = nullptr;
  QLineEdit* Length = nullptr;
  QComboBox* Consistency = nullptr;
  QComboBox* Flags = nullptr;
  QLineEdit* NField = nullptr;
  QLineEdit* FC = nullptr;
  QLineEdit* Energy = nullptr;
  QToolButton* ColBtn = nullptr;
  QToolButton* UpBtn = nullptr;
  QToolButton* DnBtn = nullptr;
  QToolButton* DelBtn = nullptr;
  // The row buttons show their light icons (for a dark fill).
  bool LightIcons = false;
};

}  // namespace seismoterra
