/*
 * Reorders the competitor records of a half within a range of list positions. An ordering clamps
 * the range to the list, takes one key per record, sorts offsets stably by those keys and then
 * exchanges whole records. Because equal keys keep the order they came in, orders with a tie-break
 * are built by sorting on the minor key first and the major key last. Keys live in a local vector
 * or in the shared SortKeys array; whoever fills SortKeys must sort by it before another ordering
 * overwrites it or moves records without it.
 */
#include "core/order/Sort.h"

#include "core/base/Clock.h"
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/order/SortRange.h"
#include "core/model/RaceKinds.h"
#include "core/results/Judged.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "core/base/TextUtils.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace pistora {

// Entry p is the key of the record at list position p. This is shared scratch space: the
// key-family sorts, the result sorts and RandomOrder write to it.
Array1<qint32, MaxCompetitors> SortKeys;

namespace {

constexpr const char *Module = "Sort";


using sortrange::At;

// Puts the records of first..first+n-1 into the given order: order[k] is the offset from first
// of the record that ends at first + k. Records (and their keys, when asked) are exchanged whole,
// at most once per position, so a full list costs a few hundred exchanges.
void ApplyOrder(SexType &half, int first, const std::vector<int> &order, bool withKeys)
{
    const int n = static_cast<int>(order.size());
    std::vector<int> slotOf(static_cast<std::size_t>(n)); // where each original record is now
    std::vector<int> recordAt(static_cast<std::size_t>(n)); // which original record a slot holds
    std::iota(slotOf.begin(), slotOf.end(), 0);
    std::iota(recordAt.begin(), recordAt.end(), 0);
    // Example: records A B C with order {2, 0, 1}. Slot 0 wants record 2 and swaps with slot 2,
    // giving C B A; slot 1 wants record 0, now in slot 2, and swaps to C A B; slot 2 is already
    // right. Slots before k are final and are not touched again.
    for (int k = 0; k < n; ++k) {
        const int wanted = order[static_cast<std::size_t>(k)];
        const int from = slotOf[static_cast<std::size_t>(wanted)];
        if (from == k)
            continue;
        SwapCompetitors(half, first + k, first + from);
        // Keys must follow their records when they live in SortKeys. Orders with local keys pass
        // false, and after them the entries of SortKeys no longer belong to the records at their
        // positions.
        if (withKeys)
            std::swap(SortKeys[first + k], SortKeys[first + from]);
        // The two tables are inverses of each other and must be updated together; otherwise a
        // later step would look for a displaced record in the slot it has already left.
        const int displaced = recordAt[static_cast<std::size_t>(k)];
        recordAt[static_cast<std::size_t>(k)] = wanted;
        recordAt[static_cast<std::size_t>(from)] = displaced;
        slotOf[static_cast<std::size_t>(wanted)] = k;
        slotOf[static_cast<std::size_t>(displaced)] = from;
    }
}

// The stable order of first..last by keys[p - first] under `before` (a strict ordering): the
// order an exchange sort of neighbours gives, computed on the keys and applied in one go.
template <typename Key, typename Before>
void StableOrder(SexType &half, int first, const std::vector<Key> &keys, Before before, bool withKeys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort moves offsets, not records or keys, so a comparison stays cheap and no record is
    // exchanged until the final order is known.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return before(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
    });
    ApplyOrder(half, first, order, withKeys);
}

// Computes the keys once, before any record moves. A costly key is therefore not rebuilt for each
// comparison, and a key that depends on the list position sees the position held before the sort.
// The range must already be clamped, since the size is taken from last - first + 1.
template <typename KeyOf>
auto KeysOfRange(SexType &half, int first, int last, KeyOf keyOf)
{
    using Key = decltype(keyOf(At(half, first), first));
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(last - first + 1));
    for (int p = first; p <= last; ++p)
        keys.push_back(keyOf(At(half, p), p));
    return keys;
}

// Exchanges from both ends towards the middle: for 1..5 it swaps 1 with 5 and 2 with 4, and 3
// stays. SortKeys is not reversed along with the records.
void ReverseRangeBody(SexType &half, int first, int last)
{
    if (!sortrange::ClampToList(half, first, last))
        return;
    for (int i = first, j = last; i < j; ++i, --j)
        SwapCompetitors(half, i, j);
}

