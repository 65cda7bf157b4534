/*
 * Drives the competitor editor with key presses and clicks, then checks both what its boxes show
 * and what reaches the race data. Most tests queue a step with WhenOpen and then call
 * EditCompetitorAt or InsertCompetitorAfter; the step runs while that call has the editor open and
 * has to close it, by OK, Cancel or a key, before the call can return its outcome. The race
 * settings decide which boxes and captions appear, so they are set before the editor opens. A
 * window opened from the editor gets its own queued step, nested inside the outer one.
 */
#include "entries/windows/EditCompForm.h"
#include "entries/windows/EditCompHandOver.h"
#include "entries/windows/EditBXForm.h"
#include "entries/windows/EditJudgeScoresForm.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "entries/ModalSteps.h"
#include "entries/QStringPrinter.h"
#include "entries/rules/EditCompLayout.h"
#include "support/CleanProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

using test::WhenOpen;

// Gives the tests a two-run USSA race with three competitors in positions 1 to 3, bibs 11 to 13.
// Arrays of race data are used from index 1 here, so position 2 is Comp[2].
class EditCompFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the values below are written on top of the state it
        // leaves and not overwritten by it.
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        HeaderDataType &h = CurrentHeader();
        h.RaceLevel = u'U';
        h.RaceType = 2;
        h.NumRuns = 2;
        h.LGB = QStringLiteral("USSA");
        h.Country = QStringLiteral("USA");
        // The race year matters to the tests that type a year of birth: 2024 - 2009 = 15, which is
        // exactly the limit of the first class below.
        h.RaceDate = ToDateValue(QDate(2024, 1, 20));
        // Two classes with rising limits: 15 still falls in U16, and anything above it up to 99
        // falls in Open.
        ProgramDefaults.ClassData.ClassItem[1] = {15, QStringLiteral("U16")};
        ProgramDefaults.ClassData.ClassItem[2] = {99, QStringLiteral("Open")};
        SexType &half = CurrentHalf();
        for (int i = 1; i <= 3; ++i) {
            half.Comp[i].Bib = QString::number(10 + i);
            half.Comp[i].Name = QStringLiteral("Racer, No%1").arg(i);
            // Stamps the competitor as a stored change would, so that the three start out as
            // competitors already known to the race.
            MarkCompetitorChanged(half.Comp[i]);
        }
        half.NumberComps = 3;
    }

    // Types into a box as the user would: focus, keys, then on to the next box with Tab.
    static void Type(QWidget *box, const QString &text)
    {
        // The focus has to move for real, because leaving the previous box is what makes that box
        // check and reformat its text.
        box->setFocus(Qt::MouseFocusReason);
        // Selecting the old text makes the keys replace it. A box that is not a QLineEdit gives a
        // null cast and simply receives the keys.
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->selectAll();
        // The focus stays in the box afterwards, so a test can look at the state before the entry
        // is checked, or leave by another way than Tab.
        QTest::keyClicks(box, text);
    }
    // Tab takes the focus away, and with that the box settles its text: "f 1" becomes "F1", for
    // example.
    static void Leave(QWidget *box) { QTest::keyClick(box, Qt::Key_Tab); }
    static void TypeAndLeave(QWidget *box, const QString &text)
    {
        Type(box, text);
        Leave(box);
    }
};

// The layout tables refer to controls by name, so a control renamed in the form but not in a table
// shows up here. The form is built directly and not opened, since looking up names needs no
// running editor.
TEST_F(EditCompFormTest, EveryControlTheTablesNameExists)
{
    TEditCompForm form;
    // Cleared after the form is built, so that the check further down concerns the lookups alone.
    ClearErrorTrace();
    for (const EditCompBoxRow &row : EditCompBoxTable())
        EXPECT_NE(form.Control(row.Control), nullptr) << row.Control.toStdString();
    for (const EditCompVisibilityRow &row : EditCompVisibilityTable())
        EXPECT_NE(form.Control(QString::fromLatin1(row.Control)), nullptr) << row.Control;
    // The points captions are found by names built from a number, which the two tables above need
    // not contain.
    for (int n = 1; n <= PointsBoxCount; ++n)
        EXPECT_NE(form.Control(PointsCaptionName(n)), nullptr) << n;
    EXPECT_EQ(ErrorTrace(), QString());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Competitor Insert / Edit"));
}

