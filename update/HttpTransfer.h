// One blocking HTTP(S) GET on libcurl, read block by block. Between blocks, and while the
// server sends nothing, pending Qt events are processed so that the user interface repaints and
// its Cancel button can set the abort flag.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace seismoterra {

struct TransferRequest {
  QString Url;
  QString UserName;
  QString Password;
  int ConnectTimeoutSeconds = 30;
  int StallTimeoutSeconds = 60;
  int MaxRedirects = 5;
  qint64 MaxBytes = 0;        // more than this fails the transfer
  bool SizeRequired = false;  // a Content-Length header is needed and caps the body
};

struct TransferOutcome {
  bool Succeeded = false;
  bool Aborted = false;
  qint64 ContentLength = -1;  // -1 when the server sent none
  qint64 Received = 0;
};

class HttpTransfer {
 public:
  // Receives every block in order; false stops the transfer (a write error).
  using BlockSink = std::function<bool(const char* data, qint64 size)>;
  // After every block: the announced total (-1 when none) and the bytes received so far.
  using BlockEvent = std::function<void(qint64 total, qint64 received)>;

  // Runs the request. aborted is polled between blocks and while waiting; when it turns true
  // the transfer stops and the outcome says Aborted.
  static TransferOutcome Get(const TransferRequest& request, const BlockSink& sink,
                             const BlockEvent& onBlock, const bool& aborted);
};

// The user agent every request names.
inline constexpr const char* kUserAgent = "TmxWebUpdate";

}  // namespace seismoterra
