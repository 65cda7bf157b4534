/*
 * Checks the blocks that surround a report, which are the title, race header, page footer and
 * condensed header and footer, and also the time behind the winner. Each test starts from the
 * alpine race built in SetUp, changes the live header through h() and then calls a writer with a
 * context made from that header, so changes have to come before the call. In text form the result
 * is the list of lines held by a TReportWriter. In graphic form the writer stays empty and the
 * result is the text and visibility of named fields in the shared GraphicReport layout.
 */
#include "reports/rules/ReportHeaders.h"
#include "reports/StartListRaces.h"
#include "reports/GraphicReportTestSupport.h"
#include "support/CleanProgram.h"
#include "support/FakeClock.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/Defaults.h"
#include "core/model/EventTables.h"
#include "core/results/Lookup.h"
#include "core/records/ServiceSettings.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

// Fixture for the text form. Its title, header and footer helpers each use a writer of their own,
// so the lines of one call never mix with those of another and a test may index them from zero.
class ReportHeaders : public test::CleanProgramTest {
protected:
    // The base set-up runs first, so the race is built on the state it leaves behind.
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        test::BuildAlpineRace();
    }
    // Returns a reference, not a copy: an assignment through h() changes the current race and
    // stays in force for the rest of the test.
    HeaderDataType &h() { return CurrentHalf().NonComp.Header; }
    // Made anew at each call, so a helper called after a change to h() works from the changed
    // header.
    static ReportContext context() { return ReportContextOf(CurrentHeader()); }
    QStringList title()
    {
        TReportWriter report;
        WriteReportTitle(context(), report);
        return report.Lines();
    }
    QStringList header(const QString &description)
    {
        TReportWriter report;
        WriteRaceHeader(context(), description, report);
        return report.Lines();
    }
    // The code and the page both end up in the id at the end of the second line: for a giant
    // slalom, code 4 and page 3 give "GM4 / 3".
    QStringList footer(int code, int page)
    {
        TReportWriter report;
        WritePageFooter(context(), code, page, report);
        return report.Lines();
    }
};

// The race kinds the header lays out differently, each written into one golden file.
struct HeaderKind {
    const char *name;
    // Applied to the header of the race as built. An empty function therefore stands for that race
    // unchanged, a national giant slalom in two runs.
    std::function<void(HeaderDataType &)> shape;
    // Handed to WriteRaceHeader as the line under the event title. It may be empty, as for the
    // World Cup downhill.
    const char *description;
};

} // namespace

TEST_F(ReportHeaders, RaceHeaderOfEveryKindOfEventMatchesItsGoldenFile)
{
    // The order counts: the lines of all kinds are joined in this order and compared with one
    // golden file, so adding, moving or renaming a kind also changes that file.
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
             // The second event has a course of its own, kept in the SC fields beside the normal
             // course data. 2900 less 2720 gives a drop of 180, the figure the graphic test
             // further down expects.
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
             // Judges are numbered from 1, so entries 1 and 2 are filled for a count of two. Only
             // judge 1 is given a function here, which puts a judge with one and a judge without a
             // new one side by side.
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
             // Three rails, so three rail values follow, from SSRailOne to SSRailThree.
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
             // Set after the event has been applied, so the two runs hold whatever run count
             // ApplyEventToHeader puts in the header.
             x.NumRuns = 2;
         },
         "START LIST"},
    };
    QStringList all;
    // A copy taken before any kind is shaped, not a reference to the live header.
    const HeaderDataType saved = h();
    for (const HeaderKind &kind : kinds) {
        // Without this reset the settings would pile up: the second event of the combined or the
        // sport of the halfpipe would still be there for the kinds after them.
        h() = saved;
        kind.shape(h());
        const QStringList lines = header(QString::fromUtf8(kind.description));
        for (const QString &line : lines)
            EXPECT_LE(line.size(), ReportLineWidth) << kind.name << ": [" << line.toStdString() << "]";
        // The name goes in front of each block, so a difference in the golden file can be traced
        // to its kind.
        all << QStringLiteral("==== %1").arg(QString::fromUtf8(kind.name)) << lines;
    }
    EXPECT_EQ(ErrorTrace(), QString());
    test::ExpectGoldenLines(QStringLiteral("startlists/race-headers.txt"), all);
}