void SortByKeysBody(SexType &half, int first, int last, bool ascending)
{
    if (!sortrange::ClampToList(half, first, last))
        return;
    // Copied so that index 0 stands for position first, as StableOrder expects. SortKeys itself is
    // rearranged afterwards, when the records are exchanged.
    std::vector<qint32> keys;
    keys.reserve(static_cast<std::size_t>(last - first + 1));
    for (int p = first; p <= last; ++p)
        keys.push_back(SortKeys[p]);
    // Both directions sort stably, so equal keys keep their incoming order even when descending. A
    // descending order of the reverse family turns them round instead.
    if (ascending)
        StableOrder(half, first, keys, std::less<qint32>(), true);
    else
        StableOrder(half, first, keys, std::greater<qint32>(), true);
}

void SortByKeysBody(int first, int last, bool ascending)
{
    SortByKeysBody(CurrentHalf(), first, last, ascending);
}

// Reverse family: the stable ascending order, reversed for descending.
template <typename KeyOf>
void ReverseFamily(SexType &half, int first, int last, bool ascending, KeyOf keyOf)
{
    if (!sortrange::ClampToList(half, first, last))
        return;
    const auto keys = KeysOfRange(half, first, last, keyOf);
    StableOrder(half, first, keys, std::less<>(), false);
    // Reversing also turns ties round: A(5) B(5) C(7) becomes C B A, where a stable descending
    // sort would give C A B.
    if (!ascending)
        ReverseRangeBody(half, first, last);
}

template <typename KeyOf>
void ReverseFamily(int first, int last, bool ascending, KeyOf keyOf)
{
    ReverseFamily(CurrentHalf(), first, last, ascending, keyOf);
}

// Key family: the keys go into SortKeys (cleared first) and are sorted stably either way.
template <typename KeyOf>
void KeyFamily(SexType &half, int first, int last, bool ascending, KeyOf keyOf)
{
    // Clamped before the keys are stored, because first and last index both the list and SortKeys
    // directly.
    if (!sortrange::ClampToList(half, first, last))
        return;
    // Clears the whole array, not just the range, so no key of an earlier order remains outside
    // it.
    SortKeys.fill(0);
    for (int p = first; p <= last; ++p)
        SortKeys[p] = keyOf(At(half, p), p);
    SortByKeysBody(half, first, last, ascending);
}

template <typename KeyOf>
void KeyFamily(int first, int last, bool ascending, KeyOf keyOf)
{
    KeyFamily(CurrentHalf(), first, last, ascending, keyOf);
}

// Own stable order in both directions.
template <typename KeyOf>
void StableBothWays(SexType &half, int first, int last, bool ascending, KeyOf keyOf)
{
    if (!sortrange::ClampToList(half, first, last))
        return;
    const auto keys = KeysOfRange(half, first, last, keyOf);
    if (ascending)
        StableOrder(half, first, keys, std::less<>(), false);
    else
        StableOrder(half, first, keys, std::greater<>(), false);
}

template <typename KeyOf>
void StableBothWays(int first, int last, bool ascending, KeyOf keyOf)
{
    StableBothWays(CurrentHalf(), first, last, ascending, keyOf);
}

// The key of an ordering by one field of the competitor as it stands.
template <auto Field>
constexpr auto FieldKey = [](const CompetitorType &c, int) { return c.*Field; };

// Saturates instead of wrapping: 3000000000 becomes 2147483647 and so still sorts behind smaller
// values rather than turning negative.
qint32 ClampToInt32(qint64 value)
{
    return static_cast<qint32>(std::clamp<qint64>(value, -2147483647LL - 1, 2147483647LL));
}

// The number a class text stands for ("7" in a masters class), 0 when it is not a number.
qint32 ClassNumber(const CompetitorType &c)
{
    return ClampToInt32(StrToInt64Safe(c.CompClass));
}

// Any other character counts as not a woman, including the digits that SortBySnowboardHeat reads
// from the same field.
bool IsWoman(const CompetitorType &c)
{
    return c.MastersSex == QLatin1Char('F');
}

// The text a bib or start number sorts by. Numeric texts compare by value (1 < 2 < 10 < 100 <
// 101 < 1000), each followed by a blank so that a text that only starts with the same digits
// ("12A") follows it and precedes the next number; other texts (forerunner letters) are
// right-aligned one place further and compare as texts. Surrounding blanks do not count.
QString NumberSortText(const QString &field)
{
    // Wide enough for any 64-bit value with its sign, so every number aligns on its last digit.
    constexpr int Width = 20;
    // The bib "2" becomes 19 blanks, "2" and a blank, while "10" becomes 18 blanks, "10" and a
    // blank; a blank sorts below a digit, so 2 comes first. Leading zeros are lost on the way, so
    // "007" sorts as 7. An empty text is blanks throughout and comes before the numbers.
    const QString text = TrimBlanks(field);
    const qint64 value = StrToInt64Safe(text);
    if (value != 0)
        return PadLeft(QString::number(value), Width) + QLatin1Char(' ');
    return PadLeft(text, Width + 1);
}

