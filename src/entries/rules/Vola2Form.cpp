/*
 * Exchanges race data with the SQLite databases of the Vola timing program. The form's own
 * connection, FDConnection1, serves the select and query methods; a select leaves its rows in
 * DBGrid_, which the table check then reads. Vola2SaveTimes works apart from that connection: it
 * compares Race with RaceSnapshot, writes the runs that differ in one transaction, and then moves
 * the snapshot forward. When the write fails, the affected runs keep their old snapshot and so
 * count as changed at the next save.
 */
#include "entries/rules/Vola2Form.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/files/RaceSession.h"
#include "core/model/Defaults.h"
#include "core/model/TimingLogData.h"
#include "core/ports/MainView.h"
#include "core/results/RunTimes.h"

#include <QFileInfo>
#include <QSet>

#include <utility>

namespace pistora {

namespace {

constexpr const char *Module = "Vola2";

// The times table of a run; never built from outside text.
const char *TimesTable(int run)
{
    // Any run other than 2 gives the first heat's table, so callers pass 1 or 2.
    return run == 2 ? "TTIMEINFOS_HEAT2" : "TTIMEINFOS_HEAT1";
}

// The integer columns of a times table after C_NUM, in table order.
QStringList TimesIntegerColumns()
{
    // Creating a table and inserting a row both use this list, which keeps their columns in step:
    // 3 + 9 + 9 + 8 = 29 columns.
    QStringList columns{QStringLiteral("C_STATUS"), QStringLiteral("C_TIME"), QStringLiteral("C_PENALTY")};
    for (int i = 1; i <= 9; ++i)
        columns << QStringLiteral("C_INTER%1").arg(i);
    for (int i = 1; i <= 9; ++i)
        columns << QStringLiteral("C_SPEED%1").arg(i);
    for (int i = 1; i <= 8; ++i)
        columns << QStringLiteral("C_DATA%1").arg(i);
    return columns;
}

QString CreateTimesTableText(int run)
{
    // The separator carries the type of the column before it, as in "C_STATUS INTEGER, C_TIME
    // INTEGER, ...", so the last column needs its own " INTEGER" after the join.
    return QStringLiteral("CREATE TABLE ") + QLatin1String(TimesTable(run)) + QStringLiteral(" (C_NUM INTEGER, ") +
           TimesIntegerColumns().join(QStringLiteral(" INTEGER, ")) + QStringLiteral(" INTEGER, C_REASON VARCHAR(90))");
}

// The run has to travel back: its status, or for a finished run its time, differs.
bool RunChanged(const TimeType &before, const TimeType &now)
{
    if (before.Status != now.Status)
        return true;
    // The times are compared in the same truncated form that VolaCodeForRun writes, so a
    // difference that would not alter the stored value causes no write.
    return now.Status == StatusTime && RunTimeTruncated(before, 2) != RunTimeTruncated(now, 2);
}

// The three statements of one times table, prepared once per save.
struct RunWriter {
    VolaStatement Find;
    VolaStatement Insert;
    VolaStatement Update;

