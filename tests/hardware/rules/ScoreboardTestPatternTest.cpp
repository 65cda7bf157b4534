/*
 * Checks the scoreboard test pattern by itself and the run that plays it on a board. A
 * ScoreboardTestPattern is made for a board type, and each Next() hands out one step: the lines to
 * send, the labels to show and the wait before the next step. The pattern tests compare those
 * steps with exact bytes. The run tests put a ScoreboardTest on a real Scoreboard, the last of
 * them over a pseudo-terminal pair, and check that live output holds back while the pattern runs
 * and resumes once it is stopped.
 */
#include "hardware/rules/ScoreboardTest.h"

#include "core/base/Cp1252.h"
#include "hardware/rules/Scoreboard.h"
#include "hardware/rules/ScoreboardTypes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSetup.h"
#include "support/CleanProgram.h"
#include "support/PtyPair.h"

#include <QSerialPort>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// Takes the length from the array type, not from a terminator, so zero bytes inside the text
// survive: B("\0S1") is three bytes, where a plain QByteArray("\0S1") would stop at the first zero
// and be empty.
template <size_t N>
QByteArray B(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

QByteArray Ones(int n)
{
    return QByteArray(n, '1');
}

// Lines are joined with nothing between them because each one already carries its own ending. The
// expected bytes of a two-board step are therefore both frames back to back.
QByteArray Bytes(const QStringList &lines)
{
    return ToCp1252(lines.join(QString()));
}

// One row per board type. The lines field holds the bytes of the whole step for all its boards,
// while labels has one entry per board.
struct FirstStep {
    const char *name;
    int type;
    int algeFormat;
    QByteArray lines;
    QStringList labels;
    int waitMs;
};

TEST(ScoreboardTestPattern, TheFirstStepOfEachType)
{
    // In the Southern Cross row the middle literal ends the first frame and begins the second.
    // Each frame is 3 bytes of head, 23 digits and 4 bytes of tail, 30 in all.
    const FirstStep cases[] = {
        {"tag", BoardKind::TagHeuer, 0, "\xFF" + Ones(13) + "\r", {"11:11.11"}, 3000},
        {"alge", BoardKind::Alge, 0, B("\r1111111111:11:11.111\r"), {"11:11:11.11"}, 3000},
        {"alge alternate", BoardKind::Alge, 1, " " + Ones(11) + ":11.11 11\r", {"11:11:11.11"}, 3000},
        {"southern cross: board 1 from 0, board 2 from 9", BoardKind::TwoSouthernCross, 0,
         B("\0S1") + QByteArray(23, '0') + B("  \n\0\0S2") + QByteArray(23, '9') + B("  \n\0"),
         {"000 00  0:00.00", "999 99  9:99.99"}, 7000},
        {"cp705", BoardKind::Cp705Alge, 0, "A" + Ones(13) + ":11.11 33\r", {"11:11:11.11"}, 3000},
        {"hl990", BoardKind::TagHl990, 0, B("\x02L0\tA111\t   11:11.11 \t\r\n"), {"111   11:11.11"}, 3000},
        {"electronumerics", BoardKind::Electronumerics, 0, B("#11111111\r"), {"111 11111"}, 3000},
        {"mode 000", BoardKind::TagMode000, 0, B("\x02L0\tA111111111\t\r\n"), {"111   11:11.11"}, 3000},
        {"phoenix", BoardKind::PhoenixB, 0, B("\r         1:23:45.678\r"), {"123  4:56.78"}, 3000},
        {"two alge: board 2 shows the digit + 5", BoardKind::TwoAlge, 0,
         B("\rB        11:11:11.11 \r\rD        66:66:66.66 \r"), {"11:11:11.11", "66:66:66.66"}, 3000},
        {"infomaster", BoardKind::Infomaster1, 0, B("12:34.56\r"), {"12:34.56"}, 3000},
        {"infomaster 3 lines", BoardKind::Infomaster3, 0, B("12:34.56ABCDEFGHIJKLMNOP\r"),
         {"12:34.56ABCDEFGHIJKLMNOP"}, 3000},
    };
    for (const FirstStep &c : cases) {
        ScoreboardTestPattern pattern(c.type, c.algeFormat, 0);
        // An ASSERT leaves the whole test, so one type without a pattern also keeps the rows after
        // it from being checked.
        ASSERT_TRUE(pattern.Available()) << c.name;
        const ScoreboardTestStep step = pattern.Next();
        EXPECT_EQ(Bytes(step.Lines), c.lines) << c.name;
        EXPECT_EQ(step.Labels, c.labels) << c.name;
        EXPECT_EQ(step.WaitMs, c.waitMs) << c.name;
    }
}

TEST(ScoreboardTestPattern, DigitsRunThroughAndWrap)
{
    ScoreboardTestPattern tag(BoardKind::TagHeuer, 0, 0);
    QString shown;
    // Eleven steps show the wrap: the digits run 1 to 9, then 0, and the eleventh step is 1 again.
    for (int n = 0; n < 11; ++n)
        shown += tag.Next().Labels.first().left(1);
    EXPECT_EQ(shown, "12345678901");

    // Two ALGE boards: board 1 runs 1..4, 0; board 2 the digit + 5.
    ScoreboardTestPattern two(BoardKind::TwoAlge, 0, 0);
    QString first, second;
    // The cycle has five steps here, so the sixth repeats the first: board 1 is back at 1 and
    // board 2 at 6.
    for (int n = 0; n < 6; ++n) {
        const QStringList labels = two.Next().Labels;
        first += labels[0].left(1);
        second += labels[1].left(1);
    }
    EXPECT_EQ(first, "123401");
    EXPECT_EQ(second, "678956");

    ScoreboardTestPattern info(BoardKind::Infomaster1, 0, 0);
    // The first step, 12:34.56, is already checked above. It is taken only to reach the second
    // one, a text filled up to eight characters.
    info.Next();
    EXPECT_EQ(Bytes(info.Next().Lines), B("Testing \r"));
}

// The three characters of a line are board, position and digit: "115" is the second board,
// position 1 from the right, digit 5. A step changes one position only, so the label keeps what
// earlier steps wrote.
TEST(ScoreboardTestPattern, DigitBoardsAreSweptPositionByPosition)
{
    ScoreboardTestPattern pattern(BoardKind::TwoDigits, 0, 0);
    EXPECT_EQ(pattern.Boards(), 2);
    ScoreboardTestStep step = pattern.Next(); // digit 0 at the rightmost position
    EXPECT_EQ(Bytes(step.Lines), B("000\r105\r"));
    EXPECT_EQ(step.Labels, (QStringList{"         :  . 0", "         :  . 5"}));
    EXPECT_EQ(step.WaitMs, 333);
    step = pattern.Next();
    EXPECT_EQ(Bytes(step.Lines), B("010\r115\r"));
    EXPECT_EQ(step.Labels.first(), "         :  .00");
    // Two steps are already taken, so this loop ends on the tenth, position 9, with every position
    // showing 0.
    for (int n = 2; n < 10; ++n)
        step = pattern.Next();
    EXPECT_EQ(Bytes(step.Lines), B("090\r195\r"));
    EXPECT_EQ(step.Labels.first(), "000 00  0:00.00");
    step = pattern.Next(); // the next digit from the rightmost position again
    // Position is back to 0 and the digit is now 1. The other positions still show 0, which gives
    // "0:00.01" in the label.
    EXPECT_EQ(Bytes(step.Lines), B("001\r106\r"));
    EXPECT_EQ(step.Labels.first(), "000 00  0:00.01");
}

TEST(ScoreboardTestPattern, Tag980ShowsLettersThenTheBoardNumbers)
{
    ScoreboardTestPattern pattern(BoardKind::TwoTagHl980, 0, 2); // "1 Low"
    ScoreboardTestStep step = pattern.Next();
    ASSERT_EQ(step.Lines.size(), 9);
    // The literal is split because a hex escape swallows all hex digits after it: unsplit, the 11
    // and the letters A would become part of the escape. After the start byte come the board
    // number 1 and the brightness digit 1.
    EXPECT_EQ(ToCp1252(step.Lines[0]), B("\x02" "11AAAAAAAA\n"));
    EXPECT_EQ(ToCp1252(step.Lines[8]), B("\x02" "91AAAAAAAA\n"));
    EXPECT_EQ(step.Labels, QStringList{"AAAAAAAA"});
    EXPECT_EQ(step.WaitMs, 2000);
    step = pattern.Next();
    // Index 2 is board 3: number 3, brightness 1, then its own number within the eight characters.
    EXPECT_EQ(ToCp1252(step.Lines[2]), B("\x02" "31    3   \n"));
    EXPECT_EQ(step.Labels, QStringList{"The Board Number"});
    EXPECT_EQ(step.Lines.first().left(1), QString(QChar(2)));
    EXPECT_EQ(step.Labels.size(), 1);
    EXPECT_EQ(pattern.Next().Labels, QStringList{"BBBBBBBB"});
}

class TextOutputPatternTest : public test::CleanProgramTest {};

TEST_F(TextOutputPatternTest, TextOutput1IsTheLivePacketWithTheClock)
{
    // The packet shows the time of day, so the clock must be set before Next(). 47045 seconds in
    // microseconds exceed 32 bits, hence the LL.
    clock.setTimeOfDayMicro((13LL * 3600 + 4 * 60 + 5) * 1000000);
    ScoreboardTestPattern pattern(BoardKind::TextOutput1, 0, 0);
    EXPECT_TRUE(pattern.UsesTextPanel());
    const ScoreboardTestStep step = pattern.Next();
    const QString expected = QStringLiteral("1234Competitor Name     NZL13:04:05.00+1.11.11          Leader Name         "
                                            "12:34:45.67 123Club \r");
    ASSERT_EQ(step.Lines, QStringList{expected});
    EXPECT_EQ(expected.size(), 97);
    EXPECT_EQ(step.Text1to50, expected.left(50));
    // 50 and 46 characters make 96, so the panel texts leave out the carriage return at index 96.
    EXPECT_EQ(step.Text51to99, expected.mid(50, 46));
    EXPECT_EQ(step.WaitMs, 1000);
}

TEST_F(TextOutputPatternTest, TextOutput2KeepsTheLivePacketsEightyCharacters)
{
    // The time field here has ten columns, so 13:04:05.00 loses its first character and appears as
    // 3:04:05.00.
    clock.setTimeOfDayMicro((13LL * 3600 + 4 * 60 + 5) * 1000000);
    ScoreboardTestPattern pattern(BoardKind::TextOutput2, 0, 0);
    const ScoreboardTestStep step = pattern.Next();
    ASSERT_EQ(step.Lines.size(), 1);
    // Every field at its column: bib 1-4, name 5-24, team 25-29, class 30-34, then three blocks of 15.
    EXPECT_EQ(step.Lines.first(), QStringLiteral("1234Competitor Name     TEAM CLASS3:04:05.00  1112:22:22.22  2223:33:33.33"
                                                 "  333\r"));
    EXPECT_EQ(step.Lines.first().size(), 80);
}

TEST(ScoreboardTestPattern, TypesWithoutAPattern)
{
    // 99 stands for a number outside the named types; it must answer like a type without a
    // pattern.
    for (int type : {BoardKind::None, BoardKind::MicrogateDisplay, BoardKind::MicrogateDisplay2, BoardKind::Micrograph,
                     BoardKind::Micrograph2High, BoardKind::Micrograph2High2Wide, 99})
        EXPECT_FALSE(ScoreboardTestPattern(type, 0, 0).Available()) << type;
}

class ScoreboardTestRunTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // This wait and the device lister are shared by the whole program, so TearDown has to put
        // them back or later tests would run with them.
        SerialPort::SetReopenQuietMs(50);
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
    }
    void TearDown() override
    {
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }

    // The order matters: board keeps hold of setup and run of board, so each must be built after,
    // and destroyed before, the one it uses.
    TimerSetup setup;
    Scoreboard board{setup};
    ScoreboardTest run{board};
};

