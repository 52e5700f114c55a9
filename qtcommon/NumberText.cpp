// Numbers shown to and read from the user, in one place for every window and the report.
#include "qtcommon/NumberText.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/model/LiqData.h"
#include "engine/rules/DisplayRules.h"
#include "engine/text/DecimalText.h"
#include "engine/text/SeverityIndexText.h"

namespace seismoterra {

QString FormatNumber(long double value, int decimals) {
  return WithLocaleDecimalPoint(QString::fromStdString(FormatDecimal(value, decimals)));
}

QString EditValueText(const TLiqData& project, int tag, long double value) {
  const std::optional<InputTag> inputTag = InputTagOf(tag);
  if (!inputTag) return FormatNumber(value, 2);
  return WithLocaleDecimalPoint(QString::fromStdString(FieldText(project, *inputTag, value)));
}

QString SeverityIndexShown(long double value) {
  return WithLocaleDecimalPoint(QString::fromStdString(SeverityIndexText(value)));
}

long double ParseNumber(const QString& text, bool* ok) {
  if (ok) *ok = false;
  const QLocale locale;
  QString s = text.trimmed();
  const QString group = locale.groupSeparator();
  if (!group.isEmpty()) s.remove(group);
  const QString point = locale.decimalPoint();
  if (point != QLatin1String(".")) {
    // A point that is not the locale's separator is not a number character here.
    if (s.contains(QLatin1Char('.'))) return 0;
    s.replace(point, QLatin1String("."));
  }

  std::string ascii;
  ascii.reserve(static_cast<std::size_t>(s.size()));
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    const bool allowed =
        (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '+' || u == 'e' || u == 'E';
    if (!allowed) return 0;
    ascii.push_back(static_cast<char>(u));
  }
  std::size_t start = 0;
  bool negative = false;
  if (!ascii.empty() && (ascii[0] == '+' || ascii[0] == '-')) {
    negative = ascii[0] == '-';
    start = 1;
  }
  // The sign is taken above; the rest must start with a digit or the decimal point.
  if (start >= ascii.size() || ascii[start] == '+' || ascii[start] == '-') return 0;

  long double value = 0;
  const char* first = ascii.data() + start;
  const char* last = ascii.data() + ascii.size();
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return 0;
  if (ok) *ok = true;
  return negative ? -value : value;
}

QString WithLocaleDecimalPoint(QString text) {
  const QString point = QLocale().decimalPoint();
  if (point != QLatin1String(".")) text.replace(QLatin1Char('.'), point);
  return text;
}

}  // namespace seismoterra
