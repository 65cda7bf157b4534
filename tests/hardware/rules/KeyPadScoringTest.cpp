/*
 * Exercises the way from keypad rows to a stored run and on to what is shown of it. Scores gather
 * in one row per bib, either from the log through ProcessKeyPadScores or by hand through
 * AddCompetitor and SetTypedScore. They reach the current half only when the head judge confirms
 * or AcceptScores is called. From there the tests follow them to the scoreboard, the leaders, the
 * broadcaster's XML file and the announcer's texts. Scores are whole hundredths throughout, and
 * row numbers passed to calls start at 1 while the Rows list starts at 0.
 */
#include "hardware/rules/KeyPadScoring.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "hardware/rules/ActionSportsFile.h"
#include "hardware/rules/AnnouncerScores.h"
#include "hardware/rules/DaktronicsBoard.h"
#include "hardware/rules/KeyPadLog.h"
#include "support/KeyPadFixture.h"

#include "entries/QStringPrinter.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QFile>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Stands in for the scoreboard and writes each call down as a line of text, so that a test can
// compare both the content and the order of what was sent.
class RecordingBoard : public DaktronicsBoard {
public:
    void SetDisplayType(int choice) override { calls << QStringLiteral("type %1").arg(choice); }
    void SendToDak(int frame, const QString &text) override { calls << QStringLiteral("frame %1 [%2]").arg(frame).arg(text); }
    void ClearSeries() override { calls << QStringLiteral("clear"); }
    void AddToSeries(const QString &page) override { calls << QStringLiteral("page [%1]").arg(page); }
    void StartSeries(int frame) override { calls << QStringLiteral("start %1").arg(frame); }
    // Leaves no entry in the list, so the expected call lists hold only what is sent to the board.
    void ShowControl() override {}
    QStringList calls;
};

class KeyPadScoringTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        test::MakeJudgedHalf();
        // Switched off so that confirming a run does not write the broadcaster's file; the tests
        // of that file switch it on themselves.
        scoring.ActionSports = false;
    }
    void keypad(int device, const char *bib, const char *score)
    {
        // Puts the row straight into the log without a poll. Nothing is scored until the next
        // ProcessKeyPadScores, which goes on from where the log was last read.
        AppendKeyPadRow(log, CurrentHalf(), when, device, QString::fromLatin1(bib), QString::fromLatin1(score));
    }
    // Positions count from 1 in list order. The reference goes to the live race data, so each call
    // sees what the latest confirmation stored.
    const JudgedRunType &run1(int position) { return CurrentHalf().Comp[position].HalfPRound[1].Run[1]; }

    const QDateTime when{QDate(2026, 1, 17), QTime(14, 5, 9)};
    KeyPadLogType log;
    KeyPadScoring scoring;
};

TEST_F(KeyPadScoringTest, ThreeJudgesScoreAndTheHeadJudgeConfirmsTheRunAsGiven)
{
    keypad(2, "12", "8.5");
    keypad(3, "12", "9.0");
    keypad(4, "12", "7.25");
    const qint64 stampBefore = ReadChangeStamp(CurrentHalf().Comp[1]);
    // The second argument is the time of day in milliseconds, from which a row's waiting time is
    // counted. Keypads 2 to 4 fill judges 1 to 3.
    scoring.ProcessKeyPadScores(log, 1000);
    ASSERT_EQ(scoring.RowCount(), 1);
    EXPECT_EQ(scoring.Rows[0].Name, QStringLiteral("Lane, Amy"));
    EXPECT_EQ(scoring.Rows[0].JudgeText(1), QStringLiteral("  8.5"));
    EXPECT_EQ(scoring.Rows[0].JudgeText(2), QStringLiteral("  9.0"));
    EXPECT_EQ(scoring.Rows[0].JudgeText(3), QStringLiteral("  7.2")); // shown in tenths
    // The scores wait in the row; the race itself is untouched until the head judge confirms.
    EXPECT_EQ(run1(1).Status, JudgedDNS);

    // A head judge's record without a score is the confirmation.
    keypad(1, "12", "");
    const KeyPadScoring::Shown shown = scoring.ProcessKeyPadScores(log, 2000);
    EXPECT_EQ(shown.Confirmed, QStringList{QStringLiteral("12")});
    EXPECT_EQ(run1(1).Status, JudgedOK);
    EXPECT_EQ(run1(1).Score[1], 850);
    EXPECT_EQ(run1(1).Score[2], 900);
    EXPECT_EQ(run1(1).Score[3], 725); // kept as given, not as shown
    // Once confirmed, the status reads OK instead of counting the seconds since the row appeared.
    EXPECT_EQ(scoring.StatusText(1, 5000), QStringLiteral("OK"));
    // 8.50 + 9.00 + 7.25 = 24.75. Adding up the tenths on show would give 24.7, so the total has
    // to come from the hundredths.
    EXPECT_EQ(scoring.Rows[0].ScoreText, QStringLiteral("24.75"));
    // The number in brackets is the rank that the best run holds.
    EXPECT_EQ(scoring.Rows[0].Best, QStringLiteral("24.75 (1)"));
    // The backups and the companion feed see the confirmed run.
    EXPECT_GT(ReadChangeStamp(CurrentHalf().Comp[1]), stampBefore);
}

