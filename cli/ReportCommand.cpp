#include "ReportCommand.h"

#include <QString>

#include "Commands.h"
#include "Failures.h"
#include "LiqData.h"
#include "ReportRun.h"
#include "WindowReportTexts.h"

namespace seismoterra::cli {

void RunReport(const std::string& fileName, const std::string& outFile, const std::string& paper) {
  TLiqData project;
  OpenForResults(project, fileName);
  project.Calculate();
  const QPageSize pageSize(paper == "Letter" ? QPageSize::Letter : QPageSize::A4);
  try {
    WriteReportPdf(QString::fromStdString(outFile), project, ReportTextsOfProject(project),
                   pageSize);
  } catch (const EReportFileError& error) {
    throw EViewCommandError(error.what());
  }
}

}  // namespace seismoterra::cli
