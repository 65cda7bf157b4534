/*
 * Produces the cross-country start lists and result lists as fixed-width text. The start lists
 * share one routine that takes the headings and the row as callbacks, and three result lists share
 * a small structure for header, pages and ranking; the results by class manage their pages
 * themselves. Lists read the current half by position, so any sorting must be finished before the
 * first row, and ranks are right only when the range is in result order. Where the official or
 * unofficial choice is asked, it comes before sorting and clearing, so a cancelled list changes
 * neither the order nor the report.
 */
#include "reports/rules/XCReports.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ResultsCommon.h"
#include "reports/rules/EventListParts.h"

#include <QTime>

#include <functional>

namespace pistora {

namespace {

// Together with a number from 4001 upwards it marks the routine that was running when a guarded
// call fails.
constexpr const char *Module = "Print";

// The start lists count their first page from line 16, the result lists from 15; both break
// above line 42.
constexpr int StartListFirstCount = 16;
constexpr int ResultsFirstCount = 15;
constexpr int PageLimit = 42;
// The results by class break above line 53, counting from 11 on page 1 and 8 on later pages.
constexpr int ByClassLimit = 54;

// The rule is 80 columns wide, which is also where the points column of the scored results ends.
const QString Dashes80 = QString(80, u'-');

// Level U selects the national columns, such as class and USSA number; every other level gets the
// FIS columns.
bool National(const HeaderDataType &h)
{
    return h.RaceLevel == u'U';
}

// Seconds are dropped, not rounded: 9:05:59 prints as "09:05".
QString HoursMinutes(DateTimeValue value)
{
    const QTime time = FromDateTimeValue(value).time();
    return IntToTextZeroPad(time.hour(), 2) + QLatin1Char(':') + IntToTextZeroPad(time.minute(), 2);
}

// A missing sex letter is a blank, never a control character in the line.
QString SexColumn(const CompetitorType &c)
{
    return c.MastersSex.isNull() || c.MastersSex.unicode() < 32 ? QStringLiteral(" ") : QString(c.MastersSex);
}

// The status decides, not the value: a competitor with another status is not timed, whatever time
// is stored.
bool HasTime(const TimeType &run)
{
    return run.Status == StatusTime;
}

// The decimals the run time is cut to: those the half shows.
int Decimals(int precision)
{
    // Precision is in parts of a second: 1000 gives three decimals, 100 two, and anything below
    // 100 one.
    return precision >= 1000 ? 3 : precision >= 100 ? 2 : 1;
}

// Comparison and printing use the same cut time, so competitors who show equal run times also
// share a rank. With one decimal, 61,230 and 61,270 ms both become 61,200 and tie.
qint32 RankTime(const CompetitorType &c, int precision)
{
    return RunTimeTruncated(c.Time[1], Decimals(precision));
}

// The rank of a result list: the position in the range, or the rank of the competitor before
// when this one's time is not greater.
struct RankKeeper {
    // The last rank given out; tied competitors receive it again.
    int rank = 0;
    // Means something only while previousRanked is true.
    qint32 previousTime = 0;
    // False at the start and after an unranked competitor, so the next ranked one takes his own
    // place instead of being compared.
    bool previousRanked = false;

