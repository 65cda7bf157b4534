/*
 * Checks the functions that arrange competitors into a start order, working on the global race
 * data rather than on passed-in lists. A test appends competitors in a deliberately unsorted entry
 * order, gives them run-1 times, statuses or judges' scores, calls one ordering function on a
 * range of positions counted from 1, and compares the resulting bibs as one line of text. Bibs
 * such as r3, fdnf or dsq4 are chosen to show the expected place or result. Because the state is
 * global, table-driven tests call SetUp again for each row before entering anyone.
 */
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/order/StartOrder.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

using namespace pistora;

namespace {

// Clock times here are in microseconds: 10 hours is 36000 seconds, times 1000000 gives
// 36000000000.
constexpr qint64 TenOClock = 36000000000LL;

// Returns a reference into the global race, so writes through it are what the ordering functions
// see. The tests use this one element of Sex throughout.
SexType &Half()
{
    return Race.Sex[1];
}

HeaderDataType &Header()
{
    return Half().NonComp.Header;
}

// Holds the shared setup and the helpers that enter competitors and read the order back. The
// helpers are static and look up the global data afresh on each call, so they keep working after a
// test calls SetUp again in a loop.
class StartOrders : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        Header().NumRuns = 2;
        Header().RaceLevel = QLatin1Char('U');
        Header().RaceType = 3;
        // Zeroed so that keys left by an earlier sort cannot carry over into a test or table row.
        SortKeys.fill(0);
    }
    void TearDown() override
    {
        test::ResetProgramGlobals();
        // Tracing is switched off explicitly so that a test which provokes an error does not leave
        // it on for the next.
        SetErrorTraceOn(false);
    }

    // Appends a competitor whose bib and start number are its entry number.
    static CompetitorType &Add(const QString &bib)
    {
        // Counting up before indexing puts the first competitor in slot 1, matching the 1-based
        // ranges passed to the sorts. The returned reference names a slot, not a person: after a
        // sort that slot may hold another competitor, so use it only while entering data.
        ++Half().NumberComps;
        CompetitorType &c = Half().Comp[Half().NumberComps];
        c.Bib = bib;
        c.StartNumber = QString::number(Half().NumberComps);
        return c;
    }

    // Gives run 1 a status and, for a positive ms, a start and finish that far apart. With 40000
    // the finish is 36000000000 + 40000000, a run of 40 seconds. With 0 both clock times stay as
    // they were, which suits non-finishers.
    static void SetRunOne(CompetitorType &c, qint32 status, qint32 ms = 0)
    {
        c.Time[1].Status = status;
        if (ms > 0) {
            c.Time[1].Start = TenOClock;
            c.Time[1].Finish = TenOClock + qint64(ms) * 1000;
        }
    }

    // The bibs of positions first..last, as plain text so that a failure prints readably.
    static std::string Order(int first = 1, int last = -1)
    {
        // Only a negative last means "to the end". Order(1, 0) therefore yields an empty string,
        // which the row without finishers relies on.
        if (last < 0)
            last = Half().NumberComps;
        QStringList bibs;
        for (int p = first; p <= last; ++p)
            bibs << Half().Comp[p].Bib;
        return bibs.join(QLatin1Char(' ')).toStdString();
    }

    // Ranks 1..n of run 1 as bibs "r1".."rn", entered slowest first.
    static void AddFinishers(int n, int tieAt = 0)
    {
        for (int rank = n; rank >= 1; --rank) {
            // The competitor just behind tieAt gets the same time as tieAt. With tieAt 15, r15 and
            // r16 both run 41500 ms; r16 is entered first and so has the lower start number, which
            // places it behind r15 when results are equal.
            const int timeRank = (tieAt != 0 && rank == tieAt + 1) ? tieAt : rank;
            SetRunOne(Add(QStringLiteral("r%1").arg(rank)), StatusTime, 40000 + timeRank * 100);
        }
    }

    // Builds the expected text in the same format as Order, so the two can be compared directly.
    static std::string Ranks(const std::vector<int> &ranks)
    {
        QStringList bibs;
        for (int r : ranks)
            bibs << QStringLiteral("r%1").arg(r);
        return bibs.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(StartOrders, BibboReversesTheBestGroupCutToFinishersAndWidenedOverATie)
{
    struct Row {
        const char *name;
        int finishers;
        int nonFinishers;
        int tieAt; // run-1 places tieAt and tieAt + 1 share a time
        int groupSize;
        int numInTopSeed;
        int expectedUsed;
    };
    const Row rows[] = {
        {"group 0 with no top seed reverses 15", 20, 0, 0, 0, 0, 15},
        {"group 0 takes the top seed", 20, 0, 0, 0, 8, 8},
        {"a tie at 15/16 widens to 16", 20, 0, 15, 15, 0, 16},
        {"10 finishers among 40 cut the group of 30", 10, 30, 0, 30, 0, 10},
        {"a group larger than the range takes the range", 5, 0, 0, 15, 0, 5},
        {"no finishers: nothing to reverse", 0, 5, 0, 15, 0, 1},
        {"a negative group reverses nothing", 5, 0, 0, -3, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Rebuilds the fixture for the row; competitors are appended to a global list and would
        // otherwise pile up from row to row.
        SetUp();
        Header().NumInTopSeed = row.numInTopSeed;
        for (int i = 0; i < row.nonFinishers; ++i)
            SetRunOne(Add(QStringLiteral("n%1").arg(i + 1)), StatusDNF);
        AddFinishers(row.finishers, row.tieAt);
        const int n = Half().NumberComps;
        // No row expects -1, so a call that never sets the output fails the comparison.
        int used = -1;
        BibboOrder(1, n, row.groupSize, used);
        EXPECT_EQ(used, row.expectedUsed);

        std::vector<int> ranks;
        // The row without finishers reports a group of 1 although there is nobody to reverse, so
        // the expected list is limited to the real finishers. For 20 finishers and a group of 8 it
        // becomes r8 down to r1, then r9 to r20.
        const int reversed = std::min(row.expectedUsed, row.finishers);
        for (int r = reversed; r >= 1; --r)
            ranks.push_back(r);
        for (int r = reversed + 1; r <= row.finishers; ++r)
            ranks.push_back(r);
        EXPECT_EQ(Order(1, row.finishers), Ranks(ranks));
        // Non-finishers follow, equal results in descending start number; with no finisher at
        // all none of them counts as tied with another.
        if (row.nonFinishers > 0) {
            QStringList rest;
            for (int i = row.nonFinishers; i >= 1; --i)
                rest << QStringLiteral("n%1").arg(i);
            EXPECT_EQ(Order(row.finishers + 1, n), rest.join(QLatin1Char(' ')).toStdString());
        }
    }
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(StartOrders, MastersRunningOrderByClassAndSex)
{
    // The expected order puts classes 14, 13 and 10 first with both sexes together, then the
    // women's remaining classes, then the men's. Among the classes 14 to 2, a higher number runs
    // earlier within its block.
    struct Row {
        const char *bib;
        char16_t sex;
        const char *compClass;
    };
    // In the expected ascending order; equal keys keep the list order.
    const Row expected[] = {
        {"M14", u'M', "14"}, {"F14", u'F', "14"}, {"F13", u'F', "13"}, {"M13", u'M', "13"},
        {"F10", u'F', "10"}, {"M10", u'M', "10"}, {"F9", u'F', "9"},   {"F2", u'F', "2"},
        {"Fx", u'F', "1"},   {"M9", u'M', "9"},   {"M2", u'M', "2"},   {"Mx", u'M', "15"},
        {"M?", u'M', "J-1"},
    };
    // These are indexes into expected, each used once, so every row is entered exactly once.
    const int order[] = {12, 3, 7, 0, 9, 11, 5, 1, 8, 2, 10, 4, 6}; // a shuffled entry order
    for (int i : order) {
        CompetitorType &c = Add(QString::fromLatin1(expected[i].bib));
        c.MastersSex = expected[i].sex;
        c.CompClass = QString::fromLatin1(expected[i].compClass);
    }
    SortMastersRunningOrder(1, Half().NumberComps, false);
    QStringList want;
    for (const Row &row : expected)
        want << QString::fromLatin1(row.bib);
    // Mx and M? share the key of a class outside the table; M? was entered first.
    want.swapItemsAt(11, 12);
    EXPECT_EQ(Order(), want.join(QLatin1Char(' ')).toStdString());

    // Descending order still leaves M? ahead of Mx: equal keys keep their list order in this
    // direction too, so the result is not a plain reversal of the ascending list.
    SortMastersRunningOrder(1, Half().NumberComps, true);
    EXPECT_EQ(Order(1, 3), "M? Mx M2");
}

TEST_F(StartOrders, MastersSecondRunByTimeOrderAndPlacement)
{
    Header().Masters = true;
    // Class F5 (women 5) and M5 (men 5); women run first.
    auto add = [&](const char *bib, char16_t sex, qint32 status, qint32 ms) {
        CompetitorType &c = Add(QString::fromLatin1(bib));
        c.MastersSex = sex;
        c.CompClass = QStringLiteral("5");
        SetRunOne(c, status, ms);
    };
    // timeOrder 1 is fastest first, 2 slowest first and 0 a reversed best group. placement 1 moves
    // non-finishers behind everyone with a time; 0 and 2 leave them at the end of their own class.
    // Neither class has more than three finishers, so a group of 5 reverses the whole class and
    // gives the same order as slowest first.
    struct Row {
        const char *name;
        int timeOrder;
        int placement;
        const char *expected;
    };
    const Row rows[] = {
        {"fastest first, non-finishers end their class", 1, 0, "f1 f2 fdnf m1 m2 m3 mdnf"},
        {"slowest first", 2, 0, "f2 f1 fdnf m3 m2 m1 mdnf"},
        {"bibbo of 5 within a class", 0, 0, "f2 f1 fdnf m3 m2 m1 mdnf"},
        {"non-finishers after everybody with a time", 1, 1, "f1 f2 m1 m2 m3 fdnf mdnf"},
        {"slowest first, non-finishers last", 2, 1, "f2 f1 m3 m2 m1 fdnf mdnf"},
        {"placement 2 as 0", 2, 2, "f2 f1 fdnf m3 m2 m1 mdnf"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        // Must follow SetUp, which resets the global header.
        Header().Masters = true;
        add("mdnf", u'M', StatusDNF, 0);
        add("m3", u'M', StatusTime, 43000);
        add("f2", u'F', StatusTime, 42000);
        add("m1", u'M', StatusTime, 40000);
        add("fdnf", u'F', StatusDNF, 0);
        add("f1", u'F', StatusTime, 41000);
        add("m2", u'M', StatusTime, 42000);
        SortMastersSecondRun(1, Half().NumberComps, row.timeOrder, row.placement);
        EXPECT_EQ(Order(), std::string(row.expected));
    }
}

TEST_F(StartOrders, RunOneNonFinishersFollowTheFinishersByStartNumber)
{
    struct Row {
        const char *name;
        // An included status joins one common group sorted by start number. Excluded statuses come
        // after it as separate blocks, in the order DNS, DSQ, DNF, as the row with none included
        // shows.
        bool dnf, dsq, dns;
        const char *expected;
    };
    // Finishers f1 f2 at the top; non-finishers with start numbers 3..8 entered out of order.
    const Row rows[] = {
        {"all included", true, true, true, "f1 f2 dns3 dsq4 dnf5 dns6 dsq7 dnf8"},
        {"DNS excluded", true, true, false, "f1 f2 dsq4 dnf5 dsq7 dnf8 dns6 dns3"},
        {"DSQ excluded", true, false, true, "f1 f2 dns3 dnf5 dns6 dnf8 dsq4 dsq7"},
        {"none included", false, false, false, "f1 f2 dns6 dns3 dsq4 dsq7 dnf8 dnf5"},
        {"only DSQ included", false, true, false, "f1 f2 dsq4 dsq7 dns6 dns3 dnf8 dnf5"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        SetRunOne(Add("f1"), StatusTime, 40000);
        SetRunOne(Add("f2"), StatusTime, 41000);
        // Entered so that the list order differs from the start-number order.
        const struct {
            const char *bib;
            qint32 status;
            const char *startNumber;
        } others[] = {{"dnf8", StatusDNF, "8"}, {"dns6", StatusDNS, "6"}, {"dsq4", StatusDSQ, "4"},
                      {"dnf5", StatusDNF, "5"}, {"dns3", StatusDNS, "3"}, {"dsq7", StatusDSQ, "7"}};
        for (const auto &o : others) {
            CompetitorType &c = Add(QString::fromLatin1(o.bib));
            // Replaces the number Add took from the entry count: dnf8 is entered third and would
            // otherwise start as 3.
            c.StartNumber = QString::fromLatin1(o.startNumber);
            SetRunOne(c, o.status);
        }
        ArrangeRunOneNonFinishers(1, Half().NumberComps, row.dnf, row.dsq, row.dns);
        // Excluded groups keep the order they had (dnf8 before dnf5, dns6 before dns3).
        EXPECT_EQ(Order(), std::string(row.expected));
    }
}

// A team scores with its three fastest finishers: A has 40000 + 41000 + 42000 = 123000, and B has
// 41500 + 42000 + 42500 = 126000, leaving b4 out.
TEST_F(StartOrders, SullivanSeedsScoringTriosLastAndTheBestTeamsFastestRunsLast)
{
    auto add = [&](const char *bib, const char *team, qint32 status, qint32 ms) {
        CompetitorType &c = Add(QString::fromLatin1(bib));
        c.Team = QString::fromLatin1(team);
        SetRunOne(c, status, ms);
    };
    // Team A: three finishers, total 123000; team B: four finishers, best three total 126000;
    // team C: two finishers only; one competitor without a team; one run-1 DNF of team A.
    add("c1", "C", StatusTime, 39000);
    add("a1", "A", StatusTime, 40000);
    add("b4", "B", StatusTime, 50000);
    add("a2", "A", StatusTime, 41000);
    add("b1", "B", StatusTime, 41500);
    add("adnf", "A", StatusDNF, 0);
    add("b2", "B", StatusTime, 42000);
    add("c2", "C", StatusTime, 45000);
    add("a3", "A", StatusTime, 42000);
    add("solo", "", StatusTime, 38000);
    add("b3", "B", StatusTime, 42500);
    SullivanSeedingOrder(1, Half().NumberComps);
    // Unmarked (slowest first, non-finishers before them), then team B (larger total), team A.
    EXPECT_EQ(Order(), "adnf b4 c2 c1 solo b3 b2 b1 a3 a2 a1");
    for (int p = 1; p <= Half().NumberComps; ++p) {
        const CompetitorType &c = Half().Comp[p];
        SCOPED_TRACE(c.Bib.toStdString());
        // Five of the eleven competitors are unmarked, so the two trios fill positions 6 to 11.
        const bool counted = p >= 6;
        EXPECT_EQ(c.SullivanMark, counted ? 1 : 0);
        // The total belongs to the whole team, so adnf and b4 carry it although they are not
        // marked. Team C and solo have no scoring trio and hold the largest signed 32-bit value
        // instead.
        if (c.Team == QStringLiteral("A"))
            EXPECT_EQ(c.SullivanTotal, 123000);
        else if (c.Team == QStringLiteral("B"))
            EXPECT_EQ(c.SullivanTotal, 126000);
        else
            EXPECT_EQ(c.SullivanTotal, 2147483647);
    }
}

TEST_F(StartOrders, SullivanOpensTheFirstTeamWhateverItsName)
{
    // Three finishers sharing either name must form a scoring trio: 41000 + 42000 + 43000 =
    // 126000. z is fastest but alone in its team, so it is unmarked and starts first.
    for (const char *team : {"", "**xyzzy**"}) {
        SCOPED_TRACE(team);
        SetUp();
        for (int i = 1; i <= 3; ++i) {
            CompetitorType &c = Add(QStringLiteral("t%1").arg(i));
            c.Team = QString::fromLatin1(team);
            SetRunOne(c, StatusTime, 40000 + i * 1000);
        }
        CompetitorType &other = Add(QStringLiteral("z"));
        other.Team = QStringLiteral("ZZZ");
        SetRunOne(other, StatusTime, 39000);
        SullivanSeedingOrder(1, 4);
        EXPECT_EQ(Order(), "z t3 t2 t1");
        EXPECT_EQ(Half().Comp[4].SullivanTotal, 126000);
    }
}

class JudgedOrders : public StartOrders {
protected:
    void SetUp() override
    {
        // The base setup has to run first, since it resets the globals and sets a different
        // RaceType that is replaced below.
        StartOrders::SetUp();
        Header().Freestyle = true;
        Header().RaceType = 1; // halfpipe
        Header().SnowboardNumJudges = 3;
        Header().SnowboardBestOf = 2;
        Header().SnowboardNumBest = 1;
    }

    // Round `round` of a competitor: run 1 with the three judges' scores given, run 2 scored 0.
    static void Score(CompetitorType &c, int round, std::array<quint16, 3> judges)
    {
        HalfPipeScoresType &r = c.HalfPRound[round];
        r.Run[1].Status = JudgedOK;
        r.Run[2].Status = JudgedOK;
        // Judges are numbered from 1 in the score table but from 0 in the array, hence the shift.
        for (int j = 1; j <= 3; ++j)
            r.Run[1].Score[j] = judges[static_cast<std::size_t>(j - 1)];
    }
};

TEST_F(JudgedOrders, TiesAreBrokenByTheTopJudgeScores)
{
    // Same round score 240.00; "wins" has the higher top-two judge scores of its best run, but
    // the lower start number, so the score order puts it behind "loses".
    Score(Add("wins"), 1, {9000, 8500, 6500});
    Score(Add("loses"), 1, {8000, 8000, 8000});
    Score(Add("clear"), 1, {9000, 9000, 9000});
    Header().SnowboardCurrentRound = 1;
    // All three judges count in these totals: 24000 for both wins and loses, 27000 for clear. The
    // tie-break then works on this sorted list and compares the top two scores, 9000 + 8500 =
    // 17500 against 8000 + 8000 = 16000.
    SortByRunResult(3, 1, 3, false);
    EXPECT_EQ(Order(), "clear loses wins");
    BreakJudgedTies(1, 1, 3);
    EXPECT_EQ(Order(), "clear wins loses");
}

TEST_F(JudgedOrders, FinalOrderGoesRoundByRoundAndRestoresTheCurrentRound)
{
    struct Row {
        const char *name;
        int rounds;
        const char *expected;
    };
    const Row rows[] = {
        {"one round: round-1 scores only", 1, "f1 f2"},
        {"two rounds: then the semi-finalists", 2, "f1 f2 s1 s2"},
        {"three rounds: then the rest", 3, "f1 f2 s1 s2 q1 q2"},
    };
    // Per-judge scores in rounds 1 (final), 2 (semi-final), 3 (first round); 0 = not in it.
    // Each round alone would order the entrants differently.
    const struct {
        const char *bib;
        quint16 round1, round2, round3;
    } entrants[] = {
        {"q2", 0, 0, 6600},    {"s2", 0, 8000, 9000}, {"f2", 7000, 7300, 5300},
        {"q1", 0, 0, 8300},    {"f1", 8000, 7000, 5000}, {"s1", 0, 9000, 6000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        Header().SnowboardRounds = row.rounds;
        // Set to 3 in every row, even with fewer rounds, so the check after the sort shows that
        // the value is put back.
        Header().SnowboardCurrentRound = 3;
        for (const auto &e : entrants) {
            CompetitorType &c = Add(QString::fromLatin1(e.bib));
            const quint16 scores[] = {e.round1, e.round2, e.round3};
            for (int r = 1; r <= 3; ++r) {
                const quint16 v = scores[r - 1];
                if (v != 0)
                    Score(c, r, {v, v, v});
            }
        }
        SortJudgedFinalOrder(1, Half().NumberComps);
        const std::string expected = row.expected;
        // Compares only as many positions as there are bibs in the expected text, that is spaces
        // plus one. "f1 f2" checks positions 1 and 2 and leaves the order of the others open.
        EXPECT_EQ(Order(1, int(std::count(expected.begin(), expected.end(), ' ')) + 1), expected);
        EXPECT_EQ(Header().SnowboardCurrentRound, 3);
    }
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(JudgedOrders, FinalOrderRestoresTheCurrentRoundWhenItFails)
{
    Header().SnowboardRounds = 2;
    Header().SnowboardCurrentRound = 2;
    Score(Add("a"), 1, {7000, 7000, 7000});
    // The upper bound is one past the maximum, which makes the sort fail with a range error; the
    // current round must still read 2 afterwards.
    SortJudgedFinalOrder(1, MaxCompetitors + 1);
    EXPECT_EQ(Header().SnowboardCurrentRound, 2);
    EXPECT_TRUE(ErrorTrace().contains(QStringLiteral("Sort 207 ERangeError")))
        << ErrorTrace().toStdString();
}

} // namespace
