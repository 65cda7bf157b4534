/*
 * Keeps the rows and column styles of the current graphic report in two program-wide tables and
 * answers lookups by variable name. A report clears the rows, stores its column styles, then asks
 * for rows one by one and fills their cells. GraphicReportValue later reads those cells back by
 * name and record. Rows beyond the limit are counted, and RowsLeftOutMessage turns that count into
 * text.
 */
#include "reports/rules/GraphicReportTable.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsNew";

ReportLineType &spareLine()
{
    static ReportLineType spare;
    return spare;
}

} // namespace

ReportDataType GraphicReportData;
Array1<ReportStyleType, MaxReportStyles> GraphicReportStyles;

void ClearReportData()
{
    GuardedVoid(Module, 201, [] {
        GraphicReportData.NumLines = 0;
        GraphicReportData.LastStyledLine = 0;
        GraphicReportData.LinesLeftOut = 0;
        // Goes through the whole table, not just the filled rows, so no text of a longer earlier
        // report stays behind.
        for (ReportLineType &line : GraphicReportData.Lines) {
            line.Style = 1;
            line.KeepWithNext = false;
            for (QString &cell : line.Cells)
                cell.clear();
        }
    });
}

void ClearReportStyles()
{
    GuardedVoid(Module, 202, [] {
        for (ReportStyleType &style : GraphicReportStyles)
            style = ReportStyleType();
    });
}

void SaveStyleItem(int styleNum, int item, int left, int width, bool bold, QChar justify)
{
    ReportStyleType &style = GraphicReportStyles[styleNum];
    ReportStyleItemType &entry = style.Items[item];
    entry.Left = left;
    entry.Width = width;
    entry.Bold = bold;
    entry.Justify = justify;
    // The count only goes up here, so columns may be stored in any order; ClearReportStyles brings
    // it back to 0.
    if (style.NumItems < item)
        style.NumItems = item;
}

ReportLineType &AddReportLine(int style)
{
    if (GraphicReportData.NumLines < 0)
        GraphicReportData.NumLines = 0;
    if (GraphicReportData.NumLines >= MaxReportLines) {
        ++GraphicReportData.LinesLeftOut;
        // One spare row serves all the overflow, so it is reset on each request and a reference
        // from an earlier one then shows the new row.
        ReportLineType &spare = spareLine();
        spare = ReportLineType();
        spare.Style = style;
        return spare;
    }
    ReportLineType &line = GraphicReportData.Lines[++GraphicReportData.NumLines];
    line.Style = style;
    line.KeepWithNext = false;
    for (QString &cell : line.Cells)
        cell.clear();
    return line;
}

bool ReportTableFull()
{
    return GraphicReportData.NumLines >= MaxReportLines;
}

int ReportVariableNumber(const QString &name)
{
    if (!name.startsWith(QStringLiteral("MD")))
        return 0;
    const QStringView digits = QStringView(name).mid(2);
    // Eighteen digits always fit a qint64, so the conversion below cannot overflow; leading zeros
    // are accepted, and MD007 gives 7.
    if (digits.isEmpty() || digits.size() > 18)
        return 0;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return 0;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok && n >= 1 && n <= MaxReportCells ? int(n) : 0;
}

QString GraphicReportValue(const QString &name, int record)
{
    const int cell = ReportVariableNumber(name);
    // Records count from 0 and rows from 1: with 3 rows filled, records 0 to 2 are valid and
    // record 2 reads row 3.
    if (cell == 0 || record < 0 || record >= std::min(GraphicReportData.NumLines, MaxReportLines))
        return QString();
    return GraphicReportData.Lines[record + 1].Cells[cell];
}

QString RowsLeftOutMessage(int leftOut)
{
    if (leftOut <= 0)
        return QString();
    return QStringLiteral("This report has more rows than a graphic report can hold (") + QString::number(MaxReportLines) +
           QStringLiteral(").\r\r") + QString::number(leftOut) +
           (leftOut == 1 ? QStringLiteral(" row was") : QStringLiteral(" rows were")) +
           QStringLiteral(" left out at the end of the report.\r\rSelect fewer competitors and make the report in parts.");
}

QString GraphicYearOfBirth(const CompetitorType &c)
{
    return c.YearOfBirth == 0 ? QString() : QString::number(c.YearOfBirth);
}

} // namespace pistora
