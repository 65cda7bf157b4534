/*
 * Fills the shared graphic report with start lists: four condensed ones that set blocks of
 * competitors side by side, and a full second-run list with times and para rows. A list routine
 * clears the style and data tables, sets header fields and bands, defines its columns, reorders
 * the current half if asked to, and then adds rows and the page footer. Cells are addressed by
 * number, so the column definitions and the cell assignments must follow the same order. The
 * condensed lists need the page size before their first row, because they fill a page block by
 * block.
 */
#include "reports/rules/GraphicStartListRows.h"
#include "reports/rules/StartLists.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/NameParts.h"
#include "core/model/ParaClasses.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/order/StartOrder.h"
#include "core/results/Points.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/GraphicReportOptions.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportWriter.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

constexpr int GraphicFooterKind = 9;

// ---- The condensed lists ----

enum class Column { StartNumber, Bib, Name, YearOfBirth, Club, Nation, Class, Points, RunOneResult, RunOneRank };

// The four condensed lists, as the options window numbers them (CondensedNum).
enum CondensedList { Run1TwoColumns = 1, Run1ThreeColumns = 2, Run2TwoColumns = 3, Run2ThreeColumns = 4 };

bool SecondRunList(int list)
{
    return list == Run2TwoColumns || list == Run2ThreeColumns;
}

bool ThreeColumns(int list)
{
    return list == Run1ThreeColumns || list == Run2ThreeColumns;
}

// The values SetField needs for one column. The next column starts Width + Padding further right,
// so the sum over a block must not exceed the distance between two block starts.
struct ColumnLayout {
    int Width;
    int Padding;
    bool Bold;
    QChar Justify;
};

// Width, padding, bold and alignment of a column in each list.
ColumnLayout LayoutOf(Column column, int list)
{
    // The list numbers run from 1 to 4 and index the width tables from 0; another number would
    // read outside them.
    const int i = list - 1;
    switch (column) {
    case Column::StartNumber: {
        const int width[] = {30, 20, 30, 30};
        return {width[i], 10, false, u'R'};
    }
    case Column::Bib: {
        const int width[] = {25, 20, 25, 20};
        return {width[i], 10, true, u'R'};
    }
    case Column::Name: {
        // With start number, bib and name a block of list 2 takes 30 + 30 + 135 = 195 of the 220
        // between its block starts. In list 1 the same three take 40 + 35 + 155 = 230, and two
        // optional columns of 40 bring that to 310 of 330.
        const int width[] = {150, 135, 140, 125};
        const int padding[] = {5, 0, 5, 0};
        return {width[i], padding[i], true, u'L'};
    }
    case Column::YearOfBirth:
        return {30, 10, false, u'R'};
    case Column::Points:
        return {35, 5, false, u'R'};
    case Column::RunOneResult:
        return {40, 0, false, u'R'};
    default:
        return {40, 0, false, u'L'};
    }
}

QString HeadingOf(Column column)
{
    switch (column) {
    case Column::StartNumber:
        return QStringLiteral(" St #");
    case Column::Bib:
        return QStringLiteral("Bib");
    case Column::Name:
        return QStringLiteral("Name");
    case Column::YearOfBirth:
        return QStringLiteral("  YB");
    case Column::Club:
        return QStringLiteral("Club");
    case Column::Nation:
        return QStringLiteral("NAT");
    case Column::Class:
        return QStringLiteral("Class");
    case Column::Points:
        return QStringLiteral("Points");
    case Column::RunOneResult:
        return QStringLiteral("Run 1");
    case Column::RunOneRank:
        return QString();
    }
    return QString();
}

