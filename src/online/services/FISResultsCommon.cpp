/*
 * Shared steps for producing ski data files from one half of a race. A work copy is taken first,
 * so that reducing it to one sex or one run leaves the race itself alone; the penalty pass then
 * runs on that copy. Other functions turn header fields, names and birth years into the values the
 * files carry, and form the file name or the reason for refusing it. Writing comes last and
 * reports by its result whether the file was stored. Apart from the work copy, the functions hand
 * their results back as values and keep nothing between calls.
 */
#include "online/services/FISResultsCommon.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/base/VersionInfo.h"
#include "core/files/FileUtils.h"
#include "core/files/PenaltyPass.h"
#include "core/files/ProgramDefaults.h"
#include "core/results/Penalty.h"
#include "core/results/PlacePoints.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"

#include <QDir>

#include <optional>

namespace pistora {

namespace {

const char *const Module = "SkiData";

} // namespace

// ---- The work copy ---------------------------------------------------------------------------

SkiDataWorkCopy::SkiDataWorkCopy(const SexType &half, int sex, const SkiDataWindowType &window)
    : half_(std::make_unique<SexType>(half)), sex_(sex)
{
    // Refers to the copy made in the initialiser list, so the changes below don't reach the half
    // that was passed in.
    HeaderDataType &header = half_->NonComp.Header;
    // The federations take a cross-country race as one run (a pursuit's total is its result).
    if (header.XC)
        header.NumRuns = 1;
    // A null MastersSex means no choice was made: both sexes stay in the copy, with the race code
    // it had.
    if (header.Masters && !window.MastersSex.isNull()) {
        KeepOnlySex(*half_, window.MastersSex);
        // Women have a race code of their own. It replaces the general one because
        // SkiDataFileNameFor reads only USSARaceCode; men keep the code already there.
        if (window.MastersSex == u'F')
            header.USSARaceCode = header.USSARaceCodeF;
    }
}

// Takes the half that is current at this moment. The copy doesn't follow a later change of the
// current half.
SkiDataWorkCopy::SkiDataWorkCopy(const SkiDataWindowType &window)
    : SkiDataWorkCopy(CurrentHalf(), Race.CurrentSex, window)
{
}

// Closes the gaps in place and keeps the order. Keeping men from F, M, F, M moves entry 2 to 1 and
// entry 4 to 2, clears 3 and 4 and leaves a count of 2. `kept` never passes `i`, so no entry is
// overwritten before it is read.
void KeepOnlySex(SexType &half, QChar sex)
{
    GuardedVoid(Module, 102, [&] {
        const bool women = sex == u'F';
        int kept = 0;
        for (int i = 1; i <= half.NumberComps; ++i) {
            // Whatever isn't marked F counts as a man, including a competitor whose sex was left
            // blank.
            const bool isWoman = half.Comp[i].MastersSex == u'F';
            if (isWoman != women)
                continue;
            ++kept;
            if (kept != i)
                half.Comp[kept] = half.Comp[i];
        }
        // Clears the entries left over behind the kept ones. This has to run before NumberComps is
        // lowered, since the old count is where the loop ends.
        for (int i = kept + 1; i <= half.NumberComps; ++i)
            ClearCompetitor(half.Comp[i]);
        half.NumberComps = kept;
    });
}

// ---- Kinds, levels, destination ----------------------------------------------------------------

QString SkiDataSectorCode(const HeaderDataType &header)
{
    // The order decides when several flags are set: a snowboard race that is also a masters race
    // gives SB. A header with none of the flags is AL.
    if (header.Snowboard)
        return QStringLiteral("SB");
    if (header.Freestyle)
        return QStringLiteral("FS");
    if (header.XC)
        return QStringLiteral("CC");
    if (header.Masters)
        return QStringLiteral("MA");
    return QStringLiteral("AL");
}

bool IsCanadianNationalRace(const HeaderDataType &header)
{
    // Both parts are needed: a race in Canada at a FIS level isn't a national one here.
    return header.Country == u"CAN" && !IsFISLevel(header.RaceLevel);
}

QString SkiDataLevelText(const HeaderDataType &header, bool olderFormat)
{
    return Guarded(Module, 103, QString(), [&] {
        // Snowboard races give a number instead of letters in the older format, and at level U in
        // either format. A snowboard race at level F gives its SnowboardLevel in the older format
        // and "FIS" in the newer one.
        if (header.Snowboard && (olderFormat || header.RaceLevel == u'U'))
            return QString::number(header.SnowboardLevel);
        switch (header.RaceLevel.unicode()) {
        case u'A': return QStringLiteral("NAC");
        case u'C': return QStringLiteral("NC");
        case u'E': return QStringLiteral("ENL");
        case u'F': return QStringLiteral("FIS");
        case u'J': return QStringLiteral("NJR");
        // The older format gets an empty text for this level, the same as for a letter not in the
        // list.
        case u'K': return olderFormat ? QString() : QStringLiteral("WJC");
        case u'L': return QStringLiteral("NJC");
        case u'M': return QStringLiteral("ECOM");
        case u'N': return QStringLiteral("UNI");
        case u'Q': return QStringLiteral("FQUA");
        case u'S': return QStringLiteral("SAC");
        case u'T': return QStringLiteral("TRA");
        case u'U': return QStringLiteral("NAT");
        case u'W': return QStringLiteral("WC");
        default: return QString();
        }
    });
}

QString SkiDataDestinationQuestion()
{
    return QStringLiteral("Some fields in the XML need to be set differently\rif being sent to FIS or to U.S Ski and "
                          "Snowboard.\r\rIs this going to be sent to FIS?");
}

bool SkiDataAsksDestination(const HeaderDataType &header)
{
    const QString sector = SkiDataSectorCode(header);
    // The question arises only for alpine and masters races held in the USA at a FIS level;
    // snowboard, freestyle and cross-country races are never asked about.
    return (sector == u"AL" || sector == u"MA") && header.Country == u"USA" && IsFISLevel(header.RaceLevel);
}

// ---- File names ------------------------------------------------------------------------------------

QString SkiDataNameFieldAtFault(const SexType &half)
{
    // Meant for a name that was already refused. The parts are tested from left to right and the
    // first bad one is named, but the last message is given without testing the TD number's
    // length. With USA, 1234 and TD number 12, the first three tests pass and the TD number is
    // reported.
    return Guarded(Module, 108, QString(), [&] {
        const HeaderDataType &header = half.NonComp.Header;
        const QString td = half.NonComp.Officials.TDFISNumber;
        // The name is the country (3), the FIS code (4), "." and the TD's number (3 or 4): the
        // first part that is not of its form is the one to mend.
        const auto blankIn = [](const QString &value) { return value.contains(u' '); };
        const auto quoted = [](const QString &value) { return QStringLiteral("\"") + value + QStringLiteral("\""); };
        if (header.Country.size() != 3 || blankIn(header.Country))
            return QStringLiteral("The Country on the Header tab is ") + quoted(header.Country) +
                   QStringLiteral(": it must be 3 characters without blanks.");
        if (header.FisRaceCode.size() != 4 || blankIn(header.FisRaceCode))
            return QStringLiteral("The FIS Code on the Header tab is ") + quoted(header.FisRaceCode) +
                   QStringLiteral(": it must be 4 characters without blanks.");
        if (td.isEmpty())
            return QStringLiteral("The TD FIS Number on the Officials tab is missing.");
        return QStringLiteral("The TD FIS Number on the Officials tab is ") + quoted(td) +
               QStringLiteral(": it must be 3 or 4 characters without blanks.");
    });
}

SkiDataFileNameType SkiDataFileNameFor(bool xml)
{
    return SkiDataFileNameFor(CurrentHalf(), xml);
}

SkiDataFileNameType SkiDataFileNameFor(const SexType &half, bool xml)
{
    SkiDataFileNameType out;
    GuardedVoid(Module, 104, [&] {
        const HeaderDataType &header = half.NonComp.Header;
        if (IsFISLevel(header.RaceLevel)) {
            const QString text = SkiDataTextFileName(half);
            // 3 + 4 + 1 for the dot + 3 or 4 gives 11 or 12 characters. The text name is tested
            // even when the XML name is wanted, so both formats are refused for the same headers.
            if ((text.size() != 11 && text.size() != 12) || text.contains(u' ')) {
                out.Refusal = QStringLiteral("Invalid Ski Data File Name : ") + text + QStringLiteral("\r\r") +
                              SkiDataNameFieldAtFault(half);
                return;
            }
            out.Name = xml ? SkiDataXmlFileName(half) : text;
            return;
        }
        // Below FIS level the race code alone makes the name. The USA needs exactly 5 characters;
        // other countries may use any code that isn't blank.
        const QString code = header.USSARaceCode;
        // A race code that is empty would make a file of the extension alone, which nobody could
        // tell apart from the next race's.
        if ((header.Country == u"USA" && code.size() != 5) || TrimBlanks(code).isEmpty()) {
            out.Refusal = QStringLiteral("Invalid Ski Data File Name : ") + code + QStringLiteral(".txt   Due to invalid ") +
                          header.LGB + QStringLiteral(" Race Code") + QStringLiteral("\r") +
                          QStringLiteral("(race code with a length of 5 characters expected)");
            return;
        }
        // Replaces refused characters only after the checks, so the length tested above is that of
        // the code as typed.
        out.Name = ReplaceRefusedFileNameCharacters(code) + (xml ? QStringLiteral(".xml") : QStringLiteral(".txt"));
    });
    // Makes sure the caller gets a name or a reason: if the steps above left both empty, a general
    // refusal is given.
    if (out.Name.isEmpty() && out.Refusal.isEmpty())
        out.Refusal = QStringLiteral("Invalid Ski Data File Name");
    return out;
}

// ---- Names and numbers ---------------------------------------------------------------------------

QString StripEdgeCommas(const QString &text)
{
    // Takes at most one comma from each end: ",,Hill," becomes ",Hill". The size tests leave a
    // text that is just "," as it is.
    QString out = text;
    if (out.size() > 1 && out.startsWith(u','))
        out.remove(0, 1);
    if (out.size() > 1 && out.endsWith(u','))
        out.chop(1);
    return out;
}

QString StripTrailingNonDigits(const QString &text)
{
    QString out = text;
    // Works from the end only, so letters in front stay: "M1234567 x" becomes "M1234567". Only the
    // digits 0 to 9 stop it.
    while (!out.isEmpty() && !(out.back() >= u'0' && out.back() <= u'9'))
        out.chop(1);
    return out;
}

// "Le Blanc, Ann (CAN)" gives the nation CAN, the last name "Le Blanc" and the first name "Ann".
// The nation is cut off first, so that the bracket doesn't end up in the first name.
SkiDataNameType SplitSkiDataName(const QString &name)
{
    SkiDataNameType out;
    GuardedVoid(Module, 105, [&] {
        QString person = name;
        const qsizetype bracket = name.indexOf(u'(');
        if (bracket >= 0) {
            // At most three characters after the bracket are taken; the closing bracket isn't
            // looked for.
            out.Nation = TrimBlanks(name.mid(bracket + 1, 3));
            person = name.left(bracket);
        }
        person = TrimBlanks(person);
        // "Last, First": the comma tells where a last name of several words ends. A name typed
        // without one is split at its first blank.
        qsizetype cut = person.indexOf(u',');
        if (cut < 0)
            cut = person.indexOf(u' ');
        // A single word has nowhere to be split: it becomes the last name and the first name stays
        // empty.
        if (cut < 0) {
            out.Last = StripEdgeCommas(person);
            return;
        }
        out.Last = StripEdgeCommas(TrimBlanks(person.left(cut)));
        out.First = StripEdgeCommas(TrimBlanks(person.mid(cut + 1)));
    });
    return out;
}

QString SkiDataNationalNumber(const QString &number)
{
    const QString trimmed = TrimBlanks(number);
    // A blank number becomes this fixed text rather than an empty field.
    if (trimmed.isEmpty())
        return QStringLiteral("M0000000");
    return StripTrailingNonDigits(trimmed);
}

// Completes a two-digit year to the latest one not after the race year. For a race in 2024, 10
// becomes 2010 and 24 becomes 2024, but 98 would be 2098 and so becomes 1998. Zero, negative
// values and years from 100 up come back unchanged.
qint32 FullYearOfBirth(qint32 year, int raceYear)
{
    if (year <= 0 || year >= 100)
        return year;
    const int century = raceYear / 100 * 100;
    return century + year <= raceYear ? century + year : century - 100 + year;
}

QString SkiDataVersionText()
{
    return QStringLiteral("Version ") + VersionNumber;
}

// ---- Writing -----------------------------------------------------------------------------------

QString JoinCrLf(const QStringList &lines)
{
    // The last line is ended as well, so the text closes with a line break; an empty list gives an
    // empty text.
    QString out;
    for (const QString &line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

// True only when the bytes were written. The folder is created first if needed, as the file can't
// be made without it.
bool WriteSkiDataFile(const QString &fileName, const QByteArray &bytes, const QString &failureText)
{
    bool written = false;
    const QString folder = SkiDataFilesFolder();
    const QString path = JoinPath(folder, fileName);
    GuardedVoid(Module, 106, [&] {
        if (!QDir().mkpath(folder)) {
            ThePrompts().error(failureText + QStringLiteral("\r\r") + path);
            return;
        }
        // Stops without the failure text; the other two ways to fail show it together with the
        // path.
        if (!EnsureFileWritable(path))
            return;
        QString why;
        if (!WriteFileSafely(path, bytes, &why)) {
            ThePrompts().error(failureText + QStringLiteral("\r\r") + path);
            return;
        }
        written = true;
    });
    return written;
}

} // namespace pistora

namespace pistora {

// Shows the same prompt as a pass run without a reports object, so handing one over doesn't by
// itself lose the warning.
void SkiDataPenaltyReports::MinimumPenaltyWarned(const QString &warning)
{
    ThePrompts().warning(warning);
}

SkiDataPenaltiesType RunSkiDataPenaltyPass(SkiDataWorkCopy &work, SkiDataPenaltyReports *reports)
{
    SkiDataPenaltiesType out;
    GuardedVoid(Module, 107, [&] {
        SexType &half = work.Half();
        const HeaderDataType &header = half.NonComp.Header;
        if (header.Snowboard) {
            // Snowboard races get this calculation in place of a penalty pass; the result goes
            // back with its penalties unset.
            CalcBestFiveRaceValue(half);
            return;
        }
        const int last = half.NumberComps;
        // A penalty the rule could not make stays "none" (99999): the file never carries the
        // mark of no value as if it were a penalty.
        const auto pass = [&](bool national, bool withReport, qint32 &applied, qint32 &calculated) {
            // The report is taken with the national level still in force, as the calculation saw it.
            std::optional<NationalPassScope> scope;
            // The scope exists only for the national pass and lasts until this lambda returns, so
            // the calculation and PenaltyComputed both run inside it.
            if (national)
                scope.emplace(half.NonComp.Header);
            const PenaltyRecordType record = PenaltyPass(half, true, false, 1, last);
            if (reports)
                reports->PenaltyComputed(record, withReport, half);
            if (!record.MinimumWarning.isEmpty()) {
                if (reports)
                    reports->MinimumPenaltyWarned(record.MinimumWarning);
                else
                    ThePrompts().warning(record.MinimumWarning);
            }
            const PenaltyResultType &r = record.Result();
            if (!r.HasPenalty())
                return;
            applied = r.Penalty;
            calculated = r.PenaltyBeforeApplied;
        };
        // Below FIS level one pass is enough. It runs without the scope, its result goes into the
        // national fields, and the FIS fields stay unset.
        if (!IsFISLevel(header.RaceLevel)) {
            pass(false, true, out.National, out.NationalCalculated);
            return;
        }
        // A FIS race needs both penalties from the same competitors: first at its own level, then
        // inside the national scope. Only the first pass asks for the report.
        pass(false, true, out.FIS, out.FISCalculated);
        pass(true, false, out.National, out.NationalCalculated);
    });
    return out;
}

} // namespace pistora
