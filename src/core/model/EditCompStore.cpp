/*
 * Brings an edited competitor back into the race by comparing three records: the original the
 * editor received, the edited copy and the race's current one. StoreEditedCompetitor finds the
 * slot, notes whether the race has moved on, and hands over to MergeCompetitorEdit, which walks
 * the table built by Parts. That table is built once, on first use, and takes its time points for
 * each run from RunTimeParts. Audit lines are merged separately afterwards, and MergeMessage turns
 * the outcome into text for the user. StoreNewCompetitor is a path of its own that inserts instead
 * of merging.
 */
#include "core/model/EditCompStore.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/ChangeStamps.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace pistora {

namespace {

const char *const Module = "EditComp";

// One part of a competitor that is merged as a whole: the user's change to it is taken, or the
// race's newer value stays, never a mixture of the two.
struct MergePart {
    // Shown to the user as it stands, in the list MergeMessage builds from KeptNewer.
    QString Name;
    // Must compare exactly the members that Take copies. A member compared but not copied would be
    // reported as handled while its edit is lost.
    std::function<bool(const CompetitorType &, const CompetitorType &)> Same;
    std::function<void(CompetitorType &, const CompetitorType &)> Take;
};

// Builds a part from a pointer to member, so one whole member is compared and copied. An array
// member such as Custom is therefore one part: a change to one of its entries competes with a
// change to another.
template <typename T>
MergePart Field(const char *name, T CompetitorType::*field)
{
    return {QString::fromLatin1(name),
            [field](const CompetitorType &a, const CompetitorType &b) { return a.*field == b.*field; },
            [field](CompetitorType &to, const CompetitorType &from) { to.*field = from.*field; }};
}

// Like Field, but for a single entry of an array, so that two rounds can be changed in different
// places without a conflict. The index counts from 1, as in the loops that call it.
template <typename T, int N>
MergePart Element(const QString &name, Array1<T, N> CompetitorType::*field, int i)
{
    return {name,
            [field, i](const CompetitorType &a, const CompetitorType &b) { return (a.*field)[i] == (b.*field)[i]; },
            [field, i](CompetitorType &to, const CompetitorType &from) { (to.*field)[i] = (from.*field)[i]; }};
}

QString RunName(int run, const char *what)
{
    return (run == 1 ? QStringLiteral("1st Run ") : QStringLiteral("2nd Run ")) + QString::fromLatin1(what);
}

// The result of a run: its status with the times of day and the disqualification, which belong
// together. The time points beside it (RunTimeParts) are merged one by one; the impulses'
// bookkeeping is never edited, so the race's values stay.
bool SameResult(const TimeType &a, const TimeType &b)
{
    return a.Status == b.Status && a.Start == b.Start && a.Finish == b.Finish && a.GateNumber == b.GateNumber &&
           a.DSQRule == b.DSQRule;
}

// Must stay in step with SameResult. SameTimingOnly and the "Timing Data" part also use it to
// blank or restore the result fields.
void TakeResult(TimeType &to, const TimeType &from)
{
    to.Status = from.Status;
    to.Start = from.Start;
    to.Finish = from.Finish;
    to.GateNumber = from.GateNumber;
    to.DSQRule = from.DSQRule;
}

// The time points of a run that the time-of-day editor and fix correct one by one, each a part
// of its own: a split the user typed is taken even when a screen stored the finish meanwhile.
struct RunTimePart {
    const char *Name;
    std::function<bool(const TimeType &, const TimeType &)> Same;
    std::function<void(TimeType &, const TimeType &)> Take;
};

// The table is static and constant once built, which lets Parts keep references to its elements in
// its own lambdas. A time point added here is picked up by Parts, SameTimingOnly and the "Timing
// Data" part without further changes.
const std::vector<RunTimePart> &RunTimeParts()
{
    static const std::vector<RunTimePart> parts = [] {
        std::vector<RunTimePart> p;
        // The names are read at n - 1 without a check, so this array needs at least MaxIntervals
        // entries, and the one for speed traps at least MaxSpeedTraps.
        static const char *const splits[] = {"Intermediate 1", "Intermediate 2", "Intermediate 3",
                                             "Intermediate 4", "Intermediate 5", "Intermediate 6"};
        for (int n = 1; n <= MaxIntervals; ++n)
            p.push_back({splits[n - 1], [n](const TimeType &a, const TimeType &b) { return a.Interval[n] == b.Interval[n]; },
                         [n](TimeType &to, const TimeType &from) { to.Interval[n] = from.Interval[n]; }});
        static const char *const traps[] = {"Speed Trap 1", "Speed Trap 2", "Speed Trap 3"};
        for (int n = 1; n <= MaxSpeedTraps; ++n)
            p.push_back({traps[n - 1],
                         [n](const TimeType &a, const TimeType &b) {
                             // The two ends of a speed trap form one part, since a speed worked
                             // out from one user's start and another source's end would belong to
                             // neither.
                             return a.StartOfSpeed[n] == b.StartOfSpeed[n] && a.EndOfSpeed[n] == b.EndOfSpeed[n];
                         },
                         [n](TimeType &to, const TimeType &from) {
                             to.StartOfSpeed[n] = from.StartOfSpeed[n];
                             to.EndOfSpeed[n] = from.EndOfSpeed[n];
                         }});
        p.push_back({"Hand Times",
                     [](const TimeType &a, const TimeType &b) {
                         return a.Alt1Start == b.Alt1Start && a.Alt1Fini == b.Alt1Fini && a.Alt1Elapsed == b.Alt1Elapsed;
                     },
                     [](TimeType &to, const TimeType &from) {
                         to.Alt1Start = from.Alt1Start;
                         to.Alt1Fini = from.Alt1Fini;
                         to.Alt1Elapsed = from.Alt1Elapsed;
                     }});
        p.push_back({"System B Times",
                     [](const TimeType &a, const TimeType &b) {
                         return a.Alt2Start == b.Alt2Start && a.Alt2Fini == b.Alt2Fini && a.Alt2Elapsed == b.Alt2Elapsed;
                     },
                     [](TimeType &to, const TimeType &from) {
                         to.Alt2Start = from.Alt2Start;
                         to.Alt2Fini = from.Alt2Fini;
                         to.Alt2Elapsed = from.Alt2Elapsed;
                     }});
        p.push_back({"From EET", [](const TimeType &a, const TimeType &b) { return a.FromEET == b.FromEET; },
                     [](TimeType &to, const TimeType &from) { to.FromEET = from.FromEET; }});
        return p;
    }();
    return parts;
}

// The run's parts that are not the result, the audit lines or one of the time points above: the
// impulses' bookkeeping, which no editor changes.
bool SameTimingOnly(const TimeType &a, const TimeType &b)
{
    // Works on copies and resets in both what other parts cover, so the final comparison sees only
    // the remainder. A field newly added to a run thus falls under "Timing Data" by itself, unless
    // it is given a part of its own.
    TimeType x = a;
    TimeType y = b;
    for (TimeType *t : {&x, &y}) {
        TakeResult(*t, TimeType());
        t->AssStart = 0;
        t->TeleGate = 0;
        t->TeleJump = 0;
        t->Audit = Array1<QString, MaxAuditLines>();
        for (const RunTimePart &part : RunTimeParts())
            part.Take(*t, TimeType());
    }
    return x == y;
}

// Lists what an edit can change. A competitor member without a part here keeps the race's value
// even if the editor altered it; CompID is one such member. Parts must not overlap, because each
// is judged on its own and taking one would otherwise alter the outcome of another.
const std::vector<MergePart> &Parts()
{
    static const std::vector<MergePart> parts = [] {
        using C = CompetitorType;
        std::vector<MergePart> p = {
            Field("Bib Number", &C::Bib),
            Field("Start Number", &C::StartNumber),
            Field("Name", &C::Name),
            Field("National Number", &C::USSANumber),
            Field("FIS Number", &C::FISNumber),
            Field("Class", &C::CompClass),
            Field("Team/Area/Nation", &C::Team),
            Field("Year of Birth", &C::YearOfBirth),
            Field("National Points", &C::UssaPoints),
            Field("FIS Points", &C::FisPoints),
            Field("Disabled", &C::Disabled),
            Field("Amount Paid", &C::AmountPaid),
            Field("Notes", &C::Notes),
            Field("Licence", &C::LicenceFulfilled),
            Field("Snow Seed", &C::SnowSeed),
            Field("Club/Quota", &C::ClubQuota),
            Field("Pre-Qualified for Finals", &C::SnowboardPreQ),
            Field("Cross-country Points", &C::XCPoints),
            Field("Cross-country FIS Points", &C::XCFISPoints),
            Field("Freestyle Points", &C::FreestylePoints),
            Field("Freestyle FIS Points", &C::FreestyleFISPoints),
            Field("Snowboard Points", &C::SBPoints),
            Field("Snowboard FIS Points", &C::SBFISPoints),
            Field("Gender / Heat", &C::MastersSex),
            Field("Distance", &C::Distance),
            Field("Seed", &C::XCSeed),
            Field("TTR G/R", &C::TTRGR),
            Field("TTR Nationality", &C::TTRNationality),
            Field("TTR Sponsor", &C::TTRSponsor),
            Field("TTR Birthdate", &C::TTRBirthdate),
            Field("TTR ID", &C::TTRID),
            Field("Custom Fields", &C::Custom),
            Field("Cross Reference Fields", &C::XRef),
            Field("USCSA Class", &C::USCSAClass),
            Field("USCSA Number", &C::USCSANumber),
            Field("Para Class", &C::ParaClass),
            Field("Para Guide", &C::ParaGuide),
            Field("Para Factor", &C::ParaFactor),
        };
        // Shared by both loops below and read at r - 1, so neither MaxJudgedRounds nor
        // MaxCrossRounds may exceed these five names.
        const char *rounds[] = {"Final", "Semi-Final", "Quarter-Final", "Qualifier", "Pre-Q"};
        for (int r = 1; r <= MaxJudgedRounds; ++r)
            p.push_back(Element(QString::fromLatin1(rounds[r - 1]) + QStringLiteral(" Scores"), &C::HalfPRound, r));
        for (int r = 1; r <= MaxCrossRounds; ++r)
            p.push_back(Element(QString::fromLatin1(rounds[r - 1]) + QStringLiteral(" Heat"), &C::BXRound, r));
        for (int run = 1; run <= MaxRuns; ++run) {
            p.push_back({RunName(run, "Result"),
                         [run](const C &a, const C &b) { return SameResult(a.Time[run], b.Time[run]); },
                         [run](C &to, const C &from) { TakeResult(to.Time[run], from.Time[run]); }});
            p.push_back({RunName(run, "Published Start"),
                         [run](const C &a, const C &b) { return a.Time[run].AssStart == b.Time[run].AssStart; },
                         [run](C &to, const C &from) { to.Time[run].AssStart = from.Time[run].AssStart; }});
            p.push_back({RunName(run, "Telemark Penalty"),
                         [run](const C &a, const C &b) {
                             return a.Time[run].TeleGate == b.Time[run].TeleGate &&
                                    a.Time[run].TeleJump == b.Time[run].TeleJump;
                         },
                         [run](C &to, const C &from) {
                             to.Time[run].TeleGate = from.Time[run].TeleGate;
                             to.Time[run].TeleJump = from.Time[run].TeleJump;
                         }});
            // The reference captured here points into the static table of RunTimeParts, not at a
            // loop copy, so it stays valid after the loop ends.
            for (const RunTimePart &part : RunTimeParts())
                p.push_back({RunName(run, part.Name),
                             [run, &part](const C &a, const C &b) { return part.Same(a.Time[run], b.Time[run]); },
                             [run, &part](C &to, const C &from) { part.Take(to.Time[run], from.Time[run]); }});
            p.push_back({RunName(run, "Timing Data"),
                         [run](const C &a, const C &b) { return SameTimingOnly(a.Time[run], b.Time[run]); },
                         [run](C &to, const C &from) {
                             // Copies the whole run and then puts back everything that has a part
                             // of its own, as the race or an earlier part left it. A part added
                             // directly to this run loop must be put back here and blanked in
                             // SameTimingOnly too; otherwise this step could overwrite newer
                             // values.
                             const TimeType keep = to.Time[run];
                             to.Time[run] = from.Time[run];
                             TakeResult(to.Time[run], keep);
                             to.Time[run].AssStart = keep.AssStart;
                             to.Time[run].TeleGate = keep.TeleGate;
                             to.Time[run].TeleJump = keep.TeleJump;
                             to.Time[run].Audit = keep.Audit;
                             for (const RunTimePart &part : RunTimeParts())
                                 part.Take(to.Time[run], keep);
                         }});
        }
        return p;
    }();
    return parts;
}

// The audit lines the editor added on top of the original lines (newest first).
int AddedAuditLines(const TimeType &original, const TimeType &edited)
{
    // Tries growing shifts and returns the first at which the original lines reappear lower down.
    // With original lines A, B and edited lines N, A, B, shift 0 fails because N is not A, and
    // shift 1 matches, so one line was added. Original lines pushed off the end are not compared.
    for (int added = 0; added < MaxAuditLines; ++added) {
        bool shifted = true;
        for (int i = 1; i + added <= MaxAuditLines && shifted; ++i)
            shifted = edited.Audit[i + added] == original.Audit[i];
        if (shifted)
            return added;
    }
    // No shift fits, so all the edited lines count as new.
    return MaxAuditLines;
}

} // namespace

