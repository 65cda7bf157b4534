/*
 * Checks the intermediate-time reports, first as text lines and then as rows of the graphic report
 * table. SplitRace builds a small race whose splits and speeds follow from one offset per run, so
 * ranks and orders can be worked out by hand. Report and Make run one variant over the whole
 * field, and the tests compare the outcome with golden files or with single lines and cells. The
 * reports may sort the field in place, so a test that depends on positions rebuilds the race or
 * sets its values before the call.
 */
#include "reports/rules/IntervalReports.h"

#include "reports/GraphicReportTestSupport.h"
#include "reports/ReportTestSupport.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/ResultsRaces.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pistora;
using namespace pistora::test;

namespace {

// The numeric value of each entry also names its golden file, and the sorting test derives its
// expectation from it, so changing an enum value affects both.
const IntervalTextReport AllTextReports[] = {
    IntervalTextReport::OneIntOneRun,        IntervalTextReport::OneIntTwoRuns,
    IntervalTextReport::TwoIntOneRunShort,   IntervalTextReport::OneIntTwoRunsLong,
    IntervalTextReport::TwoIntOneRunLong,    IntervalTextReport::TwoIntTwoRunsLong,
    IntervalTextReport::TwoIntTwoRunsShort,  IntervalTextReport::ThreeIntOneRunShort,
    IntervalTextReport::ThreeIntOneRunLong,  IntervalTextReport::FourIntOneRunLong,
    IntervalTextReport::FiveIntOneRunLong,   IntervalTextReport::SixIntOneRunLong,
    IntervalTextReport::OneIntSpeedOneRun,   IntervalTextReport::TwoIntSpeedShort,
    IntervalTextReport::ThreeIntSpeedShort,  IntervalTextReport::OneIntSpeedTwoRuns,
};

class IntervalReportsTest : public ResultsReportTest {
protected:
    // A run with intermediates at 15, 30 and 45 s plus `offsetMs` each, speed traps 1 and 2 each
    // crossed in 0.5 s, and the finish at 60 s plus the offset.
    static void SplitRun(CompetitorType &c, int run, qint32 offsetMs)
    {
        // The offset is spread evenly over the four sections of the run. With 800 ms each section
        // takes 15.2 s: the intermediates come at 15.2, 30.4 and 45.6 s and the finish at 60.8 s.
        // The division is between integers, so an offset that is not a multiple of 4 loses its
        // remainder at the intermediates but not at the finish.
        Finished(c, run, 60000 + offsetMs);
        for (int i = 1; i <= 3; ++i)
            c.Time[run].Interval[i] = TenOClock + qint64(15000 * i + offsetMs / 4 * i) * 1000;
        // These times are in microseconds. The traps begin 20 s and 40 s after ten o'clock, and an
        // offset of 800 makes the crossing 508000 instead of 500000, so a slower racer also gets a
        // lower speed.
        for (int trap = 1; trap <= 2; ++trap) {
            c.Time[run].StartOfSpeed[trap] = TenOClock + qint64(20000 * trap) * 1000;
            c.Time[run].EndOfSpeed[trap] = c.Time[run].StartOfSpeed[trap] + 500000 + offsetMs * 10;
        }
    }

    // A two-run race with 3 intermediates and 2 speed traps: five racers in bib order, one of
    // them out in run 1 and one in run 2.
    static void SplitRace()
    {
        SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("NAT"), 2);
        MenHeader().RaceName = QStringLiteral("Split Cup");
        STDataType &st = MenHeader().ST;
        st.STNumSTs = 2;
        st.STLength[1] = 1000; // 10 m
        st.STLength[2] = 1000;
        st.STDescription[1] = QStringLiteral("Top jump");
        st.STDescription[2] = QStringLiteral("Lower flats");
        st.STSpeedUnits = 1;
        const char *names[] = {"Alder, Ann", "Birch, Bo", "Cedar, Cy", "Dogwood, Di", "Elm, Ed"};
        // Run 2 takes the offsets from the other end, so the two runs rank differently. Bib 2 wins
        // run 1 in 60.0 s, but combined it has 121.2 s against 121.0 s for bib 1 and 120.8 s for
        // bib 3, which wins.
        const qint32 offsets[] = {800, 0, 400, 1200, 200};
        for (int i = 0; i < 5; ++i) {
            CompetitorType &c = AddRacer(QString::number(i + 1), QString::fromLatin1(names[i]), 1000);
            c.CompClass = QStringLiteral("U16");
            // Bib 4 is out in run 1 and gets no second run at all. Bib 5 below keeps its full
            // first run and is stopped in the second.
            if (i == 3) {
                Stopped(c, 1, StatusDNF);
                continue;
            }
            SplitRun(c, 1, offsets[i]);
            if (i == 4)
                Stopped(c, 2, StatusDSQ);
            else
                SplitRun(c, 2, offsets[4 - i]);
        }
    }

