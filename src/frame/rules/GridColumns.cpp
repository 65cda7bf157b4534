/*
 * Turns a race header into a column layout, a list position into the cell texts for that layout,
 * and a clicked title into a sort. CompetitorGridKind picks the layout for both SetUpGridColumns
 * and, through GridRowContext, FillGridRow; the two number their columns separately, so a column
 * moved in one must be moved in the other. Rows come from CurrentHalf(), while the title row and
 * the context are made from a header the caller passes, which therefore has to be the current
 * half's. Sorting works from the title's text, so a title is also a key.
 */
#include "frame/rules/GridColumns.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceKinds.h"
#include "core/results/Judged.h"
#include "core/model/ParaClasses.h"
#include "core/results/PlacePoints.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "core/order/Sort.h"
#include "core/base/TextUtils.h"

#include <functional>

namespace pistora {

namespace {

// Handed to Guarded together with a number; the guarded functions here use 201 to 205, one number
// apiece, so a new one needs its own.
constexpr const char *Module = "Main";

QString Num(qint64 n)
{
    return QString::number(n);
}

// Masters races on the national level show no points at all.
bool MastersWithoutPoints(const HeaderDataType &h)
{
    return h.Masters && !IsFISLevel(h.RaceLevel);
}

// A negative width leaves the column's width alone, while the title and the hint are overwritten
// every time. Leaving out the comment therefore clears a hint that an earlier layout put there.
void SetColumn(GridHeaderType &grid, int col, const QString &title, int width, const QString &comment = QString())
{
    // The arrays are indexed without a check of their own, so a bad column has to be stopped
    // before the first write.
    if (col < 0 || col >= GridMaxColumns)
        throw ERangeError("grid column outside 0..20");
    grid.Title[col] = title;
    grid.Comment[col] = comment;
    if (width >= 0)
        grid.Width[col] = width;
}

// The title of a cross round column i (1..R): the last one is the final.
QString CrossRoundTitle(int i, int rounds)
{
    // Counts back from the final, so the names fit any number of rounds. With 4 rounds, columns 1
    // to 4 read Qualifier, Quarter-F, Semi-Fin and Finals; with 6, the first column gets an empty
    // title.
    switch (rounds - i) {
    case 0: return QStringLiteral("   Finals");
    case 1: return QStringLiteral(" Semi-Fin");
    case 2: return QStringLiteral("Quarter-F");
    case 3: return QStringLiteral(" Qualifier");
    case 4: return QStringLiteral("    Pre-Q");
    default: return QString();
    }
}

// Declared ahead because CompetitorGridRow calls it before its definition further down.
void FillGridRow(std::array<QString, GridMaxColumns> &cells, const GridRowContext &context, int position);

QString PointsCell(int points)
{
    return ScaledToText(points, 8, 2);
}

// " (rank)" after a result when the condition holds.
QString RankSuffix(bool show, int rank)
{
    return show ? QStringLiteral(" (") + Num(rank) + QLatin1Char(')') : QString();
}

} // namespace

// "Custom 1" and "Custom 2" are also the texts by which IsSortableTitle and OrderingOfTitle
// recognise a click; changing them here alone would stop those columns from sorting.
QString RacePtsColumnTitle(int use)
{
    switch (use) {
    case AltUseAmountPaid: return QStringLiteral("Amnt Paid");
    case AltUseCustom1: return QStringLiteral("Custom 1");
    case AltUseCustom2: return QStringLiteral("Custom 2");
    case AltUseCrossReference1: return QStringLiteral("X Ref 1");
    case AltUseCrossReference2: return QStringLiteral("X Ref 2");
    case AltUseParaClass: return QStringLiteral("Para Class");
    default: return QStringLiteral("Race Pts");
    }
}

QString RacePtsColumnText(const CompetitorType &c, int use)
{
    return Guarded(Module, 201, QString(), [&]() -> QString {
        switch (use) {
        case AltUseAmountPaid:
            if (c.AmountPaid == 0)
                return QString();
            if (c.AmountPaid == ComplimentaryEntry)
                return QStringLiteral("Comp");
            return ScaledToText(c.AmountPaid, 0, 2);
        case AltUseCustom1: return c.Custom[1];
        case AltUseCustom2: return c.Custom[2];
        case AltUseCrossReference1: return c.XRef[1];
        case AltUseCrossReference2: return c.XRef[2];
        case AltUseParaClass: return c.ParaClass + QLatin1Char(' ') + ParaCategoryDescription(c.ParaClass);
        default: return QString();
        }
    });
}

// The order of the tests matters. The event type is asked before the number of runs, so a
// cross-country race with two runs gets a cross-country layout and not TwoRuns. Any number of runs
// other than 2 ends as OneRun.
GridKind CompetitorGridKind(const HeaderDataType &h)
{
    if (IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h))
        return GridKind::Judged;
    if (IsCrossEvent(h))
        return GridKind::Cross;
    if (h.XC) {
        if (h.XCRaceType == 1 || h.XCRaceType == 2 || h.XCRaceType == 4)
            return GridKind::XCTimed;
        if (h.XCRaceType == 3)
            return GridKind::XCPursuit;
        return GridKind::XCOther;
    }
    if (h.NumRuns == 2)
        return IsParallelRace(h) ? GridKind::Parallel : GridKind::TwoRuns;
    return GridKind::OneRun;
}

