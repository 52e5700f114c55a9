/*
 * Keeps the path list in the settings; adding starts from a read, so vanished files and duplicates
 * are already gone when the new path goes in front.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

#include "ProgramSettings.h"

namespace seismoterra {
namespace {

const char* const kRecentFiles = "RecentFiles";

void WriteRecentFiles(const QStringList& files) {
  QSettings settings = OpenProgramSettings();
  if (!settings.isWritable()) return;
  settings.setValue(kRecentFiles, files);
  settings.sync();
}

}  // namespace

QStringList ReadRecentFiles() {
  const QStringList stored = OpenProgramSettings().value(kRecentFiles).toStringList();
  QStringList existing;
  for (const QString& file : stored) {
    if (QFileInfo(file).isFile() && !existing.contains(file)) existing.append(file);
  }
  while (existing.size() > kMaxRecentFiles) existing.removeLast();
  // A read writes only when it dropped something.
  if (existing != stored) WriteRecentFiles(existing);
  return existing;
}

void AddRecentFile(const QString& fileName) {
  const QString path = QFileInfo(fileName).absoluteFilePath();
  const QStringList current = ReadRecentFiles();
  QStringList files = current;
  // Removing the path first moves a known file to the front; with eight others stored, the last
  // one falls off.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  if (files != current) WriteRecentFiles(files);
}

}  // namespace seismoterra
