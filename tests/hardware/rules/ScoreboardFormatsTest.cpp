/*
 * Checks the lines that numeric scoreboards receive, board type by board type: results, running
 * times, blank lines, start commands and single-digit messages. The functions return a QString
 * with one character per byte, and Sent turns it into code page bytes before it is compared with a
 * literal. Tables hold the exact bytes of chosen cases, and a sweep over awkward values checks
 * that line lengths stay fixed. The final test covers the splitting of times and bibs on its own.
 */
#include "hardware/rules/ScoreboardFormats.h"

#include "core/base/Cp1252.h"
#include "hardware/rules/ScoreboardTypes.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// The bytes of a literal, NULs included.
template <size_t N>
QByteArray B(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

// Besides converting, it fails the test when a character has no byte in the code page, since the
// board would then receive something else than was formatted.
QByteArray Sent(const QString &line)
{
    bool lossy = false;
    const QByteArray bytes = ToCp1252(line, &lossy);
    EXPECT_FALSE(lossy) << "a character the code page lacks";
    return bytes;
}

// One result line: algeFormat 1 selects the alternate Alge layout, and expected holds the bytes
// after conversion.
struct ResultCase {
    const char *name;
    int type;
    int board;
    const char *bib;
    int place;
    qint64 ms;
    int algeFormat;
    QByteArray expected;
};

TEST(ScoreboardFormats, ResultLinesAreTheBoardsBytes)
{
    // The digit board line "  71210532" is bib 7, rank 12, one minute, 05 seconds and 32
    // hundredths. Phoenix runs its fields together under fixed punctuation: rank 123 and 4:56.78
    // make the digits 12345678, shown as 1:23:45.678. Electronumerics has room for one minute
    // digit, so 12:05.32 sends 2. Two-board Alge lines begin with B for board 1 and D for board 2.
    // Where a digit follows \xFF the literal is split, or the digit would join the hex escape.
    const ResultCase cases[] = {
        // TAG Heuer: leading zeros of the bib and of the minutes and seconds tens become "?".
        {"tag bib 7", BoardKind::TagHeuer, 1, "7", 12, 65320, 0, B("\xFF??70?10532 12\r")},
        {"tag bib 100 keeps its zeros", BoardKind::TagHeuer, 1, "100", 1, 5000, 0, B("\xFF" "1000???500  1\r")},
        {"tag forerunner bib, 59.999 s never rounded", BoardKind::TagHeuer, 1, "F12", 0, 59999, 0,
         B("\xFF?120??5999  0\r")},
        {"tag bib of four digits keeps the line's length", BoardKind::TagHeuer, 1, "1234", 3, 65320, 0,
         B("\xFF" "1230?10532  3\r")},
        {"alge", BoardKind::Alge, 1, "7", 12, 65320, 0, B("\r  7       : 1:05.32012\r")},
        {"alge under a minute, long bib and rank", BoardKind::Alge, 1, "1234", 123, 59999, 0,
         B("\r123       :  :59.99912\r")},
        {"alge ten minutes", BoardKind::Alge, 1, "7", 1, 600000, 0, B("\r  7       :10:00.000 1\r")},
        {"alge bib not a number", BoardKind::Alge, 1, "ABC", 1, 65320, 0, B("\r          : 1:05.320 1\r")},
        {"alge alternate", BoardKind::Alge, 1, "7", 12, 65320, 1, B("  7         1:05.32   \r")},
        {"alge alternate under a minute", BoardKind::Alge, 1, "7", 12, 5300, 1, B("  7          : 5.30   \r")},
        {"digits", BoardKind::Digits, 1, "7", 12, 65320, 0, B("  71210532")},
        {"digits: bib over 999 blank, rank over 99 is 99", BoardKind::TwoDigits, 2, "1234", 100, 5300, 0,
         B("   99  530")},
        {"digits: forerunner bib, no rank", BoardKind::Digits, 1, "F3", 0, 12340, 0, B("  3   1234")},
        {"southern cross", BoardKind::SouthernCross, 1, "7", 12, 65320, 0,
         B("\0S1  7    12       1005.32  \n\0")},
        {"southern cross board 2, no bib", BoardKind::TwoSouthernCross, 2, "ABC", 0, 5300, 0,
         B("\0S2        0          5.30  \n\0")},
        {"cp705", BoardKind::Cp705Alge, 1, "7", 12, 65320, 0, B("A  7         1:05.32012\r")},
        {"hl990", BoardKind::TagHl990, 1, "7", 12, 65320, 0, B("\x02L0\tA  7\t    1:05.320\t\r\n")},
        {"electronumerics", BoardKind::Electronumerics, 1, "7", 12, 65320, 0, B("#  710532\r")},
        {"electronumerics shows the last minute digit", BoardKind::Electronumerics, 1, "7", 12, 725320, 0,
         B("#  720532\r")},
        {"mode 000", BoardKind::TagMode000, 1, "7", 12, 65320, 0, B("\x02L0\tA  7 10532\t\r\n")},
        {"phoenix", BoardKind::PhoenixB, 1, "7", 123, 296780, 0, B("\r         1:23:45.678\r")},
        {"phoenix under ten seconds", BoardKind::PhoenixB, 1, "7", 5, 7500, 0, B("\r         5:  :  .750\r")},
        {"two alge, board 2", BoardKind::TwoAlge, 2, "7", 12, 65320, 0, B("\rD  7       : 1:05.32012\r")},
        {"two alge, board 1", BoardKind::TwoAlge, 1, "7", 2, 65320, 0, B("\rB  7       : 1:05.320 2\r")},
        {"no board type", BoardKind::None, 1, "7", 2, 65320, 0, B("")},
    };
    for (const ResultCase &c : cases)
        EXPECT_EQ(Sent(NumericResultLine(c.type, c.board, QString::fromLatin1(c.bib), c.place, c.ms, c.algeFormat)),
                  c.expected)
            << c.name;
}

TEST(ScoreboardFormats, LinesKeepTheirLengthsWhateverTheValues)
{
    // The lengths include control characters and, for Southern Cross, the NULs at both ends.
    const struct {
        int type;
        int length;
    } lengths[] = {{BoardKind::TagHeuer, 15}, {BoardKind::Alge, 24},     {BoardKind::Digits, 10},
                   {BoardKind::SouthernCross, 30}, {BoardKind::Cp705Alge, 24}, {BoardKind::Electronumerics, 10},
                   {BoardKind::PhoenixB, 22}, {BoardKind::TwoAlge, 25}};
    // Covers an empty bib, one too long for three places, a forerunner's and one without a number.
    const char *bibs[] = {"", "1", "99", "1234", "F5", "X"};
    const int places[] = {0, 1, 45, 150, 1234};
    // The times lie at the edges where a digit appears or a field is full, up to 59:59.999.
    const qint64 times[] = {0, 999, 59999, 61000, 599990, 3599999};
    // Runs through all 8 x 6 x 5 x 6 = 1440 combinations, because one line a character short or
    // long would shift what follows it.
    for (const auto &l : lengths)
        for (const char *bib : bibs)
            for (int place : places)
                for (qint64 ms : times)
                    EXPECT_EQ(NumericResultLine(l.type, 1, QString::fromLatin1(bib), place, ms, 0).size(), l.length)
                        << l.type << " " << bib << " " << place << " " << ms;
}

// Like ResultCase but without a place, as a running line shows no rank.
struct RunningCase {
    const char *name;
    int type;
    int board;
    const char *bib;
    qint64 elapsed;
    int algeFormat;
    QByteArray expected;
};

TEST(ScoreboardFormats, RunningLinesShowWholeSeconds)
{
    const RunningCase cases[] = {
        {"tag never shows the bib", BoardKind::TagHeuer, 1, "7", 65400, 0, B("\xFF???0?105??000\r")},
        {"alge", BoardKind::Alge, 1, "7", 61400, 0, B("\r  7       : 1:01.\r")},
        {"alge alternate", BoardKind::Alge, 1, "7", 61400, 1, B("  7         1:01.     \r")},
        {"alge under a minute", BoardKind::Alge, 1, "F7", 9999, 0, B("\r  7       :  : 9.\r")},
        {"no type falls back on alge", BoardKind::None, 1, "7", 61400, 0, B("\r  7       : 1:01.\r")},
        {"mode 000 falls back on alge alternate", BoardKind::TagMode000, 1, "7", 61400, 1,
         B("  7         1:01.     \r")},
        {"cp705", BoardKind::Cp705Alge, 1, "7", 61400, 0, B("A  7         1:01.     \r")},
        {"hl990", BoardKind::TagHl990, 1, "7", 61400, 0, B("\x02L0\tA  7\t    1:01.   \t\r\n")},
        {"electronumerics", BoardKind::Electronumerics, 1, "7", 61400, 0, B("#  7101  \r")},
        {"phoenix shows the bib", BoardKind::PhoenixB, 1, "7", 61400, 0, B("\r         7:  :10.1  \r")},
        {"phoenix without a bib", BoardKind::PhoenixB, 1, "", 5000, 0, B("\r          :  :  .5  \r")},
        {"two alge, board 1", BoardKind::TwoAlge, 1, "7", 61400, 0, B("\rB  7       : 1:01.\r")},
        {"two alge, board 2", BoardKind::TwoAlge, 2, "12", 61400, 0, B("\rD 12       : 1:01.\r")},
        {"self-clocking boards have none", BoardKind::SouthernCross, 1, "7", 61400, 0, B("")},
    };
    for (const RunningCase &c : cases)
        EXPECT_EQ(Sent(NumericRunningLine(c.type, c.board, QString::fromLatin1(c.bib), c.elapsed, c.algeFormat)),
                  c.expected)
            << c.name;
}

TEST(ScoreboardFormats, BlankLines)
{
    // Blank lines keep separators, tabs and board marks, and blank just the places for values.
    // Digit boards get an empty line here.
    const struct {
        int type;
        int board;
        int algeFormat;
        QByteArray expected;
    } cases[] = {
        {BoardKind::TagHeuer, 1, 0, B("\xFF?????????????\r")},
        {BoardKind::Alge, 1, 0, B("          :  :  .   \r")},
        {BoardKind::Alge, 1, 1, B("             :  .     \r")},
        {BoardKind::TwoSouthernCross, 2, 0, B("\0S2                         \n\0")},
        {BoardKind::Cp705Alge, 1, 0, B("A                      \r")},
        {BoardKind::TagHl990, 1, 0, B("\x02L0\tA   \t     :  .   \t\r\n")},
        {BoardKind::Electronumerics, 1, 0, B("#        \r")},
        {BoardKind::TagMode000, 1, 0, B("\x02L0\tA         \t\r\n")},
        {BoardKind::PhoenixB, 1, 0, B("          :  :  .   \r")},
        {BoardKind::TwoAlge, 2, 0, B("D          :  :  .   \r")},
        {BoardKind::Digits, 1, 0, B("")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sent(NumericBlankLine(c.type, c.board, c.algeFormat)), c.expected) << c.type;
}

TEST(ScoreboardFormats, DigitBoardsShowTheBibThenTheRunningTime)
{
    // The ten places are bib 3, rank 2, minutes 1, seconds 2 and hundredths 2. The bib must lie
    // between 1 and 999; 0 and 1000 leave its place blank.
    EXPECT_EQ(DigitBoardStartText(QStringLiteral("F3")), "  3       ");
    EXPECT_EQ(DigitBoardStartText(QStringLiteral("0")), "          ");
    EXPECT_EQ(DigitBoardStartText(QStringLiteral("1000")), "          ");
    EXPECT_EQ(DigitBoardStartText(QStringLiteral("999")), "999       ");
    // Each second keeps the bib and rank places and shows minutes and seconds, blank where leading.
    EXPECT_EQ(DigitBoardRunningText(QStringLiteral("  3       "), 61400), "  3  101  ");
    // Whole seconds again: 5999 ms shows 5, and the hundredths stay blank.
    EXPECT_EQ(DigitBoardRunningText(QStringLiteral("  3       "), 5999), "  3    5  ");
    // The first five characters are carried over from the previous text and the rest is rewritten,
    // so the old 1:05.32 leaves nothing behind.
    EXPECT_EQ(DigitBoardRunningText(QStringLiteral("  31210532"), 10000), "  312 10  ");
}

TEST(ScoreboardFormats, DigitBoardMessagesAddressOnePosition)
{
    // The two-digit address counts from the right: ten for board 2, plus 10 minus the position.
    // Position 1 of board 2 is 10 + 9 = 19, and position 10 of board 1 is 00. Digits and the blank
    // are sent as they are, b, r and p have codes of their own, and x is left out, so just the
    // address goes out.
    const struct {
        int board;
        int position;
        char16_t character;
        QByteArray expected;
    } cases[] = {
        {1, 10, u'7', B("007\r")},  {1, 1, u'9', B("099\r")},   {2, 10, u' ', B("10 \r")},
        {2, 1, u'B', B("19\xFC\r")}, {1, 5, u'b', B("05\xFC\r")}, {1, 5, u'r', B("05\xD0\r")},
        {1, 5, u'R', B("05\xD0\r")}, {1, 5, u'p', B("05\xF3\r")}, {1, 3, u'x', B("07\r")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sent(DigitBoardMessage(c.board, c.position, QChar(c.character))), c.expected)
            << c.board << " " << c.position;
}

TEST(ScoreboardFormats, SelfClockingBoardsAreStartedAndToldWhereToCountFrom)
{
    // The start command has the layout of a result line with rank and time left blank. A bib that
    // is no number leaves its place blank as well.
    EXPECT_EQ(Sent(SouthernCrossStartCommand(1, QStringLiteral("F7"))), B("\0S1  7                      \n\0"));
    EXPECT_EQ(Sent(SouthernCrossStartCommand(2, QStringLiteral("ABC"))), B("\0S2                         \n\0"));
    // The size is checked on the bytes, because the line begins and ends with NUL and must not be
    // cut at the first one.
    EXPECT_EQ(Sent(SouthernCrossStartCommand(1, QStringLiteral("123"))).size(), 30);
    // "T1 0H 01M 05.000S" with the high bit set on every character, between NUL and LF NUL.
    const QByteArray countFrom = Sent(SouthernCrossCountFrom(1, 65432));
    // 65432 ms is sent as 1 minute 05.000, without its 432 thousandths. "T" is 0x54 and becomes
    // 0xD4 with the high bit. The 17 characters and the three bytes around them make 20.
    EXPECT_EQ(countFrom, B("\0\xD4\xB1\xA0\xB0\xC8\xA0\xB0\xB1\xCD\xA0\xB0\xB5\xAE\xB0\xB0\xB0\xD3\n\0"));
    EXPECT_EQ(countFrom.size(), 20);
    // Skips the leading NUL and looks at "T2", the mark of the second board.
    EXPECT_EQ(Sent(SouthernCrossCountFrom(2, 0)).mid(1, 2), B("\xD4\xB2"));
}

TEST(ScoreboardFormats, TimesSplitWithoutRounding)
{
    // One millisecond short of a minute is the case where rounding would show 60 seconds or 1:00.
    const BoardTime t = SplitBoardTime(59999);
    EXPECT_EQ(t.Minutes, 0);
    EXPECT_EQ(t.Seconds, 59);
    EXPECT_EQ(t.Thousandths, 999);
    EXPECT_EQ(t.Hundredths, 99);
    // There is no hours field, so minutes run past 59: 3723456 ms is 62 minutes and 3.456 seconds.
    EXPECT_EQ(SplitBoardTime(3723456).Minutes, 62);
    // A negative time counts as zero instead of giving negative digits.
    EXPECT_EQ(SplitBoardTime(-5).Seconds, 0);
    EXPECT_EQ(BoardBibNumber(QStringLiteral("F12")), 12);
    // A leading character that is no digit is dropped, as in F12 and -3, but one after the number
    // makes the whole bib 0.
    EXPECT_EQ(BoardBibNumber(QStringLiteral("12A")), 0);
    EXPECT_EQ(BoardBibNumber(QStringLiteral("-3")), 3);
}

} // namespace
