/*
 * Works out what the digital scoreboard windows show, without drawing anything. DSLeaders and
 * DSBibOrder turn a half into lists of 1-based positions, and DSLeaderRows and DSPostingSlots turn
 * one page of such a list into cells and a highlight colour. The finisher queue and the paging
 * keep their state between calls and count in ticks, so their speed depends on how often the
 * caller calls Tick. The other functions depend on their arguments alone, with the current time
 * passed in.
 */
#include "hardware/rules/DigitalScoreboard.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/Scoreboard.h"

#include <algorithm>

namespace pistora {

namespace {

const char *const Module = "DSTiming";

} // namespace

SingleCourseScreenView::~SingleCourseScreenView() = default;
DigitalScoreboardQueue::~DigitalScoreboardQueue() = default;

DSTimeRow DSTimeRowOf(const QString &text, bool wordsAllowed)
{
    DSTimeRow row;
    QString t = text.trimmed();
    // Cleared before the word test, so "DNS" gives eight blank cells and not a word.
    if (t == QStringLiteral("DNS"))
        t.clear();
    if (wordsAllowed && !t.isEmpty() && !t.contains(QLatin1Char('.'))) {
        row.Word = true;
        row.WordText = t;
    }
    // The two blanks keep the point in the same cell as in a full time: "45." becomes "   45.  "
    // and "45.23" becomes "   45.23".
    QString cells = t.endsWith(QLatin1Char('.')) ? t + QStringLiteral("  ") : t;
    row.Cells = cells.size() > 8 ? cells.left(8) : cells.rightJustified(8, QLatin1Char(' '));
    return row;
}

QString DSRunningText(qint64 elapsedSeconds)
{
    if (elapsedSeconds <= 0)
        return QString();
    // The closing point makes DSTimeRowOf treat the text as a time, not a word, and leave the
    // hundredths cells blank.
    return FormatSeconds(elapsedSeconds, 5) + QStringLiteral(".");
}

QString DSRankText(int rank)
{
    return rank == 0 ? QString() : QStringLiteral("(") + QString::number(rank) + QStringLiteral(")");
}

bool DSFinisherQueue::Add(const QString &bib, int freezeTicks)
{
    if (Queue.size() >= Size)
        return false;
    // The same bib may be queued twice; Remove then takes only the earlier entry.
    Queue.append(bib);
    // Only a bib that becomes the head starts the freeze. Later ones wait without disturbing the
    // head's count.
    if (Queue.size() == 1)
        QueueItemCounter = freezeTicks;
    return true;
}

void DSFinisherQueue::Remove(const QString &bib, int freezeTicks)
{
    const qsizetype at = Queue.indexOf(bib);
    if (at < 0)
        return;
    Queue.removeAt(at);
    if (at == 0)
        QueueItemCounter = freezeTicks;
}

QString DSFinisherQueue::Tick(int freezeTicks)
{
    if (Queue.isEmpty())
        return QString();
    QString show;
    // A full counter marks the head's first tick, so Add, Remove and Tick have to be given the
    // same freezeTicks. With 3, the head is returned on the first tick, the counter runs 2, 1, 0,
    // and the third tick removes it. With 0, nothing is returned and each tick drops one entry.
    if (QueueItemCounter == freezeTicks && QueueItemCounter > 0)
        show = Queue.first();
    --QueueItemCounter;
    if (QueueItemCounter <= 0) {
        Queue.removeFirst();
        QueueItemCounter = freezeTicks;
    }
    return show;
}

QString DSPageLabel(int page, int pages)
{
    if (pages > 9)
        return QStringLiteral("Page ") + QString::number(page) + QStringLiteral("/") + QString::number(pages);
    return QStringLiteral(" Page ") + QString::number(page) + QStringLiteral(" / ") + QString::number(pages);
}

int DSPaging::Tick(int entries, int perPage, int fullTicks, int ticksPerEmpty)
{
    // Rounds up: 21 entries at 10 a page give 20 / 10 + 1 = 3. No entries still count as one page.
    // `perPage` must not be 0.
    const int pages = std::max(1, (entries - 1) / perPage + 1);
    // Also catches a list that shrank below the page being shown. With a single page the counter
    // is refilled on every tick, so a second page appearing later does not cut page 1 short.
    if (LeaderPage == 0 || pages == 1 || LeaderPage > pages) {
        LeaderPage = 1;
        LeaderCounter = fullTicks;
    } else if (LeaderCounter < 1) {
        LeaderPage = LeaderPage >= pages ? 1 : LeaderPage + 1;
        LeaderCounter = fullTicks;
        // A thinly filled last page is shown for less time: 23 entries at 10 a page leave 7 empty
        // slots, so with 50 full ticks and 4 per empty slot it gets 50 - 28 = 22. A result below 1
        // still shows the page for one tick.
        if (LeaderPage == pages)
            LeaderCounter -= ticksPerEmpty * (pages * perPage - entries);
    }
    --LeaderCounter;
    return pages;
}

DSColor DSHighlightColor(qint64 a)
{
    if (a < 0 || a >= 150)
        return DSColor{255, 255, 255};
    if (a < 120)
        return DSColor{255, 255, 0};
    // Blue rises by 17 every second half second: 120 and 121 give 0, 122 gives 17 and 149 gives 14
    // * 17 = 238, just short of the white at 150.
    return DSColor{255, 255, int((a - 120) / 2) * 0x11};
}

qint64 DSHalfSecondsSinceFinish(qint32 systemStartMs, qint32 runTimeMs, qint32 nowMs)
{
    // The -1 falls in the white range of DSHighlightColor, so a racer without a run time is not
    // highlighted.
    if (runTimeMs <= 0)
        return -1;
    // 30,000 ms since the finish give 60 half seconds, which is still yellow.
    return MsOfDayBetween(systemStartMs + runTimeMs, nowMs) / 500;
}

QString DSBibKey(const QString &bib)
{
    bool number = false;
    // The typed form is kept in the key, not the value: "12" gives " 12 " and "007" gives "007 ",
    // while "1000" is out of range and is used as text.
    const int n = bib.toInt(&number);
    if (number && n >= 1 && n <= 999)
        return bib.trimmed().rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ');
    return bib.size() > 4 ? bib.left(4) : bib.rightJustified(4, QLatin1Char(' '));
}

QList<int> DSBibOrder(const SexType &half)
{
    return Guarded(Module, 101, QList<int>(), [&] {
        struct Key {
            bool text;
            int number;
            QString key;
        };
        const int count = std::clamp(half.NumberComps, 0, MaxCompetitors);
        // One entry more than there are racers, because positions start at 1; entry 0 is not used.
        QList<Key> keys(count + 1);
        QList<int> order;
        for (int p = 1; p <= count; ++p) {
            const QString &bib = half.Comp[p].Bib;
            bool number = false;
            const int n = bib.trimmed().toInt(&number);
            const bool whole = number && n >= 1 && n <= 999;
            keys[p] = {!whole, whole ? n : 0, DSBibKey(bib)};
            order << p;
        }
        // Whole numbers by value first: the text key alone puts "  FA" before " 12 ".
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const Key &x = keys[a], &y = keys[b];
            if (x.text != y.text)
                return !x.text;
            // Equal keys keep their list order through the stable sort, as with "7" and "007", or
            // two long bibs that share their first four characters.
            return x.text ? x.key < y.key : x.number < y.number;
        });
        return order;
    });
}

