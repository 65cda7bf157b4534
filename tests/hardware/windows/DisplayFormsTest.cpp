/*
 * Opens the scoreboard and clock windows on a real TimingStation and compares the texts in their
 * labels and grids. The clock, the single-course screen and the port table are set by the test,
 * and the race data is filled in directly. Tests move the clock and call the tick methods by hand
 * instead of waiting for timers, so elapsed times, held results and page changes come out the same
 * on each run.
 */
#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/records/ScoreboardSettings.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/CodiForm.h"
#include "hardware/windows/DSClockForms.h"
#include "hardware/windows/DSTimingForms.h"
#include "hardware/windows/DakForm.h"
#include "support/CleanProgram.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// One hour in microseconds, the unit of the test clock; 10 * HourMicro is 10:00:00.
constexpr qint64 HourMicro = 3600LL * 1000000;

// The single-course screen as a test sets it.
class FakeScreen : public SingleCourseScreenView {
public:
    bool Showing() const override { return showing; }
    int RunNumber() const override { return run; }
    QString BibOnCourseLongest() const override { return onCourse; }
    QString GateBib() const override { return gateBib; }
    QString GateName() const override { return gateName; }
    bool ClubInsteadOfClass() const override { return club; }

    bool showing = true;
    int run = 1;
    QString onCourse, gateBib, gateName;
    bool club = false;
};

class DisplayFormsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // With no lister entries and each port number cleared, the devices of the machine running
        // the tests cannot change the port lists.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        // The start times in the tests are worked out back from this 10:00:00.
        clock.setTimeOfDayMicro(10 * HourMicro);
        station = std::make_unique<TimingStation>();
        // Stopped so that it cannot fire by itself while a test handles events.
        station->Dak.Timer->stop();
        station->Displays.SetScreenView(&screen);
    }
    void TearDown() override
    {
        // The station was given a pointer to screen, a member declared after it and so destroyed
        // before it. Ending the station here keeps that pointer valid for its whole life.
        station.reset();
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // Competitors 1..n with bibs 1..n; the first `finished` with a run-1 time, finished in order.
    static void MakeHalf(int n, int finished, int run = 1)
    {
        SexType &half = Race.Sex[1];
        half.NonComp.Header.NumRuns = 2;
        half.NumberComps = n;
        for (int p = 1; p <= n; ++p) {
            CompetitorType &c = half.Comp[p];
            c.Bib = QString::number(p);
            c.Name = QStringLiteral("Racer %1").arg(p);
            c.CompClass = QStringLiteral("U16");
            c.ClubQuota = QStringLiteral("Club%1").arg(p);
            for (int r = 1; r <= run; ++r)
                if (p <= finished) {
                    // Each bib is a tenth of a second slower than the one before: racer 1 has
                    // 1:00.10 and racer 2 has 1:00.20, so rank order equals bib order.
                    SetRunTimeMs(c, r, 60000 + p * 100);
                    c.Time[r].Status = StatusTime;
                    // A start at 08:00:00 puts the finish about two hours before the test clock,
                    // too old to count as recent.
                    c.Time[r].SystemStart = qint32(8 * 3600 * 1000);
                }
        }
    }
    static QString Cells(const QList<QLabel *> &cells)
    {
        QString text;
        // A time is spread over several labels; joined, it compares as one string, blanks
        // included.
        for (const QLabel *c : cells)
            text += c->text();
        return text;
    }

    std::unique_ptr<TimingStation> station;
    FakeScreen screen;
};

TEST_F(DisplayFormsTest, DakWindowRefusesATargetWithoutAddressAndAHeldPort)
{
    TDakForm form(station->Dak);
    QStringList ports;
    for (int i = 0; i < form.DakPortBox->count(); ++i)
        ports << form.DakPortBox->itemText(i);
    // With "none" at index 0, the index of an entry is also its port number.
    EXPECT_EQ(ports, (QStringList{"none", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));

    form.UDPPortEdit1->setText(QStringLiteral("5000"));
    form.UDPCheckBox1->click();
    EXPECT_FALSE(form.UDPCheckBox1->isChecked());
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("IP and Port number must be entered first!"));
    form.UDPIPEdit1->setText(QStringLiteral("127.0.0.1"));
    form.UDPCheckBox1->click();
    EXPECT_TRUE(form.UDPCheckBox1->isChecked());
    // The boxes count from 1 and the targets from 0, so box 1 switches Target[0].
    EXPECT_TRUE(station->Dak.Target[0].On);

    // Port 10 is given to another scoreboard in both the station's setup and the program defaults,
    // so the choice below meets a port already in use.
    station->Setup.TimingData.SBSerialPort = 10;
    ProgramDefaults.TimingData.SBSerialPort = 10;
    form.DakPortBox->setCurrentIndex(10);
    form.DakPortBoxChange(10);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Sorry, that serial port is already\rassigned to another function"));
    // A refused port falls back to "none", which is why the stored port number is 0 further down.
    EXPECT_EQ(form.DakPortBox->currentIndex(), 0);

    // A click on "Series" keeps the type in force.
    form.DisplayRadioGroup->button(4)->click();
    EXPECT_TRUE(form.DisplayRadioGroup->button(1)->isChecked());

    form.StoreSettings();
    EXPECT_EQ(ScoreboardSettings.UDPBoard[1], (UDPBoardType{"127.0.0.1", "5000", true}));
    EXPECT_EQ(ProgramDefaults.DakPortNum, 0);
}

