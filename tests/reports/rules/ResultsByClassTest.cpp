/*
 * Checks the results-by-class report on small races built in the global Race. A test sets up the
 * race and its racers, creates a ScriptedOptionWindows to answer and record the options question,
 * and calls Report, which runs ResultsByClass into the shared writer and returns its lines. Some
 * tests compare these with golden files; others search them for ranks, group titles, page markers
 * or the number of times a racer is listed. The windows object must exist before the report runs,
 * since without installed windows the options count as cancelled.
 */
#include "reports/rules/ResultsByClass.h"

#include "core/model/Defaults.h"
#include "core/results/RunTimes.h"
#include "reports/ReportContextSupport.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"

#include <csignal>
#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// A report that never ends fails the test instead of hanging the suite.
class TimeLimit {
public:
    // Uses the one alarm a process has, so two of these must not overlap: the second would replace
    // the first one's time.
    explicit TimeLimit(unsigned seconds)
    {
        // A signal handler may call only functions that are async-signal-safe, which write and
        // _exit are and the usual output streams are not. The handler ends the whole test program,
        // so tests after this one do not run.
        std::signal(SIGALRM, [](int) {
            static const char text[] = "the report did not end within its time limit\n";
            (void)!write(2, text, sizeof text - 1);
            _exit(1);
        });
        alarm(seconds);
    }
    // Cancels the pending alarm; otherwise it could go off in a later test.
    ~TimeLimit() { alarm(0); }
};

class ResultsByClassTest : public ResultsReportTest {
protected:
    // Adds a racer to the race and gives him his class. The number passed on follows from the bib,
    // 1014 for bib 14, so different bibs get different numbers. The returned reference lets the
    // caller add times and statuses.
    static CompetitorType &Racer(const QString &bib, const QString &name, const QString &cls)
    {
        CompetitorType &c = AddRacer(bib, name, 1000 + bib.toInt());
        c.CompClass = cls;
        return c;
    }

    // A two-run race of four classes (listed in start order, unsorted): a tie inside U16, every
    // group of non-finishers, a class without finishers.
    static void FourClassRace(QChar level)
    {
        SetUpAlpineRace(3, level, QStringLiteral("NAT"), 2);
        Array1<ClassItemType, MaxClassItems> &items = ProgramDefaults.ClassData.ClassItem;
        const char *classes[] = {"U14", "U16", "U19", "U21"};
        // The class items count from 1 and the names from 0. The ages come out as 14, 16, 18 and
        // 20, rising in the order of the classes.
        for (int i = 1; i <= 4; ++i) {
            items[i].ClassAge = 12 + 2 * i;
            items[i].ClassDescription = QString::fromLatin1(classes[i - 1]);
        }
        // Gives a finisher both runs, each as milliseconds behind the winner's time.
        auto both = [](CompetitorType &c, qint32 first, qint32 second) {
            Behind(c, 1, first);
            Behind(c, 2, second);
        };
        both(Racer(QStringLiteral("1"), QStringLiteral("Alder, Ann"), QStringLiteral("U16")), 500, 500);
        both(Racer(QStringLiteral("2"), QStringLiteral("Birch, Bo"), QStringLiteral("U14")), 0, 300);
        // 600 + 400 equals Ann's 500 + 500: different runs, same total.
        both(Racer(QStringLiteral("3"), QStringLiteral("Cedar, Cy"), QStringLiteral("U16")), 600, 400); // ties Ann
        // Her first run is faster than that of any U16 finisher, so she would lead if the
        // disqualification in run 2 were overlooked.
        CompetitorType &dsq2 = Racer(QStringLiteral("4"), QStringLiteral("Dogwood, Di"), QStringLiteral("U16"));
        Behind(dsq2, 1, 100);
        Stopped(dsq2, 2, StatusDSQ);
        dsq2.Time[2].GateNumber = 17;
        both(Racer(QStringLiteral("5"), QStringLiteral("Elm, Ed"), QStringLiteral("U16")), 1200, 1500);
        Stopped(Racer(QStringLiteral("6"), QStringLiteral("Fir, Flo"), QStringLiteral("U14")), 1, StatusDNF);
        Stopped(Racer(QStringLiteral("7"), QStringLiteral("Gum, Gil"), QStringLiteral("U19")), 1, StatusDNS);
        CompetitorType &dsq1 = Racer(QStringLiteral("8"), QStringLiteral("Hazel, Hal"), QStringLiteral("U19"));
        Stopped(dsq1, 1, StatusDSQ);
        dsq1.Time[1].DSQRule = QStringLiteral("614.2");
        Stopped(Racer(QStringLiteral("9"), QStringLiteral("Ivy, Ida"), QStringLiteral("U19")), 1, StatusNPS);
        CompetitorType &dnf2 = Racer(QStringLiteral("10"), QStringLiteral("Juniper, Jo"), QStringLiteral("U21"));
        Behind(dnf2, 1, 200);
        Stopped(dnf2, 2, StatusDNF);
        both(Racer(QStringLiteral("11"), QStringLiteral("Kauri, Kit"), QStringLiteral("U21")), 900, 100);
        // This second-run status is held in run 1, unlike the plain DNS of bib 13, which stands in
        // run 2 after a timed first run.
        Stopped(Racer(QStringLiteral("12"), QStringLiteral("Larch, Lu"), QStringLiteral("U14")), 1, StatusDNS2);
        CompetitorType &dns2 = Racer(QStringLiteral("13"), QStringLiteral("Maple, Mo"), QStringLiteral("U21"));
        Behind(dns2, 1, 700);
        Stopped(dns2, 2, StatusDNS);
        // The only U19 racer with a time, but not qualified for run 2, so the class has no
        // finisher.
        CompetitorType &dnq = Racer(QStringLiteral("14"), QStringLiteral("Nutmeg, Ned"), QStringLiteral("U19"));
        Behind(dnq, 1, 2000);
        Stopped(dnq, 2, StatusDNQ);
    }