GridHeaderType InitialGridHeader()
{
    GridHeaderType g;
    const struct {
        const char *title, *comment;
        int width;
    } cols[] = {{"Bib", "Sort by Bib", 25},   {"St #", "Sort by St #", 30}, {"NAT#/FIS#", "", 65},
                {"Name", "Sort by Name", 130}, {"YOB", "Sort by YOB", 30},   {"Team", "Sort by Team", 35},
                {"Club", "Sort by Club", 35},  {"Class", "Sort by Class", 35}, {"    Pts.", "", 40}};
    int col = 0;
    for (const auto &c : cols) {
        g.Title[col] = QString::fromLatin1(c.title);
        g.Comment[col] = QString::fromLatin1(c.comment);
        g.Width[col] = c.width;
        ++col;
    }
    // The columns from 9 on get their titles from the first fill.
    for (; col < GridMaxColumns; ++col)
        g.Width[col] = 80;
    g.ColCount = 11;
    return g;
}

// Changes the header in place, so what it leaves unwritten survives from the layout before. The
// common columns come first because the cross layout sets the width of column 7 once more. When it
// throws for too many cross rounds, columns 1 and 7 have already been changed.
void SetUpGridColumns(GridHeaderType &g, const HeaderDataType &h, int altUse, const QString &leftColour,
                      const QString &rightColour)
{
    // Cross-country blanks the title and hint of this column but keeps its width; FillGridRow
    // leaves the cells empty to match.
    if (h.XC)
        SetColumn(g, 1, QString(), -1);
    else
        SetColumn(g, 1, QStringLiteral("St #"), -1, QStringLiteral("Sort by St #"));
    if (h.XC)
        SetColumn(g, 7, QStringLiteral("Sex/Class/Dist"), 70);
    else
        SetColumn(g, 7, QStringLiteral("Class"), 35, QStringLiteral("Sort by Class"));

    const QString title = RacePtsColumnTitle(altUse);
    // The one-run, two-run and parallel layouts use this title, which is blank for masters below
    // FIS level. The cross-country layouts use the plain title instead.
    const QString pointsTitle = MastersWithoutPoints(h) ? QString() : title;
    switch (CompetitorGridKind(h)) {
    case GridKind::Judged:
        g.ColCount = 14;
        SetColumn(g, 9, QStringLiteral("    Run 1"), 60);
        SetColumn(g, 10, QStringLiteral("    Run 2"), 60);
        SetColumn(g, 11, QStringLiteral("    Run 3"), 60);
        SetColumn(g, 12, QStringLiteral("    Total"), 60);
        SetColumn(g, 13, QStringLiteral("PreQ"), 30);
        break;
    case GridKind::Cross: {
        const int rounds = h.SnowboardRounds;
        // The Rank column sits at rounds + 12. Eight rounds put it in column 20, the last one
        // there is; nine would need column 21 and throw, before any cross column is written.
        if (rounds < 0 || rounds + 12 >= GridMaxColumns)
            throw ERangeError("more cross rounds than the grid has columns");
        // Twelve columns stand before the rounds and one after them. With 4 rounds the count is
        // 17: the rounds take columns 12 to 15 and Rank takes 16.
        g.ColCount = rounds + 13;
        // Narrows the common columns to make room for the rounds. This replaces the width of 35 or
        // 70 given to column 7 above, so it has to run after that.
        const int narrow[9] = {25, 30, 60, 120, 25, 30, 30, 30, 30};
        for (int col = 0; col < 9; ++col)
            g.Width[col] = narrow[col];
        SetColumn(g, 9, QStringLiteral("     Time1"), 50);
        SetColumn(g, 10, QStringLiteral("    Time2"), 50);
        SetColumn(g, 11, QStringLiteral("    Best"), 50);
        for (int i = 1; i <= rounds; ++i)
            SetColumn(g, 11 + i, CrossRoundTitle(i, rounds), 35);
        SetColumn(g, rounds + 12, QStringLiteral("Rank"), 30);
        break;
    }
    case GridKind::XCTimed:
        g.ColCount = 13;
        SetColumn(g, 9, QStringLiteral("Seed"), 30);
        // The title follows the time that FillGridRow shows: the recorded start for race type 2,
        // the assigned start for types 1 and 4.
        SetColumn(g, 10, h.XCRaceType == 2 ? QStringLiteral("      Start") : QStringLiteral("  Published Start"), 90);
        SetColumn(g, 11, QStringLiteral("        Result"), 80);
        SetColumn(g, 12, QStringLiteral("   ") + title, 80);
        break;
    case GridKind::XCPursuit:
        g.ColCount = 15;
        SetColumn(g, 9, QStringLiteral("Seed"), 30);
        SetColumn(g, 10, QStringLiteral(" Pub. Start"), 50);
        // XCClassic tells which technique comes first. Columns 11 and 12 hold run 1 and run 2
        // whatever the technique, so the titles swap and the cells do not.
        SetColumn(g, 11, h.XCClassic ? QStringLiteral("    Classic") : QStringLiteral("  Freestyle"), 50);
        SetColumn(g, 12, h.XCClassic ? QStringLiteral("  Freestyle") : QStringLiteral("    Classic"), 50);
        SetColumn(g, 13, QStringLiteral("     Total"), 50);
        SetColumn(g, 14, QStringLiteral("  ") + title, 50);
        break;
    // Writes nothing from column 9 on and keeps the column count; columns 1 and 7 were already set
    // above.
    case GridKind::XCOther:
        break;
    case GridKind::Parallel:
    // Both kinds have the same columns and differ in the headings of the two runs: course colours
    // without a sort hint, or "Time 1" and "Time 2" with one.
    case GridKind::TwoRuns:
        g.ColCount = 13;
        if (CompetitorGridKind(h) == GridKind::Parallel) {
            SetColumn(g, 9, QStringLiteral("    ") + leftColour, 80);
            SetColumn(g, 10, QStringLiteral("    ") + rightColour, 80);
        } else {
            SetColumn(g, 9, QStringLiteral("    Time 1"), 80, QStringLiteral("Sort by Time 1"));
            SetColumn(g, 10, QStringLiteral("    Time 2"), 80, QStringLiteral("Sort by Time 2"));
        }
        SetColumn(g, 11, QStringLiteral("Combined"), 80, QStringLiteral("Sort by Combined"));
        SetColumn(g, 12, pointsTitle, 70);
        break;
    case GridKind::OneRun:
        g.ColCount = 11;
        SetColumn(g, 9, QStringLiteral("   Time"), 80, QStringLiteral("Sort by Time"));
        SetColumn(g, 10, pointsTitle, 80);
        break;
    }
}