    // Runs one text variant over the whole field and returns its lines. The check is an EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value; after a failure
    // the lines are still returned.
    static QStringList Report(IntervalTextReport number, bool sortFirst = true)
    {
        EXPECT_TRUE(IntervalReports(ReportContextOf(CurrentHeader()), TheReport(), number, 1, CurrentHalf().NumberComps,
                                    sortFirst));
        return TheReport().Lines();
    }

    // Counts lines, not occurrences: a line that has the text twice counts once.
    static int Count(const QStringList &lines, const QString &text)
    {
        int n = 0;
        for (const QString &line : lines)
            n += line.contains(text) ? 1 : 0;
        return n;
    }
};

TEST_F(IntervalReportsTest, EveryTextVariantMatchesItsGoldenFile)
{
    SplitRace();
    for (IntervalTextReport number : AllTextReports) {
        SCOPED_TRACE(int(number));
        ExpectGoldenLines(QStringLiteral("intermediate-%1.txt").arg(int(number)), Report(number));
    }
}

TEST_F(IntervalReportsTest, HeadingsAndDashLinesOfTheVariants)
{
    SplitRace();
    struct Case {
        IntervalTextReport number;
        const char *heading;
        int dashes;
    };
    // Each heading has to match a whole line, blanks included. For the long layout, which has no
    // column heading in this table, the line looked for is its legend.
    for (const Case &c :
         {Case{IntervalTextReport::OneIntOneRun,
               " Pl  Bib   Cls  Team   Name           start to int1    int1 to fin      Time   ", 80},
          Case{IntervalTextReport::ThreeIntOneRunShort,
               "Pl  Bib  Name          St to Int1  Int1 to Int2  Int2 to Int3  Int3 to Fin    Time", 82},
          Case{IntervalTextReport::ThreeIntSpeedShort,
               "Pl  Bib  Name         St to Int1  Int1 to Int2  Int2 to Int3  Int3 to Fin   Speed   Time", 89},
          Case{IntervalTextReport::OneIntSpeedTwoRuns,
               " Pl Bib   Name            start to int1  int1 to fin     Speed     Time       Combined", 89},
          Case{IntervalTextReport::TwoIntOneRunLong, "                     a = Int1 - Int2      b = Int2 - End", 80}}) {
        SCOPED_TRACE(int(c.number));
        const QStringList lines = Report(c.number);
        const int at = int(lines.indexOf(QString::fromLatin1(c.heading)));
        ASSERT_GE(at, 0);
        // The speed descriptions stand between the legend of a long layout and its dashes.
        int dashes = at + 1;
        // The search stops at the end of the list, so a report without a dash line fails the
        // ASSERT below and is not read out of range.
        while (dashes < lines.size() && !lines[dashes].startsWith(QLatin1Char('-')))
            ++dashes;
        ASSERT_LT(dashes, lines.size());
        EXPECT_EQ(lines[dashes], QString(c.dashes, QLatin1Char('-')));
    }
}

TEST_F(IntervalReportsTest, SpeedDescriptionsNameEachTrap)
{
    SplitRace();
    const QStringList two = Report(IntervalTextReport::OneIntSpeedOneRun);
    EXPECT_EQ(Count(two, QStringLiteral("     Speed 1 = Top jump")), 1);
    EXPECT_EQ(Count(two, QStringLiteral("     Speed 2 = Lower flats")), 1);
    // With a single trap the number disappears from the label, "Speed 1 =" becoming "Speed =". The
    // second description is cleared too, and the last count shows that nothing of it remains.
    MenHeader().ST.STNumSTs = 1;
    MenHeader().ST.STDescription[2].clear();
    const QStringList one = Report(IntervalTextReport::OneIntSpeedOneRun);
    EXPECT_EQ(Count(one, QStringLiteral("     Speed = Top jump")), 1);
    EXPECT_EQ(Count(one, QStringLiteral("Lower flats")), 0);
}

