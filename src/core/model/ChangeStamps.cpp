/*
 * Numbers and timestamps competitor changes, and keeps the ring of live-results items that wait to
 * be sent. A changed competitor takes a number from NextChangeSequence once and a new counter
 * reading on each change, which also goes into LastChangeStamp. Queued competitor items carry the
 * same number, so RTItemPosition can turn an item back into a list position after the list has
 * been reordered. Queueing advances RTQueueIn, the sender advances RTQueueOut, and ClearRTQueue
 * resets both.
 */
#include "core/model/ChangeStamps.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

namespace pistora {

namespace {

const char *const Module = "USSALib";

// A forerunner holds the list positions from here up; live results never name one.
constexpr qint32 FirstForerunnerPosition = 450;

} // namespace

// Starts at 1 because a CompID of 0 means that the competitor has no number yet.
qint32 NextChangeSequence = 1;
std::atomic<qint64> LastChangeStamp{0};

Array1<RTQueueType, RTQueueSize> RTQueue;
int RTQueueIn = 1;
int RTQueueOut = 1;

qint64 PerformanceStamp()
{
    return Guarded(Module, 901, qint64(0), [] { return TheClock().highResCounter(); });
}

void MarkCompetitorChanged(CompetitorType &competitor)
{
    GuardedVoid(Module, 902, [&] {
        if (competitor.CompID == 0) {
            std::atomic_ref<qint32>(competitor.CompID).store(NextChangeSequence, std::memory_order_relaxed);
            ++NextChangeSequence;
        }
        // Stored after the number, with release order: a reader that sees this stamp through
        // ReadChangeStamp and then calls ReadCompID also sees the number. LastChangeStamp comes
        // last, so whoever acquires its new value finds the competitor's own stamp already in
        // place.
        const qint64 stamp = PerformanceStamp();
        std::atomic_ref<qint64>(competitor.ChangeStamp).store(stamp, std::memory_order_release);
        LastChangeStamp.store(stamp, std::memory_order_release);
    });
}

qint64 ReadChangeStamp(const CompetitorType &competitor)
{
    // atomic_ref needs a non-const object, hence the cast; the load writes nothing.
    return std::atomic_ref<qint64>(const_cast<qint64 &>(competitor.ChangeStamp)).load(std::memory_order_acquire);
}

qint32 ReadCompID(const CompetitorType &competitor)
{
    return std::atomic_ref<qint32>(const_cast<qint32 &>(competitor.CompID)).load(std::memory_order_relaxed);
}

int RTQueueCount()
{
    // Adding the size keeps the difference from going negative once RTQueueIn has wrapped: with
    // RTQueueIn 3 and RTQueueOut 1999 it gives 4, for slots 1999, 2000, 1 and 2.
    return (RTQueueIn - RTQueueOut + RTQueueSize) % RTQueueSize;
}

bool RTQueueFull()
{
    return RTQueueCount() >= RTQueueSize - 1;
}

void ClearRTQueue()
{
    GuardedVoid(Module, 903, [] {
        for (RTQueueType &item : RTQueue)
            item = RTQueueType();
        RTQueueIn = 1;
        RTQueueOut = 1;
    });
}

namespace {

// Whether an item that waits behind the one being sent already carries what `item` would.
bool AlreadyWaiting(const RTQueueType &item)
{
    // Starts one slot past RTQueueOut, since that item may already be on its way with older data.
    // The ring must not be empty here: the walk would begin beyond RTQueueIn and go through slots
    // that hold no waiting item.
    for (int slot = RTQueueOut % RTQueueSize + 1; slot != RTQueueIn; slot = slot % RTQueueSize + 1) {
        const RTQueueType &waiting = RTQueue[slot];
        if (waiting.RTTask != item.RTTask || waiting.RTSex != item.RTSex || waiting.RTToSend != item.RTToSend)
            continue;
        // Competitor items match by number, because the same competitor may have been queued from
        // another list position. Reports must also agree in name and line, so different reports of
        // one kind are kept apart.
        if (item.RTTask == QLatin1Char('C')) {
            if (waiting.RTCompID == item.RTCompID)
                return true;
        } else if (waiting.RTWho == item.RTWho &&
                   (item.RTTask != QLatin1Char('R') || waiting.RTReport == item.RTReport)) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace {

bool queueRTTask(int half, QChar task, qint32 who, const QString &toSend, const QString &reportName,
                 const QString &reportLine)
{
    return Guarded(Module, 904, false, [&] {
        const bool competitorItem = task == QLatin1Char('C');
        if (competitorItem && who >= FirstForerunnerPosition)
            return false;
        SexType &sex = Race.Sex[half];
        if (sex.NonComp.RTData.RTDontSend)
            return false;

        RTQueueType item = RTQueue[RTQueueIn];
        item.RTTask = task;
        item.RTWho = who;
        item.RTToSend = toSend;
        if (task == QLatin1Char('R')) {
            item.RTReport.RTName = reportName;
            item.RTReport.RTLine = reportLine;
        }
        item.RTSex = half;
        item.RTCompID = 0;
        if (competitorItem) {
            CompetitorType &competitor = sex.Comp[who];
            // The sender finds the competitor again by its sequence number; one that never
            // changed gets its number now (without a stamp: nothing about it changed).
            if (competitor.CompID == 0) {
                // This happens before the check for a full ring, so a competitor keeps its new
                // number even when the item is refused.
                std::atomic_ref<qint32>(competitor.CompID).store(NextChangeSequence, std::memory_order_relaxed);
                ++NextChangeSequence;
            }
            item.RTCompID = competitor.CompID;
        }

        if (RTQueueFull()) {
            // A full ring must never be mistaken for an empty one: the new item is refused,
            // unless the same item already waits (its data is read when it is sent).
            if (AlreadyWaiting(item))
                return true;
            LogErrorTrace(QString::fromLatin1(Module), 905, QStringLiteral("ERangeError"));
            return false;
        }
        // The slot is filled before the index moves past it. Slots run from 1 to 2000, so 1999
        // leads to 2000 and 2000 back to 1.
        RTQueue[RTQueueIn] = item;
        RTQueueIn = RTQueueIn % RTQueueSize + 1;
        return true;
    });
}

} // namespace

bool QueueRTTask(QChar task, qint32 who, const QString &toSend, const QString &reportName, const QString &reportLine)
{
    return queueRTTask(Race.CurrentSex, task, who, toSend, reportName, reportLine);
}

bool QueueRTTaskInHalf(int half, QChar task, qint32 who, const QString &toSend)
{
    return queueRTTask(half, task, who, toSend, QString(), QString());
}

int QueueRTFullUpload()
{
    // With 100 competitors and 1950 other items waiting, 49 places are left: "D" and 48
    // competitors fit, and the other 52 and "Z" make 53 refused.
    return Guarded(Module, 907, 0, [] {
        int refused = 0;
        const auto queue = [&refused](QChar task, qint32 who, const QString &what) {
            // Refused for another reason (a forerunner's place, Send Data off) is not a full ring.
            if (!QueueRTTask(task, who, what) && RTQueueFull())
                ++refused;
        };
        queue(u'D', 0, QString());
        for (int position = 1; position <= CurrentHalf().NumberComps; ++position)
            queue(u'C', position, QStringLiteral("A"));
        queue(u'Z', 0, QString());
        return refused;
    });
}

QString RTQueueFullText(int refused)
{
    return QStringLiteral("The Zentrova send queue is full: %1 items could not be queued.\r\r"
                          "Upload All Competitors again once the queue has emptied.")
        .arg(refused);
}

int RTItemPosition(const RTQueueType &item)
{
    return Guarded(Module, 906, 0, [&] {
        // Competitors without a number also hold 0, so a search for 0 could return an unrelated
        // one. The half is checked before it is used as an index.
        if (item.RTCompID == 0 || item.RTSex < 1 || item.RTSex > 2)
            return 0;
        const SexType &sex = Race.Sex[item.RTSex];
        for (int position = 1; position <= sex.NumberComps; ++position)
            if (sex.Comp[position].CompID == item.RTCompID)
                return position;
        return 0;
    });
}

} // namespace pistora
