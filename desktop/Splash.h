// The splash window shown while the main window is built.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace seismoterra {

// Borderless, 385 x 445, centred, on top; closes (and frees itself) after 2000 ms or on a
// click on its picture, title or notice.
class TfrmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmSplash(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace seismoterra