TEST_F(KeyPadScoringTest, AConfirmationWithAScoreMissingIsOnlyNotedInTheLog)
{
    keypad(2, "12", "8.5");
    keypad(3, "12", "9.0");
    // Only two of the three judges have scored when this confirmation arrives.
    keypad(1, "12", "");
    scoring.ProcessKeyPadScores(log, 1000);
    EXPECT_EQ(log.Rows[2][KeyPadNotesColumn], OkWithoutAllScoresNote);
    EXPECT_EQ(run1(1).Status, JudgedDNS);
    EXPECT_FALSE(scoring.Rows[0].Confirmed);
    // The noted row is not read again: the third judge's score then lets the next OK through.
    keypad(4, "12", "0");
    keypad(1, "12", "");
    scoring.ProcessKeyPadScores(log, 1000);
    EXPECT_EQ(run1(1).Status, JudgedOK);
    EXPECT_EQ(run1(1).Score[3], 0); // a score of 0 is a score
    // A 0 that was keyed in shows as a score, because a missing one is marked by NoScore and not
    // by 0. A 0 read back from a stored run shows empty instead.
    EXPECT_EQ(scoring.Rows[0].JudgeText(3), QStringLiteral("  0.0"));
}

TEST_F(KeyPadScoringTest, KeypadsFillTheJudgeColumnsAndTwoSetsShareThem)
{
    // With one set of judges the column is the keypad number less one. With two sets, keypads 5 to
    // 7 start again at column 1, so keypad 6 gives 6 - 4 = 2, and keypads 4 and 7 both fill column
    // 3.
    struct Case {
        bool twoSets;
        int device;
        int column; // 0: none
    } cases[] = {{false, 2, 1}, {false, 4, 3}, {false, 5, 4}, {false, 7, 6},
                 {true, 4, 3},  {true, 5, 1},  {true, 6, 2},  {true, 7, 3}};
    for (const Case &c : cases) {
        // A new window and a new log for each case, so no score from an earlier case can fill a
        // column.
        KeyPadScoring s;
        s.ActionSports = false;
        s.TwoSetsOfJudges = c.twoSets;
        KeyPadLogType l;
        AppendKeyPadRow(l, CurrentHalf(), when, c.device, QStringLiteral("20"), QStringLiteral("6.5"));
        s.ProcessKeyPadScores(l, 0);
        // Every column is looked at, which also catches a score that lands in a second one.
        for (int j = 1; j <= MaxJudges; ++j)
            EXPECT_EQ(s.Rows[0].Score[size_t(j - 1)], j == c.column ? 650 : KeyPadScoreRow::NoScore)
                << c.twoSets << " device " << c.device << " judge " << j;
    }
}

TEST_F(KeyPadScoringTest, NewBibsGoOnTopAndALaterScoreOfAJudgeReplacesTheEarlier)
{
    keypad(2, "12", "5");
    keypad(2, "20", "6");
    // This only changes the score in bib 12's existing row: it adds no third row and does not move
    // bib 12 back above bib 20.
    keypad(2, "12", "7");
    scoring.ProcessKeyPadScores(log, 0);
    ASSERT_EQ(scoring.RowCount(), 2);
    EXPECT_EQ(scoring.Rows[0].Bib, QStringLiteral("20"));
    EXPECT_EQ(scoring.Rows[1].Bib, QStringLiteral("12"));
    EXPECT_EQ(scoring.Rows[1].Score[0], 700);
}

