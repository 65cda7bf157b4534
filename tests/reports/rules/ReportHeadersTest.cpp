#include "reports/rules/ReportHeaders.h"
#include "reports/StartListRaces.h"
#include "support/CleanProgram.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/Defaults.h"
#include "core/model/EventTables.h"
#include "core/records/ServiceSettings.h"
#include "reports/rules/ReportWriter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

class ReportHeaders : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        test::BuildAlpineRace();
    }
    HeaderDataType &h() { return CurrentHalf().NonComp.Header; }
    QStringList title()
    {
        TReportWriter report;
        WriteReportTitle(report);
        return report.Lines();
    }
    QStringList header(const QString &description)
    {
        TReportWriter report;
        WriteRaceHeader(description, report);
        return report.Lines();
    }
    QStringList footer(int code, int page)
    {
        TReportWriter report;
        WritePageFooter(code, page, report);
        return report.Lines();
    }
};

// The race kinds the header lays out differently, each written into one golden file.
struct HeaderKind {
    const char *name;
    std::function<void(HeaderDataType &)> shape;
    const char *description;
};

} // namespace

TEST_F(ReportHeaders, RaceHeaderOfEveryKindOfEventMatchesItsGoldenFile)
{
    const QList<HeaderKind> kinds = {
        {"two-run giant slalom, national", [](HeaderDataType &) {}, "START LIST - 1st RUN"},
        {"two-run slalom, FIS", [](HeaderDataType &x) { x.RaceType = 2; x.RaceLevel = u'F'; }, "OFFICIAL RESULTS"},
        {"one-run slalom", [](HeaderDataType &x) { x.RaceType = 2; x.NumRuns = 1; }, "START LIST"},
        {"one-run downhill, World Cup", [](HeaderDataType &x) { x.RaceType = 1; x.NumRuns = 1; x.RaceLevel = u'W'; }, ""},
        {"finals ladder", [](HeaderDataType &x) { x.RaceType = 2; }, "FINALS LADDER"},
        {"alpine combined",
         [](HeaderDataType &x) {
             x.RaceType = 5;
             x.SCEventOne = QStringLiteral("Super-G");
             x.SCEventTwo = QStringLiteral("Slalom");
             x.SCRaceLocation = QStringLiteral("Lower Bowl");
             x.SCStartElev = 2900;
             x.SCFinishElev = 2720;
             x.SCCrsLength = 560;
         },
         "UNOFFICIAL RESULTS"},
        {"masters super-G", [](HeaderDataType &x) { x.RaceType = 4; x.NumRuns = 1; x.Masters = true; }, "START LIST"},
        {"snowboard halfpipe",
         [](HeaderDataType &x) {
             ApplySportToHeader(x, SportSnowboard);
             ApplyEventToHeader(x, SportSnowboard, SnowboardHalfpipeEventItem, false, 0);
             x.SnowboardNumJudges = 2;
             x.HalfPInclination = 1750;
             x.HalfPLength = 16500;
             x.HalfPWidth = 2050;
             x.HalfPHeadJudge = test::Official("Lund, Eva (SWE)");
             x.HalfPJudge[1] = test::Official("Frei, Max (SUI)");
             x.HalfPJudge[2] = test::Official("Holm, Ida (DEN)");
             x.HalfPJudgeFunction[1] = QStringLiteral("Amplitude");
         },
         "START LIST - SEMI FINALS"},
        {"freeski slopestyle, three rails",
         [](HeaderDataType &x) {
             ApplySportToHeader(x, SportFreeski);
             x.RaceType = 3;
             x.SnowboardNumJudges = 1;
             x.SSJumps = 3;
             x.SSRails = 3;
             x.SSOPtionsRail = 2;
             x.SSRailOne = 12;
             x.SSRailTwo = 8;
             x.SSRailThree = 6;
             x.SSOptionsTable = QStringLiteral("2");
             x.HalfPJudge[1] = test::Official("Frei, Max (SUI)");
         },
         "RESULTS"},
        {"snowboard cross, two runs",
         [](HeaderDataType &x) {
             ApplySportToHeader(x, SportSnowboard);
             ApplyEventToHeader(x, SportSnowboard, SnowboardCrossEventItem, false, 0);
             x.NumRuns = 2;
         },
         "START LIST"},
    };
    QStringList all;
    const HeaderDataType saved = h();
    for (const HeaderKind &kind : kinds) {
        h() = saved;
        kind.shape(h());
        const QStringList lines = header(QString::fromUtf8(kind.description));
        for (const QString &line : lines)
            EXPECT_LE(line.size(), ReportLineWidth) << kind.name << ": [" << line.toStdString() << "]";
        all << QStringLiteral("==== %1").arg(QString::fromUtf8(kind.name)) << lines;
    }
    EXPECT_EQ(ErrorTrace(), QString());
    test::ExpectGoldenLines(QStringLiteral("startlists/race-headers.txt"), all);
}

