#pragma once

// The judged-score arithmetic with its tie-breaks, and the heat arithmetic of cross events. The
// kinds of event a half can be are in RaceKinds.h.

#include <QString>

namespace pistora {

struct BXScoresType;
struct CompetitorType;
struct HalfPipeScoresType;
struct HeaderDataType;
struct JudgedRunType;
struct SexType;

// 5 = the normal judged score; 1..4 = the tie-break score, the sum of the k highest of the first
// five judges' scores. Change it only through JudgeScoreModeScope, which puts the previous value
// back on every exit.
extern int JudgeScoreMode;
inline constexpr int NormalJudgeScore = 5;

// Sets JudgeScoreMode for the lifetime of the object and restores the previous value, also when
// an exception passes.
class JudgeScoreModeScope {
public:
    explicit JudgeScoreModeScope(int mode);
    ~JudgeScoreModeScope();
    JudgeScoreModeScope(const JudgeScoreModeScope &) = delete;
    JudgeScoreModeScope &operator=(const JudgeScoreModeScope &) = delete;

private:
    int saved_;
};

// Judged scores, in hundredths of a point, by the current half's judging set-up.
int JudgedScore(const JudgedRunType &run);
int JudgedScore(const HeaderDataType &header, const JudgedRunType &run);
QString JudgedRunText(const JudgedRunType &run);
int RoundScore(const HalfPipeScoresType &round);
int RoundStatus(const HalfPipeScoresType &round);
// The same by the rules of the half with this header.
int RoundScore(const HeaderDataType &header, const HalfPipeScoresType &round);
int RoundStatus(const HeaderDataType &header, const HalfPipeScoresType &round);
// Rank of `round` (round number `roundNumber` of the competitor at list position `position` of
// the current half) among the half's competitors; 0 when the round has no score. With
// `rankingsByHeat` ("Rankings by heat" on the header tab) only competitors of the same heat letter
// (MastersSex) count.
int RoundRank(const HalfPipeScoresType &round, int position, int roundNumber, bool rankingsByHeat);
QString RoundScoreText(const HalfPipeScoresType &round);
QString RoundScoreTextWithRank(const HalfPipeScoresType &round, int position, int roundNumber,
                               bool rankingsByHeat);
// 1 when run A wins more of the k highest places of the first five scores, 2 when B does,
// 0 when even.
int CompareTopJudgeScores(const JudgedRunType &a, const JudgedRunType &b, int k);
// Which of two competitors (list positions i and j) with the same score in round r wins the tie:
// 1 (i), 2 (j), 0 (still tied, or not tied at all).
int CompareJudgedScores(int roundNumber, int i, int j);
int CompareJudgedScores(const SexType &half, int roundNumber, int i, int j);

// Heats of cross events.
int HeatCount(const HeaderDataType &header, int round);
QString RoundName(int n);
QString HeatLabel(const BXScoresType &heatPlace);
int CrossRoundReached(const CompetitorType &competitor);
int CrossFinalRank(const CompetitorType &competitor, int position);
// The same in the half given (a copy of a half ranks among its own competitors).
int CrossFinalRank(const SexType &half, const CompetitorType &competitor, int position);

} // namespace pistora
