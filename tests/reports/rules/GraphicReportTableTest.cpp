/*
 * Checks the in-memory table that feeds the graphic report: the rows, the variables that read
 * their cells, and the column styles. Rows are added one by one to the global GraphicReportData
 * and read back by variable name and record number, while SaveStyleItem fills the separate global
 * GraphicReportStyles. Both outlive a single report, so the clearing functions are tested along
 * with the limits.
 */
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/GraphicReportTestSupport.h"

#include "core/base/ErrorTrace.h"

#include <gtest/gtest.h>

using namespace pistora;
using pistora::test::GraphicReportTest;

TEST(GraphicReportTable, VariableNumbers)
{
    struct Case {
        const char *name;
        int number;
    };
    // A name must be "MD" in capitals followed by digits alone, with a value from 1 to 16;
    // otherwise the result is 0. Leading zeros are fine, so "MD07" is 7, but the number of digits
    // is limited too: one more zero turns the long form of 1 from accepted into refused.
    const Case cases[] = {{"MD1", 1},   {"MD16", 16}, {"MD07", 7},   {"MD0", 0},  {"MD17", 0},
                          {"MDx", 0},   {"MD", 0},    {"md1", 0},    {"XMD1", 0}, {"MD1x", 0},
                          {"MD-1", 0},  {"MD+1", 0},  {"MD 1", 0},   {"MD0000000000000000001", 0},
                          {"MD000000000000000001", 1}, {"MD999999999999999999", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ReportVariableNumber(QString::fromLatin1(c.name)), c.number) << c.name;
}

TEST_F(GraphicReportTest, ValuesComeFromTheCellsOfTheRecordsRow)
{
    ReportLineType &first = AddReportLine();
    first.Cells[1] = QStringLiteral("1");
    first.Cells[16] = QStringLiteral("last column");
    AddReportLine(2).Cells[3] = QStringLiteral("Racer, Anna");
    // Records count from 0 while table rows count from 1, so record 0 reads Lines[1] and record 1
    // reads Lines[2]. An unknown variable, or a record outside the two rows, gives an empty text
    // and no error.
    EXPECT_EQ(GraphicReportValue(QStringLiteral("MD1"), 0), QStringLiteral("1"));
    EXPECT_EQ(GraphicReportValue(QStringLiteral("MD16"), 0), QStringLiteral("last column"));
    EXPECT_EQ(GraphicReportValue(QStringLiteral("MD3"), 1), QStringLiteral("Racer, Anna"));
    EXPECT_EQ(GraphicReportValue(QStringLiteral("MD17"), 0), QString());
    EXPECT_EQ(GraphicReportValue(QStringLiteral("MD0"), 0), QString());
    EXPECT_EQ(GraphicReportValue(QStringLiteral("MDx"), 0), QString());
    EXPECT_EQ(GraphicReportValue(QStringLiteral("MD1"), 2), QString());
    EXPECT_EQ(GraphicReportValue(QStringLiteral("MD1"), -1), QString());
    EXPECT_EQ(GraphicReportData.Lines[2].Style, 2);
}

TEST_F(GraphicReportTest, TheTableStopsAtAThousandRowsAndCountsTheRest)
{
    // The last seven calls find the table full but still return a line that can be written to. Row
    // 1000 must keep its own text, so those writes can't land on it.
    for (int n = 1; n <= MaxReportLines + 7; ++n)
        AddReportLine().Cells[1] = QString::number(n);
    EXPECT_EQ(GraphicReportData.NumLines, MaxReportLines);
    EXPECT_EQ(GraphicReportData.LinesLeftOut, 7);
    EXPECT_TRUE(ReportTableFull());
    EXPECT_EQ(GraphicReportData.Lines[MaxReportLines].Cells[1], QStringLiteral("1000"));
    EXPECT_TRUE(ErrorTrace().isEmpty());
    const QString message = RowsLeftOutMessage(GraphicReportData.LinesLeftOut);
    EXPECT_TRUE(message.contains(QStringLiteral("7 rows were left out"))) << message.toStdString();
    EXPECT_TRUE(RowsLeftOutMessage(1).contains(QStringLiteral("1 row was left out")));
    EXPECT_TRUE(RowsLeftOutMessage(0).isEmpty());

    // Clearing empties the cells as well as the counters, as the last row shows.
    ClearReportData();
    EXPECT_EQ(GraphicReportData.NumLines, 0);
    EXPECT_EQ(GraphicReportData.LinesLeftOut, 0);
    EXPECT_EQ(GraphicReportData.Lines[MaxReportLines].Cells[1], QString());
}

TEST_F(GraphicReportTest, ARowCountBeyondTheTableIsCutWhenPrepared)
{
    // A report that raised NumLines itself past the end, as an index error would leave it.
    for (int n = 1; n <= MaxReportLines; ++n)
        AddReportLine();
    // The count becomes 1001 with no row behind the last one. Preparing cuts it back to 1000 and
    // books the difference of 1 as left out.
    GraphicReportData.NumLines = MaxReportLines + 1;
    const PreparedReportType prepared = PrepareGraphicReport(GraphicReport(), false);
    EXPECT_GT(prepared.PageCount(), 20);
    EXPECT_EQ(GraphicReportData.NumLines, MaxReportLines);
    EXPECT_EQ(GraphicReportData.LinesLeftOut, 1);
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
}

TEST_F(GraphicReportTest, SavedStyleItemsRaiseTheColumnCount)
{
    // Saving item 3 first raises the column count straight to 3, and saving item 1 afterwards
    // doesn't lower it: the count follows the highest item saved.
    SaveStyleItem(2, 3, 100, 50, true, u'R');
    EXPECT_EQ(GraphicReportStyles[2].NumItems, 3);
    SaveStyleItem(2, 1, 40, 20, false, u'C');
    EXPECT_EQ(GraphicReportStyles[2].NumItems, 3);
    EXPECT_EQ(GraphicReportStyles[2].Items[3], (ReportStyleItemType{100, 50, true, u'R'}));
    // Style 6 and item 17 lie outside the table and raise an error instead of being ignored.
    EXPECT_THROW(SaveStyleItem(6, 1, 0, 0, false, u'L'), ERangeError);
    EXPECT_THROW(SaveStyleItem(1, 17, 0, 0, false, u'L'), ERangeError);
    ClearReportStyles();
    EXPECT_EQ(GraphicReportStyles[2], ReportStyleType());
}
