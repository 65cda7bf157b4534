#pragma once

#include "reports/rules/ReportOptions.h"

namespace pistora {

class TCondensedReportOptionsForm;
class TReportOptionsForm;

// Answers the reports' option questions with the two long-lived option windows. The main window
// makes one with its windows and installs it (InstallReportOptionWindows).
class ReportOptionWindowsLink : public ReportOptionWindows {
public:
    ReportOptionWindowsLink(TReportOptionsForm &options, TCondensedReportOptionsForm &condensed)
        : options_(options), condensed_(condensed)
    {
    }

    bool ShowReportOptions(const ReportChoicesType &choices) override;
    bool ShowCondensedOptions(bool showFirstRunResult) override;

private:
    TReportOptionsForm &options_;
    TCondensedReportOptionsForm &condensed_;
};

} // namespace pistora
