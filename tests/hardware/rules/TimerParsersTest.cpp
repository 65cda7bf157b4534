#include "hardware/rules/TimerParsers.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/TimerTypes.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

#include <random>

using namespace pistora;

namespace {

using Kind = TimerReading::Kind;

// Times of the lines below.
constexpr qint64 At091502345 = ((9 * 3600LL + 15 * 60 + 2) * 1000 + 345) * 1000; // 09:15:02.345
constexpr qint64 Run10543 = (65 * 1000LL + 432) * 1000;                          // 1:05.432

TimerReading In(qint64 raw, qint64 micro)
{
    return {Kind::Input, raw, micro};
}

TimerReading Net(qint64 bib, qint64 micro)
{
    return {Kind::NetTime, bib, micro};
}

std::string Describe(const QList<TimerReading> &readings)
{
    std::string text;
    for (const TimerReading &r : readings)
        text += (r.What == Kind::Input ? "input " : "bib ") + std::to_string(r.Number) + " at " +
                std::to_string(r.MicroTime) + "; ";
    return text.empty() ? "nothing" : text;
}

struct LineCase {
    const char *name;
    int type;
    QByteArray text; // as the timer sends it (Latin-1 bytes)
    QList<TimerReading> expected;
};

// The line formats of every serial timer type, with the fields read from their fixed places.
const std::vector<LineCase> &LineCases()
{
    static const std::vector<LineCase> cases = {
        // TAG Heuer CP 520/705, PTB 605 and the PTB library's messages: "T" lines.
        {"CP520 channel 01", 1, "T     00000 01 09:15:02.345600\r", {In(1, At091502345 + 600)}},
        {"CP520 channel blank 3", 1, "T     00000  3 09:15:02.345600\r", {In(3, At091502345 + 600)}},
        {"CP520 channel 12", 1, "T     00000 12 09:15:02.345600\r", {In(12, At091502345 + 600)}},
        {"CP520 noise before the line", 1, "\x07zz\rT     00000 02 09:15:02.345600\r", {In(2, At091502345 + 600)}},
        {"CP520 channel 00", 1, "T     00000 00 09:15:02.345600\r", {}},
        {"CP520 channel 17", 1, "T     00000 17 09:15:02.345600\r", {}},
        {"CP520 too short", 1, "T    00000 01 09:15:02.345600\r", {}},
        {"CP520 not a T line", 1, "R     00000 01 09:15:02.345600\r", {}},
        // Control characters around a field's digits are trimmed as blanks are.
        {"CP520 tab before the hour", 1, "T     00000 01 \t9:15:02.345600\r", {In(1, At091502345 + 600)}},
        {"CP520 NUL after the channel", 1, QByteArray("T     00000 1\0 09:15:02.345600\r", 31),
         {In(1, At091502345 + 600)}},
        {"PTB605 (1 of 2)", 2, "T     00000 02 09:15:02.345600\r", {In(2, At091502345 + 600)}},
        {"PTB605 library message", 15, "T     00000 04 09:15:02.345600\r", {In(4, At091502345 + 600)}},
        // TAG 520/705 net times: "R " with the run time, "TA" for did not finish.
        {"TAG net time", 20, "R 0001   17    00:01:05.432   \r", {Net(17, Run10543)}},
        {"TAG net DNF", 20, "TA0001   17                   \r", {Net(17, -1)}},
        {"TAG net bib 0", 20, "R 0001    0    00:01:05.432   \r", {}},
        {"TAG net other line", 20, "T 0001   17    00:01:05.432   \r", {}},
        // TAG Heuer CP 540/545/440, read from the start of the line.
        {"CP540", 23, "TN 0012 0001 07 09:15:02.34567\r", {In(7, At091502345 + 670)}},
        {"CP540 after a line feed", 23, "\nTN 0012 0001 07 09:15:02.34567\r", {In(7, At091502345 + 670)}},
        {"CP540 channel 12", 23, "TN 0012 0001 12 09:15:02.34567\r", {In(12, At091502345 + 670)}},
        {"CP540 channel blank 7", 23, "TN 0012 0001  7 09:15:02.34567\r", {In(7, At091502345 + 670)}},
        {"CP540 blank fifth decimal", 23, "TN 0012 0001 07 09:15:02.3456 \r", {In(7, At091502345 + 600)}},
        // The length test counts the line feed: a 30-character line after one is read...
        {"CP540 short line after a line feed", 23, "\nTN 0012 0001 07 09:15:02.3456\r", {In(7, At091502345 + 600)}},
        // ... and cleared without it.
        {"CP540 short line", 23, "TN 0012 0001 07 09:15:02.3456\r", {}},
        {"CP540 input 0", 23, "TN 0012 0001 00 09:15:02.34567\r", {}},
        {"CP540 net time", 24, "RR 0012   42 01 00:01:05.4321 \r", {Net(42, Run10543 + 100)}},
        {"CP540 net time after a line feed", 24, "\nRR 0012   42 01 00:01:05.4321 \r", {Net(42, Run10543 + 100)}},
        {"CP540 net time bib blank", 24, "RR 0012      01 00:01:05.4321 \r", {}},
        // TAG Heuer 503, 505, 502: the input digit, then HHMMSSFFF before the CR.
        {"TAG 503", 3, "  3 091502345\r", {In(3, At091502345)}},
        {"TAG 505", 4, "   2091502345\r", {In(2, At091502345)}},
        {"TAG 505 NUL before the CR", 4, QByteArray("   2091502345\0\r", 15), {In(2, At091502345)}},
        {"TAG 502", 13, "   1091502345\r", {In(1, At091502345)}},
        {"TAG 502 too short", 13, "  1091502345\r", {}},
        // TAG Heuer 650: receivers and the transmitter.
        {"TAG 650 receiver 1", 18, "T R  00001 1 09:15:02.345 00\r", {In(1, At091502345)}},
        {"TAG 650 receiver 2", 18, "T R  00001 2 09:15:02.345 00\r", {In(2, At091502345)}},
        {"TAG 650 transmitter 1", 18, "T X  00001 1 09:15:02.345 00\r", {In(3, At091502345)}},
        {"TAG 650 transmitter 2", 18, "T X  00001 2 09:15:02.345 00\r", {}},
        // OMEGA TL5005: STX, "F", the time without separators, the input before the CR.
        {"TL5005 intermediate", 19, "\x02" "F 01091502345 2 \r", {In(2, At091502345)}},
        {"TL5005 input 4", 19, "\x02" "F 01091502345 4 \r", {}},
        {"TL5005 without STX", 19, " F 01091502345 2 \r", {}},
        // Omega OTR7 net times end in EOT.
        {"OTR7 net time", 21, " 42 00:01:05.432\x04", {Net(42, Run10543)}},
        {"OTR7 bib 0", 21, "  0 00:01:05.432\x04", {}},
        {"OTR7 time 0", 21, " 42 00:00:00.000\x04", {}},
        {"OTR7 ended by CR is not read", 21, " 42 00:01:05.432\r", {}},
        // ALGE S4: "Z " is input 1, "01" .. "15" inputs 2 .. 16.
        {"S4 channel Z", 6, " 0012 Z  09:15:02.345\r", {In(1, At091502345)}},
        {"S4 channel 03", 6, " 0012 03 09:15:02.345\r", {In(4, At091502345)}},
        {"S4 channel 15", 7, " 0012 15 09:15:02.345\r", {In(16, At091502345)}},
        {"S4 N at len-14", 6, " 0012 ZN 09:15:02.345\r", {}},
        {"S4 channel 00", 7, " 0012 00 09:15:02.345\r", {}},
        // ALGE Comet.
        {"Comet DIN start", 8, " 0012 1 09:15:02.345\r", {In(1, At091502345)}},
        {"Comet blank channel", 8, " 0012   09:15:02.345\r", {In(1, At091502345)}},
        {"Comet DIN finish", 8, " 0012 4 09:15:02.345\r", {In(2, At091502345)}},
        {"Comet intermediate", 8, " 0012 8 09:15:02.345\r", {In(3, At091502345)}},
        {"Comet banana jacks", 8, " 0012 2 09:15:02.345\r", {In(4, At091502345)}},
        {"Comet other channel", 8, " 0012 5 09:15:02.345\r", {}},
        {"Comet AL line of 22", 8, "00124AL4 09:15:02.345\r", {In(2, At091502345)}},
        {"Comet AL in a longer line", 8, "0012 8AL  09:15:02.345 0042\r", {In(3, At091502345)}},
        {"Comet line starting with AL", 8, "AL0012 1 09:15:02.345\r", {}},
        // ALGE S3.
        {"S3 start", 9, "0012 SZ  09:15:02.345\r", {In(1, At091502345)}},
        {"S3 finish", 9, "0012 ZZ  09:15:02.345\r", {In(2, At091502345)}},
        {"S3 channel 3", 9, "0012  3  09:15:02.345\r", {In(5, At091502345)}},
        {"S3 channel 7", 9, "0012  7  09:15:02.345\r", {}},
        // ALGE TdC8000 Plus: "C0" .. "C9", with ten-thousandths.
        {"TdC8000 C4", 5, " 0012 C4  09:15:02.1234 00\r", {In(5, (33302LL * 1000 + 123) * 1000 + 400)}},
        {"TdC8000 C9 marked ?", 5, "?0012 C9  09:15:02.1234 00\r", {In(10, (33302LL * 1000 + 123) * 1000 + 400)}},
        {"TdC8000 other mark", 5, "x0012 C4  09:15:02.1234 00\r", {}},
        // ALGE TdC4000 net times: minutes, seconds, hundredths.
        {"TdC4000 net time", 12, " 42C1 0001 01:05.43   \r", {Net(42, 65430000)}},
        {"TdC4000 bib 0", 12, "  0C1 0001 01:05.43   \r", {Net(0, 65430000)}},
        {"TdC4000 tab before the bib", 12, "\t42C1 0001 01:05.43   \r", {Net(42, 65430000)}},
        // ALGE Timy: taken at its fourth decimal, missing decimals sent as blanks.
        {"Timy channel 0", 14, " 0012 C0  12:34:56.7890", {In(1, 45296789000)}},
        {"Timy channel 3", 14, " 0012 C3  12:34:56.7891", {In(4, 45296789100)}},
        {"Timy two decimals and blanks", 14, " 0012 C1  12:34:56.78  ", {In(2, 45296780000)}},
        {"Timy channel 8", 14, " 0012 C8  12:34:56.7890", {}},
        {"Timy T line", 14, " 0012  T  12:34:56.7890", {}},
        // MicroGate RaceTime2.
        {"RaceTime2 start", 10, "0001 0000 0 1 091502345\r", {In(1, At091502345)}},
        {"RaceTime2 stop", 11, "0001 0000 5 1 091502345\r", {In(2, At091502345)}},
        {"RaceTime2 lap", 22, "0001 0000 1 1 091502345\r", {In(3, At091502345)}},
        {"RaceTime2 aux", 22, "0001 0000 4 1 091502345\r", {In(4, At091502345)}},
        {"RaceTime2 unnamed channel", 10, "0001 0000 7 1 091502345\r", {In(5, At091502345)}},
        {"RaceTime2 Z line", 10, "0001 0000 0Z1 091502345\r", {}},
        {"RaceTime2 short line joins the next", 10, "0 091502345\r0001 0000 5 1 091503345\r",
         {In(2, At091502345 + 1000000)}},
        // MicroGate REI2: ends in a digit and a blank.
        {"REI2 start", 16, "0012 00001 01 1000 00 0915023456 00 00 0 ", {In(1, At091502345 + 600)}},
        {"REI2 stop", 16, "0012 00001 01 1515 00 0915023456 00 00 0 ", {In(2, At091502345 + 600)}},
        {"REI2 lap", 16, "0012 00001 01 1532 00 0915023456 00 00 0 ", {In(3, At091502345 + 600)}},
        {"REI2 aux", 16, "0012 00001 01 1547 00 0915023456 00 00 0 ", {In(4, At091502345 + 600)}},
        {"REI2 other code", 16, "0012 00001 01 1999 00 0915023456 00 00 0 ", {}},
        {"REI2 ended by CR", 16, "0012 00001 01 1000 00 0915023456 00 00 0\r", {}},
    };
    return cases;
}

TEST(TimerParsers, EveryTypeReadsItsLineFormats)
{
    QList<int> covered;
    for (const LineCase &c : LineCases()) {
        QString buffer;
        const QList<TimerReading> got = TakeTimerText(c.type, buffer, QString::fromLatin1(c.text));
        EXPECT_EQ(got, c.expected) << c.name << ": " << Describe(got) << " instead of " << Describe(c.expected);
        covered << c.type;
    }
    // Every type has lines of its own above; the SRT1000 sends records through its library.
    for (int type = 1; type < TimerTypeCount; ++type) {
        if (type != TimerKind::SummitSrt1000) {
            EXPECT_TRUE(covered.contains(type)) << ExternalTimer(type).Name.toStdString();
        }
    }
}

TEST(TimerParsers, AMalformedLineGivesNoImpulseAndCostsNotTheNextLine)
{
    struct Case {
        const char *name;
        int type;
        QByteArray bad;
        QByteArray good;
    } cases[] = {
        {"letter in the minutes", 1, "T     00000 01 09:1x:02.345600\r", "T     00000 02 09:15:02.345600\r"},
        {"hour 25", 1, "T     00000 01 25:15:02.345600\r", "T     00000 02 09:15:02.345600\r"},
        {"minute 60", 6, " 0012 Z  09:60:02.345\r", " 0012 01 09:15:02.345\r"},
        {"sign in the seconds", 3, "  3 0915-2345\r", "  2 091502345\r"},
        {"letter in the channel", 1, "T     00000 0x 09:15:02.345600\r", "T     00000 02 09:15:02.345600\r"},
        // A line read from its start: the bad one must not stand before the next.
        {"CP540 letter in the seconds", 23, "TN 0012 0001 07 09:15:0x.34567\r", "\nTN 0012 0001 02 09:15:02.34567\r"},
        {"net time letter in the bib", 20, "R 0001   1x    00:01:05.432   \r", "R 0001   18    00:01:05.432   \r"},
        {"Timy letter in the time", 14, " 0012 C0  12:3x:56.7890", " 0012 C1  12:34:56.7890"},
        {"control character between digits", 1, "T     00000 01 09:15:02.3\t5600\r", "T     00000 02 09:15:02.345600\r"},
    };
    for (const Case &c : cases) {
        QString buffer;
        TimerCharacterResult last;
        for (char ch : c.bad)
            last = TakeTimerCharacter(c.type, buffer, QLatin1Char(ch));
        EXPECT_EQ(last.Outcome, TimerCharacterOutcome::Malformed) << c.name;
        EXPECT_FALSE(last.Reading) << c.name;
        EXPECT_TRUE(buffer.isEmpty()) << c.name;
        const QList<TimerReading> next = TakeTimerText(c.type, buffer, QString::fromLatin1(c.good));
        ASSERT_EQ(next.size(), 1) << c.name;
        EXPECT_EQ(next[0].Number, c.type == 20 ? 18 : 2) << c.name;
    }
}

TEST(TimerParsers, TheBufferTakesCharactersUpTo150AndKeepsTheLast50)
{
    QString buffer = QStringLiteral("T ");
    EXPECT_EQ(TakeTimerCharacter(1, buffer, QChar(200)).Outcome, TimerCharacterOutcome::Ignored);
    EXPECT_EQ(TakeTimerCharacter(1, buffer, QChar(151)).Outcome, TimerCharacterOutcome::Ignored);
    EXPECT_EQ(buffer, "T ");
    EXPECT_EQ(TakeTimerCharacter(1, buffer, QChar(150)).Outcome, TimerCharacterOutcome::Kept);
    EXPECT_EQ(buffer.size(), 3);

    buffer.clear();
    QString sixty;
    for (int i = 0; i < 60; ++i)
        sixty += QChar(u'A' + i % 26);
    TakeTimerText(1, buffer, sixty);
    EXPECT_EQ(buffer, sixty.right(TimerLineLimit));

    // A line whose start was pushed out is read from its end as usual.
    buffer.clear();
    TakeTimerText(1, buffer, QString(45, QLatin1Char('#')));
    EXPECT_EQ(TakeTimerText(1, buffer, QStringLiteral("T     00000 05 09:15:02.345600\r")),
              QList<TimerReading>{In(5, At091502345 + 600)});
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(TimerParsers, WhatEachCharacterDoesToTheBuffer)
{
    QString buffer;
    EXPECT_EQ(TakeTimerCharacter(1, buffer, QLatin1Char('T')).Outcome, TimerCharacterOutcome::Kept);
    // A CR completes the line; too short, it is cleared.
    EXPECT_EQ(TakeTimerCharacter(1, buffer, QLatin1Char('\r')).Outcome, TimerCharacterOutcome::Cleared);
    EXPECT_TRUE(buffer.isEmpty());
    // The TdC4000 keeps a CR line that is not one of its own: it is pushed out in time.
    TakeTimerText(12, buffer, QStringLiteral("hello\r"));
    EXPECT_EQ(buffer, "hello\r");
    // A type change keeps the buffer; the new type reads on from it.
    TakeTimerText(1, buffer, QStringLiteral("T     00000 01 09:15:02.3456"));
    EXPECT_EQ(TakeTimerText(2, buffer, QStringLiteral("00\r")), QList<TimerReading>{In(1, At091502345 + 600)});
}

TEST(TimerParsers, AReadingTakesTheCodesOfTheTimersMapping)
{
    TimerMappingType map = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
    // The S4's input 4 (c3) starts the right course and nothing on the single course.
    EXPECT_EQ(ImpulseOf(In(4, 5), map), (TimerImpulse{0, 3, 5, 4}));
    EXPECT_EQ(ImpulseOf(In(1, 5), map), (TimerImpulse{1, 1, 5, 1}));
    // A net time carries 1000 + bib everywhere.
    EXPECT_EQ(ImpulseOf(Net(17, -1), map), (TimerImpulse{1017, 1017, -1, 1017}));
}

class ProcessNewCharacterTest : public test::CleanProgramTest {
protected:
    void feed(int timer, int type, const QByteArray &text)
    {
        QString &buffer = timer == 2 ? buffer2 : buffer1;
        for (char c : text)
            ProcessNewCharacter(timing, queue, timer, type, buffer, QChar(uchar(c)));
    }
    TimingDataType timing;
    ImpulseQueue queue{timing};
    QString buffer1, buffer2;
};

TEST_F(ProcessNewCharacterTest, EachTimerQueuesWithItsOwnMapping)
{
    timing.TimerMapping = ExternalTimer(TimerKind::TagCp520).Mapping;
    timing.TimerMappingTwo[1][3] = 5; // the 2nd timer's input 3 is intermediate 3
    feed(1, TimerKind::TagCp520, "T     00000 01 09:15:02.345600\r");
    feed(2, 3, "  3 091503345\r");
    ASSERT_EQ(queue.TimesGrid.RowCount(), 2);
    EXPECT_EQ(queue.TimesGrid.Row(0).Code, 1);
    EXPECT_EQ(queue.TimesGrid.Row(0).MicroTime, At091502345 + 600);
    EXPECT_EQ(queue.TimesGrid.Row(1).Code, 5);
    EXPECT_EQ(queue.TimesGrid.Row(1).MicroTime, At091502345 + 1000000);
    // Timer 1's dual mapping gives the left start; the 2nd timer maps nothing there.
    ASSERT_EQ(queue.DualGrid.RowCount(), 1);
    EXPECT_EQ(queue.DualGrid.Row(0).Code, 1);
}

TEST_F(ProcessNewCharacterTest, NetTimesQueueTheBibWithDnfAsMinusOne)
{
    feed(1, TimerKind::TagNetTimes, "TA0001   17                   \r");
    feed(1, TimerKind::TagNetTimes, "R 0001   18    00:01:05.432   \r");
    ASSERT_EQ(queue.TimesGrid.RowCount(), 2);
    EXPECT_EQ(queue.TimesGrid.Row(0).Code, 1017);
    EXPECT_EQ(queue.TimesGrid.Row(0).MicroTime, -1);
    EXPECT_EQ(queue.TimesGrid.Row(1).Code, 1018);
    EXPECT_EQ(queue.TimesGrid.Row(1).MicroTime, Run10543);
    EXPECT_EQ(queue.DualGrid.Row(1).Code, 1018);
}

TEST_F(ProcessNewCharacterTest, TheTdC4000QueuesBibZeroAsCode1000)
{
    // Unlike the other net-time timers, whose bib 0 gives nothing.
    feed(1, TimerKind::AlgeTdC4000, "  0C1 0001 01:05.43   \r");
    feed(1, TimerKind::TagNetTimes, "R 0001    0    00:01:05.432   \r");
    feed(1, TimerKind::AlgeTdC4000, "  7C1 0001 01:05.43   \r");
    ASSERT_EQ(queue.TimesGrid.RowCount(), 2);
    EXPECT_EQ(queue.TimesGrid.Row(0).Code, 1000);
    EXPECT_EQ(queue.TimesGrid.Row(0).MicroTime, 65430000);
    EXPECT_EQ(queue.TimesGrid.InputText(queue.TimesGrid.Row(0)), "E0");
    EXPECT_EQ(queue.TimesGrid.Row(1).Code, 1007);
}

TEST_F(ProcessNewCharacterTest, AMalformedLineIsTracedAndQueuesNothing)
{
    ClearErrorTrace();
    SetErrorTraceOn(true);
    feed(1, TimerKind::TagCp520, "T     00000 01 09:1x:02.345600\r");
    EXPECT_EQ(queue.TimesGrid.RowCount(), 0);
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("TimingTest 2102 EConvertError"))) << ErrorTrace().toStdString();
}

