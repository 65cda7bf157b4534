/*
 * Runs report commands through the main form's menu and checks which questions they ask, which
 * windows they open and what report comes out. A test first queues its answers in prompts, then
 * starts a command, whose modal windows run inside that call, so a timer set beforehand has to act
 * on them. Text reports are read from the preview window into previewLines, while graphic reports
 * reach previews through a replaced ShowPreview hook. The race, the report mode and the program
 * defaults are global state that the commands and the tests both read and change, so several tests
 * compare it before, during and after a command.
 */
#include "frame/window/CompetitorListController.h"
#include "frame/window/ReportMenuController.h"
#include "frame/window/MainForm.h"
#include "reports/StartListRaces.h"
#include "support/CleanProgram.h"

#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "frame/tabs/CompetitorsTab.h"
#include "reports/rules/GraphicReportMode.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/GraphicsReportProgressForm.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/PrintGraphicsNewForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class ReportMenuCommands : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        test::BuildAlpineRace();
        // The base set-up and the race come before the form, because the grid is filled from the
        // current half.
        form = std::make_unique<TMainForm>();
        form->CompetitorList()->FillCompetitorGrid();
        form->ReportMenu()->PrintGraphicsNewForm->UploadDoneWaitMs = 0;
        // Replaces the graphic report's preview with a recorder: no preview window has to be
        // closed, and tests count and read the reports afterwards. The lambda holds this, so the
        // form must not outlive the fixture.
        form->ReportMenu()->PrintGraphicsNewForm->ShowPreview = [this](const PreparedReportType &report, const ReportPdfInfoType &,
                                                         const QString &) { previews << report; };
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the form goes while the program state it was built on
        // still exists.
        form.reset();
        CleanProgramTest::TearDown();
    }
    // Runs a command; whatever modal window it opens gets `act` (the preview's lines are kept).
    void trigger(const QString &command, const std::function<void(QWidget *)> &act)
    {
        // Must be started before the action is triggered, because the command returns only after
        // its modal windows have closed; the timer fires inside the window's own event loop. It
        // fires once, so only the window that is active at that moment is handled. A command that
        // opens a second window needs another timer, started from act.
        QTimer::singleShot(50, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // Read before act runs, since act normally closes the window. Any other kind of window
            // leaves previewLines as it was.
            if (auto *preview = qobject_cast<TPrintForm *>(modal))
                previewLines = preview->PreviewLines();
            if (modal)
                act(modal);
        });
        QAction *item = form->Commands().Action(command);
        // A failed ASSERT here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_NE(item, nullptr) << command.toStdString();
        ASSERT_TRUE(item->isEnabled()) << command.toStdString();
        item->trigger();
    }

    std::unique_ptr<TMainForm> form;
    // Lines of the last text preview seen. Nothing clears them between commands, so a test that
    // runs several commands has to do it.
    QStringList previewLines;
    // Graphic reports in the order they were generated, added by the ShowPreview hook and not by
    // trigger().
    QList<PreparedReportType> previews;
};

} // namespace

TEST_F(ReportMenuCommands, TheReportButtonOffersTheStartLists)
{
    EXPECT_TRUE(form->CompetitorsTab->PrintButton->isEnabled());
    for (const char *name : {"StartListOldFormat1", "StartListGraphicsFormat1", "CondensedStartList1",
                             "StartListCondensedGraphicsFormat", "GraphicsFormat3Column1", "StartListforhandtimers1",
                             "StartList2", "StartListCondensedGraphicsFormatRun2", "CondensedStartList2",
                             "GraphicsFormat2ColumnsRun2", "GraphicsFormat3ColumnsRun2", "StartList3",
                             "StartListforhandtimers2"}) {
        QAction *item = form->Commands().Action(QString::fromLatin1(name));
        // The test stops at a missing entry because the next line uses the pointer; a merely
        // disabled entry lets the loop go on to the rest.
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
    }
}