TEST_F(ReportHeaders, TitleLineFiveFollowsTheLevelAndTheLanguage)
{
    // Line five is lines[4]. A national race shows its code in the report language and a FIS race
    // leaves the line empty, but masters comes before the level: a masters race on a FIS level
    // still shows its USSA code.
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
        // Level, masters and language are all set in every round, so nothing carries over from the
        // case before.
        h().RaceLevel = c.level;
        h().Masters = c.masters;
        ProgramDefaults.ReportLanguage = c.language;
        const QStringList lines = title();
        // Stops the test here when the count is wrong, because the next line indexes into the
        // list.
        ASSERT_EQ(lines.size(), 8) << c.name;
        EXPECT_EQ(lines[4], c.line5) << c.name;
    }
    // Puts English back whatever language the last case used, so the month below is expected in
    // English. The club takes 55 columns and the date 25, together the 80 of the line.
    ProgramDefaults.ReportLanguage = 0;
    EXPECT_EQ(title()[5], PadRight(QStringLiteral("Aspen Valley Ski Club"), 55) + PadLeft(QStringLiteral("JANUARY 20, 2024"), 25));
}

TEST_F(ReportHeaders, EventTitleIsSpacedOutLetterByLetter)
{
    h().RaceType = 2;
    const QStringList lines = header(QStringLiteral("START LIST"));
    // One blank is put between all characters, blanks included. The two blanks in "SLALOM  MEN"
    // therefore become five between the words, while the letters stand one blank apart.
    EXPECT_EQ(lines[9], CenterText(QStringLiteral("S L A L O M     M E N"), 80));
    EXPECT_EQ(lines[10], CenterText(QStringLiteral("START LIST"), 80));
    // The header helper gives back only the lines, so a writer of the test's own is needed to read
    // DescriptionHold. It receives the event title even when the description is empty, and in its
    // normal spelling, not spaced out.
    TReportWriter report;
    WriteRaceHeader(context(), QString(), report);
    EXPECT_EQ(report.DescriptionHold, QStringLiteral("Slalom  MEN"));
}

TEST_F(ReportHeaders, AHalfpipeWithMoreJudgesThanTheHeaderHoldsStillEndsWithItsStartTime)
{
    ApplySportToHeader(h(), SportSnowboard);
    ApplyEventToHeader(h(), SportSnowboard, SnowboardHalfpipeEventItem, false, 0);
    // One more than the six judge lines the header writes. The seventh must be dropped without an
    // error being traced and without cutting off what follows the judges.
    h().SnowboardNumJudges = 7;
    const QStringList lines = header(QStringLiteral("START LIST"));
    EXPECT_EQ(ErrorTrace(), QString());
    EXPECT_EQ(lines.filter(QStringLiteral("     Judge ")).size(), 6);
    // The start time comes after the judges, so finding it last shows that the header was written
    // to its end.
    EXPECT_EQ(lines.last(), QStringLiteral("START TIME       9:30"));
}

TEST_F(ReportHeaders, PageFooterIdAndDataProcessingLine)
{
    h().RaceType = 3;
    const QStringList lines = footer(4, 3);
    // The five lines are a blank one, the id line, a rule, the data processing line and the page
    // marker.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QString());
    // The parts have fixed widths: 11 for the date and slash, 25 for the place, 20 for the list,
    // 17 for the race code and 7 for the id, which makes 80. The list thus starts at column 36 and
    // the code at column 56, the offsets used by the FIS footer test.
    EXPECT_EQ(lines[1], QStringLiteral("20-01-24 / ") + PadRight(QStringLiteral("Highlands"), 25) +
                            PadRight(QStringLiteral("LIST: NAM1224.TXT"), 20) + PadRight(QStringLiteral("       U0412"), 17) +
                            QStringLiteral("GM4 / 3"));
    EXPECT_EQ(lines[2], QString(80, u'-'));
    // The left text is 33 characters long, and padding the timing name to 47 brings the line to
    // exactly 80.
    EXPECT_EQ(lines[3], QStringLiteral("DATA PROCESSING BY Quorvel TIMING") + PadLeft(QStringLiteral("ALGE TIMING"), 47));
    EXPECT_EQ(lines[4], PageMarker);
}