QList<int> DSLeaders(const SexType &half, int run)
{
    return Guarded(Module, 102, QList<int>(), [&] {
        const int code = run == 1 ? CodeRun1 : CodeCombined;
        Array1<qint32, MaxCompetitors> keys;
        ResultKeysOf(half, code, keys);
        // Clamped so that a wrong count cannot lead past the competitor array.
        const int count = std::clamp(half.NumberComps, 0, MaxCompetitors);
        const TimeRules rules = TimeRulesOf(half.NonComp.Header);
        QList<int> order;
        for (int p = 1; p <= count; ++p)
            order << p;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        QList<int> leaders;
        for (const int p : order) {
            const CompetitorType &c = half.Comp[p];
            // The combined code needs a valid time in both runs, so a racer with only one of them
            // ends the list.
            const bool valid = code == CodeRun1 ? GetRunStatus(c, CodeRun1, rules) == StatusTime
                                                : GetRunStatus(c, CodeRun1, rules) == StatusTime &&
                                                      GetRunStatus(c, CodeRun2, rules) == StatusTime;
            // Stops instead of skipping, which relies on the result keys sorting racers with valid
            // times ahead of the rest.
            if (!valid)
                break;
            leaders << p;
        }
        return leaders;
    });
}

namespace {

DSColor FinishColor(const CompetitorType &c, int run, qint32 nowMs)
{
    // Guards the index into the run times; a run out of range gives the default white.
    if (run < 1 || run > MaxRuns)
        return DSColor();
    return DSHighlightColor(DSHalfSecondsSinceFinish(c.Time[run].SystemStart, RunTimeMs(c, run), nowMs));
}

QString Shown(const QString &text)
{
    const QString t = text.trimmed();
    return t == QStringLiteral("DNS") ? QString() : t;
}

QString RankCell(int rank)
{
    return rank == 0 ? QString() : QString::number(rank);
}

} // namespace

