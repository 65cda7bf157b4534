/*
 * Prints a race's lists class by class, with headings, page breaks and places within each class.
 * MastersReports takes the choices, sorts rows of the current half, fills a MastersReport and runs
 * its write, which walks the rows once. The rows must stand grouped by class, because a class
 * heading is due whenever the class text changes from one row to the next. The heading methods
 * count their lines in the paginator and read currentClass, so currentClass is set before a
 * heading or a page break. Places in the two-run results depend on the row before, kept in
 * lastPlace and lastTotal.
 */
#include "reports/rules/MastersReports.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/order/StartOrder.h"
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

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// A page takes lines while the counter is at most 54 (a line is checked when the counter is
// above 53).
constexpr int MastersPageLimit = 54;
// Bounds the class number before it is used as an index: class n reads entries n - 1 and n of the
// class table.
constexpr int MastersClassCount = 15;
// The youngest masters age when the table sets none.
constexpr int DefaultMastersMinAge = 18;

// The state of one report while it is written. MastersReports fills the upper fields; the lower
// ones belong to write and its helpers and change from row to row, so an object serves for one
// call of write.
struct MastersReport {
    ReportContext context;
    TReportWriter *out = nullptr;
    MastersReportType type = MastersReportType::StartList;
    int fini = 0;
    bool fis = false;
    int numRuns = 1;
    MastersSecondRunChoices secondRun;
    ClassDataType classes;

    QString currentClass;
    // One-based place in line within the class. It advances for each row, also for one that gets
    // no place, and starts again at 1 with the next class.
    int classPosition = 0;
    // The place and total last printed in this class, so that equal totals can share a place. A
    // row without a total leaves both untouched.
    int lastPlace = 0;
    qint32 lastTotal = 0;
    // Set once for the whole report, not per class, so the non-ranked heading appears a single
    // time.
    bool nonRankedShown = false;
    // Points at the paginator that lives inside write. It is null before write and must not be
    // used after write returns.
    TReportPaginator *pages = nullptr;

    const CompetitorType &at(int position) const { return CurrentHalf().Comp[position]; }
    QString lang(const QString &text) const { return Language(context, text); }
    bool inRange(int position) const { return position <= fini && position <= CurrentHalf().NumberComps; }
    bool isType(MastersReportType t) const { return type == t; }
    bool hasFirstRun(int position) const { return GetRunStatus(at(position), 1) == StatusTime; }
    bool afterAllTimes() const
    {
        return isType(MastersReportType::SecondRunStartList) &&
               secondRun.Placement == MastersNonFinisherPlacement::AfterAllTimes;
    }
    bool noSecondRun() const
    {
        return isType(MastersReportType::SecondRunStartList) &&
               secondRun.Placement == MastersNonFinisherPlacement::NoSecondRun;
    }
    bool twoRunTotals() const { return isType(MastersReportType::RaceResults) && numRuns == 2; }

    // Takes the row about to be printed, because a second-run list drops the column headings when
    // that competitor has no first-run time. The last layout serves the first-run results, the
    // second-run list and the results of a one-run race. The page counter moves by two for
    // whichever layout is written.
    void columnHeadings(int position)
    {
        if (isType(MastersReportType::SecondRunStartList) && inRange(position) && !hasFirstRun(position))
            return;
        TReportWriter &report = *out;
        if (isType(MastersReportType::StartList)) {
            report.AddLine(QStringLiteral("  START #    BIB #   COMPETITOR                      TEAM/YR") +
                           (fis ? QStringLiteral("    POINTS") : QString()));
        } else if (twoRunTotals()) {
            report.AddLine(QStringLiteral("PLACE  Bib   COMPETITOR----------------------------   1st RUN  2nd RUN     TOTAL"));
            report.AddLine(QStringLiteral("        Nr   SURNAME+NAME                    NAT/YR    RESULT   RESULT"));
        } else {
            report.AddLine(QStringLiteral("     PLACE  Bib         COMPETITOR-----------------------------") +
                           (numRuns == 1 ? QString() : QStringLiteral("    1st RUN")));
            report.AddLine(QStringLiteral("             Nr         SURNAME+NAME                     NAT/YR     RESULT"));
        }
        pages->Count(2);
    }

