// Opening a race and only looking at it must leave its file as it was: every tab of both halves is
// visited and every field entered and left, then the race is saved and compared byte for byte.

#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/ZentrovaTab.h"
#include "frame/tabs/RunDataTab.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/RaceFileController.h"
#include "frame/window/SettingsTabsController.h"

#include "core/base/Secrets.h"
#include "core/files/DataFolder.h"
#include "core/files/FileUtils.h"
#include "core/files/OpenRace.h"
#include "core/files/RaceFile.h"
#include "core/files/RaceSession.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/FakeClock.h"
#include "support/RaceSamples.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

OfficialType Person(const QString &name, const QString &number)
{
    OfficialType o;
    o.Name = name;
    o.USSANum = number;
    return o;
}

// A half as a race secretary leaves it: long, accented and mixed-case texts, a number longer
// than its box takes, a date beyond the range the date box offers, and the settings the tabs
// fill in when they are empty already filled.
void FillHalf(SexType &sex, int half)
{
    const bool men = half == 1;
    NonCompType &nc = sex.NonComp;
    HeaderDataType &h = nc.Header;
    h.RaceName = men ? QString::fromUtf8("No\xc3\xabl Cup") : QString::fromUtf8("Coupe de l'\xc3\x89t\xc3\xa9 F\xc3\xa9minine");
    h.RaceType = men ? 2 : 3;
    h.NumRuns = 2;
    h.RaceLevel = u'F';
    h.ScoredRace = true;
    h.RaceDate = ToDateValue(QDate(2026, 12, men ? 15 : 16));
    h.NumInTopSeed = 30;
    h.NumToReverse = 30;
    h.RaceFee = 4550;
    h.USSARaceCode = QStringLiteral("n0123");
    h.FisRaceCode = QStringLiteral("5123");
    h.USSAAppPenalty = 2375;
    h.RaceLocation = QString::fromUtf8("Piste \xc3\x89toile");
    h.StartElev = 2410;
    h.FinishElev = 2050;
    h.GoverningBody = QStringLiteral("U.S. Ski & Snowboard");
    h.LGB = QStringLiteral("NAT");
    h.Country = QStringLiteral("USA");
    h.State = QStringLiteral("Vt");
    h.Division = QStringLiteral("Eastern Division of the Northeast Region"); // longer than the box's 30
    h.ClubName = QString::fromUtf8("Ridge Ski Club \xe2\x80\x94 \xc3\x89lan");
    h.SkiAreaName = QString::fromUtf8("Mont Sainte-\xc3\x89lodie");
    h.TimingEquipment = QStringLiteral("ALGE Timy3 & TdC8001"); // longer than the box's 18
    h.Weather = QStringLiteral("Clear");
    h.Snow = QString::fromUtf8("Packed, dry \xc3\xb1");
    h.StartTemp = -7;
    h.FinishTemp = -3;
    h.NumIntervals = 2;
    h.ST.STNumSTs = 1;
    h.ST.STLength[1] = 12050;
    h.ST.STDescription[1] = QString::fromUtf8("Top trap \xc3\xa0 gauche");
    h.SnowboardRounds = 2;
    h.SnowboardCurrentRound = 1;
    h.SnowboardNumJudges = 5;
    h.SnowboardNumBest = 1;
    h.SnowboardBestOf = 2;
    for (int i = 1; i <= MaxJudges; ++i)
        h.HalfPJudgeFunction[i] = QStringLiteral("Function %1").arg(i);
    h.XCJury[1] = Person(QString::fromUtf8("Jur\xc3\xa9, Une (FRA)"), QStringLiteral("Y1"));

    OfficialsDataType &o = nc.Officials;
    o.TD = Person(QString::fromUtf8("M\xc3\xbcller, J\xc3\xbcrgen (SUI)"), QStringLiteral("E1234"));
    o.Ref = Person(QStringLiteral("Smith, Anne"), QStringLiteral("e77"));
    o.AsstRef = Person(QString::fromUtf8("Ib\xc3\xa1\xc3\xb1\x65z, Jos\xc3\xa9"), QStringLiteral("E12"));
    o.ChiefOfRace = Person(QStringLiteral("Very Long Surname Indeed, Firstname"), QStringLiteral("123456789012"));
    o.PacketAssembler = Person(QStringLiteral("Post, Paula"), QString());
    o.PacketAssemblerPhone = QStringLiteral("+1 (802) 555-0100 ext. 4321"); // longer than the box's 14
    o.TDFISNumber = QStringLiteral("98765");

    for (int run = 1; run <= 2; ++run) {
        RunDataType &r = nc.RunData[run];
        r.StartTime = (9 + run) / 24.0;
        r.NumGates = 50 + run;
        r.NumDirChanges = 48 + run;
        r.Homologation = QStringLiteral("12345/678/90/123"); // longer than the pattern
        r.Forunner[1].Name = QString::fromUtf8("Fast, Fr\xc3\xa9\x64\xc3\xa9ric");
        r.Forunner[2].Name = QStringLiteral("Quick, Quentin");
    }

    FFactorsDataType &f = nc.FFactors;
    for (int code = 1; code <= 6; ++code) {
        f.FNumber[code] = 1000 + code;
        f.USSAMaxSeed[code] = 400 + code;
        f.FISMaxSeed[code] = 300 + code;
    }
    f.XCFNumber[1] = 800;
    f.XCFNumber[2] = 1000;
    f.XCFNumber[3] = 600;
    f.CategoryAdder[1] = 4700; // wider than its box
    f.CategoryAdder[2] = 12345;
    f.CategoryAdder[3] = 23;

    RTDataType &rt = nc.RTData;
    rt.RTCountry = QStringLiteral("USA");
    rt.RTState = QStringLiteral("VT");
    rt.RTResort = QString::fromUtf8("Mont Sainte-\xc3\x89lodie");
    rt.RTRaceName = h.RaceName;
    rt.RTRaceType = men ? QStringLiteral("Slalom") : QStringLiteral("Giant Slalom");
    rt.RTSex = men ? QStringLiteral("Men") : QStringLiteral("Women");
    rt.RTDate = h.RaceDate;
    rt.RTTime = 9.5 / 24.0;
    rt.RTUserID = QStringLiteral("Timer1");

    nc.Notes.Page[1] = QString::fromUtf8("Course inspection 8:00\r\nRadio channel \xc3\xa9");
    nc.Notes.CurrentPage = 0;

    sex.NumberComps = 2;
    for (int n = 1; n <= 2; ++n) {
        sex.Comp[n].Bib = QString::number(n);
        sex.Comp[n].Name = QString::fromUtf8("Z\xc3\xbcrcher, L\xc3\xa9" "a %1").arg(n);
        sex.Comp[n].Team = QStringLiteral("usa");
    }
}