TEST_F(ReportHeaders, EveryDataProcessingLineFitsTheEightyColumns)
{
    // The wording depends on country, level and language. Most of these lines fill all 80 columns,
    // for example 37 + 43 for the French one, but the line of a FIS race in the USA is 34 + 10 +
    // 32 = 76. That is why the loop below tests for at most 80 and not for exactly 80.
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
        // Only guards the access to lines[3]; the full count of footer lines is tested elsewhere.
        ASSERT_GE(lines.size(), 4) << c.name;
        EXPECT_EQ(lines[3], c.line) << c.name;
        for (const QString &line : lines)
            EXPECT_LE(line.size(), 80) << c.name << ": [" << line.toStdString() << "]";
    }
}

TEST_F(ReportHeaders, PageNumbersFromOneHundredKeepEveryDigitAndTheWidth)
{
    // Slash and number share four places after "GM3": " / 7", " /42" and "/123". A longer number
    // uses up the blanks on its left, so the id stays 7 characters wide and the line stays at 80.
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
    // A FIS race names the FISM list where a national one names the NAM list, in the same 20
    // columns.
    EXPECT_EQ(line.mid(36, 20), PadRight(QStringLiteral("LIST: FISM0824.TXT"), 20));
    // The code joins the country, 5123 and 1077. The graphic footer of a Canadian FIS race shows
    // 5123 alone, and 1077 is the number printed after the technical delegate's name in a FIS
    // race.
    EXPECT_EQ(line.mid(56, 17), PadRight(QStringLiteral("CAN5123.1077"), 17));
    // Snowboard lists are not named in the footer.
    ApplySportToHeader(h(), SportSnowboard);
    // The 20 columns are filled with blanks and not left out, so the race code keeps its place.
    EXPECT_EQ(footer(5, 1)[1].mid(36, 20), Blanks(20));
}

TEST_F(ReportHeaders, ExtraLineOfTheRaceStandsBeforeThePageMarker)
{
    // A text of blanks alone counts as no extra line, so the footer keeps its five lines.
    h().ExtraLineForReport = QStringLiteral("   ");
    EXPECT_EQ(footer(3, 1).size(), 5);
    // The race is still one in the USA: the text form prints the extra line there, while the
    // graphic form keeps it for Canadian races.
    h().ExtraLineForReport = QStringLiteral("Sponsored by the valley");
    const QStringList lines = footer(3, 1);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[4], QStringLiteral("Sponsored by the valley"));
    EXPECT_EQ(lines[5], PageMarker);
}

TEST_F(ReportHeaders, CondensedHeaderAndFooter)
{
    // The settings are read as a whole, changed in one field and stored again, so the other
    // settings keep their values.
    ServiceSettingsType services = ServiceSettings();
    services.ZentrovaSite = QStringLiteral("www.zentrova.example");
    SetServiceSettings(services);
    // Header and footer go to the same writer, so the footer's lines follow the header's in one
    // list.
    TReportWriter report;
    WriteCondensedHeader(context(), 2, report);
    WriteCondensedFooter(report);
    // The third line is 24 + 32 + 24 = 80 wide. Run 2 gives "2ND RUN" in that line, yet it shows
    // the start times of both runs and the column headings name the time of run 1.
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
    EXPECT_EQ(DifferenceFromWinnerString(context(), 1, 1, 1), QStringLiteral("0.34"));
    // The fastest gets an empty text and not "0.00". The same empty text is returned for a
    // position without a time and for position 0, so it does not tell these cases apart.
    EXPECT_EQ(DifferenceFromWinnerString(context(), 2, 1, 1), QString());
    EXPECT_EQ(DifferenceFromWinnerString(context(), 5, 1, 1), QString()); // a DNF has no time
    EXPECT_EQ(DifferenceFromWinnerString(context(), 0, 1, 1), QString());
}

