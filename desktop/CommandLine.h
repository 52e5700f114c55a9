// The desktop program's command line: --help, --version, the optional project file, and the
// check for a display before the window system is touched.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace seismoterra {

struct CommandLine {
  QString ProjectFile;  // empty when none is named
  // Set when the program has done its work already (help, version, wrong usage): the text for
  // standard output or standard error and the exit status.
  std::optional<int> ExitCode;
  QString Output;
  QString Error;
};

// Parses the arguments (argv[0] first) without an application object.
CommandLine ParseCommandLine(const QStringList& arguments);

// Empty when a window can be shown; otherwise the one line that says why not. Reads
// QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY.
QString MissingDisplayMessage();

}  // namespace seismoterra
