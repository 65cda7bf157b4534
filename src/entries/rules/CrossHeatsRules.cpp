/*
 * Checks heats and ranks of cross events, stores typed ranks and moves the best of a heat on.
 * Rounds count down towards the final, so moving on from a round means writing the heat of round -
 * 1. TypeRank stores the rank first, then asks AdvancementPossible and NextRoundHeat where the
 * competitor goes next. AddToHeat and HeatMembers set and read the same per-round heat numbers,
 * which are kept on each competitor and not in a separate list.
 */
#include "entries/rules/CrossHeatsRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/results/Judged.h"

namespace pistora {

namespace {

// TypeRank and AddToHeat pass another label with their own 101 and 102, so it takes the label and
// the number together to tell the places apart.
const char *const Module = "EditBX";

QString SportLetters(const HeaderDataType &header)
{
    return header.Freestyle ? QStringLiteral("SX") : QStringLiteral("BX");
}

int IntegerOf(const QString &text, bool &ok)
{
    return TrimBlanks(text).toInt(&ok);
}

// BXRound is indexed by the round, so this runs before the array is touched. It throws, and is
// called inside the guarded bodies.
void CheckRound(int round)
{
    if (round < 1 || round > MaxCrossRounds)
        throw ERangeError("cross round " + std::to_string(round));
}

} // namespace

QString CrossEditCaption(const HeaderDataType &header, int round)
{
    return (header.Freestyle ? QStringLiteral("Edit Ski Cross, Round ") : QStringLiteral("Edit BoarderX, Round ")) +
           QString::number(round);
}

QString AssignRanksCaption(const HeaderDataType &header, int round, int heat)
{
    return QStringLiteral("Assign ") + SportLetters(header) + QStringLiteral(" Ranks, Round ") +
           QString::number(round) + QStringLiteral(", Heat ") + QString::number(heat);
}

QString AdvanceCaption(const HeaderDataType &header)
{
    return QStringLiteral("Move top ") + QString::number(header.BXNumberAdvance) + QStringLiteral(" to next round");
}

QString CheckedHeatText(const QString &text, const HeaderDataType &header, int round)
{
    return Guarded(Module, 101, text, [&] {
        const int heats = HeatCount(header, round);
        bool ok = false;
        const int heat = IntegerOf(text, ok);
        // With 4 heats, "3" stays, "0" stays, and "9", "x" or a blank box becomes "4".
        return QString::number(ok && heat >= 0 && heat <= heats ? heat : heats);
    });
}

QString CheckedRankText(const QString &text, const HeaderDataType &header)
{
    return Guarded(Module, 102, text, [&] {
        bool ok = false;
        const int rank = IntegerOf(text, ok);
        // Unlike the heat box, 0 is out of range here: with 4 in a heat, "0" becomes "4".
        return QString::number(ok && rank >= 1 && rank <= header.BXNumberInHeat ? rank : header.BXNumberInHeat);
    });
}

bool AdvancementPossible(const HeaderDataType &header)
{
    const int n = header.BXNumberAdvance;
    // Testing n first avoids a division by zero; with nobody advancing there is nothing to refuse.
    // Otherwise the whole-number quotient decides: 4 in a heat with 2 advancing gives 2, while 2
    // with 3 advancing gives 0.
    return n <= 0 || header.BXNumberInHeat / n > 0;
}

QString AdvancementRefusal(const HeaderDataType &header, bool rankStored)
{
    return QStringLiteral("Cannot move the top ") + QString::number(header.BXNumberAdvance) +
           QStringLiteral(" to the next round: a heat has only ") + QString::number(header.BXNumberInHeat) +
           QStringLiteral(" competitors.\r\r") + (rankStored ? QStringLiteral("The rank has been stored. ") : QString()) +
           QStringLiteral("Check the number in a heat and the number advancing.");
}

int NextRoundHeat(const HeaderDataType &header, int round, int heat, int rank)
{
    return Guarded(Module, 103, 0, [&] {
        const int n = header.BXNumberAdvance;
        if (round <= 1 || round > MaxCrossRounds || n <= 0 || !AdvancementPossible(header))
            return 0;
        // The divisor is the number of heats that fill one heat of the next round. With 4 in a
        // heat and 2 advancing it is 2, so heats 1 and 2 feed heat 1, and heats 3 and 4 feed heat
        // 2. AdvancementPossible above has ruled out a divisor of 0.
        if (rank >= 1 && rank <= n)
            return (heat - 1) / (header.BXNumberInHeat / n) + 1;
        // With 2 advancing, ranks 3 and 4 of either semi-final meet in final heat 2.
        if (round == 2 && header.BXConsolationHeat && rank > n && rank <= 2 * n)
            return 2;
        return 0;
    });
}

QList<int> HeatMembers(const SexType &half, int round, int heat)
{
    return Guarded(Module, 104, QList<int>(), [&] {
        CheckRound(round);
        QList<int> members;
        for (int p = 1; p <= half.NumberComps; ++p)
            if (half.Comp[p].BXRound[round].Heat == heat)
                members << p;
        return members;
    });
}

RankTyped TypeRank(SexType &half, const QString &bib, int round, int heat, QChar key, bool advance,
                   ForerunnerForms forms)
{
    return Guarded("AssignBXRanks", 101, RankTyped::Ignored, [&] {
        CheckRound(round);
        const HeaderDataType &header = half.NonComp.Header;
        if (key < u'0' || key > u'9')
            return RankTyped::Ignored;
        // One key is one digit, so a rank above 9 cannot be typed even if a heat holds more.
        const int rank = key.unicode() - u'0';
        if (rank > header.BXNumberInHeat)
            return RankTyped::Ignored;
        int position = 0;
        if (!FindCompetitorByBib(half, TrimBlanks(bib), position, forms))
            return RankTyped::Ignored;
        CompetitorType &competitor = half.Comp[position];
        competitor.BXRound[round].Rank = static_cast<quint16>(rank);
        RankTyped typed = RankTyped::Stored;
        // The rank is already stored here, so a refusal affects only the move. A rank that earns
        // no place leaves the next round's heat as it was.
        if (advance && round > 1) {
            if (!AdvancementPossible(header)) {
                typed = RankTyped::StoredNotMoved;
            } else if (const int next = NextRoundHeat(header, round, heat, rank); next > 0) {
                competitor.BXRound[round - 1].Heat = static_cast<quint16>(next);
            }
        }
        MarkCompetitorChanged(competitor);
        return typed;
    });
}

bool AddToHeat(SexType &half, const QString &bib, int round, int heat, ForerunnerForms forms)
{
    return Guarded("AssignBXRanks", 102, false, [&] {
        CheckRound(round);
        int position = 0;
        if (!FindCompetitorByBib(half, TrimBlanks(bib), position, forms)) {
            ThePrompts().warning(QStringLiteral("Unable to find bib '") + bib + u'\'');
            return false;
        }
        CompetitorType &competitor = half.Comp[position];
        competitor.BXRound[round].Heat = static_cast<quint16>(heat);
        // A rank belongs to the heat it was typed for, so it does not carry over into the new one.
        competitor.BXRound[round].Rank = 0;
        MarkCompetitorChanged(competitor);
        return true;
    });
}

} // namespace pistora