QList<DSCellRow> DSLeaderRows(const SexType &half, int run, const QList<int> &leaders, int page, qint32 nowMs)
{
    return Guarded(Module, 103, QList<DSCellRow>(), [&] {
        const int code = run == 1 ? CodeRun1 : CodeCombined;
        QList<DSCellRow> rows;
        for (int r = 1; r <= 10; ++r) {
            // Row 3 of page 2 is entry 13, read at index 12. The 10 has to agree with the
            // `perPage` given to DSPaging for the leaders.
            const int at = (page - 1) * 10 + r;
            DSCellRow row;
            if (at >= 1 && at <= leaders.size()) {
                // The list holds positions in this half, so it must come from the same half,
                // unchanged since.
                const int p = leaders[at - 1];
                const CompetitorType &c = half.Comp[p];
                // The rank comes from RunRank and not from the row number.
                row.Cells = {QString::number(RunRank(half, c, p, code)), c.Bib, QStringLiteral(" ") + c.Name,
                             RunResultText(c, code).trimmed()};
                row.Color = FinishColor(c, run, nowMs);
            } else {
                // An empty row keeps the same four cells as a filled one, so a reader can index
                // them without checking.
                row.Cells = QList<QString>(4);
            }
            rows << row;
        }
        return rows;
    });
}

QList<DSCellRow> DSPostingSlots(const SexType &half, int run, const QList<int> &order, int page, bool club,
                                qint32 nowMs)
{
    return Guarded(Module, 104, QList<DSCellRow>(), [&] {
        QList<DSCellRow> slots;
        for (int j = 1; j <= 50; ++j) {
            // Slot 1 of page 2 is entry 51; slots past the end of the order get nine empty cells
            // and stay white.
            const int at = (page - 1) * 50 + j;
            DSCellRow slot;
            if (at >= 1 && at <= order.size()) {
                const int p = order[at - 1];
                const CompetitorType &c = half.Comp[p];
                slot.Cells = {c.Bib,
                              QStringLiteral(" ") + c.Name,
                              club ? c.ClubQuota : c.CompClass,
                              Shown(RunResultText(c, CodeRun1)),
                              RankCell(RunRank(half, c, p, CodeRun1)),
                              Shown(RunResultText(c, CodeRun2)),
                              RankCell(RunRank(half, c, p, CodeRun2)),
                              Shown(RunResultText(c, CodeCombined)),
                              RankCell(RunRank(half, c, p, CodeCombined))};
                // `run` decides only the colour; both runs and the total are filled in whichever
                // run is given.
                slot.Color = FinishColor(c, run, nowMs);
            } else {
                slot.Cells = QList<QString>(9);
            }
            slots << slot;
        }
        return slots;
    });
}

QString DSClockText(qint64 timeOfDayMs)
{
    // The second remainder brings a negative time back into the day: -1000 ms becomes 86399
    // seconds and shows as "11:59:59".
    const qint64 seconds = ((timeOfDayMs / 1000) % 86400 + 86400) % 86400;
    // Hours 0 and 12 both leave 0 and are shown as 12; 13:05:09 becomes " 1:05:09".
    int h = int(seconds / 3600) % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char(' '))
        .arg(int(seconds / 60 % 60), 2, 10, QLatin1Char('0'))
        .arg(int(seconds % 60), 2, 10, QLatin1Char('0'));
}

} // namespace pistora
