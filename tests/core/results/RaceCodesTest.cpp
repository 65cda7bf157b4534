/*
 * Checks, table by table, how race settings become the codes, names, numbers and classes that
 * results carry, and how typed results are normalised. Some functions under test work on a header,
 * half or factor table passed in; others read the global Race through Race.CurrentSex, or
 * ProgramDefaults, so a test must fill the half it makes current before the call. The fixture
 * resets program globals around each test and fixes the clock, which supplies the fallback race
 * year and the time in error traces. Unusable input is either answered quietly with zero or an
 * empty text, or leaves a line in ErrorTrace as well.
 */
#include "core/results/RaceCodes.h"

#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

#include "support/CleanProgram.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

class RaceCodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        // Two expectations hang on this moment: RaceYear answers 2023 for a header without a date,
        // and the error traces carry 14:03:27. Changing it means changing those as well.
        clock.setNow(QDateTime(QDate(2023, 2, 15), QTime(14, 3, 27)));
    }
    void TearDown() override
    {
        test::ResetProgramGlobals();
        SetErrorTraceOn(false);
    }
    // Returns a reference into the global Race, not a copy, so an assignment through it is what
    // the functions reading the current half will see. Halves are numbered from one.
    static HeaderDataType &Header(int half = 1) { return Race.Sex[half].NonComp.Header; }

    test::FakeClock clock;
};

// The sport of a header, set the way the main window sets it.
enum class Sport { Alpine, Snowboard, XC, Masters, Freestyle };

// Writes all four flags on each call, so a header reused from row to row keeps no flag of the
// previous sport. Alpine has no flag of its own: it is the case where all four are false.
void SetSport(HeaderDataType &header, Sport sport)
{
    header.Snowboard = sport == Sport::Snowboard;
    header.XC = sport == Sport::XC;
    header.Masters = sport == Sport::Masters;
    header.Freestyle = sport == Sport::Freestyle;
}

} // namespace

// The padding is part of the result, so the expected titles keep their trailing blanks. Two titles
// break the twelve-character pattern, Big Air with seven and Alpine Combined with fifteen, and a
// number without a discipline gives an empty text.
TEST_F(RaceCodesTest, DisciplineTitleNamesEachSportsNumbersInTwelveCharacters)
{
    struct Row {
        Sport sport;
        int raceType; // the half's event (the Event group follows it)
        int pgspsl;
        int n;
        const char *title;
    };
    // The same number means different things by sport: 1 is Classic in cross-country, Slalom in
    // snowboard and Downhill in alpine. The parallel event is number 6 in snowboard but 7 in
    // alpine, and a PGSPSL of 1 or 2 turns its title from PGS into PSL.
    const Row rows[] = {
        {Sport::XC, 0, 0, 1, "Classic     "},
        {Sport::XC, 0, 0, 2, "Freestyle   "},
        {Sport::XC, 0, 0, 3, "Pursuit     "},
        {Sport::XC, 0, 0, 4, "Sprint      "},
        {Sport::XC, 0, 0, 5, ""},
        {Sport::Freestyle, 1, 0, 1, "HalfPipe    "},
        {Sport::Freestyle, 1, 0, 2, "Ski Cross   "},
        {Sport::Freestyle, 1, 0, 3, "Slopestyle  "},
        {Sport::Freestyle, 1, 0, 4, "Big Air"},
        {Sport::Freestyle, 1, 0, 5, ""},
        // Snowboard judged and cross events are named by the event whatever the number.
        {Sport::Snowboard, 4, 0, 2, "Half Pipe   "},
        {Sport::Snowboard, 5, 0, 1, "Boarder X   "},
        {Sport::Snowboard, 7, 0, 3, "Slopestyle  "},
        {Sport::Snowboard, 1, 0, 1, "Slalom      "},
        {Sport::Snowboard, 1, 0, 2, "Giant Slalom"},
        {Sport::Snowboard, 1, 0, 3, "Super-G     "},
        {Sport::Snowboard, 1, 0, 4, ""},
        {Sport::Snowboard, 1, 0, 6, "PGS         "},
        {Sport::Snowboard, 1, 1, 6, "PSL         "},
        {Sport::Snowboard, 1, 0, 7, ""},
        {Sport::Alpine, 2, 0, 1, "Downhill    "},
        {Sport::Alpine, 2, 0, 2, "Slalom      "},
        {Sport::Alpine, 2, 0, 3, "Giant Slalom"},
        {Sport::Alpine, 2, 0, 4, "Super-G     "},
        {Sport::Alpine, 2, 0, 5, "Alpine Combined"},
        {Sport::Alpine, 2, 0, 6, "Kinder Kombi"},
        {Sport::Alpine, 2, 0, 7, "PGS         "},
        {Sport::Alpine, 2, 2, 7, "PSL         "},
        {Sport::Alpine, 2, 0, 8, ""},
        {Sport::Alpine, 2, 0, 0, ""},
        {Sport::Masters, 2, 0, 3, "Giant Slalom"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(int(row.sport)) + "/" + std::to_string(row.raceType) + " n " + std::to_string(row.n));
        SetSport(Header(), row.sport);
        Header().RaceType = row.raceType;
        Header().PGSPSL = row.pgspsl;
        EXPECT_EQ(DisciplineTitle(row.n), QString::fromUtf8(row.title));
    }
}