// Follows one new competitor from the keys to the stored record. Everything inside the step runs
// during InsertCompetitorAfter further down; the checks after that call read what OK has written.
TEST_F(EditCompFormTest, InsertAnAlpineCompetitorByKeyboard)
{
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        EXPECT_EQ(form.nameEdit, QApplication::focusWidget());
        EXPECT_EQ(form.CaptionOf(QStringLiteral("Edit3"))->text(), QStringLiteral("USSA Number"));
        EXPECT_TRUE(form.startNumberEdit->isVisibleTo(&form));
        EXPECT_FALSE(form.fisNumberEdit->isVisibleTo(&form));
        EXPECT_FALSE(form.genderEdit->isVisibleTo(&form));
        // Points nobody has entered show as 999.99, and are stored as 99999 because points are
        // kept in hundredths.
        EXPECT_EQ(form.nationalPointsEdits[1]->text(), QStringLiteral("999.99"));
        // Leaving the bib box drops the space and turns the letter into a capital.
        TypeAndLeave(form.bibEdit, QStringLiteral("f 1"));
        EXPECT_EQ(form.bibEdit->text(), QStringLiteral("F1"));
        TypeAndLeave(form.nameEdit, QStringLiteral("Smith, Anna"));
        // The class is never typed: leaving the year box fills it, here with U16 for an age of 15.
        TypeAndLeave(form.yearOfBirthEdit, QStringLiteral("2009"));
        EXPECT_EQ(form.classEdit->text(), QStringLiteral("U16"));
        // The letter c turns the whole entry into a complimentary one, so the digits after it do
        // not count as an amount.
        TypeAndLeave(form.amountEdit, QStringLiteral("c25"));
        EXPECT_EQ(form.amountEdit->text(), QStringLiteral("Comp"));
        TypeAndLeave(form.nationalPointsEdits[2], QStringLiteral("45.5"));
        // Enter does not close the editor: it moves on to the next box.
        Type(form.resultEdits[1], QStringLiteral("1:02.35"));
        // Return is sent instead of Tab, with the focus still in the first result box, so the time
        // is also settled by this key.
        QTest::keyClick(form.resultEdits[1], Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form.resultEdits[2]);
        form.okButton->click();
    });
    // Read before the insert, because the insert takes this number as the new competitor's stamp
    // and moves the counter on.
    const qint32 next = NextChangeSequence;
    // Inserting after position 1 puts the newcomer at 2 and moves the old second competitor to 3,
    // which the checks on the count and on Comp[3] confirm.
    const EditCompOutcome outcome = InsertCompetitorAfter(1, EditCompOptions(), nullptr);
    ASSERT_TRUE(outcome.Accepted);
    EXPECT_EQ(outcome.Position, 2);
    const CompetitorType &c = CurrentHalf().Comp[2];
    EXPECT_EQ(CurrentHalf().NumberComps, 4);
    EXPECT_EQ(c.Bib, QStringLiteral("F1"));
    EXPECT_EQ(c.Name, QStringLiteral("Smith, Anna"));
    EXPECT_EQ(c.YearOfBirth, 2009);
    EXPECT_EQ(c.CompClass, QStringLiteral("U16"));
    EXPECT_EQ(c.AmountPaid, ComplimentaryEntry);
    // 45.5 typed becomes 4550 hundredths, while the untouched box before it keeps the 99999 of an
    // empty entry.
    EXPECT_EQ(c.UssaPoints[2], 4550);
    EXPECT_EQ(c.UssaPoints[1], 99999);
    EXPECT_EQ(c.Time[1].Status, StatusTime);
    // 1:02.35 is 60000 + 2350 = 62350 thousandths of a second.
    EXPECT_EQ(RunTimeTruncated(c.Time[1], 2), 62350);
    // A time typed by hand leaves one line in the run's audit trail.
    EXPECT_EQ(AuditLineCount(c.Time[1]), 1);
    EXPECT_EQ(c.CompID, next);
    EXPECT_EQ(CurrentHalf().Comp[3].Name, QStringLiteral("Racer, No2"));
    EXPECT_EQ(ErrorTrace(), QString()); // no guarded routine failed on the way
}

