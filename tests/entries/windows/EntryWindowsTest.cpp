/*
 * Checks the two windows in which judges' scores and heat ranks are entered for one competitor
 * after another. Unlike a modal editor, they are built on a main window and shown directly, so a
 * test types into them and reads the race data straight afterwards. The race settings and the run
 * or round number are set before a window is shown, because its title, boxes and rows depend on
 * them. Tests that check the keyboard focus first wait for the window to become active.
 */
#include "entries/windows/AssignBXRanksForm.h"
#include "entries/windows/AssignJudgesScoresForm.h"

#include "core/model/ChangeStamps.h"
#include "core/model/RaceData.h"
#include "entries/ModalSteps.h"
#include "entries/QStringPrinter.h"
#include "support/CleanProgram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Eight riders with bibs 101 to 108 in positions 1 to 8, so a bib and its position cannot be
// mistaken for each other.
class EntryWindowsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        SexType &half = CurrentHalf();
        for (int i = 1; i <= 8; ++i) {
            half.Comp[i].Bib = QString::number(100 + i);
            half.Comp[i].Name = QStringLiteral("Rider, No%1").arg(i);
        }
        half.NumberComps = 8;
        // A fixed size and place give the windows something definite to line up with, as two tests
        // check their position against this frame.
        mainWindow.resize(800, 600);
        mainWindow.move(10, 20);
        mainWindow.show();
        // The frame's position is dependable once the window is really on screen. A failure here
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }
    static void Enter(QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }
    // Outlives the forms, which are local to each test body, so a form is gone before its parent
    // is destroyed.
    QWidget mainWindow;
};

