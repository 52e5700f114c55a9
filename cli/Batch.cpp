#include "Batch.h"

#include <algorithm>

#include "Failures.h"
#include "TerminalText.h"

namespace seismoterra::cli {

int ForEachFile(const std::vector<std::string>& files, FileHeadings headings, const FileWork& work,
                std::ostream& out, std::ostream& err) {
  const bool headed = headings == FileHeadings::WhenMany && files.size() > 1;
  int worst = kExitSuccess;
  bool first = true;
  std::string output;  // reused: its capacity carries over from file to file
  for (const std::string& file : files) {
    output.clear();
    if (headed) {
      if (!first) output += '\n';
      output += "==> " + TerminalSafeText(file) + " <==\n";
    }
    try {
      work(file, output);
    } catch (...) {
      worst = std::max(worst, ReportFailure(file, err));
      continue;
    }
    out.write(output.data(), static_cast<std::streamsize>(output.size()));
    first = false;
  }
  return worst;
}

}  // namespace seismoterra::cli