// Covers Cancel for both ways into the editor: on an existing competitor, and on a new one that
// must not be left behind in the list.
TEST_F(EditCompFormTest, CancelChangesNothing)
{
    // A copy and not a reference, since a reference would follow any change and the comparison
    // would prove nothing.
    const CompetitorType before = CurrentHalf().Comp[2];
    const qint32 next = NextChangeSequence;
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        TypeAndLeave(form.nameEdit, QStringLiteral("Changed, Name"));
        form.cancelButton->click();
    });
    EXPECT_FALSE(EditCompetitorAt(2, EditCompOptions(), nullptr).Accepted);
    EXPECT_TRUE(CurrentHalf().Comp[2] == before);
    WhenOpen<TEditCompForm>([](TEditCompForm &form) { form.cancelButton->click(); });
    // Position 0 stands for a place before the first competitor, so an insert that was not undone
    // would shift the whole list.
    EXPECT_FALSE(InsertCompetitorAfter(0, EditCompOptions(), nullptr).Accepted);
    EXPECT_EQ(CurrentHalf().NumberComps, 3);
    // A cancelled edit or insert must not use up a change number either.
    EXPECT_EQ(NextChangeSequence, next);
}

// The editor works on values it read when it opened, so storing all of them at OK would wipe out a
// time that came in meanwhile. The test changes the race data from inside the step and expects
// both the typed team and the new finish to survive.
TEST_F(EditCompFormTest, ATimeArrivingWhileTheEditorIsOpenIsKept)
{
    WhenOpen<TEditCompForm>([this](TEditCompForm &form) {
        TypeAndLeave(form.teamEdit, QStringLiteral("CAN"));
        // A timing screen's timer stores a finish meanwhile.
        CompetitorType &racer = CurrentHalf().Comp[2];
        racer.Time[1].Status = StatusTime;
        // Times are kept in microseconds of the day: 36000 seconds is 10:00:00, and the finish
        // comes 55.12 seconds later.
        racer.Time[1].Start = 36000000000LL;
        racer.Time[1].Finish = 36055120000LL;
        AddAuditLine(racer.Time[1], QStringLiteral("55.12"), QStringLiteral("Electronic Time"));
        clock.advanceCounter(9);
        // The stamp has to change along with the time, as it would for any stored change, so that
        // the record no longer looks like the one the editor opened.
        MarkCompetitorChanged(racer);
        form.okButton->click();
    });
    const EditCompOutcome outcome = EditCompetitorAt(2, EditCompOptions(), nullptr);
    ASSERT_TRUE(outcome.Accepted);
    const CompetitorType &racer = CurrentHalf().Comp[2];
    EXPECT_EQ(racer.Team, QStringLiteral("CAN"));
    EXPECT_EQ(racer.Time[1].Finish, 36055120000LL);
    // Still the one line added above: the editor must not log a time it did not enter itself.
    EXPECT_EQ(AuditLineCount(racer.Time[1]), 1);
    // The user is told once about the change, and the edit is accepted all the same.
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("This competitor was changed while the editor was open")));
}

