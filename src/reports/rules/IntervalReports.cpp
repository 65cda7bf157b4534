/*
 * Prints the intermediate-time reports in two forms, as text lines and as cells of the graphic
 * report, both driven by tables. A table entry describes one report: its columns and the codes of
 * the times they show. The entry points look the number up first and return false when there is no
 * entry, then sort the current half if asked to and walk the positions from start to fini. The
 * text form builds the lines of a competitor or a pair before it decides on a page break; the
 * graphic form adds rows to shared tables, whose cells must match the columns.
 */
#include "reports/rules/IntervalReports.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/results/Points.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"

#include <QList>
#include <QStringList>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// A page takes competitors while the counter is at most 43.
constexpr int IntervalPageLimit = 43;

// ---- The one-line and multi-line layouts ----

enum class CellKind {
    Place,          // the rank of `code`, `inner` wide, in `width`
    Bib,
    Class,
    Team,
    Name,
    Split,          // the time of `code` with its rank
    Result,         // the result of `code` (time or status) with its rank
    ResultText,     // the result of `code`
    ResultIfStatus, // the result of `code` when its run has a status
    ResultTail,     // the result of `code` with its rank, less its first character
    Speed,          // run `code`'s speed at trap 1, centred
    Text,           // `text` as it is
};

// One piece of a text line. What Code means depends on Kind: a time code for places, splits and
// results, a run number for the speed. Inner is used by Place alone, Literal by Text alone.
struct CellType {
    CellKind Kind;
    int Code = 0;
    int Width = 0;
    const char *Literal = "";
    int Inner = 0;
};

using LineCells = QList<CellType>;

CellType Place(int code, int inner, int width) { return {CellKind::Place, code, width, "", inner}; }
CellType Bib(int width) { return {CellKind::Bib, 0, width}; }
CellType Cls(int width) { return {CellKind::Class, 0, width}; }
CellType Team(int width) { return {CellKind::Team, 0, width}; }
CellType Name(int width) { return {CellKind::Name, 0, width}; }
CellType Split(int code, int width) { return {CellKind::Split, code, width}; }
CellType Result(int code, int width) { return {CellKind::Result, code, width}; }
CellType ResultText(int code, int width) { return {CellKind::ResultText, code, width}; }
CellType ResultIfStatus(int code, int width) { return {CellKind::ResultIfStatus, code, width}; }
CellType ResultTail(int code, int width) { return {CellKind::ResultTail, code, width}; }
CellType Speed(int run, int width) { return {CellKind::Speed, run, width}; }
CellType Text(const char *text) { return {CellKind::Text, 0, 0, text}; }
// Shares the Text kind: CellText prints blanks when the width is above 0 and the literal
// otherwise, which is why Text() leaves the width at 0.
CellType Gap(int n) { return {CellKind::Text, 0, n, ""}; }

// ---- The long layout: two competitors side by side ----

struct LongRowType {
    const char *Letter; // "a".."f"
    int Section;        // the code of the section's time
    int Cumulative;     // the code of the time so far
    const char *Label;  // the middle label; "" for none
};

// One text report. Either Lines is filled, with one entry per printed line of a competitor, or
// LongRows is, and its being non-empty selects the side-by-side layout.
struct VariantType {
    IntervalTextReport Number;
    QStringList Heading;  // the column line (one-line layouts) or the legend (long layouts)
    int Dashes = 80;
    bool Speeds = false;  // the speed description lines in the heading
    QList<LineCells> Lines;
    bool ClosingBlank = false;
    QList<LongRowType> LongRows; // not empty: the long layout
};

// The widths add up to the 80 dashes: 4 + 4 + 5 + 5 + 16 = 34 for the leading cells, then 12 + 12
// + 14 + 8. The second-run line of TwoIntTwoRunsShort starts with 27 + 7 = 34, so its splits stand
// under these. The place is taken from code 3, not from run 1.
const LineCells LineOfFive = {Place(3, 4, 4), Bib(4), Cls(5), Team(5), Name(16), Split(11, 12), Split(112, 12),
                              Split(62, 14), ResultIfStatus(1, 8)};

