/*
 * Drives a main window and checks that race data survives the trip between a half of the race and
 * the controls on the tabs. WriteHeaderToMainForm fills the controls from the current half, and
 * ReadHeaderFromMainForm stores what has been changed on them since, so a test writes before it
 * reads. Race.CurrentSex selects the half. A fixed clock and scripted prompts make default dates
 * predictable and let messages be counted. Further tests work the sport, event and level controls
 * and check both the stored header and which controls are shown.
 */
#include "frame/tabs/FISLiveTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/IntervalsTab.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/dialogs/NotesForm.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"
#include "widgets/ControlLookup.h"
#include "widgets/TabControls.h"
#include "frame/tabs/ZentrovaTab.h"

#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/model/EventTables.h"
#include "core/ports/MainView.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace pistora;

namespace {

DateTimeValue Seconds(int h, int m, int s)
{
    // A time of day is held as a fraction of a day: 6:00:00 gives 21600 / 86400 = 0.25. The
    // floating-point divisor matters, as whole-number division would cut each time of day to 0.
    return double((h * 60 + m) * 60 + s) / 86400.0;
}

OfficialType Person(const QString &name, const QString &number)
{
    OfficialType o;
    o.Name = name;
    o.USSANum = number;
    return o;
}

// Every field of the tabs set, each to a value of its own that the kind of race keeps as it is
// (judging settings in range, run counts that match the event, an F-value in every box).
void FillHalf(NonCompType &nc)
{
    HeaderDataType &h = nc.Header;
    h.RaceName = QStringLiteral("Spring Cup");
    h.RaceLevel = u'F';
    h.RaceType = 3;
    h.NumRuns = 2;
    h.ScoredRace = true;
    h.SnowboardLevel = 2;
    h.SnowboardOverwritePtsRange = true;
    h.SnowboardOverwriteMaxPts = 450;
    h.SnowboardOverwriteMinPts = 40;
    h.NumQual2ndRun = 30;
    h.XCDistance = QStringLiteral("10");
    h.TelemarkEvent = true;
    h.ParaEvent = false;
    h.USCSAEvent = true;
    h.SnowboardRounds = 2;
    h.SnowboardCurrentRound = 1;
    h.SnowboardNumJudges = 4;
    h.SnowboardNumBest = 1;
    h.SnowboardBestOf = 2;
    h.BXNumberInHeat = 6;
    h.BXNumberAdvance = 3;
    h.BXConsolationHeat = true;
    h.RaceDate = ToDateValue(QDate(2023, 2, 15));
    h.NumInTopSeed = 15;
    h.NumToReverse = 30;
    // Money and penalties are whole hundredths: 4550 shows as 45.50, and the 2375 below as 23.75.
    // The FIS penalty of 0 shows as the word "none".
    h.RaceFee = 4550;
    h.USSARaceCode = QStringLiteral("N0123");
    h.USSARaceCodeF = QStringLiteral("N0124");
    h.USSAAppPenalty = 2375;
    h.FisRaceCode = QStringLiteral("5123");
    h.FISAppPenalty = 0;
    h.RaceLocation = QStringLiteral("Upper Run");
    h.StartElev = 2410;
    h.FinishElev = 2050;
    h.CrsLength = 1700;
    // The homologation numbers live in the run data although the header tab shows them: run 1 in
    // the main box, run 2 in the box for the second event.
    nc.RunData[1].Homologation = QStringLiteral("123/45/67");
    nc.RunData[2].Homologation = QStringLiteral("765/43/21");
    h.SCRaceLocation = QStringLiteral("Lower Run");
    h.SCStartElev = 1900;
    h.SCFinishElev = 1700;
    h.SCCrsLength = 900;
    h.XCHD = 60;
    h.XCMC = 45;
    h.XCTC = 310;
    h.ExtraLineForReport = QStringLiteral("Thanks to the volunteers");
    h.PGSHowQualify = 1;
    h.PGSNumQualify = 1;
    h.PGSPSL = 1;
    h.GoverningBody = QStringLiteral("U.S. SKI & SNOWBOARD");
    h.LGB = QStringLiteral("NAT");
    h.Country = QStringLiteral("USA");
    h.State = QStringLiteral("VT");
    h.Division = QStringLiteral("EASTERN DIVISION");
    h.ClubName = QStringLiteral("Ridge Club");
    h.SkiAreaName = QStringLiteral("Ridge Mountain");
    h.TimingEquipment = QStringLiteral("ALGE S4");
    h.Weather = QStringLiteral("Sunny");
    h.Snow = QStringLiteral("Packed");
    h.StartTemp = -7;
    h.FinishTemp = -3;
    h.NumIntervals = 2;
    h.ST.STNumSTs = 2;
    // Trap lengths are hundredths of the chosen unit, so 12050 shows as 120.50. Two traps have a
    // length, in agreement with STNumSTs.
    h.ST.STLength[1] = 12050;
    h.ST.STLength[2] = 9000;
    h.ST.STLength[3] = 0;
    h.ST.STDistanceUnits = 1;
    h.ST.STDescription[1] = QStringLiteral("Top trap");
    h.ST.STDescription[2] = QStringLiteral("Bottom trap");
    h.ST.STSpeedUnits = 1;
    h.ST.STMinTime[1] = 77; // not on the tab
    h.HalfPInclination = 1750;
    h.HalfPLength = 15000;
    h.HalfPWidth = 1950;
    h.BXBest = false;
    h.TTR = true;
    h.SwapSnowboardFreeski = true;
    h.HalfPAverage = true;
    h.HalfPDropHiLow = true;
    h.SSJumps = 3;
    h.SSOptionsTable = QStringLiteral("2-3");
    h.SSRails = 4;
    h.SSOPtionsRail = 2;
    h.SSRailOne = 11;
    h.SSRailTwo = 12;
    h.SSRailThree = 13;
    h.HalfPHeadJudge = Person(QStringLiteral("Head, Judge"), QStringLiteral("J100"));
    // Judges count from 1. Each gets texts with its own number, so a box tied to the wrong judge
    // gives itself away when the display test reads judge 6.
    for (int i = 1; i <= MaxJudges; ++i) {
        h.HalfPJudge[i] = Person(QStringLiteral("Judge, No%1").arg(i), QStringLiteral("J%1").arg(i));
        h.HalfPJudgeFunction[i] = QStringLiteral("Function %1").arg(i);
    }
    h.XCJury[1] = Person(QStringLiteral("Jury, One"), QStringLiteral("Y1"));
    h.XCJury[2] = Person(QStringLiteral("Jury, Two"), QStringLiteral("Y2"));
    h.Graphic1Name = QStringLiteral("logo.png"); // not on the tabs

    OfficialsDataType &o = nc.Officials;
    // The order decides the names, because the index becomes the number: the TD is No0, the finish
    // referee No6, the packet assembler No11. EachControlShowsItsOwnField expects exactly these
    // texts, so moving an entry here means changing its table as well.
    OfficialType *people[] = {&o.TD,         &o.Ref,       &o.AsstRef,   &o.ChiefOfRace,
                              &o.ChiefOfCrs, &o.StartRef,  &o.FinishRef, &o.CrsSetter1,
                              &o.CrsSetter2, &o.RaceAdmin, &o.ChiefOfTC, &o.PacketAssembler};
    // The 12 has to match the length of the array: a smaller number leaves officials empty, a
    // larger one reads past the end.
    for (int i = 0; i < 12; ++i)
        *people[i] = Person(QStringLiteral("Official, No%1 (USA)").arg(i), QStringLiteral("E%1").arg(i));
    o.PacketAssembler.USSANum.clear(); // the packet assembler's box holds the phone
    o.PacketAssemblerPhone = QStringLiteral("802-555-0100");
    o.TDFISNumber = QStringLiteral("9876");

    for (int run = 1; run <= 2; ++run) {
        RunDataType &r = nc.RunData[run];
        // Run 1 starts at 10:30:15 and run 2 at 11:30:15. Gates come to 51 and 52, direction
        // changes to 49 and 50, so a mix-up of runs or of the two counts shows up as a wrong
        // number.
        r.StartTime = Seconds(9 + run, 30, 15);
        r.NumGates = 50 + run;
        r.NumDirChanges = 48 + run;
        r.MinimumTime = 1234; // not on the tab
        // Ten forerunners for the first run and five for the second, which are the highest boxes
        // the display test reads: F10R1 and F5R2.
        for (int i = 1; i <= (run == 1 ? 10 : 5); ++i)
            r.Forunner[i].Name = QStringLiteral("Runner, F%1R%2").arg(i).arg(run);
        r.Forunner[7].USSANum = QStringLiteral("not shown");
    }

    FFactorsDataType &f = nc.FFactors;
    // Codes 1 to 10 are filled, while the test that types into the discipline boxes covers 1 to 6.
    // Comparing the whole factor data after a read-back therefore also shows that the higher codes
    // were left alone.
    for (int code = 1; code <= 10; ++code) {
        f.FNumber[code] = 1000 + code;
        f.USSAMaxSeed[code] = 400 + code;
        f.FISMaxSeed[code] = 300 + code;
    }
    f.XCFNumber[1] = 810;
    f.XCFNumber[2] = 1010;
    f.XCFNumber[3] = 610;
    for (int i = 1; i <= 4; ++i)
        f.CategoryAdder[i] = 10 + i;
    f.SeedListUsed[1] = QStringLiteral("NAM1234.TXT"); // chosen by the list boxes' own handlers

    RTDataType &rt = nc.RTData;
    rt.RTCountry = QStringLiteral("USA");
    rt.RTState = QStringLiteral("VT");
    rt.RTResort = QStringLiteral("Ridge Mountain");
    rt.RTRaceName = QStringLiteral("Spring Cup GS");
    rt.RTUserID = QStringLiteral("timer1");
    rt.RTPassword = QStringLiteral("******");
    rt.RTRaceType = QStringLiteral("Giant Slalom");
    rt.RTSex = QStringLiteral("Men");
    rt.RTDate = ToDateValue(QDate(2023, 2, 16));
    rt.RTTime = Seconds(8, 45, 0);
    rt.RTLocationLogo = QStringLiteral("ridge.png");
    rt.RTRaceLogo = QString();
    // Stored the opposite way round from its check box, which is ticked when data is to be sent.
    // True here leaves the box unticked.
    rt.RTDontSend = true;
    rt.RTDisableChatter = true;

    nc.FISLiveData.FISLiveSending = true;
    nc.FISLiveData.FISLiveWhoRegistered = 1;
    nc.FISLiveData.FISLivePassword = QStringLiteral("fislive");

    nc.Notes.Page[1] = QStringLiteral("Course inspection 8:00\r\nRadio channel 4");
    nc.Notes.Page[3] = QStringLiteral("Page three");
    nc.Notes.CurrentPage = 2;
    nc.EETData[1].NumEETs = 3; // not on the tabs
}

class HeaderTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        // A half without a Zentrova date shows today's date, so the default of 1 March 2023
        // expected further down comes from this line.
        clock.setNow(QDateTime(QDate(2023, 3, 1), QTime(14, 0)));
        form.Life()->Started = true;
        InstallMainView(&form.View());
    }
    void TearDown() override
    {
        // Withdrawn while the form still exists: GoogleTest calls TearDown before it destroys the
        // fixture and its members, so the program is not left with a pointer to a destroyed view.
        InstallMainView(nullptr);
        test::ResetProgramGlobals();
        SetErrorTraceOn(false);
    }

    // Goes by the index passed in, not by Race.CurrentSex. A test that switches to the second half
    // has to pass 2 here as well, or it checks the half it is not working on.
    static NonCompType &Half(int half = 1) { return Race.Sex[half].NonComp; }
    static HeaderDataType &H(int half = 1) { return Race.Sex[half].NonComp.Header; }
    THeaderTab &T() { return *form.HeaderTab; }

    // Writes the half into the window, then reads the window back.
    void WriteThenRead()
    {
        form.SettingsTabs()->WriteHeaderToMainForm();
        form.SettingsTabs()->ReadHeaderFromMainForm();
    }

    // Members are built in this order and destroyed in reverse, so the clock and the prompts are
    // in place before the form is constructed and outlast it.
    test::FakeClock clock;
    test::ScriptedPrompts prompts;
    TMainForm form;
};

