/*
 * Checks the exact text that the result, running and blank line functions produce for the Tag 980,
 * Infomaster and text output boards, and the width rules that all board lines share. The Tag 980
 * and Infomaster one-line functions work from their arguments alone, while the text outputs look
 * the bib up in the global Race, so their tests first fill it with finishers. A large table then
 * makes the lines of every driven board type at several times and compares their lengths.
 * Positions in the tests count from 0, so column 39 of a packet is mid(38).
 */
#include "hardware/rules/ScoreboardTextFormats.h"

#include "core/base/Cp1252.h"
#include "core/base/TextUtils.h"
#include "hardware/rules/MicrogateFormats.h"
#include "hardware/rules/ScoreboardFormats.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "support/HandTimed.h"

#include <QByteArray>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

using namespace pistora;
using test::AddCompetitor;
using test::Finished;

namespace {

// N counts the closing zero of the literal, so N - 1 leaves just the written characters.
template <size_t N>
QByteArray B(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

// Turns the line into the single-byte form the expected literals are written in, so that a
// character such as 0xFF is compared as one byte.
QByteArray Sent(const QString &line)
{
    return ToCp1252(line);
}

// The brightness digit is 3 minus the item: item 0 gives 3, item 1 gives 2 and item 2 gives 1. It
// follows the board number, so "13" opens a line for board 1 at digit 3. With two boards the time
// goes to board 1, and the bib and rank go to board 2 in a second line.
TEST(ScoreboardTextFormats, Tag980CarriesTheBrightnessDigit)
{
    // "1 Low" (item 2) is digit 1, "3 Brightest" (item 0) digit 3.
    EXPECT_EQ(Sent(Tag980ResultLine(BoardKind::TagHl980, QStringLiteral("7"), 3, 65320, 2, 100)),
              B("\x02" "11 1:05.32\n"));
    EXPECT_EQ(Sent(Tag980ResultLine(BoardKind::TwoTagHl980, QStringLiteral("7"), 3, 65320, 0, 100)),
              B("\x02" "13 1:05.32\n\x02" "237      3\n"));
    // Rank 0 leaves the rank column blank, and a resolution of 1000 shows 5300 ms as 5.300.
    EXPECT_EQ(Sent(Tag980ResultLine(BoardKind::TwoTagHl980, QStringLiteral("F12"), 0, 5300, 1, 1000)),
              B("\x02" "12   5.300\n\x02" "22F12     \n"));
    EXPECT_EQ(Sent(Tag980RunningLine(BoardKind::TagHl980, QStringLiteral("7"), 61400, 1)),
              B("\x02" "12 1:01   \n"));
    // A running line has no rank, and its time stops at whole seconds with neither point nor
    // fraction: 61400 ms is 1:01. The bib F7 is shown as 7 here, while the result line above keeps
    // the F of F12.
    EXPECT_EQ(Sent(Tag980RunningLine(BoardKind::TwoTagHl980, QStringLiteral("F7"), 61400, 0)),
              B("\x02" "13 1:01   \n\x02" "237       \n"));
    QByteArray blank;
    // Blanking addresses all nine boards in one text, each with brightness digit 1 and eight
    // blanks: 9 lines of 12 characters.
    for (char n = '1'; n <= '9'; ++n)
        blank += QByteArray("\x02") + n + "1        \n";
    EXPECT_EQ(Sent(Tag980BlankLine()), blank);
}

// The time is set to the right in eight columns before the carriage return. A running time keeps
// its point but blanks the hundredths, so 9400 ms is "9." followed by two blanks and the digits do
// not move when the result replaces it.
TEST(ScoreboardTextFormats, InfomasterOneLine)
{
    EXPECT_EQ(Sent(InfomasterResultLine(BoardKind::Infomaster1, QStringLiteral("7"), 1, 65320)), B(" 1:05.32\r"));
    EXPECT_EQ(Sent(InfomasterResultLine(BoardKind::Infomaster1, QStringLiteral("7"), 1, 5300)), B("    5.30\r"));
    EXPECT_EQ(Sent(InfomasterRunningLine(BoardKind::Infomaster1, QStringLiteral("7"), 61400)), B(" 1:01.  \r"));
    EXPECT_EQ(Sent(InfomasterRunningLine(BoardKind::Infomaster1, QStringLiteral("7"), 9400)), B("    9.  \r"));
    EXPECT_EQ(Sent(InfomasterBlankLine(BoardKind::Infomaster1)), B("        \r"));
    EXPECT_EQ(Sent(InfomasterBlankLine(BoardKind::Infomaster3)), QByteArray(24, ' ') + "\r");
}

// Two finishers of run 1: Ann with 1:05.32 leads Bob with 1:06.00 by 0.68. They become Comp[1] and
// Comp[2] in the order they are added, and the tests below reach them by these indexes.
class TextBoardRaceTest : public test::HandTimedRaceTest {
protected:
    void SetUp() override
    {
        HandTimedRaceTest::SetUp();
        CompetitorType &a = AddCompetitor(QStringLiteral("1"));
        a.Name = QStringLiteral("Alpha, Ann");
        a.Team = QStringLiteral("NZL");
        a.CompClass = QStringLiteral("J1");
        a.ClubQuota = QStringLiteral("CLB");
        Finished(a, 1, 65320);
        CompetitorType &b = AddCompetitor(QStringLiteral("2"));
        b.Name = QStringLiteral("Beta, Bob");
        b.Team = QStringLiteral("AUS");
        b.CompClass = QStringLiteral("J2");
        // Seven characters on purpose: the club field has five, so the lines must show XYZCL.
        b.ClubQuota = QStringLiteral("XYZCLUB");
        Finished(b, 1, 66000);
    }
};

// The difference is the competitor's time less the best time of the others: 66000 - 65320 = 680 ms
// gives +0.68 for Bob. Ann is not compared with herself but with Bob, which gives -0.68.
TEST_F(TextBoardRaceTest, TextOutput1ResultOfTheFirstRun)
{
    const QString line = TextOutputResultLine(BoardKind::TextOutput1, QStringLiteral("2"), 1);
    // bib 1-4, name 5-24, team 25-27, time 28-38, difference 39-46, 10 blanks, leader 57-76, time to
    // beat 77-87, rank 88-91, club 92-96, CR.
    EXPECT_EQ(line, QStringLiteral("   2Beta, Bob           AUS    1:06.00   +0.68          Alpha, Ann              "
                                   "1:05.32   2XYZCL\r"));
    EXPECT_EQ(line.size(), 97);
    EXPECT_EQ(line.mid(38, 8), "   +0.68");
    EXPECT_EQ(line.mid(56, 20), "Alpha, Ann          ");
    EXPECT_EQ(line.mid(76, 11), "    1:05.32");
    EXPECT_EQ(line.mid(87, 4), "   2");

    // Faster than the leader so far: a minus sign.
    EXPECT_EQ(TextOutputResultLine(BoardKind::TextOutput1, QStringLiteral("1"), 1).mid(38, 8), "   -0.68");
}

// An equal time is shown as 0.00 without a sign. A competitor who is the only one with a time has
// nobody to be compared with, so the whole leader part is blank.
TEST_F(TextBoardRaceTest, TextOutput1EqualToTheLeaderAndTheFirstFinisher)
{
    CompetitorType &c = AddCompetitor(QStringLiteral("3"));
    c.Name = QStringLiteral("Gamma, Gil");
    Finished(c, 1, 65320);
    EXPECT_EQ(TextOutputResultLine(BoardKind::TextOutput1, QStringLiteral("3"), 1).mid(38, 8), "    0.00");

    // Alone with a time: 49 blanks between the time and the rank.
    Race.Sex[1].Comp[2].Time[1].Status = StatusDNF;
    // Bob and Gil must both lose their times. If one of them kept his, Ann would still have
    // someone to compare with.
    Race.Sex[1].Comp[3].Time[1].Status = StatusDNF;
    const QString first = TextOutputResultLine(BoardKind::TextOutput1, QStringLiteral("1"), 1);
    // The 49 blanks are the difference (8), the gap (10), the leader's name (20) and the time to
    // beat (11). They end at index 87, so the rank stays in its place.
    EXPECT_EQ(first.mid(38, 49), Blanks(49));
    EXPECT_EQ(first.mid(87), "   1CLB  \r");
}

// From the second run on, the packet compares combined times: 66000 + 61000 = 127000 ms against
// 65320 + 60000 = 125320 ms, which is +1.68. It has no club field, hence 92 characters instead of
// 97.
TEST_F(TextBoardRaceTest, TextOutput1SecondRunEndsAfterTheRank)
{
    Finished(Race.Sex[1].Comp[1], 2, 60000); // combined 2:05.32
    Finished(Race.Sex[1].Comp[2], 2, 61000); // combined 2:07.00
    const QString line = TextOutputResultLine(BoardKind::TextOutput1, QStringLiteral("2"), 2);
    EXPECT_EQ(line.size(), 92);
    EXPECT_EQ(line.mid(27, 11), "    2:07.00");
    EXPECT_EQ(line.mid(38, 8), "   +1.68");
    EXPECT_EQ(line.mid(76, 11), "    2:05.32");
    EXPECT_EQ(line.mid(87), "   2\r");
    // Before the second run is done: the second-run text and no leader part.
    Race.Sex[1].Comp[2].Time[2] = TimeType();
    // Bob has no combined time now, so there is nothing to set against the leader.
    const QString before = TextOutputResultLine(BoardKind::TextOutput1, QStringLiteral("2"), 2);
    EXPECT_EQ(before.mid(38, 49), Blanks(49));
}

// An unknown bib gives an empty string and not a line of blanks, so a result or running time
// without a competitor has no packet at all. Blanking is a line of its own.
TEST_F(TextBoardRaceTest, ABibNotFoundGivesNothing)
{
    EXPECT_EQ(TextOutputResultLine(BoardKind::TextOutput1, QStringLiteral("99"), 1), QString());
    EXPECT_EQ(TextOutputResultLine(BoardKind::TextOutput2, QStringLiteral("99"), 1), QString());
    EXPECT_EQ(TextOutputRunningLine(BoardKind::TextOutput1, QStringLiteral("99"), 1, 5000, false), QString());
    // With its carriage return this is 99 characters, longer than either kind of packet: 97 for
    // the first text output and 80 for the second.
    EXPECT_EQ(TextOutputBlankLine(), Blanks(98) + QStringLiteral("\r"));
}

TEST_F(TextBoardRaceTest, TextOutput1RunningShowsTheTimeToBeat)
{
    const QString line = TextOutputRunningLine(BoardKind::TextOutput1, QStringLiteral("2"), 1, 61400, false);
    // The 18 blanks are the empty difference and the gap after it. The rank is blank too, as the
    // run is not over, but the leader's name and the time to beat are already there.
    EXPECT_EQ(line, QStringLiteral("   2Beta, Bob           AUS    1:01.  ") + Blanks(18) +
                        QStringLiteral("Alpha, Ann              1:05.32    XYZCL\r"));
    EXPECT_EQ(line.size(), 97);
}

// The last argument tells whether the running time already holds the first run. With false the
// first run is added, 66000 + 10400 = 76400 ms; with true the 76400 is taken as given. Both must
// show 1:16, and the wrong flag would count the first run twice or leave it out.
TEST_F(TextBoardRaceTest, TextOutput1SecondRunRunsTheCombinedTimeOnce)
{
    // Bob's first run was 1:06.00; 10 s into his second run the board shows 1:16.
    EXPECT_EQ(TextOutputRunningLine(BoardKind::TextOutput1, QStringLiteral("2"), 2, 10400, false).mid(27, 11),
              "    1:16.  ");
    // A running time that already holds the first run (the timing screen passed the start reduced
    // by it) is shown as it is, not with the first run added a second time.
    EXPECT_EQ(TextOutputRunningLine(BoardKind::TextOutput1, QStringLiteral("2"), 2, 76400, true).mid(27, 11),
              "    1:16.  ");
}

// The packet has 34 characters of competitor data and then three blocks for run 1, run 2 and the
// total. Each block is a time in ten columns and a rank in five. Runs not yet done leave their
// blocks blank, so the length stays 34 + 45 + 1 = 80.
TEST_F(TextBoardRaceTest, TextOutput2AfterTheFirstRunOnly)
{
    const QString line = TextOutputResultLine(BoardKind::TextOutput2, QStringLiteral("2"), 1);
    EXPECT_EQ(line, QStringLiteral("   2Beta, Bob           AUS  J2      1:06.00    2") + Blanks(30) +
                        QStringLiteral("\r"));
    EXPECT_EQ(line.size(), 80);
    Finished(Race.Sex[1].Comp[2], 2, 61000);
    // mid(49) skips the first block, 34 + 15. Bob ranks 1 in both remaining blocks because Ann has
    // no second run, although he was second in the first.
    EXPECT_EQ(TextOutputResultLine(BoardKind::TextOutput2, QStringLiteral("2"), 3).mid(49),
              QStringLiteral("   1:01.00    1   2:07.00    1\r"));
}

// The running time goes into the block of the run on course, with its rank left blank. Unlike the
// other text output, this one shows the second run by itself: 5400 ms is "5." and not 1:11, since
// the finished first run has its own block beside it.
TEST_F(TextBoardRaceTest, TextOutput2RunningFillsTheRunOnCourse)
{
    EXPECT_EQ(TextOutputRunningLine(BoardKind::TextOutput2, QStringLiteral("1"), 1, 61400, false).mid(34),
              QStringLiteral("   1:01.  ") + Blanks(35) + QStringLiteral("\r"));
    EXPECT_EQ(TextOutputRunningLine(BoardKind::TextOutput2, QStringLiteral("2"), 2, 5400, false).mid(34),
              QStringLiteral("   1:06.00    2      5.  ") + Blanks(20) + QStringLiteral("\r"));
}

// The three parts have eight characters each: the time, then B with the bib and R with the rank,
// then the name up to its comma, so "Alpha, Ann" becomes "Alpha". A bib without a competitor still
// gets a line here, only with the name blank, unlike the text outputs. While running, the rank
// part is blank.
TEST_F(TextBoardRaceTest, InfomasterThreeLines)
{
    EXPECT_EQ(InfomasterResultLine(BoardKind::Infomaster3, QStringLiteral("1"), 2, 65320),
              QStringLiteral(" 1:05.32B  1 R 2Alpha   \r"));
    // A bib of four characters keeps its first three; nobody found, no name.
    EXPECT_EQ(InfomasterResultLine(BoardKind::Infomaster3, QStringLiteral("1234"), 12, 65320),
              QStringLiteral(" 1:05.32B123 R12        \r"));
    EXPECT_EQ(InfomasterRunningLine(BoardKind::Infomaster3, QStringLiteral("2"), 61400),
              QStringLiteral(" 1:01.  B  2    Beta    \r"));
}

TEST(ScoreboardTextFormats, PacketsAreLaidOutFromTheirFields)
{
    const QString one = TextOutput1Packet(
        QStringLiteral("1234"), QStringLiteral("Competitor Name"), QStringLiteral("NZL"), QStringLiteral("10:20:30.00"),
        TextOutput1LeaderPart(QStringLiteral("+1.11.11"), QStringLiteral("Leader Name"), QStringLiteral("12:34:45.67")),
        123, QStringLiteral("Club"), true);
    EXPECT_EQ(one, QStringLiteral("1234Competitor Name     NZL10:20:30.00+1.11.11          Leader Name         "
                                  "12:34:45.67 123Club \r"));
    // Each value but the blank block is longer than its field. The bib keeps 4 characters, the
    // name 20, the team 5 and the class 5, together 34. The blocks must cut their values too, or
    // the total would not be 80.
    const QString two = TextOutput2Packet(QStringLiteral("12345"), QStringLiteral("A Name That Is Far Too Long"),
                                          QStringLiteral("TEAMS"), QStringLiteral("CLASSES"),
                                          TextOutput2Block(QStringLiteral("1:00.00"), 1), Blanks(15),
                                          TextOutput2Block(QStringLiteral("12345678901"), 123456));
    EXPECT_EQ(two.size(), 80);
    EXPECT_EQ(two.left(34), QStringLiteral("1234A Name That Is Far TTEAMSCLASS"));
}

// Every line of every driven board keeps its length whatever the time: a field too wide for its
// value follows the board's own rule, so the fields after it stay where the board reads them.
TEST_F(TextBoardRaceTest, EveryBoardLineKeepsItsLengthFromZeroToAHundredMinutes)
{
    // The times sit on both sides of the points where the text grows: 59.99, 9:59.99 and 10:00.00,
    // 59:59.99 and 1:00:00.00, then 1:40:00.00. Zero is the case of no time at all.
    const qint64 times[] = {0, 59990, 599990, 600000, 3599990, 3600000, 6000000};
    const QString bib = QStringLiteral("2");
    // Bob's runs take the time under test, so that the text outputs show it too.
    auto runs = [](qint64 ms, bool second) {
        // Both runs are cleared first because all rows and times share this one competitor: a
        // second run left from an earlier row would change a line meant for the first run. At 0 ms
        // nothing is entered, so Bob then has no time.
        CompetitorType &c = Race.Sex[1].Comp[2];
        c.Time[1] = TimeType();
        c.Time[2] = TimeType();
        if (ms > 0)
            Finished(c, 1, qint32(ms));
        if (ms > 0 && second)
            Finished(c, 2, qint32(ms));
    };
    using Line = std::function<QString(qint64)>;
    // Each row names a board type, a line, its full length with control characters, and how to
    // make it. The makers often repeat the type as a plain number, which must agree with the named
    // type of the row: otherwise the coverage check at the end would count a type whose line was
    // never made.
    const struct {
        int type;
        const char *line;
        int length;
        Line make;
    } cases[] = {
        {BoardKind::None, "running", 19, [&](qint64 ms) { return NumericRunningLine(0, 1, bib, ms, 0); }},
        {BoardKind::TagHeuer, "result", 15, [&](qint64 ms) { return NumericResultLine(1, 1, bib, 3, ms, 0); }},
        {BoardKind::TagHeuer, "running", 15, [&](qint64 ms) { return NumericRunningLine(1, 1, bib, ms, 0); }},
        {BoardKind::TagHeuer, "blank", 15, [&](qint64) { return NumericBlankLine(1, 1, 0); }},
        {BoardKind::Alge, "result", 24, [&](qint64 ms) { return NumericResultLine(2, 1, bib, 3, ms, 0); }},
        {BoardKind::Alge, "running", 19, [&](qint64 ms) { return NumericRunningLine(2, 1, bib, ms, 0); }},
        {BoardKind::Alge, "blank", 21, [&](qint64) { return NumericBlankLine(2, 1, 0); }},
        {BoardKind::Alge, "alternate result", 23, [&](qint64 ms) { return NumericResultLine(2, 1, bib, 3, ms, 1); }},
        {BoardKind::Alge, "alternate running", 23, [&](qint64 ms) { return NumericRunningLine(2, 1, bib, ms, 1); }},
        {BoardKind::Alge, "alternate blank", 23, [&](qint64) { return NumericBlankLine(2, 1, 1); }},
        {BoardKind::Digits, "result", 10, [&](qint64 ms) { return NumericResultLine(3, 1, bib, 3, ms, 0); }},
        {BoardKind::Digits, "start", 10, [&](qint64) { return DigitBoardStartText(bib); }},
        {BoardKind::Digits, "running", 10,
         [&](qint64 ms) { return DigitBoardRunningText(DigitBoardStartText(bib), ms); }},
        {BoardKind::TwoDigits, "result", 10, [&](qint64 ms) { return NumericResultLine(4, 2, bib, 3, ms, 0); }},
        {BoardKind::SouthernCross, "result", 30, [&](qint64 ms) { return NumericResultLine(5, 1, bib, 3, ms, 0); }},
        {BoardKind::SouthernCross, "start", 30, [&](qint64) { return SouthernCrossStartCommand(1, bib); }},
        {BoardKind::SouthernCross, "count from", 20, [&](qint64 ms) { return SouthernCrossCountFrom(1, ms); }},
        {BoardKind::SouthernCross, "blank", 30, [&](qint64) { return NumericBlankLine(5, 1, 0); }},
        {BoardKind::TwoSouthernCross, "result", 30,
         [&](qint64 ms) { return NumericResultLine(6, 2, bib, 3, ms, 0); }},
        {BoardKind::TwoSouthernCross, "count from", 20, [&](qint64 ms) { return SouthernCrossCountFrom(2, ms); }},
        {BoardKind::TwoSouthernCross, "blank", 30, [&](qint64) { return NumericBlankLine(6, 2, 0); }},
        {BoardKind::Cp705Alge, "result", 24, [&](qint64 ms) { return NumericResultLine(7, 1, bib, 3, ms, 0); }},
        {BoardKind::Cp705Alge, "running", 24, [&](qint64 ms) { return NumericRunningLine(7, 1, bib, ms, 0); }},
        {BoardKind::Cp705Alge, "blank", 24, [&](qint64) { return NumericBlankLine(7, 1, 0); }},
        {BoardKind::TagHl990, "result", 24, [&](qint64 ms) { return NumericResultLine(8, 1, bib, 3, ms, 0); }},
        {BoardKind::TagHl990, "running", 24, [&](qint64 ms) { return NumericRunningLine(8, 1, bib, ms, 0); }},
        {BoardKind::TagHl990, "blank", 24, [&](qint64) { return NumericBlankLine(8, 1, 0); }},
        {BoardKind::Electronumerics, "result", 10,
         [&](qint64 ms) { return NumericResultLine(9, 1, bib, 3, ms, 0); }},
        {BoardKind::Electronumerics, "running", 10, [&](qint64 ms) { return NumericRunningLine(9, 1, bib, ms, 0); }},
        {BoardKind::Electronumerics, "blank", 10, [&](qint64) { return NumericBlankLine(9, 1, 0); }},
        {BoardKind::TagMode000, "result", 17, [&](qint64 ms) { return NumericResultLine(10, 1, bib, 3, ms, 0); }},
        {BoardKind::TagMode000, "running", 19, [&](qint64 ms) { return NumericRunningLine(10, 1, bib, ms, 0); }},
        {BoardKind::TagMode000, "blank", 17, [&](qint64) { return NumericBlankLine(10, 1, 0); }},
        {BoardKind::PhoenixB, "result", 22, [&](qint64 ms) { return NumericResultLine(11, 1, bib, 3, ms, 0); }},
        {BoardKind::PhoenixB, "running", 22, [&](qint64 ms) { return NumericRunningLine(11, 1, bib, ms, 0); }},
        {BoardKind::PhoenixB, "blank", 21, [&](qint64) { return NumericBlankLine(11, 1, 0); }},
        {BoardKind::TwoAlge, "result", 25, [&](qint64 ms) { return NumericResultLine(12, 2, bib, 3, ms, 0); }},
        {BoardKind::TwoAlge, "running", 20, [&](qint64 ms) { return NumericRunningLine(12, 2, bib, ms, 0); }},
        {BoardKind::TwoAlge, "blank", 22, [&](qint64) { return NumericBlankLine(12, 2, 0); }},
        {BoardKind::TagHl980, "result", 12,
         [&](qint64 ms) { return Tag980ResultLine(13, bib, 3, ms, 0, 100); }},
        {BoardKind::TagHl980, "result in thousandths", 12,
         [&](qint64 ms) { return Tag980ResultLine(13, bib, 3, ms, 0, 1000); }},
        {BoardKind::TagHl980, "running", 12, [&](qint64 ms) { return Tag980RunningLine(13, bib, ms, 0); }},
        {BoardKind::TagHl980, "blank", 9 * 12, [&](qint64) { return Tag980BlankLine(); }},
        {BoardKind::TextOutput1, "result of run 1", 97,
         [&](qint64 ms) {
             // The text outputs read the times from Race and not from an argument, so the runs
             // must be entered before the line is asked for.
             runs(ms, false);
             return TextOutputResultLine(14, bib, 1);
         }},
        {BoardKind::TextOutput1, "result of run 2", 92,
         [&](qint64 ms) {
             // Both runs take the same time, so the combined time is twice as long: at 6000000 ms
             // it is 3:20:00.00, the widest result in this table.
             runs(ms, true);
             return TextOutputResultLine(14, bib, 2);
         }},
        {BoardKind::TextOutput1, "running on run 1", 97,
         [&](qint64 ms) { return TextOutputRunningLine(14, bib, 1, ms, false); }},
        {BoardKind::TextOutput1, "running on run 2", 97,
         [&](qint64 ms) {
             // The first run is entered and the same time is passed as running time. With the flag
             // false they are added, so 3600000 ms is shown as a combined time of two hours.
             runs(ms, false);
             return TextOutputRunningLine(14, bib, 2, ms, false);
         }},
        {BoardKind::TextOutput1, "blank", 99, [&](qint64) { return TextOutputBlankLine(); }},
        {BoardKind::TextOutput2, "result", 80,
         [&](qint64 ms) {
             // Both runs are entered and run 3 is asked for, so all three blocks hold a value
             // except at 0 ms.
             runs(ms, true);
             return TextOutputResultLine(15, bib, 3);
         }},
        {BoardKind::TextOutput2, "running on run 2", 80,
         [&](qint64 ms) {
             // Only the first run is entered, as the second is the one on course.
             runs(ms, false);
             return TextOutputRunningLine(15, bib, 2, ms, false);
         }},
        {BoardKind::Infomaster1, "result", 9, [&](qint64 ms) { return InfomasterResultLine(18, bib, 3, ms); }},
        {BoardKind::Infomaster1, "running", 9, [&](qint64 ms) { return InfomasterRunningLine(18, bib, ms); }},
        {BoardKind::Infomaster1, "blank", 9, [&](qint64) { return InfomasterBlankLine(18); }},
        {BoardKind::Infomaster3, "result", 25, [&](qint64 ms) { return InfomasterResultLine(19, bib, 3, ms); }},
        {BoardKind::Infomaster3, "running", 25, [&](qint64 ms) { return InfomasterRunningLine(19, bib, ms); }},
        {BoardKind::Infomaster3, "blank", 25, [&](qint64) { return InfomasterBlankLine(19); }},
        {BoardKind::TwoTagHl980, "result", 24,
         [&](qint64 ms) { return Tag980ResultLine(23, bib, 3, ms, 0, 100); }},
        {BoardKind::TwoTagHl980, "running", 24, [&](qint64 ms) { return Tag980RunningLine(23, bib, ms, 0); }},
        // The Microgate boards: the time texts their frames carry (a result scrolls, whatever its length).
        {BoardKind::MicrogateDisplay, "running", 9, [&](qint64 ms) { return MicrotabRunningText(bib, ms); }},
        {BoardKind::MicrogateDisplay2, "running", 9, [&](qint64 ms) { return MicrotabRunningText(bib, ms); }},
        {BoardKind::Micrograph, "result", 7, [&](qint64 ms) { return MicroGraphResultTime(ms); }},
        {BoardKind::Micrograph, "running", 7, [&](qint64 ms) { return MicroGraphRunningTime(ms); }},
        {BoardKind::Micrograph2High, "result", 7, [&](qint64 ms) { return MicroGraphResultTime(ms); }},
        {BoardKind::Micrograph2High2Wide, "result", 8, [&](qint64 ms) { return MicroGraphWideTime(ms, false); }},
        {BoardKind::Micrograph2High2Wide, "running", 8, [&](qint64 ms) { return MicroGraphWideTime(ms, true); }},
    };
    // Collects the types that have at least one row, for the check after the loop.
    QSet<int> covered;
    for (const auto &c : cases) {
        covered << c.type;
        // The maker is called again for the message when a length is wrong, so it must give the
        // same line twice. The text output makers do, because they enter their runs afresh on
        // every call.
        for (qint64 ms : times)
            EXPECT_EQ(c.make(ms).size(), c.length) << "type " << c.type << " " << c.line << " at " << ms << " ms: "
                                                   << c.make(ms).toStdString();
    }
    // A type marked as driven but without a row fails here, so adding a board type also means
    // adding its lines to the table. Type 0 is not asked for, although it has a row.
    for (int type = 1; type < ScoreboardTypeCount; ++type) {
        if (ScoreboardType(type).Driven) {
            EXPECT_TRUE(covered.contains(type)) << "type " << type << " has no lines above";
        }
    }
}

// What a board shows of a value too wide for its field: a zero-padded number its first digits, a
// time its last characters; a report keeps the whole time.
TEST(ScoreboardTextFormats, AValueTooWideForItsBoardFieldFollowsTheBoardsRule)
{
    // The width is a minimum and a maximum: 7 is filled to "07", while 100 loses its last digit
    // and becomes "10".
    EXPECT_EQ(BoardZeroPad(7, 2), "07");
    EXPECT_EQ(BoardZeroPad(100, 2), "10");
    EXPECT_EQ(BoardZeroPad(1234, 3), "123");
    // One hour is "1:00:00.00", ten characters, and the field has eight. The last eight remain, so
    // the hour is lost but the seconds and hundredths keep their columns.
    EXPECT_EQ(BoardTimeField(3600000, 8, 100), "00:00.00");
    EXPECT_EQ(BoardTimeField(65320, 8, 100), " 1:05.32");
    // A time of 0 means no time and gives a blank field, not 0:00.00.
    EXPECT_EQ(BoardTimeField(0, 8, 100), Blanks(8));
    // The same value and width as above, but this function lets the text grow beyond the field.
    EXPECT_EQ(TrimBlanks(FormatTimeMs(3600000, 8, 100)), "1:00:00.00");
    // 100 minutes on the TAG board: minutes "10", and the seconds, hundredths and rank where they were.
    EXPECT_EQ(Sent(NumericResultLine(BoardKind::TagHeuer, 1, QStringLiteral("7"), 12, 6000000, 0)),
              B("\xff??70100000 12\r"));
    // Board 1 and brightness 3 come first, then the last eight characters of 1:00:00.00.
    EXPECT_EQ(Sent(Tag980ResultLine(BoardKind::TagHl980, QStringLiteral("7"), 3, 3600000, 0, 100)),
              B("\x02" "1300:00.00\n"));
}

} // namespace
