// The competitors tab's time tools: the time-of-day editor and fix of the selected competitor and
// the quick entry window.

#include "frame/window/TimeOfDayToolsController.h"

#include "frame/window/CompetitorListView.h"
#include "frame/window/MainForm.h"
#include "frame/window/StartOrderController.h"

#include "frame/dialogs/AuditTrailForm.h"
#include "frame/tabs/CompetitorsTab.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/ChangeStamps.h"
#include "timing/windows/TODEditForm.h"
#include "timing/windows/TODFixForm.h"
#include "timing/windows/TimeEntryForm.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace pistora {

namespace {

// Passed to each guarded body below together with a number that differs per method (9501 to 9504),
// so the pair tells which method it belongs to.
const char *const Module = "Main";

// Distance of the quick entry window from the main window's left edge, so the grid's bib and name
// columns stay in view.
constexpr int TimeEntryLeftOffset = 543;

const QString NoCompetitorsYetText =
    QStringLiteral("No competitors yet, hit the 'Insert' button to create competitors");

// One "Enter Time Of Day" menu item. Name is both the action's object name and the key its command
// is set under. Mode joins the run (tens) and start or finish (units): 21 is run 2, start; 12 is
// run 1, finish.
struct TimeOfDayItem {
    const char *Name;
    const char *Caption;
    int Mode;
    const char *WindowCaption;
};
// The constructor builds the submenu from these rows and EnterTimeOfDay looks the mode up in them,
// so a new row needs no other code here. Modes must differ: the lookup does not stop at its first
// match, and a repeated mode would show the window twice.
const TimeOfDayItem TimeOfDayItems[] = {
    {"Start1", "for Start Run 1", 11, "Time of Day Entry - Start 1st Run"},
    {"Finish1", "for Finish Run 1", 12, "Time of Day Entry - Finish 1st Run"},
    {"forStartRun21", "for Start Run 2", 21, "Time of Day Entry - Start 2nd Run"},
    {"Finishof2ndRunpursuit1", "for Finish Run 2", 22, "Time of Day Entry - Finish 2nd Run"},
};

} // namespace

// Needs the shell's competitors tab, with its pop-ups and buttons, to exist already. The shell
// becomes the Qt parent and deletes this object; the commands capture this and rely on it staying
// alive.
TTimeOfDayToolsController::TTimeOfDayToolsController(TMainForm &shell, CompetitorListView &list,
                                                     TStartOrderController &startOrder)
    : QObject(&shell), shell_(shell), list_(list)
{
    TCompetitorsTab &tab = *shell_.CompetitorsTab;
    for (const auto &[name, caption] : {std::pair{"TimeofDayIntervals1", "Edit &TOD/Intermediates"},
                                        std::pair{"TODFix1", "T&OD Fix"}}) {
        QAction *a = tab.CompPopUpMenu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        shell_.Commands().RegisterAction(a);
    }
    // Menu item and tab button run the same handler; the menu command is tied to its action only
    // by the matching name string.
    shell_.Commands().SetCommand(QStringLiteral("TimeofDayIntervals1"), [this] { TimeofDayIntervals1Click(); });
    shell_.Commands().SetButtonCommand(tab.TODEditButton, [this] { TimeofDayIntervals1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("TODFix1"), [this] { TODFixButtonClick(); });
    shell_.Commands().SetButtonCommand(tab.TODFixButton, [this] { TODFixButtonClick(); });

    // "Enter Time Of Day" goes below "Enter Times (Elapsed)".
    QMenu *popup = tab.OtherOptionsPopUp;
    auto *menu = new QMenu(QStringLiteral("Enter Time Of Day"), popup);
    menu->setObjectName(QStringLiteral("EnterTimeOfDay1"));
    menu->menuAction()->setObjectName(QStringLiteral("EnterTimeOfDay1"));
    // Stays null when "AssignTimes1" is missing or is the last entry, as QList::value gives a null
    // pointer past the end; insertMenu then appends. With "AssignTimes1" at index 3 of 4 entries,
    // value(4) is null and the submenu goes last.
    QAction *before = nullptr;
    const QList<QAction *> items = popup->actions();
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->objectName() == QLatin1String("AssignTimes1"))
            before = items.value(i + 1);
    popup->insertMenu(before, menu);
    shell_.Commands().RegisterAction(menu->menuAction());
    // The entry only opens its submenu, so its command is empty.
    shell_.Commands().SetCommand(QStringLiteral("EnterTimeOfDay1"), {});
    for (const TimeOfDayItem &item : TimeOfDayItems) {
        auto *a = new QAction(QString::fromLatin1(item.Caption), menu);
        a->setObjectName(QString::fromLatin1(item.Name));
        menu->addAction(a);
        shell_.Commands().RegisterAction(a);
        const int mode = item.Mode;
        shell_.Commands().SetCommand(QString::fromLatin1(item.Name), [this, mode] { EnterTimeOfDay(mode); });
    }

    // A single window serves every mode. It reaches the grid only through these two callbacks.
    TimeEntryForm = new TTimeEntryForm(&shell_);
    TimeEntryForm->FillCompetitorGrid = [this] { list_.FillCompetitorGrid(); };
    TimeEntryForm->SelectCompetitorRow = [this](int position) {
        shell_.CompetitorsTab->CompGrid->SelectRows(position, position);
    };
    // Elapsed entry shares the window: its run travels in the mode parameter, so opening one kind
    // of entry replaces the other.
    startOrder.SetTimeEntryOpener(
        [this](int run, const QString &caption) -> QWidget * { return ShowTimeEntry(run, caption); });
}

