#pragma once

// The layout of the graphic reports (A4 portrait, 10 mm margins, Arial) and the setters through
// which the report routines fill its fixed fields. Bands, top to bottom:
//
//   TopGraphicBand   page header, the "Top" logo P1 (page 1 only)       83.15
//   TitleBand        report type, race name, event, area, club, date     76
//   JuryBand         jury and technical data (page 1 only)               196
//   HeadersBand      the column headings H1..H16                         29.67
//   MasterData1      one table row: MemoBG and MD1..MD16                 17.8
//   TDBand           report summary: the technical delegate              38
//   ForerunnersBand  forerunners of both runs                            54
//   CourseConditionsBand  snow and temperatures                          40
//   LegendBand       the legend                                          48
//   PageFooter1      footer lines, page number, logos                    128
//
// The bands from TDBand on end at the foot of the last page. The heights are exact, so a report
// can tell how many table rows a page holds (RowsPerPage: 41 on a first page with the top logo
// and without the jury block, 45 without either).
//
// The one report the program fills is GraphicReport(); what a report routine sets stays set for
// the next report unless that one sets it again, as the options window's "Generate Report" does
// for the jury and bottom bands. A setter given a name the layout does not hold records it in the
// error trace and does nothing.

#include "reports/rules/BandedReport.h"
#include "reports/rules/GraphicReportTable.h"

#include <QChar>
#include <QString>

namespace pistora {

inline constexpr double TopGraphicBandHeight = 83.15;
inline constexpr double TitleBandHeight = 76;
inline constexpr double JuryBandHeight = 196;
inline constexpr double HeadersBandHeight = 29.67;
inline constexpr double MasterDataHeight = 17.8;
inline constexpr double TDBandHeight = 38;
inline constexpr double ForerunnersBandHeight = 54;
inline constexpr double CourseConditionsBandHeight = 40;
inline constexpr double LegendBandHeight = 48;
inline constexpr double PageFooterHeight = 128;

// The layout as it starts: the "Top" logo band at full height, the jury block shown, the bottom
// bands shown, no table columns.
TBandedReport MakeGraphicReportTemplate();

// The maker's logo printed at the left of every page footer.
QImage MakerFooterLogo();

class TGraphicReport {
public:
    TGraphicReport();

    TBandedReport Layout;

    // Memo `fieldName` gets the text and the visibility.
    void SetHeaderField(const QString &fieldName, const QString &s, bool visible);
    // Any object's visibility.
    void SetVisible(const QString &fieldName, bool visible);
    // A line's visibility.
    void SetLineVisible(const QString &fieldName, bool visible);
    // Row `fieldNum` of the jury block: RD<n>A := a, RD<n>B := b, both with the visibility; when
    // c is not empty also RD<n>C := c with the visibility (an empty c leaves that memo alone).
    void SetRaceData(int fieldNum, const QString &a, const QString &b, const QString &c, bool visible);
    // A memo's left edge, width and visibility.
    void SetAlpineCombinedFields(const QString &fieldName, double left, double width, bool visible);
    // The jury block for a race of one or two runs.
    void SetForNumRuns(int n);
    // The jury block shown (its full height) or left out (height 0), with all its memos.
    void SetJuryBandVisible(bool v);
    // The technical delegate's band, and the forerunner, course-condition and legend bands.
    void SetBottomBands(bool tdVisible, bool othersVisible);
    // Adds the next column of a report to style 1 and its heading: on the first column of a
    // report (item 0) the table is cleared and the headings H2..H16 hidden; then heading
    // H<item + 1> gets the text at `leftPos` (150 wide, but ending at the table's right edge; the
    // heading before it now ends where this one starts), the column is stored, and `leftPos`
    // moves on by the width and the padding.
    void SetField(int &item, int &leftPos, int width, int padding, bool bold, QChar justify, const QString &s);
    // Clears the table and hides the headings H2..H16 (a report's first column).
    void ClearGraphicReport();
    // Places MD1..MD16 of the layout's data band by style n (1..5).
    void SetReportStyle(int n);
};

// Places the data band's MD1..MD16 by a style: columns 1..NumItems at their left edge and width
// (a column reaching past the table's right edge ends at it), bold or plain, aligned, shown; the
// others hidden.
void ApplyReportStyle(ReportBandType &dataBand, const ReportStyleType &style);

// The report the report routines fill.
TGraphicReport &GraphicReport();

} // namespace pistora