    // Reports the whole list, from 1 to NumberComps, of the given half or else of the current one.
    // The header for the context comes from the same half, so a changed copy is reported with its
    // own number of runs.
    static QStringList Report(bool sortFirst, bool withRanks, const QString &title = QStringLiteral("RESULTS BY CLASS"),
                              SexType *half = nullptr)
    {
        TReportWriter &writer = TheReport();
        SexType &of = half ? *half : CurrentHalf();
        // An EXPECT and not an ASSERT, because ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(ResultsByClass(of, ReportContextOf(of.NonComp.Header), writer, 1, of.NumberComps, sortFirst,
                                   withRanks, title));
        return writer.Lines();
    }

    // The report's lines that list a competitor, by bib.
    static int TimesListed(const QStringList &lines, const QString &name)
    {
        int n = 0;
        for (const QString &line : lines)
            n += line.contains(name) ? 1 : 0;
        return n;
    }

    // Gives the first line holding the text, or an empty string if there is none. A prefix check
    // on that empty result fails as an ordinary test failure.
    static QString LineWith(const QStringList &lines, const QString &text)
    {
        for (const QString &line : lines)
            if (line.contains(text))
                return line;
        return QString();
    }
};

TEST_F(ResultsByClassTest, NationalTwoRunReportMatchesItsGoldenFile)
{
    FourClassRace(QLatin1Char('U'));
    ScriptedOptionWindows windows;
    ReportOptionsType options;
    options.ClubYearOnResults = true;
    windows.answer = options;
    ExpectGoldenLines(QStringLiteral("results-by-class-national.txt"), Report(true, false));
    // Ends the test if nothing was asked, since asked[0] would otherwise be out of range. A
    // national race offers the club choice but not the officials.
    ASSERT_EQ(windows.asked.size(), 1);
    EXPECT_TRUE(windows.asked[0].WantClub);
    EXPECT_FALSE(windows.asked[0].WantOfficials);
}

TEST_F(ResultsByClassTest, NationalReportWithRanksMatchesItsGoldenFile)
{
    FourClassRace(QLatin1Char('U'));
    ScriptedOptionWindows windows;
    ExpectGoldenLines(QStringLiteral("results-by-class-national-ranks.txt"),
                      Report(true, true, QStringLiteral("RESULTS BY CLASS WITH RANKS")));
}