namespace {

// The same blocks in graphic form: they fill the layout's fields and write no lines.
class GraphicReportHeaders : public test::GraphicReportTest {
protected:
    // Same order as in the text fixture: base set-up first, then the race.
    void SetUp() override
    {
        GraphicReportTest::SetUp();
        test::BuildAlpineRace();
    }
    HeaderDataType &h() { return CurrentHalf().NonComp.Header; }
    // The graphic form is the context's: GraphicReportMode stays off.
    static ReportContext graphic() { return ReportContextOf(CurrentHeader(), true); }
    // The layout outlives a single write, so this gives what the latest write left in the field. A
    // test that writes twice has to read the first values before the second write.
    static QString text(const char *name) { return GraphicReport().Layout.Object(QString::fromLatin1(name)).Text; }
    // Visibility is a flag of its own, apart from the text, so a hidden field is tested here and
    // not by an empty text.
    static bool shown(const char *name) { return GraphicReport().Layout.Object(QString::fromLatin1(name)).Visible; }
    test::FakeClock clock;
};

} // namespace

TEST_F(GraphicReportHeaders, TitleBandNamesTheEventTheDayAndBothStartTimes)
{
    TReportWriter report;
    // The caller supplies the report type on the writer, and the title block passes it on to
    // ReportTypeEdit.
    report.GraphicsReportType = QStringLiteral("Official Results");
    WriteReportTitle(graphic(), report);
    EXPECT_TRUE(report.Lines().isEmpty());
    EXPECT_EQ(text("ReportTypeEdit"), QStringLiteral("Official Results"));
    EXPECT_EQ(text("RaceNameEdit"), QStringLiteral("ROCKY MOUNTAIN CUP"));
    EXPECT_EQ(text("EventTypeEdit"), QStringLiteral("MEN  GIANT SLALOM"));
    // The date is padded to ten characters, which is why two blanks come before the one-digit
    // month.
    EXPECT_EQ(text("DateEdit"), QStringLiteral("Saturday  1/20/2024 Start Time 9:30 / 12:45"));
    EXPECT_EQ(text("DivisionEdit"), QStringLiteral("Rocky Mountain"));
    EXPECT_EQ(text("ClubEdit"), QStringLiteral("Aspen Valley Ski Club"));
    EXPECT_EQ(text("SkiAreaEdit"), QStringLiteral("Highlands"));
    // The same fields are written again. With one run the second start time must be gone, not left
    // over from the first write.
    h().NumRuns = 1;
    WriteReportTitle(graphic(), report);
    EXPECT_EQ(text("DateEdit"), QStringLiteral("Saturday  1/20/2024 Start Time 9:30"));
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GraphicReportHeaders, JuryBandOfATwoRunRaceAndOfACombined)
{
    TReportWriter report;
    WriteRaceHeader(graphic(), QStringLiteral("START LIST"), report);
    EXPECT_TRUE(report.Lines().isEmpty());
    EXPECT_EQ(report.DescriptionHold, QStringLiteral("Giant Slalom  MEN"));
    EXPECT_EQ(text("RD1A"), QStringLiteral("Technical Delegate"));
    EXPECT_EQ(text("RD1B"), QStringLiteral("Keller, Anna"));
    EXPECT_EQ(text("RD1C"), QStringLiteral("USA"));
    // A giant slalom has no assistant referee's row: row 3 is the chief of race, row 4 is hidden.
    EXPECT_EQ(text("RD3A"), QStringLiteral("Chief of Race"));
    EXPECT_EQ(text("RD3B"), QStringLiteral("Olsen, Kari"));
    EXPECT_FALSE(shown("RD4A"));
    EXPECT_EQ(text("RD8B"), QStringLiteral("340m"));
    EXPECT_EQ(text("RD9A"), QStringLiteral("Homologation Number"));
    EXPECT_EQ(text("RD9B"), QStringLiteral("11234/03/19"));
    EXPECT_FALSE(shown("RD10A"));
    EXPECT_EQ(text("RD12B"), QStringLiteral("48/46"));
    EXPECT_EQ(text("RD14B"), QStringLiteral("Rossi, Pia"));
    EXPECT_EQ(text("RD15B"), QStringLiteral("46/44"));
    EXPECT_EQ(text("RD16B"), QStringLiteral("12:45"));
    // The counts come from the race itself, so this test does not depend on how many competitors
    // the test race holds. Only the start and the end of the text are compared.
    EXPECT_TRUE(text("NumCompsEdit")
                    .startsWith(QStringLiteral("Number of Competitors: %1, Number of NOCs: %2, ")
                                    .arg(CurrentHalf().NumberComps)
                                    .arg(CountNations(CurrentHalf()))))
        << text("NumCompsEdit").toStdString();
    EXPECT_TRUE(text("NumCompsEdit").endsWith(QStringLiteral(", NAT List # 1224"))) << text("NumCompsEdit").toStdString();
    EXPECT_TRUE(text("FEdit").startsWith(QStringLiteral("F=")));

    // The combined is written over the filled layout of the giant slalom. Row 3 changes to the
    // assistant referee, and the chief of race moves down to row 4, which was hidden before.
    h().RaceType = 5;
    h().SCEventOne = QStringLiteral("Super-G");
    h().SCEventTwo = QStringLiteral("Slalom");
    h().SCRaceLocation = QStringLiteral("Lower Bowl");
    h().SCStartElev = 2900;
    h().SCFinishElev = 2720;
    h().SCCrsLength = 560;
    WriteRaceHeader(graphic(), QStringLiteral("OFFICIAL RESULTS"), report);
    EXPECT_EQ(text("RD3A"), QStringLiteral("Assistant Referee"));
    EXPECT_EQ(text("RD4B"), QStringLiteral("Olsen, Kari"));
    EXPECT_EQ(text("RD5C"), QStringLiteral("Lower Bowl"));
    // The drop of the second course is worked out from its elevations: 2900 - 2720 = 180.
    EXPECT_EQ(text("RD8C"), QStringLiteral("180m"));
    EXPECT_EQ(text("RD9B"), QStringLiteral("1240m"));
    // SCCrsLength was set to 560 above, so the empty field comes from the event being a slalom and
    // not from a missing length.
    EXPECT_EQ(text("RD9C"), QString()); // a slalom's length is not given
    EXPECT_EQ(text("JH3"), QStringLiteral("Race Information - Super-G"));
    EXPECT_EQ(text("JH2B"), QStringLiteral("Slalom"));
    EXPECT_TRUE(shown("JH4B"));
    // Column C belongs to the second event, so its fields must be visible and also stand at their
    // own horizontal position.
    const ReportObjectType &second = GraphicReport().Layout.Object(QStringLiteral("RD7C"));
    EXPECT_EQ(second.Left, 596);
    EXPECT_TRUE(second.Visible);
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GraphicReportHeaders, AppliedPenaltyIsShownOnResultsOnlyWhenThereIsOne)
{
    const struct {
        const char *description;
        // Held in hundredths, so 2345 is printed as 23.45. Zero and the largest 32-bit value both
        // mean that nothing is printed.
        qint32 penalty;
        bool shown;
    } cases[] = {
        {"OFFICIAL RESULTS", 2345, true},
        {"UNOFFICIAL RESULTS", 2345, true},
        {"START LIST", 2345, false},
        {"OFFICIAL RESULTS", 0, false},
        {"OFFICIAL RESULTS", 2147483647, false}, // no penalty computed
    };
    for (const auto &c : cases) {
        TReportWriter report;
        // The penalty reaches the header block through the writer, not through the race.
        report.penaltyAppliedForGraphicsReport = c.penalty;
        WriteRaceHeader(graphic(), QString::fromLatin1(c.description), report);
        // The layout is shared by all rounds, so the start list, which follows two cases with a
        // penalty, also shows that the old text does not stay behind.
        EXPECT_EQ(text("NumCompsEdit").endsWith(QStringLiteral(",   Applied Penalty  23.45")), c.shown)
            << c.description << " " << c.penalty << ": " << text("NumCompsEdit").toStdString();
    }
}

