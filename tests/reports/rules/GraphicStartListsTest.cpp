/*
 * Checks the start lists that are drawn into the graphic report table: condensed lists in two or
 * three columns, full first-run lists and second-run lists. A test builds or adjusts a race held
 * in global state, sets the report options, and calls a list function, which fills
 * GraphicReportData with rows and puts headings on the layout of GraphicReport(). The rows are
 * then read back by number, or laid out into pages and, where pdftotext is installed, written to a
 * PDF and read from there. Since race, options and table are shared, tests that start over reset
 * the table and then turn GraphicReportMode on again.
 */
#include "reports/rules/StartLists.h"
#include "reports/GraphicReportTestSupport.h"
#include "reports/StartListRaces.h"
#include "support/FakeClock.h"

#include "core/base/ErrorTrace.h"
#include "core/model/NameParts.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportFiles.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportWriter.h"
#include "reports/ReportContextSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class GraphicStartLists : public test::GraphicReportTest {
protected:
    // The base SetUp has to run first: the race and the graphic mode set after it are then the
    // state the test body sees, whatever the base prepares.
    void SetUp() override
    {
        GraphicReportTest::SetUp();
        test::BuildAlpineRace();
        GraphicReportMode = true;
    }
    // Asks CurrentHalf() on every call instead of keeping a reference, so it stays right when a
    // test rebuilds the race halfway through.
    SexType &half() { return CurrentHalf(); }
    HeaderDataType &h() { return CurrentHalf().NonComp.Header; }
    // The alpine field followed by competitors "Racer 021" .. up to n, all finished in run 1.
    void GrowFieldTo(int n)
    {
        // The start of the loop is read once, before NumberComps grows, so i and NumberComps stay
        // in step and competitor i lands at position i. With twenty in the field the first one
        // added is 21, with bib 121 and a run-1 time of 70210 ms. A field that already has n or
        // more is left as it is.
        for (int i = half().NumberComps + 1; i <= n; ++i) {
            CompetitorType &c = half().Comp[++half().NumberComps];
            // A test may grow the field more than once, so this slot can still hold a racer from
            // the round before; it is cleared before the new values go in.
            ClearCompetitor(c);
            c.StartNumber = QString::number(i);
            c.Bib = QString::number(100 + i);
            c.Name = QStringLiteral("Racer %1, Anna").arg(i, 3, 10, QLatin1Char('0'));
            c.Team = QStringLiteral("USA");
            test::Finished(c, 1, 70000 + i * 10);
        }
    }
    test::FakeClock clock;
    // Lines are numbered from 1, up to GraphicReportData.NumLines. The reference points into the
    // live table, so it shows whatever the latest list wrote there.
    static const ReportLineType &row(int n) { return GraphicReportData.Lines[n]; }
    static void tick(std::initializer_list<int> fields)
    {
        // Starting from a fresh set of fields means the ticks of an earlier call do not add up;
        // tick({}) therefore leaves just the default state.
        GraphicReportOptions.Condensed = CondensedFieldsType();
        for (int f : fields)
            GraphicReportOptions.Condensed.Ticked[f] = true;
    }
    // The tick and the file are set apart from each other, because a ticked logo without a file is
    // a case of its own. A false fileThere writes nothing but does not delete either, so the
    // caller has to remove a file left by an earlier case.
    void topLogo(bool ticked, bool fileThere)
    {
        GraphicReportOptions.GraphicName[TopLogo] = QStringLiteral("top.png");
        GraphicReportOptions.GraphicChecked[TopLogo] = ticked;
        if (fileThere) {
            // A failed ASSERT leaves this helper only; the calling test goes on.
            ASSERT_TRUE(test::WriteLogo(ReportGraphicPath(QStringLiteral("top.png")), 640, 80, Qt::red));
        }
    }
    // The table laid out as the options window lays it out.
    static PreparedReportType layOut()
    {
        // The logos go in before the pages are prepared, since the height of the logo band decides
        // how many rows a page can take.
        ApplyGraphicLogos(GraphicReport(), GraphicReportOptions.GraphicName, GraphicReportOptions.GraphicChecked);
        return PrepareGraphicReport(GraphicReport(), false);
    }
};

// The bib as the first-run lists show it: after the snow-seed mark or a blank.
QString bibOf(int position)
{
    return SnowSeedMark(CurrentHalf().Comp[position]) + CurrentHalf().Comp[position].Bib;
}

} // namespace

