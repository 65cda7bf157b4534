/*
 * Carries one competitor between the record EditComp and the text boxes of its editor. FormShow
 * must run first: it sets the race facts that later steps branch on, fills Boxes and keeps the
 * result texts for the audit. Results, gates, times, para factor and rounds go into EditComp as
 * soon as they are entered, and ShowRunResults then redraws their boxes from it. Name, numbers,
 * class and points wait in Boxes, where a list entry can also put them, until OKButtonClick writes
 * them back and audits the runs that changed.
 */
#include "entries/rules/EditCompRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/NumberText.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/base/TimeEntry.h"
#include "core/model/AuditReasons.h"
#include "core/model/Defaults.h"
#include "core/model/ParaClasses.h"
#include "core/model/StatusWords.h"
#include "core/results/Judged.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

namespace pistora {

namespace {

// Passed with a number by each guarded body here; every body has a number of its own, so module
// and number together name one method.
const char *const Module = "EditComp";

// The word the box shows for no para class. The record holds an empty text instead: LoadBoxes
// turns empty into this word and ApplyParaClass turns it back.
const QString NoParaClass = QStringLiteral("-none-");
// Also the fallback: LoadBoxes shows it for a stored class that is not among the items, and
// ChooseUSCSAClass returns to it when A or B is refused.
const QString UnscoredGuest = QStringLiteral("Unscored/Guest");

bool AutoCapitalize()
{
    return ProgramDefaults.Options.AutoCapitalize;
}

QString RunWord(int run)
{
    return run == 1 ? QStringLiteral("1st") : QStringLiteral("2nd");
}

// The complimentary marker shares the field with real amounts, so it must be caught before the
// number is formatted. Other amounts are hundredths: 1250 stands for 12.50.
QString AmountText(qint32 amount)
{
    if (amount == ComplimentaryEntry)
        return QStringLiteral("Comp");
    return ScaledToTextOrBlank(amount, 0, 2);
}

// The first letter alone decides, so "Comp", "c" and "comp." are all complimentary. LeaveAmount
// and WriteBack both use this test and so agree on what was typed.
bool StartsWithC(const QString &text)
{
    return text.startsWith(u'C') || text.startsWith(u'c');
}

QString PointsText(qint32 points)
{
    return ScaledToText(points, 0, 2);
}

// A whole number typed into a box; 0 for anything else.
qint32 IntegerOf(const QString &text)
{
    // toInt takes the text as a whole or not at all: "12a", an empty box and 3000000000, which is
    // past the int range, all give 0, while " 12 " gives 12.
    bool ok = false;
    const qint32 value = TrimBlanks(text).toInt(&ok);
    return ok ? value : 0;
}

// For the published start, kept in milliseconds. A full day is 86,400,000 ms and fits 32 bits; the
// same day in microseconds does not, so actual starts and finishes use the 64-bit formatter below.
QString TimeOfDayMsText(qint32 ms)
{
    return TrimBlanks(FormatTimeMsThousandths(ms, 15));
}

QString TimeOfDayMicroText(qint64 micro)
{
    return TrimBlanks(FormatTime64(20, micro));
}

// The result box text of a run: on alpine para races a finished run shows its actual time (no
// para factor), otherwise the result as the lists show it without Telemark seconds.
QString ResultBoxText(const CompetitorType &c, int run, bool alpinePara)
{
    if (alpinePara && c.Time[run].Status == StatusTime) {
        // The factor is zeroed on a copy, so the record keeps its own for the adjusted time that
        // ShowRunResults puts beside this one.
        CompetitorType actual = c;
        actual.ParaFactor = 0;
        return TrimBlanks(RunResultTextNoPenalty(actual, run));
    }
    return TrimBlanks(RunResultTextNoPenalty(c, run));
}

// On cross-country races a run without a finish that is not disqualified is DNF once started,
// else DNS.
void PutXCStatusInOrder(TimeType &run)
{
    // These two are decisions that no time can tell, so they are never worked out again from start
    // and finish.
    if (run.Status == StatusDSQ || run.Status == StatusNPS)
        return;
    // With no finish, a start of 10:00 (36,000,000,000 microseconds) gives DNF and a start of 0
    // gives DNS. A run that has a finish keeps the status it came with.
    if (run.Finish == 0)
        run.Status = run.Start != 0 ? StatusDNF : StatusDNS;
}

// Pairs a typed word or letter with the run status it stands for; used for the whole-word table
// and for the single letters in ApplyXCFinishText.
struct FinishWord {
    const char *Text;
    qint32 Status;
};

// Matched against the whole entry in capitals, so the order of the rows does not matter. A new
// short form needs only a row here.
const FinishWord FinishWords[] = {
    {"DSQ", StatusDSQ}, {"DQ", StatusDSQ}, {"Q", StatusDSQ}, {"DNS", StatusDNS}, {"DS", StatusDNS},
    {"S", StatusDNS},   {"DNF", StatusDNF}, {"DF", StatusDNF}, {"F", StatusDNF},  {"NPS", StatusNPS},
    {"P", StatusNPS},
};

// Clears the times that contradict the status. PutXCStatusInOrder derives DNS and DNF from the
// times at each cross-country redraw, so a DNS that kept its start would come back as DNF. DSQ and
// NPS keep both times.
void ApplyXCStatus(TimeType &run, qint32 status)
{
    if (status == StatusDNS) {
        run.Start = 0;
        run.Finish = 0;
    } else if (status == StatusDNF) {
        run.Finish = 0;
    }
    run.Status = status;
}

} // namespace

// Ties each form box name and its label to the member of EditCompBoxes that holds its text. The
// accessors return references, so one row serves for reading and for writing. Rows with an empty
// label carry no fixed caption here.
const QList<EditCompBoxRow> &EditCompBoxTable()
{
    using B = EditCompBoxes;
    // Built at the first call and kept to the end of the program, so the returned reference stays
    // good. The box numbers do not run in step with the members (National[4] is Edit17,
    // National[5] is Edit24), so each pair is spelled out.
    static const QList<EditCompBoxRow> rows = {
        {QStringLiteral("Edit1"), QStringLiteral("Bib Number"), [](B &b) -> QString & { return b.Bib; }},
        {QStringLiteral("Edit2"), QStringLiteral("Start Number"), [](B &b) -> QString & { return b.StartNumber; }},
        {QStringLiteral("Edit5"), QStringLiteral("Name (LAST, First)"), [](B &b) -> QString & { return b.Name; }},
        {QStringLiteral("Edit3"), QString(), [](B &b) -> QString & { return b.NationalNumber; }},
        {QStringLiteral("Edit4"), QStringLiteral("FIS Number"), [](B &b) -> QString & { return b.FISNumber; }},
        {QStringLiteral("Edit6"), QStringLiteral("Year of Birth (yyyy)"), [](B &b) -> QString & { return b.YearOfBirth; }},
        {QStringLiteral("Edit7"), QStringLiteral("Team/Area/Nation"), [](B &b) -> QString & { return b.Team; }},
        {QStringLiteral("Edit8"), QStringLiteral("Club/Quota"), [](B &b) -> QString & { return b.Club; }},
        {QStringLiteral("Edit9"), QString(), [](B &b) -> QString & { return b.Class; }},
        {QStringLiteral("USCSAClassCombo"), QStringLiteral("USCSA Class"), [](B &b) -> QString & { return b.USCSAClass; }},
        {QStringLiteral("USCSANumberEdit"), QStringLiteral("USCSA Number"), [](B &b) -> QString & { return b.USCSANumber; }},
        {QStringLiteral("Edit10"), QStringLiteral("Amount Paid"), [](B &b) -> QString & { return b.Amount; }},
        {QStringLiteral("Edit11"), QStringLiteral("Notes"), [](B &b) -> QString & { return b.Notes; }},
        {QStringLiteral("Edit34"), QString(), [](B &b) -> QString & { return b.Gender; }},
        {QStringLiteral("DistanceEdit"), QStringLiteral("Distance"), [](B &b) -> QString & { return b.Distance; }},
        {QStringLiteral("XCSeedEdit"), QStringLiteral("Seed"), [](B &b) -> QString & { return b.XCSeed; }},
        {QStringLiteral("Edit14"), QString(), [](B &b) -> QString & { return b.National[1]; }},
        {QStringLiteral("Edit15"), QString(), [](B &b) -> QString & { return b.National[2]; }},
        {QStringLiteral("Edit16"), QString(), [](B &b) -> QString & { return b.National[3]; }},
        {QStringLiteral("Edit17"), QString(), [](B &b) -> QString & { return b.National[4]; }},
        {QStringLiteral("Edit24"), QString(), [](B &b) -> QString & { return b.National[5]; }},
        {QStringLiteral("Edit25"), QString(), [](B &b) -> QString & { return b.National[6]; }},
        {QStringLiteral("Edit39"), QString(), [](B &b) -> QString & { return b.National[7]; }},
        {QStringLiteral("Edit18"), QString(), [](B &b) -> QString & { return b.FIS[1]; }},
        {QStringLiteral("Edit19"), QString(), [](B &b) -> QString & { return b.FIS[2]; }},
        {QStringLiteral("Edit20"), QString(), [](B &b) -> QString & { return b.FIS[3]; }},
        {QStringLiteral("Edit21"), QString(), [](B &b) -> QString & { return b.FIS[4]; }},
        {QStringLiteral("Edit35"), QString(), [](B &b) -> QString & { return b.FIS[5]; }},
        {QStringLiteral("Edit36"), QString(), [](B &b) -> QString & { return b.FIS[6]; }},
        {QStringLiteral("Edit40"), QString(), [](B &b) -> QString & { return b.FIS[7]; }},
        {QStringLiteral("Edit41"), QString(), [](B &b) -> QString & { return b.TTRGR; }},
        {QStringLiteral("Edit42"), QStringLiteral("TTR Nationality"), [](B &b) -> QString & { return b.TTRNationality; }},
        {QStringLiteral("Edit43"), QStringLiteral("TTR Sponsor"), [](B &b) -> QString & { return b.TTRSponsor; }},
        {QStringLiteral("Edit44"), QStringLiteral("TTR Birthdate"), [](B &b) -> QString & { return b.TTRBirthdate; }},
        {QStringLiteral("Edit45"), QStringLiteral("TTR ID"), [](B &b) -> QString & { return b.TTRID; }},
        {QStringLiteral("Custom1Edit"), QStringLiteral("Custom 1"), [](B &b) -> QString & { return b.Custom1; }},
        {QStringLiteral("Custom2Edit"), QStringLiteral("Custom 2"), [](B &b) -> QString & { return b.Custom2; }},
        {QStringLiteral("XRef1Edit"), QStringLiteral("Cross Reference 1"), [](B &b) -> QString & { return b.XRef1; }},
        {QStringLiteral("XRef2Edit"), QStringLiteral("Cross Reference 2"), [](B &b) -> QString & { return b.XRef2; }},
        {QStringLiteral("Edit12"), QStringLiteral("1st Run Result"), [](B &b) -> QString & { return b.Result[1]; }},
        {QStringLiteral("Edit13"), QStringLiteral("2nd Run Result"), [](B &b) -> QString & { return b.Result[2]; }},
        {QStringLiteral("Run1GateLabel"), QString(), [](B &b) -> QString & { return b.GateLabel[1]; }},
        {QStringLiteral("Run2GateLabel"), QString(), [](B &b) -> QString & { return b.GateLabel[2]; }},
        {QStringLiteral("Edit22"), QString(), [](B &b) -> QString & { return b.Gate[1]; }},
        {QStringLiteral("Edit23"), QString(), [](B &b) -> QString & { return b.Gate[2]; }},
        {QStringLiteral("Run1DSQRuleEdit"), QStringLiteral("or, enter rule number"), [](B &b) -> QString & { return b.Rule[1]; }},
        {QStringLiteral("Run2DSQRuleEdit"), QStringLiteral("or, enter rule number"), [](B &b) -> QString & { return b.Rule[2]; }},
        {QStringLiteral("AuditButton1"), QString(), [](B &b) -> QString & { return b.AuditCaption[1]; }},
        {QStringLiteral("AuditButton2"), QString(), [](B &b) -> QString & { return b.AuditCaption[2]; }},
        {QStringLiteral("TeleEdit1"), QString(), [](B &b) -> QString & { return b.TeleGate[1]; }},
        {QStringLiteral("TeleEdit2"), QString(), [](B &b) -> QString & { return b.TeleJump[1]; }},
        {QStringLiteral("TeleEdit3"), QString(), [](B &b) -> QString & { return b.TeleGate[2]; }},
        {QStringLiteral("TeleEdit4"), QString(), [](B &b) -> QString & { return b.TeleJump[2]; }},
        {QStringLiteral("ParaClassCombo"), QStringLiteral("Para Class"), [](B &b) -> QString & { return b.ParaClass; }},
        {QStringLiteral("ParaFactorEdit"), QStringLiteral("Para Factor"), [](B &b) -> QString & { return b.ParaFactor; }},
        {QStringLiteral("ParaGuideEdit"), QStringLiteral("Para Guide"), [](B &b) -> QString & { return b.ParaGuide; }},
        {QStringLiteral("Edit31"), QStringLiteral("Published Start Time"), [](B &b) -> QString & { return b.PublishedStart; }},
        {QStringLiteral("Edit32"), QStringLiteral("Actual Start Time"), [](B &b) -> QString & { return b.XCStart[1]; }},
        {QStringLiteral("Edit33"), QStringLiteral("Finish Time"), [](B &b) -> QString & { return b.XCFinish[1]; }},
        {QStringLiteral("Label35"), QStringLiteral("Elapsed"), [](B &b) -> QString & { return b.XCElapsed[1]; }},
        {QStringLiteral("Edit37"), QStringLiteral("Start"), [](B &b) -> QString & { return b.XCStart[2]; }},
        {QStringLiteral("Edit38"), QStringLiteral("Finish"), [](B &b) -> QString & { return b.XCFinish[2]; }},
        {QStringLiteral("Label42"), QString(), [](B &b) -> QString & { return b.XCElapsed[2]; }},
        {QStringLiteral("Edit26"), QStringLiteral("Final"), [](B &b) -> QString & { return b.Round[1]; }},
        {QStringLiteral("Edit27"), QStringLiteral("Semi-Final"), [](B &b) -> QString & { return b.Round[2]; }},
        {QStringLiteral("Edit28"), QStringLiteral("Quarter-F"), [](B &b) -> QString & { return b.Round[3]; }},
        {QStringLiteral("Edit29"), QStringLiteral("Qualifier"), [](B &b) -> QString & { return b.Round[4]; }},
        {QStringLiteral("Edit30"), QStringLiteral("Pre-Q"), [](B &b) -> QString & { return b.Round[5]; }},
    };
    return rows;
}

// LoadBoxes compares the stored class with these texts exactly. If an item is reworded, records
// holding the old wording show as Unscored/Guest.
const QStringList &USCSAClassItems()
{
    static const QStringList items = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Individual"),
                                      UnscoredGuest};
    return items;
}

