#include "reports/rules/CrossHeatsReport.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "reports/ReportContextSupport.h"
#include "reports/ReportTestSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportWriter.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

class CrossHeatsReportTest : public ResultsReportTest {
protected:
    // A ski cross of eight in four rounds, listed by bib: two qualification heats of four, two
    // quarter-final heats, one semi final of four and the final and consolation of two each.
    static void SkiCross()
    {
        Race.CurrentSex = 1;
        HeaderDataType &h = MenHeader();
        h.Freestyle = true;
        h.RaceType = 2;
        h.RaceLevel = QLatin1Char('U');
        h.Country = QStringLiteral("USA");
        h.SnowboardRounds = 4;
        h.Weather = QStringLiteral("Fog");
        h.Snow = QStringLiteral("Soft");
        for (int bib = 1; bib <= 8; ++bib) {
            CompetitorType &c = AddRacer(QString::number(bib), QStringLiteral("Crosser %1, X").arg(bib), -1);
            // Qualification: odd bibs in heat 2, even in heat 1; the rank is the order in the heat.
            c.BXRound[4] = {quint16(bib % 2 ? 2 : 1), quint16((bib + 1) / 2)};
            c.BXRound[3] = {quint16(bib <= 4 ? 1 : 2), quint16(bib <= 4 ? bib : bib - 4)};
            if (bib <= 4)
                c.BXRound[2] = {1, quint16(bib)};
            if (bib <= 4)
                c.BXRound[1] = {quint16(bib <= 2 ? 2 : 1), 0}; // the final is not ranked yet
        }
    }

    static QStringList Lines() { return TheReport().Lines(); }
};

TEST_F(CrossHeatsReportTest, HeatTitles)
{
    EXPECT_EQ(CrossHeatTitle(1, 1), QStringLiteral("Heat : Final"));
    EXPECT_EQ(CrossHeatTitle(1, 2), QStringLiteral("Heat : Consolation"));
    EXPECT_EQ(CrossHeatTitle(2, 2), QStringLiteral("Heat : 2"));
    EXPECT_EQ(CrossHeatTitle(4, 1), QStringLiteral("Heat : 1"));
}

TEST_F(CrossHeatsReportTest, GoldenAllRoundsInOrderWithHeatsInHeatOrder)
{
    SkiCross();
    BXHeatsReport(CurrentReportContext(), TheReport(), 1, 8, BXRoundsChoiceType());
    const QStringList lines = Lines();
    ExpectGoldenLines(QStringLiteral("cross-heats-all-rounds.txt"), lines);
    const int final = int(lines.indexOf(QStringLiteral("FINAL")));
    const int semi = int(lines.indexOf(QStringLiteral("SEMIFINAL")));
    const int quarter = int(lines.indexOf(QStringLiteral("QUARTERFINAL")));
    const int qualification = int(lines.indexOf(QStringLiteral("QUALIFICATION")));
    ASSERT_GT(final, 0);
    EXPECT_TRUE(final < semi && semi < quarter && quarter < qualification);
    EXPECT_EQ(lines[semi + 1], QString(9, u'-'));
    // The final has no blank line of its own: the one above it follows the header's dashes.
    EXPECT_EQ(lines[final - 2], QString(82, u'-'));
    EXPECT_TRUE(lines[semi - 1].isEmpty());
    // The final: the big final before the consolation, whatever the list order.
    EXPECT_LT(lines.indexOf(QStringLiteral("Heat : Final")), lines.indexOf(QStringLiteral("Heat : Consolation")));
    // No rank yet: a blank rank column.
    const QString finalist = lines[int(lines.indexOf(QStringLiteral("Heat : Final"))) + 3];
    EXPECT_TRUE(finalist.startsWith(QStringLiteral("      3"))) << finalist.toStdString();
    // The qualification heat 1 holds the even bibs in list order.
    const int heat1 = int(lines.indexOf(QStringLiteral("Heat : 1"), qualification));
    EXPECT_TRUE(lines[heat1 + 3].contains(QStringLiteral("Crosser 2,")));
    EXPECT_TRUE(lines[heat1 + 3].startsWith(QStringLiteral("  1   2")));
    EXPECT_TRUE(IsPageMarker(lines.last()));
    // The report leaves the list in the order it had.
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(CurrentHalf().Comp[p].Bib, QString::number(p));
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
}

TEST_F(CrossHeatsReportTest, ASemiFinalAloneKeepsItsBlankLineAndAnEmptyRoundOnlyItsTitle)
{
    SkiCross();
    BXRoundsChoiceType semis;
    semis.AllRounds = false;
    semis.Rounds[2] = true;
    semis.Rounds[5] = true; // not in play: never printed
    BXHeatsReport(CurrentReportContext(), TheReport(), 1, 8, semis);
    QStringList lines = Lines();
    const int semi = int(lines.indexOf(QStringLiteral("SEMIFINAL")));
    ASSERT_GT(semi, 0);
    EXPECT_TRUE(lines[semi - 1].isEmpty());
    EXPECT_EQ(lines.indexOf(QStringLiteral("FINAL")), -1);
    EXPECT_EQ(lines.indexOf(QStringLiteral("PREHEAT")), -1);
    EXPECT_EQ(lines.filter(QStringLiteral("Heat : ")).size(), 1);

    for (int p = 1; p <= 8; ++p)
        CurrentHalf().Comp[p].BXRound[2] = BXScoresType();
    BXHeatsReport(CurrentReportContext(), TheReport(), 1, 8, semis);
    lines = Lines();
    EXPECT_GT(lines.indexOf(QStringLiteral("SEMIFINAL")), 0);
    EXPECT_TRUE(lines.filter(QStringLiteral("Heat : ")).isEmpty());
}

TEST_F(CrossHeatsReportTest, AHeatThatWouldStartLowOnThePageMovesToTheNext)
{
    SkiCross();
    // Six qualification heats of eight riders from 48 riders: each heat takes 4 + 8 lines.
    for (int bib = 9; bib <= 48; ++bib)
        AddRacer(QString::number(bib), QStringLiteral("Crosser %1, X").arg(bib), -1);
    for (int p = 1; p <= 48; ++p) {
        CurrentHalf().Comp[p].BXRound = {};
        CurrentHalf().Comp[p].BXRound[4] = {quint16((p - 1) / 8 + 1), quint16((p - 1) % 8 + 1)};
    }
    BXRoundsChoiceType qualification;
    qualification.AllRounds = false;
    qualification.Rounds[4] = true;
    BXHeatsReport(CurrentReportContext(), TheReport(), 1, 48, qualification);
    const QStringList lines = Lines();
    // From line 28 the blank line and the title count to 32, heat 1 to 43; heat 2 starts at 43
    // (not past 45) and runs to 54, so heat 3 starts on the next page.
    int page = 1;
    QMap<QString, int> pageOf;
    for (const QString &line : lines) {
        if (IsPageMarker(line))
            ++page;
        else if (line.startsWith(QStringLiteral("Heat : ")))
            pageOf[line] = page;
    }
    EXPECT_EQ(pageOf.value(QStringLiteral("Heat : 2")), 1);
    EXPECT_EQ(pageOf.value(QStringLiteral("Heat : 3")), 2);
}

} // namespace