TEST_F(ScoreboardTestRunTest, NoPatternEndsAtOnce)
{
    int finished = 0;
    QObject::connect(&run, &ScoreboardTest::Finished, [&] { ++finished; });
    setup.TimingData.SBIndex = BoardKind::None;
    EXPECT_FALSE(run.Start());
    // Finished comes even though Start() returns false, so a listener gets its end signal in this
    // case too.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(run.Running());
    EXPECT_FALSE(board.TestingScoreboard);
}

TEST_F(ScoreboardTestRunTest, ThePatternRunsOnTheBoardUntilStopped)
{
    PISTORA_NEED_SOCAT();
    test::PtyPair pty;
    ASSERT_TRUE(pty.Start());
    // The device needs its number before the setup looks for available ports, and both port and
    // type must be chosen before ApplyScoreboardPort() opens the port.
    ThePortNumbers().SetDevice(4, pty.ProgramEnd());
    setup.SetAvailableSerialPorts();
    setup.TimingData.SBSerialPort = 4;
    setup.TimingData.SBIndex = BoardKind::Electronumerics;
    board.ApplyScoreboardPort();
    ASSERT_TRUE(setup.SBSerial->IsOpen());
    QSerialPort peer;
    peer.setPortName(pty.TestEnd());
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite));
    QByteArray got;
    // Collects into got until it holds the given number of bytes. The count includes what is
    // already in got, so it must be cleared between two checks.
    auto read = [&](qsizetype bytes) {
        WaitFor([&] {
            peer.waitForReadyRead(10);
            got += peer.readAll(); // also what the event loop already took in
            return got.size() >= bytes;
        });
    };

    int shown = 0, finished = 0;
    QObject::connect(&run, &ScoreboardTest::StepShown, [&] { ++shown; });
    QObject::connect(&run, &ScoreboardTest::Finished, [&] { ++finished; });
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(board.TestingScoreboard);
    EXPECT_EQ(shown, 1);
    // A result meanwhile waits; the live output does not write into the pattern.
    board.ResultToScoreboard(1, QStringLiteral("7"), 1, 65320, 1);
    board.CheckScoreboard();
    // Calls the second step by hand instead of waiting the 3000 ms of the first. Two lines of 10
    // bytes make the 20 read below.
    run.RunStep();
    read(20);
    EXPECT_EQ(got, B("#11111111\r#22222222\r"));
    got.clear();

    run.Stop();
    EXPECT_FALSE(run.Running());
    EXPECT_FALSE(board.TestingScoreboard);
    EXPECT_EQ(finished, 1);
    board.CheckScoreboard();
    read(20);
    // First the blank line, then the result that waited: bib 7 in three columns and 65320 ms as
    // 10532, for 1:05.32.
    EXPECT_EQ(got, B("#        \r#  710532\r"));
}

} // namespace
