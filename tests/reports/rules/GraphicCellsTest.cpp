/*
 * Lays out the graphic reports with very long texts and measures whether each drawn piece stays
 * within its cell. The fixture fills the global race, installs scripted option windows and turns
 * graphic mode on; a test then runs a report function, prepares the result as pages of placed
 * objects and asks DrawnTextsOf where the letters of each memo land. A text that is too wide may
 * shrink, and below a smallest size it is cut and ended with an ellipsis. The last test checks
 * that rule on single memos, without a race.
 */
#include "reports/DrawnTexts.h"
#include "reports/GraphicReportTestSupport.h"
#include "reports/ReportContextSupport.h"
#include "reports/ResultsRaces.h"
#include "reports/StartListRaces.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Clock.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/PenaltyCalculation.h"
#include "reports/rules/RaceResults.h"
#include "reports/rules/RefereeReport.h"
#include "reports/rules/RunResults.h"
#include "reports/rules/StartLists.h"
#include "reports/rules/TeamScoring.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

// One character, not three dots. The checks search for it to tell a shortened text from a whole
// one.
const QChar Ellipsis(0x2026);

// The alpine fixture race with every text as long as the race file and its boxes let it be: a
// 50-letter race name, long places, officials and clubs, names of 40 letters, three-digit bibs
// (snow-seeded ones after their mark), full years, the longest weekday and month.
void BuildLongestRace()
{
    // The alpine race supplies the competitors and their first-run results; the code below
    // overwrites texts and numbers and adds second runs, so it has to come afterwards.
    test::BuildAlpineRace();
    SexType &half = CurrentHalf();
    HeaderDataType &h = half.NonComp.Header;
    h.RaceName = QStringLiteral("ROCKY MOUNTAIN DIVISION CHAMPIONSHIPS AND U21 FINAL");
    h.SkiAreaName = QStringLiteral("Mammoth Mountain Ski Area, Main Lodge");
    h.ClubName = QStringLiteral("Mammoth Mountain Ski and Snowboard Team");
    h.Division = QStringLiteral("Far West Division Championships");
    h.RaceLocation = QStringLiteral("Cornice Bowl to Stump Alley Finish Area");
    h.RaceDate = ToDateValue(QDate(2026, 9, 30)); // a Wednesday in September
    h.Weather = QStringLiteral("Overcast, light snow, wind");
    h.Snow = QStringLiteral("Packed powder, icy lower");
    h.StartTemp = -22;
    h.FinishTemp = -18;
    OfficialsDataType &o = half.NonComp.Officials;
    for (OfficialType *official : {&o.TD, &o.Ref, &o.AsstRef, &o.ChiefOfRace, &o.CrsSetter1, &o.CrsSetter2})
        official->Name = QStringLiteral("Featherstonehaugh, Maximiliana (USA)");
    for (int run = 1; run <= 2; ++run) {
        RunDataType &r = half.NonComp.RunData[run];
        r.Homologation = QStringLiteral("12345/06/19-WXYZ");
        r.NumGates = 108;
        r.NumDirChanges = 106;
        for (int i = 1; i <= MaxForerunners; ++i)
            r.Forunner[i].Name = QStringLiteral("Vanderhoogenband, Christopher");
    }
    for (int p = 1; p <= half.NumberComps; ++p) {
        CompetitorType &c = half.Comp[p];
        c.Bib = QString::number(900 + p);
        c.StartNumber = QString::number(100 + p);
        // Marks every third racer, so that bibs with and without the mark are both measured.
        c.SnowSeed = p % 3 == 0;
        c.Name = QStringLiteral("Featherstonehaugh-Vanderbilt, Maximiliana");
        c.ClubQuota = QStringLiteral("Mammoth Mountain Ski Team");
        c.Team = QStringLiteral("USA");
        c.CompClass = QStringLiteral("U21");
        c.YearOfBirth = 2008;
        for (int d = 1; d <= 10; ++d) {
            c.UssaPoints[d] = 99998;
            c.FisPoints[d] = 99998;
        }
        // Only racers with a first-run time get a second run. The times stay just below an hour to
        // be as wide as possible and differ by a second each: p = 1 gets 3598990, which is
        // 59:58.990.
        if (c.Time[1].Status == StatusTime)
            test::Finished(c, 2, 3599990 - p * 1000);
        // Disqualified racers get a three-digit gate and a long rule number, the widest texts for
        // their rows.
        if (c.Time[1].Status == StatusDSQ) {
            c.Time[1].GateNumber = 108;
            c.Time[1].DSQRule = QStringLiteral("614.2.1");
        }
    }
}

