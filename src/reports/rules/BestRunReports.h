#pragma once

// Four small text reports over the selected rows of the current half:
// - results by best run: both runs and the better of the two, ordered by the best run;
// - the cross qualifying results when the best of two runs counts, in the layout of the run
//   results report, titled as qualifying results;
// - the quota report: the number of competitors per team (nation), counted on an order of its
//   own so the list keeps its order;
// - the snowboard point report: the points level of a snowboard or freeski competition from its
//   five best starters and the race-value table.

#include <QList>
#include <QPair>
#include <QString>

namespace pistora {

struct ReportContext;
class TReportWriter;

// The options asked (Cancel gives false, nothing written), the range sorted by the best run when
// SortFirst, the report written.
bool ResultsByBest(const ReportContext &context, TReportWriter &writer, int Start, int Fini, bool SortFirst);
bool BXBestOf2Results(const ReportContext &context, TReportWriter &writer, int Start, int Fini, bool SortFirst);

// The teams of rows start..fini in the order of their texts, each with its number of competitors.
QList<QPair<QString, int>> CountByTeam(int start, int fini);
// The report; the list's order is left as it is.
void QuotaReport(const ReportContext &context, TReportWriter &writer, int start, int fini);

// The scale for a five-best average (hundredths): the value the table gives and the entry
// points of the row below it, both in whole points; Found false when no threshold exceeds the
// rounded average. An average below the last threshold takes the last row's value and the last
// threshold as entry points.
struct PointScaleRowType {
    bool Found = false;
    int Step = 0;
    int EntryPoints = 0;
    bool operator==(const PointScaleRowType &) const = default;
};
PointScaleRowType PointScaleRow(int averageHundredths);

inline const QString TooFewStartersText =
    QStringLiteral("The competition must have at least 5 starters to calculate a Points Level!");

// CalcBestFiveRaceValue for the current half, then the report; with fewer than five starters the
// warning and false, nothing written.
bool SnowboardPointReport(const ReportContext &context, TReportWriter &writer);

} // namespace pistora
