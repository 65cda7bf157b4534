/*
 * Supplies the time and random numbers through one replaceable clock, and converts between Qt
 * dates and day counts. The shorthands ask TheClock() on each call, so a newly installed clock
 * takes effect at once. The statics sit inside functions and are built on first use, which keeps
 * them independent of the order in which source files are initialised.
 */
#include "core/base/Clock.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTime>

#include <cmath>

namespace pistora {

namespace {

const QDate &epoch()
{
    static const QDate day(1899, 12, 30);
    return day;
}

ClockSource *&installed()
{
    static ClockSource *clock = nullptr;
    return clock;
}

SystemClock &systemClock()
{
    static SystemClock clock;
    return clock;
}

QElapsedTimer &monotonic()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

} // namespace

ClockSource::~ClockSource() = default;

SystemClock::SystemClock()
{
    monotonic();
}

qint64 SystemClock::timeOfDayMicro() const
{
    // QTime has only milliseconds; the high-resolution counter supplies the microseconds so that
    // two impulses within one millisecond still differ.
    const QTime t = QTime::currentTime();
    // Only the part below one millisecond is taken: 5432100 ns are 5432 microseconds, of which 432
    // are added.
    const qint64 micro = (monotonic().nsecsElapsed() / 1000) % 1000;
    return qint64(t.msecsSinceStartOfDay()) * 1000 + micro;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::highResCounter() const
{
    return monotonic().nsecsElapsed();
}

qint64 SystemClock::highResFrequency() const
{
    return 1000000000;
}

int SystemClock::randomBelow(int range)
{
    // Tested before the cast, which would turn a negative range into a huge unsigned one.
    if (range <= 0)
        return 0;
    return int(QRandomGenerator::global()->bounded(quint32(range)));
}

ClockSource &TheClock()
{
    ClockSource *clock = installed();
    return clock ? *clock : systemClock();
}

// Only the pointer is stored, so the clock must outlive its installation; install nullptr or
// another clock before destroying it.
void InstallClock(ClockSource *clock)
{
    installed() = clock;
}

qint64 TimeOfDayMicro()
{
    return TheClock().timeOfDayMicro();
}

qint64 TimeOfDayMs()
{
    return TheClock().timeOfDayMicro() / 1000;
}

DateTimeValue NowDateTime()
{
    return ToDateTimeValue(TheClock().now());
}

DateTimeValue TodayDate()
{
    return ToDateValue(TheClock().now().date());
}

int RandomBelow(int range)
{
    return TheClock().randomBelow(range);
}

// Negative times show as 00:00:00 and hours wrap at 24. 3661000000 microseconds are 3661 seconds,
// shown as 01:01:01.
QString FormatClockHHNNSS(qint64 timeOfDayMicro)
{
    qint64 seconds = timeOfDayMicro / 1000000;
    if (seconds < 0)
        seconds = 0;
    const int h = int((seconds / 3600) % 24);
    const int n = int((seconds / 60) % 60);
    const int s = int(seconds % 60);
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QChar(u'0'))
        .arg(n, 2, 10, QChar(u'0'))
        .arg(s, 2, 10, QChar(u'0'));
}

DateTimeValue ToDateValue(const QDate &d)
{
    // The epoch day itself also gives 0.0, so the result can't tell it from an invalid date.
    if (!d.isValid())
        return 0.0;
    return double(epoch().daysTo(d));
}

DateTimeValue ToDateTimeValue(const QDateTime &dt)
{
    if (!dt.isValid())
        return 0.0;
    const double days = ToDateValue(dt.date());
    const double fraction = double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
    // Before the epoch the fraction still counts forward from midnight of that day.
    return days >= 0 ? days + fraction : days - fraction;
}

QDate FromDateValue(DateTimeValue value)
{
    return epoch().addDays(qint64(std::trunc(value)));
}

// Reverses ToDateTimeValue, also before the epoch: -1.75 splits into day -1 and 0.75, which is
// 18:00 on 29 December 1899. Rounding down instead of truncating would land a day too early.
QDateTime FromDateTimeValue(DateTimeValue value)
{
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    qint64 ms = qint64(std::llround(fraction * 86400000.0));
    QDate day = epoch().addDays(qint64(whole));
    // Rounding can reach a full day, as with a fraction of 0.999999999; that is midnight of the
    // next day and no valid time of this one.
    if (ms >= 86400000) {
        ms -= 86400000;
        day = day.addDays(1);
    }
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace pistora
