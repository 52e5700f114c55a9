// The transfer against real loopback servers: certificates accepted and refused, the https-only
// rule for addresses and redirects, and an abort while the server sends nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "tests/update/component/QtPrinting.h"
#include "tests/update/support/LoopbackServer.h"
#include "tests/update/support/TestCertificates.h"
#include "update/HttpTransfer.h"

namespace seismoterra {
// Failures by name in GoogleTest's messages.
void PrintTo(TransferFailure failure, std::ostream* out) {
  static const char* const names[] = {"None", "Aborted", "Insecure", "Network",
                                      "Http", "Length",  "TooLarge", "Write"};
  *out << names[static_cast<int>(failure)];
}
}  // namespace seismoterra

using namespace seismoterra;

namespace {

const QByteArray kBody = QByteArray("transfer body ").repeated(1000);

TransferRequest RequestFor(const QString& url) {
  TransferRequest request;
  request.Url = url;
  request.ConnectTimeoutSeconds = 10;
  request.StallTimeoutSeconds = 60;
  request.MaxBytes = 1 << 20;
  request.SizeRequired = true;
  return request;
}

// The transfer's outcome and the bytes it delivered.
struct Received {
  TransferOutcome outcome;
  QByteArray body;
};

Received Fetch(const TransferRequest& request, const std::atomic<bool>& aborted) {
  Received received;
  const HttpTransfer::BlockSink sink = [&](const char* data, qint64 size) {
    received.body.append(data, size);
    return true;
  };
  received.outcome = HttpTransfer::Get(request, sink, {}, aborted);
  return received;
}

Received Fetch(const TransferRequest& request) {
  const std::atomic<bool> never{false};
  return Fetch(request, never);
}

// Waits (bounded) until the server has seen a request naming path.
void WaitForRequest(const LoopbackServer& server, const QString& path) {
  QElapsedTimer clock;
  clock.start();
  while (!server.RequestLog().contains(path) && clock.elapsed() < 10000) QThread::msleep(10);
}

// ---------------------------------------------------------------------------------------------
// Certificates

class HttpTransferTls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { certificates = std::make_unique<TestCertificates>(); }
  static void TearDownTestSuite() { certificates.reset(); }
  void SetUp() override {
    ASSERT_TRUE(certificates->Made()) << certificates->Error().toStdString();
  }

  static std::unique_ptr<TestCertificates> certificates;
};
std::unique_ptr<TestCertificates> HttpTransferTls::certificates;

enum class Certificate { Trusted, SelfSigned, WrongName };

struct CertificateCase {
  const char* name;
  Certificate certificate;
  const char* host;
  bool trustTestAuthority;  // the request names the test authority's bundle
  TransferFailure expected;
};

void PrintTo(const CertificateCase& c, std::ostream* out) {
  *out << c.name;
}

class HttpTransferCertificate : public HttpTransferTls,
                                public ::testing::WithParamInterface<CertificateCase> {};