TEST_F(DisplayFormsTest, DakSettingsAreTakenBackAtStartUp)
{
    // The stored boards count from 1: board 2 belongs to box 2 and Target[1].
    ScoreboardSettings.UDPBoard[2] = UDPBoardType{"127.0.0.1", "6001", true};
    ScoreboardSettings.UDPBoard[1] = UDPBoardType{"", "6000", true}; // cannot send: left unticked
    TDakForm form(station->Dak);
    form.RestoreSettings();
    EXPECT_TRUE(form.UDPCheckBox2->isChecked());
    EXPECT_TRUE(station->Dak.Target[1].On);
    EXPECT_EQ(station->Dak.Target[1].Port, 6001);
    EXPECT_FALSE(form.UDPCheckBox1->isChecked());
    EXPECT_FALSE(station->Dak.Target[0].On);
}

TEST_F(DisplayFormsTest, CodiColourSurvivesARestartAndTheResetTakesTheTypedLayout)
{
    {
        // The first form lives only in this block, so nothing it holds can reach the form made
        // after the restart.
        TCodiForm form(station->Codi);
        EXPECT_EQ(form.TimeXEdit->text(), QStringLiteral("430"));
        EXPECT_EQ(form.CodiPortBox->count(), 11);
        form.TextColorCombo->setCurrentIndex(4);
        form.PlaceYEdit->setText(QStringLiteral("300"));
        form.StoreSettings();
        ASSERT_TRUE(SaveDefaultsFile());
    }
    // Wiping the defaults in memory first proves that the colour and position come from the file.
    ProgramDefaults = DefaultsType();
    ReadDefaultsFile();
    TimingStation fresh;
    TCodiForm form(fresh.Codi);
    form.RestoreSettings();
    // Entry texts are numbered from 1, so index 4 chosen above is "5 Yellow".
    EXPECT_EQ(form.TextColorCombo->currentText(), QStringLiteral("5 Yellow"));
    EXPECT_EQ(form.PlaceYEdit->text(), QStringLiteral("300"));
    form.ToBeatXEdit->setText(QStringLiteral("500"));
    form.ResetButton->click();
    // StoreSettings is not called here: the reset itself has to carry the typed 500 into the
    // settings.
    EXPECT_EQ(fresh.Codi.Settings.ToBeatX, QStringLiteral("500"));
    EXPECT_TRUE(fresh.Codi.ResetTimer->isActive());
}

TEST_F(DisplayFormsTest, ClockWindowShowsTheTimeAndTheTextsAsTyped)
{
    ProgramDefaults.DSTOD1Text = QStringLiteral("Smith & Sons && Co");
    ProgramDefaults.DSTOD3Text = QStringLiteral("Next: GS");
    TDSTODForm form(nullptr);
    // Before the first tick only the separators are filled; the six digit places are blank.
    EXPECT_EQ(Cells(form.Cells), QStringLiteral("  :  :  "));
    clock.setTimeOfDayMicro(9 * HourMicro + 5 * 60000000LL + 3000000);
    form.ClockTimerTimer();
    // A leading zero in the hour is shown as a blank, while minutes and seconds keep theirs.
    EXPECT_EQ(Cells(form.Cells), QStringLiteral(" 9:05:03"));
    EXPECT_EQ(form.TopLabel->text(), QStringLiteral("Smith & Sons && Co"));
    // Plain text keeps the label from reading the typed words as markup; the doubled ampersand
    // must also stay doubled.
    EXPECT_EQ(form.TopLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.BottomLabel1->text(), QString());
    EXPECT_EQ(form.BottomLabel2->text(), QStringLiteral("Next: GS"));
    clock.setTimeOfDayMicro(12 * HourMicro);
    form.ClockTimerTimer();
    EXPECT_EQ(Cells(form.Cells), QStringLiteral("12:00:00"));
}

