/*
 * Drives the scoreboard page of the timing set-up window through its own widgets, then checks the
 * stored settings, what the page shows and the bytes that go out to a board. Tests that need a
 * working port call plugBoard, which maps port 6 to a pseudo-terminal, picks it in the window and
 * opens the far end as peer, from which readBoard collects the output. Tests without a board write
 * their settings into TimingData first, then call Station.Initialize and showPage, because the
 * page is expected to show what was stored. The option dialogs are either built directly or opened
 * from the page's buttons.
 */
#include "hardware/windows/TimingTestForm.h"
#include "hardware/windows/TimingTestFormFixture.h"

#include "core/base/Cp1252.h"
#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/records/ScoreboardSettings.h"
#include "widgets/TabControls.h"
#include "hardware/rules/MicrogateFormats.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/windows/RTNMCustomForm.h"
#include "hardware/windows/RTNMDefineForm.h"
#include "hardware/windows/TAG980Form.h"
#include "support/PtyPair.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

class ScoreboardPageTest : public test::TimingTestFormFixture {
protected:
    // Closes the far end while the pseudo-terminal still exists, since pty is a member and
    // outlives TearDown. The base class then clears up after the window.
    void TearDown() override
    {
        peer.close();
        TimingTestFormFixture::TearDown();
    }
    // A board of the type on port 6, a real pseudo-terminal, chosen in the window.
    bool plugBoard(int type = BoardKind::None)
    {
        // The type is stored before the port is chosen, so the window already has it when the port
        // opens.
        form->Setup.TimingData.SBIndex = quint8(type);
        if (!pty.Start())
            return false;
        // The device must be mapped to 6 before the port list is refreshed, and the refresh must
        // come before the choice below, or "6" might not be there to choose.
        ThePortNumbers().SetDevice(6, pty.ProgramEnd());
        form->Setup.SetAvailableSerialPorts();
        form->Station.Initialize();
        form->Station.TickTimer->stop(); // the test runs the ticks
        showPage();
        choose(form->SBPort, QStringLiteral("6"));
        // The port need not be open as soon as it is chosen, so this polls. A false result stops
        // the calling test at its ASSERT_TRUE.
        if (!WaitFor([&] { return form->Setup.SBSerial->IsOpen(); }))
            return false;
        peer.setPortName(pty.TestEnd());
        return peer.open(QIODevice::ReadWrite);
    }
    // Qt's isVisible is true only when every ancestor is shown too, so the visibility checks need
    // both the window shown and this tab, index 2, as the current one.
    void showPage()
    {
        form->show();
        form->PageControl1->setCurrentIndex(2);
    }
    // Gathers output until at least the given number of bytes is in or the wait gives up, and
    // returns what it has, so a short answer shows up in the caller's comparison. More than asked
    // for can come back. With 0 the condition holds on the first pass, which makes it one brief
    // look for unexpected output.
    QByteArray readBoard(qsizetype bytes)
    {
        QByteArray got;
        WaitFor([&] {
            peer.waitForReadyRead(10);
            got += peer.readAll(); // also what the event loop already took in
            return got.size() >= bytes;
        });
        return got;
    }

    // Declared before peer, so it is destroyed after it.
    test::PtyPair pty;
    QSerialPort peer;
};

TEST_F(ScoreboardPageTest, TheTypeListNamesEveryBoardAndOffersThemAll)
{
    EXPECT_EQ(items(form->SBType), ScoreboardTypeNames());
    EXPECT_EQ(form->SBType->count(), 24);
    EXPECT_EQ(form->SBType->itemText(10), "TAG Heuer mode \"000\"");
    // QComboBox has no query for whether a single entry is enabled, so the check goes through its
    // standard item model. The cast gives null if the list ever gets another kind of model.
    auto *model = qobject_cast<QStandardItemModel *>(form->SBType->model());
    ASSERT_NE(model, nullptr);
    for (int type = 0; type < ScoreboardTypeCount; ++type)
        EXPECT_TRUE(model->item(type)->isEnabled()) << type;
}