TEST_F(GraphicStartLists, CondensedRowsPerPageComeFromTheBandsAsTheyWillBeLaidOut)
{
    // The logo band costs four rows: 41 fit on page 1 with it and 45 without. What counts is
    // whether the picture can be shown, so a ticked logo with no file gives the same 45 as no logo
    // at all.
    const struct {
        const char *name;
        bool ticked, fileThere;
        int firstPageRows;
    } cases[] = {
        {"top logo", true, true, 41},
        {"top logo ticked, its file missing: the band collapses", true, false, 45},
        {"no top logo", false, false, 45},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ResetGraphicReport();
        GraphicReportMode = true;
        // The first case writes top.png, and the second one is only meaningful if that file is
        // gone again.
        QFile::remove(ReportGraphicPath(QStringLiteral("top.png")));
        test::BuildAlpineRace();
        GrowFieldTo(100);
        topLogo(c.ticked, c.fileThere);
        // With no optional field a block shows bib and name. The left block uses cells 1 and 2,
        // and the right block starts five cells further on, at 6 and 7.
        tick({});
        GraphicsCondensedStartListRun1(test::CurrentReportContext(), TheReport(), 1, 100, true);
        const int rows = c.firstPageRows;
        // Page 1 holds 1..rows on the left and the next rows on the right; page 2 (45 rows)
        // goes on with the left block and is made whole, even where it stays empty.
        ASSERT_EQ(GraphicReportData.NumLines, rows + 45);
        // With 41 rows, row 1 pairs positions 1 and 42, row 41 ends with 82, row 42 opens page 2
        // with 83, row 59 holds position 100 and row 60 is blank. With 45 rows the right block
        // ends at 90, page 2 starts with 91, position 100 is in row 55 and row 56 is blank.
        EXPECT_EQ(row(1).Cells[1], bibOf(1));
        EXPECT_EQ(row(1).Cells[6], bibOf(rows + 1));
        EXPECT_EQ(row(rows).Cells[7], half().Comp[2 * rows].Name);
        EXPECT_EQ(row(rows + 1).Cells[1], bibOf(2 * rows + 1));
        EXPECT_EQ(row(rows + 1).Cells[6], QString()) << "the right block of page 2 is past the last";
        EXPECT_EQ(row(rows + 100 - 2 * rows).Cells[1], bibOf(100));
        EXPECT_EQ(row(rows + 101 - 2 * rows).Cells[1], QString());

        // The engine breaks the pages where the list does.
        const PreparedReportType prepared = layOut();
        ASSERT_EQ(prepared.PageCount(), 2);
        // Names on both sides of the break are checked, 82 and 83 with the logo or 90 and 91
        // without, so a page that took one row too many or too few would show up here.
        const QStringList first = prepared.PageTexts(1), second = prepared.PageTexts(2);
        EXPECT_TRUE(first.contains(half().Comp[rows].Name));
        EXPECT_TRUE(first.contains(half().Comp[2 * rows].Name));
        EXPECT_FALSE(first.contains(half().Comp[2 * rows + 1].Name));
        EXPECT_TRUE(second.contains(half().Comp[2 * rows + 1].Name));
        EXPECT_EQ(ErrorTrace(), QString());
    }
}

