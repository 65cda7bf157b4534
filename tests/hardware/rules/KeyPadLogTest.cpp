/*
 * Checks the keypad log from end to end: taking records from a fake device library, noting why a
 * row is refused, handing valid rows to the scoring window and printing the list. A test either
 * polls records into a log or appends rows to it directly, then reads them back through the log's
 * own cursor, which moves forward with each row read. Records are judged against the current half,
 * so the fixture builds one before each test. Row numbers handed out by the log start at 1, while
 * its Rows list is indexed from 0.
 */
#include "hardware/rules/KeyPadLog.h"

#include "core/base/ErrorTrace.h"
#include "core/files/OpenRace.h"
#include "support/KeyPadFixture.h"

#include "entries/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class KeyPadLogTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the judged half is built on the state it leaves.
        CleanProgramTest::SetUp();
        test::MakeJudgedHalf();
    }
    // A fixed moment, so the stamp text in the rows can be compared letter for letter.
    const QDateTime when{QDate(2026, 1, 17), QTime(14, 5, 9)};
    test::FakeSrt1000Library library;
};

TEST_F(KeyPadLogTest, APollTakesOneKeypadRecordAndDropsTheCharacterAfterEachField)
{
    // The first bib is padded with spaces to show that the row stores it trimmed. Keypad 1 belongs
    // to the head judge, so the judges' letters start after it and keypad 3 shows as B.
    library.Records << test::KeyPadRecord(3, " 12 ", "8.5") << test::KeyPadRecord(1, "12", "");
    KeyPadLogType log;
    ASSERT_TRUE(PollKeyPadRecord(library, log, CurrentHalf(), when));
    EXPECT_EQ(library.Requests, QList<qint32>{0}); // a keypad poll, not a timer poll
    ASSERT_EQ(log.Rows.size(), 1);
    const KeyPadLogRowType &row = log.Rows[0];
    EXPECT_EQ(row[KeyPadStampColumn], QStringLiteral("1/17/2026 2:05:09 pm"));
    EXPECT_EQ(row[KeyPadColumn], QStringLiteral("3"));
    EXPECT_EQ(row[KeyPadJudgeColumn], QStringLiteral("   B"));
    EXPECT_EQ(row[KeyPadBibColumn], QStringLiteral("12"));
    EXPECT_EQ(row[KeyPadScoreColumn], QStringLiteral("8.5"));
    EXPECT_EQ(row[KeyPadNotesColumn], QString());

    ASSERT_TRUE(PollKeyPadRecord(library, log, CurrentHalf(), when));
    EXPECT_EQ(log.Rows.size(), 2);
    EXPECT_EQ(log.Rows[1][KeyPadJudgeColumn], QStringLiteral("   Head"));
    // Both records are used up, so the poll returns false and adds no row.
    EXPECT_FALSE(PollKeyPadRecord(library, log, CurrentHalf(), when));
    EXPECT_EQ(log.Rows.size(), 2);
}

TEST_F(KeyPadLogTest, EachRecordIsNotedByTheFirstReasonThatApplies)
{
    // The cases fix the order of the checks: device, blank bib, unknown bib, missing score, score
    // range. Devices 1 to 7 are valid, and a score may run from 0 to 100 with both ends included.
    struct Case {
        int device;
        const char *bib;
        const char *score;
        QString note;
    } cases[] = {
        {3, "12", "8.5", QString()},
        {0, "12", "8.5", InvalidDeviceNote}, // no device: the library's "nothing"
        {8, "12", "8.5", InvalidDeviceNote},
        {-1, "12", "8.5", InvalidDeviceNote},
        {7, "", "8.5", BlankBibNote},
        {2, "99", "8.5", BibNotFoundNote},
        {2, "12", "", JudgeScoreMissingNote},
        {1, "12", "", QString()}, // the head judge needs no score
        {2, "12", "100.01", InvalidScoreNote},
        {2, "12", "100.00", QString()},
        {2, "12", "-0.5", InvalidScoreNote},
        {1, "12", "100.5", InvalidScoreNote},
        {2, "12", "0", QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeyPadRecordNote(CurrentHalf(), c.device, QString::fromLatin1(c.bib), QString::fromLatin1(c.score)),
                  c.note)
            << c.device << " " << c.bib << " " << c.score;
}

TEST_F(KeyPadLogTest, TheScoringWindowReadsEachValidRowOnceAndNeverANotedOne)
{
    KeyPadLogType log;
    AppendKeyPadRow(log, CurrentHalf(), when, 2, QStringLiteral("12"), QStringLiteral("8.5"));
    AppendKeyPadRow(log, CurrentHalf(), when, 0, QStringLiteral("12"), QStringLiteral("8.5"));
    AppendKeyPadRow(log, CurrentHalf(), when, 1, QStringLiteral("20"), QString());
    int row = 0, judge = 0, score = 0;
    QString bib;
    ASSERT_TRUE(GetNextScore(log, row, judge, score, bib));
    // Row numbers count from 1, the judge is the keypad number less one (keypad 2 is judge 1, the
    // head judge is 0), and scores come in hundredths, so 8.5 reads as 850.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(judge, 1);
    EXPECT_EQ(score, 850);
    EXPECT_EQ(bib, QStringLiteral("12"));
    // A note written after the row was handed out does not hand it out again.
    SetKeyPadLogNote(log, 1, OkWithoutAllScoresNote);
    ASSERT_TRUE(GetNextScore(log, row, judge, score, bib));
    EXPECT_EQ(row, 3); // row 2 (device 0) is passed over
    EXPECT_EQ(judge, 0);
    EXPECT_EQ(bib, QStringLiteral("20"));
    EXPECT_FALSE(GetNextScore(log, row, judge, score, bib));
    // The cursor stays on the last row read, so a row appended later is still found.
    EXPECT_EQ(log.PosInGrid, 3);

    // After clearing, nothing until a new record comes.
    KeyPadLog() = log;
    ClearKeyPadLog();
    EXPECT_FALSE(GetNextScore(KeyPadLog(), row, judge, score, bib));
    AppendKeyPadRow(KeyPadLog(), CurrentHalf(), when, 4, QStringLiteral("31"), QStringLiteral("7.25"));
    ASSERT_TRUE(GetNextScore(KeyPadLog(), row, judge, score, bib));
    // Row 1 again shows that clearing resets the cursor as well as the rows.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(score, 725);
}

TEST_F(KeyPadLogTest, ThePrintedLogHasItsTitleColumnsAndOneLinePerRow)
{
    KeyPadLogType log;
    AppendKeyPadRow(log, CurrentHalf(), when, 1, QStringLiteral("12"), QString());
    AppendKeyPadRow(log, CurrentHalf(), when, 8, QStringLiteral("12"), QStringLiteral("9"));
    const QStringList lines = KeyPadLogPrintLines(log, QStringLiteral("Pistora"));
    // Title, blank line, column headings and two rows make five lines.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Pistora - Key Pad Log"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2],
              QStringLiteral("             Date/Time              KeyPad      Judge      Bib      Score      Notes"));
    // Score and notes are 15 wide each and empty here, hence 30 spaces at the end.
    EXPECT_EQ(lines[3], QStringLiteral("   1/17/2026 2:05:09 pm              1           Head             12") +
                            QString(30, QLatin1Char(' ')));
    // A note longer than its column keeps its first 15 characters.
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("              9Invalid device ")));
}

} // namespace