// Random bytes and damaged real lines for every type, from a fixed seed: nothing crashes or
// hangs, the buffer stays within its limit, and whatever is read is an impulse the queue can take.
TEST(TimerParsers, RandomInputNeverBreaksAParser)
{
    std::mt19937 random(17);
    const QByteArray alphabet = QByteArray("0123456789 :.TNRAZLCSFx?\r\r\n", 27) + QByteArray("\x02\x04\0", 3);
    std::vector<QByteArray> lines;
    for (const LineCase &c : LineCases())
        lines.push_back(c.text);
    auto check = [](int type, const QString &buffer, const TimerCharacterResult &r) {
        ASSERT_LE(buffer.size(), TimerLineLimit) << type;
        if (!r.Reading)
            return;
        const TimerReading &reading = *r.Reading;
        if (reading.What == Kind::Input) {
            ASSERT_GE(reading.Number, 1) << type;
            ASSERT_LE(reading.Number, 16) << type;
            ASSERT_GE(reading.MicroTime, 0) << type;
            ASSERT_LT(reading.MicroTime, 86400LL * 1000000) << type;
        } else {
            ASSERT_GE(reading.Number, type == TimerKind::AlgeTdC4000 ? 0 : 1) << type;
            ASSERT_TRUE(reading.MicroTime == -1 || (reading.MicroTime >= 0 && reading.MicroTime < 100 * 3600LL * 1000000))
                << type;
        }
    };
    for (int type = 0; type <= TimerTypeCount; ++type) {
        QString buffer;
        for (int i = 0; i < 20000; ++i) {
            const int pick = int(random() % 4);
            const QChar c = pick == 0 ? QChar(uchar(random() % 256)) : QChar(uchar(alphabet[random() % alphabet.size()]));
            const TimerCharacterResult r = TakeTimerCharacter(type, buffer, c);
            check(type, buffer, r);
        }
        for (int i = 0; i < 2000; ++i) {
            QByteArray line = lines[random() % lines.size()];
            const int damage = 1 + int(random() % 3);
            for (int d = 0; d < damage; ++d)
                line[int(random() % line.size())] = alphabet[random() % alphabet.size()];
            for (char ch : line) {
                const TimerCharacterResult r = TakeTimerCharacter(type, buffer, QChar(uchar(ch)));
                check(type, buffer, r);
            }
        }
    }
}

} // namespace
