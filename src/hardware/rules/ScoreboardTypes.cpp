/*
 * Holds the fixed facts about each scoreboard type and answers questions from them. One table,
 * indexed by type number, gives the name, the number of boards and the serial rates; the port
 * settings and the choices of the set-up window are both derived from it. The small predicates
 * group types by their behaviour and are shared with the code that formats and tests the boards.
 */
#include "hardware/rules/ScoreboardTypes.h"

#include <array>

namespace pistora {

namespace {

// The first rate of each list is the default when none is stored, so the order matters: putting
// 9600 first would change the rate of every type that uses the list.
const QList<int> Slow{1200, 2400, 9600};
const QList<int> Medium{2400, 9600};
const QList<int> Fast{9600};
const QList<int> SouthernCrossRates{1200, 2400};
const QList<int> MicrogateRates{1200, 2400, 4800, 9600};

// The position in the table is the type number, so a row can't be moved or inserted without
// changing what existing numbers mean. It is built on the first call and then shared by reference.
const std::array<ScoreboardTypeInfo, ScoreboardTypeCount> &Types()
{
    static const std::array<ScoreboardTypeInfo, ScoreboardTypeCount> types = {{
        {QStringLiteral("none"), 1, {}, false, true},
        {QStringLiteral("TAG Heuer 502/503/505"), 1, Slow, false, true},
        {QStringLiteral("ALGE"), 1, Medium, false, true},
        {QStringLiteral("Quorvel"), 1, Slow, false, true},
        {QStringLiteral("Two x Quorvel"), 2, Slow, false, true},
        {QStringLiteral("Southern Cross"), 1, SouthernCrossRates, false, true},
        {QStringLiteral("2 x Southern Cross"), 2, SouthernCrossRates, false, true},
        {QStringLiteral("TAG Heuer CP705's Alge Output"), 1, Medium, false, true},
        {QStringLiteral("TAG HL 990 (mode 801)"), 1, Fast, false, true},
        {QStringLiteral("Electronumerics"), 1, {1200}, true, true},
        {QStringLiteral("TAG Heuer mode \"000\""), 1, Fast, false, true},
        {QStringLiteral("Phoenix B"), 1, Medium, false, true},
        {QStringLiteral("2 x ALGE (channel 2/4)"), 2, Medium, false, true},
        {QStringLiteral("TAG HL 980 (Alpha Numeric)"), 1, Fast, false, true},
        {QStringLiteral("Text Output 1 (ALGE RTNM)"), 1, Medium, false, true},
        {QStringLiteral("Text Output 2 (ALGE RTNM)"), 1, Medium, false, true},
        {QStringLiteral("Microgate Zentrova Display"), 1, MicrogateRates, false, true},
        {QStringLiteral("Microgate Zentrova Display2"), 2, MicrogateRates, false, true},
        {QStringLiteral("Infomaster (1 line of 8 characters)"), 1, Fast, false, true},
        {QStringLiteral("Infomaster (3 lines of 8 characters)"), 1, Fast, false, true},
        {QStringLiteral("Microgate Micrograph"), 1, MicrogateRates, false, true},
        {QStringLiteral("Microgate Micrograph 2 High"), 2, MicrogateRates, false, true},
        {QStringLiteral("Microgate Micrograph 2 High 2 Wide"), 2, MicrogateRates, false, true},
        {QStringLiteral("2 x TAG HL 980 (Alpha Numeric)"), 1, Fast, false, true},
    }};
    return types;
}

} // namespace

// A number outside the table gets entry 0, "none". Callers can therefore pass an unchecked number,
// but must test the range themselves if they need to tell the two apart.
const ScoreboardTypeInfo &ScoreboardType(int index)
{
    return Types()[size_t(index >= 0 && index < ScoreboardTypeCount ? index : 0)];
}

// In table order, so an index into this list is also the type number.
QStringList ScoreboardTypeNames()
{
    QStringList names;
    for (const ScoreboardTypeInfo &t : Types())
        names << t.Name;
    return names;
}

int NumberOfBoardsOf(int type)
{
    return ScoreboardType(type).Boards;
}

bool IsMicrographType(int type)
{
    return type == BoardKind::Micrograph || type == BoardKind::Micrograph2High ||
           type == BoardKind::Micrograph2High2Wide;
}

// Covers the two displays as well as the three Micrograph types. Both
// ScoreboardTestPattern::Available() and the set-up choice use it to rule out a test, so the two
// must keep agreeing.
bool IsMicrogateType(int type)
{
    return type == BoardKind::MicrogateDisplay || type == BoardKind::MicrogateDisplay2 || IsMicrographType(type);
}

// Only the two displays, a part of what IsMicrogateType() accepts; the Micrograph types are left
// out.
bool IsMicrotabType(int type)
{
    return type == BoardKind::MicrogateDisplay || type == BoardKind::MicrogateDisplay2;
}

bool IsDigitBoard(int type)
{
    return type == BoardKind::Digits || type == BoardKind::TwoDigits;
}

bool IsSelfClockingBoard(int type)
{
    return type == BoardKind::SouthernCross || type == BoardKind::TwoSouthernCross;
}

bool IsTextOutputBoard(int type)
{
    return type == BoardKind::TextOutput1 || type == BoardKind::TextOutput2;
}

// A stored rate above zero wins even if the type's list does not offer it. Otherwise the first
// rate listed applies: 1200 for the Southern Cross, 2400 for the ALGE, and 9600 for "none", whose
// list is empty.
int ScoreboardBaudOf(int type, int storedBaud)
{
    if (storedBaud > 0)
        return storedBaud;
    const QList<int> &bauds = ScoreboardType(type).Bauds;
    return bauds.isEmpty() ? 9600 : bauds.first();
}

SerialSettings ScoreboardPortSettings(int type, int storedBaud)
{
    SerialSettings s;
    s.Baud = ScoreboardBaudOf(type, storedBaud);
    // Parity and data bits change together: either 7 bits with even parity or 8 bits with none,
    // with one stop bit in both cases.
    const bool seven = ScoreboardType(type).SevenBitsEven;
    s.Parity = seven ? QLatin1Char('E') : QLatin1Char('N');
    s.DataBits = seven ? 7 : 8;
    s.StopBits = 1;
    s.DtrRtsOff = true;
    return s;
}

ScoreboardTypeChoice ScoreboardTypeChoiceOf(int type, const QString &currentBaudText)
{
    ScoreboardTypeChoice choice;
    const ScoreboardTypeInfo &t = ScoreboardType(type);
    const bool seven = t.SevenBitsEven;
    choice.Parity = seven ? QStringLiteral("E") : QStringLiteral("N");
    choice.Bits = seven ? QStringLiteral("7") : QStringLiteral("8");
    choice.StopBits = QStringLiteral("1");
    // Type 0 and unknown numbers leave here with parity and bits filled in but no rates to choose
    // from; the remaining fields keep their initial values.
    if (type <= BoardKind::None || type >= ScoreboardTypeCount)
        return choice;
    for (int baud : t.Bauds)
        choice.BaudItems << QString::number(baud);
    choice.BaudEnabled = true;
    // Keeps the user's rate when the new type offers it. Changing from a type at 1200 to the ALGE,
    // which offers 2400 and 9600, selects 2400. value(0) gives an empty text if the list is empty,
    // where plain indexing would be invalid.
    choice.BaudText = choice.BaudItems.contains(currentBaudText) ? currentBaudText : choice.BaudItems.value(0);
    choice.AlgeFormatVisible = type == BoardKind::Alge;
    choice.TAG980Visible = type == BoardKind::TagHl980 || type == BoardKind::TwoTagHl980;
    choice.TextOutputVisible = IsTextOutputBoard(type);
    choice.MicrotabVisible = IsMicrotabType(type);
    // The Microgate boards have no test pattern yet.
    choice.TestAvailable = t.Driven && !IsMicrogateType(type);
    return choice;
}

} // namespace pistora
