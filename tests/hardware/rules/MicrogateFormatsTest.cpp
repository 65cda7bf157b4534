/*
 * Checks the byte strings sent to Microgate displays against literals worked out by hand. The
 * first test pins the frame itself: ESC, payload, ETX and one checksum byte. The later tests can
 * therefore build their expected values with MicrogateFrame and compare just the payload. From
 * there the tests go from scroll settings and text commands to pixel-placed texts, whole result
 * rows and the time texts put into them. A fault in the framing should be sought in the first
 * test, since the others would agree with a wrong frame.
 */
#include "hardware/rules/MicrogateFormats.h"

#include "hardware/rules/ScoreboardTypes.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// N counts the literal's closing NUL, so one is taken off. Passing the length keeps NULs inside
// the text, which the pixel commands below contain.
template <size_t N>
QByteArray B(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

// ESC, payload, ETX and the checksum byte given.
QByteArray Framed(const QByteArray &payload, int checksum)
{
    return QByteArray(1, '\x1b') + payload + QByteArray(1, '\x03') + QByteArray(1, char(checksum));
}

TEST(MicrogateFormats, TheFrameSumsEveryByteAndStaysOneByte)
{
    // The empty payload gives 27 + 3 = 30. For three bytes 255 the sum before ETX is 153 + 255 -
    // 256 = 152, and 152 + 3 - 128 = 27.
    const struct {
        const char *name;
        QByteArray payload;
        int checksum;
    } cases[] = {
        // 27 + 65 + 114 = 206, less 128 = 78, + 3 = 81.
        {"reset of display A", B("Ar"), 81},
        {"empty payload", QByteArray(), 30},
        // One byte 255: 27 + 255 - 128 = 154 is kept although it is 128 or more; + 3 - 128 = 29.
        {"one narrow gap", B("\xff"), 29},
        // Two bytes 255: 154 + 255 - 128 = 281 is no byte; 128 more off gives 153, + 3 - 128 = 28.
        {"two narrow gaps", B("\xff\xff"), 28},
        {"three narrow gaps", B("\xff\xff\xff"), 27},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MicrogateFrame(c.payload), Framed(c.payload, c.checksum)) << c.name;

    // Any ASCII payload keeps the sum below 128.
    QByteArray ascii;
    // 37 and 95 share no factor, so the first 95 steps pass through all printable ASCII
    // characters, 32 to 126, in mixed order.
    for (int n = 0; n < 300; ++n) {
        ascii += char(32 + (n * 37) % 95);
        // The cast matters: where char is signed, a checksum of 128 or more would be negative and
        // pass the comparison.
        EXPECT_LT(quint8(MicrogateFrame(ascii).back()), 128) << n;
    }
    // And no payload at all leaves one byte: every byte value, twice over.
    QByteArray all;
    for (int n = 0; n < 512; ++n)
        all += char(n % 256);
    EXPECT_EQ(MicrogateFrame(all).size(), all.size() + 3);
}

TEST(MicrogateFormats, ScrollParametersFollowTheSettings)
{
    // The width is nine times the setting for 1 to 3. Empty, out of range or non-numeric settings
    // fall back to "09".
    const struct {
        const char *wide;
        const char *width;
    } widths[] = {{"1", "09"}, {"2", "18"}, {"3", "27"}, {"", "09"}, {"4", "09"}, {"two", "09"}};
    for (const auto &w : widths)
        EXPECT_EQ(MicrotabScrollWidth(QString::fromLatin1(w.wide)), QString::fromLatin1(w.width)) << w.wide;
    EXPECT_EQ(MicrotabScrollSpeed(QStringLiteral("5")), "05");
    EXPECT_EQ(MicrotabScrollSpeed(QStringLiteral("90")), "90");
}

TEST(MicrogateFormats, DisplayCommandsCarryTheirPayload)
{
    // In the scroll frames below, 18 follows the "00" and 05 closes the parameters, right before
    // the text.
    const MicrotabScroll scroll{QStringLiteral("18"), QStringLiteral("05")};
    // The text is filled with blanks to 20 characters, here 9 and 11, so a shorter text overwrites
    // what a longer one left.
    EXPECT_EQ(MicrotabTextLine(QStringLiteral("7     :05")), MicrogateFrame(B("AS007     :05           ")));
    // Cut to 20 characters.
    EXPECT_EQ(MicrotabTextLine(QStringLiteral("123456789012345678901234")), MicrogateFrame(B("AS0012345678901234567890")));
    EXPECT_EQ(MicrotabBoardText(QLatin1Char('C'), QStringLiteral("x")), MicrogateFrame(B("CS00x                   ")));
    // Number 3 addresses the board with letter C. An empty text still sends its 20 blanks.
    EXPECT_EQ(MicroGraphSBString(3, QString()), MicrogateFrame(B("CS00                    ")));
    // On display A a reset frame goes ahead of the message, and three blanks follow the text.
    // Board B below gets no reset, and an empty text leaves just the three blanks.
    EXPECT_EQ(MicrotabScrollMessage(QStringLiteral("Hi"), scroll), MicrotabResetA() + MicrogateFrame(B("AO0018005Hi   ")));
    EXPECT_EQ(MicrotabBoardScroll(QLatin1Char('A'), QStringLiteral("Hi"), scroll),
              MicrotabScrollMessage(QStringLiteral("Hi"), scroll));
    EXPECT_EQ(MicrotabBoardScroll(QLatin1Char('B'), QString(), scroll), MicrogateFrame(B("BO0018005   ")));
    EXPECT_EQ(MicrotabBoardReset(QLatin1Char('C')), MicrogateFrame(B("CR")));
    // Names are framed in the code page: "é" is one byte.
    EXPECT_EQ(MicrotabTextLine(QStringLiteral("Ren\u00e9")).size(), 4 + 20 + 3);
}

TEST(MicrogateFormats, MicrographTextsArePlacedAtTheirPixels)
{
    // "(" is the byte 40, the x position, and \x10 is 16, the y position. The literal is split
    // after \x02 because the digit 1 would otherwise be read as part of the hex escape.
    EXPECT_EQ(MicroGraphGraphicalSBString(40, 16, QStringLiteral("1:05.32")), MicrogateFrame(B("@S(\0\x10\0\0\x02" "1:05.32")));
    // Board 2 of the 2-high board is its third row; of the single board, the second.
    const auto at = [](int x, int y, const char *text) {
        return MicroGraphGraphicalSBString(x, y, QString::fromLatin1(text));
    };
    // Three frames are joined: the bib at x 0, three wide from the left; the time at 40, seven
    // wide; the rank at 107, two wide from the right. A longer bib is cut, so "1234" shows as
    // "123".
    EXPECT_EQ(MicroGraphBibTimeRank(BoardKind::Micrograph2High, 2, QStringLiteral("7"), QStringLiteral(" 3"),
                                    QStringLiteral("1:05.32")),
              at(0, 32, "7  ") + at(40, 32, "1:05.32") + at(107, 32, " 3"));
    EXPECT_EQ(MicroGraphBibTimeRank(BoardKind::Micrograph, 2, QStringLiteral("1234"), QStringLiteral("3"),
                                    QStringLiteral("  5.3")),
              at(0, 16, "123") + at(40, 16, "  5.3  ") + at(107, 16, " 3"));
    // With nothing to show, the blanks are one character wider than the fields: 4, 8 and 3 instead
    // of 3, 7 and 2.
    EXPECT_EQ(MicroGraphBibTimeRank(BoardKind::Micrograph, 1, QString(), QString(), QString()),
              at(0, 0, "    ") + at(40, 0, "        ") + at(107, 0, "   "));
    EXPECT_EQ(MicroGraphNameRow(2, QStringLiteral("RACER, Ann")), at(0, 48, "RACER, Ann          "));
}

TEST(MicrogateFormats, LeaderRowsShowRankBibNameAndTime)
{
    // Spells out the position bytes instead of calling MicroGraphGraphicalSBString, and takes
    // bytes so that \xff passes unchanged. An x of 199, used for the wide board, still fits in one
    // byte.
    const auto at = [](int x, int y, const QByteArray &text) {
        return MicrogateFrame(QByteArray("@S") + char(x) + '\0' + char(y) + QByteArray(2, '\0') + '\x02' + text);
    };
    // Rank 0 is blank and rank 100 is held at 99 to stay within two characters. While running, the
    // decimals go and \xff takes the place of the point, so " 1:05.00" becomes "1:05\xff  ".
    const struct {
        const char *name;
        int type;
        int row, rank;
        const char *time;
        bool running;
        QByteArray rankText, timeText;
    } cases[] = {
        {"whole minutes", BoardKind::Micrograph, 1, 3, " 1:05.32", false, B("3 "), B("1:05.32")},
        {"four characters get a gap and a blank", BoardKind::Micrograph, 2, 12, "   5.32", false, B("12"), B(" \xff 5.32")},
        {"five characters get a gap", BoardKind::Micrograph, 1, 100, "  65.32", false, B("99"), B(" \xff" "65.32")},
        {"no rank, running", BoardKind::Micrograph, 3, 0, " 1:05.00", true, B("  "), B("1:05\xff  ")},
        {"running seconds", BoardKind::Micrograph, 1, 0, "   5.00", true, B("  "), B(" \xff 5\xff  ")},
        {"no decimals", BoardKind::Micrograph, 4, 1, "DNF", false, B("1 "), B(" DNF  ")},
    };
    for (const auto &c : cases) {
        // Rows count from 1 and are 16 pixels high, so row 4 starts at pixel 48.
        const int y = (c.row - 1) * 16;
        EXPECT_EQ(MicroGraphRowString(c.type, c.row, c.rank, QStringLiteral("7"), QStringLiteral("RACER, Ann"),
                                      QString::fromLatin1(c.time), c.running),
                  at(0, y, c.rankText) + at(26, y, B("  7")) + at(71, y, c.timeText))
            << c.name;
    }
    // The wide board puts the name between bib and time.
    EXPECT_EQ(MicroGraphRowString(BoardKind::Micrograph2High2Wide, 1, 1, QStringLiteral("7"), QStringLiteral("RACER, Ann"),
                                  QStringLiteral(" 1:05.32"), false),
              at(0, 0, B("1 ")) + at(26, 0, B("  7")) + at(60, 0, B("RACER, Ann          ")) + at(199, 0, B("1:05.32")));
}

TEST(MicrogateFormats, DisplayTextsOfResultsAndRunningTimes)
{
    MicrotabCompetitor found;
    found.Found = true;
    found.Name = QStringLiteral("RACER, Ann");
    MicrotabCompetitor combined = found;
    combined.CombinedResult = QStringLiteral("   2:10.64");
    MicrotabCompetitor missing;
    // Type 16 writes the rank even when it is 0 and pads the seconds to "05.32"; type 17 omits
    // rank 0 and writes "5.32". The numeric flag drops the name but leaves the two blanks before
    // it. A combined result without a rank shows "()".
    const struct {
        const char *name;
        int type, place;
        qint64 ms;
        MicrotabCompetitor c;
        bool numeric;
        const char *text;
    } cases[] = {
        {"16 rank 0 in brackets", 16, 0, 5320, found, false, "7   05.32 (0)  RACER, Ann"},
        {"16 minutes and combined", 16, 2, 65320, combined, false, "7   1:05.32 (2)  2:10.64 ()  RACER, Ann"},
        {"16 numbers only", 16, 1, 65320, found, true, "7   1:05.32 (1)  "},
        {"16 not found", 16, 1, 65320, missing, false, "7   1:05.32 (1)  "},
        {"17 no rank, plain seconds", 17, 0, 5320, found, false, "7   5.32  RACER, Ann"},
        {"17 rank", 17, 3, 65320, found, true, "7   1:05.32 (3)  "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MicrotabResultText(c.type, QStringLiteral("7"), c.place, c.ms, c.c, c.numeric),
                  QString::fromLatin1(c.text))
            << c.name;
    combined.CombinedRank = 4;
    EXPECT_EQ(MicrotabResultText(16, QStringLiteral("7"), 2, 65320, combined, true), "7   1:05.32 (2)  2:10.64 (4)  ");

    // Tenths are cut, not rounded: 5900 ms stays at 5 seconds.
    EXPECT_EQ(MicrotabRunningText(QStringLiteral("12"), 5900), "12    :05");
    EXPECT_EQ(MicrotabRunningText(QStringLiteral("12"), 65900), "12   1:05");
    // Result and running texts are 7 characters, the wide one 8. At 605320 ms the minutes need two
    // digits, so the 7-character result loses its hundredths: "10:05.3".
    const struct {
        qint64 ms;
        const char *result, *running, *wide;
    } times[] = {
        {5320, "   5.32", "   5.  ", "    5.32"},
        {65320, "1:05.32", "1:05.  ", " 1:05.32"},
        {605320, "10:05.3", "10:05. ", "10:05.32"},
    };
    for (const auto &t : times) {
        EXPECT_EQ(MicroGraphResultTime(t.ms), QString::fromLatin1(t.result)) << t.ms;
        EXPECT_EQ(MicroGraphRunningTime(t.ms), QString::fromLatin1(t.running)) << t.ms;
        EXPECT_EQ(MicroGraphWideTime(t.ms, false), QString::fromLatin1(t.wide)) << t.ms;
    }
    // With the flag set the decimals become "00", and the width stays 8.
    EXPECT_EQ(MicroGraphWideTime(65320, true), " 1:05.00");
}

} // namespace
