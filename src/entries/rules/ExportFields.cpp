/*
 * Turns competitors of the current half into lines of separated text for an export file and its
 * preview. A table ties each column name to a function that computes its text and to a flag for
 * quoting; the chosen columns are looked up in it by exact name. Header and competitor lines skip
 * the same unknown names and are joined the same way, so their columns stay aligned. Preview and
 * file are built from the same line functions and differ in how many lines they take and in the
 * final encoding. Table and name index are built on first use and not changed afterwards.
 */
#include "entries/rules/ExportFields.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/NameParts.h"
#include "core/model/RaceData.h"
#include "core/results/Judged.h"
#include "core/results/Points.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <QHash>

#include <functional>
#include <vector>

namespace pistora {

namespace {

// Passed to Guarded with a number that differs for each guarded function here (101 to 108); a new
// guarded function needs a number of its own.
const char *const Module = "Export";

using C = CompetitorType;
using FieldText = std::function<QString(const C &, int position, const ExportLayout &)>;

// Quoted only allows quotes: a value gets them when both this flag and the layout's Quoted are
// set. Text receives the competitor's position as well, because ranks are worked out from it.
struct FieldRow {
    QString Name;
    FieldText Text;
    bool Quoted;
};

QString Hundredths(qint64 value)
{
    return ScaledToText(value, 0, 2);
}

// For values where 0 means nothing is there, such as a rank or a year of birth. Columns where 0 is
// a real value, such as distance and the Telemark penalties, use QString::number and do write "0".
QString NumberOrEmpty(qint64 value)
{
    return value == 0 ? QString() : QString::number(value);
}

// A null character gives a text of length one, not an empty one; QuoteExportText turns that into
// an empty field.
QString CharText(QChar c)
{
    return QString(c);
}

// The order of the add calls is the order ExportFieldNames returns. Names are lookup keys, so
// renaming one makes layouts that still hold the old name lose that column without a message. Loop
// variables are captured by value because the functions run long after the loops have ended.
std::vector<FieldRow> BuildFieldRows()
{
    std::vector<FieldRow> rows;
    auto add = [&rows](const QString &name, bool quoted, FieldText text) {
        rows.push_back({name, std::move(text), quoted});
    };
    // Makes the function for a column that is simply a text member; it keeps the member pointer
    // and reads the member from whichever competitor is passed in later.
    auto stored = [](QString C::*member) { return [member](const C &c, int, const ExportLayout &) { return c.*member; }; };
    const bool Quoted = true;
    const bool Bare = false;

    add(QStringLiteral("Bib"), Quoted, stored(&C::Bib));
    add(QStringLiteral("Start Number"), Quoted, stored(&C::StartNumber));
    add(QStringLiteral("Class"), Quoted, [](const C &c, int, const ExportLayout &) { return ClassWithSex(c); });
    add(QStringLiteral("Team"), Quoted, stored(&C::Team));
    add(QStringLiteral("Club/Quota"), Quoted, stored(&C::ClubQuota));
    add(QStringLiteral("Full Name"), Quoted, stored(&C::Name));
    add(QStringLiteral("First"), Quoted, [](const C &c, int, const ExportLayout &) { return CompetitorFirstName(c); });
    add(QStringLiteral("Last"), Quoted, [](const C &c, int, const ExportLayout &) { return CompetitorLastName(c); });
    add(QStringLiteral("Year of Birth"), Bare,
        [](const C &c, int, const ExportLayout &) { return NumberOrEmpty(c.YearOfBirth); });
    add(QStringLiteral("NAT Number"), Quoted, stored(&C::USSANumber));
    add(QStringLiteral("FIS Number"), Bare, stored(&C::FISNumber));
    add(QStringLiteral("USCSA Number"), Bare, stored(&C::USCSANumber));
    add(QStringLiteral("Para Class"), Bare, stored(&C::ParaClass));

    // Codes 1 and 2 are the runs and 3 the combined result, the numbering RunTimeMs and RunRank
    // are called with; the array starts at 0, hence code - 1.
    const char *const codeNames[] = {"First Run", "Second Run", "Combined"};
    for (int code = 1; code <= 3; ++code) {
        const QString prefix = QString::fromLatin1(codeNames[code - 1]);
        add(prefix + QStringLiteral(" Result"), Quoted, [code](const C &c, int, const ExportLayout &l) {
            return ExportRunTimeText(c, code, l.TimeFormat);
        });
        add(prefix + QStringLiteral(" Rank"), Bare,
            [code](const C &c, int position, const ExportLayout &) { return NumberOrEmpty(RunRank(c, position, code)); });
    }
    // Takes its prefixes from codeNames too, so MaxRuns has to stay below the "Combined" entry.
    for (int run = 1; run <= MaxRuns; ++run) {
        const QString prefix = QString::fromLatin1(codeNames[run - 1]);
        add(prefix + QStringLiteral(" Start TOD"), Quoted,
            [run](const C &c, int, const ExportLayout &l) { return ExportTimeOfDayText(c.Time[run].Start, l.TimeFormat); });
        add(prefix + QStringLiteral(" Finish TOD"), Quoted,
            [run](const C &c, int, const ExportLayout &l) { return ExportTimeOfDayText(c.Time[run].Finish, l.TimeFormat); });
    }
    // Race points are computed for the layout's range Start to Fini, not read from the competitor.
    // NoRacePoints leaves the field empty, while a real 0 is still written as a number.
    add(QStringLiteral("Race Points"), Bare, [](const C &c, int, const ExportLayout &l) {
        const int points = RacePoints(c, l.Start, l.Fini);
        return points == NoRacePoints ? QString() : Hundredths(points);
    });
    // The points arrays are indexed from 1 in exactly this order, so moving a name would put it
    // over another discipline's points. The outer loop writes all NAT columns first, then the FIS
    // ones.
    const char *const disciplines[] = {"DH", "SL", "GS", "SG", "AC", "KK"};
    for (int national = 1; national >= 0; --national)
        for (int d = 1; d <= 6; ++d)
            add((national ? QStringLiteral("NAT ") : QStringLiteral("FIS ")) + QString::fromLatin1(disciplines[d - 1]) +
                    QStringLiteral(" Points"),
                Bare, [national, d](const C &c, int, const ExportLayout &) {
                    return Hundredths((national ? c.UssaPoints : c.FisPoints)[d]);
                });
    add(QStringLiteral("Sex (Masters or XC)"), Quoted,
        [](const C &c, int, const ExportLayout &) { return CharText(c.MastersSex); });
    // A complimentary entry keeps the race file's word for it rather than an amount nobody paid.
    add(QStringLiteral("Amount Paid"), Bare, [](const C &c, int, const ExportLayout &) {
        return c.AmountPaid == ComplimentaryEntry ? QStringLiteral("Comp") : Hundredths(c.AmountPaid);
    });
    add(QStringLiteral("Notes"), Quoted, stored(&C::Notes));
    add(QStringLiteral("Distance (XC)"), Bare,
        [](const C &c, int, const ExportLayout &) { return QString::number(c.Distance); });
    for (int k = 1; k <= 2; ++k)
        add(QStringLiteral("Custom %1").arg(k), Quoted, [k](const C &c, int, const ExportLayout &) { return c.Custom[k]; });
    for (int k = 1; k <= 2; ++k)
        add(QStringLiteral("Cross Reference %1").arg(k), Quoted,
            [k](const C &c, int, const ExportLayout &) { return c.XRef[k]; });
    // Intermediates are addressed as ten times the run plus the interval: interval 3 of run 2 is
    // code 23. MaxIntervals must stay below 10, since interval 10 of run 1 would give 20 and run
    // into run 2's codes.
    for (int run = 1; run <= MaxRuns; ++run)
        for (int k = 1; k <= MaxIntervals; ++k)
            add(QStringLiteral("Intermediate %1 Run %2").arg(k).arg(run), Quoted, [run, k](const C &c, int, const ExportLayout &l) {
                const qint32 ms = RunTimeMs(c, 10 * run + k);
                return ms == 0 ? QString() : ExportTimeText(ms, l.TimeFormat);
            });
    for (int run = 1; run <= MaxRuns; ++run)
        for (int k = 1; k <= MaxSpeedTraps; ++k)
            add(QStringLiteral("Speed %1 Run %2").arg(k).arg(run), Quoted,
                [run, k](const C &c, int, const ExportLayout &) { return TrimBlanks(ExportSpeedText(c, run, k)); });

    // Round 1 is the finals and higher numbers are earlier rounds, so this order follows the index
    // of HalfPRound.
    const char *const rounds[] = {"Finals", "Semi-Finals", "Quarter-Finals"};
    for (int round = 1; round <= MaxJudgedRounds; ++round) {
        const QString prefix = QStringLiteral("HP/SS ") + QString::fromLatin1(rounds[round - 1]);
        for (int run = 1; run <= MaxJudgedRuns; ++run) {
            // Scores are kept in hundredths and written so, as the import reads them.
            for (int judge = 1; judge <= MaxJudges; ++judge)
                add(prefix + QStringLiteral(", Run %1, Judge %2").arg(run).arg(judge), Bare,
                    [round, run, judge](const C &c, int, const ExportLayout &) {
                        return Hundredths(c.HalfPRound[round].Run[run].Score[judge]);
                    });
            // Run and round scores are worked out from the judges' scores at export time by
            // JudgedScore and RoundScore.
            add(prefix + QStringLiteral(", Run %1, Score For Run").arg(run), Bare,
                [round, run](const C &c, int, const ExportLayout &) {
                    return Hundredths(JudgedScore(c.HalfPRound[round].Run[run]));
                });
        }
        add(prefix + QStringLiteral(", Score For Round"), Bare,
            [round](const C &c, int, const ExportLayout &) { return Hundredths(RoundScore(c.HalfPRound[round])); });
    }

    add(QStringLiteral("TTR G/R"), Bare, stored(&C::TTRGR));
    add(QStringLiteral("TTR Nationality"), Bare, stored(&C::TTRNationality));
    add(QStringLiteral("TTR Sponsor"), Bare, stored(&C::TTRSponsor));
    add(QStringLiteral("TTR Birthdate"), Bare, stored(&C::TTRBirthdate));
    add(QStringLiteral("TTR ID"), Bare, stored(&C::TTRID));
    // Reads the same character as the sex column. A bare column does not pass through
    // QuoteExportText, so the null character has to become an empty text here.
    add(QStringLiteral("Snowboard Heat"), Bare, [](const C &c, int, const ExportLayout &) {
        return c.MastersSex.isNull() ? QString() : CharText(c.MastersSex);
    });
    // Spelled out separately because these names have no hyphen ("Semi Finals"), unlike the score
    // columns above; building them from the other array would change the lookup keys.
    const char *const roundRanks[] = {"HP/SS Finals Rank", "HP/SS Semi Finals Rank", "HP/SS Quarter Finals Rank"};
    for (int round = 1; round <= MaxJudgedRounds; ++round)
        add(QString::fromLatin1(roundRanks[round - 1]), Bare, [round](const C &c, int position, const ExportLayout &l) {
            return NumberOrEmpty(RoundRank(c.HalfPRound[round], position, round, l.RankingsByHeat));
        });
    add(QStringLiteral("XC Seed"), Bare, stored(&C::XCSeed));
    const char *const xc[] = {"Sprint", "Distance", "Combined"};
    for (int national = 1; national >= 0; --national)
        for (int k = 1; k <= 3; ++k)
            add((national ? QStringLiteral("NAT XC ") : QStringLiteral("FIS XC ")) + QString::fromLatin1(xc[k - 1]) +
                    QStringLiteral(" Points"),
                Bare, [national, k](const C &c, int, const ExportLayout &) {
                    return Hundredths((national ? c.XCPoints : c.XCFISPoints)[k]);
                });
    // The raw result leaves the penalties out; they follow in columns of their own, where no
    // penalty is written as "0".
    for (int run = 1; run <= MaxRuns; ++run) {
        add(QStringLiteral("Telemark Raw Result Run %1").arg(run), Bare,
            [run](const C &c, int, const ExportLayout &) { return TrimBlanks(RunResultTextNoPenalty(c, run)); });
        add(QStringLiteral("Telemark Gate Penalty Run %1").arg(run), Bare,
            [run](const C &c, int, const ExportLayout &) { return QString::number(c.Time[run].TeleGate); });
        add(QStringLiteral("Telemark Jump Penalty Run %1").arg(run), Bare,
            [run](const C &c, int, const ExportLayout &) { return QString::number(c.Time[run].TeleJump); });
    }
    return rows;
}

// Built once, on the first call. FieldIndex keeps pointers into this vector, so it must stay
// constant: adding a row later could move the rows and leave those pointers dangling.
const std::vector<FieldRow> &FieldRows()
{
    static const std::vector<FieldRow> rows = BuildFieldRows();
    return rows;
}

// Names must be unique, since a second row with the same name would replace the first in the index
// while ExportFieldNames still listed both.
const QHash<QString, const FieldRow *> &FieldIndex()
{
    static const QHash<QString, const FieldRow *> index = [] {
        QHash<QString, const FieldRow *> byName;
        for (const FieldRow &row : FieldRows())
            byName.insert(row.Name, &row);
        return byName;
    }();
    return index;
}

// An empty list gives an empty line, and an empty field still keeps its separator, so later
// columns do not shift.
QString JoinFields(const QStringList &fields, QChar separator)
{
    QString line;
    for (const QString &field : fields)
        AppendExportField(line, field, separator);
    // Every field came with a separator in front; the line begins with the first field.
    return line.mid(1);
}

} // namespace

// Only 1 selects the tab; any other value means a comma.
QChar ExportSeparator(int delimiter)
{
    return delimiter == 1 ? QChar(u'\t') : QChar(u',');
}

const QStringList &ExportFieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const FieldRow &row : FieldRows())
            list << row.Name;
        return list;
    }();
    return names;
}