const QList<VariantType> &Variants()
{
    // Built on the first call and kept, so the pointers FindVariant hands out stay valid. The
    // codes can be read off the headings: 11 is start to Int1 in run 1 and 21 the same in run 2,
    // 112 is Int1 to Int2, 61 and 62 run from Int1 and Int2 to the finish, and 1, 2 and 3 are run
    // 1, run 2 and the combined result. The widths of an entry have to be matched to its heading
    // by hand.
    static const QList<VariantType> variants = {
        {IntervalTextReport::OneIntOneRun,
         {QStringLiteral(" Pl  Bib   Cls  Team   Name           start to int1    int1 to fin      Time   ")},
         80,
         false,
         {{Place(1, 3, 5), Bib(6), Cls(5), Team(5), Name(17), Split(11, 15), Split(61, 15), Result(1, 15)}},
         false,
         {}},
        {IntervalTextReport::OneIntTwoRuns,
         {QStringLiteral(" Pl Bib Cls Team    Name             st to int1   int1 to fin       Time    Combined")},
         80,
         false,
         {{Place(3, 3, 5), Bib(4), Cls(4), Team(4), Name(17), Split(11, 14), Split(61, 14), Result(1, 14)},
          {Gap(19), Text("second run     "), Split(21, 14), Split(71, 14), Result(2, 14), ResultText(3, 15)}},
         false,
         {}},
        {IntervalTextReport::TwoIntOneRunShort,
         {QStringLiteral("Pl  Bib  Cls Team  Name          St to Int1  Int1 to Int2  Int2 to Fin    Time")},
         80,
         false,
         {LineOfFive},
         false,
         {}},
        {IntervalTextReport::OneIntTwoRunsLong,
         {QStringLiteral("       a = Int1 - Fin1      b = St2 - Int1 run2     c = Int1 run2 - End")},
         80,
         false,
         {},
         false,
         {{"a", 61, 1, "Fin1"}, {"b", 21, 91, "Int1"}, {"c", 71, 3, "End"}}},
        {IntervalTextReport::TwoIntOneRunLong,
         {QStringLiteral("                     a = Int1 - Int2      b = Int2 - End")},
         80,
         true,
         {},
         false,
         {{"a", 112, 12, "Int2"}, {"b", 62, 1, ""}}},
        {IntervalTextReport::TwoIntTwoRunsLong,
         {QStringLiteral("         1st Run:                     a = Int1 - Int2    b = Int2 - Fin"),
          QStringLiteral("         2nd Run:   c = St - Int1     d = Int1 - Int2    e = Int2 - End")},
         80,
         false,
         {},
         false,
         {{"a", 112, 12, "Int2"}, {"b", 62, 1, "Fin1"}, {"c", 21, 91, "Int1"}, {"d", 212, 92, "Int2"}, {"e", 72, 3, "End"}}},
        {IntervalTextReport::TwoIntTwoRunsShort,
         {QStringLiteral("Pl  Bib  Cls Team  Name              St to I1    I1 to I2    I2 to Fin      Time")},
         80,
         false,
         {LineOfFive,
          {Gap(27), Text("2nd Run"), Split(21, 12), Split(212, 12), Split(72, 14), ResultText(2, 8)},
          {Gap(64), Text("Combined"), ResultText(3, 8)}},
         true,
         {}},
        {IntervalTextReport::ThreeIntOneRunShort,
         {QStringLiteral("Pl  Bib  Name          St to Int1  Int1 to Int2  Int2 to Int3  Int3 to Fin    Time")},
         82,
         false,
         {{Place(1, 4, 4), Bib(4), Name(16), Split(11, 12), Split(112, 12), Split(123, 12), Split(63, 14),
           ResultText(1, 8)}},
         false,
         {}},
        {IntervalTextReport::ThreeIntOneRunLong,
         {QStringLiteral("              a = Int1 - Int2     b = Int2 - Int3      c = Int3 - End")},
         80,
         true,
         {},
         false,
         {{"a", 112, 12, "Int2"}, {"b", 123, 13, "Int3"}, {"c", 63, 1, ""}}},
        {IntervalTextReport::FourIntOneRunLong,
         {QStringLiteral("   a = Int1 - Int2     b = Int2 - Int3      c = Int3 - Int4     d = Int4 - End")},
         80,
         true,
         {},
         false,
         {{"a", 112, 12, "Int2"}, {"b", 123, 13, "Int3"}, {"c", 134, 14, "Int4"}, {"d", 64, 1, ""}}},
        {IntervalTextReport::FiveIntOneRunLong,
         {QStringLiteral("   a=Int1-Int2     b=Int2-Int3     c=Int3-Int4     d=Int4-Int5     e=Int5-End")},
         80,
         true,
         {},
         false,
         {{"a", 112, 12, "Int2"}, {"b", 123, 13, "Int3"}, {"c", 134, 14, "Int4"}, {"d", 145, 15, "Int5"},
          {"e", 65, 1, ""}}},
        {IntervalTextReport::SixIntOneRunLong,
         {QStringLiteral("a=Int1-Int2   b=Int2-Int3   c=Int3-Int4   d=Int4-Int5   e=Int5-Int6   f=Int6-End")},
         80,
         true,
         {},
         false,
         {{"a", 112, 12, "Int2"}, {"b", 123, 13, "Int3"}, {"c", 134, 14, "Int4"}, {"d", 145, 15, "Int5"},
          {"e", 156, 16, "Int6"}, {"f", 66, 1, ""}}},
        {IntervalTextReport::OneIntSpeedOneRun,
         {QStringLiteral(" Pl Bib   Name            start to int1    int1 to fin        Speed       Time")},
         80,
         true,
         {{Place(1, 3, 5), Bib(4), Name(17), Split(11, 15), Split(61, 15), Speed(1, 11), Result(1, 15)}},
         false,
         {}},
        {IntervalTextReport::TwoIntSpeedShort,
         {QStringLiteral("Pl  Bib  Name          St to Int1  Int1 to Int2  Int2 to Fin     Speed      Time")},
         80,
         true,
         {{Place(1, 4, 4), Bib(4), Name(16), Split(11, 12), Split(112, 12), Split(62, 13), Speed(1, 11),
           ResultIfStatus(1, 8)}},
         false,
         {}},
        {IntervalTextReport::ThreeIntSpeedShort,
         {QStringLiteral("Pl  Bib  Name         St to Int1  Int1 to Int2  Int2 to Int3  Int3 to Fin   Speed   Time")},
         89,
         true,
         {{Place(1, 4, 4), Bib(4), Name(15), Split(11, 12), Split(112, 12), Split(123, 12), Split(63, 12), Speed(1, 10),
           ResultIfStatus(1, 8)}},
         false,
         {}},
        {IntervalTextReport::OneIntSpeedTwoRuns,
         {QStringLiteral(" Pl Bib   Name            start to int1  int1 to fin     Speed     Time       Combined")},
         89,
         true,
         {{Place(1, 3, 4), Bib(4), Name(17), Split(11, 14), Split(61, 14), Speed(1, 9), Result(1, 15)},
          {Gap(18), Text("Run 2  "), Split(21, 14), Split(71, 14), Speed(2, 9), Result(2, 15), ResultTail(3, 12)}},
         false,
         {}},
    };
    return variants;
}

