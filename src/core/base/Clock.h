#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>

namespace pistora {

// Date-times are day counts from 30 December 1899 with the time of day as the fraction, as the
// race and defaults files store them.
using DateTimeValue = double;

// The one source of the wall clock, the high-resolution counter and random numbers. Timing,
// autosave, backups, undo time-outs and draws read it, so tests can install a clock of their own.
class ClockSource {
public:
    virtual ~ClockSource();
    // Local time of day in microseconds since midnight.
    virtual qint64 timeOfDayMicro() const = 0;
    // Local date and time.
    virtual QDateTime now() const = 0;
    // A monotonic high-resolution counter and its ticks per second.
    virtual qint64 highResCounter() const = 0;
    virtual qint64 highResFrequency() const = 0;
    // A uniformly drawn integer in 0 .. range-1 (0 when range <= 0).
    virtual int randomBelow(int range) = 0;
};

// The system clock and a seeded random generator.
class SystemClock : public ClockSource {
public:
    SystemClock();
    qint64 timeOfDayMicro() const override;
    QDateTime now() const override;
    qint64 highResCounter() const override;
    qint64 highResFrequency() const override;
    int randomBelow(int range) override;
};

// The clock in force. Installing nullptr restores the system clock; the caller keeps ownership.
ClockSource &TheClock();
void InstallClock(ClockSource *clock);

// Shorthands read through TheClock().
qint64 TimeOfDayMicro();
qint64 TimeOfDayMs();
DateTimeValue NowDateTime();
DateTimeValue TodayDate();
int RandomBelow(int range);

// "hh:nn:ss" of a time of day in microseconds.
QString FormatClockHHNNSS(qint64 timeOfDayMicro);

// Conversions between QDate/QDateTime and day counts.
DateTimeValue ToDateTimeValue(const QDateTime &dt);
DateTimeValue ToDateValue(const QDate &d);
QDateTime FromDateTimeValue(DateTimeValue value);
QDate FromDateValue(DateTimeValue value);

} // namespace pistora
