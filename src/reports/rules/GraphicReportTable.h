#pragma once

// The graphic report table: every graphic report passes through it. In the graphic form (its
// ReportContext) a report routine fills rows of up to 16 texts instead of writing text lines,
// and chooses for each row one of five row styles, which place the row's columns (left edge,
// width, bold, alignment). The graphic report engine then lays the rows out in the data band of the report
// template, one row per band.
//
// The table holds 1000 rows. A report adds its rows through AddReportLine, which counts the rows
// that no longer fit instead of writing past the end, so the report still ends normally and the
// user is told how many rows were left out.

#include "core/base/Array1.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace pistora {

struct CompetitorType;

inline constexpr int MaxReportLines = 1000;
inline constexpr int MaxReportCells = 16;
inline constexpr int MaxReportStyles = 5;

struct ReportLineType {
    qint32 Style = 1; // 1..MaxReportStyles
    Array1<QString, MaxReportCells> Cells;
    // A heading: printed only on the page of the row after it.
    bool KeepWithNext = false;
};

struct ReportDataType {
    // Rows filled; a report raises it and then writes row NumLines.
    qint32 NumLines = 0;
    // The highest row whose style the engine has applied while preparing the report.
    qint32 LastStyledLine = 0;
    Array1<ReportLineType, MaxReportLines> Lines;
    // Rows a report asked for after the table was full.
    qint32 LinesLeftOut = 0;
};

// The one table of the program.
extern ReportDataType GraphicReportData;

struct ReportStyleItemType {
    qint32 Left = 0;  // report units
    qint32 Width = 0; // report units
    bool Bold = false;
    QChar Justify = u'L'; // 'R' right, 'C' centre, anything else left
    bool operator==(const ReportStyleItemType &) const = default;
};

struct ReportStyleType {
    qint32 NumItems = 0; // columns 1..NumItems are shown, the others hidden
    Array1<ReportStyleItemType, MaxReportCells> Items;
    bool operator==(const ReportStyleType &) const = default;
};

extern Array1<ReportStyleType, MaxReportStyles> GraphicReportStyles;

// Empties the table: no rows, every row style 1 with 16 empty cells, nothing left out.
void ClearReportData();
// Clears all five styles (no columns; items at 0, plain, left).
void ClearReportStyles();

// Stores column `item` (1..16) of style `styleNum` (1..5) and raises the style's column count to
// `item` when it is lower. ERangeError outside those ranges.
void SaveStyleItem(int styleNum, int item, int left, int width, bool bold, QChar justify);

// The next row of the table, its style set and its cells empty. Once the table holds
// MaxReportLines rows the row asked for is counted in LinesLeftOut and a spare row is returned,
// which the report may fill but nothing prints.
ReportLineType &AddReportLine(int style = 1);

// A competitor's year of birth as a cell shows it: the whole year, empty when it is not given.
QString GraphicYearOfBirth(const CompetitorType &c);
bool ReportTableFull();

// The number of a data-band variable: "MD" followed by a number 1..16; 0 for anything else
// (MD0, MD17, MDx, a number of more than 18 digits).
int ReportVariableNumber(const QString &name);
// The value of a data-band variable on record `record` (from 0): the cell of that number of row
// record + 1; empty for any other name or a record outside the filled rows.
QString GraphicReportValue(const QString &name, int record);

// What the user is told when rows were left out; empty when none were.
QString RowsLeftOutMessage(int leftOut);

} // namespace pistora
