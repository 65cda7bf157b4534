/*
 * Builds the option lists for judged and cross events, pulls stored judging settings back into
 * range and describes the heats of a cross event. The list functions depend only on their
 * arguments, while RepairJudgedSettings changes the header it is given and CrossHeatSummary only
 * reads one. The repairs run in a fixed order because later ones use values settled by earlier
 * ones.
 */
#include "frame/rules/HeaderRules.h"

#include "core/base/ErrorTrace.h"
#include "core/results/Judged.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

namespace pistora {

namespace {

const char *const Module = "USSALib";

} // namespace

QStringList NumberRoundsItems(bool crossEvent)
{
    QStringList items{QStringLiteral("1 - Finals only"), QStringLiteral("2 - Semi-F/Finals only"),
                      QStringLiteral("3 - Quarter-F/Semi-F/Finals")};
    // The cross items are appended, so both kinds of event share the first three positions and an
    // item's leading number is always its index plus one.
    if (crossEvent)
        items << QStringLiteral("4 - Qual/Quarter-F/Semi-F/Finals")
              << QStringLiteral("5 - Pre Q/Qual/Q-F/Semis-F/Finals");
    return items;
}

const QStringList &CurrentRoundItems()
{
    static const QStringList items{QStringLiteral("1 - Finals"), QStringLiteral("2 - Semi-Finals"),
                                   QStringLiteral("3 - Quarter-Finals")};
    return items;
}

QStringList NumberJudgesItems(bool crossEvent)
{
    QStringList items;
    // The list starts at 2 or 3, so an index is not the number itself: 5 is at index 3 for a cross
    // event and at index 2 for a judged one.
    for (int n = crossEvent ? 2 : 3; n <= (crossEvent ? 10 : 6); ++n)
        items << QString::number(n);
    return items;
}

QStringList ScoreBestItems(bool crossEvent, int numberInHeat)
{
    if (!crossEvent)
        return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    QStringList items;
    // Stopping before numberInHeat leaves the number itself out: 6 gives 1, 2 and 3, while 5 gives
    // only 1.
    for (int t = 1; t < numberInHeat; ++t)
        if (numberInHeat % t == 0)
            items << QString::number(t);
    return items;
}

const QStringList &ScoreBestOfItems()
{
    static const QStringList items{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    return items;
}

void RepairJudgedSettings(HeaderDataType &h, bool judgedEvent, bool crossEvent)
{
    if (judgedEvent && (h.SnowboardRounds < 1 || h.SnowboardRounds > MaxJudgedRounds))
        h.SnowboardRounds = 2;
    if (crossEvent && (h.SnowboardRounds < 1 || h.SnowboardRounds > MaxCrossRounds))
        h.SnowboardRounds = 3;
    // Has to follow the round repairs, since SnowboardRounds is the upper bound here. A judged
    // event stored with 0 rounds and current round 3 first gets 2 rounds, then current round 2.
    if (h.SnowboardCurrentRound < 1 || h.SnowboardCurrentRound > h.SnowboardRounds)
        h.SnowboardCurrentRound = h.SnowboardRounds;
    if (h.SnowboardNumJudges < 3 || h.SnowboardNumJudges > MaxJudges)
        h.SnowboardNumJudges = 5;
    if (h.SnowboardNumBest < 1 || h.SnowboardNumBest > 3)
        h.SnowboardNumBest = 2;
    // SnowboardBestOf is the fixed side and is not changed: a best count of 3 with a best-of of 2
    // becomes 2.
    if (h.SnowboardNumBest < 1 || h.SnowboardNumBest > h.SnowboardBestOf)
        h.SnowboardNumBest = h.SnowboardBestOf;
}

QString CrossHeatSummary(const HeaderDataType &h)
{
    return Guarded(Module, 2501, QString(), [&] {
        QString text;
        for (int round = 1; round <= h.SnowboardRounds && round <= MaxCrossRounds; ++round) {
            const int heats = HeatCount(h, round);
            // The product is the number of places, not of entered racers: 2 heats of 4 give 8.
            // Widening to qint64 before multiplying keeps a large stored value from overflowing
            // int.
            text += QString::number(qint64(heats) * h.BXNumberInHeat);
            if (round == 1)
                text += QStringLiteral(" competitors");
            text += QStringLiteral(" in ") + QString::number(heats) + u' ' + Plural(QStringLiteral("heat"), heats) +
                    QStringLiteral(" round ") + QString::number(round) + u'\r';
        }
        return text;
    });
}

} // namespace pistora
