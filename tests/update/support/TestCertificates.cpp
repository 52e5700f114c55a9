/*
 * Builds a small certificate hierarchy by running the openssl tool once for each key, request and
 * certificate, with every file in one temporary folder. The constructor does all the work through
 * Make and keeps the result for Made(). The authority comes before the leaves, because signing
 * them reads its key and certificate. The paths handed out hold only while the object lives, since
 * the folder is removed with it.
 */
#include "tests/update/support/TestCertificates.h"

#include <QFile>
#include <QProcess>

namespace {

// The openssl configuration: an empty subject section for "req", and the extensions of each
// certificate. Every certificate lives two days, long enough for any test run.
constexpr const char* kConfig = R"([req]
distinguished_name = subject
[subject]
[authority]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[loopback]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost, IP:127.0.0.1
[wrongname]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:wrong.name.invalid
)";

constexpr const char* kDays = "2";

}  // namespace

TestCertificates::TestCertificates() {
  m_made = m_folder.isValid() && Make();
}

ServerCertificate TestCertificates::Leaf(const QString& name) const {
  return {File(name + QStringLiteral(".pem")), File(name + QStringLiteral(".key"))};
}

bool TestCertificates::Make() {
  QFile config(File(QStringLiteral("openssl.cnf")));
  if (!config.open(QIODevice::WriteOnly) || config.write(kConfig) < 0) return false;
  // Closing writes out the buffered text before openssl, a separate process, reads the file.
  config.close();
  const QString configFile = config.fileName();

  const bool authority =
      MakeKey(QStringLiteral("ca")) &&
      OpenSsl({"req", "-x509", "-new", "-config", configFile, "-extensions", "authority", "-key",
               File("ca.key"), "-subj", "/CN=Loopback Test CA", "-days", kDays, "-out", CaFile()});
  // Runs even when the authority failed, so Error() can report both failures.
  const bool selfSigned =
      MakeKey(QStringLiteral("selfsigned")) &&
      OpenSsl({"req", "-x509", "-new", "-config", configFile, "-extensions", "loopback", "-key",
               File("selfsigned.key"), "-subj", "/CN=localhost", "-days", kDays, "-out",
               File("selfsigned.pem")});
  // The leaves are tried only once the authority exists, as both are signed with ca.key.
  return authority && selfSigned && MakeSignedLeaf(QStringLiteral("trusted"), "loopback") &&
         MakeSignedLeaf(QStringLiteral("wrongname"), "wrongname");
}

bool TestCertificates::MakeKey(const QString& name) {
  return OpenSsl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out",
                  File(name + QStringLiteral(".key"))});
}

// A key and a certificate for it, signed by the test authority with the named extensions.
bool TestCertificates::MakeSignedLeaf(const QString& name, const QString& extensions) {
  // For "trusted" the files are trusted.key, trusted.csr and trusted.pem. The subject is just
  // /CN=trusted; the host names a client checks come from the subjectAltName of the extension
  // section, which is given at the signing step.
  const QString request = File(name + QStringLiteral(".csr"));
  const ServerCertificate leaf = Leaf(name);
  return MakeKey(name) &&
         OpenSsl({"req", "-new", "-config", File("openssl.cnf"), "-key", leaf.KeyFile, "-subj",
                  "/CN=" + name, "-out", request}) &&
         OpenSsl({"x509", "-req", "-in", request, "-CA", CaFile(), "-CAkey", File("ca.key"),
                  "-CAcreateserial", "-days", kDays, "-extfile", File("openssl.cnf"), "-extensions",
                  extensions, "-out", leaf.CertificateFile});
}

// Runs openssl directly, with no shell between, and keeps its output when it fails.
bool TestCertificates::OpenSsl(const QStringList& arguments) {
  QProcess openssl;
  openssl.setProcessChannelMode(QProcess::MergedChannels);
  openssl.start(QStringLiteral("openssl"), arguments);
  // False both when openssl could not be started and when it ran past 30 seconds; errorString()
  // then tells which.
  const bool finished = openssl.waitForFinished(30000);
  if (finished && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0) {
    return true;
  }
  // Appended, so failures of several runs add up.
  m_error += QStringLiteral("openssl %1 failed: %2\n")
                 .arg(arguments.join(QLatin1Char(' ')),
                      finished ? QString::fromLocal8Bit(openssl.readAll()) : openssl.errorString());
  return false;
}