// Result keys of timed events for codes 1 and 2, by the run's status. A finished run without a
// usable time goes after every time; a run that did not qualify (or whose status is not one of
// the result words) follows the time groups but precedes the later ones.
constexpr qint32 M = SortKeyMax;
// These keys sit at the top of the range so that real times in milliseconds sort before them. The
// distance from M gives the rank: the smaller the distance, the later the place.
constexpr qint32 KeyFinishedWithoutTime = M - 20;
constexpr qint32 KeyNotQualified = M - 18;
constexpr qint32 KeyOtherStatus = M - 8;

// Here code is also the index into Time, so BuildResultKeysInto sends only the single-run codes
// this way. The groups run from M - 20 for a finish without a time, through DNQ, then NPS, DNS,
// DNF and DSQ, then their second forms, to M - 8 for any other status.
qint32 RunResultKey(const CompetitorType &c, int code, const TimeRules &rules)
{
    switch (c.Time[code].Status) {
    case StatusTime: {
        const qint32 t = ResultTimeMs(c, code, rules);
        return t > 0 ? t : KeyFinishedWithoutTime;
    }
    case StatusNPS:
        return M - 16;
    case StatusDNS:
        return M - 15;
    case StatusDNF:
        return M - 14;
    case StatusDSQ:
        return M - 13;
    case StatusNPS2:
        return M - 12;
    case StatusDNS2:
        return M - 11;
    case StatusDNF2:
        return M - 10;
    case StatusDSQ2:
        return M - 9;
    case StatusDNQ:
        return KeyNotQualified;
    default:
        return KeyOtherStatus;
    }
}

// A positive combined time is its own key. Without one, the two run statuses choose a key near the
// top of the range, and snowboard uses a different ranking from the other sports.
qint32 CombinedResultKey(const CompetitorType &c, bool snowboard, const TimeRules &rules)
{
    const qint32 combined = ResultTimeMs(c, CodeCombined, rules);
    if (combined > 0)
        return combined;
    constexpr qint64 B = M - 7;
    constexpr qint64 H = 36000000; // ten hours in ms
    const qint32 status1 = c.Time[1].Status;
    const qint32 status2 = c.Time[2].Status;
    if (status1 == StatusTime) {
        const qint64 t1 = RunTimeMs(c, CodeRun1, rules);
        // Snowboarders with a first run are still ranked by it. With t1 = 45000 a DNQ in the
        // second run gives B - 35955000 and any other status B - 71955000, so the DNQ group comes
        // later. The ten-hour spacing keeps the groups apart as long as t1 is under ten hours.
        if (snowboard)
            return ClampToInt32(status2 == StatusDNQ ? B - H + t1 : B - 2 * H + t1);
        // Outside snowboard a DNQ at B - 200 precedes the first-run failures, which lie between B
        // - 120 and B - 83. The other second-run outcomes, B - 6 to B, follow them.
        switch (status2) {
        case StatusDNQ:
            return ClampToInt32(B - 200);
        case StatusNPS:
            return ClampToInt32(B - 6);
        case StatusDNS:
            return ClampToInt32(B - 5);
        case StatusDNF:
            return ClampToInt32(B - 4);
        case StatusDSQ:
            return ClampToInt32(B - 3);
        default:
            return ClampToInt32(B);
        }
    }
    struct Row {
        qint32 status;
        qint32 snowboard;
        qint32 other;
    };
    static constexpr Row Rows[] = {
        {StatusNPS, 66, 120},  {StatusDNS, 65, 110},  {StatusDNF, 64, 100},
        {StatusDSQ, 63, 90},   {StatusNPS2, 60, 86},  {StatusDNS2, 60, 85},
        {StatusDNF2, 60, 84},  {StatusDSQ2, 60, 83},
    };
    // For snowboard the four second forms share the distance 60 with the fallback below, so these
    // racers tie and keep their incoming order. In the other sports the fallback comes after every
    // row of the table.
    for (const Row &row : Rows) {
        if (row.status == status1)
            return ClampToInt32(B - (snowboard ? row.snowboard : row.other));
    }
    return ClampToInt32(B - 60);
}