TEST_F(RaceCodesTest, DisciplineTitleReadsTheCurrentHalfAndTakesHalfZeroAsTheFirst)
{
    SetSport(Header(1), Sport::Alpine);
    SetSport(Header(2), Sport::XC);
    // With different sports in the two halves, the title for number 1 tells which header was read:
    // Classic for half 2, Downhill for half 1.
    Race.CurrentSex = 2;
    EXPECT_EQ(DisciplineTitle(1), QStringLiteral("Classic     "));
    Race.CurrentSex = 0;
    EXPECT_EQ(DisciplineTitle(1), QStringLiteral("Downhill    "));
    // The call does not just read 0 as 1, it stores the 1 back into Race.CurrentSex, so code that
    // indexes by the current half afterwards finds a valid one.
    EXPECT_EQ(Race.CurrentSex, 1);
}

// Code and letter are separate answers and need not agree: snowboard event 5 is BX as a code but C
// as a letter, and alpine event 4 is SG but Z. In cross-country the code comes from XCRaceType and
// the letter is empty.
TEST_F(RaceCodesTest, DisciplineCodeAndLetterFollowTheEvent)
{
    struct Row {
        Sport sport;
        int raceType;
        int xcRaceType;
        int pgspsl;
        const char *code;
        const char *letterOfRaceType; // DisciplineLetter(header, raceType)
    };
    const Row rows[] = {
        {Sport::Snowboard, 4, 0, 0, "HP", "HP"},
        {Sport::Snowboard, 7, 0, 0, "SS", "SS"},
        {Sport::Snowboard, 5, 0, 0, "BX", "C"},
        {Sport::Snowboard, 6, 0, 0, "PGS", ""},
        {Sport::Snowboard, 6, 0, 1, "PSL", ""},
        {Sport::Freestyle, 1, 0, 0, "HP", "HP"},
        {Sport::Freestyle, 2, 0, 0, "SX", "S"},
        {Sport::Freestyle, 3, 0, 0, "SS", "SS"},
        {Sport::Freestyle, 4, 0, 0, "BA", "BA"},
        {Sport::XC, 0, 1, 0, "OV", ""},
        {Sport::XC, 0, 2, 0, "MS", ""},
        {Sport::XC, 0, 3, 0, "OV", ""},
        {Sport::XC, 0, 4, 0, "SP", ""},
        {Sport::XC, 0, 5, 0, "", ""},
        {Sport::Alpine, 1, 0, 0, "DH", "D"},
        {Sport::Alpine, 2, 0, 0, "SL", "S"},
        {Sport::Alpine, 3, 0, 0, "GS", "G"},
        {Sport::Alpine, 4, 0, 0, "SG", "Z"},
        {Sport::Alpine, 5, 0, 0, "AC", "C"},
        {Sport::Alpine, 6, 0, 0, "KK", ""},
        {Sport::Alpine, 7, 0, 0, "PGS", ""},
        {Sport::Alpine, 7, 0, 1, "PSL", ""},
        {Sport::Masters, 3, 0, 0, "GS", "G"},
        {Sport::Masters, 7, 0, 0, "", ""}, // a masters race is never parallel
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(int(row.sport)) + "/" + std::to_string(row.raceType) + "/" +
                     std::to_string(row.xcRaceType) + "/" + std::to_string(row.pgspsl));
        HeaderDataType header;
        SetSport(header, row.sport);
        header.RaceType = row.raceType;
        header.XCRaceType = row.xcRaceType;
        header.PGSPSL = row.pgspsl;
        header.NumRuns = 2;
        EXPECT_EQ(DisciplineCode(header), QString::fromUtf8(row.code));
        EXPECT_EQ(DisciplineLetter(header, row.raceType), QString::fromUtf8(row.letterOfRaceType));
    }
}

