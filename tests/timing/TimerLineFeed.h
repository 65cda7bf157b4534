#pragma once

// A serial timer fed through a pseudo-terminal in the end-to-end tests: the lines the test's timer
// sends, and a reader that turns each line the program's timer port receives into an impulse.

#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimerSetup.h"
#include "support/FakeClock.h"
#include "timing/SingleCourseFixture.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace pistora::test {

// What the timer sends: the raw input and the time of day, one line each.
struct TimerLine {
    int input;
    qint64 micro;
    QByteArray text() const
    {
        const qint64 ms = micro / 1000;
        return QByteArray::number(input) + ' ' +
               QStringLiteral("%1:%2:%3.%4")
                   .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                   .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                   .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                   .arg(micro % 1000000, 6, 10, QLatin1Char('0'))
                   .toLatin1() +
               '\r';
    }
};

// The raw impulse path, as a timer's line parser uses it: input and time of day, mapped.
class RawLineReader {
public:
    RawLineReader(TimerSetup &setup, FakeClock &clock) : setup_(setup), clock_(clock)
    {
        QObject::connect(setup.TimerSerial, &SerialPort::Received, setup.TimerSerial,
                         [this](const QByteArray &bytes) { take(bytes); });
    }
    int Lines = 0;

private:
    void take(const QByteArray &bytes)
    {
        buffer_ += bytes;
        for (qsizetype end = buffer_.indexOf('\r'); end >= 0; end = buffer_.indexOf('\r')) {
            const QList<QByteArray> parts = buffer_.left(end).split(' ');
            buffer_.remove(0, end + 1);
            if (parts.size() != 2)
                continue;
            const int input = parts[0].toInt();
            const QList<QByteArray> hms = parts[1].split(':');
            const QList<QByteArray> sec = hms.value(2).split('.');
            const qint64 micro = ((hms[0].toLongLong() * 60 + hms[1].toLongLong()) * 60 + sec[0].toLongLong()) * Second +
                                 sec.value(1).toLongLong();
            clock_.advanceCounter(1000); // time passes between impulses
            const TimingDataType &t = setup_.TimingData;
            setup_.Impulses->AddTimerInput(t.TimerMapping[1][input], t.TimerMapping[2][input], micro, input);
            ++Lines;
        }
    }
    TimerSetup &setup_;
    FakeClock &clock_;
    QByteArray buffer_;
};

} // namespace pistora::test
