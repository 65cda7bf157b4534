/*
 * Tests how points-list files become the global USSAList, FISList and OfficialsList, whose entries
 * count from 1 up to Count. The column tests check the steps in isolation: splitting a line,
 * choosing a layout from sport and file name, and reading attributes. The PointsListsTest cases
 * run the whole path: the header flags and list choices of the current half select a folder and a
 * file, and a loader empties its list and fills it again from the rows that fit. Flags and half
 * have to be set before a fixture is placed, since they decide the folder. Closing tests cover
 * capacity, speed, file lookup and random input.
 */
#include "online/services/PointsListFiles.h"
#include "online/services/PointsListLayouts.h"
#include "online/services/PointsLists.h"

#include "core/base/Platform.h"
#include "core/files/DataFolder.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/results/Points.h"
#include "support/CleanProgram.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

QString Fixture(const char *name)
{
    return test::FixturePath(QStringLiteral("online/fixtures/lists/") + QString::fromLatin1(name));
}

// Works on the program's global race. The helpers take 1 or 2 for the two halves and default to 1,
// but the loaders read the half in Race.CurrentSex, so a test for the second half has to call
// useHalf as well as fill header(2) and factors(2).
class PointsListsTest : public test::CleanProgramTest {
protected:
    HeaderDataType &header(int sex = 1) { return Race.Sex[sex].NonComp.Header; }
    FFactorsDataType &factors(int sex = 1) { return Race.Sex[sex].NonComp.FFactors; }

    // Puts a fixture into the current half's points-list folder (or `folder`) under `asName`.
    void place(const char *fixture, const QString &asName = QString(), QString folder = QString())
    {
        // The folder is worked out at the time of the call, from the sport flags of the current
        // half. Placing a file before setting its flag would put it where the loader does not
        // look.
        if (folder.isEmpty())
            folder = PointsListsFolder();
        QDir().mkpath(folder);
        const QString target = JoinPath(folder, asName.isEmpty() ? QString::fromLatin1(fixture) : asName);
        // QFile::copy does not overwrite, so a copy left by an earlier call has to go first.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(Fixture(fixture), target)) << fixture;
    }
    // Writes a generated list of any length. The callback gets row numbers from 1, so the number
    // in a name equals the position of its row.
    void writeLines(const QString &name, int count, const std::function<QByteArray(int)> &line)
    {
        QDir().mkpath(PointsListsFolder());
        QByteArray bytes;
        for (int i = 1; i <= count; ++i)
            bytes += line(i) + "\r\n";
        ASSERT_TRUE(test::WriteBytes(JoinPath(PointsListsFolder(), name), bytes));
    }
    void useHalf(int sex) { Race.CurrentSex = sex; }
};

} // namespace

