/*
 * Keeps one process-wide list of notices behind its own mutex, which each function that reads or
 * changes the list holds while it does so. UpdateChangeQueue writes: it either refreshes the item
 * that has the same description or appends one, and publishes the new stamp through
 * LastChangeStamp before the lock is released. Readers get a copy from ChangeQueueItems and can go
 * through it without the lock.
 */
#include "core/model/CompanionQueue.h"

#include "core/model/ChangeStamps.h"
#include "core/base/ErrorTrace.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace pistora {

namespace {

const char *const Module = "SkeynaServer";

struct Queue {
    QMutex mutex;
    QList<ChangeQueueItem> items;
};

Queue &TheQueue()
{
    static Queue queue;
    return queue;
}

const QLatin1String DeleteCompPrefix("DeleteComp");

} // namespace

void UpdateChangeQueue(const QString &Description, const QString &Data)
{
    GuardedVoid(Module, 101, [&] {
        Queue &queue = TheQueue();
        QMutexLocker lock(&queue.mutex);
        // Clearing the race is an event, not a state: every clear is announced anew, and the
        // removals before it are moot once the companion has emptied its list.
        const bool clearRace = Description == QLatin1String("ClearRace");
        if (clearRace)
            queue.items.removeIf([](const ChangeQueueItem &item) { return item.Description.startsWith(DeleteCompPrefix); });
        // A refreshed item keeps its place, so the list runs in order of first recording, while
        // the stamps need not rise along it. Descriptions stay unique because the loop returns at
        // the first match.
        for (ChangeQueueItem &item : queue.items) {
            if (item.Description != Description)
                continue;
            // Repeated data returns before stamping, so readers see no change; a repeated
            // ClearRace goes on and gets a new stamp.
            if (item.Data == Data && !clearRace)
                return;
            item.Data = Data;
            item.ChangeStamp = PerformanceStamp();
            LastChangeStamp.store(item.ChangeStamp, std::memory_order_release);
            return;
        }
        ChangeQueueItem item;
        item.Description = Description;
        item.Data = Data;
        item.ChangeStamp = PerformanceStamp();
        queue.items.append(item);
        LastChangeStamp.store(item.ChangeStamp, std::memory_order_release);
    });
}

QList<ChangeQueueItem> ChangeQueueItems()
{
    return Guarded(Module, 102, QList<ChangeQueueItem>(), [] {
        Queue &queue = TheQueue();
        QMutexLocker lock(&queue.mutex);
        return queue.items;
    });
}

int ChangeQueueCount()
{
    Queue &queue = TheQueue();
    QMutexLocker lock(&queue.mutex);
    return int(queue.items.size());
}

void ClearChangeQueue()
{
    Queue &queue = TheQueue();
    QMutexLocker lock(&queue.mutex);
    queue.items.clear();
}

QString CurrentSexNoticeData(int half)
{
    return QStringLiteral("CurrentSex|<CurrentSex>%1</CurrentSex>").arg(half);
}

QString DeleteCompNotice(qint32 compID)
{
    return DeleteCompPrefix + QString::number(compID);
}

} // namespace pistora
