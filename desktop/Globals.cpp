#include "desktop/Globals.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/AppVersion.h"
#include "engine/model/EnumNames.h"
#include "engine/model/LiqData.h"
#include "engine/rules/DisplayRules.h"
#include "engine/rules/ProjectRules.h"
#include "qtcommon/Environment.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitAppResourceData() {
  Q_INIT_RESOURCE(app);
}

namespace seismoterra {

void InitAppResources() {
  static const bool initialised = (InitAppResourceData(), true);
  (void)initialised;
}

const char* const kProductFolderName = "Seismoterraprofilanalyzer/";

// ---------------------------------------------------------------------------------------------
// Version record
//
// The executable carries its version as a small record that GetFileVersion finds by reading
// the file's bytes: a marker, the four numbers as little-endian 16-bit words and an end byte.
// The marker is kept in two halves everywhere except in the record itself, so that the only
// complete marker followed by a valid record in the file is the record.

namespace {

constexpr char kMarkerHead[] = "\x7FSEISMOTERRA-";
constexpr char kMarkerTail[] = "VERSION-RECORD:";
constexpr std::size_t kMarkerLength = sizeof(kMarkerHead) - 1 + sizeof(kMarkerTail) - 1;
constexpr std::size_t kPayloadLength = 8;
constexpr unsigned char kRecordEnd = 0x7F;

constexpr unsigned char Lo(unsigned v) {
  return static_cast<unsigned char>(v & 0xFF);
}
constexpr unsigned char Hi(unsigned v) {
  return static_cast<unsigned char>((v >> 8) & 0xFF);
}

}  // namespace

// Kept by the compiler (used) and referenced by GetAppVersion so the linker keeps it too.
extern "C" __attribute__((used))
const unsigned char kSeismoterraVersionRecord[] = {0x7F,
                                                   'S',
                                                   'E',
                                                   'I',
                                                   'S',
                                                   'M',
                                                   'O',
                                                   'T',
                                                   'E',
                                                   'R',
                                                   'R',
                                                   'A',
                                                   '-',
                                                   'V',
                                                   'E',
                                                   'R',
                                                   'S',
                                                   'I',
                                                   'O',
                                                   'N',
                                                   '-',
                                                   'R',
                                                   'E',
                                                   'C',
                                                   'O',
                                                   'R',
                                                   'D',
                                                   ':',
                                                   Lo(SEISMOTERRA_VERSION_MAJOR),
                                                   Hi(SEISMOTERRA_VERSION_MAJOR),
                                                   Lo(SEISMOTERRA_VERSION_MINOR),
                                                   Hi(SEISMOTERRA_VERSION_MINOR),
                                                   Lo(SEISMOTERRA_VERSION_PATCH),
                                                   Hi(SEISMOTERRA_VERSION_PATCH),
                                                   Lo(SEISMOTERRA_VERSION_TWEAK),
                                                   Hi(SEISMOTERRA_VERSION_TWEAK),
                                                   kRecordEnd};
static_assert(sizeof(kSeismoterraVersionRecord) == kMarkerLength + kPayloadLength + 1);

namespace {

[[noreturn]] void ThrowNoVersion(const QString& fileName) {
  throw std::runtime_error("Can't get file version information for " + fileName.toStdString());
}

quint16 ReadWord(const unsigned char* p) {
  return static_cast<quint16>(p[0] | (p[1] << 8));
}

// Searches the bytes for the first complete record.
bool FindVersionRecord(std::string_view bytes, FileVersion& version) {
  std::string marker;
  marker.reserve(kMarkerLength);
  marker.append(kMarkerHead).append(kMarkerTail);
  const std::boyer_moore_horspool_searcher searcher(marker.begin(), marker.end());
  auto it = bytes.begin();
  while (true) {
    it = std::search(it, bytes.end(), searcher);
    if (it == bytes.end()) return false;
    const std::size_t at = static_cast<std::size_t>(it - bytes.begin()) + kMarkerLength;
    if (at + kPayloadLength + 1 > bytes.size()) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    if (p[kPayloadLength] == kRecordEnd) {
      version.Major = ReadWord(p);
      version.Minor = ReadWord(p + 2);
      version.Release = ReadWord(p + 4);
      version.Build = ReadWord(p + 6);
      return true;
    }
    ++it;
  }
}

}  // namespace

FileVersion GetFileVersion(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) ThrowNoVersion(fileName);
  FileVersion version;
  bool found = false;
  const qint64 size = file.size();
  if (size > 0) {
    if (uchar* mapped = file.map(0, size)) {
      found = FindVersionRecord(
          std::string_view(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(size)),
          version);
      file.unmap(mapped);
    } else {
      const QByteArray bytes = file.readAll();
      found = FindVersionRecord(std::string_view(bytes.constData(), bytes.size()), version);
    }
  }
  if (!found) ThrowNoVersion(fileName);
  return version;
}

