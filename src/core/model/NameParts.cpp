/*
 * Cuts stored names at their first comma or opening parenthesis, and wraps the limited text prompt
 * and the clock. The name functions read the record and return a new text, so nothing stored
 * changes.
 */
#include "core/model/NameParts.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

namespace pistora {

namespace {

const char *const Module = "USSALib";

} // namespace

QString CompetitorFirstName(const CompetitorType &competitor)
{
    return Guarded(Module, 1101, QString(), [&] {
        // In "Smith, Anna" the comma is at index 5; the text from index 6 is " Anna", which is
        // trimmed to "Anna".
        const qsizetype comma = competitor.Name.indexOf(QLatin1Char(','));
        if (comma < 0)
            return QString();
        return TrimBlanks(competitor.Name.mid(comma + 1));
    });
}

QString CompetitorLastName(const CompetitorType &competitor)
{
    return Guarded(Module, 1102, QString(), [&] {
        const qsizetype comma = competitor.Name.indexOf(QLatin1Char(','));
        return comma < 0 ? competitor.Name : competitor.Name.left(comma);
    });
}

QString SnowSeedMark(const CompetitorType &competitor)
{
    return competitor.SnowSeed ? QStringLiteral("*") : QStringLiteral(" ");
}

QString OfficialNamePart(const OfficialType &official)
{
    return Guarded(Module, 1103, QString(), [&] {
        const qsizetype open = official.Name.indexOf(QLatin1Char('('));
        return open < 0 ? official.Name : TrimBlanks(official.Name.left(open));
    });
}

QString OfficialNationPart(const OfficialType &official)
{
    return Guarded(Module, 1104, QString(), [&] {
        const qsizetype open = official.Name.indexOf(QLatin1Char('('));
        // In "Berg, Ola (NOR)" the parenthesis is at index 10, so the three characters from index
        // 11 give "NOR". They are cut out first and trimmed afterwards.
        return open < 0 ? QString() : TrimBlanks(official.Name.mid(open + 1, 3));
    });
}

bool InputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength)
{
    return Guarded(Module, 1105, false, [&] {
        // The prompt works on a copy, so a cancelled edit cannot reach the caller's value.
        QString edited = value;
        if (!ThePrompts().inputQueryLimited(caption, prompt, edited, maxLength))
            return false;
        value = edited;
        return true;
    });
}

qint32 NowMsOfDay()
{
    // A day has 86,400,000 ms, so the narrowing to 32 bits loses nothing.
    return Guarded(Module, 1106, qint32(0), [] { return qint32(TimeOfDayMs()); });
}

} // namespace pistora