// The columns of one competitor block, in heading order, from the ticked condensed fields. The
// options window keeps the optional fields within the block; should a stored choice hold more,
// the last ones are left out rather than spill into the next block.
std::vector<Column> BlockColumns(int list, const CondensedFieldsType &fields)
{
    const auto ticked = [&](int field) { return fields.Ticked[field]; };
    const bool second = SecondRunList(list);
    const bool rank = second && !ThreeColumns(list) && ticked(CondensedFirstRunRank);
    std::vector<Column> columns;
    if (ticked(CondensedStartNumber))
        columns.push_back(Column::StartNumber);
    columns.push_back(Column::Bib);
    columns.push_back(Column::Name);
    const std::pair<int, Column> optional[] = {{CondensedYearOfBirth, Column::YearOfBirth},
                                               {CondensedClub, Column::Club},
                                               {CondensedNation, Column::Nation},
                                               {CondensedClass, Column::Class},
                                               {CondensedSeedPoints, Column::Points}};
    for (const auto &[field, column] : optional)
        if (ticked(field))
            columns.push_back(column);
    // A ticked rank brings the result column along even when the result itself is not ticked.
    if (second && (ticked(CondensedFirstRunResult) || rank))
        columns.push_back(Column::RunOneResult);
    if (rank)
        columns.push_back(Column::RunOneRank);
    // The limits must match the first items in BlockStarts: five columns from item 1 end at 5 and
    // the next block begins at 6, three end at 3 and the next begins at 4. With start number, year
    // of birth, club and nation ticked in list 1, six columns are collected and the nation is
    // dropped.
    const size_t room = ThreeColumns(list) ? 3 : 5;
    if (columns.size() > room)
        columns.resize(room);
    return columns;
}

struct BlockStart {
    int Left;
    int FirstItem;
};

// A block keeps its cell numbers even when fewer columns are ticked; the numbers up to the next
// block are then left unset.
std::vector<BlockStart> BlockStarts(int list)
{
    if (ThreeColumns(list))
        return {{40, 1}, {260, 4}, {480, 7}};
    return {{40, 1}, {370, 6}};
}

struct IncludeFlags {
    bool DNF = false, DSQ = false, DNS = false;
    bool Any() const { return DNF || DSQ || DNS; }
};

// The include boxes of the options window, each only while it is shown.
IncludeFlags IncludeFlagsChosen()
{
    const GraphicReportOptionsType &o = GraphicReportOptions;
    return {o.IncludeBoxesVisible && o.IncludeDNFs, o.IncludeBoxesVisible && o.IncludeDSQs,
            o.IncludeBoxesVisible && o.IncludeDNSs};
}

// Run 2 is tested first, so a competitor marked as not qualified stays out even with a run-1 time.
// After that the run-1 status decides, and a status outside the four named ones is not listed.
bool ListedForRunTwo(const CompetitorType &c, const IncludeFlags &include)
{
    if (GetRunStatus(c, 2) == StatusDNQ)
        return false;
    switch (GetRunStatus(c, 1)) {
    case StatusTime:
        return true;
    case StatusDNF:
        return include.DNF;
    case StatusDSQ:
        return include.DSQ;
    case StatusDNS:
        return include.DNS;
    default:
        return false;
    }
}

// The usual second-run order with the qualifier cut; the included non-finishers below the
// finishers; the team seeding when the user chooses it. Returns whether it was chosen.
bool OrderForRunTwo(int start, int fini, const IncludeFlags &include)
{
    int group = 0;
    // The cut is marked on the order BibboOrder leaves, the non-finishers are moved once the marks
    // stand, and the team seeding comes last so that nothing rearranges it afterwards.
    BibboOrder(start, fini, CurrentHeader().NumToReverse, group);
    MarkNotQualifiedForRun2(start, fini);
    if (include.Any())
        ArrangeRunOneNonFinishers(start, fini, include.DNF, include.DSQ, include.DNS);
    if (!AskSullivanOrder())
        return false;
    SullivanSeedingOrder(start, fini);
    return true;
}

QString PointsText(const CompetitorType &c)
{
    return TrimBlanks(FormatPointsOrBlank(CompetitorPoints(c), 10, 2));
}

QString CellOf(const ReportContext &context, Column column, const CompetitorType &c, int position, int start, bool second)
{
    switch (column) {
    case Column::StartNumber:
        // In the second run the number counts from 1 at the start of the list, so with start 4 the
        // competitor at position 6 gets 3. The first run prints the stored number.
        return second ? QString::number(position - start + 1) : c.StartNumber;
    case Column::Bib:
        return second ? c.Bib : SnowSeedMark(c) + c.Bib;
    case Column::Name:
        return c.Name;
    case Column::YearOfBirth:
        return GraphicYearOfBirth(c);
    case Column::Club:
        return c.ClubQuota;
    case Column::Nation:
        return c.Team;
    case Column::Class:
        return c.CompClass;
    case Column::Points:
        return PointsText(c);
    case Column::RunOneResult:
        return TrimBlanks(RunResultText(c, 1, context.TimePrecision));
    case Column::RunOneRank: {
        const int rank = RunRank(c, position, 1);
        return rank > 0 ? QStringLiteral(" (") + QString::number(rank) + QLatin1Char(')') : QString();
    }
    }
    return QString();
}