// Settles the race kind once for a whole fill. FillGridRow still reads the header of the current
// half for its details, so a context has to be made anew when the half or its race type changes.
GridRowContext MakeGridRowContext(const HeaderDataType &header, int altUse, bool showUSCSANumber,
                                  bool showUSCSAClass)
{
    GridRowContext context;
    context.Kind = CompetitorGridKind(header);
    context.AltUse = altUse;
    context.ShowUSCSANumber = showUSCSANumber;
    context.ShowUSCSAClass = showUSCSAClass;
    return context;
}

std::array<QString, GridMaxColumns> CompetitorGridRow(const GridRowContext &context, int position)
{
    std::array<QString, GridMaxColumns> cells;
    // Cells written before a failure stay, as a fill that fails part-way leaves what it wrote.
    GuardedVoid(Module, 202, [&] { FillGridRow(cells, context, position); });
    return cells;
}

namespace {

// Expects a position from 1 to NumberComps and does not check it. The cells arrive empty, so a
// branch that writes nothing leaves a blank. The common columns 0 to 8 come first, then those of
// the race kind.
void FillGridRow(std::array<QString, GridMaxColumns> &cells, const GridRowContext &context, int position)
{
    const SexType &half = CurrentHalf();
    const HeaderDataType &h = half.NonComp.Header;
    const CompetitorType &c = half.Comp[position];
    const int n = half.NumberComps;

    cells[0] = c.Bib;
    // A snow seed is marked by a star after the number padded to four characters, so the stars
    // line up: "12" gives "12  *".
    if (!h.XC)
        cells[1] = c.SnowSeed ? PadRight(c.StartNumber, 4) + QLatin1Char('*') : c.StartNumber;
    cells[2] = h.USCSAEvent && context.ShowUSCSANumber ? c.USCSANumber : CompetitorListCode(c);
    cells[3] = c.Name;
    cells[4] = c.YearOfBirth == 0 ? QString() : Num(c.YearOfBirth);
    cells[5] = c.Team;
    cells[6] = c.ClubQuota;
    // A letter other than F or M (a "W" typed or imported, or none) shows as M; the record keeps
    // what was entered, since a view never changes the race.
    const QString sex = c.MastersSex == u'F' || c.MastersSex == u'M' ? QString(c.MastersSex) : QStringLiteral("M");
    const QString classText = h.USCSAEvent && context.ShowUSCSAClass ? c.USCSAClass : c.CompClass;
    // Masters is asked before cross-country, so a masters cross-country race shows sex and class
    // without the distance. Otherwise F, class U16 and distance 5 give "F/U16/5", and a distance
    // of 0 drops the last part.
    if (h.Masters)
        cells[7] = sex + QLatin1Char(' ') + classText;
    else if (h.XC)
        cells[7] = sex + QLatin1Char('/') + classText + (c.Distance != 0 ? QStringLiteral("/") + Num(c.Distance) : QString());
    else
        cells[7] = classText;
    cells[8] = MastersWithoutPoints(h) ? QString() : ScaledToText(CompetitorPoints(c), 0, 2);

    // The alternate column of cross-country races.
    auto xcAlternate = [&]() -> QString {
        // Another use of the column is answered first, so it shows in unscored races too. Race
        // points need a scored race and a competitor who has some; otherwise the cell is blank.
        if (context.AltUse != AltUseRacePts)
            return RacePtsColumnText(c, context.AltUse);
        const int points = RacePoints(c, 1, n);
        if (!h.ScoredRace || points == NoRacePoints)
            return QString();
        return PointsCell(points);
    };

    switch (context.Kind) {
    case GridKind::Judged: {
        // The cells show the runs of the current round; the scores of other rounds stay out of the
        // grid.
        const HalfPipeScoresType &round = c.HalfPRound[h.SnowboardCurrentRound];
        cells[9] = PadLeft(JudgedRunText(round.Run[1]), 10);
        // The columns for runs 2 and 3 exist in every judged layout, so their cells are left blank
        // when the format counts fewer runs.
        cells[10] = h.SnowboardBestOf >= 2 ? PadLeft(JudgedRunText(round.Run[2]), 10) : QString();
        cells[11] = h.SnowboardBestOf >= 3 ? PadLeft(JudgedRunText(round.Run[3]), 10) : QString();
        cells[12] = PadLeft(RoundScoreText(round), 10);
        cells[13] = c.SnowboardPreQ ? QStringLiteral("  Y") : QString();
        break;
    }
    case GridKind::Cross: {
        const int rounds = h.SnowboardRounds;
        cells[9] = RunResultTextWithRank(c, CodeRun1);
        cells[10] = RunResultTextWithRank(c, CodeRun2);
        cells[11] = RunResultTextWithRank(c, CodeBestRun);
        for (int i = 1; i <= rounds; ++i)
            cells.at(11 + i) = HeatLabel(c.BXRound[rounds - i + 1]);
        const int rank = CrossFinalRank(c, position);
        // Rank 0 stands for no final rank and shows as a blank, not as a zero.
        cells.at(rounds + 12) = (rank == 0 ? QString() : Num(rank)) + QLatin1Char(' ');
        break;
    }
    case GridKind::XCTimed: {
        cells[9] = c.XCSeed;
        // The two start fields are held in different units: Start is divided by 1000 before it
        // goes to the formatter that takes AssStart as it is. The formatted text is then cut to 9
        // or 10 characters.
        if (h.XCRaceType == 2)
            cells[10] = QStringLiteral("    ") + FormatTimeXC(c.Time[1].Start / 1000, 12, h.XCRaceType == 4).left(9);
        else
            cells[10] = QStringLiteral("    ") + FormatTimeXC(c.Time[1].AssStart, 12, h.XCRaceType == 4).left(10);
        // The rank follows only a run with a time; any other status shows its result text alone.
        cells[11] = QStringLiteral("    ") + XCResultText(c, CodeRun1) +
                    RankSuffix(c.Time[1].Status == StatusTime, RunRank(c, position, CodeRun1));
        cells[12] = xcAlternate();
        break;
    }
    case GridKind::XCPursuit: {
        const bool first = c.Time[1].Status == StatusTime;
        const bool second = c.Time[2].Status == StatusTime;
        cells[9] = c.XCSeed;
        cells[10] = FormatTimeXC(c.Time[1].AssStart, 12, h.XCRaceType == 4).left(10);
        cells[11] = QLatin1Char(' ') + XCResultText(c, CodeRun1) + RankSuffix(first, RunRank(c, position, CodeRun1));
        cells[12] = QLatin1Char(' ') + XCResultText(c, CodeRun2) + RankSuffix(second, RunRank(c, position, CodeRun2));
        // The total gets a rank only when both days have a time, even if one of them is ranked on
        // its own.
        cells[13] = QLatin1Char(' ') + XCResultText(c, CodeCombined) +
                    RankSuffix(first && second, RunRank(c, position, CodeCombined));
        cells[14] = xcAlternate();
        break;
    }
    case GridKind::XCOther:
    case GridKind::Parallel:
    case GridKind::TwoRuns:
    // These four kinds share one way of filling, steered by the number of runs and not by the
    // kind.
    case GridKind::OneRun: {
        cells[9] = RunResultTextMarked(c, 1);
        // The alternate column follows the results: column 10 after one run, column 12 after two
        // runs and their combined time. These are the places where SetUpGridColumns puts its
        // title.
        int alternate = 10;
        if (h.NumRuns == 2) {
            cells[10] = RunResultTextMarked(c, 2);
            cells[11] = RunResultTextWithRank(c, CodeCombined);
            alternate = 12;
        }
        // Another use fills the cell and leaves here, so the points rules below, including the
        // blanking for parallel races, apply to race points alone.
        if (context.AltUse != AltUseRacePts) {
            cells[alternate] = RacePtsColumnText(c, context.AltUse);
            break;
        }
        QChar extra = QLatin1Char(' ');
        int points = NoRacePoints;
        // Snowboard points come from the place, so they need a combined result with a time;
        // without one the value stays NoRacePoints and the cell blank. SnowboardPlacePoints is
        // also handed extra, a character that is put after the points unless it is null or a
        // blank.
        if (h.Snowboard) {
            if (GetRunStatus(c, CodeCombined) == StatusTime)
                points = SnowboardPlacePoints(RunRank(c, position, CodeCombined), extra);
        } else {
            points = RacePoints(c, 1, n);
        }
        if (MastersWithoutPoints(h) || points == NoRacePoints || IsParallelRace(h))
            cells[alternate] = QString();
        else
            cells[alternate] = PointsCell(points) + (extra.isNull() || extra == u' ' ? QString() : QString(extra));
        break;
    }
    }
}

} // namespace

