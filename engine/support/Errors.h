// Exceptions the engine raises, carrying the texts the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace seismoterra {

inline const char* const kCalculationErrorText =
    "Error while calculating results. Please check input values.";
inline const char* const kWrongFileFormatText = "Wrong file format";

// Undefined arithmetic during Calculate (division by zero, invalid power, non-finite result).
class ECalculationError : public std::runtime_error {
 public:
  explicit ECalculationError(const std::string& what) : std::runtime_error(what) {}
};

// A project file that is foreign, newer, truncated or inconsistent.
class EFileFormatError : public std::runtime_error {
 public:
  EFileFormatError() : std::runtime_error(kWrongFileFormatText) {}
};

// The platform refused to open, read, write or rename a file.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace seismoterra
