/*
 * Maps the name of a column use to a small function that changes one competitor, and applies
 * imported fields through that map. BuildUseRows makes the table once; UseRows keeps it for the
 * life of the program, UseIndex finds a row by name, and ImportColumnUses lists the names in table
 * order. ApplyImportField looks up the use and runs its effect, so fields of one competitor act
 * one after the other and later ones see what earlier ones stored. The ImportApplyContext carries
 * the class answer and the count of kept DNQ runs from one competitor to the next, so one context
 * should serve a whole import.
 */
#include "entries/rules/ImportFields.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/AuditReasons.h"
#include "core/model/ParaClasses.h"
#include "core/model/RaceData.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"

#include <QHash>

#include <limits>
#include <vector>

namespace pistora {

namespace {

const char *const Module = "Import";

using Apply = std::function<void(CompetitorType &, const QString &, ImportApplyContext &)>;

// One entry of the table: the name a column is given, and what a field of that column does to the
// competitor.
struct UseRow {
    QString Use;
    Apply Effect;
};

// A whole number that must fit 32 bits. Anything that is no whole number reads as 0, as typed
// numbers do; a whole number too large for the field stops the import.
qint32 WholeNumber32(const QString &field, const char *what)
{
    const QString text = TrimWhiteSpace(field);
    // A leading minus is skipped before the digit check, and a minus alone is no number. "-12"
    // gives -12, while "-", "+5" and "19x" give 0.
    const qsizetype digitsFrom = text.startsWith(u'-') ? 1 : 0;
    bool digits = text.size() > digitsFrom;
    for (qsizetype i = digitsFrom; i < text.size() && digits; ++i)
        digits = text[i] >= u'0' && text[i] <= u'9';
    if (!digits)
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // A text of digits too long even for 64 bits fails the conversion and is refused too, so
    // "3000000000" and a thirty-digit number both throw instead of wrapping round.
    if (!ok || value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        throw EConvertError(std::string(what) + ": " + text.toStdString() + " does not fit 32 bits");
    return qint32(value);
}

bool IsDecision(qint32 status)
{
    return status == StatusDSQ || status == StatusDSQ2 || status == StatusDNQ;
}

// Call this after the run has been changed: the audit line records the result text the run has at
// that moment.
void AuditImport(CompetitorType &c, int run)
{
    AddAuditLine(c.Time[run], RunResultTextWithGate(c, run), ImportReason);
}

// A start and a finish of the day that make a time give the run its time. A disqualification or
// a DNQ is a decision, not a timing fact: times of day read with it never lift it.
void TimeFromTimesOfDay(CompetitorType &c, int run)
{
    // A start of 0 means none is stored, and a finish not later than the start gives no time. Both
    // the start and the finish column call this, so their order does not matter: for a run without
    // times, the first call returns here and the second finds both. A start of 36000000000
    // (10:00:00) and a finish of 36045120000 make a run of 45.12 seconds.
    const TimeType &r = c.Time[run];
    if (r.Start == 0 || r.Start >= r.Finish || IsDecision(r.Status))
        return;
    SetRunStatus(c, run, StatusTime);
    AuditImport(c, run);
}

void ResultFromText(CompetitorType &c, int run, const QString &field, ImportApplyContext &context)
{
    // An empty field leaves the run as it was and adds nothing to its audit trail.
    if (TrimWhiteSpace(field).isEmpty())
        return;
    // A DNQ in the second run outranks an imported result. The run stays as it is, gets no audit
    // line, and is counted in the context.
    if (run == 2 && c.Time[2].Status == StatusDNQ) {
        ++context.DNQKept;
        return;
    }
    StatusFromText(c.Time[run], field);
    AuditImport(c, run);
}

void YearOfBirthFromText(CompetitorType &c, const QString &field, ImportApplyContext &context)
{
    // The year is stored before the check, so an empty or non-numeric field sets it to 0 and
    // neither asks the question nor touches the class.
    c.YearOfBirth = WholeNumber32(field, "Year of Birth");
    if (c.YearOfBirth == 0)
        return;
    // Asked at the first competitor with a usable year and then remembered in the context, so a
    // file of 200 competitors brings up one question. A caller that sets ClassQuestionAnswered
    // beforehand suppresses it, and ClassFromYearOfBirth then decides.
    if (!context.ClassQuestionAnswered) {
        context.ClassQuestionAnswered = true;
        context.ClassFromYearOfBirth = ThePrompts().confirmYesNo(
            QStringLiteral("Set Class from YOB?\r\rSince this import includes a 'year of birth' field\r"
                           "should the class be set for each competitor based\r"
                           "on their year of birth and the race date?"),
            PromptButton::No);
    }
    // A Class field applied after this one replaces the class set here, and one applied before it
    // can be overridden.
    if (context.ClassFromYearOfBirth)
        ClassFromBirthYear(c.YearOfBirth, c.CompClass);
}

QString SquashedUpper(const QString &text)
{
    return UpperCaseAscii(RemoveBlanks(text));
}

// Blanks and letter case are ignored on both sides, so "lw 2" finds a row "LW2". The spelling of
// the table is stored, not that of the field; without a match the competitor keeps the class it
// had.
void ParaClassFromText(CompetitorType &c, const QString &field)
{
    const QString wanted = SquashedUpper(field);
    for (const ParaDataType &row : ParaClasses())
        if (SquashedUpper(row.Class) == wanted) {
            c.ParaClass = row.Class;
            return;
        }
}

// Amounts are held in hundredths, so "25.50" becomes 2550; the word COMP, in any letter case,
// gives the special value ComplimentaryEntry instead.
qint32 AmountFromText(const QString &field)
{
    // A complimentary entry is exported with the race file's word for it.
    if (UpperCaseAscii(TrimWhiteSpace(field)) == QLatin1String("COMP"))
        return ComplimentaryEntry;
    return DecimalToHundredths(field);
}

quint16 JudgeScoreFromText(const QString &field)
{
    const qint32 hundredths = DecimalToHundredths(field);
    // The score is stored in 16 unsigned bits as hundredths: "7.5" becomes 750, and 655.35 is the
    // largest that fits. The check must come before the cast, which would wrap a larger or
    // negative value into a plausible score.
    if (hundredths < 0 || hundredths > 65535)
        throw EConvertError("judge score " + field.toStdString() + " outside 0..655.35");
    return quint16(hundredths);
}

// A text field: the field as it stands.
template <typename Member>
Apply Text(Member member)
{
    // The pointer to member is captured by value, so one template serves every plain text column
    // and the returned function can outlive this call.
    return [member](CompetitorType &c, const QString &f, ImportApplyContext &) { c.*member = f; };
}

// The row order is the order ImportColumnUses returns. The names are also the lookup keys and are
// what settings files store, so after a name is changed, a saved column with the old one no longer
// finds its effect and changes nothing.
std::vector<UseRow> BuildUseRows()
{
    using C = CompetitorType;
    using X = ImportApplyContext;
    std::vector<UseRow> rows;
    auto add = [&rows](const QString &use, Apply effect) { rows.push_back({use, std::move(effect)}); };
    auto none = [](C &, const QString &, X &) {};

    add(IgnoredColumnUse, none);
    add(QStringLiteral("Bib"), none); // the import's key, set by the import itself
    add(QStringLiteral("Start Number"), Text(&C::StartNumber));
    add(QStringLiteral("Class"), Text(&C::CompClass));
    add(QStringLiteral("Team"), Text(&C::Team));
    add(QStringLiteral("Club/Quota"), Text(&C::ClubQuota));
    add(QStringLiteral("Full Name"), [](C &c, const QString &f, X &) { c.Name = FullNameFromImport(f); });
    // First and Last each replace one part of the name built so far, so they work in either order.
    // From an empty name, First "John" gives ", John" and Last "Smith" then gives "Smith, John";
    // the other way round, "Smith" becomes "Smith, John".
    add(QStringLiteral("First"), [](C &c, const QString &f, X &) { c.Name = NameWithFirstPart(c.Name, f); });
    add(QStringLiteral("Last"), [](C &c, const QString &f, X &) { c.Name = NameWithLastPart(c.Name, f); });
    add(QStringLiteral("Year of Birth"), [](C &c, const QString &f, X &x) { YearOfBirthFromText(c, f, x); });
    add(QStringLiteral("NAT Number"), Text(&C::USSANumber));
    add(QStringLiteral("FIS Number"), Text(&C::FISNumber));
    add(QStringLiteral("USCSA Number"), [](C &c, const QString &f, X &x) {
        // Calling an empty std::function would throw, so its presence is tested first; an unknown
        // number leaves the stored one alone.
        if (x.KnownUSCSANumber && x.KnownUSCSANumber(f))
            c.USCSANumber = f;
    });
    add(QStringLiteral("USCSA Class"), Text(&C::USCSAClass));
    add(QStringLiteral("Para Class"), [](C &c, const QString &f, X &) { ParaClassFromText(c, f); });
    add(QStringLiteral("Amount Paid"), [](C &c, const QString &f, X &) { c.AmountPaid = AmountFromText(f); });
    add(QStringLiteral("Notes"), Text(&C::Notes));
    add(QStringLiteral("First Run Result"), [](C &c, const QString &f, X &x) { ResultFromText(c, 1, f, x); });
    add(QStringLiteral("Second Run Result"), [](C &c, const QString &f, X &x) { ResultFromText(c, 2, f, x); });
    add(QStringLiteral("Sex (Masters or XC)"), [](C &c, const QString &f, X &) {
        // Only the first letter counts, so "female" stores F. Any other text, also an empty field,
        // leaves the stored letter unchanged.
        const QString first = UpperCaseAscii(f.left(1));
        if (first == QLatin1String("F") || first == QLatin1String("M"))
            c.MastersSex = first[0];
    });
    add(QStringLiteral("Distance (XC)"), [](C &c, const QString &f, X &) { c.Distance = WholeNumber32(f, "Distance"); });
    add(QStringLiteral("Custom 1"), [](C &c, const QString &f, X &) { c.Custom[1] = f; });
    add(QStringLiteral("Custom 2"), [](C &c, const QString &f, X &) { c.Custom[2] = f; });
    add(QStringLiteral("Cross Reference 1"), [](C &c, const QString &f, X &) { c.XRef[1] = f; });
    add(QStringLiteral("Cross Reference 2"), [](C &c, const QString &f, X &) { c.XRef[2] = f; });

    for (int run = 1; run <= MaxRuns; ++run) {
        const QString prefix = run == 1 ? QStringLiteral("1st Run ") : QStringLiteral("2nd Run ");
        // The run number is captured by value because these functions are called long after the
        // loop has ended.
        add(prefix + QStringLiteral("Start TOD"), [run](C &c, const QString &f, X &) {
            c.Time[run].Start = ImportTimeToMicroseconds(f);
            TimeFromTimesOfDay(c, run);
        });
        add(prefix + QStringLiteral("Finish TOD"), [run](C &c, const QString &f, X &) {
            c.Time[run].Finish = ImportTimeToMicroseconds(f);
            TimeFromTimesOfDay(c, run);
        });
        const struct {
            const char *name;
            qint64 TimeType::*member;
        } backups[] = {{"Hand Time Start", &TimeType::Alt1Start}, {"Hand Time Finish", &TimeType::Alt1Fini},
                       {"Hand Time Elapsed", &TimeType::Alt1Elapsed}, {"Sys B Start", &TimeType::Alt2Start},
                       {"Sys B Finish", &TimeType::Alt2Fini},         {"Sys B Elapsed", &TimeType::Alt2Elapsed}};
        // Backup times are only stored. Unlike the start and finish above, they never give the run
        // a time or an audit line.
        for (const auto &b : backups) {
            const auto member = b.member;
            add(prefix + QString::fromLatin1(b.name), [run, member](C &c, const QString &f, X &) {
                c.Time[run].*member = ImportTimeToMicroseconds(f);
            });
        }
    }

    const char *const disciplines[] = {"DH", "SL", "GS", "SG", "AC", "KK"};
    // Counting down from 1 puts the NAT names before the FIS names. The points arrays are used
    // from index 1, the labels from 0, so d = 1 pairs "DH" with element 1 and d = 6 pairs "KK"
    // with element 6.
    for (int national = 1; national >= 0; --national)
        for (int d = 1; d <= 6; ++d) {
            const QString use = (national ? QStringLiteral("NAT ") : QStringLiteral("FIS ")) +
                                QString::fromLatin1(disciplines[d - 1]) + QStringLiteral(" Points");
            add(use, [national, d](C &c, const QString &f, X &) {
                (national ? c.UssaPoints : c.FisPoints)[d] = DecimalToHundredths(f);
            });
        }

    add(QStringLiteral("TTR G/R"), Text(&C::TTRGR));
    add(QStringLiteral("TTR Nationality"), Text(&C::TTRNationality));
    add(QStringLiteral("TTR Sponsor"), Text(&C::TTRSponsor));
    add(QStringLiteral("TTR Birthdate"), Text(&C::TTRBirthdate));
    add(QStringLiteral("TTR ID"), Text(&C::TTRID));
    // The heat letter of judged events shares the masters sex field.
    add(QStringLiteral("Snowboard Heat"), [](C &c, const QString &f, X &) {
        if (!f.isEmpty())
            c.MastersSex = f[0];
    });

    const char *const xc[] = {"Sprint", "Distance", "Combined"};
    for (int national = 1; national >= 0; --national)
        for (int k = 1; k <= 3; ++k) {
            const QString use = (national ? QStringLiteral("NAT XC ") : QStringLiteral("FIS XC ")) +
                                QString::fromLatin1(xc[k - 1]) + QStringLiteral(" Points");
            add(use, [national, k](C &c, const QString &f, X &) {
                (national ? c.XCPoints : c.XCFISPoints)[k] = DecimalToHundredths(f);
            });
        }

    // Round 1 is the final and round 3 the quarter-final. This list needs a label for each of the
    // MaxJudgedRounds rounds, since the loop indexes it with round - 1.
    const char *const rounds[] = {"Finals", "Semi-Finals", "Quarter-Finals"};
    for (int round = 1; round <= MaxJudgedRounds; ++round)
        for (int run = 1; run <= MaxJudgedRuns; ++run)
            for (int judge = 1; judge <= MaxJudges; ++judge) {
                const QString use = QStringLiteral("HP/SS %1, Run %2, Judge %3")
                                        .arg(QString::fromLatin1(rounds[round - 1]))
                                        .arg(run)
                                        .arg(judge);
                add(use, [round, run, judge](C &c, const QString &f, X &) {
                    c.HalfPRound[round].Run[run].Score[judge] = JudgeScoreFromText(f);
                });
            }
    return rows;
}

// UseIndex keeps pointers into this vector, so it must not grow or be reordered once built.
const std::vector<UseRow> &UseRows()
{
    static const std::vector<UseRow> rows = BuildUseRows();
    return rows;
}

// Built on first use, so that applying a field costs one hash lookup instead of a search through
// the whole table. If two rows had the same name, the later one would win here.
const QHash<QString, const UseRow *> &UseIndex()
{
    static const QHash<QString, const UseRow *> index = [] {
        QHash<QString, const UseRow *> byUse;
        for (const UseRow &row : UseRows())
            byUse.insert(row.Use, &row);
        return byUse;
    }();
    return index;
}

} // namespace

const QStringList &ImportColumnUses()
{
    static const QStringList uses = [] {
        QStringList list;
        for (const UseRow &row : UseRows())
            list << row.Use;
        return list;
    }();
    return uses;
}

// Works on a trimmed copy: ParseResultStatus gets the text first, and the number is then read from
// that same copy. Guarded is given 0 as the value to return on failure.
qint64 ImportTimeToMicroseconds(const QString &text)
{
    return Guarded(Module, 201, qint64(0), [&] {
        QString parsed = TrimWhiteSpace(text);
        if (parsed.isEmpty())
            return qint64(0);
        ParseResultStatus(parsed);
        return StrToInt64Safe(parsed);
    });
}

void ApplyImportField(CompetitorType &competitor, const QString &use, const QString &field,
                      ImportApplyContext &context)
{
    // For an unknown name the hash returns a null pointer, which skips the effect. Exceptions of
    // the effect are not caught here, so an oversized number reaches the caller.
    if (const UseRow *row = UseIndex().value(TrimWhiteSpace(use)))
        row->Effect(competitor, field, context);
}

QString FullNameFromImport(const QString &text)
{
    return Guarded(Module, 202, text, [&] {
        const QString trimmed = TrimWhiteSpace(text);
        // A text with a comma is taken as already split, and a single word has nothing to split;
        // both come back untouched, outer blanks included.
        if (text.isEmpty() || text.contains(u',') || !trimmed.contains(u' '))
            return text;
        // Look inside the name only: a leading blank is no separator of its parts.
        qsizetype from = 0;
        while (from < text.size() && text[from].unicode() <= 0x20)
            ++from;
        QString name = text;
        // The double blank is looked for in the trimmed text first, so blanks at the end are not
        // taken for a separator. "Van Dyke  Anna" becomes "Van Dyke, Anna", while "Smith John"
        // followed by two blanks is split at its single inner blank.
        const qsizetype twoBlanks = trimmed.contains(QLatin1String("  ")) ? name.indexOf(QLatin1String("  "), from) : -1;
        if (twoBlanks >= 0)
            return name.replace(twoBlanks, 2, QStringLiteral(", "));
        const qsizetype blank = name.indexOf(u' ', from);
        return blank < 0 ? name : name.replace(blank, 1, QStringLiteral(", "));
    });
}

QString NameWithFirstPart(const QString &name, const QString &first)
{
    // Without a comma the whole name counts as the last name. Whatever followed the first comma is
    // dropped, so "Smith, John" with "Ann" gives "Smith, Ann".
    const qsizetype comma = name.indexOf(u',');
    const QString last = comma < 0 ? name : name.left(comma);
    return last + QStringLiteral(", ") + first;
}

QString NameWithLastPart(const QString &name, const QString &last)
{
    const qsizetype comma = name.indexOf(u',');
    // The kept part starts at the comma itself, so the separator is not added again; a name
    // without a comma is replaced entirely.
    return comma < 0 ? last : last + name.mid(comma);
}

} // namespace pistora