TEST_F(ScoreboardPageTest, ChoosingATypeSetsItsRatesFramingAndOptions)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard());
    EXPECT_TRUE(form->SBType->isEnabled());
    // A reference, so each check below reads the value as the latest choice left it.
    const TimingDataType &t = form->Setup.TimingData;

    choose(form->SBType, QStringLiteral("Electronumerics"));
    EXPECT_EQ(t.SBIndex, BoardKind::Electronumerics);
    EXPECT_EQ(items(form->SBBaud), QStringList{"1200"});
    EXPECT_EQ(form->SBParityLabel->text(), "E");
    EXPECT_EQ(form->SBBitsLabel->text(), "7");
    EXPECT_EQ(form->SBStopBitsLabel->text(), "1");
    // The port has to be open before its settings can be compared with the labels: 1200 baud,
    // parity E, 7 data bits, 1 stop bit.
    ASSERT_TRUE(WaitFor([&] { return form->Setup.SBSerial->IsOpen(); }));
    EXPECT_EQ(form->Setup.SBSerial->Settings(), (SerialSettings{1200, QLatin1Char('E'), 7, 1, true}));

    // A rate the new type does not offer gives way to its first.
    choose(form->SBType, QStringLiteral("ALGE"));
    EXPECT_EQ(items(form->SBBaud), (QStringList{"2400", "9600"}));
    // 1200 was in use and is not among 2400 and 9600, so the first entry, 2400, is both shown and
    // stored.
    EXPECT_EQ(form->SBBaud->currentText(), "2400");
    EXPECT_EQ(t.SBBaud, 2400);
    EXPECT_TRUE(form->ALGEradio->isVisible());
    EXPECT_EQ(form->SBParityLabel->text(), "N");
    EXPECT_EQ(form->SBBitsLabel->text(), "8");
    // Moves off the first rate, so that the next type has to replace a rate the user picked: 9600
    // becomes 1200.
    choose(form->SBBaud, QStringLiteral("9600"));
    EXPECT_EQ(t.SBBaud, 9600);
    choose(form->SBType, QStringLiteral("Southern Cross"));
    EXPECT_EQ(form->SBBaud->currentText(), "1200");
    EXPECT_EQ(t.SBBaud, 1200);
    EXPECT_FALSE(form->ALGEradio->isVisible());

    // The option buttons follow the type: one type shows TAG980Button and hides DefineRTNMButton,
    // the next does the reverse.
    choose(form->SBType, QStringLiteral("2 x TAG HL 980 (Alpha Numeric)"));
    EXPECT_TRUE(form->TAG980Button->isVisible());
    EXPECT_FALSE(form->DefineRTNMButton->isVisible());
    choose(form->SBType, QStringLiteral("Text Output 1 (ALGE RTNM)"));
    EXPECT_FALSE(form->TAG980Button->isVisible());
    EXPECT_TRUE(form->DefineRTNMButton->isVisible());
    EXPECT_TRUE(form->TextOutputHelpButton->isVisible());
    EXPECT_TRUE(form->TextOutputHelpButton->isEnabled());

    // "none": no rate, and nothing is driven any more.
    choose(form->SBType, QStringLiteral("none"));
    EXPECT_EQ(t.SBIndex, 0);
    EXPECT_EQ(form->SBBaud->count(), 0);
    EXPECT_FALSE(form->SBBaud->isEnabled());
    EXPECT_FALSE(form->TestSB->isEnabled());
}

TEST_F(ScoreboardPageTest, TheTypeIsChosenOnceTheBoardsPortWorks)
{
    // No port is chosen here, so the type list stays disabled, in contrast to the tests where
    // plugBoard has opened one.
    form->Station.Initialize();
    showPage();
    EXPECT_FALSE(form->SBType->isEnabled());
    EXPECT_FALSE(form->SBNotePanel->isVisible());
}

TEST_F(ScoreboardPageTest, TheFreezeTimeAndTheOptionsAreStored)
{
    // A stored freeze time of 0 is shown as 10, as the check on SBDelayEdit expects.
    form->Setup.TimingData.SBDisplayTime = 0;
    form->Setup.TimingData.SBIndex = BoardKind::Alge;
    form->Setup.TimingData.SBAlgeFormat = 1;
    form->Station.Initialize();
    showPage();
    EXPECT_TRUE(form->ALGEradio->isVisible());
    EXPECT_EQ(form->SBDelayEdit->text(), "10");
    // The text cannot be typed over. The value changes through UpDown1, which keeps it between 3
    // and 100.
    EXPECT_TRUE(form->SBDelayEdit->isReadOnly());
    EXPECT_EQ(form->UpDown1->minimum(), 3);
    EXPECT_EQ(form->UpDown1->maximum(), 100);
    // One step from the shown 10 gives 11, in the stored setting as well as in the text.
    form->UpDown1->stepUp();
    EXPECT_EQ(form->Setup.TimingData.SBDisplayTime, 11);
    EXPECT_EQ(form->SBDelayEdit->text(), "11");
    // The stored format is the zero-based index of the radio button: 1 selects the second, and
    // clicking button 0 stores 0.
    EXPECT_EQ(form->ALGEradio->ItemIndex(), 1);
    form->ALGEradio->Button(0)->click();
    EXPECT_EQ(form->Setup.TimingData.SBAlgeFormat, 0);
    form->WorldCupCheckBox->click();
    EXPECT_TRUE(form->Setup.TimingData.SBWorldCupFormat);
    form->SBOnly2ndRunCheckBox->click();
    EXPECT_TRUE(form->Setup.TimingData.SBOnly2ndRun);
}

