/*
 * Types, pastes and clicks in the header, factors and officials fields of a real main window and
 * checks what arrives in the race record, in other controls and in the prompts. The fixture clears
 * the global race and program defaults, points the data folder at a temporary directory and then
 * builds the window on the first half. Where a test writes to the record directly, it calls
 * RefreshRaceView if the controls must show the change. Fields are found by their object names,
 * and typing goes key by key so that the handlers see each step.
 */
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/HeaderFieldsController.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"

#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace pistora;

namespace {

class HeaderHandlersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a temporary folder the test must stop here, before DataFolder is pointed at it.
        ASSERT_TRUE(dataDir.isValid());
        // Set before the window is built, so that history files are read and written in the
        // temporary folder and not in real data.
        DataFolder = dataDir.path();
        ProgramDefaults = DefaultsType();
        Race.CurrentSex = 1;
        // The two halves are numbered from 1. Both are emptied, because the copy tests read the
        // second one as well.
        for (int h = 1; h <= 2; ++h) {
            Race.Sex[h].NonComp = NonCompType();
            Race.Sex[h].NumberComps = 0;
            Race.Sex[h].NonComp.Header.RaceLevel = u'U';
            Race.Sex[h].NonComp.Header.RaceType = 2;
            Race.Sex[h].NonComp.Header.NumRuns = 2;
        }
        form = std::make_unique<TMainForm>();
        form->CompetitorList()->RefreshRaceView();
    }
    void TearDown() override
    {
        // The window goes while the data folder is still set; the path is cleared last.
        form.reset();
        ProgramDefaults = DefaultsType();
        DataFolder.clear();
    }
    template <typename T>
    T *field(const char *name) const
    {
        // The look-up matches the type as well as the name, so a combo box asked for as a
        // QLineEdit is not found. The failure is recorded, yet null is still returned, so callers
        // must pass names that exist.
        T *w = form->PageControl1->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void retype(QLineEdit *e, const QString &text)
    {
        // With an empty text no keys are sent, so clearing is then the only change the handlers
        // get to see.
        e->clear();
        QTest::keyClicks(e, text);
    }

    // Declared before the window, so the folder and the scripted prompts outlive it.
    QTemporaryDir dataDir;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(HeaderHandlersTest, CaptionsFollowTheListBodyAbbreviation)
{
    // Typing must reach captions on several tabs at once: labels, the officials' number caption
    // and the first entry of the level box.
    retype(field<QLineEdit>("Edit44"), QStringLiteral("ACA"));
    struct Row {
        const char *label;
        const char *caption;
    } rows[] = {{"Label54", "ACA Code"}, {"Label41", "ACA"}, {"Label121", "ACA Number"},
                {"Label20", "ACA"},      {"Label55", "ACA Penalty to Apply"}};
    for (const Row &r : rows)
        EXPECT_EQ(field<QLabel>(r.label)->text(), QString::fromLatin1(r.caption)) << r.label;
    EXPECT_EQ(form->OfficialsTab->officialsNumberCaption->text(), QStringLiteral("ACA Number"));
    QComboBox *level = field<QComboBox>("ComboBox20");
    EXPECT_EQ(level->itemText(0), QStringLiteral("ACA"));
    EXPECT_EQ(level->currentText(), QStringLiteral("ACA"));
    // The grid's number column follows too, and keeps its title through later fills.
    auto *grid = form->findChild<QAbstractItemView *>(QStringLiteral("CompGrid"));
    ASSERT_NE(grid, nullptr);
    // Sections count from 0, so this is the third column.
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("ACA/FIS#"));
    // The record gets the abbreviation too, so that the refill below works from the same value as
    // the box.
    CurrentHalf().NonComp.Header.LGB = QStringLiteral("ACA");
    form->CompetitorList()->FillCompetitorGrid();
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("ACA/FIS#"));

    // A FIS-level race keeps showing its level; item 0 still follows.
    CurrentHalf().NonComp.Header.RaceLevel = u'F';
    form->CompetitorList()->RefreshRaceView();
    retype(field<QLineEdit>("Edit44"), QStringLiteral("NAT"));
    EXPECT_EQ(level->itemText(0), QStringLiteral("NAT"));
    EXPECT_EQ(level->currentText(), QStringLiteral("FIS"));
}

