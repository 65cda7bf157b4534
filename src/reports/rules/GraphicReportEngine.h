#pragma once

// A graphic report from the table to its pages: the logos put into the layout, the table's rows
// laid out in the data band (each row in its own style, alternate rows shaded when zebra
// striping is chosen), and the PDF file written with what it says about itself.

#include "reports/rules/BandedReport.h"
#include "reports/rules/GraphicReportOptions.h"
#include "reports/rules/GraphicReportTemplate.h"

#include <QColor>
#include <QString>

namespace pistora {

struct SexType;

// The logos into the layout: "Top" (P1) shown when ticked and its file is in the Report Graphics
// folder, its band then at full height and otherwise collapsed to 0; "Bottom Center" (P2) and
// "Bottom Right" (P3) shown when ticked, with their picture when the file is there. A file that
// is no picture the program can read leaves the picture empty. Returns the names of ticked
// logos whose file could not be used.
QStringList ApplyGraphicLogos(TGraphicReport &report, const Array1<QString, GraphicLogoCount> &names,
                              const Array1<bool, GraphicLogoCount> &checked);

// The shade of every other row: the desktop's menu-bar colour when it is light enough for paper,
// else a light grey.
QColor ZebraColour();

// Lays the table out in the report's layout. A table that claims more rows than it holds is cut
// to MaxReportLines, the rest counted in LinesLeftOut.
PreparedReportType PrepareGraphicReport(TGraphicReport &report, bool zebraStriping);

// What the PDF of a report of the half says about itself: author the half's club, title the race
// name, subject the report title, the maker's keywords.
ReportPdfInfoType GraphicReportPdfInfo(const SexType &half, const QString &reportTitle);

// Writes the report as PDF, replacing the file whole or not at all (its folder made when
// missing). False with a reason when no file was written.
bool WriteGraphicReportPdf(const QString &path, const PreparedReportType &report, const ReportPdfInfoType &info,
                           QString *error = nullptr);

} // namespace pistora
