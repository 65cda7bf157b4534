/*
 * Turns the race copy of one half into semicolon-separated text lines in numbered sections and has
 * them written as a file. The save routine first settles the file name, then runs the penalty
 * pass, builds the lines and hands them over as CP1252 bytes with CRLF ends. Building starts by
 * putting the copy into final order, because ranking, the split between classified and not
 * classified and the winner's time are read from the position in the list. The section writers
 * share one context of references into that copy and append to one line collector, whose count
 * feeds the trailer.
 */
#include "online/services/OldResultsFormat.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/NameParts.h"
#include "core/model/RaceKinds.h"
#include "core/order/Sort.h"
#include "core/results/PlacePoints.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "online/services/FISResultsFile.h"

#include <cmath>

namespace pistora {

namespace {

const char *const Module = "SkiData";

// Takes 64 bits, so that counts, temperatures and long sums all go through the same conversion.
QString Num(qint64 value)
{
    return QString::number(value);
}

// Also used for times in the summary section: milliseconds divided by 10 are hundredths of a
// second, so 1120990 ms is passed as 112099.
QString Points(qint64 hundredths)
{
    return ScaledToText(hundredths, 0, 2);
}

// "h.nn" of a time of day kept as a fraction of a day.
QString ClockText(DateTimeValue value)
{
    // Only the part after the whole day counts; floor keeps it between 0 and 1 for a negative
    // value too.
    const double fraction = value - std::floor(value);
    // Rounded to whole seconds, because a fraction such as 10:20 may come out a hair below 37200
    // and would lose a minute if cut off. 0.4375 gives 37800 seconds, thus "10.30".
    const qint64 seconds = qRound64(fraction * 86400.0);
    // A time just before midnight can round up to 86400 seconds; the remainder by 24 turns hour 24
    // into 0. The hour has no leading zero, the minutes have two digits.
    return QString::number((seconds / 3600) % 24) + u'.' + QStringLiteral("%1").arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'));
}

// Day, month and year in that order, padded with zeros to 2, 2 and 4 digits.
QString DateText(DateTimeValue value)
{
    const QDate d = FromDateValue(value);
    return QStringLiteral("%1-%2-%3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year(), 4, 10, QLatin1Char('0'));
}

// The lines and their sections.
class Lines {
public:
    // Cleans every field before joining, so a semicolon or line break in a name cannot shift the
    // fields behind it. Callers may therefore pass raw text.
    void Line(const QStringList &fields)
    {
        QStringList cleaned;
        for (const QString &f : fields)
            cleaned << OldFormatField(f);
        lines_ << cleaned.join(u';');
    }
    // The same mark opens and closes a section, so each section writer calls this twice with one
    // number.
    void Mark(int section) { lines_ << QStringLiteral("[%1]").arg(section); }
    int Count() const { return int(lines_.size()); }
    // Moves the lines out, so it has to be the last call on the collector; the count means nothing
    // afterwards.
    QStringList Take() { return std::move(lines_); }

private:
    QStringList lines_;
};

// What the section writers share. The references point into the work copy and the caller's
// penalties, so a context must not outlive either. The members with defaults are filled in before
// the first section that reads them.
struct Context {
    SexType &half;
    const HeaderDataType &header;
    const OfficialsDataType &officials;
    const SkiDataPenaltiesType &penalties;
    bool xc = false;
    int numRuns = 1;
    QString sexLetter = {};
    int sex = 1; // which half of the race the copy is of
    TimeRules rules = {};
};

QString Cut(const QString &text, int n)
{
    return OldFormatField(text, n);
}

// The number field is never left blank: an official without one gets the placeholder "M0000000".
QString OfficialNumber(const OfficialType &o)
{
    const QString n = TrimBlanks(o.USSANum);
    return n.isEmpty() ? QStringLiteral("M0000000") : n;
}

// Name, nation and number of an official: the name without its bracketed nation.
QStringList OfficialFields(const OfficialType &o)
{
    // The name is cut to 18 characters before it is trimmed, so a cut that falls just behind a
    // word leaves no blank at the end.
    return {TrimBlanks(OfficialNamePart(o).left(18)), OfficialNationPart(o), OfficialNumber(o)};
}

void Section1(Lines &out, const HeaderDataType &h)
{
    out.Mark(1);
    out.Line({QStringLiteral("1"), QStringLiteral("FIS SKI DATA FORMAT")});
    // The first flag that is set wins: a snowboard race for masters is written as SNOWBOARD, not
    // MASTERS.
    const QString sport = h.Snowboard ? QStringLiteral("SNOWBOARD")
                          : h.XC      ? QStringLiteral("CROSS COUNTRY")
                          : h.Masters ? QStringLiteral("MASTERS")
                                      : QStringLiteral("ALPINE");
    out.Line({QStringLiteral("2"), QStringLiteral("SKI"), sport, QStringLiteral("RESULTS"), QStringLiteral("1")});
    out.Mark(1);
}

// Counts the competitors with the given status in one run. Competitors and runs are both numbered
// from 1. With `onlyRunOneFinishers`, those without a time in run 1 are passed over, whatever
// their status in the asked run.
int CountStatus(const SexType &half, int run, qint32 status, bool onlyRunOneFinishers = false)
{
    int n = 0;
    for (int i = 1; i <= half.NumberComps; ++i) {
        const CompetitorType &c = half.Comp[i];
        if (onlyRunOneFinishers && c.Time[1].Status != StatusTime)
            continue;
        if (c.Time[run].Status == status)
            ++n;
    }
    return n;
}

void Section2(Lines &out, const Context &c)
{
    const HeaderDataType &h = c.header;
    const FFactorsDataType &factors = c.half.NonComp.FFactors;
    const QString level = SkiDataLevelText(h, true);
    out.Mark(2);
    // Masters is tested first, so its line has "A" in place of the sex letter whatever the other
    // flags say. Cross-country and freestyle give the distance instead of a discipline code, and
    // more fields.
    if (h.Masters)
        out.Line({QStringLiteral("1"), QStringLiteral("A"), DisciplineCode(h), level});
    else if (!h.XC && !h.Freestyle)
        out.Line({QStringLiteral("1"), c.sexLetter, DisciplineCode(h), level});
    else
        out.Line({QStringLiteral("1"), c.sexLetter, TrimBlanks(h.XCDistance), level,
                  h.XCClassic ? QStringLiteral("C") : QStringLiteral("P"),
                  h.XCRaceType == 3 ? QStringLiteral("P") : QString(), QString()});
    out.Line({QStringLiteral("2"), h.FisRaceCode, DateText(h.RaceDate), UpperCaseAscii(h.USSARaceCode)});
    out.Line({QStringLiteral("3"), Cut(h.SkiAreaName, 40), h.Country});
    out.Line({QStringLiteral("4"), Cut(h.ClubName, 40)});
    out.Line({QStringLiteral("5"), Cut(h.RaceName, 60)});
    const QString software = QStringLiteral("Quorvel Race Software");
    out.Line({QStringLiteral("6"), Cut(PadRight(software, 18).toUpper(), 40), Cut(h.TimingEquipment, 40)});
    out.Line({QStringLiteral("7"), Cut(TrimBlanks(software).toUpper(), 40), QStringLiteral("PISTORA SOFTWARE"),
              Cut(SkiDataVersionText(), 20)});
    out.Line({QStringLiteral("8"), Points(c.penalties.FISCalculated), Points(c.penalties.FIS),
              Points(c.penalties.NationalCalculated), Points(c.penalties.National)});
    const QString fvalue = Num(DisciplineFValue(factors, h));
    out.Line({QStringLiteral("9"), fvalue, fvalue});
    // Dividing by 100 drops the last two digits of the list number: 1234 is written as 12.
    out.Line({QStringLiteral("10"), Num(FISListNumber(factors, h, c.sex) / 100), QString(), Num(NationalListNumber(factors, h, c.sex) / 100)});
    if (c.xc) {
        out.Line({QStringLiteral("11"), Cut(h.Weather, 20), Cut(h.Snow, 20), Num(h.FinishTemp), Num(h.StartTemp)});
        // The starter and status counts stand here for cross-country, because section 3, which has
        // them per run, is not written for it.
        out.Line({QStringLiteral("12"), QString(), Num(c.half.NumberComps), QString(), Num(CountStatus(c.half, 1, StatusDNS)),
                  Num(CountStatus(c.half, 1, StatusDNF)), Num(CountStatus(c.half, 1, StatusDSQ))});
        const RunDataType &run1 = c.half.NonComp.RunData[1];
        out.Line({QStringLiteral("13"), QString(), run1.Homologation, run1.Homologation, h.RaceLocation, Num(h.XCHD),
                  Num(h.XCMC), Num(h.XCTC), QString(), ClockText(run1.StartTime)});
    } else {
        out.Line({QStringLiteral("11"), Cut(h.Weather, 20), Cut(h.Snow, 20), Num(h.StartTemp), Num(h.FinishTemp)});
    }
    out.Mark(2);
}

void Section3(Lines &out, const Context &c)
{
    const HeaderDataType &h = c.header;
    const SexType &half = c.half;
    out.Mark(3);
    const int runOneFinishers = CountStatus(half, 1, StatusTime);
    // Run 2 starts with the finishers of run 1, limited by the qualifying number if one is set (0
    // means no limit). With 60 finishers and a limit of 30, 30 start; with 25 finishers and the
    // same limit, 25 start.
    int runTwoStarters = runOneFinishers;
    if (h.NumQual2ndRun != 0 && h.NumQual2ndRun < runTwoStarters)
        runTwoStarters = h.NumQual2ndRun;
    for (int r = 1; r <= c.numRuns; ++r) {
        const bool second = r == 2;
        const int starters = second ? runTwoStarters : half.NumberComps;
        // Those who missed the cut are reported on the line of run 1, and only in a two-run race:
        // 60 finishers and 30 starters give 30 there and 0 on the line of run 2.
        const int notQualified = second || c.numRuns != 2 ? 0 : runOneFinishers - runTwoStarters;
        // For run 2 the not-started count takes only finishers of run 1, so somebody already out
        // in run 1 is not counted again as missing.
        out.Line({QStringLiteral("1"), Num(r), Num(starters), Num(notQualified),
                  Num(CountStatus(half, r, StatusDNS, second)), Num(CountStatus(half, r, StatusDNF)),
                  Num(CountStatus(half, r, StatusDSQ))});
    }
    for (int r = 1; r <= c.numRuns; ++r) {
        const RunDataType &run = half.NonComp.RunData[r];
        QString homologation = run.Homologation;
        // A second run without a homologation of its own is taken to be on the course of run 1 and
        // gets its number.
        if (r == 2 && homologation.isEmpty())
            homologation = half.NonComp.RunData[1].Homologation;
        // The course length is filled in for a one-run race only; with two runs the field stays
        // empty but keeps its place.
        out.Line({QStringLiteral("2"), Num(r), homologation, homologation, h.RaceLocation, Num(h.StartElev),
                  Num(h.FinishElev), c.numRuns == 1 ? Num(h.CrsLength) : QString(), Num(run.NumGates),
                  ClockText(run.StartTime)});
    }
    out.Mark(3);
}

void Section4(Lines &out, const Context &c)
{
    const OfficialsDataType &o = c.officials;
    // Pointers into the context's officials and header, used only within this call. The order of
    // the list decides the number each member gets, so a new entry in the middle renumbers those
    // behind it.
    QList<const OfficialType *> jury;
    if (c.xc)
        jury = {&o.TD, &o.ChiefOfRace, &o.ChiefOfCrs, &c.header.XCJury[1], &c.header.XCJury[2]};
    else
        jury = {&o.TD, &o.Ref, &o.AsstRef, &o.ChiefOfRace, &o.ChiefOfCrs, &o.StartRef, &o.FinishRef};
    out.Mark(4);
    // Line numbers start at 1, the list at 0, hence the index n - 1.
    for (int n = 1; n <= jury.size(); ++n)
        out.Line(QStringList{QStringLiteral("1"), Num(n)} + OfficialFields(*jury[n - 1]));
    out.Mark(4);
}

void Section5(Lines &out, const Context &c)
{
    out.Mark(5);
    // A setter's line is written for each run, even when no name was entered.
    for (int r = 1; r <= c.numRuns; ++r)
        out.Line(QStringList{QStringLiteral("1"), Num(r), QString()} +
                 OfficialFields(r == 1 ? c.officials.CrsSetter1 : c.officials.CrsSetter2));
    for (int r = 1; r <= c.numRuns; ++r)
        for (int i = 1; i <= MaxForerunners; ++i) {
            const OfficialType &f = c.half.NonComp.RunData[r].Forunner[i];
            // Forerunners without a name are left out, but the others keep their own number: with
            // places 1 and 3 filled, the lines carry 1 and 3.
            if (!TrimBlanks(f.Name).isEmpty())
                out.Line(QStringList{QStringLiteral("2"), Num(r), Num(i)} + OfficialFields(f));
        }
    out.Mark(5);
}

// A time of 0 stands for no time and gives an empty field, so competitors who did not finish need
// no special case in the caller.
QString TimeField(const Context &c, qint32 ms)
{
    if (ms == 0)
        return QString();
    if (c.xc)
        return TrimBlanks(FormatTimeXC(ms, 12, c.header.XCRaceType == 4));
    return TrimBlanks(FormatTimeMs(ms, 12, TimePrecisionOf(c.header)));
}

// One competitor's line of sections [6] and [7]; `rank` is the rank (or the list position that
// gives a not-classified snowboarder's place points).
void CompetitorLine(Lines &out, const Context &c, int position, const QString &status, const QString &rankOrGate,
                    int rank)
{
    const CompetitorType &comp = c.half.Comp[position];
    const HeaderDataType &h = c.header;
    QString racePoints;
    if (h.Snowboard) {
        // Place points need a time in run 1; without it the race points field stays empty.
        if (comp.Time[1].Status == StatusTime) {
            QChar digit;
            const int points = SnowboardPlacePoints(c.half, rank, digit);
            racePoints = TrimBlanks(Points(points) + digit);
        }
    } else {
        // The points are worked out against the whole list, 1 to NumberComps; `NoRacePoints`
        // leaves the field empty instead of printing the marker value.
        const int points = RacePoints(c.half, comp, 1, c.half.NumberComps);
        if (points != NoRacePoints)
            racePoints = Points(points);
    }
    // The order here is the order in the record. Missing values keep their place, as an empty
    // field or a placeholder ("999999" for the FIS number), since a reader finds a field by
    // counting semicolons.
    QStringList fields{QStringLiteral("1"),
                       CompetitorSexLetter(h, c.sex, comp),
                       status,
                       rankOrGate,
                       comp.Bib,
                       comp.StartNumber,
                       TrimBlanks(comp.FISNumber).isEmpty() ? QStringLiteral("999999") : comp.FISNumber,
                       UpperCaseCp1252(TrimBlanks(CompetitorLastName(comp))),
                       CompetitorFirstName(comp),
                       comp.YearOfBirth > 0 ? Num(FullYearOfBirth(comp.YearOfBirth, RaceYear(h))) : QString(),
                       comp.Team,
                       Points(CompetitorFISPoints(c.half, comp)),
                       TimeField(c, RunTimeMs(comp, CodeCombined, c.rules)),
                       racePoints,
                       TimeField(c, RunTimeMs(comp, CodeRun1, c.rules))};
    // The time of run 2 is left out altogether in a one-run race, so the line has 18 fields then
    // and 19 with two runs.
    if (c.numRuns == 2)
        fields << TimeField(c, RunTimeMs(comp, CodeRun2, c.rules));
    fields << (TrimBlanks(comp.USSANumber).isEmpty() ? QStringLiteral("M0000000") : comp.USSANumber)
           << Points(CompetitorNationalPoints(c.half, comp)) << comp.Team;
    out.Line(fields);
}

// Status text, gate text and what a not-classified competitor adds to the sum.
struct NotClassified {
    QString Status;
    QString Gate;
    // In milliseconds, like the finishers' times it is added to.
    qint64 Added = 0;
};

// Picks the texts and the addition from the run statuses. DNF adds 999990 ms (999.99 s) and DSQ
// 888880 ms (888.88 s); DNS adds nothing. The gate is given for DSQ only.
NotClassified NotClassifiedOf(const CompetitorType &comp, int numRuns)
{
    NotClassified n;
    const auto gate = [](const TimeType &run) { return run.GateNumber != 0 ? Num(run.GateNumber) : QString(); };
    const qint32 one = comp.Time[1].Status;
    // With one run the status has no run number behind it, and run 2 is not looked at.
    if (numRuns != 2) {
        switch (one) {
        case StatusDNS: n.Status = QStringLiteral("DNS"); break;
        case StatusDNF: n.Status = QStringLiteral("DNF"); n.Added = 999990; break;
        case StatusDSQ: n.Status = QStringLiteral("DSQ"); n.Gate = gate(comp.Time[1]); n.Added = 888880; break;
        default: break;
        }
        return n;
    }
    // Run 1 decides first; run 2 is read only if run 1 ended in none of these four statuses.
    // Failing in run 2 adds nothing to the sum, unlike failing in run 1.
    switch (one) {
    case StatusDNS: n.Status = QStringLiteral("DNS1"); break;
    case StatusDNF: n.Status = QStringLiteral("DNF1"); n.Added = 999990; break;
    case StatusDSQ: n.Status = QStringLiteral("DSQ1"); n.Gate = gate(comp.Time[1]); n.Added = 888880; break;
    case StatusDNQ: n.Status = QStringLiteral("DNQ2"); n.Added = 999990; break;
    default:
        switch (comp.Time[2].Status) {
        case StatusDNS: n.Status = QStringLiteral("DNS2"); break;
        case StatusDNF: n.Status = QStringLiteral("DNF2"); break;
        case StatusDSQ: n.Status = QStringLiteral("DSQ2"); n.Gate = gate(comp.Time[2]); break;
        default: n.Status = QStringLiteral("DNQ2"); break;
        }
    }
    return n;
}

} // namespace

QString OldFormatField(const QString &text, int length)
{
    // Each replacement is one character for one, so cutting before it gives the same result as
    // cutting after. "A;B" becomes "A,B", and a CR LF pair becomes two blanks.
    QString out = length > 0 ? text.left(length) : text;
    for (QChar &ch : out) {
        if (ch == u';')
            ch = u',';
        else if (ch == u'\r' || ch == u'\n')
            ch = u' ';
    }
    return out;
}

QStringList SkiDataTextLines(SkiDataWorkCopy &work, const SkiDataPenaltiesType &penalties)
{
    // A finished document holds at least its section marks, so the caller can take an empty list
    // as a sign that nothing was built.
    return Guarded(Module, 301, QStringList(), [&] {
        SexType &half = work.Half();
        HeaderDataType &h = half.NonComp.Header;
        // Has to come before the sections: the loops below expect those with a time first, fastest
        // at the top. The order is changed in the work copy itself, so it stays changed for the
        // caller.
        if (!IsParallelRace(h))
            SortFinalResults(half, 1, half.NumberComps);
        Context c{half, h, half.NonComp.Officials, penalties};
        c.xc = h.XC;
        // Anything but exactly two runs outside cross-country is treated as one run, and the
        // second run's data is then not written.
        c.numRuns = h.NumRuns == 2 && !h.XC ? 2 : 1;
        c.sex = work.Sex();
        c.rules = TimeRulesOf(h);
        c.sexLetter = c.sex == 2 ? QStringLiteral("F") : QStringLiteral("M");

        Lines out;
        Section1(out, h);
        Section2(out, c);
        if (!c.xc)
            Section3(out, c);
        Section4(out, c);
        if (!c.xc)
            Section5(out, c);

        qint64 sum = 0;
        // The winner is simply the first in the sorted list; an empty half gives 0 instead of
        // reading a competitor who is not there.
        const qint32 winner = half.NumberComps > 0 ? RunTimeMs(half.Comp[1], CodeCombined, c.rules) : 0;
        // Declared outside the loops because section 7 goes on where section 6 stopped, so each
        // competitor is written exactly once.
        int position = 1;
        out.Mark(6);
        int rank = 0;
        for (; position <= half.NumberComps; ++position) {
            const CompetitorType &comp = half.Comp[position];
            // The first competitor without a combined time ends section 6; everybody from there on
            // goes into section 7.
            if (GetRunStatus(comp, CodeCombined, c.rules) != StatusTime)
                break;
            const qint32 time = RunTimeMs(comp, CodeCombined, c.rules);
            // Equal times share a rank and the next one skips: 60000, 60010, 60010 and 60020 ms
            // give ranks 1, 2, 2 and 4.
            if (position == 1 || time != RunTimeMs(half.Comp[position - 1], CodeCombined, c.rules))
                rank = position;
            sum += time;
            CompetitorLine(out, c, position, QStringLiteral("QLF"), Num(rank), rank);
        }
        out.Mark(6);
        out.Mark(7);
        for (; position <= half.NumberComps; ++position) {
            const NotClassified n = NotClassifiedOf(half.Comp[position], c.numRuns);
            sum += n.Added;
            // There is no rank here, so the list position is passed for the place points, and the
            // gate text takes the rank's field.
            CompetitorLine(out, c, position, n.Status, n.Gate, position);
        }
        out.Mark(7);

        out.Mark(50);
        out.Line({QStringLiteral("1"), h.State});
        // Milliseconds to hundredths. Times of 60000 and 61000 and one DNF in run 1 make 1120990,
        // so 112099 goes to the text conversion.
        out.Line({QStringLiteral("2"), Points(sum / 10), Points(winner / 10)});
        const QString vertical = Num(h.StartElev - h.FinishElev);
        out.Line({QStringLiteral("3"), vertical, vertical});
        out.Mark(50);
        out.Mark(51);
        out.Line(QStringList{QStringLiteral("1"), QStringLiteral("9")} + OfficialFields(c.officials.RaceAdmin));
        out.Line(QStringList{QStringLiteral("1"), QStringLiteral("10")} + OfficialFields(c.officials.ChiefOfTC));
        out.Mark(51);
        out.Mark(99);
        // The opening mark is already counted; the 3 are this line, the "!EOF!" line and the
        // closing mark. With 120 lines so far it writes 123. Another line in this section needs a
        // higher number here.
        out.Line({QStringLiteral("1"), Num(out.Count() + 3)});
        out.Line({QStringLiteral("2"), QStringLiteral("!EOF!")});
        out.Mark(99);
        return out.Take();
    });
}

bool SaveSkiDataText(const SkiDataWindowType &window, QString &fileName)
{
    // Cleared first, so a caller never finds an older name after a failure.
    fileName.clear();
    return Guarded(Module, 302, false, [&] {
        SkiDataWorkCopy work(window);
        // The name is checked before the penalty pass, so a refusal costs no calculation.
        const SkiDataFileNameType name = SkiDataFileNameFor(work.Half(), false);
        if (!name.Ok()) {
            ThePrompts().error(name.Refusal);
            return false;
        }
        // Must run before the lines are built, as section 2 prints the penalties it returns.
        const SkiDataPenaltiesType penalties = RunSkiDataPenaltyPass(work, window.PenaltyReports);
        const QStringList lines = SkiDataTextLines(work, penalties);
        const QString failure = QStringLiteral("Unable to Save Old Format SkiData File");
        if (lines.isEmpty()) {
            ThePrompts().error(failure + QStringLiteral("\r\r") + name.Name);
            return false;
        }
        // The failure text goes along to the writer, so no second message is shown here.
        if (!WriteSkiDataFile(name.Name, ToCp1252(JoinCrLf(lines)), failure))
            return false;
        // Set only once the write has succeeded.
        fileName = name.Name;
        return true;
    });
}

bool SaveSkiData(const SkiDataWindowType &window, QString &fileName, bool wantAsXML)
{
    return wantAsXML ? SaveSkiDataXml(window, fileName) : SaveSkiDataText(window, fileName);
}

} // namespace pistora