QString GetAppVersion() {
  // Touch the record so that no linker drops it from the executable.
  [[maybe_unused]] volatile unsigned char keep = kSeismoterraVersionRecord[0];
  const FileVersion v = GetFileVersion(QCoreApplication::applicationFilePath());
  return QStringLiteral("%1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Release);
}

// ---------------------------------------------------------------------------------------------
// Folders

namespace {

QString WithSlash(QString path) {
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

}  // namespace

QString GetDocumentsFolder(const Environment& environment) {
  return WithSlash(environment.DocumentsRoot());
}

QString GetUserDataFolder(const Environment& environment) {
  const QString root = environment.DataRoot();
  if (root.isEmpty()) return {};
  const QString folder = WithSlash(root) + QLatin1String(kProductFolderName);
  QDir().mkpath(folder);
  return folder;
}

// ---------------------------------------------------------------------------------------------
// Number fields

void SetEditValue(const TLiqData& project, QLineEdit* field, long double value) {
  // A programmatic write must not reach the change handlers (it never marks a modification).
  const QString text = EditValueText(project, field->property("tag").toInt(), value);
  if (field->text() == text) return;  // showing the same again is the common case
  const QSignalBlocker blocker(field);
  field->setText(text);
}

long double GetEditValue(const TLiqData& project, QLineEdit* field, double lowerBound,
                         double upperBound) {
  const long double number = ParseNumber(field->text());
  const std::optional<InputTag> tag = InputTagOf(field->property("tag").toInt());
  // A field without a tag has neither limits nor bounds.
  const long double result =
      tag ? ReadFieldNumber(project, *tag, number, lowerBound, upperBound) : number;
  if (result != number) SetEditValue(project, field, result);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Pick lists

namespace {

// Refills a list with the members of ordinal 1 .. count - 1 that the mask admits.
bool HoldsOrdinals(const QComboBox& list, const std::vector<int>& ordinals) {
  if (list.count() != static_cast<int>(ordinals.size())) return false;
  for (int i = 0; i < list.count(); ++i) {
    if (list.itemData(i).toInt() != ordinals[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

// A list that holds these members already keeps them (and its selection).
void FillList(QComboBox* list, EnumType type, int count, std::uint32_t allowed) {
  std::vector<int> ordinals;
  for (int ordinal = 1; ordinal < count; ++ordinal) {
    if ((allowed >> ordinal) & 1U) ordinals.push_back(ordinal);
  }
  if (HoldsOrdinals(*list, ordinals)) return;
  list->clear();
  for (const int ordinal : ordinals) {
    list->addItem(QString::fromStdString(EnumDisplayName(type, ordinal)), ordinal);
  }
}

// Enabled only with a real choice; the project's rules say which member the list selects.
void SelectPicked(QComboBox* list, int picked) {
  list->setEnabled(list->count() > 1);
  list->setCurrentIndex(list->findData(picked));
}

}  // namespace

void FillMaterialTypes(QComboBox* list, const TLayer& layer) {
  const QSignalBlocker blocker(list);
  FillList(list, EnumType::MaterialType, kMaterialTypeCount, 0xFFFFFFFFU);
  list->setEnabled(true);
  list->setCurrentIndex(list->findData(static_cast<int>(layer.MaterialType)));
}

void FillUSCS(QComboBox* list, const TLayer& layer) {
  const QSignalBlocker blocker(list);
  FillList(list, EnumType::USCS, kUSCSCount, layer.AllowedUSCS());
  SelectPicked(list, PickedSoilClass(layer));
}

void FillConsistency(QComboBox* list, const TLayer& layer) {
  const QSignalBlocker blocker(list);
  FillList(list, EnumType::Consistency, kConsistencyCount, layer.AllowedConsistency());
  SelectPicked(list, PickedConsistency(layer));
}

}  // namespace seismoterra