// Compares the half section by section instead of as a whole, so a failure names the section that
// differs. The checks do not stop at the first difference, and one run can report several
// sections.
void ExpectSameHalf(const NonCompType &a, const NonCompType &b)
{
    EXPECT_TRUE(a.Header == b.Header) << "header";
    EXPECT_TRUE(a.Officials == b.Officials) << "officials";
    EXPECT_TRUE(a.RunData == b.RunData) << "run data";
    EXPECT_TRUE(a.FFactors == b.FFactors) << "factors";
    EXPECT_TRUE(a.RTData == b.RTData) << "Zentrova";
    EXPECT_TRUE(a.FISLiveData == b.FISLiveData) << "FIS live";
    EXPECT_TRUE(a.Notes == b.Notes) << "notes";
    EXPECT_TRUE(a.EETData == b.EETData) << "EET";
}

} // namespace

TEST_F(HeaderTabTest, WritingAHalfAndReadingItBackChangesNothingForEveryKindOfRace)
{
    // Each entry alters the half that FillHalf has just built, a scored two-run giant slalom, and
    // so names only what differs. Settings that depend on each other are changed together: the
    // snowboard PGS that qualifies on one run needs both PGSHowQualify 0 and NumRuns 1, or the
    // read-back would not match.
    const struct {
        const char *Name;
        std::function<void(HeaderDataType &, RTDataType &)> Kind;
    } kinds[] = {
        {"two-run giant slalom at a FIS level", [](HeaderDataType &, RTDataType &) {}},
        {"one-run super-G", [](HeaderDataType &h, RTDataType &) { h.RaceType = 4, h.NumRuns = 1; }},
        {"Alpine Combined",
         [](HeaderDataType &h, RTDataType &) {
             h.RaceType = 5;
             h.SCEventOne = QStringLiteral("Downhill");
             h.SCEventTwo = QStringLiteral("Slalom");
         }},
        {"masters Kinder Kombi at the national level",
         [](HeaderDataType &h, RTDataType &rt) {
             h.Masters = true;
             rt.RTSex = QStringLiteral("Masters"); // the tab names the half
             h.RaceType = 6;
             h.RaceLevel = u'U';
             h.ScoredRace = false;
         }},
        {"alpine parallel", [](HeaderDataType &h, RTDataType &) { h.RaceType = 7; }},
        {"snowboard halfpipe",
         [](HeaderDataType &h, RTDataType &) {
             h.Snowboard = true;
             h.RaceType = 4;
             h.SnowboardRounds = 3;
             h.SnowboardCurrentRound = 2;
         }},
        {"snowboardcross, best of two",
         [](HeaderDataType &h, RTDataType &) {
             h.Snowboard = true;
             h.RaceType = 5;
             h.BXBest = true;
             h.SnowboardRounds = 4;
             h.SnowboardCurrentRound = 1;
         }},
        {"snowboard PGS qualifying on one run",
         [](HeaderDataType &h, RTDataType &) {
             h.Snowboard = true;
             h.RaceType = 6;
             h.NumRuns = 1;
             h.PGSHowQualify = 0;
         }},
        {"cross-country pursuit, classic",
         [](HeaderDataType &h, RTDataType &) {
             h.XC = true;
             h.XCRaceType = 3;
             h.XCClassic = true;
             h.RaceType = 1;
         }},
        {"freeski big air, one run",
         [](HeaderDataType &h, RTDataType &) {
             h.Freestyle = true;
             h.RaceType = 4;
             h.NumRuns = 1;
             h.SnowboardLevel = 4;
         }},
        {"para slalom",
         [](HeaderDataType &h, RTDataType &) {
             h.RaceType = 2;
             h.ParaEvent = true;
         }},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.Name);
        // The window is shared by the cases, but the half starts empty each time. Without this a
        // flag such as Snowboard or XC from an earlier case would linger, since the entries set
        // their own flags and clear no others.
        ClearSexHalf(Race.Sex[1]);
        FillHalf(Half());
        kind.Kind(H(), Half().RTData);
        form.HeaderTab->sportGroup->SetItemIndex(-1); // as the grid fill leaves it
        form.SettingsTabs()->WriteHeaderToMainForm();
        // The copy is taken after the write and not before it, so the comparison judges the
        // read-back alone. Anything the write itself settles in the half is already part of the
        // expected state.
        const NonCompType written = Half();
        form.SettingsTabs()->ReadHeaderFromMainForm();
        ExpectSameHalf(Half(), written);
        // A second pass finds the window and the half in step.
        WriteThenRead();
        ExpectSameHalf(Half(), written);
        // Matching data must pass in silence as well: no question or message on the way, and
        // nothing in the error trace.
        EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(u'|').toStdString();
        EXPECT_EQ(ErrorTrace(), QString());
    }
}