class LookingAtARace : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSecretKeyFile(keys.filePath(QStringLiteral("secret.key")));
        DataFolder = data.path();
        test::ResetProgramGlobals();
        ProgramDefaults.Options.AutoCapitalize = true;
        clock.setNow(QDateTime(QDate(2026, 12, 1), QTime(14, 0)));
        form.Life()->Started = true;
        InstallMainView(&form.View());
        // The date limit of the race date box, as start-up sets it from the season.
        form.HeaderTab->raceDatePicker->setMaximumDate(QDate(2023, 11, 30));
        form.resize(1024, 700);
        form.show();
        QApplication::setActiveWindow(&form);
    }
    void TearDown() override
    {
        InstallMainView(nullptr);
        test::ResetProgramGlobals();
    }

    QString WriteRace()
    {
        ClearRace(Race);
        FillHalf(Race.Sex[1], 1);
        FillHalf(Race.Sex[2], 2);
        Race.CurrentSex = 1;
        QString path = QDir(data.path()).filePath(QStringLiteral("Looking.Pistora"));
        EXPECT_TRUE(SaveRaceFile(path).Saved);
        ClearRace(Race);
        return path;
    }

    // Every tab page shown, and every field on it entered and left in tab order.
    void VisitEveryTab()
    {
        for (int page = 0; page < form.PageControl1->count(); ++page) {
            form.PageControl1->setCurrentIndex(page);
            QWidget *tab = form.TabPage(page);
            for (QWidget *w : tab->findChildren<QWidget *>()) {
                const bool field = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                                   qobject_cast<QCheckBox *>(w) || qobject_cast<QAbstractSpinBox *>(w);
                const bool inner = qobject_cast<QComboBox *>(w->parentWidget()) ||
                                   qobject_cast<QAbstractSpinBox *>(w->parentWidget());
                if (field && !inner && w->isVisibleTo(tab) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
                    w->setFocus(Qt::TabFocusReason);
            }
        }
        form.PageControl1->setCurrentIndex(0);
    }

    QTemporaryDir keys;
    QTemporaryDir data;
    test::FakeClock clock;
    test::ScriptedPrompts prompts;
    TMainForm form;
};