TEST_F(ReportMenuCommands, TheTextListAsksToSortListsTheWholeHalfAndShowsThePreview)
{
    // Takes the first two competitors out of order, so that the check of Comp[1] below shows the
    // sort's effect on the half itself. Comp is counted from 1.
    std::swap(CurrentHalf().Comp[1], CurrentHalf().Comp[2]);
    form->CompetitorList()->FillCompetitorGrid();
    prompts.answer(PromptButton::Yes); // sort first
    prompts.answer(PromptButton::No);  // no club column
    trigger(QStringLiteral("StartListOldFormat1"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Sort first ?"));
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("101")) << "sorted in place";
    // The preview must show the lines of the global report, which still holds them after the
    // window has closed.
    EXPECT_EQ(previewLines, TheReport().Lines());
    // Exactly one match: the competitor is neither left out nor listed twice.
    EXPECT_EQ(previewLines.filter(QStringLiteral("Anders, Kai")).size(), 1);
}

TEST_F(ReportMenuCommands, TheSecondRunListOfANationalRaceAsksWhetherNonFinishersAreListed)
{
    prompts.answer(PromptButton::Yes); // sort first
    prompts.answer(PromptButton::Yes); // include DNFs, DQs and DNSs
    prompts.answer(PromptButton::No);  // no club column
    trigger(QStringLiteral("StartList2"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    // Index 1 is the second question, after the sort question at index 0. value() gives an empty
    // string when fewer questions were asked, so the check then fails instead of reading past the
    // end.
    EXPECT_EQ(prompts.texts.value(1), QStringLiteral("Include DNFs, DQs and DNSs in the start list ?"));
    EXPECT_EQ(previewLines.filter(QStringLiteral("Eriksson, Olle")).size(), 1) << "the run-1 DNF is listed";
}

TEST_F(ReportMenuCommands, AGraphicListRunsThroughTheOptionsWindowAndLeavesGraphicModeOff)
{
    prompts.answer(PromptButton::Yes); // sort first
    int condensedNum = 0;
    QString title;
    // The number, the title and the mode have to be taken while the options window is open; the
    // mode is off again once trigger() returns.
    trigger(QStringLiteral("GraphicsFormat2ColumnsRun2"), [&](QWidget *w) {
        auto *options = qobject_cast<TPrintGraphicsNewForm *>(w);
        ASSERT_NE(options, nullptr);
        condensedNum = options->CondensedNum;
        title = options->ZVNameEdit->text();
        EXPECT_TRUE(GraphicReportMode);
        // Generating ends in the ShowPreview hook, which adds the report to previews.
        options->GenerateButton->click();
    });
    EXPECT_EQ(title, QStringLiteral("Run 2 Condensed St"));
    EXPECT_EQ(condensedNum, 3);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].PageTexts(1).contains(QStringLiteral("Kowalski, Uwe")));
    EXPECT_FALSE(GraphicReportMode);

    // Cancelled: no report, and the mode is off again.
    prompts.answer(PromptButton::Yes);
    trigger(QStringLiteral("StartListGraphicsFormat1"), [&](QWidget *w) {
        title = static_cast<TPrintGraphicsNewForm *>(w)->ZVNameEdit->text();
        static_cast<QDialog *>(w)->reject();
    });
    EXPECT_EQ(title, QStringLiteral("Run 1 Start List"));
    // Still the one report of the first command: cancelling added none.
    EXPECT_EQ(previews.size(), 1);
    EXPECT_FALSE(GraphicReportMode);
}

TEST_F(ReportMenuCommands, EveryEntryOfTheCatalogueIsThereAndOneNotBuiltSaysSo)
{
    // Places and captions as the pop-up shows them, from each kind of submenu.
    const struct {
        // Path names the menu, with a slash before each submenu; Name is the command's key;
        // Caption is the raw action text, so a mnemonic's ampersand belongs to it.
        const char *Path, *Name, *Caption;
        bool Built;
    } entries[] = {
        {"PrintPopUp/First Run", "RefereeReport1", "Referee Report", true},
        {"PrintPopUp/Second Run/Results", "Run2ResultsGraphicsFormat1", "&Graphics Format", true},
        {"PrintPopUp/PGS Qualifier", "StartListoriginal1", "Start List (original)", false},
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.Name);
        QAction *item = form->Commands().Action(QString::fromLatin1(e.Name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromLatin1(e.Caption));
        QMenu *menu = form->Commands().Menu(QString::fromLatin1(e.Path));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(item));
        // A QMenu does not show its actions' tool tips by default, so a menu with an entry that is
        // not built must switch them on for the reason to be seen.
        if (!e.Built)
            EXPECT_TRUE(menu->toolTipsVisible());
        EXPECT_EQ(item->isEnabled(), e.Built);
        // Compares two truths, so it works both ways: an entry that is not built must carry the
        // tip, and a built one must not.
        EXPECT_EQ(item->toolTip() == QStringLiteral("Not available in this version"), !e.Built);
    }
    // A built report shows no such tip.
    EXPECT_NE(form->Commands().Action(QStringLiteral("StartListOldFormat1"))->toolTip(), QStringLiteral("Not available in this version"));
    // Only the tip is checked here, not whether the entry is enabled: a built entry can be
    // disabled for another reason, as the upload below is while the race is not registered.
    for (const char *built : {"WithJustTimes2", "N1Intermediate1SpeedTrap2Run1", "N3Intermediates2Runs1", "Timesforproofing2",
                              "PointsListOriginalFormat1", "ClassOrder1", "SeedCards1", "AuditBothRuns",
                              "RaceResultswithRanks1", "BoarderXHeats1", "ResultsbyBestTime1", "TeamScoring1"})
        EXPECT_NE(form->Commands().Action(QString::fromLatin1(built))->toolTip(), QStringLiteral("Not available in this version"))
            << built;
    // The upload of the user's own PDF is built.
    QAction *upload = form->Commands().Action(QStringLiteral("UploadUserPDFtoZentrova1"));
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->text(), QStringLiteral("Upload User PDF to Zentrova"));
    QMenu *popUp = form->Commands().Menu(QStringLiteral("PrintPopUp"));
    EXPECT_TRUE(popUp->actions().contains(upload));
    // Enabled each time the pop-up opens exactly while the race is registered.
    Q_EMIT popUp->aboutToShow();
    EXPECT_FALSE(upload->isEnabled());
    // The signal is emitted by hand to run the pop-up's update without showing it. The ID goes
    // from 0 to 4711 and back to 0, and the entry must follow from disabled to enabled to
    // disabled, which shows that the state is worked out anew at each opening and not just once.
    CurrentHalf().NonComp.RTData.RTRaceID = 4711;
    Q_EMIT popUp->aboutToShow();
    EXPECT_TRUE(upload->isEnabled());
    CurrentHalf().NonComp.RTData.RTRaceID = 0;
    Q_EMIT popUp->aboutToShow();
    EXPECT_FALSE(upload->isEnabled());
    // The club report's caption has its accents.
    EXPECT_EQ(form->Commands().Action(QStringLiteral("RedevovodurideSkikids10TeamReport1"))->text(),
              QStringLiteral("ZAR Club Scoring/ZAR Résultats par Équipe"));
}

