/*
 * Builds the tables of sort commands and submenus once, on first use, and runs the command the
 * user picks. A command of kind Ordering carries a callable that takes the first and last position
 * of the range; FindSortCommand finds it by name and RunSortCommand asks its confirmation, if it
 * has one, before calling it. The other kinds carry no callable and are left to the caller, with
 * BibboOnFirst doing the work for one of them. Neither function that reorders asks whether timing
 * is in progress, so RefuseReorderWhileTiming has to be called first.
 */
#include "frame/rules/SortCommands.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/ports/MainView.h"
#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "core/order/Sort.h"
#include "core/order/StartOrder.h"
#include "core/base/TextUtils.h"

#include <limits>

namespace pistora {

namespace {

constexpr const char *Module = "Main";

using Field = void (*)(int, int, bool);

// This text and the next only tell the user what to expect. The order itself comes from
// SortByAgeClassGroup, so a change to the groups has to be made in both places.
const QString AgeGroupsAscendingText = QStringLiteral(
    "The order for this will be:\r\rGroup A Men's Classes 1-4\rGroup B Men's Classes 5-7\rGroup C Women's "
    "Classes 1-14\rGroup D Men's Classes 8-14");
const QString AgeGroupsDescendingText = QStringLiteral(
    "The order for this will be:\r\rGroup D Men's Classes 8-14\rGroup C Women's Classes 1-14\rGroup B Men's "
    "Classes 5-7\rGroup A Men's Classes 1-4");
// Describes what SortMastersRunningOrder is expected to do and has to be kept in step with it.
const QString RunningOrderText = QStringLiteral(
    "The running order will be sorted as follows:\r\rF13...M13...F12...M12...F11...M11...F10...M10...\r"
    "F9...F8...F7...F6...F5...F4...F3...F2...F1...\rM9...M8...M7...M6...M5...M4...M3...M2...M1");

// The constructor fills both lists, and afterwards they are reached only through const references.
struct Tables {
    // FindSortCommand returns pointers into this list, so it must not grow or change once it is
    // built.
    QList<SortCommandType> commands;
    QList<SortSubmenuType> submenus;

    // The path ends with the submenu's own caption, which is also the path its entries carry. The
    // submenu "Bib1" and its entries "Ascending1" and "Descending1" all have the path {"Bib"}. An
    // empty path puts an entry outside any submenu.
    void submenu(const QStringList &path, const QString &name) { submenus.append({path, name}); }

    // Without a confirmation text the command runs at once.
    void entry(const QStringList &path, const QString &name, const QString &caption,
               std::function<void(int, int)> ordering, const QString &confirmation = QString())
    {
        commands.append({path, name, caption, SortCommandKind::Ordering, std::move(ordering), confirmation});
    }

    // An "Ascending" / "Descending" pair under a submenu of its own.
    void pair(const QString &caption, const QString &submenuName, const QString &ascendingName,
              const QString &descendingName, Field field, bool accelerators = false)
    {
        submenu({caption}, submenuName);
        // The function pointer is captured by value because the lambda outlives this call. The
        // names are passed in instead of being derived from the caption, since their numbers
        // follow no fixed pattern.
        entry({caption}, ascendingName, accelerators ? QStringLiteral("&Ascending") : QStringLiteral("Ascending"),
              [field](int f, int l) { field(f, l, true); });
        entry({caption}, descendingName, accelerators ? QStringLiteral("&Descending") : QStringLiteral("Descending"),
              [field](int f, int l) { field(f, l, false); });
    }

    // Does the same as pair for SortByRunResult, which does not fit Field because it takes a
    // result code first; the lambda supplies that code.
    void runPair(const QString &caption, const QString &submenuName, const QString &ascendingName,
                 const QString &descendingName, int code, bool accelerators = false)
    {
        submenu({caption}, submenuName);
        entry({caption}, ascendingName, accelerators ? QStringLiteral("&Ascending") : QStringLiteral("Ascending"),
              [code](int f, int l) { SortByRunResult(code, f, l, true); });
        entry({caption}, descendingName, accelerators ? QStringLiteral("&Descending") : QStringLiteral("Descending"),
              [code](int f, int l) { SortByRunResult(code, f, l, false); });
    }