TEST_F(ResultsByClassTest, FISReportAsksNothingAndWritesApostropheTimes)
{
    FourClassRace(QLatin1Char('F'));
    ScriptedOptionWindows windows;
    const QStringList lines = Report(true, false);
    ExpectGoldenLines(QStringLiteral("results-by-class-fis.txt"), lines);
    EXPECT_TRUE(windows.asked.isEmpty());
    // Ann's 500 + 500 ms behind make 1'41.00 at this level, where the national report uses a
    // colon.
    EXPECT_TRUE(LineWith(lines, QStringLiteral("Alder, Ann")).contains(QStringLiteral("1'41.00")))
        << LineWith(lines, QStringLiteral("Alder, Ann")).toStdString();
}

TEST_F(ResultsByClassTest, EqualTimesInAClassShareARankAndTheNextTakesHisPosition)
{
    FourClassRace(QLatin1Char('U'));
    ScriptedOptionWindows windows;
    const QStringList lines = Report(true, false);
    // U16: Di 1:40.10 alone is out (DSQ run 2); Ann and Cy 1:41.00 share 1, Ed is third.
    struct Case {
        const char *name;
        const char *rank;
    };
    // Ranks start again in each class and fill the first three columns. Ed's 1200 + 1500 ms make
    // 1:42.70; with Ann and Cy sharing 1 he takes rank 3, not 2. Bo and Kit are the only finishers
    // of their classes.
    for (const Case &c : {Case{"Alder, Ann", "  1"}, Case{"Cedar, Cy", "  1"}, Case{"Elm, Ed", "  3"},
                          Case{"Birch, Bo", "  1"}, Case{"Kauri, Kit", "  1"}})
        EXPECT_TRUE(LineWith(lines, QString::fromLatin1(c.name)).startsWith(QString::fromLatin1(c.rank)))
            << c.name << ": " << LineWith(lines, QString::fromLatin1(c.name)).toStdString();
}

TEST_F(ResultsByClassTest, EachNonFinisherIsUnderTheTitleOfHisOwnGroup)
{
    FourClassRace(QLatin1Char('U'));
    ScriptedOptionWindows windows;
    const QStringList lines = Report(true, false);
    struct Case {
        const char *name;
        const char *title;
    };
    for (const Case &c : {Case{"Fir, Flo", "DID NOT FINISH 1st RUN"}, Case{"Gum, Gil", "DID NOT START 1st RUN"},
                          Case{"Hazel, Hal", "DISQUALIFIED 1st RUN"}, Case{"Ivy, Ida", "NOT PERMITTED TO START 1st RUN"},
                          Case{"Larch, Lu", "DID NOT START 2nd RUN"}, Case{"Nutmeg, Ned", "DID NOT QUALIFY FOR THE SECOND RUN"},
                          Case{"Juniper, Jo", "DID NOT FINISH 2nd RUN"}, Case{"Dogwood, Di", "DISQUALIFIED 2nd RUN"}}) {
        // Finds the racer's line, then walks back up to the nearest line that begins like a group
        // title. Titles start in the first column, so the lines of other racers between the two
        // are passed over.
        int at = -1;
        for (int i = 0; i < lines.size() && at < 0; ++i)
            if (lines[i].contains(QString::fromLatin1(c.name)))
                at = i;
        // Without this check a racer who is not listed would leave at as -1, and the failure would
        // appear as a wrong title.
        ASSERT_GE(at, 0) << c.name;
        QString title;
        for (int i = at - 1; i >= 0 && title.isEmpty(); --i)
            if (lines[i].startsWith(QStringLiteral("DID ")) || lines[i].startsWith(QStringLiteral("DISQ")) ||
                lines[i].startsWith(QStringLiteral("NOT ")))
                title = lines[i];
        EXPECT_EQ(title, QString::fromLatin1(c.title)) << c.name;
    }
}

