/*
 * Runs the team, quota and point report commands of the main form through their windows to the
 * report or warning they end in. The fixture's trigger method starts a command and hands each
 * modal window it opens to the next queued action. Graphic reports are caught by a replaced
 * preview hook, and text previews are copied before they are closed. The competitor list and the
 * choices of the options window outlast a command, and several tests depend on that.
 */
#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"
#include "frame/window/ReportMenuController.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/tabs/CompetitorsTab.h"
#include "reports/StartListRaces.h"
#include "support/CleanProgram.h"

#include "core/model/RaceData.h"
#include "reports/rules/BestRunReports.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/PrintGraphicsNewForm.h"
#include "reports/windows/TeamScoringForm.h"

#include <QAction>
#include <QApplication>
#include "widgets/TabControls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class TeamReportCommands : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        test::BuildAlpineRace();
        // Built only after the base set-up and the race, so the form starts on data that is
        // complete.
        form = std::make_unique<TMainForm>();
        form->CompetitorList()->FillCompetitorGrid();
        form->ReportMenu()->PrintGraphicsNewForm->UploadDoneWaitMs = 0;
        // Collects finished reports instead of showing them, so a test can count them and read
        // their pages.
        form->ReportMenu()->PrintGraphicsNewForm->ShowPreview = [this](const PreparedReportType &report,
                                                                       const ReportPdfInfoType &, const QString &) {
            previews << report;
        };
    }
    void TearDown() override
    {
        // The form goes before the base class clears up, since it works on the program state being
        // cleared.
        form.reset();
        CleanProgramTest::TearDown();
    }
    // Runs a command; each modal window it opens in turn gets the next of `acts`.
    void trigger(const QString &command, QList<std::function<void(QWidget *)>> acts)
    {
        std::function<void()> next = [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || acts.isEmpty()) {
                if (!acts.isEmpty())
                    QTimer::singleShot(20, next);
                return;
            }
            // Read before the action runs, because the action usually closes the window.
            if (auto *preview = qobject_cast<TPrintForm *>(modal))
                previewLines = preview->PreviewLines();
            const auto act = acts.takeFirst();
            act(modal);
            if (!acts.isEmpty())
                QTimer::singleShot(50, next);
        };
        QTimer::singleShot(50, next);
        QAction *item = form->Commands().Action(command);
        ASSERT_NE(item, nullptr) << command.toStdString();
        ASSERT_TRUE(item->isEnabled()) << command.toStdString();
        item->trigger();
    }

    // Clicks the button as a user would, so whatever is connected to the click runs too.
    static void Choose(TRadioGroup *group, int item)
    {
        group->Button(item)->click();
    }

    std::unique_ptr<TMainForm> form;
    QStringList previewLines;
    QList<PreparedReportType> previews;
};

} // namespace

