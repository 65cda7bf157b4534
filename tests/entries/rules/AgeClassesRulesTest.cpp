/*
 * Exercises the rules behind the editing of age classes, without a window. FormShow loads the
 * regular and the Masters list from a DefaultsType, ChooseList, Up, Down and the presets change
 * the list on show, and Accept writes both lists back. A class stores just its upper age; its
 * lower age follows from the class before it, so the ages must keep rising. Age 99 marks the open
 * class at the end, and an age of 0 ends the list. The last test carries an accepted list on to
 * ClassFromBirthYear.
 */
#include "entries/rules/AgeClassesRules.h"

#include "core/base/Clock.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/results/RaceCodes.h"
#include "entries/QStringPrinter.h"
#include "support/CleanProgram.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

using List = EditClassesRules::List;

// Fills the table from item 1, as the items count from 1 while the QList counts from 0. Items
// after the given ages keep age 0, which ends the list. The prefix makes the regular and Masters
// lists differ in their descriptions.
ClassDataType Table(const QList<int> &ages, const QString &prefix, qint32 minAge = 0)
{
    ClassDataType t;
    for (int i = 1; i <= ages.size(); ++i) {
        t.ClassItem[i].ClassAge = ages[i - 1];
        t.ClassItem[i].ClassDescription = prefix + QString::number(i);
    }
    t.MastersMinAge = minAge;
    return t;
}

QList<int> Ages(const ClassDataType &t)
{
    QList<int> ages;
    // The index is tested before the item is read, so a full table without a closing 0 does not
    // run past its end.
    for (int i = 1; i <= MaxClassItems && t.ClassItem[i].ClassAge != 0; ++i)
        ages << t.ClassItem[i].ClassAge;
    return ages;
}

class AgeClassesRulesTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        // The base class has to set up first, as this override replaces its SetUp.
        CleanProgramTest::SetUp();
        defaults.ClassData = Table({7, 9, 11, 98, 99}, QStringLiteral("R"));
        defaults.MastersClassData = Table({29, 34, 99}, QStringLiteral("M"), 21);
    }
    DefaultsType defaults;
    EditClassesRules rules;
};

// A lower limit is the age before it plus one, so 29 and 34 give 30 to 34. The first row starts at
// the Masters minimum age, or at 0 in the regular list. The Masters argument of FormShow decides
// the list the first time; after ChooseList the same object keeps the user's choice, even when
// shown again with true.
TEST_F(AgeClassesRulesTest, ShowsTheListOfTheRaceFirstAndKeepsTheLastChoice)
{
    rules.FormShow(defaults, true);
    EXPECT_EQ(rules.Shown, List::Masters);
    EXPECT_EQ(rules.ClassData, defaults.MastersClassData);
    EXPECT_EQ(rules.RowCaption(1), QStringLiteral("ages 21 to 29"));
    EXPECT_EQ(rules.RowCaption(2), QStringLiteral("ages 30 to 34"));
    rules.ChooseList(List::Regular);
    rules.FormShow(defaults, true);
    EXPECT_EQ(rules.Shown, List::Regular);
    EXPECT_EQ(rules.RowCaption(1), QStringLiteral("ages 0 to 7"));
    EXPECT_EQ(rules.RowCaption(5), QStringLiteral("ages 99 to 99"));
    EXPECT_FALSE(rules.RowShown(6));
    EXPECT_TRUE(rules.RowCaption(6).isEmpty());
}

// A stored 0 counts as 18 before the step is applied, so up gives 19 and down gives 17. The
// minimum age stays within 1 to 99, and a step beyond either end changes nothing.
TEST_F(AgeClassesRulesTest, MastersMinimumAgeZeroShowsAsEighteen)
{
    defaults.MastersClassData.MastersMinAge = 0;
    rules.FormShow(defaults, true);
    EXPECT_EQ(rules.MinimumAge(), 18);
    EXPECT_EQ(rules.RowCaption(1), QStringLiteral("ages 18 to 29"));
    rules.MastersUp();
    EXPECT_EQ(rules.ClassData.MastersMinAge, 19);
    rules.ClassData.MastersMinAge = 0;
    rules.MastersDown();
    EXPECT_EQ(rules.ClassData.MastersMinAge, 17);
    rules.ClassData.MastersMinAge = 99;
    rules.MastersUp();
    EXPECT_EQ(rules.ClassData.MastersMinAge, 99);
    rules.ClassData.MastersMinAge = 1;
    rules.MastersDown();
    EXPECT_EQ(rules.ClassData.MastersMinAge, 1);
}

