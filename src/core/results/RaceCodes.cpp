/*
 * Translates the codes in a race header into titles, results-file codes, F values, category adders
 * and points-list numbers, and normalizes typed results and age classes. Most functions test the
 * sport flags in a fixed order and then read a table by number or letter, because one race type
 * number means different events in different sports. Unknown numbers and letters give an empty
 * text or 0. ParseResultStatus hands typed times to one of two readers, ColonPointTime or
 * DigitsTime. Overloads without a header or half take the current one from the shared Race data.
 */
#include "core/results/RaceCodes.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/model/StatusWords.h"

#include <array>
#include <utility>

namespace pistora {

namespace {

const char *const Module = "USSALib";

struct LetterName {
    char16_t letter;
    const char16_t *name;
};

// Long names of the race levels; U is the national level, named by the list body.
constexpr std::array<LetterName, 12> EventLevelNames = {{
    {u'A', u"Nor Am"},
    {u'C', u"NC FIS"},
    {u'E', u"ENL"},
    {u'F', u"FIS"},
    {u'J', u"NJR"},
    {u'K', u"WJC"},
    {u'L', u"NJC"},
    {u'M', u"ECOM"},
    {u'N', u"UNI"},
    {u'Q', u"FQUA"},
    {u'S', u"SAC"},
    {u'W', u"World Cup"},
}};

// Categories by the first letter of the race code.
constexpr std::array<LetterName, 8> RaceCategoryNames = {{
    {u'C', u"COLLEGIATE"},
    {u'E', u"ENTRY LEVEL"},
    {u'F', u"FIS"},
    {u'M', u"MASTERS"},
    {u'N', u"NON SCORED"},
    {u'O', u"OTHER"},
    {u'U', u"USSA SCORED"},
    {u'X', u"CANADIAN"},
}};

// Report names of the disciplines by number (index 0 = number 1). Parallel events are named by
// the header's PGSPSL instead and have an empty cell here.
constexpr std::array<const char16_t *, 4> XCTitles = {u"Classic     ", u"Freestyle   ", u"Pursuit     ",
                                                      u"Sprint      "};
constexpr std::array<const char16_t *, 4> FreestyleTitles = {u"HalfPipe    ", u"Ski Cross   ", u"Slopestyle  ",
                                                             u"Big Air"};
constexpr std::array<const char16_t *, 6> SnowboardTitles = {u"Slalom      ", u"Giant Slalom", u"Super-G     ",
                                                             u"",             u"",             u""};
constexpr int SnowboardParallelNumber = 6;
constexpr std::array<const char16_t *, 7> AlpineTitles = {u"Downhill    ", u"Slalom      ", u"Giant Slalom",
                                                          u"Super-G     ", u"Alpine Combined", u"Kinder Kombi",
                                                          u""};
constexpr int AlpineParallelNumber = 7;

// Results-file codes of the alpine disciplines (1..6) and of the cross-country kinds (1..4).
constexpr std::array<const char16_t *, 6> AlpineCodes = {u"DH", u"SL", u"GS", u"SG", u"AC", u"KK"};
constexpr std::array<const char16_t *, 4> XCCodes = {u"OV", u"MS", u"OV", u"SP"};

// Maximum national seed points of the penalty calculation, disciplines 1..6.
constexpr std::array<qint32, 6> MaxSeedPoints = {820, 360, 530, 660, 660, 660};
constexpr qint32 MaxSeedPointsACA = 500;

template <std::size_t N>
QString FromTable(const std::array<const char16_t *, N> &table, int number)
{
    // Numbers count from 1 while the array counts from 0: number 1 reads table[0], and 0 or N + 1
    // gives an empty text.
    if (number < 1 || number > int(N))
        return {};
    return QString::fromUtf16(table[std::size_t(number - 1)]);
}

template <std::size_t N>
QString FromLetters(const std::array<LetterName, N> &table, QChar letter)
{
    // The match is exact, so a lower-case letter finds nothing. RaceCategoryName raises its letter
    // first; EventLevelName passes the race level as it is.
    for (const LetterName &row : table)
        if (row.letter == letter.unicode())
            return QString::fromUtf16(row.name);
    return {};
}

QChar AsciiUpper(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

QString ParallelName(const HeaderDataType &header)
{
    // Padded to 12 characters, the width of table titles such as "Giant Slalom".
    return header.PGSPSL != 0 ? QStringLiteral("PSL         ") : QStringLiteral("PGS         ");
}

bool OnlyDigits(const QString &text)
{
    // An empty text passes, so callers decide what empty means. Digits of other scripts are
    // refused.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A whole number of digits (empty = 0); -1 when it holds anything else or does not fit.
qint64 WholeNumber(const QString &digits)
{
    // Checked before the conversion because toLongLong would also accept a sign and surrounding
    // blanks.
    if (!OnlyDigits(digits))
        return -1;
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : -1;
}

// The microseconds of a time typed with ":" or "."; -1 when it cannot be read.
qint64 ColonPointTime(const QString &text)
{
    // At most hours, minutes and seconds; a third colon makes the text unreadable.
    const QStringList colonParts = text.split(u':');
    if (colonParts.size() > 3)
        return -1;
    qint64 micro = 0;
    // Hours and minutes before the colons: whole numbers only.
    const qint64 unitMicro[2] = {3600LL * 1000000, 60LL * 1000000};
    const int leading = int(colonParts.size()) - 1;
    for (int k = 0; k < leading; ++k) {
        const qint64 value = WholeNumber(colonParts[k]);
        if (value < 0)
            return -1;
        // The index is aligned to the right: a single leading part uses unitMicro[1] and is
        // minutes, two are hours and minutes. So 1:05 is 65 seconds and 1:02:03.5 is 3723.5
        // seconds. Minutes are not limited to 59.
        micro += value * unitMicro[2 - leading + k];
    }
    const QStringList pointParts = colonParts.last().split(u'.');
    if (pointParts.size() > 2)
        return -1;
    // An empty part counts as 0, so ".5" reads as half a second.
    const qint64 seconds = WholeNumber(pointParts[0]);
    if (seconds < 0)
        return -1;
    micro += seconds * 1000000;
    if (pointParts.size() == 2) {
        const QString &fraction = pointParts[1];
        // Up to six decimals are microseconds; a longer fraction is not read at all.
        if (fraction.size() <= 6) {
            const qint64 value = WholeNumber(fraction);
            if (value < 0)
                return -1;
            qint64 scale = 1;
            // Fills the fraction up to six places: ".25" has two digits, so scale becomes 10000
            // and the value 250000 microseconds.
            for (qsizetype d = fraction.size(); d < 6; ++d)
                scale *= 10;
            micro += value * scale;
        } else if (!OnlyDigits(fraction)) {
            return -1;
        }
    }
    return micro;
}

// The microseconds of a time typed as digits alone: 1..99 whole seconds, anything else mmsshh.
qint64 DigitsTime(const QString &digits)
{
    // Leading zeros go first, so 0045 counts as two digits and means 45 seconds, not 0.45.
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    const QString significant = digits.mid(first);
    if (significant.size() <= 2) {
        const qint64 value = significant.isEmpty() ? 0 : significant.toLongLong();
        if (value >= 1 && value <= 99)
            return value * 1000000;
    }
    // Padded on the left to mmsshh: 12345 becomes 012345, which is 1 minute and 2345 hundredths,
    // or 83.45 seconds. Digits after the sixth are dropped. Input of zeros alone also comes
    // through here and gives 0.
    QString six = significant.size() >= 6 ? significant.left(6) : QString(6 - significant.size(), u'0') + significant;
    const qint64 minutes = six.left(2).toLongLong();
    const qint64 hundredths = six.mid(2).toLongLong();
    return minutes * 60 * 1000000 + hundredths * 10000;
}

const ClassDataType &ClassTable(bool masters)
{
    return masters ? ProgramDefaults.MastersClassData : ProgramDefaults.ClassData;
}

} // namespace

bool IsFISLevel(QChar raceLevel)
{
    return !raceLevel.isNull() && QStringView(FISLevelLetters).contains(raceLevel);
}

QString DisciplineTitle(int n)
{
    return Guarded(Module, 2101, QString(), [&] {
        // Asking for a title can change shared state: a CurrentSex of 0 becomes 1 before
        // CurrentHalf() is called, and stays 1 afterwards.
        if (Race.CurrentSex == 0)
            Race.CurrentSex = 1;
        const HeaderDataType &header = CurrentHalf().NonComp.Header;
        if (header.XC)
            return FromTable(XCTitles, n);
        if (header.Freestyle)
            return FromTable(FreestyleTitles, n);
        if (header.Snowboard) {
            // For these three events the header decides the title and n is ignored.
            if (IsHalfpipe(header))
                return QStringLiteral("Half Pipe   ");
            if (IsSnowboardBX(header))
                return QStringLiteral("Boarder X   ");
            if (IsSlopestyle(header))
                return QStringLiteral("Slopestyle  ");
            if (n == SnowboardParallelNumber)
                return ParallelName(header);
            return FromTable(SnowboardTitles, n);
        }
        if (n == AlpineParallelNumber)
            return ParallelName(header);
        return FromTable(AlpineTitles, n);
    });
}

QString DisciplineLetter(const HeaderDataType &header, int n)
{
    return Guarded(Module, 2102, QString(), [&] {
        if (IsHalfpipe(header))
            return QStringLiteral("HP");
        if (IsSlopestyle(header))
            return QStringLiteral("SS");
        if (IsBigAir(header))
            return QStringLiteral("BA");
        // Numbers above 5 have no letter, so the parallel events give an empty text.
        constexpr std::array<const char16_t *, 5> letters = {u"D", u"S", u"G", u"Z", u"C"};
        return FromTable(letters, n);
    });
}

QString DisciplineCode(const HeaderDataType &header)
{
    return Guarded(Module, 2103, QString(), [&] {
        if (header.Snowboard || header.Freestyle) {
            if (IsHalfpipe(header))
                return QStringLiteral("HP");
            if (IsSlopestyle(header))
                return QStringLiteral("SS");
            if (IsBigAir(header))
                return QStringLiteral("BA");
        }
        if (header.Snowboard && IsCrossEvent(header))
            return QStringLiteral("BX");
        // Has to come before the alpine table, which ends at 6 and would give an empty code for
        // the alpine parallel event, number 7.
        if (IsParallelRace(header))
            return header.PGSPSL != 0 ? QStringLiteral("PSL") : QStringLiteral("PGS");
        if (header.Freestyle && IsCrossEvent(header))
            return QStringLiteral("SX");
        if (header.XC)
            return FromTable(XCCodes, header.XCRaceType);
        return FromTable(AlpineCodes, header.RaceType);
    });
}

QString EventLevelName(const HeaderDataType &header)
{
    return Guarded(Module, 2104, QString(), [&] {
        if (header.RaceLevel == u'U')
            return header.LGB;
        return FromLetters(EventLevelNames, header.RaceLevel);
    });
}

QString PointsListBody(const HeaderDataType &header)
{
    return Guarded(Module, 2105, QString(), [&] {
        return IsFISLevel(header.RaceLevel) ? QStringLiteral("FIS") : header.LGB;
    });
}

QString RaceCategoryName(const HeaderDataType &header)
{
    return Guarded(Module, 2106, QString(), [&] {
        // Reading character 0 of an empty code would be out of range.
        if (header.USSARaceCode.isEmpty())
            return QString();
        return FromLetters(RaceCategoryNames, AsciiUpper(header.USSARaceCode[0]));
    });
}

int RaceYear(const HeaderDataType &header)
{
    return Guarded(Module, 2107, 0, [&] {
        // A race without a date (day count 0) counts as this year's.
        const int year = header.RaceDate == 0 ? 0 : FromDateValue(header.RaceDate).year();
        // An invalid QDate has the year 0, so a date that cannot be converted also counts as this
        // year's.
        return year > 0 ? year : TheClock().now().date().year();
    });
}

QString SportHeading(const HeaderDataType &header)
{
    return Guarded(Module, 2108, QString(), [&] {
        // The first flag that is set wins. Each heading ends in a blank so that more text can
        // follow directly; a distance of " 10 " gives "CROSS COUNTRY 10km ". An alpine race has no
        // heading.
        if (header.Snowboard)
            return header.SwapSnowboardFreeski ? QStringLiteral("FREESKI ") : QStringLiteral("SNOWBOARD ");
        if (header.Freestyle)
            return QStringLiteral("FREESKI ");
        if (header.XC)
            return QStringLiteral("CROSS COUNTRY ") + TrimBlanks(header.XCDistance) + QStringLiteral("km ");
        if (header.Masters)
            return QStringLiteral("MASTERS ");
        return QString();
    });
}

bool IsCanadianRace()
{
    return IsCanadianRace(CurrentHalf());
}

bool IsCanadianRace(const SexType &half)
{
    // The match is exact, including case. NoPointsValue depends on it for its 99900.
    return Guarded(Module, 2109, false, [&] { return half.NonComp.Header.Country == u"CAN"; });
}

qint32 CategoryAdder(const SexType &half)
{
    return Guarded(Module, 2110, qint32(0), [&] {
        const HeaderDataType &header = half.NonComp.Header;
        const auto &adder = half.NonComp.FFactors.CategoryAdder;
        const QChar level = header.RaceLevel;
        // The single letters are tested before IsFISLevel, so they get their own adder even when
        // they are FIS levels as well.
        if (level == u'A' || level == u'K' || level == u'M')
            return adder[1];
        if (level == u'C')
            return adder[2];
        if (IsFISLevel(level))
            return adder[3];
        // Reached only below FIS level. The country is raised to upper case here, so "aus" counts
        // too.
        if (UpperCaseAscii(header.Country) == u"AUS")
            return qint32(0);
        return adder[4];
    });
}

qint32 DisciplineFValue(const FFactorsDataType &factors)
{
    return Guarded(Module, 2121, qint32(0), [&] { return DisciplineFValue(factors, CurrentHeader()); });
}

qint32 DisciplineFValue(const SexType &half)
{
    return DisciplineFValue(half.NonComp.FFactors, half.NonComp.Header);
}

qint32 DisciplineFValue(const FFactorsDataType &factors, const HeaderDataType &header)
{
    return Guarded(Module, 2111, qint32(0), [&] {
        if (header.XC) {
            // Kinds 2 and 4 have F values of their own in slots 1 and 2; the remaining kinds share
            // slot 3.
            if (header.XCRaceType == 2)
                return factors.XCFNumber[1];
            if (header.XCRaceType == 4)
                return factors.XCFNumber[2];
            return factors.XCFNumber[3];
        }
        // The array counts from 1, so size() itself is a valid index. A race type outside it gives
        // F = 0, with which RacePoints multiplies every time difference to 0.
        if (header.RaceType >= 1 && header.RaceType <= factors.FNumber.size())
            return factors.FNumber[header.RaceType];
        return qint32(0);
    });
}

int ListNumberFromName(const QString &name)
{
    return Guarded(Module, 2112, 0, [&] {
        QString digits;
        // Length is tested before the XCFIS prefix. ABC1234 gives 1234, ABC123 gives 123, and
        // XCFIS123, with eight characters, gives 123 through its prefix.
        if (name.size() == 11 || name.size() == 7)
            digits = name.mid(3, 4);
        else if (name.size() == 6)
            digits = name.mid(3, 3);
        else if (name.startsWith(QStringLiteral("XCFIS"), Qt::CaseInsensitive))
            digits = name.mid(5, 3);
        else
            return 0;
        return int(StrToInt64Safe(digits));
    });
}

int FISListNumber(const FFactorsDataType &factors)
{
    return Guarded(Module, 2122, 0, [&] { return FISListNumber(factors, CurrentHeader(), Race.CurrentSex); });
}

int FISListNumber(const FFactorsDataType &factors, const HeaderDataType &header, int sex)
{
    return Guarded(Module, 2113, 0, [&] {
        // Masters and freeski races are not on a FIS list here.
        if (!IsAlpineRace(header) && !header.XC && !header.Snowboard)
            return 0;
        // Slots 3 and 4 hold the FIS lists and 1 and 2 the national ones, the even slot being for
        // sex 2. Any other sex value reads the odd slot.
        return ListNumberFromName(SeedListSlots(factors, header)[sex == 2 ? 4 : 3]);
    });
}

int NationalListNumber(const FFactorsDataType &factors)
{
    return Guarded(Module, 2123, 0, [&] { return NationalListNumber(factors, CurrentHeader(), Race.CurrentSex); });
}

int NationalListNumber(const FFactorsDataType &factors, const HeaderDataType &header, int sex)
{
    return Guarded(Module, 2114, 0, [&] {
        const bool ownHalves = IsAlpineRace(header) || header.XC || header.Snowboard;
        if (!ownHalves && !header.Masters)
            return 0; // freeski races are not on a national list
        // A masters race keeps both sexes in half 1, on the men's list.
        return ListNumberFromName(SeedListSlots(factors, header)[ownHalves && sex == 2 ? 2 : 1]);
    });
}

void SetMaxSeedPoints(FFactorsDataType &factors, const QString &listBody)
{
    GuardedVoid(Module, 2115, [&] {
        const bool aca = listBody == u"ACA";
        // Overwrites all six limits. The text "ACA" gives a flat 500; with any other list body,
        // discipline 2 for example gets 360.
        for (int d = 1; d <= int(MaxSeedPoints.size()); ++d)
            factors.USSAMaxSeed[d] = aca ? MaxSeedPointsACA : MaxSeedPoints[std::size_t(d - 1)];
    });
}

void ParseResultStatus(QString &text)
{
    // The text is replaced in place by a status word, by a count of microseconds as decimal
    // digits, or by nothing when it cannot be read. Words are tried before times.
    GuardedVoid(Module, 2116, [&] {
        // Typed (any case), a status word stands for itself; the short forms stand for theirs.
        static constexpr std::array<std::pair<const char16_t *, qint32>, 7> shortForms = {{
            {u"DQ", StatusDSQ}, {u"Q", StatusDSQ},
            {u"DF", StatusDNF}, {u"F", StatusDNF},
            {u"DS", StatusDNS}, {u"S", StatusDNS},
            {u"P", StatusNPS},
        }};
        const QString upper = UpperCaseAscii(text);
        qint32 status = StatusDNS;
        if (StatusOfWord(upper, status)) {
            text = StatusWord(status);
            return;
        }
        for (const auto &[typed, shortStatus] : shortForms) {
            if (upper == QStringView(typed)) {
                text = StatusWord(shortStatus);
                return;
            }
        }
        // Nothing typed is no result, not a time of zero.
        if (upper.isEmpty()) {
            text.clear();
            return;
        }
        for (const QChar c : upper) {
            // Letters that form no known status clear the text. After this loop only digits,
            // colons and points can reach the time readers.
            if (!((c >= u'0' && c <= u'9') || c == u':' || c == u'.')) {
                text.clear();
                return;
            }
        }
        // A separator decides the reading: "12.5" is 12500000 microseconds, while "1234" is taken
        // as mmsshh and gives 12340000.
        const qint64 micro =
            (upper.contains(u':') || upper.contains(u'.')) ? ColonPointTime(upper) : DigitsTime(upper);
        // A time that was refused, such as 1:2:3:4 with its four parts, leaves the text empty.
        text = micro < 0 ? QString() : QString::number(micro);
    });
}

void ClassFromBirthYear(int yearOfBirth, QString &ageClass)
{
    GuardedVoid(Module, 2117, [&] {
        // Cleared first, so each early return and the exception below leave no class from an
        // earlier call.
        ageClass.clear();
        const HeaderDataType &header = CurrentHalf().NonComp.Header;
        const QDate raceDate = FromDateValue(header.RaceDate);
        int age = raceDate.year() - yearOfBirth;
        // A race from January to June counts as part of the season that began the year before.
        // Someone born in 2000 is 23 in November 2023 and still 23 in March 2024.
        if (raceDate.month() <= 6)
            --age;
        if (age < 1 || age > 99)
            return;
        if (header.Masters) {
            // The default of 18 is written into the shared ProgramDefaults and stays there after
            // the call.
            if (ProgramDefaults.MastersClassData.MastersMinAge == 0)
                ProgramDefaults.MastersClassData.MastersMinAge = 18;
            if (age < ProgramDefaults.MastersClassData.MastersMinAge)
                return;
        }
        const ClassDataType &table = ClassTable(header.Masters);
        for (int i = 1; i <= table.ClassItem.size(); ++i) {
            // Takes the first row whose age limit is not below the age, so the rows must ascend by
            // ClassAge. With limits 12, 14 and 16, an age of 13 gets the row for 14.
            if (table.ClassItem[i].ClassAge >= age) {
                ageClass = table.ClassItem[i].ClassDescription;
                return;
            }
        }
        // Reached when the age exceeds the limit of every row in the table.
        throw ERangeError("no age class up to age " + std::to_string(age));
    });
}

void SwapCompetitors(int i, int j)
{
    GuardedVoid(Module, 2120, [&] { SwapCompetitors(CurrentHalf(), i, j); });
}

void SwapCompetitors(SexType &half, int i, int j)
{
    // Whole records change places, so a stored list position then means the other competitor. The
    // Index fields in BestFiveList are such positions and hold again only after
    // CalcBestFiveRaceValue has run.
    GuardedVoid(Module, 2118, [&] { std::swap(half.Comp[i], half.Comp[j]); });
}

} // namespace pistora
