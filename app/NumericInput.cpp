/*
 * Checks numeric input by single keystroke and by whole text, against the default locale's decimal
 * separator.
 */
#include "NumericInput.h"

#include <QLocale>

namespace seismoterra {

namespace {

// QChar::isDigit would also accept digits of other scripts.
bool IsAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

bool IsAcceptedNumericChar(const QString& currentText, const QString& typed) {
  if (typed == QLatin1String("\b")) return true;
  if (typed.size() == 1 && IsAsciiDigit(typed.at(0))) return true;
  const QString point = QLocale().decimalPoint();
  return typed == point && !currentText.contains(point);
}

QValidator::State TNumericValidator::validate(QString& input, int& /*position*/) const {
  const QString point = QLocale().decimalPoint();
  QString digits = input;
  // Counted before the removal below, which would turn "1.2.3" into an acceptable "123".
  if (digits.count(point) > 1) return Invalid;
  digits.remove(point);
  for (const QChar c : digits) {
    if (!IsAsciiDigit(c)) return Invalid;
  }
  return Acceptable;
}

}  // namespace seismoterra
