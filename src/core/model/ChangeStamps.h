#pragma once

// Change stamps and the live-results queue. Every change of a competitor gives it a change
// sequence number (once) and a high-resolution counter reading, and moves the program-wide stamp
// of the last change, so the timed backup and the companion program's change feed notice changes
// without comparing records. Results and messages for the Zentrova live-results service wait in a
// ring of 2000 items that the online services' timer drains.

#include "core/base/Array1.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <atomic>

namespace pistora {

struct CompetitorType;

// The next change sequence number to hand out: 1 at program start, only ever growing. Written
// on the main thread only.
extern qint32 NextChangeSequence;

// The counter reading of the last change of any competitor (or of the companion change queue).
// One atomic 64-bit value, so that it can be read from any thread.
extern std::atomic<qint64> LastChangeStamp;

// The high-resolution counter now; 0 when it cannot be read.
qint64 PerformanceStamp();

// Gives the competitor its sequence number when it has none, and stamps it and the program-wide
// stamp with the counter now. Called after every change to a competitor record.
void MarkCompetitorChanged(CompetitorType &competitor);

// A competitor's stamps read as whole values, for readers on other threads.
qint64 ReadChangeStamp(const CompetitorType &competitor);
qint32 ReadCompID(const CompetitorType &competitor);

// ---------------------------------------------------------------------------------------------
// Live-results queue

struct RTReportType {
    QString RTName;
    QString RTLine;
    bool operator==(const RTReportType &) const = default;
};

struct RTQueueType {
    // "C" a competitor's data, "M" a message, "R" a report or a report's attachment, "D" and "Z"
    // before and after the "C" items of a full upload.
    QChar RTTask;
    // A competitor item: its list position in its half when it was queued (see RTCompID); a report
    // item: the report kind.
    qint32 RTWho = 0;
    // A competitor item: which data ("A" all, "A1"/"A2" a run's data, "R1"/"R2" a run's result,
    // "I1"/"I2" a run's intermediates); a message item: the message.
    QString RTToSend;
    RTReportType RTReport; // report items only
    qint32 RTX = 0;        // the sender's acknowledgement number; 0 while unsent
    // The half the item belongs to, and for a competitor item the competitor's change sequence
    // number. A sort, an insertion, a hide or a half switch before the item is sent moves the
    // competitor, so the sender finds it again by these (RTItemPosition) rather than by RTWho.
    qint32 RTSex = 0;
    qint32 RTCompID = 0;
    bool operator==(const RTQueueType &) const = default;
};

inline constexpr int RTQueueSize = 2000;

// The ring: RTQueueIn is the next slot to fill, RTQueueOut the next slot to send (the sender's);
// the ring is empty when they are equal, so at most RTQueueSize - 1 items wait.
extern Array1<RTQueueType, RTQueueSize> RTQueue;
extern int RTQueueIn;
extern int RTQueueOut;

// Appends one item for the current half. Not queued: a "C" item for list position 450 or above
// (forerunners), anything while the current half's RTDontSend is set, and a new item while the
// ring is full (an item equal to one that already waits unsent is then taken as queued, since the
// data is read when it is sent). Returns whether the item waits in the ring.
bool QueueRTTask(QChar task, qint32 who, const QString &toSend, const QString &reportName = QString(),
                 const QString &reportLine = QString());
// The same for half `half` (1 or 2), whichever half is current: a screen that times both halves
// queues each competitor's item for its own half.
bool QueueRTTaskInHalf(int half, QChar task, qint32 who, const QString &toSend);

// A full upload of the current half: "D", a "C" item with "A" for every list position, "Z".
// Returns how many items did not fit into the ring.
int QueueRTFullUpload();
// The warning when items of a full upload did not fit.
QString RTQueueFullText(int refused);

// Number of items waiting, and whether another one fits.
int RTQueueCount();
bool RTQueueFull();
// Empties the ring (both indexes 1), as at program start.
void ClearRTQueue();

// The list position, in the item's half, of the competitor a "C" item was queued for, now;
// 0 when it is no longer in the list (hidden or deleted).
int RTItemPosition(const RTQueueType &item);

} // namespace pistora