// Both cases place a racer where his group and his position in the list disagree, which a loop
// that advances only on matching rows might never get past. The time limit turns such a loop into
// a failure.
TEST_F(ResultsByClassTest, EveryCompetitorIsListedOnceAndTheReportEndsOnUnmatchedRows)
{
    struct Case {
        const char *what;
        int numRuns;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"a second-run status held in run 2", 2,
         [] {
             Behind(Racer(QStringLiteral("1"), QStringLiteral("Alder, Ann"), QStringLiteral("U16")), 1, 0);
             CompetitorType &c = Racer(QStringLiteral("2"), QStringLiteral("Birch, Bo"), QStringLiteral("U16"));
             Behind(c, 1, 100);
             Stopped(c, 2, StatusDNS2);
             Behind(Racer(QStringLiteral("3"), QStringLiteral("Cedar, Cy"), QStringLiteral("U16")), 1, 300);
         }},
        {"a finisher listed after a non-finisher of his class", 1,
         [] {
             Behind(Racer(QStringLiteral("1"), QStringLiteral("Alder, Ann"), QStringLiteral("U16")), 1, 0);
             Stopped(Racer(QStringLiteral("2"), QStringLiteral("Birch, Bo"), QStringLiteral("U16")), 1, StatusDNF);
             Behind(Racer(QStringLiteral("3"), QStringLiteral("Cedar, Cy"), QStringLiteral("U16")), 1, 300);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the half, so the second case does not add its racers to those of the first.
        Race.Sex[1].NumberComps = 0;
        SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("NAT"), c.numRuns);
        c.build();
        // Run 2 is filled in for bibs 1 and 3 alone. They sit at positions 1 and 3 because racers
        // were added in bib order, and bib 2 already holds its status for that run.
        if (c.numRuns == 2) {
            // The two-run finishers of the first case.
            Behind(CurrentHalf().Comp[1], 2, 0);
            Behind(CurrentHalf().Comp[3], 2, 0);
        }
        ScriptedOptionWindows windows;
        QStringList lines;
        {
            // The inner block ends the limit as soon as the report is back, so the checks below do
            // not run against the clock.
            const TimeLimit limit(20);
            // Not sorted first: sorting could move the finisher ahead of the non-finisher and undo
            // the order the second case is about.
            lines = Report(false, false);
        }
        // Exactly once, so both a dropped racer and one listed in two groups fail.
        for (const char *name : {"Alder, Ann", "Birch, Bo", "Cedar, Cy"})
            EXPECT_EQ(TimesListed(lines, QString::fromLatin1(name)), 1) << name;
    }
}

TEST_F(ResultsByClassTest, CancelledOptionsGiveNoReport)
{
    FourClassRace(QLatin1Char('U'));
    ScriptedOptionWindows windows;
    windows.ok = false;
    // A line from an earlier report. It must be gone after the cancel, so that old lines are not
    // taken for the new report.
    TheReport().AddLine(QStringLiteral("old"));
    EXPECT_FALSE(ResultsByClass(ReportContextOf(CurrentHeader()), TheReport(), 1, CurrentHalf().NumberComps, true, false,
                                QStringLiteral("RESULTS BY CLASS")));
    EXPECT_TRUE(TheReport().Lines().isEmpty());
}

TEST_F(ResultsByClassTest, EachClassOnANewPageWhenAsked)
{
    FourClassRace(QLatin1Char('U'));
    ScriptedOptionWindows windows;
    for (bool perPage : {false, true}) {
        SCOPED_TRACE(perPage);
        // The answer has to be in place before the report runs, because the question comes up
        // while it is being made.
        prompts.answer(perPage ? PromptButton::Yes : PromptButton::No);
        const QStringList lines = Report(true, false);
        int pages = 0;
        for (const QString &line : lines)
            pages += IsPageMarker(line) ? 1 : 0;
        if (perPage)
            EXPECT_EQ(pages, 4);
        else
            EXPECT_LT(pages, 4);
        EXPECT_TRUE(prompts.texts.contains(QStringLiteral("Start each class on a new page")));
    }
}

