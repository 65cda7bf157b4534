/*
 * Checks how competitors get from comma-separated text into the half of the race that is being
 * edited. Field splitting and year reading are tried on their own first, then whole fixture files
 * go through ImportCompLines and ImportRegistrationLines. Both importers write to the program's
 * global race data, so the fixture class resets that and selects a half before a test body runs.
 * The registration test also needs the global FIS and USSA lists filled beforehand, because names,
 * years and points are looked up there, and a scripted answer waiting for the importer's question.
 */
#include "frame/rules/CompetitorFileImport.h"

#include "core/model/RaceData.h"
#include "entries/rules/DelimitedText.h"
#include "reports/rules/ReportWriter.h"
#include "support/CleanProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Passed in as the current year, so the century picked for a two-digit year does not depend on the
// day the tests run.
constexpr int ThisYear = 2026;

// A failed read is recorded but does not stop the caller, which then works on whatever lines were
// collected. The size and count checks in the tests catch that case.
QStringList FixtureLines(const char *name)
{
    QStringList lines;
    EXPECT_TRUE(ReadTextFileLines(test::FixturePath(QStringLiteral("frame/fixtures/imports/") + QString::fromLatin1(name)),
                                  false, lines));
    return lines;
}

class CompetitorFileImport : public test::CleanProgramTest {
protected:
    // The base SetUp is called explicitly because an override replaces it. The half is chosen
    // afterwards, so nothing the base does to the race data can undo the choice.
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
    }
};

} // namespace

TEST_F(CompetitorFileImport, LinesSplitAtEveryCommaIntoTwentyFields)
{
    // The line holds ten fields, and the result must still have the full count, with the missing
    // ones as empty strings. The size is asserted because f[10] below would otherwise read past
    // the end of a short list. The two spaces inside the name field survive the split.
    const QStringList f = SplitCompImportLine(QStringLiteral("12,5,E123,,DOE  JANE,95,USA,Club A,J2,100.5"));
    ASSERT_EQ(f.size(), CompImportFieldCount);
    EXPECT_EQ(f.mid(0, 10), QStringList({"12", "5", "E123", "", "DOE  JANE", "95", "USA", "Club A", "J2", "100.5"}));
    EXPECT_EQ(f[10], QString());
    // Quotes are removed and protect nothing.
    EXPECT_EQ(SplitCompImportLine(QStringLiteral("1,2,,,\"SMITH, John\",99")).mid(4, 3),
              QStringList({"SMITH", " John", "99"}));
    EXPECT_EQ(SplitCompImport2Line(QStringLiteral("a,b,")).mid(0, 3), QStringList({"a", "b", ""}));
}

TEST_F(CompetitorFileImport, TwoDigitYearsTakeTheCenturyThatIsNotInTheFuture)
{
    // With 2026 as the current year, 26 is still 2026 while 27 would lie in the future and becomes
    // 1927. Four-digit years pass through unchanged. Empty, blank, zero, negative and non-numeric
    // fields all give 0, which stands for an unknown year.
    const struct {
        const char *field;
        int year;
    } years[] = {{"95", 1995}, {"07", 2007}, {"10", 2010}, {"11", 2011}, {"26", 2026}, {"27", 1927},
                 {"1988", 1988}, {"2012", 2012}, {"", 0}, {"0", 0}, {" ", 0}, {"x9", 0}, {"-5", 0}};
    for (const auto &y : years) {
        SCOPED_TRACE(y.field);
        EXPECT_EQ(ImportYearOfBirth(QString::fromLatin1(y.field), ThisYear), y.year);
    }
}

