/*
 * Writes the lists, the finals ladder and the final results of parallel races run on a left and a
 * right course. The three lists share WriteParallelList, which sets up header and paging and calls
 * back for headings and rows. The ladder is printed line by line with one counter, which picks the
 * piece of the drawing that belongs beside each competitor. The ladder and the final results do
 * not sort: rows must arrive in finals order, because pairs, ranks and section headings follow
 * from a row's place after the first one. Alpine and snowboard final results are one routine with
 * a flag.
 */
#include "reports/rules/ParallelReports.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/NameParts.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/PlacePoints.h"
#include "core/results/Points.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/EventListParts.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ResultsCommon.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace pistora {

namespace {

// Goes with a number into each guarded call; the numbers differ, so a reported failure points to
// one routine.
constexpr const char *Module = "Print";

// The lists count from line 27 on page 1 and break above 42; the final results count from 29 and
// break above 48, and their closing block starts a new page from line 40 on.
constexpr int ListFirstCount = 27;
constexpr int ListLimit = 42;
constexpr int FinalFirstCount = 29;
constexpr int FinalLimit = 48;
constexpr int ClosingLimit = 39;

const QString Dashes80 = QString(80, u'-');

// The frame of the lists: race header, a blank line, dashes and the headings, then the rows.
void WriteParallelList(const ReportContext &context, TReportWriter &report, const QString &title, int footerCode,
                       const std::function<void()> &headings, const std::function<void(TReportPaginator &)> &rows)
{
    report.Clear();
    WriteRaceHeader(context, title, report);
    report.AddBlankLines(1);
    report.AddLine(Dashes80);
    // Called directly for page 1; the same callback is handed to the page hooks below for later
    // pages, so both get identical headings. The count that Begin starts from takes these lines as
    // already written, so headings of another height would shift the page break.
    headings();
    TReportPaginator pages(report, {.Limit = ListLimit, .FooterCode = footerCode});
    SetTitledPageHooks(pages, context, headings);
    pages.Begin(ListFirstCount);
    // The callback must call NextRow before each line it adds, since that is where a full page is
    // broken.
    rows(pages);
    pages.Finish();
}

// A run's result followed by its rank: " (3)" left-aligned in 6, 6 blanks without a rank.
QString ResultWithRank(const ReportContext &context, const CompetitorType &c, int position, int run)
{
    // The rank is looked up with the list position as well as the competitor, so callers pass the
    // index in the half, not a count of printed rows.
    const int rank = RunRank(c, position, run);
    return PadLeft(RunResultText(c, run, context.TimePrecision), 8) +
           (rank == 0 ? Blanks(6) : PadRight(QStringLiteral(" (") + QString::number(rank) + QStringLiteral(")"), 6));
}

QString CourseOf(const CourseNames &courses, bool left)
{
    return left ? courses.Left : courses.Right;
}

// A blank course name gives one blank, not an empty text, so the ladder line it goes into keeps
// its width.
QString FirstLetter(const QString &name)
{
    const QString trimmed = TrimBlanks(name);
    return trimmed.isEmpty() ? QStringLiteral(" ") : trimmed.left(1);
}

// The ladders as drawn for the default courses: "R:" marks the left course, "B:" the right one.
const QHash<int, QString> &LadderTable(int size)
{
    static const QHash<int, QString> eight = [] {
        const QString l2 = QStringLiteral("   R:_____________         R:_____________");
        const QString l3 = QStringLiteral("                  |                       |");
        const QString l4 = QStringLiteral("                  |_                      |___");
        const QString l6 = QStringLiteral("   B:_____________|        B:_____________|");
        return QHash<int, QString>{{2, l2},  {3, l3},  {4, l4},  {5, l3},  {6, l6},
                                   {9, QStringLiteral("                                 FINAL")},
                                   {11, l2}, {12, l3}, {13, l4}, {14, l3}, {15, l6}};
    }();
    static const QHash<int, QString> sixteen = [] {
        const QString l3 = QStringLiteral("             |");
        const QString l5 = QStringLiteral("             |           |");
        const QString l7 = QStringLiteral("                         |");
        const QString l10 = QStringLiteral("  R:_________            |");
        return QHash<int, QString>{
            {2, QStringLiteral("  R:_________")},
            {3, l3},
            {4, QStringLiteral("             |R:_________")},
            {5, l5},
            {6, QStringLiteral("  B:_________|           |")},
            {7, l7},
            {8, QStringLiteral("                         |_")},
            {9, QStringLiteral("                         |      CONSOLATION")},
            {10, l10},
            {11, QStringLiteral("             |           |      R:_________")},
            {12, QStringLiteral("             |B:_________|                 |")},
            {13, QStringLiteral("             |                             |___")},
            {14, QStringLiteral("  B:_________|                             |")},
            {15, QStringLiteral("                                B:_________|")},
            {18, QStringLiteral("  R:_________                      FINAL")},
            {19, l3},
            {20, QStringLiteral("             |R:_________       R:_________")},
            {21, QStringLiteral("             |           |                 |")},
            {22, QStringLiteral("  B:_________|           |                 |__")},
            {23, QStringLiteral("                         |                 |")},
            {24, QStringLiteral("                         |_     B:_________|")},
            {25, l7},
            {26, l10},
            {27, l5},
            {28, QStringLiteral("             |B:_________|")},
            {29, l3},
            {30, QStringLiteral("  B:_________|")},
        };
    }();
    static const QHash<int, QString> thirtyTwo = [] {
        QHash<int, QString> t{
            {2, QStringLiteral(" R:________            CONSOLATION  R:_______")},
            {3, QStringLiteral("           |                                 |")},
            {4, QStringLiteral("           |R:________                       |___")},
            {5, QStringLiteral("           |          |             B:_______|")},
            {6, QStringLiteral(" B:________|          |")},
            {7, QStringLiteral("                      |")},
            {8, QStringLiteral("                      |R:________")},
            {9, QStringLiteral("                      |          |")},
            {10, QStringLiteral(" R:________           |          |")},
            {11, QStringLiteral("           |          |          |")},
            {12, QStringLiteral("           |B:________|          |")},
            {13, QStringLiteral("           |                     |")},
            {14, QStringLiteral(" B:________|                     |")},
            {15, QStringLiteral("                                 |")},
            {16, QStringLiteral("                                 |_____")},
            {18, QStringLiteral(" R:________                      |")},
            {20, QStringLiteral("           |R:________           |")},
            {22, QStringLiteral(" B:________|          |          |")},
            {24, QStringLiteral("                      |B:________|")},
            {26, QStringLiteral(" R:________           |")},
            {27, QStringLiteral("           |          |             R:_______")},
            {28, QStringLiteral("           |B:________|                      |")},
            {29, QStringLiteral("           |                                 |___")},
            {30, QStringLiteral(" B:________|                 FINAL  B:_______|")},
            {34, QStringLiteral(" R:________")},
            {35, QStringLiteral("           |")},
            {36, QStringLiteral("           |R:________")},
            {37, QStringLiteral("           |          |")},
            {59, QStringLiteral("           |          |")},
            {60, QStringLiteral("           |B:________|")},
            {61, QStringLiteral("           |")},
            {62, QStringLiteral(" B:________|")},
        };
        t.insert(17, t.value(15));
        t.insert(19, t.value(13));
        t.insert(21, t.value(11));
        t.insert(23, t.value(9));
        t.insert(25, t.value(7));
        // Page 2 repeats the shape of page 1 without the two right-hand columns.
        for (int line = 38; line <= 58; ++line)
            t.insert(line, t.value(line - 32));
        return t;
    }();
    // Any size other than 32 or 16 gets the ladder for 8, as LadderFieldSize does for its codes.
    return size == 32 ? thirtyTwo : size == 16 ? sixteen : eight;
}

// The ladder lines of a field: the page holds L from 1 to this line (32: per page).
int LadderEnd(int size)
{
    // Four lines per group: 8 groups make 32. The field of 8 has 4 groups, so 16 lines, and one
    // more for the blank line in the middle. The field of 32 has 64 lines, which is 32 on each of
    // its two pages.
    return size == 8 ? 17 : 32;
}

} // namespace