TEST_F(ReportMenuCommands, AMastersRaceGetsItsClassListsFromTheUsualEntries)
{
    CurrentHeader().Masters = true;
    for (int p = 1; p <= CurrentHalf().NumberComps; ++p) {
        // Odd places become men and even ones women, all in class 3: place 1 is M, place 2 is F.
        // Each list must therefore have both a women's and a men's heading for that class.
        CurrentHalf().Comp[p].MastersSex = p % 2 == 0 ? u'F' : u'M';
        CurrentHalf().Comp[p].CompClass = QStringLiteral("3");
    }
    form->CompetitorList()->FillCompetitorGrid();
    // Two of these are graphic entries, yet the checks below read previewLines, which only a text
    // preview fills: in a masters race they too must end in the text preview and not in the
    // options window.
    for (const char *command : {"StartListOldFormat1", "StartListGraphicsFormat1", "Results1", "Run1ResultsGraphicsFormat1"}) {
        SCOPED_TRACE(command);
        // Without clearing, the lines and questions of the previous command could satisfy the
        // checks for this one.
        previewLines.clear();
        prompts.texts.clear();
        prompts.answer(PromptButton::Yes); // sort first
        prompts.answer(PromptButton::No);  // the short header
        trigger(QString::fromLatin1(command), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        EXPECT_FALSE(prompts.texts.contains(QStringLiteral("This start list is not available for masters races yet.")));
        EXPECT_TRUE(prompts.texts.contains(QStringLiteral("Full Header (forerunners etc.) ?")));
        EXPECT_FALSE(previewLines.filter(QStringLiteral("CLASS 3:  Women")).isEmpty());
        EXPECT_FALSE(previewLines.filter(QStringLiteral("CLASS 3:  Men")).isEmpty());
    }
    // The second-run list asks its own window, whose Cancel makes no report.
    previewLines.clear();
    bool asked = false;
    trigger(QStringLiteral("StartList2"), [&](QWidget *w) {
        // The window is recognised by its object name, so this test needs no header for its class.
        asked = w->objectName() == QStringLiteral("Masters2ndRunOptionsForm");
        static_cast<QDialog *>(w)->reject();
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(previewLines.isEmpty());
}

TEST_F(ReportMenuCommands, TheOneRunResultsByClassLeaveTheHalfAsItWas)
{
    std::swap(CurrentHalf().Comp[1], CurrentHalf().Comp[2]);
    form->CompetitorList()->FillCompetitorGrid();
    // The copy is taken after the swap, so the unsorted order is what must still be there at the
    // end, although the sort question is answered with yes. The text start list, by contrast,
    // sorts the half in place.
    const auto before = std::make_unique<SexType>(CurrentHalf());
    prompts.answer(PromptButton::Yes); // sort first
    prompts.answer(PromptButton::No);  // each class on a new page
    // OK in the report options, then the preview is read and closed.
    trigger(QStringLiteral("N2ndRun2"), [this](QWidget *w) {
        static_cast<QDialog *>(w)->accept();
        // trigger() has already used its single look on the options window, so the preview that
        // follows needs a timer of its own. It starts after accept() and fires in the preview's
        // event loop, where the lines must be read before reject() closes the window.
        QTimer::singleShot(50, [this] {
            if (auto *preview = qobject_cast<TPrintForm *>(QApplication::activeModalWidget())) {
                previewLines = preview->PreviewLines();
                preview->reject();
            }
        });
    });
    EXPECT_FALSE(previewLines.filter(QStringLiteral("RESULTS BY CLASS 2ND RUN")).isEmpty());
    EXPECT_TRUE(CurrentHalf().NonComp == before->NonComp);
    // Only the places in use, 1 to NumberComps, are compared; the number comes from the copy.
    for (int p = 1; p <= before->NumberComps; ++p)
        EXPECT_TRUE(CurrentHalf().Comp[p] == before->Comp[p]) << p;
}

TEST_F(ReportMenuCommands, TheGraphicEntriesMakeTheirReportUnderTheirTitleAndCondensedList)
{
    // The titles choose the options window's panels; 0: the entry leaves the condensed list as it was.
    const struct {
        const char *Command, *Title;
        int CondensedNum;
    } entries[] = {
        {"Run1ResultsGraphicsFormat1", "Run 1 Results", 0},
        {"Run2ResultsGraphicsFormat1", "Run 2 Results", 0},
        {"RaceResultsGraphicsFormat", "Race Results", 0},
        {"GraphicsFormatPenalty", "Penalty Calculation", 0},
        {"GraphicsFormatPointsList", "Points List", 0},
        {"StartListCondensedGraphicsFormat", "Run 1 Condensed St", 1},
        {"GraphicsFormat3Column1", "Run 1 Condensed St", 2},
        {"StartListCondensedGraphicsFormatRun2", "Run 2 Start List", 0},
        {"GraphicsFormat2ColumnsRun2", "Run 2 Condensed St", 3},
        {"GraphicsFormat3ColumnsRun2", "Run 2 Condensed St", 4},
        {"N1Intermediate1Run1", "Intermediate Report", 0},
    };
    TPrintGraphicsNewForm *options = form->ReportMenu()->PrintGraphicsNewForm;
    bool stripedWhileLaidOut = true;
    // Takes the place of the fixture's hook for this test. It also notes the striping box at the
    // moment the report is handed over, because the box is ticked again by the time the command
    // returns.
    options->ShowPreview = [&](const PreparedReportType &report, const ReportPdfInfoType &, const QString &) {
        stripedWhileLaidOut = options->ZebraStripingCheckBox->isChecked();
        previews << report;
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.Command);
        previews.clear();
        prompts.texts.clear();
        options->ZebraStripingCheckBox->setChecked(true);
        prompts.answer(PromptButton::No); // sort first
        QString title;
        bool mode = false;
        // The starting number must differ from the expected one, or an entry that sets nothing
        // would pass. An entry expecting 1 starts from 3; the others start from 1, so an expected
        // 2, 3 or 4 is a visible change.
        const int before = e.CondensedNum == 1 ? 3 : 1;
        options->CondensedNum = before;
        int condensedNum = 0;
        trigger(QString::fromLatin1(e.Command), [&](QWidget *w) {
            auto *shown = qobject_cast<TPrintGraphicsNewForm *>(w);
            ASSERT_NE(shown, nullptr);
            title = shown->ZVNameEdit->text();
            condensedNum = shown->CondensedNum;
            mode = GraphicReportMode;
            shown->GenerateButton->click();
        });
        EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Sort first ?")) << "asked before the options window";
        EXPECT_EQ(title, QString::fromLatin1(e.Title));
        // With 0 in the table the starting value must survive: Run 1 Results starts at 1 and must
        // still show 1, while GraphicsFormat3Column1 goes from 1 to 2.
        EXPECT_EQ(condensedNum, e.CondensedNum == 0 ? before : e.CondensedNum);
        EXPECT_TRUE(mode);
        EXPECT_FALSE(GraphicReportMode);
        // The hook adds one report for each Generate, and the list was cleared at the start of the
        // pass, so exactly one is expected.
        ASSERT_EQ(previews.size(), 1);
        // Only the penalty calculation is laid out without zebra striping; the box is ticked again.
        EXPECT_EQ(stripedWhileLaidOut, QByteArray(e.Command) != "GraphicsFormatPenalty");
        EXPECT_TRUE(options->ZebraStripingCheckBox->isChecked());
    }
    // The run results list their finishers.
    previews.clear();
    prompts.answer(PromptButton::No);
    trigger(QStringLiteral("Run1ResultsGraphicsFormat1"),
            [](QWidget *w) { static_cast<TPrintGraphicsNewForm *>(w)->GenerateButton->click(); });
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].PageTexts(1).contains(QStringLiteral("Kowalski, Uwe")));
}