// Judged events: scores, sorted descending; a run or round without a score gets a key below
// every score that still orders DSQ, DNF, DNS and the rest.
qint32 JudgedResultKey(const HeaderDataType &header, const CompetitorType &c, int code, int round)
{
    const HalfPipeScoresType &scores = c.HalfPRound[round];
    qint32 key = 0;
    qint32 status = 0;
    if (code == CodeCombined) {
        key = RoundScore(header, scores);
        status = RoundStatus(header, scores);
    } else {
        // The best-run code is mapped to slot 3 of Run; any other code is used as the slot number
        // itself.
        const JudgedRunType &run = scores.Run[code == CodeBestRun ? 3 : code];
        key = JudgedScore(header, run);
        status = run.Status;
    }
    // Zero stands for no score, so a score that really is zero is ranked by its status with the
    // unscored runs.
    if (key != 0)
        return key;
    constexpr qint32 L = -2147483647 - 1;
    qint32 adder = 0;
    if (status == JudgedDNS)
        adder = 3;
    else if (status == JudgedDNF)
        adder = 4;
    else if (status == JudgedDSQ)
        adder = 5;
    // The keys are L + 8 for the rest, L + 11 for DNS, L + 12 for DNF and L + 13 for DSQ. Sorted
    // descending, DSQ therefore comes first after the scores and the rest come last.
    return L + 8 + adder;
}

// Cross-country pursuit keys.
qint32 PursuitKey(const CompetitorType &c, const TimeRules &rules)
{
    const qint32 status1 = c.Time[1].Status;
    const qint32 status2 = c.Time[2].Status;
    // A racer who completed the first part but not the second gets M - 15 to M - 13 for DNS, DNF
    // or DSQ, ahead of the M - 5 to M - 3 of those who failed in the first part. Other
    // combinations share M and tie at the end.
    if (status1 == StatusTime) {
        switch (status2) {
        case StatusTime: {
            const qint32 t = RunTimeMs(c, CodeCombined, rules);
            return t > 0 ? t : KeyFinishedWithoutTime;
        }
        case StatusDNS:
            return M - 15;
        case StatusDNF:
            return M - 14;
        case StatusDSQ:
            return M - 13;
        default:
            return M;
        }
    }
    switch (status1) {
    case StatusDNS:
        return M - 5;
    case StatusDNF:
        return M - 4;
    case StatusDSQ:
        return M - 3;
    default:
        return M;
    }
}

bool IsJudgedEvent(const HeaderDataType &header)
{
    return IsHalfpipe(header) || IsSlopestyle(header) || IsBigAir(header);
}

// The parameter hides the shared array of the same name, so the assignments below go to the array
// passed in. That lets ResultKeysOf work without disturbing SortKeys.
void BuildResultKeysInto(const SexType &half, int code, Array1<qint32, MaxCompetitors> &SortKeys)
{
    const HeaderDataType &header = half.NonComp.Header;
    // Keys are built for the whole list, not for a sort range, and the count is clamped so that p
    // stays within Comp and the key array.
    const int count = std::clamp(half.NumberComps, 0, MaxCompetitors);
    SortKeys.fill(0);
    if (IsJudgedEvent(header)) {
        // The round indexes HalfPRound for each competitor, so the header must name an existing
        // round before judged keys are built.
        const int round = header.SnowboardCurrentRound;
        for (int p = 1; p <= count; ++p)
            SortKeys[p] = JudgedResultKey(header, half.Comp[p], code, round);
        return;
    }
    const TimeRules rules = TimeRulesOf(header);
    for (int p = 1; p <= count; ++p) {
        const CompetitorType &c = half.Comp[p];
        if (code == CodeRun1 || code == CodeRun2) {
            SortKeys[p] = RunResultKey(c, code, rules);
        } else if (code == CodeCombined) {
            SortKeys[p] = CombinedResultKey(c, header.Snowboard, rules);
        } else {
            // For the remaining codes the run status is not consulted: whoever has no positive
            // time gets the same late key and ties.
            const qint32 t = ResultTimeMs(c, code, rules);
            SortKeys[p] = t > 0 ? t : M - 7;
        }
    }
}

void BuildResultKeysBody(const SexType &half, int code)
{
    BuildResultKeysInto(half, code, SortKeys);
}

// Any number of runs other than 1, even 0, counts as a combined result.
int FinalResultCode(const SexType &half)
{
    return half.NonComp.Header.NumRuns == 1 ? CodeRun1 : CodeCombined;
}

bool NationalLevel(const SexType &half)
{
    return half.NonComp.Header.RaceLevel == QLatin1Char('U');
}

// What a time stamp sorts by: ms of the day, a missing time last.
qint32 TimeStampKey(const CompetitorType &c, int which)
{
    qint64 micro = 0;
    switch (which) {
    case 1:
        micro = c.Time[1].Start;
        break;
    case 2:
        micro = c.Time[1].Finish;
        break;
    case 3:
        micro = c.Time[2].Start;
        break;
    case 4:
        micro = c.Time[2].Finish;
        break;
    default:
        throw ERangeError("time stamp " + std::to_string(which) + " outside 1..4");
    }
    // Zero means the stamp is missing. Microseconds are cut to milliseconds, so 36000500999
    // becomes 36000500, and stamps within the same millisecond tie.
    return micro == 0 ? M : ClampToInt32(micro / 1000);
}

