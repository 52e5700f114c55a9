// The report's texts from the main window's controls, or from a project with the window's
// captions and number texts (for printing without a window).
#pragma once

#include <QDate>
#include <QSize>
#include <QString>

#include "ReportTexts.h"

namespace seismoterra {

class TfrmLiqMain;
class TLiqData;

// The captions, field texts and unit labels as the window shows them now.
ReportTexts ReportTextsOfWindow(const TfrmLiqMain& window);
// The texts the window would show for the project after a calculation.
ReportTexts ReportTextsOfProject(const TLiqData& project);

// A date as the report prints it: the user's short date format.
QString ReportDateText(const QDate& date);
// The logo control's size for a picture of the given pixel size: 73 pixels high and as wide
// as the picture's proportions give (rounded half to even), at most 173; 0 wide without one.
QSize LogoControlSize(int pictureWidth, int pictureHeight);

}  // namespace seismoterra