// Typed as the keyboard types it, accented letters included.
void Type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

TEST_F(LookingAtARace, VisitingEveryTabOfBothHalvesLeavesTheFileAsItWas)
{
    const QString path = WriteRace();
    const QByteArray before = test::ReadBytes(path);
    ASSERT_FALSE(before.isEmpty());
    ProgramDefaults.CurrentRace = path;
    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));

    // What the boxes show is what the race holds, whatever the boxes' limits.
    EXPECT_EQ(form.HeaderTab->timingEquipmentBox->currentText(), QStringLiteral("ALGE Timy3 & TdC8001"));
    EXPECT_EQ(form.OfficialsTab->packetAssemblerPhoneEdit->text(), QStringLiteral("+1 (802) 555-0100 ext. 4321"));
    EXPECT_EQ(form.FactorsTab->norAmAdderEdit->text(), QStringLiteral("4700"));
    EXPECT_EQ(form.HeaderTab->raceDatePicker->date(), QDate(2026, 12, 15));

    VisitEveryTab();
    form.Life()->StatusBar1Click(); // the women's half
    ASSERT_EQ(Race.CurrentSex, 2);
    EXPECT_EQ(form.HeaderTab->raceDatePicker->date(), QDate(2026, 12, 16));
    VisitEveryTab();
    form.Life()->StatusBar1Click();
    ASSERT_EQ(Race.CurrentSex, 1);
    ASSERT_TRUE(form.Life()->FormClose()); // stores the tabs and saves the race, as Exit does

    const QByteArray after = test::ReadBytes(path);
    EXPECT_EQ(after, before) << "first difference at byte "
                             << std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
                                    before.begin();
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(u'|').toStdString();
}

// A race as a generator leaves it (many competitors, settings the tabs fill in left empty), the
// rich sample race and an older race file that this program would write otherwise: looked at
// on every tab of both halves and left by opening another race or by Exit, none is written.
TEST_F(LookingAtARace, OnlyLookingNeverWritesTheRaceBack)
{
    const QString generated = QDir(data.path()).filePath(QStringLiteral("Generated.Pistora"));
    {
        ClearRace(Race);
        for (int half = 1; half <= 2; ++half) {
            SexType &sex = Race.Sex[half];
            sex.NonComp.Header.RaceName = QStringLiteral("Generated %1").arg(half);
            sex.NonComp.Header.RaceType = 3;
            sex.NonComp.Header.NumRuns = 2;
            sex.NonComp.Header.RaceDate = ToDateValue(QDate(2026, 12, 20));
            for (int n = 1; n <= 300; ++n)
                test::FillSampleCompetitor(sex.Comp[n], half, n);
            sex.NumberComps = 300;
        }
        QString name = generated;
        ASSERT_TRUE(SaveRaceFile(name).Saved);
        ClearRace(Race);
    }
    const QString rich = QDir(data.path()).filePath(QStringLiteral("Rich.Pistora"));
    ASSERT_TRUE(test::WriteBytes(rich, test::ReadFixture(QStringLiteral("core/fixtures/golden/rich-race.Pistora"))));
    // The same race with its lines ended by LF alone and its elements indented by tabs, as an
    // editor may leave it: it reads the same, but a save would write it otherwise.
    const QString edited = QDir(data.path()).filePath(QStringLiteral("Edited.Pistora"));
    QByteArray editedBytes = test::ReadBytes(rich);
    editedBytes.replace("\r\n", "\n").replace("  ", "\t");
    ASSERT_TRUE(test::WriteBytes(edited, editedBytes));
    const QString other = QDir(data.path()).filePath(QStringLiteral("Other.Pistora"));
    ASSERT_TRUE(test::WriteBytes(other, test::ReadBytes(rich)));

    enum class Leave { OpenAnother, Exit };
    const struct {
        const char *name;
        QString path;
        Leave leave;
    } cases[] = {{"generated, then another race", generated, Leave::OpenAnother},
                 {"generated, then Exit", generated, Leave::Exit},
                 {"rich sample, then another race", rich, Leave::OpenAnother},
                 {"edited by hand, then Exit", edited, Leave::Exit},
                 {"edited by hand, then another race", edited, Leave::OpenAnother}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = test::ReadBytes(c.path);
        ASSERT_FALSE(before.isEmpty());
        const QDateTime written = QFileInfo(c.path).lastModified();
        ClearRace(Race);
        ProgramDefaults.CurrentRace = c.path;
        ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
        ASSERT_GT(Race.Sex[1].NumberComps, 0);
        prompts.texts.clear();

        VisitEveryTab();
        form.Life()->StatusBar1Click();
        VisitEveryTab();
        form.Life()->StatusBar1Click();
        VisitEveryTab();
        if (c.leave == Leave::OpenAnother) {
            prompts.choose(other);
            form.Commands().Action(QStringLiteral("Open1"))->trigger();
            ASSERT_EQ(ProgramDefaults.CurrentRace, other);
        } else {
            ASSERT_TRUE(form.Life()->FormClose());
        }

        const QByteArray after = test::ReadBytes(c.path);
        EXPECT_EQ(after, before) << "first difference at byte "
                                 << std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
                                        before.begin();
        EXPECT_EQ(QFileInfo(c.path).lastModified(), written) << "the file was written again";
        EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(u'|').toStdString();
    }
}

