/*
 * Sorts competitors so that a team's or club's rows stand together, folds the sorted rows into
 * totals and ranks, and prints them as paged text. Both reports clamp the given rows to the
 * current half and reorder that stretch of the list in place. Results refer to members by list
 * position, so they hold only until those rows are ordered again. The collegiate report scores the
 * whole range before its first page, because its page header shows the ghost time. The club report
 * first sorts the range into groups, then scores and prints one group at a time.
 */
#include "reports/rules/TeamTimeReports.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportWriter.h"

#include <algorithm>
#include <functional>

namespace pistora {

namespace {

// Passed with a number to the guarded blocks below; each block has its own number: 5101 to 5103
// for the collegiate report, 5201 to 5203 for the club report.
constexpr const char *Module = "Print";

// Both reports' pages: a break before a block once the counter passes 42, the footer at 50.
constexpr int BlockLimit = 42;
constexpr int PageLines = 50;

// The result the collegiate scoring runs on: a one-run race is scored on run 1, any other on the
// combined time. Scoring and printing both ask here, so the class ranks listed belong to the same
// result as the totals.
int ScoringCode()
{
    return CurrentHeader().NumRuns == 1 ? CodeRun1 : CodeCombined;
}

QString RaceDateStyle2()
{
    const HeaderDataType &h = CurrentHeader();
    // A date of 0 means none is set and is handed on as 0 without going through the date
    // conversion.
    return FormatYmdDate(h.RaceDate == 0 ? 0 : DateToYmd(FromDateValue(h.RaceDate)), 2, false);
}

// The pages of both reports: their own header, a plain footer at line 50.
struct TeamPages {
    const ReportContext &context;
    TReportWriter &out;
    // Writes the report's own heading on each page and must set `counter` to the lines used so
    // far, counting the two that start() writes before calling it.
    std::function<void(TeamPages &)> header;
    int page = 0;
    // Lines on the current page. Only line() and footer() advance it; text sent straight to `out`
    // is not counted, which is why the headers set it themselves.
    int counter = 0;