    // Must be called once per competitor in list order. Times 100, 100 and 105 at places 1, 2 and
    // 3 give ranks 1, 1 and 3: the tie keeps rank 1, and the slower time takes its place number,
    // so rank 2 is skipped.
    int next(int place, bool ranked, qint32 time)
    {
        if (!ranked) {
            previousRanked = false;
            // 0 stands for no rank; the callers print blanks for it.
            return 0;
        }
        if (!previousRanked || time > previousTime)
            rank = place;
        previousTime = time;
        previousRanked = true;
        return rank;
    }
};

struct ResultsTitle {
    QString Title;
    int FooterCode = XCOfficialFooterCode;
};

// The official/unofficial choice of the options window; nothing when it is cancelled.
bool AskOfficial(bool &official)
{
    ReportChoicesType choices;
    choices.WantOfficials = true;
    // On cancel the argument keeps its value, and the caller has to stop.
    if (!TheReportOptionWindows().ShowReportOptions(choices))
        return false;
    official = ReportOptions.OfficialResults;
    return true;
}

QString ResultsDescription(const ReportContext &context, bool official)
{
    return Language(context, official ? QStringLiteral("OFFICIAL RESULTS") : QStringLiteral("UNOFFICIAL RESULTS"));
}

// XCResultText comes with blanks around it for its own column; they are removed so that each list
// can pad to another width.
QString StatusText(const CompetitorType &c, int leg)
{
    return TrimBlanks(XCResultText(c, leg));
}

} // namespace

// ---- Column texts ----

QString XCTimeOfDayText(qint64 ms)
{
    // Expects milliseconds and drops the fraction: 36,000,900 ms is shown as 36,000 seconds, that
    // is ten o'clock. An empty text is the fallback if formatting fails.
    return Guarded(Module, 4001, QString(), [&] { return FormatSeconds(ms / 1000, 10); });
}

QString XCRunTimeText(const CompetitorType &c, int precision)
{
    // Formats the value that the ranking compares, so the printed order and the ranks agree.
    return Guarded(Module, 4002, QString(), [&] { return FormatTimeMs(RankTime(c, precision), 11, precision); });
}

QString XCLegTimeText(const CompetitorType &c, int leg)
{
    // The leg is cut to tenths and then to whole seconds, so 61,270 ms counts as 61 seconds. The
    // blanks are trimmed because the pursuit list sets the column width.
    return Guarded(Module, 4003, QString(), [&] { return TrimBlanks(FormatSeconds(RunTimeTruncated(c.Time[leg], 1) / 1000, 10)); });
}

QString XCTotalTimeText(const CompetitorType &c)
{
    // The combined time loses its fraction here, while the pursuit ranking compares full
    // milliseconds. Totals of 3,600,200 and 3,600,900 ms therefore look the same but rank 1 and 2.
    return Guarded(Module, 4004, QString(), [&] { return FormatSeconds(RunTimeMs(c, CodeCombined) / 1000, 9); });
}

// ---- The page header ----

void XCResultHeader(const ReportContext &context, TReportWriter &report, const QString &description, int technique)
{
    // Always describes the current half, and adds to the writer without clearing it. The number of
    // lines is the same for every kind of race, and the first-page counts of the lists depend on
    // that.
    GuardedVoid(Module, 4005, [&] {
        const SexType &half = CurrentHalf();
        const HeaderDataType &h = half.NonComp.Header;
        const OfficialsDataType &officials = half.NonComp.Officials;
        WriteReportTitle(context, report);
        report.AddBlankLines(1);
        QString title;
        // Three cases: race type 3 is titled as a pursuit with the sex, other cross-country races
        // by the technique handed in and without the sex, and everything else by its own race type
        // with the sex.
        if (h.XC && h.XCRaceType == 3)
            title = SportHeading(h) + QStringLiteral("PURSUIT ") + GenderWordUpper(Race.CurrentSex);
        else if (h.XC)
            title = SportHeading(h) + UpperCaseCp1252(TrimBlanks(DisciplineTitle(technique))) + QStringLiteral(" ");
        else
            title = SportHeading(h) + UpperCaseCp1252(TrimBlanks(DisciplineTitle(h.RaceType))) + QStringLiteral(" ") +
                    GenderWordUpper(Race.CurrentSex);
        report.AddLine(CenterText(SpaceOutLetters(title), ReportLineWidth));
        report.AddLine(CenterText(description, ReportLineWidth));
        // The start time is that of run 1, also on the list for the second leg.
        report.AddLine(Blanks(68) + QStringLiteral("START: ") + HoursMinutes(half.NonComp.RunData[1].StartTime));
        report.AddLine(PadRight(Language(context, QStringLiteral("JURY")), 46) + Language(context, QStringLiteral("TECHNICAL DATA")));
        report.AddBlankLines(1);
        report.AddLine(Language(context, QStringLiteral("TD")) + FISMark(h) + Blanks(10) + PadRight(officials.TD.Name, 29) +
                       Language(context, QStringLiteral("COURSE ")) + PadLeft(h.RaceLocation, 27));
        report.AddLine(Language(context, QStringLiteral("CHIEF OF COMP.   ")) + PadRight(officials.ChiefOfRace.Name, 29) +
                       Language(context, QStringLiteral("HD - Height Difference")) + IntToTextWidth(h.XCHD, 10) +
                       QStringLiteral(" M"));
        report.AddLine(Language(context, QStringLiteral("CHIEF OF COURSE  ")) + PadRight(officials.ChiefOfCrs.Name, 29) +
                       Language(context, QStringLiteral("MC - Maximum Climb    ")) + IntToTextWidth(h.XCMC, 10) +
                       QStringLiteral(" M"));
        // The jury array is read at 1 and 2, so its entry 0 plays no part here.
        report.AddLine(Language(context, QStringLiteral("JURY MEMBERS #1  ")) + PadRight(h.XCJury[1].Name, 29) +
                       Language(context, QStringLiteral("TC - Total Climb      ")) + IntToTextWidth(h.XCTC, 10) +
                       QStringLiteral(" M"));
        report.AddLine(Language(context, QStringLiteral("             #2  ")) + PadRight(h.XCJury[2].Name, 29));
        report.AddBlankLines(1);
        report.AddLine(QStringLiteral("WEATHER: ") + PadRight(h.Weather, 37) + QStringLiteral("SNOW TEMP: ") +
                       QString::number(h.StartTemp) + QStringLiteral(" C     AIR TEMP: ") + QString::number(h.FinishTemp) +
                       QStringLiteral(" C"));
    });
}

// ---- Start lists ----

namespace {

// A start list: the page header under `title`, dashes and the headings, then one row per
// competitor of the range.
void WriteXCStartList(const ReportContext &context, TReportWriter &report, int start, int fini, const QString &title,
                      int technique, const std::function<void()> &headings,
                      const std::function<QString(const CompetitorType &)> &row)
{
    // Clearing comes first because XCResultHeader only adds. The headings are printed once by hand
    // for page 1 and then handed to the paginator, which repeats them on later pages.
    report.Clear();
    XCResultHeader(context, report, title, technique);
    report.AddLine(Dashes80);
    headings();
    TReportPaginator pages(report, {.Limit = PageLimit, .FooterCode = XCStartListFooterCode});
    SetTitledPageHooks(pages, context, headings);
    pages.Begin(StartListFirstCount);
    const SexType &half = CurrentHalf();
    // A range reaching past the number of competitors is cut off at the last one, so callers may
    // pass a generous end.
    for (int i = start; i <= fini && i <= half.NumberComps; ++i) {
        // The page may change here, and so this must come before the row is written.
        pages.NextRow();
        report.AddLine(row(half.Comp[i]));
    }
    pages.Finish();
}

} // namespace

bool XCStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst, int technique)
{
    // The fallback is true as well, so this list does not report a cancel to its caller, not even
    // after a failure.
    return Guarded(Module, 4006, true, [&] {
        const HeaderDataType &h = CurrentHeader();
        const bool mass = h.XCRaceType == 2;
        const bool national = National(h);
        // In a mass start all leave together, so the bib is the only useful order; otherwise the
        // published start time sets it.
        if (sortFirst) {
            if (mass)
                SortByBib(start, fini, true);
            else
                SortByPublishedStartTime(start, fini, true);
        }
        const auto headings = [&] {
            report.AddLine(Language(context, QStringLiteral(" BIB  COMPETITOR----------------   SEX  CLASS DISTANCE  TEAM  POINTS       START")));
            report.AddLine(Language(context, national ? QStringLiteral("  Nr  SURNAME+NAME                               KM             NAT         TIME")
                                                      : QStringLiteral("  Nr  SURNAME+NAME                               KM             FIS         TIME")));
            // The common start time of a mass start stands once under the TIME heading. Other
            // races get a blank line there, so the headings are three lines high either way.
            if (mass)
                report.AddLine(Blanks(75) + HoursMinutes(CurrentHalf().NonComp.RunData[1].StartTime));
            else
                report.AddBlankLines(1);
        };
        WriteXCStartList(context, report, start, fini, Language(context, QStringLiteral("START LIST")), technique, headings,
                         [&](const CompetitorType &c) {
                             QString line = PadLeft(c.Bib, 4) + QStringLiteral("  ") + PadRight(c.Name, 27) +
                                            QStringLiteral("   ") + SexColumn(c) + QStringLiteral("    ") +
                                            PadRight(ClassWithSex(c), 5) + IntToTextWidthOrBlank(c.Distance, 5) +
                                            PadLeft(c.Team, 9);
                             const int points = CompetitorPoints(c);
                             // Points of 0 mean none and print as blanks. Both forms are 8 + 2 =
                             // 10 columns wide, which keeps the start time in place.
                             line += points != 0 ? FormatPointsOrBlank(points, 8, 2) + Blanks(2) : Blanks(10);
                             // A start of 0 is not set and leaves the column empty; in a mass
                             // start the time is already in the headings.
                             if (!mass && c.Time[1].AssStart != 0)
                                 line += XCTimeOfDayText(c.Time[1].AssStart);
                             return line;
                         });
        return true;
    });
}

