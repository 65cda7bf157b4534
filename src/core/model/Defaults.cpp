/*
 * Holds the program-wide defaults and reorders a recent-race list through a temporary copy, so the
 * name passed may itself be a list entry.
 */
#include "core/model/Defaults.h"

#include <QStringList>

namespace pistora {

DefaultsType ProgramDefaults;

void PutRecentRaceFirst(Array1<QString, MaxRecentRaces> &recent, const QString &fileName)
{
    QStringList kept;
    for (int i = 1; i <= MaxRecentRaces; ++i)
        if (recent[i] != fileName)
            kept << recent[i];
    kept.prepend(fileName);
    for (int i = 1; i <= MaxRecentRaces; ++i)
        recent[i] = i <= kept.size() ? kept[i - 1] : QString();
}

} // namespace pistora