TEST_F(HeaderTabTest, TheWriteShowsRepairsAndDefaultsAndAChangeOfTheTabStoresThem)
{
    // Alpine with nothing judged set.
    H().RaceType = 2;
    H().NumRuns = 2;
    form.SettingsTabs()->WriteHeaderToMainForm();
    // Kept to prove that the defaults checked next exist on the screen only. The box shows 5
    // judges, for instance, while the half goes on holding 0.
    const NonCompType shown = Half();
    EXPECT_EQ(T().judgesBox->currentText(), QStringLiteral("5"));
    EXPECT_EQ(T().roundsBox->currentText(), QString());
    // Mass start, sprint and other are XCFNumber 1, 2 and 3. They are all 0 in this half, and the
    // boxes show 800, 1000 and 600 in their place.
    EXPECT_EQ(form.FactorsTab->massStartFValueEdit->text(), QStringLiteral("800"));
    EXPECT_EQ(form.FactorsTab->sprintFValueEdit->text(), QStringLiteral("1000"));
    EXPECT_EQ(form.FactorsTab->otherFValueEdit->text(), QStringLiteral("600"));
    EXPECT_EQ(form.OfficialsTab->judgeFunctionEdits[1]->text(), QStringLiteral("Motion"));
    EXPECT_EQ(form.OfficialsTab->judgeFunctionEdits[6]->text(), QStringLiteral("Overall Impression"));
    EXPECT_EQ(T().raceFeeEdit->text(), QStringLiteral("none"));
    EXPECT_EQ(T().startElevationEdit->text(), QString());
    EXPECT_EQ(form.ZentrovaTab->raceDatePicker->date(), QDate(2023, 3, 1));
    EXPECT_EQ(form.ZentrovaTab->raceTimePicker->time(), QTime(5, 0));
    EXPECT_TRUE(form.ZentrovaTab->sendDataCheck->isChecked());
    // Only shown: a read-back with nothing changed stores none of it.
    form.SettingsTabs()->ReadHeaderFromMainForm();
    ExpectSameHalf(Half(), shown);
    EXPECT_EQ(H().SnowboardNumJudges, 0);
    EXPECT_EQ(Half().FFactors.XCFNumber[2], 0);
    EXPECT_EQ(Half().RTData.RTDate, 0);

    // A change on a tab stores what that tab shows.
    T().raceNameEdit->setText(QStringLiteral("Changed"));
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(H().SnowboardCurrentRound, 0);
    EXPECT_EQ(H().SnowboardNumJudges, 5);
    EXPECT_EQ(H().SnowboardNumBest, 0);
    // Tabs are stored one by one. The new race name above stored the 5 judges of the header tab,
    // but the cross-country F-values reach the half only now, with an edit on the factors tab.
    // Likewise the Zentrova date stays 0 through the officials edit and is stored once the user id
    // changes.
    form.FactorsTab->norAmAdderEdit->setText(QStringLiteral("12"));
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(Half().FFactors.XCFNumber[1], 800);
    EXPECT_EQ(Half().FFactors.XCFNumber[2], 1000);
    EXPECT_EQ(Half().FFactors.XCFNumber[3], 600);
    form.OfficialsTab->tdFISNumberEdit->setText(QStringLiteral("4321"));
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(Half().Header.HalfPJudgeFunction[1], QStringLiteral("Motion"));
    EXPECT_EQ(Half().Header.HalfPJudgeFunction[6], QStringLiteral("Overall Impression"));
    EXPECT_EQ(Half().RTData.RTDate, 0);
    form.ZentrovaTab->userIdEdit->setText(QStringLiteral("timer"));
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(Half().RTData.RTDate, ToDateValue(QDate(2023, 3, 1)));
    // The 5:00 shown by default, as a fraction of a day.
    EXPECT_DOUBLE_EQ(Half().RTData.RTTime, 5.0 / 24.0);

    // A halfpipe with four rounds is shown with two, and kept so once its tab changes; a cross
    // event keeps four of five.
    H().Snowboard = true;
    H().RaceType = 4;
    H().SnowboardRounds = 4;
    // The half has just turned from alpine to snowboard behind the window's back. Clearing the
    // sport choice keeps the earlier sport from carrying over into the next write.
    T().sportGroup->SetItemIndex(-1);
    form.SettingsTabs()->WriteHeaderToMainForm();
    EXPECT_EQ(H().SnowboardRounds, 4);
    EXPECT_EQ(T().roundsBox->count(), 3);
    EXPECT_EQ(T().roundsBox->currentText(), QStringLiteral("2 - Semi-F/Finals only"));
    T().raceNameEdit->setText(QStringLiteral("Pipe"));
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(H().SnowboardRounds, 2);

    H().RaceType = 5;
    H().SnowboardRounds = 4;
    H().BXNumberInHeat = 6;
    H().BXNumberAdvance = 3;
    form.SettingsTabs()->WriteHeaderToMainForm();
    EXPECT_EQ(H().SnowboardRounds, 4);
    EXPECT_EQ(T().roundsBox->count(), 5);
    // In a cross event the judging boxes carry the heat settings instead: the judges box shows the
    // 6 in a heat and this one the 3 who advance.
    EXPECT_EQ(T().bestCountBox->count(), 3);
    EXPECT_EQ(T().bestCountBox->currentText(), QStringLiteral("3"));
    EXPECT_EQ(T().judgesBox->currentText(), QStringLiteral("6"));
    // With 3 of 6 advancing, two heats are needed to fill one of the next, so the number of heats
    // doubles: 1, 2, 4, 8. Eight heats of 6 make the 48 in the last line.
    EXPECT_EQ(T().heatSummaryLabel->text(), QStringLiteral("6 competitors in 1 heat round 1\n12 in 2 heats round 2\n"
                                                           "24 in 4 heats round 3\n48 in 8 heats round 4\n"));
}

