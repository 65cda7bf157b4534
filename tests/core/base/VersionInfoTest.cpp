#include "core/records/ServiceSettings.h"
#include "core/base/VersionInfo.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(VersionInfo, BuildDataAsTheTitleAndUpdateCheckUseThem)
{
    EXPECT_EQ(RevisionString(), QStringLiteral(" rev 7"));
    EXPECT_EQ(VersionInHundredths(), QStringLiteral("804"));
    EXPECT_EQ(SeasonFirstYear(), 2022);
}

TEST(ServiceSettings, PagesOfAnUnsetSiteHaveNoAddress)
{
    EXPECT_TRUE(PageUrl(QString(), QStringLiteral("updatesPS.php")).isEmpty());
    EXPECT_EQ(PageUrl(QStringLiteral("https://h/"), QStringLiteral("updatesPS.php")), QStringLiteral("https://h/updatesPS.php"));
    EXPECT_EQ(PageUrl(QStringLiteral("https://h/ps"), QStringLiteral("/a.php")), QStringLiteral("https://h/ps/a.php"));
    ServiceSettingsType s;
    s.MakerSite = QStringLiteral("https://maker.example");
    SetServiceSettings(s);
    EXPECT_EQ(ServiceSettings().MakerSite, QStringLiteral("https://maker.example"));
}