// Page Down both accepts the edit and asks the caller for the next competitor. The test runs it
// first with a caller that goes on and then with the default options.
TEST_F(EditCompFormTest, PageDownAsksForTheNextCompetitorOnlyWhenTheCallerGoesOn)
{
    EditCompOptions options;
    options.CanContinueEditing = true;
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        Type(form.notesEdit, QStringLiteral("late entry"));
        // No OK click is needed here: the key itself closes the editor and stores the notes.
        QTest::keyClick(form.notesEdit, Qt::Key_PageDown);
    });
    const EditCompOutcome outcome = EditCompetitorAt(1, options, nullptr);
    EXPECT_TRUE(outcome.Accepted);
    EXPECT_TRUE(outcome.WantNext);
    // The outcome carries one wish at a time, so the caller never has to choose between two.
    EXPECT_FALSE(outcome.WantPrevious || outcome.WantInsertNext || outcome.WantTODEdit);
    EXPECT_EQ(CurrentHalf().Comp[1].Notes, QStringLiteral("late entry"));

    // A caller that does not go on has the buttons disabled, and the keys do nothing.
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        EXPECT_FALSE(form.pageDownButton->isEnabled());
        EXPECT_FALSE(form.insertNextButton->isEnabled());
        EXPECT_FALSE(form.todEditButton->isEnabled());
        EXPECT_FALSE(form.auditButtons[1]->isEnabled());
        // The key is tried as well as the button, because a disabled button does not by itself
        // stop a key from doing the same thing.
        QTest::keyClick(form.nameEdit, Qt::Key_PageDown);
        EXPECT_TRUE(form.isVisible());
        form.cancelButton->click();
    });
    EXPECT_FALSE(EditCompetitorAt(1, EditCompOptions(), nullptr).Accepted);
}

// Shows the order of events when the user goes straight from a bad entry to OK: the box is checked
// as it loses the focus, the message appears, the click does not close the editor, and the focus
// returns to the box.
TEST_F(EditCompFormTest, ARefusedYearKeepsTheFocusAndOKWaits)
{
    WhenOpen<TEditCompForm>([this](TEditCompForm &form) {
        Type(form.yearOfBirthEdit, QStringLiteral("1899"));
        // A mouse click on OK would move the focus first, and that move is what sets off the check
        // of the year.
        form.okButton->setFocus(Qt::MouseFocusReason);
        form.okButton->click();
        EXPECT_TRUE(form.isVisible());
        // The whole list is compared, so the click on OK must not bring up the message a second
        // time.
        EXPECT_EQ(prompts.texts,
                  QStringList{QStringLiteral("1899\r\rInvalid year of birth, must be in the range 1900 - 2024")});
        // Lets waiting events run before the focus is looked at.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), form.yearOfBirthEdit);
        EXPECT_TRUE(form.yearOfBirthEdit->text().isEmpty());
        // The refused text has been cleared, and an empty year is acceptable, so this second click
        // goes through and the year is stored as 0.
        form.okButton->click();
    });
    EXPECT_TRUE(EditCompetitorAt(1, EditCompOptions(), nullptr).Accepted);
    EXPECT_EQ(CurrentHalf().Comp[1].YearOfBirth, 0);
}

// Two of the three listed names start with the typed letters. Picking one by keyboard must fill
// the number and the points along with the name.
TEST_F(EditCompFormTest, TheNameLookupFillsFromTheListByKeyboard)
{
    for (const char *name : {"BAKER, Ann", "BAKER, Beth", "BROWN, Carl"}) {
        // The count is raised before it is used as an index, so the entries are 1 to 3, in name
        // order.
        USSACompType &e = USSAList.Entry[++USSAList.Count];
        e = USSACompType();
        e.Name = QString::fromLatin1(name);
        e.USSANumber = QString::number(6000000 + USSAList.Count);
        e.NumberPrefix = u'E';
        e.YearOfBirth = 1990;
        // Gives every entry different points: the second gets 2000 hundredths, shown as 20.00, so
        // a wrong pick would be noticed.
        e.Points[2] = 1000 * USSAList.Count;
    }
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        // Small letters find the names in capitals, and BROWN is left out because its second
        // letter differs.
        QTest::keyClicks(form.nameEdit, QStringLiteral("ba"));
        ASSERT_TRUE(form.LookupShown());
        EXPECT_EQ(form.CompListBox()->count(), 2);
        QTest::keyClick(form.nameEdit, Qt::Key_Down);
        QTest::keyClick(form.nameEdit, Qt::Key_Down); // stops at the last line
        EXPECT_EQ(form.CompListBox()->currentRow(), 1);
        // While the list is showing, Return takes the marked line. The prefix and the number are
        // joined in the box: E and 6000002 give E6000002.
        QTest::keyClick(form.nameEdit, Qt::Key_Return);
        EXPECT_FALSE(form.LookupShown());
        EXPECT_EQ(form.nameEdit->text(), QStringLiteral("BAKER, Beth"));
        EXPECT_EQ(form.nationalNumberEdit->text(), QStringLiteral("E6000002"));
        EXPECT_EQ(form.nationalPointsEdits[2]->text(), QStringLiteral("20.00"));
        // The name has become "BAKER, Beth, x", which no entry starts with, so the list stays
        // away.
        QTest::keyClicks(form.nameEdit, QStringLiteral(", x"));
        EXPECT_FALSE(form.LookupShown());
        form.cancelButton->click();
    });
    EditCompetitorAt(1, EditCompOptions(), nullptr);
}

