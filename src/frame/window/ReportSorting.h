#pragma once

// How a report command orders the rows it prints. The list's order is itself data: a timing
// screen calls its next starter from it. So while a timing screen shows, a report that sorts
// works on the list only for as long as it makes its lines, with the screens waiting, and the list
// is put back before anything else (a preview, a question after it) can run.

#include "core/base/Prompts.h"

#include <functional>

namespace pistora {

class TimingScreensView;

struct ReportSortChoice {
    bool SortFirst = false; // the report sorts its range
    bool OnCopy = false;    // the list keeps its order: the sort is put back when the lines are made
};

// With the automatic sort option the report sorts; else "Sort first ?" is asked (answered
// `defaultAnswer` when closed). While a timing screen shows, the report sorts on a copy, and says
// so where it would have asked.
ReportSortChoice AskReportSort(PromptButton defaultAnswer, bool timingScreenShowing);

// Makes a report's lines with the choice and gives the report's answer. On a copy the timing
// screens wait while the lines are made (their impulses wait in their queues) and the list's
// records are put back in their places afterwards; when a screen cannot wait (it is in the middle
// of its own work) the report takes the list as it stands.
bool MakeReportLines(const ReportSortChoice &choice, TimingScreensView *screens,
                     const std::function<bool(bool sortFirst)> &lines);

} // namespace pistora
