/*
 * Builds the program-wide defaults, passes them to and from the defaults file, and distributes the
 * files of a points-list folder over the choice boxes. LoadDefaults starts from InitDefaults, lets
 * the file replace those values and adds the masters classes when none are held. For the boxes,
 * the flags of a header choose both a folder (PointsListsFolderFor) and a set of name rules
 * (KindOf and MatchListName), which FillPointsListChoicesFor brings together. ProgramDefaults,
 * DataFolder and PointsListChoices are shared by the whole program.
 */
#include "core/files/ProgramDefaults.h"

#include "core/files/DataFolder.h"
#include "core/files/DefaultsFile.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/base/Platform.h"
#include "core/results/RaceCodes.h"
#include "core/ports/SettingsWindows.h"

#include <QDir>

#include <array>

namespace pistora {

namespace {

const char *const Module = "USSALib";

// Counts from 0 while the factor arrays it fills count from 1, so 1250 goes to FNumber[1] and 850
// to FNumber[6].
constexpr std::array<qint32, 6> BuiltInFNumber = {1250, 730, 1010, 1190, 1360, 850};
constexpr std::array<qint32, 6> BuiltInFISMaxSeed = {330, 165, 220, 270, 270, 250};

// Where a points-list file name goes, and whether the boxes get it in upper case.
struct ListTargets {
    bool NationalMen = false;
    bool NationalWomen = false;
    bool FISMen = false;
    bool FISWomen = false;
    bool Officials = false;
    bool Para = false;
    bool Upper = false;
};

// Cross-country has no value of its own: it falls under Other, whose rows include the one for
// names starting "XCFIS".
enum class ListRaceKind { Para, Freestyle, Snowboard, Masters, Other };

// The first flag found decides, so a header marked both Snowboard and Masters counts as Snowboard.
ListRaceKind KindOf(const HeaderDataType &h)
{
    if (h.ParaEvent)
        return ListRaceKind::Para;
    if (h.Freestyle)
        return ListRaceKind::Freestyle;
    if (h.Snowboard)
        return ListRaceKind::Snowboard;
    if (h.Masters)
        return ListRaceKind::Masters;
    return ListRaceKind::Other;
}

// The first row of the name table that matches the race and the name (upper case, at least four
// characters) decides. The order of the rows matters.
ListTargets MatchListName(ListRaceKind kind, const QString &u)
{
    ListTargets t;
    // The four letters are read without a length test, so the caller must have turned shorter
    // names away; both callers do.
    const QChar first = u[0];
    const QChar second = u[1];
    const QChar third = u[2];
    const QChar fourth = u[3];
    const QChar last = u.back();
    const auto is = [](QChar c, char letter) { return c == QLatin1Char(letter); };

    switch (kind) {
    case ListRaceKind::Para:
        t.Para = true;
        return t;
    case ListRaceKind::Freestyle:
        // One file holds the list for both boxes, so the name is offered in each of them.
        if (u.startsWith(u"FSFIS") && u.endsWith(u"CSV"))
            t.FISMen = t.FISWomen = true;
        return t;
    case ListRaceKind::Snowboard:
        // The second letter is free: "NAM", "NBM" and "NCM" all match this row.
        if (is(first, 'N') && is(third, 'M')) {
            t.NationalMen = t.Upper = true;
        } else if (is(first, 'N') && is(third, 'W')) {
            t.NationalWomen = t.Upper = true;
        } else if (is(second, 'F') && is(third, 'X') && !is(last, 'P')) {
            // A last letter P, as in a name ending ".ZIP", keeps the file out of the boxes.
            t.FISMen = t.FISWomen = true;
        }
        return t;
    case ListRaceKind::Masters:
        if (u.startsWith(u"MASF") && u.endsWith(u"CSV")) {
            t.FISMen = t.Upper = true;
            return t;
        }
        // A masters name without "CSV" at its end is still tried against the general rows, such as
        // the seven-character "MASF" one.
        break; // the rows of the other races follow
    case ListRaceKind::Other:
        break;
    }

    // From here a name such as "NAT25.TXT" passes the rows for M, W and O, since its third letter
    // is T, and reaches the "NAT" row further down.
    if (is(first, 'N') && is(third, 'M')) {
        t.NationalMen = t.Upper = true;
    } else if (is(first, 'N') && is(third, 'W')) {
        t.NationalWomen = t.Upper = true;
    } else if (is(first, 'N') && is(third, 'O')) {
        t.Officials = t.Upper = true;
    } else if (is(first, 'F') && is(third, 'M')) {
        t.FISMen = t.Upper = true;
    } else if (is(first, 'F') && is(third, 'W')) {
        t.FISWomen = t.Upper = true;
    } else if (u.startsWith(u"MAS") && !is(fourth, 'F') && !is(last, 'P')) {
        // An F in fourth place is left to the next row, which wants exactly seven characters:
        // "MASF123" matches there, "MASF123.TXT" does not.
        t.NationalMen = t.Upper = true;
    } else if (u.startsWith(u"MASF") && u.size() == 7) {
        t.FISMen = t.Upper = true;
    } else if (u.startsWith(u"NAT") && u.endsWith(u".TXT")) {
        // Upper stays false here, so the boxes show the name as it is spelt on the disk.
        t.NationalMen = t.NationalWomen = true;
    } else if (u.startsWith(u"XCFIS") && u.indexOf(u"TXT", 1) >= 0) {
        // "TXT" may stand anywhere after the first character, not just at the end.
        t.FISMen = t.FISWomen = t.Upper = true;
    }
    return t;
}

// The header of the current half, of half 1 when no half is current.
const HeaderDataType &CurrentOrFirstHeader()
{
    // Sex counts from 1; a CurrentSex other than 2 gives half 1, so the index is always a valid
    // one.
    return Race.Sex[Race.CurrentSex == 2 ? 2 : 1].NonComp.Header;
}

} // namespace

void SetDefaultFactors()
{
    GuardedVoid(Module, 601, [] {
        FFactorsDataType &f = ProgramDefaults.FFactors;
        for (int d = 1; d <= 6; ++d) {
            f.FNumber[d] = BuiltInFNumber[std::size_t(d - 1)];
            f.FISMaxSeed[d] = BuiltInFISMaxSeed[std::size_t(d - 1)];
        }
        // Takes the list body from the defaults' header, so Header.LGB must be set before this
        // function is called.
        SetMaxSeedPoints(f, ProgramDefaults.Header.LGB);
        for (int i = 1; i <= 3; ++i)
            f.CategoryAdder[i] = 0;
    });
}

void InitDefaults()
{
    GuardedVoid(Module, 602, [] {
        // Starts from a fresh record, so nothing from an earlier set of defaults survives in the
        // fields not named below.
        ProgramDefaults = DefaultsType();
        DefaultsType &d = ProgramDefaults;
        d.Header.Country = QStringLiteral("USA");
        d.Header.GoverningBody = QStringLiteral("U.S. SKI & SNOWBOARD");
        d.Header.LGB = QStringLiteral("NAT");
        d.Header.RaceType = 2; // slalom
        d.Header.RaceLevel = QLatin1Char('U');
        d.Header.NumRuns = 2;
        d.Header.ScoredRace = true;
        d.Header.NumInTopSeed = 30;
        d.Header.NumToReverse = 30;
        for (int r = 1; r <= MaxRuns; ++r)
            d.RunData[r].StartTime = 5.0 / 24.0; // 05:00
        // Must follow the setting of LGB above, which the maximum seed points are chosen by.
        SetDefaultFactors();
        for (int n = 1; n <= 5; ++n) {
            d.FFactors.SeedListUsed[n] = QStringLiteral("none");
            d.FFactors.XCSeedListUsed[n] = QStringLiteral("none");
            d.FFactors.SBSeedListUsed[n] = QStringLiteral("none");
            d.FFactors.MastersSeedListUsed[n] = QStringLiteral("none");
        }
        d.Options.AutoSort = true;
        d.Options.AutoCapitalize = true;
        d.Options.MinutesPerSave = 5;
        d.Options.MinutesPerBackup = 5;
        d.Options.BackupsToKeep = 10;
        static const struct {
            qint32 age;
            const char *description;
        } classes[] = {{7, "U8"},   {9, "U10"},  {11, "U12"}, {13, "U14"}, {15, "U16"},
                       {17, "U18"}, {20, "U21"}, {98, "SR"},  {99, ""}};
        int i = 0;
        // The nine rows fill items 1 to 9; the remaining items keep the values of the fresh
        // record.
        for (const auto &c : classes) {
            ++i;
            d.ClassData.ClassItem[i].ClassAge = c.age;
            d.ClassData.ClassItem[i].ClassDescription = QString::fromLatin1(c.description);
        }
    });
}

void SetDefaultMastersClasses(ClassDataType &table)
{
    GuardedVoid(Module, 603, [&] {
        static constexpr std::array<qint32, 14> ages = {29, 34, 39, 44, 49, 54, 59, 64, 69, 74, 79, 84, 89, 99};
        for (int i = 1; i <= 14; ++i) {
            table.ClassItem[i].ClassAge = ages[std::size_t(i - 1)];
            table.ClassItem[i].ClassDescription = QString::number(i);
        }
        table.ClassItem[15].ClassAge = 0;
        table.ClassItem[15].ClassDescription = QStringLiteral(" ");
    });
}

void LoadDefaults()
{
    GuardedVoid(Module, 604, [] {
        // Goes first because a newly created file is written from these values.
        InitDefaults();
        if (!DefaultsFileExists())
            SaveDefaults();
        // A file that could not be created is not there to read; the built-in values stand.
        if (DefaultsFileExists())
            ReadDefaultsFile();
        // Age 0 in the first item means that no masters classes are held. InitDefaults does not
        // fill this table, so a file without one leads here, and the saved result spares the next
        // start the same step.
        if (ProgramDefaults.MastersClassData.ClassItem[1].ClassAge == 0) {
            SetDefaultMastersClasses(ProgramDefaults.MastersClassData);
            SaveDefaults();
        }
    });
}

bool SaveDefaults()
{
    return Guarded(Module, 605, false, [] { return SaveDefaultsFile(); });
}

QString PointsListsFolderFor(const HeaderDataType &h)
{
    return Guarded(Module, 606, QString(), [&] {
        const QString base = JoinPath(DataFolder, PointsListsFolderName);
        if (h.ParaEvent)
            return JoinPath(base, QStringLiteral("Para"));
        // An alpine race is known by the absence of the other sports' flags; there is no flag for
        // it.
        if (!h.Snowboard && !h.XC && !h.Masters && !h.Freestyle)
            return base;
        // The order settles headers with several flags: a cross-country masters race uses "XC",
        // not "Masters".
        if (h.XC)
            return JoinPath(base, QStringLiteral("XC"));
        if (h.Snowboard)
            return JoinPath(base, QStringLiteral("Snowboard"));
        if (h.Masters)
            return JoinPath(base, QStringLiteral("Masters"));
        return JoinPath(base, QStringLiteral("Freeski"));
    });
}

QString PointsListsFolder()
{
    return PointsListsFolderFor(CurrentOrFirstHeader());
}

QString SkiDataFilesFolder()
{
    return JoinPath(DataFolder, SkiDataFilesFolderName);
}

void FillPointsListChoicesFor(const HeaderDataType &header, PointsListChoicesType &choices)
{
    GuardedVoid(Module, 607, [&] {
        // A masters or snowboard race first takes the lists of the race without that flag, so the
        // officials box ends up with the alpine folder's officials lists. The flags are cleared on a
        // copy: the race itself never changes here.
        if (header.Masters) {
            // Each nested call has one flag less, so the recursion ends after two levels at most:
            // a masters snowboard race goes through snowboard to alpine.
            HeaderDataType plain = header;
            plain.Masters = false;
            FillPointsListChoicesFor(plain, choices);
        }
        if (header.Snowboard) {
            HeaderDataType plain = header;
            plain.Snowboard = false;
            FillPointsListChoicesFor(plain, choices);
        }

        const QString folder = PointsListsFolderFor(header);
        // Without a folder the lists stay as they are, including what the nested calls above have
        // put there.
        if (folder.isEmpty())
            return;
        // Creates missing parent folders as well; the listing below then finds an empty folder and
        // the boxes hold just "none".
        QDir().mkpath(folder);

        const QStringList none{QStringLiteral("none")};
        choices.NationalMen = none;
        choices.NationalWomen = none;
        choices.FISMen = none;
        choices.FISWomen = none;
        choices.Para = none;
        // For the other two sports the nested call has just filled the officials from the alpine
        // folder, and a reset here would lose them.
        if (!header.Masters && !header.Snowboard)
            choices.Officials = none;

        const ListRaceKind kind = KindOf(header);
        // Sorted by name without regard to case, which is the order the boxes show after "none".
        const QStringList names =
            QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System,
                                   QDir::Name | QDir::IgnoreCase);
        for (const QString &name : names) {
            // MatchListName reads four letters, so a name such as "a.b" must not reach it.
            if (name.size() < 4)
                continue;
            const QString upper = UpperCaseAscii(name);
            const ListTargets t = MatchListName(kind, upper);
            const QString shown = t.Upper ? upper : name;
            // Separate tests rather than a chain, because one file may belong in several boxes, as
            // a "NAT" text file does in both national ones.
            if (t.NationalMen)
                choices.NationalMen << shown;
            if (t.NationalWomen)
                choices.NationalWomen << shown;
            if (t.FISMen)
                choices.FISMen << shown;
            if (t.FISWomen)
                choices.FISWomen << shown;
            if (t.Officials)
                choices.Officials << shown;
            if (t.Para)
                choices.Para << shown;
        }
    });
}

bool IsPointsListFileFor(const HeaderDataType &header, const QString &fileName)
{
    return Guarded(Module, 609, false, [&] {
        if (fileName.size() < 4)
            return false;
        const ListTargets t = MatchListName(KindOf(header), UpperCaseAscii(fileName));
        // Upper is left out: it says how a name is shown, not that a box offers it.
        return t.NationalMen || t.NationalWomen || t.FISMen || t.FISWomen || t.Officials || t.Para;
    });
}

void FillPointsListChoices()
{
    GuardedVoid(Module, 608, [] {
        // The windows are told last, once the shared choices are complete.
        FillPointsListChoicesFor(CurrentOrFirstHeader(), PointsListChoices);
        TheSettingsWindows().ShowPointsListChoices();
    });
}

} // namespace pistora
