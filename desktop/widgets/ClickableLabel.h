// A label that reports a click of the left mouse button, for the links and pictures that act
// like buttons.
#pragma once

#include <QLabel>

namespace seismoterra {

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace seismoterra
