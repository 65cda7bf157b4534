/*
 * Checks how ReloadFromPointsLists refreshes entered competitors from the national and FIS lists
 * held in global data. The fixture fills both lists and the header, then each test appends
 * competitors with typed values through Add, reloads a range of positions and reads the same half
 * back. The last argument chooses between points alone and the whole entry. The header has to be
 * set before the reload, because its level decides which list a competitor is reported missing
 * from.
 */
#include "frame/rules/PointsListReloadRules.h"

#include "core/model/RaceData.h"
#include "core/results/Points.h"
#include "support/CleanProgram.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class PointsListReload : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        CurrentHeader().RaceType = 2;
        CurrentHeader().RaceLevel = u'U';
        CurrentHeader().Country = QStringLiteral("USA");

        // The count is raised first and then used as the index, so entries start at 1 and slot 0
        // stays unused.
        USSACompType &a = USSAList.Entry[++USSAList.Count];
        a.Name = QStringLiteral("LISTED, Amy");
        a.USSANumber = QStringLiteral("6100001");
        a.NumberPrefix = u'E';
        a.YearOfBirth = 2008;
        a.Club = QStringLiteral("SVSEF");
        a.ParaClass = QStringLiteral(" LW 6/8-2 ");
        // Each of the eight slots gets its own value, so a copy from the wrong slot shows: slot 2
        // must read 2000 and slot 6 must read 6000. Slot 5 equals the typed 5000 and could not
        // prove a reload.
        for (int d = 1; d <= 8; ++d)
            a.Points[d] = 1000 * d;
        USSACompType &x = USSAList.Entry[++USSAList.Count];
        x.Name = QStringLiteral("FOREIGN, Xia");
        x.USSANumber = QStringLiteral("6100002");
        x.NumberPrefix = u'X';
        x.Points[2] = 777;

        FISCompType &f = FISList.Entry[++FISList.Count];
        f.Name = QStringLiteral("FISONLY, Bo");
        f.FISCode = QStringLiteral("505050");
        f.Nation = QStringLiteral("NOR");
        f.USSANumber = QStringLiteral("6200000");
        f.Points[2] = 3333;
    }

    static CompetitorType &Add(const QString &bib, const QString &national, const QString &fis)
    {
        SexType &half = CurrentHalf();
        CompetitorType &c = half.Comp[++half.NumberComps];
        c.Bib = bib;
        c.Name = QStringLiteral("TYPED, Name");
        c.Team = QStringLiteral("CAN");
        c.USSANumber = national;
        c.FISNumber = fis;
        for (int d = 1; d <= 6; ++d) {
            c.UssaPoints[d] = 5000;
            c.FisPoints[d] = 6000;
        }
        return c;
    }
};

} // namespace

TEST_F(PointsListReload, AllDataTakesTheEntryAndOnlyPointsKeepsTheRest)
{
    Add(QStringLiteral("1"), QStringLiteral("E6100001"), QString());
    const PointsReloadResult only = ReloadFromPointsLists(1, 1, false);
    EXPECT_TRUE(only.NotFound.isEmpty());
    // The reference stays bound to the competitor's slot, so the checks after the second reload
    // see the new values through it.
    const CompetitorType &c = CurrentHalf().Comp[1];
    EXPECT_EQ(c.Name, QStringLiteral("TYPED, Name"));
    EXPECT_EQ(c.Team, QStringLiteral("CAN"));
    EXPECT_EQ(c.UssaPoints[2], 2000);
    EXPECT_EQ(c.UssaPoints[6], 6000);
    EXPECT_EQ(c.FisPoints[2], 6000) << "not in the FIS list: its FIS points stay";

    ReloadFromPointsLists(1, 1, true);
    EXPECT_EQ(c.Name, QStringLiteral("LISTED, Amy"));
    EXPECT_EQ(c.YearOfBirth, 2008);
    EXPECT_EQ(c.Team, QStringLiteral("USA"));
    EXPECT_EQ(c.ClubQuota, QStringLiteral("SVSEF"));
    EXPECT_EQ(c.USSANumber, QStringLiteral("E6100001"));
    EXPECT_EQ(c.ParaClass, QStringLiteral("LW 6/8-2"));
}

