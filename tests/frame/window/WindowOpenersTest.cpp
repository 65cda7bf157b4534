// The commands that open a window of another subsystem, run from the main window: the judges'
// scores and cross ranks of the Other Options pop-up, Edit > Notes and the Zentrova logo help.

#include "frame/dialogs/HelpForms.h"
#include "frame/dialogs/NotesForm.h"
#include "frame/tabs/CompetitorsTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"

#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "entries/ModalSteps.h"
#include "entries/windows/AssignBXRanksForm.h"
#include "entries/windows/AssignJudgesScoresForm.h"
#include "reports/windows/PrintForm.h"
#include "timing/windows/EETForm.h"
#include "support/CleanProgram.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;
using test::WhenOpen;

namespace {

// Shared fixture for tests that trigger main window commands and inspect the window each one
// opens. SetUp builds a fresh main form, installs its view globally and fills the current half
// with four riders; the tests then adjust the race header or half, fire a command through Run and
// read the resulting form. Windows that stay open are found as children or members of the main
// form, while dialogs are driven by steps queued with WhenOpen before the command fires.
class WindowOpeners : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        form = std::make_unique<TMainForm>();
        form->Life()->Started = true;
        InstallMainView(&form->View());
        // Competitors count from 1 and the bib is 10 plus the index, so bibs run from 11 to 14 and
        // bib 12, used by the EET tests, belongs to competitor 2.
        for (int n = 1; n <= 4; ++n) {
            CompetitorType &c = CurrentHalf().Comp[n];
            c.Bib = QString::number(10 + n);
            c.Name = QStringLiteral("Rider%1, Sam").arg(n);
        }
        CurrentHalf().NumberComps = 4;
        // Runs after NumberComps is set, so the grid is filled from a half that already states its
        // four riders.
        form->CompetitorList()->FillCompetitorGrid();
    }
    void TearDown() override
    {
        // The installed view belongs to the form, so the global pointer is cleared before the form
        // is destroyed; the other order would leave it dangling.
        InstallMainView(nullptr);
        form.reset();
        test::CleanProgramTest::TearDown();
    }
    // Triggering a disabled QAction does nothing, so the enabled check turns a silent no-op into a
    // clear failure. A failed ASSERT here leaves only this helper; the calling test carries on
    // with its next line.
    void Run(const char *command)
    {
        QAction *item = form->Commands().Action(QString::fromLatin1(command));
        ASSERT_NE(item, nullptr) << command;
        ASSERT_TRUE(item->isEnabled()) << command;
        item->trigger();
    }

    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(WindowOpeners, TheJudgesScoresOfEachRunOpenBesideTheWindow)
{
    // A freeski halfpipe scored as the best of three runs.
    CurrentHeader().Freestyle = true;
    CurrentHeader().RaceType = 1;
    CurrentHeader().SnowboardBestOf = 3;
    // The header fields must be set first, since this call fits the commands to the race they
    // describe.
    form->SettingsTabs()->ConfigureMainFormForRace();
    ASSERT_TRUE(form->Commands().Action(QStringLiteral("AssignJudgesScores1"))->isVisible());

    // The form is already a hidden child of the main window before any command runs, so the same
    // pointer serves for all three runs below.
    auto *scores = form->findChild<TAssignJudgesScoresForm *>();
    ASSERT_NE(scores, nullptr);
    EXPECT_FALSE(scores->isVisible());
    Run("Run21");
    EXPECT_TRUE(scores->isVisible());
    // Being non-modal is what lets the next command be triggered while this window is still open.
    EXPECT_FALSE(scores->isModal());
    EXPECT_EQ(scores->RunNumber, 2);
    EXPECT_EQ(scores->runGroup->title(), QStringLiteral("Run 2"));
    // Another run while it is open shows that run at once.
    Run("Run31");
    EXPECT_EQ(scores->runGroup->title(), QStringLiteral("Run 3"));
    Run("Run11");
    EXPECT_EQ(scores->RunNumber, 1);

    // Best of one: runs 2 and 3 are not there to score.
    CurrentHeader().SnowboardBestOf = 1;
    form->SettingsTabs()->ConfigureMainFormForRace();
    EXPECT_TRUE(form->Commands().Action(QStringLiteral("Run11"))->isEnabled());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("Run21"))->isEnabled());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("Run31"))->isEnabled());
}

TEST_F(WindowOpeners, TheRanksOfEachCrossRoundOpenOnTheirRound)
{
    // A ski cross of three rounds, four riders in the final heat.
    CurrentHeader().Freestyle = true;
    CurrentHeader().RaceType = 2;
    CurrentHeader().SnowboardRounds = 3;
    // All four riders share heat 1 of round 1, which is the final here, so opening Round11 must
    // list 4 rows.
    for (int n = 1; n <= 4; ++n)
        CurrentHalf().Comp[n].BXRound[1].Heat = 1;
    form->SettingsTabs()->ConfigureMainFormForRace();
    ASSERT_TRUE(form->Commands().Action(QStringLiteral("BXRanks1"))->isVisible());
    // Three rounds put the limit between Round31, still enabled, and Round41.
    EXPECT_TRUE(form->Commands().Action(QStringLiteral("Round31"))->isEnabled());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("Round41"))->isEnabled());
    EXPECT_FALSE(form->Commands().Action(QStringLiteral("Round51"))->isEnabled());

    auto *ranks = form->findChild<TAssignBXRanksForm *>();
    ASSERT_NE(ranks, nullptr);
    Run("Round11");
    EXPECT_TRUE(ranks->isVisible());
    EXPECT_EQ(ranks->RoundNumber, 1);
    EXPECT_EQ(ranks->RanksGrid->rowCount(), 4) << "the final heat's riders";
    Run("Round21");
    EXPECT_EQ(ranks->RoundNumber, 2);
    EXPECT_EQ(ranks->CurrentHeat, 1);
}

