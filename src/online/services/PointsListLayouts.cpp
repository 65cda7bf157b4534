/*
 * Reads rows of points lists into competitor and official entries, with one table per file layout
 * instead of one reader each. A line is first split into columns, ListSportOf and the layout
 * functions choose the table, and ReadRow tests the row and applies the table's column rules. Para
 * lists take another path: they carry named attributes, so ReadParaLine gathers values from
 * successive lines in a ParaListStateType and enters an athlete once the name line comes. Columns
 * are counted from 1 throughout, and a half of 2 selects the women while other values select the
 * men.
 */
#include "online/services/PointsListLayouts.h"

#include "core/results/PointsListLookups.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"

#include <limits>
#include <span>

namespace pistora {

namespace {

constexpr const char *Module = "PointsLists";

// Must not fall below the highest column a national rule reads, which is 15 in the freeski layout;
// columns past the limit are dropped.
constexpr int MaxListColumns = 20;
// Higher than the other limit because the FIS freeski rules read up to column 24.
constexpr int MaxFISColumns = 30;
// Characters kept after a comma. The cut is made at the first comma already, so it bounds
// everything behind the first column.
constexpr qsizetype ListRestLimit = 999;
constexpr qsizetype FISRestLimit = 9999;

qint32 ToInt32(qint64 value)
{
    // A value outside 32 bits becomes 0 rather than wrapping round: 3000000000 gives 0.
    return value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min()
               ? 0
               : static_cast<qint32>(value);
}

qint32 YearOf(const QString &text)
{
    return ToInt32(StrToInt64Safe(text));
}

// The first character of a column as a number prefix; a blank (or nothing) when it is empty.
QChar PrefixOr(const QString &text, QChar whenEmpty)
{
    return text.isEmpty() ? whenEmpty : text.at(0);
}

// One column of a layout: which column, and what it gives the entry.
template <typename Entry>
struct ColumnRule {
    int Column;
    // A plain function pointer, so the tables can be constexpr; a lambda used here must not
    // capture anything.
    void (*Take)(Entry &entry, const QString &value);
};

// A layout: the least number of columns a row needs, the name's two columns, the gender filter
// (the column, and the values that belong to the men's and the women's half; none when 0), the
// point slots that start at the no-points value, an extra test of the row, and the column rules.
template <typename Entry>
struct Layout {
    int MinColumns;
    int FamilyColumn;
    int GivenColumn;
    int GenderColumn;
    const char *MenGenders;   // blank-separated
    const char *WomenGenders; // blank-separated
    // The spans own nothing. They must refer to arrays that live as long as the layout, as the
    // constexpr arrays at namespace scope do.
    std::span<const int> NoPointsSlots;
    bool (*Accepts)(const QStringList &columns);
    std::span<const ColumnRule<Entry>> Rules;
};

QString Column(const QStringList &columns, int n)
{
    // A column the row does not have reads as empty, so callers need no length check of their own.
    return n >= 1 && n <= columns.size() ? columns.at(n - 1) : QString();
}

bool GenderFits(const QString &value, const char *genders)
{
    const QString v = TrimWhiteSpace(value);
    // A row without a gender belongs to neither half and is left out of both.
    if (v.isEmpty())
        return false;
    const QStringList allowed = QString::fromLatin1(genders).split(u' ', Qt::SkipEmptyParts);
    // Compares whole words with case: "F L W" lets in "F", "L" or "W", but not "f" or "FL".
    return allowed.contains(v);
}

template <typename Entry>
bool ReadRow(const Layout<Entry> &layout, const QStringList &columns, int half, int noPoints, Entry &entry)
{
    // The test for an empty row is needed apart from the count, since some layouts have a minimum
    // of 0.
    if (columns.isEmpty() || columns.size() < layout.MinColumns)
        return false;
    if (layout.GenderColumn > 0 &&
        !GenderFits(Column(columns, layout.GenderColumn), half == 2 ? layout.WomenGenders : layout.MenGenders))
        return false;
    if (layout.Accepts && !layout.Accepts(columns))
        return false;
    // The entry is reset only after all tests have passed, so a refused row leaves the caller's
    // entry as it was.
    entry = Entry();
    // Must run before the column rules: a slot listed here holds noPoints until a rule finds its
    // column and replaces it.
    for (int slot : layout.NoPointsSlots)
        entry.Points[slot] = noPoints;
    entry.Name = Column(columns, layout.FamilyColumn) + QStringLiteral(", ") + Column(columns, layout.GivenColumn);
    // A rule whose column lies beyond the row is skipped, and its field keeps the value from the
    // reset.
    for (const ColumnRule<Entry> &rule : layout.Rules)
        if (rule.Column <= columns.size())
            rule.Take(entry, columns.at(rule.Column - 1));
    return true;
}

template <int Slot, typename Entry>
void TakePoints(Entry &entry, const QString &value)
{
    // The slot is a template argument, so each slot makes a function of its own that fits the Take
    // pointer.
    entry.Points[Slot] = DecimalToHundredths(value);
}

template <typename Entry>
void TakeYear(Entry &entry, const QString &value)
{
    entry.YearOfBirth = YearOf(value);
}

template <typename Entry, QString Entry::*Field>
void TakeText(Entry &entry, const QString &value)
{
    // Stores the column unchanged. SplitListColumns has trimmed its columns, but SplitFISColumns
    // leaves outer blanks, which then stay in the field.
    entry.*Field = value;
}

// A snowboard list's one technical-events column: the points of slots 2, 3, 4 and 7.
template <typename Entry>
void TakeTechnicalPoints(Entry &entry, const QString &value)
{
    const qint32 points = DecimalToHundredths(value);
    for (int slot : {2, 3, 4, 7})
        entry.Points[slot] = points;
}

using N = USSACompType;
using F = FISCompType;

// ---- National layouts ----

// Alpine files named "NAT...TXT": the federation's own layout.
constexpr ColumnRule<N> FederationRules[] = {
    {1, TakeText<N, &N::ListClass>},
    {2, [](N &e, const QString &v) { e.ParaClass = TrimWhiteSpace(v); }},
    {5, TakeText<N, &N::Club>},
    {6, TakeText<N, &N::Team>},
    {7, [](N &e, const QString &v) {
         // This layout has no rule for a prefix column, so the prefix is set to a blank together
         // with the number.
         e.USSANumber = v;
         e.NumberPrefix = u' ';
     }},
    {8, TakeYear<N>},
    {10, TakePoints<2, N>},
    {11, TakePoints<3, N>},
    {12, TakePoints<4, N>},
    {13, TakePoints<1, N>},
    {14, TakePoints<5, N>},
};

// The first columns of every other national layout.
constexpr ColumnRule<N> PrefixOrNone = {4, [](N &e, const QString &v) { e.NumberPrefix = PrefixOr(v, QChar()); }};
// Differs from PrefixOrNone only for an empty column: a blank here, a null character there. Of the
// national layouts only AlternativeRules uses the null form.
constexpr ColumnRule<N> PrefixOrBlank = {4, [](N &e, const QString &v) { e.NumberPrefix = PrefixOr(v, u' '); }};
constexpr ColumnRule<N> NationalNumber = {5, TakeText<N, &N::USSANumber>};
constexpr ColumnRule<N> NationalYear = {7, TakeYear<N>};

// Columns 8 to 12 fill slots 1 to 5 in order. The layout sets no minimum, so a short row fills
// just the slots it has columns for.
constexpr ColumnRule<N> AlternativeRules[] = {
    PrefixOrNone,
    NationalNumber,
    NationalYear,
    {8, TakePoints<1, N>},
    {9, TakePoints<2, N>},
    {10, TakePoints<3, N>},
    {11, TakePoints<4, N>},
    {12, TakePoints<5, N>},
    {14, TakeText<N, &N::Club>},
};

// The layout demands 10 columns, so the points are present, while the FIS number in column 11 is
// taken only when the row reaches that far.
constexpr ColumnRule<N> CrossCountryRules[] = {
    PrefixOrBlank,
    NationalNumber,
    NationalYear,
    {8, TakePoints<1, N>},
    {9, TakePoints<2, N>},
    {10, TakePoints<3, N>},
    {11, TakeText<N, &N::FISNumber>},
};

// The columns do not follow slot order: 8 goes to slot 5, 9 to the four technical slots, 10 to
// slot 6, and 11, which may be missing, to slot 1.
constexpr ColumnRule<N> SnowboardRules[] = {
    PrefixOrBlank,
    NationalNumber,
    NationalYear,
    {8, TakePoints<5, N>},
    {9, TakeTechnicalPoints<N>},
    {10, TakePoints<6, N>},
    {11, TakePoints<1, N>},
};

// No points are read. The gender goes into the entry instead of serving as a filter, so the same
// row is accepted for either half.
constexpr ColumnRule<N> MastersRules[] = {
    PrefixOrBlank,
    NationalNumber,
    {6, TakeText<N, &N::Gender>},
    NationalYear,
};

// Columns 12, 13, 14 and 15 go to slots 1, 4, 2 and 3. FreeskiCompetitorRow tests the same four
// columns, so a change here belongs there too.
constexpr ColumnRule<N> FreeskiRules[] = {
    PrefixOrBlank,
    NationalNumber,
    NationalYear,
    {12, TakePoints<1, N>},
    {13, TakePoints<4, N>},
    {14, TakePoints<2, N>},
    {15, TakePoints<3, N>},
};

// A freeski row is a competitor's ("C") or holds points in one of columns 12 to 15.
bool FreeskiCompetitorRow(const QStringList &columns)
{
    // The type decides first, so a "C" row is accepted even without points. A "CO" row, which
    // ReadOfficialRow takes as an official, counts as a competitor only if it has points.
    if (TrimWhiteSpace(Column(columns, 1)) == u"C")
        return true;
    for (int c = 12; c <= 15; ++c)
        if (DecimalToHundredths(Column(columns, c)) > 0)
            return true;
    return false;
}

// Slot 5 is replaced when the row has column 12; slot 6 has no rule and keeps the no-points value.
constexpr int AlternativeNoPoints[] = {5, 6};

const Layout<N> &NationalLayoutTable(NationalLayout layout)
{
    // The values follow the order of the Layout fields: no minimum, family name in column 3, given
    // name in 4, gender in 9, then the letters for men and women.
    static const Layout<N> federation{0, 3, 4, 9, "M", "F", {}, nullptr, FederationRules};
    static const Layout<N> alternative{0, 2, 3, 0, "", "", AlternativeNoPoints, nullptr, AlternativeRules};
    static const Layout<N> crossCountry{10, 2, 3, 0, "", "", {}, nullptr, CrossCountryRules};
    static const Layout<N> snowboard{10, 2, 3, 0, "", "", {}, nullptr, SnowboardRules};
    static const Layout<N> masters{7, 2, 3, 0, "", "", {}, nullptr, MastersRules};
    // The minimum of 15 equals the highest column its rules read, so no points rule is ever
    // skipped for a row that is accepted.
    static const Layout<N> freeski{15, 2, 3, 6, "M", "F", {}, FreeskiCompetitorRow, FreeskiRules};
    switch (layout) {
    case NationalLayout::Federation:
        return federation;
    case NationalLayout::Alternative:
        return alternative;
    case NationalLayout::CrossCountry:
        return crossCountry;
    case NationalLayout::Snowboard:
        return snowboard;
    case NationalLayout::Masters:
        return masters;
    case NationalLayout::Freeski:
        break;
    }
    return freeski;
}

// ---- FIS layouts ----

constexpr ColumnRule<F> FISAlpineRules[] = {
    {3, TakeText<F, &F::Nation>},
    {4, [](F &e, const QString &v) { e.FISCode = NormalisedFISCode(v); }},
    {6, TakeYear<F>},
    {7, TakePoints<1, F>},
    {8, TakePoints<2, F>},
    {9, TakePoints<3, F>},
    {10, TakePoints<4, F>},
    {11, TakePoints<5, F>},
    {12, TakeText<F, &F::USSANumber>},
};

// Keeps the FIS code as written, where the alpine and masters rules normalise it. Column 12 lies
// past the minimum of 11, so that number may stay unset.
constexpr ColumnRule<F> FISSnowboardRules[] = {
    {3, TakeText<F, &F::Nation>},
    {4, TakeText<F, &F::FISCode>},
    {6, TakeYear<F>},
    {7, TakePoints<5, F>},
    {8, TakeTechnicalPoints<F>},
    {9, TakePoints<6, F>},
    {10, TakePoints<8, F>},
    {12, TakeText<F, &F::USSANumber>},
};

// Only 6 columns are required, so a row without points in columns 7 and 8 still gives an entry.
constexpr ColumnRule<F> FISCrossCountryRules[] = {
    {2, TakeText<F, &F::FISCode>},
    {5, TakeText<F, &F::Nation>},
    // A birth date: the year is its last four characters.
    {6, [](F &e, const QString &v) { e.YearOfBirth = YearOf(TrimWhiteSpace(v).right(4)); }},
    {7, TakePoints<1, F>},
    {8, TakePoints<2, F>},
};

// The alpine rules plus the gender in column 5, which is stored and not filtered on.
constexpr ColumnRule<F> FISMastersRules[] = {
    {3, TakeText<F, &F::Nation>},
    {4, [](F &e, const QString &v) { e.FISCode = NormalisedFISCode(v); }},
    {5, TakeText<F, &F::Gender>},
    {6, TakeYear<F>},
    {7, TakePoints<1, F>},
    {8, TakePoints<2, F>},
    {9, TakePoints<3, F>},
    {10, TakePoints<4, F>},
    {11, TakePoints<5, F>},
    {12, TakeText<F, &F::USSANumber>},
};

// Columns 15 and 18 are covered by the minimum of 20; columns 21 and 24 may be missing, and slots
// 3 and 4 then keep their reset value.
constexpr ColumnRule<F> FISFreeskiRules[] = {
    {2, TakeText<F, &F::FISCode>},
    {5, TakeYear<F>},
    {6, TakeText<F, &F::Nation>},
    {7, TakeText<F, &F::USSANumber>},
    {15, TakePoints<2, F>},
    {18, TakePoints<1, F>},
    {21, TakePoints<3, F>},
    {24, TakePoints<4, F>},
};

// Neither the alpine nor the masters rules fill slot 6, so it stays at the no-points value for the
// whole row.
constexpr int FISNoPointsSix[] = {6};

const Layout<F> &FISLayoutTable(FISLayout layout)
{
    static const Layout<F> alpine{14, 1, 2, 0, "", "", FISNoPointsSix, nullptr, FISAlpineRules};
    // Each FIS layout with a filter marks women by its own letters: any of F, L and W here, "L" in
    // cross-country and "W" in freeski.
    static const Layout<F> snowboard{11, 1, 2, 5, "M", "F L W", {}, nullptr, FISSnowboardRules};
    static const Layout<F> crossCountry{6, 3, 4, 1, "M", "L", {}, nullptr, FISCrossCountryRules};
    static const Layout<F> masters{11, 1, 2, 0, "", "", FISNoPointsSix, nullptr, FISMastersRules};
    static const Layout<F> freeski{20, 3, 4, 1, "M", "W", {}, nullptr, FISFreeskiRules};
    switch (layout) {
    case FISLayout::Alpine:
        return alpine;
    case FISLayout::Snowboard:
        return snowboard;
    case FISLayout::CrossCountry:
        return crossCountry;
    case FISLayout::Masters:
        return masters;
    case FISLayout::Freeski:
        break;
    }
    return freeski;
}

} // namespace

QStringList SplitListColumns(const QString &line)
{
    return Guarded(Module, 201, QStringList(), [&] {
        QStringList columns;
        QString rest = TrimWhiteSpace(line);
        if (rest.isEmpty())
            return columns;
        while (columns.size() < MaxListColumns) {
            // Quotes have no meaning here, so a comma inside them splits the column as well.
            const qsizetype comma = rest.indexOf(u',');
            // The rest after the last comma is a column even when empty: "a,b," gives three
            // columns, which counts towards a layout's minimum.
            if (comma < 0) {
                columns << rest;
                break;
            }
            columns << TrimWhiteSpace(rest.left(comma));
            rest = TrimWhiteSpace(rest.mid(comma + 1).left(ListRestLimit));
        }
        return columns;
    });
}

QStringList SplitFISColumns(const QString &line)
{
    return Guarded(Module, 202, QStringList(), [&] {
        QStringList columns;
        QString rest = line;
        // Stops when only blanks remain, so "a,b," gives two columns here, not three as in
        // SplitListColumns.
        while (!TrimWhiteSpace(rest).isEmpty() && columns.size() < MaxFISColumns) {
            // The first comma outside a quoted stretch ends the column.
            qsizetype comma = -1;
            bool quoted = false;
            // "Smith,"Park City, UT",USA" gives three columns, the middle one with its comma. A
            // quote that is never closed makes the rest of the line a single column.
            for (qsizetype i = 0; i < rest.size(); ++i) {
                const QChar c = rest.at(i);
                if (c == u'"')
                    quoted = !quoted;
                else if (c == u',' && !quoted) {
                    comma = i;
                    break;
                }
            }
            // Without a comma the column takes the whole rest; mid then starts past the end and
            // gives nothing, which ends the loop.
            if (comma < 0)
                comma = rest.size();
            QString column = rest.left(comma);
            column.remove(u'"');
            columns << column;
            rest = rest.mid(comma + 1).left(FISRestLimit);
        }
        return columns;
    });
}

ListSport ListSportOf(const HeaderDataType &header)
{
    // Para comes first because it overrides whatever sport flags are also set.
    if (header.ParaEvent)
        return ListSport::Para;
    if (!header.XC && !header.Snowboard && !header.Masters && !header.Freestyle)
        return ListSport::Alpine;
    // The sport flags are tested before Masters, so a masters race with XC set reads cross-country
    // lists, although ListServerSportFolder sends it to "Alpine".
    if (header.XC)
        return ListSport::CrossCountry;
    if (header.Snowboard)
        return ListSport::Snowboard;
    if (header.Masters)
        return ListSport::Masters;
    return ListSport::Freeski;
}

NationalLayout NationalLayoutFor(ListSport sport, const QString &fileName)
{
    switch (sport) {
    case ListSport::CrossCountry:
        return NationalLayout::CrossCountry;
    case ListSport::Snowboard:
        return NationalLayout::Snowboard;
    case ListSport::Masters:
        return NationalLayout::Masters;
    case ListSport::Freeski:
        return NationalLayout::Freeski;
    case ListSport::Para:
    case ListSport::Alpine:
        break;
    }
    // Only alpine and para races get here, where the file name decides without regard to case:
    // "nat526.txt" is read as Federation, "NAT526.CSV" as Alternative.
    const QString upper = UpperCaseAscii(fileName);
    return upper.startsWith(u"NAT") && upper.endsWith(u".TXT") ? NationalLayout::Federation
                                                                : NationalLayout::Alternative;
}

FISLayout FISLayoutFor(ListSport sport)
{
    switch (sport) {
    case ListSport::CrossCountry:
        return FISLayout::CrossCountry;
    case ListSport::Snowboard:
        return FISLayout::Snowboard;
    case ListSport::Masters:
        return FISLayout::Masters;
    case ListSport::Freeski:
        return FISLayout::Freeski;
    case ListSport::Para:
    case ListSport::Alpine:
        break;
    }
    // Para races share the alpine table; their attribute-based lists go through ReadParaLine
    // instead.
    return FISLayout::Alpine;
}

bool ReadNationalRow(NationalLayout layout, const QStringList &columns, int half, int noPoints, USSACompType &entry)
{
    // False means that the row belongs to the other half or does not fit the layout; the entry is
    // then unchanged.
    return Guarded(Module, 203, false,
                   [&] { return ReadRow(NationalLayoutTable(layout), columns, half, noPoints, entry); });
}

bool ReadFISRow(FISLayout layout, const QStringList &columns, int half, int noPoints, FISCompType &entry)
{
    return Guarded(Module, 204, false, [&] { return ReadRow(FISLayoutTable(layout), columns, half, noPoints, entry); });
}

bool ReadOfficialRow(const QStringList &columns, bool freeskiFile, OfficialType &official)
{
    return Guarded(Module, 205, false, [&] {
        if (columns.isEmpty())
            return false;
        // In a freeski file the first column is the kind of row, so it selects the officials and
        // is not stored as ListCode.
        if (freeskiFile) {
            const QString type = TrimWhiteSpace(columns.at(0));
            if (type != u"O" && type != u"CO")
                return false;
        }
        official = OfficialType();
        official.Name = Column(columns, 2) + QStringLiteral(", ") + Column(columns, 3);
        if (!freeskiFile)
            official.ListCode = Column(columns, 1);
        official.USSANum = Column(columns, 5);
        return true;
    });
}

QString FreeskiListCaption(const QString &titleLine)
{
    return Guarded(Module, 206, QString(), [&] {
        const qsizetype at = titleLine.indexOf(u"Created");
        if (at < 0)
            return QString();
        // Skips the seven letters of "Created" and the one character after them, then keeps at
        // most 99 characters.
        return QStringLiteral("USSA Current List (used automatically): ") + titleLine.mid(at + 8, 99);
    });
}

QString NormalisedFISCode(const QString &code)
{
    // Going through a number drops leading zeros: "0012345" and "12345" both become "12345", so
    // codes written either way compare equal.
    return QString::number(StrToInt64Safe(TrimBlanks(code)));
}

bool AttributeValue(const QString &name, const QString &line, QString &value)
{
    return Guarded(Module, 207, false, [&] {
        // The first match of the name, an equals sign and a quote counts, so a name such as
        // "Athlete Code" matches only when that attribute directly follows its element name. When
        // nothing is found, `value` keeps what it held.
        const QString opening = name + QStringLiteral("=\"");
        const qsizetype at = line.indexOf(opening);
        if (at < 0)
            return false;
        const qsizetype start = at + opening.size();
        const qsizetype end = line.indexOf(u'"', start);
        if (end < 0)
            return false;
        value = line.mid(start, end - start);
        return true;
    });
}

void ReadParaLine(ParaListStateType &state, const QString &line, int half, FISListType &list)
{
    GuardedVoid(Module, 208, [&] {
        QString value;
        // Discipline, points and code stay in the state until a later line replaces them. A "Giant
        // Slalom" line sets 3, a result line sets the points, a code line sets the code, and the
        // name line that follows puts those points in slot 3.
        if (AttributeValue(QStringLiteral("Description Name"), line, value)) {
            // "Giant Slalom" holds "Slalom", and a "Super Combined" is a super-G: the order counts.
            if (value.contains(u"Giant Slalom"))
                state.Discipline = 3;
            else if (value.contains(u"Slalom"))
                state.Discipline = 2;
            else if (value.contains(u"Downhill"))
                state.Discipline = 1;
            else if (value.contains(u"Super"))
                state.Discipline = 4;
            else if (value.contains(u"Combined"))
                state.Discipline = 5;
            else
                state.Discipline = 0;
        }
        if (AttributeValue(QStringLiteral("Result"), line, value))
            state.Points = DecimalToHundredths(value);
        // Returns at once, so the names are looked for only on lines without a code.
        if (AttributeValue(QStringLiteral("Athlete Code"), line, value)) {
            state.Code = value;
            return;
        }
        QString given, family, gender;
        if (!AttributeValue(QStringLiteral("GivenName"), line, given) ||
            !AttributeValue(QStringLiteral("FamilyName"), line, family) ||
            !AttributeValue(QStringLiteral("Gender"), line, gender))
            return;
        // An athlete of the other half is skipped, with the list and the state left alone.
        if (gender != (half == 2 ? u"W" : u"M"))
            return;
        int index = 0;
        // An athlete met before, under another discipline, only gains points. The search comes
        // before the check for a full list, so known athletes still get theirs when no new ones
        // fit.
        if (FindFISIndexByNumber(list, state.Code, index)) {
            if (state.Discipline != 0)
                list.Entry[index].Points[state.Discipline] = state.Points;
            return;
        }
        if (list.Count >= MaxListEntries)
            return;
        FISCompType entry;
        entry.FISCode = state.Code;
        entry.Name = family + QStringLiteral(", ") + given;
        // The result is ignored on purpose: without the attribute the field keeps its default.
        AttributeValue(QStringLiteral("Organisation"), line, entry.Nation);
        if (AttributeValue(QStringLiteral("BirthDate"), line, value))
            entry.YearOfBirth = YearOf(value);
        AttributeValue(QStringLiteral("Class"), line, entry.ParaClass);
        // Discipline 0 stands for a description that was not recognised; the athlete is entered,
        // but without points.
        if (state.Discipline != 0)
            entry.Points[state.Discipline] = state.Points;
        // Entries are numbered from 1, so the count goes up first and then serves as the index of
        // the new entry.
        ++list.Count;
        list.Entry[list.Count] = entry;
    });
}

} // namespace pistora
