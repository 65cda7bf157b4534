#pragma once

// Two text reports that rank teams on their members' times:
// - the collegiate (USCSA) team scoring: a team's result is the total final time of its best
//   three members of class exactly "A"; a missing member is filled with a ghost time of 110 % of
//   the slowest counted time, and the report also totals place points (class ranks, a missing
//   member the highest overall rank plus 1);
// - the club report of a kids' series ("ZAR Club Scoring/ZAR Résultats par Équipe"): within each
//   group of custom field 1, a club's run average is taken over its members' times within 150 %
//   of the group's best time of that run; a club needs five such times in a run, and clubs are
//   ranked per run and on the sum of both averages.
//
// Both work on the selected rows only: the range is ordered for the scoring and each team or club
// is made of, and lists, its members within the range. The scoring steps are functions of their
// own so they can be checked alone.

#include <QString>
#include <QtGlobal>

#include <vector>

namespace pistora {

struct ReportContext;
class TReportWriter;

// ---- USCSA team scoring ----

struct TeamTotalType {
    QString TeamName;
    int NumUsed = 0;     // 'A' members counted, 0..3
    int Rank = 0;        // 0: not ranked (nobody in the range has a counted time)
    int PlacePoints = 0;
    qint64 Total = 0;    // ms, ghost times included
    std::vector<int> Members; // list positions within the range, in result order
};

inline constexpr int USCSACountedMembers = 3;

// 110 % of the slowest counted time, in whole milliseconds.
qint32 GhostTime(qint32 slowestCounted);

// Orders Start..Fini by result and then by team, builds the teams of the range, marks the
// counted members (TeamScoreUsed) and fills the missing ones with the ghost time (returned in
// `ghost`, 0 when nobody counts); the teams ranked by total (equal totals share a rank, the next
// skips), or all unranked when nobody counts.
std::vector<TeamTotalType> ComputeUSCSATeams(int Start, int Fini, qint32 &ghost);

// Stable ascending by total; rank = position, or the previous team's rank on an equal total.
void RankTeamTotals(std::vector<TeamTotalType> &teams);

// The summary after "Total Time : ...": "   1 Ghost Time Used", "   3 Ghost Times Used" or empty.
QString GhostTimesText(int numUsed);

// The report over rows Start..Fini.
void USCSATeamScoring(const ReportContext &context, TReportWriter &writer, int Start, int Fini);

// ---- Club report of the kids' series ----

// What a run's best time and limit are when the group has no time in it.
inline constexpr qint32 NoClubTime = 2147483647;
inline constexpr int ClubTimesNeeded = 5;

struct ClubQuotaType {
    QString ClubQuotaName;
    int NumUsed[2] = {0, 0};               // runs 1 and 2
    qint64 Total[3] = {0, 0, 0};           // averages of run 1 and 2, their sum; NoClubTime for none
    int Rank[3] = {0, 0, 0};               // 0 when that value is NoClubTime
    std::vector<int> Members;              // list positions, clubs together, bibs ascending
};

struct ClubGroupType {
    qint32 Best[2] = {NoClubTime, NoClubTime};
    qint32 Limit[2] = {NoClubTime, NoClubTime};
    std::vector<ClubQuotaType> Clubs; // in the order of the ranks on the sum
};

// Best x 3 div 2.
qint32 ClubLimit(qint32 best);

// One group (list positions first..last): ordered by bib and then by club, the clubs' averages
// and ranks.
ClubGroupType ComputeClubTotals(int first, int last);

// The report over rows Start..Fini.
void RedevovoduriKidsTeamReport(const ReportContext &context, TReportWriter &writer, int Start, int Fini);

} // namespace pistora
