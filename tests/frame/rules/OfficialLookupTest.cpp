/*
 * Follows an official's name from the first typed letters to the text kept for the race. A prefix
 * search turns list entries into lines of fixed columns, an accepted line is cut by those columns
 * into a name with nation and a number, and a finished name can be searched again for the matches
 * dialog. The builder and the reader of a line must therefore keep the same column widths. The
 * fixture tests share the global OfficialsList, which is filled with four people before each test
 * and emptied afterwards.
 */
#include "frame/rules/OfficialLookup.h"
#include "core/model/RaceData.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// A few people of an officials list: name, nation ("*" when the list gives none), number.
void FillList(OfficialsListType &list, std::initializer_list<std::array<const char *, 3>> people)
{
    list.Count = 0;
    for (const auto &p : people) {
        // Entries count from 1: the count is raised before it serves as the index, so it also
        // names the last entry filled.
        ++list.Count;
        list.Entry[list.Count] = {QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), QString::fromLatin1(p[2])};
    }
}

class OfficialLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillList(OfficialsList, {{"Smith, John", "USA", "E1234"},
                                 {"smithers, Anna", "*", "F77"},
                                 {"Smyth, Paul", "", "X9"},
                                 {"Jones, Mary", "CAN", "C5"}});
    }
    // Resetting the count is enough to empty the list, because the search goes by Count and not by
    // the texts still lying in the entries.
    void TearDown() override { OfficialsList.Count = 0; }
};

} // namespace