TEST_F(RaceCodesTest, LevelCategoryAndListBodyNames)
{
    struct Row {
        char16_t level;
        const char *eventLevelName;
        const char *pointsListBody;
    };
    // Matching is by exact letter: F is a FIS level, while f falls to the national body, as do X
    // and the null character. T shows that the two functions can differ, since it belongs to FIS
    // yet has no long name.
    const Row rows[] = {
        {u'A', "Nor Am", "FIS"}, {u'C', "NC FIS", "FIS"}, {u'E', "ENL", "FIS"},   {u'F', "FIS", "FIS"},
        {u'J', "NJR", "FIS"},    {u'K', "WJC", "FIS"},    {u'L', "NJC", "FIS"},   {u'M', "ECOM", "FIS"},
        {u'N', "UNI", "FIS"},    {u'Q', "FQUA", "FIS"},   {u'S', "SAC", "FIS"},   {u'W', "World Cup", "FIS"},
        {u'T', "", "FIS"},       // a FIS level without a long name
        {u'U', "ACA", "ACA"},    // the national level is named by the list body
        {u'f', "", "ACA"},       {u'X', "", "ACA"}, {0, "", "ACA"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QString(QChar(row.level)).toStdString());
        HeaderDataType header;
        header.LGB = QStringLiteral("ACA");
        header.RaceLevel = QChar(row.level);
        EXPECT_EQ(EventLevelName(header), QString::fromUtf8(row.eventLevelName));
        EXPECT_EQ(PointsListBody(header), QString::fromUtf8(row.pointsListBody));
    }

    // The first character picks the category: U0123 and u123 both give USSA SCORED, while 1U gives
    // nothing because its U comes second.
    const std::pair<const char *, const char *> categories[] = {
        {"C1", "COLLEGIATE"}, {"E1", "ENTRY LEVEL"}, {"F1", "FIS"},         {"M1", "MASTERS"},
        {"N1", "NON SCORED"}, {"O1", "OTHER"},       {"U0123", "USSA SCORED"}, {"u123", "USSA SCORED"},
        {"x9", "CANADIAN"},   {"Z1", ""},            {"1U", ""},            {"", ""},
    };
    for (const auto &[code, name] : categories) {
        SCOPED_TRACE(code);
        HeaderDataType header;
        header.USSARaceCode = QString::fromUtf8(code);
        EXPECT_EQ(RaceCategoryName(header), QString::fromUtf8(name));
    }
}