TEST_F(ResultsByClassTest, ALongClassRepeatsItsHeadingAndGroupTitleOnTheNextPage)
{
    SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("NAT"), 1);
    Behind(Racer(QStringLiteral("1"), QStringLiteral("Alder, Ann"), QStringLiteral("U16")), 1, 0);
    // One finisher and 59 racers in a single group, more than a page holds, so the break falls
    // inside that group.
    for (int i = 2; i <= 60; ++i)
        Stopped(Racer(QString::number(i), QStringLiteral("Racer %1").arg(i), QStringLiteral("U16")), 1, StatusDNF);
    ScriptedOptionWindows windows;
    const QStringList lines = Report(true, false);
    int marker = -1;
    for (int i = 0; i < lines.size() && marker < 0; ++i)
        if (IsPageMarker(lines[i]))
            marker = i;
    // Fails both when no marker was found, which leaves -1, and when the report opens with one.
    ASSERT_GT(marker, 0);
    // Looking at just the first 20 lines after the marker shows that the heading and title are
    // repeated at the top of page 2 and not merely somewhere in the report.
    const QStringList next = lines.mid(marker + 1, 20);
    EXPECT_EQ(TimesListed(next, QStringLiteral("CLASS :  U16")), 1);
    EXPECT_EQ(TimesListed(next, QStringLiteral("  DID NOT FINISH")), 1);
    for (int i = 2; i <= 60; ++i)
        EXPECT_EQ(TimesListed(lines, QStringLiteral("Racer %1 ").arg(i)), 1) << i;
}

TEST_F(ResultsByClassTest, NameAndClubTakeThirtyOneColumns)
{
    struct Case {
        int nameLength;
        const char *club;
        const char *tail;
    };
    // The club normally has five columns, right-aligned: 26 + 5 = 31. A name of 27 or 28 leaves
    // four or three, and the club is cut to "SVSE" or "SVS". At 30 the club is whole again, which
    // leaves 26 columns for the name.
    for (const Case &c : {Case{28, "SVSEF", "SVS"}, Case{27, "SVSEF", "SVSE"}, Case{26, "SV", "   SV"},
                          Case{10, "SV", "   SV"}, Case{30, "SVSEF", "SVSEF"}}) {
        const QString name(c.nameLength, QLatin1Char('n'));
        const QString text = ClassResultsNameAndClub(name, QString::fromLatin1(c.club));
        EXPECT_EQ(text.size(), 31) << c.nameLength;
        EXPECT_TRUE(text.endsWith(QString::fromLatin1(c.tail))) << text.toStdString();
    }
}

TEST_F(ResultsByClassTest, OneRunReportIsMadeOnAChangedCopyAndLeavesTheHalf)
{
    FourClassRace(QLatin1Char('U'));
    // A full copy taken before anything runs, to compare the half with afterwards.
    const auto before = std::make_unique<SexType>(CurrentHalf());
    {
        const std::unique_ptr<SexType> oneRun = OneRunClassResultsHalf(CurrentHalf(), 2);
        EXPECT_EQ(oneRun->NonComp.Header.NumRuns, 1);
        EXPECT_FALSE(oneRun->NonComp.Header.ScoredRace);
        // Run 2 has moved into run 1: Bo's second run was 300 ms behind. This is checked before
        // the report, because sorting may put another racer at position 2.
        EXPECT_EQ(RunTimeMs(oneRun->Comp[2], 1), WinnerMs + 300);
        ScriptedOptionWindows windows;
        // Sorted: the copy is ordered, the list is not.
        const QStringList lines = Report(true, true, ClassResultsOneRunTitle(2, 2), oneRun.get());
        EXPECT_TRUE(LineWith(lines, QStringLiteral("RESULTS BY CLASS 2ND RUN")).size() > 0);
        // Di's run 2 is a disqualification: she is in its group, not among the finishers.
        EXPECT_TRUE(LineWith(lines, QStringLiteral("Dogwood, Di")).startsWith(Blanks(5)));
    }
    EXPECT_TRUE(CurrentHalf().NonComp == before->NonComp);
    // The sizes must agree before the racers are compared one by one. Comparing by position also
    // shows that the sort on the copy left the order of the original alone.
    ASSERT_EQ(CurrentHalf().NumberComps, before->NumberComps);
    for (int p = 1; p <= before->NumberComps; ++p)
        EXPECT_TRUE(CurrentHalf().Comp[p] == before->Comp[p]) << p;
    // The first argument is the number of runs in the race and the second the run reported; a race
    // of one run gets no run in its title.
    EXPECT_EQ(ClassResultsOneRunTitle(1, 1), QStringLiteral("RESULTS BY CLASS"));
    EXPECT_EQ(ClassResultsOneRunTitle(2, 1), QStringLiteral("RESULTS BY CLASS 1ST RUN"));
}

} // namespace