TEST_F(DisplayFormsTest, ClockTextEditorStoresOnlyOnOK)
{
    ProgramDefaults.DSTOD1Text = QStringLiteral("Welcome");
    ProgramDefaults.DSTOD2Text = QStringLiteral("Line 2");
    TDSTODEditForm edit;
    edit.show();
    EXPECT_EQ(edit.Edit1->text(), QStringLiteral("Welcome"));
    edit.Edit1->setText(QStringLiteral("A & B"));
    // The preview follows each change in the edit, before anything is stored.
    EXPECT_EQ(edit.PreviewTop->text(), QStringLiteral("A & B"));
    edit.CancelButton->click();
    EXPECT_EQ(ProgramDefaults.DSTOD1Text, QStringLiteral("Welcome"));

    edit.show();
    // Showing the window again loads the stored text, so the cancelled "A & B" is gone.
    EXPECT_EQ(edit.Edit1->text(), QStringLiteral("Welcome"));
    edit.ClearButton->click();
    edit.OKButton->click();
    EXPECT_EQ(ProgramDefaults.DSTOD1Text, QString());
    EXPECT_EQ(ProgramDefaults.DSTOD2Text, QString());
    EXPECT_EQ(ProgramDefaults.DSTOD3Text, QString());
    // Saved at once.
    ProgramDefaults.DSTOD2Text = QStringLiteral("x");
    // The "x" exists only in memory. Reading the file replaces it with the empty text, which shows
    // that OK had already written the file.
    ReadDefaultsFile();
    EXPECT_EQ(ProgramDefaults.DSTOD2Text, QString());
}

TEST_F(DisplayFormsTest, DigitalScoreboardShowsTheRacerOnCourseAndHoldsAFinisher)
{
    MakeHalf(3, 2);
    CompetitorType &third = Race.Sex[1].Comp[3];
    // 83 seconds before 10:00:00 is 9:58:37, so the board must show 1:23 with the places for the
    // hundredths blank.
    third.Time[1].SystemStart = qint32(10 * 3600 * 1000 - 83000); // 83 s ago
    screen.onCourse = QStringLiteral("3");
    TDSTimingForm form(*station, nullptr);
    form.show();
    form.MainTick();
    EXPECT_EQ(form.NameLabel->text(), QStringLiteral("3  Racer 3"));
    EXPECT_EQ(Cells(form.Rows[1].Cells), QStringLiteral(" 1:23.  "));
    // A racer still on course fills row 1 alone and has no rank yet.
    EXPECT_FALSE(form.Rows[0].Cells[0]->isVisibleTo(&form));
    EXPECT_FALSE(form.Rows[1].Rank->isVisibleTo(&form));

    // Shortly after midnight the elapsed time still counts from the start.
    third.Time[1].SystemStart = qint32(24 * 3600 * 1000 - 20000);
    clock.setTimeOfDayMicro(10 * 1000000LL);
    form.MainTick();
    EXPECT_EQ(Cells(form.Rows[1].Cells), QStringLiteral("   30.  "));

    // A finisher is held for the freeze time (2 s here) with its result and rank.
    station->Setup.TimingData.SBDisplayTime = 2;
    EXPECT_TRUE(station->Displays.Queue()->Showing());
    station->Displays.Queue()->AddToQueue(QStringLiteral("2"));
    form.MainTick();
    EXPECT_EQ(form.NameLabel->text(), QStringLiteral("2  Racer 2"));
    EXPECT_EQ(Cells(form.Rows[1].Cells), QStringLiteral(" 1:00.20"));
    // 60000 + 2 * 100 ms is 1:00.20, second behind racer 1's 1:00.10.
    EXPECT_EQ(form.Rows[1].Rank->text(), QStringLiteral("(2)"));
    // The tick above was the first, so this ends at the twentieth. The result stands for 20 ticks
    // and gives way on the next, which makes 2 seconds at 100 ms a tick.
    for (int tick = 2; tick <= 20; ++tick)
        form.MainTick();
    EXPECT_EQ(form.NameLabel->text(), QStringLiteral("2  Racer 2"));
    form.MainTick(); // the queue is empty again: the racer on course
    EXPECT_EQ(form.NameLabel->text(), QStringLiteral("3  Racer 3"));

    // A DNF shows as a word in row 2.
    third.Time[1].Status = StatusDNF;
    // Called directly, past the queue, so the row is checked without waiting for a hold to end.
    // The word takes the place of the digit cells, which are hidden.
    form.ShowRacer(3, third.Name, QStringLiteral("result"));
    EXPECT_TRUE(form.Rows[1].Word->isVisibleTo(&form));
    EXPECT_EQ(form.Rows[1].Word->text(), QStringLiteral("DNF"));
    EXPECT_FALSE(form.Rows[1].Cells[0]->isVisibleTo(&form));
}

