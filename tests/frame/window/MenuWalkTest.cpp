// Walks every menu and pop-up of the main window for each kind of race: what the rules by race
// type show and enable is what the items show, an item is enabled only with its command, and
// every command the rules name is an item (or a button) of the window.

#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/rules/RaceConfigurationRules.h"
#include "frame/rules/UnbuiltCommands.h"

#include "core/model/EventTables.h"
#include "core/model/RaceData.h"
#include "support/CleanProgram.h"

#include <QAction>
#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class MenuWalk : public test::CleanProgramTest {
protected:
    // The race kind: sport and event item of the header, and a level.
    void showRace(TMainForm &form, int sport, int event)
    {
        HeaderDataType &h = CurrentHeader();
        ApplySportToHeader(h, sport);
        ApplyEventToHeader(h, sport, event, false, 0);
        for (int p = 1; p <= 3; ++p)
            CurrentHalf().Comp[p].Bib = QString::number(p);
        CurrentHalf().NumberComps = 3;
        form.SettingsTabs()->WriteHeaderToMainForm();
        form.SettingsTabs()->ConfigureMainFormForRace();
    }
    // Every menu of the window: the menu bar's and the pop-ups, with their submenus.
    static QList<QMenu *> menusOf(TMainForm &form) { return form.findChildren<QMenu *>(); }
};

} // namespace

TEST_F(MenuWalk, EveryMenuFollowsTheRulesAndItsCommandsForEachKindOfRace)
{
    TMainForm form;
    for (int sport = SportAlpine; sport <= SportFreeski; ++sport) {
        const int events = int(EventItems(sport).size());
        ASSERT_GT(events, 0) << sport;
        for (int event = 0; event < events; ++event) {
            SCOPED_TRACE(SportItems().value(sport).toStdString() + " / " + EventItems(sport).value(event).toStdString());
            showRace(form, sport, event);
            const QMap<QString, ControlSettingType> rules = form.SettingsTabs()->RaceConfigurationShown();
            // Opening each menu runs its enabling (the report pop-up's, the clock item's).
            for (QMenu *menu : menusOf(form))
                Q_EMIT menu->aboutToShow();

            for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
                const ControlSettingType &s = it.value();
                if (!s.Command)
                    continue;
                const QString &name = it.key();
                QAction *item = form.CommandItem(name);
                const QList<QAbstractButton *> buttons = form.Commands().CommandButtons(name);
                ASSERT_TRUE(item || !buttons.isEmpty()) << "no item: " << name.toStdString();
                if (!item)
                    continue;
                if (s.Visible)
                    EXPECT_EQ(item->isVisible(), *s.Visible) << name.toStdString();
                if (s.Enabled && !item->menu())
                    EXPECT_EQ(item->isEnabled(), *s.Enabled && form.Commands().HasCommand(name)) << name.toStdString();
            }

            QStringList enabledWithoutWork;
            QStringList withoutWorkUnlisted;
            for (QMenu *menu : menusOf(form))
                for (QAction *item : menu->actions()) {
                    const QString name = item->objectName();
                    if (item->isSeparator() || item->menu() || name.isEmpty() || form.Commands().Action(name) != item)
                        continue;
                    if (form.Commands().HasCommand(name))
                        continue;
                    if (item->isEnabled())
                        enabledWithoutWork << name;
                    if (!IsUnbuiltCommand(name))
                        withoutWorkUnlisted << name;
                }
            EXPECT_TRUE(enabledWithoutWork.isEmpty()) << enabledWithoutWork.join(u' ').toStdString();
            EXPECT_TRUE(withoutWorkUnlisted.isEmpty()) << withoutWorkUnlisted.join(u' ').toStdString();
        }
    }
}

TEST_F(MenuWalk, TheReportPopUpHoldsTheWholeCatalogue)
{
    // Entries from each part of the catalogue, each in its submenu with its caption.
    const struct {
        const char *Path, *Name, *Caption;
    } entries[] = {
        {"PrintPopUp/Points List", "PointsListOriginalFormat1", "&Original Format"},
        {"PrintPopUp/First Run/Results", "Run1ResultsGraphicsFormat1", "&Graphics Format"},
        {"PrintPopUp/First Run", "RefereeReport1", "Referee Report"},
        {"PrintPopUp/Second Run", "RefereeReport2", "Referee Report"},
        {"PrintPopUp/Race Results", "RaceResultsGraphicsFormat", "&Graphics Format"},
        {"PrintPopUp/Penalty Report", "GraphicsFormatPenalty", "&Graphics Format"},
        {"PrintPopUp/Reports to Printing Timer", "Results4", "Results"},
        {"PrintPopUp/Other/TD Result Audit Report", "AuditBothRuns", "Both Runs"},
        {"PrintPopUp/Intermediate Reports (orginal)", "N1Intermediate1SpeedTrap2Run1", "1 Intermediate, 1 Speed Trap, 2 Run"},
        {"PrintPopUp/Intermediate Reports (Graphics)", "N3Intermediates2Runs1", "3 Intermediates, 2 Runs"},
    };
    TMainForm form;
    for (const auto &e : entries) {
        SCOPED_TRACE(e.Name);
        QAction *item = form.Commands().Action(QString::fromLatin1(e.Name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromLatin1(e.Caption));
        QMenu *menu = form.Commands().Menu(QString::fromLatin1(e.Path));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(item));
        EXPECT_TRUE(form.Commands().HasCommand(QString::fromLatin1(e.Name)));
    }
}