TEST_F(IntervalReportsTest, OnlyTheBibVariantsSortByBibAndSaySo)
{
    for (IntervalTextReport number : AllTextReports) {
        SCOPED_TRACE(int(number));
        // SplitRace adds its five racers to the field, so the field is emptied first; each variant
        // then starts with the same five.
        Race.Sex[1].NumberComps = 0;
        SplitRace();
        // Bib 5 now stands first. Without the swap the field would already be in bib order, and a
        // variant that never sorted would pass as well.
        std::swap(CurrentHalf().Comp[1], CurrentHalf().Comp[5]);
        prompts.texts.clear();
        Report(number);
        const int n = int(number);
        // The expectation is written out in numbers, apart from IntervalReportSortsByBib, so the
        // function and the prompt are both held against an independent list.
        const bool byBib = (n >= 6 && n <= 9) || n == 11 || (n >= 14 && n <= 17);
        EXPECT_EQ(IntervalReportSortsByBib(number), byBib);
        EXPECT_EQ(prompts.texts.contains(QStringLiteral("Note: This report is sorted by Bib")), byBib);
        if (byBib)
            EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("1"));
        else if (number == IntervalTextReport::OneIntOneRun)
            EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("2")) << "the fastest of run 1 first";
        else
            EXPECT_EQ(CurrentHalf().Comp[1].Bib, QStringLiteral("3")) << "the fastest combined first";
    }
    // Unsorted, nothing is said.
    prompts.texts.clear();
    // The prompts are cleared before this call, so an empty list shows that a report made without
    // sorting gives no note.
    Report(IntervalTextReport::TwoIntOneRunLong, false);
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(IntervalReportsTest, ALongVariantPrintsTheLastOfAnOddListAloneOnTheLeft)
{
    SplitRace();
    const QStringList lines = Report(IntervalTextReport::TwoIntOneRunLong);
    // Bibs 1|2, 3|4 and 5 alone: the block's first line ends after its Int1 label.
    QString last;
    for (const QString &line : lines)
        if (line.startsWith(QStringLiteral("5   Elm, Ed")))
            last = line;
    // An empty string means no line began with bib 5, which would make the check of its ending
    // pointless.
    ASSERT_FALSE(last.isEmpty());
    EXPECT_TRUE(last.endsWith(QStringLiteral("  Int1   "))) << last.toStdString();
    QString pair;
    for (const QString &line : lines)
        if (line.startsWith(QStringLiteral("1   Alder, Ann")))
            pair = line;
    // The right half is mirrored, with the name first and the bib last, so a line that holds a
    // pair ends in the second racer's bib.
    EXPECT_TRUE(pair.endsWith(QStringLiteral("Birch, Bo    2"))) << pair.toStdString();
}

TEST_F(IntervalReportsTest, APageBreaksBeforeACompetitorOnceMoreThan43LinesAreOnIt)
{
    SetUpAlpineRace(3, QLatin1Char('U'), QStringLiteral("NAT"), 1);
    for (int i = 1; i <= 50; ++i)
        SplitRun(AddRacer(QString::number(i), QStringLiteral("Racer %1").arg(i), 1000), 1, i * 10);
    const QStringList lines = Report(IntervalTextReport::OneIntOneRun, false);
    int markers = 0;
    // Starting at -1 keeps "no page marker found" apart from "a marker before the first row",
    // which would give 0.
    int rowsOnFirstPage = -1;
    int rows = 0;
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("Racer ")))
            ++rows;
        if (IsPageMarker(line)) {
            // The count is taken at the first marker only; later markers must not overwrite it. Of
            // the 50 rows, 7 are left for after the break.
            if (markers == 0)
                rowsOnFirstPage = rows;
            ++markers;
        }
    }
    EXPECT_EQ(markers, 2);
    // The counter starts at 1: rows 1..43 take it to 44, past the limit.
    EXPECT_EQ(rowsOnFirstPage, 43);
    EXPECT_EQ(rows, 50);
}