QString ResultAuditSummary(const SexType &half)
{
    return Guarded(Module, 203, QString(), [&]() -> QString {
        const HeaderDataType &h = half.NonComp.Header;
        if (!(IsAlpineRace(h) || h.Masters) || half.NumberComps <= 0)
            return QString();
        // A number of runs other than 1 or 2 counts as none, so nothing is tallied and the summary
        // comes out empty.
        const int runs = h.NumRuns == 1 || h.NumRuns == 2 ? h.NumRuns : 0;
        int electronic = 0, imported = 0, manual = 0;
        for (int i = 1; i <= half.NumberComps; ++i) {
            for (int r = 1; r <= runs; ++r) {
                const QString &newest = half.Comp[i].Time[r].Audit[1];
                // A run without an audit line is left out of all three counts, so their sum can be
                // below competitors times runs.
                if (newest.isEmpty())
                    continue;
                // "Import" is looked for first, so a line that holds both words counts as
                // imported. A line with neither word counts as manual.
                if (newest.contains(QLatin1String("Import")))
                    ++imported;
                else if (newest.contains(QLatin1String("Electronic")))
                    ++electronic;
                else
                    ++manual;
            }
        }
        if (electronic + imported + manual == 0)
            return QString();
        return QStringLiteral("Result Audit: ") + Num(electronic) + QStringLiteral(" Electronic Results, ") +
               Num(imported) + QStringLiteral(" Imported, ") + Num(manual) +
               QStringLiteral(" Manual ( marked with a leading * )");
    });
}