TEST_F(ReportMenuCommands, TheRefereeReportAsksNoSortAndOpensNoOptionsWindow)
{
    for (const char *command : {"RefereeReport1", "RefereeReport2"}) {
        SCOPED_TRACE(command);
        previews.clear();
        prompts.texts.clear();
        prompts.answer(PromptButton::Ok); // what the referee's form needs
        bool optionsShown = false;
        trigger(QString::fromLatin1(command), [&](QWidget *w) {
            // Stays false both when another window opens and when none does.
            optionsShown = qobject_cast<TPrintGraphicsNewForm *>(w) != nullptr;
            static_cast<QDialog *>(w)->reject();
        });
        EXPECT_FALSE(optionsShown);
        EXPECT_FALSE(prompts.texts.contains(QStringLiteral("Sort first ?")));
        // The report reaches the graphic preview hook directly, once for each command, without a
        // Generate click.
        EXPECT_EQ(previews.size(), 1);
        EXPECT_FALSE(GraphicReportMode);
    }
}

TEST_F(ReportMenuCommands, ATimeRecordedWhileTheOneRunClassResultsShowIsKept)
{
    // A timing screen records a finish while the preview shows; the report's own changes of the
    // half (run 2 over run 1, one run, no points) never reach the half.
    const int numRuns = CurrentHeader().NumRuns;
    // Run count and finish are noted before the command starts, as the reference for the look
    // taken while the preview is open.
    const qint64 run1Of1 = CurrentHalf().Comp[1].Time[1].Finish;
    prompts.answer(PromptButton::No); // sort first
    prompts.answer(PromptButton::No); // each class on a new page
    bool runsDuringPreview = true;
    trigger(QStringLiteral("N2ndRun2"), [&](QWidget *w) {
        static_cast<QDialog *>(w)->accept();
        QTimer::singleShot(50, [&] {
            if (auto *preview = qobject_cast<TPrintForm *>(QApplication::activeModalWidget())) {
                // Checked with the preview still open: comparing only afterwards would miss a half
                // that is changed for the report and put back later.
                runsDuringPreview = CurrentHeader().NumRuns == numRuns && CurrentHalf().Comp[1].Time[1].Finish == run1Of1;
                // Written while the command is still running. If the command restored a saved copy
                // of the half on closing, this value would be lost and the check after trigger()
                // would fail.
                CurrentHalf().Comp[2].Time[2].Finish = 61234;
                preview->reject();
            }
        });
    });
    EXPECT_TRUE(runsDuringPreview) << "the half is changed while the preview shows";
    EXPECT_EQ(CurrentHalf().Comp[2].Time[2].Finish, 61234);
    EXPECT_EQ(CurrentHeader().NumRuns, numRuns);
}

