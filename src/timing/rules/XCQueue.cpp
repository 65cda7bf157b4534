/*
 * Keeps waiting items in a deque, oldest at the front, together with a count per bib that answers
 * the duplicate test without a walk through the items. Each push, put-back and take of a bib
 * changes both, so they stay in step. The first item fixes the kind, which then holds until the
 * queue runs empty. ShowIn copies the items to a grid in reverse order.
 */
#include "timing/rules/XCQueue.h"

#include "core/base/TextUtils.h"

namespace pistora {

QString XCQueueTimeText(qint32 ms)
{
    // Midnight gets its own text, 4 blanks and 8 characters, to keep the width of 12.
    if (ms == 0)
        return QStringLiteral("    0:00.000");
    return FormatTimeMsThousandths(ms, 12);
}

QString XCQueue::key(int half, const QString &bib)
{
    // Bib " ab12 " of half 2 gives "2:AB12", so the same bib in the other half is another key.
    return QString::number(half) + QLatin1Char(':') + UpperCaseAscii(bib.trimmed());
}

void XCQueue::forget(const XCQueueItem &item)
{
    if (kind_ != QueueBibs)
        return;
    // PutOldest does not refuse a duplicate, so one key may stand for several items and goes only
    // when its count reaches 0.
    const auto it = bibs_.find(key(item.Half, item.Bib));
    if (it != bibs_.end() && --it.value() <= 0)
        bibs_.erase(it);
}

bool XCQueue::PushTime(qint32 ms)
{
    if (!canTake(QueueTimes))
        return false;
    kind_ = QueueTimes;
    XCQueueItem item;
    item.TimeMs = ms;
    items_.push_back(item);
    return true;
}

bool XCQueue::PushBib(const XCQueueItem &item)
{
    if (!canTake(QueueBibs))
        return false;
    kind_ = QueueBibs;
    items_.push_back(item);
    ++bibs_[key(item.Half, item.Bib)];
    return true;
}

bool XCQueue::PutOldest(const XCQueueItem &item, XCQueueKind kind)
{
    // A queue that holds items keeps its own kind and ignores the argument.
    const XCQueueKind k = items_.empty() ? kind : kind_;
    if (k == QueueEmpty)
        return false;
    kind_ = k;
    items_.push_front(item);
    if (k == QueueBibs)
        ++bibs_[key(item.Half, item.Bib)];
    return true;
}

XCQueueItem XCQueue::TakeOldest()
{
    if (items_.empty())
        return {};
    XCQueueItem item = items_.front();
    forget(item);
    items_.pop_front();
    return item;
}

XCQueueItem XCQueue::TakeNewest()
{
    if (items_.empty())
        return {};
    XCQueueItem item = items_.back();
    forget(item);
    items_.pop_back();
    return item;
}

void XCQueue::Clear()
{
    items_.clear();
    bibs_.clear();
    kind_ = QueueEmpty;
}

bool XCQueue::HoldsBib(int half, const QString &bib) const
{
    return Kind() == QueueBibs && bibs_.contains(key(half, bib));
}

QString XCQueue::CountText(const QString &emptyText) const
{
    const int n = Count();
    switch (Kind()) {
    case QueueEmpty: return emptyText;
    case QueueBibs: return QString::number(n) + (n == 1 ? QStringLiteral(" Comp") : QStringLiteral(" Comps"));
    case QueueTimes: return QString::number(n) + (n == 1 ? QStringLiteral(" Time") : QStringLiteral(" Times"));
    }
    return emptyText;
}

void XCQueue::ShowIn(TTimingGrid &grid, const QString &emptyText, const QStringList &bibHeaders,
                     const QStringList &timeHeaders) const
{
    QStringList headers = {CountText(emptyText)};
    headers << (Kind() == QueueTimes ? timeHeaders : bibHeaders);
    if (grid.Headers() != headers)
        grid.SetHeaders(headers);
    const int n = Count();
    const int rows = std::max(n, 1);
    if (grid.RowCount() != rows + 1)
        grid.SetRowCount(rows + 1);
    if (n == 0) {
        grid.ClearRow(1);
        return;
    }
    // Row 1 the newest, row n the oldest; the oldest is place "1".
    for (int row = 1; row <= n; ++row) {
        // With 3 items, row 1 shows items_[2] as place 3 and row 3 shows items_[0] as place 1.
        const XCQueueItem &item = items_[std::size_t(n - row)];
        grid.SetCell(row, 0, QString::number(n - row + 1));
        if (Kind() == QueueTimes) {
            grid.SetCell(row, 1, XCQueueTimeText(item.TimeMs));
            grid.SetCell(row, 2, QString());
        } else {
            grid.SetCell(row, 1, item.Bib);
            grid.SetCell(row, 2, item.Name);
        }
    }
}

} // namespace pistora