const VariantType *FindVariant(IntervalTextReport number)
{
    for (const VariantType &v : Variants())
        if (v.Number == number)
            return &v;
    return nullptr;
}

// Times, results and speeds are padded but never cut: a rank or a unit is not lost.
QString Padded(const QString &text, int width)
{
    // A text as long as the width or longer comes back whole, so a 13-character time in a 12-wide
    // cell moves the rest of the line one place to the right.
    return text.size() >= width ? text : PadRight(text, width);
}

QString PaddedLeft(const QString &text, int width)
{
    return text.size() >= width ? text : PadLeft(text, width);
}

QString Centred(const QString &text, int width)
{
    return text.size() >= width ? text : CenterText(text, width);
}

QString CellText(const CellType &cell, const CompetitorType &c, int position)
{
    switch (cell.Kind) {
    case CellKind::Place:
        return PadRight(IntToTextWidthOrBlank(RunRank(c, position, cell.Code), cell.Inner), cell.Width);
    case CellKind::Bib: return PadRight(c.Bib, cell.Width);
    case CellKind::Class: return PadRight(c.CompClass, cell.Width);
    case CellKind::Team: return PadRight(c.Team, cell.Width);
    case CellKind::Name: return PadRight(c.Name, cell.Width);
    case CellKind::Split: return Padded(RunTimeTextWithRank(c, cell.Code), cell.Width);
    case CellKind::Result: return Padded(RunResultTextWithRank(c, cell.Code), cell.Width);
    case CellKind::ResultText: return Padded(RunResultText(c, cell.Code), cell.Width);
    case CellKind::ResultIfStatus:
        // The code indexes Time directly, so the tables give this kind a run number only. Without
        // a status the cell is an empty string with no padding, which works because it stands last
        // in its lines; a cell after it would slide left.
        return c.Time[cell.Code].Status != 0 ? Padded(RunResultText(c, cell.Code), cell.Width) : QString();
    case CellKind::ResultTail: return Padded(RunResultTextWithRank(c, cell.Code).mid(1), cell.Width);
    // Here too the code is a run number that indexes Time directly, 1 or 2 in the tables; the trap
    // is fixed at 1.
    case CellKind::Speed: return Centred(SpeedWithUnitText(c.Time[cell.Code], 1), cell.Width);
    case CellKind::Text: return cell.Width > 0 ? Blanks(cell.Width) : QString::fromLatin1(cell.Literal);
    }
    return QString();
}

