#pragma once

// The reports of parallel events (parallel slalom and giant slalom, alpine or snowboard), raced
// on two courses side by side, over list positions start..fini of the current half: the
// qualifying start list with each competitor's course, the qualifier results by course, the
// finals ladder drawn in text with places to write the times, the final results of alpine and
// snowboard events (the list already in final order), and the two-run results with each run's
// rank.
//
// The course names are the dual-course window's left and right names; the ladder marks each
// course by its name's first letter.

#include <QString>

namespace pistora {

struct ReportContext;
class TReportWriter;

struct CourseNames {
    QString Left = QStringLiteral("Red");
    QString Right = QStringLiteral("Blue");
};

inline constexpr int ParallelListFooterCode = 0;
inline constexpr int ParallelStartListFooterCode = 3;
inline constexpr int ParallelFinalFooterCode = 8;

// Asks the club/year choice through the report options window; false when it is cancelled.
bool ResultsWithRanks(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);
void PGSFirstRunStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                          const CourseNames &courses);
void PGSQualifierResults(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                         const CourseNames &courses);
void PGSBracket(const ReportContext &context, TReportWriter &report, int start, int fini, const CourseNames &courses);
void AlpinePGSFinalResults(const ReportContext &context, TReportWriter &report, int st, int fini, const CourseNames &courses);
void SnowboardPGSFinalResults(const ReportContext &context, TReportWriter &report, int st, int fini, const CourseNames &courses);

// The field of the ladder by PGSNumQualify: 32 for 2, 16 for 1, else 8.
int LadderFieldSize(int numQualify);
// The ladder's drawing right of the competitors on ladder line `line` of a field of `size`;
// empty where it has none.
QString LadderSegment(int size, int line, const CourseNames &courses);
// The rank of the n-th competitor of the final results, given the rank of the one before.
struct FinalRankInput {
    int n = 1;
    bool alpine = true;
    int numQualify = 0;
    bool hasBestRun = true;
    qint32 combined = 0;
    qint32 previousCombined = -1;
    int previousRank = 0;
};
int ParallelFinalRank(const FinalRankInput &input);

} // namespace pistora
