// The time-of-day editor, the time-of-day fix and quick time entry as the user works them.

#include "timing/windows/TODEditForm.h"
#include "timing/windows/TODFixForm.h"
#include "timing/windows/TimeEntryForm.h"

#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/model/TimingLogData.h"
#include "core/ports/WindowState.h"
#include "core/results/RunStatus.h"
#include "entries/ModalSteps.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"
#include "widgets/TabControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// Times of day in this file are counts of microseconds since midnight, so one second is 1000000.
constexpr qint64 Sec = 1000000;

// Builds the expected stored value by hand: At(10, 0, 20, 500000) is 36020 seconds times 1000000
// plus 500000, that is 36020500000. Seconds are not limited to 59, which a later test uses.
qint64 At(int h, int m, int s, qint64 micro = 0)
{
    return ((h * 60LL + m) * 60 + s) * Sec + micro;
}

// Gives the editor, fix and quick entry tests one half with three racers, at positions 1 to 3 with
// bibs 11 to 13, two runs and an empty timing log. The log is shared program state, so it is
// cleared on both sides of a test.
class TimeOfDayToolsTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        SexType &half = CurrentHalf();
        half.NonComp.Header.NumRuns = 2;
        // Positions count from 1, so position 2 holds bib 12 and the name "Racer2, First" that the
        // label checks expect.
        for (int p = 1; p <= 3; ++p) {
            half.Comp[p].Bib = QString::number(10 + p);
            half.Comp[p].Name = QStringLiteral("Racer%1, First").arg(p);
        }
        half.NumberComps = 3;
        ClearLog();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the log goes first, while the base fixture is
        // still set up.
        ClearLog();
        CleanProgramTest::TearDown();
    }
    static CompetitorType &Comp(int p) { return CurrentHalf().Comp[p]; }
    // Stands for typing and then leaving the field. In Qt setText does not emit editingFinished,
    // so the signal is sent by hand to make the form take the text as a finished entry.
    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        Q_EMIT edit->editingFinished();
    }
    ScriptedPrompts prompts;
};

// ---------------------------------------------------------------------------------------------
// Time-of-day editor