QStringList MergeCompetitorEdit(CompetitorType &current, const CompetitorType &original, const CompetitorType &edited)
{
    return Guarded(Module, 401, QStringList(), [&] {
        QStringList kept;
        // Which run results the user's change reached the race with: their audit lines go along.
        Array1<bool, MaxRuns> resultTaken;
        // Worked out before the parts are merged: once a result has been taken, the current run no
        // longer equals the original, and this test would wrongly fail.
        for (int run = 1; run <= MaxRuns; ++run)
            resultTaken[run] = !SameResult(edited.Time[run], original.Time[run]) &&
                               SameResult(current.Time[run], original.Time[run]);
        for (const MergePart &part : Parts()) {
            if (part.Same(edited, original))
                continue; // not changed in the editor: the race's value stays
            // If the race still has the original value, the edit is taken. For a bib that was 12
            // and edited to 15, a current 12 becomes 15, a current 14 stays and is named in the
            // result, and a current 15 stays without a mention, as both sides agree.
            if (part.Same(current, original))
                part.Take(current, edited);
            else if (!part.Same(current, edited))
                kept << part.Name;
        }
        for (int run = 1; run <= MaxRuns; ++run) {
            const int added = AddedAuditLines(original.Time[run], edited.Time[run]);
            const bool sameResult = SameResult(edited.Time[run], original.Time[run]);
            // Lines that go with a refused result are left out, so the audit does not record a
            // change the race never received. If the user's result is unchanged, added lines still
            // go in, for instance after a split was corrected.
            if (added == 0 || (!sameResult && !resultTaken[run]))
                continue;
            Array1<QString, MaxAuditLines> &lines = current.Time[run].Audit;
            for (int i = MaxAuditLines; i > added; --i)
                lines[i] = lines[i - added];
            for (int i = 1; i <= added && i <= MaxAuditLines; ++i)
                lines[i] = edited.Time[run].Audit[i];
        }
        return kept;
    });
}