bool XCPursuit2ndRunStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                              int technique)
{
    return Guarded(Module, 4007, true, [&] {
        const HeaderDataType &h = CurrentHeader();
        const bool national = National(h);
        const bool classic = h.XCClassic;
        // The order of the two sorts matters: the time-stamp sort runs last, so its key governs
        // the finished list.
        if (sortFirst) {
            SortByRunResult(CodeRun1, start, fini, true);
            SortByTimeStamp(3, start, fini, true);
        }
        const auto headings = [&] {
            report.AddLine(Blanks(50) + Language(context, QStringLiteral("SEED")));
            // The column order follows the legs: with XCClassic set the first leg is classic and
            // the second freestyle, and the other way round without it.
            report.AddLine(Language(context, classic ? QStringLiteral("  BIB  COMPETITOR------------------------        POINTS    CLASSIC   FREESTYLE")
                                                     : QStringLiteral("  BIB  COMPETITOR------------------------        POINTS   FREESTYLE   CLASSIC")));
            report.AddLine(Language(context, national ? QStringLiteral("   Nr  SURNAME+NAME           CLS  NAT/YR          NAT       TIME      START")
                                                      : QStringLiteral("   Nr  SURNAME+NAME                   NAT          FIS       TIME      START")));
            report.AddBlankLines(1);
        };
        // The title names the second leg's technique, which is the opposite of the first:
        // XCClassic set gives the freestyle list.
        const QString title = Language(context, classic ? QStringLiteral("FREESTYLE START LIST") : QStringLiteral("CLASSIC START LIST"));
        WriteXCStartList(context, report, start, fini, title, technique, headings, [&](const CompetitorType &c) {
            QString line = PadLeft(c.Bib, 6) + QStringLiteral(" ") + PadRight(c.Name, 23);
            // The two layouts must end at the same column, because the first-leg result is added
            // behind either. The FIS form takes 8 + 3 + 7 + 7 + 3 = 28 columns.
            if (national)
                line += PadRight(ClassWithSex(c), 3) + PadLeft(c.Team, 5) + YearText(c.YearOfBirth) +
                        FormatPointsOrBlank(CompetitorNationalPoints(c), 14, 2) + Blanks(3);
            else
                line += Blanks(8) + PadRight(c.Team, 3) + Blanks(7) + FormatPointsOrBlank(CompetitorFISPoints(c), 7, 2) + Blanks(3);
            line += PadLeft(StatusText(c, 1), 9);
            // Start is divided by 1000 because XCTimeOfDayText takes milliseconds, unlike AssStart
            // in the other start list, which is passed on as it is. A start of 0 leaves the column
            // empty.
            if (c.Time[2].Start != 0)
                line += QStringLiteral(" ") + XCTimeOfDayText(c.Time[2].Start / 1000);
            return line;
        });
        return true;
    });
}

