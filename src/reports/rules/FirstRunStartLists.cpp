/*
 * Writes the start list of the first run as paged text, as rows of the shared graphic table, or as
 * condensed text with two competitors to a line. The full list clears the old output, settles the
 * club column, sorts, writes the race header and then branches into the graphic or the text form.
 * The condensed list asks for its options before it touches anything. Both read the current half's
 * competitors by position after sorting, so the printed order is the order of the array from start
 * to fini. A false result means that the user backed out.
 */
#include "reports/rules/StartLists.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/NameParts.h"
#include "core/model/ParaClasses.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/order/Sort.h"
#include "core/results/Lookup.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunTimes.h"
#include "reports/rules/CondensedColumns.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/GraphicStartListRows.h"
#include "reports/rules/JudgedResults.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportOptions.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/TextStartListParts.h"

namespace pistora {

namespace {

constexpr const char *Module = "Print";

constexpr int FooterKind = 3;

// Judged rounds are numbered backwards from the final, so 1 is the last round ridden and 3 comes
// before 2. The round is joined to the title before translation, so the language lookup gets the
// whole phrase.
QString FirstRunTitle(const ReportContext &context, const HeaderDataType &h)
{
    if (IsJudgedSnowEvent(h)) {
        QString round;
        switch (h.SnowboardCurrentRound) {
        case 1:
            round = QStringLiteral("FINALS");
            break;
        case 2:
            round = QStringLiteral("SEMI FINALS");
            break;
        case 3:
            round = QStringLiteral("QUARTER FINALS");
            break;
        default:
            break;
        }
        return Language(context, QStringLiteral("START LIST - ") + round);
    }
    if (IsParallelRace(h))
        return QStringLiteral("START LIST FOR QUALIFYING");
    return Language(context, h.NumRuns == 1 ? QStringLiteral("START LIST") : QStringLiteral("START LIST - 1st RUN"));
}

// The columns here must match those FirstRunLine builds, so a width changed in one has to change
// in the other. It serves page 1 directly and later pages through the page hook.
void WriteFirstRunHeadings(const ReportContext &context, TReportWriter &report, bool national, bool withClub, bool forHandTimers)
{
    report.AddLine(Blanks(71) + (forHandTimers ? QString() : Language(context, QStringLiteral("  SEED"))));
    report.AddLine(Language(context, QStringLiteral("      ST   BIB  COMPETITOR-----------------------------                 ")) +
                   (forHandTimers ? QStringLiteral("FIRST") : QStringLiteral("POINTS")));
    QString third;
    if (national)
        third = withClub ? QStringLiteral("      NO    NO  SURNAME+NAME                CLS  NAT/CLUB /YR            ")
                         : QStringLiteral("      NO    NO  SURNAME+NAME                CLS  NAT/YR                  ");
    else
        third = withClub ? QStringLiteral("      NO    NO  SURNAME+NAME                        NAT/CLUB             ")
                         : QStringLiteral("      NO    NO  SURNAME+NAME                        NAT                  ");
    report.AddLine(Language(context, third) +
                   (forHandTimers ? QStringLiteral("RUN") : national ? QStringLiteral("NAT") : QStringLiteral("FIS")));
    report.AddBlankLines(1);
}

// Builds one text row whose points column stays in place whichever options are chosen. After the
// name, a FIS row spends 8 + 3 + 6 columns, and a national row 3 + 5 + 6 and the year.
QString FirstRunLine(const CompetitorType &c, int position, bool judged, bool national, bool withClub, bool forHandTimers)
{
    // A judged event prints the competitor's position in the array, not the stored start number. A
    // block printed from position 11 therefore begins with 11, not 1.
    QString line = PadLeft(judged ? QString::number(position) : c.StartNumber, 8) + PadLeft(c.Bib, 6) + SnowSeedMark(c) +
                   QLatin1Char(' ') + PadRight(c.Name, 28);
    // The slash and five characters take six columns, the same as the Blanks(6) used below when
    // there is no club.
    const QString club = withClub ? QLatin1Char('/') + PadRight(c.ClubQuota, 5) : QString();
    // Hand timers get 17 underscores to write on in place of the points, which are formatted to
    // the same 17 columns.
    const QString last = forHandTimers ? RepeatChar(QLatin1Char('_'), 17)
                                       : FormatPointsOrBlank(national ? CompetitorNationalPoints(c) : CompetitorFISPoints(c), 17, 2);
    if (national) {
        const QString year = SlashYearOfBirth(c);
        line += PadRight(ClassWithSex(c), 3) + PadLeft(c.Team, 5);
        // With a club the year follows it; without one the year moves up to the nation and the six
        // blanks come after it, as in the two national headings.
        line += withClub ? club + year : year + Blanks(6);
    } else {
        line += Blanks(8) + PadRight(c.Team, 3) + (withClub ? club : Blanks(6));
    }
    return line + last;
}

// ---- Graphic form ----

// The legend of the start lists: start number and year of birth, and the snow-seed mark when a
// competitor of the range is snow-seeded.
QString StartListLegend(const ReportContext &context, int start, int fini, bool withSnowSeed)
{
    QString legend = Language(context, QStringLiteral("ST #")) + Blanks(5) + Language(context, QStringLiteral("Start Number")) +
                     Blanks(10) + Language(context, QStringLiteral("YB")) + Blanks(5) +
                     Language(context, QStringLiteral("Year of Birth"));
    // The mark is explained only if the range being printed holds a snow-seeded competitor, so the
    // same half can give different legends for different ranges.
    if (withSnowSeed && AnySnowSeedInRange(CurrentHalf(), start, fini))
        legend = QStringLiteral("*     ") + Language(context, QStringLiteral("Snowseed")) + Blanks(10) + legend;
    return legend;
}

// Defines the graphic columns from left to right, with item and left carried on from call to call.
// FillGraphicFirstRunList fills its cells by number in this same order, so a field added or moved
// here needs the same change there.
void GraphicFirstRunHeadings(const ReportContext &context, const HeaderDataType &h)
{
    TGraphicReport &g = GraphicReport();
    const bool board = h.Snowboard;
    int item = 0;
    int left = 40;
    g.SetField(item, left, 20, 20, false, u'R', Language(context, QStringLiteral(" St #")));
    g.SetField(item, left, 20, 10, true, u'R', Language(context, QStringLiteral(" Bib")));
    g.SetField(item, left, 60, 20, false, u'R', Language(context, PointsListBody(h) + QStringLiteral(" Code")));
    if (board)
        g.SetField(item, left, 20, 5, false, u'L', Language(context, QStringLiteral("G/R")));
    // The name gives up 25, from 210 to 185, which is the 20 + 5 of the G/R field. The fields
    // after it thus stay where they are with or without a snowboard event.
    g.SetField(item, left, board ? 185 : 210, 5, true, u'L', Language(context, QStringLiteral("Name")));
    g.SetField(item, left, 30, 20, false, u'R', Language(context, QStringLiteral("  YB")));
    g.SetField(item, left, 50, 10, false, u'L', Language(context, h.ParaEvent ? QStringLiteral("SpCl") : QStringLiteral("Club")));
    g.SetField(item, left, 40, 0, false, u'L', Language(context, QStringLiteral("NAT")));
    g.SetField(item, left, 50, 40, false, u'R', Language(context, QStringLiteral("Seed Points")));
    g.SetField(item, left, 40, 0, false, u'R', Language(context, QStringLiteral("Notes")));
    g.SetReportStyle(1);
}

// Formats in the text lists' manner and strips the padding, since a graphic cell is not laid out
// in character columns.
QString PointsText(int points)
{
    return TrimBlanks(FormatPointsOrBlank(points, 10, 2));
}

// Fills the shared graphic table with one row for each competitor, and for para events with
// category headings and guide rows around them. It adds to what the table holds, so the caller
// clears styles and rows first.
void FillGraphicFirstRunList(const ReportContext &context, TReportWriter &report, int start, int fini)
{
    const SexType &half = CurrentHalf();
    const HeaderDataType &h = half.NonComp.Header;
    GraphicFirstRunHeadings(context, h);
    if (h.ParaEvent)
        StoreParaRowStyles();
    GraphicsSetForerunnersAndCourseConditions(context);
    GraphicReport().SetHeaderField(QStringLiteral("LegendEdit"), StartListLegend(context, start, fini, true), true);
    // Handed on from row to row to tell where a new category begins, so competitors of one
    // category must stand together. FirstRunStartList sorts them that way when asked to sort.
    int lastCategory = 0;
    for (int i = start; i <= fini; ++i) {
        const CompetitorType &c = half.Comp[i];
        if (h.ParaEvent)
            AddParaCategoryHeading(c, i == start, lastCategory);
        ReportLineType &row = AddReportLine(1);
        row.Cells[1] = c.StartNumber;
        row.Cells[2] = SnowSeedMark(c) + c.Bib;
        row.Cells[3] = CompetitorListCode(c);
        // Cells 1 to 3 are fixed; from here the numbers depend on the event. The name is cell 4
        // and the points cell 8, but for snowboard G/R takes cell 4 and they become 5 and 9.
        int cell = 4;
        if (h.Snowboard)
            row.Cells[cell++] = QStringLiteral("  ") + c.TTRGR;
        row.Cells[cell++] = c.Name;
        row.Cells[cell++] = GraphicYearOfBirth(c);
        row.Cells[cell++] = h.ParaEvent && !h.Snowboard ? c.ParaClass : c.ClubQuota;
        row.Cells[cell++] = c.Team;
        row.Cells[cell] = PointsText(CompetitorPoints(c));
        if (h.ParaEvent)
            AddParaGuideRow(c);
    }
    // Called once with page 1, because this form counts no lines and breaks no pages here.
    WritePageFooter(context, FooterKind, 1, report);
}

} // namespace

// The order of steps matters: the club question comes before the sort, so cancelling it leaves the
// competitors' order as it was, though the report has already been cleared.
bool FirstRunStartList(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst,
                       bool forHandTimers)
{
    bool result = true;
    GuardedVoid(Module, 1601, [&] {
        const HeaderDataType &h = CurrentHeader();
        const bool graphic = context.Graphic;
        if (graphic) {
            report.GraphicsReportType = QStringLiteral("START LIST");
            // Styles and rows are shared by the graphic reports, so those of the previous one must
            // go before this one adds its own.
            ClearReportStyles();
            ClearReportData();
            GraphicReport().SetHeaderField(QStringLiteral("RunNumEdit"),
                                           h.NumRuns == 1 ? QString() : Language(context, QStringLiteral("RUN 1")), true);
        }
        report.Clear();
        // The graphic list has a club column of its own, so the user is asked only for the text
        // form.
        const ClubChoice club = graphic ? ClubChoice::Without : AskClubColumn(context, start, fini);
        if (club == ClubChoice::Cancelled) {
            result = false;
            return;
        }
        const bool judged = IsJudgedSnowEvent(h);
        if (sortFirst) {
            if (judged) {
                // Rounds count down, so the current round equals the number of rounds only in the
                // first one ridden: with three rounds, that is round 3. Only then does the start
                // number give the order; for later rounds the user must have sorted the list and
                // confirms it here.
                if (h.SnowboardCurrentRound == h.SnowboardRounds)
                    SortByStartNumber(start, fini, true);
                else if (ThePrompts().ask(QStringLiteral("List should be sorted in the correct order\rand only print the "
                                                         "'block' of competitors you need"),
                                          PromptKind::Information, {PromptButton::Ok, PromptButton::Cancel},
                                          PromptButton::Ok) != PromptButton::Ok) {
                    result = false;
                    return;
                }
            } else {
                SortByStartNumber(start, fini, true);
                // Category is sorted last so that it decides the order, which the category
                // headings of the graphic form rely on.
                if (h.ParaEvent)
                    SortByParaCategory(start, fini, true);
            }
        }
        const bool national = !IsFISLevel(h.RaceLevel);
        const bool withClub = club == ClubChoice::With;
        WriteRaceHeader(context, FirstRunTitle(context, h), report);
        // The graphic form shares the race header but leaves before any text headings or paging.
        if (graphic) {
            FillGraphicFirstRunList(context, report, start, fini);
            return;
        }
        report.AddBlankLines(1);
        report.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
        WriteFirstRunHeadings(context, report, national, withClub, forHandTimers);

        // The headings above belong to page 1; the hook repeats them on later pages. It refers to
        // local variables, which is fine because the paginator does not outlive this block.
        TReportPaginator pages(report, {.Limit = StartListPageLimit, .FooterCode = FooterKind});
        SetStartListPageHooks(context, pages, [&](TReportWriter &writer) {
            WriteFirstRunHeadings(context, writer, national, withClub, forHandTimers);
        });
        // The counter starts at the lines that the race header and headings have already used, so
        // a line added above must be added to this constant too.
        pages.Begin(StartListFirstPageCounter);
        for (int i = start; i <= fini; ++i) {
            const CompetitorType &c = CurrentHalf().Comp[i];
            // Called before the line is written, so a full page is closed first and the row opens
            // the next one.
            pages.NextRow();
            report.AddLine(FirstRunLine(c, i, judged, national, withClub, forHandTimers));
        }
        pages.Finish();
    });
    return result;
}

// Prints competitors in two columns, the right one continuing the left. The options come first, so
// cancelling them leaves both the report and the competitors' order untouched.
bool FirstRunStartListCondensed(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    bool result = true;
    GuardedVoid(Module, 1602, [&] {
        if (!TheReportOptionWindows().ShowCondensedOptions(false)) {
            result = false;
            return;
        }
        if (sortFirst)
            SortByStartNumber(start, fini, true);
        report.Clear();
        const CondensedColumnsType columns = CondensedColumnsFor(CondensedOptions(), start, fini, CondensedNameWidthRun1);
        // Text of one half line. A position past fini gives an empty text, which leaves the right
        // column open when the last page is not full. For names that fit, both halves are equally
        // wide: the left adds a blank after NameWidth, the right pads to NameWidth + 1.
        const auto half = [&](int position, bool left) -> QString {
            if (position > fini)
                return QString();
            const CompetitorType &c = CurrentHalf().Comp[position];
            return PadLeft(c.StartNumber, 3) + CondensedStartOfHalf(c, columns) +
                   PadRight(c.Name, columns.NameWidth + (left ? 0 : 1)) + (left ? QStringLiteral(" ") : QString());
        };
        // The right half lies CondensedRows positions further on. If that were 50, the first line
        // would pair competitors 1 and 51.
        WriteCondensedPages(context, report, 1, start, fini,
                            [&](int p) { return JoinCondensedHalves(half(p, true), half(p + CondensedRows, false)); });
    });
    return result;
}

} // namespace pistora
