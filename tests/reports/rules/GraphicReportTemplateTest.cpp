/*
 * Checks how calls on the shared TGraphicReport change its layout, and what those changes put on
 * the prepared pages. SetField describes the columns one after another, rows are added next, and
 * PrepareGraphicReport then places the objects row by row using the style of each row. Some tests
 * read the layout directly after a call, while others prepare the report and look up the placed
 * objects by name. The later tests cover the jury block, the bottom bands, unknown names and
 * bracketed text in data.
 */
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/GraphicReportTestSupport.h"

#include "core/base/ErrorTrace.h"
#include "core/model/Defaults.h"

#include <gtest/gtest.h>

using namespace pistora;
using pistora::test::GraphicReportTest;

namespace {

// Returns a reference into the shared layout, not a copy, so it is looked up anew after each
// change.
const ReportObjectType &object(const QString &name)
{
    return GraphicReport().Layout.Object(name);
}

// Collects the copies of one object on a page, in the order they were placed. For an object in the
// row band, index 0 is therefore the first row. Pages are counted from 1, as in the printed
// report.
QList<PlacedObjectType> placed(const PreparedReportType &report, int page, const QString &name)
{
    QList<PlacedObjectType> found;
    for (const PlacedObjectType &o : report.Pages[page - 1].Objects)
        if (o.Name == name)
            found << o;
    return found;
}

} // namespace

TEST_F(GraphicReportTest, SetFieldPlacesHeadingsAndStyleOneColumns)
{
    // This row and the heading below are leftovers that the first column of a new table has to
    // remove.
    AddReportLine().Cells[1] = QStringLiteral("left from an earlier report");
    TGraphicReport &report = GraphicReport();
    report.SetHeaderField(QStringLiteral("H7"), QStringLiteral("old heading"), true);
    // SetField advances both variables itself, so they are passed on unchanged from one column to
    // the next.
    int item = 0;
    int left = 80;
    report.SetField(item, left, 60, 40, false, u'R', QStringLiteral("   Code"));
    // A call with item 0 starts a new table: the old rows are gone and the old heading is hidden.
    EXPECT_EQ(GraphicReportData.NumLines, 0);
    EXPECT_FALSE(object(QStringLiteral("H7")).Visible);
    report.SetField(item, left, 180, 5, true, u'L', QStringLiteral("Name"));
    EXPECT_EQ(item, 2);
    // Each column moves the position on by its width and its gap. The first takes 80 to 180, which
    // is where the second begins, and the second takes it to 365.
    EXPECT_EQ(left, 80 + 60 + 40 + 180 + 5);
    EXPECT_EQ(object(QStringLiteral("H2")).Text, QStringLiteral("Name"));
    EXPECT_EQ(object(QStringLiteral("H2")).Left, 180);
    // The heading has a width of its own, 150, while the column below it is stored with the full
    // 180.
    EXPECT_EQ(object(QStringLiteral("H2")).Width, 150);
    EXPECT_TRUE(object(QStringLiteral("H2")).Visible);
    EXPECT_EQ(GraphicReportStyles[1].NumItems, 2);
    // The gap is not part of the stored item; it shows up just in the left edge of the next
    // column.
    EXPECT_EQ(GraphicReportStyles[1].Items[1], (ReportStyleItemType{80, 60, false, u'R'}));
    EXPECT_EQ(GraphicReportStyles[1].Items[2], (ReportStyleItemType{180, 180, true, u'L'}));

    // Until now the columns were merely stored as style 1. This call carries them over to the MD
    // memos and hides those beyond the last column.
    report.SetReportStyle(1);
    const ReportObjectType &md1 = object(QStringLiteral("MD1"));
    EXPECT_TRUE(md1.Visible);
    EXPECT_EQ(md1.Left, 80);
    EXPECT_EQ(md1.HAlign, ReportHAlign::Right);
    EXPECT_TRUE(object(QStringLiteral("MD2")).Font.Bold);
    EXPECT_FALSE(object(QStringLiteral("MD3")).Visible);
}

TEST_F(GraphicReportTest, ASecondStyleRowIsPlacedByItsOwnStyleOnly)
{
    TGraphicReport &report = GraphicReport();
    int item = 0;
    int left = 40;
    report.SetField(item, left, 30, 10, true, u'R', QStringLiteral("Bib"));
    report.SetField(item, left, 200, 10, false, u'L', QStringLiteral("Name"));
    SaveStyleItem(2, 1, 40, 400, true, u'C'); // a heading row across the table
    // Rows are added after the SetField calls, because the first of those empties the table.
    AddReportLine(1).Cells[1] = QStringLiteral("7");
    AddReportLine(2).Cells[1] = QStringLiteral("Class J2");
    AddReportLine(1).Cells[1] = QStringLiteral("8");
    const PreparedReportType prepared = PrepareGraphicReport(report, false);
    const QList<PlacedObjectType> first = placed(prepared, 1, QStringLiteral("MD1"));
    const QList<PlacedObjectType> second = placed(prepared, 1, QStringLiteral("MD2"));
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0].Width, 30);
    EXPECT_EQ(first[0].HAlign, ReportHAlign::Right);
    EXPECT_EQ(first[1].Width, 400);
    EXPECT_EQ(first[1].HAlign, ReportHAlign::Center);
    EXPECT_EQ(first[1].Text, QStringLiteral("Class J2"));
    // The row after the heading row is back at 30, so the style has to be applied again when it
    // changes back, not just the first time it is used.
    EXPECT_EQ(first[2].Width, 30);
    EXPECT_EQ(first[2].Text, QStringLiteral("8"));
    // Style 2 has one column: MD2 is hidden on its row only.
    EXPECT_EQ(second.size(), 2);
    EXPECT_EQ(GraphicReportData.LastStyledLine, 3);
}