TEST_F(RaceCodesTest, SportHeadingAndRaceYear)
{
    struct Row {
        Sport sport;
        bool swap;
        const char *distance;
        const char *heading;
    };
    // The swap flag turns SNOWBOARD into FREESKI but leaves the alpine heading empty. The
    // cross-country distance loses its outer blanks before km is added, so " 10 " becomes 10km. A
    // heading that is not empty ends in one blank.
    const Row rows[] = {
        {Sport::Snowboard, false, "", "SNOWBOARD "},
        {Sport::Snowboard, true, "", "FREESKI "},
        {Sport::Freestyle, false, "", "FREESKI "},
        {Sport::XC, false, " 10 ", "CROSS COUNTRY 10km "},
        {Sport::Masters, false, "", "MASTERS "},
        {Sport::Alpine, true, "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.heading);
        HeaderDataType header;
        SetSport(header, row.sport);
        header.SwapSnowboardFreeski = row.swap;
        header.XCDistance = QString::fromUtf8(row.distance);
        EXPECT_EQ(SportHeading(header), QString::fromUtf8(row.heading));
    }

    HeaderDataType header;
    // The last day of a year is the sharp case: reading the date value one day too far would give
    // 2022.
    header.RaceDate = ToDateValue(QDate(2021, 12, 31));
    EXPECT_EQ(RaceYear(header), 2021);
    header.RaceDate = 0; // no date: this year
    EXPECT_EQ(RaceYear(header), 2023);
}

TEST_F(RaceCodesTest, CanadianRace)
{
    const std::pair<const char *, bool> countries[] = {{"CAN", true}, {"can", false}, {"CANADA", false}, {"USA", false}};
    for (const auto &[country, canadian] : countries) {
        SCOPED_TRACE(country);
        // The country goes into half 2 alone. Each row is then asked twice, since even with CAN
        // stored there the answer must be false once half 1 is current.
        Header(2).Country = QString::fromUtf8(country);
        Race.CurrentSex = 2;
        EXPECT_EQ(IsCanadianRace(), canadian);
        Race.CurrentSex = 1;
        EXPECT_FALSE(IsCanadianRace());
    }
}

TEST_F(RaceCodesTest, CategoryAdderByLevelAndCountry)
{
    SexType &half = Race.Sex[2];
    for (int i = 1; i <= 4; ++i)
        half.NonComp.FFactors.CategoryAdder[i] = 11 * i;
    struct Row {
        char16_t level;
        const char *country;
        qint32 adder;
    };
    // With the adders set to 11, 22, 33 and 44, the result names the entry chosen. A, K and M take
    // entry 1, C takes 2, and F, T and W take 3. Other levels take entry 4, unless the country is
    // AUS in either case of letters: U with USA gives 44, U with aus gives 0.
    const Row rows[] = {
        {u'A', "USA", 11}, {u'K', "USA", 11}, {u'M', "AUS", 11}, {u'C', "CAN", 22}, {u'F', "USA", 33},
        {u'F', "AUS", 33}, {u'T', "USA", 33}, {u'W', "AUS", 33}, {u'U', "USA", 44}, {u'U', "AUS", 0},
        {u'U', "aus", 0},  {0, "AUS", 0},     {0, "", 44},       {u'a', "USA", 44},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QString(QChar(row.level)).toStdString() + " " + row.country);
        half.NonComp.Header.RaceLevel = QChar(row.level);
        half.NonComp.Header.Country = QString::fromUtf8(row.country);
        EXPECT_EQ(CategoryAdder(half), row.adder);
    }
}

TEST_F(RaceCodesTest, DisciplineFValueOfTheCurrentHalf)
{
    FFactorsDataType factors;
    for (int i = 1; i <= 10; ++i)
        factors.FNumber[i] = 100 + i;
    factors.XCFNumber[1] = 91;
    factors.XCFNumber[2] = 92;
    factors.XCFNumber[3] = 93;
    struct Row {
        bool xc;
        int raceType;
        int xcRaceType;
        qint32 value;
    };
    // The cross-country rows keep RaceType at 3, which would give 103 if the XC flag were
    // overlooked. There XCRaceType picks the entry: 2 takes the first, 4 the second, and 0, 1 and
    // 3 the third. Otherwise RaceType is the index itself, and a value outside 1 to 10 gives 0
    // without a trace.
    const Row rows[] = {
        {true, 3, 2, 91}, {true, 3, 4, 92}, {true, 3, 1, 93}, {true, 3, 3, 93}, {true, 3, 0, 93},
        {false, 0, 2, 0}, {false, 1, 2, 101}, {false, 3, 0, 103}, {false, 10, 0, 110}, {false, 11, 0, 0},
        {false, -1, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.xc) + "/" + std::to_string(row.raceType) + "/" + std::to_string(row.xcRaceType));
        Header().XC = row.xc;
        Header().RaceType = row.raceType;
        Header().XCRaceType = row.xcRaceType;
        EXPECT_EQ(DisciplineFValue(factors), row.value);
    }
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(RaceCodesTest, ListNumbersFromFileNames)
{
    // The length of the name matters. NAM1234.TXT has eleven characters and yields 1234 from the
    // fourth to the seventh; XCFIS32.txt has eleven as well, so IS32 is read there, which is no
    // number and gives 0. With twelve characters, XCFIS321.csv yields its 321.
    const std::pair<const char *, int> names[] = {
        {"NAM1234.TXT", 1234}, {"NAM1234", 1234}, {"FIS321", 321},     {"XCFIS321.csv", 321},
        {"xcfis321.csv", 321}, {"XCFIS32.txt", 0}, // eleven characters: read at 4..7
        {"readme.txt", 0},     {"NAMabcd.TXT", 0}, {"none", 0},          {"", 0},
    };
    for (const auto &[name, number] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ListNumberFromName(QString::fromUtf8(name)), number);
    }
}