TEST_F(ScoreboardPageTest, TheTestShowsWhatTheBoardShouldDisplayUntilStopped)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::Infomaster1));
    ASSERT_TRUE(form->TestSB->isEnabled());
    form->TestSB->click();
    EXPECT_TRUE(form->Board.TestingScoreboard);
    EXPECT_FALSE(form->TestSB->isVisible());
    EXPECT_TRUE(form->StopTestButton->isVisible());
    EXPECT_TRUE(form->SBDisplayingPanel->isVisible());
    EXPECT_FALSE(form->SB2Label->isVisible());
    EXPECT_EQ(form->SB1Label->text(), "12:34.56");
    // The type is locked while the test runs, so the board cannot change kind under it.
    EXPECT_FALSE(form->SBType->isEnabled());
    // Nine bytes: the eight characters shown in SB1Label and a carriage return.
    EXPECT_EQ(readBoard(9), "12:34.56\r");

    form->StopTestButton->click();
    EXPECT_FALSE(form->Board.TestingScoreboard);
    EXPECT_TRUE(form->TestSB->isVisible());
    // The ampersand is Qt's marker for the keyboard shortcut and is part of the text that is
    // compared.
    EXPECT_EQ(form->TestSB->text(), "&Test Scoreboard");
    EXPECT_FALSE(form->StopTestButton->isVisible());
    EXPECT_FALSE(form->SBDisplayingPanel->isVisible());
    EXPECT_EQ(form->SB1Label->text(), QString());
    EXPECT_EQ(readBoard(9), "        \r"); // blanked
}

TEST_F(ScoreboardPageTest, TheTextOutputTestShowsThePacketByCharacters)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard(BoardKind::TextOutput1));
    form->TestSB->click();
    EXPECT_TRUE(form->RTNMpanel->isVisible());
    EXPECT_FALSE(form->SBDisplayingPanel->isVisible());
    EXPECT_EQ(form->Text1to50Label->text(), "1234Competitor Name     NZL10:00:00.00+1.11.11    ");
    // This label holds 46 characters and the one above 50, so 96 are shown. The packet read below
    // has 97 bytes, one more than the visible text.
    EXPECT_EQ(form->Text51to99Label->text(), "      Leader Name         12:34:45.67 123Club ");
    EXPECT_EQ(readBoard(97).size(), 97);
    // Closing the window ends the test.
    form->hide();
    EXPECT_FALSE(form->Board.TestingScoreboard);
    EXPECT_FALSE(form->RTNMpanel->isVisible());
}

TEST_F(ScoreboardPageTest, Tag980OptionsAreStoredAsTheyAreChosen)
{
    TimingDataType t;
    t.TAG980intensity = 1;
    // The form works on the caller's settings rather than on a copy, so each choice can be read
    // from t at once, without pressing OK.
    TTAG980Form options(t);
    EXPECT_EQ(options.windowTitle(), "TAG HL 980 Options");
    // The stored value is the list position, which runs against the number in the name: 0 is "3
    // Brightest", 1 is "2 Medium" and 2 is "1 Low".
    EXPECT_EQ(options.IntensityCombo->currentText(), "2 Medium");
    EXPECT_EQ(options.DisplayOptionCombo->currentText(), "One Display - Times only");
    choose(options.IntensityCombo, QStringLiteral("1 Low"));
    EXPECT_EQ(t.TAG980intensity, 2);
    choose(options.DisplayOptionCombo, QStringLiteral("One Display - Times only"));
    EXPECT_EQ(t.TAG980output, 0);

    // The set-up window opens it for the TAG HL 980 types.
    form->Setup.TimingData.SBIndex = BoardKind::TagHl980;
    form->Station.Initialize();
    showPage();
    EXPECT_TRUE(form->TAG980Button->isVisible());
    // The click on TAG980Button does not return until the modal window closes, so the work inside
    // it is queued first. The window's own event loop then runs it.
    QTimer::singleShot(0, [this] {
        auto *open = qobject_cast<TTAG980Form *>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        choose(open->IntensityCombo, QStringLiteral("3 Brightest"));
        open->OKButton->click();
    });
    // Starts from 2 so that the 0 stored by "3 Brightest" is a visible change. The queued call
    // cannot have run yet, because no event loop runs before the click.
    form->Setup.TimingData.TAG980intensity = 2;
    form->TAG980Button->click();
    EXPECT_EQ(form->Setup.TimingData.TAG980intensity, 0);
}

