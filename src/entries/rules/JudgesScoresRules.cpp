/*
 * Converts between the boxes of the judges' scores window and the judged run stored in the race.
 * ShowBibScores and StoreBibScores take the same path: the round comes from the current half's
 * header, round and run are checked, the bib is looked up, and the run is reached through
 * HalfPRound. Storing then reads the scores first, the status second, and marks the competitor
 * changed last. The small status and visibility functions hold no state and can be called in any
 * order.
 */
#include "entries/rules/JudgesScoresRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/NumberText.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/results/Judged.h"
#include "core/results/Lookup.h"

#include <algorithm>

namespace pistora {

namespace {

const char *const Module = "EditJudgeScores";

// Both numbers index 1-based arrays, so this test has to pass before HalfPRound or Run is touched;
// a header whose current round is 0 is refused here.
bool RoundAndRunInRange(int round, int run)
{
    return round >= 1 && round <= MaxJudgedRounds && run >= 1 && run <= MaxJudgedRuns;
}

} // namespace

const QStringList &JudgedStatusItems()
{
    static const QStringList items = {QStringLiteral("OK"), QStringLiteral("DNS"), QStringLiteral("DNF"),
                                      QStringLiteral("DSQ")};
    return items;
}

QString JudgedStatusText(quint8 status)
{
    switch (status) {
    case JudgedOK:
        return QStringLiteral("OK");
    case JudgedDNF:
        return QStringLiteral("DNF");
    case JudgedDSQ:
        return QStringLiteral("DSQ");
    default:
        return QStringLiteral("DNS");
    }
}

quint8 JudgedStatusOfText(const QString &text)
{
    if (text == QLatin1String("DNS"))
        return JudgedDNS;
    if (text == QLatin1String("DNF"))
        return JudgedDNF;
    if (text == QLatin1String("DSQ"))
        return JudgedDSQ;
    return JudgedOK;
}

quint8 JudgedStatusFromBox(const QString &text, quint8 stored)
{
    // The text alone cannot bring back every status. A stored 3 shows as "DNS"; if the box still
    // says "DNS" the 3 is returned, where JudgedStatusOfText would turn it into 0.
    return text == JudgedStatusText(stored) ? stored : JudgedStatusOfText(text);
}

bool JudgeShown(int judge, int numJudges)
{
    // The first three judges are shown whatever numJudges says: judge 3 with 0 judges is shown,
    // judge 4 with 3 judges is not, judge 4 with 4 judges is.
    return judge >= 1 && judge <= MaxJudges && (judge <= 3 || judge <= numJudges);
}

bool JudgedRunShown(int run, int bestOf)
{
    // Run 1 is shown even when bestOf is 0, and a bestOf above MaxJudgedRuns adds no further runs.
    return run == 1 || (run >= 2 && run <= MaxJudgedRuns && run <= bestOf);
}

QString JudgeScoreText(quint16 score)
{
    return HundredthsText(score);
}

bool ReadJudgeScores(JudgedRunType &run, const Array1<QString, MaxJudges> &boxes, int judges, const char *module,
                     int line)
{
    return Guarded(module, line, false, [&] {
        for (int j = 1; j <= std::min(judges, MaxJudges); ++j) {
            // "7.25" becomes 725. The range is tested before the cast because the score is kept in
            // 16 bits: 65536 would be stored as 0.
            const qint32 score = DecimalToHundredths(TrimBlanks(boxes[j]));
            if (score < 0 || score > 65535)
                throw ERangeError("judge score " + std::to_string(score));
            run.Score[j] = static_cast<quint16>(score);
        }
        return true;
    });
}

int BulkJudges(const HeaderDataType &header)
{
    // At least the three judges every judged event has, at most the six the record holds.
    return std::clamp(header.SnowboardNumJudges, 3, MaxJudges);
}

BibScores ShowBibScores(const QString &bib, int runNumber, ForerunnerForms forms)
{
    return Guarded(Module, 101, BibScores(), [&] {
        BibScores shown;
        const SexType &half = CurrentHalf();
        const int round = half.NonComp.Header.SnowboardCurrentRound;
        int position = 0;
        // The range test stands first so that a bad round or run ends the call before any lookup;
        // the result then still has Found false and empty boxes.
        if (!RoundAndRunInRange(round, runNumber) || !FindCompetitorByBib(half, TrimBlanks(bib), position, forms))
            return shown;
        const JudgedRunType &run = half.Comp[position].HalfPRound[round].Run[runNumber];
        shown.Found = true;
        shown.Position = position;
        // All the boxes are filled, also those of judges the race does not use; BulkJudges limits
        // only what is read back.
        for (int j = 1; j <= MaxJudges; ++j)
            shown.Judge[j] = JudgeScoreText(run.Score[j]);
        shown.Status = JudgedStatusText(run.Status);
        shown.Result = QStringLiteral("Result:  ") + JudgedRunText(run);
        return shown;
    });
}

bool StoreBibScores(const QString &bib, int runNumber, const Array1<QString, MaxJudges> &judges,
                    const QString &status, ForerunnerForms forms)
{
    return Guarded(Module, 102, false, [&] {
        SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;
        const int round = header.SnowboardCurrentRound;
        int position = 0;
        if (!RoundAndRunInRange(round, runNumber) || !FindCompetitorByBib(half, TrimBlanks(bib), position, forms))
            return false;
        CompetitorType &competitor = half.Comp[position];
        JudgedRunType &run = competitor.HalfPRound[round].Run[runNumber];
        // ReadJudgeScores catches its own range error and answers false, so control comes back
        // here and the competitor is still marked changed after a refused score.
        const bool read = ReadJudgeScores(run, judges, BulkJudges(header), "AssignJudgesScores", 101);
        if (read)
            run.Status = JudgedStatusFromBox(status, run.Status);
        // Whatever was stored, also the scores read before a refused one, must reach the backups.
        MarkCompetitorChanged(competitor);
        return read;
    });
}

} // namespace pistora
