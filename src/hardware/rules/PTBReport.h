#pragma once

// The 24-column reports of the timer printers: a start list, a second-run start list and the
// results of list positions Start..Fini of the current half. Each is framed alike: an empty line,
// the race name and the title centred, an empty line, the column header, one line per competitor
// in list order, two empty lines. With SortFirst the range is ordered first, in place (start
// numbers; the second-run order with the header's NumToReverse as the group; the final results).

#include <QString>
#include <QStringList>

namespace pistora {

inline constexpr int PTBReportWidth = 24;

QStringList PTBStartListLines(int Start, int Fini, bool SortFirst);
QStringList PTB2ndRunStartListLines(int Start, int Fini, bool SortFirst);
QStringList PTBFinalResultsLines(int Start, int Fini, bool SortFirst);

// The copies to print from the copies box: 0 when it is not a whole number above 0.
int PTBReportCopies(const QString &text);
// "12 lines per copy".
QString PTBReportLinesText(int lines);

} // namespace pistora
