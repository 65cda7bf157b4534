/*
 * Scores teams from the combined results of a range and fills the graphic report table with them.
 * ScoreTeams sorts the range by result, turns that order into points, regroups it by team, lets
 * RankTeams total and rank the teams, and sorts once more so that the members follow the team
 * ranks. The competitors carry the team key, points and used mark between these sorts. The report
 * rows are made from the returned teams, whose members refer to the current half by position, so
 * the range must not be reordered in between.
 */
#include "reports/rules/TeamScoring.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/GraphicReportTable.h"
#include "reports/rules/GraphicReportTemplate.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/ResultsCommon.h"

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// The graphic reports' footer code.
constexpr int TeamScoringFooterCode = 9;

constexpr int WorldCupPoints[PerformancePlaces] = {100, 80, 60, 50, 45, 40, 36, 32, 29, 26, 24, 22, 20, 18, 16,
                                                   15,  14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};

// What decides a team's place: whether it has a score, its total, then the counted members'
// points best first (a missing member the worst a member can have). Compared whole as integers,
// so no tie is merged or flipped however large the field.
struct TeamOrderKey {
    bool NotEnough = false;
    std::vector<int> Values;
    bool operator==(const TeamOrderKey &) const = default;
};

TeamOrderKey OrderKeyOf(const ScoredTeamType &team, const std::vector<int> &points, const TeamScoringChoice &choice,
                        int rangeSize)
{
    TeamOrderKey key;
    key.NotEnough = team.NotEnough;
    key.Values.push_back(team.Total);
    // The filler has to be worse than anything PlacePoints can give: 0 where more points are
    // better, rangeSize + 1 where fewer are. In a range of 40 a competitor without a time gets at
    // most 40, so a missing one counts 41. It also makes the keys equally long.
    const int missing = choice.Performance ? 0 : rangeSize + 1;
    for (int i = 0; i < choice.Counting; ++i)
        key.Values.push_back(i < int(points.size()) ? points[size_t(i)] : missing);
    return key;
}

// Whether team a goes before team b.
bool Before(const TeamOrderKey &a, const TeamOrderKey &b, bool performance)
{
    if (a.NotEnough != b.NotEnough)
        return !a.NotEnough;
    // Vectors compare element by element, so equal totals are settled by the best member first. In
    // the performance format 100 + 50 + 30 goes before 80 + 60 + 40, both 180.
    return performance ? a.Values > b.Values : a.Values < b.Values;
}

// One column of the competitor rows: width, padding, bold, justification, and its heading (blanks
// in front of the text looked up; no heading for a rank beside a time).
struct TeamColumn {
    int Width;
    int Padding;
    bool Bold;
    char16_t Justify;
    int Lead;
    const char *Heading;
};

// The order of the columns must match the cell numbers in MemberRow: ten cells for one run, and
// fourteen for two runs, where a rank follows each run's time.
constexpr TeamColumn OneRunColumns[] = {
    {20, 20, false, u'R', 0, "Rank"},  {20, 10, true, u'R', 0, "Bib"},   {150, 5, true, u'L', 0, "Name"},
    {30, 10, false, u'R', 2, "YB"},    {30, 10, false, u'R', 0, "Class"}, {40, 0, false, u'L', 0, "Club"},
    {40, 0, false, u'L', 0, "NAT"},    {50, 10, false, u'R', 6, "Time"},  {80, 0, true, u'R', 2, "Team Points"},
    {20, 0, true, u'R', 0, "Used"},
};
constexpr TeamColumn TwoRunColumns[] = {
    {20, 10, false, u'R', 0, "Rank"}, {20, 5, true, u'R', 1, "Bib"},    {120, 5, true, u'L', 0, "Name"},
    {30, 10, false, u'R', 2, "YB"},   {30, 10, false, u'R', 0, "Class"}, {45, 0, false, u'L', 0, "Club"},
    {30, 0, false, u'L', 0, "NAT"},   {40, 0, false, u'R', 6, "Run 1"}, {25, 0, false, u'L', 0, nullptr},
    {50, 0, false, u'R', 6, "Run 2"}, {25, 0, false, u'L', 0, nullptr}, {60, 0, false, u'R', 6, "Total"},
    {70, 0, true, u'R', 2, "Team Points"}, {20, 0, true, u'R', 0, "Used"},
};