// ---- Result lists ----

namespace {

// What the three result lists share: the options, the order, the header and the pages.
struct XCList {
    // Context and writer are held by reference, so an object of this type must not outlive the
    // call that made it.
    const ReportContext &context;
    TReportWriter &report;
    // First and last list position, both included.
    int start;
    int fini;
    // Governs the description under the title and the footer code together, so the two cannot
    // disagree.
    bool official = true;

    int footerCode() const { return official ? XCOfficialFooterCode : XCUnofficialFooterCode; }

    // Header, blank line and dashes, then the headings; the pages of the rows.
    void run(int technique, const std::function<void()> &headings, const std::function<void(TReportPaginator &)> &rows)
    {
        // The writer is not cleared here; each caller decides that beforehand, because one of them
        // adds to text already there.
        XCResultHeader(context, report, ResultsDescription(context, official), technique);
        report.AddBlankLines(1);
        report.AddLine(Dashes80);
        headings();
        TReportPaginator pages(report, {.Limit = PageLimit, .FooterCode = footerCode()});
        SetTitledPageHooks(pages, context, headings);
        pages.Begin(ResultsFirstCount);
        // The callback must announce each row with NextRow before writing it, or the page count
        // falls behind the text.
        rows(pages);
        pages.Finish();
    }

    // The rows of the run-1 lists: ranked by the run-1 time, with a blank line before a change of
    // status; `line` makes a competitor's row from his rank (0 without a time).
    void statusRows(TReportPaginator &pages, const std::function<QString(const CompetitorType &, int rank)> &line) const
    {
        const SexType &half = CurrentHalf();
        RankKeeper ranks;
        for (int i = start; i <= fini && i <= half.NumberComps; ++i) {
            const CompetitorType &c = half.Comp[i];
            // The neighbour is looked at only from the second row on, so nothing before the range
            // is read. The blank line is announced with NextRow like any row and can itself start
            // a new page.
            if (i > start && c.Time[1].Status != half.Comp[i - 1].Time[1].Status) {
                pages.NextRow();
                report.AddBlankLines(1);
            }
            // Untimed competitors are passed in too: the call resets the keeper, and their
            // positions still count towards later places.
            const int rank = ranks.next(i - start + 1, HasTime(c.Time[1]), RankTime(c, context.TimePrecision));
            pages.NextRow();
            report.AddLine(line(c, rank));
        }
    }
};

// The F value is worked out from the current half and set flush right, so the width given is the
// column where the points end.
QString FValueLine(int width)
{
    return PadLeft(QStringLiteral("F=") + QString::number(DisciplineFValue(CurrentHalf())), width);
}

} // namespace

