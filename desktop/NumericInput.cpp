#include "desktop/NumericInput.h"

#include <QLocale>

#include "qtcommon/NumberText.h"

namespace seismoterra {

namespace {

bool IsAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

QString NumericKeyText(const QString& currentText, const QString& typed, const QString& point) {
  if (typed.size() == 1 && IsAsciiDigit(typed.at(0))) return typed;
  const bool separator = typed == point || typed == QLatin1String(".");
  return separator && !currentText.contains(point) ? point : QString();
}

QValidator::State NumericValidator::validate(QString& input, int& /*position*/) const {
  const QString point = QLocale().decimalPoint();
  input = WithLocaleDecimalPoint(input);  // a "." stands for the locale's separator
  QString digits = input;
  if (digits.count(point) > 1) return Invalid;
  digits.remove(point);
  for (const QChar c : digits) {
    if (!IsAsciiDigit(c)) return Invalid;
  }
  return Acceptable;
}

}  // namespace seismoterra
