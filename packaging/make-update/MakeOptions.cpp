#include "packaging/make-update/MakeOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

namespace seismoterra {

namespace {

// The program reads a page value up to its closing double quote within 255 characters, so the
// value itself has at most 254.
constexpr qsizetype kPageValueLength = 254;

bool IsControl(QChar c) {
  return c.unicode() < 0x20 || c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator;
}

// Why value (the option what) cannot be carried on the version page; empty when it can.
QString PageValueProblem(const QString& what, const QString& value) {
  if (value.contains(QLatin1Char('"'))) {
    return what + QStringLiteral(
                      " cannot hold a double quote: the version page carries every value between"
                      " double quotes");
  }
  for (const QChar c : value) {
    if (IsControl(c)) {
      return what + QStringLiteral(
                        " cannot hold a control character (CR, LF, tab...): the version page"
                        " carries every value on one line");
    }
  }
  if (value.size() > kPageValueLength) {
    return what + QStringLiteral(
                      " is longer than %1 characters, the most the program reads of a"
                      " version page value")
                      .arg(kPageValueLength);
  }
  return {};
}

QString RunParametersProblem(const QString& text) {
  if (text.contains(QLatin1Char('"'))) {
    return QStringLiteral(
        "--run-parameters cannot hold a double quote: the version page carries every value"
        " between double quotes and the program splits the run parameters into arguments at"
        " blanks, so an argument that holds a blank cannot be carried");
  }
  return PageValueProblem(QStringLiteral("--run-parameters"), text);
}

QString NameProblem(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
    return QStringLiteral(
               "--name must be a plain file name inside --out (no '/' or '\\', not"
               " '.' or '..'): ") +
           name;
  }
  if (!name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
    return QStringLiteral(
               "--name must end in .zip: the tool writes a zip archive and the program"
               " unpacks only .zip files: ") +
           name;
  }
  return PageValueProblem(QStringLiteral("--name"), name);
}

QString VersionProblem(const QString& version) {
  // The program reads each number as a whole number; nine digits always fit one.
  static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}\\.[0-9]{1,9}\\.[0-9]{1,9}$"));
  if (form.match(version).hasMatch()) return {};
  return QStringLiteral("--version must be N.N.N, digits only (e.g. 3.3.4): ") + version;
}

// The archive's address is the base address + '/' + name, so it must be an http(s) address
// whose path the name can extend.
QString BaseUrlProblem(const QString& baseUrl) {
  const QUrl url(baseUrl, QUrl::StrictMode);
  const QString scheme = url.scheme();
  if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
      url.host().isEmpty() || url.hasQuery() || url.hasFragment() ||
      baseUrl.contains(QLatin1Char(' '))) {
    return QStringLiteral(
               "--base-url must be an http or https address without a query or"
               " fragment: ") +
           baseUrl;
  }
  return {};
}

// Whether folder is inside (or is) parent, by their absolute clean paths.
bool IsInside(const QString& folder, const QString& parent) {
  const QString child = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QString base = QDir::cleanPath(QFileInfo(parent).absoluteFilePath());
  return child == base || child.startsWith(base + QLatin1Char('/'));
}

}  // namespace

bool ReadMakeOptions(const QStringList& arguments, MakeOptions& options, QString& error) {
  const QMap<QString, QString*> known = {
      {QStringLiteral("--input"), &options.input},
      {QStringLiteral("--version"), &options.version},
      {QStringLiteral("--secret-key"), &options.secretKey},
      {QStringLiteral("--base-url"), &options.baseUrl},
      {QStringLiteral("--out"), &options.out},
      {QStringLiteral("--name"), &options.name},
      {QStringLiteral("--product"), &options.product},
      {QStringLiteral("--run-parameters"), &options.runParameters}};
  QStringList given;
  for (qsizetype i = 0; i < arguments.size(); i += 2) {
    const QString& option = arguments.at(i);
    QString* value = known.value(option);
    if (value == nullptr) {
      error = QStringLiteral("unknown option ") + option;
      return false;
    }
    if (given.contains(option)) {
      error = option + QStringLiteral(" is given twice");
      return false;
    }
    if (i + 1 >= arguments.size()) {
      error = option + QStringLiteral(" needs a value");
      return false;
    }
    given.append(option);
    *value = arguments.at(i + 1);
  }
  for (const char* required : {"--input", "--version", "--secret-key", "--base-url", "--out"}) {
    if (known.value(QLatin1String(required))->isEmpty()) {
      error = QStringLiteral("missing ") + QLatin1String(required);
      return false;
    }
  }
  while (options.baseUrl.endsWith(QLatin1Char('/'))) options.baseUrl.chop(1);

  for (const QString& problem :
       {VersionProblem(options.version), NameProblem(options.name),
        PageValueProblem(QStringLiteral("--product"), options.product),
        RunParametersProblem(options.runParameters), BaseUrlProblem(options.baseUrl),
        PageValueProblem(QStringLiteral("the download address (--base-url + '/' + --name)"),
                         options.DownloadAddress())}) {
    if (!problem.isEmpty()) {
      error = problem;
      return false;
    }
  }
  if (IsInside(options.out, options.input)) {
    error = QStringLiteral("--out must lie outside --input: the archive would pack the release");
    return false;
  }
  return true;
}

}  // namespace seismoterra
