/*
 * Checks the audit report, which groups the competitors of a run by the source of their newest
 * audit line. The helpers write made-up histories into the competitors' audit lines, the fixture's
 * report() runs the report over a range of the list, and the tests look up section titles and the
 * lines below them. One large race covers paging and the golden file, while the small ones cover
 * single sections. A history has to be written after the race is built and before report() is
 * called.
 */
#include "reports/rules/AuditReport.h"

#include "core/model/AuditReasons.h"
#include "core/results/RunStatus.h"
#include "reports/ReportContextSupport.h"
#include "reports/SecretaryRaces.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// Every reason the program writes, as it writes them (the EET ones with their record number),
// and one that only another program's file brings.
QStringList WrittenReasons()
{
    QStringList reasons;
    for (const QString &source : AuditSources())
        if (source != EETStartSource && source != EETFinishSource && source != EETTimeSource)
            reasons << source;
    reasons << EETStartReason(3) << EETFinishReason(10) << EETTimeReason(1);
    return reasons;
}
// Used beside the program's own reasons to show that an unknown text still gets a section.
const QString ForeignReason = QStringLiteral("Manual fix (old program)");

// Audit line n of a history, oldest the smallest minute; the newest is line 1.
QString AuditText(int minute, const QString &result, const QString &reason)
{
    // AuditText(39, "1:01.25", r) gives "1/20/2024,10:39:00 am, 1:01.25, r". Result and reason go
    // in with one arg() call, so a percent sign in the first cannot be taken for a place of the
    // second.
    return QStringLiteral("1/20/2024,10:%1:00 am, %2, %3").arg(minute, 2, 10, QLatin1Char('0')).arg(result, reason);
}

// Gives a run `count` audit lines, the newest with `newest`, the older ones from single-course timing.
void History(CompetitorType &c, int run, int count, const QString &newest)
{
    // All lines are cleared first, so nothing from an earlier history remains behind a shorter
    // one. A count of 0 therefore leaves the run without audit entries.
    for (int n = 1; n <= MaxAuditLines; ++n)
        c.Time[run].Audit[n].clear();
    for (int n = 1; n <= count; ++n)
        c.Time[run].Audit[n] = AuditText(40 - n, QStringLiteral("1:0%1.25").arg(n),
                                         n == 1 ? newest : ElectronicTimeSingleCourseReason);
}

class AuditReportTest : public ResultsReportTest {
protected:
    // `runs` is 1 or 2 for a single run and 3 for both.
    static QStringList report(int start, int fini, int runs)
    {
        AuditReport(CurrentReportContext(), TheReport(), start, fini, runs);
        return TheReport().Lines();
    }
    // 80 competitors listed against bib order, with every reason written on both runs, histories
    // of one to four lines, and some results without an audit line.
    static void AuditRace()
    {
        BuildSecretaryRace(80);
        SexType &half = CurrentHalf();
        // The end pointer is one past slot 80, and slot 0 is left out because the list counts from
        // 1. Bib 180 then stands first.
        std::reverse(&half.Comp[1], &half.Comp[81]);
        QStringList reasons = WrittenReasons();
        reasons << ForeignReason;
        for (int i = 1; i <= 80; ++i) {
            CompetitorType &c = half.Comp[i];
            // Taken from the bib, so a history belongs to the competitor and not to the slot after
            // the reversal.
            const int n = c.Bib.toInt() - 100;
            for (int run = 1; run <= 2; ++run) {
                // The first matching test wins: a sum of 11 gives no entry, 6 gives four lines, 4
                // gives two, and 12 gives four because 6 is tried before 4.
                const int count = (n + run) % 11 == 0 ? 0 : (n + run) % 6 == 0 ? 4 : (n + run) % 4 == 0 ? 2 : 1;
                History(c, run, count, reasons[(n * run) % reasons.size()]);
            }
        }
    }
};

} // namespace