TEST_F(IntervalReportsTest, VariantsWithoutALayoutAreNotMade)
{
    SplitRace();
    // The numbers are cast to the enum directly, since they stand for variants that must be
    // refused. The result to check is the false return, so IntervalReports is called here and not
    // Report, which expects success.
    for (int n : {1, 4, 6, 8, 10, 22})
        EXPECT_FALSE(IntervalReports(ReportContextOf(CurrentHeader()), TheReport(), IntervalTextReport(n), 1, 5, false)) << n;
}

const IntervalGraphicReport AllGraphicReports[] = {
    IntervalGraphicReport::OneIntTwoRuns,      IntervalGraphicReport::TwoIntOneRun,
    IntervalGraphicReport::TwoIntTwoRuns,      IntervalGraphicReport::ThreeIntOneRun,
    IntervalGraphicReport::OneIntOneRun,       IntervalGraphicReport::OneIntSpeedOneRun,
    IntervalGraphicReport::OneIntSpeedTwoRuns, IntervalGraphicReport::TwoIntSpeedOneRun,
    IntervalGraphicReport::ThreeIntSpeedOneRun, IntervalGraphicReport::ThreeIntTwoRuns,
};

// Reuses the race and helpers of the text tests, and clears the graphic table before and after
// each test so that no rows or styles pass from one test to the next.
class GraphicIntervalReportsTest : public IntervalReportsTest {
protected:
    void SetUp() override
    {
        IntervalReportsTest::SetUp();
        ResetGraphicReport();
    }
    // Undoes SetUp in reverse order: the graphic state goes first, while the base fixture is still
    // in place.
    void TearDown() override
    {
        ResetGraphicReport();
        IntervalReportsTest::TearDown();
    }
    // Resets the table before every report, so a test can call it repeatedly and still count rows
    // from zero. The speeds flag asks for the descriptions of the speed traps.
    static bool Make(IntervalGraphicReport number, bool speeds)
    {
        ResetGraphicReport();
        return GraphicsIntermediateReports(ReportContextOf(CurrentHeader(), true), TheReport(), number, 1,
                                           CurrentHalf().NumberComps, true, speeds);
    }
    // Finds the first row with a cell equal to the whole text, so leading blanks matter. The
    // pointer leads into the live table; after another Make it has to be looked up again. It is
    // null when no cell matches.
    static const ReportLineType *RowNamed(const QString &name)
    {
        for (int n = 1; n <= GraphicReportData.NumLines; ++n)
            for (int cell = 1; cell <= MaxReportCells; ++cell)
                if (GraphicReportData.Lines[n].Cells[cell] == name)
                    return &GraphicReportData.Lines[n];
        return nullptr;
    }
};

TEST_F(GraphicIntervalReportsTest, TheOneIntermediateLayoutHasItsColumnsAndTheClassUnderClass)
{
    SplitRace();
    // The quota is set while bib 2 is still at position 2, before the report sorts the field. Its
    // row comes first in the table, and cell 3 there must still show the class.
    CurrentHalf().Comp[2].ClubQuota = QStringLiteral("QUOTA");
    ASSERT_TRUE(Make(IntervalGraphicReport::OneIntOneRun, false));
    const ReportStyleType &style = GraphicReportStyles[1];
    ASSERT_EQ(style.NumItems, 11);
    // The widths add up to 565, which is within the 680 that the table allows.
    const int widths[] = {30, 20, 40, 40, 150, 65, 30, 65, 30, 65, 30};
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(style.Items[i].Width, widths[i - 1]) << i;
    EXPECT_EQ(TheReport().GraphicsReportType, QStringLiteral("INTERMEDIATE REPORT"));
    // Sorted by run 1: Bo is first.
    const ReportLineType &first = GraphicReportData.Lines[1];
    EXPECT_EQ(first.Cells[1], QStringLiteral("1"));
    EXPECT_EQ(first.Cells[2], QStringLiteral("2"));
    EXPECT_EQ(first.Cells[3], QStringLiteral("U16")) << "the class, not the quota";
    EXPECT_EQ(first.Cells[5], QStringLiteral("Birch, Bo"));
    EXPECT_EQ(first.Cells[6], QStringLiteral("15.000"));
    EXPECT_EQ(first.Cells[7], QStringLiteral("(1)"));
    EXPECT_EQ(first.Cells[10], QStringLiteral("1:00.00"));
    // Bib 4 did not finish run 1, so it is listed but its rank cells stay blank.
    const ReportLineType *di = RowNamed(QStringLiteral("Dogwood, Di"));
    ASSERT_NE(di, nullptr);
    EXPECT_TRUE(di->Cells[1].isEmpty()) << "no rank without a time";
    EXPECT_TRUE(di->Cells[7].isEmpty());
}

