// Ends the process as soon as its first main window has painted for the first time and the
// picture has gone to the display, so that a process timer measures start-up to the first
// picture. Installed at the construction of the application object, before any window exists.
#pragma once

namespace seismoterra::bench {

// Call before the QApplication is made (it registers a start-up routine of Qt's).
void ExitAfterFirstMainWindowPaint();

}  // namespace seismoterra::bench
