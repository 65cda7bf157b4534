/*
 * Exercises the run-data handlers of the main window: field clean-up, copying from the other half
 * of the race, timer input mapping, swapping halves and names, and the information buttons. Tests
 * usually set the global race or a field, refresh the window if needed, then click a button or
 * call the handler directly. They compare the fields with the stored header, since the two must
 * agree afterwards. Prompts are answered from a script, and their recorded texts show what was
 * asked. The globals are reset around each test, so no test depends on another.
 */
#include "frame/window/CompetitorListController.h"
#include "frame/window/MainForm.h"
#include "frame/window/HeaderFieldsController.h"
#include "frame/window/RunDataController.h"
#include "frame/window/TimingLaunchersController.h"
#include "frame/tabs/OfficialsTab.h"

#include "core/model/ChangeStamps.h"
#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/InputMappingForm.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

// The form is declared after the prompts and the temporary folder, so it would be destroyed before
// them even without TearDown.
class RunDataHandlersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // a usable folder.
        ASSERT_TRUE(dataDir.isValid());
        DataFolder = dataDir.path();
        test::ResetProgramGlobals();
        // Both halves get the same level, type and run count, so the copy and swap tests start
        // from matching headers.
        for (int h = 1; h <= 2; ++h) {
            Race.Sex[h].NonComp.Header.RaceLevel = u'U';
            Race.Sex[h].NonComp.Header.RaceType = 2;
            Race.Sex[h].NonComp.Header.NumRuns = 2;
        }
        // Built only after the globals are reset and filled, then refreshed so that its fields
        // show these header values.
        form = std::make_unique<TMainForm>();
        form->CompetitorList()->RefreshRaceView();
    }
    void TearDown() override
    {
        // The form goes first, while the race data it displays is still in place. The folder path
        // is cleared last because the temporary directory disappears with the fixture.
        form.reset();
        test::ResetProgramGlobals();
        DataFolder.clear();
    }
    template <typename T>
    T *field(const char *name) const
    {
        // Searches only below the page control. A function that returns a value cannot use ASSERT,
        // so a wrong name is recorded as a failure and null is returned.
        T *w = form->PageControl1->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A snowboard halfpipe with the judging set-up given, shown in the window.
    void showHalfpipe(int rounds, int currentRound, int best, int bestOf)
    {
        // Writes straight to the current half's header; the boxes show the values only after the
        // refresh at the end.
        HeaderDataType &h = CurrentHalf().NonComp.Header;
        h.Snowboard = true;
        h.RaceType = 4;
        h.SnowboardRounds = rounds;
        h.SnowboardCurrentRound = currentRound;
        h.SnowboardNumBest = best;
        h.SnowboardBestOf = bestOf;
        h.SnowboardNumJudges = 5;
        form->CompetitorList()->RefreshRaceView();
    }
    static void pick(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        // A fatal assertion leaves only this helper; the calling test carries on with the box
        // unchanged.
        ASSERT_GE(index, 0) << text.toStdString();
        // Setting the index from code does not emit activated, so tests that pick an entry call
        // the handler themselves afterwards.
        box->setCurrentIndex(index);
    }

    QTemporaryDir dataDir;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(RunDataHandlersTest, FahrenheitIsConvertedWhileTypedAndStoredOnLeaving)
{
    // "F" alone is no temperature; what the read-back makes of it is not this handler's business.
    constexpr qint32 NotChecked = -999;
    // Worked values: (32 - 32) * 5 / 9 = 0, (-4 - 32) * 5 / 9 = -20 and (212 - 32) * 5 / 9 = 100.
    // A small f works like a capital one, and 15 without a letter is kept as it is.
    struct Row {
        const char *typed;
        const char *shown;
        qint32 stored;
    } rows[] = {{"32F", "0", 0}, {"-4F", "-20", -20}, {"212f", "100", 100}, {"15", "15", 15}, {"F", "F", NotChecked}};
    for (const char *name : {"Edit47", "Edit46"})
        for (const Row &r : rows) {
            SCOPED_TRACE(std::string(name) + " " + r.typed);
            QLineEdit *e = field<QLineEdit>(name);
            e->clear();
            // Typed key by key, as the conversion hangs on the letter: "32" stays as typed until
            // the F arrives and turns it into "0".
            QTest::keyClicks(e, QString::fromLatin1(r.typed));
            EXPECT_EQ(e->text(), QString::fromLatin1(r.shown));
            // Typing changes only the field; this call carries the text into the header checked
            // below.
            form->HeaderFields()->storeSettingsTabs();
            const HeaderDataType &h = CurrentHalf().NonComp.Header;
            if (r.stored != NotChecked) {
                // Edit47 belongs to the start temperature and Edit46 to the finish, so a mix-up
                // between the two would show here.
                EXPECT_EQ(QString::fromLatin1(name) == u"Edit47" ? h.StartTemp : h.FinishTemp, r.stored);
            }
        }
    // 0 degrees shows blank once the header is written back.
    field<QLineEdit>("Edit47")->setText(QStringLiteral("0"));
    form->HeaderFields()->storeSettingsTabs();
    form->CompetitorList()->RefreshRaceView();
    EXPECT_EQ(field<QLineEdit>("Edit47")->text(), QString());
}

TEST_F(RunDataHandlersTest, QualifyCountIsRewrittenAsANumber)
{
    QLineEdit *e = field<QLineEdit>("Edit53");
    // Text that is no number and an empty field both become 0, and surrounding blanks are dropped,
    // so " 12 " gives 12.
    struct Row {
        const char *typed;
        const char *shown;
        qint32 stored;
    } rows[] = {{"abc", "0", 0}, {" 12 ", "12", 12}, {"", "0", 0}};
    for (const Row &r : rows) {
        e->setText(QString::fromLatin1(r.typed));
        // setText does not emit editingFinished, so the handler is called by hand, as if the field
        // had been left.
        form->RunData()->tidyQualifyCount();
        EXPECT_EQ(e->text(), QString::fromLatin1(r.shown)) << r.typed;
        EXPECT_EQ(CurrentHalf().NonComp.Header.NumQual2ndRun, r.stored) << r.typed;
    }
}

TEST_F(RunDataHandlersTest, BestCountFollowsTheRunsOfAJudgedEvent)
{
    showHalfpipe(2, 1, 1, 3);
    QComboBox *best = field<QComboBox>("ScoreBestCombo");
    QComboBox *of = field<QComboBox>("ScoreBestOfCombo");
    // Best 3 is still allowed here because the judging set-up counts out of 3.
    pick(best, QStringLiteral("3"));
    form->RunData()->checkBestCount();
    EXPECT_EQ(CurrentHalf().NonComp.Header.SnowboardNumBest, 3);
    // Lowering the total to 2 makes "best 3 of 2" impossible, so the handler must pull the best
    // count down to 2 in both the box and the header.
    pick(of, QStringLiteral("2"));
    form->RunData()->checkBestCount();
    EXPECT_EQ(best->currentText(), QStringLiteral("2"));
    EXPECT_EQ(CurrentHalf().NonComp.Header.SnowboardNumBest, 2);
    EXPECT_EQ(CurrentHalf().NonComp.Header.SnowboardBestOf, 2);
}

TEST_F(RunDataHandlersTest, FewerRoundsBringTheCurrentRoundDown)
{
    showHalfpipe(3, 3, 1, 2);
    QComboBox *rounds = field<QComboBox>("NumberRoundsCombo");
    QComboBox *current = field<QComboBox>("CurrentRoundCombo");
    EXPECT_EQ(current->currentText(), QStringLiteral("3 - Quarter-Finals"));
    // Index 1 stands for two rounds. The current round was 3, which no longer exists, so it must
    // drop to 2 and its label must change from quarter-finals to semi-finals.
    rounds->setCurrentIndex(1);
    form->RunData()->checkCurrentRound();
    EXPECT_EQ(current->currentText(), QStringLiteral("2 - Semi-Finals"));
    EXPECT_EQ(CurrentHalf().NonComp.Header.SnowboardRounds, 2);
    EXPECT_EQ(CurrentHalf().NonComp.Header.SnowboardCurrentRound, 2);
}

TEST_F(RunDataHandlersTest, RunDataCopyAsksBeforeAnEmptyHalfClearsThisOne)
{
    // Each row gives the scripted answers, how many questions are expected and whether the copy
    // should take place.
    struct Row {
        const char *name;
        bool otherEmpty;
        QList<PromptButton> answers;
        int questions;
        bool copied;
    } rows[] = {
        {"empty other half, refused", true, {PromptButton::No}, 1, false},
        {"empty other half, accepted", true, {PromptButton::Yes}, 1, true},
        {"other half with data", false, {}, 0, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Everything is set again for each row, because a copy in an earlier row overwrites this
        // half's values.
        NonCompType &mine = Race.Sex[1].NonComp;
        NonCompType &other = Race.Sex[2].NonComp;
        mine.Header.Weather = QStringLiteral("Sunny");
        mine.RunData[1].Forunner[1].Name = QStringLiteral("Fore, Runner");
        // Not part of the copy: it must still read "keep" in every row, even after an accepted
        // one.
        mine.RunData[1].Homologation = QStringLiteral("keep");
        // With the forerunner name cleared as well, a blank weather makes the other half count as
        // empty. "Snowing" alone is enough to count as data, and then no question is asked.
        other.Header.Weather = r.otherEmpty ? QString() : QStringLiteral("Snowing");
        other.RunData[1].Forunner[1].Name.clear();
        form->CompetitorList()->RefreshRaceView();
        // Cleared so that the count below covers this row's questions only.
        prompts.texts.clear();
        for (PromptButton b : r.answers)
            prompts.answer(b);
        field<QPushButton>("CopyRunDataButton")->click();
        EXPECT_EQ(prompts.texts.size(), r.questions);
        EXPECT_EQ(mine.Header.Weather, r.copied ? other.Header.Weather : QStringLiteral("Sunny"));
        // The other half's forerunner is blank in every row, so a copy shows up here as the name
        // disappearing.
        EXPECT_EQ(mine.RunData[1].Forunner[1].Name, r.copied ? QString() : QStringLiteral("Fore, Runner"));
        EXPECT_EQ(mine.RunData[1].Homologation, QStringLiteral("keep"));
    }
}

TEST_F(RunDataHandlersTest, JudgeButtonsCopyOneJudgeOrOneFunction)
{
    HeaderDataType &other = Race.Sex[2].NonComp.Header;
    other.HalfPJudge[2] = {QStringLiteral("Judge, Bea"), QString(), QStringLiteral("B2")};
    other.HalfPJudgeFunction[2] = QStringLiteral("Style");
    TOfficialsTab *tab = form->OfficialsTab;
    tab->judgeCopyButtons[2]->click();
    EXPECT_EQ(tab->judgeNameBoxes[2]->currentText(), QStringLiteral("Judge, Bea"));
    EXPECT_EQ(tab->judgeNumberEdits[2]->text(), QStringLiteral("B2"));
    // Copying the judge must leave the function alone; it has a button of its own, clicked next.
    EXPECT_NE(tab->judgeFunctionEdits[2]->text(), QStringLiteral("Style"));
    tab->judgeFunctionCopyButtons[2]->click();
    EXPECT_EQ(tab->judgeFunctionEdits[2]->text(), QStringLiteral("Style"));
    // No store call comes before this, so the clicks themselves must have written to the header as
    // well as to the fields.
    EXPECT_EQ(CurrentHalf().NonComp.Header.HalfPJudge[2].USSANum, QStringLiteral("B2"));
    EXPECT_EQ(CurrentHalf().NonComp.Header.HalfPJudgeFunction[2], QStringLiteral("Style"));
}

TEST_F(RunDataHandlersTest, IntervalsCopyTakesCountsLengthsUnitsAndDescriptions)
{
    HeaderDataType &other = Race.Sex[2].NonComp.Header;
    other.NumIntervals = 3;
    other.ST.STNumSTs = 2;
    // Lengths are held in hundredths, so 12000 appears in the edit field as 120.00.
    other.ST.STLength[1] = 12000;
    other.ST.STDistanceUnits = 1;
    other.ST.STSpeedUnits = 1;
    other.ST.STDescription[2] = QStringLiteral("Top trap");
    // Set only to prove that it stays behind: the button does not copy minimum times, so this half
    // must still have 0 at the end.
    other.ST.STMinTime[1] = 999;
    field<QPushButton>("CopyIntervalSpeedDataButton")->click();
    EXPECT_EQ(field<QComboBox>("NumIntervalsCombo")->currentIndex(), 3);
    EXPECT_EQ(field<QLineEdit>("STLength1Edit")->text(), QStringLiteral("120.00"));
    const HeaderDataType &mine = CurrentHalf().NonComp.Header;
    EXPECT_EQ(mine.NumIntervals, 3);
    EXPECT_EQ(mine.ST.STNumSTs, 2);
    EXPECT_EQ(mine.ST.STLength[1], 12000);
    EXPECT_EQ(mine.ST.STDistanceUnits, 1);
    EXPECT_EQ(mine.ST.STSpeedUnits, 1);
    EXPECT_EQ(mine.ST.STDescription[2], QStringLiteral("Top trap"));
    EXPECT_EQ(mine.ST.STMinTime[1], 0);
}

TEST_F(RunDataHandlersTest, InputMappingButtonFollowsTheTimingSetUp)
{
    // The second false matters: it shows that the handler also disables the button again, and does
    // not merely enable it once.
    for (const bool available : {false, true, false}) {
        WindowState().InputMappingAvailable = available;
        form->RunData()->showInputMappingState();
        EXPECT_EQ(field<QPushButton>("MappingButton")->isEnabled(), available);
        EXPECT_EQ(field<QLabel>("Label146")->isHidden(), available);
    }
}

TEST_F(RunDataHandlersTest, InputMappingButtonOpensTimer1sMappingAndOKStoresTheDefaults)
{
    // A reference into the station's live set-up, so the check at the end sees what OK stored.
    TimingDataType &timing = form->TimingLaunchers()->Station->Setup.TimingData;
    timing.TimerSerialPort = 3;
    timing.TimerIndex = 3; // TAG Heuer 503
    timing.TimerMapping = ExternalTimer(3).Mapping;
    WindowState().InputMappingAvailable = true;
    form->RunData()->showInputMappingState();
    QString caption;
    int rows = 0;
    // The click below blocks in the modal window, so the window has to be worked from a timer that
    // fires inside its event loop.
    QTimer::singleShot(50, [&] {
        auto *mapping = qobject_cast<TInputMappingForm *>(QApplication::activeModalWidget());
        ASSERT_NE(mapping, nullptr);
        // Caption and row count are copied out here, because the window is closed by the time the
        // click returns.
        caption = mapping->windowTitle();
        rows = mapping->MaxInputs;
        mapping->MyComboBox[1][4]->setCurrentIndex(5);
        // Emitted by hand, since changing the index from code does not send the signal that a
        // user's choice would.
        Q_EMIT mapping->MyComboBox[1][4]->activated(5);
        mapping->OKButton->click();
    });
    field<QPushButton>("MappingButton")->click();
    EXPECT_EQ(caption, "Input Mapping for TAG Heuer 503");
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(timing.TimerMapping[1][4], 5);
    // OK has to update both places: the running station and the program defaults.
    EXPECT_EQ(ProgramDefaults.TimingData.TimerMapping[1][4], 5);
}

TEST_F(RunDataHandlersTest, HalvesSwapOnlyWhenNothingRunsAndTwiceRestores)
{
    // The halves differ in count, slot and name, so a swap that moved only part of the data would
    // be noticed.
    Race.Sex[1].NumberComps = 1;
    Race.Sex[1].Comp[1].Name = QStringLiteral("Man, One");
    Race.Sex[2].NumberComps = 2;
    Race.Sex[2].Comp[2].Name = QStringLiteral("Woman, Two");
    Race.Sex[2].NonComp.Header.RaceName = QStringLiteral("Women's race");
    QAction *swap = form->Commands().Action(QStringLiteral("SwapCompetitorstotheotherSex1"));
    ASSERT_NE(swap, nullptr);
    ASSERT_TRUE(swap->isEnabled());

    // Each case sets one blocking condition and lifts it again, so every refusal is tested by
    // itself and the later swaps are not blocked.
    struct Refusal {
        const char *name;
        std::function<void()> set;
        std::function<void()> reset;
    } refusals[] = {
        {"timing screen", [] { WindowState().SingleCourseShowing = true; },
         [] { WindowState().SingleCourseShowing = false; }},
        {"queued live results", [] { RTQueueIn = RTQueueOut + 1; }, [] { ClearRTQueue(); }},
        {"masters race", [] { Race.Sex[1].NonComp.Header.Masters = true; },
         [] { Race.Sex[1].NonComp.Header.Masters = false; }},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        prompts.texts.clear();
        r.set();
        swap->trigger();
        // Exactly one prompt means the refusal came alone, without the confirmation question; no
        // answer is scripted for one.
        ASSERT_EQ(prompts.texts.size(), 1);
        EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Sorry")));
        EXPECT_EQ(Race.Sex[1].Comp[1].Name, QStringLiteral("Man, One"));
        r.reset();
    }

    prompts.texts.clear();
    // Refusing the confirmation must leave the halves as they were, so the count stays 1.
    prompts.answer(PromptButton::No);
    swap->trigger();
    EXPECT_TRUE(prompts.texts.at(0).startsWith(QStringLiteral("ARE YOU SURE?\r\rThis will swap all the Women's")));
    EXPECT_EQ(Race.Sex[1].NumberComps, 1);

    prompts.answer(PromptButton::Yes);
    swap->trigger();
    EXPECT_EQ(Race.Sex[1].NumberComps, 2);
    EXPECT_EQ(Race.Sex[1].Comp[2].Name, QStringLiteral("Woman, Two"));
    EXPECT_EQ(Race.Sex[1].NonComp.Header.RaceName, QStringLiteral("Women's race"));
    // The window must follow the data: the field shows the swapped race name without any refresh
    // from the test.
    EXPECT_EQ(field<QLineEdit>("Edit3")->text(), QStringLiteral("Women's race"));
    prompts.answer(PromptButton::Yes);
    // A second swap undoes the first, which also shows that nothing was lost on the way.
    swap->trigger();
    EXPECT_EQ(Race.Sex[1].Comp[1].Name, QStringLiteral("Man, One"));
    EXPECT_EQ(Race.Sex[2].NonComp.Header.RaceName, QStringLiteral("Women's race"));
}

TEST_F(RunDataHandlersTest, FirstAndLastNamesSwapForTheWholeListAfterOk)
{
    SexType &half = CurrentHalf();
    half.NumberComps = 1;
    half.Comp[1].Name = QStringLiteral("Smith, John");
    form->CompetitorList()->FillCompetitorGrid();
    form->RunData()->swapFirstLastNames();
    EXPECT_TRUE(prompts.texts.isEmpty()); // one competitor: nothing asked or done
    EXPECT_EQ(half.Comp[1].Name, QStringLiteral("Smith, John"));

    half.NumberComps = 3;
    half.Comp[2].Name = QStringLiteral("Doe, Jane");
    // A name without a comma has no two parts to exchange, so it must come through unchanged.
    half.Comp[3].Name = QStringLiteral("Solo");
    form->CompetitorList()->FillCompetitorGrid();
    prompts.answer(PromptButton::Cancel);
    form->RunData()->swapFirstLastNames();
    // One text in total: the earlier call with a single competitor added none, and this one asked
    // once.
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Note: This is an option that would not typically be used!")));
    EXPECT_EQ(half.Comp[1].Name, QStringLiteral("Smith, John"));
    prompts.answer(PromptButton::Ok);
    form->RunData()->swapFirstLastNames();
    // The parts change places around the comma, so "Smith, John" becomes "John, Smith".
    EXPECT_EQ(half.Comp[1].Name, QStringLiteral("John, Smith"));
    EXPECT_EQ(half.Comp[2].Name, QStringLiteral("Jane, Doe"));
    EXPECT_EQ(half.Comp[3].Name, QStringLiteral("Solo"));
}

TEST_F(RunDataHandlersTest, InformationButtonsShowTheirTexts)
{
    field<QPushButton>("SpeedButton33")->click();
    field<QPushButton>("SpeedButton1")->click();
    // One text per click, recorded in click order, so index 0 belongs to SpeedButton33 and index 1
    // to SpeedButton1.
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral(" When set to be a USCSA event:\r\r - There will be")));
    EXPECT_TRUE(prompts.texts[0].endsWith(QStringLiteral("to download\r   USCSA Competitors List")));
    EXPECT_TRUE(prompts.texts[1].startsWith(QStringLiteral("Uncheck this box if you don't want data sent to Zentrova.")));
}