// What the tabs show of an empty setting (a repaired judging set-up, the usual F-values, the
// judges' functions, the live-results place, date and time) goes into the half only once the
// user changes something on that tab, and then at once.
TEST_F(LookingAtARace, ATabsFillsAreStoredWhenTheUserChangesThatTab)
{
    ClearRace(Race);
    for (int half = 1; half <= 2; ++half) {
        HeaderDataType &h = Race.Sex[half].NonComp.Header;
        h.RaceType = 3;
        h.NumRuns = 2;
        h.SkiAreaName = QStringLiteral("Ridge Mountain");
    }
    QString path = QDir(data.path()).filePath(QStringLiteral("Empty.Pistora"));
    ASSERT_TRUE(SaveRaceFile(path).Saved);
    ClearRace(Race);
    ProgramDefaults.CurrentRace = path;
    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
    const NonCompType loaded = Race.Sex[1].NonComp;
    const NonCompType otherLoaded = Race.Sex[2].NonComp;
    NonCompType &half = Race.Sex[1].NonComp;

    VisitEveryTab();
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_TRUE(half == loaded) << "only shown";
    EXPECT_EQ(form.FactorsTab->sprintFValueEdit->text(), QStringLiteral("1000"));
    EXPECT_EQ(form.ZentrovaTab->resortEdit->text(), QStringLiteral("Ridge Mountain"));
    EXPECT_EQ(form.ZentrovaTab->raceTimePicker->time(), QTime(5, 0));

    // A change on one tab stores that tab's fills and no other's.
    const auto typeInto = [&](QWidget *tab, QLineEdit *edit, const QString &text) {
        form.ShowTab(tab);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        form.SettingsTabs()->ReadHeaderFromMainForm();
    };
    typeInto(form.OfficialsTab, form.OfficialsTab->tdFISNumberEdit, QStringLiteral("1234"));
    EXPECT_EQ(half.Officials.TDFISNumber, QStringLiteral("1234"));
    EXPECT_EQ(half.Header.HalfPJudgeFunction[1], QStringLiteral("Motion"));
    EXPECT_EQ(half.Header.HalfPJudgeFunction[6], QStringLiteral("Overall Impression"));
    EXPECT_EQ(half.FFactors.XCFNumber[2], 0);
    EXPECT_EQ(half.RTData.RTResort, QString());
    EXPECT_EQ(half.Header.SnowboardNumJudges, 0);

    typeInto(form.FactorsTab, form.FactorsTab->fValueEdits[3], QStringLiteral("1010"));
    EXPECT_EQ(half.FFactors.FNumber[3], 1010);
    EXPECT_EQ(half.FFactors.XCFNumber[1], 800);
    EXPECT_EQ(half.FFactors.XCFNumber[2], 1000);
    EXPECT_EQ(half.FFactors.XCFNumber[3], 600);
    EXPECT_DOUBLE_EQ(half.RTData.RTTime, 0);

    typeInto(form.ZentrovaTab, form.ZentrovaTab->raceNameEdit, QStringLiteral("Live Cup"));
    EXPECT_EQ(half.RTData.RTRaceName, QStringLiteral("Live Cup"));
    EXPECT_EQ(half.RTData.RTResort, QStringLiteral("Ridge Mountain"));
    EXPECT_DOUBLE_EQ(half.RTData.RTTime, 5.0 / 24.0);
    EXPECT_EQ(half.RTData.RTDate, TodayDate());
    EXPECT_EQ(half.Header.SnowboardNumJudges, 0);

    typeInto(form.HeaderTab, form.HeaderTab->raceNameEdit, QStringLiteral("Ridge Cup"));
    EXPECT_EQ(half.Header.SnowboardNumJudges, 5);
    EXPECT_TRUE(Race.Sex[2].NonComp == otherLoaded) << "the other half was not shown";
}

