/*
 * Checks the window that sets up and tests the timers: port and timer lists, delay boxes, grids,
 * raw data, buttons and keys. The fixture starts with no serial devices. A test that needs a port
 * assigns a device in the port table and calls SetAvailableSerialPorts; where the widgets have to
 * follow values in Setup, Station.Initialize comes after those values are set. Input through the
 * widgets is then looked for in form->Setup, in the program-wide settings or in the recorded
 * prompts.
 */
#include "hardware/windows/TimingTestForm.h"
#include "hardware/windows/TimingTestFormFixture.h"

#include "core/records/TimingWindowSettings.h"
#include "widgets/TabControls.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/windows/SerialPortNumbersForm.h"
#include "support/PtyPair.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Adds nothing to the fixture and only gives the tests their suite name.
class TimingTestFormTest : public test::TimingTestFormFixture {
protected:

};

TEST_F(TimingTestFormTest, TheWindowShowsTheSetUpWithMissingPortsMarked)
{
    EXPECT_EQ(form->windowTitle(), "Setup and Test Timing");
    EXPECT_EQ(form->PageControl1->tabText(0), "Timer");
    EXPECT_EQ(form->PageControl1->tabText(1), "2nd Timer");
    ThePortNumbers().SetDevice(1, dataFolder()); // a path that exists stands for a present device
    form->Setup.SetAvailableSerialPorts();
    // No device is assigned to port 4. Both values are set before Initialize, which brings them
    // into the lists.
    form->Setup.TimingData.TimerSerialPort = 4;
    form->Setup.TimingData.TimerIndex = 6;
    form->Station.Initialize();
    EXPECT_EQ(items(form->TimerPort), (QStringList{"none", "1", "4 (missing)"}));
    EXPECT_EQ(form->TimerPort->currentText(), "4 (missing)");
    // The marked entry appears only in the list whose stored port is missing; the 2nd timer has no
    // port stored and gets the plain list.
    EXPECT_EQ(items(form->TimerPort2), (QStringList{"none", "1"}));
    EXPECT_EQ(form->TimerPort2->currentText(), "none");
    EXPECT_EQ(form->TimerType->count(), 25);
    EXPECT_EQ(form->TimerType->currentText(), "ALGE S4  (default of 4800)");
    EXPECT_EQ(form->TimerType2->itemText(17), "- not used -");
    EXPECT_EQ(form->TimerBaudLabel->text(), "4800");
    // The box shows seconds with two decimals, while the set-up keeps milliseconds: 2500 is shown
    // as 2.50.
    EXPECT_EQ(form->StartDelay->text(), "2.50");
    EXPECT_EQ(form->FinishDelay->text(), "2.50");
    EXPECT_TRUE(form->TimerSerialRadio->isChecked());
    // The set-up was kept although the port is missing.
    EXPECT_EQ(form->Setup.TimingData.TimerSerialPort, 4);
}

TEST_F(TimingTestFormTest, ChoicesInTheListsReachTheSetUp)
{
    PISTORA_NEED_SOCAT();
    // A pair of pseudo-terminals acts as the serial line, so the port can really be opened without
    // any hardware.
    test::PtyPair pty;
    ASSERT_TRUE(pty.Start());
    // The order counts: the device is assigned, then the available ports are worked out, then the
    // lists are filled. Otherwise "3" would be missing from the list and choose() would fail.
    ThePortNumbers().SetDevice(3, pty.ProgramEnd());
    form->Setup.SetAvailableSerialPorts();
    form->Station.Initialize();
    form->show();
    choose(form->TimerPort, QStringLiteral("3"));
    // The name comes from the timer table itself, so a changed wording there does not break this
    // choice.
    choose(form->TimerType, ExternalTimer(TimerKind::AlgeS4At2400).Name);
    EXPECT_EQ(form->Setup.TimingData.TimerSerialPort, 3);
    EXPECT_EQ(form->Setup.TimingData.TimerIndex, TimerKind::AlgeS4At2400);
    // The port may open only some time after the choice, so the test waits for it instead of
    // looking once.
    ASSERT_TRUE(test::WaitFor([&] { return form->Setup.TimerSerial->IsOpen(); }));
    EXPECT_TRUE(form->PTBOptionsButton->isEnabled());
    EXPECT_EQ(form->PTBOptionsButton->text(), "Change S4 Baud Rate");
    EXPECT_EQ(form->TimerBaudLabel->text(), "2400");

    // The lists are changed with the mouse only.
    form->TimerType->setFocus();
    const int before = form->TimerType->currentIndex();
    // A combo box with the focus normally moves to its next entry on this key.
    QTest::keyClick(form->TimerType, Qt::Key_Down);
    EXPECT_EQ(form->TimerType->currentIndex(), before);

    // The refusal puts the box back to "none", so a port never ends up with both timers.
    choose(form->TimerPort2, QStringLiteral("3")); // timer 1 has it
    EXPECT_EQ(prompts.texts.last(), "Sorry, that serial port is already\rassigned to the 1st Timer");
    EXPECT_EQ(form->TimerPort2->currentText(), "none");
}

