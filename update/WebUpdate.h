// The web update component: reads the publisher's version page, compares the offered version
// with the running one, downloads the update file with progress events, verifies its
// signature, unpacks a ".zip" and starts the update. It shows nothing; every step is reported
// through its events, so the host window supplies all user interaction.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

#include "update/HttpTransfer.h"

namespace seismoterra {

enum TmxUpdateOption : unsigned { uoRunUpdate = 1, uoTerminate = 2, uoOverwrite = 4 };
Q_DECLARE_FLAGS(TmxUpdateOptions, TmxUpdateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TmxUpdateOptions)

enum class TmxVersionFormat { vfStandard, vfString, vfNumber };

class TmxProductInfo {
 public:
  const QString& URL() const { return m_url; }
  // "http://" is put in front unless the text begins with "http://" or "https://" (any case).
  void SetURL(const QString& url);

  QString Version = QStringLiteral("1.0");
  TmxVersionFormat VersionFormat = TmxVersionFormat::vfStandard;

 private:
  QString m_url = QStringLiteral("http://");
};

// The META names the version page is searched for.
struct TmxTagInfo {
  QString ProductName = QStringLiteral("mxProduct");
  QString Version = QStringLiteral("mxVersion");
  QString VerDate = QStringLiteral("mxVerDate");
  QString Download = QStringLiteral("mxDownload");
  QString ClientFileName = QStringLiteral("mxClientSideName");
  QString RunParameters = QStringLiteral("mxRunParameters");
  QString Redirection = QStringLiteral("mxRedirection");
  QString Author = QStringLiteral("mxAuthor");
  QString Email = QStringLiteral("mxEmail");
  QString DownloadInplace = QStringLiteral("mxDownloadInplace");
  QString InplaceUtil = QStringLiteral("mxInplaceUtil");
  // The SHA-256 digest (hex) of the update file, which binds the file to the signed page.
  QString Sha256 = QStringLiteral("mxSha256");
};

// Captions of an information dialog; this program shows no such dialog.
struct TmxInfoCaption {
  QString OkButton = QStringLiteral("&OK");
  QString CancelButton = QStringLiteral("&Cancel");
  QString CheckForUpdate = QStringLiteral("C&heck for updates in the future");
};

// The values one version page names.
struct UpdatePageValues {
  QString ProductName, Version, Download, ClientFileName, RunParameters, Redirection, Author, Email,
      DownloadInplace, InplaceUtil, Sha256;
  QDate VerDate;  // null when absent or invalid
};

// Limits of every transfer and of the unpacked archive.
struct UpdateLimits {
  int ConnectTimeoutSeconds = 30;
  int StallTimeoutSeconds = 60;  // no byte received for this long fails the transfer
  qint64 MaxPageBytes = qint64(1) << 20;
  qint64 MaxFileBytes = qint64(512) << 20;
  qint64 MaxUnpackedBytes = qint64(1) << 30;
  int MaxHttpRedirects = 5;
  int MaxPageRedirections = 5;
};

class TmxWebUpdate {
 public:
  TmxWebUpdate() = default;
  ~TmxWebUpdate() { Abort(); }
  TmxWebUpdate(const TmxWebUpdate&) = delete;
  TmxWebUpdate& operator=(const TmxWebUpdate&) = delete;

  // ---- properties
  TmxTagInfo TagInfo;
  TmxProductInfo ProductInfo;
  TmxInfoCaption InfoCaption;
  QString UserName;
  QString Password;
  TmxUpdateOptions Options = TmxUpdateOptions(uoRunUpdate) | uoTerminate;
  bool Inplace = false;
  UpdateLimits Limits;
  // The publisher's Ed25519 public key (32 bytes). No page is believed and nothing is unpacked
  // or started without a valid signature made with its secret half.
  QByteArray PublicKey;
  // A PEM file of the certificate authorities to trust over https; empty means the system's.
  QString CaFile;
  // The component's own version, "1.1".
  static QString Version();