// The code stands for the number who reach the finals: 2 gives 32, 1 gives 16, and any other value
// gives 8. The section headings and shared ranks of the final results rest on the same code.
int LadderFieldSize(int numQualify)
{
    return numQualify == 2 ? 32 : numQualify == 1 ? 16 : 8;
}

// Swaps the drawn course letters for the first letters of the real course names. One letter
// replaces one letter, so the lines of the drawing still meet.
QString LadderSegment(int size, int line, const CourseNames &courses)
{
    return Guarded(Module, 4301, QString(), [&] {
        const QString drawn = LadderTable(size).value(line);
        const QString left = FirstLetter(courses.Left);
        const QString right = FirstLetter(courses.Right);
        QString out;
        out.reserve(drawn.size());
        // A single pass keeps the two letters apart. With Blue on the left and Red on the right,
        // "R:" becomes "B:" and "B:" becomes "R:"; two replacements over the whole text, one after
        // the other, would turn both into the same letter.
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            const QChar ch = drawn.at(i);
            if ((ch == u'R' || ch == u'B') && i + 1 < drawn.size() && drawn.at(i + 1) == u':')
                out += ch == u'R' ? left : right;
            else
                out += ch;
        }
        return out;
    });
}

// Gives the printed rank of the n-th row, or 0 for a competitor without a best run. The order of
// the tests matters: a tie is settled first, then snowboard takes the plain row number, and the
// alpine blocks come last.
int ParallelFinalRank(const FinalRankInput &in)
{
    if (!in.hasBestRun)
        return 0;
    // The first four places come from the finals, so equal combined times count from the fifth row
    // on. In a snowboard list where rows 5, 6 and 7 are equal, all three get 5 and row 8 gets 8.
    // Two missing totals, 0 and 0, are not a tie.
    if (in.n >= 5 && in.combined == in.previousCombined && (in.combined != 0 || !in.hasBestRun))
        return in.previousRank;
    if (!in.alpine)
        return in.n;
    // Alpine competitors who go out in the same round share the first rank of their block. With
    // numQualify 2 row 7 gets 5, row 12 gets 9 and row 20 gets 17; with numQualify 0 row 12 did
    // not reach the finals and keeps 12.
    if (in.n >= 5 && in.n <= 8)
        return 5;
    if (in.n >= 9 && in.n <= 16 && in.numQualify > 0)
        return 9;
    if (in.n >= 17 && in.n <= 32 && in.numQualify == 2)
        return 17;
    return in.n;
}