TEST_F(AuditReportTest, BothRunsOfEightyCompetitorsPrintOnNumberedPagesOfFortyFourLines)
{
    AuditRace();
    const QStringList order = ListBibs();
    const QStringList lines = report(1, 80, 3);
    ExpectGoldenLines(QStringLiteral("secretary/audit-both-runs.txt"), lines);
    EXPECT_TRUE(lines.contains(
        QStringLiteral("This goal of this report is to show where the results came from and hilight possible")));
    const QList<QStringList> pages = PagesOf(lines);
    ASSERT_GT(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p) {
        // Page 2 is the measure: the first page may be shorter, but every later one, the last
        // included, must have the same length.
        EXPECT_LE(pages[p].size(), pages[1].size()) << "page " << p + 1;
        if (p > 0)
            EXPECT_EQ(pages[p].size(), pages[1].size()) << "page " << p + 1;
        EXPECT_EQ(CountContaining(pages[p], FooterEnd(0, p + 1)), 1) << "page " << p + 1;
    }
    // Run 1's sections come before run 2's.
    EXPECT_LT(lines.indexOf(QStringLiteral("Run 1 - No Audit Entries")),
              lines.indexOf(QStringLiteral("Run 2 - ") + ElectronicTimeSingleCourseReason));
    EXPECT_EQ(ListBibs(), order) << "the report orders its own copy; the list keeps its order";
}

TEST_F(AuditReportTest, EveryReasonWrittenIsListedInOneSectionOfItsOwn)
{
    QStringList reasons = WrittenReasons();
    reasons << ForeignReason;
    for (const QString &reason : reasons) {
        BuildSecretaryRace(2);
        // One competitor has a single entry and the other a history of two, so both ways of
        // listing must appear under the same title. The older line of the second has a different
        // source and must not open a section.
        History(CurrentHalf().Comp[1], 1, 1, reason);
        History(CurrentHalf().Comp[2], 1, 2, reason);
        const QStringList lines = report(1, 2, 1);
        // The source drops the record number of an EET reason. A reason without a known source is
        // its own title.
        const QString source = AuditSourceOf(reason).isEmpty() ? reason : AuditSourceOf(reason);
        const QStringList titles = lines.filter(QRegularExpression(QStringLiteral("^Run 1 - ")));
        EXPECT_EQ(titles, QStringList{QStringLiteral("Run 1 - ") + source}) << reason.toStdString();
        EXPECT_EQ(CountContaining(lines, QStringLiteral("  101")), 1) << reason.toStdString();
        EXPECT_EQ(CountContaining(lines, QStringLiteral("  102  Brandt, Leo")), 1) << reason.toStdString();
    }
}

TEST_F(AuditReportTest, AHistoryIsListedInFullUnderItsNewestSourceAndSingleEntriesAsBibs)
{
    BuildSecretaryRace(3);
    SexType &half = CurrentHalf();
    History(half.Comp[1], 1, 1, ElectronicTimeSingleCourseReason);
    // Bib 103 gets no history and is expected under "No Audit Entries" at the end.
    History(half.Comp[2], 1, 2, TODEditReason);
    const QStringList lines = report(1, 3, 1);
    const int tod = lines.indexOf(QStringLiteral("Run 1 - TOD Edit"));
    ASSERT_GE(tod, 0);
    EXPECT_EQ(lines.mid(tod + 1, 4),
              (QStringList{QStringLiteral("   Bib  Name                        Result   Source"),
                           QStringLiteral("  102  Brandt, Leo       "),
                           QStringLiteral("        1/20/2024  10:39:00 am     1:01.25  TOD Edit"),
                           QStringLiteral("        1/20/2024  10:38:00 am     1:02.25  Electronic Time (via Single Course Timing)")}));
    const int single = lines.indexOf(QStringLiteral("Run 1 - ") + ElectronicTimeSingleCourseReason);
    ASSERT_GE(single, 0);
    EXPECT_EQ(lines.mid(single + 1, 2),
              (QStringList{QStringLiteral("   Bibs with this as their only entry : "), QStringLiteral("  101")}));
    const int none = lines.indexOf(QStringLiteral("Run 1 - No Audit Entries"));
    ASSERT_GE(none, 0);
    EXPECT_EQ(lines.value(none + 1), QStringLiteral("  103"));
}

TEST_F(AuditReportTest, TwentySingleEntryBibsMakeALineOfFifteenAndALineOfFive)
{
    BuildSecretaryRace(20);
    for (int i = 1; i <= 20; ++i)
        History(CurrentHalf().Comp[i], 2, 1, ImportReason);
    const QStringList lines = report(1, 20, 2);
    const int section = lines.indexOf(QStringLiteral("Run 2 - Import"));
    ASSERT_GE(section, 0);
    QString fifteen, five;
    for (int bib = 101; bib <= 115; ++bib)
        fifteen += PadLeft(QString::number(bib), 5);
    for (int bib = 116; bib <= 120; ++bib)
        five += PadLeft(QString::number(bib), 5);
    // Two lines are skipped, the section title and the heading for single entries. At five
    // characters a bib, the full line is 75 wide.
    EXPECT_EQ(lines.mid(section + 2, 2), (QStringList{fifteen, five}));
}