TEST_F(TimingTestFormTest, TheDelayEditsCheckWhatWasTyped)
{
    form->Station.Initialize();
    form->show();
    // 0.05 is below the lower limit of 0.1, so the box goes back to the stored 2.50 and the set-up
    // keeps 2500.
    form->StartDelay->setText(QStringLiteral("0.05"));
    // setText does not emit this signal, so the test sends it as if the user had left the box.
    Q_EMIT form->StartDelay->editingFinished();
    EXPECT_EQ(prompts.texts.last(), "0.05\r\rMust be withing the range 0.1 to 59.9 seconds");
    EXPECT_EQ(form->StartDelay->text(), "2.50");
    form->FinishDelay->setText(QStringLiteral("1.5"));
    Q_EMIT form->FinishDelay->editingFinished();
    EXPECT_EQ(form->FinishDelay->text(), "1.50");
    // The first index is the timer, and the second is 1 for the start delay and 2 for the finish
    // delay. The refused start value left 2500, and the accepted 1.5 seconds became 1500.
    EXPECT_EQ(form->Setup.TimingData.InputDelay[1][1], 2500);
    EXPECT_EQ(form->Setup.TimingData.InputDelay[1][2], 1500);

    // Typing takes digits and a point, four at most.
    form->StartDelay->clear();
    form->StartDelay->setFocus();
    // The letter is dropped, then 1, the point, 2 and 3 fill the four places, and 4 and 5 no
    // longer fit. The box was cleared first because text already in it would take up places.
    QTest::keyClicks(form->StartDelay, QStringLiteral("1a.2345"));
    EXPECT_EQ(form->StartDelay->text(), "1.23");
}

TEST_F(TimingTestFormTest, TheGridsShowTheQueuesAndTheViewChoosesOne)
{
    form->Station.Initialize();
    form->show();
    form->Setup.Impulses->AddTimerInput(1, 1, 36000000000, 1);
    form->Setup.Impulses->AddTimerInput(2, 2, 36010000000, 2);
    EXPECT_EQ(form->TimesGrid->model()->rowCount(), 2);
    // Rows count from 0, so row 1 is the second input added.
    EXPECT_EQ(form->TimesGrid->currentIndex().row(), 1); // the newest row is selected
    EXPECT_EQ(form->TimesGrid->columnWidth(2), 110);
    EXPECT_EQ(form->DualGrid->columnWidth(1), 60);
    EXPECT_EQ(form->GridStack->currentWidget(), form->TimesGrid);
    // The times grid is in front before any choice is made. Index 2 brings up the dual grid and
    // index 1 the speed grid.
    form->ViewSelectRadio->SetItemIndex(2);
    EXPECT_EQ(form->GridStack->currentWidget(), form->DualGrid);
    form->ViewSelectRadio->SetItemIndex(1);
    EXPECT_EQ(form->GridStack->currentWidget(), form->SpeedGrid);
}

TEST_F(TimingTestFormTest, EveryGridHeadingShowsWhole)
{
    form->Station.Initialize();
    form->show();
    for (QTableView *grid : {form->TimesGrid, form->SpeedGrid, form->DualGrid}) {
        const QHeaderView *header = grid->horizontalHeader();
        // Qt leaves this margin on both sides of a heading, hence the factor 2. Margin and font
        // are taken from the header itself, so the check follows whatever style is in use.
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
            // A failure here does not stop the loops, so one run names every heading that is too
            // narrow.
            EXPECT_GE(grid->columnWidth(c), header->fontMetrics().horizontalAdvance(heading) + margins)
                << grid->objectName().toStdString() << " \"" << heading.toStdString() << "\"";
        }
    }
}

TEST_F(TimingTestFormTest, RawDataIsShownWhenTheWindowOpensAndAsItComes)
{
    // Text that arrived before the window was shown is kept in the set-up. The line end after
    // "second" must not show up as an empty last line.
    form->Setup.RawDataText[1] = QStringLiteral("first\r\nsecond\r\n");
    form->show();
    EXPECT_EQ(form->RawData->toPlainText(), "first\nsecond");
    // The number picks the box: 1 goes to RawData and 2 to RawData2. New lines go after the text
    // already there.
    form->AddRawDataLine(1, QStringLiteral("third"));
    form->AddRawDataLine(2, QStringLiteral("other"));
    EXPECT_EQ(form->RawData->toPlainText(), "first\nsecond\nthird");
    EXPECT_EQ(form->RawData2->toPlainText(), "other");
}

