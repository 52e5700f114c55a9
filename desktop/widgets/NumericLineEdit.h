// A numeric input field: only digits and one decimal separator of the locale can be typed or
// pasted ("." standing for the separator); every other character is discarded.
#pragma once

#include <QLineEdit>

namespace seismoterra {

class NumericLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit NumericLineEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace seismoterra