TEST_F(TimeOfDayToolsTest, TheEditorStoresTypedTimesAndOneAuditLineForTheChangedRun)
{
    // A reference into the race itself, so the checks after the dialog read what OK has stored and
    // not a copy.
    TimeType &r = Comp(2).Time[1];
    r.Status = 1;
    r.Start = At(10, 0, 0);
    r.Finish = At(10, 1, 0);
    // Registered before the editor is opened, because EditTimeOfDayAt returns only once the dialog
    // is answered; the steps run while it is open.
    WhenOpen<TTODEditForm>([](TTODEditForm &form) {
        EXPECT_EQ(form.CompLabel->text(), QStringLiteral("12    Racer2, First"));
        // The item number is not the status code: a run with status 1 shows as item 2.
        EXPECT_EQ(form.StatusRadio(1)->ItemIndex(), 2);
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Run1StartEdit"))->text(), QStringLiteral("10:00:00.000000"));
        // Digits without colons are split from the right: 100020.5 is 10:00:20.5. Against the
        // start of 10:00:00 the label shows 20.500. IntLabel counts runs and intermediates from 0,
        // while Interval and Time count from 1, hence [0][1] here and Interval[2] below.
        Type(form.findChild<QLineEdit *>(QStringLiteral("Run1Int2Edit")), QStringLiteral("100020.5"));
        EXPECT_EQ(form.IntLabel[0][1]->text().trimmed(), QStringLiteral("20.500"));
        Type(form.findChild<QLineEdit *>(QStringLiteral("Run1FinishEdit")), QStringLiteral("152341.7729"));
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Run1FinishEdit"))->text(), QStringLiteral("15:23:41.772900"));
        // Seven digits without a decimal point: the last two are hundredths, so 8120977 reads as
        // 8:12:09.77. It ends up in Alt1Start of run 2.
        Type(form.findChild<QLineEdit *>(QStringLiteral("Run2HandStart")), QStringLiteral("8120977"));
        form.OKButton->click();
    });
    EXPECT_TRUE(EditTimeOfDayAt(2, {}, nullptr));
    // 15:23:41.7729 written out: 15 * 3600 + 23 * 60 + 41 = 55421 seconds, then 772900
    // microseconds.
    EXPECT_EQ(r.Finish, 55421772900);
    EXPECT_EQ(r.Interval[2], At(10, 0, 20, 500000));
    EXPECT_EQ(Comp(2).Time[2].Alt1Start, At(8, 12, 9, 770000));
    // Two times of run 1 changed, yet the run gets a single line for the whole edit.
    ASSERT_EQ(AuditLineCount(r), 1);
    EXPECT_EQ(AuditLineReason(r, 1).trimmed(), QStringLiteral("TOD Edit"));
    // Run 2 received a hand start and nothing else, and that alone adds no audit line.
    EXPECT_EQ(AuditLineCount(Comp(2).Time[2]), 0);
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(TimeOfDayToolsTest, AStatusWithoutItemIsKeptAndCancelChangesNothing)
{
    Comp(1).Time[1].Status = 7; // DNS2
    Comp(1).Time[2].Status = 9; // DSQ2
    WhenOpen<TTODEditForm>([](TTODEditForm &form) {
        // Status 7 has no radio button, so nothing is selected. OK must then leave the stored
        // status alone instead of turning "no selection" into a status.
        EXPECT_EQ(form.StatusRadio(1)->ItemIndex(), -1);
        form.OKButton->click();
    });
    EXPECT_TRUE(EditTimeOfDayAt(1, {}, nullptr));
    EXPECT_EQ(Comp(1).Time[1].Status, 7);
    EXPECT_EQ(Comp(1).Time[2].Status, 9);
    EXPECT_EQ(AuditLineCount(Comp(1).Time[1]), 0);

    // A full copy taken before the dialog, so the comparison after Cancel covers the whole
    // competitor and not just the two fields touched below.
    const CompetitorType before = Comp(1);
    WhenOpen<TTODEditForm>([](TTODEditForm &form) {
        Type(form.findChild<QLineEdit *>(QStringLiteral("Run1StartEdit")), QStringLiteral("10:00"));
        form.StatusRadio(1)->Button(4)->click(); // DSQ
        form.CancelButton->click();
    });
    EXPECT_FALSE(EditTimeOfDayAt(1, {}, nullptr));
    EXPECT_EQ(Comp(1), before);
}

TEST_F(TimeOfDayToolsTest, DNSWithYesClearsTheTimesButKeepsTheAuditTrail)
{
    TimeType &r = Comp(3).Time[1];
    r.Status = 1;
    r.Start = At(10, 0, 0);
    r.Finish = At(10, 1, 0);
    // Seeds one older line, which must outlive the clearing of the times. The button counts it as
    // (1), and after OK there are two.
    AddAuditLine(r, QStringLiteral("1:00.00"), QStringLiteral("Electronic Time (via Single Course Timing)"));
    // The answer has to be queued before the editor opens, because the question comes up in the
    // middle of the steps, at the click on DNS.
    prompts.answer(PromptButton::Yes);
    WhenOpen<TTODEditForm>([](TTODEditForm &form) {
        EXPECT_EQ(form.Audit1Button->text(), QStringLiteral("1st Run Audit (1)"));
        form.StatusRadio(1)->Button(1)->click(); // DNS
        // Yes empties the edits at once, before OK is pressed.
        EXPECT_TRUE(form.findChild<QLineEdit *>(QStringLiteral("Run1StartEdit"))->text().isEmpty());
        form.OKButton->click();
    });
    EXPECT_TRUE(EditTimeOfDayAt(3, {}, nullptr));
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Start, 0);
    EXPECT_EQ(r.Finish, 0);
    ASSERT_EQ(AuditLineCount(r), 2);
    EXPECT_EQ(AuditLineReason(r, 1).trimmed(), QStringLiteral("TOD Edit"));
}