TEST_F(ReportHeaders, TitleLineFiveFollowsTheLevelAndTheLanguage)
{
    const struct {
        const char *name;
        QChar level;
        bool masters;
        int language;
        QString line5;
    } cases[] = {
        {"national", u'U', false, 0, CenterText(QStringLiteral("USSA RACE CODE No. U0412"), 80)},
        {"national, French", u'U', false, 1, CenterText(QStringLiteral("CODEX USSA No. U0412"), 80)},
        {"FIS", u'F', false, 0, QString()},
        {"masters on a FIS level", u'F', true, 0, CenterText(QStringLiteral("USSA MASTERS U0412"), 80)},
    };
    for (const auto &c : cases) {
        h().RaceLevel = c.level;
        h().Masters = c.masters;
        ProgramDefaults.ReportLanguage = c.language;
        const QStringList lines = title();
        ASSERT_EQ(lines.size(), 8) << c.name;
        EXPECT_EQ(lines[4], c.line5) << c.name;
    }
    ProgramDefaults.ReportLanguage = 0;
    EXPECT_EQ(title()[5], PadRight(QStringLiteral("Aspen Valley Ski Club"), 55) + PadLeft(QStringLiteral("JANUARY 20, 2024"), 25));
}

TEST_F(ReportHeaders, EventTitleIsSpacedOutLetterByLetter)
{
    h().RaceType = 2;
    const QStringList lines = header(QStringLiteral("START LIST"));
    EXPECT_EQ(lines[9], CenterText(QStringLiteral("S L A L O M     M E N"), 80));
    EXPECT_EQ(lines[10], CenterText(QStringLiteral("START LIST"), 80));
    TReportWriter report;
    WriteRaceHeader(QString(), report);
    EXPECT_EQ(report.DescriptionHold, QStringLiteral("Slalom  MEN"));
}

TEST_F(ReportHeaders, AHalfpipeWithMoreJudgesThanTheHeaderHoldsStillEndsWithItsStartTime)
{
    ApplySportToHeader(h(), SportSnowboard);
    ApplyEventToHeader(h(), SportSnowboard, SnowboardHalfpipeEventItem, false, 0);
    h().SnowboardNumJudges = 7;
    const QStringList lines = header(QStringLiteral("START LIST"));
    EXPECT_EQ(ErrorTrace(), QString());
    EXPECT_EQ(lines.filter(QStringLiteral("     Judge ")).size(), 6);
    EXPECT_EQ(lines.last(), QStringLiteral("START TIME       9:30"));
}

TEST_F(ReportHeaders, PageFooterIdAndDataProcessingLine)
{
    h().RaceType = 3;
    const QStringList lines = footer(4, 3);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("20-01-24 / ") + PadRight(QStringLiteral("Highlands"), 25) +
                            PadRight(QStringLiteral("LIST: NAM1224.TXT"), 20) + PadRight(QStringLiteral("       U0412"), 17) +
                            QStringLiteral("GM4 / 3"));
    EXPECT_EQ(lines[2], QString(80, u'-'));
    EXPECT_EQ(lines[3], QStringLiteral("DATA PROCESSING BY Quorvel TIMING") + PadLeft(QStringLiteral("ALGE TIMING"), 47));
    EXPECT_EQ(lines[4], PageMarker);
}