// The table rows a page holds, from the bands as the report will be laid out: the logos the
// options ask for (the top band collapses without its logo), the title and the column headings.
std::pair<int, int> RowsOfPages()
{
    // The logos are applied to a copy of the report, not to the shared one.
    TGraphicReport laidOut = GraphicReport();
    ApplyGraphicLogos(laidOut, GraphicReportOptions.GraphicName, GraphicReportOptions.GraphicChecked);
    // At least one row per page: with 0 the page loop in CondensedStartList would never move on.
    return {std::max(1, RowsPerPage(laidOut.Layout, 1)), std::max(1, RowsPerPage(laidOut.Layout, 2))};
}

void CondensedStartList(const ReportContext &context, TReportWriter &report, int list, int start, int fini, bool sortFirst)
{
    TGraphicReport &g = GraphicReport();
    const HeaderDataType &h = CurrentHeader();
    const bool second = SecondRunList(list);
    const QString heading = GraphicReportOptions.CondensedStartListHeading;
    report.GraphicsReportType = heading.isEmpty() ? DefaultCondensedStartListHeading : heading;
    ClearReportStyles();
    ClearReportData();
    g.SetHeaderField(QStringLiteral("RunNumEdit"),
                     second ? Language(context, QStringLiteral("RUN 2")) : h.NumRuns == 1 ? QString() : Language(context, QStringLiteral("RUN 1")),
                     true);
    // Both switches come before RowsOfPages, which measures the layout they leave.
    g.SetJuryBandVisible(false);
    g.SetBottomBands(false, false);
    WriteReportTitle(context, report);

    const std::vector<Column> columns = BlockColumns(list, GraphicReportOptions.Condensed);
    const std::vector<BlockStart> blocks = BlockStarts(list);
    for (const BlockStart &block : blocks) {
        // SetField clears the table when it sees item 0, which happens only for the first block;
        // later blocks enter with 5, or with 3 and 6. SetField itself advances `item` and `left`.
        int item = block.FirstItem - 1;
        int left = block.Left;
        for (Column column : columns) {
            const ColumnLayout layout = LayoutOf(column, list);
            g.SetField(item, left, layout.Width, layout.Padding, layout.Bold, layout.Justify, Language(context, HeadingOf(column)));
        }
    }
    g.SetReportStyle(1);

    IncludeFlags include;
    if (second) {
        include = IncludeFlagsChosen();
        // Without sortFirst the user is not asked and nothing is reordered. With the DNF box on,
        // the skip below is not applied, because those competitors are wanted on the list. Moving
        // `start` also makes the numbering begin at the first finisher.
        if (sortFirst && OrderForRunTwo(start, fini, include) && !include.DNF) {
            // The team seeding puts the run-1 non-finishers first; they are not listed.
            while (start <= fini && GetRunStatus(CurrentHalf().Comp[start], 1) != StatusTime)
                ++start;
        }
    } else if (sortFirst) {
        SortByStartNumber(start, fini, true);
    }

    const SexType &half = CurrentHalf();
    const auto [rowsFirst, rowsOther] = RowsOfPages();
    const int perRow = int(blocks.size());
    int page = 1;
    // One pass fills one page, down the first block and then down the next. With start 1, 45 rows
    // and two blocks, the first row of page 1 holds positions 1 and 46, its last row 45 and 90,
    // and page 2 begins at 91.
    for (int p = start; p <= fini; ++page) {
        const int rows = page == 1 ? rowsFirst : rowsOther;
        for (int r = 0; r < rows; ++r) {
            // A row is added even when no competitor falls into it, so the last page is filled up
            // with empty rows to its full count.
            ReportLineType &row = AddReportLine(1);
            for (int b = 0; b < perRow; ++b) {
                const int position = p + b * rows + r;
                if (position > fini)
                    continue;
                const CompetitorType &c = half.Comp[position];
                // A competitor who is not listed leaves the place empty; the ones after do not
                // move up, and their numbers still follow their positions.
                if (second && !ListedForRunTwo(c, include))
                    continue;
                int cell = blocks[size_t(b)].FirstItem;
                for (Column column : columns)
                    row.Cells[cell++] = CellOf(context, column, c, position, start, second);
            }
        }
        p += perRow * rows;
    }
    WritePageFooter(context, GraphicFooterKind, 1, report);
}

} // namespace

