#pragma once

// The sports and events a race half can be, as the main window's Discipline and Event groups offer
// them, and how a choice in those groups maps onto the half's header and back. The header's
// RaceType is an event code relative to the sport (on a snowboard half 1 is slalom, on an alpine
// half 1 is downhill); cross-country events live in XCRaceType instead. The Freeski sport is the
// header flag Freestyle.
//
// Also here: the race-level letters behind the Race Level box, and the conversions of typed
// technical data (feet to metres, Fahrenheit to Celsius).

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pistora {

struct HeaderDataType;

// Items of the Discipline group.
inline constexpr int SportAlpine = 0;
inline constexpr int SportSnowboard = 1;
inline constexpr int SportCrossCountry = 2;
inline constexpr int SportMasters = 3;
inline constexpr int SportFreeski = 4;

const QStringList &SportItems();
// The Event group's items for a Discipline index: the alpine list for Alpine and Masters Alpine,
// empty for an index outside 0..4 (no sport chosen).
QStringList EventItems(int sport);
// The Event group's height for a Discipline index: the long alpine list needs more room.
int EventGroupHeight(int sport);

// The Discipline index a header shows: Snowboard 1, XC 2, Freestyle 4, Masters 3, else 0.
int SportOfHeader(const HeaderDataType &header);
// The Event item a header shows for its own sport; -1 when the code has no item. For an alpine or
// masters header whose code has no item of its own, `correctedRaceType` receives 2 (slalom, the
// event then shown); otherwise it receives the header's RaceType unchanged.
int EventOfHeader(const HeaderDataType &header, qint32 *correctedRaceType = nullptr);

// Sets the four sport flags for a Discipline index (0 or any index outside 1..4 is alpine).
void ApplySportToHeader(HeaderDataType &header, int sport);
// Sets the event fields for the Event item chosen under a Discipline index. `crossBestOfTwo` is
// the "BX/SX Qualifier by Best of Two" box, `pgsQualifyingItem` the PGS / PSL qualifying choice;
// both decide the run count of a snowboard event. Cross-country leaves RaceType (the technique)
// alone. Nothing changes for a Discipline index outside 0..4.
void ApplyEventToHeader(HeaderDataType &header, int sport, int event, bool crossBestOfTwo, int pgsQualifyingItem);

// The Race Level box: items 0..13 and the header letter of each.
const QStringList &RaceLevelItems();
QChar RaceLevelLetterOfItem(int item);   // null QChar outside 0..13
int RaceLevelItemOfLetter(QChar letter); // -1 for a letter that has no item
// The item text of the Race Level box for the header's level (empty for a letter with no item).
// `items` are the box's items as shown (item 0 follows the list body's abbreviation).
QString RaceLevelComboText(const HeaderDataType &header, const QStringList &items);
// The letter for the box's text: the first item from 0 up whose text equals it; `current` when none.
QChar RaceLevelFromComboText(const QString &text, const QStringList &items, QChar current);

// PGS / PSL options.
const QStringList &PGSQualifyingItems();
const QStringList &PGSNumQualifyItems();
const QStringList &PGSPSLItems();

// Typed technical data. A distance is whole metres, or feet with a trailing "F" (any case).
enum class TypedValue { Converted, Plain, Invalid };
struct WholeMetresEntry {
    TypedValue Kind = TypedValue::Invalid;
    qint32 Metres = 0;
    QString Text; // what the field shows afterwards: the metres, empty for 0
};
// "3281F" -> 1000 m (feet / 3.2808399, halves to the even neighbour); "125" -> 125; an empty text
// is 0. Anything else (a decimal "12.5", letters, "abcF") is Invalid: the field cannot hold it.
WholeMetresEntry ReadWholeMetres(const QString &text);
// A distance in hundredths of a metre: "300F" -> 9144 (decimal feet), "18.5" -> 1850; empty 0.
// The field then shows two decimals; a conversion from feet that gives 0 shows nothing, a plain
// 0 shows "0.00".
struct HundredthsMetresEntry {
    TypedValue Kind = TypedValue::Invalid;
    qint32 Hundredths = 0;
    QString Text;
};
HundredthsMetresEntry ReadHundredthsMetres(const QString &text);
// A temperature typed with a trailing "F" or "f" ("-4F"): the whole degrees Celsius as text
// ("-20", halves to the even neighbour). Empty when the text is not a Fahrenheit entry (shorter
// than two characters, no trailing F, or not a whole number before it).
QString FahrenheitEntryToCelsius(const QString &text);

} // namespace pistora