// The none entry comes first, ahead of the classes in table order. The list is built anew at each
// call and so follows the table.
QStringList ParaClassItems()
{
    QStringList items = {NoParaClass};
    for (const ParaDataType &row : ParaClasses())
        items << row.Class;
    return items;
}

EditCompRules::EditCompRules() = default;

// Prepares EditComp for a new competitor. The boxes are left alone; FormShow fills them from the
// cleared record.
void EditCompRules::ClearEditComp()
{
    GuardedVoid(Module, 201, [&] {
        ClearCompetitor(EditComp);
        // Competitors are numbered from 1, so 0 matches nobody and the duplicate checks compare a
        // new competitor with the whole half.
        EditWho = 0;
        // A new competitor has no points until some are typed or taken from a list; 0 would seed
        // him first.
        const qint32 none = NoPointsValue();
        // The first two arrays are filled from 1 to 6 by index, while the arrays after them are
        // filled over their whole length.
        for (auto *points : {&EditComp.UssaPoints, &EditComp.FisPoints})
            for (int i = 1; i <= 6; ++i)
                (*points)[i] = none;
        for (qint32 &p : EditComp.XCPoints)
            p = none;
        for (qint32 &p : EditComp.XCFISPoints)
            p = none;
        for (qint32 &p : EditComp.FreestylePoints)
            p = none;
        for (qint32 &p : EditComp.FreestyleFISPoints)
            p = none;
        for (qint32 &p : EditComp.SBPoints)
            p = none;
        for (qint32 &p : EditComp.SBFISPoints)
            p = none;
    });
}

