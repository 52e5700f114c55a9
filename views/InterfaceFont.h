// The font of the program's windows: Tahoma's metrics, for which the window layouts were
// made. Debian ships a Tahoma-compatible face with Wine's fonts (fonts-wine) outside the
// font configuration's folders; it is registered with the application on first use.
#pragma once

#include <QFont>

namespace seismoterra {

// Tahoma at the given pixel size (DejaVu Sans where no Tahoma face can be found).
QFont InterfaceFont(int pixelSize = 11);

// The face of the drawn pictures (graphs, the profile drawing), which look the same on every
// machine: DejaVu Sans at the given pixel size.
QFont DrawingFont(int pixelSize);

// The family name InterfaceFont resolves to on this machine.
QString InterfaceFontFamily();

}  // namespace seismoterra
