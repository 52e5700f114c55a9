#include "SeverityIndexText.h"

#include "DecimalText.h"

namespace seismoterra {

std::string SeverityIndexText(long double value) {
  return FormatDecimal(value, kSeverityIndexDecimals);
}

}  // namespace seismoterra
