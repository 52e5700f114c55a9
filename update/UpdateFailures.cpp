#include "update/UpdateFailures.h"

namespace seismoterra {

QString InsecureAddressText(const QString& url) {
  return QStringLiteral(
             "The update was refused: %1 is not an https address, and an update found over https "
             "is only taken over https.")
      .arg(url);
}

QString PageSignatureText(bool haveKey) {
  if (!haveKey) {
    return QStringLiteral(
        "No update can be installed: this build has no key to check the publisher's signature "
        "with (setting \"UpdatePublicKey\").");
  }
  return QStringLiteral(
      "No update is offered: the version page's signature is missing or is not the "
      "publisher's.");
}

QString FileSignatureMissingText(const QString& url) {
  return QStringLiteral("The update was not installed: its signature %1 could not be downloaded.")
      .arg(url);
}

QString FileSignatureInvalidText() {
  return QStringLiteral(
      "The update was not installed: the downloaded file's signature is not the publisher's.");
}

QString ArchiveRefusedText(const QString& reason) {
  return QStringLiteral("The update archive was refused: %1.").arg(reason);
}

QString ProgramChangedText(const QString& path) {
  return QStringLiteral("The update was not started: %1 changed after it was checked.").arg(path);
}

QString NotNewerText(const QString& offered, const QString& running) {
  return QStringLiteral(
             "The update was not started: the offered version %1 is not newer than the running "
             "version %2.")
      .arg(offered, running);
}

}  // namespace seismoterra
