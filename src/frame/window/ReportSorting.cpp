/*
 * Settles whether a report sorts, then runs its line maker under that choice. AskReportSort builds
 * the choice and MakeReportLines carries it out. For a sort on a copy the steps are nested: the
 * screens' wait is outermost, the list keeper sits inside it and the line maker runs innermost.
 */
#include "frame/window/ReportSorting.h"

#include "frame/window/TimingScreensView.h"

#include "core/base/ErrorTrace.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"

namespace pistora {

namespace {

const char *const Module = "Main";

const char *const SortedOnCopyText =
    "A timing screen is open and calls its next starter from the list's order, so the list keeps "
    "its order:\r\rthis report is sorted on a copy.";

} // namespace

ReportSortChoice AskReportSort(PromptButton defaultAnswer, bool timingScreenShowing)
{
    return Guarded(Module, 7301, ReportSortChoice(), [&] {
        ReportSortChoice choice;
        if (timingScreenShowing) {
            choice.SortFirst = true;
            choice.OnCopy = true;
            if (!ProgramDefaults.Options.AutoSort)
                ThePrompts().information(QString::fromLatin1(SortedOnCopyText));
            return choice;
        }
        choice.SortFirst = ProgramDefaults.Options.AutoSort ||
                           ThePrompts().confirmYesNo(QStringLiteral("Sort first ?"), defaultAnswer);
        return choice;
    });
}

bool MakeReportLines(const ReportSortChoice &choice, TimingScreensView *screens,
                     const std::function<bool(bool sortFirst)> &lines)
{
    return Guarded(Module, 7302, false, [&] {
        if (!choice.SortFirst || !choice.OnCopy || !screens)
            return lines(choice.SortFirst);
        bool made = false;
        const bool held = screens->WhileTimingScreensWait([&] {
            // Lives only inside the wait, so the records are back in their places before the
            // screens go on.
            const ListOrderKeeper keeper(CurrentHalf());
            made = lines(true);
        });
        // `held` tells whether the maker ran at all, so a maker that answered false is not run
        // twice.
        return held ? made : lines(false);
    });
}

} // namespace pistora
