// The names the program proposes for the files it writes, and the names it refuses. A name the
// user types with "*" or "?" (a shell pattern, not a name) or a path separator inside the name is
// refused with a message before anything is written; a name derived from a project's texts is
// made into a real file name.
#pragma once

#include <QString>

namespace seismoterra {

// text as a file name without its extension: characters a file name cannot or should not hold
// (separators, wildcards, quotes, control characters) become "-", blanks at the ends and dots
// at the start go; empty when nothing usable is left. At most 100 characters.
QString SafeFileStem(const QString& text);

// The name the Save dialog proposes: the project's file when it has one, else its project name,
// else its job number made safe, else "Untitled"; always ending in ".tvx".
QString ProposedProjectFileName(const QString& projectFile, const QString& projectName,
                                const QString& jobNumber);

// The message that refuses a chosen path whose file name holds "*", "?" or "\"; empty when the
// name can be used.
QString RefusedFileNameText(const QString& path);

}  // namespace seismoterra