TEST_F(LookingAtARace, CapitalsAndLengthLimitsApplyToWhatIsTyped)
{
    ProgramDefaults.CurrentRace = WriteRace();
    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
    HeaderDataType &h = Race.Sex[1].NonComp.Header;

    // A race name typed in small letters gets its capitals, accented letters too.
    QLineEdit *name = form.HeaderTab->raceNameEdit;
    name->setFocus(Qt::TabFocusReason);
    name->selectAll();
    Type(name, QString::fromUtf8("f\xc3\xaate de no\xc3\xabl"));
    form.HeaderTab->courseNameEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(h.RaceName, QString::fromUtf8("F\xc3\x8aTE DE NO\xc3\x8bL"));
    // The course name, entered and left without typing, keeps its small letters.
    form.HeaderTab->raceNameEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(h.RaceLocation, QString::fromUtf8("Piste \xc3\x89toile"));

    // The weather typed anew gets capitals; the stored "Clear" only looked at does not.
    QComboBox *weather = form.RunDataTab->weatherBox;
    form.ShowTab(form.RunDataTab);
    weather->setFocus(Qt::TabFocusReason);
    form.RunDataTab->snowBox->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(h.Weather, QStringLiteral("Clear"));
    weather->setFocus(Qt::TabFocusReason);
    weather->lineEdit()->selectAll();
    QTest::keyClicks(weather->lineEdit(), QStringLiteral("light snow"));
    form.RunDataTab->snowBox->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(h.Weather, QStringLiteral("LIGHT SNOW"));

    // A long stored text can be shortened, but typing never takes a field past its limit.
    QComboBox *timing = form.HeaderTab->timingEquipmentBox;
    form.ShowTab(form.HeaderTab);
    timing->setFocus(Qt::TabFocusReason);
    timing->lineEdit()->setCursorPosition(int(timing->currentText().size()));
    QTest::keyClick(timing->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(timing->lineEdit(), QStringLiteral("99"));
    EXPECT_EQ(timing->currentText(), QStringLiteral("ALGE Timy3 & TdC800")) << "shortened by one, no longer";
    timing->lineEdit()->selectAll();
    QTest::keyClicks(timing->lineEdit(), QStringLiteral("MICROGATE RACETIME2 PLUS"));
    EXPECT_EQ(timing->currentText(), QStringLiteral("MICROGATE RACETIME")) << "the box's 18 characters";
    form.HeaderTab->raceNameEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(h.TimingEquipment, QStringLiteral("MICROGATE RACETIME"));

    // A date beyond the box's range is kept until the user picks another.
    EXPECT_EQ(h.RaceDate, ToDateValue(QDate(2026, 12, 15)));
    form.HeaderTab->raceDatePicker->setDate(QDate(2023, 11, 20));
    form.SettingsTabs()->ReadHeaderFromMainForm();
    EXPECT_EQ(h.RaceDate, ToDateValue(QDate(2023, 11, 20)));
}