TEST_F(GraphicReportTest, ZebraStripingShadesTheFirstThirdAndFifthRows)
{
    for (int n = 1; n <= 5; ++n)
        AddReportLine();
    // The second pass uses the same report with striping off, so the shading from the first pass
    // must not linger.
    for (bool zebra : {true, false}) {
        const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), zebra);
        const QList<PlacedObjectType> rows = placed(prepared, 1, QStringLiteral("MemoBG"));
        ASSERT_EQ(rows.size(), 5);
        // The index starts at 0, so the even values 0, 2 and 4 are rows 1, 3 and 5.
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(rows[r].Fill.isValid(), zebra && r % 2 == 0) << "row " << r + 1 << " zebra " << zebra;
    }
    // Lightness runs from 0 to 255; the lower limit keeps the stripe pale behind the row's text.
    EXPECT_GE(ZebraColour().lightness(), 200);
}

TEST_F(GraphicReportTest, RaceDataRowsAndTheThirdMemo)
{
    TGraphicReport &report = GraphicReport();
    report.SetRaceData(2, QStringLiteral("Referee"), QStringLiteral("Lee, Sam"), QStringLiteral("CAN"), true);
    // The second call hides the row but passes no third text, so the third memo is skipped
    // altogether and keeps both its text and its visibility.
    report.SetRaceData(2, QStringLiteral("Referee"), QStringLiteral("Lee, Sam"), QString(), false);
    EXPECT_EQ(object(QStringLiteral("RD2A")).Text, QStringLiteral("Referee"));
    EXPECT_FALSE(object(QStringLiteral("RD2B")).Visible);
    // An empty third text leaves that memo as it was.
    EXPECT_EQ(object(QStringLiteral("RD2C")).Text, QStringLiteral("CAN"));
    EXPECT_TRUE(object(QStringLiteral("RD2C")).Visible);
}

TEST_F(GraphicReportTest, JuryBlockForOneAndTwoRuns)
{
    TGraphicReport &report = GraphicReport();
    // Moves one memo and shows another heading first, so that the next call has something to put
    // back.
    report.SetAlpineCombinedFields(QStringLiteral("RD6B"), 503, 88.32, true);
    report.SetVisible(QStringLiteral("JH2B"), true);
    report.SetForNumRuns(1);
    EXPECT_EQ(object(QStringLiteral("JH3")).Text, QStringLiteral("Race Information"));
    EXPECT_EQ(object(QStringLiteral("JH1")).Text, QStringLiteral("Jury"));
    EXPECT_EQ(object(QStringLiteral("JH2")).Text, QStringLiteral("Technical Data"));
    EXPECT_FALSE(object(QStringLiteral("JH4")).Visible);
    EXPECT_FALSE(object(QStringLiteral("JH2B")).Visible);
    EXPECT_EQ(object(QStringLiteral("RD5B")).Left, 460);
    EXPECT_DOUBLE_EQ(object(QStringLiteral("RD5B")).Width, 218.82);
    // The position set above is replaced. Both memos end at the same right edge: 460 + 218.82 and
    // 544 + 134.82 each make 678.82.
    EXPECT_EQ(object(QStringLiteral("RD6B")).Left, 544);
    EXPECT_DOUBLE_EQ(object(QStringLiteral("RD6B")).Width, 134.82);
    EXPECT_FALSE(object(QStringLiteral("RD7C")).Visible);
    // Rows 14 to 16 are sampled here; with a single run they stay hidden.
    for (const char *name : {"RD14A", "RD15B", "RD16A", "RD14C"})
        EXPECT_FALSE(object(QString::fromLatin1(name)).Visible) << name;

    report.SetForNumRuns(2);
    EXPECT_EQ(object(QStringLiteral("JH3")).Text, QStringLiteral("Race Information Run 1"));
    EXPECT_TRUE(object(QStringLiteral("JH4")).Visible);
    EXPECT_EQ(object(QStringLiteral("JH4")).Text, QStringLiteral("Race Information Run 2"));
    EXPECT_TRUE(object(QStringLiteral("RD15A")).Visible);
    EXPECT_EQ(object(QStringLiteral("RD15A")).Text, QString());
    // This memo holds one space where RD15A is empty. That agrees with SetRaceData, where an empty
    // third text would leave the old content standing.
    EXPECT_EQ(object(QStringLiteral("RD14C")).Text, QStringLiteral(" "));

    // The language is read when the captions are set, so SetForNumRuns has to run again before the
    // French text appears.
    ProgramDefaults.ReportLanguage = 1;
    report.SetForNumRuns(1);
    EXPECT_EQ(object(QStringLiteral("JH3")).Text, QStringLiteral("Informations de course"));
}

