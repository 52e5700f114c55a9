#include "desktop/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <algorithm>
#include <vector>

#include "qtcommon/ProgramSettings.h"

namespace seismoterra {
namespace {

const char* const kRecentFiles = "RecentFiles";

void WriteRecentFiles(const QStringList& files) {
  QSettings settings = OpenProgramSettings();
  if (!settings.isWritable()) return;
  settings.setValue(kRecentFiles, files);
  settings.sync();
}

// A menu text shows "&" as "&&"; a single one would underline the next character.
QString MenuEscaped(QString text) {
  return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QStringList FolderNames(const QString& file) {
  return QFileInfo(file).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The last `count` names of a folder, from the top down.
QString LastNames(const QStringList& names, int count) {
  return names.mid(std::max<qsizetype>(0, names.size() - count)).join(QLatin1Char('/'));
}

// The folder texts of files that share a file name: the fewest folder names, counted from the
// file upwards, that differ from file to file, after "…/" ("…/projects/site-a"); the whole
// folder where those are all of it.
QStringList DistinctFolderTails(const QStringList& files) {
  std::vector<QStringList> names;
  qsizetype deepest = 0;
  for (const QString& file : files) {
    names.push_back(FolderNames(file));
    deepest = std::max(deepest, names.back().size());
  }
  int count = 1;
  for (; count < deepest; ++count) {
    QSet<QString> distinct;
    for (const QStringList& folder : names) distinct.insert(LastNames(folder, count));
    if (distinct.size() == files.size()) break;
  }
  QStringList tails;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const QString shown = count >= names[i].size()
                              ? QFileInfo(files[static_cast<qsizetype>(i)]).path()
                              : QStringLiteral("…/") + LastNames(names[i], count);
    tails.append(QDir::toNativeSeparators(shown));
  }
  return tails;
}

}  // namespace

QStringList ReadRecentFiles() {
  const QStringList stored = OpenProgramSettings().value(kRecentFiles).toStringList();
  QStringList existing;
  for (const QString& file : stored) {
    if (QFileInfo(file).isFile() && !existing.contains(file)) existing.append(file);
  }
  while (existing.size() > kMaxRecentFiles) existing.removeLast();
  if (existing != stored) WriteRecentFiles(existing);
  return existing;
}

void AddRecentFile(const QString& fileName) {
  const QString path = QFileInfo(fileName).absoluteFilePath();
  const QStringList current = ReadRecentFiles();
  QStringList files = current;
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  if (files != current) WriteRecentFiles(files);
}

QStringList RecentFileMenuTexts(const QStringList& files) {
  QStringList names;
  for (const QString& file : files) names.append(QFileInfo(file).fileName());
  QStringList texts;
  for (qsizetype i = 0; i < files.size(); ++i) {
    QString text = MenuEscaped(names[i]);
    if (names.count(names[i]) > 1) {
      QStringList namesakes;
      qsizetype own = 0;
      for (qsizetype j = 0; j < files.size(); ++j) {
        if (names[j] != names[i]) continue;
        if (j == i) own = namesakes.size();
        namesakes.append(files[j]);
      }
      text += QStringLiteral(" — ") + MenuEscaped(DistinctFolderTails(namesakes)[own]);
    }
    texts.append(QStringLiteral("&%1 %2").arg(i + 1).arg(text));
  }
  return texts;
}

}  // namespace seismoterra