TEST_F(RaceCodesTest, ListNumbersInUseFollowTheSportAndHalf)
{
    FFactorsDataType factors;
    // Each entry gets a number that names its place: base 2000 and entry 3 make LST2003.TXT, read
    // back as 2003. The name must stay at eleven characters for the digits to fall where they are
    // read.
    const auto fill = [](Array1<QString, 5> &lists, int base) {
        for (int i = 1; i <= 4; ++i)
            lists[i] = QStringLiteral("LST%1.TXT").arg(base + i); // 7 + 4 characters
        lists[5] = QStringLiteral("none");
    };
    fill(factors.SeedListUsed, 1000);
    fill(factors.XCSeedListUsed, 2000);
    fill(factors.SBSeedListUsed, 3000);
    fill(factors.MastersSeedListUsed, 4000);
    fill(factors.FreeskiSeedListUsed, 5000);
    struct Row {
        Sport sport;
        int half;
        int fis;
        int national;
    };
    // Entries 1 and 2 are the national lists of halves 1 and 2, entries 3 and 4 their FIS lists.
    // Masters breaks this: both halves use entry 1 and there is no FIS number. Freestyle gives 0
    // throughout although its lists were filled above.
    const Row rows[] = {
        {Sport::Alpine, 1, 1003, 1001},    {Sport::Alpine, 2, 1004, 1002}, {Sport::XC, 1, 2003, 2001},
        {Sport::XC, 2, 2004, 2002},        {Sport::Snowboard, 1, 3003, 3001}, {Sport::Snowboard, 2, 3004, 3002},
        {Sport::Masters, 1, 0, 4001},      {Sport::Masters, 2, 0, 4001},   {Sport::Freestyle, 1, 0, 0},
        {Sport::Freestyle, 2, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(int(row.sport)) + " half " + std::to_string(row.half));
        Race.CurrentSex = row.half;
        SetSport(Header(row.half), row.sport);
        EXPECT_EQ(FISListNumber(factors), row.fis);
        EXPECT_EQ(NationalListNumber(factors), row.national);
    }
    factors.SeedListUsed[1] = QStringLiteral("none");
    Race.CurrentSex = 1;
    SetSport(Header(1), Sport::Alpine);
    EXPECT_EQ(NationalListNumber(factors), 0);
}

TEST_F(RaceCodesTest, MaximumSeedPointsByListBody)
{
    // The exact text ACA brings in 500 throughout; aca, the empty text and NAT share the same
    // default row.
    const std::pair<const char *, std::array<qint32, 6>> bodies[] = {
        {"NAT", {820, 360, 530, 660, 660, 660}},
        {"ACA", {500, 500, 500, 500, 500, 500}},
        {"aca", {820, 360, 530, 660, 660, 660}},
        {"", {820, 360, 530, 660, 660, 660}},
    };
    for (const auto &[body, expected] : bodies) {
        SCOPED_TRACE(body);
        FFactorsDataType factors;
        // Negative markers show which entries the call writes: 1 to 6 are replaced, and 7 to 10
        // must still hold -7 to -10 afterwards.
        for (int i = 1; i <= 10; ++i)
            factors.USSAMaxSeed[i] = -i;
        SetMaxSeedPoints(factors, QString::fromUtf8(body));
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(factors.USSAMaxSeed[i], expected[std::size_t(i - 1)]) << "discipline " << i;
        for (int i = 7; i <= 10; ++i)
            EXPECT_EQ(factors.USSAMaxSeed[i], -i) << "discipline " << i;
    }
}