TEST_F(TimeOfDayToolsTest, PasteTakesTheClipboardsTimeAndALetterKeepsTheOldTime)
{
    // Gives run 1 an old time for the edit to fall back on when the typed text is no time.
    Comp(1).Time[1].Start = At(9, 0, 0);
    WhenOpen<TTODEditForm>([this](TTODEditForm &form) {
        QApplication::clipboard()->setText(QStringLiteral("10:00:01.5"));
        // The paste button carries the name of its edit plus "Paste". It fills the start of run 2,
        // which was empty.
        form.findChild<QPushButton *>(QStringLiteral("Run2StartEditPaste"))->click();
        // A lone letter brings up one message and the edit goes back to the old time, so OK stores
        // 9:00 again and not 0.
        Type(form.findChild<QLineEdit *>(QStringLiteral("Run1StartEdit")), QStringLiteral("x"));
        EXPECT_EQ(prompts.texts.size(), 1);
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Run1StartEdit"))->text(), QStringLiteral("9:00:00.000000"));
        form.OKButton->click();
    });
    EXPECT_TRUE(EditTimeOfDayAt(1, {}, nullptr));
    EXPECT_EQ(Comp(1).Time[2].Start, At(10, 0, 1, 500000));
    EXPECT_EQ(Comp(1).Time[1].Start, At(9, 0, 0));
}

TEST_F(TimeOfDayToolsTest, AFinishStoredWhileTheEditorIsOpenSurvivesOK)
{
    TimeType &r = Comp(1).Time[1];
    // The run as it stands when the editor opens: started, no finish, status 2. These are the
    // stale values that OK must not write back.
    r.Status = 2;
    r.Start = At(10, 0, 0);
    WhenOpen<TTODEditForm>([&r](TTODEditForm &form) {
        // A timing screen takes the finish meanwhile.
        r.Finish = At(10, 1, 0);
        r.Status = 1;
        // The two writes above go straight into the race, so the competitor is marked as changed
        // by hand, before the user's own entry and OK.
        MarkCompetitorChanged(CurrentHalf().Comp[1]);
        // The user touches one field only. OK has to store this intermediate by itself; writing
        // back everything the form had read would reset the finish to 0 and the status to 2.
        Type(form.findChild<QLineEdit *>(QStringLiteral("Run1Int1Edit")), QStringLiteral("10:00:30"));
        form.OKButton->click();
    });
    EXPECT_TRUE(EditTimeOfDayAt(1, {}, nullptr));
    EXPECT_EQ(r.Finish, At(10, 1, 0));
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Interval[1], At(10, 0, 30));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("changed while the editor was open")));
}

// ---------------------------------------------------------------------------------------------
// Time-of-day fix

class TODFixTest : public TimeOfDayToolsTest {
protected:
    // A log of n lines, a start assigned to bib 11 on line `startLine` (0-based).
    static void LogOf(int n, int startLine)
    {
        for (int i = 0; i < n; ++i) {
            const qint64 t = At(9, 0, 0) + i * Sec;
            if (i == startLine)
                AddToLog(QStringLiteral("Bib 11   start assigned ") + FormatTime64(15, t), true);
            else
                AddToLog(QStringLiteral("Finish ") + FormatTime64(15, t) + QStringLiteral(" not assigned (nobody on course)"), true);
        }
    }
};

TEST_F(TODFixTest, OpensFiveLinesAboveTheStartWithItsMarker)
{
    LogOf(300, 100);
    Comp(1).Time[1].Start = At(9, 0, 100);
    WhenOpen<TTODFixForm>([](TTODFixForm &form) {
        EXPECT_EQ(form.LinesInLog, 300);
        EXPECT_EQ(form.LogStart, 95);
        EXPECT_EQ(form.TODGrid->item(5, 0)->text(), QStringLiteral("   Start->>"));
        EXPECT_TRUE(form.Up1Button->isEnabled());
        EXPECT_TRUE(form.Down100Button->isEnabled());
        EXPECT_EQ(form.CompLabel->text(), QStringLiteral("Bib: 11   Racer1, First"));
        form.Down100Button->click();
        EXPECT_EQ(form.LogStart, 195);
        form.Down100Button->click();
        // 195 + 100 would be 295, but the view stops at 280, the last start that still fills the
        // 20 visible rows from 300 lines.
        EXPECT_EQ(form.LogStart, 280);
        EXPECT_FALSE(form.Down1Button->isEnabled());
        EXPECT_EQ(form.PositionPanel->height(), form.PositionTrack->height());
        QTest::keyClick(form.TODGrid, Qt::Key_PageUp);
        // A page moves by 19 lines, 280 to 261, so one line stays in view from the page before.
        EXPECT_EQ(form.LogStart, 261);
        form.CancelButton->click();
    });
    EXPECT_FALSE(FixTimeOfDayAt(1, 1, nullptr));
}