TEST_F(TimingTestFormTest, TheButtonsFollowTheTimersAndTheStoredValuesShow)
{
    form->Setup.TimingData.SBSerialPort = 0;
    form->Setup.TimingData.SBDisplayTime = 0;
    form->Setup.TimingData.TimerIndex = TimerKind::AlgeTimy;
    // Port 2 has no device in the fixture, and the widgets checked below are enabled all the same.
    form->Setup.TimingData.TimerSerialPort = 2;
    form->Station.Initialize();
    // The list type is spelled out because the pointers are of different widget classes and no
    // common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{form->MappingButton, form->TIMY3GuideButton,
                                                       form->TimerLANRadio, form->TimerUSBRadio})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // No 2nd timer: nothing of it to map.
    EXPECT_FALSE(form->MappingButton2->isEnabled());
    // The stored display time is 0, and the box shows 10 in its place.
    EXPECT_EQ(form->SBDelayEdit->text(), "10");
    // A Timy offers its printer and its guide.
    form->show();
    // These checks need the shown window, since a child of a hidden window is never visible.
    EXPECT_TRUE(form->TimerPrinterCheckBox->isVisible());
    EXPECT_TRUE(form->TIMY3GuideButton->isVisible());
    EXPECT_TRUE(form->TimerPrinterButton->isEnabled());
    // The click switches the box off, so this also relies on printing being on at the start.
    form->TimerPrinterCheckBox->click();
    EXPECT_FALSE(TimingWindowSettings.TimerPrinting);
    // The test message goes only while printing is enabled.
    EXPECT_FALSE(form->TimerPrinterButton->isEnabled());
}

TEST_F(TimingTestFormTest, ThePortNumberTableIsEditedFromTheWindow)
{
    TSerialPortNumbersForm numbers;
    ASSERT_EQ(numbers.DeviceBoxes.size(), MaxSerialPortNumber);
    // The boxes count from 0 and the ports from 1: box 2 belongs to port 3 and box 4 to port 5.
    numbers.DeviceBoxes[2]->setCurrentText(dataFolder());
    numbers.DeviceBoxes[4]->setCurrentText(QStringLiteral("/dev/ttyS9"));
    numbers.StoreNumbers();
    EXPECT_EQ(ThePortNumbers().Device(3), dataFolder());
    EXPECT_EQ(ThePortNumbers().Device(5), "/dev/ttyS9");
    // An empty box takes the device away from its number once the numbers are stored.
    numbers.DeviceBoxes[4]->setCurrentText(QString());
    numbers.StoreNumbers();
    EXPECT_EQ(ThePortNumbers().Device(5), QString());
    form->Setup.SetAvailableSerialPorts();
    // Port 3 is the only number left with a device, and its path exists. The list is worked out
    // anew only by the call above, so that call has to follow StoreNumbers.
    EXPECT_EQ(form->Setup.AvailablePorts, QList<int>{3});
    EXPECT_TRUE(form->DeviceManagerButton->isEnabled());
}

} // namespace

TEST_F(TimingTestFormTest, TheListsAndDelayBoxesLetTabEscapeAndEnterThrough)
{
    form->Station.Initialize();
    form->show();
    // QApplication::focusWidget() needs an active window, and a test run may have no window
    // manager to activate one. The window is therefore activated by hand, and the guards silence
    // the warning about that deprecated call.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(form.get());
    QT_WARNING_POP
    // A key never changes a list; Tab moves on from each box as from any other.
    for (QWidget *box : std::initializer_list<QWidget *>{form->TimerPort, form->StartDelay, form->FinishDelay}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus(Qt::TabFocusReason);
        // Stops the test if the focus is elsewhere, since the keys sent below would then prove
        // nothing about this box.
        ASSERT_EQ(QApplication::focusWidget(), box);
        // Only the list gets the Down key, as a delay box has no entry to change.
        if (auto *list = qobject_cast<QComboBox *>(box)) {
            const int chosen = list->currentIndex();
            QTest::keyClick(list, Qt::Key_Down);
            EXPECT_EQ(list->currentIndex(), chosen);
        }
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), box);
    }
    // Enter in a delay box takes what was typed, as leaving it does.
    form->FinishDelay->setFocus(Qt::TabFocusReason);
    // The box already holds the four characters it allows, 2.50. Selecting them lets the typed
    // text replace them instead of being refused.
    form->FinishDelay->selectAll();
    QTest::keyClicks(form->FinishDelay, QStringLiteral("1.5"));
    QTest::keyClick(form->FinishDelay, Qt::Key_Return);
    EXPECT_EQ(form->Setup.TimingData.InputDelay[1][2], 1500);
    // Enter stores the value without moving the focus to another box.
    EXPECT_EQ(QApplication::focusWidget(), form->FinishDelay);
    // Escape in a list closes the window as its Cancel.
    form->TimerPort->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->TimerPort, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // The Escape above hid the window, so it has to be shown again before a delay box is tried.
    form->show();
    form->FinishDelay->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->FinishDelay, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}
