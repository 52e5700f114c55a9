#include "qtcommon/FileNameRules.h"

#include <QFileInfo>

namespace seismoterra {

namespace {

constexpr int kMaxStemLength = 100;

bool UnfitForFileName(QChar c) {
  return c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
}

}  // namespace

QString SafeFileStem(const QString& text) {
  QString stem;
  for (const QChar c : text) stem += UnfitForFileName(c) ? QLatin1Char('-') : c;
  stem = stem.trimmed();
  while (stem.startsWith(QLatin1Char('.'))) stem.remove(0, 1);
  stem = stem.left(kMaxStemLength).trimmed();
  // Nothing but replaced characters is no name either.
  if (stem.count(QLatin1Char('-')) == stem.size()) return {};
  return stem;
}

QString ProposedProjectFileName(const QString& projectFile, const QString& projectName,
                                const QString& jobNumber) {
  if (!projectFile.isEmpty()) return projectFile;
  QString stem = SafeFileStem(projectName);
  if (stem.isEmpty()) stem = SafeFileStem(jobNumber);
  if (stem.isEmpty()) stem = QStringLiteral("Untitled");
  return stem + QStringLiteral(".tvx");
}

QString RefusedFileNameText(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  for (const QChar refused : {QLatin1Char('*'), QLatin1Char('?'), QLatin1Char('\\')}) {
    if (name.contains(refused)) {
      return QStringLiteral(
                 "The file name \"%1\" cannot be used: it holds \"%2\". Choose a name without * ? "
                 "\\ or /.")
          .arg(name, refused);
    }
  }
  return {};
}

}  // namespace seismoterra