TEST_F(ReportHeaders, EveryDataProcessingLineFitsTheEightyColumns)
{
    const struct {
        const char *name;
        const char *country;
        QChar level;
        int language;
        QString line;
    } cases[] = {
        {"USA, FIS", "USA", u'F', 0,
         QStringLiteral("DATA PROCESSING BY Quorvel TIMING ") + Blanks(10) + PadLeft(QStringLiteral("ALGE TIMING"), 32)},
        {"USA, national", "USA", u'U', 0,
         QStringLiteral("DATA PROCESSING BY Quorvel TIMING") + PadLeft(QStringLiteral("ALGE TIMING"), 47)},
        {"Canada, FIS", "CAN", u'F', 0,
         QStringLiteral("DATA PROCESSING BY Quorvel SOFTWARE") + PadLeft(QStringLiteral("TIMING ALGE"), 45)},
        {"Canada, FIS, French", "CAN", u'F', 1,
         QString::fromUtf8("DONNÉES TRAITÉES PAR Quorvel SOFTWARE") + PadLeft(QString::fromUtf8("CHRONOMÉTRAGE ALGE"), 43)},
        {"Canada, national", "CAN", u'U', 0,
         QStringLiteral("DATA PROCESSING BY Quorvel SOFTWARE") + PadLeft(QStringLiteral("TIMING ALGE"), 45)},
    };
    for (const auto &c : cases) {
        h().Country = QString::fromLatin1(c.country);
        h().RaceLevel = c.level;
        ProgramDefaults.ReportLanguage = c.language;
        const QStringList lines = footer(3, 1);
        ASSERT_GE(lines.size(), 4) << c.name;
        EXPECT_EQ(lines[3], c.line) << c.name;
        for (const QString &line : lines)
            EXPECT_LE(line.size(), 80) << c.name << ": [" << line.toStdString() << "]";
    }
}

TEST_F(ReportHeaders, PageNumbersFromOneHundredKeepEveryDigitAndTheWidth)
{
    EXPECT_TRUE(footer(3, 7)[1].endsWith(QStringLiteral("GM3 / 7")));
    EXPECT_TRUE(footer(3, 42)[1].endsWith(QStringLiteral("GM3 /42")));
    const QString line = footer(3, 123)[1];
    EXPECT_TRUE(line.endsWith(QStringLiteral("GM3/123"))) << line.toStdString();
    EXPECT_EQ(line.size(), 80);
}

TEST_F(ReportHeaders, FooterOfAFISRaceNamesItsResultsFileCodeAndItsFISList)
{
    h().RaceLevel = u'F';
    h().Country = QStringLiteral("CAN");
    const QString line = footer(5, 1)[1];
    EXPECT_EQ(line.mid(36, 20), PadRight(QStringLiteral("LIST: FISM0824.TXT"), 20));
    EXPECT_EQ(line.mid(56, 17), PadRight(QStringLiteral("CAN5123.1077"), 17));
    // Snowboard lists are not named in the footer.
    ApplySportToHeader(h(), SportSnowboard);
    EXPECT_EQ(footer(5, 1)[1].mid(36, 20), Blanks(20));
}

TEST_F(ReportHeaders, ExtraLineOfTheRaceStandsBeforeThePageMarker)
{
    h().ExtraLineForReport = QStringLiteral("   ");
    EXPECT_EQ(footer(3, 1).size(), 5);
    h().ExtraLineForReport = QStringLiteral("Sponsored by the valley");
    const QStringList lines = footer(3, 1);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[4], QStringLiteral("Sponsored by the valley"));
    EXPECT_EQ(lines[5], PageMarker);
}

TEST_F(ReportHeaders, CondensedHeaderAndFooter)
{
    ServiceSettingsType services = ServiceSettings();
    services.ZentrovaSite = QStringLiteral("www.zentrova.example");
    SetServiceSettings(services);
    TReportWriter report;
    WriteCondensedHeader(2, report);
    WriteCondensedFooter(report);
    const QStringList expected = {
        CenterText(QStringLiteral("U.S. SKI & SNOWBOARD"), 80),
        CenterText(QStringLiteral("ROCKY MOUNTAIN CUP - MEN"), 80),
        QStringLiteral("CONDENSED 2ND RUN START ") + CenterText(QStringLiteral("START TIMES 9:30 / 12:45"), 32) +
            PadLeft(QStringLiteral(" 1/20/2024"), 24),
        QString(80, u'-'),
        QStringLiteral("St# Bib                            Run1 St# Bib                             Run1"),
        QString(80, u'-'),
        PadRight(QStringLiteral("Quorvel SOFTWARE"), 40) + PadLeft(QStringLiteral("www.zentrova.example"), 40),
        PageMarker,
    };
    EXPECT_EQ(report.Lines(), expected);
}

TEST_F(ReportHeaders, DifferenceFromTheWinner)
{
    // Position 2 is the fastest of run 1 (1:00.89); position 1 is 0.34 behind.
    EXPECT_EQ(DifferenceFromWinnerString(1, 1, 1), QStringLiteral("0.34"));
    EXPECT_EQ(DifferenceFromWinnerString(2, 1, 1), QString());
    EXPECT_EQ(DifferenceFromWinnerString(5, 1, 1), QString()); // a DNF has no time
    EXPECT_EQ(DifferenceFromWinnerString(0, 1, 1), QString());
}