TEST_F(KeyPadScoringTest, TheWaitingTimeCountsOnAcrossMidnight)
{
    keypad(2, "12", "5");
    // Three seconds before the end of the day, where the millisecond clock starts again at 0.
    const qint32 beforeMidnight = 86400000 - 3000;
    scoring.ProcessKeyPadScores(log, beforeMidnight);
    EXPECT_EQ(scoring.StatusText(1, beforeMidnight + 2000), QStringLiteral("       2"));
    // The clock now reads less than at the start. 4000 - 86397000 is negative, and adding a day of
    // 86400000 gives 7000, or 7 seconds: 3 before midnight and 4 after.
    EXPECT_EQ(scoring.StatusText(1, 4000), QStringLiteral("       7"));
}

TEST_F(KeyPadScoringTest, TypedScoresAreKeptInHundredthsAndAskForANewConfirmation)
{
    // An empty answer means the bib was added; otherwise the answer is the message to show. The
    // spaces around the bib are dropped before it is looked up.
    ASSERT_EQ(scoring.AddCompetitor(QStringLiteral(" 12 "), 0), QString());
    EXPECT_TRUE(scoring.SetTypedScore(1, 1, QStringLiteral("8.55")));
    EXPECT_TRUE(scoring.SetTypedScore(1, 2, QStringLiteral("9")));
    // Judge 3 is still missing, and a row is ready only when each of the three judges has a score.
    EXPECT_FALSE(scoring.ReadyForOK(1));
    EXPECT_TRUE(scoring.SetTypedScore(1, 3, QStringLiteral("7.25")));
    ASSERT_TRUE(scoring.ReadyForOK(1));
    // Stores the run as the head judge's keypad does, here without any log row.
    scoring.AcceptScores(1);
    EXPECT_EQ(run1(1).Score[1], 855);
    EXPECT_EQ(run1(1).Score[3], 725);
    // A change after the confirmation leaves the row to be confirmed again.
    EXPECT_TRUE(scoring.SetTypedScore(1, 3, QStringLiteral("  ")));
    // Blank text is accepted and removes the score. The row is then incomplete as well as
    // unconfirmed, so it cannot be accepted until judge 3 has a score again.
    EXPECT_FALSE(scoring.Rows[0].Confirmed);
    EXPECT_FALSE(scoring.ReadyForOK(1));
    // Refused are text that is no number, a score below 0, one above 100 and a comma as the
    // decimal sign.
    for (const char *refused : {"abc", "-1", "100.5", "12,5"})
        EXPECT_FALSE(scoring.SetTypedScore(1, 3, QString::fromLatin1(refused))) << refused;
}

TEST_F(KeyPadScoringTest, AddingACompetitorChecksTheBibAndShowsAStoredRun)
{
    EXPECT_EQ(scoring.AddCompetitor(QStringLiteral("77"), 0), QStringLiteral("Bib 77 doesn't exist!"));
    // An empty bib gets the same message with nothing between the two spaces.
    EXPECT_EQ(scoring.AddCompetitor(QString(), 0), QStringLiteral("Bib  doesn't exist!"));
    // Position 2 in the half is bib 20. A run already in the race brings its row up confirmed,
    // with its scores filled in.
    test::StoreRun(2, {800, 0, 600});
    ASSERT_EQ(scoring.AddCompetitor(QStringLiteral("20"), 0), QString());
    EXPECT_EQ(scoring.AddCompetitor(QStringLiteral("20"), 0), QStringLiteral("Bib 20 is already in the list!"));
    const KeyPadScoreRow &row = scoring.Rows[0];
    EXPECT_TRUE(row.Confirmed);
    EXPECT_EQ(row.JudgeText(1), QStringLiteral("  8.0"));
    EXPECT_EQ(row.JudgeText(2), QString()); // a stored 0 shows empty
    // 800 + 0 + 600 = 1400 hundredths.
    EXPECT_EQ(row.ScoreText, QStringLiteral("14.00"));
    EXPECT_EQ(row.Best, QStringLiteral("14.00 (1)"));
}