TEST_F(GraphicReportTest, JuryAndBottomBandsShownOrLeftOut)
{
    TGraphicReport &report = GraphicReport();
    report.SetJuryBandVisible(false);
    // Leaving a band out means giving it no height and also hiding the objects on it; showing it
    // again has to restore both.
    EXPECT_EQ(report.Layout.Band(QStringLiteral("JuryBand")).Height, 0);
    EXPECT_FALSE(object(QStringLiteral("NumCompsEdit")).Visible);
    report.SetJuryBandVisible(true);
    EXPECT_EQ(report.Layout.Band(QStringLiteral("JuryBand")).Height, JuryBandHeight);
    EXPECT_TRUE(object(QStringLiteral("JH4B")).Visible);

    // The first argument governs the TD band, the second both the forerunners and the legend.
    report.SetBottomBands(false, true);
    EXPECT_EQ(report.Layout.Band(QStringLiteral("TDBand")).Height, 0);
    EXPECT_EQ(report.Layout.Band(QStringLiteral("ForerunnersBand")).Height, ForerunnersBandHeight);
    PreparedReportType prepared = PrepareGraphicReport(report, false);
    EXPECT_TRUE(placed(prepared, 1, QStringLiteral("TD1")).isEmpty());
    EXPECT_EQ(placed(prepared, 1, QStringLiteral("FR")).size(), 1);

    report.SetBottomBands(true, false);
    EXPECT_FALSE(report.Layout.Band(QStringLiteral("LegendBand")).Visible);
    // Pages already prepared don't follow the layout, so the report is prepared again after the
    // bands change.
    prepared = PrepareGraphicReport(report, false);
    EXPECT_EQ(placed(prepared, 1, QStringLiteral("TD1")).size(), 1);
    EXPECT_TRUE(placed(prepared, 1, QStringLiteral("FR")).isEmpty());
    EXPECT_TRUE(placed(prepared, 1, QStringLiteral("LegendEdit")).isEmpty());
}

TEST_F(GraphicReportTest, ANameTheLayoutLacksIsLoggedAndChangesNothing)
{
    TGraphicReport &report = GraphicReport();
    report.SetHeaderField(QStringLiteral("NoSuchEdit"), QStringLiteral("x"), true);
    report.SetLineVisible(QStringLiteral("RaceNameEdit"), false); // a memo, not a line
    // There is no such race data row, and though the call names three texts it adds just one entry
    // to the trace.
    report.SetRaceData(17, QStringLiteral("a"), QStringLiteral("b"), QString(), true);
    EXPECT_EQ(ErrorTrace().count(QStringLiteral("PrintGraphicsNew")), 3) << ErrorTrace().toStdString();
    EXPECT_TRUE(object(QStringLiteral("RaceNameEdit")).Visible);
    // With 16 columns already counted, the next would be the seventeenth, so nothing is stored.
    int item = 16;
    int left = 40;
    report.SetField(item, left, 10, 0, false, u'L', QStringLiteral("too many"));
    EXPECT_EQ(GraphicReportStyles[1].NumItems, 0);
    // The same call works on a real line, which shows that the earlier one failed over the kind of
    // object.
    report.SetLineVisible(QStringLiteral("Line6"), false);
    EXPECT_FALSE(object(QStringLiteral("Line6")).Visible);
}

TEST_F(GraphicReportTest, ExpressionsInDataAreNotExpandedAgain)
{
    int item = 0;
    int left = 40;
    // The column must exist for MD1 to be visible, and it has to be set before the row is added,
    // as item 0 empties the table.
    GraphicReport().SetField(item, left, 200, 0, false, u'L', QStringLiteral("Name"));
    GraphicReport().SetHeaderField(QStringLiteral("RaceNameEdit"), QStringLiteral("Cup [Page#] [MD1]"), true);
    AddReportLine().Cells[1] = QStringLiteral("Team [Page#] [MD1]");
    const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), false);
    // The cell's text is put in place of the variable once and then left alone. A second pass
    // would turn the brackets in it into a page number and a cell value.
    EXPECT_EQ(placed(prepared, 1, QStringLiteral("MD1")).first().Text, QStringLiteral("Team [Page#] [MD1]"));
    EXPECT_EQ(placed(prepared, 1, QStringLiteral("RaceNameEdit")).first().Text, QStringLiteral("Cup [Page#] [MD1]"));
    // The page number in the layout's own text is still filled in, so expansion as such is
    // working.
    EXPECT_EQ(placed(prepared, 1, QStringLiteral("PageEdit")).first().Text, QStringLiteral("Page 1"));
}
