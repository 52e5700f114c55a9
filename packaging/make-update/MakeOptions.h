// The options of "seismoterra-make-update make", read and checked before anything is written:
// every value the version page carries must come back to the program exactly as given.
#pragma once

#include <QString>
#include <QStringList>

namespace seismoterra {

struct MakeOptions {
  QString input;      // the build folder or the single file to pack
  QString version;    // N.N.N
  QString secretKey;  // the file with the publisher's base64 Ed25519 secret key
  QString baseUrl;    // where OUT is published, without the trailing '/'
  QString out;        // the folder the release is written to
  QString name = QStringLiteral("seismoterra-update.zip");
  QString product = QStringLiteral("Seismoterra");
  QString runParameters;  // split into arguments at blanks by the program

  QString DownloadAddress() const { return baseUrl + QLatin1Char('/') + name; }
};

// The options after "make"; false with error set when one is unknown, missing, given twice or
// holds what the version page or the program cannot carry.
bool ReadMakeOptions(const QStringList& arguments, MakeOptions& options, QString& error);

}  // namespace seismoterra