TEST_F(KeyPadScoringTest, RowsAreRemovedAndOnlyOneRowCarriesTheDakMark)
{
    // Each new bib goes on top, so the rows end up as 31, 20, 12.
    for (const char *bib : {"12", "20", "31"})
        scoring.AddCompetitor(QString::fromLatin1(bib), 0);
    scoring.ToggleDak(1);
    // Marking row 3 takes the mark away from row 1; a second toggle of the same row then leaves no
    // row marked.
    scoring.ToggleDak(3);
    EXPECT_FALSE(scoring.Rows[0].Dak);
    EXPECT_TRUE(scoring.Rows[2].Dak);
    scoring.ToggleDak(3);
    EXPECT_FALSE(scoring.Rows[2].Dak);
    EXPECT_TRUE(scoring.UnconfirmedRows());
    // Row 2 is bib 20. Bib 12 moves up from row 3 to row 2, so row numbers held from before a
    // removal no longer fit.
    scoring.RemoveRow(2);
    ASSERT_EQ(scoring.RowCount(), 2);
    EXPECT_EQ(scoring.Rows[1].Bib, QStringLiteral("12"));
}

TEST_F(KeyPadScoringTest, TheLeadersAreOrderedByRoundScoreWithTiesInListOrder)
{
    test::StoreRun(1, {500, 500, 500});
    test::StoreRun(2, {900, 900, 900});
    test::StoreRun(3, {500, 500, 500});
    // The last argument picks the run, which is the first when left out. This second run totals
    // 900 and must not replace the 1500 of the first.
    test::StoreRun(1, {300, 300, 300}, 2); // the best run counts
    LeaderOrderType order = BuildLeaderOrder(false, QString());
    // The order holds positions in the half, not bibs. Positions 1 and 3 tie on 1500 and keep
    // their list order.
    EXPECT_EQ(order.LeaderOrder, (QList<int>{2, 1, 3}));
    EXPECT_EQ(order.LeaderScores, (QList<int>{2700, 1500, 1500}));
    const auto rows = LeaderRows(order, 10, false);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][0], QStringLiteral("12"));
    EXPECT_EQ(rows[1][2], QStringLiteral("15.00"));
    EXPECT_EQ(rows[1][3], QStringLiteral("9.00"));
    // Tied competitors share a rank: both rows show 2, although they stand second and third in the
    // list.
    EXPECT_EQ(rows[1][5], QStringLiteral("15.00 (2)"));
    EXPECT_EQ(rows[2][5], QStringLiteral("15.00 (2)"));

    // By heat: only heat B, ranked within it.
    order = BuildLeaderOrder(true, QStringLiteral("B"));
    EXPECT_EQ(order.LeaderOrder, (QList<int>{2, 3}));
    EXPECT_EQ(LeaderRows(order, 10, true)[1][5], QStringLiteral("15.00 (2)"));
    // Bib 12 is second overall but alone in heat A, so its rank by heat is 1.
    EXPECT_EQ(LeaderRows(BuildLeaderOrder(true, QStringLiteral("A")), 10, true)[0][5], QStringLiteral("15.00 (1)"));
    // A heat text of other than one letter filters nothing.
    EXPECT_EQ(BuildLeaderOrder(true, QString()).LeaderCount(), 3);
}