TEST_F(TODFixTest, AnEmptyLogOffersNothingAndStoresNothing)
{
    const CompetitorType before = Comp(2);
    WhenOpen<TTODFixForm>([](TTODFixForm &form) {
        for (QPushButton *b : {form.Up100Button, form.Up10Button, form.Up1Button, form.Down1Button, form.Down10Button,
                               form.Down100Button})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(form.PositionPanel->height(), 0);
        // Clicks where the first row would be. With no log line behind it the click must pick
        // nothing.
        QTest::mouseClick(form.TODGrid->viewport(), Qt::LeftButton, {}, QPoint(100, 5));
        form.OKButton->click();
    });
    // OK returns true even though nothing was picked; the comparison shows that the competitor
    // stayed as it was.
    EXPECT_TRUE(FixTimeOfDayAt(2, 1, nullptr));
    EXPECT_EQ(Comp(2), before);
}

TEST_F(TODFixTest, AClickedFinishGivesTimeAndOneAuditLineAndCancelOrTheCloseBoxStoreNothing)
{
    LogOf(15, 3);
    TimeType &r = Comp(1).Time[2];
    r.Status = 2;
    r.Start = At(9, 0, 3);
    const QPoint row7(100, 7 * TTODFixForm::RowHeight + 7 + 5);
    // The first pass leaves by Cancel, the second by the window's close box. Both make a pick
    // first, so there is something to throw away.
    for (int way = 0; way < 2; ++way) {
        WhenOpen<TTODFixForm>([&](TTODFixForm &form) {
            EXPECT_TRUE(form.Run2Radio->isChecked());
            EXPECT_EQ(form.LogStart, 0);
            QWidget *view = form.TODGrid->viewport();
            // A move event with no button held is a hover: the panel judges the finish under the
            // mouse before it is picked.
            QMouseEvent move(QEvent::MouseMove, row7, view->mapToGlobal(row7), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            EXPECT_TRUE(form.Panel1->isVisible());
            EXPECT_EQ(form.PLabel1->text(), QStringLiteral("This Finish creates a valid elapsed of"));
            QTest::mouseClick(form.TODGrid->viewport(), Qt::LeftButton, {}, row7);
            // Picks go into FixComp, the form's own copy. The race keeps its 0 until OK, which the
            // check after the dialog relies on.
            EXPECT_EQ(form.FixComp.Time[2].Finish, At(9, 0, 7));
            EXPECT_EQ(form.TODGrid->item(7, 0)->text(), QStringLiteral("  Finish->>"));
            if (way == 0)
                form.CancelButton->click();
            else
                form.close();
        });
        EXPECT_FALSE(FixTimeOfDayAt(1, 2, nullptr));
        EXPECT_EQ(r.Finish, 0);
    }
    WhenOpen<TTODFixForm>([&](TTODFixForm &form) {
        QTest::mouseClick(form.TODGrid->viewport(), Qt::LeftButton, {}, row7);
        form.OKButton->click();
    });
    EXPECT_TRUE(FixTimeOfDayAt(1, 2, nullptr));
    EXPECT_EQ(r.Finish, At(9, 0, 7));
    // The picked finish completes the run, so its status goes from 2 to 1; run 1 of the same racer
    // gets no audit line.
    EXPECT_EQ(r.Status, 1);
    ASSERT_EQ(AuditLineCount(r), 1);
    EXPECT_EQ(AuditLineReason(r, 1).trimmed(), QStringLiteral("Electronic Time (via TOD Fix)"));
    EXPECT_EQ(AuditLineCount(Comp(1).Time[1]), 0);
}

TEST_F(TODFixTest, APickOverADisqualificationAsksAndRevertUndoesEveryPick)
{
    LogOf(15, 3);
    TimeType &r = Comp(1).Time[1];
    r.Status = 4;
    r.GateNumber = 12;
    r.Start = At(9, 0, 3);
    // No refuses the change of status and not the pick: the finish is taken into the form's copy
    // while status 4 stays.
    prompts.answer(PromptButton::No);
    WhenOpen<TTODFixForm>([&](TTODFixForm &form) {
        form.ClickRow(8);
        EXPECT_EQ(form.FixComp.Time[1].Finish, At(9, 0, 8));
        EXPECT_EQ(form.FixComp.Time[1].Status, 4);
        form.UndoButton->click();
        EXPECT_EQ(form.FixComp.Time[1].Finish, 0);
        // After the undo the copy equals the stored run again, so OK returns true but adds neither
        // a finish nor an audit line.
        form.OKButton->click();
    });
    EXPECT_TRUE(FixTimeOfDayAt(1, 1, nullptr));
    EXPECT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(r.Finish, 0);
    EXPECT_EQ(AuditLineCount(r), 0);
}

TEST_F(TODFixTest, OpeningOnTwentyThousandLinesIsQuick)
{
    LogOf(20000, 19000);
    // 19000 seconds after nine is 14:16:40, near the end of the log, so a search from either end
    // is put to work or shown to be cheap.
    Comp(1).Time[1].Start = At(9, 0, 0) + 19000 * Sec;
    qint64 elapsed = 0;
    QElapsedTimer clock;
    WhenOpen<TTODFixForm>([&](TTODFixForm &form) {
        elapsed = clock.elapsed();
        EXPECT_EQ(form.LogStart, 18995);
        form.CancelButton->click();
    });
    // Started last, after the log is built and the steps are registered, so that elapsed covers
    // the opening alone. The steps hold the clock by reference and read it once the form is up.
    clock.start();
    FixTimeOfDayAt(1, 1, nullptr);
    RecordProperty("OpenMs", int(elapsed));
    EXPECT_LT(elapsed, 1000) << "goal: under 100 ms";
}

// ---------------------------------------------------------------------------------------------
// Quick time entry

class TimeEntryTest : public TimeOfDayToolsTest {
protected:
    void SetUp() override
    {
        TimeOfDayToolsTest::SetUp();
        ProgramDefaults.CurrentRace = QStringLiteral("race.Pistora");
        // The form reaches the competitor list through these two callbacks. Here they count the
        // refills and note the position last selected, so no main window is needed.
        form.FillCompetitorGrid = [this] { ++fills; };
        form.SelectCompetitorRow = [this](int p) { selected = p; };
    }
    void TearDown() override
    {
        // The flag belongs to the whole program, so it is reset here too, for a test that stops
        // before doing so itself.
        WindowState().SingleCourseShowing = false;
        TimeOfDayToolsTest::TearDown();
    }
    void Enter(QLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Return); }
    // RunNumber is set before show, since the form sorts the list and sets up its labels for that
    // mode. The window must be active as well, or the hasFocus checks would fail.
    void Open(int mode)
    {
        form.RunNumber = mode;
        form.show();
        Activate(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // "Keep list sorted" moves the competitors: found by bib.
    static CompetitorType &Bib12()
    {
        for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
            if (Comp(p).Bib == QLatin1String("12"))
                return Comp(p);
        // A reference must be returned even when no bib matches; the last slot of the array serves
        // for that.
        return Comp(MaxCompetitors);
    }
    TTimeEntryForm form;
    int fills = 0;
    int selected = 0;
};

TEST_F(TimeEntryTest, BibEnterResultEnterWritesTheRunAndReturnsToTheBib)
{
    Open(1);
    QTest::keyClicks(form.BibEdit, QStringLiteral("12"));
    // The jump happens while the bib is typed, before Enter.
    EXPECT_EQ(selected, 2); // jumped to the competitor (the list is sorted at show: DNS after DNS)
    Enter(form.BibEdit);
    EXPECT_TRUE(form.ResultEdit->hasFocus());
    form.ResultEdit->setText(QStringLiteral("F"));
    Enter(form.ResultEdit);
    EXPECT_EQ(Bib12().Time[1].Status, 2);
    ASSERT_EQ(AuditLineCount(Bib12().Time[1]), 1);
    EXPECT_EQ(AuditLineReason(Bib12().Time[1], 1).trimmed(), QStringLiteral("Time Entry via Competitors Tab"));
    EXPECT_TRUE(form.BibEdit->hasFocus());
    // Going through the result again without typing adds nothing.
    Enter(form.BibEdit);
    // The result edit still holds the same result, so the run is left alone and the audit count
    // stays at 1.
    Enter(form.ResultEdit);
    EXPECT_EQ(AuditLineCount(Bib12().Time[1]), 1);
}

TEST_F(TimeEntryTest, ADisqualificationThenItsGateLeavesOneAuditLine)
{
    Open(1);
    QTest::keyClicks(form.BibEdit, QStringLiteral("12"));
    Enter(form.BibEdit);
    form.ResultEdit->setText(QStringLiteral("Q"));
    Enter(form.ResultEdit);
    EXPECT_EQ(Bib12().Time[1].Status, 4);
    ASSERT_TRUE(form.GateEdit->isVisible());
    // The disqualification is already stored, with its audit line, when the gate edit appears. The
    // gate is added to the same run afterwards without a second line.
    EXPECT_EQ(form.GateEdit->text(), QStringLiteral("0"));
    EXPECT_TRUE(form.GateEdit->hasFocus());
    form.GateEdit->setText(QStringLiteral("14"));
    Enter(form.GateEdit);
    EXPECT_EQ(Bib12().Time[1].GateNumber, 14);
    EXPECT_EQ(AuditLineCount(Bib12().Time[1]), 1);
    EXPECT_TRUE(form.BibEdit->hasFocus());
}

TEST_F(TimeEntryTest, AnUnknownBibBeepsAndWarns)
{
    // Mode 12 is not a run number: it switches the form to times of day, as the label shows.
    Open(12);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("  TOD:"));
    QTest::keyClicks(form.BibEdit, QStringLiteral("99"));
    Enter(form.BibEdit);
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("99\r\rUnable to find bib"));
    EXPECT_TRUE(form.BibEdit->hasFocus());
}

