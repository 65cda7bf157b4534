/*
 * Produces each report as a list of text lines in the same three steps: order the range in the
 * current half if asked, then let Framed build the heading, then have it call a small line routine
 * per competitor. The sort has to come first because Framed prints the list as it stands. It
 * changes the race data itself, so the new order remains after the report is made.
 */
#include "hardware/rules/PTBReport.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/order/StartOrder.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <algorithm>
#include <functional>

namespace pistora {

namespace {

const char *const Module = "PTBReport";

// The frame of every report around its competitor lines.
QStringList Framed(const QString &titlePrefix, const QString &columns, int start, int fini,
                   const std::function<QString(const CompetitorType &, int)> &line)
{
    const SexType &half = CurrentHalf();
    QStringList out;
    out << QString();
    out << CenterText(half.NonComp.Header.RaceName, PTBReportWidth);
    out << CenterText(titlePrefix + GenderWordUpper(Race.CurrentSex), PTBReportWidth);
    out << QString();
    out << columns;
    // Positions count from 1, and both ends are held to the list: 0..999 in a half of 40 prints
    // 1..40. An empty range still gives the heading and the closing lines.
    const int first = std::max(1, start);
    const int last = std::min(fini, int(half.NumberComps));
    for (int position = first; position <= last; ++position)
        out << line(half.Comp[position], position);
    out << QString() << QString();
    return out;
}

// The range within the half's list; empty when it holds nobody.
bool RangeIn(int &start, int &fini)
{
    // The bounds are corrected in the caller's variables before a sort sees them; false means
    // there is nothing to sort.
    start = std::max(1, start);
    fini = std::min(fini, int(CurrentHalf().NumberComps));
    return start <= fini;
}

} // namespace

QStringList PTBStartListLines(int Start, int Fini, bool SortFirst)
{
    return Guarded(Module, 101, QStringList(), [&] {
        int first = Start, last = Fini;
        if (SortFirst && RangeIn(first, last))
            SortByStartNumber(first, last, true);
        // The uncorrected Start and Fini can be passed on, since Framed limits them to the same
        // range.
        return Framed(QStringLiteral("Start List - "), QStringLiteral("St Bib Team   Name"), Start, Fini,
                      [](const CompetitorType &c, int) {
                          // 3 + 4 + 4 + 1 + 12 columns fill the 24.
                          return PadRight(c.StartNumber, 3) + PadRight(c.Bib, 4) + PadRight(c.Team, 4) +
                                 QLatin1Char(' ') + PadRight(c.Name, 12);
                      });
    });
}

QStringList PTB2ndRunStartListLines(int Start, int Fini, bool SortFirst)
{
    return Guarded(Module, 102, QStringList(), [&] {
        int first = Start, last = Fini;
        if (SortFirst && RangeIn(first, last)) {
            // BibboOrder takes this variable, but the report makes no use of it.
            int used = 0;
            BibboOrder(first, last, CurrentHalf().NonComp.Header.NumToReverse, used);
        }
        return Framed(QStringLiteral("2nd Run Start - "), QStringLiteral("Bib  Name      1st Run Pl"), Start, Fini,
                      [](const CompetitorType &c, int position) {
                          // The run-1 result right-aligned in its 8 columns; a longer one (a
                          // disqualified run with its time) takes its room from the name, so that
                          // nothing of it is cut and the place still ends the line.
                          const QString result = TrimBlanks(RunResultText(c, CodeRun1));
                          // Normally 4 + 9 + 8 + 3 = 24 columns. A result of 10 characters leaves
                          // 7 for the name; beyond 17 the name is gone and the line grows past 24.
                          const int width = std::max(8, int(result.size()));
                          return PadRight(c.Bib, 4) + PadRight(c.Name, std::max(0, 9 - (width - 8))) +
                                 PadLeft(result, width) + IntToTextWidth(RunRank(c, position, CodeRun1), 3);
                      });
    });
}

QStringList PTBFinalResultsLines(int Start, int Fini, bool SortFirst)
{
    return Guarded(Module, 103, QStringList(), [&] {
        int first = Start, last = Fini;
        if (SortFirst && RangeIn(first, last))
            SortFinalResults(first, last);
        // A race of one run is ranked and timed by that run; otherwise the combined result counts.
        const int code = CurrentHalf().NonComp.Header.NumRuns == 1 ? CodeRun1 : CodeCombined;
        return Framed(QStringLiteral("Results - "), QStringLiteral("Pl Bib  Name      Result"), Start, Fini,
                      [code](const CompetitorType &c, int position) {
                          const QString r = TrimBlanks(RunResultText(c, code));
                          // The name gets what the result leaves: 3 + 3 + 10 + 1 + 7 = 24 for
                          // "1:23.45". Here the bib has 3 columns, not the 4 of the start lists.
                          return PadRight(IntToTextWidthOrBlank(RunRank(c, position, code), 0), 3) +
                                 PadRight(c.Bib, 3) + PadRight(c.Name, 17 - int(r.size())) + QLatin1Char(' ') + r;
                      });
    });
}

int PTBReportCopies(const QString &text)
{
    bool ok = false;
    // " 2 " gives 2, while "2.5", "-1" and an empty box give 0.
    const int copies = text.trimmed().toInt(&ok);
    return ok && copies > 0 ? copies : 0;
}

QString PTBReportLinesText(int lines)
{
    return QString::number(lines) + QStringLiteral(" lines per copy");
}

} // namespace pistora