// The place of a class text in the regular age-class table of the program defaults: the last
// class in use with that description, 16 when none has it.
qint32 AgeClassNumber(const QString &compClass)
{
    qint32 number = 16;
    for (int i = 1; i <= 15; ++i) {
        const ClassItemType &item = ProgramDefaults.ClassData.ClassItem[i];
        if (item.ClassAge != 0 && item.ClassDescription == compClass)
            number = i;
    }
    return number;
}

} // namespace

// --- Machinery ---------------------------------------------------------------------------------

void SortByKeys(int first, int last)
{
    // Uses the keys as they stand, so the caller must have filled SortKeys for first..last after
    // the last move of records. The keys travel along and still match their records afterwards.
    GuardedVoid(Module, 101, [&] { SortByKeysBody(first, last, true); });
}

void SortByKeysDescending(int first, int last)
{
    GuardedVoid(Module, 102, [&] { SortByKeysBody(first, last, false); });
}

void ReverseRange(int first, int last)
{
    GuardedVoid(Module, 103, [&] { ReverseRangeBody(CurrentHalf(), first, last); });
}

// Fills SortKeys for the whole list without moving a record; a call of SortByKeys or
// SortByKeysDescending then applies them.
void BuildResultKeys(int code)
{
    GuardedVoid(Module, 104, [&] { BuildResultKeysBody(CurrentHalf(), code); });
}

void ResultKeysOf(const SexType &half, int code, Array1<qint32, MaxCompetitors> &keys)
{
    GuardedVoid(Module, 152, [&] { BuildResultKeysInto(half, code, keys); });
}

void SortByRunResultKeys(int code, int first, int last)
{
    GuardedVoid(Module, 142, [&] { SortByRunResultKeys(CurrentHalf(), code, first, last); });
}

void SortByRunResultKeys(SexType &half, int code, int first, int last)
{
    GuardedVoid(Module, 105, [&] {
        // No order by start number comes first here, unlike in SortByRunResult, so racers with
        // equal results stay as the caller arranged them.
        BuildResultKeysBody(half, code);
        SortByKeysBody(half, first, last, true);
    });
}

// --- Orderings by a field ----------------------------------------------------------------------

void SortByBib(int first, int last, bool ascending)
{
    GuardedVoid(Module, 143, [&] { SortByBib(CurrentHalf(), first, last, ascending); });
}

void SortByBib(SexType &half, int first, int last, bool ascending)
{
    GuardedVoid(Module, 106, [&] {
        ReverseFamily(half, first, last, ascending,
                      [](const CompetitorType &c, int) { return NumberSortText(c.Bib); });
    });
}

void SortByStartNumber(int first, int last, bool ascending)
{
    GuardedVoid(Module, 144, [&] { SortByStartNumber(CurrentHalf(), first, last, ascending); });
}

void SortByStartNumber(SexType &half, int first, int last, bool ascending)
{
    GuardedVoid(Module, 107, [&] {
        ReverseFamily(half, first, last, ascending, [](const CompetitorType &c, int) {
            return NumberSortText(c.StartNumber);
        });
    });
}

void SortByYearOfBirth(int first, int last, bool ascending)
{
    GuardedVoid(Module, 108, [&] {
        ReverseFamily(first, last, ascending, FieldKey<&CompetitorType::YearOfBirth>);
    });
}

void SortByUSSAPoints(int first, int last, bool ascending)
{
    GuardedVoid(Module, 145, [&] { SortByUSSAPoints(CurrentHalf(), first, last, ascending); });
}

void SortByUSSAPoints(SexType &half, int first, int last, bool ascending)
{
    GuardedVoid(Module, 109, [&] {
        ReverseFamily(half, first, last, ascending, [&half](const CompetitorType &c, int) {
            return CompetitorNationalPoints(half, c);
        });
    });
}

void SortByFISPoints(int first, int last, bool ascending)
{
    GuardedVoid(Module, 146, [&] { SortByFISPoints(CurrentHalf(), first, last, ascending); });
}

void SortByFISPoints(SexType &half, int first, int last, bool ascending)
{
    GuardedVoid(Module, 110, [&] {
        const bool snowboard = half.NonComp.Header.Snowboard;
        const int noPoints = NoPointsValue(half);
        KeyFamily(half, first, last, ascending, [&](const CompetitorType &c, int) {
            const int fis = CompetitorFISPoints(half, c);
            // A racer without FIS points is ranked by national points behind the others: a
            // national value of 4500 gives the key 105499. Snowboard skips this, and those racers
            // tie on the no-points value.
            if (!snowboard && fis == noPoints)
                return ClampToInt32(qint64(CompetitorNationalPoints(half, c)) + 100999);
            return qint32(fis);
        });
    });
}