TEST_F(OfficialLookupTest, TypedTextListsEveryNameItBeginsInAnyCase)
{
    // Two results without lines must be kept apart. Unchanged means that no search was made and
    // the shown list can stay, as after a blank or a parenthesis, which occur in names already
    // completed. An empty result with Unchanged false means there is nothing to show.
    struct Row {
        const char *name;
        const char *text;
        bool unchanged;
        QStringList firstColumns; // the names of the lines, trimmed
    } rows[] = {
        {"two letters", "sm", false, {"Smith, John", "smithers, Anna", "Smyth, Paul"}},
        {"longer prefix", "SMITH", false, {"Smith, John", "smithers, Anna"}},
        {"one letter hides", "s", false, {}},
        {"no match hides", "zz", false, {}},
        {"comma without blank still searches", "smith,", false, {"Smith, John"}},
        {"a blank stops the search", "Smith, ", true, {}},
        {"a parenthesis stops the search", "Smith(", true, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const OfficialMatchesType m = FindOfficialMatches(QString::fromLatin1(r.text), OfficialsList);
        EXPECT_EQ(m.Unchanged, r.unchanged);
        QStringList names;
        for (const QString &line : m.Lines)
            names << line.left(60).trimmed();
        EXPECT_EQ(names, r.firstColumns);
    }
}

TEST_F(OfficialLookupTest, LinesKeepNameNumberAndNationInFixedColumns)
{
    const QStringList lines = FindOfficialMatches(QStringLiteral("Sm"), OfficialsList).Lines;
    ASSERT_EQ(lines.size(), 3);
    // The 85 characters are 60 for the name, 20 for the number and 5 for the nation, so "USA" is
    // followed by two blanks.
    EXPECT_EQ(lines[0].size(), 85);
    EXPECT_EQ(lines[0].mid(60, 20), QStringLiteral("E1234").leftJustified(20));
    EXPECT_EQ(lines[0].mid(80), QStringLiteral("USA  "));
    // A name longer than its column is cut to it.
    OfficialsList.Entry[1].Name = QString(70, u'S');
    // The 70-character name has to lose 10 characters; if it did not, number and nation would move
    // away from columns 60 and 80, where they are read.
    EXPECT_EQ(FindOfficialMatches(QStringLiteral("SS"), OfficialsList).Lines.at(0).size(), 85);

    OfficialsList.Count = 0;
    const OfficialMatchesType empty = FindOfficialMatches(QStringLiteral("Sm"), OfficialsList);
    EXPECT_FALSE(empty.Unchanged);
    EXPECT_TRUE(empty.Lines.isEmpty());
}

TEST_F(OfficialLookupTest, AcceptedLineGetsItsNationOrTheDefaultCountry)
{
    const QStringList lines = FindOfficialMatches(QStringLiteral("Sm"), OfficialsList).Lines;
    // The result is 21 characters of name plus 5 for the nation in parentheses. "Smith, John" has
    // 11 characters, so 10 blanks bring it to 21 and "(USA)" to 26.
    struct Row {
        int line;
        const char *name;
        const char *number;
    } rows[] = {
        {0, "Smith, John          (USA)", "E1234"},
        {1, "smithers, Anna       (CAN)", "F77"}, // "*" takes the default country
        {2, "Smyth, Paul          (CAN)", "X9"},  // so does an empty nation
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const AcceptedOfficialType a = AcceptOfficialLine(lines[r.line], QStringLiteral("CAN"));
        EXPECT_EQ(a.Name, QString::fromLatin1(r.name));
        EXPECT_EQ(a.Name.size(), 26);
        EXPECT_EQ(a.Number, QString::fromLatin1(r.number));
    }
    // A name of 22 to 25 characters is cut to 21 before the nation; from 26 on it is kept as it is.
    const auto line = [](const char *name) {
        return QString::fromLatin1(name).leftJustified(60) + QStringLiteral("77").leftJustified(20) +
               QStringLiteral("*    ");
    };
    // This name has 23 characters and loses its last two to make room for the nation. The next has
    // 30 and keeps its full length, but gets no nation.
    EXPECT_EQ(AcceptOfficialLine(line("Vanderbilt-Smith, Alexa"), QStringLiteral("USA")).Name,
              QStringLiteral("Vanderbilt-Smith, Ale(USA)"));
    EXPECT_EQ(AcceptOfficialLine(line("Vanderbilt-Smithson, Alexandra"), QStringLiteral("USA")).Name,
              QStringLiteral("Vanderbilt-Smithson, Alexandra"));
}

TEST_F(OfficialLookupTest, CompleteNameFindsItsItemsForTheMatchesDialog)
{
    // A name is complete when the nation stands right behind 21 characters of name. "Smith, John
    // (USA)" lacks the padding, so its nation is not split off and the search name is the whole
    // text in capitals.
    struct Row {
        const char *text;
        bool complete;
        const char *search;
        int items;
    } rows[] = {
        {"Smith, John          (USA)", true, "SMITH, JOHN", 1},
        {"smith                (USA)", true, "SMITH", 2},
        {"Smith, John (USA)", false, "SMITH, JOHN (USA)", 0},
        {"S                    (USA)", true, "S", 0}, // one character never searches
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        const QString text = QString::fromLatin1(r.text);
        EXPECT_EQ(IsCompleteOfficialName(text), r.complete);
        EXPECT_EQ(OfficialSearchName(text), QString::fromLatin1(r.search));
        // Items are counted for complete names alone, so the 0 in the incomplete row is not
        // compared with anything.
        if (r.complete) {
            EXPECT_EQ(OfficialMatchItems(OfficialSearchName(text), OfficialsList).size(), r.items);
        }
    }
    const QStringList items = OfficialMatchItems(QStringLiteral("SMITH, JOHN"), OfficialsList);
    ASSERT_EQ(items.size(), 1);
    // An item of the dialog is 55 characters long, unlike the 85 of a typed-search line, so the
    // number has to be read back with the function made for items.
    EXPECT_EQ(items[0].size(), 55);
    EXPECT_EQ(NumberOfMatchItem(items[0]), QStringLiteral("E1234"));
}

TEST(OfficialLookupTexts, WarningAndDialogHeight)
{
    EXPECT_EQ(TooManyOfficialMatchesText(QStringLiteral("SM")),
              QStringLiteral("More than 50 matches found with SM\r\rA more complete name is required to match "
                             "\rto pull up their USSA number"));
    // Up to 14 items add 30 each to a base of 105, so 14 give 105 + 420 = 525. From 15 on an item
    // adds 15, so 15 give 105 + 225 = 330 and the height drops at that step.
    struct Row {
        int items;
        int height;
    } rows[] = {{0, 105}, {2, 165}, {14, 525}, {15, 330}, {50, 855}};
    for (const Row &r : rows)
        EXPECT_EQ(OfficialsMatchFormHeight(r.items), r.height) << r.items;
}