// ---- Para rows ----

void StoreParaRowStyles()
{
    GuardedVoid(Module, 1801, [&] {
        SaveStyleItem(2, 1, 60, 500, true, u'L');
        SaveStyleItem(3, 1, 200, 250, false, u'L');
        // The heading and the guide write cell 1 only; the remaining cells are parked at 600 with
        // a width of 1.
        for (int style = 2; style <= 3; ++style)
            for (int item = 2; item <= MaxReportCells; ++item)
                SaveStyleItem(style, item, 600, 1, false, u'L');
    });
}

void AddParaCategoryHeading(const CompetitorType &competitor, bool first, int &lastCategory)
{
    GuardedVoid(Module, 1802, [&] {
        // The category decides when a heading is due, while its text comes from the para class.
        // Categories 1, 1, 2 give a heading, nothing, then an empty row and a heading. `first` is
        // passed separately so that the caller's starting value of `lastCategory` cannot suppress
        // the first heading.
        const int category = CompetitorParaCategory(competitor);
        if (!first && category == lastCategory)
            return;
        if (!first)
            AddReportLine(1);
        lastCategory = category;
        AddReportLine(2).Cells[1] = GenderWord(Race.CurrentSex) + QStringLiteral(" / ") +
                                    ParaCategoryDescription(competitor.ParaClass);
    });
}

void AddParaGuideRow(const CompetitorType &competitor)
{
    GuardedVoid(Module, 1803, [&] {
        if (CompetitorParaCategory(competitor) == 1)
            AddReportLine(3).Cells[1] = QStringLiteral("Guide: ") + competitor.ParaGuide;
    });
}

// ---- The lists ----

void GraphicsCondensedStartListRun1(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    GuardedVoid(Module, 1804, [&] { CondensedStartList(context, report, Run1TwoColumns, start, fini, sortFirst); });
}

void GraphicsCondensedStartListRun1_3Column(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    GuardedVoid(Module, 1805, [&] { CondensedStartList(context, report, Run1ThreeColumns, start, fini, sortFirst); });
}

void GraphicsCondensedStartListRun2(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    GuardedVoid(Module, 1806, [&] { CondensedStartList(context, report, Run2TwoColumns, start, fini, sortFirst); });
}

void GraphicsCondensedStartListRun2_3column(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    GuardedVoid(Module, 1807, [&] { CondensedStartList(context, report, Run2ThreeColumns, start, fini, sortFirst); });
}