TEST_F(GraphicReportHeaders, ForerunnersConditionsAndTechnicalDelegate)
{
    // With two runs, the FR1 fields hold the forerunners of run 1 and the FR2 fields those of run
    // 2, each row starting again at letter A.
    GraphicsSetForerunnersAndCourseConditions(graphic());
    EXPECT_EQ(text("FRR1"), QStringLiteral("Run 1:"));
    EXPECT_EQ(text("FR1A"), QStringLiteral("A - Ames, Ben"));
    EXPECT_EQ(text("FR2A"), QStringLiteral("A - Cole, Dan"));
    EXPECT_EQ(text("FR2C"), QStringLiteral("C - Gray, Hal"));
    EXPECT_EQ(text("CC2"), QStringLiteral("Sunny"));
    // Celsius is converted and rounded to whole degrees: -5 x 9/5 + 32 = 23, and for the finish -2
    // gives 28.4, shown as 28.
    EXPECT_EQ(text("CC6"), QStringLiteral("-5C / 23F"));
    EXPECT_EQ(text("CC8"), QStringLiteral("-2C / 28F"));
    EXPECT_EQ(text("TD2"), QStringLiteral("Keller, Anna (USA)  ") + QString(43, u'_'));

    // One run: six forerunners of run 1, no run labels; an empty forerunner keeps only its letter.
    h().NumRuns = 1;
    // The FIS level adds the delegate's number to the TD2 line, and the row of underscores shrinks
    // from 43 to 37.
    h().RaceLevel = u'F';
    // Forerunners count from 1, so entry 4 carries letter D and entry 6 letter F. With one run,
    // the FR2 row continues the letters of the first row.
    CurrentHalf().NonComp.RunData[1].Forunner[6] = OfficialType();
    CurrentHalf().NonComp.RunData[1].Forunner[4] = test::Official("Lind, Ola (SWE)");
    GraphicsSetForerunnersAndCourseConditions(graphic());
    EXPECT_FALSE(shown("FRR1"));
    EXPECT_EQ(text("FR2A"), QStringLiteral("D - Lind, Ola"));
    EXPECT_EQ(text("FR2AC"), QStringLiteral("SWE"));
    EXPECT_EQ(text("FR2C"), QStringLiteral("F - "));
    EXPECT_FALSE(shown("FR2CC"));
    EXPECT_EQ(text("TD2"), QStringLiteral("Keller, Anna (USA) #1077 ") + QString(37, u'_'));
    // Without a delegate the whole line is empty, underscores included.
    CurrentHalf().NonComp.Officials.TD = OfficialType();
    GraphicsSetForerunnersAndCourseConditions(graphic());
    EXPECT_EQ(text("TD2"), QString());
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GraphicReportHeaders, PageFooterFieldsAndTheExtraLineOfCanadianRaces)
{
    // A fixed time makes the creation stamp predictable down to the second.
    clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(14, 5, 9)));
    TReportWriter report;
    WritePageFooter(graphic(), 3, 1, report);
    EXPECT_TRUE(report.Lines().isEmpty());
    EXPECT_EQ(text("Legend"), QStringLiteral("Legend:"));
    EXPECT_EQ(text("FooterInfoEdit"), QStringLiteral(" 1/20/2024 / Highlands (USA) / U0412"));
    // The version number follows this text, so only the start is compared.
    EXPECT_TRUE(text("DPEdit").startsWith(QStringLiteral("Data Processing by Quorvel Ver. ")));
    EXPECT_EQ(text("StampEdit"), QStringLiteral("Created 1/20/2024 at 14:05:09"));
    EXPECT_EQ(text("TimingEdit"), QStringLiteral("ALGE Timing"));
    EXPECT_FALSE(shown("XtraLineEdit"));
    // Line6 and the extra line take turns: one is shown exactly when the other is hidden in the
    // cases tested here.
    EXPECT_TRUE(shown("Line6"));

    h().ExtraLineForReport = QStringLiteral("Sponsored by the valley");
    WritePageFooter(graphic(), 3, 1, report);
    EXPECT_FALSE(shown("XtraLineEdit")); // only Canadian races carry the extra line
    h().Country = QStringLiteral("CAN");
    // The level decides the code in the footer, which changes from U0412 to 5123.
    h().RaceLevel = u'F';
    WritePageFooter(graphic(), 3, 1, report);
    EXPECT_EQ(text("XtraLineEdit"), QStringLiteral("Sponsored by the valley"));
    EXPECT_TRUE(shown("XtraLineEdit"));
    EXPECT_FALSE(shown("Line6"));
    EXPECT_EQ(text("FooterInfoEdit"), QStringLiteral(" 1/20/2024 / Highlands (CAN) / 5123"));
    EXPECT_EQ(ErrorTrace(), QString());
}
