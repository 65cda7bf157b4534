#include "reports/windows/ReportOptionWindowsLink.h"

#include "reports/windows/CondensedReportOptionsForm.h"
#include "reports/windows/ReportOptionsForm.h"

namespace pistora {

bool ReportOptionWindowsLink::ShowReportOptions(const ReportChoicesType &choices)
{
    return options_.Ask(choices);
}

bool ReportOptionWindowsLink::ShowCondensedOptions(bool showFirstRunResult)
{
    return condensed_.Ask(showFirstRunResult);
}

} // namespace pistora
