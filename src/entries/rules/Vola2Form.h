#pragma once

// The link with the Vola timing program's event databases: the hidden link object the race core
// calls after reading and after saving a linked race file, its database access, the merge of an
// event into the open race and the write-back of changed run results.

#include "core/base/Array1.h"
#include "core/model/RaceData.h"
#include "core/ports/VolaLink.h"
#include "entries/rules/VolaDatabase.h"

#include <QString>

namespace pistora {

// The column names of a select, in the order of the result columns.
using VolaDBColumnsType = Array1<QString, 50>;

// The folder Vola keeps its events in when none is set.
QString DefaultVolaPath();
// VolaPath + "Event" + the number in three digits + suffix (".scdb", "Ex.scdb").
QString VolaEventFile(const QString &volaPath, int eventNumber, const QString &suffix);

// A select with its first "**" replaced by the first `numColumns` names joined by ", ".
QString VolaSelectText(int numColumns, const VolaDBColumnsType &columnNames, const QString &selectQuery);

// What a run of ours is stored as in a Vola times table.
struct VolaRunCode {
    qint32 Status = 0; // C_STATUS: 0 finished, 1 did not start, 2 did not finish, 3 disqualified
    qint64 TimeMs = 0; // C_TIME
    bool operator==(const VolaRunCode &) const = default;
};
VolaRunCode VolaCodeForRun(const TimeType &run);
// Takes a Vola row into a run; true when the run changed. A row holding exactly what our status
// is written as keeps our status.
bool TakeVolaRun(TimeType &run, const VolaRunCode &row);

// Some competitor of that half has exactly this bib (case as it stands).
bool VolaBibInRace(const RaceType &race, const QString &bib, int half);

// What the event list shows of one event.
struct VolaEventListRow {
    QString Title;
    QString Discipline;
    QString Date; // the system's short date; empty without one
};
// Rows 1..200 of the event list of a Vola folder (index 0 unused); each event is read through a
// read-only connection of its own.
QList<VolaEventListRow> ListVolaEvents(const QString &volaPath);
// Why event `eventNumber` of the list cannot be opened (the dialog's warning), empty when it can.
QString VolaOpenRefusal(const QString &volaPath, int eventNumber, const VolaEventListRow &row);

// The counts of one merge, for its closing message.
struct VolaMergeCounts {
    int EventNumber = 0;
    bool Masters = false;
    Array1<int, 2> NewCompetitors;
    Array1<int, 2> ResultsUpdated; // by run
    int Skipped = 0;               // rows not taken: the half full, or a number beyond 32 bits
};
QString VolaOpenedMessage(const VolaMergeCounts &counts);

class TVola2Form : public VolaLink {
public:
    // `procRoot` is where the running programs are listed (a test's fake, or /proc).
    explicit TVola2Form(QString procRoot = QStringLiteral("/proc"));
    ~TVola2Form() override;

    bool Vola2DBConnected() const { return FDConnection1.IsOpen(); }
    // Opens the file in place of the connected one; a failure shows in ErrorLabel().
    bool Vola2DBConnect(const QString &DBFileName);
    QString ErrorLabel() const { return errorLabel_; }
    QString Label2() const { return label2_; }
    // The rows of the last select.
    const VolaRows &DBGrid() const { return DBGrid_; }

    // False when the user chose Abort while the Vola program was running.
    bool CheckVolaOpen();
    void Vola2CreateTimesTablesIfNeeded();

    void OpenVolaEvent() override;
    // Takes the rows of the connected times table of `run` into the race; the number changed.
    int ReadVolaTimes(int run);
    void Vola2SaveTimes() override;

    // Whether saves write back: only after a merge that ran.
    bool WriteBackEnabled() const { return writeBack_; }
    // The counts of the last merge.
    const VolaMergeCounts &LastMerge() const { return lastMerge_; }
    // How long a save waits for a busy times database, in milliseconds.
    int SaveBusyMs = 100;

private:
    void Vola2DBSelect(int NumColumns, const VolaDBColumnsType &ColumnNames, const QString &SelectQuery);
    void Vola2DBQuery(const QString &VolaQuery);
    void MergeEvent(const QString &folder, const QString &number, VolaMergeCounts &counts);
    void ReportWriteBackFailure(const QString &why);

    VolaDatabase FDConnection1;
    VolaRows DBGrid_;
    QString label2_;
    QString errorLabel_ = QStringLiteral("Error: none yet");
    QString procRoot_;
    bool writeBack_ = false;
    bool failureReported_ = false;
    VolaMergeCounts lastMerge_;
};

} // namespace pistora
