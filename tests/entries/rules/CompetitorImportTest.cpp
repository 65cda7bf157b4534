/*
 * Runs whole competitor imports from small CSV files and checks the half, the prompts and the
 * change stamps afterwards. A test adds the racers already in the list, writes a file or takes a
 * fixture, and describes it through options, with one use for each column in file order.
 * RunCompetitorImport matches lines to racers by bib or by number and reports through prompts. A
 * true result means that the import went ahead, not that each line got in: a full list and an
 * unreadable file return true as well, so the tests also look at the racers and the messages.
 */
#include "entries/rules/CompetitorImport.h"

#include "core/base/Clock.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "support/CleanProgram.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

class CompetitorImport : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        CurrentHeader().NumRuns = 2;
        CurrentHeader().Country = QStringLiteral("USA");
        CurrentHeader().RaceDate = ToDateValue(QDate(2024, 1, 15));
    }
    SexType &half() { return CurrentHalf(); }
    CompetitorType &add(const QString &bib, const QString &name)
    {
        SexType &h = half();
        // The count goes up before it serves as the index, because places start at 1: the first
        // racer added lands in Comp[1].
        CompetitorType &c = h.Comp[++h.NumberComps];
        c.Bib = bib;
        c.Name = name;
        return c;
    }
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = QDir(dataFolder()).filePath(QString::fromLatin1(name));
        // EXPECT is needed here, as a googletest ASSERT returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(test::WriteBytes(path, bytes));
        return path;
    }
    // Duplicates are left alone unless a test names another mode.
    static ImportRunOptions options(const QString &file, const QStringList &uses, int overwrite = DontOverwrite)
    {
        ImportRunOptions o;
        o.FileName = file;
        o.ColumnUse = uses;
        o.Overwrite = overwrite;
        return o;
    }
};

// The same file over the same list in each of the three modes.
TEST_F(CompetitorImport, DuplicatesByBibAreSkippedUpdatedOrReplaced)
{
    // Expected results for one mode. An empty run2First means that racer 12 must not end up with
    // the time from the file.
    struct Case {
        int overwrite;
        const char *name1, *class1, *team1, *run2First;
        const char *class2;
        qint32 status2;
        const char *summary;
        bool dnqMessage;
    } cases[] = {
        {DontOverwrite, "Smith, John", "J1", "USA", "", "J1", StatusDNQ, "1 competitor imported\r2 duplicates not imported",
         false},
        {UpdateDuplicates, "Smith, Jon", "J2", "USA", "1:05.10", "J4", StatusDNQ,
         "1 new competitor imported\r2 duplicates updated", true},
        {ReplaceDuplicates, "Smith, Jon", "J2", "", "1:05.10", "J4", StatusTime,
         "1 new competitor imported\r2 duplicates replaced", false},
    };
    for (const Case &c : cases) {
        // The import changes both racers, so each mode starts again from an emptied half.
        ClearSexHalf(half());
        CurrentHeader().NumRuns = 2;
        prompts.texts.clear();
        CompetitorType &smith = add(QStringLiteral("12"), QStringLiteral("Smith, John"));
        smith.CompClass = QStringLiteral("J1");
        smith.Team = QStringLiteral("USA");
        CompetitorType &lee = add(QStringLiteral("14"), QStringLiteral("Lee, Ann"));
        lee.CompClass = QStringLiteral("J1");
        // Tells the modes apart for a second run DNQ: updating keeps it and says so, replacing
        // overwrites it with the time, and skipping duplicates never gets that far.
        lee.Time[2].Status = StatusDNQ;

        ImportRunOptions o = options(test::FixturePath(QStringLiteral("entries/fixtures/update-by-bib.csv")),
                                     {"Bib", "Last", "First", "Class", "Second Run Result"}, c.overwrite);
        o.LinesToIgnore = 1;
        ASSERT_TRUE(RunCompetitorImport(o)) << c.overwrite;

        // Blank lines and a line of separators only add nobody.
        ASSERT_EQ(half().NumberComps, 3) << c.overwrite;
        const CompetitorType &one = half().Comp[1];
        EXPECT_EQ(one.Bib, QStringLiteral("12"));
        EXPECT_EQ(one.Name, QString::fromLatin1(c.name1)) << c.overwrite;
        EXPECT_EQ(one.CompClass, QString::fromLatin1(c.class1)) << c.overwrite;
        // The file has no team column. An update therefore keeps USA, while a replacement empties
        // the team along with the other fields the file does not give.
        EXPECT_EQ(one.Team, QString::fromLatin1(c.team1)) << c.overwrite;
        // 1:05.10 is 65100 ms. Both sides are yes or no values, so the modes without a time are
        // checked by the same line.
        EXPECT_EQ(RunTimeMs(one, 2) == 65100, *c.run2First != 0) << c.overwrite;
        EXPECT_EQ(half().Comp[2].CompClass, QString::fromLatin1(c.class2)) << c.overwrite;
        EXPECT_EQ(half().Comp[2].Time[2].Status, c.status2) << c.overwrite;
        const CompetitorType &added = half().Comp[3];
        EXPECT_EQ(added.Bib, QStringLiteral("99")) << "the key is kept trimmed";
        EXPECT_EQ(added.Name, QStringLiteral("New, Person"));

        ASSERT_FALSE(prompts.texts.isEmpty());
        EXPECT_EQ(prompts.texts.last(), QString::fromLatin1(c.summary)) << c.overwrite;
        // The DNQ message comes just before the summary, hence the last index but one. The size
        // check comes first because a single prompt would make that index negative.
        const bool dnq = prompts.texts.size() >= 2 && prompts.texts[prompts.texts.size() - 2].startsWith(
                                                          QLatin1String("1 2nd run DNQ not overwritten\r\r"));
        EXPECT_EQ(dnq, c.dnqMessage) << c.overwrite;
    }
}

