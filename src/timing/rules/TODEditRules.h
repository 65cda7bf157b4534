#pragma once

// The time-of-day editor's rules: which stored time of a run each edit shows, the status items,
// what a click on a status does, the texts beside the times and the audit rule of OK. The window
// (TTODEditForm) shows a working copy of the competitor through these and stores it through the
// core's merge (EditCompStore.h), so a time a timing screen stored meanwhile is never undone.

#include "core/model/RaceData.h"

#include <QList>
#include <QString>

namespace pistora {

// One time edit: the stored field of run `Run` it shows.
struct TODFieldType {
    enum Kind { Start, Interval, Finish, SpeedStart, SpeedEnd, HandStart, HandFinish, HandElapsed,
                SysBStart, SysBFinish, SysBElapsed };
    int Run = 1;
    Kind What = Start;
    int Index = 0;       // intermediate 1..6 or speed trap 1..3
    QString Control;     // the edit's name
    bool Paste = false;  // a "Paste" button beside it
};

// The 37 edits, run 1 then run 2, each run in the order ReadTODFields reads them.
const QList<TODFieldType> &TODFields();
qint64 &TODFieldValue(CompetitorType &competitor, const TODFieldType &field);
qint64 TODFieldValue(const CompetitorType &competitor, const TODFieldType &field);
// The paste buttons' edits, in the order of the buttons.
QList<int> TODPasteFields();

// "NPS", "DNS", "TIME", "DNF", "DSQ", "DNQ".
const QStringList &TODStatusItems();
// The item of a stored status; -1 for a status without an item (DNS2, DNF2, DSQ2, NPS2, 3), which
// the editor shows with no item selected and keeps unless the user clicks one.
int TODStatusItem(qint32 status);
qint32 TODItemStatus(int item);

// The text of an edit: the time of day with six decimals, empty for 0.
QString TODFieldText(qint64 microseconds);
// A typed text: empty clears (0); a text the parser refuses (it warns) keeps `old`.
qint64 ParseTODField(const QString &text, qint64 old);

// The labels beside the times.
QString TODIntermediateLabel(const CompetitorType &competitor, int run, int n);
QString TODFinishLabel(const CompetitorType &competitor, int run);
QString TODSpeedLabel(const TimeType &run, int trap);

// A click on status item `item` of run `run` of the working copy: the status checks and questions
// (through the prompts). "Yes" to DNS clears the run's times but keeps its audit lines.
void TODStatusClick(CompetitorType &competitor, int run, int item);

// What OK compares per run: the finish label and the status item.
QString TODAuditText(const CompetitorType &competitor, int run);
// OK: one "TOD Edit" audit line on each run whose text changed from `original`.
void AddTODEditAuditLines(CompetitorType &competitor, const QString original[2]);

// "How to Enter Times Quickly".
QString HowToEnterTimesText();

} // namespace pistora
