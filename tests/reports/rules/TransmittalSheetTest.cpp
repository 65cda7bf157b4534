/*
 * Checks the printed forms of a race secretary: the transmittal sheet, the seed cards and the list
 * of times for proofing. The tests build a race in the current half, change its header where a
 * case needs it, run one of the reports into the shared TheReport() and look at the lines it left
 * there. Because the race and the report are shared, the order matters: header changes come before
 * the call, and the lines must be read before another report is made.
 */
#include "reports/rules/TransmittalSheet.h"

#include "core/model/EventTables.h"
#include "core/results/PlacePoints.h"
#include "reports/ReportContextSupport.h"
#include "reports/SecretaryRaces.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

class TransmittalSheetTest : public ResultsReportTest {
protected:
    static QStringList lines() { return TheReport().Lines(); }
    // Makes the sheet anew from the race as it stands now, whereas lines() only reads back what
    // the last report left.
    static QStringList sheet()
    {
        TransmittalSheet(CurrentReportContext(), TheReport());
        return lines();
    }
    static QStringList cards(SeedCardStock stock, int count, bool clubQuota = false)
    {
        SeedCardOptionsType options;
        options.Stock = stock;
        options.IncludeClubQuota = clubQuota;
        SeedCards(CurrentReportContext(), TheReport(), 1, count, options);
        return lines();
    }
    // Picks out the labels of the official lines in the order printed, so a comparison checks the
    // order too. No label searched for is the start of another, so a line is taken at most once.
    // The names begin at column 26, which is where the label is cut.
    static QStringList officialLabels(const QStringList &sheetLines)
    {
        QStringList labels;
        for (const QString &line : sheetLines)
            for (const char *label : {"Referee ", "Assistant Referee", "Chief of", "Start Referee", "Finish Referee",
                                      "Course Setter", "Race Administrator", "Head Judge"})
                if (line.startsWith(QString::fromLatin1(label)))
                    labels << line.left(26).trimmed();
        return labels;
    }
};

} // namespace

TEST_F(TransmittalSheetTest, TheSheetOfATwoRunRaceListsItsOfficials)
{
    BuildSecretaryRace(5);
    CurrentHalf().NonComp.Header.State = QStringLiteral("CO");
    CurrentHalf().NonComp.Officials.Ref.USSANum = QStringLiteral("E1234567");
    CurrentHalf().NonComp.Officials.PacketAssembler = Official("Young, Zoe");
    CurrentHalf().NonComp.Officials.PacketAssemblerPhone = QStringLiteral("970-555-0100");
    const QStringList made = sheet();
    ExpectGoldenLines(QStringLiteral("secretary/transmittal-gs.txt"), made);
    // value() gives an empty string when the line does not exist, so a sheet that is too short
    // fails the comparison instead of reading past the end.
    EXPECT_EQ(made.value(2), QStringLiteral("ROCKY MOUNTAIN CUP"));
    EXPECT_EQ(made.value(3), QStringLiteral("Highlands                  CO"));
    EXPECT_TRUE(made.contains(QStringLiteral("Referee                   Moreau, Luc (FRA)                   E1234567")));
    EXPECT_TRUE(made.contains(QStringLiteral("Person assembling results packet: Young, Zoe               Ph#: 970-555-0100")));
    EXPECT_TRUE(IsPageMarker(made.last()));
}

TEST_F(TransmittalSheetTest, TheOfficialsListedFollowTheKindOfRace)
{
    // The two-run race names a course setter for each run and has no assistant referee. The
    // one-run races have the assistant, and their single setter carries no run number.
    const struct {
        int RaceType;
        int NumRuns;
        QStringList Labels;
    } cases[] = {
        {3, 2, {"Referee", "Chief of Race", "Chief of Course", "Start Referee", "Finish Referee", "Course Setter Run 1",
                "Course Setter Run 2", "Race Administrator", "Chief of T & C"}},
        {1, 1, {"Referee", "Assistant Referee", "Chief of Race", "Chief of Course", "Start Referee", "Finish Referee",
                "Course Setter", "Race Administrator", "Chief of T & C"}},
        {4, 1, {"Referee", "Assistant Referee", "Chief of Race", "Chief of Course", "Start Referee", "Finish Referee",
                "Course Setter", "Race Administrator", "Chief of T & C"}},
    };
    for (const auto &c : cases) {
        // Built again for each case, since the case overwrites the header.
        BuildSecretaryRace(2);
        CurrentHeader().RaceType = c.RaceType;
        CurrentHeader().NumRuns = c.NumRuns;
        EXPECT_EQ(officialLabels(sheet()), c.Labels) << c.RaceType;
    }
    BuildHalfpipeRace();
    // The extra parentheses keep the commas in the braces from being read as separators of macro
    // arguments.
    EXPECT_EQ(officialLabels(sheet()), (QStringList{"Referee", "Head Judge", "Chief of Competition"}));
    // Reads the sheet made on the line before.
    EXPECT_TRUE(lines().contains(QStringLiteral("Head Judge                Lund, Eva (SWE)                     ")));
}

TEST_F(TransmittalSheetTest, AMastersRacePrintsTheMensAndTheWomensRaceCodes)
{
    BuildSecretaryRace(2);
    CurrentHeader().Masters = true;
    CurrentHeader().USSARaceCodeF = QStringLiteral("U0413");
    const QStringList made = sheet();
    // The men's line carries the discipline and the date for both; the women's has only its code
    // and the word.
    EXPECT_EQ(made.value(5), QStringLiteral("U0412       Men            Giant Slalom       January 20, 2024"));
    EXPECT_EQ(made.value(6), QStringLiteral("U0413       Women          "));
}