// Called at each showing and when a name is refused, so that no request from an earlier step is
// still standing when the editor is next left.
void EditCompRules::ClearRequests()
{
    WantNext = WantPrevious = WantInsertNext = WantTODEdit = false;
}

// The order matters: the facts choose which points fields LoadBoxes reads and how ShowRunResults
// draws the runs, and the audit texts are read from the finished boxes.
void EditCompRules::FormShow(bool bibEnabled)
{
    GuardedVoid(Module, 202, [&] {
        ClearRequests();
        Facts = EditCompFactsOf(CurrentHeader());
        BibEnabled = bibEnabled;
        Lookup = NameLookup();
        LoadBoxes();
        ShowRunResults();
        // Taken after ShowRunResults because the texts come from the boxes. Taken sooner they
        // would be those of the competitor shown before, and untouched runs would be audited as
        // changed.
        for (int run = 1; run <= MaxRuns; ++run)
            OriginalTimeForAudit[run] = ResultTextsForAudit(run);
    });
}

// Fills the boxes that are not redrawn while editing. Results, times, para factor and rounds are
// left to ShowRunResults, which has to follow.
void EditCompRules::LoadBoxes()
{
    GuardedVoid(Module, 203, [&] {
        const CompetitorType &c = EditComp;
        EditCompBoxes &b = Boxes;
        b.Bib = c.Bib;
        b.StartNumber = c.StartNumber;
        b.Name = c.Name;
        b.NationalNumber = c.USSANumber;
        b.FISNumber = c.FISNumber;
        b.YearOfBirth = BlankZeroText(c.YearOfBirth);
        b.Team = c.Team;
        b.Club = TrimBlanks(c.ClubQuota);
        b.Class = c.CompClass;
        b.USCSAClass = USCSAClassItems().contains(c.USCSAClass) ? c.USCSAClass : UnscoredGuest;
        b.USCSANumber = c.USCSANumber;
        b.Amount = AmountText(c.AmountPaid);
        b.Notes = c.Notes;
        // As a word, everything but 'F' shows as Male, an unset gender included. WriteBack takes
        // the first letter of the box, so "Female" goes back as 'F'.
        if (GenderAsWord(Facts))
            b.Gender = c.MastersSex == u'F' ? QStringLiteral("Female") : QStringLiteral("Male");
        else
            b.Gender = c.MastersSex.isNull() ? QString() : QString(c.MastersSex);
        b.Distance = BlankZeroText(c.Distance);
        b.XCSeed = c.XCSeed;
        for (int n = 1; n <= PointsBoxCount; ++n) {
            // A null pointer means the sport has no field for this box. The box is then empty
            // rather than showing a zero, and WriteBack, which asks the same way, skips it.
            const qint32 *national = NationalPointsField(c, Facts.Sport, n);
            const qint32 *fis = FISPointsField(c, Facts.Sport, n);
            b.National[n] = national ? PointsText(*national) : QString();
            b.FIS[n] = fis ? PointsText(*fis) : QString();
        }
        b.TTRGR = c.TTRGR;
        b.TTRNationality = c.TTRNationality;
        b.TTRSponsor = c.TTRSponsor;
        b.TTRBirthdate = c.TTRBirthdate;
        b.TTRID = c.TTRID;
        b.SnowSeed = c.SnowSeed;
        b.Custom1 = c.Custom[1];
        b.Custom2 = c.Custom[2];
        b.XRef1 = c.XRef[1];
        b.XRef2 = c.XRef[2];
        b.ParaClass = c.ParaClass.isEmpty() ? NoParaClass : c.ParaClass;
        b.ParaGuide = c.ParaGuide;
    });
}

