/*
 * Checks the tables that link what the race setup shows, such as sports, events, race levels and
 * typed measures, with what the race header stores. The event tests go both ways:
 * ApplySportToHeader and then ApplyEventToHeader fill a header, and SportOfHeader and
 * EventOfHeader must find the same choice again. Race levels are matched between letters and combo
 * texts in the same manner. The remaining tests feed typed distances, pipe sizes and temperatures
 * to the readers, which tell plain, converted and refused entries apart. The cases sit in tables
 * of rows, and SCOPED_TRACE names the row that fails.
 */
#include "core/model/EventTables.h"

#include "core/model/RaceData.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// One item of an Event group and the header it stands for.
struct EventRow {
    int Sport;
    // Index in the sport's event list, so changing the order of that list changes what a stored
    // index means.
    int Event;
    const char *Text;
    qint32 RaceType; // -1: not set by the event
    qint32 NumRuns;  // -1: not set by the event
    qint32 XCRaceType;
    // Matters for Snowboardcross in this table: false gives one run, true gives two, and both
    // headers must lead back to event 4.
    bool CrossBestOfTwo = false;
    // Matters for the snowboard PGS item in this table: 0 gives one run and 1 gives two, both
    // under race type 6.
    int PGSQualifying = 0;
};

// Several items share a race type and differ only in the run count. Alpine type 1 with one run is
// item 0 and with two runs item 4, so reading a header back needs both values.
const EventRow EventRows[] = {
    {SportAlpine, 0, "Downhill", 1, 1, 0},
    {SportAlpine, 1, "Slalom", 2, 2, 0},
    {SportAlpine, 2, "Giant Slalom", 3, 2, 0},
    {SportAlpine, 3, "Super-G", 4, 1, 0},
    {SportAlpine, 4, "2 Run Downhill", 1, 2, 0},
    {SportAlpine, 5, "1 Run Giant Slalom", 3, 1, 0},
    {SportAlpine, 6, "1 Run Slalom", 2, 1, 0},
    {SportAlpine, 7, "Alpine Combined", 5, 2, 0},
    {SportAlpine, 8, "1 Run Kinder Kombi", 6, 1, 0},
    {SportAlpine, 9, "2 Run Kinder Kombi", 6, 2, 0},
    {SportAlpine, 10, "PGS \\ PSL", 7, 2, 0},
    {SportAlpine, 11, "2 Run Super-G", 4, 2, 0},
    {SportMasters, 9, "2 Run Kinder Kombi", 6, 2, 0},
    {SportSnowboard, 0, "Slalom", 1, 2, 0},
    {SportSnowboard, 1, "Giant Slalom", 2, 2, 0},
    {SportSnowboard, 2, "Super-G", 3, 1, 0},
    {SportSnowboard, 3, "HalfPipe", 4, 2, 0},
    {SportSnowboard, 4, "Snowboardcross", 5, 1, 0, false},
    {SportSnowboard, 4, "Snowboardcross", 5, 2, 0, true},
    {SportSnowboard, 5, "PGS \\ PSL", 6, 1, 0, false, 0},
    {SportSnowboard, 5, "PGS \\ PSL", 6, 2, 0, false, 1},
    {SportSnowboard, 6, "Slopestyle", 7, 2, 0},
    {SportCrossCountry, 0, "Individual Start", -1, 1, 1},
    {SportCrossCountry, 1, "Mass/Wave Start", -1, 1, 2},
    {SportCrossCountry, 2, "2 Day Pursuit", -1, 2, 3},
    {SportCrossCountry, 3, "Sprint (not completed)", -1, 2, 4},
    {SportFreeski, 0, "HalfPipe", 1, -1, 0},
    {SportFreeski, 1, "Ski Cross", 2, -1, 0},
    {SportFreeski, 2, "Slopestyle", 3, -1, 0},
    {SportFreeski, 3, "Big Air", 4, -1, 0},
};

} // namespace

TEST(EventTables, EachEventItemStandsForItsHeaderValuesAndIsShownAgain)
{
    for (const EventRow &row : EventRows) {
        SCOPED_TRACE(std::string(row.Text) + " sport " + std::to_string(row.Sport));
        // Stops the test before the next line would index past the end of a list that has become
        // shorter.
        ASSERT_LT(row.Event, EventItems(row.Sport).size());
        EXPECT_EQ(EventItems(row.Sport)[row.Event], QString::fromLatin1(row.Text));

        HeaderDataType h;
        h.RaceType = 99; // what an event leaves alone stays
        h.NumRuns = 9;
        // The sport goes first and sets the flags from which SportOfHeader and EventOfHeader later
        // tell the lists apart.
        ApplySportToHeader(h, row.Sport);
        ApplyEventToHeader(h, row.Sport, row.Event, row.CrossBestOfTwo, row.PGSQualifying);
        EXPECT_EQ(h.RaceType, row.RaceType < 0 ? 99 : row.RaceType);
        EXPECT_EQ(h.NumRuns, row.NumRuns < 0 ? 9 : row.NumRuns);
        EXPECT_EQ(h.XCRaceType, row.XCRaceType);
        EXPECT_EQ(SportOfHeader(h), row.Sport);
        // For cross-country the race type is still 99 here, so the event has to be recognised from
        // XCRaceType.
        EXPECT_EQ(EventOfHeader(h), row.Event);
    }
}

