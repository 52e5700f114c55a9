// What the update check says when it refuses something: one sentence that names the reason, so
// the user (or the publisher trying a release) learns what went wrong, not only that it did.
#pragma once

#include <QString>

namespace seismoterra {

// An address the check will not use because the route it is on started with https.
QString InsecureAddressText(const QString& url);
// The version page has no valid signature of the publisher (or the build has no key).
QString PageSignatureText(bool haveKey);
// The update file's signature could not be read, or is not the publisher's.
QString FileSignatureMissingText(const QString& url);
QString FileSignatureInvalidText();
// The archive was refused; reason as UnpackOutcome::Refusal words it.
QString ArchiveRefusedText(const QString& reason);
// The verified program changed on disk between its check and its start.
QString ProgramChangedText(const QString& path);
// The offered version is not newer than the running one.
QString NotNewerText(const QString& offered, const QString& running);

}  // namespace seismoterra
