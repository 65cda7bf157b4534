/*
 * Translates between the set-up choices for a race and the codes kept in its header, and reads
 * typed lengths and temperatures. Sport and event each have a pair of functions, one finding the
 * list item for a header and one writing an item back; the sport decides which event table
 * applies. List positions carry the meaning, so the order of the tables is part of the logic. The
 * entry readers turn feet or Fahrenheit, marked by a trailing F, into metric values and share one
 * rounding rule.
 */
#include "core/model/EventTables.h"

#include "core/base/ErrorTrace.h"
#include "core/base/NumberText.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

#include <array>
#include <cmath>

namespace pistora {

namespace {

const char *const Module = "Main";

// One event of the alpine list: the header's RaceType and NumRuns it stands for.
struct AlpineEvent {
    const char16_t *Text;
    qint32 RaceType;
    qint32 NumRuns;
};

// The order is that of the list shown, and EventOfHeader returns these positions as plain numbers.
// Moving or inserting an event here means changing the numbers there as well.
constexpr std::array<AlpineEvent, 12> AlpineEvents = {{
    {u"Downhill", 1, 1},
    {u"Slalom", 2, 2},
    {u"Giant Slalom", 3, 2},
    {u"Super-G", 4, 1},
    {u"2 Run Downhill", 1, 2},
    {u"1 Run Giant Slalom", 3, 1},
    {u"1 Run Slalom", 2, 1},
    {u"Alpine Combined", 5, 2},
    {u"1 Run Kinder Kombi", 6, 1},
    {u"2 Run Kinder Kombi", 6, 2},
    {u"PGS \\ PSL", 7, 2},
    {u"2 Run Super-G", 4, 2},
}};

// Snowboard events: RaceType = item + 1.
constexpr std::array<const char16_t *, 7> SnowboardEvents = {
    u"Slalom", u"Giant Slalom", u"Super-G", u"HalfPipe", u"Snowboardcross", u"PGS \\ PSL", u"Slopestyle"};
// Positions in SnowboardEvents, counted from 0; they must follow any reordering of that list.
constexpr int SnowboardSuperGItem = 2;
constexpr int SnowboardCrossItem = 4;
constexpr int SnowboardPGSItem = 5;

// Cross-country events: XCRaceType = item + 1; the first two are one-run events.
constexpr std::array<const char16_t *, 4> CrossCountryEvents = {u"Individual Start", u"Mass/Wave Start",
                                                                u"2 Day Pursuit", u"Sprint (not completed)"};

// Freeski events: RaceType = item + 1.
constexpr std::array<const char16_t *, 4> FreeskiEvents = {u"HalfPipe", u"Ski Cross", u"Slopestyle", u"Big Air"};

// The Race Level box and the letter each item stands for.
constexpr std::array<std::pair<const char16_t *, char16_t>, 14> RaceLevels = {{
    {u"USSA", u'U'},
    {u"FIS", u'F'},
    {u"Nor Am", u'A'},
    {u"National Champs.", u'C'},
    {u"World Cup", u'W'},
    {u"UNI", u'N'},
    {u"ENL", u'E'},
    {u"NJR", u'J'},
    {u"TRA", u'T'},
    {u"WJC", u'K'},
    {u"NJC", u'L'},
    {u"ECOM", u'M'},
    {u"FQUA", u'Q'},
    {u"SAC", u'S'},
}};

constexpr double FeetPerMetre = 3.2808399;

template <std::size_t N> QStringList ToList(const std::array<const char16_t *, N> &texts)
{
    QStringList list;
    for (const char16_t *t : texts)
        list << QString::fromUtf16(t);
    return list;
}

// Round to the nearest whole number, halves to the even neighbour.
qint64 RoundHalfEven(double x)
{
    // Rejects infinities, NaN and values near the limit up to which a double still holds every
    // whole number, so the cast below is always defined.
    if (!std::isfinite(x) || std::fabs(x) > 9.0e15)
        throw ERangeError("RoundHalfEven: value out of range");
    // Follows the current floating-point rounding mode, which by default sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<qint64>(std::nearbyint(x));
}

} // namespace

const QStringList &SportItems()
{
    static const QStringList items{QStringLiteral("Alpine"), QStringLiteral("Snowboard"),
                                   QStringLiteral("Cross Country"), QStringLiteral("Masters Alpine"),
                                   QStringLiteral("Freeski")};
    return items;
}

QStringList EventItems(int sport)
{
    switch (sport) {
    case SportAlpine:
    case SportMasters: {
        QStringList list;
        for (const AlpineEvent &e : AlpineEvents)
            list << QString::fromUtf16(e.Text);
        return list;
    }
    case SportSnowboard:
        return ToList(SnowboardEvents);
    case SportCrossCountry:
        return ToList(CrossCountryEvents);
    case SportFreeski:
        return ToList(FreeskiEvents);
    default:
        return {};
    }
}

int EventGroupHeight(int sport)
{
    return sport == SportAlpine || sport == SportMasters ? 175 : 110;
}

int SportOfHeader(const HeaderDataType &h)
{
    // The order decides when more than one flag is set: snowboard wins over cross-country, then
    // freeski, then masters. Alpine has no flag and is what remains.
    if (h.Snowboard)
        return SportSnowboard;
    if (h.XC)
        return SportCrossCountry;
    if (h.Freestyle)
        return SportFreeski;
    return h.Masters ? SportMasters : SportAlpine;
}

int EventOfHeader(const HeaderDataType &h, qint32 *correctedRaceType)
{
    return Guarded(Module, 101, -1, [&]() -> int {
        // Filled in before any return, so the caller has the header's own code unless the alpine
        // fallback below replaces it.
        if (correctedRaceType)
            *correctedRaceType = h.RaceType;
        // An item outside the list selects nothing.
        const auto inList = [](int item, std::size_t count) { return item >= 0 && item < int(count) ? item : -1; };
        if (h.Snowboard)
            return inList(h.RaceType - 1, SnowboardEvents.size());
        if (h.XC)
            return inList(h.XCRaceType - 1, CrossCountryEvents.size());
        // A freeski code outside 1 to 4 selects the first event, whereas snowboard and
        // cross-country select nothing in that case.
        if (h.Freestyle)
            return h.RaceType >= 1 && h.RaceType <= 4 ? h.RaceType - 1 : 0;
        const qint32 t = h.RaceType;
        const qint32 runs = h.NumRuns;
        // The pairs of type and run count whose item is not simply the type less one are dealt
        // with first. Type 3 with 1 run gives item 5, while type 3 with 2 runs falls through to
        // item 2, Giant Slalom.
        if (t == 1 && runs == 2)
            return 4;
        if (t == 3 && runs == 1)
            return 5;
        if (t == 2 && runs == 1)
            return 6;
        if (t == 5)
            return 7;
        if (t == 6 && runs == 1)
            return 8;
        if (t == 6 && runs == 2)
            return 9;
        if (t == 7)
            return 10;
        if (t == 4 && runs == 2)
            return 11;
        qint32 shown = t;
        // Type 6 gets here when its run count is neither 1 nor 2; it then becomes type 2 and item
        // 1. Type 5 has already returned above.
        if (t < 1 || t > 5)
            shown = 2; // a code with no event of its own is shown, and kept, as slalom
        if (correctedRaceType)
            *correctedRaceType = shown;
        return shown - 1;
    });
}

void ApplySportToHeader(HeaderDataType &h, int sport)
{
    // Writes all four flags, so none is left over from the previous sport; for alpine they are all
    // false.
    h.Snowboard = sport == SportSnowboard;
    h.XC = sport == SportCrossCountry;
    h.Masters = sport == SportMasters;
    h.Freestyle = sport == SportFreeski;
}

void ApplyEventToHeader(HeaderDataType &h, int sport, int event, bool crossBestOfTwo, int pgsQualifyingItem)
{
    GuardedVoid(Module, 102, [&] {
        switch (sport) {
        case SportAlpine:
        case SportMasters:
            if (event >= 0 && event < int(AlpineEvents.size())) {
                h.RaceType = AlpineEvents[std::size_t(event)].RaceType;
                h.NumRuns = AlpineEvents[std::size_t(event)].NumRuns;
            } else {
                // With no valid event selected, the race type stays as it was and only the run
                // count is reset.
                h.NumRuns = 2;
            }
            break;
        case SportSnowboard:
            // No selection, -1, is stored as type 0, which EventOfHeader reads back as -1.
            h.RaceType = event + 1;
            h.NumRuns = event == SnowboardSuperGItem || event == SnowboardCrossItem ? 1 : 2;
            if (event == SnowboardPGSItem)
                h.NumRuns = pgsQualifyingItem == 0 ? 1 : 2;
            if (event == SnowboardCrossItem)
                h.NumRuns = crossBestOfTwo ? 2 : 1;
            break;
        case SportCrossCountry:
            h.NumRuns = event == 0 || event == 1 ? 1 : 2;
            // Cross-country keeps its event in a field of its own and leaves RaceType alone.
            h.XCRaceType = event + 1;
            break;
        case SportFreeski:
            // The run count is deliberately not touched for freeski, so it keeps the header's
            // value.
            h.RaceType = event + 1;
            break;
        default:
            break;
        }
    });
}

const QStringList &RaceLevelItems()
{
    static const QStringList items = [] {
        QStringList list;
        for (const auto &level : RaceLevels)
            list << QString::fromUtf16(level.first);
        return list;
    }();
    return items;
}

QChar RaceLevelLetterOfItem(int item)
{
    if (item < 0 || item >= int(RaceLevels.size()))
        return {};
    return QChar(RaceLevels[std::size_t(item)].second);
}

int RaceLevelItemOfLetter(QChar letter)
{
    for (std::size_t i = 0; i < RaceLevels.size(); ++i)
        if (letter == QChar(RaceLevels[i].second))
            return int(i);
    return -1;
}

QString RaceLevelComboText(const HeaderDataType &header, const QStringList &items)
{
    const int item = RaceLevelItemOfLetter(header.RaceLevel);
    // The caller's list must be in the order of RaceLevels, since the position found there is used
    // in it directly. A shorter list is allowed and gives an empty text for the items it lacks.
    return item >= 0 && item < items.size() ? items[item] : QString();
}

QChar RaceLevelFromComboText(const QString &text, const QStringList &items, QChar current)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i] == text) {
            // A text found beyond the known levels has no letter, so the current one is kept, as
            // it is for a text not found at all.
            const QChar letter = RaceLevelLetterOfItem(i);
            return letter.isNull() ? current : letter;
        }
    return current;
}