TEST_F(KeyPadScoringTest, TheBoardGetsTheMarkedCompetitorAndTheLeadersInPagesOfFive)
{
    RecordingBoard board;
    scoring.Dak = &board;
    // The board text shows this as a plain Q, without the brackets.
    CurrentHalf().Comp[1].ClubQuota = QStringLiteral("(Q)");
    CurrentHalf().Comp[1].CompClass = QStringLiteral("U18");
    scoring.AddCompetitor(QStringLiteral("12"), 0);
    scoring.SendActiveToDak();
    EXPECT_TRUE(board.calls.isEmpty()); // no mark, nothing sent
    scoring.ToggleDak(1);
    scoring.SendActiveToDak();
    const QString head = QStringLiteral("12  Lane, Amy       USA        Q        U18       ");
    // Before any score is in, the places for scores, total and best are sent as 50 blanks, so the
    // text keeps its full length.
    EXPECT_EQ(board.calls, (QStringList{QStringLiteral("type 3"), QStringLiteral("frame 3 [") + head +
                                                                      QString(50, QLatin1Char(' ')) + QStringLiteral("]")}));
    for (int j = 1; j <= 3; ++j)
        scoring.SetTypedScore(1, j, QStringLiteral("8.25"));
    scoring.AcceptScores(1);
    // The same 50 places are now filled: three judges at 5 characters, 15 blanks, the total in 10,
    // then best and rank in 10. 8.25 is shown as 8.2, while the total still adds up the hundredths
    // to 24.75.
    EXPECT_EQ(scoring.ActiveDakText(),
              head + QStringLiteral("  8.2  8.2  8.2") + QString(15, QLatin1Char(' ')) + QStringLiteral("     24.75") +
                  QStringLiteral(" 24.75  1 "));

    board.calls.clear();
    // Adds bibs 40 to 43 at positions 4 to 7, behind the three competitors of the fixture.
    for (int i = 0; i < 4; ++i)
        test::AddJudgedCompetitor(QByteArray::number(40 + i).constData(), "Doe, Jo", "USA", QLatin1Char('A'));
    // Position p gets p points, so the ranking runs backwards through the list: bib 43 with 7.00
    // down to bib 20 with 2.00, all behind the 24.75 of bib 12.
    for (int p = 2; p <= 7; ++p)
        test::StoreRun(p, {100 * p, 0, 0});
    ASSERT_TRUE(scoring.LeadersToDak());
    // Sending the leaders takes the mark off the competitor's row.
    EXPECT_FALSE(scoring.Rows[0].Dak);
    // One clear, two pages for seven leaders, and one start.
    ASSERT_EQ(board.calls.size(), 4);
    EXPECT_EQ(board.calls[0], QStringLiteral("clear"));
    // Each entry is 5 + 5 + 20 + 10 = 40 characters wide, so the three entries missing from the
    // last page come to 120 blanks.
    const auto entry = [](const char *rank, const char *bib, const char *name, const char *score) {
        return PadLeft(QString::fromLatin1(rank), 5) + PadRight(QString::fromLatin1(bib), 5) +
               PadRight(QString::fromLatin1(name), 20) + PadLeft(QString::fromLatin1(score), 10);
    };
    EXPECT_EQ(board.calls[1], QStringLiteral("page [") + entry("1", "12", "Lane, Amy", "24.75") +
                                  entry("2", "43", "Doe, Jo", "7.00") + entry("3", "42", "Doe, Jo", "6.00") +
                                  entry("4", "41", "Doe, Jo", "5.00") + entry("5", "40", "Doe, Jo", "4.00") +
                                  QStringLiteral("]"));
    // The last page is padded to five entries.
    EXPECT_EQ(board.calls[2], QStringLiteral("page [") + entry("6", "31", "O'Hara & <Sons>", "3.00") +
                                  entry("7", "20", "Roe, Bea", "2.00") + QString(120, QLatin1Char(' ')) +
                                  QStringLiteral("]"));
    // The start comes after the pages, so the series is complete before it is shown.
    EXPECT_EQ(board.calls[3], QStringLiteral("start 4"));
}

TEST_F(KeyPadScoringTest, NoLeadersSendNothingToTheBoard)
{
    RecordingBoard board;
    scoring.Dak = &board;
    // With no stored run there is nobody to rank. The call returns false before even the clear is
    // sent, so the board keeps what it shows.
    EXPECT_FALSE(scoring.LeadersToDak());
    EXPECT_TRUE(board.calls.isEmpty());
}

// ---- the broadcaster's file ------------------------------------------------------------------