bool XCResults(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst, bool forSkiData,
               int technique)
{
    return Guarded(Module, 4008, true, [&] {
        const HeaderDataType &h = CurrentHeader();
        const bool national = National(h);
        const bool scored = h.ScoredRace;
        // The results file's list takes fixed options; the window's choices stay as the user left them.
        bool official = true;
        if (!forSkiData) {
            // Cancelling returns before the sort and the clear, so the list order and the report
            // on screen stay as they were.
            if (!AskOfficial(official))
                return false;
        }
        // The rows are ranked by walking down the list, so without this sort the range must
        // already be in run-1 order.
        if (sortFirst)
            SortByRunResult(CodeRun1, start, fini, true);
        // For the results file the list is added behind what the writer already holds, and so the
        // clear is skipped.
        if (!forSkiData)
            report.Clear();
        XCList list{context, report, start, fini, official};
        list.run(technique,
                 [&] {
                     // The F value belongs to the headings and is thus repeated on every page of a
                     // scored race.
                     if (scored)
                         report.AddLine(FValueLine(ReportLineWidth));
                     report.AddLine(Language(context, scored ? QStringLiteral("       BIB            COMPETITOR-----------------------------      FINAL    RACE")
                                                             : QStringLiteral("       BIB            COMPETITOR-----------------------------      FINAL")));
                     report.AddLine(Language(context, (national ? QStringLiteral("RANK    Nr   USSA Nr  SURNAME+NAME                CLS  NAT/YR       TIME     ")
                                                                : QStringLiteral("RANK    Nr   FIS Nr   SURNAME+NAME                        NAT       TIME     ")) +
                                                         (scored ? QStringLiteral("PTS") : QString())));
                     report.AddBlankLines(1);
                 },
                 [&](TReportPaginator &pages) {
                     list.statusRows(pages, [&](const CompetitorType &c, int rank) {
                         const bool timed = HasTime(c.Time[1]);
                         // Five blanks replace rank and gap (3 + 2), so the bib stays in its
                         // column for competitors without a time.
                         QString line = timed ? IntToTextWidth(rank, 3) + QStringLiteral("  ") : Blanks(5);
                         line += PadLeft(c.Bib, 5);
                         // Class, team and year take the place of the 8 blanks and the nation in
                         // the FIS form, which is 8 + 3 = 11 columns wide.
                         if (national)
                             line += PadLeft(c.USSANumber, 9) + QStringLiteral("   ") + PadRight(c.Name, 28) +
                                     PadRight(ClassWithSex(c), 3) + PadLeft(c.Team, 5) + YearText(c.YearOfBirth);
                         else
                             line += PadLeft(c.FISNumber, 9) + QStringLiteral("   ") + PadRight(c.Name, 28) + Blanks(8) +
                                     PadRight(c.Team, 3);
                         // An untimed row ends with the status text and gets no race points, not
                         // even in a scored race.
                         if (!timed)
                             return line + Blanks(8) + XCResultText(c, 1);
                         line += XCRunTimeText(c, context.TimePrecision);
                         // The points are computed for this range, so the same competitor can
                         // score differently when another range is printed. The FIS row is 61
                         // columns, and 61 + 11 + 8 = 80.
                         return scored ? line + ScaledToText(RacePoints(c, start, fini), 8, 2) : line;
                     });
                 });
        return true;
    });
}