// The speed traps' description lines of the heading.
QStringList SpeedDescriptionLines(const HeaderDataType &header)
{
    QStringList lines;
    const STDataType &st = header.ST;
    for (int n = 1; n <= std::min(3, int(MaxSpeedTraps)); ++n) {
        // A trap without a description gets no line, and the others keep their own number:
        // descriptions for traps 1 and 3 give Speed 1 and Speed 3. With a single trap the number
        // is left out.
        if (TrimBlanks(st.STDescription[n]).isEmpty())
            continue;
        lines << (st.STNumSTs == 1 ? QStringLiteral("     Speed = ")
                                   : QStringLiteral("     Speed ") + QString::number(n) + QStringLiteral(" = ")) +
                     st.STDescription[n];
    }
    return lines;
}

// Writes one text report. The range from start to fini is inclusive and must lie within the
// current half; IntervalReports clamps it. The writer and the variant are borrowed, not owned, and
// must be set before heading or write runs.
struct IntervalReport {
    ReportContext context;
    TReportWriter *out = nullptr;
    const VariantType *variant = nullptr;
    int start = 1;
    int fini = 0;

    const CompetitorType &at(int position) const { return CurrentHalf().Comp[position]; }
    bool isLong() const { return !variant->LongRows.isEmpty(); }

    void heading() const
    {
        TReportWriter &report = *out;
        const HeaderDataType &h = CurrentHeader();
        const QStringList speeds = variant->Speeds ? SpeedDescriptionLines(h) : QStringList();
        // The long layout puts the speed lines below its legend. The one-line layouts put them
        // above, so that their column line stays directly over the dashes.
        if (isLong()) {
            report.AddLine(CenterText(h.RaceName, 79));
            report.AddBlankLines(1);
            for (const QString &line : variant->Heading)
                report.AddLine(line);
            for (const QString &line : speeds)
                report.AddLine(line);
        } else {
            for (const QString &line : speeds)
                report.AddLine(line);
            for (const QString &line : variant->Heading)
                report.AddLine(line);
        }
        report.AddLine(RepeatChar(QLatin1Char('-'), variant->Dashes));
    }

    // Returns the lines instead of writing them, so that write can decide on the page break first
    // and count them. The closing blank counts like the others: TwoIntTwoRunsShort yields 3 + 1 =
    // 4 lines.
    QStringList competitorLines(int position) const
    {
        QStringList lines;
        const CompetitorType &c = at(position);
        for (const LineCells &cells : variant->Lines) {
            QString line;
            for (const CellType &cell : cells)
                line += CellText(cell, c, position);
            lines << line;
        }
        if (variant->ClosingBlank)
            lines << QString();
        return lines;
    }

    // A block of the long layout: the left competitor and, when there is one, the right one.
    QStringList blockLines(int left, int right) const
    {
        const CompetitorType &l = at(left);
        // Positions start at 1, so 0 is free to mean that nobody is left for the right side.
        const CompetitorType *r = right > 0 ? &at(right) : nullptr;
        QStringList lines;
        // If nothing overflows, the left part is 4 + 15 + 1 + 4 + 12 = 36 characters and the label
        // 9, so the right part starts after 45. The rows below reach the same point with 9 + 15 +
        // 12 + 9. Code 11 has no letter because at Int1 the section and the time so far are the
        // same.
        QString first = PadRight(l.Bib, 4) + PadRight(l.Name, 15) + QLatin1Char(' ') + PadRight(l.CompClass, 4) +
                        Padded(RunTimeTextWithRank(l, 11), 12) + QStringLiteral("  Int1   ");
        if (r)
            first += PaddedLeft(RunTimeTextWithRank(*r, 11), 12) + PadLeft(r->CompClass, 4) + PadLeft(r->Name, 15) +
                     QLatin1Char(' ') + PadLeft(r->Bib, 4);
        lines << first;
        for (const LongRowType &row : variant->LongRows) {
            const QString letter = QString::fromLatin1(row.Letter);
            const QString label = *row.Label ? QStringLiteral("  ") + PadRight(QString::fromLatin1(row.Label), 7)
                                             : Blanks(9);
            QString line = Blanks(7) + letter + QLatin1Char(':') + Padded(RunTimeTextWithRank(l, row.Section), 15) +
                           Padded(RunTimeTextWithRank(l, row.Cumulative), 12) + label;
            // The right side mirrors the left one: the times so far of both competitors stand next
            // to the label, the section times outside.
            if (r)
                line += PaddedLeft(RunTimeTextWithRank(*r, row.Cumulative), 12) + QStringLiteral("  ") + letter +
                        QStringLiteral(":  ") + PaddedLeft(RunTimeTextWithRank(*r, row.Section), 15);
            lines << line;
        }
        if (variant->Speeds) {
            const int traps = std::min(3, int(CurrentHeader().ST.STNumSTs));
            for (int n = 1; n <= traps; ++n) {
                // The speeds are those of run 1. The middle text is 14 wide with or without the
                // trap number, so the right competitor's speed starts in the same place for one
                // trap or several.
                QString line = Centred(SpeedWithUnitText(l.Time[1], n), 32) +
                               (traps == 1 ? QStringLiteral("     Speed    ")
                                           : QStringLiteral("     Speed") + QString::number(n) + QStringLiteral("   "));
                if (r)
                    line += Centred(SpeedWithUnitText(r->Time[1], n), 10);
                lines << line;
            }
        }
        lines << QString();
        return lines;
    }