TEST_F(GraphicStartLists, CondensedHeadingsTitleAndBlocks)
{
    GraphicReportOptions.CondensedStartListHeading = QStringLiteral("SATURDAY GS");
    // The start number goes before the bib, and year and nation follow the name, which fills the
    // five cells of a block. That is why H6 repeats the heading of H1: it opens the right block.
    tick({CondensedStartNumber, CondensedYearOfBirth, CondensedNation});
    GraphicsCondensedStartListRun1(test::CurrentReportContext(), TheReport(), 1, 20, true);
    EXPECT_EQ(TheReport().GraphicsReportType, QStringLiteral("SATURDAY GS"));
    const TBandedReport &layout = GraphicReport().Layout;
    EXPECT_EQ(layout.Object(QStringLiteral("RunNumEdit")).Text, QStringLiteral("RUN 1"));
    EXPECT_EQ(layout.Object(QStringLiteral("H1")).Text, QStringLiteral(" St #"));
    EXPECT_EQ(layout.Object(QStringLiteral("H5")).Text, QStringLiteral("NAT"));
    EXPECT_EQ(layout.Object(QStringLiteral("H6")).Text, QStringLiteral(" St #"));
    EXPECT_EQ(layout.Object(QStringLiteral("H6")).Left, 370);
    EXPECT_EQ(layout.Band(QStringLiteral("JuryBand")).Height, 0);
    // Start number, snow-seed mark and bib, name, year, nation.
    EXPECT_EQ(row(2).Cells[1], QStringLiteral("2"));
    EXPECT_EQ(row(2).Cells[2], QStringLiteral("*102"));
    EXPECT_EQ(row(2).Cells[3], QStringLiteral("Brandt, Leo"));
    EXPECT_EQ(row(2).Cells[4], QStringLiteral("2005"));
    EXPECT_EQ(row(10).Cells[4], QString()) << "no year of birth";
    EXPECT_EQ(row(2).Cells[5], QStringLiteral("USA"));

    // Three columns: blocks at 40, 260 and 480, one optional field each.
    test::ResetGraphicReport();
    GraphicReportMode = true;
    tick({CondensedClub});
    GraphicsCondensedStartListRun1_3Column(test::CurrentReportContext(), TheReport(), 1, 20, true);
    // A block has three cells here, so the blocks open at H1, H4 and H7, and H9 is the optional
    // field of the third block.
    EXPECT_EQ(layout.Object(QStringLiteral("H4")).Left, 260);
    EXPECT_EQ(layout.Object(QStringLiteral("H7")).Left, 480);
    EXPECT_EQ(layout.Object(QStringLiteral("H9")).Text, QStringLiteral("Club"));
    EXPECT_EQ(row(1).Cells[3], QStringLiteral("AVSC"));
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GraphicStartLists, CondensedSecondRunListsOnlyWhomItShouldWithRunOneRanks)
{
    // Without a start number the cells are bib, name, run-1 result and run-1 rank, in that order.
    tick({CondensedFirstRunResult, CondensedFirstRunRank});
    GraphicsCondensedStartListRun2(test::CurrentReportContext(), TheReport(), 1, 20, true);
    // The reversed top fifteen: the 15th fastest (Kowalski) first.
    EXPECT_EQ(row(1).Cells[1], QStringLiteral("111"));
    EXPECT_EQ(row(1).Cells[3], QStringLiteral("1:04.55"));
    EXPECT_EQ(row(1).Cells[4], QStringLiteral(" (15)"));
    // Within the reversed fifteen, row and rank add up to 16, so row 13 holds rank 3.
    EXPECT_EQ(row(13).Cells[4], QStringLiteral(" (3)")) << row(13).Cells[1].toStdString();
    QStringList listed;
    // Both blocks are searched, as cells 1 and 6 hold their bibs. Empty cells are skipped because
    // rows can be made without a competitor in them.
    for (int r = 1; r <= GraphicReportData.NumLines; ++r)
        for (int cell : {1, 6})
            if (!row(r).Cells[cell].isEmpty())
                listed << row(r).Cells[cell];
    EXPECT_EQ(listed.size(), 17) << "the run-1 finishers only";
    EXPECT_FALSE(listed.contains(QStringLiteral("105"))) << "a DNF";

    // With the include boxes shown and DNFs ticked, the DNF is listed without a rank.
    test::ResetGraphicReport();
    GraphicReportMode = true;
    tick({CondensedFirstRunResult, CondensedFirstRunRank});
    GraphicReportOptions.IncludeBoxesVisible = true;
    GraphicReportOptions.IncludeDNFs = true;
    // The race is built anew so that position 3 is bib 103 again, whatever order the first list
    // left the field in.
    test::BuildAlpineRace();
    half().Comp[3].Time[2].Status = StatusDNQ;
    GraphicsCondensedStartListRun2(test::CurrentReportContext(), TheReport(), 1, 20, true);
    bool dnfShown = false;
    for (int r = 1; r <= GraphicReportData.NumLines; ++r) {
        EXPECT_NE(row(r).Cells[1], QStringLiteral("103")) << "a run-2 DNQ is never listed";
        // The included DNF shows its status in the result cell in place of a time, and its rank
        // cell stays empty.
        if (row(r).Cells[1] == u"105") {
            dnfShown = true;
            EXPECT_EQ(row(r).Cells[3], QStringLiteral("DNF"));
            EXPECT_EQ(row(r).Cells[4], QString());
        }
    }
    EXPECT_TRUE(dnfShown);
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GraphicStartLists, SullivanOrderOfTheCondensedListStartsAtTheFirstRunOneFinisher)
{
    h().USCSAEvent = true;
    const char *teams[] = {"UVM", "UVM", "UVM", "MID", "MID", "DART", "UVM", "MID"};
    // The teams are dealt out unevenly, four UVM, three MID and one DART, so that an order by team
    // has something to rearrange.
    for (int i = 1; i <= 8; ++i)
        half().Comp[i].Team = QString::fromLatin1(teams[i - 1]);
    half().NumberComps = 8; // position 5 did not finish run 1
    tick({CondensedStartNumber});
    // The answer has to be waiting before the list is made, because the question comes up during
    // the call.
    prompts.answer(PromptButton::Yes);
    GraphicsCondensedStartListRun2(test::CurrentReportContext(), TheReport(), 1, 8, true);
    // The list function reorders the field itself, so Comp is read here in its new order. The
    // non-finisher now at position 1 gets no row; the finisher at position 2 takes row 1 and is
    // numbered 1, not 2.
    EXPECT_EQ(GetRunStatus(half().Comp[1], 1), StatusDNF) << "the team seeding puts the non-finisher first";
    EXPECT_EQ(row(1).Cells[1], QStringLiteral("1")) << "numbered from the first finisher";
    EXPECT_EQ(row(1).Cells[2], half().Comp[2].Bib);
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GraphicStartLists, SecondRunListShowsRunOneTimesAndNeverADNQ)
{
    half().Comp[4].Time[2].Status = StatusDNQ;
    GraphicReportOptions.IncludeDNFs = true;
    // A box ticked while the window does not show it (left from another race) lists nobody.
    GraphicsStartListRun2(test::CurrentReportContext(), TheReport(), 1, 20, true);
    for (int r = 1; r <= GraphicReportData.NumLines; ++r)
        EXPECT_NE(row(r).Cells[2], QStringLiteral("105"));

    GraphicReportOptions.IncludeBoxesVisible = true;
    // The table is not reset between the two calls, so the second list also has to replace the
    // rows of the first; leftovers would spoil the count of 17 below.
    GraphicsStartListRun2(test::CurrentReportContext(), TheReport(), 1, 20, true);
    EXPECT_EQ(TheReport().GraphicsReportType, QStringLiteral("START LIST"));
    EXPECT_EQ(GraphicReport().Layout.Object(QStringLiteral("RunNumEdit")).Text, QStringLiteral("RUN 2"));
    EXPECT_EQ(GraphicReport().Layout.Object(QStringLiteral("H7")).Text, QStringLiteral("1st Run"));
    EXPECT_EQ(row(1).Cells[1], QStringLiteral("1"));
    EXPECT_EQ(row(1).Cells[2], QStringLiteral("111"));
    EXPECT_EQ(row(1).Cells[7], QStringLiteral("1:04.55"));
    QStringList bibs;
    for (int r = 1; r <= GraphicReportData.NumLines; ++r)
        bibs << row(r).Cells[2];
    EXPECT_FALSE(bibs.contains(QStringLiteral("104")));
    EXPECT_TRUE(bibs.contains(QStringLiteral("105"))) << "the DNF, included";
    EXPECT_FALSE(bibs.contains(QStringLiteral("109"))) << "the DSQ, not included";
    // Seventeen finished run 1. Bib 104 drops out through its run-2 DNQ and bib 105 comes in as an
    // included DNF, which makes 17 again; the DSQ stays out because only the DNF box was ticked.
    EXPECT_EQ(bibs.size(), 17);
    EXPECT_FALSE(GraphicReport().Layout.Object(QStringLiteral("FRR1")).Text.isEmpty());
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GraphicStartLists, FirstRunListHeadingsCellsAndNoClubQuestion)
{
    GraphicsSetForerunnersAndCourseConditions(test::CurrentReportContext());
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, false));
    EXPECT_TRUE(prompts.texts.isEmpty());
    // In graphic mode the list goes to the table alone, so the text report must stay without
    // lines.
    EXPECT_TRUE(TheReport().Lines().isEmpty());
    EXPECT_EQ(TheReport().GraphicsReportType, QStringLiteral("START LIST"));
    const TBandedReport &layout = GraphicReport().Layout;
    EXPECT_EQ(layout.Object(QStringLiteral("RunNumEdit")).Text, QStringLiteral("RUN 1"));
    EXPECT_EQ(layout.Object(QStringLiteral("H3")).Text, PointsListBody(h()) + QStringLiteral(" Code"));
    EXPECT_EQ(layout.Object(QStringLiteral("H9")).Text, QStringLiteral("Notes")) << "no G/R column off snowboard";
    EXPECT_EQ(layout.Object(QStringLiteral("LegendEdit")).Text,
              QStringLiteral("*     Snowseed          ST #     Start Number          YB     Year of Birth"));
    ASSERT_EQ(GraphicReportData.NumLines, 20);
    // Cell 2 is the snow-seed mark and the bib together, then come code, name in 4, club in 6 and
    // points in 8. The star before 102 is the mark that the legend explains.
    const ReportLineType &brandt = row(2);
    EXPECT_EQ(brandt.Cells[2], QStringLiteral("*102"));
    EXPECT_EQ(brandt.Cells[3], CompetitorListCode(half().Comp[2]));
    EXPECT_EQ(brandt.Cells[4], QStringLiteral("Brandt, Leo"));
    EXPECT_EQ(brandt.Cells[6], QStringLiteral("SVSEF"));
    EXPECT_EQ(brandt.Cells[8], QStringLiteral("15.67"));
    EXPECT_EQ(row(19).Cells[8], QString()) << "no points";
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GraphicStartLists, ParaCategoriesGetHeadingsSpacersAndGuideRows)
{
    h().ParaEvent = true;
    // LW2 and LW3 fall into the standing category, LW10-1 into sitting and B1 into vision
    // impaired. The first list covers positions 1 to 3 and so meets one change of category; the
    // fourth is kept for the guide row.
    const char *classes[] = {"LW2", "LW3", "LW10-1", "B1"};
    for (int i = 1; i <= 4; ++i)
        half().Comp[i].ParaClass = QString::fromLatin1(classes[i - 1]);
    half().Comp[4].ParaGuide = QStringLiteral("Ames, Ben");
    half().NumberComps = 4;
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 3, false, false));
    // Standing, standing, sitting: heading, two rows, spacer, heading, one row.
    ASSERT_EQ(GraphicReportData.NumLines, 6);
    EXPECT_EQ(row(1).Style, 2);
    EXPECT_EQ(row(1).Cells[1], QStringLiteral("Men / Standing"));
    EXPECT_EQ(row(2).Cells[2], QStringLiteral(" 101"));
    EXPECT_EQ(row(3).Cells[2], QStringLiteral("*102"));
    EXPECT_EQ(row(4).Style, 1);
    EXPECT_EQ(row(4).Cells[1], QString());
    EXPECT_EQ(row(5).Cells[1], QStringLiteral("Men / Sitting"));
    EXPECT_EQ(row(6).Cells[6], QStringLiteral("LW10-1")) << "the para class in the club column";
    // Headings use style 2, whose first item is 500 wide to hold the whole category name. Guide
    // rows use style 3, whose text starts at 200.
    EXPECT_EQ(GraphicReportStyles[2].Items[1].Width, 500);
    EXPECT_EQ(GraphicReportStyles[3].Items[1].Left, 200);

    test::ResetGraphicReport();
    GraphicReportMode = true;
    ASSERT_TRUE(FirstRunStartList(test::CurrentReportContext(), TheReport(), 4, 4, false, false));
    // One competitor alone gives three lines: category heading, own row and guide row. No spacer
    // comes before the first heading.
    ASSERT_EQ(GraphicReportData.NumLines, 3);
    EXPECT_EQ(row(1).Cells[1], QStringLiteral("Men / Vision Impaired"));
    EXPECT_EQ(row(3).Style, 3);
    EXPECT_EQ(row(3).Cells[1], QStringLiteral("Guide: Ames, Ben"));
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GraphicStartLists, TheCondensedListReadsBackFromItsPdf)
{
    if (!test::HavePoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    // Sixty racers still fit on one page: 45 in the left block and 46 to 60 in the right one.
    GrowFieldTo(60);
    tick({CondensedNation});
    GraphicsCondensedStartListRun1(test::CurrentReportContext(), TheReport(), 1, 60, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("condensed.pdf"));
    QString error;
    ASSERT_TRUE(WriteGraphicReportPdf(path, layOut(), GraphicReportPdfInfo(half(), QStringLiteral("Condensed")), &error))
        << error.toStdString();
    const QStringList pages = test::PdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    // Positions 1 and 46 share the first row.
    const QStringList rows = pages[0].split(u'\n');
    // Finding both names in the same line of text shows that the blocks were printed next to each
    // other and not one below the other.
    bool sideBySide = false;
    for (const QString &line : rows)
        if (line.contains(QStringLiteral("Anders, Kai")) && line.contains(QStringLiteral("Racer 046, Anna")))
            sideBySide = true;
    EXPECT_TRUE(sideBySide) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("CONDENSED START LIST")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Racer 060, Anna")));
}

TEST_F(GraphicStartLists, EveryGraphicListMatchesItsGoldenPagesAndItsPdf)
{
    // Race and list are stored as functions, not run here, so that each pair runs inside the loop
    // after the table has been reset.
    const struct {
        const char *file;
        std::function<void()> race;
        std::function<void()> make;
    } lists[] = {
        {"graphic-first-run.txt", test::BuildAlpineRace, [] { FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 20, true, false); }},
        {"graphic-cross-country-first-run.txt", test::BuildCrossCountryRace, [] { FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 8, true, false); }},
        {"graphic-halfpipe-current-round.txt", test::BuildHalfpipeRace, [] { FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, 10, false, false); }},
        {"graphic-condensed-run1.txt", test::BuildAlpineRace, [] { GraphicsCondensedStartListRun1(test::CurrentReportContext(), TheReport(), 1, 20, true); }},
        {"graphic-condensed-run1-3columns.txt", test::BuildAlpineRace,
         [] { GraphicsCondensedStartListRun1_3Column(test::CurrentReportContext(), TheReport(), 1, 20, true); }},
        {"graphic-second-run.txt", test::BuildAlpineRace, [] { GraphicsStartListRun2(test::CurrentReportContext(), TheReport(), 1, 20, true); }},
        {"graphic-condensed-run2.txt", test::BuildAlpineRace, [] { GraphicsCondensedStartListRun2(test::CurrentReportContext(), TheReport(), 1, 20, true); }},
        {"graphic-condensed-run2-3columns.txt", test::BuildAlpineRace,
         [] { GraphicsCondensedStartListRun2_3column(test::CurrentReportContext(), TheReport(), 1, 20, true); }},
    };
    // A fixed time keeps anything taken from the clock the same in every run, which the comparison
    // with stored pages depends on.
    clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(8, 15, 0)));
    for (const auto &list : lists) {
        SCOPED_TRACE(list.file);
        test::ResetGraphicReport();
        GraphicReportMode = true;
        list.race();
        // What "Generate Report" leaves before the report runs.
        GraphicReport().SetJuryBandVisible(true);
        GraphicReport().SetBottomBands(false, true);
        tick({CondensedStartNumber, CondensedNation, CondensedFirstRunResult});
        list.make();
        EXPECT_EQ(ErrorTrace(), QString());
        const PreparedReportType prepared = layOut();
        QStringList pages;
        // A marker line goes before the texts of each page, so a text that moves to another page
        // changes the comparison even if the overall order stays the same.
        for (int p = 1; p <= prepared.PageCount(); ++p)
            pages << QStringLiteral("==== page %1").arg(p) << prepared.PageTexts(p);
        test::ExpectGoldenLines(QStringLiteral("startlists/") + QString::fromLatin1(list.file), pages);

        // Without pdftotext just the PDF half is left out; the golden pages have been compared by
        // now.
        if (!test::HavePoppler())
            continue;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        ASSERT_TRUE(WriteGraphicReportPdf(path, prepared, GraphicReportPdfInfo(half(), QStringLiteral("Start List"))));
        const QStringList pdf = test::PdfPages(path);
        // Equal page counts are required before going on, since pdf[p - 1] below would otherwise
        // run past the end.
        ASSERT_EQ(pdf.size(), prepared.PageCount());
        // Every name of the table is on the page the engine put it on.
        for (int p = 1; p <= prepared.PageCount(); ++p)
            for (const QString &text : prepared.PageTexts(p)) {
                // A comma followed by a blank in a text shorter than 30 characters is taken for a
                // name, as in "Brandt, Leo". Other texts are not looked up in the PDF.
                if (text.contains(QStringLiteral(", ")) && text.size() < 30) {
                    EXPECT_TRUE(pdf[p - 1].contains(text)) << "page " << p << ": " << text.toStdString();
                }
            }
    }
}
