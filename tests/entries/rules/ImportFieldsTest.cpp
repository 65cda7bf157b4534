/*
 * Checks how the text of one import column becomes a value in a competitor. A column use, chosen
 * by name, decides which field is written and how the text is read: plain text, hundredths,
 * microseconds, a result or a status. The helpers for times and names are tested alone, the rest
 * through ApplyImportField with a competitor and a context. That context lives across calls and
 * carries the answer about classes, the USCSA lookup and the count of kept DNQ decisions, so the
 * order of calls within a test matters.
 */
#include "entries/rules/ImportFields.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "support/CleanProgram.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

// The competitor and the context are members, so successive apply calls in one test build on each
// other, as the columns of one imported line would. A test that needs a fresh start declares its
// own.
class ImportFields : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        CurrentHeader().NumRuns = 2;
        CurrentHeader().RaceDate = ToDateValue(QDate(2024, 1, 15));
    }
    void apply(const char *use, const QString &field)
    {
        ApplyImportField(c, QString::fromUtf8(use), field, context);
    }
    CompetitorType c;
    ImportApplyContext context;
};

// Comparing the whole list fixes the order as well as the names, so inserting a use in the middle
// fails here.
TEST(ImportColumnUses, OfferEveryUseInTheDesignedOrder)
{
    QStringList expected = {"--", "Bib", "Start Number", "Class", "Team", "Club/Quota", "Full Name", "First", "Last",
                            "Year of Birth", "NAT Number", "FIS Number", "USCSA Number", "USCSA Class", "Para Class",
                            "Amount Paid", "Notes", "First Run Result", "Second Run Result", "Sex (Masters or XC)",
                            "Distance (XC)", "Custom 1", "Custom 2", "Cross Reference 1", "Cross Reference 2"};
    for (const char *run : {"1st", "2nd"})
        for (const char *what : {"Start TOD", "Finish TOD", "Hand Time Start", "Hand Time Finish",
                                 "Hand Time Elapsed", "Sys B Start", "Sys B Finish", "Sys B Elapsed"})
            expected << QStringLiteral("%1 Run %2").arg(QLatin1String(run), QLatin1String(what));
    // The order of the disciplines is also their index in the points arrays: DH is 1 and KK is 6,
    // which the test of number fields below relies on.
    for (const char *list : {"NAT", "FIS"})
        for (const char *d : {"DH", "SL", "GS", "SG", "AC", "KK"})
            expected << QStringLiteral("%1 %2 Points").arg(QLatin1String(list), QLatin1String(d));
    expected << "TTR G/R" << "TTR Nationality" << "TTR Sponsor" << "TTR Birthdate" << "TTR ID" << "Snowboard Heat"
             << "NAT XC Sprint Points" << "NAT XC Distance Points" << "NAT XC Combined Points"
             << "FIS XC Sprint Points" << "FIS XC Distance Points" << "FIS XC Combined Points";
    // Finals come first and are round 1 in HalfPRound, Semi-Finals are round 2.
    for (const char *round : {"Finals", "Semi-Finals", "Quarter-Finals"})
        for (int run = 1; run <= 3; ++run)
            for (int judge = 1; judge <= 6; ++judge)
                expected << QStringLiteral("HP/SS %1, Run %2, Judge %3").arg(QLatin1String(round)).arg(run).arg(judge);
    // Guards the list built here: 25 single names, 16 run times, 12 discipline points, 12 TTR,
    // heat and XC uses, and 3 * 3 * 6 = 54 judge scores make 119.
    ASSERT_EQ(expected.size(), 119);
    EXPECT_EQ(ImportColumnUses(), expected);
}

