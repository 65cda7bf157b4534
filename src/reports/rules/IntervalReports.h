#pragma once

// The split times of a run: for each competitor the time from the start to each intermediate,
// between intermediates and from the last to the finish, the run result, optionally the speed at
// the speed traps and the second run and combined time, each with its rank. The text reports come
// in one-line, multi-line and two-column ("long") layouts; the graphic reports fill the graphic
// report table. The two families number their variants apart (text 2-21, graphic 1-10) though
// the menu captions they answer to look alike.

#include <QString>

namespace pistora {

struct ReportContext;
class TReportWriter;

// The text variants; 4, 6, 8 and 10 are not made.
enum class IntervalTextReport {
    OneIntOneRun = 2,           // "1 Intermediate, 1 Run Race"
    OneIntTwoRuns = 3,          // "1 Intermediate, 2 Run Race"
    TwoIntOneRunShort = 5,      // "2 Intermediates, 1 Run Short"
    OneIntTwoRunsLong = 7,      // "1 Intermediate, 2 Run, Long"
    TwoIntOneRunLong = 9,       // "2 Intermediates, 1 Run Long (+speed)"
    TwoIntTwoRunsLong = 11,     // "2 Intermediates, 2 Runs Long"
    TwoIntTwoRunsShort = 12,    // "2 Intermediates, 2 Run Short"
    ThreeIntOneRunShort = 13,   // "3 Intermediates, 1 Run, Short"
    ThreeIntOneRunLong = 14,    // "3 Intermediates, 1 Run, Long (+speed)"
    FourIntOneRunLong = 15,     // "4 Intermediates, 1 Run, Long (+speed)"
    FiveIntOneRunLong = 16,     // "5 Intermediates, 1 Run, Long (+speed)"
    SixIntOneRunLong = 17,      // "6 Intermediates, 1 Run, Long (+speed)"
    OneIntSpeedOneRun = 18,     // "1 Intermediate, 1 Speed Trap, 1 Run"
    TwoIntSpeedShort = 19,      // "2 Intermediates, 1 Speed Trap, 1 Run Short"
    ThreeIntSpeedShort = 20,    // "3 Intermediates, 1 Speed Trap, 1 Run Short"
    OneIntSpeedTwoRuns = 21,    // "1 Intermediate, 1 Speed Trap, 2 Run"
};

// The graphic variants.
enum class IntervalGraphicReport {
    OneIntTwoRuns = 1,        // "1 Intermediate, 2 Runs"
    TwoIntOneRun = 2,         // "2 Intermediates, 1 Run"
    TwoIntTwoRuns = 3,        // "2 Intermediates, 2 Runs"
    ThreeIntOneRun = 4,       // "3 Intermediates, 1 Run"
    OneIntOneRun = 5,         // "1 Intermediate, 1 Run"
    OneIntSpeedOneRun = 6,    // "1 Intermediate, 1 Speed Trap, 1 Run"
    OneIntSpeedTwoRuns = 7,   // "1 Intermediate, 1 Speed Trap, 2 Runs"
    TwoIntSpeedOneRun = 8,    // "2 Intermediates, 1 Speed Trap, 1 Run"
    ThreeIntSpeedOneRun = 9,  // "3 Intermediates, 1 Speed Trap, 1 Run"
    ThreeIntTwoRuns = 10,     // "3 Intermediates, 2 Runs"
};

// Whether the text variant sorts by bib (and says so) when sorting first.
bool IntervalReportSortsByBib(IntervalTextReport report);

// The text report over rows Start..Fini of the current half; false for a variant that is not made.
bool IntervalReports(const ReportContext &context, TReportWriter &writer, IntervalTextReport ReportNumber, int Start,
                     int Fini, bool SortFirst);

// Whether the graphic variant has a speed column (its speed traps are always described).
bool IntervalGraphicHasSpeedColumn(IntervalGraphicReport report);

// The graphic report over rows Start..Fini of the current half into the graphic report table;
// IncludeSpeeds adds the rows describing the speed traps (the speed variants always have them).
// The Class column shows the competitor's class. False for a variant that is not made.
bool GraphicsIntermediateReports(const ReportContext &context, TReportWriter &writer,
                                 IntervalGraphicReport ReportNumber, int Start, int Fini, bool SortFirst,
                                 bool IncludeSpeeds);

} // namespace pistora