    void write() const
    {
        TReportWriter &report = *out;
        const HeaderDataType &h = CurrentHeader();
        WriteReportTitle(context, report);
        report.AddBlankLines(1);
        report.AddLine(CenterText(SpaceOutLetters(UpperCaseCp1252(TrimBlanks(SportHeading(h) + TrimBlanks(DisciplineTitle(h.RaceType))) +
                                                                  QStringLiteral("  ") + GenderWordUpper(Race.CurrentSex))),
                                  ReportLineWidth));
        report.AddLine(CenterText(Language(context, QStringLiteral("INTERMEDIATE REPORT")), ReportLineWidth));
        report.AddBlankLines(2);
        // The first page gets its heading here; StartPage serves the pages after it, which leave
        // out the sport and report titles.
        heading();

        TReportPaginator pages(report, {.Limit = IntervalPageLimit, .FooterCode = 0, .CounterAfterHeadings = 1});
        // A page with 10 one-line competitors ends at counter 11, so 44 - 11 = 33 blank lines and
        // two more put the footer where a full page has it, with the counter at 44 and only the
        // two added. A block that carried the counter past 44 also gets just the two, because the
        // difference is not allowed below 0.
        pages.EndPage = [this](TReportPaginator &p) {
            // Blank lines until the counter passes the limit, then two more.
            p.Writer().AddBlankLines(std::max(0, IntervalPageLimit + 1 - p.Counter()) + 2);
            WritePageFooter(context, 0, p.Page(), p.Writer());
        };
        pages.StartPage = [this](TReportPaginator &p) {
            WriteReportTitle(context, p.Writer());
            heading();
        };
        pages.Begin(1);
        // The long layout takes positions in pairs. For 1 to 5 the blocks are 1 with 2, 3 with 4,
        // and 5 alone with 0 as its partner.
        const int step = isLong() ? 2 : 1;
        for (int position = start; position <= fini; position += step) {
            // Guarded block by block, so a failure costs that block and the loop goes on. The
            // lines are built before the page is touched: a failure while building leaves neither
            // a page break nor half a competitor behind.
            GuardedVoid(Module, 3601, [&] {
                const QStringList lines =
                    isLong() ? blockLines(position, position + 1 <= fini ? position + 1 : 0) : competitorLines(position);
                // Tested before the block is written, so a block is not split between pages but
                // may run past the limit. With 7-line blocks the counter goes 1, 8, 15 and so on
                // to 43, and 43 still admits a seventh block, which leaves it at 50.
                if (pages.Counter() > IntervalPageLimit)
                    pages.BreakPage();
                for (const QString &line : lines)
                    report.AddLine(line);
                // The lines went straight to the writer, so their number is reported to the
                // paginator here, blank ones included.
                pages.Count(int(lines.size()));
            });
        }
        pages.Finish();
    }
};


// ---- The graphic variants ----

struct GraphicSplitType {
    int Code;
    const char *Heading;
};