TEST_P(HttpTransferCertificate, IsAcceptedOnlyWhenTrustedAndForTheHost) {
  const CertificateCase& c = GetParam();
  const ServerCertificate certificate =
      c.certificate == Certificate::Trusted      ? certificates->Trusted()
      : c.certificate == Certificate::SelfSigned ? certificates->SelfSigned()
                                                 : certificates->WrongName();
  LoopbackServer server(certificate);
  ASSERT_TRUE(server.Running());
  server.Put(QStringLiteral("body.bin"), kBody);
  TransferRequest request =
      RequestFor(server.UrlAt(QString::fromLatin1(c.host), QStringLiteral("files"), "body.bin"));
  request.HttpsOnly = true;
  if (c.trustTestAuthority) request.CaFile = certificates->CaFile();

  const Received received = Fetch(request);

  EXPECT_EQ(received.outcome.Failure, c.expected);
  EXPECT_EQ(received.outcome.Succeeded, c.expected == TransferFailure::None);
  if (c.expected == TransferFailure::None) {
    EXPECT_EQ(received.body, kBody);
    EXPECT_EQ(received.outcome.ContentLength, kBody.size());
  } else {
    // A refused peer never hears the request.
    EXPECT_TRUE(received.body.isEmpty());
    EXPECT_EQ(server.RequestLog(), QString());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tls, HttpTransferCertificate,
    ::testing::Values(
        CertificateCase{"TrustedByAddress", Certificate::Trusted, "127.0.0.1", true,
                        TransferFailure::None},
        CertificateCase{"TrustedByName", Certificate::Trusted, "localhost", true,
                        TransferFailure::None},
        // The test authority is not in the system's store: without the bundle, refused.
        CertificateCase{"TrustedWithoutBundle", Certificate::Trusted, "localhost", false,
                        TransferFailure::Network},
        CertificateCase{"SelfSigned", Certificate::SelfSigned, "localhost", true,
                        TransferFailure::Network},
        CertificateCase{"WrongNameByName", Certificate::WrongName, "localhost", true,
                        TransferFailure::Network},
        CertificateCase{"WrongNameByAddress", Certificate::WrongName, "127.0.0.1", true,
                        TransferFailure::Network}),
    [](const ::testing::TestParamInfo<CertificateCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Only https

struct DowngradeCase {
  const char* name;
  bool httpsOnly;
  TransferFailure expected;
  bool plainRequested;  // whether the http server is asked for the file
};

void PrintTo(const DowngradeCase& c, std::ostream* out) {
  *out << c.name;
}

class HttpTransferDowngrade : public HttpTransferTls,
                              public ::testing::WithParamInterface<DowngradeCase> {};

// An https page that redirects to an http address on another server.
TEST_P(HttpTransferDowngrade, FollowsAnHttpRedirectOnlyWhenAllowed) {
  const DowngradeCase& c = GetParam();
  LoopbackServer secure(certificates->Trusted());
  LoopbackServer plain;
  ASSERT_TRUE(secure.Running());
  ASSERT_TRUE(plain.Running());
  plain.Put(QStringLiteral("body.bin"), kBody);
  TransferRequest request =
      RequestFor(secure.UrlAt(QStringLiteral("localhost"), QStringLiteral("tohttp"),
                              QStringLiteral("body.bin?port=%1").arg(plain.Port())));
  request.CaFile = certificates->CaFile();
  request.HttpsOnly = c.httpsOnly;

  const Received received = Fetch(request);

  EXPECT_EQ(received.outcome.Failure, c.expected);
  EXPECT_TRUE(secure.RequestLog().contains(QStringLiteral("GET /tohttp/body.bin")));
  EXPECT_EQ(plain.RequestLog().contains(QStringLiteral("GET /files/body.bin")), c.plainRequested);
  EXPECT_EQ(received.body, c.plainRequested ? kBody : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Tls, HttpTransferDowngrade,
    ::testing::Values(DowngradeCase{"RefusedWhenHttpsOnly", true, TransferFailure::Insecure, false},
                      DowngradeCase{"FollowedOtherwise", false, TransferFailure::None, true}),
    [](const ::testing::TestParamInfo<DowngradeCase>& info) { return info.param.name; });

TEST(HttpTransferHttpsOnly, RefusesAnHttpAddressWithoutAsking) {
  LoopbackServer plain;
  ASSERT_TRUE(plain.Running());
  plain.Put(QStringLiteral("body.bin"), kBody);
  TransferRequest request = RequestFor(plain.Url(QStringLiteral("body.bin")));
  request.HttpsOnly = true;

  const Received received = Fetch(request);

  EXPECT_EQ(received.outcome.Failure, TransferFailure::Insecure);
  EXPECT_FALSE(received.outcome.Succeeded);
  EXPECT_TRUE(received.body.isEmpty());
  EXPECT_EQ(plain.RequestLog(), QString());
}

// ---------------------------------------------------------------------------------------------
// Abort while the server sends nothing. The stall lasts 30 s and the stall timeout is longer,
// so only the abort flag can end these transfers with Aborted.

class HttpTransferAbort : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Running());
    server.Put(QStringLiteral("body.bin"), kBody);
  }

  TransferRequest StallingRequest() const {
    return RequestFor(server.Url(QStringLiteral("stall"), QStringLiteral("body.bin")));
  }

  // The flag is set only once the server has the request, so the transfer was under way; the
  // server then sends nothing for 30 s, so only the flag can have ended it this way.
  static void ExpectAbortedInStall(const Received& received) {
    EXPECT_EQ(received.outcome.Failure, TransferFailure::Aborted);
    EXPECT_TRUE(received.outcome.Aborted);
    EXPECT_FALSE(received.outcome.Succeeded);
    EXPECT_EQ(received.outcome.Received, 0);
    EXPECT_TRUE(received.body.isEmpty());
  }

  LoopbackServer server;
  std::atomic<bool> aborted{false};
};

TEST_F(HttpTransferAbort, SetByAnotherThread) {
  std::thread canceller([this] {
    WaitForRequest(server, QStringLiteral("GET /stall/body.bin"));
    aborted = true;
  });
  const Received received = Fetch(StallingRequest(), aborted);
  canceller.join();
  ExpectAbortedInStall(received);
}

// A Cancel button works through the main thread's events, which the transfer processes.
TEST_F(HttpTransferAbort, SetByAnEventOnTheMainThread) {
  QTimer cancelButton;
  QObject::connect(&cancelButton, &QTimer::timeout, [this] {
    if (server.RequestLog().contains(QStringLiteral("GET /stall/body.bin"))) aborted = true;
  });
  cancelButton.start(20);
  const Received received = Fetch(StallingRequest(), aborted);
  ExpectAbortedInStall(received);
}

// On a worker thread the transfer leaves that thread's events alone.
TEST_F(HttpTransferAbort, OnAWorkerThreadSetByTheMainThread) {
  Received received;
  std::atomic<bool> workerEventRan{false};
  std::unique_ptr<QThread> worker(QThread::create([&] {
    QObject onWorker;
    QMetaObject::invokeMethod(
        &onWorker, [&] { workerEventRan = true; }, Qt::QueuedConnection);
    received = Fetch(StallingRequest(), aborted);
  }));
  worker->start();
  WaitForRequest(server, QStringLiteral("GET /stall/body.bin"));
  aborted = true;
  ASSERT_TRUE(worker->wait(60000));
  ExpectAbortedInStall(received);
  EXPECT_FALSE(workerEventRan);
}

}  // namespace