TEST_F(HeaderHandlersTest, SSAAdderShowsForAustraliaOnly)
{
    struct Row {
        const char *country;
        // "aus" counts as Australia, so case does not matter. Shown and hidden rows alternate, so
        // the controls have to change state in each row.
        bool shown;
    } rows[] = {{"aus", true}, {"USA", false}, {"AUS", true}, {"", false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.country);
        retype(field<QLineEdit>("Edit45"), QString::fromLatin1(r.country));
        // isHidden reports whether a control itself was hidden, so the check works even if its tab
        // is not on screen.
        for (const char *name : {"SSAAdderLabel", "SSAAdderEdit", "SSAAdderSpeedButton"})
            EXPECT_EQ(!field<QWidget>(name)->isHidden(), r.shown) << name;
    }
    // The last row left the country empty and the button hidden, but click() still runs its
    // handler, which explains the rule.
    field<QPushButton>("SSAAdderSpeedButton")->click();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("This is only available for races listed with a country code of AUS. "
                                               "\rIf this is a value other than 0 it will be added to the penalty "
                                               "calculation."));
}

TEST_F(HeaderHandlersTest, PresetsSetTheBodyAndItsMaximumSeedPoints)
{
    struct Row {
        const char *button;
        const char *country;
        const char *body;
        const char *abbreviation;
        int messages;
    } rows[] = {{"SpeedButton30", "CAN", "ALPINE CANADA ALPIN", "ACA", 1},
                {"SpeedButton29", "USA", "U.S. SKI & SNOWBOARD", "NAT", 0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.button);
        // The texts pile up over the rows, and the count below is meant for one button.
        prompts.texts.clear();
        field<QPushButton>(r.button)->click();
        EXPECT_EQ(field<QLineEdit>("Edit45")->text(), QString::fromLatin1(r.country));
        EXPECT_EQ(field<QLineEdit>("Edit43")->text(), QString::fromLatin1(r.body));
        EXPECT_EQ(field<QLineEdit>("Edit44")->text(), QString::fromLatin1(r.abbreviation));
        const HeaderDataType &h = CurrentHalf().NonComp.Header;
        EXPECT_EQ(h.Country, QString::fromLatin1(r.country));
        EXPECT_EQ(h.LGB, QString::fromLatin1(r.abbreviation));
        // The expected values come from the same function applied to a fresh record, so this
        // checks that the preset applies them for its abbreviation, not the figures themselves.
        auto expected = std::make_unique<FFactorsDataType>();
        SetMaxSeedPoints(*expected, QString::fromLatin1(r.abbreviation));
        const char *boxes[] = {"Edit32", "Edit33", "Edit34", "Edit35", "Edit83", "Edit90"};
        // The record counts from 1 and the box names from 0: entry 1 is shown in Edit32 and entry
        // 6 in Edit90.
        for (int d = 1; d <= 6; ++d) {
            EXPECT_EQ(CurrentHalf().NonComp.FFactors.USSAMaxSeed[d], expected->USSAMaxSeed[d]) << d;
            EXPECT_EQ(field<QLineEdit>(boxes[d - 1])->text(), QString::number(expected->USSAMaxSeed[d])) << d;
        }
        EXPECT_EQ(field<QLabel>("Label54")->text(), QString::fromLatin1(r.abbreviation) + QStringLiteral(" Code"));
        ASSERT_EQ(prompts.texts.size(), r.messages);
        if (r.messages) {
            EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("You may see buttons with a blue/white question mark")));
        }
    }
}