// A cross country race swaps the alpine start number and result boxes for a distance and separate
// start and finish times, and also shows the gender box.
TEST_F(EditCompFormTest, EditACrossCountryCompetitor)
{
    HeaderDataType &h = CurrentHeader();
    h.XC = true;
    h.XCRaceType = 3;
    h.NumRuns = 1;
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        EXPECT_FALSE(form.startNumberEdit->isVisibleTo(&form));
        EXPECT_TRUE(form.distanceEdit->isVisibleTo(&form));
        EXPECT_FALSE(form.resultEdits[1]->isVisibleTo(&form));
        EXPECT_TRUE(form.xcStartEdits[2]->isVisibleTo(&form));
        EXPECT_EQ(form.genderEdit->text(), QStringLiteral("Male"));
        EXPECT_EQ(form.CaptionOf(QStringLiteral("Edit9"))->text(), QStringLiteral("Class (1..14)"));
        // The focus is set without selecting the text, because this box takes single letters: x is
        // ignored and f replaces the whole word.
        form.genderEdit->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(form.genderEdit, QStringLiteral("xf"));
        EXPECT_EQ(form.genderEdit->text(), QStringLiteral("Female"));
        TypeAndLeave(form.publishedStartEdit, QStringLiteral("10:00:30"));
        TypeAndLeave(form.xcStartEdits[1], QStringLiteral("10:00:30.1"));
        // 10:31:00.25 less 10:00:30.1 is 30:30.15, and the label cuts this to one decimal,
        // 30:30.1, without rounding up.
        TypeAndLeave(form.xcFinishEdits[1], QStringLiteral("10:31:00.25"));
        EXPECT_EQ(form.xcElapsedLabels[1]->text(), QStringLiteral("30:30.1"));
        TypeAndLeave(form.xcStartEdits[2], QStringLiteral("11:00:00"));
        // A status can be typed in place of a finish time, in small letters too.
        TypeAndLeave(form.xcFinishEdits[2], QStringLiteral("nps"));
        EXPECT_EQ(form.xcFinishEdits[2]->text(), QStringLiteral("NPS"));
        // Text that is not a number is cleared on leaving and not cut down to its digits.
        TypeAndLeave(form.distanceEdit, QStringLiteral("10x"));
        EXPECT_EQ(form.distanceEdit->text(), QString());
        form.okButton->click();
    });
    ASSERT_TRUE(EditCompetitorAt(3, EditCompOptions(), nullptr).Accepted);
    const CompetitorType &c = CurrentHalf().Comp[3];
    EXPECT_EQ(c.MastersSex, QChar(u'F'));
    // The published start is in thousandths, the actual start in microseconds: 10:00:30 is 36030
    // seconds, so 36030000 here and 36030100000 for 10:00:30.1 below.
    EXPECT_EQ(c.Time[1].AssStart, 36030000);
    EXPECT_EQ(c.Time[1].Start, 36030100000LL);
    EXPECT_EQ(c.Time[1].Status, StatusTime);
    EXPECT_EQ(c.Time[2].Status, StatusNPS);
    EXPECT_EQ(c.Time[2].Start, 39600000000LL); // NPS keeps the start
    EXPECT_EQ(AuditLineCount(c.Time[1]), 1);
    EXPECT_EQ(ErrorTrace(), QString()); // no guarded routine failed on the way
}

