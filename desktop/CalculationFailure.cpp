#include "desktop/CalculationFailure.h"

#include "engine/support/Errors.h"

namespace seismoterra {

namespace {

const char* const kUnexpectedErrorText = "Unexpected error while calculating results.";

}  // namespace

FailureMessage DescribeCalculationFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ECalculationError& e) {
    return {QLatin1String(kCalculationErrorText), QString::fromUtf8(e.what())};
  } catch (const std::exception& e) {
    return {QLatin1String(kUnexpectedErrorText), QString::fromLocal8Bit(e.what())};
  } catch (...) {
    return {QLatin1String(kUnexpectedErrorText), QString()};
  }
}

}  // namespace seismoterra