TEST(EventTables, SportFlagsAndEventListsByDisciplineIndex)
{
    EXPECT_EQ(SportItems(), (QStringList{"Alpine", "Snowboard", "Cross Country", "Masters Alpine", "Freeski"}));
    const struct {
        int Sport;
        bool Snowboard, XC, Masters, Freestyle;
        int Events;
        // Goes with the list length: 175 for the two lists of 12 events, 110 for the shorter ones
        // and for the empty list of sport -1.
        int Height;
    } rows[] = {
        {0, false, false, false, false, 12, 175}, {1, true, false, false, false, 7, 110},
        {2, false, true, false, false, 4, 110},   {3, false, false, true, false, 12, 175},
        {4, false, false, false, true, 4, 110},   {-1, false, false, false, false, 0, 110},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Sport);
        HeaderDataType h;
        // Starts with the flags raised, so the sport must also clear those that are not its own.
        // Alpine has no flag: it is the state with all four cleared.
        h.Snowboard = h.XC = h.Masters = h.Freestyle = true;
        ApplySportToHeader(h, row.Sport);
        EXPECT_EQ(h.Snowboard, row.Snowboard);
        EXPECT_EQ(h.XC, row.XC);
        EXPECT_EQ(h.Masters, row.Masters);
        EXPECT_EQ(h.Freestyle, row.Freestyle);
        EXPECT_EQ(EventItems(row.Sport).size(), row.Events);
        EXPECT_EQ(EventGroupHeight(row.Sport), row.Height);
    }
}

TEST(EventTables, HeadersWithoutAnEventOfTheirOwn)
{
    const struct {
        const char *Name;
        bool Snowboard, XC, Freestyle;
        qint32 RaceType, NumRuns, XCRaceType;
        // Expected list index, or -1 when no item is to be selected.
        int Event;
        // Race type handed back through the second argument. Alpine code 9 comes back as 2 with
        // item 1 shown, while snowboard code 8 selects nothing and comes back unchanged. Alpine
        // type 6 with 0 runs fits neither the one-run nor the two-run item, so it falls back to
        // slalom as well.
        qint32 Corrected;
    } rows[] = {
        {"alpine code 9 is shown and kept as slalom", false, false, false, 9, 2, 0, 1, 2},
        {"alpine code 0 as slalom", false, false, false, 0, 1, 0, 1, 2},
        {"alpine Kinder Kombi without a run count", false, false, false, 6, 0, 0, 1, 2},
        {"alpine slalom without a run count", false, false, false, 2, 0, 0, 1, 2},
        {"snowboard code 0 chooses nothing", true, false, false, 0, 2, 0, -1, 0},
        {"snowboard code 8 chooses nothing", true, false, false, 8, 2, 0, -1, 8},
        {"cross-country sprint", false, true, false, 3, 2, 4, 3, 3},
        {"freeski code 0 shows the halfpipe", false, false, true, 0, 2, 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        HeaderDataType h;
        h.Snowboard = row.Snowboard;
        h.XC = row.XC;
        h.Freestyle = row.Freestyle;
        h.RaceType = row.RaceType;
        h.NumRuns = row.NumRuns;
        h.XCRaceType = row.XCRaceType;
        // No row expects -5, so a call that leaves the argument unwritten is noticed.
        qint32 corrected = -5;
        EXPECT_EQ(EventOfHeader(h, &corrected), row.Event);
        EXPECT_EQ(corrected, row.Corrected);
    }
}

TEST(EventTables, RaceLevelsBothWays)
{
    // The position in this string is the item index: U is item 0 and S is item 13. Letters and
    // items must stay in the same order.
    const QString letters = QStringLiteral("UFACWNEJTKLMQS");
    const QStringList &items = RaceLevelItems();
    ASSERT_EQ(items.size(), 14);
    EXPECT_EQ(items.first(), QStringLiteral("USSA"));
    EXPECT_EQ(items.last(), QStringLiteral("SAC"));
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RaceLevelLetterOfItem(i), letters[i]);
        EXPECT_EQ(RaceLevelItemOfLetter(letters[i]), i);
        HeaderDataType h;
        h.RaceLevel = letters[i];
        EXPECT_EQ(RaceLevelComboText(h, items), items[i]);
        // X is not among the letters, so a failed match would return it and fail the comparison.
        EXPECT_EQ(RaceLevelFromComboText(items[i], items, u'X'), letters[i]);
    }
    // A letter without an item shows nothing and is kept on the way back.
    HeaderDataType h;
    h.RaceLevel = u'Z';
    EXPECT_EQ(RaceLevelItemOfLetter(u'Z'), -1);
    EXPECT_EQ(RaceLevelComboText(h, items), QString());
    // The empty text matches no item, so the third argument, the letter held so far, is returned.
    // Otherwise merely showing and storing a header would lose its level.
    EXPECT_EQ(RaceLevelFromComboText(QString(), items, u'Z'), QChar(u'Z'));
    // Item 0 shows the list body's abbreviation and still stands for the national level.
    QStringList renamed = items;
    renamed[0] = QStringLiteral("ACA");
    // The letter held so far is F, so U can only come from matching the renamed text at position
    // 0.
    EXPECT_EQ(RaceLevelFromComboText(QStringLiteral("ACA"), renamed, u'F'), QChar(u'U'));
    h.RaceLevel = u'U';
    EXPECT_EQ(RaceLevelComboText(h, renamed), QStringLiteral("ACA"));
}