TEST_F(GraphicIntervalReportsTest, EveryVariantFitsTheTableAndTwoRunVariantsAddTheirRows)
{
    SplitRace();
    for (IntervalGraphicReport number : AllGraphicReports) {
        SCOPED_TRACE(int(number));
        ASSERT_TRUE(Make(number, false));
        const ReportStyleType &style = GraphicReportStyles[1];
        const ReportStyleItemType &last = style.Items[style.NumItems];
        EXPECT_LE(last.Left + last.Width, 680) << "within the table";
        const int n = int(number);
        const bool twoRuns = n == 1 || n == 3 || n == 7 || n == 10;
        const bool speed = n >= 6 && n <= 9;
        EXPECT_EQ(IntervalGraphicHasSpeedColumn(number), speed);
        // A two-run variant uses three rows per racer: first run, second run and combined. That
        // holds for racers who are out as well, so five racers give 15 rows. A speed variant adds
        // 3 more, which makes 18 for one that is both and 8 for a speed variant of one run.
        int rows = 5 * (twoRuns ? 3 : 1);
        if (speed)
            rows += 3; // an empty row and one per speed trap
        EXPECT_EQ(GraphicReportData.NumLines, rows);
        EXPECT_EQ(RowNamed(QStringLiteral("     second run:")) != nullptr, twoRuns);
        EXPECT_EQ(RowNamed(QStringLiteral("       combined:")) != nullptr, twoRuns);
    }
}

TEST_F(GraphicIntervalReportsTest, SpeedTrapsAreDescribedWhenAskedOrByASpeedVariant)
{
    SplitRace();
    ASSERT_TRUE(Make(IntervalGraphicReport::OneIntOneRun, true));
    const ReportLineType *top = RowNamed(QStringLiteral("Top jump"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Style, 2);
    EXPECT_EQ(top->Cells[1], QStringLiteral("1st"));
    EXPECT_EQ(top->Cells[2], QStringLiteral("Speed"));
    // The length is stored in hundredths of a metre, so the 1000 set by SplitRace prints as 10.00
    // M.
    EXPECT_EQ(top->Cells[4], QStringLiteral("10.00 M"));
    ASSERT_TRUE(Make(IntervalGraphicReport::OneIntOneRun, false));
    EXPECT_EQ(RowNamed(QStringLiteral("Top jump")), nullptr);
    MenHeader().ST.STNumSTs = 1;
    // The descriptions are not asked for here; they appear because the variant itself has a speed
    // column.
    ASSERT_TRUE(Make(IntervalGraphicReport::OneIntSpeedOneRun, false));
    top = RowNamed(QStringLiteral("Top jump"));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->Cells[1].isEmpty()) << "one trap has no order";
}

TEST_F(GraphicIntervalReportsTest, TheGraphicReportPrintsToPdf)
{
    SplitRace();
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    for (IntervalGraphicReport number : {IntervalGraphicReport::OneIntOneRun, IntervalGraphicReport::ThreeIntSpeedOneRun,
                                         IntervalGraphicReport::ThreeIntTwoRuns}) {
        SCOPED_TRACE(int(number));
        // The trap descriptions are asked for in all three variants, which is why "Top jump" can
        // be expected below even in the one without a speed column.
        ASSERT_TRUE(Make(number, true));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("intermediate.pdf"));
        QString error;
        ASSERT_TRUE(WriteGraphicReportPdf(path, PrepareGraphicReport(GraphicReport(), true),
                                          GraphicReportPdfInfo(CurrentHalf(), QStringLiteral("Intermediate Report")), &error))
            << error.toStdString();
        const QString text = PdfText(path);
        // The golden file holds the text that pdftotext reads from the finished PDF, so the
        // comparison covers the printing as well as the table.
        ExpectGoldenLines(QStringLiteral("intermediate-graphic-%1.txt").arg(int(number)), text.split(QLatin1Char('\n')));
        EXPECT_TRUE(text.contains(QStringLiteral("Cedar, Cy")));
        EXPECT_TRUE(text.contains(QStringLiteral("Top jump")));
    }
}

} // namespace
