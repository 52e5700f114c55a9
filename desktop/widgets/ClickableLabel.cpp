#include "desktop/widgets/ClickableLabel.h"

#include <QMouseEvent>

namespace seismoterra {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit clicked();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace seismoterra
