#pragma once

namespace pistora {

class TPrintForm;

// What the other areas of the main window ask of the report windows (TReportMenuController).
class ReportWindowsView {
public:
    virtual ~ReportWindowsView() = default;

    // The print preview of every text report, kept for the whole run.
    virtual TPrintForm *Preview() const = 0;
};

} // namespace pistora