// Redraws every result box from EditComp, so text typed but not yet stored is overwritten. This is
// why the Leave methods store their value before they call it. On cross-country races it also
// corrects the run statuses in the record itself.
void EditCompRules::ShowRunResults()
{
    GuardedVoid(Module, 204, [&] {
        CompetitorType &c = EditComp;
        EditCompBoxes &b = Boxes;
        if (Facts.XC) {
            // Done before any text is made, so that result, finish and elapsed boxes all show the
            // corrected status. The second run is corrected only for race type 3.
            PutXCStatusInOrder(c.Time[1]);
            if (Facts.XCRaceType == 3)
                PutXCStatusInOrder(c.Time[2]);
        }
        for (int run = 1; run <= MaxRuns; ++run) {
            const TimeType &t = c.Time[run];
            b.Result[run] = ResultBoxText(c, run, Facts.AlpinePara());
            // The result box holds the actual time here, so the gate label is used to show the
            // time with the para factor applied. Runs without a time keep the plain gate caption.
            if (Facts.AlpinePara() && t.Status == StatusTime)
                b.GateLabel[run] = QStringLiteral("<--- Actual Time    Adjusted Time --->  ") +
                                   TrimBlanks(RunResultTextNoPenalty(c, run));
            else
                b.GateLabel[run] = QStringLiteral("Gate #");
            b.Gate[run] = BlankZeroText(t.GateNumber);
            b.Rule[run] = t.DSQRule;
            // Gives for example "1st Run Audit (3)" for a run with three audit lines.
            b.AuditCaption[run] =
                RunWord(run) + QStringLiteral(" Run Audit (") + QString::number(AuditLineCount(t)) + u')';
            b.TeleGate[run] = BlankZeroText(t.TeleGate);
            b.TeleJump[run] = BlankZeroText(t.TeleJump);
            b.XCStart[run] = TimeOfDayMicroText(t.Start);
            // DSQ and NPS cannot be read from the times, so their word takes the place of the
            // finish time, even if a finish is stored.
            if (t.Status == StatusDSQ || t.Status == StatusNPS)
                b.XCFinish[run] = StatusWord(t.Status);
            else
                b.XCFinish[run] = TimeOfDayMicroText(t.Finish);
            b.XCElapsed[run] = Facts.XC ? XCResultText(c, run) : QString();
        }
        b.PublishedStart = TimeOfDayMsText(c.Time[1].AssStart);
        b.ParaFactor = ScaledToTextOrBlank(c.ParaFactor, 0, 4);
        // A judged event fills its rounds up to the judged limit with scores; beyond that, and on
        // other events, a round shows its heat label if there are heats and is otherwise emptied.
        // The limit also keeps the index within the judged rounds.
        for (int round = 1; round <= MaxCrossRounds; ++round) {
            if (Facts.Judged && round <= MaxJudgedRounds)
                b.Round[round] = RoundScoreText(c.HalfPRound[round]);
            else if (Facts.HeatEvent)
                b.Round[round] = HeatLabel(c.BXRound[round]);
            else
                b.Round[round].clear();
        }
        b.PreQualified = c.SnowboardPreQ;
    });
}

// Result, gate and rule together decide whether a run counts as changed. A Telemark penalty or a
// cross-country time counts only when it alters the result text. The joined text is compared, not
// shown.
QString EditCompRules::ResultTextsForAudit(int run) const
{
    return Boxes.Result[run] + Boxes.Gate[run] + Boxes.Rule[run];
}

// Returns false only when the year was refused. An empty box passes, since a year of birth is not
// required, and so does a failure inside the guard.
bool EditCompRules::LeaveYearOfBirth()
{
    return Guarded(Module, 205, true, [&] {
        const QString text = TrimBlanks(Boxes.YearOfBirth);
        Boxes.YearOfBirth = text;
        if (text.isEmpty())
            return true;
        const int raceYear = RaceYear(CurrentHeader());
        bool ok = false;
        const int year = text.toInt(&ok);
        // With a race year of 2024, 1900 and 2024 pass, while 1899, 2025 and "19x5" are refused.
        if (!ok || year < 1900 || year > raceYear) {
            ThePrompts().warning(text + QStringLiteral("\r\r") +
                                 QStringLiteral("Invalid year of birth, must be in the range 1900 - ") +
                                 QString::number(raceYear));
            // An emptied box passes the next check, so the user can move on without a year;
            // WriteBack then stores 0.
            Boxes.YearOfBirth.clear();
            return false;
        }
        // Outside Canadian races the class follows from the year of birth. A year that yields no
        // class leaves the box as it is.
        if (!IsCanadianRace()) {
            QString ageClass;
            ClassFromBirthYear(year, ageClass);
            if (!ageClass.isEmpty())
                Boxes.Class = ageClass;
        }
        return true;
    });
}

// The team is capitalized before the look-up, so the member list is asked with the text that stays
// in the box. If name and school find no member, the number already there is kept, without a
// message.
void EditCompRules::LeaveTeam()
{
    GuardedVoid(Module, 206, [&] {
        Boxes.Team = ApplyAutoCapitalize(Boxes.Team, AutoCapitalize());
        QString number;
        if (TheCompetitorListLookups().FindUSCSAIDByNameAndSchool(Boxes.Name, Boxes.Team, number))
            Boxes.USCSANumber = number;
    });
}

void EditCompRules::LeaveClub()
{
    GuardedVoid(Module, 207, [&] { Boxes.Club = ApplyAutoCapitalize(TrimBlanks(Boxes.Club), AutoCapitalize()); });
}

void EditCompRules::LeaveClass()
{
    GuardedVoid(Module, 208, [&] { Boxes.Class = ApplyAutoCapitalize(Boxes.Class, AutoCapitalize()); });
}

// Brings the entry to the form AmountText shows: "12.5" becomes 1250 hundredths and then "12.50",
// and any word starting with C becomes "Comp". Only the box changes; WriteBack stores the amount.
void EditCompRules::LeaveAmount()
{
    GuardedVoid(Module, 209, [&] {
        if (StartsWithC(Boxes.Amount))
            Boxes.Amount = QStringLiteral("Comp");
        else
            Boxes.Amount = ScaledToTextOrBlank(DecimalToHundredths(TrimBlanks(Boxes.Amount)), 0, 2);
    });
}

// Text that is not a whole number counts as 0 and leaves the box blank.
void EditCompRules::LeaveDistance()
{
    GuardedVoid(Module, 210, [&] { Boxes.Distance = BlankZeroText(IntegerOf(Boxes.Distance)); });
}

