// Hands a web page or a local document to the desktop's program for it, and tells the user in a
// message box when the desktop could not open it (no browser, no PDF viewer, a missing file).
#pragma once

#include <QString>

class QUrl;

namespace seismoterra {

class Environment;
class UserPrompts;

// The message shown when the desktop could not open url.
QString CannotOpenText(const QUrl& url);

// The message shown when a document the program ships beside itself is not there.
QString MissingDocumentText(const QString& path);

// Opens url; on failure shows CannotOpenText through prompts. True when it was opened.
bool OpenOnDesktop(const Environment& environment, UserPrompts& prompts, const QUrl& url);

// Opens the local document at path, first telling the user when there is no such file.
bool OpenDocumentOnDesktop(const Environment& environment, UserPrompts& prompts,
                           const QString& path);

}  // namespace seismoterra
