/*
 * Checks the input mapping window against timer settings built in memory: which rows, columns and
 * texts it shows for a timer, and what is in the settings after it closes with OK or Cancel. The
 * two layout tests build the window through open and read its widgets. Tests that need the whole
 * dialog go through runOpened, which calls OpenInputMapping and works the modal window from a
 * timer, so the TimingDataType passed in by reference is the result to compare. Mapping indexes
 * count from 1, first by tab and then by input.
 */
#include "hardware/windows/InputMappingForm.h"

#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/InputMapping.h"
#include "hardware/rules/TimerLink.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

QStringList Items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// As the user picks an entry with the mouse.
void Pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so without this line a
    // handler tied to that signal would not run.
    Q_EMIT box->activated(index);
}

// Settings for a timer of the given index with that timer's own mapping copied in as the starting
// choices. SerialLAN keeps its default.
TimingDataType Serial(int type)
{
    TimingDataType t;
    t.TimerSerialPort = 3;
    t.TimerIndex = qint8(type);
    t.TimerMapping = ExternalTimer(type).Mapping;
    return t;
}

class InputMappingFormTest : public test::CleanProgramTest {
protected:
    // The window over timer `timer` of `timing`, shown, as its opener makes it.
    std::unique_ptr<TInputMappingForm> open(const TimingDataType &timing, int timer = 1)
    {
        // The course names are fixed here instead of coming from TimingWindowSettings, so the dual
        // list can be compared with "Red" and "Blue" whatever the settings hold.
        auto form = std::make_unique<TInputMappingForm>(timing, timer, MappingChoiceOf(timing, timer),
                                                        QStringLiteral("Red"), QStringLiteral("Blue"));
        form->show();
        return form;
    }
    // Runs OpenInputMapping, doing `inside` to the window it shows, then pressing OK or Cancel.
    bool runOpened(TimingDataType &timing, int timer, bool ok, const std::function<void(TInputMappingForm &)> &inside)
    {
        // The shot has to be queued before OpenInputMapping, because that call returns when the
        // window is closed and the timer fires while it is open. The lambda uses the arguments by
        // reference, so it must run before runOpened returns.
        QTimer::singleShot(50, [&] {
            auto *form = qobject_cast<TInputMappingForm *>(QApplication::activeModalWidget());
            // ASSERT_TRUE leaves this lambda and not runOpened: with no matching window the test
            // is marked failed, but no button is pressed.
            ASSERT_TRUE(form);
            caption = form->windowTitle();
            inside(*form);
            (ok ? form->OKButton : form->CancelButton)->click();
        });
        // True after OK and false after Cancel, as the tests below expect.
        return OpenInputMapping(timing, timer, nullptr);
    }
    QString caption;
};

TEST_F(InputMappingFormTest, ATwoInputTimerShowsTwoRowsAndOneColumn)
{
    const auto form = open(Serial(4)); // TAG Heuer 505
    EXPECT_EQ(form->MaxInputs, 2);
    EXPECT_EQ(form->PageControl->tabText(0), "Start / Finish / Intermediates");
    EXPECT_EQ(form->PageControl->tabText(1), "Speed Traps");
    EXPECT_EQ(form->PageControl->tabText(2), "Dual Timing");
    EXPECT_EQ(form->PageControl->currentIndex(), 0);
    for (int course = 1; course <= 2; ++course) {
        // isHidden reads the widget's own flag, so rows on a tab that is not in front can be
        // checked too; isVisible would be false for them. With two inputs, row 2 is the last one
        // in use and row 3 the first that must be hidden.
        EXPECT_FALSE(form->MyComboBox[course][2]->isHidden()) << course;
        EXPECT_TRUE(form->MyComboBox[course][3]->isHidden()) << course;
        EXPECT_TRUE(form->MyLabel[course][3]->isHidden()) << course;
    }
    EXPECT_EQ(form->MyLabel[1][2]->text(), "Input 2");
    for (QLabel *header : form->SecondColumnHeaders)
        EXPECT_TRUE(header->isHidden());
    // Entry 0 is "not used", so the index of an entry is also the input number it stands for.
    EXPECT_EQ(Items(form->STCombo1Start), (QStringList{"not used", "Input 1", "Input 2"}));
    EXPECT_EQ(Items(form->STCombo3End), (QStringList{"not used", "Input 1", "Input 2"}));
    // The use lists: the impulse codes, and the dual items name the courses.
    EXPECT_EQ(form->MyComboBox[1][1]->count(), 11);
    EXPECT_EQ(form->MyComboBox[1][1]->currentText(), "Start");
    EXPECT_EQ(form->MyComboBox[1][2]->currentText(), "Finish");
    EXPECT_EQ(form->MyComboBox[1][1]->itemText(10), "Hand Timing Finish");
    EXPECT_EQ(Items(form->MyComboBox[2][1]), (QStringList{"- not used -", "Left (Red) Start", "Left (Red) Finish",
                                                          "Right (Blue) Start", "Right (Blue) Finish"}));
}

TEST_F(InputMappingFormTest, ASixteenInputTimerShowsBothColumns)
{
    const auto form = open(Serial(6)); // ALGE S4
    EXPECT_EQ(form->MaxInputs, 16);
    EXPECT_FALSE(form->MyComboBox[1][16]->isHidden());
    EXPECT_EQ(form->MyLabel[1][1]->text(), "Start on A (c0)");
    // The rows count from 1 but this timer's channels from 0, so row 16 is channel 15.
    EXPECT_EQ(form->MyLabel[1][16]->text(), "c15");
    for (QLabel *header : form->SecondColumnHeaders)
        EXPECT_FALSE(header->isHidden());
    // Sixteen inputs plus the "not used" entry make 17.
    EXPECT_EQ(form->STCombo2Start->count(), 17);
}

