/*
 * Runs the four masters reports over one small race and checks their text, both against golden
 * files and line by line. Racers of both sexes sit in a single half of the shared race, and the
 * class ages come from the global defaults, which the fixture sets before each test. The
 * second-run choices reach the report through a callback; an empty answer stands for a cancelled
 * choice, and then nothing may be written or reordered.
 */
#include "reports/rules/MastersReports.h"

#include "core/model/Defaults.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

class MastersReportsTest : public ResultsReportTest {
protected:
    void SetUp() override
    {
        ResultsReportTest::SetUp();
        // Upper ages 19, 24, ... 34 for class 4 and 39 for class 5; the minimum unset.
        for (int i = 1; i <= 15; ++i)
            ProgramDefaults.MastersClassData.ClassItem[i].ClassAge = 14 + 5 * i;
        // With no minimum age set, class 1 starts at 18, as the heading test shows.
        ProgramDefaults.MastersClassData.MastersMinAge = 0;
    }

    // Sex and class are set on the competitor and not taken from the half of the race, so women
    // and men can start in one field.
    static CompetitorType &Master(const QString &bib, const QString &name, QChar sex, const QString &cls)
    {
        CompetitorType &c = AddRacer(bib, name, 1000);
        c.MastersSex = sex;
        c.CompClass = cls;
        return c;
    }

    // A two-run masters GS over classes M1, F5 and M8 (start order): a tie on the total in F5,
    // first-run non-finishers in F5 and M8.
    static void MastersRace()
    {
        SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("NAT"), 2);
        MenHeader().Masters = true;
        // The times behind are in thousandths of a second: 500 + 500 puts Ann 1.00 s back on the
        // total and 1200 + 1200 puts Hal 2.40 s back, which gives the 1:41.00 and 1:42.40 expected
        // further down.
        auto both = [](CompetitorType &c, qint32 first, qint32 second) {
            Behind(c, 1, first);
            Behind(c, 2, second);
        };
        both(Master(QStringLiteral("1"), QStringLiteral("Alder, Ann"), u'F', QStringLiteral("5")), 500, 500);
        both(Master(QStringLiteral("2"), QStringLiteral("Birch, Bo"), u'M', QStringLiteral("1")), 0, 300);
        both(Master(QStringLiteral("3"), QStringLiteral("Cedar, Cy"), u'F', QStringLiteral("5")), 400, 600);
        Stopped(Master(QStringLiteral("4"), QStringLiteral("Dogwood, Di"), u'F', QStringLiteral("5")), 1, StatusDNF);
        both(Master(QStringLiteral("5"), QStringLiteral("Elm, Ed"), u'M', QStringLiteral("8")), 2000, 1500);
        Stopped(Master(QStringLiteral("6"), QStringLiteral("Fir, Flo"), u'M', QStringLiteral("8")), 1, StatusDSQ);
        both(Master(QStringLiteral("7"), QStringLiteral("Gum, Gil"), u'M', QStringLiteral("1")), 800, 900);
        both(Master(QStringLiteral("8"), QStringLiteral("Hazel, Hal"), u'F', QStringLiteral("5")), 1200, 1200);
    }

    // Writes one report over the whole field and returns the writer's lines. Leaving out the
    // choices passes an empty optional, which cancels a second-run start list, so a test that
    // wants that list must pass choices, even if they are the default ones.
    static QStringList Report(MastersReportType type, std::optional<MastersSecondRunChoices> secondRun = {},
                              int *result = nullptr)
    {
        TReportWriter &writer = TheReport();
        const int made = MastersReports(ReportContextOf(CurrentHeader()), writer, type, 1, CurrentHalf().NumberComps, true,
                                        [secondRun] { return secondRun; });
        if (result)
            *result = made;
        return writer.Lines();
    }

    // Gives an empty string when no line matches, so isEmpty() tells whether a racer or heading
    // was left out.
    static QString LineWith(const QStringList &lines, const QString &text)
    {
        for (const QString &line : lines)
            if (line.contains(text))
                return line;
        return QString();
    }
};

// The lower age is one above the upper age of the class before: for class 5 that is 34 + 1 = 35,
// up to 39. Class 1 has no class before it and starts at the minimum age, or at 18 when that is 0.
// Class 16 lies past the fifteen classes filled in and gets no range, and text without a sex
// letter comes out as class 0.
TEST_F(MastersReportsTest, ClassHeadingNamesSexAndAgeRange)
{
    struct Case {
        const char *classText;
        int minAge;
        const char *heading;
    };
    for (const Case &c : {Case{"F5", 0, "CLASS 5:  Women 35-39 (F5)"}, Case{"M1", 0, "CLASS 1:  Men 18-19 (M1)"},
                          Case{"M1", 16, "CLASS 1:  Men 16-19 (M1)"}, Case{"M2", 0, "CLASS 2:  Men 20-24 (M2)"},
                          Case{"F15", 0, "CLASS 15:  Women 85-89 (F15)"}, Case{"M16", 0, "CLASS 16:  Men  (M16)"},
                          Case{"5", 0, "CLASS 0:   (5)"}}) {
        ProgramDefaults.MastersClassData.MastersMinAge = c.minAge;
        EXPECT_EQ(MastersClassHeading(QString::fromLatin1(c.classText), ProgramDefaults.MastersClassData),
                  QString::fromLatin1(c.heading));
    }
}

