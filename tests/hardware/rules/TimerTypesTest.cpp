/*
 * Checks the built-in tables of external timers against known rows: port settings, number of
 * inputs, and the codes each input starts with for one course and for two. ExternalTimer looks a
 * type up by index, and Mapped turns one course of its mapping into short text so that a whole row
 * compares as a string. The name lists, input labels and net-time flags are then checked by the
 * same indexes.
 */
#include "hardware/rules/TimerTypes.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// Writes one course as "input:code" pairs in input order and leaves out inputs with code 0, so
// "1:1 2:2 4:3 5:4" says that input 3 gives nothing.
QString Mapped(const TimerMappingType &map, int course)
{
    QStringList pairs;
    for (int input = 1; input <= TimerMappingInputs; ++input)
        if (map[course][input] != 0)
            pairs << QStringLiteral("%1:%2").arg(input).arg(map[course][input]);
    return pairs.join(u' ');
}

TEST(TimerTypes, EachTypeHasItsPortSettingsAndStartingMapping)
{
    const struct {
        int index;
        const char *name;
        qint32 baud;
        char parity;
        int bits, stop, inputs;
        const char *single, *dual;
    } rows[] = {
        {0, "none", 0, 'N', 0, 0, 0, "", ""},
        {1, "TAG Heuer CP 520/705", 9600, 'N', 8, 1, 16, "1:1 2:2", "1:1 2:2 3:3 4:4"},
        {6, "ALGE S4  (default of 4800)", 4800, 'N', 8, 1, 16, "1:1 2:2", "1:1 2:2 4:3 5:4"},
        {9, "ALGE S3", 2400, 'N', 7, 2, 8, "1:1 2:2", "1:1 2:2 3:3 4:4"},
        {17, "Summit Systems SRT1000", 9600, 'N', 8, 1, 16, "1:1 2:2", "1:1 2:2 3:3 4:4"},
        {18, "TAG Heuer 650", 9600, 'N', 8, 1, 3, "1:1 2:2", "1:1 2:2 3:3"},
        {19, "OMEGA TL5005", 9600, 'N', 7, 1, 3, "1:1 2:3 3:2", "1:1 2:3"},
        {21, "Omega OTR7 Net Times", 9600, 'E', 7, 1, 16, "1:1 2:2", "1:1 2:2 3:3 4:4"},
        {24, "TAG Heuer CP 540/545/440 Net Times", 9600, 'N', 8, 1, 16, "1:1 2:2", "1:1 2:2 3:3 4:4"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const ExternalTimerType &t = ExternalTimer(r.index);
        EXPECT_EQ(t.Name, QString::fromLatin1(r.name));
        EXPECT_EQ(t.Baud, r.baud);
        EXPECT_EQ(t.Parity, QLatin1Char(r.parity));
        EXPECT_EQ(t.DataBits, r.bits);
        EXPECT_EQ(t.StopBits, r.stop);
        EXPECT_EQ(t.NumInputs, r.inputs);
        EXPECT_EQ(Mapped(t.Mapping, 1), QString::fromLatin1(r.single));
        EXPECT_EQ(Mapped(t.Mapping, 2), QString::fromLatin1(r.dual));
    }
    // The table ends at index 24; one past either end gives the "none" entry.
    EXPECT_EQ(ExternalTimer(25).Name, "none");
    EXPECT_EQ(ExternalTimer(-1).Name, "none");
}

TEST(TimerTypes, TheListsAndTheInputNames)
{
    const QStringList first = TimerTypeNames();
    const QStringList second = SecondTimerTypeNames();
    ASSERT_EQ(first.size(), 25);
    ASSERT_EQ(second.size(), 25);
    EXPECT_EQ(first[17], "Summit Systems SRT1000");
    // A type that cannot be the second timer keeps its place in the list, so an index means the
    // same type in both.
    EXPECT_EQ(second[17], "- not used -");
    EXPECT_EQ(first[14], "ALGE TIMY  (default 9600)");

    // Inputs count from 1 but these labels count from 0, so input 11 is "c10".
    EXPECT_EQ(ExternalTimer(6).InputNames[11], "c10");
    EXPECT_EQ(ExternalTimer(6).InputNames[16], "c15");
    EXPECT_EQ(ExternalTimer(14).InputNames[8], "Channel 7");
    EXPECT_EQ(ExternalTimer(17).InputNames[9], "Device 2 Input 1");
    EXPECT_EQ(ExternalTimer(17).InputNames[16], "Device 6 Input 1");
    EXPECT_EQ(ExternalTimer(21).InputNames[16], "16");

    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(IsNetTimeTimer(i), i == 12 || i == 20 || i == 21 || i == 24) << i;
    // The joined text is empty only if no input of either course has a code.
    EXPECT_EQ(Mapped(NoInputMapping(), 1) + Mapped(NoInputMapping(), 2), "");
}

} // namespace