bool CompetitorSlotInUse(const SexType &half, int position)
{
    // The range tests come first, so no slot outside the array is read. A position above the list
    // but below the forerunner slots counts as free whatever it holds.
    return (position >= 1 && position <= half.NumberComps) ||
           (position >= LowestForerunnerSlot && position <= MaxCompetitors && !half.Comp[position].Bib.isEmpty());
}

EditStoreResult StoreEditedCompetitor(SexType &half, int editWho, const CompetitorType &original,
                                      const CompetitorType &edited)
{
    return Guarded(Module, 402, EditStoreResult(), [&] {
        EditStoreResult result;
        auto inUse = [&half](int p) { return CompetitorSlotInUse(half, p); };
        // The given position is only a first guess. An original with CompID 0 cannot be searched
        // for, so for it this guess is final.
        int position = inUse(editWho) ? editWho : 0;
        // Another CompID in the slot means the list has moved. If the editor was opened on
        // position 5 and a competitor above was removed, the record is now found at 4. The search
        // covers forerunner slots too, and if nothing matches the default result reports that
        // nothing was stored.
        if (original.CompID != 0 && (position == 0 || half.Comp[position].CompID != original.CompID)) {
            position = 0;
            for (int p = 1; p <= MaxCompetitors && position == 0; ++p)
                if (inUse(p) && half.Comp[p].CompID == original.CompID)
                    position = p;
        }
        if (position == 0)
            return result;
        CompetitorType &current = half.Comp[position];
        // The merge takes everything the user changed; it matters only when the race changed
        // something of this competitor meanwhile, and then the user is told.
        result.Merged = std::any_of(Parts().begin(), Parts().end(),
                                    [&](const MergePart &part) { return !part.Same(current, original); });
        // Changes the race's record in place, so Merged has to be settled before this call;
        // afterwards the user's own edits would look like changes made by the race.
        result.KeptNewer = MergeCompetitorEdit(current, original, edited);
        MarkCompetitorChanged(current);
        result.Stored = true;
        result.Position = position;
        return result;
    });
}