// The column widths are those of no. 5 ("1 Intermediate, 1 Run"); the variants with more columns
// narrow the times, their ranks and the name so that every column fits the table.
struct GraphicVariantType {
    IntervalGraphicReport Number;
    // Also moves the name: with class and team it is cell 5, without them cell 3.
    bool ClassAndTeam;
    QList<GraphicSplitType> Splits;
    // Holds as many codes as Splits and in the same order, because the second run's times go under
    // the same headings.
    QList<int> SecondRunSplits; // empty: one run
    bool Speed;
    int TimeWidth;
    int RankWidth;
    int NameWidth;
};

const QList<GraphicSplitType> OneSplit = {{11, "St to Int"}, {61, "Int to Fin"}};
const QList<GraphicSplitType> OneSplitNamed = {{11, "St to Int1"}, {61, "Int1 to Fin"}};
const QList<GraphicSplitType> TwoSplits = {{11, "St to Int1"}, {112, "Int1 to Int2"}, {62, "Int2 to Fin"}};
const QList<GraphicSplitType> ThreeSplits = {
    {11, "St to Int1"}, {112, "Int1 to Int2"}, {123, "Int2 to Int3"}, {63, "Int3 to Fin"}};

const QList<GraphicVariantType> &GraphicVariants()
{
    // A row may use no more than the 16 cells of the layout; the longest here have 14, such as
    // ThreeIntSpeedOneRun with 3 + 4 * 2 + 1 + 2. Its columns advance by 75 for rank and bib, 100
    // for the name, 4 * 80 for the splits, 55 for the speed and 80 for the result, which takes
    // `left` from 40 to 670.
    static const QList<GraphicVariantType> variants = {
        {IntervalGraphicReport::OneIntTwoRuns, true, OneSplit, {21, 71}, false, 65, 30, 150},
        {IntervalGraphicReport::TwoIntOneRun, true, TwoSplits, {}, false, 55, 25, 130},
        {IntervalGraphicReport::TwoIntTwoRuns, true, TwoSplits, {21, 212, 72}, false, 55, 25, 130},
        {IntervalGraphicReport::ThreeIntOneRun, false, ThreeSplits, {}, false, 55, 25, 150},
        {IntervalGraphicReport::OneIntOneRun, true, OneSplit, {}, false, 65, 30, 150},
        {IntervalGraphicReport::OneIntSpeedOneRun, true, OneSplitNamed, {}, true, 60, 25, 150},
        {IntervalGraphicReport::OneIntSpeedTwoRuns, true, OneSplitNamed, {21, 71}, true, 60, 25, 150},
        {IntervalGraphicReport::TwoIntSpeedOneRun, true, TwoSplits, {}, true, 50, 25, 100},
        {IntervalGraphicReport::ThreeIntSpeedOneRun, false, ThreeSplits, {}, true, 55, 25, 95},
        {IntervalGraphicReport::ThreeIntTwoRuns, false, ThreeSplits, {21, 212, 223, 73}, false, 55, 25, 150},
    };
    return variants;
}

const GraphicVariantType *FindGraphicVariant(IntervalGraphicReport number)
{
    for (const GraphicVariantType &v : GraphicVariants())
        if (v.Number == number)
            return &v;
    return nullptr;
}

QString RankCell(const CompetitorType &c, int position, int code)
{
    const int rank = RunRank(c, position, code);
    return rank > 0 ? QStringLiteral("(") + QString::number(rank) + QLatin1Char(')') : QString();
}

// Fills the shared graphic tables for one report. columns must run before rows, since its first
// SetField clears the table.
struct GraphicIntervalReport {
    ReportContext context;
    const GraphicVariantType *variant = nullptr;
    bool speeds = false;

    bool twoRuns() const { return !variant->SecondRunSplits.isEmpty(); }
    // Cell 1 is the rank and cell 2 the bib; class and team, when present, take 3 and 4. The later
    // cells are counted on from this number.
    int nameCell() const { return variant->ClassAndTeam ? 5 : 3; }

