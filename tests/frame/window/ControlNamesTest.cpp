/*
 * Checks that the control and command names held as plain text in the rule tables agree with the
 * controls and actions of a built main window. The fixture gives each test a fresh window, and the
 * tests walk a table or the window's own children and compare by object name. Several collect the
 * mismatches in a list and assert once that it is empty, so one run shows all the wrong names
 * together. The last test shows how a failed look-up is recorded, which the race-shaping test
 * relies on.
 */
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/rules/RaceConfigurationRules.h"
#include "frame/rules/UnbuiltCommands.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"
#include "widgets/ControlLookup.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "support/CleanProgram.h"

#include <QAction>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

class ControlNames : public ::testing::Test {
protected:
    void SetUp() override { test::ResetProgramGlobals(); }
    void TearDown() override
    {
        test::ResetProgramGlobals();
        // Tracing is program-wide state, so it is switched off here and does not carry over into
        // the next test.
        SetErrorTraceOn(false);
    }

    // As a plain member the window is built before SetUp runs and destroyed after TearDown, so
    // both global resets happen while it exists.
    TMainForm form;
};

} // namespace

TEST_F(ControlNames, EveryTabControlTheRulesByRaceTypeNameIsOnTheTabs)
{
    QStringList missing;
    // The Command flag splits the targets: controls are checked here, commands in the next test.
    for (const RuleTargetType &t : RuleTargets())
        if (!t.Command && !form.PageControl1->findChild<QWidget *>(t.Name))
            missing << t.Name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

TEST_F(ControlNames, EveryCommandTheRulesByRaceTypeNameIsAnItemOnceItsPartIsBuilt)
{
    // A menu item, or a button that runs the command (the Competitors tab's "Send to USCSA").
    QStringList missing;
    for (const RuleTargetType &t : RuleTargets())
        if (t.Command && !form.CommandItem(t.Name) && form.Commands().CommandButtons(t.Name).isEmpty())
            missing << t.Name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

TEST_F(ControlNames, EveryCommandWithoutItsWorkIsInTheBacklogAndItsItemSaysSo)
{
    QStringList notListed;
    for (QAction *item : form.findChildren<QAction *>()) {
        const QString name = item->objectName();
        // Comparing with the registered action also skips an action that merely carries the same
        // name as a command.
        if (name.isEmpty() || item->isSeparator() || item->menu() || form.Commands().Action(name) != item)
            continue;
        if (form.Commands().HasCommand(name))
            continue;
        if (!IsUnbuiltCommand(name)) {
            notListed << name;
            // An unlisted command is reported once through notListed; the checks of its disabled
            // state would add nothing.
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(item->isEnabled());
        EXPECT_EQ(item->toolTip(), QStringLiteral("Not available in this version"));
        // A QMenu does not show the tool tips of its items unless toolTipsVisible is on, so the
        // tip on the action alone would not be seen.
        for (QObject *holder : item->associatedObjects())
            if (auto *menu = qobject_cast<QMenu *>(holder))
                EXPECT_TRUE(menu->toolTipsVisible()) << menu->title().toStdString();
    }
    EXPECT_TRUE(notListed.isEmpty()) << "not built, add to UnbuiltCommands: " << notListed.join(u' ').toStdString();
}

TEST_F(ControlNames, EveryCommandOfTheBacklogIsOnTheWindowAndNotBuilt)
{
    QStringList builtSince;
    for (const UnbuiltCommandType &command : UnbuiltCommands()) {
        SCOPED_TRACE(command.Name.toStdString());
        // The opposite direction of the test above: an entry whose command has work is stale and
        // must leave the list.
        if (form.Commands().HasCommand(command.Name))
            builtSince << command.Name;
        const QList<QAbstractButton *> buttons = form.Commands().CommandButtons(command.Name);
        EXPECT_TRUE(form.CommandItem(command.Name) || !buttons.isEmpty()) << "a name the window does not know";
        for (const QAbstractButton *button : buttons) {
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(button->toolTip(), NotAvailableTip());
        }
    }
    EXPECT_TRUE(builtSince.isEmpty()) << "built now, take off UnbuiltCommands: " << builtSince.join(u' ').toStdString();
}

TEST_F(ControlNames, ShapingTheWindowForEveryKindOfRaceFindsEveryControl)
{
    HeaderDataType &h = Race.Sex[1].NonComp.Header;
    // Pass 0 leaves all four flags false, and passes 1 to 4 set exactly one. Writing all four each
    // time clears the flag of the pass before.
    for (int sport = 0; sport <= 4; ++sport) {
        h.Snowboard = sport == 1;
        h.XC = sport == 2;
        h.Masters = sport == 3;
        h.Freestyle = sport == 4;
        form.SettingsTabs()->ConfigureMainFormForRace();
    }
    // FindControl adds a line to the trace when a name is missing, so an empty trace after five
    // passes means none of its look-ups failed.
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(ControlNames, EveryInstalledCommandHasItsItem)
{
    // A menu item, or a button of the window.
    for (const QString &name : form.Commands().CommandNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(form.CommandItem(name) != nullptr || !form.Commands().CommandButtons(name).isEmpty());
    }
}

TEST_F(ControlNames, NameBoxesKeepTheirHistoryUnderNamesOfTheirOwn)
{
    // The history files are named after the boxes, so every box needs a name no other box has.
    QList<QComboBox *> boxes = form.OfficialsTab->LookupNameBoxes() + form.RunDataTab->ForerunnerBoxes();
    QSet<QString> names;
    for (const QComboBox *box : boxes) {
        EXPECT_FALSE(box->objectName().isEmpty());
        EXPECT_FALSE(names.contains(box->objectName())) << box->objectName().toStdString();
        names << box->objectName();
    }
    // The terms add up to 36. A set drops duplicates, so a repeated name would lower the size as
    // well as a missing box.
    EXPECT_EQ(names.size(), 12 + 2 + 1 + 6 + 10 + 5);
}

TEST_F(ControlNames, ComponentNamesAreUniqueOnTheTabs)
{
    // A look-up by name takes the first control of that name.
    QSet<QString> seen;
    QStringList twice;
    for (const QWidget *w : form.PageControl1->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Names starting with "qt_" belong to Qt's own inner widgets and recur in each widget of
        // that kind.
        if (name.isEmpty() || name.startsWith(u"qt_"))
            continue;
        if (seen.contains(name))
            twice << name;
        seen << name;
    }
    EXPECT_TRUE(twice.isEmpty()) << twice.join(u' ').toStdString();
}

TEST_F(ControlNames, ALookUpThatFindsNothingSaysWhichName)
{
    EXPECT_EQ(FindControl<QLabel>(form.PageControl1, "Label9999"), nullptr);
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("Controls.Label9999 1 EControlMissing ")))
        << ErrorTrace().toStdString();
    // Emptied so that the successful look-up below is judged on its own.
    ClearErrorTrace();
    EXPECT_NE(FindControl<QLabel>(form.PageControl1, "Label4"), nullptr);
    EXPECT_EQ(ErrorTrace(), QString());
}