QString HiddenCompetitorsText(int numberHidden)
{
    // A negative count gives an empty text as well.
    if (numberHidden <= 0)
        return QString();
    return Num(numberHidden) + QStringLiteral(" hidden") + Plural(QStringLiteral(" competitor"), numberHidden);
}

CompetitorListSnapshot SnapshotCompetitorList()
{
    CompetitorListSnapshot snapshot;
    const SexType &half = CurrentHalf();
    snapshot.reserve(half.NumberComps);
    for (int i = 1; i <= half.NumberComps; ++i)
        snapshot.append({half.Comp[i].Bib, half.Comp[i].Name});
    // The list counts from 0 and the half from 1, so position i is found at index i - 1;
    // ListOrderUnchanged relies on that.
    return snapshot;
}

// Compares with the current half as it is now, so the half must not be switched between snapshot
// and check. Two competitors with the same bib and the same name can trade places unnoticed.
bool ListOrderUnchanged(const CompetitorListSnapshot &snapshot)
{
    const SexType &half = CurrentHalf();
    if (snapshot.size() != half.NumberComps)
        return false;
    for (int i = 1; i <= half.NumberComps; ++i)
        if (half.Comp[i].Bib != snapshot[i - 1].first || half.Comp[i].Name != snapshot[i - 1].second)
            return false;
    return true;
}

