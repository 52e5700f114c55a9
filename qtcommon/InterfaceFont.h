// The font of the program's windows: Tahoma's metrics, for which the window layouts were
// made. Debian ships a Tahoma-compatible face with Wine's fonts (fonts-wine) outside the
// font configuration's folders; it is registered with the application on first use.
#pragma once

#include <QByteArray>
#include <QFont>

namespace seismoterra {

// Tahoma at the given pixel size (DejaVu Sans where no Tahoma face can be found).
QFont InterfaceFont(int pixelSize = 11);

// The face of the drawn pictures (graphs, the profile drawing), which look the same on every
// machine: DejaVu Sans at the given pixel size.
QFont DrawingFont(int pixelSize);

// The family name InterfaceFont resolves to on this machine.
QString InterfaceFontFamily();

// A TrueType or OpenType font file's bytes with its bold marks cleared: no bold bit in the
// 'head' style or the 'OS/2' selection, and a weight class of at most 600. The glyphs and
// their advances are untouched. Qt thickens the glyphs of a face that is not marked bold
// whenever bold text is asked of it, so a bold face registered this way draws heavier than its
// own outlines, with its own metrics. Empty when the bytes are no font with both tables.
QByteArray WithoutBoldMarks(const QByteArray& fontFile);

}  // namespace seismoterra