void TeamColumns(const ReportContext &context, bool twoRuns)
{
    TGraphicReport &g = GraphicReport();
    int item = 0;
    int left = 40;
    const auto add = [&](const TeamColumn &column) {
        const QString heading =
            column.Heading ? Blanks(column.Lead) + Language(context, QString::fromLatin1(column.Heading)) : QString();
        g.SetField(item, left, column.Width, column.Padding, column.Bold, QChar(column.Justify), heading);
    };
    if (twoRuns)
        for (const TeamColumn &column : TwoRunColumns)
            add(column);
    else
        for (const TeamColumn &column : OneRunColumns)
            add(column);
    // Style 2 serves the settings, team heading and blank rows: cell 1 holds the long text, cells
    // 2 to 4 and 5 to 7 each take the rank, name and total of a leading team. The cells beyond get
    // a width of 1 because these rows leave them empty.
    SaveStyleItem(2, 1, 40, 460, true, u'L');
    SaveStyleItem(2, 2, 510, 20, false, u'L');
    SaveStyleItem(2, 3, 530, 30, false, u'L');
    SaveStyleItem(2, 4, 560, 25, false, u'R');
    SaveStyleItem(2, 5, 605, 20, false, u'L');
    SaveStyleItem(2, 6, 625, 30, false, u'L');
    SaveStyleItem(2, 7, 655, 25, false, u'R');
    for (int i = 8; i <= MaxReportCells; ++i)
        SaveStyleItem(2, i, 680, 1, true, u'L');
    g.SetReportStyle(1);
}

// The settings rows with the top six teams beside them.
void SettingsRows(const TeamScoringChoice &choice, const std::vector<ScoredTeamType> &teams)
{
    // The pointers are used after further rows have been added, so AddReportLine must hand out
    // references that those additions do not invalidate.
    ReportLineType *rows[3] = {&AddReportLine(2), nullptr, nullptr};
    rows[1] = &AddReportLine(2);
    rows[2] = &AddReportLine(2);
    rows[0]->Cells[1] = TeamSettingsText(choice);
    const int count = int(teams.size());
    // Teams 1 to 3 run down the left block and 4 to 6 down the right one: team 5 lands in row (5 -
    // 1) % 3 = 1, cells 5 to 7. A lone team is not shown, because the count must be at least 2.
    for (int k = 1; k <= 6; ++k) {
        if (count < std::max(k, 2) || teams[size_t(k - 1)].Rank <= 0)
            continue;
        const ScoredTeamType &team = teams[size_t(k - 1)];
        ReportLineType &row = *rows[(k - 1) % 3];
        const int cell = k <= 3 ? 2 : 5;
        row.Cells[cell] = OrdinalSuffix(QString::number(team.Rank));
        row.Cells[cell + 1] = team.Name;
        row.Cells[cell + 2] = QString::number(team.Total);
    }
}

QString RunCell(const ReportContext &context, const CompetitorType &c, int code)
{
    const qint32 ms = RunTimeMs(c, code);
    if (ms == 0)
        return RunResultText(c, code, context.TimePrecision).trimmed();
    return FormatTimeMs(ms, 10, context.TimePrecision).trimmed();
}

void MemberRow(const ReportContext &context, const ScoredTeamType &team, const ScoredMemberType &member, bool twoRuns)
{
    const CompetitorType &c = CurrentHalf().Comp[member.Position];
    ReportLineType &row = AddReportLine(1);
    const int rank = RunRank(c, member.Position, twoRuns ? CodeCombined : CodeRun1);
    row.Cells[1] = rank == 0 ? QString() : QString::number(rank);
    row.Cells[2] = GraphicBib(c);
    row.Cells[3] = c.Name;
    row.Cells[4] = GraphicYearOfBirth(c);
    row.Cells[5] = c.CompClass;
    row.Cells[6] = c.ClubQuota;
    row.Cells[7] = c.Team;
    int cell = 8;
    if (twoRuns) {
        for (int run = 1; run <= 2; ++run) {
            row.Cells[cell++] = RunCell(context, c, run);
            // The rank in brackets belongs beside a time; without one the run cell holds a result
            // text and this cell stays empty.
            const int runRank = RunTimeMs(c, run) == 0 ? 0 : RunRank(c, member.Position, run);
            row.Cells[cell++] = runRank == 0 ? QString() : QStringLiteral("(") + QString::number(runRank) + QStringLiteral(")");
        }
    }
    const qint32 total = RunTimeMs(c, CodeCombined);
    row.Cells[cell++] = total == 0 ? QString() : FormatTimeMs(total, 10, context.TimePrecision).trimmed();
    // The points come from the member record, because the competitor's own TeamScoringPoints hold
    // the team's rank by now.
    row.Cells[cell++] = member.Points == 0 ? QString() : QString::number(member.Points);
    // RankTeams also marks members of a team that is short of participants as used, so the star is
    // held back here.
    row.Cells[cell] = member.Used && !team.NotEnough ? QStringLiteral("*") : QString();
}

} // namespace