TEST_F(MastersReportsTest, NoReportChangesTheDefaults)
{
    MastersRace();
    // A copy by value, so a class age that a report changes and does not put back shows up in the
    // comparison.
    const DefaultsType before = ProgramDefaults;
    for (MastersReportType type : {MastersReportType::StartList, MastersReportType::FirstRunResults,
                                   MastersReportType::SecondRunStartList, MastersReportType::RaceResults}) {
        SCOPED_TRACE(int(type));
        const QStringList lines = Report(type, MastersSecondRunChoices());
        // The heading proves that the report did use the age table, so the check on the defaults
        // means something.
        EXPECT_FALSE(LineWith(lines, QStringLiteral("CLASS 1:  Men 18-19 (M1)")).isEmpty());
        EXPECT_TRUE(ProgramDefaults == before);
    }
}

TEST_F(MastersReportsTest, ReportsMatchTheirGoldenFiles)
{
    MastersRace();
    ReportOptions.OfficialResults = true;
    const struct {
        MastersReportType type;
        const char *file;
    } cases[] = {
        {MastersReportType::StartList, "masters-start-list.txt"},
        {MastersReportType::FirstRunResults, "masters-first-run-results.txt"},
        {MastersReportType::SecondRunStartList, "masters-second-run-start-list.txt"},
        {MastersReportType::RaceResults, "masters-race-results.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        prompts.answer(PromptButton::No); // the short header
        // The start list asks for the header by prompt, while the second-run list takes it from
        // the choices, so both are set to the short one on each pass.
        MastersSecondRunChoices choices;
        choices.FullHeader = false;
        ExpectGoldenLines(QString::fromLatin1(c.file), Report(c.type, choices));
    }
}

TEST_F(MastersReportsTest, FullHeaderIsAskedForAllButTheSecondRunList)
{
    MastersRace();
    prompts.answer(PromptButton::Yes);
    Report(MastersReportType::StartList);
    EXPECT_TRUE(prompts.texts.contains(QStringLiteral("Full Header (forerunners etc.) ?")));
    prompts.texts.clear();
    Report(MastersReportType::SecondRunStartList, MastersSecondRunChoices());
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(MastersReportsTest, CancelledSecondRunOptionsWriteNothing)
{
    MastersRace();
    TheReport().Clear();
    // This line must survive, which shows that cancelling takes effect before the writer is
    // cleared.
    TheReport().AddLine(QStringLiteral("earlier report"));
    // The order of the competitors is noted too, since a cancelled report may not sort them.
    // Positions run from 1 and this list from 0, hence p - 1 in the comparison.
    const QList<QString> bibsBefore = [] {
        QList<QString> bibs;
        for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
            bibs.append(CurrentHalf().Comp[p].Bib);
        return bibs;
    }();
    int result = 0;
    const QStringList lines = Report(MastersReportType::SecondRunStartList, std::nullopt, &result);
    EXPECT_EQ(result, MastersReportCancelled);
    EXPECT_EQ(lines, QStringList{QStringLiteral("earlier report")});
    for (int p = 1; p <= CurrentHalf().NumberComps; ++p)
        EXPECT_EQ(CurrentHalf().Comp[p].Bib, bibsBefore[p - 1]);
}

TEST_F(MastersReportsTest, SecondRunPlacementOfFirstRunNonFinishers)
{
    struct Case {
        MastersNonFinisherPlacement placement;
        bool listed;
        bool nonRankedBlock;
    };
    for (const Case &c : {Case{MastersNonFinisherPlacement::EndOfClass, true, false},
                          Case{MastersNonFinisherPlacement::AfterAllTimes, true, true},
                          Case{MastersNonFinisherPlacement::NoSecondRun, false, false}}) {
        SCOPED_TRACE(int(c.placement));
        // Empties the field, since MastersRace adds its eight racers on each pass and they would
        // otherwise pile up.
        Race.Sex[1].NumberComps = 0;
        MastersRace();
        MastersSecondRunChoices choices;
        choices.Placement = c.placement;
        int result = 0;
        const QStringList lines = Report(MastersReportType::SecondRunStartList, choices, &result);
        EXPECT_EQ(result, MastersReportMade);
        const QString di = LineWith(lines, QStringLiteral("Dogwood, Di"));
        EXPECT_EQ(!di.isEmpty(), c.listed);
        EXPECT_EQ(!LineWith(lines, QStringLiteral("Non Ranked Competitors")).isEmpty(), c.nonRankedBlock);
        if (c.nonRankedBlock)
            EXPECT_TRUE(di.startsWith(QStringLiteral("       F5"))) << di.toStdString();
        // A racer who finished the first run is listed under each placement, so an empty report
        // cannot pass.
        EXPECT_FALSE(LineWith(lines, QStringLiteral("Alder, Ann")).isEmpty());
    }
}

// Ann (500 + 500) and Cy (400 + 600) differ in each run but not on the total, so both get place 1
// and Hal gets 3. Di has no total and keeps a blank place column.
TEST_F(MastersReportsTest, EqualTotalsInAClassShareAPlace)
{
    MastersRace();
    const QStringList lines = Report(MastersReportType::RaceResults);
    // F5 totals: Ann and Cy 1:41.00, Hal 1:42.40.
    EXPECT_TRUE(LineWith(lines, QStringLiteral("Alder, Ann")).startsWith(QStringLiteral("   1")));
    EXPECT_TRUE(LineWith(lines, QStringLiteral("Cedar, Cy")).startsWith(QStringLiteral("   1")));
    EXPECT_TRUE(LineWith(lines, QStringLiteral("Hazel, Hal")).startsWith(QStringLiteral("   3")));
    EXPECT_TRUE(LineWith(lines, QStringLiteral("Dogwood, Di")).startsWith(Blanks(4)));
}

} // namespace