// Goes two windows deep: the round button opens the judges' window, whose result has to come back
// to the editor's box and from there to the stored record.
TEST_F(EditCompFormTest, EditAJudgedCompetitorsRound)
{
    HeaderDataType &h = CurrentHeader();
    h.Snowboard = true;
    h.RaceType = 4; // halfpipe
    // Two rounds show two round boxes, five judges show five score boxes per run, and a best of
    // two shows two run groups.
    h.SnowboardRounds = 2;
    h.SnowboardNumJudges = 5;
    h.SnowboardBestOf = 2;
    h.SnowboardNumBest = 1;
    h.HalfPAverage = true;
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        EXPECT_TRUE(form.roundEdits[2]->isVisibleTo(&form));
        EXPECT_FALSE(form.roundEdits[3]->isVisibleTo(&form));
        EXPECT_EQ(form.CaptionOf(QStringLiteral("Edit34"))->text(), QStringLiteral("            Heat"));
        // The box holds one letter here, so the C after the B is not taken.
        Type(form.genderEdit, QStringLiteral("BC"));
        EXPECT_EQ(form.genderEdit->text(), QStringLiteral("B"));
        // Has to be queued before the round button is clicked, since the click does not return
        // until the judges' window has closed.
        WhenOpen<TEditJudgeScoresForm>([](TEditJudgeScoresForm &judges) {
            EXPECT_EQ(judges.windowTitle(), QStringLiteral("Edit Judge Scores"));
            EXPECT_TRUE(judges.judgeEdits[1][5]->isVisibleTo(&judges));
            EXPECT_FALSE(judges.judgeEdits[1][6]->isVisibleTo(&judges));
            EXPECT_TRUE(judges.runGroups[2]->isVisibleTo(&judges));
            EXPECT_FALSE(judges.runGroups[3]->isVisibleTo(&judges));
            for (int j = 1; j <= 5; ++j) {
                // Moving on to the next judge settles the previous score, so no Tab is needed
                // between them.
                judges.judgeEdits[1][j]->setFocus(Qt::MouseFocusReason);
                judges.judgeEdits[1][j]->selectAll();
                QTest::keyClicks(judges.judgeEdits[1][j], QStringLiteral("85.5"));
            }
            // Takes the focus out of the fifth judge's box, so that the last score is counted
            // before the status and the result are checked. Five scores of 85.5 average 85.50.
            judges.statusCombos[2]->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(judges.statusCombos[1]->currentText(), QStringLiteral("OK"));
            EXPECT_EQ(judges.judgeEdits[1][1]->text(), QStringLiteral("85.50"));
            EXPECT_EQ(judges.resultLabels[1]->text(), QStringLiteral("Result:  85.50"));
            judges.okButton->click();
        });
        form.roundButtons[1]->click();
        EXPECT_EQ(form.roundEdits[1]->text(), QStringLiteral("85.50"));
        form.preQualifiedCheck->setChecked(true);
        form.okButton->click();
    });
    ASSERT_TRUE(EditCompetitorAt(1, EditCompOptions(), nullptr).Accepted);
    const CompetitorType &c = CurrentHalf().Comp[1];
    // Scores are stored in hundredths, so 85.5 becomes 8550.
    EXPECT_EQ(c.HalfPRound[1].Run[1].Score[5], 8550);
    EXPECT_EQ(c.HalfPRound[1].Run[1].Status, JudgedOK);
    EXPECT_EQ(c.MastersSex, QChar(u'B'));
    EXPECT_TRUE(c.SnowboardPreQ);
    EXPECT_EQ(ErrorTrace(), QString()); // no guarded routine failed on the way
}

