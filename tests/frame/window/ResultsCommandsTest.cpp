/*
 * Triggers the main window's results commands and examines what each one produces: the preview's
 * text, the prompts raised, the order of the competitor list or the graphics editor. Race data is
 * put into the global race first, and in most tests the competitor grid is then filled from it
 * before a command runs. The commands open modal windows, so timers started before the trigger
 * read those windows and close them, while scripted answers deal with the prompts.
 */
#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"

#include "core/model/RaceData.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ReportOptions.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/ReportGraphicsEditorForm.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

class ResultsCommandsTest : public ResultsReportTest {
protected:
    // Ten finishers of a national GS, listed in reverse result order.
    static void TenFinishersReversed()
    {
        // Counting down adds bib 10 first, 900 behind, and bib 1 last, 0 behind. List slot 1
        // therefore holds the slowest racer until something sorts the list.
        SetUpAlpineRace(3, QLatin1Char('U'));
        for (int n = 10; n >= 1; --n)
            Behind(AddRacer(QString::number(n), QStringLiteral("Racer %1").arg(n), 1000 * n), 1, 100 * (n - 1));
    }

    // Triggers a command and returns the lines of the preview it showed (none when it showed
    // none), closing the preview.
    static QStringList PreviewOf(TMainForm &form, const char *command)
    {
        // Filled by the timer's lambda while the trigger below is still running, and left empty if
        // no preview appears.
        QStringList shown;
        // Owned here, so it never fires after this returns.
        QTimer closer;
        // The timer repeats, so a tick that finds no window, or a different modal window, does
        // nothing and a later tick gets the preview.
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *preview = qobject_cast<TPrintForm *>(QApplication::activeModalWidget())) {
                shown = preview->PreviewLines();
                // The lines are read before this, since rejecting ends the modal loop and lets the
                // command return.
                preview->reject();
            }
        });
        closer.start();
        form.Commands().Action(QString::fromLatin1(command))->trigger();
        return shown;
    }
};

TEST_F(ResultsCommandsTest, ThePenaltyReportSortsWhenAskedAndShowsThePreview)
{
    TMainForm form;
    TenFinishersReversed();
    form.CompetitorList()->FillCompetitorGrid();
    ASSERT_TRUE(form.Commands().Action(QStringLiteral("PenaltyReportOriginalFormat1"))->isEnabled());

    // The answer has to be queued before the command runs, because the sort question comes up in
    // the middle of it.
    prompts.answer(PromptButton::Yes);
    const QStringList shown = PreviewOf(form, "PenaltyReportOriginalFormat1");
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_EQ(prompts.texts.first(), "Sort first ?");
    EXPECT_FALSE(shown.filter(QStringLiteral("NAT PENALTY CALCULATION")).isEmpty());
    // Slot 1 held bib 10 before the command, so bib 1 here shows that the list itself was
    // reordered and not just the printed copy.
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, "1") << "sorted into result order in place";
}

TEST_F(ResultsCommandsTest, NoPreviewWhenNoPenaltyCouldBeComputed)
{
    TMainForm form;
    SetUpAlpineRace(3, QLatin1Char('U'));
    // A single finisher is too few for a penalty, so the command must end in a message instead of
    // a preview.
    Behind(AddRacer(QStringLiteral("1"), QStringLiteral("Only"), 1000), 1, 0);
    form.CompetitorList()->FillCompetitorGrid();

    prompts.answer(PromptButton::No);
    const QStringList shown = PreviewOf(form, "PenaltyReportOriginalFormat1");
    EXPECT_TRUE(shown.isEmpty());
    // Only the last prompt is compared, so questions asked before the message do not matter.
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Penalty must be calculated manually")));
}

TEST_F(ResultsCommandsTest, EachResultsCommandShowsItsReport)
{
    struct Case {
        const char *command;
        const char *title;
    };
    const QList<Case> cases = {
        {"Results1", "UNOFFICIAL RESULTS - 1st Run"},
        {"Results2", "UNOFFICIAL RESULTS - 2nd Run"},
        {"TrainingResults1", "TRAINING RESULTS"},
        {"RaceResultsOriginalFormat1", "UNOFFICIAL RESULTS"},
    };
    TMainForm form;
    // Two runs are set up and every racer gets a gap in both, which gives the second-run report
    // something to list.
    SetUpAlpineRace(1, QLatin1Char('U'), QStringLiteral("NAT"), 2);
    for (int n = 1; n <= 3; ++n) {
        CompetitorType &c = AddRacer(QString::number(n), QStringLiteral("Racer %1").arg(n), 1000 * n);
        Behind(c, 1, 100 * n);
        Behind(c, 2, 100 * n);
    }
    form.CompetitorList()->FillCompetitorGrid();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // The main window's option window answers OK with what it shows.
        QTimer ok;
        // Runs alongside the timer in PreviewOf, in the same modal loops. It leaves the preview
        // alone so that the other timer can read the lines before closing it.
        ok.setInterval(10);
        QObject::connect(&ok, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && !qobject_cast<TPrintForm *>(modal))
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->accept();
        });
        // The timer is local to the loop body, so it stops at the end of each case and cannot
        // accept a window of the next one.
        ok.start();
        prompts.answer(PromptButton::No);
        ASSERT_TRUE(form.Commands().Action(QString::fromLatin1(c.command))->isEnabled());
        const QStringList shown = PreviewOf(form, c.command);
        // On failure the first 20 preview lines are printed, which shows which report came up
        // instead.
        EXPECT_FALSE(shown.filter(QString::fromLatin1(c.title)).isEmpty())
            << shown.mid(0, 20).join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ResultsCommandsTest, RaceResultsOfACrossCountrySprintMakeNoReport)
{
    TMainForm form;
    SetUpAlpineRace(3, QLatin1Char('U'));
    MenHeader().XC = true;
    MenHeader().XCRaceType = 4;
    // No answer is queued, because the command is expected to stop before it asks anything.
    const QStringList shown = PreviewOf(form, "RaceResultsOriginalFormat1");
    EXPECT_TRUE(shown.isEmpty());
    // Nothing is asked: neither the sort nor the options, nor the alpine list's warning.
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(u'\n').toStdString();
}

TEST_F(ResultsCommandsTest, TheReportMenuOpensTheHeaderAndFooterGraphicsEditor)
{
    TMainForm form;
    QAction *define = form.Commands().Action(QStringLiteral("DefineHeaderandFooterGraphics1"));
    ASSERT_NE(define, nullptr);
    EXPECT_TRUE(define->isEnabled());
    EXPECT_EQ(define->text(), QStringLiteral("Define Header and Footer Graphics"));
    bool opened = false;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *editor = qobject_cast<TReportHeadersForm *>(QApplication::activeModalWidget())) {
            // Compares addresses, so the flag turns true only if the editor opened and works on
            // the race's own pictures; a copy with equal content would fail.
            opened = editor->Pictures == &Race.ReportGraphics;
            editor->reject();
        }
    });
    closer.start();
    define->trigger();
    EXPECT_TRUE(opened);
}

} // namespace