TEST_F(ReportMenuCommands, OnlyTheEntriesThatAskSortFirstAskAndTheAutomaticSortAsksNone)
{
    // Asked entries put the sort question only while the automatic sort is off, NotAsked ones in
    // neither setting, and AlwaysAsked ones in both.
    enum Asks { Asked, NotAsked, AlwaysAsked };
    const struct {
        const char *Command;
        Asks Sort;
    } entries[] = {
        {"PointsListOriginalFormat1", Asked},
        {"GraphicsFormatPointsList", Asked},
        {"StartListOldFormat1", Asked},
        {"StartListGraphicsFormat1", Asked},
        {"CondensedStartList1", Asked},
        {"GraphicsFormat3Column1", Asked},
        {"StartListforhandtimers1", Asked},
        {"Results1", Asked},
        {"Run1ResultsGraphicsFormat1", Asked},
        {"TrainingResults1", Asked},
        {"Timesforproofing2", Asked},
        {"StartList2", Asked},
        {"CondensedStartList2", Asked},
        {"Results2", Asked},
        {"Run2ResultsGraphicsFormat1", Asked},
        {"Timesforproofing1", Asked},
        {"StartList3", Asked},
        {"RaceResultsOriginalFormat1", Asked},
        {"RaceResultsGraphicsFormat", Asked},
        {"PenaltyReportOriginalFormat1", Asked},
        {"GraphicsFormatPenalty", Asked},
        {"RaceResultswithRanks1", Asked},
        {"N1stRun2", Asked},
        {"WithJustTimes2", Asked},
        {"ResultsbyBestTime1", Asked},
        {"FinancialReport1", Asked},
        {"NotesReport1", Asked},
        {"N1Interval1RunRace1", Asked},
        {"N1Intermediate1Run1", Asked},
        {"NameOrder1", NotAsked},
        {"TransmittalSheet1", NotAsked},
        {"USCSATeamScoring1", NotAsked},
        {"QuotaReport1", NotAsked},
        {"Audit1stRun", NotAsked},
        {"RefereeReport1", NotAsked},
        {"TeamScoring1", NotAsked},
        {"StartListforFinalsbrackets1", AlwaysAsked},
    };
    const QString sortFirst = QStringLiteral("Sort first ?");
    for (const bool autoSort : {false, true}) {
        ProgramDefaults.Options.AutoSort = autoSort;
        for (const auto &e : entries) {
            SCOPED_TRACE(std::string(e.Command) + (autoSort ? " automatic sort" : ""));
            prompts.texts.clear();
            // Every window the entry opens is closed; every question gets its default.
            QTimer closer;
            // A repeating timer, unlike the single shot in trigger(), so a chain of windows is
            // closed one after another. It is local to the pass and stops when the pass ends.
            closer.setInterval(30);
            QObject::connect(&closer, &QTimer::timeout, [] {
                if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    modal->reject();
            });
            closer.start();
            // Some entries show only on their kind of race; their work is the same.
            ASSERT_TRUE(form->Commands().HasCommand(QString::fromLatin1(e.Command)));
            form->Commands().RunCommand(QString::fromLatin1(e.Command));
            // StartListOldFormat1 is expected to ask in the first round and not in the second,
            // StartListforFinalsbrackets1 in both, NameOrder1 in neither.
            const bool asks = e.Sort == AlwaysAsked || (e.Sort == Asked && !autoSort);
            EXPECT_EQ(prompts.texts.contains(sortFirst), asks);
            // The question comes before anything else the entry asks (the ladder confirms first).
            if (asks && e.Sort == Asked)
                EXPECT_EQ(prompts.texts.value(0), sortFirst);
            // Checked after every entry, graphic or not, since a mode left on would carry over
            // into the next command.
            EXPECT_FALSE(GraphicReportMode);
        }
    }
}
