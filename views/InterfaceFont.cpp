/*
 * Picks the window font's family once per process, registering font files from fixed paths when
 * the family is not yet known, and builds QFont objects from it or from the fixed drawing family.
 */
#include "InterfaceFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace seismoterra {

namespace {

const char* const kTahoma = "Tahoma";
const char* const kDejaVuSans = "DejaVu Sans";

// Where Debian's fonts-wine puts its Tahoma-compatible faces (regular and bold).
const char* const kTahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

QString ResolveFamily() {
  if (QFontDatabase::hasFamily(QLatin1String(kTahoma))) return QLatin1String(kTahoma);
  for (const char* file : kTahomaFiles) {
    if (QFile::exists(QLatin1String(file))) QFontDatabase::addApplicationFont(QLatin1String(file));
  }
  // Asked again because the files registered above may have added the family since the first
  // check.
  return QFontDatabase::hasFamily(QLatin1String(kTahoma)) ? QLatin1String(kTahoma)
                                                          : QLatin1String(kDejaVuSans);
}

}  // namespace

QString InterfaceFontFamily() {
  // The static runs the lookup on the first call only; later calls neither probe the disk nor
  // register files.
  static const QString family = ResolveFamily();
  return family;
}

QFont DrawingFont(int pixelSize) {
  QFont font{QLatin1String(kDejaVuSans)};
  font.setPixelSize(std::max(1, pixelSize));
  return font;
}

QFont InterfaceFont(int pixelSize) {
  QFont font(InterfaceFontFamily());
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace seismoterra