// Returns false when the options window is cancelled, which happens before the sort and before the
// writer is cleared, so neither is touched. A failure inside returns true.
bool ResultsWithRanks(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    return Guarded(Module, 4302, true, [&] {
        ReportChoicesType choices;
        choices.WantClub = true;
        if (!TheReportOptionWindows().ShowReportOptions(choices))
            return false;
        // Read after the window has closed, so that a choice made there already holds for both
        // headings and rows.
        const bool club = ReportOptions.ClubYearOnResults;
        if (sortFirst)
            SortFinalResults(start, fini);
        WriteParallelList(
            context, report, QStringLiteral("RESULTS WITH RANKS"), ParallelListFooterCode,
            [&] {
                report.AddBlankLines(1);
                report.AddLine(QStringLiteral(" ST BIB COMPETITOR------------------------"));
                report.AddLine(club ? QStringLiteral(" NO  NO SURNAME+NAME           CLS CLUB/YR   RUN 1         RUN 2         TOTAL")
                                    : QStringLiteral(" NO  NO SURNAME+NAME           CLS  NAT/YR   RUN 1         RUN 2         TOTAL"));
                report.AddBlankLines(1);
            },
            [&](TReportPaginator &pages) {
                const SexType &half = CurrentHalf();
                // Rows stop at fini or at the last competitor of the half, whichever comes first,
                // so a fini that is too large does no harm. The index i also goes to
                // ResultWithRank as the list position.
                for (int i = start; i <= fini && i <= half.NumberComps; ++i) {
                    const CompetitorType &c = half.Comp[i];
                    const QString line = PadLeft(c.StartNumber, 3) + PadLeft(c.Bib, 4) + SnowSeedMark(c) + PadRight(c.Name, 23) +
                                         PadRight(ClassWithSex(c), 3) + PadLeft(club ? c.ClubQuota : c.Team, 5) +
                                         YearText(c.YearOfBirth) + ResultWithRank(context, c, i, CodeRun1) +
                                         ResultWithRank(context, c, i, CodeRun2) + RunResultTextWithRank(c, CodeCombined);
                    pages.NextRow();
                    report.AddLine(line);
                }
            });
        return true;
    });
}