TEST(PointsListColumns, PeopleAndNationalSplitterTrimsAndKeepsTwentyColumns)
{
    // Only a blank line gives no columns at all; a trailing comma adds an empty last column.
    struct Row {
        const char *line;
        QStringList columns;
    } rows[] = {
        {"", {}},
        {"   ", {}},
        {" a , b ,c", {"a", "b", "c"}},
        {"a,", {"a", ""}},
        {"\"q,r\",s", {"\"q", "r\"", "s"}}, // no quoting in these files
        {"a,\tb\t,c", {"a", "b", "c"}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(SplitListColumns(QString::fromLatin1(r.line)), r.columns) << r.line;
    QStringList many;
    for (int i = 1; i <= 25; ++i)
        many << QString::number(i);
    // Of 25 columns the first 20 are kept and the rest are dropped, not joined onto the last.
    const QStringList columns = SplitListColumns(many.join(u','));
    ASSERT_EQ(columns.size(), 20);
    EXPECT_EQ(columns.last(), QStringLiteral("20"));
}

TEST(PointsListColumns, FISSplitterKeepsAQuotedCommaInItsFieldAndDropsQuotes)
{
    // Differs from the other splitter in more than the quotes. Blanks are kept, and an empty field
    // after the last comma is not added, so "a,b,," gives three columns and not four. Doubled
    // quotes vanish without leaving one behind, and an unclosed quote takes in the rest of the
    // line.
    struct Row {
        const char *line;
        QStringList columns;
    } rows[] = {
        {"\"Dupont, Jr.\",Jean,FRA", {"Dupont, Jr.", "Jean", "FRA"}},
        {"a, b ,c", {"a", " b ", "c"}}, // not trimmed
        {"a,\"b\"\"c\",d", {"a", "bc", "d"}},
        {"a,b,,", {"a", "b", ""}},
        {"", {}},
        {"\"open,quote", {"open,quote"}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(SplitFISColumns(QString::fromLatin1(r.line)), r.columns) << r.line;
    QStringList many;
    for (int i = 1; i <= 40; ++i)
        many << QString::number(i);
    // The limit here is 30 columns, against 20 for the people and national files.
    EXPECT_EQ(SplitFISColumns(many.join(u',')).size(), 30);
}

TEST(PointsListColumns, NationalLayoutFollowsTheSportAndTheFileName)
{
    // The file name matters only for alpine and para: NAT at the start and .TXT at the end, in any
    // case, give the federation layout. For the other sports the sport alone decides, even with a
    // NAT name.
    struct Row {
        ListSport sport;
        const char *name;
        NationalLayout layout;
    } rows[] = {
        {ListSport::Alpine, "nat1115.txt", NationalLayout::Federation},
        {ListSport::Alpine, "NAT.TXT", NationalLayout::Federation},
        {ListSport::Para, "Nat9.Txt", NationalLayout::Federation},
        {ListSport::Alpine, "NAT1115.CSV", NationalLayout::Alternative},
        {ListSport::Alpine, "ALPINE.TXT", NationalLayout::Alternative},
        {ListSport::CrossCountry, "NAT1.TXT", NationalLayout::CrossCountry},
        {ListSport::Snowboard, "NAT1.TXT", NationalLayout::Snowboard},
        {ListSport::Masters, "NAT1.TXT", NationalLayout::Masters},
        {ListSport::Freeski, "PEOPLE.TXT", NationalLayout::Freeski},
    };
    for (const Row &r : rows)
        EXPECT_EQ(NationalLayoutFor(r.sport, QString::fromLatin1(r.name)), r.layout) << r.name;
}

TEST(PointsListColumns, AttributeValuesAndNormalisedCodes)
{
    // The starting text shows that a successful read replaces what the variable held.
    QString value = QStringLiteral("kept");
    EXPECT_TRUE(AttributeValue(QStringLiteral("Result"), QStringLiteral("<P Result=\"12.5\" X=\"1\"/>"), value));
    EXPECT_EQ(value, QStringLiteral("12.5"));
    // A value without quotes, or without its closing quote, does not count as found.
    EXPECT_FALSE(AttributeValue(QStringLiteral("Result"), QStringLiteral("<P Result=12.5/>"), value));
    EXPECT_FALSE(AttributeValue(QStringLiteral("Result"), QStringLiteral("<P Result=\"12.5"), value));
    // Blanks and leading zeros go, so codes written differently in two files compare equal. A code
    // that is not a number becomes 0.
    EXPECT_EQ(NormalisedFISCode(QStringLiteral(" 0501234 ")), QStringLiteral("501234"));
    EXPECT_EQ(NormalisedFISCode(QStringLiteral("AB12")), QStringLiteral("0"));
    EXPECT_EQ(FreeskiListCaption(QStringLiteral("Members Created 10/01/2015")),
              QStringLiteral("USSA Current List (used automatically): 10/01/2015"));
    EXPECT_EQ(FreeskiListCaption(QStringLiteral("Members")), QString());
}

TEST(PointsListColumns, ParaDisciplineTestsGiantSlalomFirstAndSuperBeforeCombined)
{
    struct Row {
        const char *description;
        int discipline;
    } rows[] = {{"Giant Slalom", 3}, {"Slalom", 2}, {"Downhill", 1}, {"Super Combined", 4},
                {"Alpine Combined", 5}, {"Team", 0}};
    for (const Row &r : rows) {
        ParaListStateType state;
        // Starts from 9, which no row expects, so the Team row shows that an unknown description
        // resets the discipline to 0 instead of keeping the previous one. The order of the tests
        // matters because "Giant Slalom" contains "Slalom" and "Super Combined" contains
        // "Combined".
        state.Discipline = 9;
        auto list = std::make_unique<FISListType>();
        ReadParaLine(state, QStringLiteral("<D Description Name=\"%1\">").arg(QString::fromLatin1(r.description)), 1,
                     *list);
        EXPECT_EQ(state.Discipline, r.discipline) << r.description;
    }
}

TEST_F(PointsListsTest, ListFilesFollowTheSportTheHalfAndTheChoices)
{
    FFactorsDataType &f = factors(2);
    // The letter names the set of choices and the digit the slot, so a result such as X4 tells
    // exactly where it was read from.
    for (int i = 1; i <= 5; ++i) {
        f.SeedListUsed[i] = QStringLiteral("A%1").arg(i);
        f.XCSeedListUsed[i] = QStringLiteral("X%1").arg(i);
        f.SBSeedListUsed[i] = QStringLiteral("S%1").arg(i);
        f.MastersSeedListUsed[i] = QStringLiteral("M%1").arg(i);
        f.FreeskiSeedListUsed[i] = QStringLiteral("F%1").arg(i);
    }
    f.ParaListUsed = QStringLiteral("P");
    const QString base = JoinPath(DataFolder, QStringLiteral("Points Lists"));
    // In most sports the national list is in the slot of the sex and the FIS list two further on,
    // so women get 2 and 4 and men 1 and 3; slot 5 holds the officials. Masters use 1 and 3 for
    // both sexes. Para takes its national list from the alpine choices and its FIS list from a
    // field of its own. Cross-country reads the alpine officials choice in its own folder, while
    // snowboard and masters read their own choice in the base folder.
    struct Row {
        const char *sport;
        void (*set)(HeaderDataType &);
        int sex;
        const char *folder, *national, *fis, *officialsFolder, *officials;
    } rows[] = {
        {"alpine", [](HeaderDataType &) {}, 2, "", "A2", "A4", "", "A5"},
        {"alpine men", [](HeaderDataType &) {}, 1, "", "A1", "A3", "", "A5"},
        {"para", [](HeaderDataType &h) { h.ParaEvent = true; }, 2, "/Para", "A2", "P", "/Para", "A5"},
        {"cross-country", [](HeaderDataType &h) { h.XC = true; }, 2, "/XC", "X2", "X4", "/XC", "A5"},
        {"snowboard", [](HeaderDataType &h) { h.Snowboard = true; }, 2, "/Snowboard", "S2", "S4", "", "S5"},
        {"masters", [](HeaderDataType &h) { h.Masters = true; }, 2, "/Masters", "M1", "M3", "", "M5"},
        {"freeski", [](HeaderDataType &h) { h.Freestyle = true; }, 2, "/Freeski", "PEOPLE.TXT", "F4", "/Freeski",
         "PEOPLE.TXT"},
    };
    for (const Row &r : rows) {
        // A copy for each row keeps the flag set by one row from reaching the next.
        NonCompType half = Race.Sex[2].NonComp;
        r.set(half.Header);
        const ListFilesType files = ListFilesFor(half, r.sex);
        EXPECT_EQ(files.Folder, base + QString::fromLatin1(r.folder)) << r.sport;
        EXPECT_EQ(files.National, QString::fromLatin1(r.national)) << r.sport;
        EXPECT_EQ(files.FIS, QString::fromLatin1(r.fis)) << r.sport;
        EXPECT_EQ(files.OfficialsFolder, base + QString::fromLatin1(r.officialsFolder)) << r.sport;
        EXPECT_EQ(files.Officials, QString::fromLatin1(r.officials)) << r.sport;
    }
    // A choice of blanks counts as no choice and comes back as the word none, which the loaders
    // treat as nothing to read.
    f.SeedListUsed[2] = QStringLiteral("  ");
    EXPECT_EQ(ListFilesFor(Race.Sex[2].NonComp, 2).National, QStringLiteral("none"));
    // NationalListFileName takes no argument and answers for the current half, so the half has to
    // be switched first.
    useHalf(2);
    header(2).Freestyle = true;
    EXPECT_EQ(NationalListFileName(), QStringLiteral("PEOPLE.TXT"));
}

TEST_F(PointsListsTest, FederationLayoutLoadsTheHalfsGenderWithDownhillFromColumnThirteen)
{
    // The choice box shows the name upper-cased; the file on disk keeps its own case.
    place("nat1115.txt");
    // Both halves choose the same file, each in the slot of its own sex, so the different counts
    // below come from the gender column alone.
    factors(1).SeedListUsed[1] = QStringLiteral("NAT1115.TXT");
    factors(2).SeedListUsed[2] = QStringLiteral("NAT1115.TXT");

    ListLoadResultType result = LoadUSSAList();
    EXPECT_TRUE(result.FileRead);
    ASSERT_EQ(USSAList.Count, 2);
    const USSACompType &smith = USSAList.Entry[1];
    EXPECT_EQ(smith.Name, QStringLiteral("Smith, John"));
    EXPECT_EQ(smith.ListClass, QStringLiteral("U18"));
    EXPECT_EQ(smith.ParaClass, QStringLiteral("LW 6/8-2"));
    EXPECT_EQ(smith.Club, QStringLiteral("BMA"));
    EXPECT_EQ(smith.Team, QStringLiteral("FW"));
    EXPECT_EQ(smith.USSANumber, QStringLiteral("6234567"));
    // A number without a letter in front gives a blank as prefix here, where the alternative
    // layout gives a null character.
    EXPECT_EQ(smith.NumberPrefix, QChar(u' '));
    EXPECT_EQ(smith.YearOfBirth, 2006);
    EXPECT_EQ(smith.Points[1], 4075);
    EXPECT_EQ(smith.Points[2], 1050);
    EXPECT_EQ(smith.Points[3], 2025);
    EXPECT_EQ(smith.Points[4], 3000);
    EXPECT_EQ(smith.Points[5], 5550);
    // A row with fewer columns still loads.
    EXPECT_EQ(USSAList.Entry[2].Points[3], 200);
    // A points column missing from this layout gives 0, while the alternative layout gives
    // NoPointsValue.
    EXPECT_EQ(USSAList.Entry[2].Points[1], 0);

    // Loading again for the other half replaces the list: the count is 1, not 3.
    useHalf(2);
    LoadUSSAList();
    ASSERT_EQ(USSAList.Count, 1);
    EXPECT_EQ(USSAList.Entry[1].Name, QStringLiteral("Müller, Anna"));
    EXPECT_EQ(USSAList.Entry[1].Points[1], 7000);
    EXPECT_EQ(USSAList.Entry[1].Points[2], 4510);
    // The loader showed its status and cleared it.
    EXPECT_TRUE(view.statusTexts.contains(QStringLiteral("0:Loading USSA List")));
    EXPECT_EQ(view.StatusText(0), QString());
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(PointsListsTest, NationalListReadsUtf8WithAMarkAndTheCodePageWithout)
{
    place("NAT1115-UTF8.TXT");
    factors(2).SeedListUsed[2] = QStringLiteral("NAT1115-UTF8.TXT");
    useHalf(2);
    LoadUSSAList();
    ASSERT_EQ(USSAList.Count, 1);
    EXPECT_EQ(USSAList.Entry[1].Name, QStringLiteral("Müller, Anna"));

    // A lone FC byte is not valid UTF-8, so the reader falls back to the code page; the pair C3 BC
    // is valid and is read as one letter. In these literals the character after a hex escape must
    // not itself be a hex digit, or the compiler would take it into the escape.
    EXPECT_EQ(DecodeListText(QByteArray("M\xFCller"), ListEncoding::PreferUtf8), QStringLiteral("Müller"));
    EXPECT_EQ(DecodeListText(QByteArray("M\xC3\xBCller"), ListEncoding::PreferUtf8), QStringLiteral("Müller"));
    // The mark at the start wins over the requested encoding. Without it, as in the next check,
    // the code page turns each of the two bytes into a character of its own.
    EXPECT_EQ(DecodeListText(QByteArray("\xEF\xBB\xBFM\xC3\xBCller"), ListEncoding::CodePage),
              QStringLiteral("Müller"));
    EXPECT_EQ(DecodeListText(QByteArray("M\xC3\xBCller"), ListEncoding::CodePage), QStringLiteral("MÃ¼ller"));
}

TEST_F(PointsListsTest, AlternativeLayoutLoadsEveryRowWithNoPointsWhereColumnsAreMissing)
{
    // The two names reach the same layout by different ways: one starts with NAT but is no .TXT,
    // the other is a .TXT without NAT.
    for (const char *file : {"NAT1115.CSV", "ALPINE-ALT.TXT"}) {
        place(file);
        factors(1).SeedListUsed[1] = QString::fromLatin1(file);
        LoadUSSAList();
        ASSERT_EQ(USSAList.Count, 2) << file;
        const USSACompType &brown = USSAList.Entry[1];
        EXPECT_EQ(brown.Name, QStringLiteral("Brown, Tom"));
        EXPECT_EQ(brown.NumberPrefix, QChar(u'X'));
        EXPECT_EQ(brown.USSANumber, QStringLiteral("6345678"));
        EXPECT_EQ(brown.YearOfBirth, 2007);
        EXPECT_EQ(brown.Points[1], 1111);
        EXPECT_EQ(brown.Points[4], 4444);
        EXPECT_EQ(brown.Points[5], 5555);
        // Slots with no column in the file get the no-points value, so a missing result cannot
        // pass for a perfect 0. The shorter second row shows the same for slot 5 and leaves its
        // club empty.
        EXPECT_EQ(brown.Points[6], NoPointsValue());
        EXPECT_EQ(brown.Club, QStringLiteral("Club Ä")) << file;
        const USSACompType &green = USSAList.Entry[2];
        EXPECT_TRUE(green.NumberPrefix.isNull());
        EXPECT_EQ(green.Points[4], 400);
        EXPECT_EQ(green.Points[5], NoPointsValue());
        EXPECT_EQ(green.Club, QString());
    }
}

TEST_F(PointsListsTest, CrossCountrySnowboardAndMastersNationalLayouts)
{
    // The flag goes first, since it decides the folder that place copies into.
    header().XC = true;
    place("XCNAT.TXT");
    factors().XCSeedListUsed[1] = QStringLiteral("XCNAT.TXT");
    LoadUSSAList();
    ASSERT_EQ(USSAList.Count, 2); // the row of 9 columns is skipped
    EXPECT_EQ(USSAList.Entry[1].Points[3], 3050);
    EXPECT_EQ(USSAList.Entry[1].FISNumber, QStringLiteral("3421765"));
    // The prefix is a blank for a number without a letter, and the missing FIS number of the
    // second row is an empty string.
    EXPECT_EQ(USSAList.Entry[1].NumberPrefix, QChar(u' '));
    EXPECT_EQ(USSAList.Entry[2].FISNumber, QString());
    EXPECT_EQ(USSAList.Entry[2].NumberPrefix, QChar(u'Z'));

    // The previous sport has to be switched off by hand; the flags are independent, and two set
    // together would leave the choice to the order in which they are tested.
    header().XC = false;
    header().Snowboard = true;
    place("SBNAT.TXT");
    factors().SBSeedListUsed[1] = QStringLiteral("SBNAT.TXT");
    LoadUSSAList();
    ASSERT_EQ(USSAList.Count, 1);
    const USSACompType &ben = USSAList.Entry[1];
    EXPECT_EQ(ben.NumberPrefix, QChar(u'B'));
    EXPECT_EQ(ben.Points[5], 550);
    // One column of the file serves four slots here, while slots 5, 6 and 1 each have a value of
    // their own.
    for (int slot : {2, 3, 4, 7})
        EXPECT_EQ(ben.Points[slot], 650) << slot;
    EXPECT_EQ(ben.Points[6], 750);
    EXPECT_EQ(ben.Points[1], 850);

    header().Snowboard = false;
    header().Masters = true;
    place("MASNAT.TXT");
    factors().MastersSeedListUsed[1] = QStringLiteral("MASNAT.TXT");
    LoadUSSAList();
    // The current half is still 1, yet the first entry is a woman: this layout does not filter by
    // gender and keeps it in the entry instead.
    ASSERT_EQ(USSAList.Count, 2); // both sexes; the row of 6 columns is skipped
    EXPECT_EQ(USSAList.Entry[1].Gender, QStringLiteral("F"));
    EXPECT_EQ(USSAList.Entry[2].Gender, QStringLiteral("M"));
    EXPECT_EQ(USSAList.Entry[2].YearOfBirth, 1950);
}

TEST_F(PointsListsTest, FreeskiPeopleFileFeedsTheLabelTheNationalListAndTheOfficials)
{
    header().Freestyle = true;
    // The name for freeski is fixed, so no list choice is set. The loader asks for PEOPLE.TXT and
    // has to find this lower-case file.
    place("PEOPLE.TXT", QStringLiteral("people.txt"));
    const ListLoadResultType result = LoadUSSAList();
    EXPECT_EQ(result.FreeskiCaption, QStringLiteral("USSA Current List (used automatically): 10/01/2015 08:00"));
    ASSERT_EQ(USSAList.Count, 2); // the competitor, and the coach with points
    EXPECT_EQ(USSAList.Entry[1].Name, QStringLiteral("Park, Sam"));
    EXPECT_EQ(USSAList.Entry[1].NumberPrefix, QChar(u'F'));
    EXPECT_EQ(USSAList.Entry[2].USSANumber, QStringLiteral("1234567"));
    EXPECT_EQ(USSAList.Entry[2].Points[4], 1250);

    // The same file is read a second time for the officials. The coach with number 1234567 is on
    // both lists, here and as the second entry of the national one.
    LoadOfficialsList();
    ASSERT_EQ(OfficialsList.Count, 3);
    EXPECT_EQ(OfficialsList.Entry[1].Name, QStringLiteral("Official, Olga"));
    EXPECT_EQ(OfficialsList.Entry[2].USSANum, QStringLiteral("1234567"));
    EXPECT_EQ(OfficialsList.Entry[2].ListCode, QString());
    EXPECT_TRUE(view.statusTexts.contains(QStringLiteral("0:Loading Officials")));
}

TEST_F(PointsListsTest, PeopleFileGivesEveryRowAnOfficial)
{
    place("OFFICIALS.TXT", QStringLiteral("officials.txt"));
    // Slot 5 holds the officials list for both halves.
    factors().SeedListUsed[5] = QStringLiteral("OFFICIALS.TXT");
    LoadOfficialsList();
    ASSERT_EQ(OfficialsList.Count, 2);
    EXPECT_EQ(OfficialsList.Entry[1].Name, QStringLiteral("Jones, Mary"));
    EXPECT_EQ(OfficialsList.Entry[1].ListCode, QStringLiteral("USA"));
    EXPECT_EQ(OfficialsList.Entry[1].USSANum, QStringLiteral("1234567"));
    EXPECT_EQ(OfficialsList.Entry[2].ListCode, QStringLiteral("CAN"));

    // Snowboard and masters races take their officials from the alpine folder.
    header().Snowboard = true;
    factors().SBSeedListUsed[5] = QStringLiteral("OFFICIALS.TXT");
    LoadOfficialsList();
    EXPECT_EQ(OfficialsList.Count, 2);
}

TEST_F(PointsListsTest, FISLayoutsPerSport)
{
    // Each row names the first entry expected and the points slots to check. The snowboard file is
    // used twice and gives one man and two women, so its rows are filtered by sex, while the
    // masters row for half 1 starts with a woman. The value 99999 stands in slot 6, for which
    // these layouts have no points.
    struct Row {
        const char *sport;
        void (*set)(HeaderDataType &);
        int sex;
        const char *file;
        int count;
        const char *name, *code, *nation;
        int year;
        std::vector<std::pair<int, int>> points;
        const char *ussa;
    } rows[] = {
        {"alpine", [](HeaderDataType &) {}, 1, "FISAL.CSV", 2, "Dupont, Jr., Jean", "501234", "FRA", 1995,
         {{1, 1000}, {2, 2000}, {3, 3000}, {4, 4000}, {5, 5000}, {6, 99999}}, "6123456"},
        {"snowboard men", [](HeaderDataType &h) { h.Snowboard = true; }, 1, "FISSB.CSV", 1, "Rider, Rick", "9531234",
         "USA", 1997, {{5, 150}, {2, 250}, {3, 250}, {4, 250}, {7, 250}, {6, 350}, {8, 450}}, "6111111"},
        {"snowboard women", [](HeaderDataType &h) { h.Snowboard = true; }, 2, "FISSB.CSV", 2, "Rider, Rita",
         "9531235", "USA", 1998, {{5, 550}}, "6111112"},
        {"cross-country women", [](HeaderDataType &h) { h.XC = true; }, 2, "FISXC.CSV", 1, "Berg, Lina", "3501234",
         "NOR", 1999, {{1, 4510}, {2, 6020}}, ""},
        {"masters", [](HeaderDataType &h) { h.Masters = true; }, 1, "FISMAS.CSV", 2, "Alt, Anne", "91234", "SUI", 1960,
         {{1, 1000}, {5, 5000}, {6, 99999}}, "6888888"},
        {"freeski women", [](HeaderDataType &h) { h.Freestyle = true; }, 2, "FSFISW.CSV", 1, "Flip, Fay", "2531234",
         "CAN", 2000, {{1, 1800}, {2, 1500}, {3, 2100}, {4, 2400}}, "6999999"},
    };
    for (const Row &r : rows) {
        // Flags and list choices are global and would carry over from row to row without this.
        test::ResetProgramGlobals();
        r.set(header(r.sex));
        useHalf(r.sex);
        place(r.file);
        // Slot 2 + sex is the FIS slot, 3 for men and 4 for women, in whichever set of choices
        // belongs to the sport of the header.
        SeedListSlots(factors(r.sex), header(r.sex))[2 + r.sex] = QString::fromLatin1(r.file);
        // Masters read slot 3 for both sexes, so it is filled whatever the sex of the row.
        if (header(r.sex).Masters)
            factors(r.sex).MastersSeedListUsed[3] = QString::fromLatin1(r.file);
        LoadFISList();
        ASSERT_EQ(FISList.Count, r.count) << r.sport;
        const FISCompType &e = FISList.Entry[1];
        EXPECT_EQ(e.Name, QString::fromUtf8(r.name)) << r.sport;
        EXPECT_EQ(e.FISCode, QString::fromLatin1(r.code)) << r.sport;
        EXPECT_EQ(e.Nation, QString::fromLatin1(r.nation)) << r.sport;
        EXPECT_EQ(e.YearOfBirth, r.year) << r.sport;
        EXPECT_EQ(e.USSANumber, QString::fromLatin1(r.ussa)) << r.sport;
        for (const auto &[slot, value] : r.points)
            EXPECT_EQ(e.Points[slot], value) << r.sport << " slot " << slot;
    }
    // The alpine list reads the code page: the second row's name and its blank-padded code.
    test::ResetProgramGlobals();
    place("FISAL.CSV");
    factors().SeedListUsed[3] = QStringLiteral("FISAL.CSV");
    LoadFISList();
    EXPECT_EQ(FISList.Entry[2].Name, QStringLiteral("Müller, Hans"));
    EXPECT_EQ(FISList.Entry[2].FISCode, QStringLiteral("212345"));
    // Alpine entries leave the gender empty, since the loader has already filtered by it. The
    // masters entries checked below keep theirs, because both sexes are loaded.
    EXPECT_EQ(FISList.Entry[2].Gender, QString());
    test::ResetProgramGlobals();
    header().Masters = true;
    place("FISMAS.CSV");
    factors().MastersSeedListUsed[3] = QStringLiteral("FISMAS.CSV");
    LoadFISList();
    EXPECT_EQ(FISList.Entry[1].Gender, QStringLiteral("L"));
}

TEST_F(PointsListsTest, ParaListScansAttributesAndUpdatesAnAthleteAlreadyListed)
{
    header(2).ParaEvent = true;
    useHalf(2);
    place("PARAFIS.XML");
    factors(2).ParaListUsed = QStringLiteral("PARAFIS.XML");
    LoadFISList();
    ASSERT_EQ(FISList.Count, 1);
    const FISCompType &ann = FISList.Entry[1];
    EXPECT_EQ(ann.FISCode, QStringLiteral("501"));
    EXPECT_EQ(ann.Name, QStringLiteral("Ski, Ann"));
    EXPECT_EQ(ann.Nation, QStringLiteral("USA"));
    EXPECT_EQ(ann.YearOfBirth, 1990);
    EXPECT_EQ(ann.ParaClass, QStringLiteral("LW2"));
    // The points for two disciplines end up on a single entry: a later mention of the same code
    // fills another slot and does not add a second athlete. Slot 1 has no result in the file and
    // stays 0.
    EXPECT_EQ(ann.Points[3], 1550);
    EXPECT_EQ(ann.Points[4], 2000);
    EXPECT_EQ(ann.Points[1], 0);

    // The same file gives a different single athlete for the other half, because the rows are
    // filtered by gender.
    useHalf(1);
    factors(1).ParaListUsed = QStringLiteral("PARAFIS.XML");
    header(1).ParaEvent = true;
    LoadFISList();
    ASSERT_EQ(FISList.Count, 1);
    EXPECT_EQ(FISList.Entry[1].Name, QStringLiteral("Ski, Bob"));
    EXPECT_EQ(FISList.Entry[1].Points[3], 1550);
}

TEST_F(PointsListsTest, NoneOrAMissingFileLeavesTheListEmptyWithoutAMessage)
{
    // The old count shows that the loader empties the list even when there is no file to read;
    // otherwise the previous list would stay in use.
    USSAList.Count = 3;
    factors().SeedListUsed[1] = QStringLiteral("none");
    EXPECT_FALSE(LoadUSSAList().FileRead);
    EXPECT_EQ(USSAList.Count, 0);
    factors().SeedListUsed[1] = QStringLiteral("GONE.TXT");
    // A choice that points out of the folder is treated like a file that does not exist: no list,
    // no message.
    factors().SeedListUsed[3] = QStringLiteral("../../secret.txt");
    EXPECT_FALSE(LoadUSSAList().FileRead);
    EXPECT_FALSE(LoadFISList().FileRead);
    EXPECT_TRUE(prompts.texts.isEmpty());
    // The status text is never shown in these cases, so the file has to be found before the loader
    // announces that it is loading.
    EXPECT_TRUE(view.statusTexts.isEmpty());
}

TEST_F(PointsListsTest, ListsStopAtTheirCapacity)
{
    // The name does not start with NAT, so these rows use the alternative layout, which applies no
    // gender filter; all 16000 of them are candidates for the 15000 places.
    writeLines(QStringLiteral("BIG.TXT"), 16000, [](int i) {
        return QByteArray("x,Last") + QByteArray::number(i) + ",First,,6" + QByteArray::number(100000 + i) +
               ",x,2000,1,2,3,4";
    });
    factors().SeedListUsed[1] = QStringLiteral("BIG.TXT");
    LoadUSSAList();
    EXPECT_EQ(USSAList.Count, MaxListEntries);
    // The last place holds row 15000, so the first rows are kept and the surplus at the end is
    // dropped. The national list does this without a message, unlike the officials list below.
    EXPECT_EQ(USSAList.Entry[MaxListEntries].Name, QStringLiteral("Last15000, First"));
    EXPECT_TRUE(prompts.texts.isEmpty());

    // One row more than the list can hold is enough to bring up the message.
    writeLines(QStringLiteral("PEOPLE-BIG.TXT"), 15001,
               [](int i) { return QByteArray("USA,Last") + QByteArray::number(i) + ",First,,1"; });
    factors().SeedListUsed[5] = QStringLiteral("PEOPLE-BIG.TXT");
    LoadOfficialsList();
    EXPECT_EQ(OfficialsList.Count, MaxListEntries);
    ASSERT_EQ(prompts.texts.size(), 1);
    // Only the start is compared, since more text follows the two carriage returns.
    EXPECT_TRUE(prompts.texts[0].startsWith(
        QStringLiteral("The Officials List holds more than 15000 people: only the first 15000 were loaded\r\r")));
    EXPECT_EQ(prompts.kinds[0], PromptKind::Error);
}

TEST_F(PointsListsTest, AFifteenThousandLineNationalListLoadsQuickly)
{
    // The NAT name selects the federation layout, so these rows go through the gender filter. All
    // of them are M and the current half is 1, so each one is kept and the list is filled exactly
    // to its capacity.
    writeLines(QStringLiteral("NATBIG.TXT"), 15000, [](int i) {
        return QByteArray("U16,,Last") + QByteArray::number(i) + ",First,CLUB,RM," +
               QByteArray::number(6000000 + i) + ",2005,M,10.50,20.25,30.00,40.75,55.55";
    });
    factors().SeedListUsed[1] = QStringLiteral("NATBIG.TXT");
    LoadUSSAList(); // warm-up: file cache, code paths
    QElapsedTimer timer;
    timer.start();
    LoadUSSAList();
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(USSAList.Count, 15000);
    // The goal is 100 ms; a loaded test machine gets some slack.
    EXPECT_LT(ms, 400);
}

TEST_F(PointsListsTest, FileNamesAreFoundIgnoringCaseButNeverOutsideTheFolder)
{
    const QString folder = PointsListsFolder();
    QDir().mkpath(folder);
    ASSERT_TRUE(test::WriteBytes(JoinPath(folder, QStringLiteral("Nat1115.Txt")), "x"));
    // The file really exists one level above the points-list folder, so the empty result for it
    // below comes from the rule on names and not from a missing file.
    ASSERT_TRUE(test::WriteBytes(JoinPath(DataFolder, QStringLiteral("outside.txt")), "x"));
    // The path returned carries the name as written on disk and not as asked for, which matters on
    // file systems that tell upper and lower case apart.
    EXPECT_EQ(FindFileInFolder(folder, QStringLiteral("NAT1115.TXT")), JoinPath(folder, QStringLiteral("Nat1115.Txt")));
    EXPECT_EQ(FindFileInFolder(folder, QStringLiteral("../outside.txt")), QString());
    EXPECT_EQ(FindFileInFolder(folder, QStringLiteral("..")), QString());
    EXPECT_EQ(FindFileInFolder(folder, QString()), QString());
}

// Random lines never crash a reader; every column stays within its bounds.
TEST(PointsListColumns, RandomLinesNeverBreakTheReaders)
{
    // The fixed seed gives the same lines on every run, so a failure can be repeated.
    QRandomGenerator random(20150101);
    // Favours the characters the readers react to: commas, quotes, blanks, digits, tag brackets
    // and the equals sign. The size less one used below leaves out the closing null of the
    // literal.
    const char alphabet[] = "ab,\"\" \t01.9-,=\"<>ÄX\r";
    auto list = std::make_unique<FISListType>();
    // State and list live across all the lines, so whatever one line leaves behind in them meets
    // the next.
    ParaListStateType state;
    for (int n = 0; n < 3000; ++n) {
        QString line;
        const int length = int(random.bounded(120));
        for (int i = 0; i < length; ++i)
            line += QChar::fromLatin1(alphabet[random.bounded(int(sizeof alphabet - 1))]);
        // Random characters would hardly ever form a whole athlete tag, so every seventh line
        // starts with one. Each has a code of its own, and the random rest follows it.
        if (n % 7 == 0)
            line = QStringLiteral("<P GivenName=\"a\" FamilyName=\"b\" Gender=\"M\" Athlete Code=\"%1\"/>").arg(n) + line;
        const QStringList columns = SplitListColumns(line);
        const QStringList fisColumns = SplitFISColumns(line);
        ASSERT_LE(columns.size(), 20);
        ASSERT_LE(fisColumns.size(), 30);
        USSACompType entry;
        FISCompType fis;
        OfficialType official;
        // Every line goes through every layout, although a real file has only one, so a row too
        // short for a layout is met often. The sex alternates between 1 and 2 from line to line to
        // reach both sides of the gender filter.
        for (NationalLayout layout : {NationalLayout::Federation, NationalLayout::Alternative,
                                      NationalLayout::CrossCountry, NationalLayout::Snowboard,
                                      NationalLayout::Masters, NationalLayout::Freeski})
            ReadNationalRow(layout, columns, 1 + n % 2, 99999, entry);
        for (FISLayout layout : {FISLayout::Alpine, FISLayout::Snowboard, FISLayout::CrossCountry,
                                 FISLayout::Masters, FISLayout::Freeski})
            ReadFISRow(layout, fisColumns, 1 + n % 2, 99999, fis);
        ReadOfficialRow(columns, n % 2 == 0, official);
        ReadParaLine(state, line, 1, *list);
    }
    // At most 429 of the 3000 lines carry the prepared tag, so this bound checks that the count
    // stays sane rather than that the list overflows.
    EXPECT_LE(list->Count, MaxListEntries);
}
