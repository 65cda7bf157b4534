// The report menu of the Competitors tab ("Report" button): the catalogue of every report, and the
// commands of the reports that are built. Every entry is a command like the main menu's, so an
// entry whose report is not built stays disabled; a report's command decides whether the list is
// sorted first, which rows it covers, runs the report, shows its preview and refills the grid.

#include "frame/window/MainForm.h"

#include "frame/tabs/CompetitorsTab.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "reports/rules/StartLists.h"
#include "reports/windows/PrintForm.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace pistora {

namespace {

constexpr const char *Module = "Main";

// The report pop-up's start-list entries, in the pop-up's order. The other reports join the same
// submenus with their own entries.
const MenuEntryType ReportMenu[] = {
    {"PrintPopUp/First Run/Start List", "StartListOldFormat1", "&Original Format"},
    {"PrintPopUp/First Run/Condensed Start List", "CondensedStartList1", "&Original Format"},
    {"PrintPopUp/First Run", "StartListforhandtimers1", "Start List for hand timers"},

    {"PrintPopUp/Second Run/Start List", "StartList2", "&Original Format"},
    {"PrintPopUp/Second Run/Condensed Start List", "CondensedStartList2", "&Original Format"},

    {"PrintPopUp/Current Round", "StartList3", "Start List"},
    {"PrintPopUp/Current Round", "StartListforhandtimers2", "Start List for hand timers"},
};

// The submenus the rules by race type show, hide or enable as a whole.
const struct {
    const char *Path;
    const char *Name;
} ReportSubmenus[] = {
    {"PrintPopUp/First Run", "PrintFirstRun1"},
    {"PrintPopUp/Second Run", "PrintSecondRun1"},
    {"PrintPopUp/Current Round", "ResultsCurrentRound1"},
};

const QString PopUp = QStringLiteral("PrintPopUp");

bool JudgedEvent(const HeaderDataType &h)
{
    return IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h);
}

} // namespace

void TMainForm::InstallReportMenuCommands()
{
    addMenuEntries(ReportMenu, int(std::size(ReportMenu)));
    for (const auto &sub : ReportSubmenus)
        if (QMenu *menu = menus_.value(QString::fromUtf8(sub.Path))) {
            menu->menuAction()->setObjectName(QString::fromUtf8(sub.Name));
            actions_.insert(QString::fromUtf8(sub.Name), menu->menuAction());
        }
    SetButtonCommand(CompetitorsTab->PrintButton, [this] { PrintButtonMouseUp(); });

    // First-run start lists.
    SetCommand(QStringLiteral("StartListOldFormat1"), [this] {
        if (CurrentHeader().Masters)
            return TellMastersListNotAvailable();
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartList(first, last, sortFirst, false);
        });
    });
    SetCommand(QStringLiteral("StartListforhandtimers1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartList(first, last, sortFirst, true);
        });
    });
    SetCommand(QStringLiteral("CondensedStartList1"), [this] {
        RunTextReport(AskSortFirst(), [](int first, int last, bool sortFirst) {
            return FirstRunStartListCondensed(first, last, sortFirst);
        });
    });
    // The current round of a judged event prints the list as it stands.
    for (const auto &[name, forHandTimers] : {std::pair{"StartList3", false}, std::pair{"StartListforhandtimers2", true}})
        SetCommand(QString::fromLatin1(name), [this, forHandTimers] {
            const bool sortFirst = JudgedEvent(CurrentHeader()) ? false : AskSortFirst();
            RunTextReport(sortFirst, [forHandTimers](int first, int last, bool sort) {
                return FirstRunStartList(first, last, sort, forHandTimers);
            });
        });

    // Second-run start lists.
    SetCommand(QStringLiteral("StartList2"), [this] {
        if (CurrentHeader().Masters)
            return TellMastersListNotAvailable();
        const bool sortFirst = AskSortFirst();
        const bool include = AskIncludeNonFinishers();
        RunTextReport(sortFirst, [include](int first, int last, bool sort) {
            return SecondRunStartList(first, last, sort, include, include);
        });
    });
    SetCommand(QStringLiteral("CondensedStartList2"), [this] {
        const bool sortFirst = AskSortFirst();
        const bool include = AskIncludeNonFinishers();
        RunTextReport(sortFirst, [include](int first, int last, bool sort) {
            return SecondRunStartListCondensed(first, last, sort, include, include);
        });
    });
}

void TMainForm::PrintButtonMouseUp()
{
    GuardedVoid(Module, 4701, [&] {
        QMenu *popUp = menus_.value(PopUp);
        if (!popUp)
            return;
        const QPushButton *button = CompetitorsTab->PrintButton;
        popUp->popup(button->mapToGlobal(QPoint(8, button->height())));
    });
}

bool TMainForm::AskSortFirst()
{
    return Guarded(Module, 4702, false, [&] {
        return ProgramDefaults.Options.AutoSort || ThePrompts().confirmYesNo(QStringLiteral("Sort first ?"), PromptButton::Yes);
    });
}

bool TMainForm::AskIncludeNonFinishers()
{
    return Guarded(Module, 4703, false, [&] {
        const HeaderDataType &h = CurrentHeader();
        if (h.RaceType != 5 && h.RaceLevel != u'U')
            return false;
        return ThePrompts().confirmYesNo(QStringLiteral("Include DNFs, DQs and DNSs in the start list ?"), PromptButton::Yes);
    });
}

void TMainForm::RunTextReport(bool sortFirst, const std::function<bool(int, int, bool)> &report, bool previewAlways)
{
    GuardedVoid(Module, 4704, [&] {
        const int first = GridSelectionStart();
        // An empty list shows one empty grid row; a report never reads past the list.
        const int last = std::min(GridSelectionEnd(), CurrentHalf().NumberComps);
        const bool made = report(first, last, sortFirst);
        if ((made || previewAlways) && PrintForm)
            PrintForm->exec();
        FillCompetitorGrid();
    });
}

void TMainForm::TellMastersListNotAvailable()
{
    ThePrompts().information(QStringLiteral("This start list is not available for masters races yet."));
}

} // namespace pistora