// Lists the qualifying starters with the course of their first run. Sorting by start number comes
// first because the course follows from the place in the list.
void PGSFirstRunStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                          const CourseNames &courses)
{
    GuardedVoid(Module, 4303, [&] {
        if (sortFirst)
            SortByStartNumber(start, fini, true);
        // Chooses the points column: national points at race level U, FIS points at every other
        // level.
        const bool national = CurrentHeader().RaceLevel == u'U';
        WriteParallelList(
            context, report, QStringLiteral("START LIST FOR QUALIFYING"), ParallelStartListFooterCode,
            [&] {
                report.AddLine(Language(context, QStringLiteral(" ST  BIB     CODE    COMPETITOR---------------------------     POINTS   COURSE")));
                report.AddLine(Language(context, QStringLiteral(" NO   NO             SURNAME+NAME                YOB   NAT             1st RUN")));
                report.AddBlankLines(1);
            },
            [&](TReportPaginator &pages) {
                const SexType &half = CurrentHalf();
                for (int i = start; i <= fini && i <= half.NumberComps; ++i) {
                    const CompetitorType &c = half.Comp[i];
                    // Odd list positions get the left course and even ones the right. The position
                    // in the half decides, not the start number or the count of printed rows, so a
                    // list printed from position 2 begins on the right.
                    const QString line =
                        PadLeft(c.StartNumber, 3) + PadLeft(c.Bib, 5) + SnowSeedMark(c) + Blanks(2) +
                        PadRight(CompetitorListCode(c), 10) + PadRight(c.Name, 28) +
                        (c.YearOfBirth == 0 ? Blanks(3) : QString::number(c.YearOfBirth)) + PadLeft(c.Team, 5) +
                        FormatPointsOrBlank(national ? CompetitorNationalPoints(c) : CompetitorFISPoints(c), 11, 2) +
                        Blanks(3) + CourseOf(courses, i % 2 == 1);
                    pages.NextRow();
                    report.AddLine(line);
                }
            });
    });
}

// Prints run 1 under the left course's name and run 2 under the right one's, each with its rank,
// then the combined result. The names are padded to 6 so that the TOTAL heading keeps its column.
void PGSQualifierResults(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                         const CourseNames &courses)
{
    GuardedVoid(Module, 4304, [&] {
        if (sortFirst)
            SortFinalResults(start, fini);
        WriteParallelList(
            context, report, QStringLiteral("QUALIFIER RESULTS"), ParallelListFooterCode,
            [&] {
                report.AddBlankLines(1);
                report.AddLine(QStringLiteral(" ST BIB COMPETITOR---------------------"));
                report.AddLine(QStringLiteral(" NO  NO SURNAME+NAME                NAT   ") + PadRight(courses.Left, 6) + Blanks(9) +
                               PadRight(courses.Right, 6) + QStringLiteral("       TOTAL"));
                report.AddBlankLines(1);
            },
            [&](TReportPaginator &pages) {
                const SexType &half = CurrentHalf();
                for (int i = start; i <= fini && i <= half.NumberComps; ++i) {
                    const CompetitorType &c = half.Comp[i];
                    const QString line = PadLeft(c.StartNumber, 3) + PadLeft(c.Bib, 4) + SnowSeedMark(c) + PadRight(c.Name, 26) +
                                         PadLeft(c.Team, 5) + ResultWithRank(context, c, i, CodeRun1) +
                                         ResultWithRank(context, c, i, CodeRun2) + RunResultTextWithRank(c, CodeCombined);
                    pages.NextRow();
                    report.AddLine(line);
                }
            });
    });
}

