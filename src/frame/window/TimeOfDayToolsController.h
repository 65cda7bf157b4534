#pragma once

// The competitors tab's time tools: the time-of-day editor ("TOD Edit", "Edit &TOD/Intermediates"),
// the time-of-day fix ("TOD Fix", "T&OD Fix") of the competitor in the selected grid row, and the
// quick entry window (kept for the whole run) that "Enter Times (Elapsed)" and the four
// "Enter Time Of Day" items open.

#include "core/model/RaceData.h"

#include <QObject>

#include <functional>

namespace pistora {

class CompetitorListView;
class TMainForm;
class TStartOrderController;
class TTimeEntryForm;

class TTimeOfDayToolsController : public QObject {
    Q_OBJECT

public:
    // Installs the commands and makes the quick entry window.
    TTimeOfDayToolsController(TMainForm &shell, CompetitorListView &list, TStartOrderController &startOrder);

    TTimeEntryForm *TimeEntryForm = nullptr;

    void TimeofDayIntervals1Click();
    void TODFixButtonClick();
    // The four "Enter Time Of Day" items: mode 11, 12, 21 or 22.
    void EnterTimeOfDay(int mode);
    // Shows the quick entry window in a mode, beside the grid; returns it.
    TTimeEntryForm *ShowTimeEntry(int mode, const QString &caption);
    // The main window's audit trail viewer, for the editors opened elsewhere.
    std::function<void(const CompetitorType &competitor, int run)> AuditViewer();

private:
    TMainForm &shell_;
    CompetitorListView &list_;
};

} // namespace pistora