// Each text of the prepared report, drawn memo by memo, lies within its memo, within any frame
// it starts in and, in a table row, within the row's band; it is the memo's whole text, or whole
// letters of it ended with an ellipsis. Returns how many texts it looked at.
int ExpectEveryTextInItsCell(const PreparedReportType &report, const QString &what)
{
    int texts = 0;
    constexpr double Slack = 0.5; // report units
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int p = 1; p <= report.PageCount(); ++p) {
        const QList<PlacedObjectType> &objects = report.Pages[p - 1].Objects;
        // Frames and row bands are collected in a pass of their own, because a memo may come
        // before the frame around it in the object list.
        QList<QRectF> frames;
        QList<QRectF> rows;
        for (const PlacedObjectType &o : objects) {
            if (o.Kind == ReportObjectKind::Frame)
                frames << QRectF(o.Left, o.Top, o.Width, o.Height);
            if (o.Name == QStringLiteral("MemoBG"))
                rows << QRectF(o.Left, o.Top, o.Width, o.Height);
        }
        for (const PlacedObjectType &memo : objects) {
            // Blank memos draw nothing to measure and are left out of the count as well.
            if (memo.Kind != ReportObjectKind::Memo || memo.Text.trimmed().isEmpty())
                continue;
            const QRectF box(memo.Left, memo.Top, memo.Width, memo.Height);
            const std::string where = what.toStdString() + ", page " + std::to_string(p) + ", " + memo.Name.toStdString() +
                                      " \"" + memo.Text.toStdString() + "\"";
            const QList<test::DrawnTextType> drawn = test::DrawnTextsOf(report, memo);
            // A memo with visible text must draw at least something, so a text that vanishes
            // altogether fails here.
            EXPECT_FALSE(drawn.isEmpty()) << where;
            ++texts;
            QString letters;
            for (const test::DrawnTextType &t : drawn) {
                letters += t.Text;
                EXPECT_GE(t.Left, box.left() - Slack) << where << ": drawn from " << t.Left;
                EXPECT_LE(t.Right, box.right() + Slack) << where << ": drawn to " << t.Right;
                // Vertical fit is judged by the baseline, not by the full height of the letters.
                EXPECT_GE(t.Baseline, box.top()) << where;
                EXPECT_LE(t.Baseline, box.bottom() + Slack) << where;
                for (const QRectF &frame : frames) {
                    // QRectF::contains counts the edge as inside, so a text that starts on the
                    // border between two frames would belong to both. The 0.01 moves the point off
                    // the left frame.
                    if (frame.contains(QPointF(t.Left + 0.01, t.Baseline))) {
                        EXPECT_LE(t.Right, frame.right() + Slack) << where << ": runs past its frame";
                    }
                }
                for (const QRectF &row : rows) {
                    // A table cell belongs to the band with the same top. The tops are compared
                    // with a tolerance because they are floating-point values.
                    if (memo.Name.startsWith(QStringLiteral("MD")) && std::abs(row.top() - memo.Top) < 0.01) {
                        EXPECT_LE(t.Right, row.right() + Slack) << where << ": runs past the table";
                    }
                }
            }
            // Blanks are removed from both texts before they are compared, since wrapping can turn
            // a blank into a line break.
            letters.remove(blanks);
            QString text = memo.Text;
            text.remove(blanks);
            // Without an ellipsis nothing may be missing, so the letters must equal the text
            // exactly.
            if (!letters.contains(Ellipsis)) {
                EXPECT_EQ(letters.toStdString(), text.toStdString()) << where;
                continue;
            }
            // Whole letters from the start of each shortened line, in order.
            qsizetype at = 0;
            for (const QString &piece : letters.split(Ellipsis, Qt::SkipEmptyParts)) {
                // Each piece is searched from the end of the one before. For "Mammoth Mountain"
                // cut after "Mammoth Mou" the piece MammothMou is found at 0 and at becomes 10, so
                // a following piece must come from later in the text. A failed search gives -1,
                // which is below at and fails the check.
                const qsizetype found = text.indexOf(piece, at);
                EXPECT_GE(found, at) << where << ": \"" << piece.toStdString() << "\" is not the text's";
                at = std::max(at, found + piece.size());
            }
        }
    }
    // Callers compare the count with a minimum, because a report without any texts would pass all
    // the checks above.
    return texts;
}