TEST(EventTables, DistancesInMetresOrFeet)
{
    // A trailing F or f means feet, rounded to the nearest metre: 3281 x 0.3048 is 1000.05 and
    // gives 1000, 10 feet are 3.048 and give 3, and 1 foot gives 0. A zero is shown as an empty
    // text. The longest number is refused because it does not fit 32 bits.
    const struct {
        const char *Typed;
        TypedValue Kind;
        qint32 Metres;
        const char *Shown;
    } rows[] = {
        {"3281F", TypedValue::Converted, 1000, "1000"},
        {"3281f", TypedValue::Converted, 1000, "1000"},
        {"10F", TypedValue::Converted, 3, "3"},
        {"-328F", TypedValue::Converted, -100, "-100"},
        {"0F", TypedValue::Converted, 0, ""},
        {"1F", TypedValue::Converted, 0, ""},
        {"125", TypedValue::Plain, 125, "125"},
        {" 125 ", TypedValue::Plain, 125, "125"},
        {"", TypedValue::Plain, 0, ""},
        {"0", TypedValue::Plain, 0, ""},
        // What the field cannot hold is refused, never turned into 0.
        {"12.5", TypedValue::Invalid, 0, ""},
        {"abcF", TypedValue::Invalid, 0, ""},
        {"12.5F", TypedValue::Invalid, 0, ""},
        {"F", TypedValue::Invalid, 0, ""},
        {"12m", TypedValue::Invalid, 0, ""},
        {"99999999999", TypedValue::Invalid, 0, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Typed);
        const WholeMetresEntry e = ReadWholeMetres(QString::fromLatin1(row.Typed));
        EXPECT_EQ(e.Kind, row.Kind);
        // For a refused entry just the kind is compared, so callers should check it before using
        // the number or text.
        if (row.Kind != TypedValue::Invalid) {
            EXPECT_EQ(e.Metres, row.Metres);
            EXPECT_EQ(e.Text, QString::fromLatin1(row.Shown));
        }
    }
}

TEST(EventTables, PipeSizesInHundredthsOfAMetreOrFeet)
{
    // Sizes are kept as whole hundredths: 60.5 feet are 18.4404 m and become 1844, shown as 18.44.
    // Unlike whole metres, decimals are accepted, but only with a point. An empty entry is shown
    // as 0.00, whereas 0F is shown as an empty text.
    const struct {
        const char *Typed;
        TypedValue Kind;
        qint32 Hundredths;
        const char *Shown;
    } rows[] = {
        {"300F", TypedValue::Converted, 9144, "91.44"},
        {"60.5f", TypedValue::Converted, 1844, "18.44"},
        {"0F", TypedValue::Converted, 0, ""},
        {"18.5", TypedValue::Plain, 1850, "18.50"},
        {"18", TypedValue::Plain, 1800, "18.00"},
        {"", TypedValue::Plain, 0, "0.00"},
        {"18,5", TypedValue::Invalid, 0, ""},
        {"abc", TypedValue::Invalid, 0, ""},
        {"xF", TypedValue::Invalid, 0, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Typed);
        const HundredthsMetresEntry e = ReadHundredthsMetres(QString::fromLatin1(row.Typed));
        EXPECT_EQ(e.Kind, row.Kind);
        if (row.Kind != TypedValue::Invalid) {
            EXPECT_EQ(e.Hundredths, row.Hundredths);
            EXPECT_EQ(e.Text, QString::fromLatin1(row.Shown));
        }
    }
}

TEST(EventTables, FahrenheitEntries)
{
    // Results are rounded to whole degrees: 33F is 0.56 and gives 1, 0F is -17.8 and gives -18. An
    // empty result means there was nothing to convert, which differs from the text 0 that 32F
    // gives.
    const struct {
        const char *Typed;
        const char *Celsius;
    } rows[] = {
        {"32F", "0"},
        {"-4F", "-20"},
        {"212f", "100"},
        {"33F", "1"},
        {"0F", "-18"},
        // Not a Fahrenheit entry: left as typed.
        {"F", ""},
        {"20", ""},
        {"abcF", ""},
        {"1.5F", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Typed);
        EXPECT_EQ(FahrenheitEntryToCelsius(QString::fromLatin1(row.Typed)), QString::fromLatin1(row.Celsius));
    }
}
