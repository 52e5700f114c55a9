#include "Startup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QScreen>
#include <QStringList>
#include <QStyleFactory>

#include "Globals.h"
#include "InterfaceFont.h"
#include "LiqMain.h"
#include "Splash.h"

namespace seismoterra {

namespace {

const char* const kOrganization = "Tellurivision";

}  // namespace

int RunSeismoterra(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QLatin1String(kApplicationTitle));
  QApplication::setOrganizationName(QLatin1String(kOrganization));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setFont(InterfaceFont());
  InitAppResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));

  // The splash stands while the main window is built; it frees itself when it closes.
  auto* splash = new TfrmSplash;
  splash->show();
  splash->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  TfrmLiqMain window;
  // Start centred on the screen the user works on, as a dialog-like fixed window should.
  window.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    window.move(available.center() - window.rect().center());
  }
  window.show();

  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1 && !arguments.at(1).isEmpty()) {
    window.OpenProjectFile(arguments.at(1));
  }
  return QApplication::exec();
}

}  // namespace seismoterra