  // ---- events (an unassigned event does nothing)
  std::function<void()> OnBeforeGetInfo;
  std::function<void()> OnAfterGetInfo;
  std::function<void()> OnNoUpdateFound;
  std::function<void(const QString& actualVersion, const QString& newVersion, bool& canUpdate)>
      OnUpdateAvailable;
  std::function<void(bool& showInfo, bool& checkForUpdate)> OnBeforeShowInfo;
  std::function<void(bool checkForUpdate)> OnAfterShowInfo;
  std::function<void(QString& fileName)> OnGetClientFileName;
  std::function<void(QString& fileName, bool& overwrite)> OnClientFileExists;
  std::function<void(const QString& fileName)> OnBeforeDownload;
  std::function<void(qint64 total, qint64 downloaded)> OnDownload;
  std::function<void(const QString& fileName)> OnAfterDownload;
  // While a ".zip" update is unpacked: entries done and entries in all.
  std::function<void(qint64 total, qint64 done)> OnUnpack;
  std::function<void()> OnDownloadError;
  std::function<void()> OnCannotExecute;
  // Raised once the update is verified and about to be started; the host may refuse (for
  // instance when the user keeps an unsaved project open).
  std::function<void(bool& canRun)> OnBeforeRunUpdate;
  // Ends the program after a started update (with uoTerminate); by default the application's
  // event loops end with exit code 0.
  std::function<void()> OnTerminate;

  // ---- operations
  // The whole check: page, comparison, question, download, verification, unpacking, start.
  void RunUpdateCheck();
  // A running transfer or unpacking stops at its next check of the abort flag (at most 50 ms
  // apart); the check then ends quietly, with no further event. May be called from any thread.
  void Abort() { m_abort = true; }
  bool Aborted() const { return m_abort; }
  bool Busy() const { return m_busy; }

  // Reads the version page (following its redirections) and parses it.
  void GetInfo();
  // Reads page lines into the page values (every value cleared first).
  void ParseInfo(const QStringList& lines);
  // Whether the page offers a newer version than ProductInfo.Version; raises OnNoUpdateFound
  // when not.
  bool IsNewVersion();
  // Downloads, verifies and (for a ".zip") unpacks the update; false when it failed.
  bool DownloadUpdate();
  // One transfer: into the file at target, or into the page lines when target is empty.
  bool GetFile(const QString& url, const QString& target, bool sizeRequired);
  // Host and object of an address as the HTTP connection is made to them.
  static void SplitURL(const QString& url, QString& host, QString& object);
  QString GetDefaultClientFileName() const;

  // ---- state
  const UpdatePageValues& Page() const { return m_page; }
  const QStringList& PageLines() const { return m_pageLines; }
  const QString& LocalPath() const { return m_localPath; }
  const QString& UnpackFolder() const { return m_unpackFolder; }
  bool Succeeded() const { return m_succeeded; }
  // Why the last OnDownloadError or OnCannotExecute was raised, when the reason is known.
  const QString& FailureText() const { return m_failure; }

 private:
  TransferRequest RequestFor(const QString& url, qint64 maxBytes, bool sizeRequired) const;
  bool ReadPage(const QString& url);
  // The detached signature at url + ".sig"; empty when it could not be read.
  QByteArray FetchSignature(const QString& url);
  // Checks the page just read against its signature; an unsigned page names nothing.
  bool PageSigned(const QString& url);
  // Fetches url + ".sig" and checks the file's bytes against it; a file that fails is deleted.
  bool VerifySigned(const QString& url, const QString& file);
  // Whether the downloaded file is the one the signed page names by its digest.
  bool MatchesPageDigest(const QString& file);
  bool Unpack();
  // Whether the program about to start is still, byte for byte, the one that was checked.
  bool ProgramUnchanged(const QString& program) const;
  void StartUpdate();
  // Takes text by value: it may be m_failure itself.
  void Fail(QString text) {
    m_failure = std::move(text);
    m_succeeded = false;
    Raise(OnDownloadError);
  }
  // Calls a copy, so a handler may remove itself while it runs.
  static void Raise(std::function<void()> event) {
    if (event) event();
  }

  UpdatePageValues m_page;
  QByteArray m_pageBytes;
  QStringList m_pageLines;
  QString m_failure;
  QByteArray m_programDigest;  // of the file to start, taken when it was verified
  bool m_secure = false;       // the check started at an https address
  QString m_localPath;
  QString m_utilityPath;
  QString m_unpackFolder;
  qint64 m_total = 0;
  qint64 m_received = 0;
  bool m_succeeded = false;
  bool m_busy = false;
  std::atomic<bool> m_abort = false;
};

// The release date of a page value written as yyyymmdd; null when not a valid date.
QDate ReleaseDateOf(const QString& value);
// The version comparison of the component: whether offered is newer than current.
bool VersionIsNewer(const QString& current, const QString& offered, TmxVersionFormat format);

}  // namespace seismoterra