    // When non-finishers are not kept at the end of their class, their rows get no class heading.
    // Under AfterAllTimes they stand together below the non-ranked heading, and placeColumn prints
    // each one's class instead.
    void classHeading(int position)
    {
        if (isType(MastersReportType::SecondRunStartList) && secondRun.Placement != MastersNonFinisherPlacement::EndOfClass &&
            inRange(position) && !hasFirstRun(position))
            return;
        TReportWriter &report = *out;
        report.AddBlankLines(1);
        // The first six characters, "CLASS ", are cut off so that the word from lang can replace
        // them; the number, sex and ages that follow stay as built.
        report.AddLine(CenterText(lang(QStringLiteral("CLASS ")) + MastersClassHeading(currentClass, classes).mid(6),
                                  ReportLineWidth));
        report.AddLine(CenterText(QStringLiteral("---------------------------"), ReportLineWidth));
        pages->Count(3);
    }

    // All three results are 9 wide, so the bib column stays in place: the rank among the same sex
    // and class, the class text for a competitor without a time listed after all times, or blanks.
    QString placeColumn(int position) const
    {
        const CompetitorType &c = at(position);
        if (RunTimeMs(c, 1) != 0)
            return IntToTextWidth(RunRankInSexClass(c, position, 1), 9);
        if (afterAllTimes())
            return PadLeft(ClassWithSex(c), 9);
        return Blanks(9);
    }

    // Not const: for two-run totals it updates lastPlace and lastTotal. It must therefore run once
    // per printed row, in list order.
    QString competitorLine(int position)
    {
        const CompetitorType &c = at(position);
        const QString yy = YearText(c.YearOfBirth);
        if (isType(MastersReportType::StartList)) {
            QString line = PadLeft(c.StartNumber, 6) + PadLeft(c.Bib, 10) + Blanks(5) + PadRight(c.Name, 31) +
                           PadLeft(c.Team, 5) + yy;
            if (fis)
                line += ScaledToText(CompetitorPoints(c), 10, 2);
            return line;
        }
        if (twoRunTotals()) {
            const qint32 total = RunTimeMs(c, 3);
            QString place = Blanks(4);
            if (total != 0) {
                // Totals 90000, 90500, 90500, 91000 give places 1, 2, 2, 4: the third row equals
                // lastTotal and takes lastPlace, the fourth goes back to its own classPosition.
                // The first row of a class takes place 1 whatever was printed before it.
                const int p = classPosition == 1 || total != lastTotal ? classPosition : lastPlace;
                lastPlace = p;
                lastTotal = total;
                place = IntToTextWidth(p, 4);
            }
            QString line = place + PadLeft(c.Bib, 6) + Blanks(3) + PadRight(c.Name, 30) + PadLeft(c.Team, 5) + yy +
                           PadLeft(TrimBlanks(RunResultText(c, 1)), 10) + PadLeft(TrimBlanks(RunResultText(c, 2)), 9);
            if (total != 0)
                line += PadLeft(TrimBlanks(RunResultText(c, 3)), 10);
            return line;
        }
        return placeColumn(position) + PadLeft(c.Bib, 6) + Blanks(9) + PadRight(c.Name, 31) + PadLeft(c.Team, 5) + yy +
               PadLeft(TrimBlanks(RunResultText(c, 1)), 11);
    }

    QString shortTitle() const
    {
        const QString discipline = UpperCaseCp1252(TrimBlanks(DisciplineTitle(CurrentHeader().RaceType)));
        switch (type) {
        case MastersReportType::StartList:
            return discipline + QStringLiteral(" START LIST    Start Time ") + RunStartText(context, 1);
        case MastersReportType::FirstRunResults:
            return discipline + QStringLiteral(" FIRST RUN RESULTS    Start Time ") + RunStartText(context, 1);
        case MastersReportType::SecondRunStartList:
            return discipline + QStringLiteral(" 2ND RUN START LIST    Start Time ") + RunStartText(context, 2);
        case MastersReportType::RaceResults:
            return discipline + QLatin1Char(' ') + officialWord() + QStringLiteral(" RESULTS");
        }
        return discipline;
    }

