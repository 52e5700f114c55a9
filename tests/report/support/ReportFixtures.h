// Projects and report texts for the report tests, and a report written to a temporary PDF.
#pragma once

#include <QPageSize>
#include <QString>

#include "engine/model/LiqData.h"
#include "report/ReportTexts.h"

class QTemporaryDir;

namespace seismoterra::testing {

// A calculated profile of the given number of layers (1.5 ft or 0.5 m each), loose to dense
// sands with a clay layer every seventh.
void MakeCalculatedProfile(TLiqData& project, int layers, bool si, bool slopingGround);

// The texts the main window would give for the project, with a version and web site of the
// tests.
ReportTexts TextsFor(const TLiqData& project);

inline const char* const kTestVersion = "9.8.7";
inline const char* const kTestWebSite = "www.report-test.example";

// Writes the report into dir as name and returns the path.
QString WriteTestReport(const QTemporaryDir& dir, const QString& name, const TLiqData& project,
                        const ReportTexts& texts, QPageSize::PageSizeId paper = QPageSize::A4);

}  // namespace seismoterra::testing
