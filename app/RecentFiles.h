// The project files opened or saved last, newest first, kept with QSettings ("RecentFiles").
#pragma once

#include <QString>
#include <QStringList>

namespace seismoterra {

inline constexpr int kMaxRecentFiles = 8;

// The stored list without the files that no longer exist (which are dropped from the store).
QStringList ReadRecentFiles();
// Puts the file first (once), keeping at most kMaxRecentFiles entries.
void AddRecentFile(const QString& fileName);

}  // namespace seismoterra