bool XCPursuitResults(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                      int technique)
{
    return Guarded(Module, 4009, true, [&] {
        const HeaderDataType &h = CurrentHeader();
        const bool national = National(h);
        const bool scored = h.ScoredRace;
        const bool classic = h.XCClassic;
        bool official = true;
        if (!AskOfficial(official))
            return false;
        // The run-1 sort comes first and the pursuit sort last, so the latter settles the finished
        // order.
        if (sortFirst) {
            SortByRunResult(CodeRun1, start, fini, true);
            SortPursuitResults(start, fini);
        }
        report.Clear();
        XCList list{context, report, start, fini, official};
        list.run(technique,
                 [&] {
                     // This list is wider than the page rule: 47 columns up to the team, then 8 +
                     // 10 + 9 for the times and 2 + 8 for the points make 84.
                     if (scored)
                         report.AddLine(FValueLine(84));
                     report.AddLine(Language(context, (classic ? QStringLiteral("   BIB          COMPETITOR--------------------- CLASSIC FREESTYLE    TOTAL      ")
                                                               : QStringLiteral("   BIB          COMPETITOR---------------------FREESTYLE CLASSIC     TOTAL      ")) +
                                                         (scored ? QStringLiteral("RACE") : QString())));
                     report.AddLine(Language(context, (national ? QStringLiteral("PL  Nr   USSA   SURNAME+NAME        CLS   TM/YR   TIME     TIME       TIME       ")
                                                                : QStringLiteral("PL  Nr    FIS   SURNAME+NAME                NAT   TIME     TIME       TIME       ")) +
                                                         (scored ? QStringLiteral("PTS") : QString())));
                     report.AddBlankLines(1);
                 },
                 [&](TReportPaginator &pages) {
                     const SexType &half = CurrentHalf();
                     RankKeeper ranks;
                     for (int i = start; i <= fini && i <= half.NumberComps; ++i) {
                         const CompetitorType &c = half.Comp[i];
                         const bool first = HasTime(c.Time[1]);
                         // Only a competitor timed in both legs is ranked and gets a total.
                         const bool both = first && HasTime(c.Time[2]);
                         // The combined time is read for unranked competitors too, but the keeper
                         // ignores it for them.
                         const int rank = ranks.next(i - start + 1, both, RunTimeMs(c, CodeCombined));
                         QString line = both ? PadRight(QString::number(rank), 3) : Blanks(3);
                         line += PadLeft(c.Bib, 3);
                         if (national)
                             line += PadLeft(c.USSANumber, 9) + QStringLiteral(" ") + PadRight(c.Name, 20) +
                                     PadRight(ClassWithSex(c), 3) + PadLeft(c.Team, 5) + YearText(c.YearOfBirth);
                         else
                             line += PadLeft(c.FISNumber, 9) + QStringLiteral(" ") + PadRight(c.Name, 28) + PadRight(c.Team, 3);
                         // Three cases: no first-leg time shows only that leg's status, a
                         // first-leg time alone is followed by the status of leg 2, and two times
                         // add the total and, in a scored race, the points.
                         if (!first) {
                             line += PadLeft(StatusText(c, 1), 8);
                         } else {
                             line += PadLeft(XCLegTimeText(c, 1), 8);
                             if (both) {
                                 line += PadLeft(XCLegTimeText(c, 2), 10) + XCTotalTimeText(c);
                                 if (scored)
                                     line += QStringLiteral("  ") + ScaledToText(RacePoints(c, start, fini), 8, 2);
                             } else {
                                 line += PadLeft(StatusText(c, 2), 8);
                             }
                         }
                         pages.NextRow();
                         report.AddLine(line);
                     }
                 });
        return true;
    });
}