class GraphicCells : public test::GraphicReportTest {
protected:
    void SetUp() override
    {
        GraphicReportTest::SetUp();
        // Installed before any report runs, so that a report asking for options gets the scripted
        // answer.
        InstallReportOptionWindows(&windows);
        BuildLongestRace();
        GraphicReportMode = true;
    }
    void TearDown() override
    {
        // The windows object is a member of the fixture, so the installed pointer is withdrawn
        // before that object is destroyed.
        InstallReportOptionWindows(nullptr);
        GraphicReportTest::TearDown();
    }
    // Reads GraphicReport(), not the writer passed to the report functions, so a report must have
    // run first. The jury band is made visible to have its texts measured too.
    static PreparedReportType layOut()
    {
        GraphicReport().SetJuryBandVisible(true);
        return PrepareGraphicReport(GraphicReport(), false);
    }
    test::ScriptedOptionWindows windows;
};

} // namespace

TEST_F(GraphicCells, EveryGraphicReportDrawsEachTextWithinItsCell)
{
    const int n = CurrentHalf().NumberComps;
    // The reports are kept as functions, so each one runs inside the loop after its options have
    // been set.
    const struct {
        const char *name;
        std::function<void()> make;
    } reports[] = {
        {"first-run start list", [n] { FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, n, false, false); }},
        {"condensed first run", [n] { GraphicsCondensedStartListRun1(test::CurrentReportContext(), TheReport(), 1, n, false); }},
        {"condensed first run, three columns",
         [n] { GraphicsCondensedStartListRun1_3Column(test::CurrentReportContext(), TheReport(), 1, n, false); }},
        {"second-run start list", [n] { GraphicsStartListRun2(test::CurrentReportContext(), TheReport(), 1, n, false); }},
        {"condensed second run", [n] { GraphicsCondensedStartListRun2(test::CurrentReportContext(), TheReport(), 1, n, false); }},
        {"condensed second run, three columns",
         [n] { GraphicsCondensedStartListRun2_3column(test::CurrentReportContext(), TheReport(), 1, n, false); }},
        {"run 1 results", [n] { RunResults(test::CurrentReportContext(), TheReport(), 1, 1, n, true); }},
        {"run 2 results", [n] { RunResults(test::CurrentReportContext(), TheReport(), 2, 1, n, true); }},
        {"race results", [n] { RaceResults(test::CurrentReportContext(), TheReport(), 1, n, true, false, false); }},
        {"penalty calculation", [n] { GraphicPenaltyReport(test::CurrentReportContext(), TheReport(), true, 1, n); }},
        {"team scoring", [n] { GraphicsTeamScoringReport(test::CurrentReportContext(), TheReport(), 1, n, TeamScoringChoice()); }},
    };
    for (const auto &report : reports) {
        SCOPED_TRACE(report.name);
        // Options are built anew for each report, so none depends on what an earlier one left. The
        // ticked fields give the condensed lists more columns to fit.
        GraphicReportOptions.Condensed = CondensedFieldsType();
        for (int f : {CondensedStartNumber, CondensedNation, CondensedFirstRunResult, CondensedClub, CondensedYearOfBirth})
            GraphicReportOptions.Condensed.Ticked[f] = true;
        report.make();
        // A problem that a report only recorded in the trace fails the test here, even if its
        // layout looks right.
        EXPECT_EQ(ErrorTrace(), QString());
        EXPECT_GE(ExpectEveryTextInItsCell(layOut(), QString::fromLatin1(report.name)), 60) << "the report has its table";
    }

    // The referee report has its own template and is filled and prepared directly, without
    // GraphicReport(). It holds fewer texts than the lists, hence the lower minimum.
    TBandedReport referee = MakeRefereeReportTemplate();
    FillRefereeReport(referee, 1);
    EXPECT_GE(ExpectEveryTextInItsCell(PrepareReport(referee, {}), QStringLiteral("referee report")), 20);
}

