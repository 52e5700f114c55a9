#include "qtcommon/InterfaceFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace seismoterra {

namespace {

const char* const kTahoma = "Tahoma";
const char* const kDejaVuSans = "DejaVu Sans";

// Where Debian's fonts-wine puts its Tahoma-compatible faces.
const char* const kTahomaRegularFile = "/usr/share/wine/fonts/tahoma.ttf";
const char* const kTahomaBoldFile = "/usr/share/wine/fonts/tahomabd.ttf";

// The fields of a font file that mark a face bold (big-endian 16-bit values).
constexpr int kTableDirectoryStart = 12;
constexpr int kTableRecordSize = 16;
constexpr int kHeadMacStyle = 44;
constexpr quint16 kMacStyleBold = 0x0001;
constexpr int kOs2WeightClass = 4;
constexpr int kOs2FsSelection = 62;
constexpr quint16 kFsSelectionBold = 0x0020;
constexpr quint16 kHighestUnboldWeight = 600;

// Where a table starts in the file, when the file has it whole and at least minLength long.
std::optional<qsizetype> TableOffset(const QByteArray& file, const char* tag, qsizetype minLength) {
  const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
  if (file.size() < kTableDirectoryStart) return std::nullopt;
  const int tables = qFromBigEndian<quint16>(bytes + 4);
  if (file.size() < kTableDirectoryStart + qsizetype{tables} * kTableRecordSize) {
    return std::nullopt;
  }
  for (int i = 0; i < tables; ++i) {
    const uchar* record = bytes + kTableDirectoryStart + i * kTableRecordSize;
    if (!std::equal(record, record + 4, reinterpret_cast<const uchar*>(tag))) continue;
    const qsizetype offset = qFromBigEndian<quint32>(record + 8);
    const qsizetype length = qFromBigEndian<quint32>(record + 12);
    if (length < minLength || offset > file.size() - length) return std::nullopt;
    return offset;
  }
  return std::nullopt;
}

void ClearBits(uchar* field, quint16 bits) {
  qToBigEndian<quint16>(qFromBigEndian<quint16>(field) & ~bits, field);
}

// Wine's bold Tahoma has Tahoma Bold's advances, but its strokes are no heavier than the
// regular face's: bold captions looked regular. Registered without its bold marks it still
// answers the family's bold requests (it is the heaviest face), and Qt thickens it.
void RegisterWineTahoma() {
  if (QFile::exists(QLatin1String(kTahomaRegularFile))) {
    QFontDatabase::addApplicationFont(QLatin1String(kTahomaRegularFile));
  }
  QFile bold{QLatin1String(kTahomaBoldFile)};
  if (!bold.open(QIODevice::ReadOnly)) return;
  const QByteArray file = bold.readAll();
  const QByteArray thickened = WithoutBoldMarks(file);
  QFontDatabase::addApplicationFontFromData(thickened.isEmpty() ? file : thickened);
}

QString ResolveFamily() {
  if (QFontDatabase::hasFamily(QLatin1String(kTahoma))) return QLatin1String(kTahoma);
  RegisterWineTahoma();
  return QFontDatabase::hasFamily(QLatin1String(kTahoma)) ? QLatin1String(kTahoma)
                                                          : QLatin1String(kDejaVuSans);
}

}  // namespace

QByteArray WithoutBoldMarks(const QByteArray& fontFile) {
  const std::optional<qsizetype> head = TableOffset(fontFile, "head", kHeadMacStyle + 2);
  const std::optional<qsizetype> os2 = TableOffset(fontFile, "OS/2", kOs2FsSelection + 2);
  if (!head || !os2) return {};
  // The tables' checksums are left as they were: the font libraries do not check them.
  QByteArray result = fontFile;
  auto* bytes = reinterpret_cast<uchar*>(result.data());
  ClearBits(bytes + *head + kHeadMacStyle, kMacStyleBold);
  ClearBits(bytes + *os2 + kOs2FsSelection, kFsSelectionBold);
  uchar* weight = bytes + *os2 + kOs2WeightClass;
  qToBigEndian<quint16>(std::min(qFromBigEndian<quint16>(weight), kHighestUnboldWeight), weight);
  return result;
}

QString InterfaceFontFamily() {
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