TEST_F(AgeClassesRulesTest, LoweringASingleOpenClassAddsAnother)
{
    defaults.ClassData = ClassDataType(); // an empty first class is the open class
    rules.FormShow(defaults, false);
    EXPECT_EQ(Ages(rules.ClassData), QList<int>{99});
    EXPECT_EQ(rules.RowCaption(1), QStringLiteral("ages 0 to 99"));
    EXPECT_FALSE(rules.RowShown(2));
    // Lowering 99 to 98 would leave age 99 without a class, so a new open class of 99 is added
    // after it.
    rules.Down(1);
    EXPECT_EQ(Ages(rules.ClassData), (QList<int>{98, 99}));
    EXPECT_EQ(rules.RowCaption(1), QStringLiteral("ages 0 to 98"));
    EXPECT_EQ(rules.RowCaption(2), QStringLiteral("ages 99 to 99"));
}

TEST_F(AgeClassesRulesTest, UpAndDownStayBetweenTheNeighbours)
{
    struct Row {
        const char *name;
        QList<int> start;
        int row;
        bool up;
        QList<int> after;
    };
    // An age must stay above the one before and below the one after, so 8 cannot go down to 7 nor
    // 10 up to 11. Raising 98 to 99 would make two open classes, and the last is dropped. Lowering
    // 99 in 97, 98, 99 is refused because 98 is already taken.
    const Row rows[] = {
        {"down", {7, 9, 11, 98, 99}, 2, false, {7, 8, 11, 98, 99}},
        {"down to the class before", {7, 8, 11, 98, 99}, 2, false, {7, 8, 11, 98, 99}},
        {"first stays at least 1", {1, 9, 99}, 1, false, {1, 9, 99}},
        {"up", {7, 9, 11, 98, 99}, 2, true, {7, 10, 11, 98, 99}},
        {"up to the class after", {7, 10, 11, 98, 99}, 2, true, {7, 10, 11, 98, 99}},
        {"98 to 99 removes the open class", {7, 9, 11, 98, 99}, 4, true, {7, 9, 11, 99}},
        {"the open class is not raised", {7, 99}, 2, true, {7, 99}},
        {"lowering the open class adds one", {7, 99}, 2, false, {7, 98, 99}},
        {"no room for a new open class", {97, 98, 99}, 3, false, {97, 98, 99}},
    };
    for (const Row &row : rows) {
        defaults.ClassData = Table(row.start, QStringLiteral("R"));
        // A new object per row keeps the edits of the row before out of this one.
        rules = EditClassesRules();
        rules.FormShow(defaults, false);
        if (row.up)
            rules.Up(row.row);
        else
            rules.Down(row.row);
        EXPECT_EQ(Ages(rules.ClassData), row.after) << row.name;
    }
}

TEST_F(AgeClassesRulesTest, TheLastRowStaysInsideTheTable)
{
    QList<int> full;
    // Gives 5, 10 and so on up to 70; with 97 added all 15 items are in use, and no open class
    // follows.
    for (int i = 1; i <= 14; ++i)
        full << 5 * i;
    full << 97;
    defaults.ClassData = Table(full, QStringLiteral("R"));
    rules.FormShow(defaults, false);
    rules.Up(15);
    EXPECT_EQ(rules.ClassData.ClassItem[15].ClassAge, 98);
    rules.Up(15);
    // The second step reaches 99 and this third one must have no effect.
    rules.Up(15);
    EXPECT_EQ(rules.ClassData.ClassItem[15].ClassAge, 99);
    rules.Down(15); // no class 16 to open
    EXPECT_EQ(rules.ClassData.ClassItem[15].ClassAge, 98);
    // Rows outside 1 to 15 are ignored, so the list still has its 15 classes.
    rules.Up(16);
    rules.Down(0);
    EXPECT_EQ(Ages(rules.ClassData).size(), 15);
}