// The returned function builds a fresh modal viewer at each call, filled before exec. It captures
// this, so the controller must outlive whoever keeps it.
std::function<void(const CompetitorType &competitor, int run)> TTimeOfDayToolsController::AuditViewer()
{
    return [this](const CompetitorType &competitor, int run) {
        TAuditForm audit(&shell_);
        audit.AuditComp = competitor;
        audit.SetRun(run);
        audit.exec();
    };
}

void TTimeOfDayToolsController::TimeofDayIntervals1Click()
{
    GuardedVoid(Module, 9501, [this] {
        const int r = shell_.CompetitorsTab->CompGrid->Row();
        // Row 0 and below name no competitor. With 40 competitors, row 41 opens no editor, yet the
        // grid is refilled on every path.
        if (r >= 1) {
            if (CurrentHalf().NumberComps == 0) {
                ThePrompts().warning(NoCompetitorsYetText);
            } else if (r <= CurrentHalf().NumberComps) {
                EditTimeOfDayAt(r, AuditViewer(), &shell_);
            }
        }
        list_.FillCompetitorGrid();
    });
}

void TTimeOfDayToolsController::TODFixButtonClick()
{
    GuardedVoid(Module, 9502, [this] {
        // The empty half is tested before the row, so the prompt appears whatever is selected.
        if (CurrentHalf().NumberComps == 0) {
            ThePrompts().warning(NoCompetitorsYetText);
            return;
        }
        // Of several selected rows the topmost is taken. Unlike the editor, a row out of range
        // leaves without refilling the grid.
        const int who = shell_.CompetitorsTab->CompGrid->SelectionTop();
        if (who < 1 || who > CurrentHalf().NumberComps)
            return;
        FixTimeOfDayAt(who, 1, &shell_);
        list_.FillCompetitorGrid();
    });
}

// A mode that is not in the table does nothing.
void TTimeOfDayToolsController::EnterTimeOfDay(int mode)
{
    GuardedVoid(Module, 9503, [this, mode] {
        for (const TimeOfDayItem &item : TimeOfDayItems)
            if (item.Mode == mode)
                ShowTimeEntry(mode, QString::fromLatin1(item.WindowCaption));
    });
}

// Title and mode are set before the window is shown, because it takes its sorting and label from
// the mode when showing. Callers get nullptr if the guarded body fails.
TTimeEntryForm *TTimeOfDayToolsController::ShowTimeEntry(int mode, const QString &caption)
{
    return Guarded(Module, 9504, static_cast<TTimeEntryForm *>(nullptr), [&] {
        TimeEntryForm->setWindowTitle(caption);
        TimeEntryForm->RunNumber = mode;
        if (TimeEntryForm->isVisible())
            TimeEntryForm->hide(); // shown again, so the window takes the mode's sorting and label
        TimeEntryForm->show();
        // Measured from the main window's frame at each call: with its left edge at 100, the entry
        // window lands at 643, level with its top. A window moved by the user returns there.
        TimeEntryForm->move(shell_.frameGeometry().left() + TimeEntryLeftOffset, shell_.frameGeometry().top());
        TimeEntryForm->raise();
        return TimeEntryForm;
    });
}

} // namespace pistora