// A number on the member list brings its school into the team box. An unknown number is removed,
// and the message depends on whether a member list is loaded at all.
void EditCompRules::LeaveUSCSANumber()
{
    GuardedVoid(Module, 211, [&] {
        // An empty box means the competitor has no USCSA number: nothing to check.
        if (TrimBlanks(Boxes.USCSANumber).isEmpty()) {
            Boxes.USCSANumber.clear();
            return;
        }
        const CompetitorListLookups &lists = TheCompetitorListLookups();
        QString school;
        if (lists.FindUSCSASchoolByID(Boxes.USCSANumber, school)) {
            Boxes.Team = school;
            return;
        }
        // Kept aside because the box is emptied before the message that quotes the number.
        const QString number = Boxes.USCSANumber;
        Boxes.USCSANumber.clear();
        if (lists.USCSACount() > 0)
            ThePrompts().error(number + QStringLiteral("\r\r") +
                               QStringLiteral("This is not a valid USCSA number in the current USCSA Competitor List!"));
        else
            ThePrompts().warning(
                QStringLiteral("To enter a USCSA Number the USCSA Competitor\rList must be downloaded!\r\r"
                               "The list is downloaded via the internet using the\rbutton on the top right of the "
                               "Factors / Lists tab."));
    });
}

// Only A and B need a number, and here it only has to be present; LeaveUSCSANumber checks it
// against the list. Individual and Unscored/Guest can always be chosen.
void EditCompRules::ChooseUSCSAClass()
{
    GuardedVoid(Module, 212, [&] {
        const bool memberClass = Boxes.USCSAClass == QLatin1String("A") || Boxes.USCSAClass == QLatin1String("B");
        if (memberClass && TrimBlanks(Boxes.USCSANumber).isEmpty()) {
            ThePrompts().warning(
                QStringLiteral("Sorry, the competitor must have a USCSA Number to set the Class to 'A' or 'B'"));
            Boxes.USCSAClass = UnscoredGuest;
        }
    });
}

namespace {

// The first competitor of the current half other than `skip` whose field equals the text, ASCII
// case ignored, or exactly.
bool OtherHasText(const QString &text, int skip, QString CompetitorType::*field, bool ignoreCase)
{
    const SexType &half = CurrentHalf();
    // Both sides are put into the same case, so bib "12a" meets "12A". The wanted text is
    // converted once, ahead of the loop.
    const QString wanted = ignoreCase ? UpperCaseAscii(text) : text;
    for (int i = 1; i <= half.NumberComps; ++i) {
        // Without this a competitor already in the list would be reported as a duplicate of
        // himself.
        if (i == skip)
            continue;
        // The member pointer lets bib, start number and name share one search; the caller names
        // the field to compare.
        const QString &value = half.Comp[i].*field;
        if ((ignoreCase ? UpperCaseAscii(value) : value) == wanted)
            return true;
    }
    return false;
}

void WarnDuplicate(const QString &text, const char *sentence)
{
    ThePrompts().warning(text + QStringLiteral("\r\r") + QString::fromLatin1(sentence));
}

} // namespace

// A duplicate only brings a warning: the bib stays in the box and can still be saved. Blank bibs
// may repeat.
void EditCompRules::LeaveBib()
{
    GuardedVoid(Module, 213, [&] {
        if (!TrimBlanks(Boxes.Bib).isEmpty() && OtherHasText(Boxes.Bib, EditWho, &CompetitorType::Bib, true))
            WarnDuplicate(Boxes.Bib, "Competitor with this bib already exists!");
    });
}

void EditCompRules::LeaveStartNumber()
{
    GuardedVoid(Module, 214, [&] {
        if (!TrimBlanks(Boxes.StartNumber).isEmpty() &&
            OtherHasText(Boxes.StartNumber, EditWho, &CompetitorType::StartNumber, true))
            WarnDuplicate(Boxes.StartNumber, "Competitor with this start number already exists!");
    });
}

// The check runs only while the bib box is enabled, as told to FormShow. Like the bib check it
// warns and changes nothing.
void EditCompRules::LeaveName()
{
    GuardedVoid(Module, 215, [&] {
        if (BibEnabled && !TrimBlanks(Boxes.Name).isEmpty() &&
            OtherHasText(Boxes.Name, EditWho, &CompetitorType::Name, true))
            WarnDuplicate(Boxes.Name, "Competitor with this name already exists!");
    });
}

// Must run when a number box is entered, for Edit3Exit and Edit4Exit compare with this text to see
// whether the number changed. Both boxes share the one variable, so it holds the number of the box
// entered last.
void EditCompRules::EnterNumber(bool national)
{
    Hold = national ? Boxes.NationalNumber : Boxes.FISNumber;
}

// Gives one warning at most and compares the numbers exactly, case included. The search goes by
// competitor, so a national number shared with the 3rd is reported before a FIS number shared with
// the 5th; within one competitor the FIS number comes first.
void EditCompRules::CheckDuplicateCodes()
{
    GuardedVoid(Module, 216, [&] {
        const SexType &half = CurrentHalf();
        const bool fis = Facts.FISLevel && !TrimBlanks(Boxes.FISNumber).isEmpty();
        const bool national = !TrimBlanks(Boxes.NationalNumber).isEmpty();
        for (int i = 1; i <= half.NumberComps; ++i) {
            if (i == EditWho)
                continue;
            if (fis && half.Comp[i].FISNumber == Boxes.FISNumber) {
                WarnDuplicate(Boxes.FISNumber, "Competitor with this FIS Number already exists!");
                return;
            }
            if (national && half.Comp[i].USSANumber == Boxes.NationalNumber) {
                WarnDuplicate(Boxes.NationalNumber, "Competitor with this USSA Number already exists!");
                return;
            }
        }
    });
}

// A national number found in the list fills the boxes from its entry, then adds the FIS data of
// the same person if the FIS list knows that number.
void EditCompRules::Edit3Exit()
{
    GuardedVoid(Module, 217, [&] {
        // Passing through the box without a change must not load the entry again, or it would
        // replace what was corrected by hand since.
        if (Boxes.NationalNumber != Hold && !TrimBlanks(Boxes.NationalNumber).isEmpty()) {
            const CompetitorListLookups &lists = TheCompetitorListLookups();
            USSACompType entry;
            if (lists.FindUSSAByNumber(Boxes.NationalNumber, entry)) {
                // This comes first because it rewrites the national number box, which the USCSA
                // and FIS look-ups then read. The FIS entry is taken with false, so the name, year
                // and class of the national entry stay.
                TakeNationalEntry(entry, true);
                FillUSCSAFromNationalNumber();
                FISCompType fis;
                if (lists.FindFISByUSSANumber(Boxes.NationalNumber, fis))
                    TakeFISEntry(fis, false);
            }
        }
        // Done whether or not the list had an entry, and last, so that numbers brought in from the
        // lists are checked too.
        CheckDuplicateCodes();
    });
}