    QString officialWord() const
    {
        return ReportOptions.OfficialResults ? QStringLiteral("OFFICIAL") : QStringLiteral("UNOFFICIAL");
    }

    QString fullTitle() const
    {
        switch (type) {
        case MastersReportType::StartList: return QStringLiteral("START LIST");
        case MastersReportType::FirstRunResults: return QStringLiteral("1ST RUN RESULTS");
        case MastersReportType::SecondRunStartList: return QStringLiteral("2ND RUN START LIST");
        case MastersReportType::RaceResults: return officialWord() + QStringLiteral(" RESULTS");
        }
        return QString();
    }

    // Page 1 gets its header here and later pages get theirs from the StartPage hook. The counter
    // starts at 33 below the full race header and at 11 below the short one, so fewer rows fit
    // under the full header.
    void write(int start, bool fullHeader)
    {
        TReportWriter &report = *out;
        TReportPaginator paginator(report, {.Limit = MastersPageLimit, .FooterCode = 0});
        pages = &paginator;
        int position = start;
        paginator.EndPage = [this](TReportPaginator &p) { WritePageFooter(context, 0, p.Page(), p.Writer()); };
        // position is captured by reference, so a page begun in mid-list is headed for the row
        // that comes next. The title counts 9 lines; with the column headings (2) and the class
        // heading (3) a new page starts 14 lines down.
        paginator.StartPage = [this, &position](TReportPaginator &p) {
            WriteReportTitle(context, p.Writer());
            p.Writer().AddBlankLines(1);
            p.Count(9);
            columnHeadings(position);
            classHeading(position);
        };
        if (fullHeader) {
            WriteRaceHeader(context, fullTitle(), report);
            paginator.Begin(33);
        } else {
            WriteReportTitle(context, report);
            report.AddBlankLines(1);
            report.AddLine(CenterText(shortTitle(), ReportLineWidth));
            paginator.Begin(11);
        }
        report.AddBlankLines(1);
        report.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
        // An empty range still gives a finished page with its header, and no competitor is read.
        if (!inRange(position)) {
            paginator.Finish();
            return;
        }
        currentClass = ClassWithSex(at(position));
        classPosition = 1;
        columnHeadings(position);
        classHeading(position);
        while (inRange(position)) {
            while (inRange(position) && ClassWithSex(at(position)) == currentClass) {
                GuardedVoid(Module, 3501, [&] {
                    // This relies on the second-run sort having put the competitors without a
                    // first-run time behind all the others; the first of them met brings the
                    // heading.
                    if (afterAllTimes() && !nonRankedShown && GetRunStatus(at(position), 1) != StatusTime) {
                        nonRankedShown = true;
                        report.AddBlankLines(1);
                        report.AddLine(QStringLiteral("     Class") + CenterText(QStringLiteral("Non Ranked Competitors"), 60));
                        report.AddLine(QStringLiteral("     -----") +
                                       CenterText(QStringLiteral("---------------------------"), 60));
                    }
                    // Called before the line is added, so that a page break puts the new headings
                    // above this row.
                    paginator.NextRow();
                    // A left-out competitor still takes his line's place in the page count.
                    if (!(noSecondRun() && !hasFirstRun(position)))
                        report.AddLine(competitorLine(position));
                });
                // Advancing outside the guarded block lets the loop go on to the next row when one
                // row fails.
                ++position;
                ++classPosition;
            }
            if (!inRange(position))
                break;
            // The new class is set before the page check because BreakPage prints the class
            // heading through StartPage. That is why only the other branch calls classHeading
            // itself.
            currentClass = ClassWithSex(at(position));
            classPosition = 1;
            lastPlace = 0;
            lastTotal = 0;
            // Keeps a class heading away from the foot of the page. At 46 the three heading lines
            // bring the counter to 49 and rows still fit below 54; at 47 the class moves to a new
            // page.
            if (paginator.Counter() > 46) {
                paginator.PadToLimit();
                paginator.BreakPage();
            } else {
                classHeading(position);
            }
        }
        paginator.Finish();
    }
};

} // namespace