TEST_F(CompetitorImport, ByNumberTheFISMatchWins)
{
    CompetitorType &a = add(QStringLiteral("1"), QStringLiteral("A, A"));
    a.USSANumber = QStringLiteral("E100");
    CompetitorType &b = add(QStringLiteral("2"), QStringLiteral("B, B"));
    b.FISNumber = QStringLiteral("6530001");
    // The first line carries the NAT number of racer 1, in lower case, and the FIS number of racer
    // 2. Team X can go to only one of them, which shows which number decides.
    ImportRunOptions o = options(write("n.csv", "e100,6530001,Team X\r\n,,Team New\r\n"),
                                 {"NAT Number", "FIS Number", "Team"}, UpdateDuplicates);
    o.ByNumber = true;
    ASSERT_TRUE(RunCompetitorImport(o));
    EXPECT_EQ(half().Comp[2].Team, QStringLiteral("Team X"));
    EXPECT_TRUE(half().Comp[1].Team.isEmpty());
    // Empty numbers never match: the second line is a new competitor.
    ASSERT_EQ(half().NumberComps, 3);
    EXPECT_EQ(half().Comp[3].Team, QStringLiteral("Team New"));
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("1 new competitor imported\r1 duplicate updated"));
}

TEST_F(CompetitorImport, AMissingKeyColumnAsksFirst)
{
    add(QStringLiteral("1"), QStringLiteral("Old, One"));
    const QString file = write("k.csv", "1,Again\r\n");
    // The answer is set ahead of the call, since the question comes up while the import is
    // running.
    prompts.answer(PromptButton::Cancel);
    // The column marked -- is not read, so the 1 in the file cannot be matched with the racer who
    // wears bib 1.
    EXPECT_FALSE(RunCompetitorImport(options(file, {"--", "Full Name"})));
    EXPECT_EQ(half().NumberComps, 1);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("A column for 'Bib' was not defined.\r\rA new entry will be created for "
                                               "all entries in the import file"));

    prompts.answer(PromptButton::Ok);
    EXPECT_TRUE(RunCompetitorImport(options(file, {"--", "Full Name"})));
    EXPECT_EQ(half().NumberComps, 2) << "every line makes a new competitor";

    // A bib column is present this time, but matching by number needs NAT or FIS, so the question
    // still comes.
    ImportRunOptions byNumber = options(file, {"Bib", "Full Name"});
    byNumber.ByNumber = true;
    prompts.answer(PromptButton::Cancel);
    EXPECT_FALSE(RunCompetitorImport(byNumber));
    EXPECT_TRUE(prompts.texts.last().startsWith(QLatin1String("A column for 'NAT' or 'FIS' was not defined.")));
}

TEST_F(CompetitorImport, StopsAtFiveHundredCompetitors)
{
    for (int i = 1; i <= 499; ++i)
        add(QString::number(i), QStringLiteral("C, %1").arg(i));
    ASSERT_TRUE(RunCompetitorImport(options(write("l.csv", "600,A\r\n601,B\r\n602,C\r\n"), {"Bib", "Full Name"})));
    EXPECT_EQ(half().NumberComps, 500);
    EXPECT_EQ(half().Comp[500].Bib, QStringLiteral("600"));
    EXPECT_EQ(prompts.texts, QStringList({"Import not completed\r\rCan't have more than 500Competitors!"}));
}

