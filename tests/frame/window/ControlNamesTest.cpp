#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/rules/RaceConfigurationRules.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"
#include "widgets/ControlLookup.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Commands the rules by race type name whose menus belong to parts of the program not built yet:
// the Competitors tab's Other Options pop-up (competitor, start-order and judged-score commands),
// the reports of the report pop-up other than the start lists, and the Send to USCSA button of the
// online services.
const QStringList CommandsNotBuiltYet{
    // Other Options.
    "AssignJudgesScores1", "AssignTimes1", "BXRanks1", "Round31", "Round41", "Round51", "Run21", "Run31",
    // Reports.
    "Audit2ndRun", "AuditBothRuns", "AuditReport", "BXQualifyingResultswhenbest21", "BoarderXHeats1",
    "IntervalReports1", "N2ndRun2", "N2ndRunStartListforFreestyle1", "PGSQualifier1",
    "PointReport1", "PointsList1", "PointsOrder1",
    "RaceResultsdifferentXCformat1", "RaceResultswithRanks1", "RedevovodurideSkikids10TeamReport1",
    "ResultsByClassCombined", "ResultsbyClass1",
    "SeedCards1", "StartListforFinalsbrackets1", "TransmittalSheet1", "USCSATeamScoring1",
    "WithRanksforEachRun2", "XCResultsbyClass1", "XCStartListReport", "withAllPoints1",
    // Online services.
    "SendUSCSAButton"};

class ControlNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSexHalf(Race.Sex[1]);
        Race.CurrentSex = 1;
        SetErrorTraceOn(true);
        ClearErrorTrace();
    }
    void TearDown() override
    {
        ClearSexHalf(Race.Sex[1]);
        SetErrorTraceOn(false);
        ClearErrorTrace();
    }

    TMainForm form;
};

} // namespace

TEST_F(ControlNames, EveryTabControlTheRulesByRaceTypeNameIsOnTheTabs)
{
    QStringList missing;
    for (const RuleTargetType &t : RuleTargets())
        if (!t.Command && !form.PageControl1->findChild<QWidget *>(t.Name))
            missing << t.Name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

TEST_F(ControlNames, EveryCommandTheRulesByRaceTypeNameIsAnItemOnceItsPartIsBuilt)
{
    QStringList missing;
    QStringList builtSince;
    for (const RuleTargetType &t : RuleTargets()) {
        if (!t.Command)
            continue;
        const bool found = form.CommandItem(t.Name) != nullptr;
        if (!found && !CommandsNotBuiltYet.contains(t.Name))
            missing << t.Name;
        // A control of that name (the Send to USCSA button) is built too, but the rules reach only
        // commands: it belongs in a tab's rules then.
        const bool built = found || form.PageControl1->findChild<QWidget *>(t.Name);
        if (built && CommandsNotBuiltYet.contains(t.Name))
            builtSince << t.Name;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
    EXPECT_TRUE(builtSince.isEmpty()) << "built now, take off the list: " << builtSince.join(u' ').toStdString();
}

TEST_F(ControlNames, ShapingTheWindowForEveryKindOfRaceFindsEveryControl)
{
    HeaderDataType &h = Race.Sex[1].NonComp.Header;
    for (int sport = 0; sport <= 4; ++sport) {
        h.Snowboard = sport == 1;
        h.XC = sport == 2;
        h.Masters = sport == 3;
        h.Freestyle = sport == 4;
        form.SettingsTabs()->ConfigureMainFormForRace();
    }
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(ControlNames, EveryInstalledCommandHasItsItem)
{
    // A menu item, or a button of the window.
    for (const QString &name : form.CommandNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(form.CommandItem(name) != nullptr || !form.CommandButtons(name).isEmpty());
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
    EXPECT_EQ(names.size(), 12 + 2 + 1 + 6 + 10 + 5);
}

TEST_F(ControlNames, ComponentNamesAreUniqueOnTheTabs)
{
    // A look-up by name takes the first control of that name.
    QSet<QString> seen;
    QStringList twice;
    for (const QWidget *w : form.PageControl1->findChildren<QWidget *>()) {
        const QString name = w->objectName();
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
    ClearErrorTrace();
    EXPECT_NE(FindControl<QLabel>(form.PageControl1, "Label4"), nullptr);
    EXPECT_EQ(ErrorTrace(), QString());
}