bool IsExportFieldName(const QString &name)
{
    return FieldIndex().contains(name);
}

// Keeps the caller's order and any repeated column, just as ExportCompetitorLine does, so that
// header and values match one to one.
QStringList KnownExportColumns(const QStringList &columns)
{
    QStringList known;
    for (const QString &column : columns)
        if (IsExportFieldName(column))
            known << column;
    return known;
}

// Inner quotes are doubled before the outer ones are added: 5" wide becomes "5"" wide". The lone
// null character of an unset CharText value is tested first, so it ends up as an empty field and
// not as a stray character in the file.
QString QuoteExportText(const QString &text, bool quoted)
{
    if (text.size() == 1 && text[0].unicode() == 0)
        return quoted ? QStringLiteral("\"\"") : QString();
    if (!quoted)
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// Line breaks and separators inside a field become blanks even when the field is quoted, so a
// reader may split lines without understanding quotes. With a comma as separator, "Smith, Ann" is
// written as "Smith  Ann", with two blanks. Tabs are replaced only when the tab is the separator.
void AppendExportField(QString &line, const QString &text, QChar separator)
{
    QString field = text;
    for (QChar &c : field)
        if (c == u'\r' || c == u'\n' || c == separator)
            c = u' ';
    line += separator;
    line += field;
}

// Formats 2 and 3 cut off and do not round. For 83456 ms, format 2 passes 83 whole seconds on, and
// format 3 writes "83.45": 83456 / 1000 is 83, and 8345 % 100 is 45, padded to two digits so that
// 5 hundredths read "05".
QString ExportTimeText(qint64 ms, int timeFormat)
{
    return Guarded(Module, 108, QString(), [&] {
        switch (timeFormat) {
        case 1:
            return TrimBlanks(FormatTimeMs(ms, 15, 10));
        case 2:
            return TrimBlanks(FormatSeconds(ms / 1000, 10));
        case 3:
            return QString::number(ms / 1000) + u'.' + QString::number((ms / 10) % 100).rightJustified(2, u'0');
        default:
            return TrimBlanks(FormatTimeMs(ms, 15, 100));
        }
    });
}

// The upper limit is the largest signed 32-bit number of milliseconds, expressed in microseconds.
// Within it the value is divided down to milliseconds: 36000000000 becomes 36000000, ten o'clock.
QString ExportTimeOfDayText(qint64 microseconds, int timeFormat)
{
    // No time of day stored, or a value beyond any time of day (the time texts show none for it).
    if (microseconds <= 0 || microseconds >= 2147483647000LL)
        return QString();
    return ExportTimeText(microseconds / 1000, timeFormat);
}

// A time of 0 means there is none to format, so the run's result text is written in its place,
// untouched by the time format.
QString ExportRunTimeText(const CompetitorType &competitor, int code, int timeFormat)
{
    return Guarded(Module, 101, QString(), [&] {
        const qint32 ms = RunTimeMs(competitor, code);
        if (ms == 0)
            return TrimBlanks(RunResultText(competitor, code));
        return ExportTimeText(ms, timeFormat);
    });
}

// "?" marks a trap that has a start or end time but yields no speed; a trap with neither stays
// empty.
QString ExportSpeedText(const CompetitorType &competitor, int run, int trap)
{
    return Guarded(Module, 102, QString(), [&] {
        const TimeType &times = competitor.Time[run];
        if (SpeedTrapSpeed(times, trap) != 0.0)
            return SpeedWithUnitText(times, trap);
        return times.StartOfSpeed[trap] > 0 || times.EndOfSpeed[trap] > 0 ? QStringLiteral("?") : QString();
    });
}

// Returns false, with text emptied, only for an unknown name. An empty value returns true, so the
// caller keeps its place in the line.
bool ExportFieldText(const CompetitorType &competitor, int position, const QString &name, const ExportLayout &layout,
                     QString &text)
{
    text.clear();
    const FieldRow *row = FieldIndex().value(name);
    if (!row)
        return false;
    const QString value = Guarded(Module, 103, QString(), [&] { return row->Text(competitor, position, layout); });
    text = row->Quoted ? QuoteExportText(value, layout.Quoted) : value;
    return true;
}

// The position is 1-based and not checked here; the preview and file loops clamp it to 1 through
// NumberComps before calling.
QString ExportCompetitorLine(const ExportLayout &layout, int position)
{
    return Guarded(Module, 104, QString(), [&] {
        const CompetitorType &competitor = CurrentHalf().Comp[position];
        QStringList fields;
        QString text;
        for (const QString &column : layout.Columns)
            if (ExportFieldText(competitor, position, column, layout, text))
                fields << text;
        return JoinFields(fields, layout.Separator);
    });
}

// Column names are quoted whenever the layout asks for quotes, also above columns whose values are
// written bare.
QString BuildExportHeaderLine(const ExportLayout &layout)
{
    return Guarded(Module, 105, QString(), [&] {
        if (!layout.Header)
            return QString();
        QStringList fields;
        for (const QString &column : KnownExportColumns(layout.Columns))
            fields << QuoteExportText(column, layout.Quoted);
        return JoinFields(fields, layout.Separator);
    });
}

// The header counts towards the six lines, so at most five competitors follow it.
QStringList ExportPreviewLines(const ExportLayout &layout)
{
    return Guarded(Module, 106, QStringList(), [&] {
        constexpr int PreviewLines = 6;
        QStringList lines;
        if (layout.Header)
            lines << BuildExportHeaderLine(layout);
        const int last = qMin(layout.Fini, CurrentHalf().NumberComps);
        for (int p = qMax(layout.Start, 1); p <= last && (lines.size() < PreviewLines || p == layout.Start); ++p)
            lines << ExportCompetitorLine(layout, p);
        return lines;
    });
}

// Every line, the last included, ends in CR LF. UTF-8 output starts with the byte order mark,
// which lets a reader tell it from the Windows-1252 form. The bytes are emptied first and filled
// only once the whole text is built, so no partial file content is handed back.
bool ExportFileBytes(const ExportLayout &layout, bool utf8, QByteArray &bytes)
{
    bytes.clear();
    return Guarded(Module, 107, false, [&] {
        QString text;
        if (layout.Header)
            text += BuildExportHeaderLine(layout) + QStringLiteral("\r\n");
        const int last = qMin(layout.Fini, CurrentHalf().NumberComps);
        for (int p = qMax(layout.Start, 1); p <= last; ++p)
            text += ExportCompetitorLine(layout, p) + QStringLiteral("\r\n");
        bytes = utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : ToCp1252(text);
        return true;
    });
}

} // namespace pistora
