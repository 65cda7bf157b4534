/*
 * Prints EET worksheets from a hand-built screen view and checks the resulting lines. The texts of
 * the rows, the total and the average come from the view, while the run, the source, the type and
 * the number of missed rows come from the record stored in the global race. A test therefore
 * changes the record first and then calls print, which runs the report and returns all lines of
 * TheReport(). The fixture builds a new race before each test.
 */
#include "reports/rules/EETReport.h"

#include "reports/ReportContextSupport.h"
#include "reports/SecretaryRaces.h"

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// Everything that identifies a row follows from n: Row(1) has bib 101, start number 1, a start at
// 10:01 and a finish at 10:02.
EETWorksheetRowType Row(int n, bool withElapsed = true)
{
    EETWorksheetRowType row;
    row.Bib = QString::number(100 + n);
    row.StartNumber = QString::number(n);
    row.StartTOD = QStringLiteral("10:%1:00.1234").arg(n, 2, 10, QLatin1Char('0'));
    row.FinishTOD = QStringLiteral("10:%1:01.5678").arg(n + 1, 2, 10, QLatin1Char('0'));
    row.ElapsedVisible = withElapsed;
    row.Elapsed = QStringLiteral(" 1:01.44 ");
    row.Electronic = QStringLiteral(" 1:01.40 ");
    row.Difference = QStringLiteral("+0.04");
    return row;
}

// What the screen shows of a filled record: ten references, the total and average, and the
// missed rows.
EETWorksheetViewType FilledView(bool withElapsed = true)
{
    EETWorksheetViewType view;
    for (int j = 1; j <= 10; ++j)
        view.Before[j] = Row(j, withElapsed);
    // Missed rows use n = 21 to 23, so their bibs 121 to 123 cannot be confused with the
    // references 101 to 110.
    for (int k = 1; k <= 3; ++k)
        view.Missed[k] = Row(20 + k, withElapsed);
    view.Total = QStringLiteral(" +0.40");
    view.Average = QStringLiteral(" +0.04 ");
    return view;
}

class EETReportTest : public ResultsReportTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the race is built, and record() can only be used after both.
        ResultsReportTest::SetUp();
        BuildSecretaryRace(2);
    }
    static EETDataType &record(int n) { return CurrentHalf().NonComp.EETData[n]; }
    static QStringList print(int n, const EETWorksheetViewType &view)
    {
        EETreport(CurrentReportContext(), TheReport(), n, view);
        return TheReport().Lines();
    }
    static QStringList missedRows(const QStringList &lines)
    {
        // Takes the three lines below the heading whether blank or not, so the index of a line
        // tells which missed row it stands for.
        return lines.mid(lines.indexOf(QStringLiteral("Missed")) + 1, 3);
    }
};

} // namespace

TEST_F(EETReportTest, AFilledElapsedRecordPrintsTheWholeWorksheet)
{
    // NumEETs acts as a choice, not as a count: 2 prints all three missed rows, while 0 prints a
    // single one.
    record(4).NumEETs = 2;
    const QStringList lines = print(4, FilledView());
    ExpectGoldenLines(QStringLiteral("secretary/eet-elapsed.txt"), lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("Run: 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Source: Hand Times")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Bib  Start#  Start TOD      Finish TOD    Elapsed   Electronic Time   Difference")));
    EXPECT_EQ(lines.value(lines.indexOf(QStringLiteral("10 Before")) + 1),
              QStringLiteral(" 101   1   10:01:00.1234   10:02:01.5678  1:01.44   1:01.40                +0.04"));
    EXPECT_TRUE(lines.contains(Blanks(56) + QStringLiteral("Total              +0.40")));
    EXPECT_TRUE(lines.contains(Blanks(56) + QStringLiteral("Average            +0.04")));
    for (const QString &row : missedRows(lines))
        EXPECT_FALSE(row.isEmpty());
    EXPECT_EQ(PagesOf(lines).size(), 1);
    EXPECT_TRUE(lines.filter(FooterEnd(1, 1)).size() == 1);
}

TEST_F(EETReportTest, OneMissedCompetitorFillsOneRowAndTheOthersStayBlank)
{
    record(1).NumEETs = 0;
    // The run is stored from zero, so 1 prints as "Run: 2".
    record(1).EETrun = 1;
    record(1).SourceNum = 1;
    const QStringList lines = print(1, FilledView());
    EXPECT_TRUE(lines.contains(QStringLiteral("Run: 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Source: System B Times")));
    const QStringList missed = missedRows(lines);
    EXPECT_EQ(missed[0], QString());
    // The single missed competitor goes in the middle row, which is view.Missed[2], made by
    // Row(22) with bib 122.
    EXPECT_TRUE(missed[1].startsWith(QStringLiteral(" 122  22")));
    EXPECT_EQ(missed[2], QString());
    // The page keeps its length whatever the number missed.
    record(1).NumEETs = 2;
    EXPECT_EQ(print(1, FilledView()).size(), lines.size());
}

TEST_F(EETReportTest, AStartTimeOfDayRecordLeavesTheHiddenFinishColumnBlank)
{
    record(2).EETType = 1;
    EETWorksheetViewType view = FilledView(false);
    for (EETWorksheetRowType &row : view.Before)
        row.FinishTODVisible = false;
    view.Before[3].BibVisible = false;
    view.Before[4].Bib = QStringLiteral("  ");
    const QStringList lines = print(2, view);
    EXPECT_TRUE(lines.contains(QStringLiteral("Start Time-Of-Day EET")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Bib  Start#  Start TOD                        Electronic TOD          Difference")));
    const int before = lines.indexOf(QStringLiteral("10 Before"));
    // Hidden cells are expected as blanks of fixed width, not left out, so the electronic time and
    // the difference stay in their columns.
    EXPECT_EQ(lines.value(before + 1),
              QStringLiteral(" 101   1   10:01:00.1234") + Blanks(16) + Blanks(11) + QStringLiteral("1:01.40 ") + Blanks(16) +
                  QStringLiteral("+0.04"));
    // The bib decides over the whole row: without a visible, non-blank one the line is empty,
    // although the other cells still have text. The line itself remains, so the rows below keep
    // their places.
    EXPECT_EQ(lines.value(before + 3), QString()) << "a hidden bib";
    EXPECT_EQ(lines.value(before + 4), QString()) << "an empty bib";
}