// The mirror of Edit3Exit: the FIS entry leads and the national entry adds to it. The link is the
// national number in the FIS entry, and a blank one ends the search there.
void EditCompRules::Edit4Exit()
{
    GuardedVoid(Module, 218, [&] {
        if (Boxes.FISNumber != Hold && !TrimBlanks(Boxes.FISNumber).isEmpty()) {
            const CompetitorListLookups &lists = TheCompetitorListLookups();
            FISCompType entry;
            if (lists.FindFISByNumber(Boxes.FISNumber, entry)) {
                TakeFISEntry(entry, true);
                USSACompType national;
                if (!TrimBlanks(entry.USSANumber).isEmpty() && lists.FindUSSAByNumber(entry.USSANumber, national)) {
                    TakeNationalEntry(national, false);
                    FillUSCSAFromNationalNumber();
                }
            }
        }
        CheckDuplicateCodes();
    });
}

// Either case works: 'm' gives Male and 'F' gives Female. False means the key was not used and the
// box is unchanged.
bool EditCompRules::GenderKey(QChar key)
{
    const QChar upper = key.toUpper();
    if (upper == u'M')
        Boxes.Gender = QStringLiteral("Male");
    else if (upper == u'F')
        Boxes.Gender = QStringLiteral("Female");
    else
        return false;
    return true;
}

// Reads the typed result into the stored run, then redraws, so the box ends up showing what was
// understood and not the raw text.
void EditCompRules::LeaveResult(int run)
{
    GuardedVoid(Module, 219, [&] {
        // Stops a wrong run number before it is used as an index into the boxes and times.
        if (run < 1 || run > MaxRuns)
            throw ERangeError("run " + std::to_string(run));
        QString text = UpperCaseAscii(Boxes.Result[run]);
        static const QStringList ecomOnly = {QStringLiteral("NPS2"), QStringLiteral("DNS2"), QStringLiteral("DNF2"),
                                             QStringLiteral("DSQ2")};
        // On other events the word is dropped after a warning, and the empty text goes on to
        // StatusFromText in its place.
        if (ecomOnly.contains(TrimBlanks(text)) && !Facts.ECOM) {
            text.clear();
            ThePrompts().warning(run == 1
                                     ? QStringLiteral("NPS2, DNS2, DNF2 and DSQ2 may only be set ECOM event.")
                                     : QStringLiteral("NPS2, DNS2, DNF2 and DSQ2 may only be set ECOM events for 1st run."));
        }
        Boxes.Result[run] = text;
        TimeType &t = EditComp.Time[run];
        // StatusFromText changes the run in place, so the old one is needed for comparing and for
        // putting back. If 45.67 is typed over a stored 45.678901, both cut to 45.67 and the copy
        // is restored with its finer digits.
        const TimeType before = t;
        StatusFromText(t, text);
        // A time retyped as shown keeps the stored times to the microsecond.
        if (t.Status == StatusTime && RunTimeTruncated(t, 2) == RunTimeTruncated(before, 2))
            t = before;
        ShowRunResults();
    });
}

// The gate is stored before the redraw, which would otherwise bring back the old number. Text that
// is no whole number stores 0 and shows as blank.
void EditCompRules::LeaveGate(int run)
{
    GuardedVoid(Module, 220, [&] {
        EditComp.Time[run].GateNumber = IntegerOf(Boxes.Gate[run]);
        ShowRunResults();
    });
}

void EditCompRules::LeaveRule(int run)
{
    GuardedVoid(Module, 221, [&] {
        EditComp.Time[run].DSQRule = Boxes.Rule[run];
        ShowRunResults();
    });
}

void EditCompRules::LeaveTelemark(int run)
{
    // Every penalty box is kept when it is left, so that a later refresh of the result boxes shows
    // what was typed.
    GuardedVoid(Module, 222, [&] {
        if (!Facts.Telemark)
            return;
        EditComp.Time[run].TeleGate = IntegerOf(Boxes.TeleGate[run]);
        EditComp.Time[run].TeleJump = IntegerOf(Boxes.TeleJump[run]);
        ShowRunResults();
    });
}

// Writes to the record at once, together with the factor box, because the adjusted time depends on
// it. The callers redraw the results afterwards.
void EditCompRules::ApplyParaClass(const QString &paraClass)
{
    // Reset first, so that no class, or a class missing from the table, ends with factor 0 and not
    // with that of the class before.
    EditComp.ParaFactor = 0;
    if (TrimBlanks(paraClass).isEmpty() || paraClass == NoParaClass) {
        EditComp.ParaClass.clear();
        Boxes.ParaFactor.clear();
        return;
    }
    EditComp.ParaClass = paraClass;
    const int row = FindParaClassRow(paraClass);
    // Row 0 or less means the class was not found. The factor depends on the race type as well as
    // on the class, so it is looked up per discipline.
    if (row > 0)
        EditComp.ParaFactor = ParaFactorForDiscipline(ParaClasses()[row], Facts.RaceType);
    Boxes.ParaFactor = ScaledToTextOrBlank(EditComp.ParaFactor, 0, 4);
}

void EditCompRules::ChooseParaClass()
{
    GuardedVoid(Module, 223, [&] {
        if (!Facts.AlpinePara())
            return;
        ApplyParaClass(Boxes.ParaClass);
        ShowRunResults();
    });
}

// Lets a typed factor replace the one from the class, until a class is chosen again. The factor is
// kept in ten-thousandths: 0.8125 is stored as 8125.
void EditCompRules::LeaveParaFactor()
{
    GuardedVoid(Module, 224, [&] {
        if (!Facts.AlpinePara())
            return;
        EditComp.ParaFactor = DecimalToTenThousandths(TrimBlanks(Boxes.ParaFactor));
        ShowRunResults();
    });
}

// No redraw is needed, as the guide does not enter into any result text.
void EditCompRules::LeaveParaGuide()
{
    GuardedVoid(Module, 225, [&] {
        if (!Facts.AlpinePara())
            return;
        EditComp.ParaGuide = TrimBlanks(Boxes.ParaGuide);
        Boxes.ParaGuide = EditComp.ParaGuide;
    });
}

// The published start belongs to the first run alone. An entry that cannot be read stores 0, and
// the redraw replaces the typed text with the stored time.
void EditCompRules::LeavePublishedStart()
{
    GuardedVoid(Module, 226, [&] {
        QString text = Boxes.PublishedStart;
        qint32 ms = 0;
        if (!ParseTimeEntry(text, ms))
            ms = 0;
        EditComp.Time[1].AssStart = ms;
        ShowRunResults();
    });
}

// On cross-country races the redraw can change the status too: a first run shown as DNS that is
// given a start of 10:00 but has no finish becomes DNF.
void EditCompRules::LeaveXCStart(int run)
{
    GuardedVoid(Module, 227, [&] {
        QString text = Boxes.XCStart[run];
        qint64 micro = 0;
        if (!ParseTimeEntryMicro(text, micro))
            micro = 0;
        EditComp.Time[run].Start = micro;
        ShowRunResults();
    });
}