TEST_F(TimeEntryTest, UnderATimingScreenTheListIsNotSorted)
{
    // Bib 13 gets the one finished run, 1:00.00, so a sort would visibly move it from position 3
    // to the top.
    Comp(3).Time[1].Status = 1;
    Comp(3).Time[1].Start = At(10, 0, 0);
    Comp(3).Time[1].Finish = At(10, 1, 0);
    WindowState().SingleCourseShowing = true;
    Open(1);
    EXPECT_EQ(Comp(1).Bib, QStringLiteral("11"));
    EXPECT_EQ(prompts.texts.size(), 1);
    QTest::keyClicks(form.BibEdit, QStringLiteral("11"));
    Enter(form.BibEdit);
    form.ResultEdit->setText(QStringLiteral("1:05.00"));
    Enter(form.ResultEdit);
    EXPECT_EQ(Comp(1).Time[1].Status, 1);
    EXPECT_EQ(Comp(1).Bib, QStringLiteral("11"));
    // Counted again after an entry: the message came when the form opened, and storing a result
    // does not repeat it.
    EXPECT_EQ(prompts.texts.size(), 1) << "told once";
    form.hide();
    WindowState().SingleCourseShowing = false;
    // With the flag down, the same form sorts when shown again, and the order left alone so far
    // now changes.
    Open(1);
    EXPECT_EQ(Comp(1).Bib, QStringLiteral("13")); // 1:00.00 before 11's 1:05.00
    EXPECT_GE(fills, 2);
}

} // namespace