TEST_F(AgeClassesRulesTest, SwitchingListsAlwaysSwapsEvenWithAnEmptyFirstDescription)
{
    rules.FormShow(defaults, false);
    rules.SetDescription(1, QString());
    // The edited regular list is put aside on the switch and comes back with its empty
    // description. Accept then stores that edit along with the untouched Masters list.
    rules.ChooseList(List::Masters);
    EXPECT_EQ(rules.ClassData, defaults.MastersClassData);
    rules.ChooseList(List::Regular);
    EXPECT_TRUE(rules.ClassData.ClassItem[1].ClassDescription.isEmpty());
    EXPECT_EQ(Ages(rules.ClassData), Ages(defaults.ClassData));
    DefaultsType stored = defaults;
    rules.Accept(stored);
    EXPECT_EQ(stored.MastersClassData, defaults.MastersClassData);
    EXPECT_TRUE(stored.ClassData.ClassItem[1].ClassDescription.isEmpty());
    EXPECT_EQ(stored.ClassData.ClassItem[2].ClassDescription, QStringLiteral("R2"));
}

TEST_F(AgeClassesRulesTest, DescriptionsAreKeptAsTyped)
{
    rules.FormShow(defaults, false);
    // The spaces around the text must survive, and a description for row 16, outside the table, is
    // dropped.
    rules.SetDescription(3, QStringLiteral(" U12 "));
    rules.SetDescription(16, QStringLiteral("nowhere"));
    DefaultsType stored = defaults;
    rules.Accept(stored);
    EXPECT_EQ(stored.ClassData.ClassItem[3].ClassDescription, QStringLiteral(" U12 "));
}

TEST_F(AgeClassesRulesTest, MastersPresets)
{
    rules.FormShow(defaults, true);
    rules.SetForUSMasters();
    EXPECT_EQ(rules.ClassData.MastersMinAge, 18);
    EXPECT_EQ(Ages(rules.ClassData), (QList<int>{29, 34, 39, 44, 49, 54, 59, 64, 69, 74, 79, 84, 89, 99}));
    EXPECT_EQ(rules.ClassData.ClassItem[1].ClassDescription, QStringLiteral("1"));
    EXPECT_EQ(rules.ClassData.ClassItem[14].ClassDescription, QStringLiteral("14"));
    EXPECT_TRUE(rules.ClassData.ClassItem[15].ClassDescription.isEmpty());

    // Applied on top of the longer US list: 13 classes replace 14, so item 14 must be cleared or
    // an old open class would remain behind the new one.
    rules.SetForFISMasters();
    EXPECT_EQ(rules.ClassData.MastersMinAge, 30);
    EXPECT_EQ(Ages(rules.ClassData), (QList<int>{34, 39, 44, 49, 54, 59, 64, 69, 74, 79, 84, 89, 99}));
    EXPECT_EQ(rules.ClassData.ClassItem[13].ClassDescription, QStringLiteral("13"));
    EXPECT_EQ(rules.ClassData.ClassItem[14].ClassAge, 0);
    EXPECT_EQ(rules.RowCaption(1), QStringLiteral("ages 30 to 34"));
}

TEST_F(AgeClassesRulesTest, FISMastersLeaveAYoungMastersCompetitorWithoutClass)
{
    rules.FormShow(defaults, true);
    rules.SetForFISMasters();
    // ClassFromBirthYear is given no table, so the list is accepted into the global
    // ProgramDefaults before it is called.
    rules.Accept(ProgramDefaults);
    EXPECT_EQ(ProgramDefaults.MastersClassData.MastersMinAge, 30);
    HeaderDataType &h = CurrentHeader();
    h.Masters = true;
    h.RaceDate = ToDateValue(QDate(2024, 1, 20));
    // Starts with a text so that the test can see it being cleared: an age of 25 is below the
    // minimum of 30 and gives an empty class.
    QString ageClass = QStringLiteral("old");
    ClassFromBirthYear(1998, ageClass); // 25 at the race
    EXPECT_TRUE(ageClass.isEmpty());
    // The classes are 30 to 34, 35 to 39 and 40 to 44, so 41 falls in the third.
    ClassFromBirthYear(1982, ageClass); // 41
    EXPECT_EQ(ageClass, QStringLiteral("3"));
}

} // namespace
