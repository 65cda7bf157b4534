/*
 * Finds competitors in the member and points lists and offers matches for a partly typed name.
 * CompetitorListLookups passes its queries on to the list routines, and TheCompetitorListLookups
 * hands out the installed object or, without one, the default. LookUpName builds fixed-width lines
 * from USSAList or FISList, ending in the entry's list position, and LookupLinePosition reads that
 * position back from a line. The two must therefore agree on the column where it starts, and a
 * position holds only while the list stays unchanged.
 */
#include "entries/rules/EditCompLookup.h"

#include "core/results/PointsListLookups.h"
#include "core/results/MemberListLookups.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceKinds.h"

#include <algorithm>

namespace pistora {

namespace {

const char *const Module = "EditComp";

const CompetitorListLookups DefaultLookups;
// Borrowed, not owned: an installed object must outlive its use here, and installing nullptr
// brings back DefaultLookups.
const CompetitorListLookups *Installed = nullptr;

// The points of a national entry shown in a look-up line; 0 when the race has no column for them.
int NationalLookupIndex(const HeaderDataType &h)
{
    // Snowboard is settled before the parallel test, so a parallel snowboard race goes by its
    // RaceType: 2 gives 3, and 7 gives 1.
    if (h.Snowboard)
        return h.RaceType == 7 ? 1 : h.RaceType + 1;
    if (IsParallelRace(h))
        return 7;
    return h.RaceType;
}

int FISLookupIndex(const HeaderDataType &h)
{
    if (h.XC)
        return h.XCRaceType == 4 ? 2 : 1;
    // For snowboard this differs from the national index in one value: RaceType 7 reads element 8
    // here, not element 1.
    if (h.Snowboard)
        return h.RaceType == 7 ? 8 : h.RaceType + 1;
    if (IsParallelRace(h))
        return 7;
    return h.RaceType;
}

QString PointsColumn(const Array1<qint32, 8> &points, int index)
{
    // Blanks keep the columns behind in line when the index has no element, as with a snowboard
    // RaceType of 8, which gives 9.
    if (index < 1 || index > 8)
        return Blanks(6);
    return ScaledToText(points[index], 6, 2);
}

// Name padded or cut to 20, the value column, all padded to 60, then the list position.
QString LookupLine(const QString &name, const QString &values, int position)
{
    return PadRight(PadRight(name, 20) + values, 60) + QString::number(position);
}

} // namespace

CompetitorListLookups::~CompetitorListLookups() = default;

bool CompetitorListLookups::FindUSSAByNumber(const QString &number, USSACompType &entry) const
{
    // The qualifier is needed: without it the name would resolve to this method instead of the
    // namespace's function.
    return pistora::FindUSSAByNumber(USSAList, number, entry);
}

bool CompetitorListLookups::FindFISByNumber(const QString &number, FISCompType &entry) const
{
    return pistora::FindFISByNumber(FISList, number, entry);
}

bool CompetitorListLookups::FindFISByUSSANumber(const QString &number, FISCompType &entry) const
{
    return pistora::FindFISByUSSANumber(FISList, number, entry);
}

int CompetitorListLookups::USCSACount() const
{
    return USCSAList.Count;
}

bool CompetitorListLookups::FindUSCSAByUSSAID(const QString &nationalNumber, QString &uscsaNumber,
                                               QString &school) const
{
    return pistora::FindUSCSAByUSSAID(nationalNumber, uscsaNumber, school);
}

bool CompetitorListLookups::FindUSCSASchoolByID(const QString &uscsaNumber, QString &school) const
{
    return pistora::FindUSCSASchoolByID(uscsaNumber, school);
}

bool CompetitorListLookups::FindUSCSAIDByNameAndSchool(const QString &name, const QString &school,
                                                        QString &uscsaNumber) const
{
    return pistora::FindUSCSAIDByNameAndSchool(name, school, uscsaNumber);
}

const CompetitorListLookups &TheCompetitorListLookups()
{
    return Installed ? *Installed : DefaultLookups;
}

void InstallCompetitorListLookups(const CompetitorListLookups *lookups)
{
    Installed = lookups;
}

QString FoldAccents(const QString &text)
{
    // Swaps one capital for one, so the length stays the same; a lowercase accented letter is left
    // as it is.
    QString folded = text;
    for (QChar &c : folded) {
        switch (c.unicode()) {
        case 0x00C0:
        case 0x00C2:
        case 0x00C4:
            c = u'A';
            break;
        case 0x00C7:
            c = u'C';
            break;
        case 0x00C8:
        case 0x00C9:
        case 0x00CA:
        case 0x00CB:
            c = u'E';
            break;
        case 0x00CE:
        case 0x00CF:
            c = u'I';
            break;
        case 0x00D4:
            c = u'O';
            break;
        case 0x00D9:
        case 0x00DB:
        case 0x00DC:
            c = u'U';
            break;
        default:
            break;
        }
    }
    return folded;
}

QString NameLookupCaption()
{
    return QStringLiteral("Click to select or use  up and down arrow to choose and [Enter] to accept");
}

NameLookup LookUpName(const QString &text, const HeaderDataType &header)
{
    return Guarded(Module, 304, NameLookup(), [&] {
        NameLookup lookup;
        if (text.contains(u'(') || text.contains(u','))
            return lookup;
        lookup.National = header.RaceLevel == QLatin1Char('U');
        // Keeps the loops inside the list and the positions within the range LookupLinePosition
        // accepts.
        const int count = std::min(lookup.National ? USSAList.Count : FISList.Count, MaxListEntries);
        if (text.size() < 2 || count < 1)
            return lookup;
        if (lookup.National) {
            // Typed text and entry are folded alike, so ET finds a name starting with ÉT. Cutting
            // the entry to the typed length makes this a prefix match.
            const QString wanted = FoldAccents(UpperCaseAscii(text));
            const int index = NationalLookupIndex(header);
            for (int i = 1; i <= count; ++i) {
                const USSACompType &e = USSAList.Entry[i];
                if (FoldAccents(UpperCaseAscii(e.Name.left(wanted.size()))) != wanted)
                    continue;
                lookup.Lines << LookupLine(e.Name, PointsColumn(e.Points, index) + IntToTextWidth(e.YearOfBirth, 6), i);
            }
            lookup.Header = header.LGB + QStringLiteral(" Competitors                    ") + header.LGB +
                            QStringLiteral("  pts  YOB");
        } else {
            // No folding on this side: an accented letter must be typed as the list has it.
            const QString wanted = UpperCaseAscii(text);
            const int index = FISLookupIndex(header);
            for (int i = 1; i <= count; ++i) {
                const FISCompType &e = FISList.Entry[i];
                if (UpperCaseAscii(e.Name.left(wanted.size())) != wanted)
                    continue;
                const QString value = header.ParaEvent ? PadLeft(e.ParaClass, 6) : PointsColumn(e.Points, index);
                lookup.Lines << LookupLine(e.Name, value + QStringLiteral("  ") + e.Nation, i);
            }
            lookup.Header = header.ParaEvent
                                ? QStringLiteral("FIS Competitors                            Class   NAT")
                                : QStringLiteral("FIS Competitors                         FIS  pts   NAT");
        }
        // Header is filled even without a match, so callers must go by Shown.
        lookup.Shown = !lookup.Lines.isEmpty();
        return lookup;
    });
}

int LookupLinePosition(const QString &line)
{
    return Guarded(Module, 305, 0, [&] {
        bool ok = false;
        // A line shorter than 60 characters gives no number and so 0, which cannot be a real entry
        // because positions start at 1.
        const int position = TrimBlanks(line.mid(60, 39)).toInt(&ok);
        return ok && position >= 1 && position <= MaxListEntries ? position : 0;
    });
}

} // namespace pistora