class ActionSportsTest : public KeyPadScoringTest {
protected:
    // The file read as XML: each element as "parent/name=text" for a leaf, "name" for the others,
    // in document order, and the root's name attribute.
    QStringList read(const QString &path, QString *name)
    {
        QByteArray bytes;
        EXPECT_TRUE(ReadWholeFile(path, &bytes));
        EXPECT_TRUE(bytes.endsWith("</eventupdate>\r\n"));
        // Equal counts mean that no line feed stands without its carriage return.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        QXmlStreamReader xml(FromCp1252(bytes));
        QStringList out;
        // The names of the elements open at this moment; joined with slashes they give the path of
        // the current one.
        QStringList stack;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (stack.isEmpty())
                    *name = xml.attributes().value(QStringLiteral("name")).toString();
                stack << xml.name().toString();
                out << stack.join(QLatin1Char('/'));
            } else if (xml.isCharacters() && !xml.isWhitespace()) {
                // Text belongs to the element opened last, which is the last entry in the list.
                out.last() += QLatin1Char('=') + xml.text().toString();
            } else if (xml.isEndElement()) {
                // An element that ends without text gets a bare "=", so an empty leaf such as
                // judge_2 differs from a container. It counts as empty only if its own path is
                // still the last entry, meaning no child came after it. The standings and the root
                // are containers even when they have nothing in them.
                if (!out.last().contains(QLatin1Char('=')) && out.last() == stack.join(QLatin1Char('/')) &&
                    xml.name() != QStringLiteral("standings") && xml.name() != QStringLiteral("eventupdate"))
                    out.last() += QLatin1Char('=');
                // Removed only after the comparison above, which needs the path with the closing
                // element still in it.
                stack.removeLast();
            }
        }
        // The loop also ends at an XML error, so without this check a broken file would just look
        // like a short list.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << bytes.toStdString();
        return out;
    }
};

TEST_F(ActionSportsTest, AConfirmationWritesTheRiderAndTheStandingsEscaped)
{
    const QString path = dataFolder() + QStringLiteral("/as.xml");
    scoring.ActionSports = true;
    scoring.ActionSportsPath = path;
    // The name holds a quote, an ampersand and angle brackets, each of which would break the
    // attribute if written unescaped.
    scoring.RaceName = QStringLiteral("Cup \"A\" & <B>");
    test::StoreRun(1, {700, 700, 700});
    scoring.AddCompetitor(QStringLiteral("31"), 0);
    // Judge 2 gives 0, which the file shows as an empty element. The total is 9.5 + 0 + 9.5 =
    // 19.00, behind the 21.00 of bib 12, hence rank 2.
    for (int j = 1; j <= 3; ++j)
        scoring.SetTypedScore(1, j, j == 2 ? QStringLiteral("0") : QStringLiteral("9.5"));
    scoring.AcceptScores(1);
    EXPECT_EQ(scoring.ActionSportsError, QString());

    QString name;
    QStringList elements = read(path, &name);
    EXPECT_EQ(name, scoring.RaceName);
    ASSERT_GT(elements.size(), 2);
    EXPECT_EQ(elements[0], QStringLiteral("eventupdate"));
    EXPECT_TRUE(elements[1].startsWith(QStringLiteral("eventupdate/updatetime=")));
    // The first two entries are the root and the update time. The time follows the clock, so only
    // its element name is checked before both are cut off.
    elements = elements.mid(2);
    for (QString &e : elements)
        e.remove(QStringLiteral("eventupdate/"));
    const QString rider = QStringLiteral("O'Hara & <Sons>");
    EXPECT_EQ(elements,
              (QStringList{QStringLiteral("lastrider"),
                           QStringLiteral("lastrider/ridername=") + rider, QStringLiteral("lastrider/bib=31"),
                           QStringLiteral("lastrider/rank=2"), QStringLiteral("lastrider/run=1"),
                           QStringLiteral("lastrider/country=IRL"), QStringLiteral("lastrider/judge_1=9.5"),
                           QStringLiteral("lastrider/judge_2="), QStringLiteral("lastrider/judge_3=9.5"),
                           QStringLiteral("lastrider/total=19.00"), QStringLiteral("standings"),
                           QStringLiteral("standings/result"), QStringLiteral("standings/result/ridername=Lane, Amy"),
                           QStringLiteral("standings/result/bib=12"), QStringLiteral("standings/result/rank=1"),
                           QStringLiteral("standings/result/country=USA"), QStringLiteral("standings/result/run_1=21.00"),
                           QStringLiteral("standings/result/run_2=DNS"), QStringLiteral("standings/result/run_3=DNS"),
                           QStringLiteral("standings/result/best_run=21.00"), QStringLiteral("standings/result/eim_id=0"),
                           QStringLiteral("standings/result"), QStringLiteral("standings/result/ridername=") + rider,
                           QStringLiteral("standings/result/bib=31"), QStringLiteral("standings/result/rank=2"),
                           QStringLiteral("standings/result/country=IRL"), QStringLiteral("standings/result/run_1=19.00"),
                           QStringLiteral("standings/result/run_2=DNS"), QStringLiteral("standings/result/run_3=DNS"),
                           QStringLiteral("standings/result/best_run=19.00"),
                           QStringLiteral("standings/result/eim_id=0")}));
}

