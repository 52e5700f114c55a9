#include "HttpTransfer.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

namespace seismoterra {

namespace {

// libcurl is initialised once for the whole program.
void EnsureCurlInitialised() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

struct TransferState {
  const TransferRequest* request = nullptr;
  const HttpTransfer::BlockSink* sink = nullptr;
  const HttpTransfer::BlockEvent* onBlock = nullptr;
  const std::atomic<bool>* aborted = nullptr;
  CURL* curl = nullptr;
  TransferOutcome outcome;
  bool lengthInvalid = false;  // a Content-Length header that is not a number
  // Why the transfer was stopped from this side (a limit, a missing length, a write error).
  TransferFailure refusal = TransferFailure::None;
};

void ProcessPendingEvents() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

// Reads the Content-Length of the final response. libcurl itself is told to ignore it and read
// to the end of the connection, so that a body longer than announced is seen and refused.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
  if (line.startsWith("HTTP/")) {
    // A new response (after a redirect) starts without a length.
    state.outcome.ContentLength = -1;
    state.lengthInvalid = false;
  } else if (line.toLower().startsWith("content-length:")) {
    bool ok = false;
    const qint64 length = line.mid(15).trimmed().toLongLong(&ok);
    state.lengthInvalid = !ok || length < 0;
    state.outcome.ContentLength = state.lengthInvalid ? -1 : length;
  }
  return size * count;
}

size_t WriteBlock(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  const qint64 bytes = static_cast<qint64>(size * count);
  if (*state.aborted) {
    state.outcome.Aborted = true;
    return 0;
  }
  const qint64 announced = state.outcome.ContentLength;
  qint64 cap = state.request->MaxBytes;
  if (state.lengthInvalid || (state.request->SizeRequired && announced < 0)) {
    state.refusal = TransferFailure::Length;
    return 0;
  }
  // Never more than announced.
  if (announced >= 0) cap = std::min(cap, announced);
  if (state.outcome.Received + bytes > cap) {
    state.refusal = announced >= 0 && announced < state.request->MaxBytes ? TransferFailure::Length
                                                                          : TransferFailure::TooLarge;
    return 0;
  }
  if (!(*state.sink)(data, bytes)) {
    state.refusal = TransferFailure::Write;
    return 0;
  }
  state.outcome.Received += bytes;
  if (*state.onBlock) (*state.onBlock)(announced, state.outcome.Received);
  ProcessPendingEvents();
  return size * count;
}

// Called by libcurl about once a second even while nothing arrives, and often during a
// transfer: keeps the user interface alive and honours the abort flag.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& state = *static_cast<TransferState*>(user);
  ProcessPendingEvents();
  if (*state.aborted) {
    state.outcome.Aborted = true;
    return 1;
  }
  return 0;
}

}  // namespace

bool IsHttpsUrl(const QString& url) {
  return url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

TransferOutcome HttpTransfer::Get(const TransferRequest& request, const BlockSink& sink,
                                  const BlockEvent& onBlock, const std::atomic<bool>& aborted) {
  EnsureCurlInitialised();
  TransferState state;
  state.request = &request;
  state.sink = &sink;
  state.onBlock = &onBlock;
  state.aborted = &aborted;
  if (aborted) {
    state.outcome.Aborted = true;
    state.outcome.Failure = TransferFailure::Aborted;
    return state.outcome;
  }
  if (request.HttpsOnly && !IsHttpsUrl(request.Url)) {
    state.outcome.Failure = TransferFailure::Insecure;
    return state.outcome;
  }

  CURL* curl = curl_easy_init();
  if (curl == nullptr) return state.outcome;
  state.curl = curl;
  const QByteArray url = request.Url.toUtf8();
  const QByteArray userName = request.UserName.toUtf8();
  const QByteArray password = request.Password.toUtf8();
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Accept: */*");
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  const char* protocols = request.HttpsOnly ? "https" : "http,https";
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  const QByteArray caFile = QFile::encodeName(request.CaFile);
  if (!request.CaFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(request.MaxRedirects));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.ConnectTimeoutSeconds));
  // Fewer than one byte a second over the stall time fails the transfer.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.StallTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.MaxBytes));
  if (!request.UserName.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, userName.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }
  curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReadHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBlock);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

  const CURLcode result = curl_easy_perform(curl);
  if (result == CURLE_OK && state.refusal == TransferFailure::None && !state.lengthInvalid && !state.outcome.Aborted) {
    // An announced length must be met exactly; a file needs one, a page needs some bytes.
    const qint64 announced = state.outcome.ContentLength;
    const qint64 received = state.outcome.Received;
    const bool lengthMet = announced >= 0 ? received == announced : !request.SizeRequired;
    state.outcome.Succeeded = lengthMet && (request.SizeRequired || received > 0);
    if (!state.outcome.Succeeded) state.outcome.Failure = TransferFailure::Length;
  } else if (state.outcome.Aborted) {
    state.outcome.Failure = TransferFailure::Aborted;
  } else if (state.lengthInvalid) {
    state.outcome.Failure = TransferFailure::Length;
  } else if (state.refusal != TransferFailure::None) {
    state.outcome.Failure = state.refusal;
  } else if (result == CURLE_UNSUPPORTED_PROTOCOL) {
    state.outcome.Failure = TransferFailure::Insecure;
  } else if (result == CURLE_HTTP_RETURNED_ERROR) {
    state.outcome.Failure = TransferFailure::Http;
  } else {
    state.outcome.Failure = TransferFailure::Network;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return state.outcome;
}

}  // namespace seismoterra