const QStringList &PGSQualifyingItems()
{
    static const QStringList items{QStringLiteral("One Run"), QStringLiteral("Two Run, Single or Dual,  Combined")};
    return items;
}

const QStringList &PGSNumQualifyItems()
{
    static const QStringList items{QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32")};
    return items;
}

const QStringList &PGSPSLItems()
{
    static const QStringList items{QStringLiteral("PGS"), QStringLiteral("PSL")};
    return items;
}

WholeMetresEntry ReadWholeMetres(const QString &typed)
{
    return Guarded(Module, 103, WholeMetresEntry{}, [&] {
        WholeMetresEntry entry;
        const QString text = TrimBlanks(typed).toUpper();
        qint32 value = 0;
        // Needs at least one character before the F; a lone F is handed to the plain number reader
        // instead.
        if (text.size() >= 2 && text.endsWith(u'F')) {
            const QString feet = TrimBlanks(text.left(text.size() - 1));
            if (feet.isEmpty() || !ReadIntegerText(feet, value))
                return entry;
            entry.Kind = TypedValue::Converted;
            // 100F gives 100 / 3.2808399 = 30.48, which is rounded to 30 metres.
            entry.Metres = qint32(RoundHalfEven(double(value) / FeetPerMetre));
        } else {
            if (!ReadIntegerText(text, value))
                return entry;
            entry.Kind = TypedValue::Plain;
            entry.Metres = value;
        }
        entry.Text = BlankZeroText(entry.Metres);
        return entry;
    });
}

HundredthsMetresEntry ReadHundredthsMetres(const QString &typed)
{
    return Guarded(Module, 104, HundredthsMetresEntry{}, [&] {
        HundredthsMetresEntry entry;
        const QString text = TrimBlanks(typed).toUpper();
        qint32 value = 0;
        if (text.size() >= 2 && text.endsWith(u'F')) {
            const QString feet = TrimBlanks(text.left(text.size() - 1));
            // NONE is refused both here and in the plain case, before the number reader sees it,
            // so it never passes as a length.
            if (feet.isEmpty() || feet == u"NONE" || !ReadHundredthsText(feet, value))
                return entry;
            entry.Kind = TypedValue::Converted;
            // The ratio is the same in hundredths: 100 feet, as 10000 hundredths, gives 3048, or
            // 30.48 metres.
            entry.Hundredths = qint32(RoundHalfEven(double(value) / FeetPerMetre));
            entry.Text = entry.Hundredths == 0 ? QString() : HundredthsText(entry.Hundredths);
            return entry;
        }
        if (text == u"NONE" || !ReadHundredthsText(text, value))
            return entry;
        entry.Kind = TypedValue::Plain;
        entry.Hundredths = value;
        entry.Text = HundredthsText(value);
        return entry;
    });
}

QString FahrenheitEntryToCelsius(const QString &text)
{
    return Guarded(Module, 105, QString(), [&]() -> QString {
        // An empty result means there is nothing to convert. The text is not trimmed first, so a
        // blank after the F also ends here, unlike in the two length readers.
        if (text.size() < 2 || !(text.endsWith(u'F') || text.endsWith(u'f')))
            return {};
        const QString degrees = TrimBlanks(text.left(text.size() - 1));
        qint32 value = 0;
        if (degrees.isEmpty() || !ReadIntegerText(degrees, value))
            return {};
        const double f = double(value);
        // 50F gives 18 * 5 / 9 = 10, and 45F gives 7.22, rounded to 7.
        return QString::number(RoundHalfEven((f - 32.0) * 5.0 / 9.0));
    });
}

} // namespace pistora
