#include "desktop/CommandLine.h"

#include <QCommandLineParser>

#include "desktop/AppVersion.h"
#include "desktop/Globals.h"

namespace seismoterra {

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("%1: liquefaction analysis of SPT borings after Idriss and Boulanger (2008).")
          .arg(QLatin1String(kApplicationTitle)));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Shows the program's version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A project file (.tvx) to open."),
                               QStringLiteral("[FILE.tvx]"));

  CommandLine result;
  if (!parser.parse(arguments)) {
    result.ExitCode = 1;
    result.Error = parser.errorText() + QLatin1Char('\n');
    return result;
  }
  if (parser.isSet(help)) {
    result.ExitCode = 0;
    result.Output = parser.helpText();
    return result;
  }
  if (parser.isSet(version)) {
    result.ExitCode = 0;
    // The version the build was made with; the same numbers as the About box shows.
    result.Output = QStringLiteral("seismoterra %1.%2.%3\n")
                        .arg(SEISMOTERRA_VERSION_MAJOR)
                        .arg(SEISMOTERRA_VERSION_MINOR)
                        .arg(SEISMOTERRA_VERSION_PATCH);
    return result;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    result.ExitCode = 1;
    result.Error =
        QStringLiteral("Only one project file can be opened; got %1.\n").arg(files.size());
    return result;
  }
  if (!files.isEmpty()) result.ProjectFile = files.first();
  return result;
}

QString MissingDisplayMessage() {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  // An explicitly chosen platform other than X11 or Wayland (offscreen, vnc, ...) needs no display.
  if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) &&
      !platform.startsWith(QLatin1String("wayland")))
    return {};
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return {};
  return QStringLiteral(
      "seismoterra: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
      "use seismoterra-cli on a machine without one.\n");
}

}  // namespace seismoterra
