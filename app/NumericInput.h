// Numeric input fields hold no negative numbers: only digits and one decimal separator of the
// locale can be typed or pasted.
#pragma once

#include <QValidator>

namespace seismoterra {

// Whether a typed character may go into a numeric field holding currentText: Backspace, a
// digit "0".."9", or the locale's decimal separator while the text holds none yet.
bool IsAcceptedNumericChar(const QString& currentText, const QString& typed);

// Refuses every text (typed, pasted or dropped) other than digits with at most one decimal
// separator of the locale. An empty text is accepted; it reads as 0.
class TNumericValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

}  // namespace seismoterra
