#include "frame/dialogs/AboutBox.h"

#include "support/FakeClock.h"

#include <QDateTime>
#include <QLabel>
#include <gtest/gtest.h>

using namespace pistora;

// The box names the season the clock is in, whatever season the build was made in; the build's
// own season and date stay beside it.
TEST(AboutBox, ShowsTheSeasonOfTheClockBesideTheBuildsData)
{
    const struct {
        QDate today;
        const char *season;
    } rows[] = {
        {QDate(2026, 12, 27), "Season 2026 / 27"},
        {QDate(2027, 6, 30), "Season 2026 / 27"},
        {QDate(2027, 7, 1), "Season 2027 / 28"},
        {QDate(2023, 2, 15), "Season 2022 / 23"},
    };
    for (const auto &row : rows) {
        test::FakeClock clock;
        clock.setNow(QDateTime(row.today, QTime(9, 0)));
        TAboutBox box;
        EXPECT_EQ(box.SeasonLabel->text(), QString::fromLatin1(row.season)) << row.today.toString().toStdString();
        EXPECT_EQ(box.YearLabel->text(), QStringLiteral("Built in the season 2022 / 23"));
        EXPECT_EQ(box.DateCreatedLabel->text(), QStringLiteral("8/26/2023"));
    }
}