TEST_F(CompetitorFileImport, CompImportFilesAppendTheirCompetitors)
{
    // Competitors are counted from 1, so the count is raised first and then used as the index.
    // With slot 1 taken, the import has to append at 2 to 4 and must not overwrite this entry.
    CurrentHalf().Comp[++CurrentHalf().NumberComps].Bib = QStringLiteral("1");
    const CompImportResult one = ImportCompLines(FixtureLines("comp-import.txt"), CompImportFormat::OneNameField, ThisYear);
    EXPECT_EQ(one.Imported, 3) << "the blank last line adds nobody";
    EXPECT_FALSE(one.Full);
    // Held by reference, so the competitors added by the second import further down are visible
    // through it too.
    const SexType &half = CurrentHalf();
    ASSERT_EQ(half.NumberComps, 4);
    const CompetitorType &doe = half.Comp[2];
    EXPECT_EQ(doe.Bib, QStringLiteral("12"));
    EXPECT_EQ(doe.StartNumber, QStringLiteral("5"));
    EXPECT_EQ(doe.USSANumber, QStringLiteral("E123"));
    // Names are stored as last name, comma, first name. LEE below has no first name and therefore
    // gets no comma.
    EXPECT_EQ(doe.Name, QStringLiteral("DOE, JANE"));
    EXPECT_EQ(doe.YearOfBirth, 1995);
    EXPECT_EQ(doe.Team, QStringLiteral("USA"));
    EXPECT_EQ(doe.ClubQuota, QStringLiteral("Club A"));
    EXPECT_EQ(doe.CompClass, QStringLiteral("J2"));
    EXPECT_EQ(doe.UssaPoints[1], 10050);
    EXPECT_EQ(doe.UssaPoints[2], 0);
    EXPECT_EQ(doe.FisPoints[1], 0);
    EXPECT_NE(doe.CompID, 0) << "marked changed";
    const CompetitorType &smith = half.Comp[3];
    EXPECT_EQ(smith.Name, QStringLiteral("SMITH, John"));
    EXPECT_EQ(smith.YearOfBirth, 2011);
    EXPECT_EQ(smith.FISNumber, QStringLiteral("FIS9"));
    EXPECT_EQ(smith.FisPoints[1], 1230);
    EXPECT_EQ(smith.FisPoints[2], 4500);
    EXPECT_EQ(half.Comp[4].Name, QStringLiteral("LEE"));
    EXPECT_EQ(half.Comp[4].YearOfBirth, 0) << "no year stays unknown";

    // The second import continues behind the first, so its two competitors land in slots 5 and 6.
    const CompImportResult two =
        ImportCompLines(FixtureLines("comp-import-2.txt"), CompImportFormat::NameSeparated, ThisYear);
    EXPECT_EQ(two.Imported, 2);
    const CompetitorType &jane = half.Comp[5];
    EXPECT_EQ(jane.Name, QStringLiteral("Doe, Jane"));
    EXPECT_EQ(jane.YearOfBirth, 2008);
    EXPECT_EQ(jane.CompClass, QStringLiteral("U16"));
    EXPECT_EQ(jane.UssaPoints[4], 4000);
    EXPECT_EQ(jane.FisPoints[4], 400);
    EXPECT_EQ(half.Comp[6].YearOfBirth, 2007);
}

TEST_F(CompetitorFileImport, AnImportStopsAtAFullHalf)
{
    // Setting the count alone is enough to make the half look nearly full; the records below it
    // stay unfilled. One slot is left, so the first of the file's three competitors fits and the
    // next one triggers the message.
    CurrentHalf().NumberComps = MaxCompetitors - 1;
    const CompImportResult result =
        ImportCompLines(FixtureLines("comp-import.txt"), CompImportFormat::OneNameField, ThisYear);
    EXPECT_EQ(result.Imported, 1);
    EXPECT_TRUE(result.Full);
    EXPECT_EQ(CurrentHalf().NumberComps, MaxCompetitors);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Maximum competitors exceeded!"));
}