// One number above 0 is enough: "abc" and "12" make the column numeric, while "abc" and "0" do
// not. An empty range gives false, and so does a failure.
bool CustomColumnIsNumeric(int field, int first, int last)
{
    return Guarded(Module, 204, false, [&] {
        const SexType &half = CurrentHalf();
        for (int i = first; i <= last; ++i) {
            const QString value = half.Comp[i].Custom[field];
            if (!TrimBlanks(value).isEmpty() && StrToInt64Safe(value) > 0)
                return true;
        }
        return false;
    });
}

namespace {

using TitleOrdering = std::function<void(int first, int last, bool ascending)>;

// Returns the sort as a function so that the caller can run it in both directions. For an unknown
// title the function is empty, and calling it would throw, which is why SortByGridTitle asks
// IsSortableTitle first. A title added here has to be added there too, and the other way round.
TitleOrdering OrderingOfTitle(const QString &title, int first, int last)
{
    const auto runResult = [](int code) {
        return [code](int f, int l, bool asc) { SortByRunResult(code, f, l, asc); };
    };
    // Whether the column is numeric is decided here, before anything moves, so the ascending and
    // the descending pass compare in the same way. The returned function holds copies of both
    // values because it outlives this call.
    const auto custom = [first, last](int field) {
        const bool numeric = CustomColumnIsNumeric(field, first, last);
        return [field, numeric](int f, int l, bool asc) { SortByCustom(f, l, field, numeric, asc); };
    };
    // The cast picks one overload of SortByBib; a std::function cannot choose from an overloaded
    // name by itself.
    if (title == u"Bib") return static_cast<void (*)(int, int, bool)>(SortByBib);
    if (title == u"Name") return SortByName;
    if (title == u"Team") return SortByTeam;
    if (title == u"Club") return SortByClubQuota;
    if (title == u"Class") return SortByClass;
    if (title == u"St #") return static_cast<void (*)(int, int, bool)>(SortByStartNumber);
    if (title == u"YOB") return SortByYearOfBirth;
    if (title == u"Pts.") return static_cast<void (*)(int, int, bool)>(SortBySeedPoints);
    if (title == u"Time" || title == u"Time 1") return runResult(CodeRun1);
    if (title == u"Time 2") return runResult(CodeRun2);
    if (title == u"Combined") return runResult(CodeCombined);
    if (title == u"Custom 1") return custom(1);
    if (title == u"Custom 2") return custom(2);
    return {};
}

} // namespace