// Tries the entry as a whole status word, then by a letter it contains, and only then as a time of
// day.
void ApplyXCFinishText(TimeType &run, const QString &text)
{
    GuardedVoid(Module, 228, [&] {
        const QString word = UpperCaseAscii(TrimBlanks(text));
        // A status word is taken whole first, so that "NPS" is not read as the S of DNS.
        for (const FinishWord &w : FinishWords)
            if (word == QLatin1String(w.Text)) {
                ApplyXCStatus(run, w.Status);
                return;
            }
        // The first letter in this order wins, so "DISQ", which holds both S and Q, is a DSQ and
        // not a DNS.
        const FinishWord byLetter[] = {{"Q", StatusDSQ}, {"S", StatusDNS}, {"F", StatusDNF}, {"P", StatusNPS}};
        for (const FinishWord &w : byLetter)
            if (word.contains(QLatin1String(w.Text))) {
                ApplyXCStatus(run, w.Status);
                return;
            }
        QString time = text;
        qint64 micro = 0;
        if (!ParseTimeEntryMicro(time, micro))
            micro = 0;
        // An empty or unreadable entry leaves a finish of 0 under a time status. On cross-country
        // races the redraw settles this through PutXCStatusInOrder: DNF with a start, DNS without.
        run.Finish = micro;
        run.Status = StatusTime;
    });
}

void EditCompRules::LeaveXCFinish(int run)
{
    GuardedVoid(Module, 229, [&] {
        ApplyXCFinishText(EditComp.Time[run], Boxes.XCFinish[run]);
        ShowRunResults();
    });
}

// Scores go straight into the record and do not wait for OK. Rounds count from 1, the final, and
// ShowRunResults shows them up to MaxJudgedRounds.
void EditCompRules::SetJudgedRound(int round, const HalfPipeScoresType &scores)
{
    GuardedVoid(Module, 230, [&] {
        EditComp.HalfPRound[round] = scores;
        ShowRunResults();
    });
}

void EditCompRules::SetCrossRound(int round, const BXScoresType &heatPlace)
{
    GuardedVoid(Module, 231, [&] {
        EditComp.BXRound[round] = heatPlace;
        ShowRunResults();
    });
}

void EditCompRules::SetPreQualified(bool on)
{
    Boxes.PreQualified = on;
}

// Replaces the whole look-up at each change of the name, so the lines and the note of which list
// they came from always belong together.
void EditCompRules::Edit5Change()
{
    GuardedVoid(Module, 232, [&] { Lookup = LookUpName(Boxes.Name, CurrentHeader()); });
}

// Takes the entry named by a clicked line, then completes it from the other list just as Edit3Exit
// and Edit4Exit do after a typed number.
void EditCompRules::TakeLookupChoice(const QString &line)
{
    GuardedVoid(Module, 233, [&] {
        const int position = LookupLinePosition(line);
        const CompetitorListLookups &lists = TheCompetitorListLookups();
        if (position > 0) {
            if (Lookup.National) {
                // The position read from the line is only known to lie within the list capacity,
                // so it is checked against the number of entries loaded.
                if (position <= USSAList.Count) {
                    TakeNationalEntry(USSAList.Entry[position], true);
                    FillUSCSAFromNationalNumber();
                    FISCompType fis;
                    if (lists.FindFISByUSSANumber(Boxes.NationalNumber, fis))
                        TakeFISEntry(fis, false);
                }
            } else if (position <= FISList.Count) {
                const FISCompType entry = FISList.Entry[position];
                TakeFISEntry(entry, true);
                USSACompType national;
                if (!TrimBlanks(entry.USSANumber).isEmpty() && lists.FindUSSAByNumber(entry.USSANumber, national)) {
                    TakeNationalEntry(national, false);
                    FillUSCSAFromNationalNumber();
                }
            }
        }
        // The panel closes even when the line named no entry.
        Lookup.Shown = false;
        CheckDuplicateCodes();
    });
}

// full is true for the entry the user picked and false for one found through the other list. The
// second kind adds club, team, number and points but leaves name, year, class and para class
// alone.
void EditCompRules::TakeNationalEntry(const USSACompType &e, bool full)
{
    GuardedVoid(Module, 234, [&] {
        if (full) {
            Boxes.Name = e.Name;
            // A year below 1 means the list has none; the year in the box and its class then stay.
            if (e.YearOfBirth >= 1) {
                Boxes.YearOfBirth = QString::number(e.YearOfBirth);
                if (!Facts.Canadian) {
                    QString ageClass;
                    ClassFromBirthYear(e.YearOfBirth, ageClass);
                    if (!ageClass.isEmpty())
                        Boxes.Class = ageClass;
                }
            }
            if (Facts.Canadian)
                Boxes.Class = e.ListClass;
            // This is only a starting value: a team given in the entry replaces it a few lines
            // down, so that step has to come later.
            if (e.NumberPrefix != u'X')
                Boxes.Team = Facts.Country;
            Boxes.ParaClass = TrimBlanks(e.ParaClass).isEmpty() ? NoParaClass : e.ParaClass;
            if (Facts.AlpinePara())
                ApplyParaClass(Boxes.ParaClass);
        }
        if (!TrimBlanks(e.Club).isEmpty())
            Boxes.Club = TrimBlanks(e.Club);
        if (!TrimBlanks(e.Team).isEmpty())
            Boxes.Team = TrimBlanks(e.Team);
        // Prefix X and number 6123456 give "X6123456". The number look-ups drop a leading letter
        // again, so the box text can be used to search as it is.
        Boxes.NationalNumber = (e.NumberPrefix.isNull() ? QString() : QString(e.NumberPrefix)) + e.USSANumber;
        for (int n = 1; n <= PointsBoxCount; ++n)
            Boxes.National[n] = PointsText(e.Points[n]);
        if (Facts.Masters) {
            if (e.Gender == QLatin1String("M"))
                Boxes.Gender = QStringLiteral("Male");
            else if (e.Gender == QLatin1String("F"))
                Boxes.Gender = QStringLiteral("Female");
        }
        // Only cross-country races take the FIS number from the national list, and a blank one
        // does not wipe out the number in the box.
        if (Facts.XC && !TrimBlanks(e.FISNumber).isEmpty())
            Boxes.FISNumber = TrimBlanks(e.FISNumber);
        ShowRunResults();
    });
}

