// What the user is told when the calculation step fails: the calculation's own error gives
// the fixed message with the place of the failure as its details; any other error is shown
// as the unexpected error it is, never as a problem with the input values.
#pragma once

#include <QString>
#include <exception>

namespace seismoterra {

struct FailureMessage {
  QString Text;
  QString Details;
};

FailureMessage DescribeCalculationFailure(std::exception_ptr error);

}  // namespace seismoterra