// Prints competitors on the left and the ladder on the right, in one pass. Neighbours in the list
// meet each other, so the rows from start on must already be in pairing order.
void PGSBracket(const ReportContext &context, TReportWriter &report, int start, int fini, const CourseNames &courses)
{
    GuardedVoid(Module, 4305, [&] {
        const HeaderDataType &h = CurrentHeader();
        const int size = LadderFieldSize(h.PGSNumQualify);
        // The room for the competitor text; the ladder starts right after it. A row takes 29 of
        // the 32 columns in the field of 32, and 36 of the 37 in the others with a mark of 6
        // characters.
        const int width = size == 32 ? 32 : 37;
        const auto headings = [&] {
            report.AddBlankLines(1);
            if (size == 32) {
                report.AddLine(QStringLiteral("    BIB COMPETITOR-----------       ROUND       ROUND       ROUND"));
                report.AddLine(QStringLiteral("    NO  SURNAME+NAME      NAT       OF 16       OF 8        OF 4"));
            } else if (size == 16) {
                report.AddLine(QStringLiteral("       BIB COMPETITOR---------------     ROUND        ROUND"));
                report.AddLine(QStringLiteral("       NO  SURNAME+NAME          NAT     OF 8         OF 4"));
            } else {
                report.AddLine(QStringLiteral("       BIB COMPETITOR---------------        ROUND"));
                report.AddLine(QStringLiteral("       NO  SURNAME+NAME          NAT        OF 4"));
                report.AddLine(Blanks(66) + QStringLiteral("CONSOLATION"));
            }
        };
        report.Clear();
        WriteRaceHeader(context, QStringLiteral("FINALS LADDER"), report);
        report.AddBlankLines(1);
        report.AddLine(Dashes80);
        headings();

        // The ladder line, counted on over both pages: 1 to 32 on the first and 33 to 64 on the
        // second. Race header and headings do not count.
        int L = 1;
        // Each line beside the ladder must be written through here, group titles and blank lines
        // too, or competitors and drawing fall out of step.
        const auto ladderLine = [&](const QString &text) {
            report.AddLine(PadRight(text, width) + LadderSegment(size, L, courses));
            ++L;
        };
        // An unfilled ladder keeps its height, so the footer stands where a full one puts it.
        const auto closePage = [&](int page) {
            const int end = size == 32 && page == 2 ? 2 * LadderEnd(size) : LadderEnd(size);
            if (L <= end)
                report.AddBlankLines(end + 1 - L);
            L = std::max(L, end + 1);
            WritePageFooter(context, ParallelListFooterCode, page, report);
        };
        const SexType &half = CurrentHalf();
        int page = 1;
        // k is the slot in the ladder, from 0. Even slots run on the left course and odd slots on
        // the right.
        for (int k = 0; k < size; ++k) {
            const int position = start + k;
            if (position > fini || position > half.NumberComps)
                break;
            // Slot 16 is the first to find L at 33. The check stands after the end-of-list test,
            // so 16 competitors or fewer make a single page. Page 1 is closed with its own number
            // before page moves to 2.
            if (size == 32 && L == 33 && page == 1) {
                closePage(page);
                page = 2;
                WriteRaceHeader(context, QStringLiteral("FINALS LADDER PAGE 2"), report);
                report.AddLine(Dashes80);
                headings();
            }
            // Slots 0 and 1 form group 1, slots 2 and 3 group 2. The title, two competitors and
            // the blank line after them make the four lines per group that the drawings are built
            // on.
            if (k % 2 == 0)
                ladderLine(QStringLiteral("Group ") + QString::number(k / 2 + 1));
            const CompetitorType &c = half.Comp[position];
            const bool left = k % 2 == 0;
            const QString course = CourseOf(courses, left);
            if (size == 32)
                ladderLine(QStringLiteral(" ") + FirstLetter(course) + QStringLiteral(":") + PadLeft(c.Bib, 4) + QStringLiteral(" ") +
                           PadRight(c.Name, 18) + PadLeft(c.Team, 3));
            else {
                // The left mark has one blank more than the right one, so " Red: " and " Blue:"
                // are both 6 long and leave 20 for the name. " Yellow: " is 9 long, which cuts the
                // name to 17. The name does not go below 8, so a very long course name makes the
                // row wider.
                const QString mark = QStringLiteral(" ") + course + (left ? QStringLiteral(": ") : QStringLiteral(":"));
                // A course name longer than the usual ones takes its room from the name: the team
                // stays whole and the ladder in its place.
                const int nameWidth = std::max(8, 20 - std::max(0, int(mark.size()) - 6));
                ladderLine(mark + PadLeft(c.Bib, 4) + QStringLiteral(" ") + PadRight(c.Name, nameWidth) + PadLeft(c.Team, 5));
            }
            if (k % 2 == 1)
                ladderLine(QString());
            if (size == 8 && L == 9)
                ladderLine(QString());
        }
        closePage(page);
    });
}