bool XCResults2(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst, int technique)
{
    return Guarded(Module, 4010, true, [&] {
        const HeaderDataType &h = CurrentHeader();
        const bool national = National(h);
        bool official = true;
        if (!AskOfficial(official))
            return false;
        // As in the other run-1 list, the ranks depend on this order when the caller has not
        // already sorted.
        if (sortFirst)
            SortByRunResult(CodeRun1, start, fini, true);
        report.Clear();
        XCList list{context, report, start, fini, official};
        list.run(technique,
                 [&] {
                     report.AddLine(Language(context, QStringLiteral("     BIB            COMPETITOR                                             FINAL")));
                     report.AddLine(Language(context, national ? QStringLiteral("RANK  Nr  USSA Nr   SURNAME+NAME             SEX CLASS    TEAM  DISTANCE    TIME")
                                                               : QStringLiteral("RANK  Nr   FIS Nr   SURNAME+NAME             SEX CLASS    TEAM  DISTANCE    TIME")));
                     report.AddBlankLines(1);
                 },
                 [&](TReportPaginator &pages) {
                     list.statusRows(pages, [&](const CompetitorType &c, int rank) {
                         const bool timed = HasTime(c.Time[1]);
                         QString line = timed ? IntToTextWidth(rank, 3) + QStringLiteral(" ") : Blanks(4);
                         // The class prints without the sex because the sex has its own column
                         // here. One expression serves both levels, since only the competitor
                         // number differs.
                         line += PadLeft(c.Bib, 4) + PadLeft(national ? c.USSANumber : c.FISNumber, 9) + QStringLiteral("   ") +
                                 PadRight(c.Name, 27) + SexColumn(c) + QStringLiteral("  ") + PadRight(c.CompClass, 4) +
                                 QStringLiteral("   ") + PadRight(c.Team, 5) + IntToTextWidthOrBlank(c.Distance, 6) +
                                 QStringLiteral(" ");
                         // The 8 blanks move a status text to the right, under the FINAL heading.
                         return line + (timed ? XCRunTimeText(c, context.TimePrecision) : Blanks(8) + XCResultText(c, 1));
                     });
                 });
        return true;
    });
}