void SortBySeedPoints(int first, int last, bool ascending)
{
    GuardedVoid(Module, 147, [&] { SortBySeedPoints(CurrentHalf(), first, last, ascending); });
}

void SortBySeedPoints(SexType &half, int first, int last, bool ascending)
{
    GuardedVoid(Module, 111, [&] {
        // The branches treat ties differently when descending: the national order reverses them,
        // while the FIS order keeps them as they came.
        if (NationalLevel(half))
            SortByUSSAPoints(half, first, last, ascending);
        else
            SortByFISPoints(half, first, last, ascending);
    });
}

void SortByTeam(int first, int last, bool ascending)
{
    GuardedVoid(Module, 112, [&] {
        ReverseFamily(first, last, ascending, FieldKey<&CompetitorType::Team>);
    });
}

void SortByScoringTeam(int first, int last, bool ascending)
{
    GuardedVoid(Module, 113, [&] {
        ReverseFamily(first, last, ascending, FieldKey<&CompetitorType::TeamScoringKey>);
    });
}

void SortByClass(int first, int last, bool ascending)
{
    GuardedVoid(Module, 114, [&] { SortHalfByClass(CurrentHalf(), first, last, ascending); });
}

void SortHalfByClass(SexType &half, int first, int last, bool ascending)
{
    GuardedVoid(Module, 4001, [&] {
        // Clamped here as well as in StableBothWays, because the loop below already writes to the
        // records of the range.
        if (!sortrange::ClampToList(half, first, last))
            return;
        const bool masters = half.NonComp.Header.Masters;
        for (int p = first; p <= last; ++p) {
            CompetitorType &c = At(half, p);
            // In a masters race class "7" gives 107 for a woman and 207 for a man, so women come
            // first when ascending, as long as class numbers stay below 100. The value is stored
            // in the record and remains there after the sort.
            c.ClassOrder = masters ? ClassNumber(c) + (IsWoman(c) ? 100 : 200)
                                   : AgeClassNumber(c.CompClass);
        }
        // Class text first, then the class order: equal orders keep the class-text order.
        StableBothWays(half, first, last, ascending, FieldKey<&CompetitorType::CompClass>);
        StableBothWays(half, first, last, ascending, FieldKey<&CompetitorType::ClassOrder>);
    });
}

void SortByClubQuota(int first, int last, bool ascending)
{
    GuardedVoid(Module, 115, [&] {
        StableBothWays(first, last, ascending, FieldKey<&CompetitorType::ClubQuota>);
    });
}

void SortByName(int first, int last, bool ascending)
{
    GuardedVoid(Module, 116, [&] {
        // Upper case makes the order ignore case. The texts are compared by character code, not by
        // the rules of a language, so an accented capital such as Ä follows Z.
        ReverseFamily(first, last, ascending,
                      [](const CompetitorType &c, int) { return c.Name.toUpper(); });
    });
}

void SortByNotes(int first, int last, bool ascending)
{
    GuardedVoid(Module, 117, [&] {
        ReverseFamily(first, last, ascending, FieldKey<&CompetitorType::Notes>);
    });
}

void SortByAmountPaid(int first, int last, bool ascending)
{
    GuardedVoid(Module, 118, [&] {
        ReverseFamily(first, last, ascending, FieldKey<&CompetitorType::AmountPaid>);
    });
}

void SortByUSSANumber(int first, int last, bool ascending)
{
    GuardedVoid(Module, 119, [&] {
        ReverseFamily(first, last, ascending, FieldKey<&CompetitorType::USSANumber>);
    });
}

void SortBySeed(int first, int last, bool ascending)
{
    GuardedVoid(Module, 120, [&] {
        ReverseFamily(first, last, ascending, FieldKey<&CompetitorType::XCSeed>);
    });
}

void SortByDistance(int first, int last, bool ascending)
{
    GuardedVoid(Module, 121, [&] {
        ReverseFamily(first, last, ascending, FieldKey<&CompetitorType::Distance>);
    });
}

void SortByPublishedStartTime(int first, int last, bool ascending)
{
    GuardedVoid(Module, 122, [&] {
        ReverseFamily(first, last, ascending,
                      [](const CompetitorType &c, int) { return c.Time[1].AssStart; });
    });
}

