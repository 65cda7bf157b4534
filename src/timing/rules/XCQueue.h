#pragma once

// One queue of a cross-country timing point (a start or the finish): bibs the crew keyed waiting
// for their times, or times the timer sent waiting for their bibs, never both. Whichever comes
// second is matched with the oldest waiting item. The queue holds values; its grid only shows them
// (row 1 the newest, the place counted from the bottom, so the next to be matched shows "1").

#include "timing/rules/TimingGrid.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <deque>

namespace pistora {

enum XCQueueKind { QueueEmpty = 0, QueueTimes = 1, QueueBibs = 2 };

// A waiting item: a time of day in ms, or a bib as typed with the competitor it names.
struct XCQueueItem {
    qint32 TimeMs = 0;
    QString Bib;
    int Half = 0;     // 1 or 2
    int Position = 0; // 1-based, in that half's list
    QString Name;
};

class XCQueue {
public:
    XCQueueKind Kind() const { return items_.empty() ? QueueEmpty : kind_; }
    int Count() const { return int(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    // The next item to be matched.
    const XCQueueItem &Oldest() const { return items_.front(); }

    // A new newest item; a time joins only an empty queue or one of times, a bib only an empty
    // queue or one of bibs (false otherwise).
    bool PushTime(qint32 ms);
    bool PushBib(const XCQueueItem &item);
    // A new oldest item (the next to be matched) of the queue's kind, or of `kind` when empty.
    bool PutOldest(const XCQueueItem &item, XCQueueKind kind);
    XCQueueItem TakeOldest();
    XCQueueItem TakeNewest();
    void Clear();

    // Whether the competitor's bib waits: the half's bibs compared as the look-up compares them
    // (surrounding blanks and ASCII letter case ignored).
    bool HoldsBib(int half, const QString &bib) const;

    // "empty" (or `emptyText`), "1 Comp", "3 Comps", "1 Time", "2 Times".
    QString CountText(const QString &emptyText = QStringLiteral("empty")) const;

    // Fills the grid: header cells from the kind, one row per item (one blank row when empty).
    void ShowIn(TTimingGrid &grid, const QString &emptyText, const QStringList &bibHeaders,
                const QStringList &timeHeaders) const;

private:
    static QString key(int half, const QString &bib);
    bool canTake(XCQueueKind kind) const { return items_.empty() || kind_ == kind; }
    void forget(const XCQueueItem &item);

    std::deque<XCQueueItem> items_; // front: the oldest
    XCQueueKind kind_ = QueueEmpty;
    QHash<QString, int> bibs_;      // the waiting bibs by key, for the duplicate test
};

// A waiting time as the queue shows it: thousandths, right-aligned in 12 ("10:15:30.123"); a time
// of exactly midnight shows too.
QString XCQueueTimeText(qint32 ms);

} // namespace pistora