TEST_F(RaceCodesTest, ResultTextsBecomeStatusWordsOrMicroseconds)
{
    // Digits without a point or colon are plain seconds up to two places; from three on they are
    // split from the right into minutes, seconds and hundredths, so 12345 is 1, 23 and 45, or
    // 83.45 s. Leading zeros go before the cut to six digits; otherwise 0012345 would become
    // 001234, or 12.34 s. With a colon, an empty last field counts as 0, so 2: is 120 s.
    // Unreadable text comes back empty.
    const std::pair<const char *, const char *> rows[] = {
        {"dsq", "DSQ"}, {"DQ", "DSQ"}, {"q", "DSQ"}, {"DNF", "DNF"}, {"df", "DNF"}, {"f", "DNF"},
        {"DNS", "DNS"}, {"ds", "DNS"}, {"S", "DNS"}, {"dnq", "DNQ"}, {"nps", "NPS"}, {"p", "NPS"},
        {"nps2", "NPS2"}, {"DNS2", "DNS2"}, {"dnf2", "DNF2"}, {"Dsq2", "DSQ2"},
        {"0.5", "500000"},
        {".5", "500000"},
        {"1:05.43", "65430000"},
        {"65.4", "65400000"},
        {"65.123456", "65123456"},
        {"65.1234567", "65000000"}, // seven decimals and more are not read
        {"1:02:03.4", "3723400000"},
        {"10:15:30", "36930000000"},
        {"2:", "120000000"},
        {"45", "45000000"},
        {"99", "99000000"},
        {"100", "1000000"},    // 0 minutes, 1.00 s
        {"12345", "83450000"}, // 1 minute 23.45 s
        {"0012345", "83450000"},
        {"1234567", "754560000"}, // cut to its first six digits: 12 minutes 34.56 s
        {"0", "0"},
        {"", ""},
        {"1:2:3:4", ""},
        {"1.2.3", ""},
        {"1.2:30", ""}, // a point before a colon is no time
        {"12,5", ""},
        {" 45", ""},
        {"DNFX", ""},
        {"-5", ""},
    };
    for (const auto &[typed, normal] : rows) {
        SCOPED_TRACE(typed);
        QString text = QString::fromUtf8(typed);
        ParseResultStatus(text);
        EXPECT_EQ(text, QString::fromUtf8(normal));
    }
}