    void columns() const
    {
        TGraphicReport &g = GraphicReport();
        int item = 0;
        int left = 40;
        const auto lang = [this](const char *text) { return Language(context, QString::fromLatin1(text)); };
        g.SetField(item, left, 30, 5, false, u'R', lang("Rank"));
        g.SetField(item, left, 20, 20, false, u'R', lang("Bib"));
        if (variant->ClassAndTeam) {
            g.SetField(item, left, 40, 5, false, u'L', lang("Class"));
            g.SetField(item, left, 40, 5, false, u'L', lang("Team"));
        }
        g.SetField(item, left, variant->NameWidth, 5, false, u'L', lang("Name"));
        bool first = true;
        for (const GraphicSplitType &split : variant->Splits) {
            // The lead blanks of no. 5's first heading would shrink a narrower column's heading.
            const bool lead = first && variant->TimeWidth >= 65;
            g.SetField(item, left, variant->TimeWidth, 0, false, u'R', (lead ? Blanks(9) : QString()) + lang(split.Heading));
            // The empty heading still claims a column for the rank, which keeps the item numbers
            // in step with the cells runCells writes.
            g.SetField(item, left, variant->RankWidth, 0, false, u'R', QString());
            first = false;
        }
        if (variant->Speed)
            g.SetField(item, left, 50, 5, false, u'R', lang("Speed"));
        g.SetField(item, left, variant->TimeWidth, 0, false, u'R', lang("Result"));
        g.SetField(item, left, variant->RankWidth, 0, false, u'R', QString());
        // The speed traps' rows: the order, "Speed", the description and the length.
        SaveStyleItem(2, 1, 40, 40, false, u'L');
        // The four columns adjoin: 40 + 40 = 80, 80 + 50 = 130, 130 + 250 = 380. They are stored
        // after the SetField that clears the table.
        SaveStyleItem(2, 2, 80, 50, false, u'L');
        SaveStyleItem(2, 3, 130, 250, false, u'L');
        SaveStyleItem(2, 4, 380, 100, false, u'L');
        g.SetReportStyle(1);
    }

    // The run's cells from the first split on: each split and its rank, the speed, the result
    // and its rank.
    void runCells(ReportLineType &row, const CompetitorType &c, int position, const QList<int> &codes, int run) const
    {
        // With class and team and two splits, cells 6 to 9 hold the splits and their ranks, 10 the
        // result and 11 its rank. A speed column takes 10 and moves the last two on by one.
        int cell = nameCell() + 1;
        for (int code : codes) {
            row.Cells[cell++] = TrimBlanks(RunTimeText(c, code));
            row.Cells[cell++] = RankCell(c, position, code);
        }
        if (variant->Speed)
            row.Cells[cell++] = SpeedWithUnitText(c.Time[run], 1);
        row.Cells[cell++] = TrimBlanks(RunResultText(c, run));
        row.Cells[cell] = RankCell(c, position, run);
    }

    void rows(int position) const
    {
        const CompetitorType &c = CurrentHalf().Comp[position];
        ReportLineType &row = AddReportLine(1);
        // The place goes by the combined result when the report covers two runs and by run 1
        // otherwise.
        row.Cells[1] = TrimBlanks(IntToTextWidthOrBlank(RunRank(c, position, twoRuns() ? 3 : 1), 3));
        row.Cells[2] = c.Bib;
        if (variant->ClassAndTeam) {
            // The class column shows the competitor's class.
            row.Cells[3] = c.CompClass;
            row.Cells[4] = c.Team;
        }
        row.Cells[nameCell()] = c.Name;
        QList<int> codes;
        for (const GraphicSplitType &split : variant->Splits)
            codes << split.Code;
        runCells(row, c, position, codes, 1);
        if (!twoRuns())
            return;
        // A two-run report takes three rows per competitor. The second and third leave place and
        // bib empty and use the name cell for their label.
        ReportLineType &second = AddReportLine(1);
        second.Cells[nameCell()] = QStringLiteral("     ") + Language(context, QStringLiteral("second run:"));
        runCells(second, c, position, variant->SecondRunSplits, 2);
        ReportLineType &combined = AddReportLine(1);
        combined.Cells[nameCell()] = QStringLiteral("       ") + Language(context, QStringLiteral("combined:"));
        // The same cell in which runCells puts a run's result: for TwoIntTwoRuns 5 + 2 * 3 + 0 + 1
        // = 12. A column added between name and result has to be counted here as well.
        const int resultCell = nameCell() + 2 * int(variant->Splits.size()) + (variant->Speed ? 1 : 0) + 1;
        combined.Cells[resultCell] = TrimBlanks(RunResultText(c, 3));
        combined.Cells[resultCell + 1] = RankCell(c, position, 3);
    }

    void speedRows() const
    {
        const STDataType &st = CurrentHeader().ST;
        // Capped at 3, the number of ordinals below. Without traps the method leaves before even
        // the separating empty row is added.
        const int traps = std::min(3, int(st.STNumSTs));
        if (traps <= 0)
            return;
        AddReportLine(1);
        const char *ordinals[] = {"1st", "2nd", "3rd"};
        for (int n = 1; n <= traps; ++n) {
            ReportLineType &row = AddReportLine(2);
            if (traps > 1)
                row.Cells[1] = QString::fromLatin1(ordinals[n - 1]);
            row.Cells[2] = Language(context, QStringLiteral("Speed"));
            row.Cells[3] = st.STDescription[n];
            row.Cells[4] = TrimBlanks(ScaledToText(st.STLength[n], 0, 2)) +
                           (st.STDistanceUnits != 0 ? QStringLiteral(" ft") : QStringLiteral(" M"));
        }
    }
};

} // namespace

