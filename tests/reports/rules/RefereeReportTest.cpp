/*
 * Fills the referee's report form from the race data of one run and checks the texts by the names
 * of the form's objects. Disqualified racers go into numbered rows, and non-starters and
 * non-finishers into one series of numbered fields. Each list has a fixed room, and what does not
 * fit comes back as messages from FillRefereeReport. A test adds racers with statuses for both
 * runs, fills the form for run 1 or 2 and reads the fields.
 */
#include "reports/rules/RefereeReport.h"
#include "reports/GraphicReportTestSupport.h"

#include "core/base/Clock.h"

#include <gtest/gtest.h>

using namespace pistora;
using pistora::test::GraphicReportTest;

namespace {

class RefereeReportTest : public GraphicReportTest {
protected:
    void SetUp() override
    {
        GraphicReportTest::SetUp();
        // Starts with a half without racers, so the rows on the form are just those a test adds.
        test::FillResultsHalf(0);
        CurrentHeader().NumRuns = 2;
        CurrentHeader().RaceDate = ToDateValue(QDate(2025, 1, 4));
        CurrentHeader().USSARaceCode = QStringLiteral("U1234");
        // The form prints when it was created, so the clock is set to a fixed moment to make that
        // text comparable.
        clock.setNow(QDateTime(QDate(2025, 1, 4), QTime(13, 4, 5)));
    }

    // A competitor with both runs' statuses.
    void add(const QString &bib, qint32 run1, qint32 run2 = StatusDNS, qint32 gate = 0, const QString &rule = QString())
    {
        SexType &half = CurrentHalf();
        // Raising the count first puts the first racer in place 1. The slot is then overwritten
        // whole, so that nothing from an earlier racer stays in it.
        CompetitorType &c = half.Comp[++half.NumberComps];
        c = CompetitorType();
        c.Bib = bib;
        c.Name = QStringLiteral("Racer ") + bib;
        c.Team = QStringLiteral("USA");
        c.Time[1].Status = run1;
        c.Time[2].Status = run2;
        // Gate and rule go to the run in which the racer was disqualified: run 2 if its status is
        // DSQ, otherwise run 1.
        TimeType &dsqRun = c.Time[run2 == StatusDSQ ? 2 : 1];
        dsqRun.GateNumber = gate;
        dsqRun.DSQRule = rule;
    }

    QString text(const QString &name) const { return form.Object(name).Text; }

    TBandedReport form = MakeRefereeReportTemplate();
};

} // namespace

// With nobody to list, the name field of the first row carries the notice and its bib field stays
// empty.
TEST_F(RefereeReportTest, NoDisqualifications)
{
    add(QStringLiteral("1"), StatusTime);
    EXPECT_TRUE(FillRefereeReport(form, 1).isEmpty());
    EXPECT_EQ(text(QStringLiteral("Q1B")), QStringLiteral("  --  NO DSQs  --"));
    EXPECT_EQ(text(QStringLiteral("Q1A")), QString());
    EXPECT_EQ(text(QStringLiteral("H3")), QStringLiteral("U1234"));
    EXPECT_EQ(text(QStringLiteral("H5")), QStringLiteral("1/4/2025"));
    EXPECT_EQ(text(QStringLiteral("H7")), QStringLiteral("MEN"));
    EXPECT_EQ(text(QStringLiteral("H10")), QStringLiteral("Created 1/4/2025 at 13:04:05"));
    EXPECT_TRUE(form.Object(QStringLiteral("Run")).Visible);
    EXPECT_EQ(text(QStringLiteral("Run")), QStringLiteral("Run 1"));
}

// In a row, A is the bib, B the name, C the team, D the gate and E the rule.
TEST_F(RefereeReportTest, ElevenDisqualificationsFitTheTwelfthIsReported)
{
    add(QStringLiteral("90"), StatusTime);
    // One racer more than the eleven rows hold. The first has gate 0 and no rule, and both fields
    // must stay blank instead of showing "0" or a bare "Rule:". The second has gate 10 + 2 = 12
    // and rule 621.2.
    for (int n = 1; n <= 12; ++n)
        add(QString::number(n), StatusDSQ, StatusDNS, n == 1 ? 0 : 10 + n, n == 1 ? QString() : QStringLiteral("621.%1").arg(n));
    const QStringList messages = FillRefereeReport(form, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), QStringLiteral("Too many DSQs!\r\rThere is only room on the form for\r11 DSQs to be listed. "
                                               "The remaining\rwill need to be written manually!"));
    EXPECT_EQ(text(QStringLiteral("Q1A")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("Q1B")), QStringLiteral("Racer 1"));
    EXPECT_EQ(text(QStringLiteral("Q1C")), QStringLiteral("USA"));
    EXPECT_EQ(text(QStringLiteral("Q1D")), QString());
    EXPECT_EQ(text(QStringLiteral("Q1E")), QString());
    EXPECT_EQ(text(QStringLiteral("Q2D")), QStringLiteral("12"));
    EXPECT_EQ(text(QStringLiteral("Q2E")), QStringLiteral("Rule: 621.2"));
    EXPECT_EQ(text(QStringLiteral("Q11A")), QStringLiteral("11"));
}