    void start()
    {
        ++page;
        out.AddLine(Blanks(10) + CenterText(CurrentHeader().RaceName, 60) + QStringLiteral("   Page ") + QString::number(page));
        out.AddBlankLines(1);
        header(*this);
    }
    // Pads with blank lines up to PageLines so the footer lands at the same height on short pages.
    // It leaves `counter` as it is, so start() has to follow before more lines are written.
    void footer()
    {
        while (counter < PageLines) {
            out.AddBlankLines(1);
            ++counter;
        }
        WritePageFooter(context, 0, page, out);
    }
    void breakIfPast(int limit)
    {
        // The comparison is strict: a page standing exactly at the limit carries on.
        if (counter > limit) {
            footer();
            start();
        }
    }
    void line(const QString &text)
    {
        out.AddLine(text);
        ++counter;
    }
};

// A run's or the combined result with its rank, padded for a column.
QString ResultCell(const CompetitorType &c, int code, int width)
{
    return PadRight(RunResultTextWithRank(c, code), width);
}

} // namespace

// ---- USCSA team scoring ----

qint32 GhostTime(qint32 slowestCounted)
{
    // The product is taken in 64 bits because a 32-bit one would overflow from about 19.5 million
    // ms. The division drops the fraction: 61234 gives 6735740 / 100 = 67357.
    return qint32(qint64(slowestCounted) * 110 / 100);
}

QString GhostTimesText(int numUsed)
{
    // The number shown is what is lacking from three: 2 used gives the singular text, 0 used gives
    // 3, and a full team falls through to the empty string.
    if (numUsed == USCSACountedMembers - 1)
        return QStringLiteral("   1 Ghost Time Used");
    if (numUsed < USCSACountedMembers - 1)
        return QStringLiteral("   ") + QString::number(USCSACountedMembers - numUsed) + QStringLiteral(" Ghost Times Used");
    return QString();
}

void RankTeamTotals(std::vector<TeamTotalType> &teams)
{
    std::stable_sort(teams.begin(), teams.end(),
                     [](const TeamTotalType &a, const TeamTotalType &b) { return a.Total < b.Total; });
    // Compares each team with its left neighbour, so it relies on the sort just done. Totals 100,
    // 100, 105 get ranks 1, 1, 3.
    for (size_t i = 0; i < teams.size(); ++i)
        teams[i].Rank = i > 0 && teams[i].Total == teams[i - 1].Total ? teams[i - 1].Rank : int(i) + 1;
}

std::vector<TeamTotalType> ComputeUSCSATeams(int Start, int Fini, qint32 &ghost)
{
    // Set before anything can return early, so the caller reads 0 for an empty range or when
    // nobody counts.
    ghost = 0;
    return Guarded(Module, 5101, std::vector<TeamTotalType>(), [&] {
        SexType &half = CurrentHalf();
        const int first = std::max(Start, 1);
        const int last = std::min(Fini, int(half.NumberComps));
        std::vector<TeamTotalType> teams;
        if (first > last)
            return teams;
        const int code = ScoringCode();
        // The order of the two sorts matters: the team sort comes last and has to keep the result
        // order among rows of one team. The loop below then meets each team as one block with its
        // best members first.
        SortByRunResult(code, first, last, true);
        SortByTeam(first, last, true);
        int highestRank = 0;
        qint32 slowest = 0;
        for (int p = first; p <= last; ++p) {
            CompetitorType &c = half.Comp[p];
            // Cleared for every row of the range, so marks from an earlier scoring do not remain
            // on members who no longer count.
            c.TeamScoreUsed = false;
            // A new team starts where the name differs from the row above; this works only because
            // equal names are adjacent after the sort.
            if (p == first || c.Team != half.Comp[p - 1].Team)
                teams.push_back(TeamTotalType{.TeamName = c.Team});
            TeamTotalType &team = teams.back();
            team.Members.push_back(p);
            const qint32 ms = RunTimeMs(c, code);
            // Taken over everyone with a time, whatever their class, since it sets the place
            // points of a missing member.
            if (ms >= 1)
                highestRank = std::max(highestRank, RunRank(c, p, code));
            // Rows come in result order, so the first three class "A" members with a time are the
            // team's best three; later ones are listed but not counted.
            if (c.USCSAClass == QLatin1String("A") && ms >= 1 && team.NumUsed < USCSACountedMembers) {
                c.TeamScoreUsed = true;
                ++team.NumUsed;
                team.Total += ms;
                team.PlacePoints += RunRankInClass(c, p, code);
                slowest = std::max(slowest, ms);
            }
        }
        // With nobody counted there is no ghost time to fill in, and no team is ranked.
        if (slowest == 0)
            return teams;
        ghost = GhostTime(slowest);
        // Fills every gap, also for a team with no counted member, which gets three ghosts and is
        // still ranked. With times 60000 and 62000 and a slowest counted time of 70000, the ghost
        // is 77000 and the total 199000. If the highest rank is 24, the gap adds 25 place points.
        // A full team has 0 missing and is unchanged.
        for (TeamTotalType &team : teams) {
            const int missing = USCSACountedMembers - team.NumUsed;
            team.Total += qint64(missing) * ghost;
            team.PlacePoints += missing * (highestRank + 1);
        }
        RankTeamTotals(teams);
        return teams;
    });
}

void USCSATeamScoring(const ReportContext &context, TReportWriter &writer, int Start, int Fini)
{
    GuardedVoid(Module, 5102, [&] {
        writer.Clear();
        qint32 ghost = 0;
        // Has to run before pages.start(): the header below captures `ghost` by reference and
        // prints it on each page.
        const std::vector<TeamTotalType> teams = ComputeUSCSATeams(Start, Fini, ghost);
        const int code = ScoringCode();
        const int precision = context.TimePrecision;
        TeamPages pages{context, writer, [&](TeamPages &p) {
                            p.out.AddLine(CenterText(QStringLiteral("USCSA Team Scoring ") + RaceDateStyle2(), ReportLineWidth));
                            p.out.AddBlankLines(1);
                            p.out.AddLine(CenterText(
                                QStringLiteral("Best three 'A' team members' combined times make up the team's total time"),
                                ReportLineWidth));
                            p.out.AddLine(CenterText(
                                ghost == 0 ? QStringLiteral("No 'A' team member has a time: no team is ranked.")
                                           : QStringLiteral("If needed ghost times of ") + FormatTimeMs(ghost, 7, precision) +
                                                 QStringLiteral(" will be used."),
                                ReportLineWidth));
                            p.out.AddBlankLines(1);
                            // Two lines from start() and the five written here.
                            p.counter = 7;
                        }};
        pages.start();
        GuardedVoid(Module, 5103, [&] {
            for (const TeamTotalType &team : teams) {
                pages.breakIfPast(BlockLimit);
                pages.line(QStringLiteral("Team : ") + team.TeamName);
                // Rank 0 occurs only when nobody in the range was counted, so either all teams get
                // this line or none does.
                if (team.Rank == 0)
                    pages.line(QStringLiteral("Not ranked: no 'A' team member with a time"));
                else
                    pages.line(QStringLiteral("Total Time : ") + FormatTimeMs(team.Total, 8, precision) +
                               QStringLiteral("   Rank : ") + QString::number(team.Rank) + GhostTimesText(team.NumUsed) +
                               QStringLiteral("   ") + QString::number(team.PlacePoints) + QStringLiteral(" Place Points"));
                pages.line(QStringLiteral(" Bib Class     Name                   Run 1        Run 2      Combined      Used"));
                pages.line(RepeatChar(QLatin1Char('_'), ReportLineWidth));
                // Members are positions in the list as the scoring left it; sorting between the
                // scoring and this loop would print the wrong competitors.
                for (int p : team.Members) {
                    const CompetitorType &c = CurrentHalf().Comp[p];
                    const int classRank = RunRankInClass(c, p, code);
                    pages.line(PadLeft(c.Bib, 4) + QStringLiteral(" ") + PadRight(c.USCSAClass, 5) + QStringLiteral(" ") +
                               PadRight(c.Name, 23) + QStringLiteral(" ") + ResultCell(c, CodeRun1, 13) +
                               ResultCell(c, CodeRun2, 13) + ResultCell(c, CodeCombined, 13) +
                               (classRank == 0 ? Blanks(4)
                                               : PadRight(QStringLiteral("(") + QString::number(classRank) + QStringLiteral(")"), 4)) +
                               (c.TeamScoreUsed ? QStringLiteral("*") : QString()));
                    pages.breakIfPast(PageLines);
                }
                pages.line(QString());
            }
        });
        pages.footer();
    });
}

// ---- Club report of the kids' series ----

qint32 ClubLimit(qint32 best)
{
    // Multiplied in 64 bits and rounded down: 61235 gives 183705 / 2 = 91852. NoClubTime must not
    // be passed in, as one and a half times that value does not fit the result type; the caller
    // tests for it first.
    return qint32(qint64(best) * 3 / 2);
}

ClubGroupType ComputeClubTotals(int first, int last)
{
    return Guarded(Module, 5201, ClubGroupType(), [&] {
        SexType &half = CurrentHalf();
        ClubGroupType group;
        // Bib order first, then club: the second sort has to keep the bib order within a club.
        // Only rows first..last move, so other groups stay where they are.
        SortByBib(first, last, true);
        SortByClubQuota(first, last, true);
        for (int run = 1; run <= 2; ++run) {
            // The best time is sought over the whole group, not per club, and must be known before
            // any club's times can be tested against the limit. Starting at NoClubTime lets min()
            // work and marks a run without times.
            qint32 best = NoClubTime;
            for (int p = first; p <= last; ++p) {
                const qint32 ms = RunTimeMs(half.Comp[p], run);
                if (ms > 0)
                    best = std::min(best, ms);
            }
            group.Best[run - 1] = best;
            group.Limit[run - 1] = best == NoClubTime ? NoClubTime : ClubLimit(best);
        }
        for (int p = first; p <= last; ++p) {
            const CompetitorType &c = half.Comp[p];
            if (p == first || c.ClubQuota != half.Comp[p - 1].ClubQuota)
                group.Clubs.push_back(ClubQuotaType{.ClubQuotaName = c.ClubQuota});
            ClubQuotaType &club = group.Clubs.back();
            club.Members.push_back(p);
            for (int run = 1; run <= 2; ++run) {
                const qint32 ms = RunTimeMs(c, run);
                // A time exactly on the limit counts. Rows without a time are shut out by the
                // first test, as 0 would otherwise pass the limit.
                if (ms > 0 && ms <= group.Limit[run - 1]) {
                    ++club.NumUsed[run - 1];
                    club.Total[run - 1] += ms;
                }
            }
        }
        for (ClubQuotaType &club : group.Clubs) {
            // Until here Total holds the sum of the counted times; now it becomes their average,
            // rounded down, or NoClubTime below five times. Five times summing to 301003 give
            // 60200. The test also keeps a club with no times from dividing by zero.
            for (int run = 0; run < 2; ++run)
                club.Total[run] = club.NumUsed[run] >= ClubTimesNeeded ? club.Total[run] / club.NumUsed[run] : NoClubTime;
            club.Total[2] = club.Total[0] == NoClubTime || club.Total[1] == NoClubTime ? NoClubTime
                                                                                       : club.Total[0] + club.Total[1];
        }
        // The sum is sorted last so that the clubs stay in its order for printing. As the sorts
        // are stable, clubs equal on the sum, including those without one, keep their order by run
        // 2 and then run 1. Ranks are set inside each pass because they depend on that pass's
        // neighbours.
        for (int index = 0; index < 3; ++index) {
            std::stable_sort(group.Clubs.begin(), group.Clubs.end(), [index](const ClubQuotaType &a, const ClubQuotaType &b) {
                return a.Total[index] < b.Total[index];
            });
            for (size_t i = 0; i < group.Clubs.size(); ++i) {
                ClubQuotaType &club = group.Clubs[i];
                // Tested before the tie check, so clubs without a value get 0 instead of sharing a
                // rank. NoClubTime is the largest 32-bit value, which puts clubs without a run
                // average behind the others.
                if (club.Total[index] == NoClubTime)
                    club.Rank[index] = 0;
                else if (i > 0 && club.Total[index] == group.Clubs[i - 1].Total[index])
                    club.Rank[index] = group.Clubs[i - 1].Rank[index];
                else
                    club.Rank[index] = int(i) + 1;
            }
        }
        return group;
    });
}

void RedevovoduriKidsTeamReport(const ReportContext &context, TReportWriter &writer, int Start, int Fini)
{
    GuardedVoid(Module, 5202, [&] {
        writer.Clear();
        SexType &half = CurrentHalf();
        const int first = std::max(Start, 1);
        const int last = std::min(Fini, int(half.NumberComps));
        const int precision = context.TimePrecision;
        TeamPages pages{context, writer, [](TeamPages &p) {
                            p.out.AddLine(CenterText(QStringLiteral("ZAR Club Scoring/ZAR Résultats par Équipe ") + RaceDateStyle2(),
                                                     ReportLineWidth));
                            p.out.AddBlankLines(1);
                            // Two lines from start() and the two written here.
                            p.counter = 4;
                        }};
        pages.start();
        // Brings equal texts of custom field 1 together for the group search below. An empty range
        // skips the sort and the loop, leaving a page with only header and footer.
        if (first <= last)
            SortByCustom(first, last, 1, false, true);
        const auto time8 = [precision](qint64 ms) { return FormatTimeMs(ms, 8, precision); };
        for (int from = first; from <= last;) {
            int to = from;
            // Finds the group's last row before ComputeClubTotals reorders it. That sort stays
            // within from..to, so the rows after `to` are still in group order for the next round.
            while (to < last && half.Comp[to + 1].Custom[1] == half.Comp[from].Custom[1])
                ++to;
            GuardedVoid(Module, 5203, [&] {
                const QString groupText = half.Comp[from].Custom[1];
                const ClubGroupType group = ComputeClubTotals(from, to);
                pages.breakIfPast(BlockLimit);
                pages.line(groupText);
                for (int run = 1; run <= 2; ++run) {
                    if (group.Best[run - 1] == NoClubTime)
                        pages.line(QStringLiteral("Meilleur Temps ") + QString::number(run) +
                                   QStringLiteral(" =   NA    150% Time =   NA"));
                    else
                        pages.line(QStringLiteral("Meilleur Temps ") + QString::number(run) + QStringLiteral(" = ") +
                                   time8(group.Best[run - 1]).trimmed() + QStringLiteral("   150% Time = ") +
                                   time8(group.Limit[run - 1]).trimmed());
                }
                pages.line(QString());
                for (const ClubQuotaType &club : group.Clubs) {
                    pages.breakIfPast(BlockLimit);
                    pages.line(groupText + QStringLiteral("   Équipe : ") + club.ClubQuotaName);
                    // A run's line appears only if the club has its five times in that run. With 6
                    // times in run 1 and 4 in run 2, the run 1 average and rank are printed,
                    // followed by the message that the requirement is not met.
                    for (int run = 1; run <= 2; ++run)
                        if (club.NumUsed[run - 1] >= ClubTimesNeeded)
                            pages.line(QStringLiteral("Nombre de temps valide manche ") + QString::number(run) +
                                       QStringLiteral(" : ") + IntToTextWidth(club.NumUsed[run - 1], 3) +
                                       QStringLiteral("   Temps moyen : ") + time8(club.Total[run - 1]) +
                                       QStringLiteral("   Rang : ") + QString::number(club.Rank[run - 1]));
                    if (club.Rank[2] == 0)
                        pages.line(QStringLiteral("Team requirement not met. Must have 5 competitors with a time in each race"));
                    else
                        pages.line(Blanks(40) + QStringLiteral("Temps total : ") + time8(club.Total[2]) +
                                   QStringLiteral("   Rang : ") + QString::number(club.Rank[2]));
                    pages.line(QStringLiteral("Dos  Cat.    Nom-Prenom                 Manc 1    Calc       Manc 2    Calc"));
                    pages.line(RepeatChar(QLatin1Char('_'), 75));
                    for (int p : club.Members) {
                        const CompetitorType &c = half.Comp[p];
                        QString text = PadLeft(c.Bib, 4) + QStringLiteral(" ") + PadRight(c.CompClass, 5) + QStringLiteral(" ") +
                                       PadRight(c.Name, 25) + QStringLiteral(" ");
                        for (int run = 1; run <= 2; ++run) {
                            const qint32 ms = RunTimeMs(c, run);
                            // The plus marks a time within the limit by the same test as
                            // ComputeClubTotals, so the two must change together. It is shown even
                            // when the club has too few such times for an average. The space
                            // otherwise keeps the columns aligned.
                            text += ResultCell(c, run, 15) +
                                    (ms > 0 && ms <= group.Limit[run - 1] ? QStringLiteral("+") : QStringLiteral(" "));
                            if (run == 1)
                                text += Blanks(5);
                        }
                        pages.line(text);
                        pages.breakIfPast(PageLines);
                    }
                    pages.line(QString());
                }
            });
            // Stands outside the guarded block, so a group whose output ends early cannot hold the
            // loop on the same rows.
            from = to + 1;
        }
        pages.footer();
    });
}

} // namespace pistora