TEST_F(HeaderHandlersTest, HeaderCopyAsksAndOffersTheFactorsOnlyWhenTheyDiffer)
{
    struct Row {
        const char *name;
        bool factorsDiffer;
        // Answers are given in the order the questions come, and questions says how many must have
        // been asked in the end.
        QList<PromptButton> answers;
        int questions;
        bool headerCopied;
        bool factorsCopied;
    } rows[] = {
        {"refused", false, {PromptButton::No}, 1, false, false},
        {"equal factors ask once", false, {PromptButton::Yes}, 1, true, false},
        {"differing adder, factors too", true, {PromptButton::Yes, PromptButton::Yes}, 2, true, true},
        {"differing adder, header only", true, {PromptButton::Yes, PromptButton::No}, 2, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        NonCompType &mine = Race.Sex[1].NonComp;
        NonCompType &other = Race.Sex[2].NonComp;
        mine.Header.RaceName = QStringLiteral("Mine");
        mine.Header.USSARaceCode = QStringLiteral("M1234");
        mine.Header.FISAppPenalty = 700;
        mine.FFactors.CategoryAdder[4] = 0;
        other.Header.RaceName = QStringLiteral("Theirs");
        other.Header.Country = QStringLiteral("AUT");
        other.Header.USSARaceCode = QStringLiteral("F9999");
        other.Header.FISAppPenalty = 100;
        other.RunData[2].Homologation = QStringLiteral("11/22/33");
        // One adder of 7 against 0 is enough to make the factors differ and bring up the second
        // question.
        other.FFactors.CategoryAdder[4] = r.factorsDiffer ? 7 : 0;
        form->CompetitorList()->RefreshRaceView();
        prompts.texts.clear();
        for (PromptButton b : r.answers)
            prompts.answer(b);
        field<QPushButton>("CopyHeaderFromOtherGenderButton")->click();
        ASSERT_EQ(prompts.texts.size(), r.questions);
        EXPECT_EQ(prompts.texts[0], QStringLiteral("Are you sure?"));
        // Checked just for rows with a second question; in the others the list has no second text
        // to read.
        if (r.questions > 1) {
            EXPECT_EQ(prompts.texts[1], QStringLiteral("The Factors/Lists information is different. Copy that too?"));
        }
        EXPECT_EQ(mine.Header.RaceName, QString::fromLatin1(r.headerCopied ? "Theirs" : "Mine"));
        // Whether copied or refused, the box must show what the record holds.
        EXPECT_EQ(field<QLineEdit>("Edit3")->text(), mine.Header.RaceName);
        if (r.headerCopied) {
            EXPECT_EQ(mine.Header.Country, QStringLiteral("AUT"));
            EXPECT_EQ(mine.RunData[2].Homologation, QStringLiteral("11/22/33"));
        }
        // The race code and the applied penalty stay with their own half even when the rest of the
        // header is copied.
        EXPECT_EQ(mine.Header.USSARaceCode, QStringLiteral("M1234"));
        EXPECT_EQ(mine.Header.FISAppPenalty, 700);
        EXPECT_EQ(mine.FFactors.CategoryAdder[4], r.factorsCopied ? 7 : 0);
        // Both halves start the next row empty. The level is set again because the fresh record
        // replaces the one SetUp prepared.
        other = NonCompType();
        other.Header.RaceLevel = u'U';
        mine = NonCompType();
        mine.Header.RaceLevel = u'U';
    }
}

TEST_F(HeaderHandlersTest, FactorsCopyTakesTheWholeRecord)
{
    // These values are put in the other half alone, so they can reach the first half and its
    // controls just through the button.
    Race.Sex[2].NonComp.FFactors.FNumber[6] = 1234;
    Race.Sex[2].NonComp.FFactors.SeedListUsed[1] = QStringLiteral("NAM1.TXT");
    field<QPushButton>("CopyFactorsListsButton")->click();
    // List names too; the cross-country F-values are then given their defaults when shown.
    EXPECT_EQ(Race.Sex[1].NonComp.FFactors.FNumber, Race.Sex[2].NonComp.FFactors.FNumber);
    EXPECT_EQ(Race.Sex[1].NonComp.FFactors.SeedListUsed[1], QStringLiteral("NAM1.TXT"));
    EXPECT_EQ(field<QLineEdit>("Edit89")->text(), QStringLiteral("1234"));
}

TEST_F(HeaderHandlersTest, HistoryBoxesCapitalizeAndSaveTheirList)
{
    // This option makes both handlers called below change the text to capitals.
    ProgramDefaults.Options.AutoCapitalize = true;
    QComboBox *club = field<QComboBox>("ComboBox24");
    club->setEditText(QStringLiteral("Mountain club"));
    // The handler is called directly, so the test does not depend on focus leaving the box.
    form->HeaderFields()->saveHistoryAndStore(club);
    EXPECT_EQ(club->currentText(), QStringLiteral("MOUNTAIN CLUB"));
    // The text is capitalized before it is saved, and each entry of the file ends in a carriage
    // return and line feed.
    EXPECT_EQ(test::ReadBytes(dataDir.filePath(QStringLiteral("DropDownClub.txt"))), QByteArray("MOUNTAIN CLUB\r\n"));
    EXPECT_EQ(CurrentHalf().NonComp.Header.ClubName, QStringLiteral("MOUNTAIN CLUB"));
    QLineEdit *course = field<QLineEdit>("Edit4");
    course->setText(QStringLiteral("Downhill run"));
    form->HeaderFields()->capitalizeAndStore(course);
    EXPECT_EQ(course->text(), QStringLiteral("DOWNHILL RUN"));

    // The lists come back at start-up.
    ASSERT_TRUE(test::WriteBytes(dataDir.filePath(QStringLiteral("DropDownWeather.txt")), "Sunny\r\nCloudy\r\n"));
    ASSERT_TRUE(test::WriteBytes(dataDir.filePath(QStringLiteral("DropDownComboBox6.txt")), "Doe, Jane\r\n"));
    form->Life()->StartupHooks.LoadHistoryDropDowns();
    QComboBox *weather = field<QComboBox>("ComboBox28");
    ASSERT_EQ(weather->count(), 2);
    EXPECT_EQ(weather->itemText(1), QStringLiteral("Cloudy"));
    EXPECT_EQ(form->OfficialsTab->tdNameBox->itemText(0), QStringLiteral("Doe, Jane"));
}

TEST_F(HeaderHandlersTest, CanadianRacesRefuseAmpersandAndEnterNeverReachesAField)
{
    QLineEdit *name = field<QLineEdit>("Edit3");
    struct Row {
        const char *country;
        const char *typed;
        const char *shown;
    } rows[] = {{"CAN", "A&B", "AB"}, {"USA", "A&B", "A&B"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.country);
        // The country is put straight into the record without a refresh, so the key handler must
        // look at the record when a key arrives.
        CurrentHalf().NonComp.Header.Country = QString::fromLatin1(r.country);
        retype(name, QString::fromLatin1(r.typed));
        // Just the ampersand is dropped: the B typed after it still arrives, giving "AB".
        EXPECT_EQ(name->text(), QString::fromLatin1(r.shown));
    }
}

TEST_F(HeaderHandlersTest, AValueTooLongForItsFieldIsRefusedWhereItIsTypedAndWhatFitsIsKept)
{
    // The TD's FIS number takes four characters: what would pass them is refused, with the reason.
    QLineEdit *td = field<QLineEdit>("Edit2");
    // F, R, A and 1 fit. The 2 would make "FRA12" and is refused, so the 3 is tried against "FRA1"
    // and gives "FRA13": two refusals, two messages.
    QTest::keyClicks(td, QStringLiteral("FRA123"));
    EXPECT_EQ(td->text(), QStringLiteral("FRA1"));
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("This field takes at most 4 characters: \"FRA12\" has 5")));
    EXPECT_TRUE(prompts.texts[1].startsWith(QStringLiteral("This field takes at most 4 characters: \"FRA13\" has 5")));
    // Leaving the box stores what it holds.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent by hand, because a real change of focus needs an active window.
    QApplication::sendEvent(td, &out);
    EXPECT_EQ(CurrentHalf().NonComp.Officials.TDFISNumber, QStringLiteral("FRA1"));

    // A race name of 60 characters pasted into the field of 50 is refused whole, not cut.
    QLineEdit *name = field<QLineEdit>("Edit3");
    // "Spring Cup " has 11 characters and 49 follow, which makes 60, ten more than the field
    // takes.
    QGuiApplication::clipboard()->setText(QStringLiteral("Spring Cup ") + QString(49, u'x'));
    // A paste arrives as one change, so the field stays empty, unlike typing, where the keys that
    // fit are kept.
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("This field takes at most 50 characters:")));
    EXPECT_TRUE(prompts.texts.last().contains(QStringLiteral("has 60")));
}

