#pragma once

// The change queue of the companion program (Skeyna): notices of changes that are not a
// competitor's own data (the race cleared, the half switched, a competitor removed, a new header,
// the software's identity), each kept once by its description with the data and stamp of its
// newest state. The companion server reads it; it holds a lock of its own, so that it can be read
// from any thread.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace pistora {

struct ChangeQueueItem {
    qint64 ChangeStamp = 0;
    QString Description;
    QString Data;
    bool operator==(const ChangeQueueItem &) const = default;
};

// The number of descriptions the queue is laid out for. More are kept, never dropped: a
// companion that missed a "DeleteComp" or "Header" notice would go on showing stale data.
inline constexpr int ChangeQueueCapacity = 1000;

// Records a notice. An item with the same description takes the new data and a new stamp when
// the data differs (the same data changes nothing); a new description is appended. Every stamped
// change moves LastChangeStamp too. A "ClearRace" notice is stamped anew every time (each clear
// must reach the companion) and drops the "DeleteComp" notices before it, since the companion
// empties its whole list on it.
void UpdateChangeQueue(const QString &Description, const QString &Data);

// A copy of the items, oldest first.
QList<ChangeQueueItem> ChangeQueueItems();
int ChangeQueueCount();

// Empties the queue (program start).
void ClearChangeQueue();

// The notice texts of the race core.
QString CurrentSexNoticeData(int half);
QString DeleteCompNotice(qint32 compID);

} // namespace pistora