TEST(ImportTimes, ReadAsMicroseconds)
{
    // Hours and minutes are optional: 1:02.34 and 62.34 both give 62340000, and blanks around the
    // text do not count. Text that is no time gives 0, the same as an empty field, so a caller
    // cannot tell the two apart by the result.
    struct Case {
        const char *text;
        qint64 micro;
    } cases[] = {{"10:00:01.000003", 36001000003LL}, {"1:02.34", 62340000}, {" 62.34 ", 62340000},
                 {"0:00:00.5", 500000},              {"DNF", 0},          {"", 0},
                 {"abc", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ImportTimeToMicroseconds(QString::fromLatin1(c.text)), c.micro) << c.text;
}

TEST(ImportNames, FullNamesGetTheirComma)
{
    // Without a comma the last word is taken as the first name, and the run of blanks before it
    // becomes one comma and blank: "Van Dyke  Ann" gives "Van Dyke, Ann". A single word stays as
    // it is, and blanks at either end are kept without being taken for the split.
    struct Case {
        const char *text, *name;
    } cases[] = {{"Smith John", "Smith, John"},     {"Smith, John", "Smith, John"},
                 {"Van Dyke  Ann", "Van Dyke, Ann"}, {"Madonna", "Madonna"},
                 {"", ""},                           {" Smith John", " Smith, John"},
                 {"Smith John ", "Smith, John "}};
    for (const Case &c : cases)
        EXPECT_EQ(FullNameFromImport(QString::fromLatin1(c.text)), QString::fromLatin1(c.name)) << c.text;
}

// First and last names may come from separate columns in whichever order the file has them, so
// each helper must leave the other's part of the stored "Last, First" text alone.
TEST(ImportNames, FirstAndLastReplaceTheirPart)
{
    // On a cleared competitor, in either order.
    EXPECT_EQ(NameWithLastPart(NameWithFirstPart(QString(), QStringLiteral("John")), QStringLiteral("Smith")),
              QStringLiteral("Smith, John"));
    EXPECT_EQ(NameWithFirstPart(NameWithLastPart(QString(), QStringLiteral("Smith")), QStringLiteral("John")),
              QStringLiteral("Smith, John"));
    // Over a stored name (an updated duplicate) only that part changes.
    EXPECT_EQ(NameWithFirstPart(QStringLiteral("Smith, John"), QStringLiteral("Jon")), QStringLiteral("Smith, Jon"));
    EXPECT_EQ(NameWithLastPart(QStringLiteral("Smith, John"), QStringLiteral("Smyth")), QStringLiteral("Smyth, John"));
}

TEST_F(ImportFields, TextAndNumberFieldsTakeTheirValues)
{
    // Starts from a filled field, so that emptying it can be told from doing nothing.
    c.Team = QStringLiteral("old");
    apply("Team", QString());
    EXPECT_TRUE(c.Team.isEmpty()) << "an empty field empties a text field";
    // A start number is text, and its blanks are stored untrimmed.
    apply("Start Number", QStringLiteral(" 12 "));
    EXPECT_EQ(c.StartNumber, QStringLiteral(" 12 "));
    // Points are stored in hundredths: 12.5 becomes 1250 and -1.25 becomes -125.
    apply("NAT DH Points", QStringLiteral("12.5"));
    apply("FIS KK Points", QStringLiteral("-1.25"));
    apply("FIS XC Combined Points", QStringLiteral("99.99"));
    EXPECT_EQ(c.UssaPoints[1], 1250);
    EXPECT_EQ(c.FisPoints[6], -125);
    EXPECT_EQ(c.XCFISPoints[3], 9999);
    // Amounts are in hundredths as well, 45.5 giving 4550, except that the word comp stores the
    // marker for a complimentary entry.
    apply("Amount Paid", QStringLiteral("45.5"));
    EXPECT_EQ(c.AmountPaid, 4550);
    apply("Amount Paid", QStringLiteral("comp"));
    EXPECT_EQ(c.AmountPaid, ComplimentaryEntry);
    apply("Distance (XC)", QStringLiteral("15"));
    EXPECT_EQ(c.Distance, 15);
    apply("Custom 2", QStringLiteral("c2"));
    apply("Cross Reference 1", QStringLiteral("x1"));
    EXPECT_EQ(c.Custom[2], QStringLiteral("c2"));
    EXPECT_EQ(c.XRef[1], QStringLiteral("x1"));
    // The use name holds all three indexes: Semi-Finals is round 2, then run 3 and judge 6.
    apply("HP/SS Semi-Finals, Run 3, Judge 6", QStringLiteral("8.45"));
    EXPECT_EQ(c.HalfPRound[2].Run[3].Score[6], 845);
    apply("1st Run Sys B Elapsed", QStringLiteral("1:02.345"));
    EXPECT_EQ(c.Time[1].Alt2Elapsed, 62345000);
    // None of these three may write anything. The bib is left alone here although a whole import
    // does bring bibs back, so RunCompetitorImport has to deal with that column apart from this
    // function.
    apply("--", QStringLiteral("ignored"));
    apply("Bib", QStringLiteral("99"));
    apply("No such use", QStringLiteral("ignored"));
    EXPECT_TRUE(c.Bib.isEmpty());
}

TEST_F(ImportFields, SexParaAndUSCSAFieldsTakeOnlyWhatFits)
{
    apply("Sex (Masters or XC)", QStringLiteral("female"));
    EXPECT_EQ(c.MastersSex, QLatin1Char('F'));
    // Neither an unknown letter nor an empty field erases the stored sex, unlike text fields,
    // which an empty field empties.
    apply("Sex (Masters or XC)", QStringLiteral("x"));
    apply("Sex (Masters or XC)", QString());
    EXPECT_EQ(c.MastersSex, QLatin1Char('F'));
    // The heat shares its storage with the sex and keeps the case it was typed in. A file with
    // both columns therefore ends up with whichever is applied last.
    apply("Snowboard Heat", QStringLiteral("b"));
    EXPECT_EQ(c.MastersSex, QLatin1Char('b'));

    // Matching ignores case, but the listed spelling is stored. A class not on the list leaves the
    // earlier one in place.
    apply("Para Class", QStringLiteral("lw 5/7-2"));
    EXPECT_EQ(c.ParaClass, QStringLiteral("LW 5/7-2"));
    apply("Para Class", QStringLiteral("no class"));
    EXPECT_EQ(c.ParaClass, QStringLiteral("LW 5/7-2"));

    apply("USCSA Number", QStringLiteral("123"));
    EXPECT_TRUE(c.USCSANumber.isEmpty()) << "without a member list no number is taken";
    // The lookup accepts just this one number, so 124 is turned down by the function and not for
    // lack of one.
    context.KnownUSCSANumber = [](const QString &n) { return n == QLatin1String("123"); };
    apply("USCSA Number", QStringLiteral("124"));
    EXPECT_TRUE(c.USCSANumber.isEmpty());
    apply("USCSA Number", QStringLiteral("123"));
    EXPECT_EQ(c.USCSANumber, QStringLiteral("123"));
}

TEST_F(ImportFields, ValuesThatDoNotFitStopTheImport)
{
    // Too large for a 32-bit number, as the distance below is too small. Such a value throws
    // instead of wrapping round to a plausible one.
    EXPECT_THROW(apply("Year of Birth", QStringLiteral("99999999999")), EConvertError);
    EXPECT_THROW(apply("Distance (XC)", QStringLiteral("-3000000000")), EConvertError);
    // Scores are unsigned 16-bit hundredths: 655.36 would be 65536, one more than fits, while
    // 655.35 is exactly the limit. Below zero is refused too.
    EXPECT_THROW(apply("HP/SS Finals, Run 1, Judge 1", QStringLiteral("655.36")), EConvertError);
    EXPECT_THROW(apply("HP/SS Finals, Run 1, Judge 1", QStringLiteral("-0.01")), EConvertError);
    EXPECT_NO_THROW(apply("HP/SS Finals, Run 1, Judge 1", QStringLiteral("655.35")));
    EXPECT_EQ(c.HalfPRound[1].Run[1].Score[1], 65535);
    // Text that is no number reads as 0, as typed numbers do.
    EXPECT_NO_THROW(apply("Year of Birth", QStringLiteral("n/a")));
    EXPECT_EQ(c.YearOfBirth, 0);
}

TEST_F(ImportFields, ResultsSetTheRunWithAnAuditLine)
{
    // 1:02.34 is 62340 ms. The result text sets both status and time, and the audit line names the
    // import as the source.
    apply("First Run Result", QStringLiteral("1:02.34"));
    EXPECT_EQ(c.Time[1].Status, StatusTime);
    EXPECT_EQ(RunTimeMs(c, 1), 62340);
    EXPECT_TRUE(c.Time[1].Audit[1].endsWith(QLatin1String(", Import"))) << c.Time[1].Audit[1].toStdString();
    apply("Second Run Result", QStringLiteral("dnf"));
    EXPECT_EQ(c.Time[2].Status, StatusDNF);
    // An empty result changes nothing and leaves no trace.
    const QString audit = c.Time[2].Audit[1];
    apply("Second Run Result", QString());
    EXPECT_EQ(c.Time[2].Status, StatusDNF);
    EXPECT_EQ(c.Time[2].Audit[1], audit);
    EXPECT_EQ(context.DNQKept, 0);

    // A DNQ is a decision that an imported time must not undo. The status stays, and the counter
    // in the context records that a result was passed over.
    c.Time[2].Status = StatusDNQ;
    apply("Second Run Result", QStringLiteral("1:05.00"));
    EXPECT_EQ(c.Time[2].Status, StatusDNQ);
    EXPECT_EQ(context.DNQKept, 1);
}

TEST_F(ImportFields, TimesOfDayGiveATimeButNeverLiftADecision)
{
    // Start and finish arrive as separate columns, so the status can turn to a time only once both
    // are there. After the finish, 10:01:02.345678 less 10:00:00 gives 62345678 microseconds.
    apply("1st Run Start TOD", QStringLiteral("10:00:00.000000"));
    EXPECT_EQ(c.Time[1].Status, StatusDNS) << "no finish yet";
    apply("1st Run Finish TOD", QStringLiteral("10:01:02.345678"));
    EXPECT_EQ(c.Time[1].Status, StatusTime);
    EXPECT_EQ(c.Time[1].Finish - c.Time[1].Start, 62345678);
    EXPECT_FALSE(c.Time[1].Audit[1].isEmpty());

    // With a decision already made, both times are stored but the status stays. The round trip of
    // a competitor disqualified after finishing depends on this.
    c.Time[2].Status = StatusDSQ;
    apply("2nd Run Start TOD", QStringLiteral("11:00:00"));
    apply("2nd Run Finish TOD", QStringLiteral("11:01:00"));
    EXPECT_EQ(c.Time[2].Status, StatusDSQ);
    EXPECT_EQ(c.Time[2].Finish - c.Time[2].Start, 60000000);

    // A finish without a start is no time.
    CompetitorType d;
    ApplyImportField(d, QStringLiteral("2nd Run Finish TOD"), QStringLiteral("11:01:00"), context);
    EXPECT_EQ(d.Time[2].Status, StatusDNS);
}

TEST_F(ImportFields, YearOfBirthAsksOnceAboutClasses)
{
    ProgramDefaults.ClassData.ClassItem[1] = {11, QStringLiteral("U12")};
    ProgramDefaults.ClassData.ClassItem[2] = {13, QStringLiteral("U14")};
    // One answer is queued for two years of birth. The second must reuse the answer kept in the
    // context, which the count of prompts confirms.
    prompts.answer(PromptButton::Yes);
    // The items hold 11 and 13, and these are 2023 less the year of birth, for 2012 and 2010,
    // although the race is in January 2024.
    apply("Year of Birth", QStringLiteral("2012"));
    EXPECT_EQ(c.YearOfBirth, 2012);
    EXPECT_EQ(c.CompClass, QStringLiteral("U12"));
    apply("Year of Birth", QStringLiteral("2010"));
    EXPECT_EQ(c.CompClass, QStringLiteral("U14"));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QLatin1String("Set Class from YOB?\r\r")));

    // Answered No (or never asked on a Canadian race) the class stays.
    ImportApplyContext no;
    // Marks the question as answered without a yes, so the year is applied with neither a prompt
    // nor a change of class.
    no.ClassQuestionAnswered = true;
    CompetitorType d;
    d.CompClass = QStringLiteral("kept");
    ApplyImportField(d, QStringLiteral("Year of Birth"), QStringLiteral("2012"), no);
    EXPECT_EQ(d.CompClass, QStringLiteral("kept"));
    EXPECT_EQ(prompts.texts.size(), 1);
}

} // namespace