int PerformancePoints(int place)
{
    return place >= 1 && place <= PerformancePlaces ? WorldCupPoints[place - 1] : 0;
}

// The times must come best first, with 0 for a competitor without one. For 5000, 5100, 5100, 5300
// and 0 the participation format gives 1, 2, 2, 4 and 5, the performance format 100, 80, 80, 50
// and 0: tied times share a place and the place after them is skipped.
std::vector<int> PlacePoints(const std::vector<qint32> &times, bool performance)
{
    std::vector<int> points(times.size(), 0);
    int counted = 0;
    int place = 0;
    qint32 previous = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        const qint32 ms = times[i];
        const bool counts = ms != 0 && (!performance || counted < PerformancePlaces);
        if (counts) {
            ++counted;
            if (ms != previous)
                place = counted;
            previous = ms;
            points[i] = performance ? PerformancePoints(place) : place;
        } else if (!performance) {
            // Competitors without a time share one place, directly behind the number of those
            // counted.
            points[i] = counted + 1;
        }
    }
    return points;
}

// Each entry's points must already be best first, because the first Counting of them are simply
// taken as the score.
std::vector<ScoredTeamType> RankTeams(const std::vector<TeamEntryType> &entries, const TeamScoringChoice &choice,
                                      int rangeSize)
{
    std::vector<ScoredTeamType> teams;
    std::vector<TeamOrderKey> keys;
    for (const TeamEntryType &entry : entries) {
        ScoredTeamType team;
        team.Name = entry.Name;
        // This index into the entries survives the reordering below, and ScoreTeams uses it to
        // find the team's span of positions.
        team.Entry = int(teams.size());
        for (size_t i = 0; i < entry.Points.size(); ++i) {
            ScoredMemberType member;
            member.Points = entry.Points[i];
            if (int(i) < choice.Counting) {
                team.Total += member.Points;
                member.Used = !choice.Performance || member.Points != 0;
            }
            team.Members.push_back(member);
        }
        // The participation format needs a full team, since a missing member would lower the total
        // and so improve it. In the performance format a missing member just adds nothing.
        if (!choice.Performance && int(entry.Points.size()) < choice.Counting) {
            team.NotEnough = true;
            team.Total = NotEnoughParticipants;
        }
        keys.push_back(OrderKeyOf(team, entry.Points, choice, rangeSize));
        teams.push_back(std::move(team));
    }
    std::vector<size_t> order(teams.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are sorted instead of teams, so that the keys stay matched to them; equal keys keep
    // the order of the entries.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return Before(keys[a], keys[b], choice.Performance); });
    std::vector<ScoredTeamType> ranked;
    // Ranks leave no gaps after a tie: two teams tied for first both get 1 and the next one gets
    // 2, unlike the places in PlacePoints.
    for (size_t k = 0; k < order.size(); ++k) {
        ScoredTeamType team = teams[order[k]];
        if (k == 0)
            team.Rank = 1;
        else
            team.Rank = ranked.back().Rank + (keys[order[k]] == keys[order[k - 1]] ? 0 : 1);
        ranked.push_back(std::move(team));
    }
    return ranked;
}

std::vector<ScoredTeamType> ScoreTeams(int Start, int Fini, const TeamScoringChoice &choice)
{
    return Guarded(Module, 5001, std::vector<ScoredTeamType>(), [&] {
        SexType &half = CurrentHalf();
        const int first = std::max(Start, 1);
        const int last = std::min(Fini, int(half.NumberComps));
        if (first > last)
            return std::vector<ScoredTeamType>();
        for (int p = first; p <= last; ++p) {
            CompetitorType &c = half.Comp[p];
            c.TeamScoringKey = choice.ClubAsTeam ? c.ClubQuota : c.Team;
            c.TeamScoringPoints = 0;
            c.TeamScoreUsed = false;
        }
        // PlacePoints depends on this order, and its points are written back by position before
        // the next sort moves the competitors.
        SortFinalResults(first, last);
        std::vector<qint32> times;
        for (int p = first; p <= last; ++p)
            times.push_back(RunTimeMs(half.Comp[p], CodeCombined));
        const std::vector<int> points = PlacePoints(times, choice.Performance);
        for (int p = first; p <= last; ++p)
            half.Comp[p].TeamScoringPoints = points[size_t(p - first)];
        // This sort has to bring each team's members together with their best points first: the
        // loop below starts a new entry whenever the key changes, and RankTeams counts the leading
        // members.
        SortByScoringTeam(first, last, true);

        std::vector<TeamEntryType> entries;
        std::vector<std::pair<int, int>> spans; // each team's first and last position now
        for (int p = first; p <= last; ++p) {
            const CompetitorType &c = half.Comp[p];
            if (p == first || c.TeamScoringKey != half.Comp[p - 1].TeamScoringKey) {
                entries.push_back({c.TeamScoringKey, {}});
                spans.push_back({p, p});
            }
            entries.back().Points.push_back(c.TeamScoringPoints);
            spans.back().second = p;
        }
        std::vector<ScoredTeamType> teams = RankTeams(entries, choice, last - first + 1);

        // The used marks and the team ranks go to the members; the range then follows the ranks.
        // Tied teams keep the order of their names there, as in `teams`.
        for (const ScoredTeamType &team : teams) {
            // The spans still hold here, as nothing has moved since they were recorded, and
            // RankTeams keeps the members in the order of their positions.
            const auto [from, to] = spans[size_t(team.Entry)];
            for (int p = from; p <= to; ++p) {
                half.Comp[p].TeamScoreUsed = team.Members[size_t(p - from)].Used;
                // The rank replaces the points as the key for the next sort; the points themselves
                // live on in the member records.
                half.Comp[p].TeamScoringPoints = team.Rank;
            }
        }
        SortByTeamPoints(first, last, true);
        // Positions are numbered straight through, which relies on the sort leaving teams and
        // members in the order of the returned list. With first = 1 and teams of 3 and 2 members
        // they get 1 to 3 and 4 to 5.
        int position = first;
        for (ScoredTeamType &team : teams)
            for (ScoredMemberType &member : team.Members)
                member.Position = position++;
        return teams;
    });
}

QString TeamSettingsText(const TeamScoringChoice &choice)
{
    return QStringLiteral("TEAM SETTINGS: ") +
           (choice.Performance ? QStringLiteral("Performance Based Format, ") : QStringLiteral("Participation Based Format, ")) +
           QStringLiteral("Best ") + QString::number(choice.Counting) + QStringLiteral(" Competitors, ") +
           (choice.ClubAsTeam ? QStringLiteral("Club used as 'Team'") : QStringLiteral("NAT used as 'Team'"));
}

QString TeamHeadingText(const ScoredTeamType &team)
{
    // This test comes first because such a team's Total is the NotEnoughParticipants marker and
    // not a sum.
    if (team.NotEnough)
        return QStringLiteral("Team '") + team.Name + QStringLiteral("' - not enough participants for a team score");
    if (team.Total == 0)
        return QStringLiteral("Team '") + team.Name + QStringLiteral("' - no competitors earning points");
    return OrdinalSuffix(QString::number(team.Rank)) + QStringLiteral("    Team '") + team.Name +
           QStringLiteral("'    Total of ") + QString::number(team.Total);
}

bool GraphicsTeamScoringReport(const ReportContext &context, TReportWriter &writer, int Start, int Fini,
                               const TeamScoringChoice &choice)
{
    return Guarded(Module, 5002, false, [&] {
        TGraphicReport &g = GraphicReport();
        writer.GraphicsReportType = QStringLiteral("TEAM SCORING");
        ClearReportStyles();
        ClearReportData();
        g.SetJuryBandVisible(false);
        g.SetHeaderField(QStringLiteral("RunNumEdit"), QString(), false);
        g.SetBottomBands(false, false);
        WriteReportTitle(context, writer);
        const bool twoRuns = CurrentHeader().NumRuns != 1;
        TeamColumns(context, twoRuns);

        // Scoring reorders the race's own list over the range, and MemberRow then reads the
        // competitors by their new positions.
        const std::vector<ScoredTeamType> teams = ScoreTeams(Start, Fini, choice);
        SettingsRows(choice, teams);
        // A failure inside keeps the rows made so far.
        GuardedVoid(Module, 5003, [&] {
            for (size_t t = 0; t < teams.size(); ++t) {
                const ScoredTeamType &team = teams[t];
                if (t > 0)
                    AddReportLine(2);
                AddReportLine(2).Cells[1] = TeamHeadingText(team);
                for (const ScoredMemberType &member : team.Members)
                    MemberRow(context, team, member, twoRuns);
            }
        });
        WritePageFooter(context, TeamScoringFooterCode, 1, writer);
        return true;
    });
}

} // namespace pistora