QString MergeMessage(const EditStoreResult &result)
{
    // Tested first, because a result that was not stored also has Merged false and would otherwise
    // give an empty message.
    if (!result.Stored)
        return QStringLiteral("This competitor is no longer in the list, so the changes could not be stored.");
    if (!result.Merged)
        return QString();
    QString text = QStringLiteral(
        "This competitor was changed while the editor was open (a time from a timing screen, for example).\r\r"
        "Only what you changed has been stored; everything else keeps the newer values.");
    if (!result.KeptNewer.isEmpty())
        text += QStringLiteral("\r\rThese were changed in both places and keep the newer values, not yours:\r") +
                result.KeptNewer.join(QStringLiteral("\r"));
    return text;
}

bool StoreNewCompetitor(SexType &half, int row, const CompetitorType &competitor, int &position)
{
    return Guarded(Module, 403, false, [&] {
        // Set at once, so that each refusal below leaves the caller with position 0.
        position = 0;
        // Also guards the slot access below: once this test has passed, the next slot is at most
        // MaxCompetitors.
        if (half.NumberComps >= MaxCompetitors) {
            ThePrompts().error(QStringLiteral("Cannot have more than ") + QString::number(MaxCompetitors) +
                               QStringLiteral(" competitors"));
            return false;
        }
        const int next = half.NumberComps + 1;
        // The slots above the list may hold forerunners, which are never overwritten.
        if (!half.Comp[next].Bib.isEmpty()) {
            ThePrompts().warning(competitor.Bib + QStringLiteral("\r\r") +
                                 QStringLiteral("Competitor not created: the list has no free place."));
            return false;
        }
        // With 10 competitors the next slot is 11: row -3 gives 1, row 4 gives 5 and row 50 gives
        // 11.
        const int at = std::clamp(row + 1, 1, next);
        // Copies from the end downwards, so each competitor has moved before its slot is
        // overwritten. When the new one goes at the end, the loop does nothing.
        for (int p = next; p > at; --p)
            half.Comp[p] = half.Comp[p - 1];
        half.Comp[at] = competitor;
        half.NumberComps = next;
        MarkCompetitorChanged(half.Comp[at]);
        position = at;
        return true;
    });
}

} // namespace pistora