TEST_F(ScoreboardPageTest, RTNMScreensAreDefinedAndKeptInTheDefaults)
{
    // RTNM counts from 1 and the grid's rows from 0: RTNM[1] is row 0 and RTNM[30] is row 29.
    // Column 0 holds the number and column 1 the text.
    ProgramDefaults.RTNM[1] = QStringLiteral("Race 1");
    ProgramDefaults.RTNM[30] = QStringLiteral("Last");
    TRTNMDefineForm define;
    EXPECT_EQ(define.windowTitle(), "Define RTNM Screens");
    ASSERT_EQ(define.Grid->rowCount(), 30);
    ASSERT_EQ(define.Grid->columnCount(), 2);
    EXPECT_EQ(define.Grid->columnWidth(0), 47);
    EXPECT_EQ(define.Grid->columnWidth(1), 220);
    EXPECT_EQ(define.Grid->item(0, 0)->text(), "1");
    EXPECT_EQ(define.Grid->item(29, 0)->text(), "30");
    EXPECT_EQ(define.Grid->item(0, 1)->text(), "Race 1");
    EXPECT_EQ(define.Grid->item(29, 1)->text(), "Last");
    // Row 1 is screen 2, so this text must arrive in RTNM[2]. Emptying row 29 checks that a screen
    // can be cleared as well as set.
    define.Grid->item(1, 1)->setText(QStringLiteral("Start list"));
    define.Grid->item(29, 1)->setText(QString());
    define.OKButtonClick();
    EXPECT_EQ(ProgramDefaults.RTNM[2], "Start list");
    EXPECT_EQ(ProgramDefaults.RTNM[30], QString());
    // Reads the defaults file from disk, which shows that OK saves the screens and does not just
    // change them in memory.
    QFile file(DefaultsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Start list"));
}

TEST_F(ScoreboardPageTest, TheCustomLinesAreClearedWithOneButton)
{
    TRTNMCustomForm custom;
    EXPECT_EQ(custom.windowTitle(), "RTNM Custom Output");
    custom.show();
    // The text has 26 characters, and the edit keeps the first 16 even when it is set from code.
    custom.Line1Edit->setText(QStringLiteral("a line longer than sixteen"));
    EXPECT_EQ(custom.Line1Edit->text().size(), 16);
    custom.Line2Edit->setText(QStringLiteral("two"));
    // Focus starts on the second line, so finding it on the first afterwards proves that the clear
    // button moved it.
    custom.Line2Edit->setFocus();
    custom.ClearButton->click();
    EXPECT_EQ(custom.Line1Edit->text(), QString());
    EXPECT_EQ(custom.Line2Edit->text(), QString());
    EXPECT_EQ(custom.focusWidget(), custom.Line1Edit);
}

} // namespace

// Begins with type none on an open port and switches to the display type, so the panel has to
// appear through the choice itself. Leaving for another Microgate type must hide it again.
TEST_F(ScoreboardPageTest, TheMicrotabSettingsAndMessageShowForTheDisplaysOnly)
{
    PISTORA_NEED_SOCAT();
    ASSERT_TRUE(plugBoard());
    choose(form->SBType, QStringLiteral("Microgate Zentrova Display"));
    EXPECT_EQ(form->Setup.TimingData.SBIndex, BoardKind::MicrogateDisplay);
    ASSERT_TRUE(WaitFor([&] { return form->Setup.SBSerial->IsOpen(); }));
    EXPECT_TRUE(form->MicrotabPanel->isVisible());
    EXPECT_FALSE(form->TestSB->isEnabled()); // no test pattern of its own
    choose(form->MicrotabSBBoardsWide, QStringLiteral("3"));
    choose(form->MicrotabSBScrollSpeedCombo, QStringLiteral("15"));
    // The settings keep the text of the chosen entries, not their positions.
    EXPECT_EQ(ScoreboardSettings.MicrotabBoardsWide, "3");
    EXPECT_EQ(ScoreboardSettings.MicrotabScrollSpeed, "15");
    form->MicrotabSBNumericOnlyCheckBox->click();
    EXPECT_TRUE(ScoreboardSettings.MicrotabNumericOnly);

    // Scripts one answer. It is used up by the first click, so the second click finds none and
    // counts as cancelled.
    prompts.input(QStringLiteral("Hi"));
    form->MicrotabButton->click();
    EXPECT_EQ(prompts.texts.last(), "Message to send (leave empty to clear):");
    // The expected output is the reset followed by one frame, in which "Hi" is padded with three
    // spaces. Its length also tells readBoard how long to wait.
    const QByteArray message = MicrotabResetA() + MicrogateFrame("AO0027015Hi   ");
    EXPECT_EQ(readBoard(message.size()), message);
    // Cancelled: nothing goes out.
    form->MicrotabButton->click();
    EXPECT_EQ(readBoard(0), QByteArray());

    choose(form->SBType, QStringLiteral("Microgate Micrograph"));
    EXPECT_FALSE(form->MicrotabPanel->isVisible());
}