// Works on the numeric values of the enum: 6 to 9, 11 and 14 to 17. Renumbering IntervalTextReport
// would silently change which reports are sorted by bib.
bool IntervalReportSortsByBib(IntervalTextReport report)
{
    const int n = int(report);
    return (n >= 6 && n <= 9) || n == 11 || (n >= 14 && n <= 17);
}

bool IntervalReports(const ReportContext &context, TReportWriter &writer, IntervalTextReport ReportNumber, int Start,
                     int Fini, bool SortFirst)
{
    return Guarded(Module, 3602, false, [&] {
        // Looked up before the writer is cleared, so an unknown number leaves both the writer and
        // the order of the competitors untouched.
        const VariantType *variant = FindVariant(ReportNumber);
        if (!variant)
            return false;
        writer.Clear();
        if (SortFirst) {
            if (IntervalReportSortsByBib(ReportNumber)) {
                SortByBib(Start, Fini, true);
                ThePrompts().information(QStringLiteral("Note: This report is sorted by Bib"));
            } else if (ReportNumber == IntervalTextReport::OneIntOneRun && CurrentHeader().NumRuns == 2) {
                // Of a two-run race this report shows run 1 alone, so it is ordered by that run's
                // result rather than by the final one.
                SortByRunResult(1, Start, Fini, true);
            } else {
                SortFinalResults(Start, Fini);
            }
        }
        IntervalReport report;
        report.context = context;
        report.out = &writer;
        report.variant = variant;
        // Clamped to 1 and to the number of competitors, so that positions outside the filled part
        // are not printed. A range that ends up empty still gets the titles and headings.
        report.start = std::max(Start, 1);
        report.fini = std::min(Fini, int(CurrentHalf().NumberComps));
        // A failure inside leaves the lines written so far; the report is still shown.
        GuardedVoid(Module, 3603, [&] { report.write(); });
        return true;
    });
}

bool IntervalGraphicHasSpeedColumn(IntervalGraphicReport report)
{
    const GraphicVariantType *variant = FindGraphicVariant(report);
    return variant && variant->Speed;
}

bool GraphicsIntermediateReports(const ReportContext &context, TReportWriter &writer, IntervalGraphicReport ReportNumber,
                                 int Start, int Fini, bool SortFirst, bool IncludeSpeeds)
{
    return Guarded(Module, 3604, false, [&] {
        const GraphicVariantType *variant = FindGraphicVariant(ReportNumber);
        if (!variant)
            return false;
        writer.GraphicsReportType = QStringLiteral("INTERMEDIATE REPORT");
        // The tables and the layout are shared with the other graphic reports, so leftovers are
        // cleared here and the fields this report does not use are hidden, among them the run
        // label that a start list sets.
        ClearReportStyles();
        ClearReportData();
        TGraphicReport &g = GraphicReport();
        g.SetHeaderField(QStringLiteral("RunNumEdit"), QString(), false);
        g.SetJuryBandVisible(false);
        g.SetBottomBands(false, false);
        WriteReportTitle(context, writer);
        GraphicsSetForerunnersAndCourseConditions(context);
        GraphicIntervalReport report;
        report.context = context;
        report.variant = variant;
        // A variant with a speed column asks for the trap rows whatever the caller passes.
        report.speeds = IncludeSpeeds || variant->Speed;
        report.columns();
        if (SortFirst) {
            // The order goes by the same result as the place in cell 1: run 1, or the final result
            // where the report covers two runs.
            if (variant->SecondRunSplits.isEmpty())
                SortByRunResult(1, Start, Fini, true);
            else
                SortFinalResults(Start, Fini);
        }
        const int last = std::min(Fini, int(CurrentHalf().NumberComps));
        // Guarded competitor by competitor, so one failure does not stop the rest. It can leave
        // that competitor's row partly filled, since the row is added before its cells are worked
        // out.
        for (int position = std::max(Start, 1); position <= last; ++position)
            GuardedVoid(Module, 3605, [&] { report.rows(position); });
        if (report.speeds)
            report.speedRows();
        return true;
    });
}

} // namespace pistora