TEST_F(ActionSportsTest, EmptyStandingsAndOneJudgeElementPerJudge)
{
    for (int judges : {3, 5}) {
        CurrentHeader().SnowboardNumJudges = judges;
        // An empty leader order gives standings without a result. The time is passed in, so its
        // text can be checked: the hour has no leading zero, minutes and seconds do.
        const QStringList lines = ActionSportsLines(2, 1, QStringLiteral("R"), LeaderOrderType(), false, QTime(9, 5, 3));
        EXPECT_EQ(lines.filter(QStringLiteral("<judge_")).size(), judges);
        EXPECT_TRUE(lines.contains(QStringLiteral("<updatetime>9:05:03</updatetime>")));
        const int at = int(lines.indexOf(QStringLiteral("<standings>")));
        ASSERT_GT(at, 0);
        // The closing tag follows at once, so the element is written even when nobody is ranked.
        EXPECT_EQ(lines[at + 1], QStringLiteral("</standings>"));
    }
}

TEST_F(ActionSportsTest, AFileThatCannotBeWrittenKeepsWhatIsThereAndSaysSo)
{
    // The target's folder is a file (a path that no user, root included, can write to).
    const QString inTheWay = dataFolder() + QStringLiteral("/feed");
    ASSERT_TRUE(WriteFileSafely(inTheWay, "old"));
    scoring.ActionSports = true;
    scoring.ActionSportsPath = inTheWay + QStringLiteral("/as.xml");
    scoring.AddCompetitor(QStringLiteral("12"), 0);
    for (int j = 1; j <= 3; ++j)
        scoring.SetTypedScore(1, j, QStringLiteral("5"));
    scoring.AcceptScores(1);
    EXPECT_TRUE(scoring.ActionSportsError.startsWith(QStringLiteral("Results to Action Sports not written")))
        << scoring.ActionSportsError.toStdString();
    EXPECT_EQ(run1(1).Status, JudgedOK); // the scoring itself goes on
    QByteArray bytes;
    ASSERT_TRUE(ReadWholeFile(inTheWay, &bytes));
    EXPECT_EQ(bytes, QByteArray("old"));
    // The next write that works takes the message away.
    scoring.ActionSportsPath = dataFolder() + QStringLiteral("/as.xml");
    // Accepting the confirmed row again writes the file again, this time to a folder that exists.
    scoring.AcceptScores(1);
    EXPECT_EQ(scoring.ActionSportsError, QString());
}

TEST_F(ActionSportsTest, ThePathIsASettingWithTheDataFolderAsItsDefault)
{
    EXPECT_EQ(ActionSportsFilePath(), dataFolder() + QStringLiteral("/ActionSports2.xml"));
    SetActionSportsFilePath(QStringLiteral("/srv/feed/as.xml"));
    EXPECT_EQ(ActionSportsFilePath(), QStringLiteral("/srv/feed/as.xml"));
    // Empties the setting again, so the path above does not stay behind.
    SetActionSportsFilePath(QString());
}

// ---- the announcer's screen ------------------------------------------------------------------

