// The report's texts from the main window's controls, as they stand at the moment of printing.
#pragma once

#include "report/ProjectReportTexts.h"
#include "report/ReportTexts.h"

namespace seismoterra {

class TfrmLiqMain;

// The captions, field texts and unit labels as the window shows them now, with the running
// program's version and web site.
ReportTexts ReportTextsOfWindow(const TfrmLiqMain& window);

}  // namespace seismoterra
