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
  FileOutput output;  // reused: its capacity carries over from file to file
  for (const std::string& file : files) {
    output.Out.clear();
    output.Notices.clear();
    if (headed) {
      if (!first) output.Out += '\n';
      output.Out += "==> " + TerminalSafeText(file) + " <==\n";
    }
    try {
      work(file, output);
    } catch (...) {
      err << output.Notices;
      worst = std::max(worst, ReportFailure(file, err));
      continue;
    }
    err << output.Notices;
    out.write(output.Out.data(), static_cast<std::streamsize>(output.Out.size()));
    first = false;
  }
  return worst;
}

}  // namespace seismoterra::cli