TEST_F(KeyPadScoringTest, JudgeScoresShowTheirRankAndATieMark)
{
    // The rest of the field is in heat B: bib 20 with 9.0, 5.0, 5.0 and bib 31 with 8.0, 5.0, 5.0.
    // Bib 12 has no stored run, so its rank comes from the score passed in. For judge 1, 8.5 falls
    // between 9.0 and 8.0 and ranks second. A score of 0, an empty bib or an unknown one gets the
    // text back without a rank.
    test::StoreRun(2, {900, 500, 500});
    test::StoreRun(3, {800, 500, 500});
    struct Case {
        int judge;
        const char *bib;
        const char *text;
        int score;
        bool byHeat;
        const char *shown;
    } cases[] = {
        {1, "12", "9.0", 900, false, "9.0 (1=)"},
        {1, "12", "8.5", 850, false, "8.5 (2)"},
        {1, "12", "7.0", 700, false, "7.0 (3)"},
        {1, "12", "7.0", 700, true, "7.0 (1)"},   // heat A has nobody else
        {2, "12", "5.0", 500, true, "5.0 (1=)"},  // the tie counts in any heat
        {1, "12", "0.0", 0, false, "0.0"},
        {1, "", "9.0", 900, false, "9.0"},
        {1, "77", "9.0", 900, false, "9.0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JudgeScoreWithRank(c.judge, QString::fromLatin1(c.bib), QString::fromLatin1(c.text), c.score, 1, c.byHeat),
                  QString::fromLatin1(c.shown))
            << c.judge << " " << c.bib << " " << c.score;
    // Bib 20 totals 1900 and bib 31 totals 1800, so 1800 is second and tied.
    EXPECT_EQ(TotalWithRank(QStringLiteral("12"), QStringLiteral("18.00"), 1800, 1, false), QStringLiteral("18.00 (2=)"));
}

TEST_F(KeyPadScoringTest, TheLatestResultShowsJudgeFWithSixAndComputesBestWithoutTouchingTheRace)
{
    CurrentHeader().SnowboardNumJudges = 6;
    test::StoreRun(1, {100, 100, 100, 100, 100, 100});
    // A copy taken beforehand, to compare with the race after the line is built.
    const HalfPipeScoresType stored = CurrentHalf().Comp[1].HalfPRound[1];
    scoring.AddCompetitor(QStringLiteral("12"), 0);
    for (int j = 1; j <= 6; ++j)
        scoring.SetTypedScore(1, j, QStringLiteral("%1").arg(j));
    // Nothing has been accepted yet. The best run is worked out as if the typed scores counted: 1
    // + 2 + 3 + 4 + 5 + 6 = 21.00 beats the stored 6.00.
    const AnnouncerLineType line = AnnouncerLine(scoring, 1);
    EXPECT_EQ(line.Judge[5], QStringLiteral("  6.0 (1)"));
    EXPECT_EQ(line.Score, QStringLiteral("21.00 (1)"));
    EXPECT_EQ(line.Status, QString());
    EXPECT_EQ(line.Best, QStringLiteral("21.00 (1)"));
    EXPECT_EQ(CurrentHalf().Comp[1].HalfPRound[1], stored);

    CurrentHeader().SnowboardNumJudges = 3;
    const AnnouncerLineType three = AnnouncerLine(scoring, 1);
    // The row still holds all six scores, but columns beyond the number of judges in the header
    // stay empty.
    EXPECT_EQ(three.Judge[3], QString());
    EXPECT_EQ(three.Judge[5], QString());
}

TEST_F(KeyPadScoringTest, TheRecentListKeepsTenAndEmptiesARowWhoseBibHasGone)
{
    QStringList recent;
    // New bibs go to the front, so the eleventh pushes out the oldest, bib 1.
    for (int i = 1; i <= 11; ++i)
        AddRecentBib(recent, QString::number(i));
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.first(), QStringLiteral("11"));
    EXPECT_EQ(recent.last(), QStringLiteral("2"));

    test::StoreRun(2, {900, 0, 500});
    // Columns 2 and up hold the judges with their ranks, 8 the run's total and 9 the best run.
    // Judge 2's stored 0 leaves column 3 empty; the total is 9.00 + 5.00 = 14.00.
    const RecentRowType row = RecentRow(QStringLiteral("20"), 1, false);
    EXPECT_EQ(row[0], QStringLiteral("20"));
    EXPECT_EQ(row[2], QStringLiteral("9.0 (1)"));
    EXPECT_EQ(row[3], QString());
    EXPECT_EQ(row[8], QStringLiteral("14.00 (1)"));
    EXPECT_EQ(row[9], QStringLiteral("14.00 (1)"));
    // An unknown bib gives a row with all its fields empty, the bib included, and not an error.
    EXPECT_EQ(RecentRow(QStringLiteral("77"), 1, false), RecentRowType());
}

} // namespace