// A cross event keeps a heat and a rank per round instead of scores. The round's window limits
// both by the race settings, and the editor shows them joined in one box.
TEST_F(EditCompFormTest, EditACrossCompetitorsHeat)
{
    HeaderDataType &h = CurrentHeader();
    h.Freestyle = true;
    h.RaceType = 2; // ski cross
    h.SnowboardRounds = 3;
    h.BXNumberInHeat = 4;
    h.BXNumberAdvance = 2;
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        EXPECT_TRUE(form.resultEdits[1]->isVisibleTo(&form));
        WhenOpen<TEditBXForm>([](TEditBXForm &bx) {
            EXPECT_EQ(bx.windowTitle(), QStringLiteral("Edit Ski Cross, Round 3"));
            EXPECT_EQ(bx.heatRangeLabel->text(), QStringLiteral("0..4"));
            EXPECT_EQ(bx.rankRangeLabel->text(), QStringLiteral("1..4"));
            // A heat above the range is brought down to the highest allowed, 4, and not refused
            // with a message.
            TypeAndLeave(bx.heatEdit, QStringLiteral("9"));
            EXPECT_EQ(bx.heatEdit->text(), QStringLiteral("4"));
            TypeAndLeave(bx.heatEdit, QStringLiteral("3"));
            bx.rankEdit->setFocus(Qt::MouseFocusReason);
            bx.okButton->setFocus(Qt::MouseFocusReason); // an empty rank becomes the heat's size
            EXPECT_EQ(bx.rankEdit->text(), QStringLiteral("4"));
            bx.okButton->click();
        });
        form.roundButtons[3]->click();
        // Heat 3 and rank 4 are shown together as "H3 4th", and are stored below as the pair {3,
        // 4}.
        EXPECT_EQ(form.roundEdits[3]->text(), QStringLiteral("H3 4th"));
        form.okButton->click();
    });
    ASSERT_TRUE(EditCompetitorAt(2, EditCompOptions(), nullptr).Accepted);
    EXPECT_EQ(CurrentHalf().Comp[2].BXRound[3], (BXScoresType{3, 4}));
    EXPECT_EQ(ErrorTrace(), QString()); // no guarded routine failed on the way
}

// The single course screen holds the bib box, while the dual course screen alone leaves it free.
TEST_F(EditCompFormTest, TheBibBoxIsHeldWhileATimingScreenShows)
{
    WindowState().SingleCourseShowing = true;
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        EXPECT_FALSE(form.bibEdit->isEnabled());
        form.cancelButton->click();
    });
    EditCompetitorAt(1, EditCompOptions(), nullptr);
    // Taken back before the other flag is set, as otherwise the second half would still see the
    // single course screen.
    WindowState().SingleCourseShowing = false;
    WindowState().DualCourseShowing = true;
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        EXPECT_TRUE(form.bibEdit->isEnabled());
        form.cancelButton->click();
    });
    EditCompetitorAt(1, EditCompOptions(), nullptr);
}

// The editor does not show the trail itself but calls ShowAuditTrail with the competitor and the
// run. Setting that callback is the one difference from the default options, under which the audit
// button is disabled.
TEST_F(EditCompFormTest, AuditButtonsShowTheCountAndOpenTheTrail)
{
    AddAuditLine(CurrentHalf().Comp[1].Time[2], QStringLiteral("45.00"), QStringLiteral("Electronic Time"));
    int shownRun = 0;
    EditCompOptions options;
    // The run number is captured by reference, which is sound because the editor call ends before
    // this test does.
    options.ShowAuditTrail = [&shownRun](const CompetitorType &c, int run) {
        shownRun = run;
        EXPECT_EQ(AuditLineCount(c.Time[2]), 1);
    };
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        EXPECT_EQ(form.auditButtons[1]->text(), QStringLiteral("1st Run Audit (0)"));
        EXPECT_EQ(form.auditButtons[2]->text(), QStringLiteral("2nd Run Audit (1)"));
        form.auditButtons[2]->click();
        // Looking at the trail leaves the editor open, so it still has to be closed here.
        form.cancelButton->click();
    });
    EditCompetitorAt(1, options, nullptr);
    // A 0 would mean the callback was never reached.
    EXPECT_EQ(shownRun, 2);
}

} // namespace