TEST_F(PointsListReload, CompetitorsMissingFromTheRaceLevelsListKeepTheirPointsAndAreNamed)
{
    Add(QStringLiteral("1"), QStringLiteral("E6100001"), QString());
    Add(QStringLiteral("7"), QStringLiteral("E6999999"), QString());
    Add(QStringLiteral("9"), QString(), QStringLiteral("505050"));
    const PointsReloadResult result = ReloadFromPointsLists(1, 3, false);
    // A missing bib is appended with a leading comma and space, which the finished message drops.
    // Bib 9 is reported at this level although the FIS list does give it 3333 FIS points.
    EXPECT_EQ(result.NotFound, QStringLiteral(", 7, 9"));
    EXPECT_EQ(result.Kept, 2);
    EXPECT_EQ(CurrentHalf().Comp[2].UssaPoints[2], 5000) << "typed points are kept";
    EXPECT_EQ(CurrentHalf().Comp[3].UssaPoints[2], 5000);
    EXPECT_EQ(CurrentHalf().Comp[3].FisPoints[2], 3333);
    EXPECT_EQ(ReloadFinishedMessage(result),
              QStringLiteral("Finished\r\rbut points could not be found for the following bibs:\r7, 9"
                             "\r\rThose 2 competitors keep the points they had."));
    EXPECT_EQ(ReloadFinishedMessage(PointsReloadResult()), QStringLiteral("Finished"));

    // On a FIS level the FIS list counts.
    CurrentHeader().RaceLevel = u'F';
    // Bib 9 is now found by its FIS code, while bibs 1 and 7 carry no FIS number at all.
    EXPECT_EQ(ReloadFromPointsLists(1, 3, false).NotFound, QStringLiteral(", 1, 7"));
}

TEST_F(PointsListReload, TheNationalNumberAndTeamFollowTheirRules)
{
    // X0000000 matches no entry but is not empty, so it must survive the reload. Bib 2 has no
    // national number and takes 6200000 from its FIS entry.
    Add(QStringLiteral("1"), QStringLiteral("X0000000"), QStringLiteral("505050"));
    Add(QStringLiteral("2"), QString(), QStringLiteral("505050"));
    Add(QStringLiteral("3"), QStringLiteral("X6100002"), QString());
    ReloadFromPointsLists(1, 3, true);
    const SexType &half = CurrentHalf();
    EXPECT_EQ(half.Comp[1].USSANumber, QStringLiteral("X0000000"));
    EXPECT_EQ(half.Comp[1].Team, QStringLiteral("NOR"));
    EXPECT_EQ(half.Comp[2].USSANumber, QStringLiteral("6200000"));
    EXPECT_EQ(half.Comp[3].Team, QStringLiteral("CAN")) << "an X entry leaves the team";
    EXPECT_EQ(half.Comp[3].UssaPoints[2], 777);
}

TEST_F(PointsListReload, AlpineParaCompetitorsTakeTheFactorOfTheirClass)
{
    CurrentHeader().ParaEvent = true;
    for (int raceType : {1, 2, 3, 4}) {
        SCOPED_TRACE(raceType);
        CurrentHeader().RaceType = raceType;
        ClearSexHalf(CurrentHalf());
        // The header is part of the half being cleared, so race type, para flag and level are set
        // again before the reload reads them.
        CurrentHeader().RaceType = raceType;
        CurrentHeader().ParaEvent = true;
        CurrentHeader().RaceLevel = u'U';
        Add(QStringLiteral("1"), QStringLiteral("E6100001"), QString());
        ReloadFromPointsLists(1, 1, true);
        EXPECT_EQ(CurrentHalf().Comp[1].ParaFactor, 10000);
    }
    CurrentHalf().Comp[1].ParaClass = QStringLiteral("ZZ 9");
    // The last pass left a factor of 10000, so this shows that a class without a factor resets it
    // to 0 instead of keeping the old one.
    ApplyParaFactor(1);
    EXPECT_EQ(CurrentHalf().Comp[1].ParaFactor, 0);
}
