/*
 * Checks the clock text and the autosave timing rules of the main window. The text is compared
 * whole for three moments. The interval check takes two times in days and a limit in minutes, and
 * the hold is a scoped object whose effect lasts until the outermost one ends.
 */
#include "core/files/MainClock.h"

#include <QTime>
#include <gtest/gtest.h>

using namespace pistora;

TEST(MainClock, TextHasEnglishNamesTwelveHourClockAndTrailingBlanks)
{
    struct Row {
        QDateTime at;
        // Midnight and noon both show as 12, told apart only by am and pm.
        const char *text;
    } rows[] = {
        {QDateTime(QDate(2023, 2, 15), QTime(14, 3, 7)), "Wednesday, Feb 15, 2023  2:03:07 pm      "},
        {QDateTime(QDate(2023, 3, 5), QTime(0, 0, 0)), "Sunday, Mar 5, 2023  12:00:00 am      "},
        {QDateTime(QDate(2023, 12, 31), QTime(12, 59, 59)), "Sunday, Dec 31, 2023  12:59:59 pm      "},
    };
    for (const Row &r : rows)
        EXPECT_EQ(MainClockText(r.at), QString::fromLatin1(r.text));
}

TEST(MainClock, IntervalMustBeExceededNotJustReached)
{
    // Near 44972 a double steps by about 0.6 microseconds, so exactly ten minutes must not count
    // as exceeded through rounding, while one millisecond more must.
    const DateTimeValue last = 44972.5;
    const double minute = 1.0 / 1440.0;
    const double ms = 1.0 / 86400000.0;
    const struct {
        const char *name;
        double elapsedDays;
        qint32 minutes;
        bool elapsed;
    } rows[] = {
        {"no interval set", 60 * minute, 0, false},
        {"a negative interval", 100, -5, false},
        {"just under one minute", 0.999 * minute, 1, false},
        {"exactly one minute", 1 * minute, 1, false},
        {"exactly ten minutes", 10 * minute, 10, false},
        {"one millisecond past ten minutes", 10 * minute + ms, 10, true},
        {"just over one minute", 1.001 * minute, 1, true},
    };
    for (const auto &row : rows)
        EXPECT_EQ(IntervalElapsed(last + row.elapsedDays, last, row.minutes), row.elapsed) << row.name;
}

TEST(MainClock, HoldsNest)
{
    EXPECT_FALSE(AutosaveHeld());
    {
        AutosaveHold outer;
        {
            AutosaveHold inner;
            EXPECT_TRUE(AutosaveHeld());
        }
        // Ending the inner hold must not release the outer one.
        EXPECT_TRUE(AutosaveHeld());
    }
    EXPECT_FALSE(AutosaveHeld());
}