TEST_F(TransmittalSheetTest, AFISRaceNamesItsResultsFile)
{
    BuildSecretaryRace(2, QLatin1Char('F'));
    const QStringList made = sheet();
    // The first 27 columns are the code and the sex, printed in capitals for this level.
    EXPECT_EQ(made.value(5).left(27), QStringLiteral("U0412       MEN            "));
    EXPECT_EQ(made.value(6), SkiDataTextFileName(CurrentHalf()));
}

TEST_F(TransmittalSheetTest, SeedCardsOnEachStock)
{
    BuildSecretaryRace(10);
    ExpectGoldenLines(QStringLiteral("secretary/seed-cards-5161-7.txt"), cards(SeedCardStock::Avery5161, 7));
    // The stock chosen is also recorded on the report itself, along with the lines.
    EXPECT_EQ(TheReport().SeedCardLabels, SeedCardStock::Avery5161);
    ExpectGoldenLines(QStringLiteral("secretary/seed-cards-5163-7.txt"), cards(SeedCardStock::Avery5163, 7, true));
    ExpectGoldenLines(QStringLiteral("secretary/seed-cards-wide-10.txt"), cards(SeedCardStock::BigWide, 10));
    EXPECT_EQ(TheReport().SeedCardLabels, SeedCardStock::BigWide);
}

TEST_F(TransmittalSheetTest, SevenCardsOnAvery5161MakeFourRowsTheLastWithALeftCardOnly)
{
    BuildSecretaryRace(7);
    const QStringList made = cards(SeedCardStock::Avery5161, 7);
    // A blank line, four rows of four lines, the closing page marker.
    ASSERT_EQ(made.size(), 1 + 4 * 4 + 1);
    EXPECT_EQ(made[1], PadRight(QStringLiteral("Anders, Kai"), 31) + QStringLiteral("Brandt, Leo"));
    // The left card is padded to 31 columns even with no card to its right.
    EXPECT_EQ(made[13], PadRight(QStringLiteral("Garcia, Quim"), 31));
    EXPECT_EQ(made[14], QStringLiteral("E6400007  ESP                  "));
    EXPECT_EQ(made[16], QStringLiteral("      USSA GS     27.44") + Blanks(8));
    EXPECT_TRUE(IsPageMarker(made.last()));
    EXPECT_EQ(CountContaining(made, PageMarker), 1);
}

TEST_F(TransmittalSheetTest, TheTenthWideCardStartsANewPage)
{
    BuildSecretaryRace(10);
    const QStringList made = cards(SeedCardStock::BigWide, 10);
    const QList<QStringList> pages = PagesOf(made);
    ASSERT_EQ(pages.size(), 2);
    // Counts cards by the shared start of their numbers; a page of this stock holds nine.
    EXPECT_EQ(CountContaining(pages[0], QStringLiteral("E64000")), 9);
    EXPECT_EQ(pages[1].value(1).trimmed(), QStringLiteral("Jensen, Tor"));
}

TEST_F(TransmittalSheetTest, ProofingListsOnlyTheRunTimesThereAre)
{
    BuildSecretaryRace(20);
    ProofingReport(CurrentReportContext(), TheReport(), 1, 1, 20, false);
    const QStringList national = lines();
    ExpectGoldenLines(QStringLiteral("secretary/proofing-run1.txt"), national);
    EXPECT_TRUE(national.contains(QStringLiteral("       1   101  Anders, Kai                  1:01.23")));
    EXPECT_EQ(CountContaining(national, QStringLiteral("Eriksson, Olle")), 0) << "a DNF has no time";
    EXPECT_EQ(CountContaining(national, QStringLiteral("Olsen, Yngve")), 0) << "a DNS has no time";
    EXPECT_EQ(CountContaining(national, QStringLiteral("TIMES FOR PROOFING - 1st RUN")), 1);
    EXPECT_TRUE(national.contains(QStringLiteral("      ST   BIB  COMPETITOR-----------------  1st RUN")));

    // At this level the minutes are set off with an apostrophe, 1'01.23, where the national list
    // has a colon. The report is run again because the lines already made do not follow the
    // header.
    CurrentHeader().RaceLevel = QLatin1Char('F');
    ProofingReport(CurrentReportContext(), TheReport(), 1, 1, 20, false);
    EXPECT_EQ(lines().filter(QStringLiteral("Anders, Kai")).value(0).trimmed().right(7), QStringLiteral("1'01.23"));
}

TEST_F(TransmittalSheetTest, ProofingPagesHoldFifteenRowsThenFortyTwoWithFooterNinetyNine)
{
    // 17 fixture competitors and 41 numbered ones have a run-1 time.
    BuildSecretaryRace(61);
    ProofingReport(CurrentReportContext(), TheReport(), 1, 1, 61, false);
    const QList<QStringList> pages = PagesOf(lines());
    // The 58 times fill 15 + 42 rows and leave one for a third page.
    ASSERT_EQ(pages.size(), 3);
    // Matches only the racers' lines: start number, bib, name and a time with minutes, so headings
    // and footers are not counted.
    const QRegularExpression row(QStringLiteral("^ +\\d+ +\\d+  \\S.* \\d+:\\d\\d\\.\\d\\d$"));
    EXPECT_EQ(pages[0].filter(row).size(), 15);
    EXPECT_EQ(pages[1].filter(row).size(), 42);
    EXPECT_EQ(pages[2].filter(row).size(), 1);
    // The last page is as long as a full one although it holds a single row.
    EXPECT_EQ(pages[1].size(), pages[2].size());
    // Each page has its own footer once, numbered from 1.
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(CountContaining(pages[p], FooterEnd(99, p + 1)), 1) << p;
}
