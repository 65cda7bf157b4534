/*
 * Drives five dialogs the way a user does, with clicks, keys and changes of focus, then checks
 * their texts and the data they leave behind. Block limits and callbacks are set before a dialog
 * is shown, because its title and lists depend on them. Four dialogs work on the current half's
 * twenty competitors, while the age classes belong to ProgramDefaults. Questions are answered from
 * replies queued before the click that asks them.
 */
#include "entries/windows/AgeClassesForm.h"
#include "entries/windows/BibAssignForm.h"
#include "entries/windows/BlockEditForm.h"
#include "entries/windows/StartNumberEntryForm.h"
#include "entries/windows/StartTimesForm.h"

#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "entries/ModalSteps.h"
#include "entries/QStringPrinter.h"
#include "widgets/TabControls.h"
#include "support/CleanProgram.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class BlockToolsFormsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        SexType &half = CurrentHalf();
        // Bibs run from 101 to 120 and start numbers from 1 to 20, so a position can be told from
        // either. The alternating teams give the team list exactly two entries.
        for (int i = 1; i <= 20; ++i) {
            CompetitorType &c = half.Comp[i];
            c.Bib = QString::number(100 + i);
            c.StartNumber = QString::number(i);
            c.Name = QStringLiteral("Racer, No%1").arg(i);
            c.Team = i % 2 ? QStringLiteral("USA") : QStringLiteral("CAN");
            // Start is in microseconds: 36000000000 is 10:00:00. The added index makes each value
            // different, so an overwritten or swapped start shows.
            c.Time[1].Start = 36000000000LL + i;
        }
        half.NumberComps = 20;
    }

    // Shows a window and makes it the active one, so that focus moves as a user's would.
    static void ShowActive(QWidget &window)
    {
        window.show();
        test::Activate(&window);
        // A failure here ends this helper but not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Types into a box and leaves it with Tab.
    static void TypeAndLeave(QWidget *box, const QString &text)
    {
        // With this focus reason a line edit does not select its text as it does when entered by
        // Tab. Typing therefore adds to what is there unless the test selects it first.
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

TEST_F(BlockToolsFormsTest, BlockEditOnANorAmRaceSetsTheFirstRunStatus)
{
    // Set before the form is made, since the race level decides which rows it shows and what they
    // mean.
    CurrentHeader().RaceLevel = u'A';
    TBlockEditForm form;
    // Hands the form its block as the grid would. The rows are used as positions directly, so 2 to
    // 4 are three competitors.
    form.ReadGridSelection = [](int &top, int &bottom) {
        top = 2;
        bottom = 4;
    };
    ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Block Edit - 3 competitors"));
    EXPECT_EQ(form.blockLabel->text(), QStringLiteral("Changes apply to all 3 competitors in the block"));
    EXPECT_EQ(form.teamCombo->count(), 2);
    EXPECT_TRUE(form.RowShown(QStringLiteral("ActualStartEdit")));
    // The box used elsewhere for the actual start takes the first run's result on this kind of
    // race.
    EXPECT_EQ(form.actualStartLabel->text(), QStringLiteral("1st Run Result"));
    EXPECT_TRUE(form.RowShown(QStringLiteral("SexEdit")));
    EXPECT_FALSE(form.RowShown(QStringLiteral("PublishedStartEdit")));
    EXPECT_FALSE(form.RowShown(QStringLiteral("DistanceEdit")));
    EXPECT_FALSE(form.RowShown(QStringLiteral("HeatEdit")));
    EXPECT_FALSE(form.RowShown(QStringLiteral("USCSAClassCombo")));
    EXPECT_FALSE(form.timesHint->isVisibleTo(&form));

    form.teamCombo->setEditText(QStringLiteral("  NOR "));
    // Leaving the box completes the single letter to "Comp", which is stored as
    // ComplimentaryEntry.
    TypeAndLeave(form.amountEdit, QStringLiteral("c"));
    EXPECT_EQ(form.amountEdit->text(), QStringLiteral("Comp"));
    // The status may be typed in lower case.
    form.actualStartEdit->setText(QStringLiteral("dns2"));
    form.okButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.teamCombo->currentText(), QStringLiteral("NOR"));
    for (int i = 1; i <= 5; ++i) {
        const CompetitorType &c = CurrentHalf().Comp[i];
        // Positions 1 and 5 lie just outside the block and must stay as they were.
        const bool inBlock = i >= 2 && i <= 4;
        EXPECT_EQ(c.Time[1].Status, inBlock ? StatusDNS2 : 0) << i;
        // The result went into Status, so the start times remain, inside the block as well.
        EXPECT_EQ(c.Time[1].Start, 36000000000LL + i) << i;
        EXPECT_EQ(c.Team == QLatin1String("NOR"), inBlock) << i;
        EXPECT_EQ(c.AmountPaid == ComplimentaryEntry, inBlock) << i;
    }
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_TRUE(view.calls.contains(QStringLiteral("FillCompetitorGrid")));
}

TEST_F(BlockToolsFormsTest, BlockEditKeepsTheDialogOpenForARefusedTime)
{
    // On this race the same box means a start time again, and the published start appears while
    // the second run is hidden.
    CurrentHeader().XC = true;
    CurrentHeader().XCRaceType = 1;
    TBlockEditForm form;
    // The limits can also be given directly, without the callback.
    form.BlockStart = 1;
    form.BlockFinish = 20;
    ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Block Edit - 20 competitors"));
    EXPECT_EQ(form.actualStartLabel->text(), QStringLiteral("Actual Start Time"));
    EXPECT_TRUE(form.RowShown(QStringLiteral("PublishedStartEdit")));
    EXPECT_FALSE(form.RowShown(QStringLiteral("Run2Edit")));
    EXPECT_TRUE(form.timesHint->isVisibleTo(&form));
    // A valid class is entered together with the bad time, to show that one refused box holds back
    // the others too.
    form.classCombo->setEditText(QStringLiteral("U16"));
    form.actualStartEdit->setText(QStringLiteral("10:15:0x"));
    form.okButton->click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(prompts.texts.size(), 1);
    // The focus returns to the refused box, so the user can correct it at once.
    EXPECT_EQ(QApplication::focusWidget(), form.actualStartEdit);
    EXPECT_TRUE(CurrentHalf().Comp[1].CompClass.isEmpty());
    // The refused block was not even given ids: all boxes are checked before the first competitor
    // is touched.
    EXPECT_EQ(CurrentHalf().Comp[1].CompID, 0);

    form.actualStartEdit->setText(QStringLiteral("10:15:00"));
    form.okButton->click();
    EXPECT_FALSE(form.isVisible());
    // 10:15:00 is 36900 seconds, or 36900000000 microseconds.
    EXPECT_EQ(CurrentHalf().Comp[20].Time[1].Start, 36900000000LL);
    EXPECT_EQ(CurrentHalf().Comp[20].CompClass, QStringLiteral("U16"));
    // Still the one message from the first attempt, so the second OK raised none.
    EXPECT_EQ(prompts.texts.size(), 1);
}

TEST_F(BlockToolsFormsTest, AgeClassesEditedAndSavedWithTheDefaults)
{
    ProgramDefaults.ClassData = ClassDataType(); // one open class
    ProgramDefaults.ClassData.ClassItem[1].ClassDescription = QStringLiteral("ALL");
    ProgramDefaults.MastersClassData = ClassDataType();
    ProgramDefaults.MastersClassData.ClassItem[1] = {99, QStringLiteral("M1")};
    TEditClassesForm form;
    ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Classes"));
    EXPECT_EQ(form.listChoiceRadio->ItemIndex(), 0);
    EXPECT_FALSE(form.mastersOptions->isVisibleTo(&form));
    EXPECT_EQ(form.rowCaptions[1]->text(), QStringLiteral("ages 0 to 99"));
    // The first class already reaches 99, so there is no age left for a second row.
    EXPECT_FALSE(form.descriptionEdits[2]->isVisibleTo(&form));

    // Lowering the first class to 98 leaves age 99 without a class, so a second row appears to
    // cover 99 to 99.
    form.downButtons[1]->click();
    EXPECT_EQ(form.rowCaptions[1]->text(), QStringLiteral("ages 0 to 98"));
    EXPECT_TRUE(form.descriptionEdits[2]->isVisibleTo(&form));
    EXPECT_EQ(form.rowCaptions[2]->text(), QStringLiteral("ages 99 to 99"));
    form.descriptionEdits[2]->setText(QStringLiteral("OPEN"));

    // Masters with the first description box emptied: the lists swap all the same.
    form.descriptionEdits[1]->clear();
    form.listChoiceRadio->Button(1)->click();
    EXPECT_TRUE(form.mastersOptions->isVisibleTo(&form));
    EXPECT_EQ(form.descriptionEdits[1]->text(), QStringLiteral("M1"));
    EXPECT_EQ(form.minimumAgeLabel->text(), QStringLiteral("Minimum Age: 18"));
    // This button fills in a whole set of classes. The set starts at 30 and ends with the
    // thirteenth class, 90 to 99, so row 14 stays hidden.
    form.fisMastersButton->click();
    EXPECT_EQ(form.minimumAgeLabel->text(), QStringLiteral("Minimum Age: 30"));
    EXPECT_EQ(form.rowCaptions[13]->text(), QStringLiteral("ages 90 to 99"));
    EXPECT_FALSE(form.descriptionEdits[14]->isVisibleTo(&form));
    form.mastersUp->click();
    EXPECT_EQ(form.minimumAgeLabel->text(), QStringLiteral("Minimum Age: 31"));

    // OK stores both lists, although only the masters list is on screen: the edits made before the
    // switch must have been kept.
    form.okButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(ProgramDefaults.ClassData.ClassItem[1].ClassAge, 98);
    // The emptied description is stored empty and not restored to "ALL".
    EXPECT_TRUE(ProgramDefaults.ClassData.ClassItem[1].ClassDescription.isEmpty());
    EXPECT_EQ(ProgramDefaults.ClassData.ClassItem[2], (ClassItemType{99, QStringLiteral("OPEN")}));
    EXPECT_EQ(ProgramDefaults.MastersClassData.MastersMinAge, 31);
    EXPECT_EQ(ProgramDefaults.MastersClassData.ClassItem[13].ClassAge, 99);
    // The defaults are also written to their file, not just changed in memory.
    EXPECT_TRUE(QFileInfo::exists(DefaultsFileName()));
}

TEST_F(BlockToolsFormsTest, AssignBibsSkipsTakenAndMissingBibs)
{
    // Position 15 is outside the block of 1 to 10, so its bib 4 is taken and cannot be given out.
    CurrentHalf().Comp[15].Bib = QStringLiteral("4");
    QList<bool> panel;
    TAssignBibsForm form;
    form.Start = 1;
    form.Fini = 10;
    form.ShowWaitPanel = [&panel](bool showing) { panel << showing; };
    ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Assign Bibs"));
    // Building the list shows the wait panel once and hides it again.
    EXPECT_EQ(panel, (QList<bool>{true, false}));
    EXPECT_TRUE(view.calls.contains(QStringLiteral("LetWindowRepaint")));
    // Ten competitors need ten free bibs. With 4 taken, the list has to run from 1 to 11, and the
    // taken bib stays in it marked with a star.
    ASSERT_EQ(form.availableBibs->count(), 11);
    EXPECT_EQ(form.availableBibs->item(3)->text(), QStringLiteral("4 *"));
    EXPECT_EQ(form.availableBibs->item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.lastBibLabel->text(), QStringLiteral("Last Bib   11"));
    EXPECT_TRUE(form.inUseLabel->isVisibleTo(&form));

    // Unchecking a bib leaves nine usable, so the list grows by bib 12 to keep one for each
    // competitor.
    form.availableBibs->item(6)->setCheckState(Qt::Unchecked); // bib 7 is missing
    ASSERT_EQ(form.availableBibs->count(), 12);
    EXPECT_EQ(form.availableBibs->item(11)->text(), QStringLiteral("12"));
    EXPECT_EQ(form.lastBibLabel->text(), QStringLiteral("Last Bib   12"));
    // A taken bib cannot be forced: the check is removed again and a message says why.
    form.availableBibs->item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(form.availableBibs->item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(prompts.texts,
              QStringList{QStringLiteral("4\r\rThis bib is already assigned to a competitor outside the selection")});

    // A refused first bib is put back, and the list with it.
    prompts.texts.clear();
    // Selects the old number so that the 0 replaces it instead of being added to it.
    form.firstBibEdit->selectAll();
    TypeAndLeave(form.firstBibEdit, QStringLiteral("0"));
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Invalid numeric value, must be 1 or higher")});
    EXPECT_EQ(form.firstBibEdit->text(), QStringLiteral("1"));
    // The rebuilt list is back to 11 entries, so the mark on the missing bib 7 is gone with the
    // old list.
    EXPECT_EQ(form.availableBibs->count(), 11);

    // The list follows the text at once, without the box being left.
    form.firstBibEdit->setText(QStringLiteral("30"));
    EXPECT_EQ(form.availableBibs->item(0)->text(), QStringLiteral("30"));
    form.okButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Called after the dialog is accepted; it returns the number of bibs given. From 30 on none is
    // taken, so the ten run without a gap to 39.
    EXPECT_EQ(form.AssignBibs(), 10);
    EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("30"));
    EXPECT_EQ(CurrentHalf().Comp[10].Bib, QStringLiteral("39"));
    // The first competitor after the block keeps the bib from SetUp.
    EXPECT_EQ(CurrentHalf().Comp[11].Bib, QStringLiteral("111"));
}

TEST_F(BlockToolsFormsTest, PublishedStartTimesAfterConfirmation)
{
    TAssignedStartForm form;
    form.FirstComp = 1;
    form.LastComp = 5;
    ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Set Published Start Times (5 Competitors)"));
    EXPECT_FALSE(form.customTimeEdit->isVisibleTo(&form));
    TypeAndLeave(form.firstStartTimeEdit, QStringLiteral("10:00:00"));
    EXPECT_EQ(form.firstStartTimeEdit->text(), QStringLiteral("10:00:00.000"));
    QTest::keyClicks(form.firstStartTimeEdit, QStringLiteral("ab")); // only time characters are taken
    EXPECT_EQ(form.firstStartTimeEdit->text(), QStringLiteral("10:00:00.000"));

    // The buttons count from 0, so 4 is the custom interval and brings up its box.
    form.intervalRadio->Button(4)->click();
    EXPECT_TRUE(form.customTimeEdit->isVisibleTo(&form));
    // The text is set without leaving the box, so OK itself has to find the zero interval.
    form.customTimeEdit->setText(QStringLiteral("0"));
    form.okButton->click();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Must enter an time between each start if 'Custom' is selected"));
    EXPECT_TRUE(form.isVisible());

    // Button 1 is 30 seconds. With two per interval, the five competitors start at 10:00:00,
    // 10:00:30 and 10:01:00.
    form.intervalRadio->Button(1)->click();
    form.numPerIntervalEdit->setText(QStringLiteral("2"));
    // The reply must be queued first, because the click on OK asks for confirmation before it
    // returns.
    prompts.answer(PromptButton::Cancel);
    form.okButton->click();
    EXPECT_TRUE(form.isVisible());
    // A cancelled confirmation stores nothing and leaves the dialog open for another try.
    EXPECT_EQ(CurrentHalf().Comp[1].Time[1].AssStart, 0);
    prompts.answer(PromptButton::Ok);
    form.okButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(prompts.texts.last().endsWith(QStringLiteral("Last competitor  10:01:00.00")));
    // Published starts are in milliseconds, unlike Start: position 4 is in the second pair,
    // 36000000 + 30000.
    EXPECT_EQ(CurrentHalf().Comp[4].Time[1].AssStart, 36030000);
    EXPECT_EQ(CurrentHalf().Comp[5].Time[1].AssStart, 36060000);
    EXPECT_EQ(CurrentHalf().Comp[6].Time[1].AssStart, 0);
}

TEST_F(BlockToolsFormsTest, StartNumbersTypedByBib)
{
    QList<int> selected;
    TManualStartNumberEntryForm form;
    form.SelectGridRow = [&selected](int position) { selected << position; };
    ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Assign Start Numbers"));
    EXPECT_EQ(QApplication::focusWidget(), form.bibEdit);

    // The search runs on each character. "1" and "10" match no bib, so the grid is moved once, by
    // the full 107.
    QTest::keyClicks(form.bibEdit, QStringLiteral("107"));
    EXPECT_EQ(selected, QList<int>{7});
    EXPECT_EQ(form.startNumberEdit->text(), QStringLiteral("7"));
    QTest::keyClick(form.bibEdit, Qt::Key_Backspace); // "10": no competitor
    EXPECT_TRUE(form.startNumberEdit->text().isEmpty());
    // Losing the match empties the number but does not move the grid again.
    EXPECT_EQ(selected, QList<int>{7});
    QTest::keyClicks(form.bibEdit, QStringLiteral("7"));
    QTest::keyClick(form.bibEdit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.startNumberEdit);
    // Without the selection the 3 would be added to the 7 already shown.
    form.startNumberEdit->selectAll();
    QTest::keyClicks(form.startNumberEdit, QStringLiteral("3"));
    // Return here stores the number and goes back to the bib box, ready for the next competitor.
    QTest::keyClick(form.startNumberEdit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.bibEdit);
    EXPECT_EQ(CurrentHalf().Comp[7].StartNumber, QStringLiteral("3"));
    EXPECT_NE(CurrentHalf().Comp[7].CompID, 0);
    EXPECT_EQ(CurrentHalf().Comp[3].StartNumber, QStringLiteral("3")) << "duplicates are allowed";

    form.bibEdit->selectAll();
    QTest::keyClicks(form.bibEdit, QStringLiteral("999"));
    QTest::keyClick(form.bibEdit, Qt::Key_Return);
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("999\r\rUnable to find bib")});
    EXPECT_TRUE(view.calls.contains(QStringLiteral("Beep")));
    // Lets pending events run, so that a focus change made after the key press would be seen by
    // the check.
    QTest::qWait(10);
    EXPECT_EQ(QApplication::focusWidget(), form.bibEdit);
}

} // namespace