TEST_F(CompetitorImport, NeverOverwritesAForerunner)
{
    for (int i = 1; i <= 449; ++i)
        add(QString::number(i), QStringLiteral("C, %1").arg(i));
    // The forerunner sits at place 450, just past the 449 counted racers and exactly where the
    // next import would go. NumberComps alone does not show that the place is taken.
    half().Comp[450].Bib = QStringLiteral("FA");
    half().Comp[450].Name = QStringLiteral("Runner, Fore");
    ASSERT_TRUE(RunCompetitorImport(options(write("f.csv", "600,A\r\n"), {"Bib", "Full Name"})));
    EXPECT_EQ(half().NumberComps, 449);
    EXPECT_EQ(half().Comp[450].Name, QStringLiteral("Runner, Fore"));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QLatin1String("Import not completed\r\r")));
}

TEST_F(CompetitorImport, AValueThatDoesNotFitStopsTheImport)
{
    // The second year is larger than 32 bits can hold, so the run ends on that line. Racer 2 is
    // already counted by then, and the third line adds nobody.
    const QString file = write("v.csv", "1,1999\r\n2,99999999999\r\n3,2001\r\n");
    ASSERT_TRUE(RunCompetitorImport(options(file, {"Bib", "Year of Birth"})));
    EXPECT_EQ(half().NumberComps, 2) << "what was imported before stays";
    EXPECT_EQ(half().Comp[1].YearOfBirth, 1999);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("File Error reading Import File\r\r") + file);

    prompts.texts.clear();
    const QString missing = QDir(dataFolder()).filePath(QStringLiteral("missing.csv"));
    // A file that cannot be opened gives the same message as a bad value, and also returns true.
    EXPECT_TRUE(RunCompetitorImport(options(missing, {"Bib"})));
    EXPECT_EQ(prompts.texts, QStringList({QStringLiteral("File Error reading Import File\r\r") + missing}));
}

TEST_F(CompetitorImport, EveryChangedCompetitorIsStamped)
{
    CompetitorType &old = add(QStringLiteral("5"), QStringLiteral("Old, One"));
    const qint64 before = LastChangeStamp.load();
    // Bib 5 is updated and bib 6 is new, so both ways of changing a racer have to leave a CompID.
    ASSERT_TRUE(RunCompetitorImport(options(write("s.csv", "5,Team\r\n6,Other\r\n"), {"Bib", "Team"}, UpdateDuplicates)));
    EXPECT_NE(old.CompID, 0);
    EXPECT_NE(half().Comp[2].CompID, 0);
    EXPECT_NE(old.ChangeStamp, 0);
    EXPECT_GE(LastChangeStamp.load(), before);
    EXPECT_NE(LastChangeStamp.load(), 0);
}

TEST_F(CompetitorImport, CanadianRacesNeverTakeClassesFromTheYearOfBirth)
{
    // Defines a class that could be given, without which an empty CompClass would prove nothing.
    // The K1 in the file sits in a column that is not read, so it cannot fill the class either.
    ProgramDefaults.ClassData.ClassItem[1] = {11, QStringLiteral("U12")};
    CurrentHeader().Country = QStringLiteral("CAN");
    ASSERT_TRUE(RunCompetitorImport(options(write("c.csv", "1,2012,K1\r\n"), {"Bib", "Year of Birth", "--"})));
    EXPECT_EQ(half().Comp[1].YearOfBirth, 2012);
    EXPECT_TRUE(half().Comp[1].CompClass.isEmpty());
    EXPECT_EQ(prompts.texts, QStringList({"1 competitor imported\r0 duplicates not imported"}));
}

TEST_F(CompetitorImport, ReplaceAsksFirst)
{
    prompts.answer(PromptButton::Cancel);
    EXPECT_FALSE(ConfirmReplaceImport());
    prompts.answer(PromptButton::Ok);
    EXPECT_TRUE(ConfirmReplaceImport());
    // The first text belongs to the cancelled call: the warning is shown whatever the answer, and
    // only Ok lets the import go on.
    EXPECT_EQ(prompts.texts[0], QStringLiteral("NOTE : You have the import set to 'Replace'.\r\rTHERE IS A SERIOUS "
                                               "RISK OF LOSING DATA!!\r\rContinue?"));
}

} // namespace
