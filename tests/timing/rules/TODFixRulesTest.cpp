/*
 * Checks how a timing log is read back and used to repair a competitor's run. Each log line is
 * given a kind from its words and a time from the token with the colons, and the parsed log keeps
 * lines and times under the same index. From a line and its time come the marker beside it, the
 * hint on what the time would give, and the pick that returns the run with the time put in. A time
 * of 0 means that the line has none. The remaining checks cover the scrolling of the log view.
 */
#include "timing/rules/TODFixRules.h"

#include "core/base/TextUtils.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

constexpr qint64 Us = 1;
constexpr qint64 Sec = 1000000 * Us;

// Microseconds since midnight, the unit of the parsed log times and of the run fields: At(10, 0,
// 1, 123456) is 36001123456.
qint64 At(int h, int m, int s, qint64 micro = 0)
{
    return ((h * 60LL + m) * 60 + s) * Sec + micro;
}

class TODFixRulesTest : public test::CleanProgramTest {};

TEST_F(TODFixRulesTest, EveryScreensLinesGiveTheirKindAndTime)
{
    struct Case {
        const char *line;
        FixLineKind kind;
        qint64 time;
    };
    // The kind decides whether a time is looked for: the closed session has a readable time but no
    // matching word, so its time stays 0. A line about a speed trap counts as a start because it
    // contains that word. Short fractions are filled up, so .500 is 500000 microseconds.
    const Case cases[] = {
        // single course
        {"Bib 12   start assigned 10:00:01.123456", FixLineKind::Start, At(10, 0, 1, 123456)},
        {"Start   10:00:02.000000 not assigned (start blocked)", FixLineKind::Start, At(10, 0, 2)},
        {"Bib 12   finish assigned 10:01:05.250000 elapsed 1:04.12", FixLineKind::Finish, At(10, 1, 5, 250000)},
        {"Bib 12   intermediate 3 10:00:30.500000 run 1", FixLineKind::Intermediate, At(10, 0, 30, 500000)},
        {"Bib 12   Hand Timing Start assigned 10:00:01.100000", FixLineKind::Start, At(10, 0, 1, 100000)},
        {"Bib 12   start of speed trap 1 10:00:40.000000", FixLineKind::Start, At(10, 0, 40)},
        // a line that begins with its time
        {"10:00:03.000000 Start", FixLineKind::Start, At(10, 0, 3)},
        // dual course
        {"Blue Fin  10:02:00.000000 bib 7", FixLineKind::Finish, At(10, 2, 0)},
        {"BlueFin  10:02:01.000000 ignored,  less than minimum of 20.00", FixLineKind::Finish, At(10, 2, 1)},
        {"Red Fin  10:02:02.000000 ignored, elapsed (3.0) less than minimum of 20.00", FixLineKind::Finish,
         At(10, 2, 2)},
        {"Blue Finish at  10:02:03.000000 not assigned, nobody on course", FixLineKind::Finish, At(10, 2, 3)},
        // cross country: the bib ends the line
        {"Start  10:00:00.500 assigned to Bib 12", FixLineKind::Start, At(10, 0, 0, 500000)},
        {"Finish 10:30:00.250 assigned to Bib 12 elapsed of 30:00.2 (1)", FixLineKind::Finish, At(10, 30, 0, 250000)},
        // lines without a time the fix can use
        {"Bib 12   DNF run 1", FixLineKind::None, 0},
        {"Bib 12   false start", FixLineKind::Start, 0}, // a start word but no colon
        {"Session closed 10:00:00.000000", FixLineKind::None, 0},
    };
    // Each line gets two blanks on both sides; the parsed lines must equal the text without them.
    QStringList lines;
    for (const Case &c : cases)
        lines << QStringLiteral("  ") + QString::fromLatin1(c.line) + QStringLiteral("  ");
    test::ScriptedPrompts prompts;
    const FixLogType log = ParseTimingLog(lines);
    // The loop below uses one index for the cases and the log, so a different count has to end the
    // test.
    ASSERT_EQ(log.Count(), int(std::size(cases)));
    for (int i = 0; i < log.Count(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(log.Lines[i], QString::fromLatin1(cases[i].line));
        EXPECT_EQ(FixLineKindOf(log.Lines[i]), cases[i].kind);
        EXPECT_EQ(log.Times[i], cases[i].time);
    }
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_TRUE(log.Unreadable.isEmpty());
}

// A damaged log can hold many bad lines, so parsing collects them without asking and the caller
// shows one summary.
TEST_F(TODFixRulesTest, UnreadableTokensGiveOneSummaryAndNoBoxPerLine)
{
    test::ScriptedPrompts prompts;
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("Start 1x:00:0%1 not assigned").arg(i % 10);
    lines << QStringLiteral("Start 10:00:00.000000 not assigned");
    const FixLogType log = ParseTimingLog(lines);
    EXPECT_TRUE(prompts.texts.isEmpty());
    // Unreadable lines are collected but also keep their place with a time of 0, so the good line
    // is still found at index 30.
    EXPECT_EQ(log.Unreadable.size(), 30);
    EXPECT_EQ(log.Times[0], 0);
    EXPECT_EQ(log.Times[30], At(10, 0, 0));
    const QString warning = UnreadableTokensWarning(log);
    EXPECT_TRUE(warning.startsWith(QStringLiteral("30 lines of the timing log")));
    // The warning counts all 30 lines but lists part of them, and the dots mark where the list was
    // cut.
    EXPECT_TRUE(warning.endsWith(QStringLiteral("\r...")));
    EXPECT_TRUE(UnreadableTokensWarning(ParseTimingLog({})).isEmpty());
}

TEST_F(TODFixRulesTest, MarkersNameTheCompetitorsLinesAndTimes)
{
    CompetitorType c;
    c.Bib = QStringLiteral("12");
    TimeType &r = c.Time[1];
    r.Start = At(10, 0, 0);
    r.Finish = At(10, 1, 0);
    r.Interval[2] = At(10, 0, 30);
    struct Case {
        const char *line;
        qint64 t;
        const char *marker;
    };
    // A matching time comes first and names the field, even on a line without the bib. Otherwise
    // the bib decides, as the line's first word or at its end, and must match in full with its
    // padding: Bib 123 is not 12. A time of 0 matches no field, although the unset intermediates
    // of this run are 0 too.
    const Case cases[] = {
        {"Bib 12   start assigned", At(10, 0, 0), "   Start->>"},
        {"Finish 10:01:00 not assigned", At(10, 1, 0), "  Finish->>"}, // its time, not its bib
        {"Bib 12   intermediate 2", At(10, 0, 30), "   Int 2 ->>"},
        {"Bib 12   DNF run 1", 0, "   =====>>"},
        {"Start  10:05:00.500 assigned to Bib 12", At(10, 5, 0), "   =====>>"}, // bib at the end
        {"Bib 123  start assigned", At(10, 5, 0), ""},
        {"Bib  12 start assigned", At(10, 5, 0), ""}, // padded before the bib: another line
        {"Bib 7    finish assigned", At(10, 9, 0), ""},
        {"Nothing at all", 0, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(FixLineMarker(QString::fromLatin1(k.line), k.t, c, 1), QString::fromLatin1(k.marker));
    }
    // A four-character bib after one blank does count.
    c.Bib = QStringLiteral("1234");
    EXPECT_EQ(FixLineMarker(QStringLiteral("Bib 1234 start"), 0, c, 1), QStringLiteral("   =====>>"));
}

// The view holds 20 lines, so with 300 lines the first one shown can be 280 at most.
TEST_F(TODFixRulesTest, TheViewOpensFiveLinesAboveTheStartWithinTheLog)
{
    QStringList lines;
    // One line per second gives each line a time of its own, so a time leads to exactly one index.
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("Start %1 not assigned").arg(FormatTime64(15, At(10, 0, 0) + i * Sec).trimmed());
    const FixLogType log = ParseTimingLog(lines);
    // 100 - 5 = 95. Near the ends the result is limited: 2 - 5 becomes 0, and 298 - 5 = 293
    // becomes 280.
    EXPECT_EQ(PositionLogAtTime(log, log.Times[100], 0), 95);
    EXPECT_EQ(PositionLogAtTime(log, log.Times[2], 40), 0);
    EXPECT_EQ(PositionLogAtTime(log, log.Times[298], 0), 280);
    EXPECT_EQ(PositionLogAtTime(log, At(23, 0, 0), 17), 17); // no such line
    // 15 lines fit into the view, so whatever start is asked for, the log is shown from the top.
    EXPECT_EQ(ClampLogStart(19, 15), 0);
    EXPECT_EQ(PositionBarHeight(0, 15, 380), 0);
    // The share of the scroll range, not of the log: 140 of 280 possible positions is half, and
    // half of 380 is 190.
    EXPECT_EQ(PositionBarHeight(140, 300, 380), 190);
    EXPECT_EQ(PositionBarHeight(280, 300, 380), 380);
}

// A time equal to the stored one is named as current. Another time is tried against the opposite
// end of the run: it gives a valid elapsed if the start lies before the finish, otherwise the hint
// warns but still offers the click. Without a time or an intermediate number there is no hint.
TEST_F(TODFixRulesTest, HintsSayWhatTheLinesTimeWouldGive)
{
    TimeType run;
    run.Start = At(10, 0, 0);
    run.Finish = At(10, 1, 0);
    run.Interval[3] = At(10, 0, 20);
    struct Case {
        const char *line;
        qint64 t;
        const char *first;
        const char *second;
        int height;
        bool matches;
    };
    // The height follows the number of lines: 29 for one, 47 for two and 65 for three, so each
    // further line adds 18. A height of 0 stands for no hint.
    const Case cases[] = {
        {"Bib 12   start assigned", At(10, 0, 0), "This is the current Start Time", "", 29, true},
        {"Start 1 not assigned", At(9, 59, 30, 7000), "This Start creates a valid elapsed of", "", 65, true},
        {"Start 2 not assigned", At(10, 2, 0), "This does not match the Finish Time",
         "Click to use this Start Time anyway", 47, false},
        {"Bib 12   finish assigned", At(10, 1, 0), "This is the current Finish", "", 29, true},
        {"Finish not assigned", At(10, 1, 5), "This Finish creates a valid elapsed of", "", 65, true},
        {"Finish not assigned", At(9, 0, 0), "This does not match the Start Time",
         "Click to use this Finish Time anyway", 47, false},
        {"Bib 12   intermediate 3 x", At(10, 0, 20), "This is the current Intermediate 3", "", 29, true},
        {"Intermediate 3 at", At(10, 0, 25), "This Intermediate creates a valid time",
         "to Intermediate 3 of 25.00", 65, true},
        {"Intermediate x at", At(10, 0, 25), "", "", 0, false},
        {"Start 3 not assigned", 0, "", "", 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.line);
        const FixHintType hint = FixHint(QString::fromLatin1(k.line), k.t, run, 100);
        EXPECT_EQ(hint.Shown, k.height != 0);
        EXPECT_EQ(hint.Lines[0], QString::fromLatin1(k.first));
        // An empty second text means not checked here, not that the hint has no second line: the
        // valid start and finish hints put their elapsed there.
        if (*k.second) {
            EXPECT_EQ(hint.Lines[1].simplified(), QString::fromLatin1(k.second));
        }
        EXPECT_EQ(hint.Height, k.height);
        EXPECT_EQ(hint.Matches, k.matches);
    }
    // The elapsed is truncated to the precision, right-aligned in 27.
    const FixHintType start = FixHint(QStringLiteral("Start"), At(9, 59, 30, 7000), run, 100);
    EXPECT_EQ(start.Lines[1].size(), 27);
    EXPECT_EQ(start.Lines[1].trimmed(), QStringLiteral("1:29.99"));
    EXPECT_EQ(start.Lines[2], QStringLiteral("Click on line to use this Start Time..."));
}

TEST_F(TODFixRulesTest, PicksSetTheTimeAndTheStatusAndAskBeforeErasingADisqualification)
{
    struct Case {
        const char *name;
        qint32 status;
        qint64 start;
        qint64 finish;
        const char *line;
        // The answer to whether a disqualification stays. It matters just where the pick would
        // otherwise turn the run into TIME.
        bool keep;
        qint32 statusAfter;
        bool over;
    };
    const qint64 s = At(10, 0, 0);
    const qint64 f = At(10, 1, 0);
    // A pick that completes start and finish gives TIME. A start alone turns DNS into DNF but
    // leaves DSQ, and a finish alone changes no status. Status 4 or 5 is reported as over when the
    // finish would complete the run, whichever way the question is answered.
    const Case cases[] = {
        {"start with a finish gives TIME", 2, 0, f, "Start  x not assigned (start blocked)", false, 1, false},
        {"start without a finish, DNS gives DNF", 0, 0, 0, "Start x", false, 2, false},
        {"start without a finish keeps DSQ", 4, 0, 0, "Start x", false, 4, false},
        {"finish without a start keeps the status", 0, 0, 0, "Finish x", false, 0, false},
        {"finish over DSQ, kept", 4, s, 0, "Finish x", true, 4, true},
        {"finish over DNQ, taken", 5, s, 0, "Finish x", false, 1, true},
        {"dual finish", 2, s, 0, "Red Fin  x", false, 1, false},
    };
    // Lies between s and f, so it makes a valid run both as a start before f and as a finish after
    // s.
    const qint64 t = At(10, 0, 50);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TimeType run;
        run.Status = k.status;
        run.Start = k.start;
        run.Finish = k.finish;
        const FixPickType pick = FixPick(run, QString::fromLatin1(k.line), t, k.keep);
        EXPECT_TRUE(pick.Applies);
        EXPECT_EQ(pick.Run.Status, k.statusAfter);
        EXPECT_EQ(pick.OverDisqualified, k.over);
        // Keeping the disqualification concerns the status alone; the picked time goes in either
        // way.
        EXPECT_TRUE(pick.Run.Start == t || pick.Run.Finish == t);
    }
    TimeType run;
    // The number after the word chooses the field. An intermediate does not complete a run, so the
    // status stays 0.
    const FixPickType split = FixPick(run, QStringLiteral("Bib 12   intermediate 3 x run 1"), t, false);
    EXPECT_TRUE(split.Applies);
    EXPECT_EQ(split.Run.Interval[3], t);
    EXPECT_EQ(split.Run.Status, 0);
    // A number out of range, a missing number and a line of no usable kind must each return the
    // run exactly as it was.
    for (const char *line : {"Bib 12   intermediate 7 x", "Intermediate x at", "Bib 12 DNF"}) {
        const FixPickType none = FixPick(run, QString::fromLatin1(line), t, false);
        EXPECT_FALSE(none.Applies) << line;
        EXPECT_EQ(none.Run, run) << line;
    }
    // Without a time there is nothing to put in, even though the line is clearly a start.
    EXPECT_FALSE(FixPick(run, QStringLiteral("Start x"), 0, false).Applies);
}

} // namespace
