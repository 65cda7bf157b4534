/*
 * Walks a range of the current half and refills points, and on request personal data, from the
 * loaded national and FIS lists, looking competitors up by their two numbers. For one position the
 * national step runs first and the FIS step second, so where both lists know the competitor, the
 * FIS name and team stand at the end. The steps write straight into the shared current half, and
 * their found flags, weighed against the race level, give the result that the closing message is
 * built from.
 */
#include "frame/rules/PointsListReloadRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/model/ParaClasses.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/PointsListLookups.h"

namespace pistora {

namespace {

constexpr const char *Module = "Main";

// The age class follows the year, except on a Canadian race, where the list says the class.
void TakeYearAndClass(CompetitorType &c, qint32 yearOfBirth, const QString *listClass)
{
    if (yearOfBirth > 0)
        c.YearOfBirth = yearOfBirth;
    // On a Canadian race the FIS step passes no list class, so it can change the year but not the
    // class. Elsewhere the stored year decides, so an entry with year 0 still gives the class of
    // the year known before.
    if (IsCanadianRace()) {
        if (listClass)
            c.CompClass = *listClass;
    } else if (c.YearOfBirth > 0) {
        ClassFromBirthYear(c.YearOfBirth, c.CompClass);
    }
}

// Returns whether the national list has the competitor.
bool ReloadNational(int position, bool allData)
{
    CompetitorType &c = CurrentHalf().Comp[position];
    const HeaderDataType &h = CurrentHeader();
    USSACompType entry;
    if (c.USSANumber.isEmpty() || !FindUSSAByNumber(USSAList, c.USSANumber, entry))
        return false;
    // Clearing waits for a successful lookup; done earlier, a competitor missing from the list
    // would lose its old points.
    ClearNationalPoints(c);
    if (allData) {
        c.Name = entry.Name;
        TakeYearAndClass(c, entry.YearOfBirth, &entry.ListClass);
        if (entry.NumberPrefix != u'X')
            c.Team = h.Country;
        if (!TrimBlanks(entry.Club).isEmpty())
            c.ClubQuota = entry.Club;
        c.USSANumber = (entry.NumberPrefix.isNull() ? QString() : QString(entry.NumberPrefix)) + entry.USSANumber;
        c.ParaClass = TrimBlanks(entry.ParaClass);
        // Reads the para class just stored, so it has to come after it.
        ApplyParaFactor(position);
    }
    if (IsAlpineRace(h))
        for (int d = 1; d <= 6; ++d)
            c.UssaPoints[d] = entry.Points[d];
    if (h.XC)
        for (int d = 1; d <= 3; ++d)
            c.XCPoints[d] = entry.Points[d];
    if (h.Snowboard) {
        for (int d = 2; d <= 7; ++d)
            c.SBPoints[d] = entry.Points[d];
        // The list's slot 8 goes into slot 1, while 2 to 7 keep their places.
        c.SBPoints[1] = entry.Points[8];
    }
    MarkCompetitorChanged(c);
    return true;
}

// Returns whether the FIS list has the competitor.
bool ReloadFIS(int position, bool allData)
{
    CompetitorType &c = CurrentHalf().Comp[position];
    const HeaderDataType &h = CurrentHeader();
    FISCompType entry;
    if (c.FISNumber.isEmpty() || !FindFISByNumber(FISList, c.FISNumber, entry))
        return false;
    ClearFISPoints(c);
    if (allData) {
        c.Name = entry.Name;
        TakeYearAndClass(c, entry.YearOfBirth, nullptr);
        c.Team = entry.Nation;
        if (h.Masters && !entry.Gender.isEmpty())
            c.MastersSex = entry.Gender.at(0);
        // An entry without a national number never takes the competitor's away.
        const QString &national = entry.USSANumber;
        // Skipping the first character lets a prefix survive: a stored "E123456" stays against a
        // listed "123456" and is replaced by a listed "654321".
        if (!national.isEmpty() &&
            (c.USSANumber.isEmpty() || (c.USSANumber.mid(1) != national && c.USSANumber != QLatin1String("X0000000"))))
            c.USSANumber = national;
    }
    if (IsAlpineRace(h) || h.Masters)
        for (int d = 1; d <= 5; ++d)
            c.FisPoints[d] = entry.Points[d];
    if (h.Snowboard) {
        for (int d = 2; d <= 7; ++d)
            c.SBFISPoints[d] = entry.Points[d];
        c.SBFISPoints[1] = entry.Points[8];
    }
    MarkCompetitorChanged(c);
    return true;
}

} // namespace

void ApplyParaFactor(int position)
{
    GuardedVoid(Module, 6801, [&] {
        const HeaderDataType &h = CurrentHeader();
        if (!IsAlpineRace(h) || !h.ParaEvent)
            return;
        CompetitorType &c = CurrentHalf().Comp[position];
        // Reset first, so a blank or unknown class ends with 0 and not with the factor of an
        // earlier class.
        c.ParaFactor = 0;
        if (TrimBlanks(c.ParaClass).isEmpty())
            return;
        // The table's classes compared with every blank removed, which takes in the trimmed ones.
        if (const int row = FindParaClassRow(c.ParaClass); row > 0)
            c.ParaFactor = ParaFactorForDiscipline(ParaClasses()[row], h.RaceType);
    });
}

PointsReloadResult ReloadFromPointsLists(int first, int last, bool allData)
{
    PointsReloadResult result;
    GuardedVoid(Module, 6802, [&] {
        const QChar level = CurrentHeader().RaceLevel;
        // Positions count from 1: with 40 competitors, a request for 0 to 60 runs 1 to 40.
        for (int p = qMax(first, 1); p <= last && p <= CurrentHalf().NumberComps; ++p) {
            const bool national = ReloadNational(p, allData);
            const bool fis = ReloadFIS(p, allData);
            // On level U a competitor found only in the FIS list takes its FIS points and is still
            // reported. A level that is neither U nor a FIS level reports nobody.
            const bool missing = (level == u'U' && !national) || (IsFISLevel(level) && !fis);
            if (missing) {
                result.NotFound += QStringLiteral(", ") + CurrentHalf().Comp[p].Bib;
                ++result.Kept;
            }
        }
    });
    return result;
}

QString ReloadFinishedMessage(const PointsReloadResult &result)
{
    QString text = QStringLiteral("Finished");
    if (result.NotFound.isEmpty())
        return text;
    // The first two characters are the leading separator: ", 12, 45" becomes "12, 45".
    text += QStringLiteral("\r\rbut points could not be found for the following bibs:\r") + result.NotFound.mid(2);
    text += result.Kept == 1 ? QStringLiteral("\r\rThat competitor keeps the points it had.")
                             : QStringLiteral("\r\rThose ") + QString::number(result.Kept) +
                                   QStringLiteral(" competitors keep the points they had.");
    return text;
}

} // namespace pistora