// full works as in TakeNationalEntry: when false, name, year and class stay. FIS number, nation
// and points are taken either way, so a national entry taken afterwards can still put its own team
// over the nation.
void EditCompRules::TakeFISEntry(const FISCompType &e, bool full)
{
    GuardedVoid(Module, 235, [&] {
        if (full) {
            Boxes.Name = e.Name;
            if (e.YearOfBirth >= 1) {
                Boxes.YearOfBirth = QString::number(e.YearOfBirth);
                QString ageClass;
                ClassFromBirthYear(e.YearOfBirth, ageClass);
                if (!ageClass.isEmpty())
                    Boxes.Class = ageClass;
            }
        }
        Boxes.FISNumber = TrimBlanks(e.FISCode);
        Boxes.Team = e.Nation;
        if (Facts.Para) {
            Boxes.ParaClass = TrimBlanks(e.ParaClass).isEmpty() ? NoParaClass : e.ParaClass;
            if (Facts.AlpinePara())
                ApplyParaClass(Boxes.ParaClass);
        }
        // On snowboard races the first box takes list column 8; every other box takes the column
        // of its own number.
        Boxes.FIS[1] = PointsText(Facts.Snowboard ? e.Points[8] : e.Points[1]);
        for (int n = 2; n <= PointsBoxCount; ++n)
            Boxes.FIS[n] = PointsText(e.Points[n]);
        if (Facts.Masters) {
            // The gender box of masters races holds a word; the FIS lists give a letter.
            const QString g = UpperCaseAscii(TrimBlanks(e.Gender));
            // F, L and W all count as female. Another letter is shown as the list has it, and a
            // blank one leaves the box unchanged.
            if (g == QLatin1String("M"))
                Boxes.Gender = QStringLiteral("Male");
            else if (g == QLatin1String("F") || g == QLatin1String("L") || g == QLatin1String("W"))
                Boxes.Gender = QStringLiteral("Female");
            else if (!g.isEmpty())
                Boxes.Gender = e.Gender;
        }
        ShowRunResults();
    });
}

// Searches by the number in the box, so it must follow TakeNationalEntry, which puts it there. The
// school then takes the place of the team from the national list; without a match nothing changes.
void EditCompRules::FillUSCSAFromNationalNumber()
{
    GuardedVoid(Module, 236, [&] {
        if (!Facts.USCSA)
            return;
        QString number;
        QString school;
        if (TheCompetitorListLookups().FindUSCSAByUSSAID(Boxes.NationalNumber, number, school)) {
            Boxes.USCSANumber = number;
            Boxes.Team = school;
        }
    });
}

// A refused name also drops the pending requests, so that a wish to go to the next competitor is
// not carried out later. A failure inside the guard counts as a refusal.
bool EditCompRules::CheckNameAndAccept()
{
    return Guarded(Module, 237, false, [&] {
        if (TrimBlanks(Boxes.Name).isEmpty()) {
            ThePrompts().warning(QStringLiteral("Cannot create a competitor without a name"));
            ClearRequests();
            return false;
        }
        return true;
    });
}

// The record must be complete before the audit, which redraws the result, gate and rule texts from
// it. Without a name nothing is written.
bool EditCompRules::OKButtonClick()
{
    return Guarded(Module, 238, false, [&] {
        if (!CheckNameAndAccept())
            return false;
        WriteBack();
        AuditChangedRuns();
        return true;
    });
}

// Moves the waiting boxes into the record. Run results and times are not among them, since their
// Leave methods have already stored them.
void EditCompRules::WriteBack()
{
    GuardedVoid(Module, 239, [&] {
        CompetitorType &c = EditComp;
        const EditCompBoxes &b = Boxes;
        c.Bib = b.Bib;
        c.StartNumber = b.StartNumber;
        c.Name = b.Name;
        c.USSANumber = b.NationalNumber;
        c.FISNumber = b.FISNumber;
        c.YearOfBirth = IntegerOf(b.YearOfBirth);
        c.Team = b.Team;
        c.ClubQuota = b.Club;
        c.CompClass = b.Class;
        // LoadBoxes shows Unscored/Guest for any class it does not know. Written back on other
        // races, that text would replace the stored class.
        if (Facts.USCSA)
            c.USCSAClass = b.USCSAClass;
        c.USCSANumber = b.USCSANumber;
        c.AmountPaid = StartsWithC(b.Amount) ? ComplimentaryEntry : DecimalToHundredths(TrimBlanks(b.Amount));
        c.Notes = b.Notes;
        // "Male" is stored as 'M', the first letter of the box. An emptied box turns a stored
        // letter into a blank but leaves an unset gender unset, so saving without a change does
        // not alter it.
        if (Facts.GenderRow()) {
            if (!b.Gender.isEmpty())
                c.MastersSex = b.Gender.front();
            else if (!c.MastersSex.isNull())
                c.MastersSex = u' ';
        }
        c.Distance = IntegerOf(b.Distance);
        c.XCSeed = b.XCSeed;
        for (int n = 1; n <= PointsBoxCount; ++n) {
            // The same lookup as in LoadBoxes, so each box returns to the field it came from.
            // Points are kept in hundredths: "45.67" is stored as 4567.
            if (qint32 *national = NationalPointsField(c, Facts.Sport, n))
                *national = DecimalToHundredths(TrimBlanks(b.National[n]));
            if (qint32 *fis = FISPointsField(c, Facts.Sport, n))
                *fis = DecimalToHundredths(TrimBlanks(b.FIS[n]));
        }
        c.TTRGR = b.TTRGR;
        c.TTRNationality = b.TTRNationality;
        c.TTRSponsor = b.TTRSponsor;
        c.TTRBirthdate = b.TTRBirthdate;
        c.TTRID = b.TTRID;
        c.SnowSeed = b.SnowSeed;
        c.Custom[1] = TrimBlanks(b.Custom1);
        c.Custom[2] = TrimBlanks(b.Custom2);
        if (Facts.Judged)
            c.SnowboardPreQ = b.PreQualified;
        // Gate, rule and Telemark boxes are stored again here, so that text typed last still
        // counts if OK comes before its box was left.
        for (int run = 1; run <= MaxRuns; ++run) {
            c.Time[run].GateNumber = IntegerOf(b.Gate[run]);
            c.Time[run].DSQRule = b.Rule[run];
            if (Facts.Telemark) {
                c.Time[run].TeleGate = IntegerOf(b.TeleGate[run]);
                c.Time[run].TeleJump = IntegerOf(b.TeleJump[run]);
            }
        }
    });
}

// Adds one audit line, with the new result and gate, to each run whose texts differ from those
// FormShow kept.
void EditCompRules::AuditChangedRuns()
{
    GuardedVoid(Module, 240, [&] {
        // The redraw puts the texts into the same form as the kept ones. Without it a gate typed
        // as "07" would differ from the stored 7 and be audited as a change.
        ShowRunResults();
        for (int run = 1; run <= MaxRuns; ++run)
            if (ResultTextsForAudit(run) != OriginalTimeForAudit[run])
                AddAuditLine(EditComp.Time[run], RunResultTextWithGate(EditComp, run),
                             EditCompetitorReason);
    });
}

bool BibBoxEnabled(bool singleCourseShowing, bool xcTimingShowing)
{
    return !singleCourseShowing && !xcTimingShowing;
}

} // namespace pistora
