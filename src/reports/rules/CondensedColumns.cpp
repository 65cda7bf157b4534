/*
 * Fixes one column layout for a range of competitors, builds the half lines from it and writes the
 * pages. CondensedColumnsFor subtracts the widths that CondensedStartOfHalf later fills, so a
 * width changed in one must be changed in the other. WriteCondensedPages knows nothing of columns
 * and takes each finished line from lineOf.
 */
#include "reports/rules/CondensedColumns.h"

#include "core/base/TextUtils.h"
#include "core/model/NameParts.h"
#include "core/model/RaceData.h"
#include "core/results/Points.h"
#include "core/results/RunTimes.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

CondensedColumnsType CondensedColumnsFor(const CondensedOptionsType &chosen, int start, int fini, int nameWidth)
{
    CondensedColumnsType columns;
    columns.Chosen = chosen;
    // One long team text widens the column for the whole range, so that all rows line up.
    for (int i = start; i <= fini; ++i)
        if (CurrentHalf().Comp[i].Team.size() > 4)
            columns.TeamWidth = 6;
    // With a width of 31, class and a 6-column team chosen, 31 - 4 - 6 leaves 21 for the name.
    columns.NameWidth = nameWidth;
    if (chosen.Class)
        columns.NameWidth -= 4;
    if (chosen.YearOfBirth)
        columns.NameWidth -= 5;
    if (chosen.Team)
        columns.NameWidth -= columns.TeamWidth;
    if (chosen.Club)
        columns.NameWidth -= 6;
    if (chosen.SeedPoints)
        columns.NameWidth -= 7;
    return columns;
}

QString CondensedStartOfHalf(const CompetitorType &c, const CondensedColumnsType &columns)
{
    QString text = PadLeft(c.Bib, 4) + SnowSeedMark(c);
    if (columns.Chosen.Class)
        text += PadRight(ClassWithSex(c), 4);
    if (columns.Chosen.YearOfBirth)
        text += IntToTextWidthOrBlank(c.YearOfBirth, 4) + QLatin1Char(' ');
    if (columns.Chosen.Team)
        text += PadRight(c.Team, columns.TeamWidth);
    if (columns.Chosen.Club)
        text += PadRight(c.ClubQuota, 6);
    if (columns.Chosen.SeedPoints)
        text += FormatPointsOrBlank(CompetitorPoints(c), 6, 2) + QLatin1Char(' ');
    return text;
}

QString JoinCondensedHalves(const QString &left, const QString &right)
{
    if (right.isEmpty())
        return left;
    return (left.isEmpty() ? Blanks(CondensedHalfWidth) : left) + right;
}

void WriteCondensedPages(const ReportContext &context, TReportWriter &report, int run, int start, int fini,
                         const std::function<QString(int)> &lineOf)
{
    for (int first = start; first <= fini; first += 2 * CondensedRows) {
        WriteCondensedHeader(context, run, report);
        // The last page asks for its full 55 lines too, so lineOf must accept positions beyond
        // fini: for 1..130, page 2 asks for 111 to 165.
        for (int k = 0; k < CondensedRows; ++k)
            report.AddLine(lineOf(first + k));
        WriteCondensedFooter(report);
    }
}

} // namespace pistora