TEST_F(DisplayFormsTest, DigitalScoreboardPagesTheLeadersAndHighlightsRecentFinishers)
{
    MakeHalf(25, 23);
    // Racer 1 finished 30 s ago, the others long ago.
    Race.Sex[1].Comp[1].Time[1].SystemStart = qint32(10 * 3600 * 1000 - 30000 - 60100);
    ScoreboardSettings.DSReplacementGraphic = dir.filePath(QStringLiteral("gone.png"));
    TDSTimingForm form(*station, nullptr);
    form.show();
    EXPECT_TRUE(form.LeadersGrid->isVisibleTo(&form)); // the picture is gone: the leaders show
    EXPECT_FALSE(form.ReplacementPicture->isVisibleTo(&form));
    form.LeadersTick();
    // 23 finishers at 10 a page make 3 pages; the two without a time are not counted.
    EXPECT_EQ(form.PageLabel->text(), QStringLiteral(" Page 1 / 3"));
    EXPECT_EQ(form.LeadersGrid->item(0, 0)->text(), QStringLiteral("Rnk"));
    EXPECT_EQ(form.LeadersGrid->item(1, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(form.LeadersGrid->item(1, 2)->text(), QStringLiteral(" Racer 1"));
    EXPECT_EQ(form.LeadersGrid->item(1, 3)->text(), QStringLiteral("1:00.10"));
    // Yellow marks the recent finisher; racer 2 finished long ago and stays white.
    EXPECT_EQ(form.LeadersGrid->item(1, 0)->foreground().color(), QColor(255, 255, 0));
    EXPECT_EQ(form.LeadersGrid->item(2, 0)->foreground().color(), QColor(255, 255, 255));
    for (int tick = 1; tick <= 60; ++tick)
        form.LeadersTick();
    EXPECT_EQ(form.PageLabel->text(), QStringLiteral(" Page 3 / 3"));
    EXPECT_EQ(form.LeadersGrid->item(3, 1)->text(), QStringLiteral("23"));
    // Row 0 holds the headings, so page 3 has bibs 21 to 23 in rows 1 to 3 and row 4 is empty.
    EXPECT_EQ(form.LeadersGrid->item(4, 1)->text(), QString());
}

TEST_F(DisplayFormsTest, PostingBoardListsEveryCompetitorInBibOrder)
{
    // 51 is one more than a page holds, so the last bib has to move to a second page.
    MakeHalf(51, 51, 2);
    SexType &half = Race.Sex[1];
    half.NonComp.Header.RaceName = QStringLiteral("Cup GS");
    half.Comp[2].Time[2] = TimeType(); // run 2 not started: DNS, shown empty
    TDSPostingBoardForm form(*station, nullptr);
    form.show();
    form.Tick();
    EXPECT_EQ(form.RaceNameLabel->text(), QStringLiteral("MEN - Cup GS"));
    EXPECT_EQ(form.PageLabel->text(), QStringLiteral(" Page 1 / 2"));
    EXPECT_EQ(form.LeadersGrid->item(0, 2)->text(), QStringLiteral("Class"));
    EXPECT_EQ(form.LeadersGrid->item(2, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(form.LeadersGrid->item(2, 2)->text(), QStringLiteral("U16"));
    EXPECT_EQ(form.LeadersGrid->item(2, 3)->text(), QStringLiteral("1:00.20"));
    // The first run's time stays in column 3, but without a second run columns 5 and 6 must be
    // blank.
    EXPECT_EQ(form.LeadersGrid->item(2, 5)->text(), QString());
    EXPECT_EQ(form.LeadersGrid->item(2, 6)->text(), QString());
    // A page has two blocks of 25 side by side. The right one starts at column 11, so its first
    // row holds bib 26.
    EXPECT_EQ(form.LeadersGrid->item(1, 11)->text(), QStringLiteral("26"));
    // The window asks the screen again on each tick, so the change shows without opening a new
    // form; column 13 is the right block's counterpart of column 2.
    screen.club = true;
    form.Tick();
    EXPECT_EQ(form.LeadersGrid->item(0, 13)->text(), QStringLiteral("Club"));
    EXPECT_EQ(form.LeadersGrid->item(2, 2)->text(), QStringLiteral("Club2"));
    for (int tick = 1; tick <= 60; ++tick)
        form.Tick();
    EXPECT_EQ(form.PageLabel->text(), QStringLiteral(" Page 2 / 2"));
    EXPECT_EQ(form.LeadersGrid->item(1, 0)->text(), QStringLiteral("51"));
    // Page 2 has bib 51 alone, and the texts left from page 1 must be cleared below it.
    EXPECT_EQ(form.LeadersGrid->item(2, 0)->text(), QString());
}

} // namespace
