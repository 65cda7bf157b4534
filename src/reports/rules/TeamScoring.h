#pragma once

// The team scoring report, a graphic report only: every competitor of the range earns points
// from the results, the best three, four or five of each team count, the teams are ranked, and
// the report lists the team settings, the top six teams, then every team with its members.
//
// Two formats: participation-based (the points are the place, the lowest team total wins; a
// competitor without a time gets the number of finishers plus 1) and performance-based (the
// World Cup points of places 1 to 30, the highest total wins). The "team" is the competitor's
// Team or ClubQuota. Team ranks are dense: tied teams share a rank and the next team's rank is
// one higher. Ties on the total are broken by the counted members' points, best first; a team
// short of members counts each missing one as the worst points a member can have, and under
// participation scoring it has no score and ranks after every scored team.
//
// The scoring steps are pure functions (PlacePoints, RankTeams) so they can be checked alone;
// ScoreTeams runs them over the list and leaves the range in team-rank order.

#include <QString>
#include <QtGlobal>

#include <vector>

namespace pistora {

struct ReportContext;
class TReportWriter;

// The choices of the options window ("Team Scoring").
struct TeamScoringChoice {
    int Counting = 3;         // F: the members that count, 3..5
    bool ClubAsTeam = false;  // "Club/Quota", else "Team/Area/Nation"
    bool Performance = false; // "Performance-based (Championship)", else "Participation-based"
    bool operator==(const TeamScoringChoice &) const = default;
};

// The total a team short of members shows under participation scoring.
inline constexpr int NotEnoughParticipants = 999;
// Places that score under performance scoring.
inline constexpr int PerformancePlaces = 30;

// The World Cup points of a place; 0 outside 1..30.
int PerformancePoints(int place);

// Step 3 of the scoring: each competitor's points, given the final times in result order (0 = no
// time). Equal times share a place and the next place counts both.
std::vector<int> PlacePoints(const std::vector<qint32> &timesInResultOrder, bool performance);

// One team before ranking: its name and its members' points in result order.
struct TeamEntryType {
    QString Name;
    std::vector<int> Points;
};

struct ScoredMemberType {
    int Position = 0; // list position once the range is in team-rank order
    int Points = 0;
    bool Used = false;
};

struct ScoredTeamType {
    QString Name;
    int Total = 0;             // NotEnoughParticipants for a short team (participation)
    bool NotEnough = false;    // participation: fewer members than count
    int Rank = 0;
    int Entry = 0;                         // its place in the teams given to RankTeams
    std::vector<ScoredMemberType> Members; // in result order
};

// Steps 5 to 8: the totals, the used marks and the dense ranks; the teams in rank order (tied
// teams in the order given). `rangeSize` is the number of competitors scored. Member positions
// are left 0.
std::vector<ScoredTeamType> RankTeams(const std::vector<TeamEntryType> &teams, const TeamScoringChoice &choice,
                                      int rangeSize);

// The whole scoring over list positions Start..Fini of the current half: the range ends in
// team-rank order (within a team, result order), TeamScoreUsed marks the counted members; the
// teams as ranked, with their members' new positions.
std::vector<ScoredTeamType> ScoreTeams(int Start, int Fini, const TeamScoringChoice &choice);

// "TEAM SETTINGS: Participation Based Format, Best 3 Competitors, NAT used as 'Team'".
QString TeamSettingsText(const TeamScoringChoice &choice);
// The heading row of a team: rank, name and total, or why it has no score.
QString TeamHeadingText(const ScoredTeamType &team);

// The report over rows Start..Fini into the graphic report table (the context's form is
// graphic); true when it was made.
bool GraphicsTeamScoringReport(const ReportContext &context, TReportWriter &writer, int Start, int Fini,
                               const TeamScoringChoice &choice);

} // namespace pistora