void XCResultsByClass(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    GuardedVoid(Module, 4011, [&] {
        // Asked before anything is sorted or cleared. It is a plain yes or no with No as the
        // default, so this list has no way to be cancelled.
        const bool newPageEachClass =
            ThePrompts().confirmYesNo(Language(context, QStringLiteral("Start each class on a new page")), PromptButton::No);
        // The class sort must come second. The loop needs each class in one block, with its
        // competitors in the result order that the first sort set up.
        if (sortFirst) {
            SortFinalResults(start, fini);
            SortByClass(start, fini, true);
        }
        report.Clear();
        const SexType &half = CurrentHalf();
        const bool national = National(half.NonComp.Header);
        // Comp is read only if start is a valid position; an empty or wrong range leaves the class
        // name blank. The heading and the page hook read this variable when they run, so it has to
        // be updated before either is called.
        QString currentClass = start >= 1 && start <= half.NumberComps ? ClassWithSex(half.Comp[start]) : QString();
        const auto classHeading = [&] {
            report.AddLine(CenterText(Language(context, QStringLiteral("CLASS :  ")) + currentClass, ReportLineWidth));
            report.AddLine(CenterText(QStringLiteral("------------"), ReportLineWidth));
            report.AddBlankLines(1);
            report.AddLine(Language(context, QStringLiteral("       BIB            COMPETITOR----------------------------------------   FINAL")));
            report.AddLine(Language(context, national ? QStringLiteral("RANK    Nr  USSA Nr   SURNAME+NAME               CLASS   TEAM   DISTANCE    TIME")
                                                      : QStringLiteral("RANK    Nr   FIS Nr   SURNAME+NAME               CLASS   TEAM   DISTANCE    TIME")));
            report.AddBlankLines(1);
        };
        TReportPaginator pages(report, {.Limit = ByClassLimit, .FooterCode = 0, .CounterAfterHeadings = 8});
        pages.EndPage = [&context](TReportPaginator &p) { WritePageFooter(context, p.FooterCode(), p.Page(), p.Writer()); };
        // A new page repeats the title and the heading of the current class, so a class that runs
        // over stays labelled.
        pages.StartPage = [&](TReportPaginator &p) {
            WriteReportTitle(context, p.Writer());
            p.Writer().AddBlankLines(1);
            classHeading();
            p.Count(5);
        };
        WriteReportTitle(context, report);
        report.AddBlankLines(1);
        report.AddLine(CenterText(Language(context, QStringLiteral("RESULTS BY CLASS")), ReportLineWidth));
        report.AddBlankLines(1);
        report.AddLine(Dashes80);
        report.AddBlankLines(1);
        // The count starts before the class heading is written, and the heading is added to it by
        // hand with Count.
        pages.Begin(11);
        classHeading();
        pages.Count(5);
        int classPosition = 0;
        int rank = 0;
        for (int i = start; i <= fini && i <= half.NumberComps; ++i) {
            const CompetitorType &c = half.Comp[i];
            // The class is compared with the sex included, so men and women of the same class form
            // separate groups. The test on start comes first and keeps the loop from reading
            // before the range.
            const bool firstOfClass = i == start || ClassWithSex(c) != ClassWithSex(half.Comp[i - 1]);
            // Counts every competitor of the class, timed or not, and restarts at 1 with each
            // class.
            classPosition = firstOfClass ? 1 : classPosition + 1;
            const bool timed = HasTime(c.Time[1]);
            // An equal time keeps the rank: 100, 100 and 105 in one class give 1, 1 and 3. The
            // first of a class takes rank 1 without a comparison. The previous row's status is not
            // checked, so timed competitors must stand ahead of the others within their class.
            if (timed && (firstOfClass || RankTime(c, context.TimePrecision) > RankTime(half.Comp[i - 1], context.TimePrecision)))
                rank = classPosition;
            QString line = timed ? IntToTextWidth(rank, 3) + QStringLiteral("  ") : Blanks(5);
            line += PadLeft(c.Bib, 5) + PadLeft(national ? c.USSANumber : c.FISNumber, 9) + QStringLiteral("   ") +
                    PadRight(c.Name, 28) + PadRight(c.CompClass, 4) + QStringLiteral("   ") + PadRight(c.Team, 5) +
                    IntToTextWidthOrBlank(c.Distance, 6) + QStringLiteral(" ");
            line += timed ? XCRunTimeText(c, context.TimePrecision) : Blanks(8) + XCResultText(c, 1);
            pages.NextRow();
            report.AddLine(line);
            // The change is noticed on the last row of the old class by looking one ahead, so no
            // heading follows the final competitor. The name is replaced first because both
            // branches print the heading from it.
            if (i + 1 <= fini && i + 1 <= half.NumberComps && ClassWithSex(half.Comp[i + 1]) != currentClass) {
                currentClass = ClassWithSex(half.Comp[i + 1]);
                // 46 is the highest count at which the next class still fits: 46 + 2 + 5 = 53
                // stays under the limit of 54, while 47 would reach it.
                if (pages.Counter() > 46 || newPageEachClass) {
                    // Padding first puts the footer at the bottom of the short page. The StartPage
                    // hook then prints the new class heading, so it is not written here.
                    pages.PadToLimit();
                    pages.BreakPage();
                } else {
                    // On the same page no hook runs, so the gap and the heading are written and
                    // counted by hand.
                    report.AddBlankLines(2);
                    pages.Count(2);
                    classHeading();
                    pages.Count(5);
                }
            }
        }
        pages.Finish();
    });
}

} // namespace pistora