// A first letter other than F reads as men. A class text of one character leaves the number at 0,
// which also falls outside the table.
QString MastersClassHeading(const QString &classText, const ClassDataType &classes)
{
    return Guarded(Module, 3502, QString(), [&] {
        QString sex;
        qint64 n = 0;
        if (classText.size() >= 2) {
            sex = classText.at(0) == QLatin1Char('F') ? QStringLiteral("Women ") : QStringLiteral("Men ");
            n = StrToInt64Safe(classText.mid(1));
        }
        QString range;
        // With ages 34 and 39 in entries 4 and 5, class 5 reads "35-39": one year above the class
        // before, up to its own age. The range is tested on the 64-bit number, before it is
        // narrowed to an index.
        if (n >= 1 && n <= MastersClassCount) {
            // The heading alone reads the minimum as 18: the defaults stay as they are.
            const int low = n == 1 ? (classes.MastersMinAge == 0 ? DefaultMastersMinAge : classes.MastersMinAge)
                                   : classes.ClassItem[int(n) - 1].ClassAge + 1;
            range = QString::number(low) + QLatin1Char('-') + QString::number(classes.ClassItem[int(n)].ClassAge);
        }
        return QStringLiteral("CLASS ") + QString::number(n) + QStringLiteral(":  ") + sex + range + QStringLiteral(" (") +
               classText + QLatin1Char(')');
    });
}

int MastersReports(const ReportContext &context, TReportWriter &writer, MastersReportType ReportType, int Start,
                   int Fini, bool SortFirst, const MastersSecondRunAsk &askSecondRun)
{
    // The fallback value is MastersReportMade, so a failure is not mistaken by the caller for a
    // cancelled window.
    return Guarded(Module, 3503, MastersReportMade, [&] {
        MastersReport report;
        report.type = ReportType;
        bool sort = SortFirst;
        if (ReportType == MastersReportType::SecondRunStartList) {
            // No askSecondRun counts as cancelled. This stands before writer.Clear and the sort,
            // so cancelling leaves both the earlier report and the list order as they were.
            const std::optional<MastersSecondRunChoices> choices = askSecondRun ? askSecondRun() : std::nullopt;
            if (!choices)
                return MastersReportCancelled;
            report.secondRun = *choices;
            sort = choices->Sort;
        }
        writer.Clear();
        if (sort) {
            switch (ReportType) {
            case MastersReportType::StartList: SortByStartNumber(Start, Fini, true); break;
            // The order of the two sorts matters: the result sort comes first and the masters sort
            // last, since write needs the list grouped by class.
            case MastersReportType::FirstRunResults:
                SortByRunResult(1, Start, Fini, true);
                SortMastersRunningOrder(Start, Fini, false);
                break;
            case MastersReportType::SecondRunStartList:
                // The choices go over as plain numbers, so the values of both enums must agree
                // with what the sort expects.
                SortMastersSecondRun(Start, Fini, int(report.secondRun.TimeOrder), int(report.secondRun.Placement));
                break;
            case MastersReportType::RaceResults:
                SortFinalResults(Start, Fini);
                SortMastersRunningOrder(Start, Fini, false);
                break;
            }
        }
        const bool fullHeader = ReportType == MastersReportType::SecondRunStartList
                                    ? report.secondRun.FullHeader
                                    : ThePrompts().confirmYesNo(QStringLiteral("Full Header (forerunners etc.) ?"),
                                                                PromptButton::Yes);
        const HeaderDataType &header = CurrentHeader();
        report.context = context;
        report.out = &writer;
        report.fini = std::min(Fini, int(CurrentHalf().NumberComps));
        report.fis = IsFISLevel(header.RaceLevel);
        // Any run count other than 2 is handled as a one-run race.
        report.numRuns = header.NumRuns == 2 ? 2 : 1;
        report.classes = ProgramDefaults.MastersClassData;
        // A failure inside leaves the lines written so far; the report is still shown.
        GuardedVoid(Module, 3504, [&] { report.write(std::max(Start, 1), fullHeader); });
        return MastersReportMade;
    });
}

} // namespace pistora