void SortBySnowboardHeat(int first, int last, bool ascending)
{
    GuardedVoid(Module, 123, [&] {
        ReverseFamily(first, last, ascending, [](const CompetitorType &c, int) {
            // The heat is a single digit kept in MastersSex. Any other character, such as a sex
            // letter, counts as heat 0 and comes first when ascending.
            const char16_t ch = c.MastersSex.unicode();
            return (ch >= u'0' && ch <= u'9') ? int(ch - u'0') : 0;
        });
    });
}

void SortByCustom(int first, int last, int field, bool numeric, bool ascending)
{
    GuardedVoid(Module, 124, [&] {
        // Checked up front because field is used as the index into Custom for each record of the
        // range.
        if (field < 1 || field > 2)
            throw ERangeError("custom field " + std::to_string(field) + " outside 1..2");
        if (numeric) {
            ReverseFamily(first, last, ascending, [field](const CompetitorType &c, int) {
                // Compares by value: 9.5 becomes 9500 and precedes 10250 for 10.25, whereas the
                // text order would put "10.25" first.
                return DecimalToThousandths(c.Custom[field]);
            });
        } else {
            ReverseFamily(first, last, ascending,
                          [field](const CompetitorType &c, int) { return c.Custom[field]; });
        }
    });
}

void SortByTeamPoints(int first, int last, bool ascending)
{
    GuardedVoid(Module, 125, [&] {
        KeyFamily(first, last, ascending, FieldKey<&CompetitorType::TeamScoringPoints>);
    });
}

void SortByParaCategory(int first, int last, bool ascending)
{
    GuardedVoid(Module, 126, [&] {
        KeyFamily(first, last, ascending, [](const CompetitorType &c, int) {
            return qint32(CompetitorParaCategory(c));
        });
    });
}

void SortBySex(int first, int last, bool ascending)
{
    GuardedVoid(Module, 127, [&] {
        KeyFamily(first, last, ascending,
                  [](const CompetitorType &c, int) { return qint32(IsWoman(c) ? 1 : 2); });
    });
}

void SortByAgeClassGroup(int first, int last, bool ascending)
{
    GuardedVoid(Module, 128, [&] {
        KeyFamily(first, last, ascending, [](const CompetitorType &c, int) {
            // The sex is tested before the class, so a woman gets 3 whatever her class. A man in
            // class 6 gets 2, in class 9 he gets 4, and in class 3, class 15 or a class that is
            // not a number he gets 1.
            if (IsWoman(c))
                return qint32(3);
            const qint32 n = ClassNumber(c);
            if (n >= 5 && n <= 7)
                return qint32(2);
            if (n >= 8 && n <= 14)
                return qint32(4);
            return qint32(1);
        });
    });
}

void SortByAuditCount(int first, int last, int run, bool ascending)
{
    GuardedVoid(Module, 129, [&] {
        KeyFamily(first, last, ascending, [run](const CompetitorType &c, int) {
            return qint32(AuditLineCount(c.Time[run]));
        });
    });
}

void SortByTimeStamp(int which, int first, int last, bool ascending)
{
    GuardedVoid(Module, 130, [&] {
        KeyFamily(first, last, ascending,
                  [which](const CompetitorType &c, int) { return TimeStampKey(c, which); });
    });
}

void SortByHeat(int first, int last, int round)
{
    GuardedVoid(Module, 131, [&] {
        if (round < 1 || round > MaxCrossRounds)
            throw ERangeError("cross round " + std::to_string(round) + " outside 1..5");
        ReverseFamily(first, last, true, [round](const CompetitorType &c, int) {
            const BXScoresType &place = c.BXRound[round];
            // Heat 0 means that no heat is assigned, and the filler text places such racers behind
            // the labels that compare below it. Heats are ordered by label text, not by number.
            return place.Heat == 0 ? QStringLiteral("ZZZZ") : HeatLabel(place);
        });
    });
}

void SortByCrossRank(int first, int last)
{
    GuardedVoid(Module, 148, [&] { SortByCrossRank(CurrentHalf(), first, last); });
}

void SortByCrossRank(SexType &half, int first, int last)
{
    GuardedVoid(Module, 132, [&] {
        ReverseFamily(half, first, last, true, [&half](const CompetitorType &c, int position) {
            // The position is the one held before the sort, and the ranks are complete before any
            // record moves, so CrossFinalRank sees one unchanged list throughout. Rank 0 means
            // unranked and goes behind the ranks below 999.
            const int rank = CrossFinalRank(half, c, position);
            return rank == 0 ? 999 : rank;
        });
    });
}

void SortByLadderPosition(int first, int last)
{
    GuardedVoid(Module, 133, [&] {
        ReverseFamily(first, last, true, FieldKey<&CompetitorType::LadderPosition>);
    });
}