TEST_F(WindowOpeners, EditNotesShowsTheNotesOfTheHalfOnScreen)
{
    QAction *notes = form->Commands().Action(QStringLiteral("Notes2"));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    // Set before the command runs, because the title is expected to name this half: 2 gives
    // "Women".
    Race.CurrentSex = 2;
    Run("Notes2");
    ASSERT_NE(form->NotesForm, nullptr);
    EXPECT_TRUE(form->NotesForm->isVisible());
    EXPECT_FALSE(form->NotesForm->isModal());
    EXPECT_EQ(form->NotesForm->windowTitle(), QStringLiteral("Notes - Women"));
}

TEST_F(WindowOpeners, TheLogoHelpOfTheZentrovaTabOpensTheLogoWindow)
{
    auto *help = form->findChild<QAbstractButton *>(QStringLiteral("RTLogoHelpButton"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isEnabled());
    EXPECT_EQ(form->Commands().ButtonCommand(help), QStringLiteral("RTLogoHelpButton"));
    QString caption;
    // The step is queued before the click because the dialog holds up click() until it closes. It
    // captures a local by reference, which works because it runs while the test is still inside
    // that click.
    WhenOpen<TLogoHelpForm>([&caption](TLogoHelpForm &logos) {
        caption = logos.windowTitle();
        logos.reject();
    });
    help->click();
    EXPECT_EQ(caption, QStringLiteral("Zentrova Logos"));
}

TEST_F(WindowOpeners, AnEETItemEditsItsRecordAndTheItemsShowTheRecordsAfterwards)
{
    QAction *third = form->Commands().Action(QStringLiteral("N3unused1"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), "EET 3: unused");
    // Zero is no record of this test, so a window that never opened fails the later comparison
    // with 3.
    int shown = 0;
    WhenOpen<TEETForm>([&shown](TEETForm &eet) {
        shown = eet.EETnum;
        // Runs are zero-based here: 1 selects what the item text and the worksheet call "Run 2".
        eet.Screen.SetRun(1);
        eet.Rows[EETFirstMissedRow + 1].Bib->setText(QStringLiteral("12"));
        // setText alone does not emit editingFinished, so the signal is sent by hand to have the
        // typed bib taken up as if the user had left the field.
        Q_EMIT eet.Rows[EETFirstMissedRow + 1].Bib->editingFinished();
        eet.BitBtn1->click();
    });
    Run("N3unused1");
    EXPECT_EQ(shown, 3);
    // The second missed row, EETFirstMissedRow + 1, lands in EETComp[2] of record 3, the record
    // named by the item.
    EXPECT_EQ(CurrentHalf().NonComp.EETData[3].EETComp[2], "12");
    EXPECT_EQ(third->text(), "EET 3: Run 2, Bib 12");
    // Record 1 was not edited, so its item must keep the unused text.
    EXPECT_EQ(form->Commands().Action(QStringLiteral("N1unused1"))->text(), "EET 1: unused");
}

// "Print" of the EET window previews the worksheet of the record as the window shows it.
TEST_F(WindowOpeners, TheEETWindowPrintsTheWorksheetOfWhatItShows)
{
    QStringList lines;
    bool printEnabled = false;
    WhenOpen<TEETForm>([&](TEETForm &eet) {
        eet.Screen.SetRun(1);
        eet.Rows[EETFirstMissedRow + 1].Bib->setText(QStringLiteral("12"));
        Q_EMIT eet.Rows[EETFirstMissedRow + 1].Bib->editingFinished();
        printEnabled = eet.SpeedButton1->isEnabled();
        // Queued from inside the outer step, since the preview opens while the EET window is still
        // up and must be waiting for its own step before SpeedButton1 is clicked.
        WhenOpen<TPrintForm>([&lines](TPrintForm &preview) {
            lines = preview.PreviewLines();
            preview.reject();
        });
        // Printing comes before BitBtn1 closes the window, so the preview has to draw on the
        // values just entered in it.
        eet.SpeedButton1->click();
        eet.BitBtn1->click();
    });
    Run("N2unused1");
    EXPECT_TRUE(printEnabled);
    EXPECT_FALSE(lines.filter(QStringLiteral("EET REPORT")).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Run: 2")));
    const int missed = lines.indexOf(QStringLiteral("Missed"));
    ASSERT_GE(missed, 0);
    // The first missed row follows the heading and the second comes after it: a heading at index
    // 20 puts bib 12 at index 22. value() yields an empty string past the end, which fails the
    // check without an out-of-range access.
    EXPECT_TRUE(lines.value(missed + 2).startsWith(QStringLiteral("  12"))) << lines.value(missed + 2).toStdString();
}