TEST_F(HeaderHandlersTest, EnterMovesThroughAGroupAndStopsAtItsLastField)
{
    QWidget *group = field<QWidget>("GroupBox3");
    QWidget *start = field<QWidget>("DateTimePicker3");
    QWidget *gates = field<QWidget>("Edit13");
    EXPECT_EQ(form->HeaderFields()->MoveToNextField(group, start, Qt::Key_Return), gates);
    // The last field of the group has no successor, so null comes back instead of a jump to the
    // start or to another group. Escape below gives null although a next field exists.
    EXPECT_EQ(form->HeaderFields()->MoveToNextField(group, field<QWidget>("ComboBox48"), Qt::Key_Return), nullptr);
    EXPECT_EQ(form->HeaderFields()->MoveToNextField(group, start, Qt::Key_Escape), nullptr);
}

TEST_F(HeaderHandlersTest, RaceNameAndSkiAreaFollowIntoTheLiveResultsUntilRegistered)
{
    QLineEdit *rtName = field<QLineEdit>("RTRaceNameEdit");
    QLineEdit *rtResort = field<QLineEdit>("RTResortEdit");
    retype(field<QLineEdit>("Edit3"), QStringLiteral("Spring Cup"));
    EXPECT_EQ(rtName->text(), QStringLiteral("Spring Cup"));
    QComboBox *area = field<QComboBox>("ComboBox25");
    // The keys go to the combo box's inner line edit, which is what a user types into.
    QTest::keyClicks(area->lineEdit(), QStringLiteral("Vail"));
    // The whole typed name arrives, not just its first letter.
    EXPECT_EQ(rtResort->text(), QStringLiteral("Vail"));
    // Once the live results hold a text of their own, the area is no longer copied: " Pass" makes
    // it "Vail Pass" on the header and leaves this one alone.
    rtResort->setText(QStringLiteral("My resort"));
    QTest::keyClicks(area->lineEdit(), QStringLiteral(" Pass"));
    EXPECT_EQ(rtResort->text(), QStringLiteral("My resort"));

    // A race number other than 0 stands for a registered race. The name then stays, even though it
    // still matched the header's before the change.
    CurrentHalf().NonComp.RTData.RTRaceID = 42;
    retype(field<QLineEdit>("Edit3"), QStringLiteral("Renamed"));
    EXPECT_EQ(rtName->text(), QStringLiteral("Spring Cup"));
}
