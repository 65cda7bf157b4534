// Opening a Vola event: the event list, the checks before opening, and the merge of the event's
// header, competitors and run results into the open race.

#include "entries/rules/Vola2Form.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/files/RaceSession.h"
#include "core/model/Defaults.h"
#include "core/results/Lookup.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <limits>

namespace pistora {

namespace {

constexpr const char *Module = "VolaOpen";

bool Fits32(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

// Day 0 is 30 December 1899, so 45000 is shown as 15 March 2023 in the system's short form.
QString DayCountText(qint64 days)
{
    return QLocale::system().toString(QDate(1899, 12, 30).addDays(days), QLocale::ShortFormat);
}

// The title must match exactly, case included; every other text, an empty one too, counts as
// slalom (2).
int DisciplineOf(const QString &title2)
{
    if (title2 == QLatin1String("Downhill"))
        return 1;
    if (title2 == QLatin1String("Giant"))
        return 3;
    if (title2 == QLatin1String("Super-G"))
        return 4;
    return 2;
}

// A number of a Vola row, as 32 bits; false when it does not fit.
bool Number32(const QString &text, qint32 &value)
{
    // On false the target keeps its earlier value, so callers must check the result before using
    // it.
    const qint64 number = StrToInt64Safe(text.trimmed());
    if (!Fits32(number))
        return false;
    value = qint32(number);
    return true;
}

// The time text our results are typed in: seconds, a point and two digits.
QString HundredthsText(qint64 ms)
{
    // The thousandths are cut, not rounded: 83456 ms gives 8345 hundredths and "83.45". The
    // padding keeps a small fraction right, as 5070 ms gives "5.07" and not "5.7".
    const qint64 hundredths = ms / 10;
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// Filled from index 1, as the select text and its callers count columns. The list must not exceed
// the 50 names the array holds.
VolaDBColumnsType Columns(std::initializer_list<const char *> names)
{
    VolaDBColumnsType columns;
    int i = 0;
    for (const char *name : names)
        columns[++i] = QString::fromLatin1(name);
    return columns;
}

} // namespace

bool TakeVolaRun(TimeType &run, const VolaRunCode &row)
{
    // Compared in Vola's coding first, since a status of ours that Vola has no code for would
    // otherwise be replaced by the plainer one it was written as.
    if (VolaCodeForRun(run) == row)
        return false;
    // Status 1 and any code not handled below end as did not start.
    qint32 status = StatusDNS;
    if (row.Status == 0)
        status = row.TimeMs > 0 ? StatusTime : StatusDNS; // finished without a time is no result
    else if (row.Status == 2)
        status = StatusDNF;
    else if (row.Status == 3)
        status = StatusDSQ;
    // Times are compared at two decimals, so a run of ours with finer digits is not a change:
    // 83.456 s against a row of 83450 ms stays as it is, thousandths included.
    const bool changed =
        status != run.Status || (status == StatusTime && row.TimeMs != RunTimeTruncated(run, 2));
    if (!changed)
        return false;
    // For a status without a time only the status is replaced here; the run's other fields are
    // left alone.
    run.Status = status;
    if (status == StatusTime)
        StatusFromText(run, HundredthsText(row.TimeMs));
    return true;
}

bool VolaBibInRace(const RaceType &race, const QString &bib, int half)
{
    const SexType &sex = race.Sex[half];
    for (int i = 1; i <= sex.NumberComps; ++i)
        if (sex.Comp[i].Bib == bib)
            return true;
    return false;
}

// The result has 201 entries so that an event's number is its index. Events that are missing or
// cannot be read keep a blank row instead of shifting the later ones.
QList<VolaEventListRow> ListVolaEvents(const QString &volaPath)
{
    return Guarded(Module, 101, QList<VolaEventListRow>(201), [&] {
        QList<VolaEventListRow> rows(201);
        for (int n = 1; n <= 200; ++n) {
            const QString file = VolaEventFile(volaPath, n, QStringLiteral(".scdb"));
            if (!QFileInfo(file).isFile())
                continue;
            VolaDatabase db;
            VolaRows found;
            if (!db.Open(file, VolaDatabase::Access::ReadOnly) ||
                !db.Select(QStringLiteral("SELECT C_PARAM, C_VALUE FROM TPARAMETERS"), {}, found))
                continue;
            for (qsizetype r = 0; r < found.Rows.size(); ++r) {
                const QString param = found.Value(r, QStringLiteral("C_PARAM"));
                const QString value = found.Value(r, QStringLiteral("C_VALUE"));
                // Parameters are name and value records in no set order, so each is picked by
                // name. A date of zero or less leaves the date text empty.
                if (param == QLatin1String("TITLE1"))
                    rows[n].Title = value;
                else if (param == QLatin1String("TITLE2"))
                    rows[n].Discipline = value;
                else if (param == QLatin1String("DATE") && StrToInt64Safe(value.trimmed()) > 0)
                    rows[n].Date = DayCountText(StrToInt64Safe(value.trimmed()));
            }
        }
        return rows;
    });
}

QString VolaOpenRefusal(const QString &volaPath, int eventNumber, const VolaEventListRow &row)
{
    const QString raceFile = VolaEventFile(volaPath, eventNumber, QStringLiteral(".scdb"));
    if (!QFileInfo(raceFile).isFile())
        return QStringLiteral("Vola Race file not found!\r") + raceFile;
    const QString timesFile = VolaEventFile(volaPath, eventNumber, QStringLiteral("Ex.scdb"));
    if (!QFileInfo(timesFile).isFile())
        return QStringLiteral("Vola Times file not found!\r") + timesFile;
    // ListVolaEvents leaves the row blank for a file it could not read as well, so such an event
    // is refused here even though both files exist. One filled field is enough to pass.
    if (row.Title.isEmpty() && row.Discipline.isEmpty() && row.Date.isEmpty())
        return QStringLiteral("Vola Race file ") + QString::number(eventNumber) + QStringLiteral(" is empty!");
    return {};
}

QString VolaOpenedMessage(const VolaMergeCounts &counts)
{
    QString text = QStringLiteral("Vola Race #") + QString::number(counts.EventNumber);
    // A masters merge puts every newcomer in half 1, so the second competitor count stays 0 and is
    // not shown.
    if (counts.Masters) {
        text += QStringLiteral(" opened (Mastars)\r\r") + QString::number(counts.NewCompetitors[1]) +
                QStringLiteral(" New Competitors, ") + QString::number(counts.ResultsUpdated[1]) +
                QStringLiteral(" results updated\rAll racers in 'Male'\r\r");
    } else {
        text += QStringLiteral(" opened\r\r") + QString::number(counts.NewCompetitors[1]) +
                QStringLiteral(" New Male Competitors, ") + QString::number(counts.ResultsUpdated[1]) +
                QStringLiteral(" results updated\r") + QString::number(counts.NewCompetitors[2]) +
                QStringLiteral(" New Female Competitors, ") + QString::number(counts.ResultsUpdated[2]) +
                QStringLiteral(" results updated\r\r");
    }
    if (counts.Skipped > 0)
        text += QString::number(counts.Skipped) +
                QStringLiteral(" Vola Competitors not taken (competitor list full, or a number out of range)\r\r");
    return text + QStringLiteral(
                      "NOTE:\r\rNew Competitor and Result data has been pulled from\rthe Vola file*\r\r"
                      "Only changes to results will be saved back to Vola.\rThis process happens directly and "
                      "automatically.\r\rAll Timing processes and the use of Zentrova \rmay be performed as "
                      "usual.\r\rAny other changes to Header data, Run data etc. will\rbe saved in a normal Pistora "
                      "race file (in the same\rfolder as Vola race files).\rAll data will be available next time "
                      "the race is\ropened in the Pistora software...\r\r* additional data will be pulled in "
                      "future revisions");
}

// Reads from whichever database is connected, so the times file must be opened first. Bibs are
// looked up in both halves of the race, which is why the competitors have to be merged before this
// runs. The count lives outside the guarded block and so survives a failure part way.
int TVola2Form::ReadVolaTimes(int run)
{
    int changed = 0;
    GuardedVoid(Module, 102, [&] {
        // The column order fixes the indexes used below: 0 bib, 1 status, 2 time. Run 1 reads
        // TTIMEINFOS_HEAT1.
        Vola2DBSelect(3, Columns({"C_NUM", "C_STATUS", "C_TIME"}), QStringLiteral("select ** from TTIMEINFOS_HEAT") +
                                                                        QString::number(run));
        for (const QStringList &row : std::as_const(DBGrid_.Rows)) {
            const QString bib = row.value(0).trimmed();
            if (bib.isEmpty())
                continue;
            int position = 0;
            int half = 0;
            // Times for a bib that is not in the race are passed over without being counted.
            if (!FindCompetitorByBibAnySex(Race, bib, position, half, ForerunnerForms::Plain))
                continue;
            const qint64 status = StrToInt64Safe(row.value(1).trimmed());
            const qint64 time = StrToInt64Safe(row.value(2).trimmed());
            if (!Fits32(status) || !Fits32(time))
                return; // the count so far stands
            // The time is cut to whole hundredths to match the comparison in TakeVolaRun. Left at
            // 83456 ms it would differ from the stored 83450 at each reading and be counted as
            // changed every time.
            if (TakeVolaRun(Race.Sex[half].Comp[position].Time[run], VolaRunCode{qint32(status), time - time % 10}))
                ++changed;
        }
    });
    return changed;
}

// Works in a fixed order: header, competitors, then times. The header settles whether the race is
// masters, which decides the half each competitor goes to, and the times find their runs by the
// bibs just added. Competitors already in the race are not updated, only new ones appended. Each
// connect replaces the previous database, and a file that is missing or fails to open skips just
// its own part.
void TVola2Form::MergeEvent(const QString &folder, const QString &number, VolaMergeCounts &counts)
{
    bool titleChanged = false;
    const QString raceFile = JoinPath(folder, QStringLiteral("Event") + number + QStringLiteral(".scdb"));
    if (QFileInfo(raceFile).isFile() && Vola2DBConnect(raceFile)) {
        bool mastersFlag = false;
        int discipline = 2;
        Vola2DBSelect(2, Columns({"C_PARAM", "C_VALUE"}), QStringLiteral("SELECT ** FROM TPARAMETERS"));
        for (const QStringList &row : std::as_const(DBGrid_.Rows)) {
            const QString param = row.value(0);
            const QString value = row.value(1);
            if (param == QLatin1String("TITLE1")) {
                // Compared before the name is overwritten. An unchanged title means this event was
                // merged before, so the discipline, date, level and masters setting edited here
                // since then are kept.
                titleChanged = value != Race.Sex[1].NonComp.Header.RaceName;
                for (int h = 1; h <= 2; ++h)
                    Race.Sex[h].NonComp.Header.RaceName = value;
            } else if (param == QLatin1String("TITLE2") && titleChanged) {
                discipline = DisciplineOf(value);
                for (int h = 1; h <= 2; ++h)
                    Race.Sex[h].NonComp.Header.RaceType = discipline;
            } else if (param == QLatin1String("DATE") && titleChanged) {
                // Without a usable day count the race keeps the date it has.
                const qint64 days = StrToInt64Safe(value.trimmed());
                if (days > 0)
                    for (int h = 1; h <= 2; ++h)
                        Race.Sex[h].NonComp.Header.RaceDate = DateTimeValue(days);
            } else if (param == QLatin1String("DISCIPLINE_TYPE") && value.trimmed() == QLatin1String("30")) {
                // Only noted here, because the title row that decides whether it applies may come
                // later.
                mastersFlag = true;
            }
        }
        // The discipline is written again with the masters flag; it is still 2 when no TITLE2 row
        // was taken.
        if (titleChanged && mastersFlag) {
            for (int h = 1; h <= 2; ++h) {
                Race.Sex[h].NonComp.Header.Masters = true;
                Race.Sex[h].NonComp.Header.RaceType = discipline;
            }
        }
        counts.Masters = titleChanged && mastersFlag;

        Vola2DBSelect(15,
                      Columns({"C_NUM", "C_LAST_NAME", "C_FIRST_NAME", "C_SEX", "C_CODE", "C_NAT_CODE", "C_YEAR",
                               "C_CATEGORY", "C_CLUB", "C_TEAM", "C_I25", "C_I26", "C_I27", "C_I28", "C_I29"}),
                      QStringLiteral("select ** from TCOMPETITORS ORDER BY C_NUM"));
        // A copy of the grid, so the loop does not depend on a member that the next select
        // refills.
        const VolaRows competitors = DBGrid_;
        // Read from the race and not from this event's flag, so a race that was already masters is
        // treated as such when its title has not changed.
        const bool masters = Race.Sex[1].NonComp.Header.Masters;
        for (qsizetype r = 0; r < competitors.Rows.size(); ++r) {
            auto value = [&](const char *column) { return competitors.Value(r, QString::fromLatin1(column)).trimmed(); };
            CompetitorType competitor;
            ClearCompetitor(competitor);
            qint32 bibNumber = 0;
            qint32 year = 0;
            qint32 sex = 0;
            Array1<qint32, 5> points;
            // Disciplines 1 DH, 2 SL, 3 GS, 4 SG, 5 AC.
            const char *pointColumns[] = {"C_I25", "C_I28", "C_I27", "C_I26", "C_I29"};
            // In a masters race C_SEX is only compared as text further down, so it need not be a
            // number. The first value that does not fit stops the rest from being read, and the
            // whole row is skipped instead of taken with a damaged number.
            bool fits = Number32(value("C_NUM"), bibNumber) && Number32(value("C_YEAR"), year) &&
                        (masters || Number32(value("C_SEX"), sex));
            for (int d = 1; d <= 5 && fits; ++d)
                fits = Number32(value(pointColumns[d - 1]), points[d]);
            if (!fits) {
                ++counts.Skipped;
                continue;
            }
            int half = 1;
            if (masters) {
                // All masters stay in half 1 and carry their sex as a letter; anything other than
                // "1" becomes F.
                competitor.MastersSex = value("C_SEX") == QLatin1String("1") ? QLatin1Char('M') : QLatin1Char('F');
            } else {
                // Sex 0 goes to half 1. A value other than 0, 1 or 2 has no half to go to, so the
                // row is passed over, and it does not count as skipped.
                half = sex == 0 ? 1 : sex;
                if (half != 1 && half != 2)
                    continue;
            }
            // Number 0 stands for no bib yet. Kept as "0", the first such competitor would make
            // all later ones look like duplicates in the bib check below.
            const QString bib = value("C_NUM") == QLatin1String("0") ? QString() : value("C_NUM");
            competitor.Bib = bib;
            competitor.StartNumber = bib;
            competitor.Name = competitors.Value(r, QStringLiteral("C_LAST_NAME")) + QStringLiteral(", ") +
                              competitors.Value(r, QStringLiteral("C_FIRST_NAME"));
            competitor.FISNumber = value("C_CODE");
            competitor.USSANumber = value("C_NAT_CODE");
            competitor.YearOfBirth = year;
            competitor.CompClass = value("C_CATEGORY");
            competitor.ClubQuota = value("C_CLUB");
            competitor.Team = value("C_TEAM");
            // The row holds one set of points, so both lists receive the same numbers.
            for (int d = 1; d <= 5; ++d) {
                competitor.UssaPoints[d] = points[d];
                competitor.FisPoints[d] = points[d];
            }
            SexType &target = Race.Sex[half];
            if (!bib.isEmpty()) {
                // Matched within the half only, so the same bib in the other half does not block
                // the row. Rows appended earlier in this loop count too: a second row with bib 12
                // in one half is dropped.
                if (VolaBibInRace(Race, bib, half))
                    continue;
            } else {
                // A row without a bib is the competitor of ours with its national or FIS code,
                // whether or not that competitor has been given a bib here since.
                int position = 0;
                if (FindCompetitorByUSSANumber(target, competitor.USSANumber, position) ||
                    FindCompetitorByFISNumber(target, competitor.FISNumber, position))
                    continue;
            }
            // Tested after the duplicate checks, so a full list reports only competitors who are
            // really left out, not those already in it.
            if (target.NumberComps >= MaxCompetitors) {
                ++counts.Skipped;
                continue;
            }
            // Slots count from 1, so the counter is raised before it is used as the index.
            target.Comp[++target.NumberComps] = competitor;
            ++counts.NewCompetitors[half];
        }
    }
    // Set for a newly taken event only, which keeps a level chosen here when the same event is
    // opened again.
    if (titleChanged)
        for (int h = 1; h <= 2; ++h)
            Race.Sex[h].NonComp.Header.RaceLevel = QLatin1Char('U');
    Race.CurrentSex = 1;
    // Covers a masters race whose title was unchanged, or whose event file could not be read.
    counts.Masters = counts.Masters || Race.Sex[1].NonComp.Header.Masters;

    const QString timesFile = JoinPath(folder, QStringLiteral("Event") + number + QStringLiteral("Ex.scdb"));
    if (QFileInfo(timesFile).isFile() && Vola2DBConnect(timesFile)) {
        // The tables have to exist before the reads below select from them.
        Vola2CreateTimesTablesIfNeeded();
        counts.ResultsUpdated[1] = ReadVolaTimes(1);
        counts.ResultsUpdated[2] = ReadVolaTimes(2);
    }
}

// Runs the whole opening under a guard: check for the running Vola program, merge, close, then
// report. The current race file must already be set, since the event's folder is taken from its
// path.
void TVola2Form::OpenVolaEvent()
{
    GuardedVoid(Module, 103, [&] {
        // Turned off before anything else, so an abort or an exception during the merge leaves
        // saves unable to write to Vola, even if an earlier event had enabled it.
        writeBack_ = false;
        lastMerge_ = {};
        const QString number = VolaEventNumber();
        lastMerge_.EventNumber = int(StrToInt64Safe(number));
        // False means the user chose Abort while Vola was running. The race stays open without a
        // merge, and the warning says that nothing goes back.
        if (!CheckVolaOpen()) {
            ThePrompts().showMessage(
                QStringLiteral("Vola Race #") + QString::number(lastMerge_.EventNumber) +
                    QStringLiteral(" opened without its Vola data: the Vola SkiAlp program is running.\r\r"
                                   "Nothing is saved back to Vola until the race is opened again with SkiAlp closed."),
                PromptKind::Warning);
            return;
        }
        // The event's databases are the ones beside its race file, whose name gives the number.
        const QString folder = QFileInfo(FromStoredPath(ProgramDefaults.CurrentRace)).absolutePath();
        // The counts go straight into the member, so LastMerge still shows what was done if the
        // merge breaks off.
        MergeEvent(folder, number, lastMerge_);
        // The write-back opens the times database itself at each save.
        FDConnection1.Close();
        // Reached only when the merge returned normally; an exception skips both this and the
        // closing message.
        writeBack_ = true;
        ThePrompts().showMessage(VolaOpenedMessage(lastMerge_), PromptKind::Information);
    });
}

} // namespace pistora