// A full round of typing for one rider: the bib finds the rider, every Enter moves on by one
// judge, and the last Enter stores the run and returns to the bib for the next rider.
TEST_F(EntryWindowsTest, ScoresTypedByBibForSixJudges)
{
    HeaderDataType &h = CurrentHeader();
    h.Snowboard = true;
    h.RaceType = 4;
    h.SnowboardNumJudges = 6;
    h.SnowboardBestOf = 3;
    h.SnowboardNumBest = 1;
    h.SnowboardCurrentRound = 1;
    h.HalfPAverage = true;
    QList<int> selected;
    TAssignJudgesScoresForm form(&mainWindow);
    form.RunNumber = 2;
    // Receives the position in the list and not the bib, so typing 103 has to report 3.
    form.SelectGridRow = [&selected](int position) { selected << position; };
    form.show();
    test::Activate(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Scores"));
    EXPECT_EQ(form.runGroup->title(), QStringLiteral("Run 2"));
    EXPECT_EQ(form.pos(), mainWindow.frameGeometry().topLeft() + QPoint(600, 100));
    EXPECT_EQ(form.statusCombo->currentText(), QStringLiteral("DNS"));
    EXPECT_EQ(QApplication::focusWidget(), form.bibEdit);

    // Bib, Enter, six scores each with Enter; the last one goes back to the bib.
    QTest::keyClicks(form.bibEdit, QStringLiteral("103"));
    Enter(form.bibEdit);
    EXPECT_EQ(selected, QList<int>{3});
    for (int j = 1; j <= 6; ++j) {
        ASSERT_EQ(QApplication::focusWidget(), form.judgeEdits[j]) << j;
        EXPECT_TRUE(form.judgeEdits[j]->isEnabled()) << j;
        form.judgeEdits[j]->selectAll();
        QTest::keyClicks(form.judgeEdits[j], QString::number(80 + j));
        Enter(form.judgeEdits[j]);
    }
    EXPECT_EQ(QApplication::focusWidget(), form.bibEdit);
    // Round 1 comes from the race settings and run 2 from the form, so the score must land in
    // exactly this place.
    const JudgedRunType &run = CurrentHalf().Comp[3].HalfPRound[1].Run[2];
    EXPECT_EQ(run.Score[1], 8100);
    EXPECT_EQ(run.Score[6], 8600);
    EXPECT_EQ(run.Status, JudgedOK);
    // 81 to 86 add up to 501, and 501 / 6 = 83.50.
    EXPECT_EQ(form.resultLabel->text(), QStringLiteral("Result:  83.50"));
    // The riders were not stamped in SetUp, so a stamp here shows that storing the score marked
    // the rider as changed.
    EXPECT_NE(CurrentHalf().Comp[3].CompID, 0);
    EXPECT_TRUE(view.calls.contains(QStringLiteral("FillCompetitorGrid")));
}

// The last judge's Enter must go back to the bib from box 3 or box 5, whichever is last for the
// race, and never stop at a box that is switched off.
TEST_F(EntryWindowsTest, ScoresWindowOffersExactlyTheRacesJudges)
{
    HeaderDataType &h = CurrentHeader();
    h.Snowboard = true;
    h.RaceType = 4;
    h.SnowboardCurrentRound = 1;
    TAssignJudgesScoresForm form(&mainWindow);
    for (int judges : {3, 5}) {
        h.SnowboardNumJudges = judges;
        // The same form is hidden and shown again so that it takes up the new number of judges.
        form.hide();
        form.show();
        test::Activate(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(form.judgeEdits[j]->isEnabled(), j <= judges) << judges << " " << j;
        EXPECT_FALSE(form.judgeEdits[6]->isVisibleTo(&form));
        QTest::keyClicks(form.bibEdit, QStringLiteral("101"));
        Enter(form.bibEdit);
        // Enter on an untouched box moves on just the same, so no scores are needed to test the
        // path.
        for (int j = 1; j <= judges; ++j)
            Enter(form.judgeEdits[j]);
        EXPECT_EQ(QApplication::focusWidget(), form.bibEdit) << judges;
    }
}

// Rounds count down towards the final, so advancing from round 3 means getting a heat in round 2.
// Ranks take effect key by key, and a key that is no valid rank changes nothing.
TEST_F(EntryWindowsTest, RanksOfAQuarterFinalHeatMoveTheBestOn)
{
    HeaderDataType &h = CurrentHeader();
    h.Snowboard = true;
    h.RaceType = 5;
    h.BXNumberInHeat = 4;
    h.BXNumberAdvance = 2;
    SexType &half = CurrentHalf();
    // Whole-number division puts riders 1 to 4 in heat 1 and 5 to 8 in heat 2: (5 - 1) / 4 + 1 =
    // 2.
    for (int i = 1; i <= 8; ++i)
        half.Comp[i].BXRound[3].Heat = static_cast<quint16>((i - 1) / 4 + 1); // heats 1 and 2 of the four

    TAssignBXRanksForm form(&mainWindow);
    form.RoundNumber = 3;
    form.show();
    test::Activate(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Assign BX Ranks, Round 3, Heat 1"));
    EXPECT_EQ(form.AdvanceCheckBox->text(), QStringLiteral("Move top 2 to next round"));
    EXPECT_EQ(form.pos(), mainWindow.frameGeometry().topLeft() + QPoint(490, 100));
    EXPECT_FALSE(form.previousHeatButton->isEnabled());
    EXPECT_TRUE(form.nextHeatButton->isEnabled());
    ASSERT_EQ(form.RanksGrid->rowCount(), 4);
    EXPECT_EQ(form.RanksGrid->item(0, 0)->text(), QStringLiteral("101"));
    EXPECT_EQ(form.RanksGrid->currentColumn(), 2);

    // Ticked before any rank is typed, because riders are moved on at the moment their rank is
    // entered.
    form.AdvanceCheckBox->setChecked(true);
    form.NextHeatClick();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Assign BX Ranks, Round 3, Heat 2"));
    // One key per row of heat 2: bib 105 gets rank 2 and 106 gets rank 1, x is no digit, and 9 is
    // more than the four in a heat.
    const char *keys = "21x9";
    for (int row = 0; row < 4; ++row) {
        form.RanksGrid->setCurrentCell(row, 2);
        QTest::keyClicks(form.RanksGrid, QString(QChar::fromLatin1(keys[row])));
    }
    EXPECT_EQ(form.RanksGrid->item(0, 2)->text(), QStringLiteral("2"));
    EXPECT_EQ(form.RanksGrid->item(2, 2)->text(), QString());
    EXPECT_EQ(half.Comp[5].BXRound[3].Rank, 2);
    // The first two of heat 2 go to heat 1 of the next round, while 107 below has no rank and
    // stays at 0.
    EXPECT_EQ(half.Comp[5].BXRound[2].Heat, 1);
    EXPECT_EQ(half.Comp[6].BXRound[2].Heat, 1);
    EXPECT_EQ(half.Comp[7].BXRound[2].Heat, 0);
    EXPECT_EQ(half.Comp[8].BXRound[3].Rank, 0);

    // A bib added to an empty heat; with no competitors a heat shows one empty row.
    form.NextHeatClick();
    EXPECT_EQ(form.RanksGrid->rowCount(), 1);
    EXPECT_EQ(form.RanksGrid->item(0, 0)->text(), QString());
    form.RanksGrid->setCurrentCell(0, 2);
    QTest::keyClicks(form.RanksGrid, QStringLiteral("1")); // no bib in the row: nothing
    // The answer is queued first, since AddCompClick asks for the bib while it runs.
    prompts.input(QStringLiteral("107"));
    form.AddCompClick();
    // A rider has one heat per round, so adding 107 here takes it out of heat 2 and leaves it in
    // heat 3 without a rank.
    EXPECT_EQ(half.Comp[7].BXRound[3], (BXScoresType{3, 0}));
    EXPECT_EQ(form.RanksGrid->item(0, 0)->text(), QStringLiteral("107"));
}

// Six cannot advance from a heat of four. This is checked when the box is ticked and again when a
// rank is entered, since the settings may change in between.
TEST_F(EntryWindowsTest, MoreAdvancingThanRacingIsRefusedWithAMessage)
{
    HeaderDataType &h = CurrentHeader();
    h.Snowboard = true;
    h.RaceType = 5;
    h.BXNumberInHeat = 4;
    h.BXNumberAdvance = 6;
    CurrentHalf().Comp[1].BXRound[2].Heat = 1;
    TAssignBXRanksForm form(&mainWindow);
    form.RoundNumber = 2;
    form.show();
    // The form takes the tick back itself after showing the message.
    form.AdvanceCheckBox->setChecked(true);
    EXPECT_FALSE(form.AdvanceCheckBox->isChecked());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Cannot move the top 6 to the next round")));

    // Settings changed while the box was ticked: the rank is stored and marked, nobody moves.
    h.BXNumberAdvance = 2;
    // Accepted, because two of four is possible at this moment; the setting goes back to six
    // straight after.
    form.AdvanceCheckBox->setChecked(true);
    h.BXNumberAdvance = 6;
    // Read before the key, because storing the rank takes this number as the rider's stamp.
    const qint32 next = NextChangeSequence;
    form.RanksGrid->setCurrentCell(0, 2);
    form.RanksGridKeyPress(u'1');
    EXPECT_EQ(CurrentHalf().Comp[1].BXRound[2].Rank, 1);
    EXPECT_EQ(CurrentHalf().Comp[1].BXRound[1].Heat, 0);
    EXPECT_EQ(CurrentHalf().Comp[1].CompID, next);
    // One message from the refused tick and one from the rank that could not move its rider on.
    EXPECT_EQ(prompts.texts.size(), 2);
}

} // namespace
