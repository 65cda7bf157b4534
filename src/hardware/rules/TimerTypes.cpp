/*
 * Holds one constant table of timer types, built on first use, and answers lookups by list index.
 * Small helpers build the input names and turn pair lists into mapping arrays, so that each row
 * reads as plain data. A row's place is its index: the TimerKind constants and the list entries
 * depend on the order, so moving a row changes what a stored index means. Lookups return
 * references into the table, which lives until the program ends.
 */
#include "hardware/rules/TimerTypes.h"

#include <QStringList>

#include <array>
#include <initializer_list>
#include <utility>

namespace pistora {

namespace {

using Pairs = std::initializer_list<std::pair<int, int>>; // raw input, code

// Single-course codes 1 Start, 2 Finish, 3 Intermediate 1; dual-course codes 1 Left Start,
// 2 Left Finish, 3 Right Start, 4 Right Finish.
const Pairs StartFinish = {{1, 1}, {2, 2}};
const Pairs DualFourInputs = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
// Inputs count from 1 but channels from c0, so raw input 4 is c3 and gives code 3, Right Start.
// Raw input 3 (c2) has no pair and so no dual-course code.
const Pairs DualAlge = {{1, 1}, {2, 2}, {4, 3}, {5, 4}}; // ALGE: course B starts on c3, finishes on c4

// Names from `count` + 1 on stay empty. An empty prefix gives the bare numbers "1", "2" and so on.
InputDescriptionType Numbered(const QString &prefix, int count)
{
    InputDescriptionType names;
    for (int i = 1; i <= count; ++i)
        names[i] = prefix + QString::number(i);
    return names;
}

// The counter is raised before each store because the array starts at 1: the first name of the
// list belongs to input 1.
InputDescriptionType Listed(std::initializer_list<const char *> list)
{
    InputDescriptionType names;
    int i = 0;
    for (const char *name : list)
        names[++i] = QString::fromLatin1(name);
    return names;
}

// The first ten names are fixed whatever the count. With 16 the loop adds inputs 11 to 16 as "c10"
// to "c15"; with 10 it adds nothing.
InputDescriptionType AlgeChannels(int count)
{
    InputDescriptionType names = Listed({"Start on A (c0)", "Finish on A (c1)", "Int. on A (c2)", "Start on B (c3)",
                                         "Finish on B (c4)", "Int. on B (c5)", "Start on C (c6)",
                                         "Finish on C (c7)", "Int. on C (c8)", "c9"});
    for (int i = 11; i <= count; ++i)
        names[i] = QStringLiteral("c") + QString::number(i - 1);
    return names;
}

// One running index crosses the devices: inputs 1 to 8 are device 1, 9 to 12 device 2, and 13 to
// 16 the single inputs of devices 3 to 6. So "Device 2 Input 1" is input 9.
InputDescriptionType Srt1000Inputs()
{
    InputDescriptionType names;
    int i = 0;
    for (int n = 1; n <= 8; ++n)
        names[++i] = QStringLiteral("Device 1 Input ") + QString::number(n);
    for (int n = 1; n <= 4; ++n)
        names[++i] = QStringLiteral("Device 2 Input ") + QString::number(n);
    for (int device = 3; device <= 6; ++device)
        names[++i] = QStringLiteral("Device ") + QString::number(device) + QStringLiteral(" Input 1");
    return names;
}

// The pairs are copied into the mapping here, because an initializer list only refers to its
// numbers, and one written inside a row is gone once the table is built.
ExternalTimerType Type(const char *name, qint32 baud, char parity, int bits, int stop, int inputs, Pairs single,
                       Pairs dual, InputDescriptionType names)
{
    ExternalTimerType t;
    t.Name = QString::fromLatin1(name);
    t.Baud = baud;
    t.Parity = QLatin1Char(parity);
    t.DataBits = quint8(bits);
    t.StopBits = quint8(stop);
    t.NumInputs = inputs;
    for (const auto &[input, code] : single)
        t.Mapping[1][input] = qint8(code);
    // Each pair is raw input, then code: {4, 3} sets Mapping[2][4] to 3. Inputs without a pair
    // keep the value of a fresh mapping.
    for (const auto &[input, code] : dual)
        t.Mapping[2][input] = qint8(code);
    t.InputNames = std::move(names);
    return t;
}

const std::array<ExternalTimerType, TimerTypeCount> &Table()
{
    // A static inside the function is built once, by the first caller, even when threads race for
    // it. One row too many does not compile, but a row too few compiles and leaves an empty type
    // at the end, so the rows must match TimerTypeCount.
    static const std::array<ExternalTimerType, TimerTypeCount> table = [] {
        const InputDescriptionType input16 = Numbered(QStringLiteral("Input "), 16);
        const InputDescriptionType raceTime = Listed({"Start", "Stop", "Lap", "Aux"});
        return std::array<ExternalTimerType, TimerTypeCount>{
            Type("none", 0, 'N', 0, 0, 0, {}, {}, {}),
            Type("TAG Heuer CP 520/705", 9600, 'N', 8, 1, 16, StartFinish, DualFourInputs, input16),
            Type("TAG Heuer PTB 605 (1 of 2)", 9600, 'N', 8, 1, 16, StartFinish, DualFourInputs, input16),
            Type("TAG Heuer 503", 2400, 'N', 8, 1, 8, StartFinish, DualFourInputs, Numbered(QStringLiteral("Input "), 8)),
            Type("TAG Heuer 505", 1200, 'N', 8, 1, 2, StartFinish, DualFourInputs, Numbered(QStringLiteral("Input "), 2)),
            Type("ALGE TdC8000 Plus", 9600, 'N', 8, 1, 10, StartFinish, DualAlge, AlgeChannels(10)),
            Type("ALGE S4  (default of 4800)", 4800, 'N', 8, 1, 16, StartFinish, DualAlge, AlgeChannels(16)),
            Type("ALGE S4  (modified to 2400)", 2400, 'N', 8, 1, 16, StartFinish, DualAlge, AlgeChannels(16)),
            Type("ALGE Comet", 2400, 'N', 8, 1, 4, StartFinish, DualFourInputs,
                 Listed({"Start on DIN plug", "Finish on DIN plug", "Intermediate on DIN", "Banana Jacks"})),
            Type("ALGE S3", 2400, 'N', 7, 2, 8, StartFinish, DualFourInputs, Numbered(QStringLiteral("Input "), 8)),
            Type("MicroGate RaceTime2 (1200)", 1200, 'N', 8, 1, 4, StartFinish, DualFourInputs, raceTime),
            Type("MicroGate RaceTime2 (2400)", 2400, 'N', 8, 1, 4, StartFinish, DualFourInputs, raceTime),
            Type("ALGE TdC4000", 2400, 'N', 8, 1, 4, StartFinish, DualFourInputs, Numbered(QStringLiteral("Input "), 4)),
            Type("TAG Heuer 502", 2400, 'N', 8, 1, 2, StartFinish, DualFourInputs, Numbered(QStringLiteral("Input "), 2)),
            Type("ALGE TIMY  (default 9600)", 9600, 'N', 8, 1, 8, StartFinish, DualAlge,
                 [] {
                     // This type numbers its channels from 0, so input 1 is "Channel 0" and input
                     // 8 is "Channel 7".
                     InputDescriptionType names;
                     for (int i = 1; i <= 8; ++i)
                         names[i] = QStringLiteral("Channel ") + QString::number(i - 1);
                     return names;
                 }()),
            Type("TAG Heuer PTB605 ver 13", 9600, 'N', 8, 1, 16, StartFinish, DualFourInputs, input16),
            Type("MicroGate REI2", 9600, 'N', 8, 1, 4, StartFinish, DualFourInputs,
                 Listed({"Start (00)", "Stop (15)", "Lap (01)", "Aux (16)"})),
            Type("Summit Systems SRT1000", 9600, 'N', 8, 1, 16, StartFinish, DualFourInputs, Srt1000Inputs()),
            Type("TAG Heuer 650", 9600, 'N', 8, 1, 3, StartFinish, {{1, 1}, {2, 2}, {3, 3}},
                 Listed({"Receiver 1", "Receiver 2", "Transmitter 1"})),
            Type("OMEGA TL5005", 9600, 'N', 7, 1, 3, {{1, 1}, {2, 3}, {3, 2}}, {{1, 1}, {2, 3}},
                 Listed({"Start", "Intermediate", "Finish"})),
            Type("TAG 520/705 Net Times Only", 9600, 'N', 8, 1, 16, StartFinish, DualFourInputs, input16),
            Type("Omega OTR7 Net Times", 9600, 'E', 7, 1, 16, StartFinish, DualFourInputs, Numbered(QString(), 16)),
            Type("MicroGate RaceTime2 (9600)", 9600, 'N', 8, 1, 4, StartFinish, DualFourInputs, raceTime),
            Type("TAG Heuer CP 540/545/440", 9600, 'N', 8, 1, 16, StartFinish, DualFourInputs, input16),
            Type("TAG Heuer CP 540/545/440 Net Times", 9600, 'N', 8, 1, 16, StartFinish, DualFourInputs, input16),
        };
    }();
    return table;
}

} // namespace

const ExternalTimerType &ExternalTimer(int index)
{
    const auto &table = Table();
    // The range is tested before the cast, as a negative index would turn into a huge one. -1 and
    // 25 both give row 0, which is why "none" must stay first.
    return index >= 0 && index < TimerTypeCount ? table[size_t(index)] : table[0];
}

QStringList TimerTypeNames()
{
    QStringList names;
    for (const ExternalTimerType &t : Table())
        names << t.Name;
    return names;
}

QStringList SecondTimerTypeNames()
{
    QStringList names = TimerTypeNames();
    // Only the text is replaced. Removing the entry would move the later types up by one, and
    // their list places would no longer be their indexes.
    names[TimerKind::SummitSrt1000] = QStringLiteral("- not used -");
    return names;
}

bool IsNetTimeTimer(int index)
{
    // AlgeTdC4000 belongs here too, although its list name says nothing of net times. An index
    // outside the table gives false.
    return index == TimerKind::AlgeTdC4000 || index == TimerKind::TagNetTimes ||
           index == TimerKind::OmegaOtr7NetTimes || index == TimerKind::TagCp540NetTimes;
}

TimerMappingType NoInputMapping()
{
    // Returned as a copy, so the caller may fill it in without touching the table.
    return ExternalTimer(TimerKind::None).Mapping;
}

} // namespace pistora