// Prints one competitor per row in nine columns. Unlike the condensed lists, it does not itself
// switch the jury and bottom bands.
void GraphicsStartListRun2(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    GuardedVoid(Module, 1808, [&] {
        TGraphicReport &g = GraphicReport();
        const SexType &half = CurrentHalf();
        const HeaderDataType &h = half.NonComp.Header;
        report.GraphicsReportType = QStringLiteral("START LIST");
        ClearReportStyles();
        ClearReportData();
        g.SetHeaderField(QStringLiteral("RunNumEdit"), Language(context, QStringLiteral("RUN 2")), true);
        WriteReportTitle(context, report);
        WriteRaceHeader(context, QString(), report);

        int item = 0;
        int left = 40;
        // `left` moves by width plus padding, so the nine columns start at 40, 80, 110, 325, 375,
        // 435, 475, 565 and 615.
        g.SetField(item, left, 20, 20, false, u'R', Language(context, QStringLiteral(" St #")));
        g.SetField(item, left, 20, 10, true, u'R', Language(context, QStringLiteral(" Bib")));
        g.SetField(item, left, 210, 5, true, u'L', Language(context, QStringLiteral("Name")));
        g.SetField(item, left, 30, 20, false, u'R', Language(context, QStringLiteral("  YB")));
        g.SetField(item, left, 50, 10, false, u'L', Language(context, h.ParaEvent ? QStringLiteral("SpCl") : QStringLiteral("Club")));
        g.SetField(item, left, 40, 0, false, u'L', Language(context, QStringLiteral("NAT")));
        g.SetField(item, left, 50, 40, false, u'R', Language(context, QStringLiteral("1st Run")));
        g.SetField(item, left, 50, 0, false, u'R', Language(context, QStringLiteral("2nd Run")));
        g.SetField(item, left, 50, 0, false, u'R', Language(context, QStringLiteral("Total")));
        g.SetReportStyle(1);
        if (h.ParaEvent)
            StoreParaRowStyles();
        GraphicsSetForerunnersAndCourseConditions(context);
        g.SetHeaderField(QStringLiteral("LegendEdit"),
                         Language(context, QStringLiteral("ST #")) + Blanks(5) + Language(context, QStringLiteral("Start Number")) + Blanks(10) +
                             Language(context, QStringLiteral("YB")) + Blanks(5) + Language(context, QStringLiteral("Year of Birth")),
                         true);

        // A box counts only while the window shows it: one ticked for another race, whose
        // boxes were shown, must not list non-finishers here.
        const IncludeFlags include = IncludeFlagsChosen();
        bool sullivan = false;
        // The same sequence as in OrderForRunTwo, with the para grouping inserted between the
        // qualifier cut and the arranging of the non-finishers.
        if (sortFirst) {
            int group = 0;
            BibboOrder(start, fini, h.NumToReverse, group);
            MarkNotQualifiedForRun2(start, fini);
            if (h.ParaEvent) {
                // Trailing entries without a run-1 time are cut off before the grouping. If nobody
                // has a time, `fini` ends at start - 1 and the print loop does not run.
                while (fini >= start && GetRunStatus(half.Comp[fini], 1) != StatusTime)
                    --fini;
                SortByParaCategory(start, fini, true);
            }
            if (include.Any())
                ArrangeRunOneNonFinishers(start, fini, include.DNF, include.DSQ, include.DNS);
            sullivan = AskSullivanOrder();
            if (sullivan)
                SullivanSeedingOrder(start, fini);
        }

        const int precision = context.TimePrecision;
        // Holds no value at first, so the first marked row prints a total even when its team is
        // blank.
        std::optional<QString> lastTeamShown;
        int lastCategory = 0;
        bool first = true;
        for (int i = start; i <= fini; ++i) {
            const CompetitorType &c = half.Comp[i];
            if (!ListedForRunTwo(c, include))
                continue;
            if (h.ParaEvent)
                AddParaCategoryHeading(c, first, lastCategory);
            // Cleared only once a competitor has been listed, so skipped ones before it do not
            // cause an empty row at the top.
            first = false;
            ReportLineType &row = AddReportLine(1);
            row.Cells[1] = QString::number(i);
            row.Cells[2] = c.Bib;
            row.Cells[3] = c.Name;
            row.Cells[4] = GraphicYearOfBirth(c);
            row.Cells[5] = h.ParaEvent ? c.ParaClass : c.ClubQuota;
            row.Cells[6] = c.Team;
            if (GetRunStatus(c, 1) == StatusTime)
                row.Cells[7] = TrimBlanks(FormatTimeMs(RunTimeMs(c, 1), 9, precision));
            // The team total stands once for consecutive rows of the same team: marked rows of
            // teams A, A, B print it on the first and the third. Cell 8, the second run, is not
            // written.
            if (sullivan && c.SullivanMark == 1 && lastTeamShown != c.Team) {
                lastTeamShown = c.Team;
                row.Cells[9] = TrimBlanks(FormatTimeMs(c.SullivanTotal, 7, precision));
            }
            // The guide has to follow directly below its competitor, and `row` is no longer used
            // once that row is added.
            if (h.ParaEvent)
                AddParaGuideRow(c);
        }
        WritePageFooter(context, GraphicFooterKind, 1, report);
    });
}

} // namespace pistora