    // Adds no submenu, unlike pair and runPair: the custom fields are nested deeper, so the caller
    // registers each level itself.
    void customPair(const QStringList &path, const QString &ascendingName, const QString &descendingName, int field,
                    bool numeric)
    {
        entry(path, ascendingName, QStringLiteral("Ascending"),
              [=](int f, int l) { SortByCustom(f, l, field, numeric, true); });
        entry(path, descendingName, QStringLiteral("Descending"),
              [=](int f, int l) { SortByCustom(f, l, field, numeric, false); });
    }

    // Command names must stay unique across the whole table, because a lookup stops at the first
    // match and a second command of the same name could not be reached.
    Tables()
    {
        pair(QStringLiteral("Bib"), QStringLiteral("Bib1"), QStringLiteral("Ascending1"), QStringLiteral("Descending1"),
             SortByBib);
        pair(QStringLiteral("Start Number"), QStringLiteral("StartNumber1"), QStringLiteral("Ascending2"),
             QStringLiteral("Descending2"), SortByStartNumber);
        pair(QStringLiteral("Name"), QStringLiteral("Name1"), QStringLiteral("Ascending3"), QStringLiteral("Descending3"),
             SortByName);
        pair(QStringLiteral("Year of birth"), QStringLiteral("Yearofbirth1"), QStringLiteral("Ascending4"),
             QStringLiteral("Descending4"), SortByYearOfBirth);
        pair(QStringLiteral("Team"), QStringLiteral("Team1"), QStringLiteral("Ascending5"), QStringLiteral("Descending5"),
             SortByTeam);
        pair(QStringLiteral("Sex"), QStringLiteral("Sex1"), QStringLiteral("Ascending16"), QStringLiteral("Descending16"),
             SortBySex, true);
        pair(QStringLiteral("Class"), QStringLiteral("Class1"), QStringLiteral("Ascending6"),
             QStringLiteral("Descending6"), SortByClass, true);
        // The descending entry of para categories is the one named Ascending27.
        pair(QStringLiteral("Para Category"), QStringLiteral("ParaCategory1"), QStringLiteral("Ascending28"),
             QStringLiteral("Ascending27"), SortByParaCategory, true);
        pair(QStringLiteral("Distance"), QStringLiteral("Distance1"), QStringLiteral("Ascending18"),
             QStringLiteral("Descending18"), SortByDistance);

        const QStringList ageGroups{QStringLiteral("Age Class Groupings")};
        submenu(ageGroups, QStringLiteral("AgeClassGroupings1"));
        entry(ageGroups, QStringLiteral("Ascending17"), QStringLiteral("&Ascending"),
              [](int f, int l) { SortByAgeClassGroup(f, l, true); }, AgeGroupsAscendingText);
        entry(ageGroups, QStringLiteral("Descending17"), QStringLiteral("&Descending"),
              [](int f, int l) { SortByAgeClassGroup(f, l, false); }, AgeGroupsDescendingText);
        entry({}, QStringLiteral("RunningorderbyClass1"), QStringLiteral("Running order by Class"),
              [](int f, int l) { SortMastersRunningOrder(f, l, false); }, RunningOrderText);

        pair(QStringLiteral("Club / Quota"), QStringLiteral("ClubQuota1"), QStringLiteral("Ascending15"),
             QStringLiteral("Descending15"), SortByClubQuota);
        pair(QStringLiteral("USSA Points"), QStringLiteral("USSAPoints1"), QStringLiteral("Ascending7"),
             QStringLiteral("Descending7"), SortByUSSAPoints);
        pair(QStringLiteral("FIS Points"), QStringLiteral("FISPoints1"), QStringLiteral("Ascending8"),
             QStringLiteral("Descending8"), SortByFISPoints);
        pair(QStringLiteral("USSA Number"), QStringLiteral("USSANumber1"), QStringLiteral("Ascending26"),
             QStringLiteral("Descending26"), SortByUSSANumber);
        pair(QStringLiteral("Notes"), QStringLiteral("Notes1"), QStringLiteral("Ascending9"), QStringLiteral("Descending9"),
             SortByNotes);
        pair(QStringLiteral("Seed"), QStringLiteral("Seed1"), QStringLiteral("Ascending21"), QStringLiteral("Descending21"),
             SortBySeed);
        pair(QStringLiteral("Published Start Time"), QStringLiteral("PublishedStartTime1"), QStringLiteral("Ascending14"),
             QStringLiteral("Descending14"), SortByPublishedStartTime);

        runPair(QStringLiteral("First Run"), QStringLiteral("FirstRun1"), QStringLiteral("Ascending10"),
                QStringLiteral("Descending10"), CodeRun1);
        runPair(QStringLiteral("Second Run"), QStringLiteral("SecondRun1"), QStringLiteral("Ascending11"),
                QStringLiteral("Descending11"), CodeRun2);
        // Sits in the submenu that the runPair just above created. It has no callable, so
        // RunSortCommand returns false for it and the caller has to act on its kind.
        commands.append({{QStringLiteral("Second Run")}, QStringLiteral("Masters2ndRunSortOptions1"),
                         QStringLiteral("Masters Options"), SortCommandKind::MastersSecondRunOptions, {}, QString()});
        // The third run of a judged round and the best of two runs share result code 4.
        runPair(QStringLiteral("Third Run"), QStringLiteral("ThirdRun1"), QStringLiteral("Ascending13"),
                QStringLiteral("Descending13"), CodeBestRun);
        runPair(QStringLiteral("Combined"), QStringLiteral("Combined1"), QStringLiteral("Ascending12"),
                QStringLiteral("Descending12"), CodeCombined, true);
        runPair(QStringLiteral("Best (of 2 runs)"), QStringLiteral("Best1"), QStringLiteral("Ascending19"),
                QStringLiteral("Descending19"), CodeBestRun, true);
        pair(QStringLiteral("Snowboard Heat"), QStringLiteral("SnowboardHeat1"), QStringLiteral("Ascending20"),
             QStringLiteral("Descending20"), SortBySnowboardHeat);

        entry({}, QStringLiteral("HalfPFinalOrder1"), QStringLiteral("HP/SS Final Order"),
              [](int f, int l) { SortJudgedFinalOrder(f, l); });
        const QStringList preQ{QStringLiteral("HP/SS PreQ")};
        submenu(preQ, QStringLiteral("HalfPipePreQ1"));
        entry(preQ, QStringLiteral("PreQFirst1"), QStringLiteral("PreQ First"),
              [](int f, int l) { SortPreQFirst(f, l); });
        entry(preQ, QStringLiteral("PreQLast1"), QStringLiteral("PreQ Last"),
              [](int f, int l) { SortPreQLast(f, l); });

        const QStringList cross{QStringLiteral("Boarder X / Ski Cross")};
        submenu(cross, QStringLiteral("BoarderX1"));
        entry(cross, QStringLiteral("Rank1"), QStringLiteral("Rank"), [](int f, int l) { SortByCrossRank(f, l); });
        // The final is round 1 for SortByHeat; the loop below adds rounds 2 to 5.
        entry(cross, QStringLiteral("FinalRound1"), QStringLiteral("Final Round"), [](int f, int l) { SortByHeat(f, l, 1); });
        // The trailing 2 is appended after arg() because "%12" would be read as place marker 12.
        // The names come out as Round22, Round32, Round42 and Round52, the captions as "Round 2"
        // to "Round 5".
        for (int round = 2; round <= 5; ++round)
            entry(cross, QStringLiteral("Round%1").arg(round) + QLatin1Char('2'), QStringLiteral("Round %1").arg(round),
                  [round](int f, int l) { SortByHeat(f, l, round); });

        // Needs a number from the user before it can sort, so it carries its own kind instead of a
        // callable; BibboOnFirst asks for the number.
        commands.append({QStringList(), QStringLiteral("Bibboon1st1"), QStringLiteral("Bibbo on 1st"),
                         SortCommandKind::BibboOnFirst, {}, QString()});
        // Random2 is the random order, while Random1 just below reverses the current one. Code
        // that looks these up by name must not take one for the other.
        entry({}, QStringLiteral("Random2"), QStringLiteral("Random"), [](int f, int l) { RandomOrder(f, l); });
        entry({}, QStringLiteral("Random1"), QStringLiteral("Reverse Current Order"),
              [](int f, int l) { ReverseRange(f, l); });
        entry({}, QStringLiteral("SplitOddEven1"), QStringLiteral("Split Odd/Even"),
              [](int f, int l) { SplitOddEvenBibs(f, l); });

        submenu({QStringLiteral("Custom")}, QStringLiteral("Custom1"));
        for (int field = 1; field <= 2; ++field) {
            // The paths grow by one level each: "Custom", then "Custom 1", then "Numerically
            // (1,2,3...)". Each level is registered as a submenu before the entries that use it.
            const QStringList custom{QStringLiteral("Custom"), QStringLiteral("Custom %1").arg(field)};
            const QStringList numerically = custom + QStringList{QStringLiteral("Numerically (1,2,3...)")};
            const QStringList alphabetically = custom + QStringList{QStringLiteral("Alphabetically (a,b,c...)")};
            // The last digit is appended separately for the same reason as in the round names,
            // giving Custom11 and Custom21 beside the outer Custom1.
            submenu(custom, QStringLiteral("Custom%1").arg(field) + QLatin1Char('1'));
            submenu(numerically, QStringLiteral("Numerically%1").arg(field));
            submenu(alphabetically, QStringLiteral("Alphabetically%1").arg(field));
            // Field 1 gets 22 for numeric and 23 for alphabetic order, field 2 gets 24 and 25.
            // These numbers are used by no other pair, which keeps the names unique.
            const int n = 22 + 2 * (field - 1);
            customPair(numerically, QStringLiteral("Ascending%1").arg(n), QStringLiteral("Descending%1").arg(n), field,
                       true);
            customPair(alphabetically, QStringLiteral("Ascending%1").arg(n + 1), QStringLiteral("Descending%1").arg(n + 1),
                       field, false);
        }
    }
};

const Tables &TheTables()
{
    // A function-local static is built once, on the first call, and lives until the program ends.
    // The confirmation texts above are ordinary namespace-scope objects, so the first call belongs
    // after static initialisation.
    static const Tables tables;
    return tables;
}

} // namespace

const QList<SortCommandType> &SortCommands()
{
    return TheTables().commands;
}

const QList<SortSubmenuType> &SortSubmenus()
{
    return TheTables().submenus;
}

// Only commands are searched: "Ascending1" is found, while the submenu name "Bib1" gives null, as
// does an unknown name. The comparison is case-sensitive. The pointer stays valid because the
// table does not change.
const SortCommandType *FindSortCommand(const QString &name)
{
    for (const SortCommandType &c : SortCommands())
        if (c.Name == name)
            return &c;
    return nullptr;
}

// True means the ordering was called. False covers both a command of another kind and a
// confirmation the user cancelled, so the caller cannot tell these apart from the result.
bool RunSortCommand(const SortCommandType &command, int first, int last)
{
    return Guarded(Module, 801, false, [&] {
        if (command.Kind != SortCommandKind::Ordering || !command.Ordering)
            return false;
        // The empty test comes first, so most commands run without a prompt; "Ascending17", for
        // one, shows the age group order before sorting.
        if (!command.Confirmation.isEmpty() && !ThePrompts().confirmOkCancel(command.Confirmation))
            return false;
        command.Ordering(first, last);
        return true;
    });
}

// False when the user cancels the input. An entry that is refused with a message still gives true,
// although nothing was sorted.
bool BibboOnFirst(int first, int last)
{
    return Guarded(Module, 802, false, [&] {
        // The header's number is only the suggested entry; what the user types is not written back
        // here.
        QString text = QString::number(CurrentHalf().NonComp.Header.NumToReverse);
        if (!ThePrompts().inputQuery(QStringLiteral("Bibbo"), QStringLiteral("Number to reverse"), text))
            return false;
        const qint64 n = StrToInt64Safe(text);
        // The range has to be tested on the 64-bit value, before the cast to int below: 4294967297
        // would otherwise shrink to 1 and pass as a group size.
        if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min())
            throw ERangeError("number to reverse beyond 32 bits");
        // A negative group would still sort the range by the first run and reverse nothing, so it
        // is refused like any other entry that is not a group size.
        if (n <= 0) {
            ThePrompts().information(QStringLiteral("'") + text + QStringLiteral("'") + QStringLiteral("\r\r") +
                                     QStringLiteral("Invalid entry for number to reverse in Bibbo"));
            return true;
        }
        // BibboOrder reports here how many were really reversed, which can differ from the number
        // asked for. With 15 asked and 16 reversed the user is told of a tie; with 12 reversed,
        // only that count is shown. When both agree there is no message.
        int reversed = 0;
        BibboOrder(first, last, int(n), reversed);
        if (reversed > n)
            ThePrompts().information(QStringLiteral("There was a tie for ") + OrdinalSuffix(text) +
                                     QStringLiteral(" so ") + QString::number(reversed) +
                                     QStringLiteral(" were reversed !"));
        else if (reversed < n)
            ThePrompts().information(QString::number(reversed) + QStringLiteral(" were reversed !"));
        return true;
    });
}

// To be asked before RunSortCommand or BibboOnFirst, as neither makes this check.
bool RefuseReorderWhileTiming()
{
    return RefuseWhileTimingScreenShows(ReorderWhileTimingText);
}

} // namespace pistora
