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

// The menu texts of the recent files, in their order: "&1 coastal.tvx", the accelerator number
// and the file name. Entries that share a file name also show as much of their folders as
// tells them apart, counted from the file upwards ("&2 boring.tvx — …/site-a"), or the whole
// folder when it takes all of it ("&3 boring.tvx — /site-a"). An "&" of a name shows as such.
QStringList RecentFileMenuTexts(const QStringList& files);

}  // namespace seismoterra
