#include "desktop/About.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "desktop/DesktopOpen.h"
#include "desktop/Globals.h"
#include "desktop/Settings.h"
#include "qtcommon/Environment.h"
#include "qtcommon/InterfaceFont.h"
#include "qtcommon/QtUserPrompts.h"

namespace seismoterra {

namespace {

constexpr int kClientWidth = 390;
constexpr int kClientHeight = 307;

QFont DialogFont(int pixelSize, bool bold) {
  QFont font = InterfaceFont(pixelSize);
  font.setBold(bold);
  return font;
}

// Places a label at its natural size with its top left corner at (left, top).
void PlaceLabel(QLabel* label, int left, int top) {
  label->adjustSize();
  label->move(left, top);
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent, const Environment* environment, UserPrompts* prompts)
    : QDialog(parent),
      m_environment(environment != nullptr ? environment : &SystemEnvironment()),
      m_ownPrompts(prompts != nullptr ? nullptr : std::make_unique<QtUserPrompts>(this)),
      m_prompts(prompts != nullptr ? prompts : m_ownPrompts.get()) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About"));
  setFont(DialogFont(11, false));
  setFixedSize(kClientWidth, kClientHeight);

  TitleLabel = new QLabel(QString::fromLatin1(kApplicationTitle), this);
  TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
  TitleLabel->setFont(DialogFont(19, true));
  PlaceLabel(TitleLabel, 24, 24);

  VersionLabel = new QLabel(QStringLiteral("Version ") + GetAppVersion(), this);
  VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
  PlaceLabel(VersionLabel, 24, 53);

  LinkLabel = new QLabel(QStringLiteral("Tellurivision \u2014 www.tellurivision.example"), this);
  LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
  QPalette blue = LinkLabel->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  LinkLabel->setPalette(blue);
  LinkLabel->setCursor(Qt::PointingHandCursor);
  PlaceLabel(LinkLabel, 24, kClientHeight - 71);
  LinkLabel->installEventFilter(this);

  Separator = new QFrame(this);
  Separator->setObjectName(QStringLiteral("Separator"));
  Separator->setFrameShape(QFrame::HLine);
  Separator->setFrameShadow(QFrame::Sunken);
  Separator->setGeometry(8, kClientHeight - 48, kClientWidth - 16, 2);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry((kClientWidth - 75) / 2, kClientHeight - 12 - 25, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LinkLabel && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    OpenOnDesktop(*m_environment, *m_prompts, QUrl(MakerHomePage()));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmAbout::keyPressEvent(QKeyEvent* event) {
  // Esc closes with the OK result, as the OK button does.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

TfrmAbout::~TfrmAbout() = default;

void ShowAboutBox(QWidget* parent, const Environment* environment, UserPrompts* prompts) {
  TfrmAbout dialog(parent, environment, prompts);
  dialog.exec();
}

}  // namespace seismoterra