TEST_F(TeamReportCommands, TheEntriesAreBuilt)
{
    for (const char *name : {"TeamScoring1", "USCSATeamScoring1", "RedevovodurideSkikids10TeamReport1", "ResultsbyBestTime1",
                             "BXQualifyingResultswhenbest21", "QuotaReport1", "PointReport1"}) {
        // Some are shown only on their kind of race; each has its command.
        QAction *item = form->Commands().Action(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(form->Commands().HasCommand(QString::fromLatin1(name))) << name;
        // An entry can exist with only a placeholder behind it, and this tooltip is the sign of
        // that.
        EXPECT_NE(item->toolTip(), QStringLiteral("Not available in this version")) << name;
    }
}

TEST_F(TeamReportCommands, TeamScoringTakesTheOptionsWindowsChoicesToTheGraphicReport)
{
    QString title;
    trigger(QStringLiteral("TeamScoring1"),
            {[](QWidget *w) {
                 auto *options = qobject_cast<TTeamScoringForm *>(w);
                 ASSERT_NE(options, nullptr);
                 // Item 1 in each of the three groups shows up in the report as the performance
                 // based format with the club used as the team.
                 Choose(options->BasedOnRadioGroup, 1);
                 Choose(options->TeamFieldRadioGroup, 1);
                 Choose(options->FormatRadioGroup, 1);
                 options->ContinueButton->click();
             },
             [&](QWidget *w) {
                 auto *graphic = qobject_cast<TPrintGraphicsNewForm *>(w);
                 ASSERT_NE(graphic, nullptr);
                 title = graphic->ZVNameEdit->text();
                 graphic->GenerateButton->click();
             }});
    EXPECT_EQ(title, QStringLiteral("Team Scoring"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].PageTexts(1).contains(
        QStringLiteral("TEAM SETTINGS: Performance Based Format, Best 4 Competitors, Club used as 'Team'")));
    // The mode is a global flag and must be off again once the report is done, or later reports
    // would see it.
    EXPECT_FALSE(GraphicReportMode);

    // The choices stay for the next time; Cancel makes no report.
    TeamScoringChoice kept;
    // Nothing is chosen this time, so what Choice() returns was kept from the first run: the best
    // 4 and both options on.
    trigger(QStringLiteral("TeamScoring1"), {[&](QWidget *w) {
                kept = static_cast<TTeamScoringForm *>(w)->Choice();
                static_cast<QDialog *>(w)->reject();
            }});
    EXPECT_EQ(kept, (TeamScoringChoice{4, true, true}));
    // Still the one report from the first run.
    EXPECT_EQ(previews.size(), 1);
}

TEST_F(TeamReportCommands, TeamScoringRedrawsTheGridOnlyPastContinue)
{
    // The list changed under the grid: a redraw shows the new first bib.
    const auto firstRowBib = [this] { return form->CompetitorsTab->CompGrid->Cells(0, 1); };
    const QString shown = firstRowBib();
    // Swaps the data only. The grid goes on showing the old first bib until something redraws it,
    // which makes the bib a marker for a redraw.
    std::swap(CurrentHalf().Comp[1], CurrentHalf().Comp[2]);
    ASSERT_NE(CurrentHalf().Comp[1].Bib, shown);
    trigger(QStringLiteral("TeamScoring1"), {[](QWidget *w) { static_cast<QDialog *>(w)->reject(); }});
    EXPECT_EQ(firstRowBib(), shown) << "cancelled in the team-scoring window: no redraw";
    // The first window is continued and the second cancelled, so the redraw has to happen between
    // the two and without a report being made.
    trigger(QStringLiteral("TeamScoring1"), {[](QWidget *w) { static_cast<TTeamScoringForm *>(w)->ContinueButton->click(); },
                                             [](QWidget *w) { static_cast<QDialog *>(w)->reject(); }});
    EXPECT_EQ(firstRowBib(), CurrentHalf().Comp[1].Bib) << "past Continue the grid is redrawn";
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(TeamReportCommands, TheQuotaReportLeavesTheListInItsOrder)
{
    // Puts the list out of its built order first, so a report that sorted it and left it sorted
    // could be noticed.
    std::swap(CurrentHalf().Comp[1], CurrentHalf().Comp[3]);
    form->CompetitorList()->FillCompetitorGrid();
    // A full copy, since CurrentHalf() refers to the live data that the command works on.
    const auto before = std::make_unique<SexType>(CurrentHalf());
    trigger(QStringLiteral("QuotaReport1"), {[](QWidget *w) { static_cast<QDialog *>(w)->reject(); }});
    EXPECT_FALSE(previewLines.filter(QStringLiteral("QUOTA REPORT")).isEmpty());
    for (int p = 1; p <= before->NumberComps; ++p)
        EXPECT_EQ(CurrentHalf().Comp[p].Bib, before->Comp[p].Bib) << p;
}

TEST_F(TeamReportCommands, ThePointReportOfTooSmallAFieldOnlyWarns)
{
    // Only the count is lowered, to four at most; entries past it are no longer part of the list.
    while (CurrentHalf().NumberComps > 4)
        --CurrentHalf().NumberComps;
    CurrentHeader().Snowboard = true;
    CurrentHeader().ScoredRace = true;
    // The flags were changed behind the form's back, so it has to be configured again before the
    // command's enabled state is checked.
    form->SettingsTabs()->ConfigureMainFormForRace();
    form->CompetitorList()->FillCompetitorGrid();
    QAction *item = form->Commands().Action(QStringLiteral("PointReport1"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    // Triggered directly and not through the fixture's method, as no report window is expected,
    // only the warning.
    item->trigger();
    EXPECT_TRUE(prompts.texts.contains(TooFewStartersText));
}
