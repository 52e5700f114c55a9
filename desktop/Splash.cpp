#include "desktop/Splash.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "desktop/Globals.h"
#include "qtcommon/InterfaceFont.h"

namespace seismoterra {

namespace {

constexpr int kClientWidth = 385;
constexpr int kClientHeight = 445;
constexpr int kMargin = 5;
constexpr int kPictureWidth = 375;
constexpr int kPictureHeight = 340;
constexpr int kTitleGap = 8;

// Narrows a font (its height stays) until the text fits the width; fonts wider than the
// one the window was laid out for would clip the title otherwise. The width of a text scales
// with the stretch, so the stretch is computed from one measurement and then only checked:
// every stretch tried makes Qt build a font of its own, which costs about a millisecond.
QFont NarrowedToFit(QFont font, const QString& text, int width) {
  constexpr int kWidest = 100;
  constexpr int kNarrowest = 60;
  constexpr int kStep = 2;
  auto fits = [&](int stretch) {
    font.setStretch(stretch);
    return QFontMetrics(font).horizontalAdvance(text) <= width;
  };
  if (fits(kWidest)) return font;
  const int advance = QFontMetrics(font).horizontalAdvance(text);
  int stretch = std::clamp(kWidest * width / std::max(advance, 1) / kStep * kStep, kNarrowest,
                           kWidest - kStep);
  // Rounding of glyph advances can leave the estimate a step off either way.
  while (stretch + kStep < kWidest && fits(stretch + kStep)) stretch += kStep;
  while (stretch > kNarrowest && !fits(stretch)) stretch -= kStep;
  font.setStretch(stretch);
  return font;
}

}  // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  InitAppResources();
  setObjectName(QStringLiteral("frmSplash"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setFixedSize(kClientWidth, kClientHeight);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setGeometry(0, 0, kClientWidth, kClientHeight);

  Image1 = new QLabel(panel);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(kMargin, kMargin, kPictureWidth, kPictureHeight);
  Image1->setScaledContents(true);
  Image1->setPixmap(QPixmap(QStringLiteral(":/splash.jpg")));

  QFont titleFont = InterfaceFont(29);
  titleFont.setBold(true);
  Label1 = new QLabel(QString::fromLatin1(kApplicationTitle), panel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(NarrowedToFit(titleFont, Label1->text(), kPictureWidth));
  Label1->setAlignment(Qt::AlignCenter);
  const int titleTop = kMargin + kPictureHeight + kTitleGap;
  const int titleHeight = QFontMetrics(Label1->font()).height();
  Label1->setGeometry(kMargin, titleTop, kPictureWidth, titleHeight);

  const QFont noticeFont = InterfaceFont();
  Label2 =
      new QLabel(QStringLiteral("\u00A9 Tellurivision \u2014 www.tellurivision.example"), panel);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(noticeFont);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setCursor(Qt::PointingHandCursor);
  Label2->setGeometry(kMargin, titleTop + titleHeight + kTitleGap, kPictureWidth,
                      QFontMetrics(noticeFont).height());

  for (QLabel* label : {Image1, Label1, Label2}) label->installEventFilter(this);

  // Closes two seconds after creation; timers run only once the event loop does.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(2000);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &QWidget::close);
  Timer1->start();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  }
}

bool TfrmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      (watched == Image1 || watched == Label1 || watched == Label2)) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace seismoterra