TEST_F(GraphicCells, ThreeDigitBibsAndYearsOfBirthAreDrawnWhole)
{
    FirstRunStartList(test::CurrentReportContext(), TheReport(), 1, CurrentHalf().NumberComps, false, false);
    const PreparedReportType report = layOut();
    int bibs = 0;
    for (const PlacedObjectType &memo : report.Pages[0].Objects) {
        // MD2 holds the bib. The general check accepts a shortened text, but a cut bib or year
        // would be a different number, so these two cells must be drawn whole.
        if (memo.Name != QStringLiteral("MD2") && memo.Name != QStringLiteral("MD5"))
            continue;
        QString letters;
        for (const test::DrawnTextType &t : test::DrawnTextsOf(report, memo)) {
            letters += t.Text;
            EXPECT_GE(t.Left, memo.Left - 0.5) << memo.Text.toStdString();
            EXPECT_LE(t.Right, memo.Left + memo.Width + 0.5) << memo.Text.toStdString();
        }
        EXPECT_EQ(letters.trimmed().toStdString(), memo.Text.trimmed().toStdString());
        // Adds 1 for each bib cell with three digits in a row. The pattern is not anchored,
        // because snow-seeded bibs have a mark in front.
        bibs += memo.Name == QStringLiteral("MD2") && memo.Text.contains(QRegularExpression(QStringLiteral("\\d{3}")));
    }
    // Without this minimum the loop would pass even if no object had the expected name.
    EXPECT_GE(bibs, 20) << "the table holds the bibs";
}

TEST(MemoText, ATextThatDoesNotFitShrinksToTheFloorThenEndsWithAnEllipsis)
{
    // The flags describe the steps a text goes through as its memo narrows: whole at full size,
    // whole but smaller, cut with an ellipsis, and finally not drawn at all.
    struct Case {
        const char *what;
        double width;
        ReportHAlign align;
        bool wrap;
        QString text;
        bool whole;      // every letter drawn
        bool full;       // at the memo's own size
        bool nothing;    // nothing drawn at all
    };
    const QString bib = QStringLiteral("116");
    const QString club = QStringLiteral("Mammoth Mountain Ski Team");
    const Case cases[] = {
        {"fits", 200, ReportHAlign::Left, false, club, true, true, false},
        {"a little too wide, right-aligned", 20, ReportHAlign::Right, false, bib, true, false, false},
        {"a little too wide, centred", 120, ReportHAlign::Center, false, club, true, false, false},
        {"far too wide", 50, ReportHAlign::Left, false, club, false, false, false},
        {"no room even for the ellipsis", 4, ReportHAlign::Left, false, club, false, false, true},
        {"wrapped over lines", 60, ReportHAlign::Left, true, club, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReportObjectType memo;
        memo.Name = QStringLiteral("M");
        memo.Left = 100;
        memo.Top = 50;
        memo.Width = c.width;
        // Only the wrapped case gets the height for several lines, so its text can stay whole at
        // full size in a width of 60.
        memo.Height = c.wrap ? 60 : 17;
        memo.Text = c.text;
        memo.Font.Height = 11;
        memo.Font.Bold = true;
        memo.HAlign = c.align;
        memo.WordWrap = c.wrap;
        // The memo is passed directly, so a prepared report without pages is enough.
        PreparedReportType report;
        const QList<test::DrawnTextType> drawn = test::DrawnTextsOf(report, memo);
        // An empty result is the right one here, and the checks below need at least one drawn
        // piece.
        if (c.nothing) {
            EXPECT_TRUE(drawn.isEmpty());
            continue;
        }
        ASSERT_FALSE(drawn.isEmpty());
        QString letters;
        for (const test::DrawnTextType &t : drawn) {
            letters += t.Text;
            EXPECT_GE(t.Left, memo.Left) << t.Text.toStdString();
            EXPECT_LE(t.Right, memo.Left + memo.Width) << t.Text.toStdString();
            // Shrinking stops at a height of 7. The tiny allowance covers rounding in a calculated
            // size.
            EXPECT_GE(t.Height, 7 - 1e-6) << "never below the floor";
            // An exact comparison works because a memo that fits keeps its own height of 11, while
            // any shrinking gives a smaller value.
            EXPECT_EQ(t.Height == 11, c.full) << t.Height;
        }
        if (c.wrap) {
            EXPECT_GT(drawn.size(), 1) << "on several lines";
        }
        // Lines of a wrapped text lose the blank between them, so blanks are ignored. remove
        // changes letters itself, and the next check sees it without blanks; c.text is const and
        // is copied first.
        EXPECT_EQ(letters.remove(u' ') == QString(c.text).remove(u' '), c.whole) << letters.toStdString();
        // The ellipsis must be there exactly when letters are missing, so a text that only shrank
        // may not end with one.
        EXPECT_EQ(letters.endsWith(Ellipsis), !c.whole) << letters.toStdString();
    }
}