// Both lists share one numbering: Memo1 to Memo23 hold the non-starters and Memo24 to Memo98 the
// 75 non-finishers. Each list gets one racer too many, and the overflow of the first must not run
// into Memo24, where F1 belongs.
TEST_F(RefereeReportTest, ListsOfNonStartersAndNonFinishersRunOutOfRoom)
{
    for (int n = 1; n <= 24; ++n)
        add(QStringLiteral("S%1").arg(n), StatusDNS);
    for (int n = 1; n <= 76; ++n)
        add(QStringLiteral("F%1").arg(n), StatusDNF);
    const QStringList messages = FillRefereeReport(form, 1);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Too many DNSs!\r\rThere is only room on the form for\r23 DNSs")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Too many DNFs!\r\rThere is only room on the form for\r75 DNFs")));
    EXPECT_EQ(text(QStringLiteral("Memo1")), QStringLiteral("S1"));
    EXPECT_EQ(text(QStringLiteral("Memo23")), QStringLiteral("S23"));
    EXPECT_EQ(text(QStringLiteral("Memo24")), QStringLiteral("F1"));
    EXPECT_EQ(text(QStringLiteral("Memo98")), QStringLiteral("F75"));
}

// In run 2 a racer counts only if run 1 gave him a time. Memo2 and Memo25 must stay empty, which
// shows that racer 2, out in run 1, was not taken for a non-starter or a non-finisher.
TEST_F(RefereeReportTest, SecondRunListsOnlyThoseWhoFinishedTheFirst)
{
    add(QStringLiteral("1"), StatusTime, StatusDNS);  // did not start run 2
    add(QStringLiteral("2"), StatusDNF, StatusDNS);   // out after run 1: in neither list
    add(QStringLiteral("3"), StatusTime, StatusDNF);
    add(QStringLiteral("4"), StatusTime, StatusDSQ, 31, QStringLiteral("614.2"));
    add(QStringLiteral("5"), StatusTime, StatusTime);
    EXPECT_TRUE(FillRefereeReport(form, 2).isEmpty());
    EXPECT_EQ(text(QStringLiteral("Run")), QStringLiteral("Run 2"));
    EXPECT_EQ(text(QStringLiteral("Memo1")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("Memo2")), QString());
    EXPECT_EQ(text(QStringLiteral("Memo24")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("Memo25")), QString());
    EXPECT_EQ(text(QStringLiteral("Q1A")), QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("Q1D")), QStringLiteral("31"));
    EXPECT_EQ(text(QStringLiteral("Q1E")), QStringLiteral("Rule: 614.2"));
}

// Filling works on a form that may hold an earlier result, so each fill must clear old rows and
// not only write new ones.
TEST_F(RefereeReportTest, OneRunRaceHidesTheRunAndRefillingClearsTheForm)
{
    CurrentHeader().NumRuns = 1;
    add(QStringLiteral("7"), StatusDSQ);
    FillRefereeReport(form, 1);
    EXPECT_FALSE(form.Object(QStringLiteral("Run")).Visible);
    EXPECT_EQ(text(QStringLiteral("Q1A")), QStringLiteral("7"));
    // Only the count changes. The old racer's data stays in its slot, so the form must go by the
    // count.
    CurrentHalf().NumberComps = 0;
    FillRefereeReport(form, 1);
    EXPECT_EQ(text(QStringLiteral("Q1A")), QString());
    EXPECT_EQ(text(QStringLiteral("Q1B")), QStringLiteral("  --  NO DSQs  --"));
    const PreparedReportType prepared = PrepareReport(form, {});
    EXPECT_EQ(prepared.PageCount(), 1);
    EXPECT_TRUE(prepared.PageTexts(1).contains(QStringLiteral("REFEREE'S REPORT")));
}
