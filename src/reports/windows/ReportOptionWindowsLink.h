#pragma once

#include "reports/rules/ReportOptions.h"

#include <QObject>

namespace pistora {

class TCondensedReportOptionsForm;
class TReportOptionsForm;

// Answers the reports' option questions with the two long-lived option windows. The main window
// makes one with its windows and installs it (InstallReportOptionWindows); it takes itself out
// again when it is destroyed.
class ReportOptionWindowsLink : public QObject, public ReportOptionWindows {
    Q_OBJECT

public:
    ReportOptionWindowsLink(TReportOptionsForm &options, TCondensedReportOptionsForm &condensed,
                            QObject *parent = nullptr)
        : QObject(parent), options_(options), condensed_(condensed)
    {
    }
    ~ReportOptionWindowsLink() override;

    bool ShowReportOptions(const ReportChoicesType &choices) override;
    bool ShowCondensedOptions(bool showFirstRunResult) override;

private:
    TReportOptionsForm &options_;
    TCondensedReportOptionsForm &condensed_;
};

} // namespace pistora
