/*
 * Finds competitor records by bib or number, creates them for bibs named at the timing screens,
 * and answers questions about ranges of the list. One array holds two groups: the list grows up
 * from slot 1 to NumberComps, and forerunners grow down from the top. The searches and the
 * creation code both depend on the two never overlapping. Creation searches first and adds a
 * record only after that fails. The range questions clamp their bounds to the slots and stop at
 * the first match unless they count.
 */
#include "core/results/Lookup.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Hiding.h"
#include "core/ports/MainView.h"
#include "core/results/RunStatus.h"

#include <QStringList>

namespace pistora {

namespace {

const char *const Module = "USSALib";

constexpr int MaxNationsCounted = 100;
constexpr int NationCodeLength = 5;
// Regular competitors a timing screen may create stay at or below this position.
constexpr int MaxCreatedPosition = LowestForerunnerSlot;

// Positions first..last kept inside the competitor slots.
int FirstInSlots(int first)
{
    // Together the two clamps turn a range outside the slots into an empty one, so the loops using
    // them simply do not run: 0..600 becomes 1..500, and a last position of 0 gives no pass.
    return qMax(first, 1);
}

int LastInSlots(int last)
{
    return qMin(last, MaxCompetitors);
}

// The member pointer selects which number is compared, so one scan serves both kinds. With
// duplicates the lowest position wins.
bool FindByNumber(const SexType &half, const QString &number, int &position, QString CompetitorType::*field)
{
    position = 0;
    // Without this test an empty number would match the first competitor who has none.
    if (number.isEmpty())
        return false;
    const QString wanted = UpperCaseAscii(number);
    const int count = qMin(half.NumberComps, MaxCompetitors);
    for (int p = 1; p <= count; ++p) {
        if (UpperCaseAscii(half.Comp[p].*field) == wanted) {
            position = p;
            return true;
        }
    }
    return false;
}

} // namespace

bool IsForerunnerBib(const QString &bib)
{
    // The test is case-sensitive and looks at the first two characters only: "FA1" passes, "fa"
    // and "FZ" do not.
    return bib.size() >= 2 && bib[0] == u'F' && bib[1] >= u'A' && bib[1] <= u'Y';
}

ForerunnerForms ForerunnerFormsWhile(bool singleCourseShowing, int singleCourseRun)
{
    return singleCourseShowing && singleCourseRun == 2 ? ForerunnerForms::Run2Apart : ForerunnerForms::Plain;
}

bool FindCompetitorByBib(const SexType &half, const QString &bib, int &position, ForerunnerForms forms)
{
    // Cleared before the guarded body, so the caller does not keep an old position if the search
    // fails early.
    position = 0;
    return Guarded(Module, 1801, false, [&] {
        if (bib.isEmpty())
            return false;
        const QString wanted = UpperCaseAscii(bib);
        const int count = qMin(half.NumberComps, MaxCompetitors);
        for (int p = 1; p <= count; ++p) {
            if (UpperCaseAscii(half.Comp[p].Bib) == wanted) {
                position = p;
                return true;
            }
        }
        // The upper-cased text is tested, so a bib typed as "fa" still reaches the forerunner
        // slots.
        if (!IsForerunnerBib(wanted))
            return false;
        // The list above is searched with the bib as typed; only the forerunner slots use the
        // stored form. With the run 2 forms "FA" is looked for as "FM".
        const QString stored = ForerunnerBibToStore(wanted, forms);
        // The lower limits keep the scan out of the list when it has grown into this area.
        // Stopping at the first empty slot relies on there being no gaps: a forerunner below an
        // emptied slot would not be found.
        for (int slot = MaxCompetitors; slot >= LowestForerunnerSlot && slot > count; --slot) {
            const QString &slotBib = half.Comp[slot].Bib;
            if (slotBib.isEmpty())
                break;
            if (UpperCaseAscii(slotBib) == stored) {
                position = slot;
                return true;
            }
        }
        return false;
    });
}

bool FindCompetitorByUSSANumber(const SexType &half, const QString &number, int &position)
{
    position = 0;
    return Guarded(Module, 1802, false, [&] { return FindByNumber(half, number, position, &CompetitorType::USSANumber); });
}

bool FindCompetitorByFISNumber(const SexType &half, const QString &number, int &position)
{
    position = 0;
    return Guarded(Module, 1803, false, [&] { return FindByNumber(half, number, position, &CompetitorType::FISNumber); });
}

bool FindCompetitorByBibAnySex(const RaceType &race, const QString &bib, int &position, int &half,
                               ForerunnerForms forms)
{
    position = 0;
    // A current half other than 2 is taken as 1, so the index stays valid. An empty bib returns
    // with this half and position 0.
    half = race.CurrentSex == 2 ? 2 : 1;
    return Guarded(Module, 1804, false, [&] {
        if (bib.isEmpty())
            return false;
        if (FindCompetitorByBib(race.Sex[half], bib, position, forms))
            return true;
        // After two failed searches half stays at the other half, so use it only when the result
        // is true.
        half = half == 1 ? 2 : 1;
        return FindCompetitorByBib(race.Sex[half], bib, position, forms);
    });
}

QString ForerunnerBibToStore(const QString &bib, ForerunnerForms forms)
{
    // The letter moves up by 12 places, so "FC" becomes "FO". Longer bibs and other letters pass
    // through unchanged.
    if (forms == ForerunnerForms::Run2Apart && bib.size() == 2 && bib[0] == u'F' && bib[1] >= u'A' && bib[1] <= u'E')
        return QStringLiteral("F") + QChar(bib[1].unicode() + ('M' - 'A'));
    return bib;
}

QString ForerunnerBibToDisplay(const QString &bib, ForerunnerForms forms)
{
    // The exact reverse of the stored form: "FO" is shown as "FC". Both directions must use the
    // same five letters and the same shift.
    if (forms == ForerunnerForms::Run2Apart && bib.size() == 2 && bib[0] == u'F' && bib[1] >= u'M' && bib[1] <= u'Q')
        return QStringLiteral("F") + QChar(bib[1].unicode() - ('M' - 'A'));
    return bib;
}

bool FindOrCreateBib(SexType &half, const QString &bib, int &position, int run, ForerunnerForms forms)
{
    position = 0;
    return Guarded(Module, 1805, false, [&] {
        if (FindCompetitorByBib(half, bib, position, forms))
            return true;
        if (bib.isEmpty())
            return false;
        if (IsForerunnerBib(bib)) {
            // The first empty slot from the top. A slot of the list, or slot 450 when it holds a
            // competitor, is never taken: the forerunner is refused instead.
            int slot = 0;
            for (int s = MaxCompetitors; s >= LowestForerunnerSlot; --s) {
                if (half.Comp[s].Bib.isEmpty()) {
                    slot = s;
                    break;
                }
            }
            // Covers both refusals: no empty slot was found, or the empty one lies inside the
            // list.
            if (slot == 0 || slot <= half.NumberComps) {
                ThePrompts().warning(bib + QStringLiteral("\r\r") +
                                     QStringLiteral("Forerunner not created: every forerunner slot is in use."));
                return false;
            }
            CompetitorType &record = half.Comp[slot];
            // The slot may still hold data of an earlier record, so it is cleared before anything
            // is filled in.
            ClearCompetitor(record);
            // The entry number comes from the bib as typed, not as stored: "FA" in run 2 takes
            // entry 1 of run 2 although it is stored as "FM". A letter beyond the entries, or a
            // run out of range, leaves the name and number cleared.
            const int entry = bib[1].unicode() - 'A' + 1;
            if (entry <= MaxForerunners && run >= 1 && run <= MaxRuns) {
                const OfficialType &forerunner = half.NonComp.RunData[run].Forunner[entry];
                record.Name = forerunner.Name;
                record.USSANumber = forerunner.USSANum;
            }
            record.Bib = ForerunnerBibToStore(bib, forms);
            position = slot;
            return true;
        }
        TheMainView().Beep();
        if (!ThePrompts().confirmYesNo(bib + QStringLiteral("\r\r") + QStringLiteral("Bib not found, create ?"),
                                       PromptButton::Yes))
            return false;
        // The question let the timing screens run: the bib may have come in meanwhile.
        if (FindCompetitorByBib(half, bib, position, forms))
            return true;
        // Read after the question, since the list may have grown while it was open.
        const int next = half.NumberComps + 1;
        // A bib in the next slot means a forerunner already sits there; appending would overwrite
        // it.
        if (next > MaxCreatedPosition || !half.Comp[next].Bib.isEmpty()) {
            ThePrompts().warning(bib + QStringLiteral("\r\r") +
                                 QStringLiteral("Competitor not created: the list has no free place."));
            return false;
        }
        half.NumberComps = next;
        CompetitorType &record = half.Comp[next];
        ClearCompetitor(record);
        record.MastersSex = u'M';
        record.Bib = bib;
        position = next;
        return true;
    });
}

void ExposeAllCompetitors(SexType &half)
{
    GuardedVoid(Module, 1806, [&] {
        // Both counts are read again on each pass. The loop ends only because a successful call
        // changes them or a failed one breaks out.
        while (half.NumberComps < MaxCompetitors && half.NumberHidden >= 1)
            if (!ExposeCompetitor(half, half.NumberHidden))
                break; // the next slot holds a forerunner
    });
}

void MarkRangeChanged(SexType &half, int first, int last)
{
    GuardedVoid(Module, 1807, [&] {
        for (int p = FirstInSlots(first); p <= LastInSlots(last); ++p)
            MarkCompetitorChanged(half.Comp[p]);
    });
}

bool AnyClubQuotaInRange(const SexType &half, int first, int last)
{
    return Guarded(Module, 1808, false, [&] {
        // A quota made up of blanks is trimmed first and counts as none.
        for (int p = FirstInSlots(first); p <= LastInSlots(last); ++p)
            if (!TrimBlanks(half.Comp[p].ClubQuota).isEmpty())
                return true;
        return false;
    });
}

bool AnySnowSeedInRange(const SexType &half, int first, int last)
{
    return Guarded(Module, 1809, false, [&] {
        for (int p = FirstInSlots(first); p <= LastInSlots(last); ++p)
            if (half.Comp[p].SnowSeed)
                return true;
        return false;
    });
}

bool ResultsExist(const SexType &half)
{
    return Guarded(Module, 1810, false, [&] {
        // Status 0 means nothing is recorded for the run. One competitor with any status in either
        // run is enough, not only one with a time.
        for (int p = 1; p <= LastInSlots(half.NumberComps); ++p)
            if (GetRunStatus(half.Comp[p], 1) != 0 || GetRunStatus(half.Comp[p], 2) != 0)
                return true;
        return false;
    });
}

bool Run2ResultsExist(const SexType &half)
{
    return Guarded(Module, 1811, false, [&] {
        for (int p = 1; p <= LastInSlots(half.NumberComps); ++p)
            if (GetRunStatus(half.Comp[p], 2) != 0)
                return true;
        return false;
    });
}

bool AnyWithStatus(const CompetitorList &competitors, int first, int last, qint32 status, int run)
{
    return Guarded(Module, 1812, false, [&] {
        for (int p = FirstInSlots(first); p <= LastInSlots(last); ++p) {
            const CompetitorType &c = competitors[p];
            // For run 2 a competitor without a time in run 1 is passed over, even when the run 2
            // status matches.
            const bool match = run == 2 ? GetRunStatus(c, 1) == StatusTime && GetRunStatus(c, 2) == status
                                        : GetRunStatus(c, 1) == status;
            if (match)
                return true;
        }
        return false;
    });
}

int CountWithStatus(const CompetitorList &competitors, int first, int last, bool all, qint32 status, int run)
{
    return Guarded(Module, 1813, 0, [&] {
        // Here too a run other than 1 or 2 falls back to run 1, where the all flag has no effect.
        if (run != 1 && run != 2)
            run = 1;
        int count = 0;
        for (int p = FirstInSlots(first); p <= LastInSlots(last); ++p) {
            const CompetitorType &c = competitors[p];
            if (run == 1) {
                if (GetRunStatus(c, 1) == status)
                    ++count;
            } else if (GetRunStatus(c, 2) == status && (all || GetRunStatus(c, 1) == StatusTime)) {
                // If three competitors have the status in run 2 and one of them has no time in run
                // 1, the count is 2, or 3 with all set.
                ++count;
            }
        }
        return count;
    });
}

int CountNations(const SexType &half)
{
    return Guarded(Module, 1814, 0, [&] {
        // 'usa' and 'USA' are one nation, and a longer team text counts once by its first five
        // characters, as it is remembered.
        QStringList seen;
        // The scan stops once the limit is reached, so the result is then a ceiling and not the
        // true number. An empty team text counts as one nation of its own.
        for (int p = 1; p <= LastInSlots(half.NumberComps) && seen.size() < MaxNationsCounted; ++p) {
            const QString nation = UpperCaseAscii(half.Comp[p].Team.left(NationCodeLength));
            if (!seen.contains(nation))
                seen << nation;
        }
        return int(seen.size());
    });
}

QString EETDescription(int n)
{
    return Guarded(Module, 1815, QString(), [&] {
        const EETDataType &eet = CurrentHalf().NonComp.EETData[n];
        QString bibs;
        // Empty places are skipped, so the bibs close up. When all three are empty the entry reads
        // "unused", whatever its run says.
        for (int k = 1; k <= 3; ++k)
            if (!eet.EETComp[k].isEmpty())
                bibs += QStringLiteral(" ") + eet.EETComp[k];
        // The run is stored from 0 and shown from 1. A stored run 0 with bibs 12, 14, 15 and
        // NumEETs above 0 gives "Run 1, Bibs 12 14 15"; with NumEETs at 0 the word is "Bib".
        const QString text = bibs.isEmpty() ? QStringLiteral("unused")
                                            : QStringLiteral("Run %1, Bib").arg(eet.EETrun + 1) +
                                                  (eet.NumEETs > 0 ? QStringLiteral("s") : QString()) + bibs;
        return QStringLiteral("EET %1: ").arg(n) + text;
    });
}

void UpdateEETMenu()
{
    GuardedVoid(Module, 1816, [&] {
        // The captions describe the half that is current at the moment of the call, so they need
        // setting again after a change of half or of its entries.
        for (int n = 1; n <= MaxEETRecords; ++n)
            TheMainView().SetEETMenuCaption(n, EETDescription(n));
    });
}

} // namespace pistora