    RunWriter(VolaDatabase &db, int run)
    {
        // SQL cannot bind a table name as a parameter, so the name is joined into the text; it
        // comes only from the two constants of TimesTable. The values are bound.
        const QString table = QLatin1String(TimesTable(run));
        Find = db.Prepare(QStringLiteral("SELECT C_NUM FROM ") + table + QStringLiteral(" WHERE C_NUM = ?1"));
        const QStringList columns = TimesIntegerColumns();
        // The new row gets the bib and a 0 for each of the 29 columns. C_REASON is not named and
        // so takes the table's default.
        Insert = db.Prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (C_NUM, ") +
                            columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?1") +
                            QStringLiteral(", 0").repeated(columns.size()) + QStringLiteral(")"));
        // Only status and time are set, so the intermediate times, speeds and penalty already in
        // the row stay as they are.
        Update = db.Prepare(QStringLiteral("UPDATE ") + table +
                            QStringLiteral(" SET C_STATUS = ?1, C_TIME = ?2 WHERE C_NUM = ?3"));
    }
};

// One run of one competitor: its row is made when missing, then given our status and time.
bool WriteVolaRunResult(RunWriter &writer, qint64 bib, const TimeType &run)
{
    VolaRows found;
    if (!writer.Find.Run({bib}, &found))
        return false;
    // The insert runs only for a bib without a row; the update below then treats new and existing
    // rows alike.
    if (found.Rows.isEmpty() && !writer.Insert.Run({bib}))
        return false;
    const VolaRunCode code = VolaCodeForRun(run);
    return writer.Update.Run({qint64(code.Status), code.TimeMs, bib});
}

} // namespace

QString DefaultVolaPath()
{
    return QStringLiteral("C:\\SkiAlpPro\\Events\\");
}

QString VolaEventFile(const QString &volaPath, int eventNumber, const QString &suffix)
{
    // Three digits are the least, not the most: event 7 with the suffix "Ex.scdb" gives
    // "Event007Ex.scdb", event 1234 gives "Event1234Ex.scdb".
    return JoinPath(FromStoredPath(volaPath),
                    QStringLiteral("Event") + QStringLiteral("%1").arg(eventNumber, 3, 10, QLatin1Char('0')) + suffix);
}

QString VolaSelectText(int numColumns, const VolaDBColumnsType &columnNames, const QString &selectQuery)
{
    // Only the first "**" is replaced: with the single column "name", "SELECT ** FROM
    // sqlite_master" becomes "SELECT name FROM sqlite_master". A query without the mark is used as
    // it stands.
    const qsizetype at = selectQuery.indexOf(QStringLiteral("**"));
    if (at < 0)
        return selectQuery;
    QStringList names;
    for (int i = 1; i <= numColumns && i <= VolaDBColumnsType::size(); ++i)
        names << columnNames[i];
    QString text = selectQuery;
    return text.replace(at, 2, names.join(QStringLiteral(", ")));
}

VolaRunCode VolaCodeForRun(const TimeType &run)
{
    switch (run.Status) {
    case StatusTime:
        // The time travels only with status 0; the other codes write a time of 0, which clears an
        // earlier time in the row.
        return {0, RunTimeTruncated(run, 2)};
    case StatusDNF:
    case StatusDNF2:
        return {2, 0};
    case StatusDSQ:
    case StatusDSQ2:
        return {3, 0};
    default: // DNS and the other did-not-start forms: DNQ, NPS, DNS2, NPS2
        return {1, 0};
    }
}

TVola2Form::TVola2Form(QString procRoot)
    : procRoot_(std::move(procRoot))
{
}

TVola2Form::~TVola2Form() = default;

bool TVola2Form::Vola2DBConnect(const QString &DBFileName)
{
    return Guarded(Module, 101, false, [&] {
        // The connection stays open after success, as the later selects and queries run on it.
        if (!FDConnection1.Open(DBFileName, VolaDatabase::Access::ReadWrite)) {
            errorLabel_ = QStringLiteral("Error: Exception raised with message") + FDConnection1.Error();
            return false;
        }
        return true;
    });
}

void TVola2Form::Vola2DBSelect(int NumColumns, const VolaDBColumnsType &ColumnNames, const QString &SelectQuery)
{
    GuardedVoid(Module, 102, [&] {
        // Emptied first, so a closed connection or a failed select leaves no old rows behind and
        // the label says 0.
        DBGrid_ = {};
        if (FDConnection1.IsOpen()) {
            VolaRows rows;
            if (FDConnection1.Select(VolaSelectText(NumColumns, ColumnNames, SelectQuery), {}, rows)) {
                for (int i = 1; i <= NumColumns; ++i)
                    DBGrid_.Columns << ColumnNames[i];
                for (qsizetype r = 0; r < rows.Rows.size(); ++r) {
                    QStringList row;
                    // Values are fetched by column name, so each grid row follows the order of
                    // ColumnNames.
                    for (const QString &column : std::as_const(DBGrid_.Columns))
                        row << rows.Value(r, column);
                    DBGrid_.Rows << row;
                }
            }
        }
        label2_ = QStringLiteral("Number of records: ") + QString::number(DBGrid_.Rows.size());
    });
}

void TVola2Form::Vola2DBQuery(const QString &VolaQuery)
{
    GuardedVoid(Module, 103, [&] {
        // A failed statement is only traced; the caller gets no answer and must check the result
        // itself if it matters.
        if (FDConnection1.IsOpen() && !FDConnection1.Execute(VolaQuery))
            LogErrorTrace(QString::fromLatin1(Module), 104, QStringLiteral("EDatabaseError"));
    });
}

bool TVola2Form::CheckVolaOpen()
{
    // An error inside the check gives true, so the opening is refused only by an answer other than
    // Retry.
    return Guarded(Module, 105, true, [&] {
        // The process is looked for again after each Retry, so the loop ends once the program has
        // been closed.
        while (IsProcessRunning(QStringLiteral("SkiAlp.exe"), procRoot_)) {
            const PromptButton answer =
                ThePrompts().ask(QStringLiteral("Attempting to open a Vola race file.\rBut the Vola SkiAlp program is "
                                                "running!\r\rSkiAlp MUST be closed before continuing!"),
                                 PromptKind::Warning, {PromptButton::Abort, PromptButton::Retry}, PromptButton::Abort);
            // Abort gives up this opening only: the program, its race and its queues carry on.
            if (answer != PromptButton::Retry)
                return false;
        }
        return true;
    });
}

void TVola2Form::Vola2CreateTimesTablesIfNeeded()
{
    GuardedVoid(Module, 106, [&] {
        VolaDBColumnsType names;
        names[1] = QStringLiteral("name");
        // The table names arrive in DBGrid_, replacing whatever rows it held. With a closed
        // connection the grid is empty and both tables seem to be missing, but Vola2DBQuery then
        // does nothing.
        Vola2DBSelect(1, names, QStringLiteral("SELECT ** FROM sqlite_master WHERE type='table'"));
        for (int run = 1; run <= 2; ++run) {
            bool found = false;
            for (const QStringList &row : std::as_const(DBGrid_.Rows))
                found = found || row.value(0) == QLatin1String(TimesTable(run));
            if (!found)
                Vola2DBQuery(CreateTimesTableText(run));
        }
    });
}

void TVola2Form::ReportWriteBackFailure(const QString &why)
{
    // Each failure is traced, while the status line and the log get the message only for the first
    // of a row of failures; the flag is cleared by a later save that writes.
    LogErrorTrace(QString::fromLatin1(Module), 108, QStringLiteral("EDatabaseError"));
    if (failureReported_)
        return;
    failureReported_ = true;
    // Told once, without a box: the autosave runs while timing goes on.
    const QString text = QStringLiteral("Vola results not saved (kept for the next save): ") + why;
    TheMainView().SetStatusText(1, text);
    AddToLog(text, true);
}

void TVola2Form::Vola2SaveTimes()
{
    GuardedVoid(Module, 107, [&] {
        // Without write-back the snapshot is left alone too, so it does not move until write-back
        // is on.
        if (!writeBack_)
            return;
        struct Change {
            int Half;
            int Position;
            int Run;
            qint64 Bib;
            TimeType Before;
        };
        QList<Change> changes;
        // A bib both halves hold names one row of Vola: the men's half writes it.
        QSet<qint64> menBibs;
        for (int i = 1; i <= Race.Sex[1].NumberComps; ++i) {
            bool whole = false;
            // C_NUM is an integer column, so only bibs that are whole numbers can be matched: " 12
            // " gives 12, "12A" is left out.
            const qint64 bib = Race.Sex[1].Comp[i].Bib.trimmed().toLongLong(&whole);
            if (whole)
                menBibs.insert(bib);
        }
        for (int half = 1; half <= 2; ++half) {
            const SexType &now = Race.Sex[half];
            const SexType &before = RaceSnapshot.Sex[half];
            for (int i = 1; i <= now.NumberComps; ++i) {
                const CompetitorType &competitor = now.Comp[i];
                if (competitor.Bib.isEmpty())
                    continue;
                int counterpart = 0;
                // The same position is tried first because it usually still fits; the search
                // through the whole half is needed only when the list was reordered or changed.
                if (i <= before.NumberComps && before.Comp[i].Bib == competitor.Bib) {
                    counterpart = i;
                } else {
                    for (int j = 1; j <= before.NumberComps && !counterpart; ++j)
                        if (before.Comp[j].Bib == competitor.Bib)
                            counterpart = j;
                }
                // A bib that the snapshot does not hold has no earlier result to compare with, so
                // its competitor is passed over.
                if (!counterpart)
                    continue;
                bool whole = false;
                const qint64 bib = competitor.Bib.trimmed().toLongLong(&whole);
                if (!whole)
                    continue;
                for (int run = 1; run <= 2; ++run) {
                    if (!RunChanged(before.Comp[counterpart].Time[run], competitor.Time[run]))
                        continue;
                    // Tested after RunChanged, so the log entry appears only when there was a
                    // result to write, not at every save.
                    if (half == 2 && menBibs.contains(bib)) {
                        AddToLog(QStringLiteral("Vola: bib %1 is in both halves; only the men's result is written").arg(bib),
                                 true);
                        continue;
                    }
                    // The old time is copied now because the snapshot is overwritten below. It is
                    // kept under position i of the present list, not the counterpart's, since the
                    // snapshot will have the present order by then.
                    changes << Change{half, i, run, bib, before.Comp[counterpart].Time[run]};
                }
            }
        }
        bool written = true;
        QString why;
        if (!changes.isEmpty()) {
            // The times database beside the linked race file, under its number: never whichever
            // database happened to be open last.
            const QString folder = QFileInfo(FromStoredPath(ProgramDefaults.CurrentRace)).absolutePath();
            const QString file = JoinPath(folder, QStringLiteral("Event") + VolaEventNumber() + QStringLiteral("Ex.scdb"));
            VolaDatabase db;
            // BEGIN IMMEDIATE takes SQLite's write lock at once, so a database that another
            // program is writing fails here, before any row was touched.
            written = db.Open(file, VolaDatabase::Access::ReadWrite, SaveBusyMs) &&
                      db.Execute(QStringLiteral("BEGIN IMMEDIATE"));
            if (written) {
                // Both writers are made before the loop, since the changes are ordered by
                // competitor and switch between the two runs.
                RunWriter run1(db, 1);
                RunWriter run2(db, 2);
                for (const Change &change : std::as_const(changes)) {
                    RunWriter &writer = change.Run == 2 ? run2 : run1;
                    if (!WriteVolaRunResult(writer, change.Bib, Race.Sex[change.Half].Comp[change.Position].Time[change.Run])) {
                        written = false;
                        break;
                    }
                }
                // After a failed row the COMMIT is skipped. A COMMIT that fails itself also counts
                // as not written and leads to the rollback.
                written = written && db.Execute(QStringLiteral("COMMIT"));
                if (!written) {
                    // The message is taken before ROLLBACK runs on the same connection and could
                    // replace it.
                    why = db.Error();
                    // The rollback undoes the rows already written as well, which is why all the
                    // changes, not just the failed one, are put back into the snapshot below.
                    db.Execute(QStringLiteral("ROLLBACK"));
                }
            } else {
                why = db.Error() + QStringLiteral(" (") + QFileInfo(file).fileName() + QStringLiteral(")");
            }
        }
        // Copied even when nothing changed, so that new competitors, changed bibs and a new order
        // are known at the next comparison.
        RaceSnapshot = Race;
        if (!written) {
            // The runs not written keep their old snapshot, so the next save tries them again.
            for (const Change &change : std::as_const(changes))
                RaceSnapshot.Sex[change.Half].Comp[change.Position].Time[change.Run] = change.Before;
            ReportWriteBackFailure(why);
        } else if (failureReported_ && !changes.isEmpty()) {
            // A save without changes never opened the database and proves nothing, so the message
            // stays until a real write succeeds.
            failureReported_ = false;
            TheMainView().SetStatusText(1, QString());
        }
    });
}

} // namespace pistora