bool IsSortableTitle(const QString &title)
{
    // The match is exact, including case and blanks. Grid titles such as "    Time 1" carry
    // leading blanks, so the caller has to trim them first.
    static const QStringList titles = {QStringLiteral("Bib"),      QStringLiteral("Name"),     QStringLiteral("Team"),
                                       QStringLiteral("Club"),     QStringLiteral("Class"),    QStringLiteral("St #"),
                                       QStringLiteral("YOB"),      QStringLiteral("Pts."),     QStringLiteral("Time"),
                                       QStringLiteral("Time 1"),   QStringLiteral("Time 2"),   QStringLiteral("Combined"),
                                       QStringLiteral("Custom 1"), QStringLiteral("Custom 2")};
    return titles.contains(title);
}

bool SortByGridTitle(const QString &title, int first, int last)
{
    return Guarded(Module, 205, false, [&] {
        if (!IsSortableTitle(title))
            return false;
        const TitleOrdering ordering = OrderingOfTitle(title, first, last);
        // Has to be taken before the first sort, since the comparison below decides the direction.
        const CompetitorListSnapshot before = SnapshotCompetitorList();
        ordering(first, last, true);
        // Bibs 3, 1, 2 become 1, 2, 3 and stay so. A second click finds them already ascending and
        // turns them to 3, 2, 1; a third brings back 1, 2, 3. No direction is remembered between
        // clicks: the list itself tells it.
        if (ListOrderUnchanged(before))
            ordering(first, last, false);
        return true;
    });
}

// Compares exact titles, like IsSortableTitle, but from a list of its own. "Pts." is not in it and
// so has no hint, just as InitialGridHeader gives that column none.
QString GridTitleSortHint(const QString &title, bool block)
{
    static const QStringList titles = {QStringLiteral("Bib"),      QStringLiteral("Name"),    QStringLiteral("St #"),
                                       QStringLiteral("YOB"),      QStringLiteral("Team"),    QStringLiteral("Club"),
                                       QStringLiteral("Class"),    QStringLiteral("Time"),    QStringLiteral("Time 1"),
                                       QStringLiteral("Time 2"),   QStringLiteral("Combined"), QStringLiteral("Custom 1"),
                                       QStringLiteral("Custom 2")};
    if (!titles.contains(title))
        return QString();
    return (block ? QStringLiteral("Click to sort the current block by ") : QStringLiteral("Click to sort all competitors by ")) +
           title;
}

} // namespace pistora