namespace {

// The official results for both kinds of race. The flag decides on the points column, the shared
// alpine ranks and the section headings after row 16. Rows are taken as they stand from st on.
void PGSFinalResults(const ReportContext &context, TReportWriter &report, int st, int fini, const CourseNames &courses,
                     bool alpine)
{
    const SexType &half = CurrentHalf();
    const HeaderDataType &h = half.NonComp.Header;
    // Done before any row asks for its place points; the alpine results print no points and skip
    // it.
    if (!alpine)
        CalcBestFiveRaceValue(Race.CurrentSex);
    report.Clear();
    const QString heading = QStringLiteral("RNK BIB    FIS    USSA   NAME             NAT   ") + PadRight(courses.Left, 6) + Blanks(3) +
                            PadRight(courses.Right, 6) +
                            (alpine ? QStringLiteral("COMBINED") : QStringLiteral("COMBINED   POINTS"));
    WriteRaceHeader(context, QStringLiteral("OFFICIAL RESULTS"), report);
    report.AddLine(RunConditionsLine(context, h));

    TReportPaginator pages(report, {.Limit = FinalLimit, .FooterCode = ParallelFinalFooterCode, .CounterAfterHeadings = 1});
    ClosingListPages closing(pages, context, heading, Dashes80, [](int counter) { return counter == 49 ? 2 : 1; });
    pages.Begin(FinalFirstCount);
    report.AddLine(Dashes80);
    report.AddBlankLines(1);
    report.AddLine(heading);
    report.AddBlankLines(1);

    // Adds its two lines to the page count itself, so callers need not.
    const auto section = [&](const QString &text) {
        report.AddBlankLines(1);
        report.AddLine(text);
        pages.Count(2);
    };
    const int q = h.PGSNumQualify;
    int previousRank = 0;
    qint32 previousCombined = -1;
    // i is the list position and n the row counted from st. Ranks and sections go by n, so st must
    // be the winner's position.
    for (int i = st, n = 1; i <= fini && i <= half.NumberComps; ++i, ++n) {
        const CompetitorType &c = half.Comp[i];
        // Tested before a section heading is written, so the heading stays with its first row. A
        // page at 48 may therefore run on to 51 with a heading and one row before the next row
        // breaks it.
        if (pages.Counter() > FinalLimit)
            pages.BreakPage();
        // The limits match the ladder sizes. With q at 0 the finals end at row 8 and row 9 did not
        // qualify; with q at 1 that heading moves to row 17, and for alpine with q at 2 to row 33.
        if (n == 5)
            section(QStringLiteral("Eliminated before top 4"));
        else if (n == 9)
            section(q > 0 ? QStringLiteral("Eliminated before top 8") : QStringLiteral("Did not Qualify for Finals"));
        else if (n == 17 && alpine && q == 1)
            section(QStringLiteral("Did not Qualify for Finals"));
        else if (n == 17 && alpine && q == 2)
            section(QStringLiteral("Eliminated before top 16"));
        else if (n == 33 && alpine && q == 2)
            section(QStringLiteral("Did not Qualify for Finals"));
        else if (n == 17 && !alpine && q == 1)
            section(QStringLiteral("Did not Qualify for Finals"));

        const qint32 combined = RunTimeMs(c, CodeCombined);
        const int rank = ParallelFinalRank({.n = n,
                                            .alpine = alpine,
                                            .numQualify = q,
                                            .hasBestRun = RunTimeMs(c, CodeBestRun) != 0,
                                            .combined = combined,
                                            .previousCombined = previousCombined,
                                            .previousRank = previousRank});
        QString line = IntToTextWidthOrBlank(rank, 3) + PadLeft(c.Bib, 4) + PadLeft(c.FISNumber, 8) + PadLeft(c.USSANumber, 9) +
                       QStringLiteral(" ") + PadRight(c.Name, 16) + QStringLiteral(" ") + PadRight(c.Team, 3);
        // The first four show no times, as the finals decided their order. The 25 blanks equal two
        // runs of 8, a blank and a total of 8, so the points column stays in line. Rank 0 is not
        // in this range, so a competitor without a rank still shows his run results.
        if (rank >= 1 && rank <= 4) {
            line += Blanks(25);
        } else {
            for (int run = 1; run <= 2; ++run) {
                const QString text = RunResultText(c, run, context.TimePrecision);
                // A time is already laid out for its column; any other result text is trimmed and
                // set to the right in 8.
                line += c.Time[run].Status == StatusTime ? text : PadLeft(TrimBlanks(text), 8);
            }
            line += QStringLiteral(" ") + (combined != 0 ? RunResultText(c, CodeCombined, context.TimePrecision) : Blanks(8));
        }
        if (!alpine) {
            QChar digit;
            const int points = SnowboardPlacePoints(rank, digit);
            line += Blanks(2) + ScaledToTextOrBlank(points, 8, 2) + digit;
        }
        report.AddLine(line);
        pages.Count(1);
        // Keeps the rank as printed, not n, so a whole series of equal totals carries the rank of
        // its first row.
        previousRank = rank;
        previousCombined = combined;
    }

    report.AddBlankLines(1);
    // The page check for the closing block comes before the signature is written, so that the
    // signature is not parted from its place by a page break.
    closing.StartClosing(ClosingLimit);
    WriteDelegateSignature(context, report);
    pages.Count(4);
    pages.Finish();
}

} // namespace

// Alpine form: those knocked out in the same round share a rank, and there is no points column.
void AlpinePGSFinalResults(const ReportContext &context, TReportWriter &report, int st, int fini, const CourseNames &courses)
{
    GuardedVoid(Module, 4306, [&] { PGSFinalResults(context, report, st, fini, courses, true); });
}

// Snowboard form: rows 5 and below are ranked one by one except for ties, and each line ends with
// the place points.
void SnowboardPGSFinalResults(const ReportContext &context, TReportWriter &report, int st, int fini, const CourseNames &courses)
{
    GuardedVoid(Module, 4307, [&] { PGSFinalResults(context, report, st, fini, courses, false); });
}

} // namespace pistora