TEST_F(HeaderTabTest, FieldsConvertOnTheWayBack)
{
    FillHalf(Half());
    form.SettingsTabs()->WriteHeaderToMainForm();
    // Each row types into the window, and its second function then looks at what the read-back
    // stored. The rows share one window and one half with no reset between them, so a row starts
    // from what the earlier ones left. Amounts end up as hundredths: 12.5 is stored as 1250.
    const struct {
        const char *Name;
        std::function<void(TMainForm &)> Type;
        std::function<bool(const NonCompType &)> Stored;
    } rows[] = {
        {"race fee 12.5", [](TMainForm &f) { f.HeaderTab->raceFeeEdit->setText(QStringLiteral("12.5")); },
         [](const NonCompType &nc) { return nc.Header.RaceFee == 1250; }},
        {"race fee none", [](TMainForm &f) { f.HeaderTab->raceFeeEdit->setText(QStringLiteral("none")); },
         [](const NonCompType &nc) { return nc.Header.RaceFee == 0; }},
        {"empty penalty", [](TMainForm &f) { f.HeaderTab->nationalPenaltyEdit->setText(QString()); },
         [](const NonCompType &nc) { return nc.Header.USSAAppPenalty == 0; }},
        {"start elevation in feet",
         [](TMainForm &f) { f.HeaderTab->startElevationEdit->setText(QStringLiteral("3281F")); },
         [](const NonCompType &nc) { return nc.Header.StartElev == 1000; }},
        {"temperature in Fahrenheit", [](TMainForm &f) { f.RunDataTab->startTempEdit->setText(QStringLiteral("-4F")); },
         [](const NonCompType &nc) { return nc.Header.StartTemp == -20; }},
        {"no speed trap chosen", [](TMainForm &f) { f.IntervalsTab->speedTrapsBox->setCurrentIndex(-1); },
         [](const NonCompType &nc) { return nc.Header.ST.STNumSTs == 0; }},
        {"no intermediates", [](TMainForm &f) { f.IntervalsTab->intermediatesBox->setCurrentIndex(0); },
         [](const NonCompType &nc) { return nc.Header.NumIntervals == 0; }},
        {"Kinder Kombi F-value", [](TMainForm &f) { f.FactorsTab->fValueEdits[6]->setText(QStringLiteral("777")); },
         [](const NonCompType &nc) { return nc.FFactors.FNumber[6] == 777; }},
        {"Kinder Kombi FIS seed",
         [](TMainForm &f) { f.FactorsTab->fisMaxSeedEdits[6]->setText(QStringLiteral("222")); },
         [](const NonCompType &nc) { return nc.FFactors.FISMaxSeed[6] == 222; }},
        {"send data unticked", [](TMainForm &f) { f.ZentrovaTab->sendDataCheck->setChecked(false); },
         [](const NonCompType &nc) { return nc.RTData.RTDontSend; }},
        {"second event choose",
         [](TMainForm &f) { ShowComboText(f.HeaderTab->combinedFirstEventBox, QStringLiteral("choose")); },
         [](const NonCompType &nc) { return nc.Header.SCEventOne.isEmpty(); }},
        {"a national masters race is never scored",
         [](TMainForm &f) {
             // The flag is set in the half and the sport selected in the window, so both agree on
             // masters before the read. The tick for a scored race is then overruled, because the
             // level is the first item, the national one.
             CurrentHalf().NonComp.Header.Masters = true;
             f.HeaderTab->sportGroup->SetItemIndex(SportMasters);
             f.HeaderTab->raceLevelBox->setCurrentIndex(0);
             f.HeaderTab->scoredCheck->setChecked(true);
         },
         [](const NonCompType &nc) { return nc.Header.Masters && !nc.Header.ScoredRace; }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        row.Type(form);
        form.SettingsTabs()->ReadHeaderFromMainForm();
        EXPECT_TRUE(row.Stored(Half()));
    }
    // The boxes now show the converted values: 3281 ft x 0.3048 is 1000.05, stored as 1000 m, and
    // (-4 - 32) x 5 / 9 is -20 degrees Celsius.
    EXPECT_EQ(form.HeaderTab->startElevationEdit->text(), QStringLiteral("1000"));
    EXPECT_EQ(form.RunDataTab->startTempEdit->text(), QStringLiteral("-20"));
    // Speed-trap lengths come back in two-decimal form.
    form.IntervalsTab->speedTrapLengthEdits[3]->setText(QStringLiteral("120"));
    form.SettingsTabs()->ReadHeaderFromMainForm();
    // Stored as hundredths: 120 x 100.
    EXPECT_EQ(Half().Header.ST.STLength[3], 12000);
    EXPECT_EQ(form.IntervalsTab->speedTrapLengthEdits[3]->text(), QStringLiteral("120.00"));
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(HeaderTabTest, ANumberThatDoesNotConvertIsRefusedAndEveryOtherRowIsStillRead)
{
    FillHalf(Half());
    form.SettingsTabs()->WriteHeaderToMainForm();
    // The refused fields are measured against this copy. It is taken after the write, when window
    // and half agree.
    const NonCompType before = Half();
    T().nationalPenaltyEdit->setText(QStringLiteral("12,5"));       // penalty override with a comma
    T().startElevationEdit->setText(QStringLiteral("12.5"));        // decimal metres
    form.FactorsTab->norAmAdderEdit->setText(QStringLiteral("1O")); // letter O
    T().topSeedBox->setEditText(QStringLiteral("3x"));
    // Later rows change too and must still be stored.
    T().governingBodyEdit->setText(QStringLiteral("NEW BODY"));
    form.FactorsTab->otherFValueEdit->setText(QStringLiteral("650"));
    form.ZentrovaTab->userIdEdit->setText(QStringLiteral("timer2"));
    form.SettingsTabs()->ReadHeaderFromMainForm();

    EXPECT_EQ(H().USSAAppPenalty, before.Header.USSAAppPenalty);
    EXPECT_EQ(H().StartElev, before.Header.StartElev);
    EXPECT_EQ(Half().FFactors.CategoryAdder[1], before.FFactors.CategoryAdder[1]);
    EXPECT_EQ(H().NumInTopSeed, before.Header.NumInTopSeed);
    // 2375 hundredths. Putting the kept value back into the box also removes the bad text, which
    // would otherwise be refused again at the next read-back.
    EXPECT_EQ(T().nationalPenaltyEdit->text(), QStringLiteral("23.75")) << "the box shows the kept value";
    EXPECT_EQ(T().startElevationEdit->text(), QStringLiteral("2410"));
    // FillHalf stores 10 + 1 for the first adder, so 11 is the kept value and not a reading of the
    // typed "1O".
    EXPECT_EQ(form.FactorsTab->norAmAdderEdit->text(), QStringLiteral("11"));
    EXPECT_EQ(H().GoverningBody, QStringLiteral("NEW BODY"));
    EXPECT_EQ(Half().FFactors.XCFNumber[3], 650);
    EXPECT_EQ(Half().RTData.RTUserID, QStringLiteral("timer2"));
    // Four fields are refused, yet there is a single prompt. The loop below checks that it quotes
    // each of the four texts as typed.
    ASSERT_EQ(prompts.texts.size(), 1) << "one message for the whole read-back";
    const QString message = prompts.texts.first();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Not a valid number, the previous value has been kept:")));
    for (const char *typed : {"12,5", "12.5", "1O", "3x"})
        EXPECT_TRUE(message.contains(QString::fromLatin1(typed))) << typed;
    // Nothing left to refuse: the next read-back is silent and changes nothing.
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(prompts.texts.size(), 1);
}

TEST_F(HeaderTabTest, ReadBackKeepsWhatTheTabsOnlyShow)
{
    FillHalf(Half());
    // No item of the level box stands for this letter. The read-back must take the empty box as
    // "nothing chosen" and not as a level to store.
    H().RaceLevel = u'Z';
    form.SettingsTabs()->WriteHeaderToMainForm();
    EXPECT_EQ(T().raceLevelBox->currentText(), QString()) << "a level without an item shows nothing";
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(H().RaceLevel, QChar(u'Z'));

    // The password box shows the row of "*" a reopened race holds; it is kept until one is typed.
    EXPECT_EQ(form.ZentrovaTab->passwordEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Half().RTData.RTPassword, QStringLiteral("******"));
    // The half changes while the box keeps its row of asterisks. As nobody typed in the box, the
    // read-back may not put the asterisks over the new password; the text typed afterwards does
    // replace it.
    Half().RTData.RTPassword = QStringLiteral("secret"); // set by registering, say
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(Half().RTData.RTPassword, QStringLiteral("secret"));
    form.ZentrovaTab->passwordEdit->setText(QStringLiteral("typed-new"));
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(Half().RTData.RTPassword, QStringLiteral("typed-new"));

    // "Send data to FIS Live" is the box's own handler's: the read puts the stored state back.
    form.FISLiveTab->sendDataCheck->setChecked(false);
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_TRUE(Half().FISLiveData.FISLiveSending);
    EXPECT_TRUE(form.FISLiveTab->sendDataCheck->isChecked());

    // While a race loads the read-back does nothing at all.
    const NonCompType before = Half();
    T().raceNameEdit->setText(QStringLiteral("Changed"));
    T().nationalPenaltyEdit->setText(QStringLiteral("bad"));
    // One valid and one invalid edit are waiting, so the test shows both that nothing is stored
    // and that nothing is reported. The flag is lowered again straight after the read.
    WindowState().RaceLoading = true;
    form.SettingsTabs()->ReadHeaderFromMainForm();
    WindowState().RaceLoading = false;
    ExpectSameHalf(Half(), before);
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(HeaderTabTest, TheEventGroupFollowsTheHalfAndTheWindowStateFollowsTheGroups)
{
    // Half 1 snowboard halfpipe, half 2 alpine: writing half 2 over the groups of half 1 shows
    // half 2's sport and event, never the other way round.
    H(1).Snowboard = true;
    H(1).RaceType = 4;
    H(1).NumRuns = 2;
    H(2).RaceType = 3;
    H(2).NumRuns = 1;
    form.SettingsTabs()->WriteHeaderToMainForm();
    EXPECT_EQ(T().sportGroup->ItemIndex(), SportSnowboard);
    // The selected event is the item's index and counts from 0, while RaceType counts from 1:
    // halfpipe is race type 4 and item 3 of the snowboard list.
    EXPECT_EQ(WindowState().SelectedEvent, 3);
    EXPECT_EQ(WindowState().SelectedEventText, QStringLiteral("HalfPipe"));
    Race.CurrentSex = 2;
    form.SettingsTabs()->WriteHeaderToMainForm();
    EXPECT_EQ(T().sportGroup->ItemIndex(), SportAlpine);
    EXPECT_EQ(T().eventGroup->ItemText(), QStringLiteral("1 Run Giant Slalom"));
    EXPECT_EQ(WindowState().SelectedSport, SportAlpine);
    // The alpine list does not follow the race type number alone. Giant slalom is type 3, but with
    // one run it has an item of its own at index 5, so the run count has to be read together with
    // the type.
    EXPECT_EQ(WindowState().SelectedEvent, 5);
    EXPECT_EQ(T().eventGroup->height(), 175);
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_FALSE(H(2).Snowboard);
    EXPECT_EQ(H(2).NumRuns, 1);

    // Codes shown by the alpine list's own rules.
    const struct {
        // Type and run count go in, and the item shown comes out. Type 9 has no alpine item and
        // appears as Slalom, so it turns into 2 when the tab is stored; types 6 and 1 come back
        // unchanged.
        qint32 RaceType, NumRuns;
        const char *Shown;
        qint32 Stored;
    } rows[] = {{6, 2, "2 Run Kinder Kombi", 6}, {9, 2, "Slalom", 2}, {1, 2, "2 Run Downhill", 1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Shown);
        H(2).RaceType = row.RaceType;
        H(2).NumRuns = row.NumRuns;
        // Without a chosen sport the write has to set the event group up afresh from the half, so
        // the item of the previous row cannot influence this one.
        T().sportGroup->SetItemIndex(-1);
        form.SettingsTabs()->WriteHeaderToMainForm();
        EXPECT_EQ(T().eventGroup->ItemText(), QString::fromLatin1(row.Shown));
        EXPECT_EQ(H(2).RaceType, row.RaceType) << "only shown";
        // Stored as shown once the tab changes.
        T().raceNameEdit->setText(T().raceNameEdit->text() + u'x');
        // The name was altered just before because the read-back stores a tab only when something
        // on it has changed. Without an edit, type 9 would remain in the half.
        form.SettingsTabs()->ReadHeaderFromMainForm();
        EXPECT_EQ(H(2).RaceType, row.Stored);
        EXPECT_EQ(H(2).NumRuns, row.NumRuns);
    }

    T().rankingsByHeatCheck->setChecked(true);
    EXPECT_TRUE(WindowState().RankingsByHeat);
}

TEST_F(HeaderTabTest, ChoosingSportAndEvent)
{
    H().RaceType = 2;
    H().NumRuns = 2;
    form.SettingsTabs()->WriteHeaderToMainForm();
    ASSERT_EQ(T().eventGroup->ItemText(), QStringLiteral("Slalom"));

    // Alpine to masters keeps the event; to snowboard the first event of its list.
    T().sportGroup->Button(SportMasters)->click();
    EXPECT_TRUE(H().Masters);
    EXPECT_EQ(T().eventGroup->ItemText(), QStringLiteral("Slalom"));
    EXPECT_EQ(H().RaceType, 2);
    // Snowboard has an event list of its own, so Slalom cannot be carried over as it was for
    // masters. The first item is chosen, which makes the race type 1, and the flag of the sport
    // left behind is cleared.
    T().sportGroup->Button(SportSnowboard)->click();
    EXPECT_TRUE(H().Snowboard);
    EXPECT_FALSE(H().Masters);
    EXPECT_EQ(T().eventGroup->ItemIndex(), 0);
    EXPECT_EQ(H().RaceType, 1);
    EXPECT_EQ(T().eventGroup->height(), 110);

    // A snowboardcross qualified by the best of two runs has two runs.
    T().qualifierBestOfTwoCheck->setChecked(true);
    T().eventGroup->Button(4)->click();
    EXPECT_EQ(H().RaceType, 5);
    EXPECT_EQ(H().NumRuns, 2);
    EXPECT_EQ(WindowState().SelectedEvent, 4);
    // isHidden() asks for the control's own state and works while the window is not on the screen.
    // isVisible() would also require each parent to be shown, so it could not tell the shapes
    // apart here.
    EXPECT_FALSE(T().consolationHeatCheck->isHidden()) << "the window took the shape of a cross event";
    // Choosing an event on an unregistered half names it on the Zentrova tab.
    EXPECT_EQ(form.ZentrovaTab->raceTypeBox->currentText(), QStringLiteral("Snowboardcross"));

    // The qualifying choice of a snowboard PGS sets its run count.
    T().eventGroup->Button(5)->click();
    // The choice is stored as the button's index, and the run count follows it: button 0 gives one
    // run, button 1 gives two.
    T().parallelQualifyingGroup->Button(0)->click();
    EXPECT_EQ(H().PGSHowQualify, 0);
    EXPECT_EQ(H().NumRuns, 1);
    T().parallelQualifyingGroup->Button(1)->click();
    EXPECT_EQ(H().NumRuns, 2);
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(HeaderTabTest, MastersIsRefusedOnTheWomensHalf)
{
    Race.CurrentSex = 2;
    H(2).RaceType = 3;
    H(2).NumRuns = 2;
    form.SettingsTabs()->WriteHeaderToMainForm();
    // A refusal has to undo the click completely, so the whole half is compared and not just the
    // masters flag.
    const NonCompType before = Half(2);
    T().sportGroup->Button(SportMasters)->click();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(
        prompts.texts.first(),
        QStringLiteral("Sorry, before selecting Masters you \rmust first change sex to Male.\r\rMasters allows you "
                       "to have both sexes\rin the same 'race' and to keep consistency\rthey're always kept in "
                       "the Male data section."));
    // The click had already moved the choice to masters; the group is put back to the sport of the
    // half, and the event shown stays the same.
    EXPECT_EQ(T().sportGroup->ItemIndex(), SportAlpine);
    EXPECT_EQ(T().eventGroup->ItemText(), QStringLiteral("Giant Slalom"));
    ExpectSameHalf(Half(2), before);
}

TEST_F(HeaderTabTest, RaceLevelAndFlags)
{
    const struct {
        // Level is the index in the level box. Going to item 1 turns scoring on, whereas item 0
        // leaves the setting as it was, on or off. Item 4 starts out scored and stays so.
        int Level;
        bool ScoredBefore, ScoredAfter;
    } rows[] = {{1, false, true}, {0, false, false}, {0, true, true}, {4, true, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Level);
        H().RaceType = 2;
        H().NumRuns = 2;
        H().ScoredRace = row.ScoredBefore;
        H().RaceLevel = u'U';
        form.SettingsTabs()->WriteHeaderToMainForm();
        T().raceLevelBox->setCurrentIndex(row.Level);
        // Setting the index in code does not send Qt's activated signal, which is kept for choices
        // made by the user, so the handler is run directly.
        form.SettingsTabs()->chooseRaceLevel();
        EXPECT_EQ(H().ScoredRace, row.ScoredAfter);
        EXPECT_EQ(H().RaceLevel, RaceLevelLetterOfItem(row.Level));
    }
    // At a FIS level the FIS code shows.
    EXPECT_FALSE(T().fisCodeEdit->isHidden());

    T().telemarkCheck->click();
    EXPECT_TRUE(H().TelemarkEvent);
    // One flag drives controls in several places: the class box here, the download button on the
    // factors tab and the video output entry of the window state. The second click has to take the
    // flag back, and the number box is then hidden.
    T().uscsaCheck->click();
    EXPECT_TRUE(H().USCSAEvent);
    EXPECT_FALSE(T().uscsaShowClassCheck->isHidden());
    EXPECT_FALSE(form.FactorsTab->uscsaDownloadButton->isHidden());
    EXPECT_TRUE(WindowState().USCSAOutputForVideoVisible);
    T().uscsaCheck->click();
    EXPECT_FALSE(H().USCSAEvent);
    EXPECT_TRUE(T().uscsaShowNumberCheck->isHidden());
}

TEST_F(HeaderTabTest, TechnicalDataInMetresOrFeet)
{
    H().RaceType = 1;
    H().NumRuns = 1;
    H().StartElev = 2000;
    H().FinishElev = 1500;
    form.SettingsTabs()->WriteHeaderToMainForm();
    EXPECT_EQ(T().verticalDropLabel->text(), QStringLiteral("500"));
    const struct {
        // The rows run in order on the same fields, so a refused row shows the value left by an
        // earlier one: "12.5" falls back to the 1000 that "3281F" produced. An F of either case
        // marks feet, and the result is a whole number of metres: 10 ft is 3.048 m, stored as 3.
        QLineEdit *Edit;
        const char *Typed;
        const char *Shown;
        std::function<qint32()> Field;
        qint32 Stored;
        bool Refused;
    } rows[] = {
        {T().startElevationEdit, "3281F", "1000", [] { return H().StartElev; }, 1000, false},
        {T().finishElevationEdit, "10f", "3", [] { return H().FinishElev; }, 3, false},
        {T().courseLengthEdit, "2500", "2500", [] { return H().CrsLength; }, 2500, false},
        {T().startElevationEdit, "12.5", "1000", [] { return H().StartElev; }, 1000, true},
        {T().finishElevationEdit, "abcF", "3", [] { return H().FinishElev; }, 3, true},
        {T().secondStartElevationEdit, "656F", "200", [] { return H().SCStartElev; }, 200, false},
        {T().maximumClimbEdit, "164F", "50", [] { return H().XCMC; }, 50, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Typed);
        prompts.texts.clear();
        row.Edit->setText(QString::fromLatin1(row.Typed));
        // setText does not send editingFinished, which Qt ties to Return or to losing the focus.
        // The test sends it so that the conversion runs.
        Q_EMIT row.Edit->editingFinished();
        EXPECT_EQ(row.Edit->text(), QString::fromLatin1(row.Shown));
        EXPECT_EQ(row.Field(), row.Stored);
        EXPECT_EQ(prompts.texts.size(), row.Refused ? 1 : 0);
        if (row.Refused) {
            EXPECT_TRUE(prompts.texts.first().startsWith(QString::fromLatin1(row.Typed) +
                                                         QStringLiteral(" is not a whole number of metres.")));
        }
    }
    // 1000 minus 3, from the elevations the rows left behind. The refused texts had no part in it.
    EXPECT_EQ(T().verticalDropLabel->text(), QStringLiteral("997"));
    EXPECT_EQ(T().secondVerticalDropLabel->text(), QStringLiteral("200")) << "each event shows its own drop";

    const struct {
        QLineEdit *Edit;
        const char *Typed;
        const char *Shown;
        // Pipe measures are hundredths of a metre, unlike the whole metres above: 300 ft is 91.44
        // m, stored as 9144. The field is read through a function because its value is needed
        // after the edit, not when the table is built.
        std::function<qint32()> Field;
        qint32 Stored;
    } pipe[] = {
        {T().pipeLengthEdit, "300F", "91.44", [] { return H().HalfPLength; }, 9144},
        {T().pipeWidthEdit, "18.5", "18.50", [] { return H().HalfPWidth; }, 1850},
        {T().pipeWidthEdit, "18,5", "18.50", [] { return H().HalfPWidth; }, 1850},
    };
    for (const auto &row : pipe) {
        SCOPED_TRACE(row.Typed);
        row.Edit->setText(QString::fromLatin1(row.Typed));
        Q_EMIT row.Edit->editingFinished();
        EXPECT_EQ(row.Edit->text(), QString::fromLatin1(row.Shown));
        EXPECT_EQ(row.Field(), row.Stored);
    }
}

TEST_F(HeaderTabTest, PGSDualQualifierOpensOnlyBesideNoOtherTimingScreen)
{
    int opened = 0;
    // The main window's timing area installs the dual-course screen; the test puts its own in.
    EXPECT_TRUE(form.Commands().HasCommand(QStringLiteral("PGSDualQualifier1")));
    // Replaces the opener under the same command name, so that a count goes up and no timing
    // screen opens.
    form.SettingsTabs()->SetDualCourseOpener([&] { ++opened; });
    EXPECT_TRUE(form.Commands().HasCommand(QStringLiteral("PGSDualQualifier1")));
    H().RaceType = 7;
    H().NumRuns = 2;
    form.SettingsTabs()->WriteHeaderToMainForm();

    form.SettingsTabs()->openDualQualifier();
    // The empty list is reported first. With a competitor entered, the single-course screen that
    // is already showing becomes the next obstacle, and the opener runs only when both are out of
    // the way.
    EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Sorry, can't time a race without any competitors")});
    Race.Sex[1].NumberComps = 1;
    Race.Sex[1].Comp[1].Bib = QStringLiteral("1");
    WindowState().SingleCourseShowing = true;
    form.SettingsTabs()->openDualQualifier();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Already Timing!"));
    EXPECT_EQ(opened, 0);
    WindowState().SingleCourseShowing = false;
    form.SettingsTabs()->openDualQualifier();
    EXPECT_EQ(opened, 1);
}

TEST_F(HeaderTabTest, TheWindowTakesTheShapeOfTheRace)
{
    // Cross-country: renamed elevation labels, climbs where the elevations were, jury shown.
    H().XC = true;
    H().XCRaceType = 1;
    H().NumRuns = 1;
    H().XCHD = 75;
    form.SettingsTabs()->WriteHeaderToMainForm();
    EXPECT_EQ(T().startElevationLabel->text(), QStringLiteral("      Height Diff."));
    EXPECT_TRUE(T().startElevationEdit->isHidden());
    EXPECT_FALSE(T().heightDifferenceEdit->isHidden());
    // The two boxes share one place, so exactly one of them may be shown at a time: heights for
    // cross-country, elevations otherwise.
    EXPECT_EQ(T().heightDifferenceEdit->x(), T().startElevationEdit->x());
    EXPECT_EQ(T().heightDifferenceEdit->text(), QStringLiteral("75"));
    // The design's left 128, the field column, where the tab has made room for its captions.
    EXPECT_EQ(T().distanceEdit->x(), SpreadLeft(&T(), 128));
    EXPECT_EQ(T().distanceEdit->x(), T().raceFeeEdit->x());
    EXPECT_TRUE(T().verticalDropLabel->isHidden());
    EXPECT_TRUE(form.OfficialsTab->refereeNameBox->isHidden());
    EXPECT_FALSE(form.OfficialsTab->juryOneNameBox->isHidden());
    EXPECT_FALSE(form.FactorsTab->massStartFValueEdit->isHidden());
    EXPECT_TRUE(form.RunDataTab->secondRunGroup->isHidden());
    EXPECT_EQ(form.RunDataTab->startTempLabel->text(), QStringLiteral("Snow Temp"));
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("N1stRunDualStarts1"))->isVisible());

    // Alpine Combined: the second event's box in its place, the length by the first event.
    H().XC = false;
    H().RaceType = 5;
    H().NumRuns = 2;
    H().SCEventOne = QStringLiteral("Super-G");
    // Needed because the half goes from cross-country back to alpine while the window still shows
    // the old sport.
    T().sportGroup->SetItemIndex(-1);
    form.SettingsTabs()->WriteHeaderToMainForm();
    EXPECT_FALSE(T().combinedBox->isHidden());
    EXPECT_EQ(T().combinedBox->pos(), QPoint(SpreadLeft(&T(), 416), 240));
    // Depends on the first event of the combined: shown for Super-G, hidden once Slalom is chosen
    // below. The sixth forerunner box follows the same rule.
    EXPECT_FALSE(T().courseLengthEdit->isHidden());
    EXPECT_FALSE(form.RunDataTab->firstRunForerunnerBoxes[6]->isHidden());
    ShowComboText(T().combinedFirstEventBox, QStringLiteral("Slalom"));
    // Showing another text in the box does not by itself reshape the tab, so the layout is worked
    // out again before the checks. The same holds after the change of speed traps.
    form.SettingsTabs()->ConfigureMainFormForRace();
    EXPECT_TRUE(T().courseLengthEdit->isHidden());
    EXPECT_TRUE(form.RunDataTab->firstRunForerunnerBoxes[6]->isHidden());

    // Speed traps enable their rows; a menu command without a handler stays disabled.
    form.IntervalsTab->speedTrapsBox->setCurrentIndex(1);
    form.SettingsTabs()->ConfigureMainFormForRace();
    EXPECT_TRUE(form.IntervalsTab->speedTrapLengthEdits[1]->isEnabled());
    EXPECT_FALSE(form.IntervalsTab->speedTrapLengthEdits[2]->isEnabled());
    // The action is looked up first and the check skipped if the menu has none. Otherwise the
    // entry must be enabled exactly when a handler is registered for it, whichever of the two is
    // the case.
    if (QAction *send = form.Commands().Action(QStringLiteral("SendSkiDataFile1"))) {
        EXPECT_EQ(send->isEnabled(), form.Commands().HasCommand(QStringLiteral("SendSkiDataFile1")));
    }
}

TEST_F(HeaderTabTest, EachControlShowsItsOwnField)
{
    FillHalf(Half());
    form.SettingsTabs()->WriteHeaderToMainForm();
    // Lets one table cover edits, combo boxes and labels. A widget of another kind yields "?",
    // which matches no expected text, so a wrong entry fails instead of passing unnoticed.
    const auto text = [](QWidget *w) -> QString {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText();
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        return QStringLiteral("?");
    };
    TOfficialsTab &o = *form.OfficialsTab;
    TRunDataTab &r = *form.RunDataTab;
    TIntervalsTab &iv = *form.IntervalsTab;
    // The expected texts come from FillHalf, where nearly every field has a value of its own. Some
    // are worked out: the vertical drop is 2410 - 2050 = 360, the second one 1900 - 1700 = 200,
    // and the fourth adder 10 + 4 = 14. The empty race logo shows its hint text.
    const struct {
        QWidget *Control;
        const char *Shown;
    } rows[] = {
        {T().raceNameEdit, "Spring Cup"},
        {T().raceFeeEdit, "45.50"},
        {T().nationalPenaltyEdit, "23.75"},
        {T().fisPenaltyEdit, "none"},
        {T().startElevationEdit, "2410"},
        {T().finishElevationEdit, "2050"},
        {T().verticalDropLabel, "360"},
        {T().courseLengthEdit, "1700"},
        {T().homologationEdit, "123/45/67"},
        {T().secondStartElevationEdit, "1900"},
        {T().secondVerticalDropLabel, "200"},
        {T().secondHomologationEdit, "765/43/21"},
        {T().womenRaceCodeEdit, "N0124"},
        {T().topSeedBox, "15"},
        {T().reverseSecondRunBox, "30"},
        {T().raceLevelBox, "FIS"},
        {T().jumpsEdit, "3"},
        {T().railsEdit, "4"},
        {T().optionsPerRailEdit, "2"},
        {T().railThreeEdit, "13"},
        {T().inclinationEdit, "17.50"},
        {T().pipeLengthEdit, "150.00"},
        {T().bestOfBox, "2"},
        {T().judgesBox, "4"},
        {o.tdNameBox, "Official, No0 (USA)"},
        {o.tdNumberEdit, "E0"},
        {o.tdFISNumberEdit, "9876"},
        {o.finishRefereeNameBox, "Official, No6 (USA)"},
        {o.courseSetterOneNameBox, "Official, No7 (USA)"},
        {o.chiefOfTCNameBox, "Official, No10 (USA)"},
        {o.packetAssemblerNameBox, "Official, No11 (USA)"},
        {o.packetAssemblerPhoneEdit, "802-555-0100"},
        {o.headJudgeNameBox, "Head, Judge"},
        {o.judgeNameBoxes[6], "Judge, No6"},
        {o.judgeNumberEdits[6], "J6"},
        {o.judgeFunctionEdits[6], "Function 6"},
        {o.juryTwoNameBox, "Jury, Two"},
        {r.startTempEdit, "-7"},
        {r.finishTempEdit, "-3"},
        {r.firstRunGatesEdit, "51"},
        {r.secondRunDirectionChangesEdit, "50"},
        {r.firstRunForerunnerBoxes[6], "Runner, F6R1"},
        {r.firstRunForerunnerBoxes[10], "Runner, F10R1"},
        {r.secondRunForerunnerBoxes[5], "Runner, F5R2"},
        {iv.intermediatesBox, "2"},
        {iv.speedTrapLengthEdits[1], "120.50"},
        {iv.speedTrapLengthEdits[2], "90.00"},
        {iv.distanceUnitsBox, "Meters"},
        {iv.speedUnitsBox, "KM per hour"},
        {iv.speedTrapDescriptionEdits[2], "Bottom trap"},
        {form.FactorsTab->sprintFValueEdit, "1010"},
        {form.FactorsTab->ssaAdderEdit, "14"},
        {form.ZentrovaTab->raceLogoBox, "click button below then select..."},
    };
    for (const auto &row : rows) {
        // The table gives no row names, so the control's object name identifies the row in a
        // failure.
        SCOPED_TRACE(row.Control->objectName().toStdString());
        EXPECT_EQ(text(row.Control), QString::fromUtf8(row.Shown));
    }
    // Seconds(9 + 2, 30, 15), turned back from a fraction of a day. The seconds must survive the
    // conversion.
    EXPECT_EQ(r.secondRunStartPicker->time(), QTime(11, 30, 15));
    EXPECT_EQ(T().raceDatePicker->date(), QDate(2023, 2, 15));
    EXPECT_FALSE(form.ZentrovaTab->sendDataCheck->isChecked()) << "ticked when RTDontSend is false";
    EXPECT_EQ(form.FISLiveTab->registeredByGroup->ItemIndex(), 1);
    // Notes pages count from 1 and the memo array from 0, so page 1 is in Memo[0]. The text
    // control ends its lines with a single "\n", which is why the "\r\n" from FillHalf is not
    // expected here.
    EXPECT_EQ(form.NotesForm->Memo[0]->toPlainText(), QStringLiteral("Course inspection 8:00\nRadio channel 4"));
    // Unlike the pages themselves, CurrentPage goes to the tab index as it is: 2 stays 2.
    EXPECT_EQ(form.NotesForm->PageControl1->currentIndex(), 2);
}

TEST_F(HeaderTabTest, EveryDisciplineBoxOfTheFactorsTabStoresWhatWasTyped)
{
    form.SettingsTabs()->WriteHeaderToMainForm();
    TFactorsTab &f = *form.FactorsTab;
    for (int code = 1; code <= 6; ++code) {
        // Each box gets a different number: 1101 to 1106, 501 to 506 and 601 to 606. A value
        // stored under the wrong code or in the wrong table can therefore not pass for the right
        // one.
        f.fValueEdits[code]->setText(QString::number(1100 + code));
        f.nationalMaxSeedEdits[code]->setText(QString::number(500 + code));
        f.fisMaxSeedEdits[code]->setText(QString::number(600 + code));
    }
    form.SettingsTabs()->ReadHeaderFromMainForm();
    // The boxes by the component names the race-type rules know them by.
    const struct {
        // The component numbers do not run on evenly, with Edit31 for code 4 followed by Edit81
        // for code 5, so the link between name and code is written out box by box and not
        // calculated.
        const char *Name;
        int Code;
        int Row; // 0 F-value, 1 national seed, 2 FIS seed
    } boxes[] = {
        {"Edit28", 1, 0}, {"Edit29", 2, 0}, {"Edit30", 3, 0}, {"Edit31", 4, 0}, {"Edit81", 5, 0}, {"Edit89", 6, 0},
        {"Edit32", 1, 1}, {"Edit33", 2, 1}, {"Edit34", 3, 1}, {"Edit35", 4, 1}, {"Edit83", 5, 1}, {"Edit90", 6, 1},
        {"Edit36", 1, 2}, {"Edit37", 2, 2}, {"Edit38", 3, 2}, {"Edit39", 4, 2}, {"Edit82", 5, 2}, {"Edit91", 6, 2},
    };
    const FFactorsDataType &ff = Half().FFactors;
    for (const auto &box : boxes) {
        SCOPED_TRACE(box.Name);
        const QLineEdit *edit = FindControl<QLineEdit>(&f, box.Name);
        // Stops the test here, since the box is read through this pointer a few lines on.
        ASSERT_NE(edit, nullptr);
        // Row selects the table and Code the entry within it, the same pair that was typed into
        // above.
        const qint32 stored = box.Row == 0   ? ff.FNumber[box.Code]
                              : box.Row == 1 ? ff.USSAMaxSeed[box.Code]
                                             : ff.FISMaxSeed[box.Code];
        // Ties the component name to the stored field. The next check ties that field to the
        // number typed for its code, 1105 for the F-value of code 5 for instance, so a box found
        // under the wrong name fails even if its own value was stored properly.
        EXPECT_EQ(stored, edit->text().toInt());
        EXPECT_EQ(stored, (box.Row == 0 ? 1100 : box.Row == 1 ? 500 : 600) + box.Code);
    }
}
