/*
 * Passes each option question to the matching window's Ask and returns its answer.
 */
#include "reports/windows/ReportOptionWindowsLink.h"

#include "reports/windows/CondensedReportOptionsForm.h"
#include "reports/windows/ReportOptionsForm.h"

namespace pistora {

// Uninstalls only itself: if another object has been installed since, that one stays.
ReportOptionWindowsLink::~ReportOptionWindowsLink()
{
    if (&TheReportOptionWindows() == this)
        InstallReportOptionWindows(nullptr);
}

bool ReportOptionWindowsLink::ShowReportOptions(const ReportChoicesType &choices)
{
    return options_.Ask(choices);
}

bool ReportOptionWindowsLink::ShowCondensedOptions(bool showFirstRunResult)
{
    return condensed_.Ask(showFirstRunResult);
}

} // namespace pistora