void SplitOddEvenBibs(int first, int last)
{
    GuardedVoid(Module, 134, [&] {
        ReverseFamily(first, last, true, [](const CompetitorType &c, int) {
            // Stability keeps the order inside the two groups: bibs 1 2 3 4 5 become 1 3 5 2 4. A
            // bib that is not a number reads as 0 and joins the even group.
            return StrToInt64Safe(c.Bib) % 2 != 0 ? 0 : 1;
        });
    });
}

void SortPreQFirst(int first, int last)
{
    GuardedVoid(Module, 135, [&] {
        // With just two key values the stable sort acts as a partition: the prequalified racers
        // move to the front and both groups keep their inner order.
        ReverseFamily(first, last, true,
                      [](const CompetitorType &c, int) { return c.SnowboardPreQ ? 0 : 1; });
    });
}

void SortPreQLast(int first, int last)
{
    GuardedVoid(Module, 136, [&] {
        ReverseFamily(first, last, true,
                      [](const CompetitorType &c, int) { return c.SnowboardPreQ ? 1 : 0; });
    });
}

void RandomOrder(int first, int last)
{
    GuardedVoid(Module, 137, [&] {
        // Needed before the loop, which writes to SortKeys by position without a further check.
        if (!sortrange::ClampToList(first, last))
            return;
        // The keys are drawn from a range far larger than the list, so ties are rare; a tie leaves
        // the two racers in their incoming order.
        for (int p = first; p <= last; ++p)
            SortKeys[p] = RandomBelow(2147483640);
        SortByKeysBody(first, last, true);
    });
}

// --- Result orderings --------------------------------------------------------------------------

void SortByRunResult(int code, int first, int last, bool ascending)
{
    GuardedVoid(Module, 149, [&] { SortByRunResult(CurrentHalf(), code, first, last, ascending); });
}

void SortByRunResult(SexType &half, int code, int first, int last, bool ascending)
{
    GuardedVoid(Module, 138, [&] {
        // Decides ties: of two racers with 52310 ms and start numbers 12 and 30, number 30 is
        // listed first. This holds for both directions, because the sort by keys below is stable
        // either way.
        SortByStartNumber(half, first, last, false);
        // The keys must be built after the sort by start number. That sort moves records without
        // their keys, so keys built earlier would belong to the wrong racers.
        BuildResultKeysBody(half, code);
        SortByKeysBody(half, first, last, ascending);
    });
}

void SortFinalResults(int first, int last)
{
    GuardedVoid(Module, 150, [&] { SortFinalResults(CurrentHalf(), first, last); });
}

void SortFinalResults(SexType &half, int first, int last)
{
    GuardedVoid(Module, 139, [&] { SortByRunResult(half, FinalResultCode(half), first, last, true); });
}

void SortResultsPointsTieBreak(int first, int last)
{
    GuardedVoid(Module, 151, [&] { SortResultsPointsTieBreak(CurrentHalf(), first, last); });
}

void SortResultsPointsTieBreak(SexType &half, int first, int last)
{
    GuardedVoid(Module, 140, [&] {
        // Points first, result second, so racers with equal results stay in the order of their
        // points. SortByRunResult cannot take the second step, since its own sort by start number
        // would destroy this order.
        SortBySeedPoints(half, first, last, true);
        SortByRunResultKeys(half, FinalResultCode(half), first, last);
    });
}

void SortPursuitResults(int first, int last)
{
    GuardedVoid(Module, 141, [&] {
        // The rules are read once, ahead of the key loop, and apply to all racers of the range.
        const TimeRules rules = CurrentTimeRules();
        KeyFamily(first, last, true, [&](const CompetitorType &c, int) { return PursuitKey(c, rules); });
    });
}

// ---- ListOrderKeeper ---------------------------------------------------------------------------

ListOrderKeeper::ListOrderKeeper(SexType &half) : half_(half), count_(qBound(0, half.NumberComps, MaxCompetitors))
{
    // Copies whole records, not just their order. Putting them back therefore also undoes any
    // field written in the meantime, such as the ClassOrder that SortHalfByClass stores. The half
    // must outlive the keeper, because the destructor writes to it.
    kept_.reserve(size_t(count_));
    for (int p = 1; p <= count_; ++p)
        kept_.push_back(half.Comp[p]);
}

ListOrderKeeper::~ListOrderKeeper()
{
    // Only the list's own order was changed: a list that grew or shrank is not put back over.
    if (half_.NumberComps != count_)
        return;
    // Positions count from 1 and the kept copies from 0, hence the shift by one.
    for (int p = 1; p <= count_; ++p)
        half_.Comp[p] = kept_[size_t(p - 1)];
}

} // namespace pistora
