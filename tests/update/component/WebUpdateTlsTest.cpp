// The component over https on loopback with a test certificate authority: a release found over
// https is taken over https only, whichever way the route turns to plain http.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/update/component/QtPrinting.h"
#include "tests/update/support/LoopbackServer.h"
#include "tests/update/support/TestCertificates.h"
#include "tests/update/support/UpdateFixtures.h"
#include "update/UpdateFailures.h"
#include "update/WebUpdate.h"

using namespace seismoterra;

namespace {

class WebUpdateOverTls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(certificates.Made()) << certificates.Error().toStdString();
    secure = std::make_unique<LoopbackServer>(certificates.Trusted());
    ASSERT_TRUE(secure->Running());
    ASSERT_TRUE(plain.Running());
    keys = MakeKeyPair();
    update.PublicKey = keys.publicKey;
    update.CaFile = certificates.CaFile();
    update.ProductInfo.Version = QStringLiteral("3.2.5");
    update.ProductInfo.SetURL(secure->Url(QStringLiteral("seisan.html")));
    update.Options = {};  // download and verify; nothing is started here
    update.OnUpdateAvailable = [](const QString&, const QString&, bool& can) { can = true; };
    update.OnGetClientFileName = [this](QString& name) {
      name = folder.filePath(QFileInfo(name).fileName());
    };
    update.OnDownloadError = [this] { events << "DownloadError"; };
    update.OnAfterDownload = [this](const QString&) { events << "AfterDownload"; };
    // The same signed file on both servers.
    PutSigned(*secure, QStringLiteral("setup.sh"), script, keys);
    PutSigned(plain, QStringLiteral("setup.sh"), script, keys);
  }

  QByteArray Page(const QString& download, const QString& redirection = QString()) const {
    return VersionPage({{"mxProduct", "Seismoterra"},
                        {"mxVersion", "3.3.0"},
                        {"mxDownload", download},
                        {"mxClientSideName", "setup.sh"},
                        {"mxRedirection", redirection},
                        {"mxSha256", Sha256Hex(script)}});
  }

  TestCertificates certificates;
  std::unique_ptr<LoopbackServer> secure;
  LoopbackServer plain;
  QTemporaryDir folder;
  TestKeyPair keys;
  TmxWebUpdate update;
  QStringList events;
  const QByteArray script = QByteArray("#!/bin/sh\nexit 0\n");
};

TEST_F(WebUpdateOverTls, SignedReleaseOverHttpsIsDownloaded) {
  PutSigned(*secure, QStringLiteral("seisan.html"), Page(secure->Url(QStringLiteral("setup.sh"))),
            keys);
  update.RunUpdateCheck();
  EXPECT_EQ(events, QStringList{"AfterDownload"});
  EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("setup.sh"))));
}

// Without the test authority the server's certificate is not trusted and nothing is read.
TEST_F(WebUpdateOverTls, UntrustedCertificateReadsNothing) {
  PutSigned(*secure, QStringLiteral("seisan.html"), Page(secure->Url(QStringLiteral("setup.sh"))),
            keys);
  update.CaFile.clear();
  update.RunUpdateCheck();
  EXPECT_EQ(events, (QStringList{"DownloadError", "DownloadError"}));
  EXPECT_TRUE(secure->RequestLog().isEmpty());
}

// Every way a route found over https can turn to plain http is refused, names the address, and
// sends no request to the plain server.
TEST_F(WebUpdateOverTls, PlainHttpAfterAnHttpsPageIsRefused) {
  const QString plainDownload = plain.Url(QStringLiteral("setup.sh"));
  const QString plainPage = plain.Url(QStringLiteral("seisan.html"));
  PutSigned(plain, QStringLiteral("seisan.html"), Page(plainDownload), keys);
  struct Case {
    const char* name;
    QByteArray page;         // the signed page on the https server
    QString firstAddress;    // where the check starts
    QString refusedAddress;  // named in the message
  };
  const QString redirectToPlain =
      secure->Url(QStringLiteral("tohttp"), QStringLiteral("seisan.html")) +
      QStringLiteral("?port=%1").arg(plain.Port());
  const QList<Case> cases = {
      {"download over http", Page(plainDownload), secure->Url(QStringLiteral("seisan.html")),
       plainDownload},
      {"page redirection to http", Page(secure->Url(QStringLiteral("setup.sh")), plainPage),
       secure->Url(QStringLiteral("seisan.html")), plainPage},
      {"HTTP 302 to http", Page(secure->Url(QStringLiteral("setup.sh"))), redirectToPlain,
       redirectToPlain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    PutSigned(*secure, QStringLiteral("seisan.html"), c.page, keys);
    update.ProductInfo.SetURL(c.firstAddress);
    update.RunUpdateCheck();
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first(), QStringLiteral("DownloadError"));
    EXPECT_FALSE(events.contains(QStringLiteral("AfterDownload")));
    EXPECT_EQ(update.FailureText(), InsecureAddressText(c.refusedAddress))
        << update.FailureText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("setup.sh"))));
  }
  EXPECT_TRUE(plain.RequestLog().isEmpty()) << plain.RequestLog().toStdString();
}

}  // namespace