// One settings object holds a timer type for the serial, LAN and USB links side by side, and
// SerialLAN chooses which of them timer 1 uses: 0 serial, 1 LAN, 2 USB. The test switches that
// field and checks that caption and inputs follow.
TEST_F(InputMappingFormTest, TheInputsAndCaptionFollowTheLinkAndTheTimer)
{
    TimingDataType t = Serial(6);
    t.SerialLAN = 1;
    t.LANTimerIndex = 3;
    t.TimerIndexTwo = 3;
    EXPECT_EQ(InputMappingCaption(t, 1), "Input Mapping for LAN Microgate REI Pro and REI 2");
    EXPECT_EQ(MappingInputs(t, 1).MaxInputs, 8);
    EXPECT_EQ(MappingInputs(t, 1).InputDescription[2], "Stop");
    // The 2nd timer is always serial.
    EXPECT_EQ(InputMappingCaption(t, 2), "2nd Timer Input Mapping for TAG Heuer 503");
    EXPECT_EQ(MappingInputs(t, 2).MaxInputs, 8);
    EXPECT_EQ(MappingInputs(t, 2).InputDescription[8], "Input 8");
    t.SerialLAN = 2;
    t.USBTimerIndex = 1;
    EXPECT_EQ(InputMappingCaption(t, 1), "Input Mapping for USB ALGE Timy");
    EXPECT_EQ(MappingInputs(t, 1).InputDescription[1], "Channel 0");
    // Back on serial, TimerIndex is still 6, since the LAN and USB choices went into fields of
    // their own.
    t.SerialLAN = 0;
    EXPECT_EQ(InputMappingCaption(t, 1), "Input Mapping for ALGE S4  (default of 4800)");
}

TEST_F(InputMappingFormTest, CancelLeavesMappingSpeedTrapsAndDualStartAsTheyWere)
{
    TimingDataType t = Serial(3);
    // Trap 1 starts on input 3 and the pick below moves the box to 2, so a Cancel that stored its
    // boxes would show up in the comparison.
    t.STStart[1] = 3;
    const TimingDataType before = t;
    EXPECT_FALSE(runOpened(t, 1, false, [](TInputMappingForm &form) {
        Pick(form.MyComboBox[1][4], 5); // input 4: Intermediate 3
        Pick(form.STCombo1Start, 2);
        Pick(form.STCombo2End, 4);
        form.SimultaneousStart->click();
    }));
    EXPECT_EQ(caption, "Input Mapping for TAG Heuer 503");
    // Comparing the whole struct also catches a change to a field that none of the picks aimed at.
    EXPECT_EQ(t, before);
}

TEST_F(InputMappingFormTest, OKStoresTheChoicesAndKeepsAStoredTrapInputBeyondTheTimer)
{
    TimingDataType t = Serial(4); // two inputs
    t.STStart[2] = 9;             // from a timer with more inputs
    t.TimerMappingTwo[1][1] = 1;
    ASSERT_TRUE(runOpened(t, 1, true, [](TInputMappingForm &form) {
        // The list for two inputs ends at entry 2, so a stored 9 has no entry to select. The box
        // shows "not used", yet OK must leave the 9 in place because nobody touched this box.
        EXPECT_EQ(form.STCombo2Start->currentText(), "not used");
        Pick(form.MyComboBox[1][2], 3); // input 2: Intermediate 1
        Pick(form.MyComboBox[2][1], 3); // input 1: right start
        Pick(form.STCombo1End, 2);
        form.SimultaneousStart->click();
    }));
    EXPECT_EQ(t.TimerMapping[1][2], 3);
    EXPECT_EQ(t.TimerMapping[2][1], 3);
    EXPECT_EQ(t.STEnd[1], 2);
    EXPECT_EQ(t.STStart[2], 9);
    EXPECT_TRUE(t.DualSimultaneousStart);
    EXPECT_EQ(t.TimerMappingTwo[1][1], 1); // the other timer's mapping is not touched

    // The 2nd timer's window edits its own mapping.
    ASSERT_TRUE(runOpened(t, 2, true, [](TInputMappingForm &form) { Pick(form.MyComboBox[1][1], 2); }));
    // Timer 2 goes from 1 to 2 here while timer 1 keeps its 1, which shows that the timer number
    // selects the mapping that OK writes to.
    EXPECT_EQ(t.TimerMappingTwo[1][1], 2);
    EXPECT_EQ(t.TimerMapping[1][1], 1);
}

TEST_F(InputMappingFormTest, TheDualTabNamesTheChosenCoursesAndExplainsTheDualStart)
{
    // Both names have to be set before the window opens, because its dual list is expected to
    // carry them.
    TimingWindowSettings.DualLeftColor = QStringLiteral("Yellow");
    TimingWindowSettings.DualRightColor = QStringLiteral("Green");
    TimingDataType t = Serial(1);
    // Records the text of the message box that the info button brings up, so it must exist before
    // the click.
    test::ScriptedPrompts prompts;
    runOpened(t, 1, false, [](TInputMappingForm &form) {
        EXPECT_EQ(form.MyComboBox[2][1]->itemText(1), "Left (Yellow) Start");
        EXPECT_EQ(form.MyComboBox[2][1]->itemText(4), "Right (Green) Finish");
        form.InfoButton->click();
    });
    EXPECT_EQ(prompts.texts, QStringList{"If this is checked a Left Start or a\rRight Start will trigger both starts!"});
    EXPECT_EQ(LeftCourseName(QString()), "Red");
    EXPECT_EQ(RightCourseName(QString()), "Blue");
}

} // namespace
