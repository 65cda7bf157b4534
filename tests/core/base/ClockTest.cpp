#include "core/base/Clock.h"

#include "support/FakeClock.h"

#include <QTime>
#include <gtest/gtest.h>

using namespace pistora;

TEST(Clock, DayCountsStartOnThe30thOfDecember1899)
{
    EXPECT_EQ(ToDateValue(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(ToDateValue(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(ToDateValue(QDate(2023, 2, 15)), 44972.0);
    EXPECT_EQ(FromDateValue(44972.0), QDate(2023, 2, 15));
    const QDateTime noon(QDate(2023, 2, 15), QTime(12, 0, 0));
    EXPECT_DOUBLE_EQ(ToDateTimeValue(noon), 44972.5);
    EXPECT_EQ(FromDateTimeValue(44972.5), noon);
    // A fraction that rounds up to midnight moves to the next day instead of an invalid time.
    EXPECT_EQ(FromDateTimeValue(44972.9999999999), QDateTime(QDate(2023, 2, 16), QTime(0, 0)));
}

TEST(Clock, InstalledClockIsTheOneRead)
{
    test::FakeClock fake;
    fake.setNow(QDateTime(QDate(2023, 2, 15), QTime(9, 30, 5, 250)));
    EXPECT_EQ(TimeOfDayMicro(), (9 * 3600 + 30 * 60 + 5) * 1000000LL + 250000);
    EXPECT_EQ(TimeOfDayMs(), (9 * 3600 + 30 * 60 + 5) * 1000LL + 250);
    EXPECT_EQ(TodayDate(), 44972.0);
    EXPECT_EQ(FormatClockHHNNSS(TimeOfDayMicro()), QStringLiteral("09:30:05"));
    fake.queueRandom({7, 12});
    EXPECT_EQ(RandomBelow(10), 7);
    EXPECT_EQ(RandomBelow(10), 2);
}

TEST(Clock, SystemRandomStaysInRange)
{
    SystemClock clock;
    for (int i = 0; i < 200; ++i) {
        const int r = clock.randomBelow(5);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 5);
    }
    EXPECT_EQ(clock.randomBelow(0), 0);
}
