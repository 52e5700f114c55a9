#include "cli/Failures.h"

#include <algorithm>
#include <exception>

#include "engine/io/import/Import.h"
#include "engine/support/Errors.h"
#include "engine/support/LogoPicture.h"
#include "engine/text/TerminalText.h"

namespace seismoterra::cli {
namespace {

std::ostream& Named(std::string_view fileName, std::ostream& err) {
  if (!fileName.empty()) err << TerminalSafeText(std::string(fileName)) << ": ";
  return err;
}

// Messages quote names and cells from files: nothing in them may control the terminal.
std::string Safe(const std::exception& e) {
  return TerminalSafeText(e.what());
}

}  // namespace

int ReportFailure(std::string_view fileName, std::ostream& err) {
  try {
    throw;
  } catch (const ECalculationError& e) {
    // The fixed message, then where the calculation failed.
    Named(fileName, err) << kCalculationErrorText << '\n' << Safe(e) << '\n';
    return kExitCalculation;
  } catch (const EFileFormatError& e) {
    // The reader's message does not say which file it refused.
    Named(fileName, err) << Safe(e) << '\n';
    return kExitFile;
  } catch (const EImportError& e) {
    // What cannot be imported, where; nothing has been written.
    err << Safe(e) << '\n';
    return kExitFile;
  } catch (const EFileError& e) {
    // Names the file the platform refused, which may be an output.
    err << Safe(e) << '\n';
    return kExitFile;
  } catch (const EPictureError& e) {
    Named(fileName, err) << Safe(e) << '\n';
    return kExitFile;
  } catch (const EViewCommandError& e) {
    Named(fileName, err) << Safe(e) << '\n';
    return kExitFile;
  } catch (const EUsageError& e) {
    err << Safe(e) << '\n';
    return kExitUsage;
  } catch (const std::exception& e) {
    Named(fileName, err) << "Unexpected error: " << Safe(e) << '\n';
    return kExitOther;
  }
}

int AfterOutput(int status, std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return status;
  err << kOutputNotWrittenText << '\n';
  return std::max(status, kExitFile);
}

}  // namespace seismoterra::cli