// Walks through the editor with Tab alone. Leaving a box normally checks it and may fill others,
// so boxes the user did not change must stay silent and leave the rest as it is.
TEST_F(EditCompFormTest, TabGoesAsTheEditorReadsAndPassingThroughChangesNothing)
{
    CurrentHeader().USCSAEvent = true;
    CompetitorType &c = CurrentHalf().Comp[1];
    // Age 44 would give Open, so an empty class box afterwards shows that passing the year box did
    // not count as an edit.
    c.YearOfBirth = 1980; // a class would follow from it
    c.CompClass.clear();
    c.USCSANumber = QStringLiteral("4711"); // no USCSA list to check it against
    WhenOpen<TEditCompForm>([this](TEditCompForm &form) {
        QList<QWidget *> visited;
        // The second pass starts from whatever the first one left behind. The list is cleared each
        // time, so the order checks below use the second pass.
        for (int pass = 1; pass <= 2; ++pass) {
            form.bibEdit->setFocus(Qt::TabFocusReason);
            visited.clear();
            // The limit of 100 steps ends the walk if Tab goes round without reaching OK, and the
            // check after the loop then reports it.
            for (int step = 0; step < 100 && QApplication::focusWidget() != form.okButton; ++step) {
                visited << QApplication::focusWidget();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            ASSERT_EQ(QApplication::focusWidget(), form.okButton) << "Tab reaches the buttons";
        }
        EXPECT_EQ(prompts.texts, QStringList()) << "nothing is asked of a box passed through";
        EXPECT_EQ(form.classEdit->text(), QString());
        EXPECT_EQ(form.uscsaNumberEdit->text(), QStringLiteral("4711"));
        // Each "?" follows the box it is about, before the boxes under it.
        EXPECT_EQ(visited.indexOf(form.uscsaHelpButton), visited.indexOf(form.uscsaNumberEdit) + 1);
        // The help button comes directly after its own box, hence the difference of exactly one.
        EXPECT_EQ(visited.indexOf(form.customHelpButton), visited.indexOf(form.custom2Edit) + 1);
        EXPECT_LT(visited.indexOf(form.customHelpButton), visited.indexOf(form.resultEdits[1]));
        EXPECT_LT(visited.indexOf(form.nameEdit), visited.indexOf(form.uscsaNumberEdit));
        EXPECT_FALSE(visited.contains(form.xref1Edit)) << "a box that cannot be edited is not a stop";
        EXPECT_FALSE(visited.contains(form.xref2Edit));
        form.cancelButton->click();
    });
    EXPECT_FALSE(EditCompetitorAt(1, EditCompOptions(), nullptr).Accepted);
}

// The gender box handles letters itself, so this makes sure that Tab, Shift+Tab and Escape still
// do their usual work there.
TEST_F(EditCompFormTest, TabAndEscapeLeaveTheGenderBoxThatTakesLetters)
{
    HeaderDataType &h = CurrentHeader();
    h.XC = true;
    h.XCRaceType = 1;
    h.NumRuns = 1;
    CurrentHalf().Comp[1].MastersSex = u'M';
    WhenOpen<TEditCompForm>([](TEditCompForm &form) {
        ASSERT_TRUE(form.genderEdit->isVisibleTo(&form));
        form.genderEdit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.genderEdit, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), form.genderEdit);
        // Sent to whichever box got the focus, so the test does not depend on which one follows
        // the gender box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), form.genderEdit);
        EXPECT_EQ(form.genderEdit->text(), QStringLiteral("Male"));
        // Closes the editor without a click on Cancel, and the outcome below is not accepted.
        QTest::keyClick(form.genderEdit, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible()) << "Escape is the editor's Cancel";
    });
    EXPECT_FALSE(EditCompetitorAt(1, EditCompOptions(), nullptr).Accepted);
}