TEST_F(RaceCodesTest, AgeClassFromTheYearOfBirthAndTheRaceDate)
{
    ClassDataType regular;
    // Class ages are upper limits in rising order, and the first one not below the competitor's
    // age gives the class: age 12 passes 11 and stops at 13, which is U14.
    const std::pair<int, const char *> classes[] = {{7, "U8"},   {9, "U10"},  {11, "U12"}, {13, "U14"}, {15, "U16"},
                                                    {17, "U18"}, {20, "U21"}, {98, "SR"},  {99, ""}};
    for (int i = 1; i <= 9; ++i) {
        regular.ClassItem[i].ClassAge = classes[i - 1].first;
        regular.ClassItem[i].ClassDescription = QString::fromUtf8(classes[i - 1].second);
    }
    ClassDataType masters;
    for (int i = 1; i <= 14; ++i) {
        // The upper limits run 29, 34, 39 and so on. The fourteenth would come to 94 by the
        // formula and is set to 99 instead, so that age 95 still finds a class.
        masters.ClassItem[i].ClassAge = i == 14 ? 99 : 24 + 5 * i;
        masters.ClassItem[i].ClassDescription = QString::number(i);
    }
    masters.MastersMinAge = 0;

    struct Row {
        const char *name;
        bool masters;
        QDate raceDate;
        int yearOfBirth;
        const char *ageClass;
    };
    // Before July a competitor counts as a year younger: 2023 minus 2011 is 12, but a race on 30
    // June takes 11 and gives U12, while one on 1 July takes 12 and gives U14.
    const Row rows[] = {
        {"January: age 11", false, QDate(2023, 1, 15), 2011, "U12"},
        {"August: age 12", false, QDate(2023, 8, 15), 2011, "U14"},
        {"end of June counts as before", false, QDate(2023, 6, 30), 2011, "U12"},
        {"July counts as after", false, QDate(2023, 7, 1), 2011, "U14"},
        {"age 1", false, QDate(2023, 8, 15), 2022, "U8"},
        {"age 0 has no class", false, QDate(2023, 8, 15), 2023, ""},
        {"age 98", false, QDate(2023, 8, 15), 1925, "SR"},
        {"age 100 has no class", false, QDate(2023, 8, 15), 1923, ""},
        {"no year of birth", false, QDate(2023, 8, 15), 0, ""},
        {"masters below 18", true, QDate(2023, 8, 15), 2006, ""},
        {"masters 18", true, QDate(2023, 8, 15), 2005, "1"},
        {"masters 30", true, QDate(2023, 8, 15), 1993, "2"},
        {"masters 95", true, QDate(2023, 8, 15), 1928, "14"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both tables are copied in afresh for each row, because a masters call writes the minimum
        // age of 18 back into the defaults and the next row must start from 0 again.
        ProgramDefaults.ClassData = regular;
        ProgramDefaults.MastersClassData = masters;
        Header().Masters = row.masters;
        Header().RaceDate = ToDateValue(row.raceDate);
        // A leftover value shows that an age without a class empties the text and does not merely
        // leave it alone.
        QString ageClass = QStringLiteral("old");
        ClassFromBirthYear(row.yearOfBirth, ageClass);
        EXPECT_EQ(ageClass, QString::fromUtf8(row.ageClass));
        // The masters minimum age of 0 is taken as 18 and kept so in the defaults.
        EXPECT_EQ(ProgramDefaults.MastersClassData.MastersMinAge, row.masters ? 18 : 0);
    }
    EXPECT_EQ(ErrorTrace(), QString());

    // A table that ends below the age: no class, and the gap is traced.
    regular.ClassItem[8].ClassAge = 0;
    regular.ClassItem[9].ClassAge = 0;
    ProgramDefaults.ClassData = regular;
    Header().Masters = false;
    QString ageClass = QStringLiteral("old");
    // The race date is still 15 August 2023 from the last row, so the age is 50. With entries 8
    // and 9 at zero the highest limit left is 20, and no class fits.
    ClassFromBirthYear(1973, ageClass);
    EXPECT_EQ(ageClass, QString());
    // Comparing the whole text also proves that this is the single entry since the test began. The
    // trailing carriage return belongs to it.
    EXPECT_EQ(ErrorTrace(), QStringLiteral("USSALib 2117 ERangeError 14:03:27\r"));
}

TEST_F(RaceCodesTest, SwapCompetitorsExchangesWholeRecordsOfTheCurrentHalf)
{
    Race.CurrentSex = 2;
    SexType &half = Race.Sex[2];
    half.Comp[1].Bib = QStringLiteral("1");
    half.Comp[1].Time[2].Finish = 111;
    half.Comp[3].Bib = QStringLiteral("3");
    half.Comp[3].Name = QStringLiteral("Doe, Jane");
    const CompetitorType first = half.Comp[1];
    const CompetitorType third = half.Comp[3];
    SwapCompetitors(1, 3);
    EXPECT_EQ(half.Comp[1], third);
    EXPECT_EQ(half.Comp[3], first);
    EXPECT_TRUE(Race.Sex[1].Comp[1].Bib.isEmpty());

    // A position outside the list changes nothing and is traced.
    SwapCompetitors(0, 1);
    // Position 1 is valid and 0 is not. The valid record must come through whole, so a refused
    // swap may not be left half done.
    EXPECT_EQ(half.Comp[1], third);
    EXPECT_EQ(ErrorTrace(), QStringLiteral("USSALib 2118 ERangeError 14:03:27\r"));
}
