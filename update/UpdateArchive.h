// Unpacking a downloaded ".zip" update with libzip, refusing archives that could write outside
// their folder or flood the disk.
#pragma once

#include <QString>

namespace seismoterra {

// Unpacks archive into folder (which exists). Refuses, before anything is written, an archive
// with an entry whose name is absolute or contains "..", a symbolic link entry, or more than
// maxUnpackedBytes in total; a damaged entry stops the unpacking. Files keep their Unix
// permission bits without set-user-ID, set-group-ID and sticky bits. On success program is
// the first regular file, in name order, marked executable (empty when none).
bool UnpackArchive(const QString& archive, const QString& folder, qint64 maxUnpackedBytes,
                   QString& program);

}  // namespace seismoterra