TEST_F(CompetitorFileImport, ARegistrationFileLooksItsCompetitorsUpInBothLists)
{
    // The lists count from 1 like the competitors, so Count is raised before it is used as the
    // index.
    FISCompType &fis = FISList.Entry[++FISList.Count];
    fis.Name = QStringLiteral("SHOWN, Fis");
    fis.FISCode = QStringLiteral("102030");
    fis.Nation = QStringLiteral("USA");
    fis.YearOfBirth = 1999;
    fis.Points[2] = 2550;
    // The same person as the FIS entry, under a deliberately different name. It shows that the
    // name comes from the FIS list while the national number and points still come from this
    // entry.
    USSACompType &fisNational = USSAList.Entry[++USSAList.Count];
    fisNational.Name = QStringLiteral("OTHER, Name");
    fisNational.USSANumber = QStringLiteral("6123456");
    // The list keeps prefix and number apart; the importer joins them, giving E6123456.
    fisNational.NumberPrefix = u'E';
    fisNational.Club = QStringLiteral("SVSEF");
    fisNational.Points[2] = 1800;
    USSACompType &national = USSAList.Entry[++USSAList.Count];
    national.Name = QStringLiteral("ONLY, National");
    national.USSANumber = QStringLiteral("6999999");
    national.NumberPrefix = u'E';
    national.YearOfBirth = 2004;
    national.Club = QStringLiteral("RMR");
    national.Points[3] = 4420;

    // The header's question cancelled: nothing changes.
    TReportWriter report;
    // The answer has to be set before the call, since the question is asked and answered inside
    // it.
    prompts.answer(PromptButton::Cancel);
    RegistrationImportResult result = ImportRegistrationLines(FixtureLines("registration.usr"), QStringLiteral("r.usr"), report);
    EXPECT_FALSE(result.Confirmed);
    EXPECT_EQ(CurrentHalf().NumberComps, 0);
    EXPECT_TRUE(CurrentHeader().USSARaceCode.isEmpty());
    EXPECT_EQ(prompts.texts.last(),
              QStringLiteral("This list contains 3 Competitors where:\rSex = F\rUSSA Code = U1234\rFIS Code = 1567\r\r"
                             "Also, the points list you need to use for this race must \rbe loaded and selected for "
                             "this race\r\rContinue ?"));

    prompts.answer(PromptButton::Ok);
    // The same report object is passed again. The line positions checked at the end count from its
    // first line, so the cancelled attempt must have written nothing to it.
    result = ImportRegistrationLines(FixtureLines("registration.usr"), QStringLiteral("r.usr"), report);
    EXPECT_TRUE(result.Confirmed);
    EXPECT_EQ(result.Imported, 3) << "the blank last line adds nobody";
    // A competitor who is not found still counts as imported: three were added, and one of them is
    // in neither list.
    EXPECT_EQ(result.NotFound, 1);
    EXPECT_EQ(CurrentHeader().USSARaceCode, QStringLiteral("U1234"));
    EXPECT_EQ(CurrentHeader().FisRaceCode, QStringLiteral("1567"));
    const SexType &half = CurrentHalf();
    ASSERT_EQ(half.NumberComps, 3);
    EXPECT_EQ(half.Comp[1].Name, QStringLiteral("SHOWN, Fis")) << "the FIS list's name comes first";
    EXPECT_EQ(half.Comp[1].Team, QStringLiteral("USA"));
    EXPECT_EQ(half.Comp[1].YearOfBirth, 1999);
    EXPECT_EQ(half.Comp[1].FisPoints[2], 2550);
    EXPECT_EQ(half.Comp[1].USSANumber, QStringLiteral("E6123456"));
    EXPECT_EQ(half.Comp[1].UssaPoints[2], 1800);
    EXPECT_EQ(half.Comp[2].Name, QStringLiteral("ONLY, National"));
    EXPECT_EQ(half.Comp[2].YearOfBirth, 2004);
    EXPECT_EQ(half.Comp[2].ClubQuota, QStringLiteral("RMR"));
    EXPECT_EQ(half.Comp[2].UssaPoints[3], 4420);
    EXPECT_TRUE(half.Comp[3].Name.isEmpty()) << "in neither list: kept without a name";
    // Without a list entry there is no prefix to add, so the number stays as it is.
    EXPECT_EQ(half.Comp[3].USSANumber, QStringLiteral("6888888"));

    const QStringList lines = report.Lines();
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("Registration file from USSA : r.usr"));
    EXPECT_EQ(lines[4], QStringLiteral("Last Name      First Name     YOB    USSA #    FIS #"));
    // The competitor record has no name, so this row of the report is where the name belonging to
    // 6888888 can be read.
    EXPECT_EQ(lines[6], QStringLiteral("NOBODY         Known          2001   6888888   999999"));
    EXPECT_EQ(lines[8], QStringLiteral("1 records not found, 3 competitors imported"));
    EXPECT_EQ(lines.last(), QString(35, u'~') + QStringLiteral(" NEW PAGE ") + QString(35, u'~'));
}
